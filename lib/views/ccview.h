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
// The class is written in four sources: the window (ccview.cpp), layout
// (ccviwlay.cpp), drawing (ccviwdrw.cpp) and settings with list loading
// (ccviwset.cpp); the caret and scroll position it needs are in ccviwcrt.cpp.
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
  veContentShown = 18,  // the caret's paragraph changed, or the content was shown anew
  veFocusGained = 19,
  veFocusLost = 20,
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
  void Inform(WORD nCode);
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
  void ListRefresh();

  // Caret and scroll position ------------------------------------------------
  bool PlaceCaret(int nMode, CPoint pt);
  void UpdateSystemCaret();
  int GetScrollPos();
  void SetScrollPos(int nPos, int nRedraw, int nNotify);
  void RelayoutFromTop(bool bErase);
  bool GotoParagraph(int nParag, int nLine, bool bAlways);
  void ResolveLineChar(CCViewCaret& pos);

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
