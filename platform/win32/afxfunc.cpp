/*
 * Gives the program its message boxes, shared window classes, message-loop step and print-abort
 * flag. A box asked for by resource number loads its string and goes on to the text version, which
 * picks owner and icon. AfxPumpMessage takes one message off the queue and dispatches it only if
 * AfxPreTranslateMessage has not consumed it.
 */
#include "platform/win32/afxfunc.h"

#include <commctrl.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/portable/diag.h"
#include "platform/win32/cdialog.h"
#include "platform/win32/cwinapp.h"
#include "platform/win32/cwnd.h"

namespace {

// A type that names an icon passes unchanged, as do button sets not listed here. MB_YESNO (4)
// becomes 0x24 with the question mark.
UINT WithDefaultIcon(UINT nType) {
  if ((nType & MB_ICONMASK) != 0) return nType;
  switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
      return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return nType | MB_ICONQUESTION;
    default:
      return nType;
  }
}

// The last active popup, so that a box raised while a dialog is open belongs to that dialog. Null,
// when there is no live main window, gives a box without owner.
HWND MessageBoxOwner() {
  CWnd* mainWnd = AfxGetMainWnd();
  HWND hWnd = mainWnd != nullptr ? mainWnd->m_hWnd : nullptr;
  if (hWnd == nullptr || !::IsWindow(hWnd)) return nullptr;
  return ::GetLastActivePopup(hWnd);
}

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  return ::MessageBoxA(MessageBoxOwner(), lpszText != nullptr ? lpszText : "", AfxGetAppName(), WithDefaultIcon(nType));
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  std::vector<char> text(256);
  for (;;) {
    const int length = ::LoadStringA(AfxGetResourceHandle(), nIDPrompt, text.data(), (int)text.size());
    if (length <= 0) {
      REPORT_ERROR("AfxMessageBox: string resource %u not found", nIDPrompt);
      return 0;
    }
    // A string that filled the buffer may have been cut.
    if ((size_t)length + 1 < text.size() || text.size() >= 65536) break;
    // 255 characters in 256 bytes may be a cut string, so it is loaded again into 1024. At 65536
    // the text is taken as it is.
    text.resize(text.size() * 4);
  }
  return AfxMessageBox(text.data(), nType, nIDHelp);
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::mutex registeredLock;
  static std::set<std::string> registered;

  HINSTANCE hInstance = AfxGetInstanceHandle();
  char name[128];
  // The name spells out all the attributes, so equal requests meet in one class.
  std::snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
                static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));

  // Held until the name is stored, so that two threads cannot both try to register the same class.
  std::lock_guard<std::mutex> guard(registeredLock);
  auto found = registered.find(name);
  if (found != registered.end()) return found->c_str();

  WNDCLASSA existing;
  if (!::GetClassInfoA(hInstance, name, &existing)) {
    WNDCLASSA windowClass = {};
    windowClass.style = nClassStyle;
    windowClass.lpfnWndProc = AfxGetAfxWndProc();
    windowClass.hInstance = hInstance;
    windowClass.hIcon = hIcon;
    windowClass.hCursor = hCursor;
    windowClass.hbrBackground = hbrBackground;
    windowClass.lpszClassName = name;
    if (!::RegisterClassA(&windowClass)) {
      REPORT_ERROR("AfxRegisterWndClass: class %s not registered (error %lu)", name, ::GetLastError());
      return nullptr;
    }
  }
  // A set's elements do not move when others are added and none is erased here, so the pointer
  // stays good.
  return registered.insert(name).first->c_str();
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (pMsg == nullptr) return FALSE;
  const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
  if (keyDown && pMsg->hwnd != nullptr) {
    if (CWnd* root = CWnd::FromHandlePermanent(::GetAncestor(pMsg->hwnd, GA_ROOT))) {
      if (root->PreTranslateKeyFirst(pMsg)) return TRUE;
    }
  }
  if (CWnd::WalkPreTranslateTree(nullptr, pMsg)) return TRUE;
  if (CWinApp* app = AfxGetApp()) {
    if (app->PreTranslateMessage(pMsg)) return TRUE;
  }
  // IsDialogMessage dispatches what it handles, so TRUE must keep the caller from dispatching it
  // again. Messages posted to the thread have no window and skip this step.
  if (pMsg->hwnd != nullptr) {
    HWND root = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    if (root != nullptr && dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(root)) != nullptr &&
        ::IsDialogMessageA(root, pMsg))
      return TRUE;
  }
  return FALSE;
}

void AfxInitCommonControls() {
  static std::once_flag once;
  // A failure is reported once and not tried again.
  std::call_once(once, [] {
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES | ICC_USEREX_CLASSES;
    if (!::InitCommonControlsEx(&controls)) REPORT_ERROR("Common controls not registered");
  });
}

BOOL AfxPumpMessage(MSG* pMsg) {
  const BOOL got = ::GetMessageA(pMsg, nullptr, 0, 0);
  if (got == 0) return FALSE;
  // GetMessage fails with -1, which would pass for a message if only 0 were tested.
  if (got == -1) {
    REPORT_ERROR("AfxPumpMessage: GetMessage failed (error %lu)", ::GetLastError());
    return FALSE;
  }
  if (!AfxPreTranslateMessage(pMsg)) {
    ::TranslateMessage(pMsg);
    ::DispatchMessageA(pMsg);
  }
  return TRUE;
}

namespace {
BOOL g_bUserAbort = FALSE;
}

BOOL AfxGetUserAbort() { return g_bUserAbort; }
void AfxSetUserAbort(BOOL bAbort) { g_bUserAbort = bAbort; }
