// What the wizard does on its buttons, on the keys it takes before the
// controls see them, and on a change of page; and how it asks the user.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/controls/cckeypad.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/tabs/cctab.h"
#include "lib/tabs/cctabbtn.h"
#include "lib/tabs/cctabedt.h"
#include "lib/tabs/cctabkyp.h"
#include "lib/tabs/cctablbx.h"
#include "lib/tabs/cctabstc.h"
#include "lib/tabs/cctabviw.h"
#include "lib/textview/ccstrpar.h"
#include "platform/portable/diag.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setupfdlg.h"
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
    case kCmdBackToLanguage:
      ShowPage(kLanguagePage);
      break;
    case kCmdWelcomeNext:
      ShowPageAndFocus(kLicencePage, 0);
      break;
    case kCmdReadyBack:
      ShowPageAndFocus(kLicencePage, 1);
      break;
    case kCmdReadyNext:
      ShowPageAndFocus(kOptionsPage, 0);
      break;
    case kCmdOptionsBack:
      ShowPageAndFocus(kReadyPage, 1);
      break;
    case kCmdBrowseInstall:
      BrowseForFolder(m_pInstallPathEdit, "CorvanelNotes");
      break;
    case kCmdGroup:
      OnChooseGroup();
      break;
    case kCmdBrowseResearch:
      BrowseForFolder(m_pResearchPathEdit, "Research");
      break;
    case kCmdBrowseTools:
      BrowseForFolder(m_pToolsPathEdit.get(), "Utility");
      break;
    case kCmdSetupTypeBack:
      if (g_SetupArgs.m_cMode == '1')
        ShowPageAndFocus(kReadyPage, 1);
      else if (g_SetupArgs.m_cMode == '2')
        ShowPageAndFocus(kMaintWelcomePage, 1);
      break;
    case kCmdSetupTypeNext:
      if (g_SetupArgs.m_cMode == '1')
        ShowPageAndFocus(kOptionsPage, 0);
      else if (g_SetupArgs.m_cMode == '2')
        OnSetupTypeFinish();
      break;
    case kCmdMaintNext:
      OnMaintenanceFinish();
      break;
    case kCmdMaintBack:
      ShowPageAndFocus(kMaintWelcomePage, 1);
      break;
    case kCmdLanguage0:
    case kCmdLanguage1:
    case kCmdLanguage2:
      OnLanguageChosen(int(commandId - kCmdLanguage0));
      break;
    case kCmdToLanguagePage:
      ShowPageAndFocus(kLanguagePage, 1);
      break;
    case kCmdLicenceBack:
      ShowPageAndFocus(kWelcomePage, 1);
      break;
    case kCmdLicenceNext:
      ShowPageAndFocus(kReadyPage, 0);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CSetupDlg::OnOptionChanged(WPARAM event, LPARAM keyPad) {
  if (event != CCKeyPad::keLocked && event != CCKeyPad::keUnlocked) return 1;
  const bool checked = event == CCKeyPad::keLocked;
  if (m_pLicencePad && reinterpret_cast<CCTabKeyPad*>(keyPad) == m_pLicencePad) {
    // Next goes on only while the licence is accepted.
    OfferButton(m_pLicenceNextButton, m_pLicencePad->IsKeyChecked(0) != FALSE, spNextNormal, spNextFocus,
                spNextDown, spNextOff);
  }
  if (checked && m_pSetupTypePad && reinterpret_cast<CCTabKeyPad*>(keyPad) == m_pSetupTypePad) ShowSetupTypeNote();
  if (m_pToolsPad && reinterpret_cast<CCTabKeyPad*>(keyPad) == m_pToolsPad) {
    // The hidden tools row follows the option: it holds the tools folder
    // only while the tools are chosen.
    OfferButton(m_pToolsBrowseButton.get(), checked, spBrowseNormal, spBrowseFocus, spBrowseDown, spBrowseOff);
    if (m_pToolsPathEdit) {
      m_pToolsPathEdit->Enable(checked);
      m_pToolsPathEdit->SetText(checked ? m_strToolsFolder.c_str() : "");
    }
    if (m_pToolsCaption) m_pToolsCaption->SetImage(m_skin.Picture(checked ? spToolsCaptionOn : spToolsCaptionOff));
  }
  ComputeRequiredSpace();
  ShowSpaceValue();
  return 1;
}

void CSetupDlg::ShowSpaceValue() {
  if (!m_pSpaceText) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", int(m_nRequiredSpace));
  // The digits in the language's own figures: the display conversion with
  // the state of the language.
  const int language = g_pCurLang ? g_pCurLang->GetLanguage() : CCSuperLang::kEnglish;
  const bool english = language == CCSuperLang::kEnglish;
  char shown[64] = {};
  if (g_Convert.Convert(digits, shown, int(sizeof shown), kDisplayConversion, language == CCSuperLang::kLanguage1,
                        english, 0) < 0) {
    REPORT_ERROR("Setup Error : The required space cannot be shown\nSpace : %s", digits);
    return;
  }
  std::string text(shown);
  if (!english) text.assign(text.rbegin(), text.rend());
  m_pSpaceText->SetText(text.c_str());
}

void CSetupDlg::ShowSetupTypeNote() {
  if (!m_pSetupTypeText || !m_pSetupTypeView) return;
  const bool cdNeeded = !m_pSetupTypePad || m_pSetupTypePad->IsKeyChecked(0);
  const char* note = cdNeeded ? g_SetupLang.m_pszCdNeededNote : g_SetupLang.m_pszCdNotNeededNote;
  m_pSetupTypeText->RemoveAll();
  // The view draws the screen code; a note that cannot be brought into it
  // leaves the view empty (reported).
  std::string shown;
  const int language = g_pCurLang ? g_pCurLang->GetLanguage() : CCSuperLang::kEnglish;
  if (note && ToDisplayCode(note, language, shown)) m_pSetupTypeText->Add(shown.c_str());
  m_pSetupTypeView->SetSource(m_pSetupTypeText.get(), TRUE, TRUE);
}

void CSetupDlg::ShowMessage(std::initializer_list<const char*> paragraphs) {
  m_nLastAnswer = -1;
  if (!m_pMsgBox) return;
  // The texts of the language go to the box's view in its screen code, the
  // marked English lines as they are: as the relayed messages do.
  std::vector<std::string> lines;
  for (const char* paragraph : paragraphs) lines.push_back(paragraph ? paragraph : "");
  const int language = g_pCurLang ? g_pCurLang->GetLanguage() : CCSuperLang::kEnglish;
  if (AddRelayedParagraphs(lines, language)) m_nLastAnswer = m_pMsgBox->Show("", CSetupMsgBox::kOk, TRUE);
}

void CSetupDlg::BrowseForFolder(CCTabEdit* edit, const char* name) {
  if (!edit) return;
  const std::string start = edit->GetText() ? edit->GetText() : "";
  CSetupFileDlg dialog(this, start.c_str(), m_skin.PictureTable());
  if (dialog.DoModal() != IDOK) return;
  // The chosen folder ends with a backslash.
  char chosen[MAX_PATH] = {};
  dialog.GetPathName(chosen);
  const std::string folder = std::string(chosen) + name;
  if (folder.size() >= MAX_PATH) {
    REPORT_ERROR("Setup Error : The chosen folder is too long\nFolder : %s", chosen);
    return;
  }
  edit->SetText(folder.c_str());
}

void CSetupDlg::OnChooseGroup() {
  const char* current = m_pGroupNameEdit ? m_pGroupNameEdit->GetText() : nullptr;
  const std::string name = current ? current : "";
  ShowPage(kGroupPage);
  if (!m_pGroupPageEdit || !m_pGroupPageList || !m_pBaseTab) return;
  // The list box, shown after the edit, has just put its current group into
  // the edit, which would hand that group back on OK in place of the user's
  // name. The name goes in after it, while the list has the focus: the list
  // then does not look for it, nor beep when no group begins with it.
  CCTabItem* focused = m_pBaseTab->GetFocusItem();
  m_pGroupPageList->SetFocus(TRUE);
  m_pGroupPageEdit->SetText(name.c_str());
  (focused ? focused : m_pGroupPageEdit)->SetFocus(TRUE);
}

void CSetupDlg::OnLanguageChosen(int language) {
  const char character[2] = {char('0' + language), '\0'};
  g_SetupArgs.m_cLanguage = character[0];
  SetRegString(kInstallKey, "InstallLang", character);
  g_SetupLang.SetLanguage(language);
  // Even the language already shown is built again.
  SetTimer(kRebuildTimer, kRebuildDelayMs, nullptr);
}

void CSetupDlg::OnMaintenanceFinish() {
  const bool modify = m_pMaintChoicePad && m_pMaintChoicePad->IsKeyChecked(0);
  if (!modify) {
    // Only a Yes removes the product: a box that cannot show (-1) is no
    // consent, and the page stays.
    m_nLastAnswer = Ask(g_SetupLang.m_pszRemoveQuestion, CSetupMsgBox::kYesNo);
    if (m_nLastAnswer != IDYES) return;
  }
  SetRegDword("Setup\\UnInstall", "UnInstallOpt", modify ? 2 : 3);
  SetDecidedStatus();
  EndDialog(2);
}

void CSetupDlg::OnSetupTypeFinish() {
  const bool toolsChosen = ToolsChosen();
  // Tools installed before take no new space.
  if (GetStoredInstallInt("Tools") == 0 && toolsChosen && CheckDiskSpace()) return;
  m_nStoredSetupType = m_pSetupTypePad && m_pSetupTypePad->IsKeyChecked(1) ? 2 : 1;
  SetRegDword(kInstallKey, "SetupType", DWORD(m_nStoredSetupType));
  SetRegDword(kInstallKey, "Tools", toolsChosen ? 1 : 0);
  // As SetDecidedStatus: no decision over values that did not land.
  if (!HandBackFailed()) SetRegString(kInstallKey, "ProgramStatus", "Continue");
  EndDialog(1);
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
    case kOptionsPage:
      if (ValidateInstallOptions()) {
        ShowPage(kOptionsPage);
        break;
      }
      SetDecidedStatus();
      EndDialog(2);
      break;
    case kGroupPage: {
      // A copy: while the page is shown the text is its window's, and the
      // window goes back to the pool when the page is left.
      const char* chosen = m_pGroupPageEdit ? m_pGroupPageEdit->GetText() : nullptr;
      const std::string name = chosen ? chosen : "";
      ShowPage(kOptionsPage);
      if (m_pGroupNameEdit) m_pGroupNameEdit->SetText(name.c_str());
      break;
    }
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

// The wizard's keys hold whichever of its controls has the focus: a picture
// button would take Enter as its own press, and the focus follows the
// pointer, so Enter would press whatever button the pointer rests on.
BOOL CSetupDlg::PreTranslateKeyFirst(MSG* pMsg) { return TranslateWizardKey(pMsg); }

BOOL CSetupDlg::PreTranslateMessage(MSG* pMsg) {
  if (TranslateWizardKey(pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CSetupDlg::TranslateWizardKey(MSG* pMsg) {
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
  return FALSE;
}

int CSetupDlg::Ask(const char* text, int buttonSet) {
  if (!g_pMsgBox || !text) {
    REPORT_ERROR("Setup Error : No message box for a question\nSet : %d", buttonSet);
    return -1;
  }
  std::string shown;
  if (!ToDisplayCode(text, g_pCurLang->GetLanguage(), shown)) return -1;
  return g_pMsgBox->Show(shown.c_str(), buttonSet, FALSE);
}

bool CSetupDlg::ToDisplayCode(const char* text, int language, std::string& shown) {
  if (language == CCSuperLang::kEnglish) {
    shown = text;
    return true;
  }
  // The Persian-script texts are kept in the library's code with their
  // letters in reading order; the view lays them out from the right in the
  // screen code, at most three glyph bytes for each letter.
  std::vector<char> converted(std::strlen(text) * 3 + 16);
  const int state = language == CCSuperLang::kLanguage1 ? 1 : 0;
  if (g_Convert.Convert(text, converted.data(), int(converted.size()), kDisplayConversion, state, 0, 0) < 0) {
    REPORT_ERROR("Setup Error : A text could not be converted for display\nLanguage : %d", language);
    return false;
  }
  shown = converted.data();
  return true;
}
