// The setup program as the engine starts it, with one difference: once the
// wizard is shown in the mode of its command line, it switches to the
// setup-type page, which no command, key or timer of the wizard leads to.
// The tests copy it beside the data files as Setup.exe, so that it reads
// the same profile and data files as the program.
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

// The program's start with the probe's wizard.
class CSetupTypeProbeApp : public CSetupApp {
 protected:
  CSetupDlg* NewWizard() override { return new CSetupTypeProbeDlg(); }
};

}  // namespace

// The program's globals, in the order of setup/globals.cpp.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;
CSetupTypeProbeApp g_ProbeApp;
