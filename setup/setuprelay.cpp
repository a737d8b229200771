// Mode 6: the wizard shows one message of the setup engine in its message
// box, in the command line's language, and hands the button pressed back to
// the engine. No page is shown; the wizard ends as soon as the box closes.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/foundation/ccsprlng.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setupmsgbox.h"

namespace {

// The markup of an English paragraph, in front of every line that is not a
// text of the message's own language.

// The engine's quoted strings: 1 the message-box type, 2 the message's name,
// 3 to 5 the message's arguments.
enum { kTypeString = 0, kNameString = 1, kFirstArgumentString = 2 };

// The message-box type as the C library reads a decimal number (leading
// blanks, a sign, digits; none gives 0). A number beyond int is no type the
// table knows, like any other unknown one.
int ReadMessageBoxType(const char* text) {
  errno = 0;
  const long value = std::strtol(text ? text : "", nullptr, 10);
  if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return INT_MIN;
  return int(value);
}

}  // namespace

void CSetupDlg::FillMessageNames() {
  for (int i = 0; i < CRelayCatalogue::kMessageCount; ++i) m_apszMessageNames[i] = CRelayCatalogue::GetName(i);
}

void CSetupDlg::ShowRelayedMessage() {
  m_nLastAnswer = -1;

  // As the engine gave them; the catalogue writes them as markup.
  const char* const arguments[3] = {g_SetupArgs.m_strArg[kFirstArgumentString],
                                    g_SetupArgs.m_strArg[kFirstArgumentString + 1],
                                    g_SetupArgs.m_strArg[kFirstArgumentString + 2]};

  // Names are compared exactly, letter case included; the last message is
  // never compared: it answers every name the table does not hold.
  const char* name = g_SetupArgs.m_strArg[kNameString];
  int message = CRelayCatalogue::GetFallback();
  for (int i = 0; i < CRelayCatalogue::GetFallback(); ++i) {
    if (m_apszMessageNames[i] && std::strcmp(name, m_apszMessageNames[i]) == 0) {
      message = i;
      break;
    }
  }

  const int language = g_pCurLang->GetLanguage();
  const std::vector<std::string> paragraphs = CRelayCatalogue::Compose(message, language, arguments);
  const int buttonSet = MapMessageBoxType(ReadMessageBoxType(g_SetupArgs.m_strArg[kTypeString]));
  if (m_pMsgBox && AddRelayedParagraphs(paragraphs, language)) m_nLastAnswer = m_pMsgBox->Show("", buttonSet, TRUE);

  // The engine reads the answer once ProgramStatus says the message was
  // handled, also when the box could not show: then no answer is written and
  // a value the engine set beforehand stays.
  WriteMessageAnswer(m_nLastAnswer);
  SetDecidedStatus();
  EndDialog(0);
}

bool CSetupDlg::AddRelayedParagraphs(const std::vector<std::string>& paragraphs, int language) {
  BOOL append = FALSE;
  for (const std::string& paragraph : paragraphs) {
    // Lines of the language itself carry no markup and are drawn in the
    // fonts' screen code; the marked ones (arguments, Latin words) and the
    // empty ones go in as they are.
    std::string shown = paragraph;
    const bool marked = paragraph.compare(0, std::strlen(CRelayCatalogue::kEnglishMarkup), CRelayCatalogue::kEnglishMarkup) == 0;
    if (!marked && !paragraph.empty() && !ToDisplayCode(paragraph.c_str(), language, shown)) return false;
    m_pMsgBox->AddText(shown.c_str(), append);
    append = TRUE;
  }
  return true;
}

int CSetupDlg::MapMessageBoxType(int type) {
  switch (type) {
    case MB_OK:
      return CSetupMsgBox::kOk;
    case MB_OKCANCEL:
      return CSetupMsgBox::kOkCancel;
    case MB_ABORTRETRYIGNORE:
      return CSetupMsgBox::kAbortRetryIgnore;
    case MB_YESNOCANCEL:
      return CSetupMsgBox::kYesNoCancel;
    case MB_YESNO:
      return CSetupMsgBox::kYesNo;
    case MB_RETRYCANCEL:
      return CSetupMsgBox::kRetryCancel;
    case MB_CANCELTRYCONTINUE:
      return CSetupMsgBox::kCancelTryContinue;
    case 7:
      return CSetupMsgBox::kOk;
    // The engine's Yes/No question with No as the default button is offered
    // with OK and Cancel, and the engine reads the answers 1 and 2 for it.
    case MB_YESNO | MB_DEFBUTTON2:
      return CSetupMsgBox::kOkCancel;
    default:
      return CSetupMsgBox::kOkCancel;
  }
}

void CSetupDlg::WriteMessageAnswer(int answer) {
  switch (answer) {
    case IDOK:
    case IDCANCEL:
    case IDABORT:
    case IDRETRY:
    case IDIGNORE:
    case IDYES:
    case IDNO:
    case IDTRYAGAIN:
    case IDCONTINUE:
      SetRegString(kInstallKey, "MsgBoxFeadBack", std::to_string(answer).c_str());
      break;
    default:
      break;
  }
}
