// The device context of one WM_PAINT: BeginPaint when made, EndPaint when it
// goes.
#pragma once

#include "platform/win32/cdc.h"

class CWnd;

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};
