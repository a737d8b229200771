/*
 * Puts the wizard's skin on the library's folder dialog. The constructor loads the background
 * pictures, CreateControls builds the buttons, bars and panes from the same borrowed picture
 * table, and OnInitDialog fixes the window's place in m_placed, which OnMove then enforces.
 * OnEraseBkgnd leaves the background alone because OnPaint draws it whole and then has the
 * controls repaint themselves. Questions go to the wizard's Ask, so they look like the wizard's
 * own.
 */
#include "setup/setupfdlg.h"

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccfdcomb.h"
#include "lib/controls/ccfdlist.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/ccimgscr.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"
#include "setup/resource.h"
#include "setup/setupdlg.h"
#include "setup/setupskin.h"

namespace {

const COLORREF kPanelText = RGB(43, 28, 1);
const COLORREF kWhite = RGB(255, 255, 255);
// The vertical bar's track: an entry that the skin leaves empty.
const int kEmptyTrack = 42;

int CurrentLanguage() { return g_pCurLang ? g_pCurLang->GetLanguage() : CCSuperLang::kEnglish; }

}  // namespace

BEGIN_MESSAGE_MAP(CSetupFileDlg, CCFileDlg)
  ON_WM_CTLCOLOR()
  ON_WM_ERASEBKGND()
  ON_WM_MOVE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CSetupFileDlg::CSetupFileDlg(CSetupDlg* parent, const char* folder, CCImage* const* images)
    : CCFileDlg(parent, IDD_EMPTY_POPUP, folder, nullptr, 1, CurrentLanguage(), nullptr, 0, 0, "Open|Save Dialog",
                "OpenSaveDlg"),
      m_pWizard(parent),
      m_pImages(images),
      m_pBackground(new CCImageArray()) {
  SetProfileSection("StpFileDlg");
  // Without a picture table the array stays empty.
  if (m_pImages) {
    m_pBackground->Add(m_pImages[spBrowseDlgBack]);
    m_pBackground->Add(m_pImages[spBrowseDlgPanel]);  // drawn at its own offset
  }
}

// Frees the background and the controls this class keeps in its own members. The OK and Cancel
// buttons and the two panes sit in members of the base class and are not deleted here. The three
// control pointers start as null, so destroying a dialog whose controls were never made is
// harmless.
CSetupFileDlg::~CSetupFileDlg() {
  delete m_pBackground;
  delete m_pVBar;
  delete m_pHBar;
  delete m_pDropButton;
}

BOOL CSetupFileDlg::OnInitDialog() {
  CCFileDlg::OnInitDialog();
  CCButton::SetButtonCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_BUTTON_POINTER)));
  m_brush.CreateSolidBrush(RGB(24, 34, 56));
  // The placement is stored before the window moves: MoveWindow sends WM_MOVE at once, and OnMove
  // must already find the new top in m_placed.
  m_placed = CenterRectOnScreen(800, 600);
  MoveWindow(&m_placed, TRUE);
  return TRUE;
}

void CSetupFileDlg::CreateControls() {
  SetLanguageTexts(GetLanguage());
  CCImage* const* p = m_pImages;
  // An all-null table stands in for a missing one, so the lookups below need no test of their own
  // and each control simply gets null pictures.
  static CCImage* const kNoPictures[SKIN_PICTURE_COUNT] = {};
  if (!p) p = kNoPictures;
  const int language = GetLanguage();
  auto skinButton = [&](SkinPicture normal, SkinPicture focus, SkinPicture down) {
    CCButton* button = new CCButton(p[normal], p[focus], p[down], nullptr, -1, CCColor(0, 0, 0), CCColor(0, 0, 0), 2,
                                    2, 0, TRUE, language);
    button->SetTakeFocus(TRUE);
    return button;
  };
  m_pOkButton = skinButton(spOkNormal, spOkFocus, spOkDown);
  m_pCancelButton = skinButton(spDlgCancelNormal, spDlgCancelFocus, spDlgCancelDown);
  // The drop button shows its down picture for focus as well.
  m_pDropButton = skinButton(spDropNormal, spDropDown, spDropDown);
  m_pFolderPane = new CCFDCombo(m_pDropButton, 465, 190, 480, 210, kWhite, kPanelText);
  // Both bars must exist before the list pane, whose constructor takes them.
  m_pVBar = new CCImgScrollBar(14, p[kEmptyTrack], p[spGroupScrollThumb], FALSE, 0, 100, 10, 0);
  m_pHBar = new CCImgScrollBar(14, p[spHScrollTrack], p[spHScrollThumb], TRUE, 0, 100, 10, 0);
  m_pFilePane = new CCFDList(0, CCFDList::vmList, m_pHBar, m_pVBar, kWhite, kPanelText);

  const DWORD tabbed = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  m_pOkButton->Create(tabbed, RECT{346, 460, 437, 494}, this, kOkId);
  m_pOkButton->AddInform(this, 3);
  m_pCancelButton->Create(tabbed, RECT{227, 460, 318, 494}, this, kCancelId);
  m_pCancelButton->AddInform(this, 3);
  m_pFilePane->Create(tabbed, RECT{186, 217, 483, 428}, this, kFileListId);
  m_pFilePane->AddInform(this);
  // The vertical bar has no place on the panel: an empty rectangle above
  // the window.
  static_cast<CCSuperScrollBar*>(m_pVBar)->Create(1, RECT{151, -1033, 151, -1033}, this, 114);
  static_cast<CCSuperScrollBar*>(m_pHBar)->Create(0, RECT{182, 430, 486, 441}, this, 115);
  m_pFolderPane->Create(WS_CHILD | WS_VISIBLE, RECT{188, 189, 479, 209}, this, kFolderComboId);
}

// Without a wizard the answer is -1, the same value Ask gives when its box cannot show, so a
// caller has one failure value to handle.
int CSetupFileDlg::MessageBox(const char* text, int type) {
  if (!m_pWizard) {
    REPORT_ERROR("Browse dialog: no wizard to ask through\nText : %s", text ? text : "");
    return -1;
  }
  // The file dialog's types 0 to 3 are the box's button sets 0 to 3; its
  // type 4 is the box's set 4, Cancel alone.
  return m_pWizard->Ask(text, type);
}

void CSetupFileDlg::OnPaint() {
  // A DC from GetDC is not clipped to the update region, so each paint redraws the whole
  // background. The controls it may have covered are therefore invalidated afterwards.
  if (CDC* dc = GetDC()) {
    m_pBackground->Draw(dc->GetSafeHdc(), 0, 0);
    ReleaseDC(dc);
  }
  for (CWnd* part : {static_cast<CWnd*>(m_pFilePane), static_cast<CWnd*>(m_pFolderPane),
                     static_cast<CWnd*>(m_pOkButton), static_cast<CWnd*>(m_pCancelButton)})
    if (part && part->GetSafeHwnd()) part->Invalidate();
  CCFileDlg::OnPaint();
}

// Zero tells Windows that nothing was erased.
BOOL CSetupFileDlg::OnEraseBkgnd(CDC*) { return 0; }

void CSetupFileDlg::OnMove(int x, int y) {
  CCFileDlg::OnMove(x, y);
  // Moves that arrive before OnInitDialog has set the placement are let through.
  if (m_placed.IsRectEmpty()) return;
  CRect now;
  GetWindowRect(&now);
  // The dialog may slide sideways, never up or down.
  if (now.top != m_placed.top) MoveWindow(&m_placed, TRUE);
}

// The folder pane alone gets its own colours; other controls keep the base class's brush. The
// brush is a member because Windows goes on using it after the handler returns. In transparent
// mode the background colour is not painted behind the text.
HBRUSH CSetupFileDlg::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
  HBRUSH brush = CCFileDlg::OnCtlColor(dc, window, ctlColor);
  if (window && window->GetDlgCtrlID() == kFolderComboId) {
    dc->SetTextColor(RGB(255, 0, 0));
    dc->SetBkColor(RGB(0, 255, 0));
    dc->SetBkMode(TRANSPARENT);
    return m_brush;
  }
  return brush;
}
