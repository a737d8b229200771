// The wizard's screen as tabs of the tab framework: an outer tab over the
// whole 800 by 600 wizard area, and in it the inner tab with the thirteen
// pages. Every page is built at once; the dialog only switches pages.
// All words a page shows are drawn into its pictures: buttons carry none.
#include "lib/controls/ccimage.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctab.h"
#include "lib/tabs/cctabbtn.h"
#include "lib/tabs/cctabkyp.h"
#include "lib/tabs/cctabpag.h"
#include "setup/setupdlg.h"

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
const COLORREF kMaintChoiceColour = RGB(140, 18, 0);

int CurrentLanguage() { return g_pCurLang ? g_pCurLang->GetLanguage() : 0; }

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
  page->AddItem(button);
  return button;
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
  // The keys' places in the pad pictures are the keys' own rectangles.
  const CCRect ownPlace(-1, -1, 0, 0);
  const RECT(&keys)[2] = kMaintKeys[language >= 0 && language <= 2 ? language : 0];
  for (const RECT& key : keys) pad->AddKey(CCRect(key), nullptr, ownPlace);
  pad->AddListener(this, kKeyPadEvents);
  pad->AddKeyCode(0);
  pad->AddKeyCode(1);
  pad->SetExclusive(TRUE);
  pad->SetNeedOne(TRUE);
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

// So far the licence, options, program-group, language and setup-type pages
// show their pictures and hold no items.
CCTabPage* CSetupDlg::BuildLicencePage() { return NewPage(pbLicence); }
CCTabPage* CSetupDlg::BuildOptionsPage() { return NewPage(pbOptions); }
CCTabPage* CSetupDlg::BuildGroupPage() { return NewPage(pbGroup); }
CCTabPage* CSetupDlg::BuildLanguagePage() { return NewPage(pbLanguage); }
CCTabPage* CSetupDlg::BuildSetupTypePage() { return NewPage(pbSetupType); }
