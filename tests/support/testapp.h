// The one application object of a window test program. It records what the
// message loops offer it and what a run through the program entry did, so
// that the class library's tests can check both; the other window tests only
// need an application object to exist (profile functions, message loops).
#pragma once

#include <vector>

#include "platform/gui.h"

class CTestApp : public CWinApp {
 public:
  CTestApp();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  // What PreTranslateMessage saw: WM_KEYDOWN messages, in order.
  std::vector<MSG> m_keyMessages;
  // What AfxWinMain's run through the application did.
  int m_initInstanceCalls = 0;
  int m_exitInstanceCalls = 0;
  bool m_initInstanceResult = true;
};

extern CTestApp g_testApp;
