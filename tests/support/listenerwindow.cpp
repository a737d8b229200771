/*
 * Keeps private messages from the base window procedure and records each before the callback runs,
 * so a callback already finds it in the list.
 */
#include "tests/support/listenerwindow.h"

CListenerWindow::CListenerWindow() {
  CreateEx(0, AfxRegisterWndClass(0), "listener", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
}

CListenerWindow::~CListenerWindow() {
  if (m_hWnd) DestroyWindow();
}

LRESULT CListenerWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Registered messages start at 0xC000, so 0xBFFF is still recorded and 0xC000 goes to the base
  // class.
  if (message >= WM_USER && message < 0xC000) {
    heard.push_back(HeardMessage{message, wParam, lParam});
    if (onHeard) onHeard(heard.back());
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<WPARAM> CListenerWindow::Codes(UINT message) const {
  std::vector<WPARAM> codes;
  for (const HeardMessage& m : heard)
    if (m.message == message) codes.push_back(m.wParam);
  return codes;
}
