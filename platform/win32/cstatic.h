// A standard static control (class STATIC), subclassed so its messages reach
// the object.
#pragma once

#include "platform/win32/cwnd.h"

class CStatic : public CWnd {
 public:
  CStatic() = default;

  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

  // The image belongs to the caller; the previous one is returned.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};
