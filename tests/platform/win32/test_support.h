// Shared pieces of the Win32 class-library tests: the program's application
// object, a message pump for waiting on posted messages, and a top-level
// window to parent controls.
#pragma once

#include <functional>
#include <vector>

#include "platform/gui.h"
#include "tests/support/messagepump.h"

// The one application object of the test program. It records the key
// messages the message loops offer it.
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
  // Set by InitInstance: the window whose handler ends the message loop.
  CWnd* m_pRunWindow = nullptr;
};

extern CTestApp g_testApp;


// A class registered with our window procedure, for plain windows.
LPCTSTR TestWindowClass();

// A top-level window of ours on the test display, to parent controls; shown
// when visible, so that its children paint.
class CTestTopWindow : public CWnd {
 public:
  explicit CTestTopWindow(bool visible = false);
  ~CTestTopWindow() override;
};
