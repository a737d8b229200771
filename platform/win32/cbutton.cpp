/*
 * Drives a standard BUTTON control by sending it window messages. For owner drawing, OnChildNotify
 * and DrawItem share m_itemDeclined: the base DrawItem sets it, and OnChildNotify then answers
 * FALSE so that the parent can draw.
 */
#include "platform/win32/cbutton.h"

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
int CButton::GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, (WPARAM)nCheck); }
// Keeps the low byte of the window style and drops the WS_ bits: 0x50010003 gives 3.
UINT CButton::GetButtonStyle() const { return (UINT)GetStyle() & 0xFF; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }

HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }

HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }

// Not overridden: the parent draws the button.
void CButton::DrawItem(LPDRAWITEMSTRUCT) { m_itemDeclined = true; }

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
  if (message != WM_DRAWITEM) return FALSE;
  // Cleared before every offer, since an earlier declined message leaves it set. An override that
  // does not call the base DrawItem leaves it false and so counts as having drawn.
  m_itemDeclined = false;
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (m_itemDeclined) return FALSE;
  *pResult = TRUE;
  return TRUE;
}
