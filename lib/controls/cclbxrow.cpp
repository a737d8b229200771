// The list box's rows: the Windows list holds only the visible rows, and a
// scroll deletes and inserts entries at its ends instead of rebuilding it.
// Here too the scroll bar (the list box's own, one it was given, or an
// item's), re-reading a source whose count changed, and the step-by-step
// loading of a source that fills itself.
#include <algorithm>

#include "lib/controls/cclstbox.h"
#include "lib/controls/ccprogrs.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccsprlst.h"

namespace {

// In milliseconds. Windows raises so short a period to its own minimum, so the loading steps come
// about as fast as timer messages allow.
const UINT kFillPeriod = 1;

}  // namespace

// The last top row that still fills the page: 100 rows with 12 visible give 88, and a list shorter
// than its page gives 0.
int CCListBox::MaxTopRow() const { return std::max(0, m_nRowCount - m_nVisibleRows); }

CRect CCListBox::GetRowRect(int visibleRow) const {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  return CRect(client.left, visibleRow * m_nRowHeight, client.right, (visibleRow + 1) * m_nRowHeight);
}

// Without reset the entries must still match m_nTopRow and m_nVisibleRows, since the two scrolling
// branches work out from these what to delete and insert. An empty source or a top row out of
// range clears the list, leaves m_nTopRow as it was and returns FALSE.
BOOL CCListBox::FillRows(int top, int reset) {
  m_bSkipTipOnce = TRUE;
  HideTip();
  if (!m_hWnd) return FALSE;
  if (top < 0 || top >= m_nRowCount) {
    ResetContent();
    return FALSE;
  }
  const int oldTop = m_nTopRow;
  const int visible = m_nVisibleRows;
  auto append = [this](int from, int to) {
    for (int row = from; row < to; ++row) AddString(reinterpret_cast<LPCTSTR>(INT_PTR(row)));
  };
  if (!reset && top >= oldTop && top < oldTop + visible && GetCount() > 0) {
    // Down by less than a page: off at the front, on at the back.
    for (int i = oldTop; i < top; ++i) DeleteString(0);
    // From top 10 to 12 with 5 visible, rows 10 and 11 have gone and rows 15 and 16 come in, fewer
    // when the source ends sooner.
    append(oldTop + visible, std::min(top + visible, m_nRowCount));
  } else if (!reset && oldTop > top && oldTop < top + visible && GetCount() > 0) {
    // Up by less than a page: off at the back, on at the front.
    for (int row = top + visible; row < oldTop + visible; ++row)
      if (row < m_nRowCount) DeleteString(UINT(top + visible - oldTop));
    // From top 10 to 8 with 5 visible, index 3 was deleted twice, for rows 13 and 14; now row 8
    // goes in at index 0 and row 9 at index 1.
    for (int row = std::max(0, top); row < oldTop; ++row)
      InsertString(row - top, reinterpret_cast<LPCTSTR>(INT_PTR(row)));
  } else {
    ResetContent();
    append(top, std::min(top + visible, m_nRowCount));
  }
  m_nTopRow = top;
  return TRUE;
}

void CCListBox::SetTopIndex(int row) {
  if (row < 0 || row > MaxTopRow()) return;
  FillRows(row, TRUE);
  SetScrollPos(row);
}

// ---------------------------------------------------------------------------
// The scroll bar

void CCListBox::SetScrollPos(int position) {
  // While the flag is up OnScrollNotify ignores what the bar reports, so a move made from code
  // does not fill the rows a second time.
  m_bScrollingFromCode = TRUE;
  if (m_bItemWindow) {
    if (m_pAttr && m_pAttr->pScroller) m_pAttr->pScroller->SetScrollPos(position);
  } else if (m_pScrollBar) {
    m_pScrollBar->SetPos(position, TRUE, TRUE);
  }
  m_bScrollingFromCode = FALSE;
}

int CCListBox::GetBarPos() const {
  if (m_bItemWindow) return m_pAttr && m_pAttr->pScroller ? m_pAttr->pScroller->GetScrollPos() : m_nTopRow;
  return m_pScrollBar ? m_pScrollBar->GetPos() : m_nTopRow;
}

void CCListBox::SetBarRange(int max, BOOL reset) {
  if (m_bItemWindow) {
    if (m_pAttr && m_pAttr->pScroller) m_pAttr->pScroller->SetScrollRange(0, max, reset);
  } else if (m_pScrollBar) {
    m_pScrollBar->SetRange(0, max, reset);
  }
}

void CCListBox::PassKeyToBar(UINT key, UINT repeat, UINT flags) {
  if (m_bItemWindow) {
    if (m_pAttr && m_pAttr->pScroller) m_pAttr->pScroller->PostScrollKey(key, repeat, flags);
  } else if (m_pScrollBar) {
    m_pScrollBar->HandleKey(key, repeat, flags);
  }
}

LRESULT CCListBox::OnScrollNotify(WPARAM code, LPARAM) {
  const int position = GetBarPos();
  if (m_bScrollingFromCode) return 0;
  if (code != SB_THUMBPOSITION && !m_bHasFocus) SetFocus();
  if (code <= SB_ENDSCROLL) FillRows(position, FALSE);
  return 0;
}

void CCListBox::OnSize(UINT type, int cx, int cy) {
  CListBox::OnSize(type, cx, cy);
  if (m_bItemWindow && !m_pAttr) return;
  CRect window;
  GetWindowRect(&window);
  CPoint corner(window.right, window.top);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&corner);
  // The height is at least 1 after this, which the division needs. Only whole rows count: a window
  // 205 high with rows of 20 shows 10, and an own bar is made 200 high.
  ResetRowHeight();
  m_nVisibleRows = short(window.Height() / m_nRowHeight);
  const int max = MaxTopRow();
  if (m_bItemWindow) {
    if (m_pAttr->pScroller) {
      m_pAttr->pScroller->SetScrollRange(0, max, FALSE);
      m_pAttr->pScroller->SetScrollPage(m_nVisibleRows);
    }
  } else if (m_pScrollBar) {
    m_pScrollBar->SetRange(0, max, FALSE);
    m_pScrollBar->SetPage(m_nVisibleRows);
    if (m_bPlacesScrollBar)
      m_pScrollBar->Move(corner.x, corner.y, kScrollBarWidth, m_nRowHeight * m_nVisibleRows, TRUE);
  }
  LayoutColumns();
  FillRows(m_nTopRow, TRUE);
  SetScrollPos(m_nTopRow);
}

// ---------------------------------------------------------------------------
// The source

void CCListBox::SetCollection(CCSuperList* source) {
  m_pSource = source;
  m_bButtonDown = FALSE;
  m_bScrollingDown = FALSE;
  m_bScrollingUp = FALSE;
  m_bScrollingFromCode = FALSE;
  StopRepeat();
  m_nCurrentRow = 0;
  m_nTopRow = 0;
  m_nAnchorRow = 0;
  // The count must be read before the bit sets, the bar's range and the rows, which are all sized
  // from it. A null source makes an empty list.
  m_nRowCount = source ? source->GetCount() : 0;
  if (m_bSenseAreas) m_senseAreas.clear();
  if (IsMultiple()) {
    ResizeRowBits(SelectionBits(), m_nRowCount, false, false);
    if (!m_bAllowEmptySelection) SetSel(m_nCurrentRow, bmSet);
  }
  if (m_bCheckBoxes) ResizeRowBits(CheckBits(), m_nRowCount, true, false);
  SetBarRange(MaxTopRow(), TRUE);
  FillRows(m_nTopRow, TRUE);
  Notify(lbeChanged);
}

void CCListBox::SyncWithCollection() {
  if (!m_pSource) return;
  const int oldCount = m_nRowCount;
  const int oldCurrent = m_nCurrentRow;
  m_nRowCount = m_pSource->GetCount();
  // Only the count is compared; rows that changed their text but not their number go unnoticed
  // here and need UpdateItems.
  if (m_nRowCount == oldCount) return;
  if (m_nCurrentRow >= m_nRowCount) m_nCurrentRow = 0;
  const int max = MaxTopRow();
  if (m_nTopRow > max) m_nTopRow = max;
  SetBarRange(max, FALSE);
  if (IsMultiple()) {
    ResizeRowBits(SelectionBits(), m_nRowCount, false, true);
    if (!m_bAllowEmptySelection && SelectionBits().IsEmpty()) SetSel(m_nCurrentRow, bmSet);
  }
  if (m_bCheckBoxes) ResizeRowBits(CheckBits(), m_nRowCount, true, true);
  if (m_nRowCount - m_nTopRow < m_nVisibleRows || oldCount - m_nTopRow < m_nVisibleRows) {
    FillRows(m_nTopRow, TRUE);
    SetScrollPos(m_nTopRow);
  }
  if (m_nCurrentRow != oldCurrent) Notify(lbeChanged);
}

void CCListBox::UpdateItems(int repaintOnly) {
  if (!m_pSource || m_pSource->GetCount() != m_nRowCount) {
    SetCollection(m_pSource);
    return;
  }
  if (repaintOnly) {
    if (m_hWnd) Invalidate(FALSE);
  } else {
    // Unlike a repaint, filling again also makes Windows measure the entries anew.
    FillRows(m_nTopRow, TRUE);
  }
  Notify(lbeChanged);
}

void CCListBox::Reload() {
  if (m_pSource) m_pSource->Refresh();
  m_nTopRow = 0;
  SetCollection(m_pSource);
}

// ---------------------------------------------------------------------------
// Step-by-step loading

void CCListBox::ApplyCollectOption(BYTE option) {
  if (!m_pSource) return;
  m_pSource->SetOption(option);
  StartLoading();
}

void CCListBox::ApplyCollectValue(int value) {
  if (!m_pSource) return;
  m_pSource->Reload(value);
  StartLoading();
}

void CCListBox::StartLoading() {
  if (m_hWnd) SetTimer(IDT_LIST_FILL, kFillPeriod);
  // False means that a listener deleted the list box, so no member may be touched after it. The
  // source is not tested here: both callers have done so.
  if (!Notify(lbeLoadStart)) return;
  if (m_pProgress) {
    m_pProgress->SetRange(0, 100);
    m_pProgress->SetPos(0);
  }
  m_pSource->LoadNext();
  SetCollection(m_pSource);
}

void CCListBox::LoadStep() {
  const bool more = m_pSource && m_pSource->LoadNext();
  if (!more) {
    // The timer is stopped before the listeners hear of the end, because the list box may be gone
    // afterwards.
    KillTimer(IDT_LIST_FILL);
    if (!Notify(lbeLoadDone)) return;
  }
  // The new rows report a change, and a listener may delete the list box.
  const CLifeWatch life = WatchLife();
  // Each step takes the source as a new one, so the current row and the top row go back to 0 while
  // loading goes on.
  SetCollection(m_pSource);
  if (!life.IsAlive()) return;
  if (more && m_pProgress) m_pProgress->SetPos(m_pSource->GetProgress());
  Notify(lbeLoadStep);
}
