/*
 * Runs a program from its entry to its exit code around one registered application object. The
 * constructor of that object stores it in g_application; WinMain then calls AfxWinMain, which sets
 * up the members, runs the two initialisation steps and enters Run. Run alternates between idle
 * work and messages until WM_QUIT arrives, and ExitInstance supplies the exit code. The profile
 * methods open a CProfileFile on m_pszProfileName for each call, and the resource methods load
 * from the program's module or, for standard images, from the system.
 */
#include "platform/win32/cwinapp.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/portable/diag.h"
#include "platform/win32/afxfunc.h"
#include "platform/win32/chandlemap.h"
#include "platform/win32/cprofilefile.h"
#include "platform/win32/cwnd.h"
#include "platform/win32/handlerguard.h"
#include "platform/win32/msgmap.h"

namespace {

// Set by the first CWinApp constructed and cleared by that object's destructor; the global Afx
// functions below read it and cope with null.
CWinApp* g_application = nullptr;

// The folder-less, extension-less name of the running program.
std::string ProgramBaseName(HINSTANCE hInstance) {
  // A full buffer means the path may have been cut off, so the size doubles from 260 and the call
  // is repeated. The last attempt uses 33280 characters, the first size in that series not below
  // 32768.
  std::vector<char> path(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(hInstance, path.data(), (DWORD)path.size());
    if (length == 0) return std::string();
    if (length < path.size()) break;
    if (path.size() >= 32768) return std::string();
    path.resize(path.size() * 2);
  }
  std::string name(path.data());
  // "C:\Tools\Edit.exe" becomes "Edit.exe" here and "Edit" below. Just the last extension goes, so
  // "a.b.exe" gives "a.b", and a dot in first place is kept.
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// Messages that come by themselves while a program is idle and must not end
// its idle time.
bool IsIdleMessage(const MSG& msg) { return msg.message != WM_PAINT && msg.message != 0x0118 /* WM_SYSTIMER */; }

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(nullptr),
      m_pszExeName(nullptr),
      m_pszProfileName(nullptr),
      m_pMainWnd(nullptr) {
  // The same pointer goes into the public and the owned member; the destructor compares the two to
  // see whether the program has replaced the string since.
  if (lpszAppName != nullptr) m_pszAppName = m_ownedAppName = DuplicateString(lpszAppName);
  if (g_application != nullptr) {
    REPORT_ERROR("CWinApp: a second application object; the first one stays the application");
    return;
  }
  g_application = this;
}

CWinApp::~CWinApp() {
  // A second application object was never registered, so its end must not clear the pointer to the
  // first.
  if (g_application == this) g_application = nullptr;
  if (m_hDevMode != nullptr) ::GlobalFree(m_hDevMode);
  if (m_hDevNames != nullptr) ::GlobalFree(m_hDevNames);
  FreeOwnedString(m_pszAppName, m_ownedAppName);
  FreeOwnedString(m_pszExeName, m_ownedExeName);
  FreeOwnedString(m_pszProfileName, m_ownedProfileName);
}

LPTSTR CWinApp::DuplicateString(const char* text) {
  const size_t length = std::strlen(text);
  LPTSTR copy = static_cast<LPTSTR>(std::malloc(length + 1));
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}

void CWinApp::FreeOwnedString(LPCTSTR current, LPTSTR owned) {
  // A string the program put in place (or freed and replaced) is its own.
  if (owned != nullptr && current == owned) std::free(owned);
}

// Runs after the constructors of the derived application class, so a name set there is kept and
// just the missing ones are filled in. For a program "Edit.exe" the defaults are "Edit" for both
// names and "Edit.INI" for the profile.
void CWinApp::SetUpFromEntry(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow) {
  m_hInstance = hInstance;
  m_nExitCode = 0;
  m_lpCmdLine = lpCmdLine;
  m_nCmdShow = nCmdShow;
  const std::string exeName = ProgramBaseName(hInstance);
  if (m_pszExeName == nullptr) m_pszExeName = m_ownedExeName = DuplicateString(exeName.c_str());
  if (m_pszAppName == nullptr) m_pszAppName = m_ownedAppName = DuplicateString(exeName.c_str());
  if (m_pszProfileName == nullptr) m_pszProfileName = m_ownedProfileName = DuplicateString((exeName + ".INI").c_str());
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

// While idle is true and the queue is empty, OnIdle is called with 0, 1, 2 and so on until it
// returns FALSE. Then GetMessage blocks until something arrives, and the inner loop drains the
// queue before idle work is considered again.
int CWinApp::Run() {
  MSG msg;
  LONG idleCount = 0;
  bool idle = true;
  for (;;) {
    while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      // A return of 0 means WM_QUIT and -1 means failure; testing the value as a plain boolean
      // would dispatch an unfilled message on failure.
      const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
      if (got == 0) {
        m_nExitCode = (int)msg.wParam;
        return ExitInstance();
      }
      if (got == -1) {
        REPORT_ERROR("CWinApp::Run: GetMessage failed (error %lu)", ::GetLastError());
        m_nExitCode = -1;
        return ExitInstance();
      }
      if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
      // Tested after the dispatch, on the local copy of the message. A paint or system timer
      // message does not restart idle work, since idle work that itself causes painting would
      // otherwise keep the loop busy without end.
      if (IsIdleMessage(msg)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
}

int CWinApp::ExitInstance() { return m_nExitCode; }

// Temporary wrappers die here, so a pointer from CWnd::FromHandle must not be kept beyond the
// current message. An override that does not call this version leaves them to pile up.
BOOL CWinApp::OnIdle(LONG) {
  AfxDeleteTemporaryObjects();
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWinApp::PumpMessage() {
  MSG msg;
  if (AfxPumpMessage(&msg)) return TRUE;
  // FALSE from AfxPumpMessage does not by itself mean WM_QUIT, so the message is checked before
  // its wParam is taken as the exit code.
  if (msg.message == WM_QUIT) m_nExitCode = (int)msg.wParam;
  return FALSE;
}

// The handles placed in pPrintDlg stay owned by this object. The next successful call frees them,
// so a caller must not free them or go on using those of an earlier call.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
  if (pPrintDlg == nullptr) return FALSE;
  PRINTDLGA query = {};
  query.lStructSize = sizeof(query);
  // PD_RETURNDEFAULT fetches the default printer's data without showing a dialog, and needs both
  // handles null on entry, as the zeroed structure has them.
  query.Flags = PD_RETURNDEFAULT;
  if (!::PrintDlgA(&query) || query.hDevNames == nullptr) {
    REPORT_ERROR("CWinApp: no default printer (error %lu)", ::CommDlgExtendedError());
    if (query.hDevMode != nullptr) ::GlobalFree(query.hDevMode);
    if (query.hDevNames != nullptr) ::GlobalFree(query.hDevNames);
    return FALSE;
  }
  // The old handles are freed after the new lookup has succeeded, so a failed lookup leaves the
  // previous ones valid.
  if (m_hDevMode != nullptr) ::GlobalFree(m_hDevMode);
  if (m_hDevNames != nullptr) ::GlobalFree(m_hDevNames);
  m_hDevMode = query.hDevMode;
  m_hDevNames = query.hDevNames;
  pPrintDlg->hDevMode = m_hDevMode;
  pPrintDlg->hDevNames = m_hDevNames;
  return TRUE;
}

CWnd* CWinApp::GetMainWnd() { return m_pMainWnd; }

// ---------------------------------------------------------------------------
// Profile

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  UINT value = 0;
  // A negative default survives the unsigned return type: -1 comes back as 4294967295 and is -1
  // again once stored in an int.
  if (!CProfileFile(m_pszProfileName).ReadInt(lpszSection, lpszEntry, &value)) return (UINT)nDefault;
  return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  return CProfileFile(m_pszProfileName).WriteInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  std::string value;
  // The default travels with the request, so no separate branch for a missing entry is needed
  // here.
  CProfileFile(m_pszProfileName).ReadString(lpszSection, lpszEntry, lpszDefault, &value);
  return CString(value.c_str(), (int)value.size());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  return CProfileFile(m_pszProfileName).WriteString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  if (ppData == nullptr || pBytes == nullptr) {
    REPORT_ERROR("CWinApp::GetProfileBinary: no place for the data");
    return FALSE;
  }
  *ppData = nullptr;
  *pBytes = 0;
  std::vector<BYTE> data;
  // The outputs were cleared before this read, so a failure leaves a null pointer and a count of
  // 0.
  if (!CProfileFile(m_pszProfileName).ReadBinary(lpszSection, lpszEntry, &data)) return FALSE;
  *ppData = new BYTE[data.size()];
  std::memcpy(*ppData, data.data(), data.size());
  *pBytes = (UINT)data.size();
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  return CProfileFile(m_pszProfileName).WriteBinary(lpszSection, lpszEntry, pData, nBytes);
}

// ---------------------------------------------------------------------------
// Resources

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
  return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}
// The identifier travels inside the pointer itself, so it has to fit in 16 bits.
HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }
// A null module selects the icons predefined by the system instead of the program's resources.
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
  return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCEA(nIDResource)); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }

// ---------------------------------------------------------------------------
// Globals and the program entry

CWinApp* AfxGetApp() { return g_application; }

CWnd* AfxGetMainWnd() { return g_application != nullptr ? g_application->GetMainWnd() : nullptr; }

LPCTSTR AfxGetAppName() {
  // Gives an empty string rather than null, because CWnd::MessageBox uses it as a caption and
  // Windows replaces a null caption with its own "Error".
  return g_application != nullptr && g_application->m_pszAppName != nullptr ? g_application->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle() {
  // Before SetUpFromEntry has run, as in constructors of global objects, m_hInstance is still null
  // and the module of the executable is used.
  if (g_application != nullptr && g_application->m_hInstance != nullptr) return g_application->m_hInstance;
  return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    REPORT_ERROR("Program start: the program defines no application object");
    return -1;
  }
  try {
    app->SetUpFromEntry(hInstance, lpCmdLine, nCmdShow);
    // InitInstance is skipped when InitApplication fails, and Run is skipped when either does.
    if (!app->InitApplication() || !app->InitInstance()) {
      // Destroying the main window posts WM_QUIT, but no loop reads it on this path; the exit code
      // comes straight from ExitInstance.
      if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) app->m_pMainWnd->DestroyWindow();
      return app->ExitInstance();
    }
    return app->Run();
  } catch (...) {
    // The program ends with a failure code rather than a crash.
    AfxReportHandlerException("Application", WM_NULL);
    // This path returns without calling ExitInstance.
    return -1;
  }
}

// In this file, with the application object's constructor: a program that
// defines an application object links this entry with it.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
