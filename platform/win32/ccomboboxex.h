// An extended combo box (common control: items with image, indent and item
// data), subclassed so its messages reach the object.
#pragma once

#include "platform/win32/cwnd.h"

// After windows.h, which cwnd.h brings in.
#include <commctrl.h>

class CImageList;

class CComboBoxEx : public CWnd {
 public:
  CComboBoxEx() = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The index of the new item, -1 on failure.
  int InsertItem(const COMBOBOXEXITEM* pItem);
  BOOL GetItem(COMBOBOXEXITEM* pItem) const;
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  DWORD_PTR GetItemData(int nIndex) const;
  void ResetContent();
  BOOL GetDroppedState() const;
  void ShowDropDown(BOOL bShowIt = TRUE);
  CImageList* SetImageList(CImageList* pImageList);
  // The combo box inside the control (a window of the control's).
  CWnd* GetComboBoxCtrl() const;
};
