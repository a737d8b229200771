// The file pane of the library's file dialog: a child window hosting a
// list-view control (id 100) that shows one folder of the shell namespace
// with the shell's names and system icons. It walks the namespace through
// the shell's folder objects and identifier lists, keeps a history of the
// folders left, creates, renames and deletes items through the shell, shows
// the shell's context menu, filters files by wildcard patterns and tells
// listener windows what happened with CCWM_FDLIST_NOTIFY (lParam: the pane).
//
// It can scroll with two external scroll bars of the library instead of the
// control's own: the control is then made larger than the pane by the
// system's scroll-bar sizes so that its own bars fall outside, and the pane
// keeps the external ones in step.
//
// Identifier lists come from and go back to the shell's task allocator; the
// object holding a list or a folder reference owns it.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccshlext.h"
#include "platform/gui.h"

class CCEdit;
class CCFDCombo;
class CCSuperScrollBar;

// wParam of CCWM_FDLIST_NOTIFY.
enum CCFDListEvent {
  fdFileChosen = 1,  // a file was opened; GetChosenPath has its path
  fdBackOn = 2,      // a folder was pushed on the history
  fdBackOff = 3,     // the history is empty (also once at creation)
  fdUpOn = 4,        // a fill finished and the folder has a parent
  fdUpOff = 5        // a fill finished at the desktop
};

// The record behind each list item (its item data).
struct CCFDItemData {
  LPITEMIDLIST idList;  // relative to the current folder, owned
  int isFile;           // 0 for folders
};

// One folder to go back to.
struct CCFDHistoryEntry {
  LPITEMIDLIST idList;   // absolute, owned
  IShellFolder* folder;  // a reference of the entry's own
};

class CCFDList : public CWnd {
 public:
  enum { kListId = 100, kPathSize = MAX_PATH };
  enum ViewMode { vmList = 0, vmReport = 1, vmIcons = 2, vmSmallIcons = 3 };

  // The two bars are given together or not at all; they stay the caller's.
  CCFDList(int showFiles, int viewMode, CCSuperScrollBar* hBar, CCSuperScrollBar* vBar, COLORREF backColour,
           COLORREF textColour);
  ~CCFDList() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int AddInform(CWnd* window) { return m_listeners.Add(window, 0); }
  // Linked before the first fill, which hands it the icons; null unlinks.
  void SetFolderCombo(CCFDCombo* combo) { m_pCombo = combo; }
  // The box that shows the name of the file the user selects; may be null.
  void SetNameEdit(CCEdit* edit) { m_pNameEdit = edit; }
  int GetShowFiles() const { return m_bShowFiles; }

  // Copy the path into a buffer of at least kPathSize bytes.
  void GetCurrentPath(char* out) const;
  void GetChosenPath(char* out) const;
  // The part of the chosen path after its last backslash.
  void GetChosenFileName(char* out) const;

  // Makes the folder of a path (at most kPathSize - 1 characters) current,
  // as far as its segments parse; 0 and nothing changed when the first does
  // not, a folder does not open or the path is too long.
  int GoToPath(const char* path, BOOL refill);
  // Pushes the history and makes the absolute list (the caller's) current.
  int SetFolder(LPCITEMIDLIST idList);
  // False when a listener deleted the pane as it heard of the history.
  bool PushHistory();
  int GoBack();
  void GoUp();
  int NewFolder();
  int SetFilter(const char* text, BOOL fromDescription);
  int MatchFilter(const char* name) const;
  int OpenSelectedFolder();
  // 1 a folder whose name begins like name's stem, 0 a file of that name
  // (its path in out, kPathSize bytes), 2 nothing.
  short FindByName(const char* name, char* out);
  int FillList(int showFiles);

  // The hosted control and the state the tests and owners look at.
  CListCtrl* GetListCtrl() const { return m_pList; }
  LPCITEMIDLIST GetCurrentIdList() const { return m_pidlCurrent; }
  int IsAtDesktop() const { return m_bAtDesktop; }
  size_t GetHistoryDepth() const { return m_history.size(); }
  const std::vector<std::string>& GetPatterns() const { return m_patterns; }
  int GetScrollPosition() const { return m_nScrollPos; }
  int GetScrollCount() const { return m_nScrollCount; }
  int GetItemsPerLine() const { return m_nItemsPerLine; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnScrollNotify(WPARAM code, LPARAM bar);
  afx_msg void OnDblClk(NMHDR* header, LRESULT* result);
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnRClick(NMHDR* header, LRESULT* result);
  afx_msg void OnKeyDown(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the pane: the caller touches nothing of
  // it again.
  bool Inform(UINT event);
  // Lays the external bars out for the items the list holds; called once
  // after a filling or an insertion, never per item of a folder.
  void LayoutBars();
  void ScrollHorz(UINT code);
  void ScrollVert(UINT code);
  // One step of the external bars in pixels: a column in list mode, else
  // the height of the top visible item.
  CSize StepSize(bool vertical) const;
  void ClearItems();
  void FreeHistory();
  // The current folder becomes folder (its reference passes to the pane)
  // and a copy of idList the current list; the old ones are let go.
  void ReplaceCurrent(IShellFolder* folder, LPITEMIDLIST idList);
  void OpenItem();
  int SelectedItem() const;
  CCFDItemData* RecordOf(int item) const;
  // A display name of an item of folder, "" when the shell gives none.
  std::string NameOf(IShellFolder* folder, LPCITEMIDLIST idList, DWORD flags);
  bool IsEditingLabel() const;
  void DeleteSelected();
  static int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM pane);
  // Copies text into one of the kPathSize buffers; false (nothing changed)
  // when it does not fit.
  static bool StorePath(char* buffer, const std::string& text, const char* what);

  int m_bAtDesktop = 1;
  int m_bShowFiles;
  int m_bImageListsSet = 0;
  CCInformList m_listeners;
  CCColor m_clrBack;
  CCColor m_clrText;
  CCFDCombo* m_pCombo = nullptr;
  int m_nViewMode;
  std::vector<CCFDHistoryEntry> m_history;
  CCShellExt m_shell;
  CCEdit* m_pNameEdit = nullptr;
  char m_chosenPath[kPathSize] = "";
  char m_currentPath[kPathSize] = "";
  CImageList m_largeImages;
  CImageList m_smallImages;
  std::vector<std::string> m_patterns;
  CListCtrl* m_pList;
  CRect m_paneRect;
  CCSuperScrollBar* m_pHBar;
  CCSuperScrollBar* m_pVBar;
  CSize m_viewSize;
  int m_nScrollPos = 0;
  int m_nScrollCount = 0;
  int m_nItemsPerLine = 1;
  int m_nVScrollWidth;
  int m_nHScrollHeight;
  IMalloc* m_pMalloc = nullptr;
  IShellFolder* m_pFolder = nullptr;
  LPITEMIDLIST m_pidlCurrent = nullptr;
};
