/*
 * Turns a dialog template into a window tied to a CDialog object and runs it modally or leaves it
 * modeless. Both ways meet in CreateFromTemplate, whose hook attaches the object while the window
 * is being created, so that DialogProc can find it when WM_INITDIALOG comes. DoModal and EndDialog
 * talk through m_bModal, m_bEndModal and m_nModalResult: DoModal resets them before creation,
 * EndDialog sets the last two from a handler, and the loop tests the flag between messages.
 * EndDialog never destroys the window; DoModal does so after its loop.
 */
#include "platform/win32/cdialog.h"

#include <cstring>
#include <vector>

#include "platform/portable/diag.h"
#include "platform/win32/afxfunc.h"
#include "platform/win32/chandlemap.h"
#include "platform/win32/cwinapp.h"
#include "platform/win32/cwndcreatehook.h"
#include "platform/win32/handlerguard.h"
#include "platform/win32/msgmap.h"

namespace {

// The template's style word: after the header of an extended template
// (dlgVer 1, signature 0xFFFF, help id, extended style), first in a plain one.
size_t TemplateStyleOffset(const BYTE* dialogTemplate) {
  // In a plain template these two bytes are the high half of the style. In an extended one 2 + 2 +
  // 4 + 4 bytes come before the style, which gives offset 12.
  WORD signature = 0;
  std::memcpy(&signature, dialogTemplate + sizeof(WORD), sizeof(signature));
  return signature == 0xFFFF ? 3 * sizeof(DWORD) : 0;
}

// Copies the resource because DoModal changes the style in it, and resource memory is not for
// writing. Each step runs only if the one before it worked, so a single test catches any failure.
// The size test also keeps the style read inside the copy: it ends at byte 16 at most, and a
// DLGTEMPLATE has 18.
bool LoadTemplate(LPCTSTR name, std::vector<BYTE>* copy) {
  HINSTANCE hInstance = AfxGetResourceHandle();
  HRSRC resource = ::FindResourceA(hInstance, name, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
  HGLOBAL loaded = resource != nullptr ? ::LoadResource(hInstance, resource) : nullptr;
  const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  const DWORD size = resource != nullptr ? ::SizeofResource(hInstance, resource) : 0;
  if (data == nullptr || size < sizeof(DLGTEMPLATE)) {
    // A numeric id is a small number in a pointer; printing it with %s would read from that
    // address.
    if (IS_INTRESOURCE(name))
      REPORT_ERROR("Dialog: template %u not found", (unsigned)(ULONG_PTR)name);
    else
      REPORT_ERROR("Dialog: template %s not found", name);
    return false;
  }
  // DWORD-aligned, as the dialog manager needs it.
  copy->assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
  return true;
}

}  // namespace

// Both handlers are virtual, so a derived class overrides them without map entries of its own.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() : m_lpszTemplateName(nullptr), m_nIDHelp(0), m_pParentWnd(nullptr) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(nullptr), m_nIDHelp(0), m_pParentWnd(pParentWnd) {
  SetTemplateName(lpszTemplateName);
}

CDialog::~CDialog() {
  // Destroyed here, while the object is still a CDialog, rather than by CWnd.
  if (m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

// Keeps a numeric id as it is and copies a string, so the caller's buffer may go afterwards.
// m_nIDHelp follows a numeric id only; a string or null leaves it unchanged.
void CDialog::SetTemplateName(LPCTSTR lpszTemplateName) {
  if (lpszTemplateName == nullptr || IS_INTRESOURCE(lpszTemplateName)) {
    m_lpszTemplateName = lpszTemplateName;
    if (lpszTemplateName != nullptr) m_nIDHelp = (UINT)(ULONG_PTR)lpszTemplateName;
    return;
  }
  m_templateNameStorage = lpszTemplateName;
  m_lpszTemplateName = m_templateNameStorage.c_str();
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  // Every other message reaches the object through its window procedure.
  if (message != WM_INITDIALOG) return FALSE;
  CDialog* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
  // TRUE lets the dialog manager set the focus itself; FALSE from OnInitDialog means that it has
  // already been set.
  if (dialog == nullptr) return TRUE;
  // An exception must not pass through the system code that called this procedure.
  try {
    return dialog->OnInitDialog();
  } catch (...) {
    AfxReportHandlerException("OnInitDialog", message);
    // Half set up: a modal dialog ends as one that could not be made.
    if (dialog->m_bModal) dialog->EndDialog(-1);
    return FALSE;
  }
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndOwner) {
  if (m_hWnd != nullptr) {
    REPORT_ERROR("Dialog: the object already owns window %p", static_cast<void*>(m_hWnd));
    return FALSE;
  }
  // A template may name common control classes, and creation can fail if they are not registered
  // yet.
  AfxInitCommonControls();
  HWND created = nullptr;
  HWND attached = nullptr;
  DWORD error = 0;
  {
    CWndCreateHook hook(this, nullptr);
    created =
        ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpDialogTemplate, hWndOwner, &CDialog::DialogProc, 0);
    // Read at once, before removing the hook can change the thread's last error.
    error = ::GetLastError();
    attached = hook.AttachedWindow();
  }
  if (created != nullptr) {
    // The hook took another window or none: let go of a wrong one, then attach to the real one by
    // subclassing.
    if (attached != created) {
      REPORT_ERROR("Dialog: window %p was not attached during creation", static_cast<void*>(created));
      if (attached != nullptr && FromHandlePermanent(attached) == this) Detach();
      return SubclassWindow(created);
    }
    return TRUE;
  }
  REPORT_ERROR("Dialog: not created (error %lu)", error);
  // PostNcDestroy is called by hand where the object never got a window or is still attached to
  // it, so that its final cleanup runs. If the object was attached but is no longer in the map,
  // nothing is done here.
  if (attached == nullptr) {
    PostNcDestroy();
  } else if (FromHandlePermanent(attached) == this) {
    Detach();
    PostNcDestroy();
  }
  return FALSE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  SetTemplateName(lpszTemplateName);
  m_pParentWnd = pParentWnd;
  std::vector<BYTE> dialogTemplate;
  if (!LoadTemplate(m_lpszTemplateName, &dialogTemplate)) return FALSE;
  return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(dialogTemplate.data()), pParentWnd);
}

// A null parent leaves the dialog without an owner; only DoModal falls back on the main window.
// The style is not touched, so WS_VISIBLE in the template decides whether the dialog shows at
// once.
BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  if (lpDialogTemplate == nullptr) {
    REPORT_ERROR("Dialog: no template given");
    return FALSE;
  }
  m_pParentWnd = pParentWnd;
  m_bModal = false;
  return CreateFromTemplate(lpDialogTemplate, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr);
}

// Finds the window to disable. For a parent that is a control inside a child view of a frame, the
// climb passes the view and ends at the frame.
HWND CDialog::ModalOwner() const {
  HWND hWnd = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
  if (hWnd == nullptr) {
    // Over whatever the main window shows on top now (another modal dialog).
    CWnd* mainWnd = AfxGetMainWnd();
    hWnd = mainWnd != nullptr && mainWnd != this ? mainWnd->m_hWnd : nullptr;
    if (hWnd != nullptr && ::IsWindow(hWnd)) hWnd = ::GetLastActivePopup(hWnd);
  }
  // A popup cannot be owned by a child window.
  while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  return hWnd != nullptr && ::IsWindow(hWnd) ? hWnd : nullptr;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd != nullptr) {
    REPORT_ERROR("Dialog: DoModal on a dialog that is already open");
    return -1;
  }
  std::vector<BYTE> dialogTemplate;
  if (m_lpszTemplateName == nullptr || !LoadTemplate(m_lpszTemplateName, &dialogTemplate)) {
    if (m_lpszTemplateName == nullptr) REPORT_ERROR("Dialog: DoModal without a template");
    return -1;
  }
  // Shown by the loop, never by the dialog manager: a dialog that ends in
  // OnInitDialog is never seen.
  const size_t styleOffset = TemplateStyleOffset(dialogTemplate.data());
  DWORD style = 0;
  std::memcpy(&style, dialogTemplate.data() + styleOffset, sizeof(style));
  style &= ~(DWORD)WS_VISIBLE;
  std::memcpy(dialogTemplate.data() + styleOffset, &style, sizeof(style));

  HWND hWndOwner = ModalOwner();
  // Remembered so that an owner which was already disabled, perhaps by an outer dialog, stays
  // disabled afterwards.
  const bool disableOwner = hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner);
  if (disableOwner) ::EnableWindow(hWndOwner, FALSE);

  // Must come before creation, since OnInitDialog runs inside it. EndDialog(7) there leaves
  // m_bEndModal true and the result 7, so the loop is skipped and 7 is returned.
  m_bModal = true;
  m_bEndModal = false;
  m_nModalResult = -1;
  if (!CreateFromTemplate(reinterpret_cast<LPCDLGTEMPLATE>(dialogTemplate.data()), hWndOwner)) {
    if (disableOwner) ::EnableWindow(hWndOwner, TRUE);
    m_bModal = false;
    return -1;
  }
  if (!m_bEndModal && m_hWnd != nullptr) {
    ShowWindow(SW_SHOWNORMAL);
    RunModalLoop();
  }

  // Taken now, because nothing of the object is read once DestroyWindow has run.
  const int result = m_nModalResult;
  if (m_hWnd != nullptr)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  // Enabled before the dialog is destroyed: Windows does not activate a disabled window, and
  // another application could come to the front instead.
  if (disableOwner) ::EnableWindow(hWndOwner, TRUE);
  if (hWndOwner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndOwner);
  m_bModal = false;
  if (m_hWnd != nullptr) DestroyWindow();
  return result;
}

// Takes the messages of all the thread's windows, so the others keep painting while the dialog is
// open.
void CDialog::RunModalLoop() {
  m_bInModalLoop = true;
  MSG msg;
  while (!m_bEndModal) {
    // Not a plain BOOL: 0 means WM_QUIT and -1 an error.
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // For the loops further out, and at last the application's.
      ::PostQuitMessage((int)msg.wParam);
      m_nModalResult = IDCANCEL;
      break;
    }
    if (got == -1) {
      REPORT_ERROR("Dialog: GetMessage failed (error %lu)", ::GetLastError());
      m_nModalResult = IDCANCEL;
      break;
    }
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    // A handler may have destroyed the window, and the loop might then wait forever. If EndDialog
    // was called first, its result stands.
    if (m_hWnd == nullptr && !m_bEndModal) {
      REPORT_ERROR("Dialog: the modal dialog window was destroyed without EndDialog");
      m_nModalResult = IDCANCEL;
      break;
    }
  }
  m_bInModalLoop = false;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (m_bModal) {
    // The flag takes effect when the current handler returns to the loop; until then a second call
    // replaces the result.
    m_bEndModal = true;
    // Wakes the loop if it waits for a message.
    if (m_bInModalLoop && m_hWnd != nullptr) ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    return;
  }
  if (m_hWnd != nullptr)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

BOOL CDialog::OnInitDialog() { return TRUE; }
// An override that does not call the base version keeps the dialog open.
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// With a zero last argument, the first one gives the direction: 0 for the next control, 1 for the
// previous.
void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != nullptr && pWndCtrl->m_hWnd != nullptr)
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
// The id is in the low word and DC_HASDEFID in the high word; 0 means no default button.
DWORD CDialog::GetDefID() const { return (DWORD)SendMessage(DM_GETDEFID); }

// Converts dialog units to pixels in place, using the dialog's font, so the window must exist.
// With base units of 8 by 16, a width of 40 becomes 80.
void CDialog::MapDialogRect(LPRECT lpRect) const {
  if (lpRect != nullptr) ::MapDialogRect(m_hWnd, lpRect);
}
