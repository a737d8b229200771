// The folder pane ("Look in") of the library's file dialog: the current
// folder of a file pane in a drop-down list of the shell namespace, with
// the folder's ancestors, the other sub-folders of its top-level ancestor
// and the desktop's other top-level folders, each with its system icon and
// an indent that follows the tree. Picking an entry makes it the file
// pane's folder. A picture button of the owner's can stand in for the
// combo's own drop arrow.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccshlext.h"
#include "platform/gui.h"

class CCButton;
class CCFDCombo2;
class CCFDList;

// One folder on the way from the desktop to the current folder.
struct CCFDPathEntry {
  std::string name;
  LPITEMIDLIST idList;  // relative while climbing, absolute once collected
  int level;
  int icon;
};

class CCFDCombo : public CWnd {
 public:
  enum { kButtonId = 101 };

  // The button (or null) stays the caller's; buttonRect is in the parent's
  // coordinates, all zero for "right after the combo".
  CCFDCombo(CCButton* dropButton, int left, int top, int right, int bottom, COLORREF backColour,
            COLORREF textColour);
  ~CCFDCombo() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetFileList(CCFDList* list) { m_pFileList = list; }
  // Rebuilds the entries for the current folder's absolute list; *outIndex
  // is the current folder's entry. Always 0.
  int BuildFolderList(LPCITEMIDLIST current, int* outIndex);
  void SetCurSel(int index);
  void SetImageList(CImageList* images);
  void ResetList();
  // The entry takes the list; it is freed with the entry.
  void AddItem(const char* name, LPITEMIDLIST idList, int icon, int level);
  void ReserveItems(int count, int bytes);

  CCFDCombo2* GetInner() const { return m_pInner; }
  CComboBoxEx* GetComboBoxEx() const;

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnChoose(WPARAM, LPARAM);
  afx_msg LRESULT OnButtonNotify(WPARAM event, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The display name and open-folder icon of an absolute list.
  void Describe(LPCITEMIDLIST absolute, std::string* name, int* icon);
  void FreeEntries(std::vector<CCFDPathEntry>& entries);

  CCButton* m_pDropButton;
  CCColor m_clrBack;
  CCColor m_clrText;
  CCFDCombo2* m_pInner;
  CCFDList* m_pFileList = nullptr;
  CCShellExt m_shell;
  CRect m_buttonRect;
  CRect m_windowRect;
  std::string m_pathChildName;
  IMalloc* m_pMalloc = nullptr;
  IShellFolder* m_pDesktop = nullptr;
};
