// The device context of a whole window, frame included (of the screen for a
// null window), released when the object goes.
#pragma once

#include "platform/win32/cdc.h"

class CWnd;

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
