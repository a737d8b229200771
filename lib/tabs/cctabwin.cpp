/*
 * Connects a container's window to its CCTab item: the item arrives by message, the window takes
 * over its rectangle, and painting and clicks are then passed on to it. Until an item is attached,
 * the handlers do little more than the default work. m_nMode decides where a click goes: 0 sends
 * it to the captions, 1 to the help pick.
 */
#include "lib/tabs/cctabwin.h"

#include "lib/controls/cctoltip.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/tabs/cctab.h"
#include "platform/portable/diag.h"

HCURSOR CCTabWin::s_hHelpCursor = nullptr;
HCURSOR CCTabWin::s_hOverItemCursor = nullptr;
// The delays are shared by all windows of the class and are read when an item is attached, so new
// values reach the tooltip at the next attach.
int CCTabWin::s_nInitialDelay = 700;
int CCTabWin::s_nAutoPopDelay = 8000;
int CCTabWin::s_nReshowDelay = 1000;

BEGIN_MESSAGE_MAP(CCTabWin, CWnd)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CCTabWin::CCTabWin() { ASSERT(g_pToolTip != nullptr); }

BOOL CCTabWin::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Children are clipped out so that painting the background never covers
  // the item windows of the page.
  return CreateEx(0, nullptr, "CCTabWin", style | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

void CCTabWin::RefreshToolTipFonts() {
  if (!g_pToolTip) return;
  // Without a current language both font numbers are 0. SetFonts takes the Farsi number first.
  short second = g_pCurLang ? short(g_pCurLang->GetFarsiFontNumber()) : 0;
  short first = g_pCurLang ? short(g_pCurLang->GetEnglishFontNumber()) : 0;
  g_pToolTip->SetFonts(second, first);
}

LRESULT CCTabWin::OnAttachItem(WPARAM, LPARAM lParam) {
  m_pItem = reinterpret_cast<CCTab*>(lParam);
  RefreshToolTipFonts();
  if (g_pToolTip) {
    g_pToolTip->SetDelayTime(CCToolTip::kDelayInitial, s_nInitialDelay);
    g_pToolTip->SetDelayTime(CCToolTip::kDelayAutoPop, s_nAutoPopDelay);
    g_pToolTip->SetDelayTime(CCToolTip::kDelayReshow, s_nReshowDelay);
  }
  // A null item detaches the window, which then keeps its last position.
  if (m_pItem) {
    const CCRect& rect = m_pItem->GetRect();
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  }
  return 0;
}

DWORD CCTabWin::HitItem(CPoint point) const {
  if (!m_pItem) return CC_HIT_NONE;
  const CCRect& rect = m_pItem->GetRect();
  // The point is relative to the window, which sits at the item's corner, so the corner is added
  // back. With the item at (40, 30), a click at (5, 8) is tested as (45, 38).
  return m_pItem->HitTest(point.x + rect.left, point.y + rect.top);
}

void CCTabWin::BeginHelpPick() {
  if (s_hHelpCursor) m_hSavedCursor = ::SetCursor(s_hHelpCursor);
  m_nMode = 1;
  // The capture brings mouse messages here even when the pointer is over another window, such as
  // an item of the page.
  SetCapture();
}

void CCTabWin::EndHelpPick() {
  if (m_nMode == 1 && s_hHelpCursor) ::SetCursor(m_hSavedCursor);
  ::ReleaseCapture();
  m_nMode = 0;
}

void CCTabWin::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (m_nMode == 0 || !m_pItem) return;
  DWORD hit = HitItem(point);
  // CC_HIT_NONE and 0 both count as a miss.
  const bool overItem = m_pItem->IsEnabled() && m_pItem->IsVisible() && hit != CC_HIT_NONE && hit != 0;
  if (overItem) {
    // The flag limits the cursor change to the moment of entering an item, not every move across
    // it.
    if (!m_bOverItemCursor && s_hOverItemCursor) {
      m_hSavedCursor = ::SetCursor(s_hOverItemCursor);
      m_bOverItemCursor = TRUE;
    }
  } else if (m_bOverItemCursor) {
    ::SetCursor(s_hHelpCursor);
    m_bOverItemCursor = FALSE;
  }
}

void CCTabWin::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  if (!m_pItem) return;
  if (m_nMode == 1) {
    if (s_hHelpCursor) ::SetCursor(m_hSavedCursor);
    DWORD hit = HitItem(point);
    if (hit == CC_HIT_NONE || hit == 0) {
      m_pItem->Inform(teHelpNoTopic);
    } else {
      // The answer is the item's id: its help topic.
      m_pItem->OpenHelpTopic((int)hit);
      m_nMode = 0;
    }
    return;
  }
  // With the capture held, the button's release arrives here even if the pointer has left the
  // window.
  SetCapture();
  // OnCaptionClick gets window coordinates, unlike HitTest.
  if (m_pItem->OnCaptionClick(point.x, point.y)) Invalidate(FALSE);
}

void CCTabWin::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  m_nMode = 0;
  ::ReleaseCapture();
}

void CCTabWin::OnPaint() {
  // The paint DC is created even without an item, because it validates the window; otherwise
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  if (m_pItem) m_pItem->PaintCaptions(dc.GetSafeHdc());
}
