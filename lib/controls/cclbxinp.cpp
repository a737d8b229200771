// The list box under the keyboard and the mouse: moving the current row and
// scrolling with it, the three selection styles, check marks, dragging with
// automatic scrolling beyond the rows, the wheel, sense areas, the start of
// cell tips and the search from a linked edit field; and the selection and
// check operations its creator or item calls.
#include <algorithm>
#include <cstdlib>

#include "lib/controls/ccedit.h"
#include "lib/controls/cclstbox.h"
#include "lib/foundation/ccsprlst.h"
#include "platform/portable/diag.h"

namespace {

// Milliseconds, as handed to SetTimer. Windows raises a period this short to its own minimum, so
// scrolling during a drag runs about as fast as window timers allow.
const UINT kRepeatPeriod = 1;
const UINT kHoverDelay = 200;
// One notch of the wheel, as Windows counts it in the delta of the message.
const int kWheelStep = 120;
const int kTipMargin = 6;
const int kKeyCodeNumpad3 = 99;  // copies, with Ctrl, as Insert and C do

// The high bit means the key is down; the low bit only tells whether a toggle key is on.
// GetKeyState answers for the moment of the message being handled, so it fits the click or key
// that asks.
bool IsKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// ---------------------------------------------------------------------------
// The current row

void CCListBox::MoveCurrent(int row, int scrollMode, int selectMode, int ctrl, int shift) {
  // Callers lean on this check: the arrow keys and the repeat timer pass the current row plus or
  // minus one unclamped, and a step past either end stops here with no change and no report.
  if (!IsRow(row)) return;
  const int oldRow = m_nCurrentRow;
  m_nCurrentRow = row;
  if (m_bCentreCurrent) scrollMode = smCentre;
  const int max = MaxTopRow();
  const int visible = m_nVisibleRows;
  int top = m_nTopRow;
  switch (scrollMode) {
    case smKeepVisible:
      if (!IsVisibleRow(row)) top = std::min(row, max);
      break;
    // Scrolls by the least that shows the row. With 5 rows visible from row 0, moving to row 5
    // gives top row 1, so the new row is the last one on screen.
    case smFollow:
      if (row < m_nTopRow)
        top = row;
      else if (!IsVisibleRow(row))
        top = row - visible + 1;
      break;
    case smToTop:
      top = std::min(row, max);
      break;
    // With 9 rows visible, row 20 gives top row 16, which leaves four rows above it and four
    // below. Near the ends the top row is held between 0 and MaxTopRow.
    case smCentre:
      top = std::max(0, std::min(row - visible / 2, max));
      break;
    case smToBottom:
      top = std::max(0, row - visible + 1);
      break;
    case smWheelDown:
      top = std::min(m_nTopRow + 1, max);
      break;
    case smWheelUp:
      top = std::max(0, m_nTopRow - 1);
      break;
    default:
      break;
  }

  if (!ctrl && !shift) {
    // Must be read before the clearing below, since bmKeep and bmToggle depend on what the row
    // was.
    const bool wasSelected = IsSelected(row) != FALSE;
    SelectRange(bmClear, -1, -1);
    m_nAnchorRow = row;
    const bool select = selectMode == bmSet || (selectMode == bmKeep && wasSelected) ||
                        (selectMode == bmToggle && !wasSelected);
    SetSel(row, select ? bmSet : bmClear);
  } else if (shift) {
    // The block that stood before this move runs from the anchor to the old row. If more rows than
    // that are selected, the ones outside it are dropped, unless ctrl asks to keep them. A block
    // touching either end gives an empty range such as 0 to -1, which SelectRange ignores; only -1
    // with -1 means all rows.
    const int low = std::min(m_nAnchorRow, oldRow);
    const int high = std::max(m_nAnchorRow, oldRow);
    if (!ctrl && high - low + 1 < GetSelCount()) {
      SelectRange(bmClear, 0, low - 1);
      SelectRange(bmClear, high + 1, m_nRowCount - 1);
    }
    if (row != oldRow) ExtendSelection(oldRow);
  } else if (selectMode != bmKeep) {
    m_nAnchorRow = row;
    SetSel(row, selectMode);
  }

  // With the same top row, repainting the old and the new row is enough. The flag makes
  // OnMouseMove pass over one chance to start a tip, so none pops up straight after the move.
  if (top == m_nTopRow) {
    m_bSkipTipOnce = TRUE;
    HideTip();
    InvalidateRow(oldRow);
    InvalidateRow(row);
  } else {
    FillRows(top, FALSE);
    SetScrollPos(top);
  }
  // The report comes last because a listener may delete the list box; nothing after it may touch a
  // member.
  Notify(lbeChanged);
}

// Expects m_nCurrentRow to hold the new row already and to differ from oldRow. The anchor row
// itself is not changed in any of the three cases, so it has to be selected beforehand.
void CCListBox::ExtendSelection(int oldRow) {
  const int anchor = m_nAnchorRow;
  const int current = m_nCurrentRow;
  // Anchor 3, old row 7, current row 5: rows 6 to 7 are cleared and 3 to 5 stay.
  if ((anchor <= current && current < oldRow) || (oldRow < current && current <= anchor)) {
    // Back towards the anchor: the rows passed over are let go.
    if (oldRow >= current)
      SelectRange(bmClear, current + 1, oldRow);
    else
      SelectRange(bmClear, oldRow, current - 1);
    return;
  }
  // Anchor 5, old row 3, current row 8: rows 3 to 4 are cleared, then rows 6 to 8 are set.
  if ((current < anchor && anchor < oldRow) || (oldRow < anchor && anchor < current)) {
    // Across the anchor: the old side goes, the new side comes.
    if (oldRow < anchor)
      SelectRange(bmClear, oldRow, anchor - 1);
    else
      SelectRange(bmClear, anchor + 1, oldRow);
    if (current < anchor)
      SelectRange(bmSet, current, anchor - 1);
    else
      SelectRange(bmSet, anchor + 1, current);
    return;
  }
  // What remains is a move away from the anchor, which only adds rows. Anchor 3, old row 5,
  // current row 8 sets rows 6 to 8.
  if (oldRow < current)
    SelectRange(bmSet, oldRow + 1, current);
  else
    SelectRange(bmSet, current, oldRow - 1);
}

BOOL CCListBox::SetCurSel(int row, int selectMode, int ctrl) {
  if (!IsRow(row)) return FALSE;
  MoveCurrent(row, smKeepVisible, selectMode, ctrl, 0);
  return TRUE;
}

void CCListBox::SetCaretIndex(int row) {
  if (!IsRow(row)) return;
  if (IsVisibleRow(row)) {
    // Ctrl with bmKeep passes by every selection branch of MoveCurrent, so in the multiple styles
    // only the current row moves, and the change is reported.
    MoveCurrent(row, smKeepVisible, bmKeep, 1, 0);
    return;
  }
  // A row out of view becomes current without scrolling to it and without a report; only the old
  // row needs repainting.
  const int oldRow = m_nCurrentRow;
  m_nCurrentRow = row;
  InvalidateRow(oldRow);
}

const char* CCListBox::GetCurText() const {
  if (!m_pSource || !IsRow(m_nCurrentRow)) return "";
  const char* key = m_pSource->GetItemKey(m_nCurrentRow, 1000);
  return key ? key : "";
}

void CCListBox::InvalidateRow(int row) {
  if (!m_hWnd || !IsVisibleRow(row)) return;
  // GetRowRect counts from the top of the window, so the top row is subtracted from the list row
  // first.
  CRect rect = GetRowRect(row - m_nTopRow);
  InvalidateRect(&rect, FALSE);
}

// ---------------------------------------------------------------------------
// Selection

void CCListBox::SetSelectStyle(int style, int allowEmpty) {
  m_bAllowEmptySelection = allowEmpty;
  // Taken before the style changes, so that the selection set is made or dropped only on a switch
  // into or out of multiple selection.
  const bool wasMultiple = IsMultiple();
  m_nSelectStyle = style;
  if (!wasMultiple && IsMultiple()) {
    // An item hands over its own cleared set; a list box of its own makes one.
    if (!m_pAttr) ResizeRowBits(SelectionBits(), m_nRowCount, false, false);
    m_bAutoSelect = FALSE;
    if (!m_bAllowEmptySelection) SetSel(m_nCurrentRow, bmSet);
  } else if (wasMultiple && !IsMultiple()) {
    SelectionBits() = CCBitSet(0);
  }
  FillRows(m_nTopRow, TRUE);
}

void CCListBox::SetAutoSelect(int on) {
  if (on && IsMultiple()) {
    REPORT_ERROR("Auto Select Error: AutoSelect when Select Style is not ssSingle, not allowed");
    return;
  }
  m_bAutoSelect = on;
}

void CCListBox::SetSel(int row, int mode) {
  if (!IsRow(row)) return;
  if (IsMultiple()) {
    SetRowBit(SelectionBits(), row, mode);
  } else {
    // With single selection the current row is the selection and there is no set, so mode plays no
    // part.
    m_nCurrentRow = row;
  }
  InvalidateRow(row);
}

void CCListBox::SelectRange(int mode, int first, int last) {
  if (!IsMultiple()) return;
  CCBitSet& bits = SelectionBits();
  // The pair -1, -1 stands for all rows; any other range that is empty or runs outside the list is
  // ignored below.
  if (first == -1 && last == -1) {
    SetAllRowBits(bits, mode);
    if (m_hWnd) Invalidate(FALSE);
    return;
  }
  if (first < 0 || last >= m_nRowCount || first > last) return;
  if (mode != bmClear && mode != bmSet && mode != bmToggle) return;
  for (int row = first; row <= last; ++row) SetRowBit(bits, row, mode);
  // Starts at the first row of the range that can be on screen and stops at the first one that is
  // not, so a long range costs no more repainting than the window holds.
  for (int row = std::max(first, m_nTopRow); row <= last && IsVisibleRow(row); ++row) InvalidateRow(row);
}

BOOL CCListBox::IsSelected(int row) const {
  if (!IsMultiple()) return row == m_nCurrentRow;
  return IsRow(row) && SelectionBits().IsSet(row);
}

// Single selection counts as 1 even when the list has no rows.
int CCListBox::GetSelCount() const { return IsMultiple() ? SelectionBits().GetSetCount() : 1; }

void CCListBox::GetSelection(CCBitSet& out) const {
  if (!IsMultiple()) {
    REPORT_ERROR("This function can not be used for single selection style");
    return;
  }
  out = SelectionBits();
}

void CCListBox::SetSelection(const CCBitSet& bits) {
  if (!IsMultiple()) {
    REPORT_ERROR("This function can not be used for single selection style");
    return;
  }
  SelectionBits().CopyCommon(bits);
  if (m_hWnd) Invalidate(FALSE);
}

// ---------------------------------------------------------------------------
// Check boxes

int CCListBox::EnableChecks(int on, CCBitSet* initial) {
  if (!on && !m_bCheckBoxes) return 0;
  if (on) {
    // Prepared only when the boxes were off. A repeated call with them on keeps the present marks,
    // apart from what the initial set brings.
    if (!m_bCheckBoxes) ResizeRowBits(CheckBits(), m_nRowCount, true, false);
    // A box must be drawable: the system's pictures stand in for missing
    // ones, attached or not.
    if ((!m_checkLayout.pChecked && !m_defaultChecked) || (!m_checkLayout.pUnchecked && !m_defaultUnchecked))
      CreateDefaultCheckPictures();
    if (initial) CheckBits().CopyCommon(*initial);
  } else {
    CheckBits() = CCBitSet(0);
  }
  m_bCheckBoxes = on;
  LayoutColumns();
  FillRows(m_nTopRow, TRUE);
  return on;
}

void CCListBox::SetCheck(int row, int mode) {
  if (m_bCheckBoxes && IsRow(row)) {
    SetRowBit(CheckBits(), row, mode);
    if (m_hWnd && IsVisibleRow(row)) {
      CRect cell = GetRowRect(row - m_nTopRow);
      cell.left = m_checkCell.left;
      cell.right = m_checkCell.right;
      InvalidateRect(&cell, FALSE);
    }
  }
  // Reported even if the row was out of range or the boxes are off, so a listener cannot take the
  // event as proof of a change.
  Notify(lbeChecks);
}

void CCListBox::CheckAll(int mode) {
  if (!m_bCheckBoxes) return;
  SetAllRowBits(CheckBits(), mode);
  FillRows(m_nTopRow, TRUE);
  Notify(lbeChecks);
}

void CCListBox::CheckSelected(int mode) {
  if (!m_bCheckBoxes || !IsMultiple()) return;
  CCBitSet& checks = CheckBits();
  if (mode == bmSet) {
    checks.Or(SelectionBits());
  } else if (mode == bmToggle) {
    checks.Xor(SelectionBits());
  } else if (mode == bmClear) {
    // Clearing keeps the marks outside the selection, worked out on an inverted copy so that the
    // selection itself stays as it is. Marks on 1, 2 and 4 with rows 2 and 3 selected leave 1 and
    // 4; toggling would give 1, 3 and 4.
    CCBitSet unselected(SelectionBits());
    unselected.Invert();
    checks.And(unselected);
  }
  // The selected rows may lie anywhere, so the whole check column is repainted rather than row by
  // row.
  if (m_hWnd) {
    CRect column;
    GetClientRect(&column);
    column.left = m_checkCell.left;
    column.right = m_checkCell.right;
    InvalidateRect(&column, FALSE);
  }
  Notify(lbeChecks);
}

BOOL CCListBox::IsChecked(int row) const { return m_bCheckBoxes && IsRow(row) && CheckBits().IsSet(row); }

int CCListBox::GetCheckCount() const { return m_bCheckBoxes ? CheckBits().GetSetCount() : 0; }

void CCListBox::GetChecks(CCBitSet& out) const {
  if (!m_bCheckBoxes) {
    REPORT_ERROR("Check Box is not active");
    return;
  }
  out = CheckBits();
}

// ---------------------------------------------------------------------------
// Keyboard

void CCListBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const bool shiftDown = IsKeyDown(VK_SHIFT);
  // Shift extends a block only in ssMultiple and only from a selected row. In ssToggle ctrl is
  // always on, and with bmKeep the keys then move the current row without touching the selection.
  const int shift = shiftDown && m_nSelectStyle == ssMultiple && IsSelected(m_nCurrentRow);
  const int ctrl = m_nSelectStyle == ssToggle;
  const int selectMode =
      m_nSelectStyle == ssSingle || (m_nSelectStyle == ssMultiple && IsSelected(m_nCurrentRow)) ? bmSet : bmKeep;
  auto move = [&](int row, int scrollMode) { MoveCurrent(row, scrollMode, selectMode, ctrl, shift); };
  switch (key) {
    case VK_TAB:
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, shiftDown ? 1 : 0, 0);
      break;
    case VK_RETURN:
      Notify(lbeEnter);
      break;
    case VK_ESCAPE:
      Notify(lbeEscape);
      break;
    case VK_SPACE:
      if (m_bCheckBoxes) {
        // Held in a local so that the mark goes to the row the key was pressed on, even if a
        // listener moves the current row during the first report.
        const int row = m_nCurrentRow;
        // Each step reports, and a listener may delete the list box.
        const CLifeWatch life = WatchLife();
        SetCurSel(row, bmKeep, 1);
        if (!life.IsAlive()) return;
        SetCheck(row, IsChecked(row) ? bmClear : bmSet);
        if (!life.IsAlive()) return;
        InvalidateRow(row);
      }
      break;
    case VK_PRIOR:
      // Pages overlap by one row: with 4 rows visible, row 5 goes to row 2, which becomes the top
      // row if the list is long enough.
      move(std::max(0, m_nCurrentRow - m_nVisibleRows + 1), smToTop);
      break;
    case VK_NEXT:
      // With 10 rows and 4 visible, row 2 goes to row 5 at the bottom of the window, and row 8
      // goes to row 9. An empty list gives -1, which MoveCurrent ignores.
      move(std::min(m_nRowCount, m_nCurrentRow + m_nVisibleRows) - 1, smToBottom);
      break;
    case VK_END:
      move(m_nRowCount - 1, smFollow);
      break;
    case VK_HOME:
      move(0, smFollow);
      break;
    case VK_UP:
      move(m_nCurrentRow - 1, smFollow);
      break;
    case VK_DOWN:
      move(m_nCurrentRow + 1, smFollow);
      break;
    case VK_INSERT:
    case 'C':
    case kKeyCodeNumpad3:
      if (IsKeyDown(VK_CONTROL) && m_bCopyEnabled) CopyToClipboard();
      break;
    default:
      PassKeyToBar(key, repeat, flags);
      break;
  }
}

void CCListBox::OnKeyUp(UINT, UINT, UINT) { Default(); }

// ---------------------------------------------------------------------------
// Mouse

void CCListBox::DragModes(int& select, int& ctrl, int& shift) const {
  if (m_nSelectStyle == ssMultiple && IsSelected(m_nAnchorRow)) {
    select = bmSet;
    ctrl = 1;
    shift = 1;
  } else if (IsMultiple()) {
    select = bmKeep;
    ctrl = 1;
    shift = 0;
  } else {
    select = bmSet;
    ctrl = 0;
    shift = 0;
  }
}

// The right and bottom edges are outside, so two areas that touch never both claim a point; where
// areas overlap, the first in the list wins.
const CCHotkeySense* CCListBox::SenseAreaAt(CPoint point) const {
  for (const CCHotkeySense& area : m_senseAreas)
    if (point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom) return &area;
  return nullptr;
}

void CCListBox::OnLButtonDown(UINT, CPoint point) {
  // Taking the focus is reported, and a listener may delete the list box then.
  const CLifeWatch life = WatchLife();
  if (!m_bHasFocus) SetFocus();
  if (!life.IsAlive()) return;
  // With rows 18 pixels high and top row 10, a press at y 40 is on row 2 of the window, which is
  // row 12 of the list.
  const int row = point.y / m_nRowHeight + m_nTopRow;
  CRect client;
  GetClientRect(&client);
  if (row >= std::min(m_nTopRow + m_nVisibleRows, m_nRowCount) && point.y < client.bottom) return;
  // Has to precede the flag: BeginCapture does nothing once m_bButtonDown is set.
  BeginCapture();
  m_bButtonDown = TRUE;
  // A listener may delete the list box at any report of the press; its
  // capture goes with its window.
  if (m_bSenseAreas) {
    if (const CCHotkeySense* area = SenseAreaAt(point)) {
      m_nSenseValue = area->value;
      if (!Notify(lbeSenseDown)) return;
    }
  }

  int selectMode = bmKeep;
  int ctrl = 0;
  int shift = 0;
  // Both states are read before any check or move is made, as those steps would change the answer.
  const bool selected = IsSelected(row) != FALSE;
  const int toggled = IsChecked(row) ? bmClear : bmSet;
  // A check on a selected row of several goes to all of them.
  auto checkRowOrSelection = [&]() {
    if (selected && GetSelCount() > 1)
      CheckSelected(toggled);
    else
      SetCheck(row, toggled);
  };
  if (m_bCheckBoxes && point.x >= m_checkCell.left && point.x <= m_checkCell.right) {
    selectMode = bmSet;
    if (m_nSelectStyle == ssSingle) {
      SetCheck(row, toggled);
    } else if (m_nSelectStyle == ssMultiple) {
      // A selected row counts as if Ctrl were held, so that clicking its box does not shrink a
      // selection of several rows to this one.
      ctrl = IsKeyDown(VK_CONTROL) || selected;
      if (!selected) {
        shift = IsKeyDown(VK_SHIFT);
        SetCheck(row, toggled);
      } else {
        checkRowOrSelection();
      }
    } else {
      ctrl = 1;
      checkRowOrSelection();
    }
    if (!life.IsAlive()) return;
  } else if (m_nSelectStyle == ssSingle) {
    selectMode = bmSet;
  } else if (m_nSelectStyle == ssMultiple) {
    const bool ctrlDown = IsKeyDown(VK_CONTROL);
    const bool shiftDown = IsKeyDown(VK_SHIFT);
    ctrl = ctrlDown;
    shift = shiftDown;
    // Ctrl alone on a selected row lets it go; every other press in this style selects.
    selectMode = ctrlDown && !shiftDown && selected ? bmClear : bmSet;
  } else {
    ctrl = 1;
    selectMode = selected ? bmClear : bmSet;
  }
  // The last selected row cannot be let go unless an empty selection is
  // allowed.
  const bool lastSelected = !m_bAllowEmptySelection && selectMode == bmClear && ctrl && !shift && GetSelCount() == 1;
  if (!lastSelected) MoveCurrent(row, smKeepVisible, selectMode, ctrl, shift);
  if (!life.IsAlive()) return;
  Notify(lbeMouseDown);
}

void CCListBox::OnLButtonUp(UINT, CPoint point) {
  // The second press of a double click only set this flag and took no capture, so its release
  // reports the double click and has nothing else to undo.
  if (m_bDoubleClickPending) {
    m_bDoubleClickPending = FALSE;
    Notify(lbeDblClick);
    return;
  }
  // Cleared before EndCapture, which keeps the capture for as long as the button counts as down.
  m_bButtonDown = FALSE;
  EndCapture();
  m_bScrollingUp = FALSE;
  m_bScrollingDown = FALSE;
  if (m_bSenseAreas) {
    // A release outside the areas is reported too, with m_nSenseValue still holding its last
    // value.
    if (const CCHotkeySense* area = SenseAreaAt(point)) m_nSenseValue = area->value;
    if (!Notify(lbeSenseUp)) return;
  }
  StopRepeat();
  Notify(lbeMouseUp);
}

void CCListBox::OnDoubleClick() { m_bDoubleClickPending = TRUE; }

void CCListBox::OnMouseMove(UINT, CPoint point) {
  if (m_bSenseAreas && !m_bButtonDown) {
    if (const CCHotkeySense* area = SenseAreaAt(point)) {
      m_nSenseValue = area->value;
      m_hCurrentCursor = m_hSenseCursor;
      if (!Notify(lbeSenseHover)) return;
    } else {
      if (!Notify(lbeSenseLeave)) return;
      m_hCurrentCursor = ::LoadCursor(nullptr, IDC_ARROW);
    }
  }
  CRect client;
  GetClientRect(&client);
  if (m_bButtonDown) {
    if (point.y >= 0 && point.y < client.bottom) {
      m_bScrollingUp = FALSE;
      m_bScrollingDown = FALSE;
      StopRepeat();
      const int row = point.y / m_nRowHeight + m_nTopRow;
      if (row < m_nRowCount && row != m_nCurrentRow) {
        int select = 0, ctrl = 0, shift = 0;
        DragModes(select, ctrl, shift);
        MoveCurrent(row, smFollow, select, ctrl, shift);
      }
    } else if (point.y >= client.bottom && !m_bScrollingDown) {
      StartRepeat();
      m_bScrollingDown = TRUE;
      m_bScrollingUp = FALSE;
    } else if (point.y < 0 && !m_bScrollingUp) {
      StartRepeat();
      m_bScrollingUp = TRUE;
      m_bScrollingDown = FALSE;
    }
    return;
  }

  const int row = point.y / m_nRowHeight + m_nTopRow;
  if (!client.PtInRect(point) || row >= std::min(m_nTopRow + m_nVisibleRows, m_nRowCount)) {
    HideTip();
    return;
  }
  if (m_bAutoSelect && row != m_nCurrentRow) {
    const CLifeWatch life = WatchLife();
    MoveCurrent(row, smFollow, bmSet, 0, 0);
    if (!life.IsAlive()) return;
  }
  if (!m_bTips) return;
  // Without the focus no new tip is started, and one already there goes as soon as the mouse is on
  // another row.
  if (!m_bHasFocus) {
    if ((m_bTipShown || m_bTipPending) && row != m_nTipRow) HideTip();
    return;
  }
  if (m_bSkipTipOnce) {
    m_bSkipTipOnce = FALSE;
    return;
  }
  if (m_bTipShown || m_bTipPending) {
    const bool overTip = m_nTipColumn >= 0 && point.x > m_columnRects[m_nTipColumn].left &&
                         point.x < m_columnRects[m_nTipColumn].right && row == m_nTipRow;
    if (!overTip) HideTip();
    return;
  }
  for (short column = 0; column < m_nColumnCount; ++column) {
    const CCRect& rect = m_columnRects[column];
    if (point.x <= rect.left || point.x >= rect.right) continue;
    const std::vector<std::string> cells = SplitColumns(row);
    const std::string& cell = cells[size_t(column)];
    bool show = m_bTipsAlways != FALSE;
    if (!show) {
      const CRect cellRect = GetCellRect(short(row - m_nTopRow), column);
      const CCListColumn& info = m_columns[column];
      // Unless tips are wanted always, one is started only for text that does not fit. The margin
      // comes off first, so a cell 100 pixels wide is tried with 94.
      CCFitResult fitted;
      FitText(cell.c_str(), short(cellRect.Width() - kTipMargin), 0, info.nLanguage,
              short(info.persianFont.nFontNumber), short(info.englishFont.nFontNumber), fitted);
      show = fitted.bCut != FALSE;
    }
    if (show && m_pSource) {
      const char* formatted = m_pSource->FormatItem(cell.c_str(), row, column);
      m_tipText = formatted ? formatted : "";
      m_nTipRow = row;
      m_nTipColumn = column;
      // As with the button, the capture is taken before the flag goes up, since BeginCapture
      // returns at once when a tip is pending. The capture lets the list box see the mouse leave.
      BeginCapture();
      m_bTipPending = TRUE;
      SetTimer(IDT_LIST_HOVER, kHoverDelay);
    }
    break;
  }
}

BOOL CCListBox::OnMouseWheel(UINT, short delta, CPoint point) {
  // Wheel messages carry screen coordinates, unlike the other mouse messages; the test against the
  // client area needs them converted.
  ScreenToClient(&point);
  int select = bmSet, ctrl = 0, shift = 0;
  if (m_nSelectStyle == ssMultiple) {
    const bool anchorSelected = IsSelected(m_nAnchorRow) != FALSE;
    select = anchorSelected ? bmSet : bmKeep;
    ctrl = 1;
    shift = m_bButtonDown && anchorSelected;
  } else if (m_nSelectStyle == ssToggle) {
    select = bmKeep;
    ctrl = 1;
  }
  CRect client;
  GetClientRect(&client);
  const bool towardsUser = delta < 0;
  // Each step may report a move, and a listener may delete the list box.
  const CLifeWatch life = WatchLife();
  // Whole notches only: a delta of -240 makes two steps towards the end of the list, while one of
  // 100 makes none and is not carried over.
  for (int steps = std::abs(int(delta)) / kWheelStep; steps > 0 && life.IsAlive(); --steps) {
    // Here the current row and the top row move together, so the current row keeps its place on
    // the screen. At either end of the scroll range nothing moves.
    if (m_bButtonDown || (m_bAutoSelect && client.PtInRect(point))) {
      if (towardsUser && m_nTopRow != MaxTopRow())
        MoveCurrent(m_nCurrentRow + 1, smWheelDown, select, ctrl, shift);
      else if (!towardsUser && m_nTopRow != 0)
        MoveCurrent(m_nCurrentRow - 1, smWheelUp, select, ctrl, shift);
    } else {
      PassKeyToBar(towardsUser ? VK_DOWN : VK_UP, 0, 0);
    }
  }
  return TRUE;
}

BOOL CCListBox::OnSetCursor(CWnd*, UINT, UINT) {
  if (m_hCurrentCursor) {
    ::SetCursor(m_hCurrentCursor);
    return TRUE;
  }
  return BOOL(Default());
}

void CCListBox::OnSetFocus(CWnd*) {
  Default();
  m_dwFocusTick = ::GetTickCount();
  FillRows(m_nTopRow, TRUE);
  // The focus flag is written only after the report has returned with the list box still there.
  if (!Notify(lbeFocus)) return;
  m_bHasFocus = TRUE;
}

void CCListBox::OnKillFocus(CWnd*) {
  Default();
  m_bHasFocus = FALSE;
  FillRows(m_nTopRow, TRUE);
}

// ---------------------------------------------------------------------------
// Capture and timers

void CCListBox::BeginCapture() {
  if (m_bButtonDown || m_bTipShown || m_bTipPending) return;
  HWND holder = ::GetCapture();
  // The capture was already ours: EndCapture then neither releases it nor hands it on, provided no
  // previous holder is noted.
  if (holder == m_hWnd) {
    m_bCaptureWasFree = FALSE;
  } else if (holder) {
    m_bCaptureWasFree = FALSE;
    m_hPreviousCapture = holder;
  } else {
    m_bCaptureWasFree = TRUE;
  }
  SetCapture();
}

void CCListBox::EndCapture() {
  if (m_bButtonDown || m_bTipShown || m_bTipPending) return;
  if (m_bCaptureWasFree) {
    ::ReleaseCapture();
  } else if (m_hPreviousCapture) {
    // The earlier holder may have been destroyed in the meantime, so its handle is tested before
    // the capture is given back.
    if (::IsWindow(m_hPreviousCapture)) {
      ::ReleaseCapture();
      ::SetCapture(m_hPreviousCapture);
    }
    m_hPreviousCapture = nullptr;
  }
}

void CCListBox::StartRepeat() {
  if (m_bRepeatRunning || !m_hWnd) return;
  // If no timer could be made the flag stays false, and StopRepeat then has nothing to kill.
  m_bRepeatRunning = SetTimer(IDT_LIST_REPEAT, kRepeatPeriod) != 0;
}

void CCListBox::StopRepeat() {
  if (!m_bRepeatRunning) return;
  if (m_hWnd) KillTimer(IDT_LIST_REPEAT);
  m_bRepeatRunning = FALSE;
}

void CCListBox::OnTimer(UINT_PTR id) {
  switch (id) {
    case IDT_LIST_REPEAT: {
      int select = 0, ctrl = 0, shift = 0;
      DragModes(select, ctrl, shift);
      if (m_bScrollingDown)
        MoveCurrent(m_nCurrentRow + 1, smFollow, select, ctrl, shift);
      else if (m_bScrollingUp)
        MoveCurrent(m_nCurrentRow - 1, smFollow, select, ctrl, shift);
      break;
    }
    case IDT_LIST_FILL:
      LoadStep();
      break;
    case IDT_LIST_HOVER:
      ShowTip();
      // Window timers go on firing until killed, so this makes the hover delay run once.
      KillTimer(IDT_LIST_HOVER);
      m_bTipPending = FALSE;
      break;
    default:
      Default();
      break;
  }
}

// ---------------------------------------------------------------------------
// Search from a linked edit

LRESULT CCListBox::OnSearchEditNotify(WPARAM event, LPARAM sender) {
  // While the list box has the focus, the edit does not drive it; this keeps an edit that is
  // updated from the list from starting a search in turn.
  if (m_bHasFocus || m_bNotifying || event != 1 || !sender) return 0;
  // An item relays its edit's events with itself as the sender.
  CWnd* window = SenderWindow(sender, m_pAttr != nullptr);
  if (!window || !::IsWindow(window->GetSafeHwnd())) return 0;
  // The library's edit box keeps its text in its line; its own window text
  // is only its class name.
  CCEdit* edit = m_nSearchEditKind == 1 ? dynamic_cast<CCEdit*>(window) : nullptr;
  if (!edit) {
    CString text;
    window->GetWindowText(text);
    SearchText(text);
    return 0;
  }
  switch (edit->GetTextMode()) {
    case 0:
    case 1:
    case 2:
      SearchText(edit->GetText(0));
      break;
    // Typing 5 selects row 4, and 0 gives row 0 like 1 does. A number past the last row is refused
    // by SetCurSel and changes nothing.
    case 3:
      // A box of row numbers shows the current row from 1.
      if (edit->GetNumberOption())
        SetCurSel(std::max(0, edit->GetInt() - 1), 1, 0);
      else
        SearchText(edit->GetText(0));
      break;
    default:
      break;
  }
  return 0;
}

void CCListBox::SearchText(const char* text) {
  if (!m_pSource) return;
  int position = -1;
  // The row found is brought to the top as far as the list allows. In the multiple styles this
  // also clears the selection, except for the found row if it was selected. With no match the
  // current row stays and only a beep sounds.
  if (m_pSource->FindPrefix(text, &position))
    MoveCurrent(position, smToTop, bmKeep, 0, 0);
  else
    ::MessageBeep(0xFFFFFFFF);
}
