/*
 * Wraps the SCROLLBAR control and finds the object that stands for a scroll bar handle. The
 * methods call the Win32 scroll functions with SB_CTL, which addresses the control itself rather
 * than a bar on a window's edge. AfxScrollBarFromHandle first looks for a permanent object and
 * falls back to a temporary wrapper from the thread's handle map.
 */
#include "platform/win32/cscrollbar.h"

#include "platform/win32/chandlemap.h"

namespace {

// Tells the handle map how to point a temporary CScrollBar at a handle and how to clear it again.
struct ScrollBarWrapperTraits {
  typedef CScrollBar Object;
  typedef HWND Handle;
  static void Bind(CScrollBar& bar, HWND hWnd) { bar.m_hWnd = hWnd; }
  static void Unbind(CScrollBar& bar) { bar.m_hWnd = nullptr; }
};

}  // namespace

CScrollBar* AfxScrollBarFromHandle(HWND hWndScrollBar) {
  if (hWndScrollBar == nullptr) return nullptr;
  if (CWnd* owner = CWnd::FromHandlePermanent(hWndScrollBar)) {
    if (CScrollBar* bar = dynamic_cast<CScrollBar*>(owner)) return bar;
    // Another control class of ours (a slider): the class library hands it
    // over as CScrollBar* too, and callers compare it with their member. Only
    // CWnd members may be used through it.
    return reinterpret_cast<CScrollBar*>(owner);
  }
  CHandleMap* map = CHandleMap::ForCurrentThread();
  return map != nullptr ? map->Temporary<ScrollBarWrapperTraits>(hWndScrollBar) : nullptr;
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}

void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (lpScrollInfo == nullptr) return FALSE;
  // Windows checks cbSize before it reads the structure, so callers need not fill it in.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
  // The Win32 call returns the thumb position, which may well be 0, so its result cannot serve as
  // a success flag.
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  if (lpScrollInfo == nullptr) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

int CScrollBar::GetScrollLimit() const {
  SCROLLINFO info = {};
  if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE)) return 0;
  // With a range of 0 to 99 and a page of 10 the limit is 99 - 9 = 90, where the page shows 90 to
  // 99. A page of 0 or 1 leaves the maximum itself.
  const int limit = info.nMax - (info.nPage > 0 ? (int)info.nPage - 1 : 0);
  // A page larger than the range would give a limit below the minimum: 0 to 5 with a page of 10
  // gives -4, so 0 is returned.
  return limit > info.nMin ? limit : info.nMin;
}
