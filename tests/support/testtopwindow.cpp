/*
 * Wraps a plain overlapped window in a CWnd, creating it in the constructor and destroying it in
 * the destructor.
 */
#include "tests/support/testtopwindow.h"

LPCTSTR TestWindowClass() {
  return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

CTestTopWindow::CTestTopWindow(bool visible) {
  CreateEx(0, TestWindowClass(), "Test parent", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), 0,
           0, 400, 300, nullptr, nullptr);
  if (visible) UpdateWindow();
}

CTestTopWindow::~CTestTopWindow() {
  // The handle is null when creation failed or the window is already gone.
  if (m_hWnd != nullptr) DestroyWindow();
}
