// A list-view control (common control), subclassed so its messages reach the
// object.
#pragma once

#include "platform/win32/cwnd.h"

// After windows.h, which cwnd.h brings in.
#include <commctrl.h>

class CImageList;

class CListCtrl : public CWnd {
 public:
  CListCtrl() = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetItemCount() const;
  // The index of the new item, -1 on failure.
  int InsertItem(const LVITEM* pItem);
  BOOL DeleteAllItems();
  BOOL GetItem(LVITEM* pItem) const;
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  CString GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  UINT GetItemState(int nItem, UINT nMask) const;
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  int GetNextItem(int nItem, int nFlags) const;
  int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  // The size the items need, for nCount items (-1: all).
  CSize ApproximateViewRect(CSize sz = CSize(-1, -1), int nCount = -1) const;
  int GetColumnWidth(int nCol) const;
  BOOL Scroll(CSize size);
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  // The label's edit control while a label is edited, else null (a window
  // of the control's, not one of ours).
  CWnd* EditLabel(int nItem);
  CWnd* GetEditControl() const;
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  BOOL SetBkColor(COLORREF cr);
  BOOL SetTextBkColor(COLORREF cr);
  BOOL SetTextColor(COLORREF cr);
};
