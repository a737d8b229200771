/*
 * Records key messages and counts start and exit calls, passing keys and exit on to CWinApp.
 */
#include "tests/support/testapp.h"

CTestApp g_testApp;

CTestApp::CTestApp() : CWinApp("Win32 Test Application") {}

BOOL CTestApp::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) m_keyMessages.push_back(*pMsg);
  return CWinApp::PreTranslateMessage(pMsg);
}

BOOL CTestApp::InitInstance() {
  ++m_initInstanceCalls;
  // A test picks this result beforehand through m_initInstanceResult.
  return m_initInstanceResult;
}

int CTestApp::ExitInstance() {
  ++m_exitInstanceCalls;
  return CWinApp::ExitInstance();
}
