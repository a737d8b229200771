#include "lib/controls/ccsprscr.h"

#include <climits>

#include "lib/controls/ccinform.h"
#include "platform/portable/diag.h"

CCSuperScrollBar::CCSuperScrollBar(int min, int max, int page) : m_nMax(max), m_nMin(min), m_nPage(page), m_nPos(min) {
  m_listeners.SetSize(3);
}

CCSuperScrollBar::~CCSuperScrollBar() = default;

int CCSuperScrollBar::AddInform(CWnd* window) {
  if (m_nListenerCount == SHRT_MAX) {
    REPORT_ERROR("scroll bar: listener list full");
    return 0;
  }
  m_listeners.SetAtGrow(m_nListenerCount, window);
  ++m_nListenerCount;
  return 1;
}

void CCSuperScrollBar::InformListeners(UINT code) {
  for (short i = 0; i < m_nListenerCount; ++i) {
    CWnd* window = m_listeners.GetAt(i);
    if (window && window->GetSafeHwnd())
      ::SendMessageA(window->GetSafeHwnd(), CCWM_SCROLL_NOTIFY, WPARAM(code),
                     reinterpret_cast<LPARAM>(static_cast<CCSuperScrollBar*>(this)));
  }
}
