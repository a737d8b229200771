/*
 * Registers a white-background window class, creates the host window with it during construction
 * and destroys the window, if it still exists, with the object.
 */
#include "tests/support/hostwindow.h"

CHostWindow::CHostWindow(int width, int height) {
  LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                            static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  CreateEx(WS_EX_TOPMOST, windowClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height, nullptr,
           nullptr);
  UpdateWindow();
}

CHostWindow::~CHostWindow() {
  if (m_hWnd) DestroyWindow();
}
