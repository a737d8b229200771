// The application object: the program's start, its one modal run (the
// wizard) and its end.
#pragma once

#include "platform/gui.h"

class CSetupDlg;

class CSetupApp : public CWinApp {
 public:
  // The program's name: the caption of the platform's message boxes, the
  // wizard's title and the product part of the setup engine's key.
  static constexpr const char* kAppName = "CorvanelNotes Setup";

  CSetupApp();
  ~CSetupApp() override;

  BOOL InitInstance() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The screen must not be short on both sides at once: 1024 by 480 and
  // 640 by 768 both pass.
  static bool IsScreenTooSmall(int width, int height);

  DECLARE_MESSAGE_MAP()

 protected:
  // The wizard the program runs; a test program runs a variant of it.
  virtual CSetupDlg* NewWizard();
};

extern CSetupApp g_SetupApp;
