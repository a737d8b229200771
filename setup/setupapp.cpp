#include "setup/setupapp.h"

#include <memory>

#include "lib/controls/ccdlgtpl.h"
#include "lib/controls/cctoltip.h"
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

  if (IsScreenTooSmall(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
    AfxMessageBox(kSmallScreenText, MB_OK);
    return FALSE;
  }

  g_SetupArgs.SetModuleFolder();
  std::unique_ptr<CSetupDlg> wizard(NewWizard());
  // The engine learns that the front-end has started and nothing is decided.
  CSetupDlg::SetRegDword("Setup\\install", "ProgramStatus", 2);

  // What the engine learns of the run comes from the registry, not from the
  // dialog's result.
  m_pMainWnd = wizard.get();
  wizard->DoModal();
  m_pMainWnd = nullptr;
  // Removes the font files that were added to the system.
  wizard.reset();

  // Returning FALSE ends the program without a message loop of its own.
  return FALSE;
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
