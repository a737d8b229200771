/*
 * Drives a list-view common control by sending LVM_ messages, with small LVITEMA structures built
 * on the stack where a call concerns one field of an item. The items, columns and colours are held
 * by the control. Edit windows and image lists that the control hands back as raw handles are
 * returned as objects through FromHandle, with null when there is none.
 */
#include "platform/win32/clistctrl.h"

#include "platform/win32/afxfunc.h"
#include "platform/win32/cimagelist.h"

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The list-view window class is registered by the common controls library, so this has to come
  // before the window is created.
  AfxInitCommonControls();
  return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }

int CListCtrl::InsertItem(const LVITEM* pItem) {
  return (int)SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem));
}

BOOL CListCtrl::DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }

BOOL CListCtrl::GetItem(LVITEM* pItem) const {
  return (BOOL)SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEMA item = {};
  // The mask limits the request to the item's lParam.
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // A failed lookup returns 0, which a caller can't tell from an item whose stored data is 0.
  if (!SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return (DWORD_PTR)item.lParam;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  item.lParam = (LPARAM)dwData;
  return (BOOL)SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // The control copies at most the buffer's size; grow until the text fits.
  for (int size = 256; size <= 65536; size *= 4) {
    CString text;
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    // The size includes the terminating NUL, so at most size - 1 characters are copied.
    item.cchTextMax = size;
    item.pszText = text.GetBuffer(size);
    const int copied = (int)SendMessage(LVM_GETITEMTEXTA, (WPARAM)nItem, reinterpret_cast<LPARAM>(&item));
    text.ReleaseBuffer(copied);
    // A completely filled buffer may mean truncated text, so it is read again with four times the
    // room. A text of 255 characters fills the 256 buffer and is returned from the 1024 one.
    if (copied < size - 1) return text;
  }
  // Reached when even the 65536 buffer was filled: 65534 characters is the longest text returned,
  // and a longer one gives an empty string rather than a cut one.
  return CString();
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEMA item = {};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszText);
  return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)nItem, reinterpret_cast<LPARAM>(&item));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)nItem, (LPARAM)nMask);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEMA item = {};
  // Only the bits set in nMask change. With LVIS_SELECTED in the mask and nState 0 the item is
  // deselected and keeps its focus state. Index -1 applies the change to all items.
  item.stateMask = nMask;
  item.state = nState;
  return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, reinterpret_cast<LPARAM>(&item));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  // The search excludes nItem itself; -1 starts before the first item, and a result of -1 means no
  // match.
  return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0));
}

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const {
  return (int)SendMessage(LVM_FINDITEMA, (WPARAM)nStart, reinterpret_cast<LPARAM>(pFindInfo));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect) return FALSE;
  // LVM_GETITEMRECT reads the wanted part of the item (an LVIR_ code) from left before overwriting
  // the rectangle, so this must precede the send.
  lpRect->left = (LONG)nCode;
  return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)nItem, reinterpret_cast<LPARAM>(lpRect));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)nItem, MAKELPARAM(bPartialOK, 0));
}

int CListCtrl::GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX); }
int CListCtrl::GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE); }

CSize CListCtrl::ApproximateViewRect(CSize sz, int nCount) const {
  // Width and height go in and come back as 16-bit halves. A count of -1 stands for the items now
  // in the control.
  const DWORD size = (DWORD)SendMessage(LVM_APPROXIMATEVIEWRECT, (WPARAM)nCount, MAKELPARAM(sz.cx, sz.cy));
  return CSize(LOWORD(size), HIWORD(size));
}

int CListCtrl::GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)nCol); }
BOOL CListCtrl::Scroll(CSize size) { return (BOOL)SendMessage(LVM_SCROLL, (WPARAM)size.cx, (LPARAM)size.cy); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  // The comparison function receives the lParam values of two items, not their indexes, with
  // dwData as its third argument. Items therefore need useful data set before sorting.
  return (BOOL)SendMessage(LVM_SORTITEMS, (WPARAM)dwData, reinterpret_cast<LPARAM>(pfnCompare));
}

CWnd* CListCtrl::EditLabel(int nItem) {
  HWND edit = (HWND)SendMessage(LVM_EDITLABELA, (WPARAM)nItem);
  return edit ? CWnd::FromHandle(edit) : nullptr;
}

CWnd* CListCtrl::GetEditControl() const {
  HWND edit = (HWND)SendMessage(LVM_GETEDITCONTROL);
  return edit ? CWnd::FromHandle(edit) : nullptr;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  // A null pImageList removes the current list. The previous one comes back in a wrapper that
  // doesn't own it, so dropping that wrapper destroys nothing.
  HIMAGELIST old = (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)nImageListType,
                                           reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr));
  return old ? CImageList::FromHandle(old) : nullptr;
}

BOOL CListCtrl::SetBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)cr); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
