// The library's text view: a child window that lays out paragraphs written in
// the backslash markup and draws them character by character with the
// product's fonts, right to left or left to right, with its own diacritic
// placement. Only the paragraphs that fill the window are laid out; their
// lines are kept in the data manager until the next load.
//
// A view is used directly over a paragraph source or a sorted list, or lent
// by the window pool to an item, which attaches it with a CCViewAttr and
// takes its state back at detach. Its events go, as CCWM_VIEW_NOTIFY with
// the view as lParam, to its own listeners whose mask shares a bit with the
// event code, or while attached to the item's sink.
//
// The class is written in several sources: the window (ccview.cpp), layout
// (ccviwlay.cpp), drawing (ccviwdrw.cpp), settings with list loading
// (ccviwset.cpp), the caret, scrolling and go-to operations (ccviwcrt.cpp),
// mouse and keyboard (ccviwinp.cpp), marks, highlights and the text readers
// (ccviwmrk.cpp), and the selection with its copy (ccviwsel.cpp).
//
// Caret, motion and scroll operations answer whether the whole view must be
// repainted instead of painting; the caller invalidates once at the end.
#pragma once

#include <windows.h>

#include <memory>

#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccfsm.h"
#include "lib/textview/cccurst.h"
#include "lib/textview/cchilit.h"
#include "lib/textview/cclninfo.h"
#include "lib/textview/cclnslot.h"
#include "lib/textview/ccprginf.h"
#include "lib/textview/ccstack.h"
#include "lib/textview/ccvcaret.h"
#include "lib/textview/ccvdtmng.h"
#include "lib/textview/ccvinfo.h"
#include "lib/textview/ccvpos.h"
#include "lib/textview/ccvstate.h"
#include "lib/views/ccfiginf.h"
#include "lib/views/ccviwatr.h"
#include "platform/gui.h"

class CCFontManager;
class CCImage;
class CCListParag;
class CCParagraph;
class CCRgn;
class CCScrollBar;
class CCSuperList;
class CCSuperScrollBar;

// wParam of CCWM_VIEW_NOTIFY: the events this view reports itself. A
// listener's mask selects events by the bits of their codes.
enum CCViewEvent {
  // The pointer comes onto or leaves a hot rectangle, the left button goes
  // down or comes up on one: links, icons, pictures of notes (list C) and of
  // index entries (list B).
  veLinkEnter = 1,
  veLinkLeave = 2,
  veMarkCEnter = 3,
  veMarkCLeave = 4,
  veIconEnter = 5,
  veIconLeave = 6,
  veLinkDown = 7,
  veLinkUp = 8,
  veMarkCDown = 9,
  veMarkCUp = 10,
  veIconDown = 11,
  veIconUp = 12,
  veButtonDown = 13,
  veRightButtonDown = 14,
  veButtonUp = 15,
  veDoubleClick = 17,
  veContentShown = 18,  // the caret's paragraph changed, or the content was shown anew
  veFocusGained = 19,
  veFocusLost = 20,
  veMarkBEnter = 21,
  veMarkBLeave = 22,
  veMarkBDown = 23,
  veMarkBUp = 24,
  veListLoadStarted = 25,
  veListLoadFinished = 26,
  veListLoadStep = 27,
  veWordChanged = 28,
};

class CCView : public CWnd {
 public:
  enum {
    LINE_SLOTS = 300,
    MAX_GATHERED_MARKS = 4,  // marks centred on a character 238
    TEXT_WINDOW_ID = 101,
    SCROLL_BAR_ID = 443,
    SCROLL_BAR_WIDTH = 16,
    TIMER_AUTO_SCROLL = 441,
    TIMER_LIST_LOAD = 444,
    // A paint through a transition lasts a second, in strips or blocks of a
    // hundredth of the window.
    TRANSITION_MS = 1000,
    TRANSITION_STRIPS = 100,
    FRAME_NONE = 0,
    FRAME_BLACK = 1,
    FRAME_SUNKEN = 2,
  };
  enum { STRETCH_CHAR = 176, CENTRED_MARKS_CHAR = 238 };

  CCView(CCParagraph* pSource, CCSuperScrollBar* pBar, CCFontManager* pFontManager, int nFrameStyle);
  // The view builds its own source over the list and owns it.
  CCView(CCSuperList* pList, CCSuperScrollBar* pBar, CCFontManager* pFontManager, int nFrameStyle);
  // The window pool's view: everything else comes with CCWM_ATTACH_ITEM.
  CCView();
  ~CCView() override;

  virtual bool Create(const CRect& rect, CWnd* pParent, UINT nID);
  // Views are made only with the three-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  // Listeners ---------------------------------------------------------------
  bool AddListener(CWnd* pWnd, WORD nMask);
  // False when a listener deleted the view: the caller touches nothing of
  // it again.
  bool Inform(WORD nCode);
  int InformListeners(WORD nCode);

  // Layout of the whole source for a width; true when it fits nMaxHeight.
  bool CalcTextSize(int& nWidth, int& nHeight, int nMaxHeight);
  void LoadInfoFromItem();
  DWORD GetFocusTime() const { return dwFocusTime; }

  // Resource tables ---------------------------------------------------------
  int AddBitmap(CCImage* pPicture);
  int AddIcon(CCImage* pPicture, CCImage* pPressed);
  // The colours in the order CCVInfo::AddPalette takes them.
  int AddPalette(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5, COLORREF c6, COLORREF c7,
                 COLORREF c8, COLORREF c9, COLORREF c10, COLORREF c11);
  bool ChangePalette(int nRow, COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5,
                     COLORREF c6, COLORREF c7, COLORREF c8, COLORREF c9, COLORREF c10, COLORREF c11);
  int AddFontGroup(int nFont1, int nFont2, int nGroup);
  int AddFontColor(int nFontGroupRow, int nPaletteRow, int nGroup);
  void ClearBitmaps();
  void ClearIcons();
  void ClearPalettes();
  void ClearFontGroups(int nGroup);
  void ClearFontColors(int nGroup);

  // Format defaults ---------------------------------------------------------
  void SetLanguage(int nLanguage);
  void SetAlign(int nAlign);
  bool SetTabLength(int nLength);
  void SetPoemMinWidth(int nWidth);
  bool SetParagraphSpace(int nSpace);
  bool SetStaticLineSpace(int nHeight);
  bool SetDynamicLineSpace(int nSpace);
  bool SetPalette(int nRow);
  bool SetFontGroup(int nRow, int nGroup);
  bool SetMargins(int nRight, int nLeft);
  bool SetFirstLineIndent(int nIndent);
  bool SetBorders(int nTop, int nBottom);
  void SetFigurePen(int nWidth, int nStyle);
  void SetUnderlinePen(COLORREF color, int nWidth, int nStyle);
  // The underline pen under the name the item's callers know it by: colour,
  // width (above 2 taken as 3) and style; the shown text is drawn again.
  void SetIndent(COLORREF color, int nWidth, int nStyle);
  void SetPoemMode(int nMode);
  void SetAbsolutePositions(bool b);
  void SetMarkCurrentParagraph(bool b);
  void SetUnderline(bool b);
  void SetDoubleClickSelect(bool b);
  void SetStaticSpacing(bool b);

  // Options, pictures, cursors ---------------------------------------------
  void EnableCaret(bool b);
  void EnableSelection(bool b);
  void SetEnterActivates(bool b) { bEnterActivates = b; }
  void EnableTransition(bool b) { bTransition = b; }
  void SetFrameStyle(int nStyle);
  void SetBackground(CCImage* pPicture, int x, int y, bool bSolidCurrent, bool bSolidGroups);
  void SetMarkPictureA(CCImage* p) { pMarkPictureA = p; }
  void SetMarkPictureB(CCImage* p) { pMarkPictureB = p; }
  void SetMarkPictureC(CCImage* p) { pMarkPictureC = p; }
  void SetRegion(CCRgn* p) { pRegion = p; }
  void SetLinkCursor(HCURSOR h) { hCursorLink = h; }
  void SetIconCursor(HCURSOR h) { hCursorIcon = h; }
  void SetMarkBCursor(HCURSOR h) { hCursorMarkB = h; }
  void SetMarkCCursor(HCURSOR h) { hCursorMarkC = h; }
  void SetProgress(CWnd* p) { pProgress = p; }
  void SetScrollBarColor(COLORREF color);
  void ClearWindowFilled() { bWindowFilled = 0; }

  // Getters ---------------------------------------------------------------
  CCParagraph* GetParagraphSource() const { return pParagraph; }
  CPoint GetMousePoint() const { return ptMouse; }
  int GetBaseLanguage() const { return ocState.GetBaseLanguage(); }
  bool IsDoubleClickSelect() const { return ocState.GetDoubleClickSelect() != 0; }
  int GetCaretParag() const { return ocCaret.nParagNo; }

  // Source and list ---------------------------------------------------------
  void SetSource(CCParagraph* pSource, bool bFromTop, bool bClearMarks);
  void ResetContent();
  bool ListLoad(int nValue);
  bool ListReload(bool bOption);
  // Ends a list load where it stands and shows the last item loaded.
  void ListStop();
  void ListRefresh();

  // Caret -------------------------------------------------------------------
  // Modes of PlaceCaret.
  enum {
    PLACE_LINE_END = 0,
    PLACE_LINE_START = 1,
    PLACE_NEXT = 2,
    PLACE_PREVIOUS = 3,
    PLACE_FIRST_VISIBLE = 4,
    PLACE_AT_X = 5,
    PLACE_PIXELS_ONLY = 6,
  };
  // False when the caret did not move: the end of its line, an empty source,
  // or a caret on a line that is not laid out (which stays where it was).
  bool PlaceCaret(int nMode, CPoint pt);
  void CaretToLineStart();
  void CaretToLineEnd();
  bool CaretLeft();
  bool CaretRight();
  bool WordLeft();
  bool WordRight();
  bool LineDown();
  bool LineUp();
  void CaretLineFromY(int y);
  bool CaretToPoint(int x, int y);
  void UpdateSystemCaret();
  void GetCaretPoint(CPoint& pt, int& nHeight) const;
  int GetCaretWordIndex() const;
  // The index of the caret's line among the kept lines, -1 when it has none.
  int GetCaretLineIndex() const;
  // The absolute character number of a line and character of the caret's
  // paragraph; -1 without a paragraph.
  int LineCharToAbsChar(int nLine, int nChar);
  // Where the shown text starts: the paragraph (x) and its line (y) at the
  // top of the window. The view scrolls by lines of paragraphs, never
  // sideways; (0, 0) before anything is laid out.
  CPoint GetViewOrigin() const;
  // Paints the caret's line again.
  void RedrawCaretLine(bool bErase);
  const CCViewCaret& GetCaret() const { return ocCaret; }

  // Scrolling ---------------------------------------------------------------
  void ScrollLineDown();
  void ScrollLineUp();
  bool ScrollPageDown();
  bool ScrollPageUp();
  void OnScroll(int nCode);
  int GetScrollPos();
  void SetScrollPos(int nPos, int nRedraw, int nNotify);
  void RelayoutFromTop(bool bErase);

  // Go-to -------------------------------------------------------------------
  bool GotoParagraph(int nParag, int nLine, bool bAlways);
  bool SetCaretPos(CCViewCaret& pos, bool bAlways);
  bool GotoPos(int nParag, int nAbsChar, bool bAlways);
  bool GotoWord(int nParag, int nWord, bool bAlways);
  bool GotoLabel(int nParag, int nId, bool bAlways, int nContext);
  int GetLabelAbsChar(int nParag, int nId);
  void ResolveLineChar(CCViewCaret& pos);
  // The caret to a character of a line of a paragraph: GotoLineChar puts
  // that line on top, GotoLineCharNoScroll leaves a shown line where it is.
  bool GotoLineChar(int nParag, int nLine, int nChar);
  bool GotoLineCharNoScroll(int nParag, int nLine, int nChar);
  // Whether the last search of a go-to field found its entry.
  bool IsFound() const { return bFound != 0; }
  void ClearFoundFlag() { bFound = 0; }

  // Reporting and hot rectangles ---------------------------------------------
  // False when a listener deleted the view.
  bool InformCaretMove(const CCVPos& old);
  bool UpdateHotRect();
  int GetHotValue() const { return nHotValue; }
  int GetHotFlags() const { return nActiveHotValue; }
  void SetCursorHandle(HCURSOR h) { hCursor = h; }
  void DrawIconState(int nId, bool bPressed);

  // Input -------------------------------------------------------------------
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Marks and highlights -----------------------------------------------------
  int AddMarkA();
  int AddMarkB();
  int AddMarkC();
  int AddHighlight(COLORREF color);
  int GetMarkAtCaret(WORD nType);
  // pColors must hold as many colours as the view has highlights.
  int GetHighlightColorsAtCaret(COLORREF* pColors);
  bool HasMarksA() { return ocData.GetMarksA().GetSize() > 0; }
  bool GotoHighlight(int nId);
  bool GotoMarkB(int nId);
  bool GotoMarkC(int nId);
  int NextMarkForwardA();
  int NextMarkForwardB();
  int NextMarkForwardC();
  int PrevMarkA();
  int PrevMarkB();
  int PrevMarkC();
  // The caret to the mark of that id, brought into view.
  bool NextMarkA(int nId);
  bool NextMarkB(int nId);
  bool NextMarkC(int nId);
  // The caret to the mark of its own word, or else to the next mark after
  // it; the mark's id, 0 when there is none.
  int NextMarkAtCaretA();
  int NextMarkAtCaretB();
  int NextHighlightForward(COLORREF color);
  int PrevHighlight(COLORREF color);
  bool RemoveHighlight(int nId);
  bool RemoveMarkA(int nId);
  bool RemoveMarkB(int nId);
  bool RemoveMarkC(int nId);
  int RemoveMarkAtCaretA();
  int RemoveMarkAtCaretC();
  void RemoveHighlightsAtCaret();
  void RemoveHighlightsByColor(COLORREF color);
  void SetHighlightColor(COLORREF from, COLORREF to);
  void ClearMarksA() { ocData.GetMarksA().RemoveAll(); }
  void ClearMarksB() { ocData.GetMarksB().RemoveAll(); }
  void ClearMarksC() { ocData.GetMarksC().RemoveAll(); }
  void ClearHighlights() { ocData.GetHighlights().RemoveAll(); }
  // False when the file was there but could not be read or written (reported).
  bool LoadMarks(WORD nDocId, const char* pszFile, WORD nTypeMask, bool bAppend);
  bool SaveMarks(WORD nDocId, const char* pszFile, WORD nTypeMask, bool bAppend);
  void ResolveMarks(WORD nTypeMask);

  // Text readers --------------------------------------------------------------
  bool FindHighlightByColor(COLORREF color);
  // The same walk, started at the first highlight of the colour that holds
  // the caret.
  bool FindHighlightAtCaret(COLORREF color);
  bool GetCurrentHighlightText(char* pOut, int nMax, bool bDiacritics, bool bLaidOut);
  bool GetHighlightText(int nId, char* pOut, int nMax, bool bDiacritics, bool bLaidOut, bool bMarkup);
  bool SelectionToParag();
  bool RangeToParag(const CCVPos& start, const CCVPos& end);
  int GetSelectionText(char* pOut, int nMax, bool bDiacritics, bool bLaidOut, bool bMarkup);
  int GetRangeText(char* pOut, int nMax, const CCVPos& start, const CCVPos& end, bool bDiacritics, bool bLaidOut,
                   bool bMarkup);
  int GetParagraphText(int nParag, char* pOut, int nMax, const CCVPos& start, const CCVPos& end, bool bDiacritics,
                       bool bLaidOut, bool bMarkup);
  int GetSelectionParagraphText(int nParag, char* pOut, int nMax, bool bDiacritics, bool bLaidOut, bool bMarkup);
  int GetLaidOutText(int nParag, char* pOut, int nMax, const CCVPos& start, const CCVPos& end, bool bDiacritics,
                     bool bLaidOut, bool bMarkup);

  // Selection -----------------------------------------------------------------
  bool SetSelection(int nStartParag, int nStartAbsChar, int nEndParag, int nEndAbsChar);
  void ExtendSelection(const CCVPos& prev);
  int GetSelParagraphs(int& nStart, int& nEnd) const;
  bool GetSelection(int& nStartParag, int& nStartChar, int& nEndParag, int& nEndChar) const;
  void SelectAll(bool bSelect);
  // Selects the text between the caret and where it stood before its last
  // move; false, and the selection unchanged, when the two are the same.
  bool SelectBetweenCarets();
  void CopySelection();
  CCViewCaret GetMotionTarget(int nKind);
  char* GetWordAtCaret(bool bDiacritics, bool bMarkup);
  void RedrawSelection(bool bAll);

 protected:
  // Window ------------------------------------------------------------------
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScrollNotify(WPARAM nCode, LPARAM pBar);
  afx_msg LRESULT OnEditNotify(WPARAM nEvent, LPARAM pSender);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void RecalcTextRect();
  void PositionTextWindow();
  void AdjustScrollBar();
  void SetScrollRange(int nMin, int nMax, int nReset);
  int FrameInset() const;
  int SourceCount() const;

  // Layout ------------------------------------------------------------------
  void LayoutParagraph(int nParag);
  void LayoutLines(CCVState& state, int nParag);
  bool FormatParagraph(CCVState& state, bool& bCapsulate);
  bool PlaceChar(CCVState& state, const char*& pstrBreakCh, int& inChar, int& nChXPos, int nMaxDescent, int nMaxAscent,
                 bool& bLastLine, bool& bNeedAdjust);
  void ApplyFormatToken(CCVState& state, bool bSelectIntoDc, int nKind);
  void AdjustLine(int nType, int inFirst, int inLast, int nSpace, int nBaseLanguage);
  void GetLineStartX(CCVState& state, int& nX);
  void ResetLineSlots();
  void MeasurePoem(CCVState& state);
  bool FindFigure(const CRect& rChar, CRect& rFigure) const;
  void CenterMarksOnBase(CCVState& state, int inChar, int& nChXPos);
  void LoadLines(int nDirection, CCLineInfo line);
  bool FillWindow(int nDirection, CCLineInfo line);
  void EnsurePosLoaded(CCVPos& pos);
  // Runs resolve on pos with pos's paragraph laid out.
  void ResolveWithParagraph(CCVPos& pos, void (CCVDataManager::*resolve)(CCVPos&) const);
  int LineHeight(const CCVState& state) const;

  // Drawing -----------------------------------------------------------------
  // Steps of a paint after the DC is chosen: every kept line, the rest of
  // the window, the figures.
  void DrawText(CDC* pTarget);
  void PaintTextWindow();
  void EraseMargins();
  void DrawParagraph();
  void DrawParagraphLines(int nParag, CCVState& state);
  void DrawLine(CCVState& state, bool bVisible);
  void DrawChar(CCVState& state, bool bVisible, int& inChar);
  bool GetCellX(CCVState& state, int inChar, int& nNextX);
  void DrawCellBackground(CCVState& state, bool bSelected, bool bHighlighted, bool bMarkA, int nMarkB, int nMarkC,
                          int nNextX);
  void DrawGlyph(CCVState& state, int inChar);
  void DrawErabMark(CCVState& state);
  void SelectColors(CCVState& state, bool bMark, bool bSelected);
  void FillBackground(const CRect& rect, bool bCurrent, CCVState& state);
  void AddFigureInfo(CPoint origin, CPoint pen, CCVState& state);
  void DrawFigures();
  void DrawMarkPicture(int x, int y, int nLanguage, int& nEndX);
  void DrawMarkPictureB(int x, int y, int nId, int nLanguage, int& nEndX);
  void DrawMarkPictureC(int x, int y, int nId, int nLanguage);
  int GetParagraphTop(int nParag) const;
  bool IsCurrentParagraph(bool bStrict) const;
  void SelectCurrentFont(CCVState& state);
  void RecomputePenY(CCVState& state);
  void CloseDrawGroup(CCVState& state, bool bVisible);
  void AddLinkRect();

  // Caret and scrolling helpers --------------------------------------------
  // One character towards the end or the start of the text, crossing into
  // the next or previous line at a line's end.
  bool StepForward();
  bool StepBackward();
  // A word move made of single steps (CaretLeft or CaretRight).
  bool WordForward(bool (CCView::*step)());
  bool WordBackward(bool (CCView::*step)());
  // The caret, moved to a paragraph or a position, shown: on screen only its
  // pixels change (bAlways false), else its line goes on top and is placed
  // by nOffScreenMode. Reports the paragraph and word changes.
  bool ShowMovedCaret(const CCVPos& old, int oldWord, bool bAlways, int nOffScreenMode);
  // The line shown at the top, to be shown again after a read elsewhere;
  // false when nothing was laid out, which RestoreTopLine then restores.
  bool GetTopLine(CCLineInfo& line) const;
  void RestoreTopLine(bool bHadLines, const CCLineInfo& line);
  // The caret to kept line k; its character is set by the next PlaceCaret.
  void CaretToLine(int k);
  bool IsEnglishParagraph(const CCVPos& pos) const;
  // False for a paragraph the source does not have; a number above 0 is
  // reported as out of range.
  bool CheckParagraphNumber(int nParag) const;
  // The caret after a search of the marks moved it: brought on screen and
  // reported.
  void ShowFoundCaret(const CCVPos& old);
  int MoveToMark(BOOL (CCVDataManager::*next)(int&, CCViewCaret&, bool) const, bool bForward);
  bool GotoMarkById(BOOL (CCVDataManager::*find)(int, CCViewCaret&) const, int nId);
  int MoveToMarkAtCaret(const CArray<CCVPosId>& marks, BOOL (CCVDataManager::*find)(int, CCViewCaret&) const,
                        BOOL (CCVDataManager::*next)(int&, CCViewCaret&, bool) const);
  bool GotoLineCharMode(int nParag, int nLine, int nChar, bool bAlways);
  // Invalidates a band of the view's client area, and the same band of the
  // text window, whose origin lies below the top border.
  void InvalidateTextBand(CRect band, bool bErase);
  // A position with the paragraph number the data manager stores.
  CCVPos ToStoredPos(const CCVPos& pos) const;
  // A window point as a point of the text window.
  CPoint TextPoint(CPoint point) const;
  bool OnKeyDown(UINT nKey);
  void AutoScrollStep();
  void ListLoadStep();
  void SelectOnDoubleClick();

  // The text window: painting, the system caret and pictures go here. A
  // window of its own class only so that its WM_PAINT reaches the view.
  class TextWindow : public CWnd {
   public:
    explicit TextWindow(CCView* pView) : m_pView(pView) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    CCView* m_pView;
  };

  // Members, in the order the format state and the drawing expect ----------
  BYTE bDragging = 0;
  BYTE bCaretOn = 1;
  BYTE bSelectionOn = 1;
  BYTE bEnterActivates = 1;
  BYTE bHasFocus = 0;
  BYTE bWindowFilled = 0;
  BYTE bIconPressed = 0;
  BYTE bSettingBar = 0;
  BYTE bOwnScrollBar = 0;
  BYTE bSolidCurrentParag = 0;
  BYTE bRedrawAll = 0;
  BYTE bAnchored = 0;
  BYTE bSolidColorGroups = 0;
  BYTE bTransition = 0;
  BYTE bFound = 0;
  CArray<CRect, const CRect&> ocFigureRects;
  CArray<CCFigureInfo, const CCFigureInfo&> ocFigureInfo;
  CCInformList ocListeners;
  int nFrameStyle = FRAME_NONE;
  CCLineSlot aLineSlots[LINE_SLOTS];
  CCColor clrFindHilit;
  CCColor clrScrollBar;
  int nColorMode = 0;
  CCCurState osCurState;
  CCFontInfo osCurFont;
  CCFontManager* pFontManager = nullptr;
  CCFormatInfo osToken = {};
  CCFSM ocFSM;
  CCHilit osHilit;
  CCImage* pMarkPictureA = nullptr;
  CCImage* pBackPicture = nullptr;
  CCImage* pMarkPictureB = nullptr;
  CCImage* pMarkPictureC = nullptr;
  CCLineInfo ocLineInfo;
  int nAutoScroll = 3;
  CCParagInfo ocParagInfo;
  CCParagraph* pParagraph = nullptr;
  BYTE bInPoem = 0;
  int nPoemSplit = 1;
  int inPoemSecondHalf = 0;
  int nPoemHalfWidth = 0;
  int inPoemHalf = 0;
  CArray<int> ocPoemHalfWidths;
  CWnd* pProgress = nullptr;
  CCRgn* pRegion = nullptr;
  int nHotKind = 4;
  CCSuperList* pList = nullptr;
  CCStack<CCCurState> ocStack;
  CCSuperScrollBar* pScrollBar = nullptr;
  // The item's settings while it holds the view; null otherwise.
  CCViewAttr* pItemAttr = nullptr;
  CCViewCaret ocCaret;
  CCViewCaret ocPrevCaret;
  CCVDataManager ocData;
  CCVInfo ocInfo;
  CCVPos ocSelEnd;
  CCVPos ocSelStart;
  CCVState ocState{&ocInfo};
  char szWord[40] = {};
  BYTE chLastBase = 0;
  CDC* pDC = nullptr;
  CPen* pLinePen = nullptr;
  CPoint ptBackOrigin{0, 0};
  int nPenX = 0;
  int nPenY = 0;
  CPoint ptMouse{0, 0};
  CRect rcText{0, 0, 0, 0};
  TextWindow ocTextWnd{this};
  HCURSOR hCursor = nullptr;
  HCURSOR hCursorLink = nullptr;
  HCURSOR hCursorIcon = nullptr;
  HCURSOR hCursorMarkB = nullptr;
  HCURSOR hCursorMarkC = nullptr;
  int nOriginX = 0;
  int nCellX = 0;
  int nLayoutWidth = 0;
  int nLastBaseFont = 0;
  int inFirstLine = -2;
  int inLastLine = -2;
  int nScrollY = 0;
  int nLineCharBase = 0;
  int nLineShift = 0;
  int nBarMargin = 0;
  int nLineTop = 0;
  int inFindHilit = -1;
  int inTextParag = -1;
  DWORD dwLastDblClk = 0;
  DWORD dwFocusTime = 0;
  int aNextId[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  int nActiveHotValue = 0;
  int nHotValue = 0;
  int nLinkId = 0;
  const char* pstrParagText = nullptr;
  short nLastScrollCode = 0;

 private:
  void InitOptions();
  // The steps of a list load after the list was told to start over.
  bool BeginListLoad();
  void CopyMarksFrom(CCVDataManager& from);
  static void CopyMarksInto(CCVDataManager& from, CCVDataManager& to);

  // The source a list view builds, and the bar a view without one makes.
  std::unique_ptr<CCListParag> m_pOwnListSource;
  std::unique_ptr<CCScrollBar> m_pOwnScrollBar;
  // A link run's start corner while it is drawn.
  CPoint m_ptLinkStart{0, 0};
  // The font selected into the paint DC before the view's.
  HGDIOBJ m_hOldFont = nullptr;
};
