#include "lib/controls/ccscrbar.h"

#include <algorithm>
#include <climits>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccinform.h"

BEGIN_MESSAGE_MAP(CCScrollBar, CScrollBar)
  ON_WM_CREATE()
  ON_WM_HSCROLL_REFLECT()
  ON_WM_VSCROLL_REFLECT()
  ON_WM_CTLCOLOR_REFLECT()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCScrollBar::CCScrollBar(int min, int max, int page) : CCSuperScrollBar(min, max, page) {
  m_brush.CreateSolidBrush(::GetSysColor(COLOR_SCROLLBAR));
}

CCScrollBar::~CCScrollBar() = default;

BOOL CCScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CScrollBar::Create(style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CCScrollBar::OnCreate(LPCREATESTRUCT createStruct) {
  if (CScrollBar::OnCreate(createStruct) == -1) return -1;
  m_bCreated = TRUE;
  SetRange(m_nMin, m_nMax, TRUE);
  return 0;
}

void CCScrollBar::Enable(BOOL enable) {
  if (enable)
    ModifyStyle(WS_DISABLED, 0);
  else
    ModifyStyle(0, WS_DISABLED);
}

void CCScrollBar::HandleKey(UINT virtualKey, UINT repeat, UINT flags) {
  if (m_hWnd) PostMessage(WM_KEYDOWN, virtualKey, LPARAM(repeat | (flags << 16)));
}

void CCScrollBar::Redraw(BOOL erase) {
  if (m_bCreated && m_hWnd) Invalidate(erase);
}

void CCScrollBar::SetRange(int min, int max, BOOL resetPos) {
  m_nMin = min;
  m_nMax = max;
  // 64-bit arithmetic: max − min of two 32-bit values may not fit 32 bits.
  if (max == INT_MAX) {
    m_nScale = 1;
  } else {
    long long span = (long long)max - min - 1;
    long long scale = span / 0x7FFF + 1;
    m_nScale = int(std::max(1LL, std::min<long long>(scale, INT_MAX)));
  }
  if (resetPos || m_nPos > max) m_nPos = min;
  if (m_bCreated && m_hWnd) {
    // The range and the thumb together: the thumb stands where the position
    // is in the new scale (the control would only pull its old thumb value
    // into the new range).
    SCROLLINFO before = {};
    before.cbSize = sizeof before;
    before.fMask = SIF_RANGE | SIF_POS;
    ::GetScrollInfo(m_hWnd, SB_CTL, &before);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMin = 0;
    info.nMax = int(((long long)max - min) / m_nScale);
    info.nPos = ThumbOf(m_nPos);
    // With no page size the thumb's length does not depend on the range, so
    // a thumb at the same fraction of a range that has room before and after
    // is drawn where it already is: the bar is not drawn again (each drawing
    // of a scroll-bar control costs more under Wine than a page of rows).
    const long long oldSpan = (long long)before.nMax - before.nMin, newSpan = info.nMax;
    const bool unchanged = oldSpan > 0 && newSpan > 0 && before.nPos >= before.nMin && before.nPos <= before.nMax &&
                           info.nPos >= 0 && info.nPos <= info.nMax &&
                           ((long long)before.nPos - before.nMin) * newSpan == (long long)info.nPos * oldSpan;
    ::SetScrollInfo(m_hWnd, SB_CTL, &info, unchanged ? FALSE : TRUE);
  }
}

void CCScrollBar::SetPos(int position, BOOL redraw, BOOL notify) {
  m_nPos = std::max(m_nMin, std::min(m_nMax, position));
  if (m_hWnd) SetScrollPos(ThumbOf(m_nPos), redraw);
  if (notify) Report(SB_THUMBPOSITION);
}

void CCScrollBar::Report(UINT code) {
  if (m_pAttr && m_pAttr->pSink)
    m_pAttr->pSink->Inform(code);
  else
    InformListeners(code);
}

void CCScrollBar::Scroll(UINT code, int value) {
  switch (code) {
    case SB_LINEUP:
      if (m_nPos <= m_nMin) return;
      m_nPos = int(std::max<long long>(m_nMin, (long long)m_nPos - m_nLineStep));
      break;
    case SB_LINEDOWN:
      if (m_nPos >= m_nMax) return;
      m_nPos = int(std::min<long long>(m_nMax, (long long)m_nPos + m_nLineStep));
      break;
    case SB_PAGEUP:
      m_nPos = int(std::max<long long>(m_nMin, (long long)m_nPos - m_nPage));
      break;
    case SB_PAGEDOWN:
      m_nPos = int(std::min<long long>(m_nMax, (long long)m_nPos + m_nPage));
      break;
    case SB_THUMBPOSITION:
      m_nPos = int(std::min<long long>(m_nMax, (long long)value * m_nScale + m_nMin));
      break;
    case SB_THUMBTRACK:
      if ((long long)value < ((long long)m_nMax - m_nMin) / m_nScale)
        m_nPos = int((long long)value * m_nScale + m_nMin);
      else
        m_nPos = m_nMax;
      break;
    case SB_TOP:
      m_nPos = m_nMin;
      break;
    case SB_BOTTOM:
      m_nPos = m_nMax;
      break;
    default:
      break;
  }
  if (m_hWnd) SetScrollPos(ThumbOf(m_nPos), TRUE);
  Report(code);
}

void CCScrollBar::HScroll(UINT code, UINT position) { Scroll(code, int(position)); }
void CCScrollBar::VScroll(UINT code, UINT position) { Scroll(code, int(position)); }

HBRUSH CCScrollBar::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(m_brush.GetSafeHandle()); }

void CCScrollBar::SetBrushColor(CCColor colour) {
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(colour);
}

LRESULT CCScrollBar::OnAttachItem(WPARAM, LPARAM lParam) {
  CCScrollBarAttr* attr = reinterpret_cast<CCScrollBarAttr*>(lParam);
  if (!attr) return 0;
  m_pAttr = attr;
  const bool vertical = (GetStyle() & SBS_VERT) != 0;
  if (attr->bHorizontal && vertical) ModifyStyle(SBS_VERT, 0);
  if (!attr->bHorizontal && !vertical) ModifyStyle(0, SBS_VERT);
  SetRange(attr->nMin, attr->nMax, TRUE);
  SetLineStep(attr->nLineStep);
  SetPage(attr->nPage);
  SetPos(attr->nPos, TRUE, FALSE);
  const CCRect& rect = attr->rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  return 0;
}

LRESULT CCScrollBar::OnDetachItem(WPARAM, LPARAM) {
  if (m_pAttr) {
    m_pAttr->nMin = m_nMin;
    m_pAttr->nMax = m_nMax;
    m_pAttr->nPos = m_nPos;
  }
  // The item may be deleted once it has its window back.
  m_pAttr = nullptr;
  return 0;
}
