// The setup program as the engine starts it, with one difference: once the
// wizard is shown in the mode of its command line, it switches to the
// setup-type page, which no command, key or timer of the wizard leads to.
// The tests copy it beside the data files as Setup.exe, so that it reads
// the same profile and data files as the program.
#include <memory>

#include "lib/controls/ccdlgtpl.h"
#include "setup/resource.h"
#include "setup/setupapp.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setuplang.h"

namespace {

class CSetupTypeProbeDlg : public CSetupDlg {
 public:
  BOOL OnInitDialog() override {
    CSetupDlg::OnInitDialog();
    ShowPageAndFocus(kSetupTypePage, 0);
    return FALSE;
  }
};

class CSetupTypeProbeApp : public CSetupApp {
 public:
  // The program's start (setupapp.cpp) with the probe's wizard.
  BOOL InitInstance() override {
    g_nDialogTemplateId = IDD_EMPTY_POPUP;
    g_SetupArgs.SetModuleFolder();
    std::unique_ptr<CSetupDlg> wizard(new CSetupTypeProbeDlg());
    CSetupDlg::SetRegDword("Setup\\install", "ProgramStatus", 2);
    m_pMainWnd = wizard.get();
    wizard->DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
  }
};

}  // namespace

// The program's globals, in the order of setup/globals.cpp.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;
CSetupTypeProbeApp g_ProbeApp;
