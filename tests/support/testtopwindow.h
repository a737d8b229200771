// A top-level window of ours on the test display, to parent the windows and
// controls of the class library's tests; shown when visible, so that its
// children paint.
#pragma once

#include "platform/gui.h"

// A window class registered with our window procedure, for plain windows.
LPCTSTR TestWindowClass();

class CTestTopWindow : public CWnd {
 public:
  explicit CTestTopWindow(bool visible = false);
  ~CTestTopWindow() override;
};
