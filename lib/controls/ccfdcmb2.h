// The inner window of the folder pane: it owns the extended combo box (id
// 100, drop-down list) and turns a choice (Enter, or a pick from the open
// list) into CCWM_FDCOMBO_NOTIFY to its parent. Down opens the list; Up
// does nothing while the list is closed.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include "platform/gui.h"

class CCFDCombo2 : public CWnd {
 public:
  enum { kComboId = 100 };

  CCFDCombo2();
  ~CCFDCombo2() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Appends an entry; the list goes into its item data, still the caller's.
  int AddItem(const char* name, LPITEMIDLIST idList, int icon, int level);
  CComboBoxEx* GetComboBoxEx() const { return m_pCombo; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
  afx_msg void OnChoose();
  DECLARE_MESSAGE_MAP()

 private:
  CComboBoxEx* m_pCombo;
};
