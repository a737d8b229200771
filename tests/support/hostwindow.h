// The window that the controls under test live in: visible, borderless,
// topmost, at the screen origin, so that what a control paints can be read
// back from the screen.
#pragma once

#include "platform/gui.h"

class CHostWindow : public CWnd {
 public:
  CHostWindow(int width = 420, int height = 320);
  ~CHostWindow() override;
};
