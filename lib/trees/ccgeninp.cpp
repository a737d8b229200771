// The genealogy view's keyboard, mouse, typed letters and timers.
#include <algorithm>
#include <cstring>

#include "lib/controls/ccpanwnd.h"
#include "lib/controls/ccsprscr.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctreesrc.h"

namespace {
// The high bit of the key state means held down; the low bit is only the toggle.
bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }
}  // namespace

// Index 0 means nothing was hit, as nodes count from 1. A node's x runs leftwards from the chart's
// right edge: with right 500, x 100 and node width 64 it covers chart x 336 to 399. This cheap
// test comes first, so a label is fitted and measured only when the point lies in its node's box.
CCGenealogy::CHit CCGenealogy::HitTest(CPoint point) {
  CHit hit;
  if (GetDataSource() == nullptr || !m_rcClient.PtInRect(point)) return hit;
  const int x = point.x + ViewLeft(), y = point.y + m_nDeltaV;
  const int right = ChartRight();
  for (int index = 1; index <= m_chart.GetNodeCount(); ++index) {
    const CCGenealogyChart::CNode& node = m_chart.GetNode(index);
    const int top = node.nDepth * m_nRowPitch;
    // A node takes at most its width to the left of its icon's right edge.
    if (y < top || y >= top + m_nContentHeight || x >= right - node.x || x < right - node.x - m_nNodeWidth) continue;
    if (IconRectInChart(index).PtInRect(CPoint(x, y))) {
      hit.nIndex = index;
      hit.part = hpIcon;
      return hit;
    }
    char text[TEXT_SIZE];
    FittedLabel(node.nRecord, text);
    if (LabelRectInChart(index, TextWidth(text)).PtInRect(CPoint(x, y))) {
      hit.nIndex = index;
      hit.part = hpLabel;
      return hit;
    }
  }
  return hit;
}

// Depth and open state are read before the toggle, since the layout after it may replace what node
// refers to. With row pitch 40 and height 100, opening a node at depth 1 from offset 0 needs 120
// pixels and scrolls to 20; closing one at depth 3 brings an offset of 90 back to 60.
void CCGenealogy::ToggleNode(int index) {
  const CCGenealogyChart::CNode& node = m_chart.GetNode(index);
  const int depth = node.nDepth, height = m_rcClient.Height();
  const bool wasOpen = node.bShowsChildren;
  m_rows.ToggleRow(index, FALSE);
  RecalcLayout();
  if (wasOpen) {
    // Back up so that the node's row ends the window when it had scrolled
    // past it.
    if (height < (depth + 1) * m_nRowPitch && m_nDeltaV > (depth + 1) * m_nRowPitch - height)
      m_nDeltaV = (depth + 1) * m_nRowPitch - height;
  } else if ((depth + 2) * m_nRowPitch > height + m_nDeltaV) {
    // The children's row comes into view.
    m_nDeltaV = (depth + 2) * m_nRowPitch - height;
  }
  RecalcLayout();
  ShowCurrentColumn(FALSE);
  // Closing may have shortened the chart: 5 rows of 40 in a height of 100 allow an offset of at
  // most 100. A chart lower than the window gives a negative limit, which becomes 0.
  m_nDeltaV = std::max(0, std::min(m_nDeltaV, m_nRowCount * m_nRowPitch - height));
  RecalcLayout();
}

void CCGenealogy::OnKeyDown(UINT key, UINT, UINT) {
  Default();
  RemoveHoverLabel();
  if (GetDataSource() == nullptr) return;
  const int index = m_rows.GetCurrentRow(), nodes = m_chart.GetNodeCount();
  // A copy, so that its fields keep their values from before the key whatever the layouts below
  // do.
  const CCGenealogyChart::CNode node = m_chart.GetNode(index);
  const bool expandable = m_rows.IsEnabled(node.nRecord) != FALSE;
  const int right = m_rcClient.right, depth = node.nDepth;
  // A node is shown whole across: its node width left of its x.
  auto showAcross = [this, right](int x) {
    // With right 400 and node width 64, a node at x 500 moves the offset from 0 to 164; going on
    // to one at x 100 brings it back to 100.
    if (x + m_nNodeWidth - m_nDeltaH > right)
      m_nDeltaH = x + m_nNodeWidth - right;
    else if (x < m_nDeltaH)
      m_nDeltaH = x;
  };
  switch (key) {
    case VK_TAB:
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, KeyDown(VK_SHIFT) ? 1 : 0, 0);
      return;
    case VK_RETURN:
      // A leaf toggles nothing but still reports both events; a record that is not enabled does
      // not react.
      if (index < 1 || index > nodes || !expandable) return;
      if (node.bHasChildren) ToggleNode(index);
      Repaint(2);
      // A listener may delete the view at the first report.
      if (Inform(genEnter)) Inform(genCurrent);
      return;
    case VK_ESCAPE:
      Inform(genEscape);
      return;
    case VK_F1:
      Inform(genHelp);
      return;
    case VK_F5:
      Inform(genRefresh);
      return;
    case VK_LEFT:
    case VK_RIGHT: {
      if (index <= 1 || index > nodes) return;
      const int next = m_chart.Neighbour(index, key == VK_LEFT);
      m_rows.SetCurrentRow(next);
      const int x = m_chart.GetNode(next).x;
      if (key == VK_LEFT && x + m_nNodeWidth - m_nDeltaH > right) {
        m_nDeltaH = x + m_nNodeWidth - right;
        RecalcLayout();
      } else if (key == VK_RIGHT && x < m_nDeltaH) {
        m_nDeltaH = x;
        RecalcLayout();
      }
      break;
    }
    case VK_UP:
      if (index <= 1 || index > nodes) return;
      // A node of the top row has no parent: it stays, and the view goes
      // to the top.
      if (node.nParent > 0) m_rows.SetCurrentRow(node.nParent);
      showAcross(m_chart.GetNode(m_rows.GetCurrentRow()).x);
      // Depth is still the old node's, so depth - 1 is the parent's row. In the top row that is
      // -1: the test holds for an offset of 0 or more, and max makes it 0.
      if (m_nDeltaV >= (depth - 1) * m_nRowPitch) m_nDeltaV = std::max(0, (depth - 1) * m_nRowPitch);
      RecalcLayout();
      break;
    case VK_DOWN:
      if (index < 1 || index >= nodes || !node.bShowsChildren) return;
      // In row order the first child directly follows its open parent.
      m_rows.SetCurrentRow(index + 1);
      showAcross(m_chart.GetNode(index + 1).x);
      if ((depth + 2) * m_nRowPitch > m_rcClient.bottom + m_nDeltaV)
        m_nDeltaV = (depth + 2) * m_nRowPitch - m_rcClient.bottom;
      RecalcLayout();
      break;
    case VK_ADD:
    case VK_OEM_PLUS:
      if (expandable && node.bHasChildren && !node.bShowsChildren) {
        ToggleNode(index);
        Repaint(2);
      }
      return;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      // Closing is allowed even where the user may not open.
      if (node.bShowsChildren) {
        ToggleNode(index);
        Repaint(2);
      }
      return;
    default:
      return;
  }
  // Only the arrow keys get here; the other cases return by themselves.
  if (!Inform(genCurrent)) return;
  Repaint(1);
  UpdateWindow();
}

void CCGenealogy::OnChar(UINT key, UINT, UINT) {
  if (GetDataSource() == nullptr) {
    Default();
    return;
  }
  const CCTypedWord::CResult result = m_typed.Type(BYTE(key), m_nLanguage, &m_rows);
  if (!result.bTaken) return;
  // The word is forgotten 500 ms after its first letter; later letters do not restart the timer.
  if (result.bFirst) SetTimer(WORD_TIMER, 500);
  if (result.nRecord > 0 && !AfterSelect()) return;
  if (!result.bSwallowed) Default();
}

// Windows timers repeat, so both are killed as they fire and act once.
void CCGenealogy::OnTimer(UINT_PTR id) {
  if (id == WORD_TIMER) {
    KillTimer(WORD_TIMER);
    m_typed.Forget();
  } else if (id == HOVER_TIMER) {
    KillTimer(HOVER_TIMER);
    m_bLabelWanted = TRUE;
    ShowHoverLabel();
  } else {
    CWnd::OnTimer(id);
  }
}

void CCGenealogy::OnLButtonDown(UINT, CPoint point) {
  // Taking the focus is reported, and a listener may delete the view then.
  if (GetFocus() != this && !TakeFocus()) return;
  // If the focus still did not come, the parent dialog is asked for it; the 1 says that the first
  // parameter is a window handle.
  if (GetFocus() != this)
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWnd), 1);
  const CHit hit = HitTest(point);
  if (hit.nIndex == 0) return;
  RemoveHoverLabel();
  const CCGenealogyChart::CNode node = m_chart.GetNode(hit.nIndex);
  // A listener may delete the view at the press.
  if (!Inform(!node.bHasChildren ? genLeafDown : hit.part == hpLabel ? genLabelDown : genIconDown)) return;
  // The press is reported with the old node still current, genCurrent with the new one.
  m_rows.SetCurrentRow(hit.nIndex);
  ShowCurrentRow();
  ShowCurrentColumn(FALSE);
  RecalcLayout();
  if (!Inform(genCurrent)) return;
  Repaint(1);
}

void CCGenealogy::OnLButtonUp(UINT, CPoint point) {
  const CHit hit = HitTest(point);
  if (hit.nIndex == 0) return;
  // The result can be ignored, as nothing of the view is used afterwards.
  Inform(!m_chart.GetNode(hit.nIndex).bHasChildren ? genLeafUp : hit.part == hpLabel ? genLabelUp : genIconUp);
}

void CCGenealogy::OnLButtonDblClk(UINT, CPoint point) {
  const CHit hit = HitTest(point);
  if (hit.nIndex == 0) return;
  if (hit.part == hpLabel) RemoveHoverLabel();
  // Toggling can renumber the rows, so the node is found again by its record; index 0, not shown,
  // leaves the current row alone.
  const int record = m_chart.GetNode(hit.nIndex).nRecord;
  if (!m_rows.IsEnabled(record)) return;
  if (m_chart.GetNode(hit.nIndex).bHasChildren) {
    ToggleNode(hit.nIndex);
    // The close level may have closed a node before it.
    if (const int index = m_chart.IndexOfRecord(record)) m_rows.SetCurrentRow(index);
  } else {
    m_rows.SetCurrentRow(hit.nIndex);
  }
  if (!Inform(genToggled) || !Inform(genCurrent)) return;
  Repaint(2, TRUE);
}

void CCGenealogy::OnRButtonDblClk(UINT, CPoint point) {
  const CHit hit = HitTest(point);
  if (hit.nIndex == 0) return;
  RemoveHoverLabel();
  const CCGenealogyChart::CNode node = m_chart.GetNode(hit.nIndex);
  if (!m_rows.IsEnabled(node.nRecord) || node.nParent <= 0) return;
  // The node hit is visible, so its parent is open and this closes it. ShowCurrentRow stands
  // between two layouts: it needs the shortened rows, and the bars must then follow its offset.
  m_rows.ToggleRow(node.nParent, FALSE);
  m_rows.SetCurrentRow(node.nParent);
  RecalcLayout();
  ShowCurrentRow();
  RecalcLayout();
  Repaint(2);
}

void CCGenealogy::OnRButtonDown(UINT, CPoint point) {
  int low = 0, highV = 0, highH = 0;
  if (m_pVertBar != nullptr) m_pVertBar->GetRange(&low, &highV);
  if (m_pHorzBar != nullptr) m_pHorzBar->GetRange(&low, &highH);
  // Without a range on either bar there is nowhere to drag to; a missing bar counts as having
  // none.
  if (highH < 1 && highV == 0) return;
  m_bDrag = TRUE;
  m_dragPoint = point;
  m_bNodeCursor = FALSE;
  if (m_hDragCursor != nullptr) {
    ::SetCursor(m_hDragCursor);
    m_hCursorInUse = m_hDragCursor;
  }
  // Captured so that moves and the button's release still arrive once the pointer has left the
  // window.
  SetCapture();
  m_bCaptured = TRUE;
}

void CCGenealogy::OnRButtonUp(UINT, CPoint) {
  m_bDrag = FALSE;
  if (m_hDragCursor != nullptr) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_hCursorInUse = nullptr;
  }
  if (m_bCaptured) {
    // Another window may have taken the capture since, and it must keep it.
    if (GetCapture() == this) ReleaseCapture();
    m_bCaptured = FALSE;
  }
}

void CCGenealogy::OnMouseMove(UINT, CPoint point) {
  // Each move stops the countdown and a label starts it anew, so the hint waits until the pointer
  // has rested for 100 ms.
  KillTimer(HOVER_TIMER);
  if (m_bDrag) {
    RemoveHoverLabel();
    int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
    if (m_pHorzBar != nullptr) m_pHorzBar->GetRange(&hMin, &hMax);
    if (m_pVertBar != nullptr) m_pVertBar->GetRange(&vMin, &vMax);
    // The chart follows the pointer.
    const int deltaH = std::max(hMin, std::min(hMax, m_nDeltaH + int(point.x - m_dragPoint.x)));
    const int deltaV = std::max(vMin, std::min(vMax, m_nDeltaV + int(m_dragPoint.y - point.y)));
    if (deltaH != m_nDeltaH || deltaV != m_nDeltaV) {
      const int kind = deltaV != m_nDeltaV ? 1 : 0;
      m_nDeltaH = deltaH;
      m_nDeltaV = deltaV;
      RecalcLayout();
      Repaint(kind);
    }
    m_dragPoint = point;
    return;
  }
  const CPoint before = m_hoverPos;
  const CHit hit = HitTest(point);
  const bool overLabel = hit.part == hpLabel;
  if (overLabel) {
    const CCRect label = GetLabelRect(hit.nIndex);
    m_hoverPos = CPoint(label.right, label.top);
    m_nHoverIndex = hit.nIndex;
    const char* hint = GetDataSource()->GetHint(m_chart.GetNode(hit.nIndex).nRecord, 0, m_nLanguage, 1);
    m_strHover.assign(hint != nullptr ? hint : "", hint != nullptr ? strnlen(hint, TEXT_SIZE - 1) : 0);
  }
  // m_bNodeCursor remembers the last state, so the cursor changes only on entering or leaving a
  // node.
  if (hit.part != hpNone && !m_bNodeCursor) {
    if (m_hNodeCursor != nullptr) {
      ::SetCursor(m_hNodeCursor);
      m_hCursorInUse = m_hNodeCursor;
    }
    m_bNodeCursor = TRUE;
  } else if (hit.part == hpNone && m_bNodeCursor) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_hCursorInUse = nullptr;
    m_bNodeCursor = FALSE;
  }
  // The same label corner as at the previous move means the same label, so its shown hint is kept
  // and no timer is started.
  const bool stays = m_bLabelShown && overLabel && m_hoverPos == before;
  if (m_bLabelShown && !stays) RemoveHoverLabel();
  if (overLabel && !stays) {
    SetTimer(HOVER_TIMER, 100);
    // Held so that leaving the window is seen and the label taken away.
    SetCapture();
    m_bCaptured = TRUE;
  } else if (m_bCaptured && !stays) {
    if (GetCapture() == this) ReleaseCapture();
    m_bCaptured = FALSE;
  }
}

BOOL CCGenealogy::OnMouseWheel(UINT, short delta, CPoint) {
  const int notches = delta / 120;
  // Ctrl alone scrolls sideways; with Alt or Shift added, or without Ctrl, the chart moves up and
  // down.
  if (KeyDown(VK_MENU) || !KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT))
    ScrollVert(notches < 0 ? SB_PAGEDOWN : SB_PAGEUP);
  else
    ScrollHorz(notches > 0 ? SB_PAGEDOWN : SB_PAGEUP);
  ShowHoverLabel();
  return TRUE;
}

void CCGenealogy::OnMButtonDown(UINT, CPoint point) {
  ClientToScreen(&point);
  // Erasing is switched off only when panning did start.
  if (CCPanning::Start(this, point, m_pHorzBar, m_pVertBar, 15, 30, 3, 1) != nullptr) m_bErase = FALSE;
}
