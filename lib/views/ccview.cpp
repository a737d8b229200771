// The view as a window: construction, the text window and the scroll bar,
// focus, listeners, and the exchange with an item that borrows the view.
#include "lib/views/ccview.h"

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccscrbar.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccfntman.h"
#include "lib/textview/cclstpar.h"
#include "lib/textview/ccparag.h"

BEGIN_MESSAGE_MAP(CCView, CWnd)
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_MESSAGE(CCWM_EDIT_NOTIFY, OnEditNotify)
  ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_SETFOCUS()
  ON_WM_SIZE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCView::CCView(CCParagraph* pSource, CCSuperScrollBar* pBar, CCFontManager* pManager, int nStyle)
    : nFrameStyle(nStyle), pFontManager(pManager), pParagraph(pSource), pScrollBar(pBar) {
  InitOptions();
  // Without a bar from the caller the view makes its own at the first AdjustScrollBar and reserves
  // the margin for it. A bar given from outside takes no room here.
  bOwnScrollBar = pBar == nullptr;
  if (pBar != nullptr) pBar->AddInform(this);
  nBarMargin = bOwnScrollBar ? SCROLL_BAR_WIDTH : 0;
  ocData.SetParagraphSource(pParagraph);
}

CCView::CCView(CCSuperList* pListSource, CCSuperScrollBar* pBar, CCFontManager* pManager, int nStyle)
    : CCView(static_cast<CCParagraph*>(nullptr), pBar, pManager, nStyle) {
  pList = pListSource;
  // The list is wrapped in a paragraph source that the view owns. The delegated constructor ran
  // with a null source, so ocData has to be told again.
  m_pOwnListSource.reset(new CCListParag(pListSource));
  pParagraph = m_pOwnListSource.get();
  ocData.SetParagraphSource(pParagraph);
}

CCView::CCView() {
  InitOptions();
  ocData.SetParagraphSource(nullptr);
}

void CCView::InitOptions() {
  clrScrollBar = ::GetSysColor(COLOR_SCROLLBAR);
  // Without a manager of its own the view uses the global one, so pFontManager must have its value
  // before this runs.
  if (pFontManager == nullptr) pFontManager = g_pFontManager;
  ocInfo.SetDefaults(pFontManager);
  ocState.SetFontManager(pFontManager);
}

CCView::~CCView() {
  ocFigureInfo.RemoveAll();
  ocData.ClearRectSenses();
  ocData.ClearLines();
  // The own bar is a child of this window; it goes before the view's
  // window does (the base destructor destroys that).
  if (m_pOwnScrollBar && m_pOwnScrollBar->GetSafeHwnd() != nullptr) m_pOwnScrollBar->DestroyWindow();
}

bool CCView::Create(const CRect& rect, CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, "CCView", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, nID) != FALSE;
}

int CCView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // A disabled child lets mouse input through to its parent, so the view handles the clicks on the
  // text. The size is a placeholder until PositionTextWindow.
  ocTextWnd.Create(nullptr, "CCView", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(0, 0, 10, 10), this, TEXT_WINDOW_ID);
  return 0;
}

LRESULT CCView::TextWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    m_pView->PaintTextWindow();
    return 0;
  }
  if (message == WM_ERASEBKGND) return TRUE;  // every pixel is painted
  return CWnd::WindowProc(message, wParam, lParam);
}

int CCView::FrameInset() const {
  if (nFrameStyle == FRAME_NONE) return 0;
  return nFrameStyle == FRAME_BLACK ? 1 : 2;
}

int CCView::SourceCount() const { return pParagraph != nullptr ? pParagraph->GetCount() : 0; }

void CCView::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The first call creates the own bar, without which the test below would return. The second,
  // after RecalcTextRect, moves it to the new rectangle; the lines come last, as they depend on
  // the new view size.
  if (bOwnScrollBar) AdjustScrollBar();
  if (GetSafeHwnd() == nullptr || pScrollBar == nullptr || pParagraph == nullptr) return;
  RecalcTextRect();
  AdjustScrollBar();
  PositionTextWindow();
  LoadLines(0, CCLineInfo(GetScrollPos(), 0));
  PlaceCaret(4, CPoint(0, 0));
}

void CCView::RecalcTextRect() {
  const int e = FrameInset();
  CRect client(0, 0, 0, 0);
  if (GetSafeHwnd() != nullptr) GetClientRect(&client);
  rcText = CRect(e, e, client.Width() - e, client.Height() - e);
  ocState.SetViewSize(rcText.Width() - nBarMargin,
                      rcText.Height() - ocState.GetTopBorder() - ocState.GetBottomBorder());
}

void CCView::PositionTextWindow() {
  if (ocTextWnd.GetSafeHwnd() == nullptr) return;
  const int top = ocState.GetTopBorder();
  ocTextWnd.MoveWindow(rcText.left, rcText.top + top, ocState.GetViewSize().cx,
                       rcText.Height() - top - ocState.GetBottomBorder(), FALSE);
  EraseMargins();
}

void CCView::AdjustScrollBar() {
  const int last = SourceCount() - 1;
  // A bar from outside gets a range and page here, but its place is left alone. With an empty
  // source the range ends at -1.
  if (!bOwnScrollBar) {
    if (pScrollBar != nullptr) {
      pScrollBar->SetRange(0, last, TRUE);
      pScrollBar->SetPage(0);
    }
    return;
  }
  const CRect barRect(rcText.right - nBarMargin, rcText.top, rcText.right, rcText.bottom);
  if (!m_pOwnScrollBar) {
    m_pOwnScrollBar.reset(new CCScrollBar(0, last, 10));
    pScrollBar = m_pOwnScrollBar.get();
    pScrollBar->AddInform(this);
    pScrollBar->Create(SBS_VERT, barRect, this, SCROLL_BAR_ID);
    pScrollBar->SetRange(0, last, TRUE);
    pScrollBar->SetPos(0, TRUE, TRUE);
    pScrollBar->SetPage(0);
    m_pOwnScrollBar->SetBrushColor(clrScrollBar);
    return;
  }
  m_pOwnScrollBar->Move(barRect.left, barRect.top, nBarMargin, rcText.Height(), TRUE);
}

void CCView::SetScrollRange(int nMin, int nMax, int nReset) {
  if (pScrollBar != nullptr) pScrollBar->SetRange(nMin, nMax, nReset);
}

void CCView::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  dwFocusTime = ::GetTickCount();
  bHasFocus = 1;
  UpdateSystemCaret();
  Inform(veFocusGained);
}

// Windows has one caret per message queue, so the view gives it up along with the focus.
void CCView::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  ::DestroyCaret();
  bHasFocus = 0;
  Inform(veFocusLost);
}

// Without this flag a dialog would use the arrow keys to move between its controls.
UINT CCView::OnGetDlgCode() { return CWnd::OnGetDlgCode() | DLGC_WANTARROWS; }

// Listeners ---------------------------------------------------------------------

bool CCView::AddListener(CWnd* pWnd, WORD nMask) {
  ocListeners.Add(pWnd, nMask);
  return true;
}

// Events go to the item's sink when there is one, otherwise to the view's own listeners, not to
// both. On false the view is gone and the caller must not touch its members.
bool CCView::Inform(WORD nCode) {
  // A listener may delete the view (one that goes when it is scrolled to
  // its end), through the item's listeners too.
  const CLifeWatch life = WatchLife();
  if (pItemAttr != nullptr && pItemAttr->pSink != nullptr)
    pItemAttr->pSink->Inform(nCode);
  else
    InformListeners(nCode);
  return life.IsAlive();
}

int CCView::InformListeners(WORD nCode) {
  // Counted before sending, because the list goes with the view if a listener deletes it.
  const int listeners = ocListeners.GetCount();
  if (!ocListeners.Send(CCWM_VIEW_NOTIFY, nCode, reinterpret_cast<LPARAM>(this), true)) return listeners;
  return ocListeners.GetCount();
}

// The item that borrows the view --------------------------------------------------

void CCView::CopyMarksInto(CCVDataManager& from, CCVDataManager& to) {
  to.GetMarksA().Copy(from.GetMarksA());
  to.GetMarksB().Copy(from.GetMarksB());
  to.GetMarksC().Copy(from.GetMarksC());
  to.GetHighlights().Copy(from.GetHighlights());
}

void CCView::CopyMarksFrom(CCVDataManager& from) { CopyMarksInto(from, ocData); }

// Takes over the item's settings, lays out its source and restores the saved position. The view
// keeps the record's pointer until the detach, so the record must live that long. It is stored
// first, so that events raised on the way already go to the item's sink.
LRESULT CCView::OnAttachItem(WPARAM, LPARAM lParam) {
  CCViewAttr* attr = reinterpret_cast<CCViewAttr*>(lParam);
  if (attr == nullptr) return 0;
  pItemAttr = attr;
  nHotValue = 0;
  // The move sends WM_SIZE at once. After a detach the view has no source, so OnSize returns
  // before it loads lines.
  MoveWindow(attr->rect.left, attr->rect.top, attr->rect.Width(), attr->rect.Height(), TRUE);
  pScrollBar = attr->pScrollBar;

  bTransition = attr->bTransition;
  bEnterActivates = attr->bEnterActivates;
  nActiveHotValue = attr->nActiveHotValue;
  nScrollY = attr->nScrollY;
  nFrameStyle = attr->nFrameStyle;
  // The tables first: the format state is bound to the view's own tables,
  // whatever tables the item's state was bound to.
  if (attr->pInfo != nullptr) ocInfo = *attr->pInfo;
  if (attr->pState != nullptr) ocState.CopyFormat(*attr->pState);
  // Needs the frame style and the borders copied above, since both reduce the text area.
  RecalcTextRect();

  bSolidCurrentParag = attr->bSolidCurrentParag;
  bSolidColorGroups = attr->bSolidColorGroups;
  pBackPicture = attr->pBackPicture;
  PositionTextWindow();

  bCaretOn = attr->bCaretOn;
  bSelectionOn = attr->bSelectionOn;
  pMarkPictureA = attr->pMarkPictureA;
  pMarkPictureB = attr->pMarkPictureB;
  pMarkPictureC = attr->pMarkPictureC;
  pParagraph = attr->pParagraph;
  pRegion = attr->pRegion;
  ptBackOrigin = CPoint(attr->ptBackOrigin.x, attr->ptBackOrigin.y);
  for (int i = 0; i < CCViewAttr::ID_COUNTERS; ++i) aNextId[i] = attr->aNextId[i];
  pList = attr->pList;
  pProgress = attr->pProgress;

  ocData.SetParagraphSource(pParagraph);
  // The item's bar ranges over the item's source from now on; it keeps its
  // position unless that lies beyond the range.
  if (pScrollBar != nullptr) SetScrollRange(0, SourceCount() - 1, 0);
  // Copying from an empty manager clears the marks and highlights of the item before.
  CCVDataManager empty;
  CopyMarksFrom(empty);
  hCursorLink = attr->hCursorLink;
  hCursorMarkC = attr->hCursorMarkC;
  hCursorIcon = attr->hCursorIcon;
  hCursorMarkB = attr->hCursorMarkB;
  ocData.ClearLines();
  // Stands for no loaded lines; the tests for >= 0 here and in OnDetachItem then fail.
  inFirstLine = inLastLine = -2;

  const int count = SourceCount();
  if (attr->bHasSavedState) {
    ocSelEnd = attr->osSelEnd;
    ocSelStart = attr->osSelStart;
    if (attr->pMarks != nullptr) {
      CopyMarksFrom(*attr->pMarks);
      // The item keeps paragraph and character numbers; the lines they fall
      // on are the view's to find.
      ResolveMarks(0xFFFF);
    }
    const CCLineInfo& first = attr->osFirstLine;
    // The lines around the saved first line are loaded before the caret, which is put back only if
    // its paragraph is among the visible ones.
    if (count > 0 && GotoParagraph(first.nParagNo, first.nLineNo, false) && inFirstLine >= 0 &&
        inLastLine < ocData.GetLineCount()) {
      const int firstParag = ocData.GetLine(inFirstLine).nParagNo;
      const int lastParag = ocData.GetLine(inLastLine).nParagNo;
      if (attr->osCaret.nParagNo >= firstParag && attr->osCaret.nParagNo <= lastParag) {
        ocCaret = attr->osCaret;
        ResolveLineChar(ocCaret);
        PlaceCaret(6, CPoint(0, 0));
      }
    }
  } else {
    ocSelEnd.Reset();
    ocSelStart.Reset();
    GotoParagraph(0, 0, false);
  }
  // Comes last because a listener may delete the view; no member is used after it.
  if (count > 0) Inform(veContentShown);
  return 0;
}

// Writes back into the record what may have changed while the item had the view, then lets go of
// the item. Without a record in lParam it uses the attached one. bHasSavedState is left alone, and
// the next attach reads it to decide whether these values count.
LRESULT CCView::OnDetachItem(WPARAM, LPARAM lParam) {
  CCViewAttr* attr = reinterpret_cast<CCViewAttr*>(lParam);
  if (attr == nullptr) attr = pItemAttr;
  if (attr != nullptr) {
    if (ocData.GetLineCount() > 0 && inFirstLine >= 0 && inFirstLine < ocData.GetLineCount())
      attr->osFirstLine = ocData.GetLine(inFirstLine);
    else
      attr->osFirstLine = CCLineInfo(0, 0);
    // The line's slots stay the view's: the record only says which line.
    attr->osFirstLine.pSlots = nullptr;
    attr->nActiveHotValue = nActiveHotValue;
    attr->bEnterActivates = bEnterActivates;
    attr->osCaret = ocCaret;
    attr->osSelStart = ocSelStart;
    attr->osSelEnd = ocSelEnd;
    if (attr->pState != nullptr) attr->pState->CopyFormat(ocState);
    for (int i = 0; i < CCViewAttr::ID_COUNTERS; ++i) attr->aNextId[i] = aNextId[i];
    if (attr->pMarks != nullptr) CopyMarksInto(ocData, *attr->pMarks);
  }
  // Stopped before the source goes, so that no timer of this item fires into the next one.
  if (GetSafeHwnd() != nullptr) {
    KillTimer(TIMER_LIST_LOAD);
    KillTimer(TIMER_AUTO_SCROLL);
  }
  bDragging = 0;
  // The item may be deleted once it has its window back, and with it its
  // source, list, bar, progress window, pictures and region: the view keeps
  // none of them, nor lines laid out from that source, so a pooled view never
  // reaches into a deleted item (the next attach brings everything again).
  pItemAttr = nullptr;
  pScrollBar = nullptr;
  pProgress = nullptr;
  pParagraph = nullptr;
  pList = nullptr;
  pRegion = nullptr;
  pBackPicture = pMarkPictureA = pMarkPictureB = pMarkPictureC = nullptr;
  // The data manager holds the source as well, so it has to be cleared along with pParagraph.
  ocData.SetParagraphSource(nullptr);
  ocData.ClearLines();
  inFirstLine = inLastLine = -2;
  return 0;
}

void CCView::LoadInfoFromItem() {
  if (pItemAttr != nullptr && pItemAttr->pInfo != nullptr) ocInfo = *pItemAttr->pInfo;
}

// Measures the whole source at the width given in nWidth, returns the height needed in nHeight and
// tells whether it fits nMaxHeight. The trial replaces the loaded lines and the view size.
bool CCView::CalcTextSize(int& nWidth, int& nHeight, int nMaxHeight) {
  const int e = FrameInset();
  const int m = bOwnScrollBar ? nBarMargin : 0;
  ocState.SetViewSize(nWidth - m, 200);
  ocData.ClearLines();
  const int count = SourceCount();
  for (int n = 0; n < count; ++n) LayoutParagraph(n);
  int sum = 0;
  for (int i = 0; i < ocData.GetLineCount(); ++i) sum += ocData.GetLine(i).nHeight;
  // Three lines of 16 with a black frame and no borders need 1 + 48 + 2 = 51.
  nHeight = 1 + sum + ocState.GetTopBorder() + ocState.GetBottomBorder() + 2 * e;
  if (ocData.GetLineCount() == 1) {
    const CCLineInfo& line = ocData.GetLine(0);
    // For a single line the width is cut to the text: the slot after the last one holds the x at
    // which the line ends.
    nWidth = line.pSlots[line.nSlotCount].nX + ocState.GetRightMargin() + ocState.GetLeftMargin() + m;
  }
  return nMaxHeight >= nHeight;
}
