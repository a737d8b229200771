// The item of the text view. It describes one view on a page (rectangle,
// paragraph source, scroll-bar item, border) and how its text is formatted
// (resource tables, format state, pictures, cursors, options), and while the
// page is hidden it holds everything of the view that outlives a page
// switch: the format state, the mark lists and highlights with their id
// counters, the first shown line, the caret and the selection. The pool
// lends it a view at every showing; the view copies the item's settings
// record and writes its state back when the page is left. The first shown
// line and the selection outlive the program in the profile, in the item's
// section.
//
// While the page is shown every operation goes to the view; setters also
// change the item's own copy, so that the next showing finds them. While it
// is hidden the item answers from, or changes, what it keeps, and the
// operations that need a window answer a neutral value.
//
// The class is written in two sources: the item itself with its state,
// source, selection, text reading and marks file (cctabviw.cpp), and the
// operations that hand settings, marks and motions on to the view
// (cctabvop.cpp).
#pragma once

#include <windows.h>

#include <memory>

#include "lib/controls/ccevtsnk.h"
#include "lib/textview/ccvdtmng.h"
#include "lib/textview/ccvinfo.h"
#include "lib/textview/ccvstate.h"
#include "lib/views/ccviwatr.h"
#include "lib/tabs/cctabitm.h"

class CCImage;
class CCImagePart;
class CCListParag;
class CCParagraph;
class CCRgn;
class CCSuperList;
class CCTabScrollBar;
class CCView;

class CCTabView : public CCTabItem {
 public:
  // The parts CopyFrom can take, in the order of its flags.
  enum {
    COPY_HOT_VALUE,
    COPY_SELECTION_ENABLED,
    COPY_CARET_ENABLED,
    COPY_BORDER,
    COPY_FORMAT_STATE,
    COPY_RESOURCE_TABLES,
    COPY_ID_MARKS_A,
    COPY_ID_HIGHLIGHTS,
    COPY_ID_MARKS_C,
    COPY_ID_MARKS_B,
    COPY_SELECTION_END,
    COPY_SELECTION_START,
    COPY_MARKS_A,
    COPY_MARKS_B,
    COPY_MARKS_C,
    COPY_HIGHLIGHTS,
    COPY_FIRST_LINE,
    COPY_CARET,
    COPY_PARTS
  };
  enum { ID_COUNTERS = 8 };

  // Over a paragraph source the caller owns; the rectangle is inclusive.
  CCTabView(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, CCParagraph* source,
            CCTabScrollBar* scrollItem, int border, int id, WORD documentId);
  // Over a list, through a paragraph source the item makes and owns.
  CCTabView(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, CCSuperList* list,
            CCTabScrollBar* scrollItem, int border, int id);
  ~CCTabView() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 16; }  // ikView
  virtual void NoOp(int) {}

  // Listeners hear CCWM_VIEW_NOTIFY (the view's event, lParam this item)
  // whatever the event: no mask is kept.
  BOOL AddListener(CWnd* window);
  BOOL AddListenerItem(CCTabItem* item);
  int Inform(WORD event);

  // Source, list, state --------------------------------------------------
  CCParagraph* GetSource() const { return m_attr.pParagraph; }
  void SetSource(CCParagraph* source, BYTE toTop, BYTE clear);
  void SetList(CCSuperList* list, BYTE toTop, BYTE clear);
  void CopyFrom(CCTabView* other);
  void CopyFrom(CCTabView* other, const BYTE (&parts)[COPY_PARTS]);
  void SetRestoreState(BYTE restore) { m_attr.bHasSavedState = restore; }
  // Reads the profile into the first line and the selection, then repairs
  // what does not fit the source.
  void LoadState();
  void SaveState() const;

  // Selection, caret, first line ---------------------------------------------
  BOOL SetSelection(int startParag, int startAbsChar, int endParag, int endAbsChar);
  BOOL GetSelParagraphs(int& startParag, int& endParag);
  BOOL GetSelection(int& startParag, int& startAbsChar, int& endParag, int& endAbsChar);
  int GetCaretParag();
  BOOL GotoParagraph(int parag, int line, BYTE always);
  BOOL SetCaretPos(CCViewCaret& pos, BYTE always);
  BOOL GotoPos(int parag, int absChar, BYTE always);
  // A character of a line of a paragraph: the first puts the line on top,
  // the second leaves a shown line where it is.
  BOOL GotoLineChar(int parag, int line, int character);
  BOOL GotoLineCharNoScroll(int parag, int line, int character);

  // Text of highlights, the selection and ranges ------------------------------
  BOOL FindHighlightByColor(COLORREF color);
  BOOL GetHighlightText(int id, char* buffer, int size, BYTE diacritics, BYTE laidOut, BYTE markup);
  BOOL GetCurrentHighlightText(char* buffer, int size, BYTE diacritics, BYTE laidOut);
  BOOL BeginSelectionText();
  BOOL BeginRangeText(const CCVPos& start, const CCVPos& end);
  int NextSelectionText(char* buffer, int size, BYTE diacritics, BYTE laidOut, BYTE markup);
  int NextRangeText(char* buffer, int size, const CCVPos& start, const CCVPos& end, BYTE diacritics, BYTE laidOut,
                    BYTE markup);
  int GetSelectionText(int parag, char* buffer, int size, BYTE diacritics, BYTE laidOut, BYTE markup);
  int GetRangeText(int parag, char* buffer, int size, const CCVPos& start, const CCVPos& end, BYTE diacritics,
                   BYTE laidOut, BYTE markup);

  // Marks file: the item's own document id, or the one given.
  void LoadMarks(const char* file, WORD typeMask, BYTE append);
  void LoadMarks(WORD documentId, const char* file, WORD typeMask, BYTE append);
  void SaveMarks(const char* file, WORD typeMask, BYTE append);
  void SaveMarks(WORD documentId, const char* file, WORD typeMask, BYTE append);

  // Resource tables -------------------------------------------------------------
  int AddBitmap(CCImage* picture);
  int AddIcon(CCImage* picture, CCImage* pressed);
  int AddPalette(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5, COLORREF c6,
                 COLORREF c7, COLORREF c8, COLORREF c9, COLORREF c10, COLORREF c11);
  int AddFontColor(int fontGroupRow, int paletteRow, int group);
  int AddFontGroup(int font, int alternateFont, int group);
  BOOL ChangePalette(int row, COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5,
                     COLORREF c6, COLORREF c7, COLORREF c8, COLORREF c9, COLORREF c10, COLORREF c11);
  void ClearBitmaps(int group);
  void ClearFontColors(int group);
  void ClearPalettes();
  void RefreshInfo();

  // Format state ------------------------------------------------------------
  void SetStateFlag4(BYTE on);  // jump and figure positions are absolute
  void SetStateFlag5(BYTE on);  // the caret's paragraph has its own colours
  void SetStateFlag6(BYTE on);  // underline
  void SetStateFlag7(BYTE on);  // a double click selects a word or line
  void SetStateFlag9(BYTE on);  // lines take the static line height
  BYTE GetStateFlag7() const { return m_state.GetDoubleClickSelect(); }
  void SetAlign(int align);
  void SetLanguage(int language);
  void SetTabLength(int length);
  // The underline pen (colour, width, style) and the side margins (right,
  // left), stored before the view is told.
  void SetIndent(COLORREF color, int width, int style);
  void SetMargins(int right, int left);
  void SetPoemColumns(int versesPerLine);
  BOOL SetDynamicLineSpace(int pixels);
  BOOL SetStaticLineSpace(int pixels);
  BOOL SetParagraphSpace(int pixels);
  BOOL SetTabLength2(int length);
  BOOL SetFirstLineIndent(int pixels);
  BOOL SetFontGroup(int row, int language);
  BOOL SetPalette(int row);
  BOOL SetSideMargins(int right, int left);
  BOOL SetTopBottomMargins(int top, int bottom);

  // Settings the view copies when it is attached ---------------------------------
  void EnableSelection(BYTE on);
  void EnableCaret(BYTE on);
  void EnableHotEnter(BYTE on);
  void EnableTransition(BYTE on);
  void SetBackground(CCImagePart* picture, int x, int y, BYTE solidCurrent, BYTE solidGroups);
  void SetMarkImageA(CCImage* picture);
  void SetMarkImageB(CCImage* picture);
  void SetMarkImageC(CCImage* picture);
  // The cursors over hot rectangles of kind 0 (links), 1 (icons), 2 (notes,
  // list C) and 3 (index entries, list B).
  void SetHotCursor0(HCURSOR cursor);
  void SetHotCursor1(HCURSOR cursor);
  void SetHotCursor2(HCURSOR cursor);
  void SetHotCursor3(HCURSOR cursor);
  void SetLineOffsetY(int pixels);
  void SetShapeRegion(CCRgn* region);
  void SetProgressItem(CCTabItem* progressItem);

  // Marks and highlights ------------------------------------------------------
  int AddMarkA();
  int AddMarkB();
  int AddMarkC();
  int AddHighlight(COLORREF color);
  BOOL RemoveMarkA(int id);
  BOOL RemoveMarkB(int id);
  BOOL RemoveMarkC(int id);
  void RemoveHighlightsByColor(COLORREF color);
  void SetHighlightColor(COLORREF from, COLORREF to);
  void ClearMarksA();
  void ClearMarksB();
  void ClearMarksC();
  void ClearHighlights();
  void RemoveHighlightsAtCaret();
  BOOL HasMarksA();
  int NextMarkForwardA();
  int NextMarkForwardB();
  int NextMarkForwardC();
  int PrevMarkA();
  int PrevMarkB();
  int PrevMarkC();
  void NextHighlightForward(COLORREF color);
  void PrevHighlight(COLORREF color);
  int GetMarkAtCaret(WORD type);
  BOOL NextMarkA(int id);
  BOOL NextMarkB(int id);
  BOOL NextMarkC(int id);
  int NextMarkAtCaretA();
  int NextMarkAtCaretB();
  void FindHighlightAtCaret(COLORREF color);

  // Caret, scrolling, selection and hot rectangles ----------------------------------
  BOOL LineDown();
  BOOL LineUp();
  void PageDown();
  void PageUp();
  void GetCaretPoint(CPoint& point, int& height);
  int GetCaretLineIndex();
  int LineCharToAbsChar(int line, int character);
  // The paragraph and line at the top of the view; (0, 0) while hidden.
  CPoint GetViewOrigin(CPoint& point);
  BOOL SelectBetweenCarets();
  void RedrawCaretLine(BYTE erase);
  void ClearFoundFlag();
  void SelectAll(BYTE select);
  BOOL UpdateHotRect();
  int GetHotFlags();
  int GetHotValue();
  DWORD GetFocusTime();
  void ResetContent();

  // A view over a list -----------------------------------------------------------
  void ListLoad(int count);
  void ListReload(BYTE option);
  void ListStop();

  // What the view copies when it is attached; the state it wrote back.
  const CCViewAttr& GetAttr() const { return m_attr; }
  const CCVState& GetState() const { return m_state; }
  const CCVInfo& GetInfo() const { return m_info; }
  CCVDataManager& GetData() { return m_data; }
  WORD GetDocumentId() const { return m_nDocumentId; }
  CCView* View();

 private:
  // Where the attached view hands its events: the item's relay.
  class EventSink : public CCEventSink {
   public:
    explicit EventSink(CCTabView* item) : m_item(item) {}
    void Inform(UINT event) override { m_item->Inform(WORD(event)); }

   private:
    CCTabView* m_item;
  };

  void Reset();
  void BindScrollBar();
  void ValidateState();
  int SourceCount() const;
  void ResetSelection();
  void SetScrollRangeOverSource(BYTE reset);
  // The eight header values of the marks file: the four id counters the
  // view keeps, then the four only the file carries.
  void GetHeader(int (&header)[ID_COUNTERS]) const;
  void SetHeader(const int (&header)[ID_COUNTERS]);
  int ReadStoredText(const CCVPos& start, const CCVPos& end, char* buffer, int size, BYTE diacritics, BYTE markup);

  EventSink m_sink{this};
  CCInformList m_listeners;
  CCTabScrollBar* m_pScrollItem;
  CCTabItem* m_pProgressItem = nullptr;
  // The list of the second form and the paragraph source made over it.
  std::unique_ptr<CCListParag> m_pOwnSource;
  CCVInfo m_info;
  CCVState m_state{&m_info};
  CCVDataManager m_data;
  CCViewAttr m_attr;
  // The file-only header values behind the view's four id counters.
  int m_aFileHeader[ID_COUNTERS - CCViewAttr::ID_COUNTERS] = {1, 1, 1, 1};
  COLORREF m_clrCurrentHighlight = 0;
  int m_nCurrentHighlight = -1;
  int m_nCurrentParag = -1;
  WORD m_nDocumentId;
  BYTE m_copyMask[COPY_PARTS];
};
