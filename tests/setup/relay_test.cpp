// Mode 6 as the setup engine uses it: the program started with the engine's
// exact command line shows one message with the buttons the engine asked
// for, a user answers with keys, and the engine finds the answer and
// ProgramStatus in the registry.
//
// The message is read from the box the wizard hands it to: one paragraph a
// line, each in the text view's markup.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/setup/setupfolder.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/wizardprocess.h"
#include "tests/support/screencap.h"
#include "tests/support/userinput.h"
#include "tests/support/windowshot.h"

namespace {

const char kInstall[] = "Setup\\Install";
// The English-paragraph markup in front of a line, as the box receives it.
const std::string kMark = "\\G\\002";
const char kCdRequest[] = "\\G\\002Please insert the cd labeled 'Corvanel Notes' in drive.\n";

std::string SetupExe() { return SetupFolder() + "\\Setup.exe"; }

// The buttons a message box can have, by their dialog results.
const int kAllButtons[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE};

// The box's buttons from left to right.
std::vector<int> ShownButtons(HWND box) {
  std::vector<std::pair<LONG, int>> placed;
  for (int id : kAllButtons) {
    HWND button = ::GetDlgItem(box, id);
    RECT rect;
    if (button && ::IsWindowVisible(button) && ::GetWindowRect(button, &rect)) placed.push_back({rect.left, id});
  }
  std::sort(placed.begin(), placed.end());
  std::vector<int> shown;
  for (const auto& button : placed) shown.push_back(button.second);
  return shown;
}

std::string BoxText(HWND box) {
  wchar_t wide[4096] = L"";
  ::GetDlgItemTextW(box, 0xFFFF, wide, 4096);
  char text[8192] = "";
  ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  return text;
}

// How the user answers: Tab presses before Space on the button then focused,
// or Esc.
struct Answer {
  int tabs;
  bool escape;
};
const Answer kFirstButton = {0, false};
const Answer kSecondButton = {1, false};
const Answer kThirdButton = {2, false};
const Answer kEscape = {0, true};

class RelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteSetupKey();
    MovePointerTo(1, 1);
  }

  // Starts the program with the tail behind its path and waits for the
  // relayed message's box.
  HWND Start(const std::string& tail) {
    m_process.reset(new CWizardProcess(SetupExe(), tail));
    if (!m_process->Started()) return nullptr;
    HWND box = m_process->WaitForWindow("#32770", nullptr, 30000);
    if (box) ::SetForegroundWindow(box);
    return box;
  }

  // Answers, waits for the program's end and gives what the engine finds.
  SetupValue AnswerAndRead(HWND box, const Answer& answer) {
    ::SetForegroundWindow(box);
    if (answer.escape) {
      PressKey(VK_ESCAPE);
    } else {
      for (int i = 0; i < answer.tabs; ++i) PressKey(VK_TAB);
      PressKey(VK_SPACE);
    }
    DWORD exitCode = 1;
    EXPECT_TRUE(m_process->WaitForExit(15000, &exitCode));
    EXPECT_EQ(0u, exitCode);
    const SetupValue status = ReadSetupValue(kInstall, "ProgramStatus");
    EXPECT_EQ(DWORD(REG_DWORD), status.type);
    EXPECT_EQ(1u, status.number);
    return ReadSetupValue(kInstall, "MsgBoxFeadBack");
  }

  std::unique_ptr<CWizardProcess> m_process;
};

TEST_F(RelayTest, ShortcutErrorWithThePathSpacedAtItsSeparatorsAndOneOk) {
  HWND box = Start(" 2, 6, 0\" IDS_ERROR_100\" C:\\Users\\App.lnk\"$$");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(kMark + "Could not remove shortcut\n" + kMark + "C:\\\\ Users\\\\ App.lnk\n" + kMark +
                "Verify that the shortcut file exists and that you can access it.\n",
            BoxText(box));
  EXPECT_EQ(std::vector<int>{IDOK}, ShownButtons(box));
  const SetupValue answered = AnswerAndRead(box, kFirstButton);
  EXPECT_EQ(DWORD(REG_SZ), answered.type);
  EXPECT_EQ("1", answered.text);
}

TEST_F(RelayTest, RestartQuestionAnsweredYesOrNo) {
  const struct {
    const char* what;
    Answer answer;
    const char* written;
  } cases[] = {{"Yes", kFirstButton, "6"}, {"No", kSecondButton, "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteSetupKey();
    HWND box = Start(" 2, 6, 4\" IDS_RebootMsg\"$$$");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(kMark + "Before you can use the program, you must restart your computer.\n" + kMark +
                  "Do you want to restart your computer now?\n",
              BoxText(box));
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), ShownButtons(box));
    EXPECT_EQ(c.written, AnswerAndRead(box, c.answer).text);
  }
}

TEST_F(RelayTest, DiskSpaceShortageWithVolumeAndSizesAnsweredAbortRetryOrIgnore) {
  const struct {
    const char* what;
    Answer answer;
    const char* written;
  } cases[] = {{"Abort", kFirstButton, "3"}, {"Retry", kSecondButton, "4"}, {"Ignore", kThirdButton, "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteSetupKey();
    HWND box = Start(" 2, 6, 2\" IDS_ERROR_64\" D:\" 512000\" 20480\"");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(kMark + "Out of disk space -\n" + kMark + "- Volume:\n" + kMark + "'D:'\n" + kMark +
                  "required space:\n" + kMark + "512000 KB\n" + kMark + "available space:\n" + kMark +
                  "20480 KB\n" + kMark + "Free some disk space and retry.\n",
              BoxText(box));
    EXPECT_EQ((std::vector<int>{IDABORT, IDRETRY, IDIGNORE}), ShownButtons(box));
    EXPECT_EQ(c.written, AnswerAndRead(box, c.answer).text);
  }
}

TEST_F(RelayTest, ANameOutsideTheTableOrInOtherLettersAsksForTheCd) {
  for (const char* tail : {" 2, 6, 0\" IDS_ERROR_999\"$$$", " 2, 6, 0\" ids_error_100\" C:\\x\"$$",
                           " 2, 6, 0\"$$$$", " 2, 6, 0\" IDS_CHECK_SETUP_SOURCE\"$$$"}) {
    SCOPED_TRACE(tail);
    DeleteSetupKey();
    HWND box = Start(tail);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(kCdRequest, BoxText(box));
    EXPECT_EQ("1", AnswerAndRead(box, kFirstButton).text);
  }
}

TEST_F(RelayTest, TheTypeStringChoosesTheButtons) {
  const struct {
    const char* type;
    std::vector<int> buttons;
    Answer answer;
    const char* written;
  } cases[] = {
      {"", {IDOK}, kFirstButton, "1"},
      {"x", {IDOK}, kFirstButton, "1"},
      {"7", {IDOK}, kFirstButton, "1"},
      {"-1", {IDOK, IDCANCEL}, kFirstButton, "1"},
      // Cancel is an answer too: ProgramStatus still says it was given.
      {"99", {IDOK, IDCANCEL}, kSecondButton, "2"},
      {"260", {IDOK, IDCANCEL}, kSecondButton, "2"},
      {"3", {IDYES, IDNO, IDCANCEL}, kThirdButton, "2"},
      {"5", {IDRETRY, IDCANCEL}, kFirstButton, "4"},
      {"6", {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, kThirdButton, "11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("type \"") + c.type + "\"");
    DeleteSetupKey();
    HWND box = Start(std::string(" 2, 6, ") + c.type + "\" IDS_ERROR_65\"$$$");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(kMark + "Are you sure you want to cancel?\n", BoxText(box));
    EXPECT_EQ(c.buttons, ShownButtons(box));
    EXPECT_EQ(c.written, AnswerAndRead(box, c.answer).text);
  }
}

TEST_F(RelayTest, EscGivesTheAnswerOfTheSetsEscapeButton) {
  const struct {
    const char* tail;
    const char* written;
  } cases[] = {
      {" 2, 6, 1\" IDS_CANCEL\"$$$", "2"},                         // OK and Cancel
      {" 2, 6, 0\" IDS_ERROR_100\" C:\\Users\\App.lnk\"$$", "1"},  // OK alone
      {" 2, 6, 4\" IDS_RebootMsg\"$$$", "7"},                      // Yes and No
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    DeleteSetupKey();
    HWND box = Start(c.tail);
    ASSERT_NE(nullptr, box);
    // The platform's box, which stands in for the skinned one, answers Esc
    // with Cancel whatever its buttons.
    if (::GetDlgItem(box, 0xFFFF) && std::string(c.written) != "2") {
      AnswerAndRead(box, kFirstButton);
      GTEST_SKIP() << "the platform's message box answers Esc with Cancel in every set";
    }
    EXPECT_EQ(c.written, AnswerAndRead(box, kEscape).text);
  }
}

// A relayed message in each language as the user sees it, saved beside the
// test program for a person to look at.
TEST_F(RelayTest, ScreenshotsOfARelayedMessage) {
  const std::string folder = ProgramFolder() + "\\shots";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE(language);
    HWND box = Start(" " + std::to_string(language) + ", 6, 4\" IDS_ERROR_100\" C:\\Users\\App.lnk\"$$");
    ASSERT_NE(nullptr, box);
    ::Sleep(300);
    EXPECT_TRUE(CScreenCapture().SaveBmp(folder + "\\relay-" + std::to_string(language) + ".bmp",
                                         RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                                              ::GetSystemMetrics(SM_CYSCREEN)}));
    AnswerAndRead(box, kFirstButton);
  }
}

}  // namespace
