// A standard combo box (class COMBOBOX), subclassed so its messages reach the
// object. Owner-draw combo boxes work as CListBox does: overrides of DrawItem,
// MeasureItem, CompareItem and DeleteItem take what the parent reflects.
#pragma once

#include "platform/win32/cwnd.h"

class CComboBox : public CWnd {
 public:
  CComboBox() = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  DWORD GetEditSel() const;
  BOOL SetEditSel(int nStartChar, int nEndChar);
  BOOL LimitText(int nMaxChars);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  BOOL GetDroppedState() const;
  void ShowDropDown(BOOL bShowIt = TRUE);
  void GetDroppedControlRect(LPRECT lprect) const;
  int GetDroppedWidth() const;
  int SetDroppedWidth(UINT nWidth);

  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  // The text of a list item; empty for a bad index.
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;

  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  // nIndex -1 is the selection field.
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;

  void Clear();
  void Copy();
  void Cut();
  void Paste();

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  bool m_itemDeclined = false;
};
