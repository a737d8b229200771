// The library's own Open/Save dialog over the shell namespace, used in place
// of the system's common file dialog. It is a modal dialog on the program's
// empty popup template whose controls it makes in code: the "Look in"
// folder pane, back, up and new-folder picture buttons, the file pane, the
// labels and the Open or Save and Cancel buttons. It shows its texts in the
// current language (Persian-script texts in the library's code), asks
// before a file is overwritten in Save mode, and remembers the folder it
// was left in as "CurPath" in its profile section.
//
// A derived dialog may build its own controls (CreateControls), show the
// messages its own way (MessageBox) and follow the back and up states.
#pragma once

#include <windows.h>

#include <string>

#include "lib/foundation/cccolor.h"
#include "platform/gui.h"

class CCBmp;
class CCButton;
class CCEdit;
class CCFDCombo;
class CCFDList;
class CCImagePart;
class CCStatic;
class CCSuperCollect;

class CCFileDlg : public CDialog {
 public:
  enum {
    kBackId = 110,
    kUpId = 111,
    kNewFolderId = 112,
    kFileListId = 113,
    kFolderComboId = 116,
    kNameEditId = 117,
    kTypeEditId = 118,
    kCancelId = 119,
    kOkId = 120,
    kResultSize = 900
  };

  // The strings are held by pointer: the caller keeps them alive. Without
  // a filter collection the dialog makes its own with "All Files( *.* )".
  CCFileDlg(CWnd* parent, UINT templateId, const char* initialFolder, CCSuperCollect* filters, int openMode,
            int language, const char* skinFile, int cellWidth, int cellHeight, const char* title,
            const char* profileSection);
  ~CCFileDlg() override;

  // The file pane's folder when the dialog ended, with a trailing
  // backslash; out holds at least 260 bytes.
  void GetPathName(char* out) const;
  // The path the dialog ended with; out holds at least kResultSize bytes.
  void GetResultPath(char* out) const;
  void LoadLastFolder();
  void ReturnToLastFolder();

  BOOL PreTranslateMessage(MSG* msg) override;

  // The panes, for owners and tests.
  CCFDList* GetFileList() const { return m_pFilePane; }
  CCFDCombo* GetFolderCombo() const { return m_pFolderPane; }

 protected:
  virtual void CreateControls();
  // The platform's message box; type 0 Yes/No/Cancel, 1 Yes/No, 2
  // OK/Cancel, 3 and 4 OK. The button pressed (IDYES, IDNO, ...).
  virtual int MessageBox(const char* text, int type);
  virtual void OnBackStateChanged(BOOL /*enabled*/) {}
  virtual void OnUpStateChanged(BOOL /*enabled*/) {}
  virtual void SetLanguageTexts(int language);

  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg LRESULT OnButtonNotify(WPARAM event, LPARAM button);
  afx_msg LRESULT OnEditNotify(WPARAM event, LPARAM edit);
  afx_msg LRESULT OnListNotify(WPARAM event, LPARAM);
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

  // What the user typed as the file name: a path, "..", a drive, a
  // wildcard pattern or a name in the current folder. 1 when it names the
  // file to end with (GetResultPath), 0 when the dialog stays (it went to a
  // folder, took a pattern, or the user declined or was told the path is
  // bad).
  int ResolveTypedName(const char* typed);
  // ResolveTypedName, and on acceptance the dialog ends with IDOK.
  BOOL AcceptTypedName(const char* typed);

  // The profile section that "CurPath" lives in.
  void SetProfileSection(const char* section) { m_pszProfileSection = section; }
  int GetLanguage() const { return m_nLanguage; }
  const char* GetOkCaption() const { return m_pszOkCaption; }
  const char* GetCancelCaption() const { return m_pszCancelCaption; }

  // Owned; a derived CreateControls fills those it uses.
  CCButton* m_pBackButton = nullptr;
  CCButton* m_pCancelButton = nullptr;
  CCButton* m_pNewFolderButton = nullptr;
  CCButton* m_pOkButton = nullptr;
  CCButton* m_pUpButton = nullptr;
  CCEdit* m_pNameEdit = nullptr;
  CCEdit* m_pTypeEdit = nullptr;
  CCFDCombo* m_pFolderPane = nullptr;
  CCFDList* m_pFilePane = nullptr;
  CCStatic* m_pNameLabel = nullptr;
  CCStatic* m_pTypeLabel = nullptr;
  CCStatic* m_pLookInLabel = nullptr;

 private:
  void OnFileChosen();
  // lastFolder becomes resultPath up to its last backslash.
  void RememberFolder();
  void EndWith(const char* resultPath);
  bool StoreResult(const std::string& path);
  // The name box, when there is one, shows text and takes the focus.
  void ShowInNameBox(const std::string& text);
  void WriteLastFolder();
  CCButton* ButtonOf(LPARAM sender) const;

  int m_bOwnsFilters = 0;
  int m_bOpenMode;
  CCBmp* m_pSkin = nullptr;
  CCImagePart* m_pSkinParts[9] = {};
  int m_nLanguage;
  CCSuperCollect* m_pFilters;
  char m_resultPath[kResultSize] = "";
  char m_lastFolder[kResultSize] = "";
  int m_nCellWidth;
  int m_nCellHeight;
  const char* m_pszSkinFile;
  const char* m_pszBadPath = nullptr;
  const char* m_pszCancelCaption = nullptr;
  const char* m_pszInitialFolder;
  const char* m_pszTitle;
  const char* m_pszNameLabel = nullptr;
  const char* m_pszTypeLabel = nullptr;
  const char* m_pszOverwrite = nullptr;
  const char* m_pszFolderLabel = nullptr;
  const char* m_pszProfileSection;
  const char* m_pszOkCaption = nullptr;
};
