// The file list's external scroll bars: their layout once the items are in,
// scrolling by bar, and keeping them in step with the keyboard. One scroll
// position is one column in list mode and one row in the other modes.
#include <algorithm>

#include "lib/controls/ccfdlist.h"
#include "lib/controls/ccsprscr.h"

void CCFDList::LayoutBars() {
  if (!m_pHBar || !m_pVBar) return;
  GetClientRect(&m_paneRect);
  CRect listRect = m_paneRect;
  m_viewSize = m_pList->ApproximateViewRect();
  const int count = m_pList->GetItemCount();
  // Widths and heights divide below: an empty or odd control must not make
  // them zero.
  if (m_nViewMode == vmList) {
    const int columnWidth = std::max(1, m_pList->GetColumnWidth(0));
    CRect lastBounds;
    m_pList->GetItemRect(count - 1, &lastBounds, LVIR_BOUNDS);
    m_nScrollCount = m_viewSize.cx / columnWidth;
    m_nItemsPerLine = std::max(1, int(m_viewSize.cy) / std::max(1, lastBounds.Height()));
    CRect client;
    m_pList->GetClientRect(&client);
    m_nScrollCount -= client.Width() / columnWidth - 1;
  } else {
    CRect firstBounds;
    m_pList->GetItemRect(0, &firstBounds, LVIR_BOUNDS);
    const int rowHeight = std::max(1, firstBounds.Height());
    m_nScrollCount = m_viewSize.cy / rowHeight;
    m_nItemsPerLine = std::max(1, count / std::max(1, m_nScrollCount));
    m_nScrollCount -= m_paneRect.Height() / rowHeight;
  }
  const int lastPosition = std::max(0, m_nScrollCount - 1);
  bool shown = false;
  if (m_viewSize.cx > m_paneRect.Width()) {
    listRect.bottom += m_nHScrollHeight;
    m_pHBar->SetRange(0, lastPosition, TRUE);
    m_pHBar->Show(SW_SHOW);
    shown = true;
  } else {
    m_pHBar->Show(SW_HIDE);
  }
  if (m_viewSize.cy > m_paneRect.Height() && m_nViewMode != vmList) {
    listRect.right += m_nVScrollWidth;
    m_pVBar->SetRange(0, lastPosition, TRUE);
    m_pVBar->Show(SW_SHOW);
    shown = true;
  } else {
    m_pVBar->Show(SW_HIDE);
  }
  if (shown) m_pList->MoveWindow(&listRect, TRUE);
}

CSize CCFDList::StepSize(bool vertical) const {
  if (!vertical) return CSize(1, 0);  // one column in list mode
  CRect top;
  m_pList->GetItemRect(m_pList->GetTopIndex(), &top, LVIR_BOUNDS);
  return CSize(0, std::max(1, top.Height()));
}

LRESULT CCFDList::OnScrollNotify(WPARAM code, LPARAM bar) {
  if (!bar) return 0;
  if (bar == reinterpret_cast<LPARAM>(m_pVBar))
    ScrollVert(UINT(code));
  else if (bar == reinterpret_cast<LPARAM>(m_pHBar))
    ScrollHorz(UINT(code));
  return 0;
}

namespace {

// One external bar's reaction to a scroll code; step scrolls the control
// by a number of steps (negative: back).
template <class Step>
void FollowBar(CCSuperScrollBar* bar, UINT code, int& position, int count, Step step) {
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
      step(-1);
      if (position > 0) bar->SetPos(--position, TRUE, TRUE);
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      step(1);
      if (position < count - 1) bar->SetPos(++position, TRUE, TRUE);
      break;
    case SB_THUMBTRACK: {
      const int target = bar->GetPos();
      step(target - position);
      position = target;
      bar->SetPos(target, TRUE, TRUE);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void CCFDList::ScrollHorz(UINT code) {
  if (!m_pHBar) return;
  const CSize unit = StepSize(false);
  FollowBar(m_pHBar, code, m_nScrollPos, m_nScrollCount,
            [&](int steps) { m_pList->Scroll(CSize(unit.cx * steps, 0)); });
}

void CCFDList::ScrollVert(UINT code) {
  if (!m_pVBar) return;
  const CSize unit = StepSize(true);
  FollowBar(m_pVBar, code, m_nScrollPos, m_nScrollCount,
            [&](int steps) { m_pList->Scroll(CSize(0, unit.cy * steps)); });
}

void CCFDList::OnKeyDown(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!m_pHBar || !m_pVBar) return;
  const int current = SelectedItem();
  if (current < 0) return;
  const int count = m_pList->GetItemCount();
  const int perLine = std::max(1, m_nItemsPerLine);
  int target = current;
  switch (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey) {
    case VK_END:
      target = count - 1;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_LEFT:
      if (current - perLine >= 0) target = current - perLine;
      break;
    case VK_UP:
      if (current > 0) target = current - 1;
      break;
    case VK_RIGHT:
      if (current + perLine < count) target = current + perLine;
      break;
    case VK_DOWN:
      // The control stops at the last item, and so does the bar.
      if (current + 1 < count) target = current + 1;
      break;
    default:
      break;
  }
  const int position = target / perLine;
  if (m_nViewMode == vmList) {
    m_pList->Scroll(CSize(position - m_nScrollPos, 0));
    m_nScrollPos = position;
    m_pHBar->SetPos(m_nScrollPos, TRUE, TRUE);
  } else {
    m_pList->Scroll(CSize(0, (position - m_nScrollPos) * StepSize(true).cy));
    m_nScrollPos = position;
    m_pVBar->SetPos(m_nScrollPos, TRUE, TRUE);
  }
}
