// Mouse and keyboard: the left button places the caret and drags a selection,
// scrolling on a timer while the pointer is outside the text; the pointer
// over a hot rectangle (link, icon, mark picture) changes the cursor and is
// reported; the wheel scrolls by lines; the keyboard map lives in
// PreTranslateMessage, so that the keys reach the view before a dialog's own
// key handling. Every action is reported as a CCWM_VIEW_NOTIFY event.
#include <cstdlib>

#include "lib/controls/ccimage.h"
#include "lib/textview/ccrctsns.h"
#include "lib/views/ccview.h"

namespace {

// Events by hot-rectangle kind: link, icon, note picture (list C), index
// picture (list B).
const WORD kEnterEvents[] = {veLinkEnter, veIconEnter, veMarkCEnter, veMarkBEnter};
const WORD kLeaveEvents[] = {veLinkLeave, veIconLeave, veMarkCLeave, veMarkBLeave};
const WORD kDownEvents[] = {veLinkDown, veIconDown, veMarkCDown, veMarkBDown};
const WORD kUpEvents[] = {veLinkUp, veIconUp, veMarkCUp, veMarkBUp};

bool IsHotKind(int kind) { return kind >= CCRectSense::KIND_LINK && kind < CCRectSense::KIND_NONE; }

// Directions of the scroll while a drag points outside the text.
enum { AUTO_LEFT = 0, AUTO_DOWN = 1, AUTO_UP = 2, AUTO_NONE = 3, AUTO_RIGHT = 4 };

bool IsKeyDown(int key) { return ::GetKeyState(key) < 0; }

}  // namespace

CPoint CCView::TextPoint(CPoint point) const {
  return CPoint(point.x - rcText.left, point.y - rcText.top - ocState.GetTopBorder());
}

// Mouse ----------------------------------------------------------------------------

void CCView::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  if (SourceCount() == 0) return;
  // Taking the focus is reported, and a listener may delete the view then.
  if (!TakeFocus()) return;
  const CPoint pt = TextPoint(point);
  const CCViewCaret old = ocCaret;
  bDragging = 1;
  bool redraw = CaretToPoint(pt.x, pt.y);
  // In a dialog the focus must move through the dialog, or it would take it
  // back at its next activation.
  if (::GetFocus() != m_hWnd && GetParent() != nullptr)
    GetParent()->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWnd), TRUE);
  SetCapture();
  ocData.HitTest(pt.x, pt.y, nHotKind, nHotValue);
  switch (nHotKind) {
    case CCRectSense::KIND_LINK:
      nActiveHotValue = nHotValue;
      redraw = true;
      break;
    case CCRectSense::KIND_ICON:
      bIconPressed = 1;
      DrawIconState(nHotValue, true);
      break;
    case CCRectSense::KIND_MARK_C:
    case CCRectSense::KIND_MARK_B:
      break;
    default:
      // A press outside the hot rectangles starts a new, empty selection.
      bAnchored = 0;
      ExtendSelection(ocCaret);
      break;
  }
  // A listener may delete the view at any report.
  if (IsHotKind(nHotKind) && !Inform(kDownEvents[nHotKind])) return;
  if (!Inform(veButtonDown)) return;
  RedrawSelection(redraw);
  InformCaretMove(old);
}

void CCView::OnLButtonUp(UINT nFlags, CPoint point) {
  CWnd::OnLButtonUp(nFlags, point);
  if (!bDragging) return;
  bDragging = 0;
  nAutoScroll = AUTO_NONE;
  KillTimer(TIMER_AUTO_SCROLL);
  ::ReleaseCapture();
  const CPoint pt = TextPoint(point);
  ocData.HitTest(pt.x, pt.y, nHotKind, nHotValue);
  if (nHotKind == CCRectSense::KIND_ICON) {
    bIconPressed = 0;
    DrawIconState(nHotValue, false);
  }
  // A link is followed where the button comes up, wherever it went down.
  bAnchored = 0;
  bIconPressed = 0;
  // The reports go last: a listener may delete the view.
  if (IsHotKind(nHotKind) && !Inform(kUpEvents[nHotKind])) return;
  Inform(veButtonUp);
}

void CCView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDblClk(nFlags, point);
  SelectOnDoubleClick();
  Inform(veDoubleClick);
}

void CCView::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd::OnMouseMove(nFlags, point);
  if (SourceCount() == 0) return;
  const int previousKind = nHotKind;
  const int previousValue = nHotValue;
  const CCViewCaret old = ocCaret;
  const CPoint pt = TextPoint(point);
  ptMouse = pt;
  if (bDragging) {
    const CSize view = ocState.GetViewSize();
    int direction = AUTO_NONE;
    if (pt.y < 0)
      direction = AUTO_UP;
    else if (pt.y >= view.cy)
      direction = AUTO_DOWN;
    else if (pt.x < 0)
      direction = AUTO_LEFT;
    else if (pt.x > view.cx)
      direction = AUTO_RIGHT;
    if (direction != AUTO_NONE) {
      // An unchanged direction leaves the running timer alone.
      if (nAutoScroll != direction) {
        SetTimer(TIMER_AUTO_SCROLL, 1, nullptr);
        nAutoScroll = direction;
      }
    } else {
      const bool redraw = CaretToPoint(pt.x, pt.y);
      nAutoScroll = AUTO_NONE;
      KillTimer(TIMER_AUTO_SCROLL);
      ExtendSelection(old);
      RedrawSelection(redraw);
    }
    InformCaretMove(old);
    return;
  }
  ocData.HitTest(pt.x, pt.y, nHotKind, nHotValue);
  if (IsHotKind(nHotKind)) {
    if (nHotKind != previousKind || nHotValue != previousValue) {
      const HCURSOR cursors[] = {hCursorLink, hCursorIcon, hCursorMarkC, hCursorMarkB};
      hCursor = cursors[nHotKind];
      Inform(kEnterEvents[nHotKind]);
    }
  } else if (IsHotKind(previousKind)) {
    hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    Inform(kLeaveEvents[previousKind]);
  }
}

void CCView::OnRButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnRButtonDown(nFlags, point);
  if (bDragging || SourceCount() == 0) return;
  // Taking the focus is reported, and a listener may delete the view then.
  if (!TakeFocus()) return;
  const CCViewCaret old = ocCaret;
  const CPoint pt = TextPoint(point);
  // The caret moves; the selection stays as it is.
  RedrawSelection(CaretToPoint(pt.x, pt.y));
  if (!InformCaretMove(old)) return;
  Inform(veRightButtonDown);
}

void CCView::OnRButtonUp(UINT nFlags, CPoint point) { CWnd::OnRButtonUp(nFlags, point); }

BOOL CCView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (hCursor == nullptr) return CWnd::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(hCursor);
  return TRUE;
}

LRESULT CCView::OnMouseWheel(WPARAM wParam, LPARAM) {
  // A whole notch (120) scrolls one line; less than a notch scrolls nothing.
  const int delta = (short)HIWORD(wParam);
  const int lines = std::abs(delta / WHEEL_DELTA);
  // Each line reports, and a listener may delete the view.
  const CLifeWatch life = WatchLife();
  for (int i = 0; i < lines && life.IsAlive(); ++i) {
    if (delta < 0)
      ScrollLineDown();
    else
      ScrollLineUp();
  }
  return 0;
}

void CCView::OnTimer(UINT_PTR nIDEvent) {
  CWnd::OnTimer(nIDEvent);
  if (nIDEvent == TIMER_AUTO_SCROLL)
    AutoScrollStep();
  else if (nIDEvent == TIMER_LIST_LOAD)
    ListLoadStep();
}

void CCView::AutoScrollStep() {
  const CCViewCaret old = ocCaret;
  bool redraw = false;
  switch (nAutoScroll) {
    case AUTO_UP:
      redraw = LineUp();
      break;
    case AUTO_DOWN:
      redraw = LineDown();
      break;
    case AUTO_LEFT:
      redraw = CaretLeft();
      break;
    case AUTO_RIGHT:
      redraw = CaretRight();
      break;
    default:
      break;  // a tick that came after the drag ended
  }
  ExtendSelection(old);
  RedrawSelection(redraw);
  InformCaretMove(old);
}

void CCView::DrawIconState(int nId, bool bPressed) {
  const CCFigureInfo* figure = nullptr;
  for (INT_PTR i = 0; i < ocFigureInfo.GetSize() && figure == nullptr; ++i)
    if (ocFigureInfo[i].nKind == CCFigureInfo::KIND_ICON && ocFigureInfo[i].nIconId == nId) figure = &ocFigureInfo[i];
  if (figure == nullptr || ocTextWnd.GetSafeHwnd() == nullptr) return;
  CCImage* picture = ocInfo.GetIcon(figure->nIconNumber, bPressed);
  if (picture == nullptr) return;
  // Outside WM_PAINT only a client DC may be had; the text window is
  // painted as usual afterwards.
  CClientDC dc(&ocTextWnd);
  picture->Draw(dc.GetSafeHdc(), (short)figure->ptFirst.x, (short)figure->ptFirst.y, (short)picture->GetWidth(),
                (short)picture->GetHeight(), 0, 0, SRCCOPY);
}

// Keyboard ----------------------------------------------------------------------------

BOOL CCView::PreTranslateMessage(MSG* pMsg) {
  bRedrawAll = ocSelStart.IsValid() && !bDragging && !bAnchored;
  ocPrevCaret = ocCaret;
  if (pMsg->message == WM_KEYDOWN) {
    if (OnKeyDown((UINT)pMsg->wParam)) CWnd::PreTranslateMessage(pMsg);
    return FALSE;
  }
  if (pMsg->message == WM_SYSKEYDOWN && IsKeyDown(VK_MENU)) {
    // A line's report may delete the view.
    const CLifeWatch life = WatchLife();
    if (pMsg->wParam == VK_UP) ScrollLineUp();
    if (pMsg->wParam == VK_DOWN) ScrollLineDown();
    if (!life.IsAlive()) return TRUE;
  }
  CWnd::PreTranslateMessage(pMsg);
  // Every message is dispatched as usual as well.
  return FALSE;
}

// The keyboard map; true when the base class still gets the message (a
// caret key with Shift).
bool CCView::OnKeyDown(UINT nKey) {
  if (SourceCount() == 0) return false;
  const bool ctrl = IsKeyDown(VK_CONTROL), alt = IsKeyDown(VK_MENU), shift = IsKeyDown(VK_SHIFT);
  const CCViewCaret old = ocCaret;
  bool redraw = false;
  const int last = SourceCount() - 1;
  switch (nKey) {
    case VK_TAB:
      if (GetParent() != nullptr) GetParent()->PostMessage(WM_NEXTDLGCTL, shift ? 1 : 0, 0);
      break;
    case VK_RETURN:
      if (bEnterActivates) {
        int kind = CCRectSense::KIND_NONE;
        ocData.HitTest(ocCaret.ptPos.x, ocCaret.ptPos.y, kind, nHotValue);
        if (kind == CCRectSense::KIND_LINK) {
          nActiveHotValue = nHotValue;
          redraw = true;
          if (!Inform(veLinkDown) || !Inform(veLinkUp)) return false;
        }
      }
      break;
    case VK_PRIOR:
      redraw = ScrollPageUp();
      break;
    case VK_NEXT:
      redraw = ScrollPageDown();
      break;
    case VK_END:
      if (ctrl || !bCaretOn) {
        LoadLines(1, CCLineInfo(last, -1));
        if (inLastLine >= 0) CaretToLine(inLastLine);
        CaretToLineEnd();
        SetScrollPos(last, 1, 1);
        redraw = true;
      } else {
        CaretToLineEnd();
      }
      break;
    case VK_HOME:
      if (ctrl || !bCaretOn) {
        LoadLines(0, CCLineInfo(0, 0));
        PlaceCaret(PLACE_FIRST_VISIBLE, CPoint(0, 0));
        SetScrollPos(0, 1, 1);
        redraw = true;
      } else {
        CaretToLineStart();
      }
      break;
    case VK_LEFT:
      if (bCaretOn) redraw = ctrl ? WordLeft() : CaretLeft();
      break;
    case VK_RIGHT:
      if (bCaretOn) redraw = ctrl ? WordRight() : CaretRight();
      break;
    case VK_UP:
    case VK_DOWN: {
      const bool up = nKey == VK_UP;
      if (ctrl) {
        // One paragraph; the bar keeps the position inside its range.
        SetScrollPos(GetScrollPos() + (up ? -1 : 1), 1, 1);
        LoadLines(0, CCLineInfo(GetScrollPos(), 0));
        PlaceCaret(PLACE_FIRST_VISIBLE, CPoint(0, 0));
        redraw = true;
      } else if (alt) {
        if (up)
          ScrollLineUp();
        else
          ScrollLineDown();
        return false;
      } else {
        redraw = up ? LineUp() : LineDown();
      }
      break;
    }
    case VK_INSERT:
    case 'C':
      if (bCaretOn && ctrl && ocSelStart.IsValid()) CopySelection();
      break;
    default:
      return false;
  }
  if (!InformCaretMove(old)) return false;
  if (!shift) {
    // The next Shift move starts a new selection from the caret.
    bAnchored = 0;
    if (redraw && GetSafeHwnd() != nullptr) Invalidate(FALSE);
    return false;
  }
  ExtendSelection(old);
  RedrawSelection(redraw);
  return true;
}
