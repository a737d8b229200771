// Mode 6 as the setup engine uses it: the program started with the engine's
// exact command line shows one message in its skinned message box with the
// buttons the engine asked for, a user answers, and the engine finds the
// answer and ProgramStatus in the registry.
//
// The box's buttons are found by their ids, which are their answers; its
// text is read from the screen: the lines the catalogue composes are checked
// by the catalogue's own test, here what matters is that the box draws them
// and from which side each language starts.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/setup/setupfolder.h"
#include "tests/setup/msgboxreading.h"
#include "tests/setup/setupkey.h"
#include "tests/setup/setupkeylock.h"
#include "tests/setup/wizardprocess.h"
#include "tests/support/screencap.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/surface.h"
#include "tests/support/userinput.h"

namespace {

// The reader of the box's text takes neither a box not yet painted nor one
// painted halfway for its text: it waits for the text area's white edge.
TEST(TextInkReader, TakesNoBlackOrHalfDrawnAreaForText) {
  const RECT& area = kBoxTextArea;
  CSurface box(392, 200, RGB(0, 0, 0));
  const BoxPixels pixels = [&](int x, int y) { return box.Pixel(x, y); };
  EXPECT_FALSE(TextInkOf(pixels).painted) << "a black screen";

  // The text area white with a line of text, the rest of the box black.
  box.Fill(area, kBoxTextBackground);
  ::SetBkMode(box.Dc(), TRANSPARENT);
  ::TextOutA(box.Dc(), area.left + 10, area.top + 4, "Insert the CD", 13);
  const TextInk drawn = TextInkOf(pixels);
  EXPECT_TRUE(drawn.painted);
  EXPECT_GT(drawn.pixels, 20);
  EXPECT_GT(drawn.firstLineLeft, drawn.firstLineRight);

  // Painted down to the middle of the area only.
  box.Fill(RECT{area.left, (area.top + area.bottom) / 2, area.right, area.bottom}, RGB(0, 0, 0));
  EXPECT_FALSE(TextInkOf(pixels).painted) << "half drawn";
  // White all round, but a text area that is mostly ink is no text.
  box.Fill(area, RGB(20, 20, 20));
  box.Fill(RECT{area.left, area.top, area.right, area.top + 1}, kBoxTextBackground);
  box.Fill(RECT{area.left, area.bottom - 1, area.right, area.bottom}, kBoxTextBackground);
  box.Fill(RECT{area.left, area.top, area.left + 1, area.bottom}, kBoxTextBackground);
  box.Fill(RECT{area.right - 1, area.top, area.right, area.bottom}, kBoxTextBackground);
  EXPECT_FALSE(TextInkOf(pixels).painted) << "an area of ink";
}

const char kInstall[] = "Setup\\Install";

// How the user answers: a click on the button of that answer, or Esc (0).
const int kEscape = 0;

// The first and the last column with ink in the first line of the box's
// text (the text area's first 20 rows), in the box's client area.
std::pair<int, int> FirstLineExtent(HWND box) {
  POINT corner = {0, 0};
  ::ClientToScreen(box, &corner);
  const CScreenCapture screen;
  int first = -1, last = -1;
  for (int x = kBoxTextArea.left; x < kBoxTextArea.right; ++x) {
    for (int y = kBoxTextArea.top; y < kBoxTextArea.top + 20; ++y) {
      if (screen.Pixel(corner.x + x, corner.y + y) == kBoxTextBackground) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return {first, last};
}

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
    if (box) {
      EXPECT_TRUE(m_process->BringToFront(box)) << "the box never came to the front";
    }
    return box;
  }

  // Answers, waits for the program's end and gives what the engine finds.
  SetupValue AnswerAndRead(HWND box, int answer) {
    EXPECT_TRUE(m_process->BringToFront(box));
    if (answer == kEscape) {
      PressKey(VK_ESCAPE);
    } else {
      HWND button = ::GetDlgItem(box, answer);
      EXPECT_NE(nullptr, button) << answer;
      if (button) ClickWindow(button);
    }
    DWORD exitCode = 1;
    EXPECT_TRUE(m_process->WaitForExit(30000, &exitCode));
    EXPECT_EQ(0u, exitCode);
    const SetupValue status = ReadSetupValue(kInstall, "ProgramStatus");
    EXPECT_EQ(DWORD(REG_DWORD), status.type);
    EXPECT_EQ(1u, status.number);
    return ReadSetupValue(kInstall, "MsgBoxFeadBack");
  }

  std::unique_ptr<CWizardProcess> m_process;
};

TEST_F(RelayTest, ShortcutErrorShownWithOneOk) {
  HWND box = Start(" 2, 6, 0\" IDS_ERROR_100\" C:\\Users\\App.lnk\"$$");
  ASSERT_NE(nullptr, box);
  const TextInk ink = WaitForText(box);
  EXPECT_GT(ink.pixels, 100);
  EXPECT_EQ(std::vector<int>{IDOK}, ShownButtons(box));
  const SetupValue answered = AnswerAndRead(box, IDOK);
  EXPECT_EQ(DWORD(REG_SZ), answered.type);
  EXPECT_EQ("1", answered.text);
}

TEST_F(RelayTest, RestartQuestionAnsweredYesOrNo) {
  const struct {
    int answer;
    const char* written;
  } cases[] = {{IDYES, "6"}, {IDNO, "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    DeleteSetupKey();
    HWND box = Start(" 2, 6, 4\" IDS_RebootMsg\"$$$");
    ASSERT_NE(nullptr, box);
    EXPECT_GT(WaitForText(box).pixels, 100);
    EXPECT_EQ((std::vector<int>{IDNO, IDYES}), ShownButtons(box));
    EXPECT_EQ(c.written, AnswerAndRead(box, c.answer).text);
  }
}

TEST_F(RelayTest, DiskSpaceShortageAnsweredAbortRetryOrIgnore) {
  const struct {
    int answer;
    const char* written;
  } cases[] = {{IDABORT, "3"}, {IDRETRY, "4"}, {IDIGNORE, "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    DeleteSetupKey();
    HWND box = Start(" 2, 6, 2\" IDS_ERROR_64\" D:\" 512000\" 20480\"");
    ASSERT_NE(nullptr, box);
    EXPECT_GT(WaitForText(box).pixels, 100);
    EXPECT_EQ((std::vector<int>{IDABORT, IDRETRY, IDIGNORE}), ShownButtons(box));
    EXPECT_EQ(c.written, AnswerAndRead(box, c.answer).text);
  }
}

// The request for the CD, asked for by its name, draws the same pixels as
// every name the table does not hold.
TEST_F(RelayTest, ANameOutsideTheTableOrInOtherLettersAsksForTheCd) {
  HWND box = Start(" 2, 6, 0\" IDS_CHECK_SETUP_SOURCE\"$$$");
  ASSERT_NE(nullptr, box);
  const TextInk request = WaitForText(box);
  EXPECT_GT(request.pixels, 100);
  EXPECT_EQ("1", AnswerAndRead(box, IDOK).text);
  for (const char* tail : {" 2, 6, 0\" IDS_ERROR_999\"$$$", " 2, 6, 0\" ids_error_100\" C:\\x\"$$", " 2, 6, 0\"$$$$"}) {
    SCOPED_TRACE(tail);
    DeleteSetupKey();
    box = Start(tail);
    ASSERT_NE(nullptr, box);
    const TextInk ink = WaitForText(box);
    EXPECT_EQ(request.pixels, ink.pixels);
    EXPECT_EQ(request.firstLineLeft, ink.firstLineLeft);
    EXPECT_EQ("1", AnswerAndRead(box, IDOK).text);
  }
}

TEST_F(RelayTest, TheTypeStringChoosesTheButtons) {
  const struct {
    const char* type;
    std::vector<int> buttons;
    int answer;
    const char* written;
  } cases[] = {
      {"", {IDOK}, IDOK, "1"},
      {"x", {IDOK}, IDOK, "1"},
      {"7", {IDOK}, IDOK, "1"},
      {"-1", {IDCANCEL, IDOK}, IDOK, "1"},
      // Cancel is an answer too: ProgramStatus still says it was given.
      {"99", {IDCANCEL, IDOK}, IDCANCEL, "2"},
      {"260", {IDCANCEL, IDOK}, IDCANCEL, "2"},
      {"3", {IDYES, IDNO, IDCANCEL}, IDCANCEL, "2"},
      {"5", {IDCANCEL, IDRETRY}, IDRETRY, "4"},
      {"6", {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCONTINUE, "11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("type \"") + c.type + "\"");
    DeleteSetupKey();
    HWND box = Start(std::string(" 2, 6, ") + c.type + "\" IDS_ERROR_65\"$$$");
    ASSERT_NE(nullptr, box);
    EXPECT_GT(WaitForText(box).pixels, 100);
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
    EXPECT_GT(WaitForText(box).pixels, 100);
    EXPECT_EQ(c.written, AnswerAndRead(box, kEscape).text);
  }
}

// Abort, Retry and Ignore has no button for Esc: the box stays open and
// waits for one of its buttons.
TEST_F(RelayTest, EscLeavesAbortRetryIgnoreOpen) {
  HWND box = Start(" 2, 6, 2\" IDS_ERROR_29\"$$$");
  ASSERT_NE(nullptr, box);
  EXPECT_GT(WaitForText(box).pixels, 100);
  EXPECT_TRUE(m_process->BringToFront(box));
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(m_process->WaitForExit(500));
  EXPECT_TRUE(::IsWindowVisible(box));
  EXPECT_EQ("5", AnswerAndRead(box, IDIGNORE).text);
}

// A relayed message in each language as the user sees it, saved beside the
// test program for a person to look at. English starts at the left, the
// Persian-script languages at the right.
TEST_F(RelayTest, ScreenshotsOfARelayedMessage) {
  const std::string folder = ShotsFolder();
  for (const char* name : {"IDS_ERROR_100", "IDS_ERROR_64"}) {
    for (int language = 0; language < 3; ++language) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(language));
      DeleteSetupKey();
      HWND box = Start(" " + std::to_string(language) + ", 6, 2\" " + name +
                       "\" C:\\Users\\App.lnk\" 512000\" 20480\"");
      ASSERT_NE(nullptr, box);
      MovePointerTo(1, 1);
      const TextInk ink = WaitForText(box);
      EXPECT_GT(ink.pixels, 100);
      if (language == 2)
        EXPECT_GT(ink.firstLineLeft, ink.firstLineRight);
      else
        EXPECT_GT(ink.firstLineRight, ink.firstLineLeft);
      RECT area;
      ::GetWindowRect(box, &area);
      ::InflateRect(&area, 20, 20);
      EXPECT_TRUE(CScreenCapture().SaveBmp(
          folder + "\\relay-" + name + "-" + std::to_string(language) + ".bmp", area));
      AnswerAndRead(box, IDIGNORE);
    }
  }
}

// The engine's arguments reach the box as the engine gave them, every byte:
// a path, digits after a backslash (which the markup would read as a
// character code), markup letters after a backslash and a trailing
// backslash. What the box draws for them is held against what it draws for
// the same argument with slashes in place of the backslashes, which the
// markup leaves alone and the fonts give the same advance: the line must
// start and end at the same columns, so no character was eaten, added or
// spaced apart.
TEST_F(RelayTest, AnArgumentIsDrawnAsTheEngineGaveIt) {
  const std::string argument = "C:\\Users\\123Corp\\2024\\G\\002x\\";
  std::string slashed = argument;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  for (int language = 0; language < 3; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    // The message's first line is its argument in every language.
    int extent[2][2] = {};
    const std::string* shown[2] = {&argument, &slashed};
    for (int run = 0; run < 2; ++run) {
      DeleteSetupKey();
      HWND box = Start(" " + std::to_string(language) + ", 6, 0\" IDS_ERROR_47\" " + *shown[run] + "\"$$");
      ASSERT_NE(nullptr, box);
      EXPECT_GT(WaitForText(box).pixels, 100);
      const std::pair<int, int> ink = FirstLineExtent(box);
      extent[run][0] = ink.first;
      extent[run][1] = ink.second;
      EXPECT_EQ("1", AnswerAndRead(box, IDOK).text);
    }
    EXPECT_GT(extent[1][1] - extent[1][0], 100) << "the slashed line is drawn";
    EXPECT_NEAR(extent[1][0], extent[0][0], 1);
    EXPECT_NEAR(extent[1][1], extent[0][1], 1);
  }
}

// The key turns read only while the question is open: the answer cannot be
// handed back. The user is told, the program ends as a failure, and the
// engine finds neither the earlier answer's decision nor a new one:
// ProgramStatus stays 2, as the start wrote it.
TEST_F(RelayTest, AnAnswerThatCannotBeWrittenIsSaidAndEndsAsAFailure) {
  StoreEarlierRun(kInstall, "MsgBoxFeadBack", "7");
  HWND box = Start(" 2, 6, 4\" IDS_RebootMsg\"$$$");
  ASSERT_NE(nullptr, box);
  EXPECT_GT(WaitForText(box).pixels, 100);
  EXPECT_EQ(2u, ReadSetupValue(kInstall, "ProgramStatus").number);
  CSetupKeyLock lock;
  ASSERT_TRUE(lock.Locked()) << "the prefix's registry does not enforce the key's DACL";
  ::SetForegroundWindow(box);
  ClickWindow(::GetDlgItem(box, IDYES));

  std::string text;
  HWND said = WaitForSystemBox(*m_process, box, &text);
  ASSERT_NE(nullptr, said) << "no box says the answer was not handed back";
  EXPECT_NE(std::string::npos, text.find("Setup cannot report to the installer")) << text;
  EXPECT_NE(std::string::npos, text.find("MsgBoxFeadBack")) << text;
  ::SetForegroundWindow(said);
  ClickWindow(::GetDlgItem(said, IDOK));
  DWORD exitCode = 0;
  ASSERT_TRUE(m_process->WaitForExit(30000, &exitCode));
  EXPECT_EQ(3u, exitCode);
  EXPECT_EQ("7", ReadSetupValue(kInstall, "MsgBoxFeadBack").text);
  EXPECT_EQ(2u, ReadSetupValue(kInstall, "ProgramStatus").number);
  lock.Unlock();
}

}  // namespace
