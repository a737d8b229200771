// How the program ends when it cannot do its work, as the setup engine and a
// person at a shell meet it: a run that cannot hand its answer back, or that
// cannot show a window, never ends as a success, and what the engine reads
// in the registry afterwards is never taken for this run's answer.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "tests/setup/msgboxreading.h"
#include "tests/setup/setupfolder.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/setupkeylock.h"
#include "tests/setup/wizardprocess.h"
#include "tests/support/userinput.h"

namespace {

const char kInstall[] = "Setup\\Install";
// The program's exit code for a run that could not hand back its values.
// (A run without a display is nodisplay_test.sh: a display is chosen when
// Wine starts a process, not by a Windows parent.)
const DWORD kExitHandBackFailed = 3;

class SetupExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteSetupKey();
    MovePointerTo(1, 1);
  }
  void TearDown() override { DeleteSetupKey(); }

  // The program's box that says it cannot go on: its text, after which the
  // user presses OK and the program ends with the exit code given back.
  std::string ReadBoxAndPressOk(DWORD* exitCode) {
    std::string text;
    HWND box = WaitForSystemBox(*m_process, nullptr, &text);
    if (!box) return "no box";
    ::SetForegroundWindow(box);
    HWND ok = ::GetDlgItem(box, IDOK);
    if (ok) ClickWindow(ok);
    EXPECT_TRUE(m_process->WaitForExit(30000, exitCode));
    return text;
  }

  std::unique_ptr<CWizardProcess> m_process;
};

// An earlier run left a decision under a key that has since become read
// only: the program must not start as if it could report, in the wizard or
// in the relay, and the engine must not read the earlier decision as this
// run's.
TEST_F(SetupExitTest, AKeyThatCannotBeWrittenAtStartIsSaidAndEndsAsAFailure) {
  for (const char* tail : {" 2, 1", " 2, 6, 4\" IDS_RebootMsg\"$$$"}) {
    SCOPED_TRACE(tail);
    DeleteSetupKey();
    StoreEarlierRun(kInstall, "ProgramStatus", 1);
    StoreEarlierRun(kInstall, "InstallPath", "D:\\Old");
    StoreEarlierRun(kInstall, "MsgBoxFeadBack", "7");
    CSetupKeyLock lock;
    ASSERT_TRUE(lock.Locked()) << "the prefix's registry does not enforce the key's DACL";
    m_process.reset(new CWizardProcess(SetupExe(), tail));
    ASSERT_TRUE(m_process->Started());
    DWORD exitCode = 0;
    const std::string text = ReadBoxAndPressOk(&exitCode);
    EXPECT_NE(std::string::npos, text.find("Setup cannot report to the installer")) << text;
    EXPECT_NE(std::string::npos, text.find("ProgramStatus")) << text;
    EXPECT_EQ(kExitHandBackFailed, exitCode);
    // No wizard was shown and nothing changed.
    EXPECT_EQ(1u, ReadSetupValue(kInstall, "ProgramStatus").number);
    EXPECT_EQ("D:\\Old", ReadSetupValue(kInstall, "InstallPath").text);
    EXPECT_EQ("7", ReadSetupValue(kInstall, "MsgBoxFeadBack").text);
  }
}

// Under a volatile parent no lasting key can be made at all.
TEST_F(SetupExitTest, ASetupKeyThatCannotBeMadeIsSaidAndEndsAsAFailure) {
  const char kTavo[] = "Software\\Tavo";
  DeleteKeyTree(HKEY_LOCAL_MACHINE, kTavo);
  HKEY parent = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kTavo, 0, nullptr, REG_OPTION_VOLATILE,
                                             KEY_ALL_ACCESS, nullptr, &parent, nullptr));
  ::RegCloseKey(parent);
  struct Cleanup {
    const char* path;
    ~Cleanup() { DeleteKeyTree(HKEY_LOCAL_MACHINE, path); }
  } cleanup = {kTavo};

  m_process.reset(new CWizardProcess(SetupExe(), " 2, 1"));
  ASSERT_TRUE(m_process->Started());
  DWORD exitCode = 0;
  const std::string text = ReadBoxAndPressOk(&exitCode);
  EXPECT_NE(std::string::npos, text.find("Setup cannot report to the installer")) << text;
  EXPECT_EQ(kExitHandBackFailed, exitCode);
  EXPECT_FALSE(ReadSetupValue(kInstall, "ProgramStatus").present);
}

}  // namespace
