// The wizard's screen as tabs of the tab framework: an outer tab over the
// whole 800 by 600 wizard area, and in it the inner tab with the thirteen
// pages. Every page is built at once; the dialog only switches pages.
// All words a page shows are drawn into its pictures: buttons carry none.
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgpart.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctab.h"
#include "lib/tabs/cctabbtn.h"
#include "lib/tabs/cctabedt.h"
#include "lib/tabs/cctabkyp.h"
#include "lib/tabs/cctablbx.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabscr.h"
#include "lib/tabs/cctabstc.h"
#include "lib/tabs/cctabviw.h"
#include "lib/textview/ccstrpar.h"
#include "lib/textview/ccviwpar.h"
#include "platform/portable/diag.h"
#include "setup/resource.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setupgrouplist.h"
#include "setup/setuplang.h"

#include <shlobj.h>

#include <algorithm>
#include <string>

namespace {

// The inner tab in wizard-area coordinates, both corners included: a page is
// 364 by 420 pixels. Buttons are written in wizard-area coordinates, less
// this corner.
const RECT kPageArea = {153, 161, 516, 580};
// Pages show no caption: their caption rectangle lies outside the window.
const RECT kNoCaption = {-100, -100, -200, -200};
const short kCaptionFont = 32;
const short kSameFont = -1;
// Buttons report being pressed and being clicked; key pads every event.
const WORD kButtonEvents = 3;
const WORD kKeyPadEvents = 0x7FFF;

// The buttons' places in the wizard area.
const RECT kLeftButton = {168, 462, 259, 494};
const RECT kMiddleButton = {287, 462, 378, 494};
const RECT kRightButton = {406, 462, 497, 494};
// The two-button pages stand their buttons 2 pixels higher and 35 tall.
const RECT kPairLeftButton = {227, 460, 318, 494};
const RECT kPairRightButton = {346, 460, 437, 494};
// The end page's link, inside the page below its text (page coordinates).
const RECT kWebLink = {100, 246, 263, 274};

// The maintenance choice pad: the whole page picture, and its two keys
// (modify, remove completely) by language, in pad coordinates.
const RECT kMaintPad = {0, 0, 362, 294};
const RECT kMaintKeys[3][2] = {
    {{39, 49, 327, 134}, {39, 175, 327, 240}},
    {{33, 52, 331, 126}, {33, 165, 331, 239}},
    {{33, 53, 330, 133}, {33, 174, 330, 254}},
};
const short kMaintPadFont = 2;
const int kMaintFrameInset = 6;
const COLORREF kMaintChoiceColour = RGB(140, 18, 0);

// The options page, by language: [0] language 0, [1] language 1, [2]
// English. Its edits always show folder names in an English font.
const RECT kToolsPad[3] = {{256, 202, 336, 221}, {216, 202, 336, 221}, {29, 203, 146, 219}};
const RECT kSpaceText[3] = {{107, 243, 146, 265}, {121, 242, 170, 267}, {176, 242, 213, 263}};
// The folder edits reach to within a few pixels of their buttons: the
// default install folder, C:\Program Files\Tavo\CorvanelNotes, fits whole.
const RECT kInstallEdit[2] = {{29, 43, 264, 60}, {100, 43, 335, 60}};
const RECT kInstallBrowse[2] = {{271, 43, 334, 59}, {28, 43, 91, 59}};
const RECT kGroupEdit[2] = {{29, 99, 264, 116}, {100, 99, 335, 116}};
const RECT kGroupButton[2] = {{271, 99, 334, 115}, {28, 99, 91, 115}};
const RECT kResearchEdit[2] = {{29, 156, 264, 173}, {100, 156, 335, 173}};
const RECT kResearchBrowse[2] = {{271, 156, 334, 172}, {28, 156, 91, 172}};
const RECT kToolsCaption[2] = {{104, 230, 246, 245}, {116, 232, 222, 243}};
const RECT kToolsEdit[2] = {{29, 248, 244, 265}, {117, 249, 334, 265}};
const RECT kToolsBrowse[2] = {{271, 249, 335, 266}, {27, 249, 91, 265}};
const short kToolsPadFont = 2;
const short kFolderEditFont = 1;
const short kFolderEditLength = 128;
const COLORREF kSpaceBack = RGB(252, 253, 255);
const COLORREF kSpaceInk = RGB(0, 27, 66);

// The group page, the same in every language: the name edit, the list of
// existing groups with its picture scroll bar, and OK and Cancel.
const RECT kGroupNameEdit = {31, 22, 331, 39};
const RECT kGroupList = {33, 68, 320, 277};
const RECT kGroupListScroll = {321, 64, 333, 281};
const RECT kGroupOk = {193, 299, 284, 333};
const RECT kGroupCancel = {74, 299, 165, 333};
const short kGroupScrollArrow = 14;
const int kGroupScrollMax = 100;
const int kGroupScrollPage = 10;
// The names are shown in an English font whatever the language.
const short kGroupListFont = 1;
const short kGroupListSecondFont = 0;
const short kGroupColumnWidth = 50;
// The column takes the list's second font.
const short kListSecondFont = short(0x8000);
const COLORREF kNameInk = RGB(43, 28, 1);
const COLORREF kCurrentGroupBack = RGB(15, 95, 15);
// The edit hears every event of the list, and the list the edit's.
const WORD kEditEvents = 0x7FFF;

// The licence choice (accept, decline), by language, in page and pad
// coordinates.
const RECT kLicencePad[3] = {{144, 239, 338, 288}, {144, 239, 338, 288}, {37, 236, 335, 294}};
const RECT kLicenceKeys[3][2] = {
    {{0, 0, 194, 24}, {0, 25, 194, 49}},
    {{0, 0, 194, 24}, {0, 25, 194, 49}},
    {{0, 4, 298, 27}, {0, 30, 298, 52}},
};
const short kChoicePadFont = 2;

// The licence text beside the choice, and its scroll bar (page
// coordinates); the data file of each language's text.
const RECT kLicenceView = {34, 65, 321, 232};
const RECT kLicenceScrollBar = {322, 61, 333, 234};
const int kLicenceFiles[3] = {312, 317, 325};
const COLORREF kLicenceSelection = RGB(185, 209, 250);

// The setup-type choice (type 1: the CD stays in the drive; type 2: it need
// not), by language, and its note with the scroll bar.
const RECT kSetupTypePad[3] = {{76, 109, 330, 136}, {76, 109, 330, 136}, {39, 108, 334, 135}};
const RECT kSetupTypeKeys[3][2] = {
    {{155, 3, 249, 23}, {47, 3, 138, 23}},
    {{143, 3, 249, 23}, {47, 3, 138, 23}},
    {{0, 6, 71, 24}, {112, 4, 170, 25}},
};
const RECT kSetupTypeView = {29, 154, 323, 236};
const RECT kSetupTypeScrollBar = {324, 154, 334, 237};
const COLORREF kSetupTypeSelection = RGB(211, 176, 137);

// The picture scroll bars of both texts.
const short kTextScrollArrow = 14;
const int kTextScrollMax = 100;
const int kTextScrollPage = 10;

// The font groups of both views, (normal font, alternate font, language
// group) in the order they are added: rows 1 and 2 of each group; row 2 is
// the headings' group.
const int kViewFontGroups[4][3] = {{10, 1, 0}, {1, 1, 2}, {3, 32, 0}, {21, 3, 2}};
// Font-colour rows: (font group row, palette row, language group).
const int kViewFontColours[4][3] = {{1, 1, 0}, {2, 1, 0}, {1, 1, 2}, {2, 1, 2}};
const int kViewPaletteRow = 1;
const int kViewBaseFontGroup = 1;
const int kViewMargin = 5;

int CurrentLanguage() { return g_pCurLang ? g_pCurLang->GetLanguage() : 0; }

// 0 or 1 for the Persian-script languages, 2 for English.
int LanguageIndex() {
  const int language = CurrentLanguage();
  return language >= 0 && language <= 2 ? language : 0;
}

// The options page's rectangles come in two layouts: the Persian-script
// languages mirror the English one.
int LayoutIndex() { return LanguageIndex() == 2 ? 1 : 0; }

// The program-files folder, or an empty text when the system gives none.
std::string ProgramFilesFolder() {
  char folder[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, folder))) return std::string();
  return folder;
}

}  // namespace

void CSetupDlg::BuildTabs() {
  // The area is 800 by 600 pixels, its corners inclusive, centred on the
  // screen where the frame is painted round it.
  const CCRect area = CenterRectOnScreen(800, 600);
  m_pMainTab.reset(new CCTab(m_pItemBank.get(), "SetupMainTab", area.left, area.top, area.right - 1,
                             area.bottom - 1, kCaptionFont, kSameFont, g_clrBlack, g_clrGray));
  CCTabPage* host = new CCTabPage(kNoCaption.left, kNoCaption.top, kNoCaption.right, kNoCaption.bottom,
                                  m_skin.Picture(spWindowBack), nullptr, 0, nullptr);
  m_pMainTab->AddPage(host);

  m_pBaseTab = new CCTab(m_pItemBank.get(), "SetupBaseTab", kPageArea.left, kPageArea.top, kPageArea.right,
                         kPageArea.bottom, kCaptionFont, kSameFont, g_clrBlack, g_clrGray);
  m_pBaseTab->AddListener(this);

  // The order of addition is the page index.
  m_pBaseTab->AddPage(BuildWelcomePage());
  m_pBaseTab->AddPage(BuildLicencePage());
  m_pBaseTab->AddPage(BuildReadyPage());
  m_pBaseTab->AddPage(BuildOptionsPage());
  m_pBaseTab->AddPage(BuildGroupPage());
  m_pBaseTab->AddPage(BuildEndPage());
  m_pBaseTab->AddPage(BuildMaintWelcomePage());
  m_pBaseTab->AddPage(BuildInfoPage(pbInfo7));
  m_pBaseTab->AddPage(BuildInfoPage(pbInfo8));
  m_pBaseTab->AddPage(BuildInfoPage(pbInfo9));
  m_pBaseTab->AddPage(BuildInfoPage(pbInfo10));
  m_pBaseTab->AddPage(BuildLanguagePage());
  m_pBaseTab->AddPage(BuildSetupTypePage());

  host->AddItem(m_pBaseTab);

  // The space the options need, from the pads as they were just built
  // (also after a language change, whose new pads start afresh), shown on
  // the new options page.
  ComputeRequiredSpace();
  ShowSpaceValue();
}

CCTabPage* CSetupDlg::NewPage(PageBackground background) {
  return new CCTabPage(kNoCaption.left, kNoCaption.top, kNoCaption.right, kNoCaption.bottom,
                       m_skin.Background(background), nullptr, 0, nullptr);
}

CCTabButton* CSetupDlg::AddButton(CCTabPage* page, const RECT& wizardRect, SkinPicture normal, SkinPicture focus,
                                  SkinPicture down, short commandId) {
  const RECT pageRect = {wizardRect.left - kPageArea.left, wizardRect.top - kPageArea.top,
                         wizardRect.right - kPageArea.left, wizardRect.bottom - kPageArea.top};
  return AddButtonAt(page, pageRect, normal, focus, down, commandId);
}

CCTabButton* CSetupDlg::AddButtonAt(CCTabPage* page, const RECT& pageRect, SkinPicture normal, SkinPicture focus,
                                    SkinPicture down, short commandId) {
  // The button takes the focus when the pointer moves over it, so its
  // focused picture is also its hover look.
  CCTabButton* button = new CCTabButton(m_pItemBank.get(), pageRect.left, pageRect.top, pageRect.right,
                                        pageRect.bottom, m_skin.Picture(normal), m_skin.Picture(focus),
                                        m_skin.Picture(down), commandId, 0, nullptr, TRUE, CurrentLanguage());
  button->AddListener(this, kButtonEvents);
  ShapeToPicture(button, pageRect, m_skin.Picture(normal));
  page->AddItem(button);
  return button;
}

void CSetupDlg::ShapeToPicture(CCTabButton* button, const RECT& pageRect, CCImage* picture) {
  // A picture lower or narrower than its button's rectangle leaves the rest
  // of the window undrawn; the pool's windows move from page to page, so
  // that rest would keep what the last page's button showed there. Shaped
  // to its picture, the button leaves the rest to the page, which draws it.
  if (!picture) return;
  const int width = pageRect.right - pageRect.left + 1, height = pageRect.bottom - pageRect.top + 1;
  const int pictureWidth = std::min(width, int(picture->GetWidth()));
  const int pictureHeight = std::min(height, int(picture->GetHeight()));
  if (pictureWidth <= 0 || pictureHeight <= 0 || (pictureWidth == width && pictureHeight == height)) return;
  std::unique_ptr<CRgn> shape(new CRgn());
  if (!shape->CreateRectRgn(0, 0, pictureWidth, pictureHeight)) {
    REPORT_ERROR("Setup Error : A button's shape could not be made\nCommand : %d", int(button->GetId()));
    return;
  }
  button->SetShapeRgn(shape.get());
  m_buttonShapes.push_back(std::move(shape));
}

void CSetupDlg::OfferButton(CCTabButton* button, bool offered, SkinPicture normal, SkinPicture focus,
                            SkinPicture down, SkinPicture off) {
  if (!button) return;
  button->Enable(offered);
  if (offered)
    button->SetImages(m_skin.Picture(normal), m_skin.Picture(focus), m_skin.Picture(down));
  else
    button->SetImages(m_skin.Picture(off), m_skin.Picture(off), m_skin.Picture(off));
}

CCTabPage* CSetupDlg::BuildWelcomePage() {
  CCTabPage* page = NewPage(pbWelcome);
  if (m_bLanguagePageFirst) {
    AddButton(page, kMiddleButton, spBackNormal, spBackFocus, spBackDown, kCmdBackToLanguage);
    AddButton(page, kRightButton, spNextNormal, spNextFocus, spNextDown, kCmdWelcomeNext);
    AddButton(page, kLeftButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);
  } else {
    AddButton(page, kPairRightButton, spNextNormal, spNextFocus, spNextDown, kCmdWelcomeNext);
    AddButton(page, kPairLeftButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);
  }
  return page;
}

CCTabPage* CSetupDlg::BuildReadyPage() {
  CCTabPage* page = NewPage(pbReady);
  AddButton(page, kRightButton, spNextNormal, spNextFocus, spNextDown, kCmdReadyNext);
  AddButton(page, kMiddleButton, spBackNormal, spBackFocus, spBackDown, kCmdReadyBack);
  AddButton(page, kLeftButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);
  return page;
}

CCTabPage* CSetupDlg::BuildEndPage() {
  CCTabPage* page = NewPage(pbEnd);
  AddButton(page, kMiddleButton, spOkNormal, spOkFocus, spOkDown, kCmdNextOrOk);
  // The link's normal picture is cut from the page where it stands, so it
  // shows no change when it has the focus.
  AddButtonAt(page, kWebLink, spWebLinkNormal, spWebLinkNormal, spWebLinkDown, kCmdWebLink);
  return page;
}

CCTabPage* CSetupDlg::BuildMaintWelcomePage() {
  CCTabPage* page = NewPage(pbMaintWelcome);
  AddButton(page, kPairRightButton, spNextNormal, spNextFocus, spNextDown, kCmdMaintNext);
  AddButton(page, kPairLeftButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);

  const int language = CurrentLanguage();
  CCTabKeyPad* pad = new CCTabKeyPad(m_pItemBank.get(), kMaintPad.left, kMaintPad.top, kMaintPad.right,
                                     kMaintPad.bottom, "WelcomeMaintKp", m_skin.Picture(spMaintChoice),
                                     m_skin.Picture(spMaintChoice), m_skin.Picture(spMaintChoiceOn),
                                     kMaintPadFont, language, nullptr, g_clrBlack, g_clrWhite, TRUE, 0, FALSE);
  pad->SetColorOption(kMaintChoiceColour, TRUE);
  // Each key is a card with a rounded border at the key's edges: the focus
  // frame stands inside it.
  const RECT(&keys)[2] = kMaintKeys[language >= 0 && language <= 2 ? language : 0];
  for (const RECT& key : keys) {
    const CCRect frame(key.left + kMaintFrameInset, key.top + kMaintFrameInset, key.right - kMaintFrameInset,
                       key.bottom - kMaintFrameInset);
    pad->AddKey(CCRect(key), nullptr, frame);
  }
  pad->AddListener(this, kKeyPadEvents);
  pad->AddKeyCode(0);
  pad->AddKeyCode(1);
  pad->SetExclusive(TRUE);
  pad->SetNeedOne(TRUE);
  // Both ways stay open whatever the profile kept: a stored set of enabled
  // keys could otherwise leave the page with no choice to make.
  pad->EnableAll(TRUE);
  pad->CheckKey(0);
  m_pMaintChoicePad = pad;
  page->AddItem(pad);
  return page;
}

CCTabPage* CSetupDlg::BuildInfoPage(PageBackground background) {
  // The information pages differ only in their picture, which says it all.
  CCTabPage* page = NewPage(background);
  AddButton(page, kMiddleButton, spOkNormal, spOkFocus, spOkDown, kCmdNextOrOk);
  return page;
}

CCTabPage* CSetupDlg::BuildGroupPage() {
  CCTabPage* page = NewPage(pbGroup);
  m_pGroupPageEdit = NewFolderEdit("GroupEdt", kGroupNameEdit);
  page->AddItem(m_pGroupPageEdit);

  // The bar first: the list box registers itself with it.
  CCTabScrollBar* scroll =
      new CCTabScrollBar(m_pItemBank.get(), "GroupListScrol", kGroupListScroll.left, kGroupListScroll.top,
                         kGroupListScroll.right, kGroupListScroll.bottom, kGroupScrollArrow,
                         m_skin.Picture(spGroupScrollTrack), m_skin.Picture(spGroupScrollThumb), FALSE, 0,
                         kGroupScrollMax, kGroupScrollPage, 0, nullptr);
  // The groups arrive when the window is made (and again after a language
  // change), through SetCollection.
  m_pGroupPageList = new CCTabListBox(m_pItemBank.get(), kGroupList.left, kGroupList.top, kGroupList.right,
                                      kGroupList.bottom, "GroupList", m_pGroupList.get(), kGroupListFont, scroll,
                                      0, CCSuperLang::kEnglish, 0, kGroupListSecondFont);
  const COLORREF white = RGB(255, 255, 255);
  m_pGroupPageList->AddColumn(CCListColumn::kLeft, kGroupColumnWidth, kGroupListFont, CCSuperLang::kEnglish, white,
                              kNameInk, g_clrRed, white, kNameInk, white, white, kNameInk, white, kCurrentGroupBack,
                              white, white, kListSecondFont);
  m_pGroupPageList->SetDefaultColors(white, kNameInk);

  // Typing a name moves the list to the first group that begins with it; a
  // group chosen in the list puts its name into the edit.
  m_pGroupPageEdit->AddListenerItem(m_pGroupPageList, kEditEvents);
  m_pGroupPageList->AddListenerItem(m_pGroupPageEdit);
  page->AddItem(m_pGroupPageList);
  page->AddItem(scroll);

  AddButtonAt(page, kGroupOk, spOkNormal, spOkFocus, spOkDown, kCmdNextOrOk);
  AddButtonAt(page, kGroupCancel, spDlgCancelNormal, spDlgCancelFocus, spDlgCancelDown, kCmdCancel);
  return page;
}

CCTabEdit* CSetupDlg::NewFolderEdit(const char* name, const RECT& rect) {
  CCTabEdit* edit = new CCTabEdit(m_pItemBank.get(), name, rect.left, rect.top, rect.right, rect.bottom,
                                  kFolderEditFont, kFolderEditLength, 0, 0, 0, 0, CCSuperLang::kEnglish);
  edit->SetColors(CCColor(255, 255, 255), CCColor(43, 28, 1), g_clrRed, g_clrGray, g_clrWhite);
  return edit;
}

CCTabPage* CSetupDlg::BuildOptionsPage() {
  CCTabPage* page = NewPage(pbOptions);
  const int language = LanguageIndex();
  const int layout = LayoutIndex();

  // The tools option: one key as large as its pad, starting unchecked
  // whatever the profile kept.
  const RECT& padRect = kToolsPad[language];
  m_pToolsPad = new CCTabKeyPad(m_pItemBank.get(), padRect.left, padRect.top, padRect.right, padRect.bottom,
                                "Tools", m_skin.Picture(spToolsOption), m_skin.Picture(spToolsOption),
                                m_skin.Picture(spToolsOptionOn), kToolsPadFont, CCSuperLang::kLanguage0, nullptr,
                                g_clrBlack, g_clrWhite, TRUE, 0, FALSE);
  m_pToolsPad->AddKey(CCRect(0, 0, padRect.right - padRect.left, padRect.bottom - padRect.top), nullptr,
                      CCRect(-1, -1, 0, 0));
  m_pToolsPad->AddListener(this, kKeyPadEvents);
  m_pToolsPad->AddKeyCode(0);
  m_pToolsPad->SetExclusive(FALSE);
  // The user can always choose the tools, whatever the profile kept.
  m_pToolsPad->EnableAll(TRUE);
  m_pToolsPad->UncheckKey(0);
  m_pToolsPad->SetColorOption(kMaintChoiceColour, TRUE);
  page->AddItem(m_pToolsPad);

  // The required space; ShowSpaceValue writes it once the page is built.
  const RECT& spaceRect = kSpaceText[language];
  const bool english = language == 2;
  const short spaceFont = english ? 13 : 24;
  m_pSpaceText = new CCTabStatic(m_pItemBank.get(), spaceRect.left, spaceRect.top, spaceRect.right,
                                 spaceRect.bottom, "", spaceFont,
                                 english ? CCSuperLang::kEnglish : CCSuperLang::kLanguage0, kSpaceBack, kSpaceInk, 0,
                                 nullptr, 0, 0, 0, FALSE, spaceFont);
  page->AddItem(m_pSpaceText);

  AddButton(page, kRightButton, spOkNormal, spOkFocus, spOkDown, kCmdNextOrOk);
  AddButton(page, kMiddleButton, spBackNormal, spBackFocus, spBackDown, kCmdOptionsBack);
  AddButton(page, kLeftButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);

  m_pInstallPathEdit = NewFolderEdit("StpPathEdt", kInstallEdit[layout]);
  page->AddItem(m_pInstallPathEdit);
  AddButtonAt(page, kInstallBrowse[layout], spBrowseNormal, spBrowseFocus, spBrowseDown, kCmdBrowseInstall);
  m_pGroupNameEdit = NewFolderEdit("StpGrpEdt", kGroupEdit[layout]);
  page->AddItem(m_pGroupNameEdit);
  AddButtonAt(page, kGroupButton[layout], spGroupBrowseNormal, spGroupBrowseFocus, spGroupBrowseDown, kCmdGroup);
  m_pResearchPathEdit = NewFolderEdit("ReserchPathEdt", kResearchEdit[layout]);
  page->AddItem(m_pResearchPathEdit);
  AddButtonAt(page, kResearchBrowse[layout], spBrowseNormal, spBrowseFocus, spBrowseDown, kCmdBrowseResearch);

  // The tools-folder row is on no page: it only holds the tools folder that
  // the checks and the hand-back read. ForgetPageItems has dropped the old
  // row, so the bank never holds two of a name.
  const RECT& captionRect = kToolsCaption[layout];
  m_pToolsCaption.reset(new CCTabStatic(m_pItemBank.get(), captionRect.left, captionRect.top, captionRect.right,
                                        captionRect.bottom, "", 0, CurrentLanguage(), RGB(255, 255, 255),
                                        RGB(0, 0, 0), 2, nullptr, 0, 0, 0, FALSE, 0));
  m_pToolsCaption->SetImage(m_skin.Picture(spToolsCaptionOff));
  m_pToolsPathEdit.reset(NewFolderEdit("ToolsPathEdt", kToolsEdit[layout]));
  m_pToolsPathEdit->Enable(FALSE);
  m_pToolsPathEdit->SetText("");
  const RECT& browseRect = kToolsBrowse[layout];
  m_pToolsBrowseButton.reset(new CCTabButton(m_pItemBank.get(), browseRect.left, browseRect.top, browseRect.right,
                                             browseRect.bottom, m_skin.Picture(spBrowseOff),
                                             m_skin.Picture(spBrowseOff), m_skin.Picture(spBrowseOff),
                                             kCmdBrowseTools, 0, nullptr, TRUE, CurrentLanguage()));
  m_pToolsBrowseButton->AddListener(this, kButtonEvents);
  m_pToolsBrowseButton->Enable(FALSE);

  // The defaults, whatever the edits kept from the last run.
  const std::string programFiles = ProgramFilesFolder();
  m_pInstallPathEdit->SetText((programFiles + "\\Tavo\\CorvanelNotes").c_str());
  m_pGroupNameEdit->SetText("Tavo");
  m_pResearchPathEdit->SetText((programFiles + "\\Tavo\\Research").c_str());
  m_strToolsFolder = programFiles + "\\Tavo\\Utility";
  return page;
}

CCTabKeyPad* CSetupDlg::NewChoicePad(const char* name, const RECT& rect, const RECT (&keys)[2], SkinPicture look,
                                     SkinPicture chosenLook, int chosenKey) {
  CCTabKeyPad* pad = new CCTabKeyPad(m_pItemBank.get(), rect.left, rect.top, rect.right, rect.bottom, name,
                                     m_skin.Picture(look), m_skin.Picture(look), m_skin.Picture(chosenLook),
                                     kChoicePadFont, CurrentLanguage(), nullptr, g_clrBlack, g_clrWhite, TRUE, 0,
                                     FALSE);
  pad->SetColorOption(kMaintChoiceColour, TRUE);
  for (const RECT& key : keys) pad->AddKey(CCRect(key), nullptr, CCRect(-1, -1, 0, 0));
  pad->AddListener(this, kKeyPadEvents);
  pad->AddKeyCode(0);
  pad->AddKeyCode(1);
  pad->SetExclusive(TRUE);
  pad->SetNeedOne(TRUE);
  // Both keys stay clickable whatever the profile kept: a stored set of
  // enabled keys could otherwise lock the page with neither chosen.
  pad->EnableAll(TRUE);
  pad->CheckKey(chosenKey);
  return pad;
}

CCTabView* CSetupDlg::AddTextView(CCTabPage* page, const char* barName, const RECT& barRect, SkinPicture track,
                                  const char* viewName, const RECT& viewRect, CCParagraph* source,
                                  SkinPicture background, COLORREF selectionColour, CCTabScrollBar** bar) {
  *bar = new CCTabScrollBar(m_pItemBank.get(), barName, barRect.left, barRect.top, barRect.right, barRect.bottom,
                            kTextScrollArrow, m_skin.Picture(track), m_skin.ScrollThumb(), FALSE, 0, kTextScrollMax,
                            kTextScrollPage, 0, nullptr);
  page->AddItem(*bar);

  CCTabView* view = new CCTabView(m_pItemBank.get(), viewRect.left, viewRect.top, viewRect.right, viewRect.bottom,
                                  viewName, source, *bar, 0, 0, 0);
  // The skin cuts the text backgrounds as parts of its bitmap; a skin that
  // could not be read leaves the view on its palette's colour.
  view->SetBackground(dynamic_cast<CCImagePart*>(m_skin.Picture(background)), 0, 0, 0, 0);
  page->AddItem(view);

  const COLORREF black = RGB(0, 0, 0);
  view->AddPalette(black, black, black, black, black, black, black, selectionColour, black, black, black, black);
  view->SetPalette(kViewPaletteRow);
  for (const auto& group : kViewFontGroups) view->AddFontGroup(group[0], group[1], group[2]);
  view->SetFontGroup(kViewBaseFontGroup, CCSuperLang::kLanguage0);
  view->SetFontGroup(kViewBaseFontGroup, CCSuperLang::kEnglish);
  for (const auto& colour : kViewFontColours) view->AddFontColor(colour[0], colour[1], colour[2]);
  view->SetSideMargins(kViewMargin, kViewMargin);
  view->SetTopBottomMargins(kViewMargin, kViewMargin);
  if (CWinApp* app = AfxGetApp()) {
    const HCURSOR pointer = app->LoadCursor(IDC_BUTTON_POINTER);
    view->SetHotCursor0(pointer);
    view->SetHotCursor2(pointer);
    view->SetHotCursor3(pointer);
  }
  return view;
}

CCTabPage* CSetupDlg::BuildLicencePage() {
  CCTabPage* page = NewPage(pbLicence);
  // Next waits for the licence to be accepted.
  m_pLicenceNextButton = AddButton(page, kRightButton, spNextOff, spNextOff, spNextOff, kCmdLicenceNext);
  m_pLicenceNextButton->Enable(FALSE);
  AddButton(page, kMiddleButton, spBackNormal, spBackFocus, spBackDown, kCmdLicenceBack);
  AddButton(page, kLeftButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);

  const int language = LanguageIndex();
  // Declined, whatever the profile kept: the licence is accepted anew on
  // every road.
  m_pLicencePad = NewChoicePad("LicenceKp", kLicencePad[language], kLicenceKeys[language], spLicenceChoice,
                               spLicenceChoiceOn, 1);
  page->AddItem(m_pLicencePad);

  // A licence file that is missing or cannot be read leaves the view empty;
  // accept and decline are offered all the same. A missing file is
  // reported once, here: opening it would add the file class's own report
  // to the source's.
  m_pLicenceText.reset(new CCViewParag());
  const char* licencePath = g_SetupArgs.GetDataFilePath(kLicenceFiles[language]);
  if (!*licencePath) {
    // The path call has reported why there is none.
  } else if (::GetFileAttributesA(licencePath) == INVALID_FILE_ATTRIBUTES) {
    REPORT_ERROR("Setup Error : The licence file is missing\nFile : %s", licencePath);
  } else {
    m_pLicenceText->Open(licencePath);
  }
  m_pLicenceView = AddTextView(page, "ScrollLicenceText", kLicenceScrollBar, spLicenceScrollTrack, "LicenceView",
                               kLicenceView, m_pLicenceText.get(), spLicenceTextBack, kLicenceSelection,
                               &m_pLicenceScrollBar);
  return page;
}

CCTabPage* CSetupDlg::BuildSetupTypePage() {
  CCTabPage* page = NewPage(pbSetupType);
  m_pSetupTypeNextButton =
      AddButton(page, kRightButton, spNextNormal, spNextFocus, spNextDown, kCmdSetupTypeNext);
  AddButton(page, kMiddleButton, spBackNormal, spBackFocus, spBackDown, kCmdSetupTypeBack);
  AddButton(page, kLeftButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);

  const int language = LanguageIndex();
  const bool maintenance = g_SetupArgs.m_cMode == '2';
  // The maintenance mode starts from the type of the earlier install; any
  // other stored value counts as type 1.
  m_nStoredSetupType = maintenance ? GetStoredInstallInt("SetupType") : 0;
  m_pSetupTypePad = NewChoicePad("OptSltKp", kSetupTypePad[language], kSetupTypeKeys[language], spSetupTypeChoice,
                                 spSetupTypeChoiceOn, m_nStoredSetupType == 2 ? 1 : 0);
  page->AddItem(m_pSetupTypePad);

  m_pSetupTypeText.reset(new CCStrParag());
  m_pSetupTypeView = AddTextView(page, "ScrollSetupTypeText", kSetupTypeScrollBar, spSetupTypeScrollTrack,
                                 "OptSlctView", kSetupTypeView, m_pSetupTypeText.get(), spSetupTypeTextBack,
                                 kSetupTypeSelection, &m_pSetupTypeScrollBar);
  // The note of the chosen type; whether Next is offered follows from the
  // space, computed once every page is built.
  ShowSetupTypeNote();
  return page;
}

CCTabPage* CSetupDlg::BuildLanguagePage() {
  // The language names are pictures; Cancel stands where other pages have
  // Back.
  CCTabPage* page = NewPage(pbLanguage);
  AddButtonAt(page, RECT{123, 106, 240, 130}, spLang0Normal, spLang0Focus, spLang0Down, kCmdLanguage0);
  AddButtonAt(page, RECT{123, 136, 240, 160}, spLang1Normal, spLang1Focus, spLang1Down, kCmdLanguage1);
  AddButtonAt(page, RECT{123, 166, 240, 190}, spLang2Normal, spLang2Focus, spLang2Down, kCmdLanguage2);
  AddButton(page, kMiddleButton, spCancelNormal, spCancelFocus, spCancelDown, kCmdCancel);
  return page;
}
