// What the wizard does on its buttons, on the keys it takes before the
// controls see them, and on a change of page; and how it asks the user.
#include <cstring>
#include <string>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/tabs/cctab.h"
#include "setup/setupapp.h"
#include "setup/setupdlg.h"
#include "setup/setuplang.h"

namespace {

// The maker's web address, opened by the end page's link.
const char kMakerWebAddress[] = "https://www.tavo.example/corvanelnotes/";

// The button sets of the questions.
const int kYesNoSet = 1;
const int kOkCancelSet = 2;

// The library's code to the Windows Arabic code page.
const CCConvType kLibraryToWindowsArabic = 38;
const UINT kArabicCodePage = 1256;

bool KeyDown(int key) { return ::GetKeyState(key) < 0; }

// The text as UTF-16: Persian-script texts are in the library's code and go
// through the Windows Arabic code page, English ones are plain ASCII.
std::wstring ToWide(const char* text, bool persianScript) {
  std::vector<char> converted;
  if (persianScript) {
    // Each byte of the library's code gives at most a few Windows bytes.
    converted.resize(std::strlen(text) * 4 + 16);
    if (g_Convert.Convert(text, converted.data(), int(converted.size()), kLibraryToWindowsArabic, 0, 0, 0) < 0)
      converted.clear();
    else
      text = converted.data();
  }
  const UINT codePage = persianScript ? kArabicCodePage : CP_ACP;
  const int length = ::MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(size_t(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, text, -1, &wide[0], length);
  wide.resize(size_t(length - 1));
  return wide;
}

}  // namespace

LRESULT CSetupDlg::OnItemClicked(WPARAM event, LPARAM commandId) {
  m_nLastAnswer = -1;
  if (event != beClick) return 0;
  switch (commandId) {
    case kCmdWebLink:
      NavigateToUrl(kMakerWebAddress);
      break;
    case kCmdNextOrOk:
      OnNext();
      break;
    case kCmdCancel:
      OnCancelSetup();
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CSetupDlg::OnTabPageChanged(WPARAM event, LPARAM tab) {
  if (event != teActivated || reinterpret_cast<CCTab*>(tab) != m_pBaseTab || !m_pBaseTab) return 0;
  m_nCurPage = m_pBaseTab->GetCurPage();
  const RECT changed = {74, 410, 456, 538};
  InvalidateRect(&changed, FALSE);
  return 0;
}

void CSetupDlg::OnNext() {
  m_nLastAnswer = -1;
  switch (m_nCurPage) {
    case kEndPage:
    case kInfoPage7:
    case kInfoPage8:
    case kInfoPage9:
    case kInfoPage10:
      EndDialog(1);
      break;
    default:
      break;
  }
}

void CSetupDlg::OnCancelSetup() {
  if (m_nCurPage == kGroupPage) {
    // The group page is a step of the options page: Cancel returns there
    // without taking the group name.
    ShowPage(kOptionsPage);
    return;
  }
  m_nLastAnswer = CreateMessageBox(g_SetupLang.m_pszExitQuestion, kYesNoSet);
  if (m_nLastAnswer != IDYES) return;
  ShowPage(kLanguagePage);
  EndDialog(2);
}

void CSetupDlg::OnExitKey() {
  m_nLastAnswer = CreateMessageBox(g_SetupLang.m_pszExitQuestion, kOkCancelSet);
  if (m_nLastAnswer != IDOK) return;
  ShowPage(kLanguagePage);
  EndDialog(2);
}

BOOL CSetupDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
    const bool control = KeyDown(VK_CONTROL);
    const bool alt = KeyDown(VK_MENU);
    const bool shift = KeyDown(VK_SHIFT);
    const bool alone = !control && !alt && !shift;
    switch (pMsg->wParam) {
      case VK_TAB:
        if (alone || (shift && !control && !alt)) {
          if (m_pMainTab) m_pMainTab->MoveFocus(alone, TRUE);
          return TRUE;
        }
        break;
      case VK_RETURN:
        if (alone) {
          OnNext();
          return TRUE;
        }
        break;
      case VK_ESCAPE:
        // Esc never closes the wizard; on the group page it steps back.
        if (alone) {
          if (m_nCurPage == kGroupPage) ShowPage(kOptionsPage);
          return TRUE;
        }
        break;
      case 'X':
        if (alt && !control && !shift) {
          OnExitKey();
          return TRUE;
        }
        break;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// The platform's message box in place of the setup's skinned one: the same
// eight button sets with the same answers, the text in the current language
// and its reading direction, modal to the wizard.
int CSetupDlg::CreateMessageBox(const char* text, int buttonSet) {
  static const UINT kTypes[] = {MB_YESNOCANCEL,      MB_YESNO,       MB_OKCANCEL, MB_OK,
                                MB_OK,               MB_ABORTRETRYIGNORE, MB_RETRYCANCEL,
                                MB_CANCELTRYCONTINUE};
  if (!text || buttonSet < 0 || buttonSet >= int(sizeof kTypes / sizeof kTypes[0])) return -1;
  const int language = g_pCurLang ? g_pCurLang->GetLanguage() : CCSuperLang::kEnglish;
  const bool persianScript = language == CCSuperLang::kLanguage0 || language == CCSuperLang::kLanguage1;
  UINT type = kTypes[buttonSet];
  if (persianScript) type |= MB_RIGHT | MB_RTLREADING;
  const std::wstring message = ToWide(text, persianScript);
  const std::wstring caption = ToWide(CSetupApp::kAppName, false);
  const int answer = ::MessageBoxW(GetSafeHwnd(), message.c_str(), caption.c_str(), type);
  if (answer == 0) return -1;
  // The one-button Cancel set has no platform type of its own: its only
  // button, shown as OK, answers Cancel.
  if (buttonSet == 4 && answer == IDOK) return IDCANCEL;
  return answer;
}
