#include <gtest/gtest.h>

#include "setup/resource.h"
#include "setup/setupapp.h"
#include "setup/setupargs.h"
#include "setup/setuplang.h"

// The application object reads the program's argument record and the
// wizard its language object.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;

TEST(SetupApp, RefusesOnlyAScreenShortOnBothSides) {
  struct {
    int width, height;
    bool tooSmall;
  } const cases[] = {
      {799, 599, true},   {800, 599, false}, {799, 600, false}, {800, 600, false},
      {1024, 480, false}, {640, 768, false}, {640, 480, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSetupApp::IsScreenTooSmall(c.width, c.height), c.tooSmall)
        << c.width << " by " << c.height;
}

// Every code-built dialog of the program (the skinned message box, the
// edit-history drop-down) is made from the one empty popup template and draws
// itself entirely: the window must come up shown, without a frame, caption,
// title or controls of its own, with a taskbar button, and measure the
// template's size in the units of the dialog's own font.
TEST(SetupApp, TheEmptyTemplateMakesABareShownPopup) {
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_EMPTY_POPUP));
  HWND window = dialog.GetSafeHwnd();

  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME), 0);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(window, GW_CHILD), nullptr);
  EXPECT_EQ(GetWindowTextLengthA(window), 0);

  RECT frame, client;
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  EXPECT_EQ(frame.right - frame.left, client.right);  // all of it is client area
  EXPECT_EQ(frame.bottom - frame.top, client.bottom);
  RECT units = {0, 0, 320, 201};
  dialog.MapDialogRect(&units);
  EXPECT_EQ(units.right, client.right);
  EXPECT_EQ(units.bottom, client.bottom);

  dialog.DestroyWindow();
}
