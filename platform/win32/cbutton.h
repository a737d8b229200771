// A standard button (class BUTTON), subclassed so its messages reach the
// object. An owner-draw button draws itself in an override of DrawItem: the
// parent's WM_DRAWITEM is reflected to it. A class that does not override
// DrawItem leaves the message to the parent.
#pragma once

#include "platform/win32/cwnd.h"

class CButton : public CWnd {
 public:
  CButton() = default;

  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  UINT GetState() const;
  void SetState(BOOL bHighlight);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  bool m_itemDeclined = false;
};
