/*
 * Drives the extended combo box of the common controls. Items go through CBEM_ messages with a
 * COMBOBOXEXITEM, while count, selection and drop state use the ordinary CB_ messages, which the
 * control also understands.
 */
#include "platform/win32/ccomboboxex.h"

#include "platform/win32/afxfunc.h"
#include "platform/win32/cimagelist.h"

BOOL CComboBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Comes before the creation because the window class must be registered by then.
  AfxInitCommonControls();
  return CWnd::Create(WC_COMBOBOXEXA, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBoxEx::InsertItem(const COMBOBOXEXITEM* pItem) {
  return (int)SendMessage(CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(pItem));
}

BOOL CComboBoxEx::GetItem(COMBOBOXEXITEM* pItem) const {
  return (BOOL)SendMessage(CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem));
}

int CComboBoxEx::GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
int CComboBoxEx::GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
int CComboBoxEx::SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)nSelect); }

DWORD_PTR CComboBoxEx::GetItemData(int nIndex) const {
  COMBOBOXEXITEMA item = {};
  // The mask names the one field wanted, so the control fills in lParam for the item at iItem.
  item.mask = CBEIF_LPARAM;
  item.iItem = nIndex;
  // A failed query gives 0, which a caller cannot tell from an item whose data is 0.
  if (!SendMessage(CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return (DWORD_PTR)item.lParam;
}

void CComboBoxEx::ResetContent() { SendMessage(CB_RESETCONTENT); }
BOOL CComboBoxEx::GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
void CComboBoxEx::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }

CImageList* CComboBoxEx::SetImageList(CImageList* pImageList) {
  // A null pImageList takes the images away. The reply is the list used before, null if there was
  // none.
  HIMAGELIST old = (HIMAGELIST)SendMessage(CBEM_SETIMAGELIST, 0,
                                           reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr));
  return old ? CImageList::FromHandle(old) : nullptr;
}

CWnd* CComboBoxEx::GetComboBoxCtrl() const {
  HWND combo = (HWND)SendMessage(CBEM_GETCOMBOCONTROL);
  return combo ? CWnd::FromHandle(combo) : nullptr;
}
