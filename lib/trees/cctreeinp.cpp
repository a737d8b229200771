// The tree view's keyboard, mouse, typed letters and timers.
#include <algorithm>

#include "lib/controls/ccpanwnd.h"
#include "lib/controls/ccsprscr.h"
#include "lib/trees/cctree.h"
#include "lib/trees/cctreesrc.h"

namespace {
bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }
}  // namespace

void CCTree::ToggleCurrentRow(int row, BOOL centre) {
  m_rows.ToggleRow(row, centre);
  RecalcLayout(TRUE);
  Repaint(2);
}

// The parent comes from the source's links and is then looked up among the rows. If the rows start
// at a record below it, it has no row and the current row stays.
void CCTree::MoveToParent() {
  int record = m_rows.GetCurRec();
  if (!m_rows.FindParent(&record)) return;
  const int row = m_rows.RowOfRecord(record);
  if (row == 0) return;
  m_rows.SetCurrentRow(row);
  // Rows count from 1 and the first row is the number scrolled off above, so the page starts at
  // row first + 1. With 10 rows off and the parent at row 4, the first row becomes 3 and the
  // parent heads the page.
  if (row <= m_rows.GetFirstRow()) m_rows.SetFirstRow(row - 1);
}

void CCTree::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  Default();
  RemoveTip();
  if (GetDataSource() == nullptr) return;
  // With m_nLanguage 2 the arrows trade places here, so the physical right arrow runs the VK_LEFT
  // case, which opens a branch, and the cases below need no second version.
  if (m_nLanguage == 2 && (key == VK_LEFT || key == VK_RIGHT)) key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
  const int rows = m_rows.GetRowCount(), page = m_rows.GetPageRows();
  const int current = m_rows.GetCurrentRow(), first = m_rows.GetFirstRow();
  // The largest useful first row: 30 rows on a page of 10 give 20, which shows rows 21 to 30.
  const int lastFirst = std::max(0, rows - page);
  const int record = m_rows.GetCurRec();
  const bool enabled = m_rows.IsEnabled(record) != FALSE;
  // An empty tree has no current record: only the keys that are not about
  // one (Tab, Escape, F1 and F5, which may fill it) still act.
  if (record == 0 && key != VK_TAB && key != VK_ESCAPE && key != VK_F1 && key != VK_F5) return;
  bool moved = false;
  switch (key) {
    case VK_TAB:
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, KeyDown(VK_SHIFT) ? 1 : 0, 0);
      return;
    case VK_RETURN:
      if (!enabled) return;
      if (HasChildren(record)) ToggleCurrentRow(current, FALSE);
      // A listener may delete the tree at the first report.
      if (Inform(treEnter)) Inform(treCurrent);
      return;
    case VK_ESCAPE:
      Inform(treEscape);
      return;
    case VK_F1:
      Inform(treHelp);
      return;
    case VK_F5:
      Inform(treRefresh);
      return;
    case VK_SPACE:
      if (m_pTicked != nullptr && m_pEmptyBox != nullptr && enabled) ToggleCheck(record);
      return;
    case VK_HOME:
      if (current < 2) return;
      m_rows.SetFirstRow(0);
      m_rows.SetCurrentRow(1);
      moved = true;
      break;
    case VK_END:
      if (current >= rows) return;
      m_rows.SetFirstRow(lastFirst);
      m_rows.SetCurrentRow(rows);
      moved = true;
      break;
    case VK_UP:
      if (current < 2) return;
      if (current == first + 1) m_rows.SetFirstRow(first - 1);
      m_rows.SetCurrentRow(current - 1);
      moved = true;
      break;
    case VK_DOWN:
      if (current >= rows) return;
      if (current == first + page) m_rows.SetFirstRow(first + 1);
      m_rows.SetCurrentRow(current + 1);
      moved = true;
      break;
    case VK_PRIOR:
      if (current < 2) return;
      // Paging up puts the old current row at the bottom of the page unless the top of the tree
      // comes first. From row 25 with a page of 10 the first row becomes 15, the page shows 16 to
      // 25, and row 16 becomes current.
      if (current == first + 1)
        m_rows.SetFirstRow(std::max(0, first - (page - 1)));
      else
        m_rows.SetFirstRow(std::max(0, current - page));
      m_rows.SetCurrentRow(m_rows.GetFirstRow() + 1);
      moved = true;
      break;
    case VK_NEXT:
      if (current >= rows) return;
      // Paging down puts the old current row at the top, as far as lastFirst allows; if it is
      // there already, the page stays and only the current row drops to the bottom. Given enough
      // rows, first 0, page 10 and current 10 make first 9 and row 19 current.
      if (current == first + page)
        m_rows.SetFirstRow(std::min(first + page - 1, lastFirst));
      else if (current != first + 1)
        m_rows.SetFirstRow(std::min(current - 1, lastFirst));
      m_rows.SetCurrentRow(std::min(m_rows.GetFirstRow() + page, rows));
      moved = true;
      break;
    case VK_LEFT:  // opens, in a right-to-left view
      if (KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT) && !KeyDown(VK_MENU)) {
        // The key was mirrored above, so the choice is mirrored back: Ctrl with an arrow scrolls
        // toward the side printed on the key.
        OnHScroll(m_nLanguage == 2 ? SB_LINERIGHT : SB_LINELEFT);
        return;
      }
      if (!enabled || !HasChildren(record)) return;
      if (!m_rows.IsOpen(current)) {
        ToggleCurrentRow(current, FALSE);
      } else if (current < rows) {
        // The row after an open row with children is its first child, so going in is one step
        // down, with a one-row scroll from the bottom of the page.
        if (current == first + page) m_rows.SetFirstRow(first + 1);
        m_rows.SetCurrentRow(current + 1);
      }
      moved = true;
      break;
    case VK_RIGHT:  // closes, or goes to the parent
      if (KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT) && !KeyDown(VK_MENU)) {
        OnHScroll(m_nLanguage == 2 ? SB_LINELEFT : SB_LINERIGHT);
        return;
      }
      if (!enabled) return;
      // An open bit can also be set on a row without children, for one after the whole tree was
      // expanded, so HasChildren is asked as well.
      if (HasChildren(record) && m_rows.IsOpen(current))
        ToggleCurrentRow(current, FALSE);
      else
        MoveToParent();
      moved = true;
      break;
    default:
      return;
  }
  (void)repeat;
  (void)flags;
  if (!moved) return;
  RecalcLayout(FALSE);
  Repaint(1);
  // WM_PAINT is delivered only when the queue holds nothing more urgent; painting at once lets the
  // steps of a held arrow be seen.
  if (key == VK_UP || key == VK_DOWN) UpdateWindow();
  Inform(treCurrent);
}

void CCTree::OnChar(UINT key, UINT, UINT) {
  if (GetDataSource() == nullptr) {
    Default();
    return;
  }
  const CCTypedWord::CResult result = m_typed.Type(BYTE(key), m_nLanguage, &m_rows);
  // Only a result marked bFirst sets the timer. Later letters do not restart it, so about 500 ms
  // pass from there until OnTimer forgets the word.
  if (result.bFirst) SetTimer(WORD_TIMER, 500);
  if (result.nRecord > 0) {
    RecalcLayout(FALSE);
    Repaint(1);
    if (!Inform(treCurrent)) return;
  }
  if (!result.bSwallowed) Default();
}

void CCTree::OnTimer(UINT_PTR id) {
  if (id == WORD_TIMER) {
    KillTimer(WORD_TIMER);
    m_typed.Forget();
  } else if (id == HOVER_TIMER) {
    KillTimer(HOVER_TIMER);
    m_bTipPending = TRUE;
    ShowTip();
  } else {
    CWnd::OnTimer(id);
  }
}

void CCTree::OnLButtonDown(UINT, CPoint point) {
  // Taking the focus is reported, and a listener may delete the tree then.
  if (GetFocus() != this && !TakeFocus()) return;
  // With a nonzero lParam, WM_NEXTDLGCTL takes wParam as the window to focus rather than as a
  // direction, so the dialog itself moves the focus.
  if (GetFocus() != this)
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWnd), 1);
  const CHit hit = HitTest(point);
  if (hit.nRecord == 0) return;
  const bool enabled = m_rows.IsEnabled(hit.nRecord) != FALSE;
  const bool children = HasChildren(hit.nRecord);
  if (hit.part == hpIcon || hit.part == hpText) {
    RemoveTip();
    // A disabled row becomes current and tells nothing more. A listener may
    // delete the tree at the press.
    if (enabled && !Inform(!children ? treLeafDown : hit.part == hpIcon ? treIconDown : treTextDown)) return;
    m_rows.SetCurrentRow(hit.nRow);
    RecalcLayout(FALSE);
    Repaint(1);
    if (enabled) Inform(treCurrent);
  } else if (hit.part == hpCheck) {
    if (enabled) ToggleCheck(hit.nRecord);
  } else if (hit.part == hpPlusMinus && enabled && children) {
    ToggleCurrentRow(hit.nRow, TRUE);
    // Opening can close another branch higher up, which shifts the rows, so the row is found again
    // by its record instead of using hit.nRow.
    m_rows.SetCurrentRow(m_rows.RowOfRecord(hit.nRecord));
    RecalcLayout(FALSE);
    if (Inform(treToggled)) Inform(treCurrent);
  }
}

void CCTree::OnLButtonUp(UINT, CPoint point) {
  const CHit hit = HitTest(point);
  if (hit.nRecord == 0 || !m_rows.IsEnabled(hit.nRecord)) return;
  if (hit.part != hpIcon && hit.part != hpText) return;
  Inform(!HasChildren(hit.nRecord) ? treLeafUp : hit.part == hpIcon ? treIconUp : treTextUp);
}

void CCTree::OnLButtonDblClk(UINT, CPoint point) {
  const CHit hit = HitTest(point);
  if (hit.nRecord == 0 || !m_rows.IsEnabled(hit.nRecord)) return;
  if (hit.part != hpIcon && hit.part != hpText) return;
  const bool children = HasChildren(hit.nRecord);
  if (children && hit.part == hpIcon) {
    ToggleCurrentRow(hit.nRow, FALSE);
    m_rows.SetCurrentRow(m_rows.RowOfRecord(hit.nRecord));
    RecalcLayout(FALSE);
    if (!Inform(treToggled)) return;
  } else {
    m_rows.SetCurrentRow(hit.nRow);
    Repaint(1);
    if (!Inform(children ? treTextDouble : treLeafDouble)) return;
  }
  Inform(treCurrent);
}

void CCTree::OnRButtonDblClk(UINT, CPoint point) {
  const CHit hit = HitTest(point);
  if (hit.nRecord == 0 || !m_rows.IsEnabled(hit.nRecord)) return;
  int parent = hit.nRecord;
  if (!m_rows.FindParent(&parent)) return;
  const int parentRow = m_rows.RowOfRecord(parent);
  if (parentRow == 0) return;
  m_rows.ToggleRow(parentRow, FALSE);
  // Keeps the parent under the pointer: if first is 10, the click on row 17 and the parent at row
  // 14, first becomes 7, so the parent takes the seventh place on the page, where row 17 was.
  m_rows.SetFirstRow(std::max(0, m_rows.GetFirstRow() + parentRow - hit.nRow));
  m_rows.SetCurrentRow(parentRow);
  RecalcLayout(TRUE);
  Repaint(2);
}

void CCTree::OnRButtonDown(UINT, CPoint point) {
  int low = 0, highV = 0, highH = 0;
  if (m_pVertBar != nullptr) m_pVertBar->GetRange(&low, &highV);
  if (m_pHorzBar != nullptr) m_pHorzBar->GetRange(&low, &highH);
  if (highV <= 0 && highH <= 0) return;
  m_bRightDrag = TRUE;
  m_dragOrigin = point;
  m_hCursorInUse = m_hDragCursor;
  if (m_hDragCursor != nullptr) ::SetCursor(m_hDragCursor);
  SetCapture();
}

void CCTree::OnRButtonUp(UINT, CPoint) {
  if (!m_bRightDrag) return;
  m_bRightDrag = FALSE;
  if (m_hDragCursor != nullptr) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  m_hCursorInUse = nullptr;
  if (GetCapture() == this) ReleaseCapture();
}

void CCTree::OnMouseMove(UINT, CPoint point) {
  if (m_bRightDrag) {
    RemoveTip();
    int low = 0, high = 0;
    bool changed = false;
    if (m_pHorzBar != nullptr) {
      m_pHorzBar->GetRange(&low, &high);
      const int offset = std::max(low, std::min(high, m_nHorzOffset + int(point.x - m_dragOrigin.x)));
      changed = offset != m_nHorzOffset;
      m_nHorzOffset = offset;
    }
    // One mouse message moves the view by one row whatever the distance, and a purely sideways
    // move leaves the rows alone.
    if (m_pVertBar != nullptr && point.y != m_dragOrigin.y) {
      m_pVertBar->GetRange(&low, &high);
      const int first = m_rows.GetFirstRow() + (point.y < m_dragOrigin.y ? 1 : -1);
      if (first >= low && first <= high && first != m_rows.GetFirstRow()) {
        m_rows.SetFirstRow(first);
        changed = true;
      }
    }
    if (changed) {
      RecalcLayout(FALSE);
      Repaint(2);
    }
    // The origin follows the pointer, so the next message measures only what has moved since this
    // one.
    m_dragOrigin = point;
    return;
  }
  // A move stops the timer and a row that needs a tip starts it anew, so the tip waits until the
  // mouse has rested for 100 ms.
  KillTimer(HOVER_TIMER);
  const CHit hit = HitTest(point);
  const bool onRow = hit.part == hpIcon || hit.part == hpText;
  std::string tip;
  if (onRow) {
    const CCRect row = GetRowRect(hit.nPageRow);
    char text[CCTreeRows::TEXT_SIZE];
    m_rows.GetRecordText(hit.nRecord, 0, text);
    m_tipAnchor = m_nLanguage == 2 ? CPoint(row.left + m_nIconWidth + 5, row.top)
                                   : CPoint(row.right - m_nIconWidth - 5, row.top);
    // A row wholly inside the view needs no tip.
    if (row.left < 0 || row.right > m_nViewWidth) tip = text;
  }
  m_hCursorInUse = onRow ? m_hRowCursor : nullptr;
  if (m_bTipShown && (!onRow || hit.nRow != m_nHoverRow)) RemoveTip();
  m_nHoverRow = onRow ? hit.nRow : 0;
  m_strTip = tip;
  if (!tip.empty()) {
    if (!m_bTipShown) SetTimer(HOVER_TIMER, 100);
    // The capture brings moves outside the window here too, so leaving a row sideways can still
    // take its tip away.
    if (GetCapture() != this) SetCapture();
  } else if (GetCapture() == this) {
    ReleaseCapture();
  }
}

void CCTree::OnMButtonDown(UINT, CPoint point) {
  ClientToScreen(&point);
  if (CCPanning::Start(this, point, m_pHorzBar, m_pVertBar, 15, 60, 3, 1) != nullptr) m_bEraseBackground = FALSE;
}
