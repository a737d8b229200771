// What the wizard does on its buttons, on the keys it takes before the
// controls see them, and on a change of page; and how it asks the user.
#include <cstring>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/tabs/cctab.h"
#include "platform/portable/diag.h"
#include "setup/setupdlg.h"
#include "setup/setupkeys.h"
#include "setup/setuplang.h"
#include "setup/setupmsgbox.h"

namespace {

// The maker's web address, opened by the end page's link.
const char kMakerWebAddress[] = "https://www.tavo.example/corvanelnotes/";

// The display conversion: the library's code into the screen code that the
// text view draws with the product's fonts.
const CCConvType kDisplayConversion = 52;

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
  m_nLastAnswer = Ask(g_SetupLang.m_pszExitQuestion, CSetupMsgBox::kYesNo);
  if (m_nLastAnswer != IDYES) return;
  ShowPage(kLanguagePage);
  EndDialog(2);
}

void CSetupDlg::OnExitKey() {
  m_nLastAnswer = Ask(g_SetupLang.m_pszExitQuestion, CSetupMsgBox::kOkCancel);
  if (m_nLastAnswer != IDOK) return;
  ShowPage(kLanguagePage);
  EndDialog(2);
}

BOOL CSetupDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
    const CSetupModifiers keys = CSetupModifiers::Now();
    switch (pMsg->wParam) {
      case VK_TAB:
        if (keys.Alone() || keys.ShiftOnly()) {
          if (m_pMainTab) m_pMainTab->MoveFocus(keys.Alone(), TRUE);
          return TRUE;
        }
        break;
      case VK_RETURN:
        if (keys.Alone()) {
          OnNext();
          return TRUE;
        }
        break;
      case VK_ESCAPE:
        // Esc never closes the wizard; on the group page it steps back.
        if (keys.Alone()) {
          if (m_nCurPage == kGroupPage) ShowPage(kOptionsPage);
          return TRUE;
        }
        break;
      case 'X':
        if (keys.alt && !keys.control && !keys.shift) {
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

int CSetupDlg::Ask(const char* text, int buttonSet) {
  if (!g_pMsgBox || !text) {
    REPORT_ERROR("Setup Error : No message box for a question\nSet : %d", buttonSet);
    return -1;
  }
  const int language = g_pCurLang->GetLanguage();
  if (language == CCSuperLang::kEnglish) return g_pMsgBox->Show(text, buttonSet, FALSE);
  // The Persian-script texts are kept in the library's code with their
  // letters in reading order; the view lays them out from the right in the
  // screen code, at most three glyph bytes for each letter.
  std::vector<char> shown(std::strlen(text) * 3 + 16);
  const int state = language == CCSuperLang::kLanguage1 ? 1 : 0;
  if (g_Convert.Convert(text, shown.data(), int(shown.size()), kDisplayConversion, state, 0, 0) < 0) {
    REPORT_ERROR("Setup Error : A question could not be converted for display\nLanguage : %d", language);
    return -1;
  }
  return g_pMsgBox->Show(shown.data(), buttonSet, FALSE);
}
