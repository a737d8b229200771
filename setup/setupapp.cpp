#include "setup/setupapp.h"

#include "setup/resource.h"
#include "setup/setupargs.h"

int g_nDialogTemplate = -1;

namespace {
const int kMinimumScreenWidth = 800;
const int kMinimumScreenHeight = 600;
}  // namespace

BEGIN_MESSAGE_MAP(CSetupApp, CWinApp)
END_MESSAGE_MAP()

CSetupApp::CSetupApp() : CWinApp("CorvanelNotes Setup") {}

CSetupApp::~CSetupApp() = default;

bool CSetupApp::IsScreenTooSmall(int width, int height) {
  return width < kMinimumScreenWidth && height < kMinimumScreenHeight;
}

BOOL CSetupApp::InitInstance() {
  g_nDialogTemplate = IDD_EMPTY_POPUP;

  if (IsScreenTooSmall(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
    // No language is chosen yet at this point: the command line is read by
    // the wizard, which is not built on a screen it cannot fit.
    AfxMessageBox("Screen area must be at least \r\n 800*600 pixels", MB_OK);
    return FALSE;
  }

  g_SetupArgs.SetModuleFolder();
  g_SetupArgs.ParseCommandLine();

  // Returning FALSE ends the program without a message loop of its own.
  return FALSE;
}

BOOL CSetupApp::PreTranslateMessage(MSG* pMsg) { return CWinApp::PreTranslateMessage(pMsg); }
