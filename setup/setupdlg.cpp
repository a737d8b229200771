#include "setup/setupdlg.h"

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgscr.h"
#include "lib/controls/cctoltip.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctab.h"
#include "lib/tabs/cctabbtn.h"
#include "lib/tabs/cctabedt.h"
#include "lib/tabs/cctablbx.h"
#include "lib/tabs/cctabstc.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabscr.h"
#include "lib/tabs/cctabviw.h"
#include "lib/textview/ccstrpar.h"
#include "lib/textview/ccviwpar.h"
#include "setup/resource.h"
#include "setup/setupapp.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "setup/setupgrouplist.h"
#include "setup/setuplang.h"
#include "setup/setupmsgbox.h"

namespace {

const int kWizardWidth = 800;
const int kWizardHeight = 600;
// The frame pictures reach this far beyond the wizard area.
const int kFrameSideWidth = 112;
const int kFrameBandHeight = 84;
const COLORREF kBandColour = RGB(0, 9, 87);

// The shared tooltip's fonts.
const short kToolTipFirstFont = 94;
const short kToolTipSecondFont = 0;

// The message box's skin: where its buttons and its text stand on its
// background, and the text's fonts and colours.
const RECT kMsgOneButton = {157, 160, 231, 184};
const RECT kMsgTwoButtonsSecond = {110, 160, 186, 186};
const RECT kMsgTwoButtonsFirst = {206, 160, 282, 186};
const RECT kMsgThreeButtonsFirst = {70, 160, 146, 186};
const RECT kMsgThreeButtonsSecond = {157, 160, 233, 186};
const RECT kMsgThreeButtonsThird = {246, 160, 322, 186};
const CRect kMsgTextArea(16, 38, 366, 142);
const short kMsgPersianFont = 94;
const short kMsgEnglishFont = 1;
// The picture scroll bar's arrows, range and page.
const short kMsgScrollArrow = 14;
const int kMsgScrollMax = 100;
const int kMsgScrollPage = 10;

}  // namespace

BEGIN_MESSAGE_MAP(CSetupDlg, CDialog)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(CCWM_BUTTON_NOTIFY, OnItemClicked)
ON_MESSAGE(CCWM_TAB_NOTIFY, OnTabPageChanged)
ON_MESSAGE(CCWM_KEYPAD_NOTIFY, OnOptionChanged)
ON_WM_TIMER()
END_MESSAGE_MAP()

CSetupDlg::CSetupDlg()
    : CDialog(IDD_EMPTY_POPUP, nullptr),
      m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_SETUP) : nullptr),
      m_pBaseTab(nullptr),
      m_pMaintChoicePad(nullptr),
      m_pInstallPathEdit(nullptr),
      m_pGroupNameEdit(nullptr),
      m_pResearchPathEdit(nullptr),
      m_pToolsPad(nullptr),
      m_pSpaceText(nullptr),
      m_pGroupPageEdit(nullptr),
      m_pGroupPageList(nullptr),
      m_pLicencePad(nullptr),
      m_pLicenceNextButton(nullptr),
      m_pLicenceScrollBar(nullptr),
      m_pLicenceView(nullptr),
      m_pSetupTypeNextButton(nullptr),
      m_pSetupTypePad(nullptr),
      m_pSetupTypeScrollBar(nullptr),
      m_pSetupTypeView(nullptr),
      m_nStoredSetupType(0),
      m_nRequiredSpace(0),
      m_bLanguagePageFirst(FALSE),
      m_nCurPage(0),
      m_nLastAnswer(-1),
      m_apszMessageNames() {
  g_pCurLang = &g_SetupLang;

  // Without the diacritic files the wizard runs on; marks are then drawn
  // without placement (the manager reports the missing file).
  m_pFontManager.reset(new CSetupFontManager("", ""));
  g_pFontManager = m_pFontManager.get();
  m_pFontManager->OpenErabFiles();

  m_pItemBank.reset(new CCItemBank());
  // No language is current yet: the tooltip picks its fonts by language only
  // when its window is made.
  m_pToolTip.reset(new CCToolTip(kToolTipFirstFont, kToolTipSecondFont, g_pCurLang->GetLanguage(), FALSE));
  g_pToolTip = m_pToolTip.get();
  // Empty until the window is made: the group page's list box is built on
  // it before then.
  m_pGroupList.reset(new CSetupGroupList());

  g_SetupArgs.ParseCommandLine();
  g_SetupLang.SetLanguage(g_SetupArgs.MapLanguageCharacter(&m_bLanguagePageFirst));

  BuildSkin(FALSE);
  m_skin.CheckLanguageBitmaps(g_pCurLang->GetLanguage(), m_fileCheck);
  CSetupFontManager::CheckFontFiles(m_fileCheck);
  BuildTabs();
}

CSetupDlg::~CSetupDlg() {
  m_pMainTab.reset();
  ForgetPageItems();
  g_pMsgBox = nullptr;
  m_pMsgBox.reset();
  m_skin.Free();
  if (m_pFontManager) m_pFontManager->FreeAllFonts();
  g_pFontManager = nullptr;
  m_pFontManager.reset();
  m_pItemBank.reset();
  g_pToolTip = nullptr;
  m_pToolTip.reset();
  // After the pages: the group page's list box reads it to the last.
  m_pGroupList.reset();
}

int CSetupDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  CreateMessageBox();
  if (CWinApp* app = AfxGetApp()) CCButton::SetButtonCursor(app->LoadCursor(IDC_BUTTON_POINTER));
  if (!m_pToolTip->GetSafeHwnd()) m_pToolTip->Create(this, 0);
  ModifyStyle(WS_CAPTION | WS_SYSMENU, 0);
  m_pGroupList->Fill();
  if (m_pGroupPageList) m_pGroupPageList->SetCollection(m_pGroupList.get());
  m_pMainTab->Activate(this);
  // The window has neither caption nor frame, so the window and its client
  // area are one: covering the screen with the window puts the client's
  // origin at the screen's, where the tabs were placed.
  FitWindowToScreen(this, FALSE);
  return 0;
}

BOOL CSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(CSetupApp::kAppName);
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  FillMessageNames();

  switch (g_SetupArgs.m_cMode) {
    case '1':
      ShowPageAndFocus(m_bLanguagePageFirst ? kLanguagePage : kWelcomePage, 0);
      break;
    case '2':
      ShowPageAndFocus(kMaintWelcomePage, 0);
      break;
    case '3':
      ShowPageAndFocus(kEndPage, 0);
      break;
    case '4':
      ShowPageAndFocus(kInfoPage8, 0);
      break;
    case '5':
      ShowPageAndFocus(kInfoPage7, 0);
      break;
    case '6':
      // No page: the engine's message is shown at once and ends the wizard.
      ShowRelayedMessage();
      break;
    case '7':
      ShowPageAndFocus(kInfoPage9, 0);
      break;
    case '8':
      ShowPageAndFocus(kInfoPage10, 0);
      break;
    default:
      // The inner tab stays on the page it remembered from the last run.
      break;
  }
  return FALSE;
}

void CSetupDlg::ShowPage(int page) {
  if (m_pBaseTab) m_pBaseTab->SetPage(page);
}

void CSetupDlg::ShowPageAndFocus(int page, int item) {
  ShowPage(page);
  CCTabPage* shown = m_pBaseTab ? m_pBaseTab->GetPage(page) : nullptr;
  CCTabItem* target = shown ? shown->GetItem(item) : nullptr;
  if (!target) return;
  // While the dialog initialises it is not shown yet, and an item refuses
  // the focus behind a hidden window; its window takes it all the same.
  if (CWnd* window = target->GetWnd())
    window->SetFocus();
  else
    target->SetFocus(TRUE);
}

void CSetupDlg::OnPaint() {
  CPaintDC dc(this);
  if (IsIconic()) {
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    dc.DrawIcon((client.Width() - iconWidth + 1) / 2, (client.Height() - iconHeight + 1) / 2, m_hIcon);
    return;
  }
  PaintScreenFrame(&dc);
}

void CSetupDlg::PaintScreenFrame(CDC* pDC) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (width <= kWizardWidth) return;
  const int x = (width - kWizardWidth) / 2;
  const int y = (height - kWizardHeight) / 2;
  FillRectOpaque(pDC, 0, 0, width, y, kBandColour);
  FillRectOpaque(pDC, 0, 0, x, height, kBandColour);
  FillRectOpaque(pDC, 0, height - y, width, height, kBandColour);
  FillRectOpaque(pDC, width - x, 0, width, height, kBandColour);

  const HDC dc = pDC->GetSafeHdc();
  struct Band {
    SkinPicture picture;
    int x, y;
  } const bands[] = {
      {spFrameLeft, x - kFrameSideWidth, y - kFrameBandHeight},
      {spFrameRight, x + kWizardWidth, y - kFrameBandHeight},
      {spFrameTop, x, y - kFrameBandHeight},
      {spFrameBottom, x, y + kWizardHeight},
  };
  for (const Band& band : bands)
    if (CCImage* picture = m_skin.Picture(band.picture))
      picture->Draw(dc, short(band.x), short(band.y), 0, 0, 0, 0, SRCCOPY);
}

void CSetupDlg::OnDestroy() {
  CDialog::OnDestroy();
  if (m_pMainTab) m_pMainTab->Deactivate();
}

void CSetupDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kRebuildTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  KillTimer(nIDEvent);
  RebuildForLanguage();
  if (g_SetupArgs.m_cMode == '1')
    ShowPage(kWelcomePage);
  else if (g_SetupArgs.m_cMode == '2')
    ShowPage(kMaintWelcomePage);
}

void CSetupDlg::RebuildForLanguage() {
  // The old pages go before the skin they draw with, all inside this one
  // message: nothing can paint an old page with freed pictures.
  if (m_pMainTab) m_pMainTab->Deactivate();
  m_pMainTab.reset();
  m_pBaseTab = nullptr;
  ForgetPageItems();
  BuildSkin(TRUE);
  CreateMessageBox();
  BuildTabs();
  // The groups of this run, not read again.
  if (m_pGroupPageList) m_pGroupPageList->SetCollection(m_pGroupList.get());
  m_pMainTab->Activate(this);
}

void CSetupDlg::BuildSkin(BOOL /*rebuild*/) {
  // A build always frees what an earlier one made first.
  m_skin.Build(g_pCurLang->GetLanguage());
}

void CSetupDlg::CreateMessageBox() {
  // A box made before borrows pictures of the skin that a rebuild has just
  // freed.
  g_pMsgBox = nullptr;
  m_pMsgBox = MakeMessageBox(m_skin, g_pCurLang->GetLanguage());
  g_pMsgBox = m_pMsgBox.get();
}

std::unique_ptr<CSetupMsgBox> CSetupDlg::MakeMessageBox(const CSetupSkin& skin, int language) {
  CCImage* const* pictures = skin.PictureTable();
  std::unique_ptr<CSetupMsgBox> made(new CSetupMsgBox(new CCImgScrollBar(
      kMsgScrollArrow, pictures[spMsgScrollTrack], skin.ScrollThumb(), FALSE, 0, kMsgScrollMax, kMsgScrollPage, 0)));
  CSetupMsgBox& box = *made;
  // No region bitmap: the box is its background's rectangle.
  box.SetBackground(pictures[spMsgBack], pictures[spMsgBack], pictures[spMsgBack], nullptr, CCColor(255, 255, 255));
  box.SetButtonRects(kMsgOneButton, kMsgTwoButtonsSecond, kMsgTwoButtonsFirst, kMsgThreeButtonsFirst,
                     kMsgThreeButtonsSecond, kMsgThreeButtonsThird);
  box.SetTextArea(kMsgTextArea, kMsgPersianFont, kMsgEnglishFont, CCColor(255, 255, 255), CCColor(0, 0, 0),
                  language);
  // A missing picture leaves its sets unable to show.
  box.SetCancelImages(pictures[spMsgCancelNormal], pictures[spMsgCancelFocus], pictures[spMsgCancelDown], nullptr);
  box.SetOkCancelImages(pictures[spMsgOkNormal], pictures[spMsgOkFocus], pictures[spMsgOkDown],
                        pictures[spMsgCancelNormal], pictures[spMsgCancelFocus], pictures[spMsgCancelDown], nullptr);
  box.SetYesNoImages(pictures[spMsgYesNormal], pictures[spMsgYesFocus], pictures[spMsgYesDown],
                     pictures[spMsgNoNormal], pictures[spMsgNoFocus], pictures[spMsgNoDown], nullptr);
  box.SetOkImages(pictures[spMsgOkNormal], pictures[spMsgOkFocus], pictures[spMsgOkDown], nullptr);
  // The Yes of Yes/No/Cancel wears the Yes pictures, not OK's: a button
  // says what it answers.
  box.SetYesNoCancelImages(pictures[spMsgYesNormal], pictures[spMsgYesFocus], pictures[spMsgYesDown],
                           pictures[spMsgNoNormal], pictures[spMsgNoFocus], pictures[spMsgNoDown],
                           pictures[spMsgCancelNormal], pictures[spMsgCancelFocus], pictures[spMsgCancelDown],
                           nullptr);
  box.SetAbortRetryIgnoreImages(pictures[spMsgAbortNormal], pictures[spMsgAbortFocus], pictures[spMsgAbortDown],
                                pictures[spMsgRetryNormal], pictures[spMsgRetryFocus], pictures[spMsgRetryDown],
                                pictures[spMsgIgnoreNormal], pictures[spMsgIgnoreFocus],
                                pictures[spMsgIgnoreDown], nullptr);
  box.SetCancelTryContinueImages(pictures[spMsgCancelNormal], pictures[spMsgCancelFocus],
                                 pictures[spMsgCancelDown], pictures[spMsgTryAgainNormal],
                                 pictures[spMsgTryAgainFocus], pictures[spMsgTryAgainDown],
                                 pictures[spMsgContinueNormal], pictures[spMsgContinueFocus],
                                 pictures[spMsgContinueDown], nullptr);
  // For a button given a caption of its own: the skin's pictures carry
  // their word.
  box.SetBlankFaces(skin.MessageBlankFace(0), skin.MessageBlankFace(1), skin.MessageBlankFace(2));
  return made;
}

void CSetupDlg::ForgetPageItems() {
  m_pMaintChoicePad = nullptr;
  m_pInstallPathEdit = nullptr;
  m_pGroupNameEdit = nullptr;
  m_pResearchPathEdit = nullptr;
  m_pToolsPad = nullptr;
  m_pSpaceText = nullptr;
  m_pGroupPageEdit = nullptr;
  m_pGroupPageList = nullptr;
  m_pLicencePad = nullptr;
  m_pLicenceNextButton = nullptr;
  m_pLicenceScrollBar = nullptr;
  m_pLicenceView = nullptr;
  m_pSetupTypeNextButton = nullptr;
  m_pSetupTypePad = nullptr;
  m_pSetupTypeScrollBar = nullptr;
  m_pSetupTypeView = nullptr;
  // The texts the views read go once their views have gone.
  m_pLicenceText.reset();
  m_pSetupTypeText.reset();
  // The tools row is on no page: it goes with the pages it belongs to.
  m_pToolsCaption.reset();
  m_pToolsPathEdit.reset();
  m_pToolsBrowseButton.reset();
  m_buttonShapes.clear();
}
