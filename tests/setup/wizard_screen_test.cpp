// The start-up's screen-size rule: the program refuses a screen only when it
// is both narrower than 800 and lower than 600 pixels. Each run goes on a
// virtual desktop of the size in question. Wine keeps the size of the last
// virtual desktop as the screen's for the rest of its session, so every test
// puts the real size back before it ends; this program runs apart from the
// other window tests for the same reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/setup/setupfolder.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/setupkeylock.h"
#include "tests/setup/wizardprocess.h"
#include "tools/launch/childprocess.h"

namespace {

class ScreenSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_width = ::GetSystemMetrics(SM_CXSCREEN);
    m_height = ::GetSystemMetrics(SM_CYSCREEN);
    DeleteSetupKey();
  }

  void TearDown() override {
    // A desktop of the real size, with a program that ends at once.
    const std::string restore = "explorer.exe /desktop=SetupTestRestore," + std::to_string(m_width) + "x" +
                                std::to_string(m_height) + " C:\\windows\\system32\\rundll32.exe";
    EXPECT_TRUE(RunWithCommandLine(restore, 30000).finished);
    EXPECT_EQ(m_width, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(m_height, ::GetSystemMetrics(SM_CYSCREEN));
    DeleteSetupKey();
  }

  int m_width = 0, m_height = 0;
};

// The refusal hands back as the other failures do: the engine reads that
// this run decided nothing (ProgramStatus 2, not an earlier run's 1) and the
// program ends with its own failure code, never 0.
TEST_F(ScreenSizeTest, AScreenShortOnBothSidesIsRefusedAndEndsAsAFailure) {
  StoreEarlierRun("Setup\\Install", "ProgramStatus", 1);
  CWizardProcess run(SetupExe(), " 2, 1", "SetupSmall,799x599");
  ASSERT_TRUE(run.Started());
  HWND box = run.WaitForWindow("#32770", nullptr);
  ASSERT_NE(nullptr, box);
  // The process waited for is the desktop's explorer: the program's own
  // end is watched through the box's process.
  DWORD programId = 0;
  ::GetWindowThreadProcessId(box, &programId);
  HANDLE program = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, programId);
  ASSERT_NE(nullptr, program);
  char text[200] = "", title[64] = "";
  ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  ::GetWindowTextA(box, title, sizeof title);
  EXPECT_STREQ("Screen area must be at least \r\n 800*600 pixels", text);
  EXPECT_STREQ("CorvanelNotes Setup", title);
  EXPECT_EQ(nullptr, run.WaitForWizard(300));

  // The box belongs to the virtual desktop, where the pointer of this
  // screen does not reach: its OK button is pressed by message.
  ::PostMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(program, 20000));
  DWORD exitCode = 0;
  EXPECT_TRUE(::GetExitCodeProcess(program, &exitCode));
  ::CloseHandle(program);
  EXPECT_EQ(6u, exitCode);
  EXPECT_TRUE(run.WaitForExit(20000));
  EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
}

TEST_F(ScreenSizeTest, AScreenShortOnOneSideShowsTheWizard) {
  struct {
    const char* desktop;
    int width, height;
  } const cases[] = {{"SetupWide,800x599", 800, 599}, {"SetupTall,799x600", 799, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop);
    DeleteSetupKey();
    CWizardProcess run(SetupExe(), " 2, 1", c.desktop);
    ASSERT_TRUE(run.Started());
    HWND wizard = run.WaitForWizard();
    ASSERT_NE(nullptr, wizard);
    RECT client;
    ::GetClientRect(wizard, &client);
    EXPECT_EQ(c.width, client.right);
    EXPECT_EQ(c.height, client.bottom);
    EXPECT_EQ(2u, ReadSetupValue("Setup\\Install", "ProgramStatus").number);
    ::PostMessageA(wizard, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitForExit(20000));
  }
}

}  // namespace
