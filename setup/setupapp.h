// The application object: the program's start, its one modal run (the
// wizard) and its end.
#pragma once

#include <string>

#include "platform/gui.h"

class CSetupDlg;

class CSetupApp : public CWinApp {
 public:
  // The program's name: the caption of the platform's message boxes, the
  // wizard's title and the product part of the setup engine's key.
  static constexpr const char* kAppName = "CorvanelNotes Setup";

  CSetupApp();
  ~CSetupApp() override;

  // What the program's exit code tells the engine (and a person at a
  // shell): whether the run could hand anything back at all.
  enum ExitCode {
    kExitDone = 0,
    // A value for the engine could not be written: what it would read is
    // an earlier run's.
    kExitHandBackFailed = 3,
    // The wizard's window could not be made (no display, say).
    kExitNoWindow = 4,
    // A data file the wizard cannot work without is missing or damaged.
    kExitSetupFileUnusable = 5,
    // The screen is too small for the wizard, which was never shown.
    kExitScreenTooSmall = 6
  };

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The screen must not be short on both sides at once: 1024 by 480 and
  // 640 by 768 both pass.
  static bool IsScreenTooSmall(int width, int height);

  DECLARE_MESSAGE_MAP()

 protected:
  // The wizard the program runs; a test program runs a variant of it.
  virtual CSetupDlg* NewWizard();

 private:
  // Tells the user in a fixed English box (the failures come before or
  // after any language's texts can be trusted) and sets the exit code.
  void EndWithFailure(int exitCode, const char* message);
  static std::string HandBackMessage();

  int m_nSetupExitCode = kExitDone;
};

extern CSetupApp g_SetupApp;
