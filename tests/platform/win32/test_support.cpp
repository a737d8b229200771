/*
 * Defines the test program's single application object, whose overrides record key presses and
 * start and exit calls, and the window class and top-level window that tests use as parents.
 */
#include "tests/platform/win32/test_support.h"

CTestApp g_testApp;

CTestApp::CTestApp() : CWinApp("Win32 Test Application") {}

BOOL CTestApp::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) m_keyMessages.push_back(*pMsg);
  return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CTestApp::InitInstance() {
  ++m_initInstanceCalls;
  return m_initInstanceResult;
}

int CTestApp::ExitInstance() {
  ++m_exitInstanceCalls;
  return CWinApp::ExitInstance();
}

LPCTSTR TestWindowClass() {
  // A class brush may be a system colour index plus one in place of a real brush handle.
  return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

CTestTopWindow::CTestTopWindow(bool visible) {
  CreateEx(0, TestWindowClass(), "Test parent", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), 0,
           0, 400, 300, nullptr, nullptr);
  if (visible) UpdateWindow();
}

CTestTopWindow::~CTestTopWindow() {
  // The handle is null when creation failed or the window has already been destroyed.
  if (m_hWnd != nullptr) DestroyWindow();
}
