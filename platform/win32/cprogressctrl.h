// A progress bar (common control msctls_progress32), subclassed so its
// messages reach the object.
#pragma once

#include "platform/win32/cwnd.h"

// After windows.h, which cwnd.h brings in.
#include <commctrl.h>

class CProgressCtrl : public CWnd {
 public:
  CProgressCtrl() = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  int GetPos() const;
  // Each returns the previous position.
  int SetPos(int nPos);
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
};
