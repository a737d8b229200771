// A dialog box made from a dialog template, modal (DoModal) or modeless
// (Create, CreateIndirect). The object is attached to the dialog window while
// the window is created, so WM_INITDIALOG reaches OnInitDialog and the
// messages of the dialog reach the message map; IDOK and IDCANCEL call OnOK
// and OnCancel, which end the dialog.
//
// DoModal creates the dialog hidden, disables its owner, shows the dialog and
// runs its own message loop (see AfxPreTranslateMessage for what each message
// is offered to before it is dispatched) until EndDialog. EndDialog called in
// OnInitDialog ends it before it is ever shown. When the loop meets WM_QUIT it
// posts it again for the loops further out and ends with IDCANCEL; a dialog
// window destroyed without EndDialog also ends it with IDCANCEL. Modal
// dialogs nest: one may be opened from a handler inside another's loop.
#pragma once

#include <string>

#include "platform/win32/cwnd.h"

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // The template resource (a resource id made with MAKEINTRESOURCE, or a
  // name) and the window the dialog belongs to; null means the main window.
  LPCTSTR m_lpszTemplateName;
  UINT m_nIDHelp;
  CWnd* m_pParentWnd;

  // The result given to EndDialog; -1 when the dialog could not be created.
  virtual INT_PTR DoModal();
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Ends a modal dialog's loop with nResult; hides a modeless dialog (destroy
  // it with DestroyWindow).
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT lpRect) const;

 protected:
  virtual void OnOK();
  virtual void OnCancel();

  DECLARE_MESSAGE_MAP()

 private:
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  void SetTemplateName(LPCTSTR lpszTemplateName);
  BOOL CreateFromTemplate(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndOwner);
  HWND ModalOwner() const;
  void RunModalLoop();

  std::string m_templateNameStorage;
  bool m_bModal = false;
  bool m_bInModalLoop = false;
  bool m_bEndModal = false;
  int m_nModalResult = -1;
};
