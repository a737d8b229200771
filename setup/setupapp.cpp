#include "setup/setupapp.h"

#include <memory>
#include <string>

#include "lib/controls/ccdlgtpl.h"
#include "lib/controls/cctoltip.h"
#include "platform/portable/diag.h"
#include "setup/resource.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"

namespace {
const int kMinimumScreenWidth = 800;
const int kMinimumScreenHeight = 600;
// No language is current when the screen is measured (the wizard reads the
// command line, and it is not built on a screen it cannot fit), so the
// refusal speaks English.
const char kSmallScreenText[] = "Screen area must be at least \r\n 800*600 pixels";
}  // namespace

BEGIN_MESSAGE_MAP(CSetupApp, CWinApp)
END_MESSAGE_MAP()

CSetupApp::CSetupApp() : CWinApp(kAppName) {}

CSetupApp::~CSetupApp() = default;

bool CSetupApp::IsScreenTooSmall(int width, int height) {
  return width < kMinimumScreenWidth && height < kMinimumScreenHeight;
}

BOOL CSetupApp::InitInstance() {
  g_nDialogTemplateId = IDD_EMPTY_POPUP;
  m_nSetupExitCode = kExitDone;

  if (IsScreenTooSmall(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
    // The engine reads that this run decided nothing, not what an earlier
    // one left, and the exit code says that the wizard never came up.
    if (!CSetupDlg::SetRegDword("Setup\\install", "ProgramStatus", 2)) {
      EndWithFailure(kExitHandBackFailed, HandBackMessage().c_str());
      return FALSE;
    }
    m_nSetupExitCode = kExitScreenTooSmall;
    AfxMessageBox(kSmallScreenText, MB_OK);
    return FALSE;
  }

  g_SetupArgs.SetModuleFolder();
  std::unique_ptr<CSetupDlg> wizard(NewWizard());
  // The engine learns that the front-end has started and nothing is decided.
  // Without that value it would act on whatever an earlier run left.
  if (!CSetupDlg::SetRegDword("Setup\\install", "ProgramStatus", 2)) {
    wizard.reset();
    EndWithFailure(kExitHandBackFailed, HandBackMessage().c_str());
    return FALSE;
  }
  if (wizard->FileCheck().Failed()) {
    const std::string message = wizard->FileCheck().Message();
    wizard.reset();
    EndWithFailure(kExitSetupFileUnusable, message.c_str());
    return FALSE;
  }

  // What the engine learns of the run comes from the registry, not from the
  // dialog's result; only a wizard that never came up (no display, no
  // window) says so by its result.
  m_pMainWnd = wizard.get();
  const INT_PTR result = wizard->DoModal();
  m_pMainWnd = nullptr;
  // Removes the font files that were added to the system.
  wizard.reset();

  if (result == -1) {
    // Nobody saw anything: no box can show either, the exit code tells.
    REPORT_ERROR("Setup Error : The wizard's window cannot be made");
    m_nSetupExitCode = kExitNoWindow;
  } else if (CSetupDlg::HandBackFailed()) {
    EndWithFailure(kExitHandBackFailed, HandBackMessage().c_str());
  }

  // Returning FALSE ends the program without a message loop of its own.
  return FALSE;
}

int CSetupApp::ExitInstance() {
  CWinApp::ExitInstance();
  return m_nSetupExitCode;
}

void CSetupApp::EndWithFailure(int exitCode, const char* message) {
  m_nSetupExitCode = exitCode;
  // The wizard's window, the main window, posted the quit that ends the
  // program when it went; the box would take it and close unseen.
  MSG quit;
  while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  AfxMessageBox(message, MB_OK | MB_ICONSTOP);
}

std::string CSetupApp::HandBackMessage() {
  return "Setup cannot report to the installer: the registry value " + CSetupDlg::HandBackFailure() +
         " cannot be written under HKEY_LOCAL_MACHINE\\Software\\Tavo\\" + kAppName +
         ".\r\n\r\nThe installation cannot go on. Make sure you may change that registry key, then "
         "start the setup again.";
}

CSetupDlg* CSetupApp::NewWizard() { return new CSetupDlg(); }

BOOL CSetupApp::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      if (g_pToolTip && g_pToolTip->GetSafeHwnd()) g_pToolTip->RelayEvent(pMsg);
      break;
    default:
      break;
  }
  return CWinApp::PreTranslateMessage(pMsg);
}
