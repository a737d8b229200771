/*
 * Starts a bar's position at its minimum and sends scroll codes to the added windows, with the
 * interface pointer as lParam.
 */
#include "lib/controls/ccsprscr.h"

CCSuperScrollBar::CCSuperScrollBar(int min, int max, int page) : m_nMax(max), m_nMin(min), m_nPage(page), m_nPos(min) {}

CCSuperScrollBar::~CCSuperScrollBar() = default;

int CCSuperScrollBar::AddInform(CWnd* window) { return m_listeners.Add(window, 0); }

void CCSuperScrollBar::InformListeners(UINT code) {
  m_listeners.Send(CCWM_SCROLL_NOTIFY, WORD(code), reinterpret_cast<LPARAM>(static_cast<CCSuperScrollBar*>(this)), false);
}
