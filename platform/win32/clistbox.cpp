/*
 * Drives a LISTBOX window by turning calls into LB_ messages, whose results, including LB_ERR,
 * mostly go back to the caller unchanged. The item texts, selection and item data live in the
 * control, not in the object. Owner-draw messages travel the other way: OnChildNotify passes them
 * to the virtual item methods, and m_itemDeclined records whether the base version ran, in which
 * case the message is left to the parent.
 */
#include "platform/win32/clistbox.h"

#include "platform/win32/citemnotify.h"

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
int CListBox::GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
int CListBox::SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)nSelect); }
int CListBox::GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, (WPARAM)nIndex); }
// Unlike the neighbouring messages, LB_SETSEL takes the flag in wParam and the index in lParam. It
// is for multiple-selection boxes, where index -1 applies the flag to all items.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return (int)SendMessage(LB_SETSEL, bSelect, nIndex); }
int CListBox::GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  if (rgIndex == nullptr || nMaxItems <= 0) return 0;
  return (int)SendMessage(LB_GETSELITEMS, (WPARAM)nMaxItems, reinterpret_cast<LPARAM>(rgIndex));
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  // Both indexes share one LPARAM as 16-bit halves, so they must lie between 0 and 65535.
  return (int)SendMessage(LB_SELITEMRANGE, bSelect, MAKELPARAM(nFirstItem, nLastItem));
}

int CListBox::GetCaretIndex() const { return (int)SendMessage(LB_GETCARETINDEX); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
  return (int)SendMessage(LB_SETCARETINDEX, (WPARAM)nIndex, bScroll);
}
int CListBox::GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
int CListBox::SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)nIndex); }
int CListBox::GetHorizontalExtent() const { return (int)SendMessage(LB_GETHORIZONTALEXTENT); }
void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, (WPARAM)cxExtent); }
void CListBox::SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, (WPARAM)cxWidth); }

BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops) {
  return (BOOL)SendMessage(LB_SETTABSTOPS, (WPARAM)nTabStops, reinterpret_cast<LPARAM>(rgTabStops));
}

int CListBox::AddString(LPCTSTR lpszItem) {
  return (int)SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem));
}

// Index -1 appends. The string goes exactly where asked even in a sorted box, whereas AddString
// lets the control pick the place.
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
  return (int)SendMessage(LB_INSERTSTRING, (WPARAM)nIndex, reinterpret_cast<LPARAM>(lpszItem));
}

int CListBox::DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

// Matches by prefix, ignoring case. The search begins after nStartAfter and wraps round to the
// top; -1 searches the whole list from the first item.
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
  return (int)SendMessage(LB_FINDSTRING, (WPARAM)nStartAfter, reinterpret_cast<LPARAM>(lpszItem));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return (int)SendMessage(LB_FINDSTRINGEXACT, (WPARAM)nIndexStart, reinterpret_cast<LPARAM>(lpszFind));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
  return (int)SendMessage(LB_SELECTSTRING, (WPARAM)nStartAfter, reinterpret_cast<LPARAM>(lpszItem));
}

void CListBox::GetText(int nIndex, CString& rString) const {
  // Emptied before the index is checked, so a bad one can't leave the caller's old text in place.
  rString.Empty();
  const int length = GetTextLen(nIndex);
  if (length == LB_ERR || length < 0) return;
  LPTSTR buffer = rString.GetBuffer(length);
  const int copied = (int)SendMessage(LB_GETTEXT, (WPARAM)nIndex, reinterpret_cast<LPARAM>(buffer));
  // A failed copy gives LB_ERR, which is -1. It is turned into length 0 here, so the string ends
  // up empty rather than taking a negative length.
  rString.ReleaseBuffer(copied >= 0 && copied <= length ? copied : 0);
}

int CListBox::GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)nIndex); }
DWORD_PTR CListBox::GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)nIndex); }

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return (int)SendMessage(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
}

// Shares the one data slot per item with GetItemData. An LB_ERR result appears here as a pointer
// with all bits set, not as null.
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) {
  return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (lpRect == nullptr) return LB_ERR;
  return (int)SendMessage(LB_GETITEMRECT, (WPARAM)nIndex, reinterpret_cast<LPARAM>(lpRect));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  // The height travels in the low word. The index matters only for a box with variable item
  // heights; otherwise it should be 0.
  return (int)SendMessage(LB_SETITEMHEIGHT, (WPARAM)nIndex, MAKELPARAM(cyItemHeight, 0));
}

int CListBox::GetItemHeight(int nIndex) const { return (int)SendMessage(LB_GETITEMHEIGHT, (WPARAM)nIndex); }

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  const DWORD result = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  // The high word is the outside flag and the low word the index: 0x00010003 means that item 3 is
  // nearest but pt lies outside.
  bOutside = HIWORD(result) != 0;
  return LOWORD(result);
}

// Setting the flag is how the base version declines. An override that calls it therefore also
// sends the message on to the parent.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) { m_itemDeclined = true; }
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_itemDeclined = true; }

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
  m_itemDeclined = true;
  // The value is never used: with the flag set, AfxOfferItemMessage returns before it stores a
  // result.
  return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT) { m_itemDeclined = true; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The base class goes first, and a message it handles does not reach the item methods. Otherwise
  // AfxOfferItemMessage clears m_itemDeclined, calls the matching method and returns TRUE only if
  // the flag is still false.
  if (CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
  return AfxOfferItemMessage(*this, m_itemDeclined, message, lParam, pResult);
}
