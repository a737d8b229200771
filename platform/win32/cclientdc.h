// The device context of a window's client area (of the screen for a null
// window), released when the object goes.
#pragma once

#include "platform/win32/cdc.h"

class CWnd;

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};
