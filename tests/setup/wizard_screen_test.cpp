// The start-up's screen-size rule: the program refuses a screen only when it
// is both narrower than 800 and lower than 600 pixels. Each run goes on a
// virtual desktop of the size in question. Wine keeps the size of the last
// virtual desktop as the screen's for the rest of its session, so every test
// puts the real size back before it ends; this program runs apart from the
// other window tests for the same reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "tests/setup/setupfolder.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/setupkeylock.h"
#include "tests/setup/wizardprocess.h"
#include "tools/launch/childprocess.h"

namespace {

// The program started on a virtual desktop of the size. Wine now and then
// starts the program before a new desktop has taken its size (about one run
// in five right after other window tests); the program then reads the
// screen before it, as its full-screen wizard shows. Such a start is made
// again, on a desktop of a new name, so that the test is about the program.
class CScreenRun {
 public:
  // A run that should end with a box waits for a wizard only briefly.
  CScreenRun(const std::string& name, int width, int height, DWORD wizardWaitMs) {
    const int kAttempts = 3;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
      m_run = std::make_unique<CWizardProcess>(
          SetupExe(), " 2, 1",
          name + std::to_string(attempt) + "," + std::to_string(width) + "x" + std::to_string(height));
      if (!m_run->Started()) return;
      // The first window shown is a box or the wizard; a box tells nothing
      // of the size the program read.
      m_first = m_run->WaitForWindow("#32770", nullptr);
      m_wizard = m_first ? m_run->WaitForWizard(wizardWaitMs) : nullptr;
      if (!m_wizard) return;
      RECT client = {};
      ::GetClientRect(m_wizard, &client);
      if ((client.right == width && client.bottom == height) || attempt == kAttempts) return;
    }
  }

  CWizardProcess& Process() { return *m_run; }
  // The first window the program showed, and the wizard once it showed.
  HWND First() const { return m_first; }
  HWND Wizard() const { return m_wizard; }

 private:
  std::unique_ptr<CWizardProcess> m_run;
  HWND m_first = nullptr;
  HWND m_wizard = nullptr;
};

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
  CScreenRun screen("SetupSmall", 799, 599, 1000);
  CWizardProcess& run = screen.Process();
  ASSERT_TRUE(run.Started());
  EXPECT_EQ(nullptr, screen.Wizard());
  HWND box = screen.First();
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
  } const cases[] = {{"SetupWide", 800, 599}, {"SetupTall", 799, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop);
    DeleteSetupKey();
    CScreenRun screen(c.desktop, c.width, c.height, 30000);
    CWizardProcess& run = screen.Process();
    ASSERT_TRUE(run.Started());
    HWND wizard = screen.Wizard();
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
