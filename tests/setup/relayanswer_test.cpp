// What the relay hands the engine, in the test's own process: the buttons
// offered for each message-box type, and which answers are written.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>

#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setuplang.h"
#include "setup/setupmsgbox.h"
#include "tests/setup/setupkey.h"

// The wizard's sources name the program's argument record and language
// object.
CSetupArgs g_SetupArgs;
CSetupLang g_SetupLang;

namespace {

TEST(RelayAnswerTest, ButtonSetOfEachMessageBoxType) {
  const struct {
    int type, set;
  } cases[] = {
      {MB_OK, CSetupMsgBox::kOk},
      {MB_OKCANCEL, CSetupMsgBox::kOkCancel},
      {MB_ABORTRETRYIGNORE, CSetupMsgBox::kAbortRetryIgnore},
      {MB_YESNOCANCEL, CSetupMsgBox::kYesNoCancel},
      {MB_YESNO, CSetupMsgBox::kYesNo},
      {MB_RETRYCANCEL, CSetupMsgBox::kRetryCancel},
      {MB_CANCELTRYCONTINUE, CSetupMsgBox::kCancelTryContinue},
      {7, CSetupMsgBox::kOk},
      // The engine reads 1 and 2 for its Yes/No question with No as default.
      {MB_YESNO | MB_DEFBUTTON2, CSetupMsgBox::kOkCancel},
      {-1, CSetupMsgBox::kOkCancel},
      {8, CSetupMsgBox::kOkCancel},
      {99, CSetupMsgBox::kOkCancel},
      {MB_OK | MB_DEFBUTTON2, CSetupMsgBox::kOkCancel},
      {INT_MIN, CSetupMsgBox::kOkCancel},
  };
  for (const auto& c : cases) EXPECT_EQ(c.set, CSetupDlg::MapMessageBoxType(c.type)) << c.type;
}

TEST(RelayAnswerTest, AButtonsAnswerIsWrittenAnyOtherLeavesTheEarlierValue) {
  DeleteSetupKey();
  for (int answer : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE}) {
    CSetupDlg::WriteMessageAnswer(answer);
    const SetupValue written = ReadSetupValue("Setup\\Install", "MsgBoxFeadBack");
    EXPECT_EQ(DWORD(REG_SZ), written.type) << answer;
    EXPECT_EQ(std::to_string(answer), written.text);
  }
  CSetupDlg::SetRegString("Setup\\Install", "MsgBoxFeadBack", "set by the engine");
  for (int answer : {-1, 0, 8, 9, 12, 1000}) {
    CSetupDlg::WriteMessageAnswer(answer);
    EXPECT_EQ("set by the engine", ReadSetupValue("Setup\\Install", "MsgBoxFeadBack").text) << answer;
  }
  DeleteSetupKey();
}

}  // namespace
