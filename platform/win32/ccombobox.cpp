/*
 * Drives a standard COMBOBOX control by turning each call into a window message and casting the
 * reply. Failures mostly come back as the control's own negative codes, such as CB_ERR, so callers
 * must test for them. Owner-draw messages arrive through OnChildNotify; the base item methods
 * answer by setting m_itemDeclined, which an override avoids by not calling them.
 */
#include "platform/win32/ccombobox.h"

#include "platform/win32/citemnotify.h"

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
// An nSelect of -1 clears the selection; the control then returns CB_ERR although nothing went
// wrong.
int CComboBox::SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)nSelect); }
// The start of the selection is in the low word and its end in the high word.
DWORD CComboBox::GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  // Both positions are cut to 16 bits: 0 and -1 pack to 0xFFFF0000, which selects the whole text.
  return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
}

BOOL CComboBox::LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)nMaxChars); }
int CComboBox::GetTopIndex() const { return (int)SendMessage(CB_GETTOPINDEX); }
int CComboBox::SetTopIndex(int nIndex) { return (int)SendMessage(CB_SETTOPINDEX, (WPARAM)nIndex); }
BOOL CComboBox::GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }

void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
  if (lprect != nullptr) SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

int CComboBox::GetDroppedWidth() const { return (int)SendMessage(CB_GETDROPPEDWIDTH); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, nWidth); }

int CComboBox::AddString(LPCTSTR lpszString) {
  return (int)SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString));
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  return (int)SendMessage(CB_INSERTSTRING, (WPARAM)nIndex, reinterpret_cast<LPARAM>(lpszString));
}

int CComboBox::DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

// The search begins after nStartAfter and wraps round to the top; -1 searches the list from its
// first item.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return (int)SendMessage(CB_FINDSTRING, (WPARAM)nStartAfter, reinterpret_cast<LPARAM>(lpszString));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)nIndexStart, reinterpret_cast<LPARAM>(lpszFind));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  return (int)SendMessage(CB_SELECTSTRING, (WPARAM)nStartAfter, reinterpret_cast<LPARAM>(lpszString));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  // Emptied first, so the early return for a bad index leaves no old text in the caller's string.
  rString.Empty();
  const int length = GetLBTextLen(nIndex);
  if (length == CB_ERR || length < 0) return;
  // The length leaves out the terminator, which CB_GETLBTEXT also writes; GetBuffer provides room
  // for it beyond the given length.
  LPTSTR buffer = rString.GetBuffer(length);
  const int copied = (int)SendMessage(CB_GETLBTEXT, (WPARAM)nIndex, reinterpret_cast<LPARAM>(buffer));
  // The buffer must be released on failure too. A reply of CB_ERR (-1), or one longer than the
  // buffer, becomes length 0 and so an empty string.
  rString.ReleaseBuffer(copied >= 0 && copied <= length ? copied : 0);
}

int CComboBox::GetLBTextLen(int nIndex) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)nIndex); }

DWORD_PTR CComboBox::GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)nIndex); }

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return (int)SendMessage(CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
}

// The pointer is the item data unchanged, so a CB_ERR reply becomes a pointer with all bits set,
// not null.
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }

int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
  return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  return (int)SendMessage(CB_SETITEMHEIGHT, (WPARAM)nIndex, MAKELPARAM(cyItemHeight, 0));
}

int CComboBox::GetItemHeight(int nIndex) const { return (int)SendMessage(CB_GETITEMHEIGHT, (WPARAM)nIndex); }

void CComboBox::Clear() { SendMessage(WM_CLEAR); }
void CComboBox::Copy() { SendMessage(WM_COPY); }
void CComboBox::Cut() { SendMessage(WM_CUT); }
void CComboBox::Paste() { SendMessage(WM_PASTE); }

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) { m_itemDeclined = true; }
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_itemDeclined = true; }

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
  // The flag tells a declined comparison from a real result of 0, which means that the items are
  // equal.
  m_itemDeclined = true;
  return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) { m_itemDeclined = true; }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The base class goes first; a message it takes does not reach the item methods.
  if (CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
  return AfxOfferItemMessage(*this, m_itemDeclined, message, lParam, pResult);
}
