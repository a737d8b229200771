/*
 * Runs a modal help window: it opens a help file, lays out a strip of buttons and a hypertext
 * view, and moves between topics on clicks, links and keys. One stream feeds two sources, so
 * OpenFile makes and drops the three together. History moves change the main source first and then
 * hand it to the view again, while a popup link runs a second dialog that may send a topic back.
 * The view lives from OnInitDialog to OnDestroy, and a null m_pView elsewhere means that no view
 * is up.
 */
#include "lib/views/cchelp.h"

#include "lib/controls/ccbutton.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/textview/cchptpar.h"
#include "lib/views/cchlppop.h"
#include "lib/views/cchyptxt.h"
#include "platform/portable/diag.h"

// The Persian-script captions in the screen code, in the order Back, Exit,
// Forward, Home, Next, Previous, Print, Search (data/help).
extern const char* const g_apszHelpCaptions_fa[8];
extern const char* const g_apszHelpCaptions_ar[8];

CCHelp* g_pHelp = nullptr;

namespace {

const char* const kEnglishCaptions[8] = {"Back", "Exit", "Forward", "Home", "Next", "Previous", "Print", "Search"};
// Where each button (in mask order) finds its caption in the tables above.
const int kCaptionOfButton[CCHelp::BUTTON_COUNT] = {4, 5, 0, 2, 3, 6, 7, 1};

const int kButtonWidth = 60;
const int kButtonHeight = 23;
const int kButtonGap = 3;
const int kStripMargin = 6;

}  // namespace

BEGIN_MESSAGE_MAP(CCHelp, CDialog)
  ON_MESSAGE(CCWM_BUTTON_NOTIFY, OnButtonNotify)
  ON_MESSAGE(CCWM_HYPERTEXT_NOTIFY, OnLinkNotify)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CCHelp::CCHelp(UINT nTemplateId, const char* pszHelpFile, const CRect& rect, CWnd* pParent, WORD nButtonMask,
               int nLanguage, const char* pszTitle, DWORD dwStyle)
    : CDialog(nTemplateId, pParent),
      m_nLanguage(nLanguage),
      m_rcWindow(rect),
      m_dwStyle(dwStyle),
      m_nTemplateId(nTemplateId),
      m_nButtonMask(nButtonMask),
      m_rcView(rect),
      m_strTitle(pszTitle != nullptr ? pszTitle : "") {
  OpenFile(pszHelpFile);
}

CCHelp::~CCHelp() {
  // Another viewer may be the shared one, and destroying this one must leave that pointer alone.
  if (g_pHelp == this) g_pHelp = nullptr;
}

BOOL CCHelp::OpenFile(const char* pszHelpFile) {
  // The sources read the stream they are given: they go before it does.
  m_pMainSource.reset();
  m_pPopupSource.reset();
  m_pFile.reset();
  if (pszHelpFile == nullptr || *pszHelpFile == 0) {
    REPORT_ERROR("Help Error : No help file named");
    return FALSE;
  }
  std::unique_ptr<CCFileStream> file(new CCFileStream(pszHelpFile, CCFileStream::kRead | CCFileStream::kNameUnchanged));
  if (file->IsFailed()) {
    REPORT_ERROR("Help Error : Can not open the help file\nFile : %s", pszHelpFile);
    return FALSE;
  }
  // The stream is kept only once it has opened; after either failure above all three pointers stay
  // null, which IsOpen tests through the main source.
  m_pFile = std::move(file);
  // Both sources get the same raw stream pointer. m_pFile is declared before them, so it is also
  // destroyed after them.
  m_pMainSource.reset(new CCHprTxtParag(m_pFile.get()));
  m_pPopupSource.reset(new CCHprTxtParag(m_pFile.get()));
  return TRUE;
}

BOOL CCHelp::OpenHelpFile(const char* pszHelpFile) {
  // The old sources are deleted even when the new file fails, so there is no previous file to fall
  // back on and an open window closes with -1.
  const BOOL opened = OpenFile(pszHelpFile);
  if (m_pView != nullptr) {
    // The open view must not keep reading the sources that went with the
    // old file.
    if (opened) {
      m_pView->SetSource(m_pMainSource.get(), true, true);
      UpdateButtons();
    } else {
      EndDialog(-1);
    }
  }
  return opened;
}

BOOL CCHelp::IsBackAvailable() const { return m_pMainSource && m_pMainSource->IsBackAvailable(); }
BOOL CCHelp::IsForwardAvailable() const { return m_pMainSource && m_pMainSource->IsForwardAvailable(); }
BOOL CCHelp::IsNextAvailable() const { return m_pMainSource && m_pMainSource->IsNextAvailable(); }
BOOL CCHelp::IsPreviousAvailable() const { return m_pMainSource && m_pMainSource->IsPreviousAvailable(); }

CCButton* CCHelp::GetButton(int nIndex) const {
  return nIndex >= 0 && nIndex < BUTTON_COUNT ? m_apButtons[nIndex].get() : nullptr;
}

BOOL CCHelp::ShowTopic(int nTopic) {
  if (!IsOpen()) {
    REPORT_ERROR("Help Error : No help file is open\nTopic : %d", nTopic);
    return FALSE;
  }
  // The topic is set before the window is looked at, so a closed viewer builds its view on a
  // source that already stands at it. DoModal below returns only when that window has closed.
  if (!m_pMainSource->ShowTopic(nTopic, FALSE)) return FALSE;
  if (GetSafeHwnd() != nullptr && m_pView != nullptr) {
    UpdateButtons();
    m_pView->SetSource(m_pMainSource.get(), true, true);
  } else {
    DoModal();
  }
  return TRUE;
}

BOOL CCHelp::PopupTopic(int nTopic, CPoint point, int nLineHeight) {
  if (!IsOpen()) {
    REPORT_ERROR("Help Error : No help file is open\nTopic : %d", nTopic);
    return TRUE;
  }
  if (point.x == -1 && point.y == -1) ::GetCursorPos(&point);
  point.y += m_nPopupOffset;
  int result = -1;
  {
    // The block destroys the popup, with its view and screen snapshot, before ShowTopic turns to
    // the viewer.
    CCHelpPopup popup(m_nTemplateId, nTopic, m_pPopupSource.get(), this, point.x, point.y, nLineHeight);
    result = (int)popup.DoModal();
  }
  // The popup ends with -1 when dismissed, otherwise with the number of the topic to show in the
  // viewer.
  if (result == -1) return TRUE;
  ShowTopic(result);
  return FALSE;
}

void CCHelp::SetCaptions(int nLanguage) {
  const char* const* table = nLanguage == LANGUAGE_ENGLISH ? kEnglishCaptions
                             : nLanguage == 1              ? g_apszHelpCaptions_ar
                                                           : g_apszHelpCaptions_fa;
  // The tables are alphabetical while the buttons follow the mask bits: button 0 is Next,
  // kCaptionOfButton[0] is 4, and entry 4 of a table is its caption for Next.
  for (int i = 0; i < BUTTON_COUNT; ++i) m_apszCaptions[i] = table[kCaptionOfButton[i]];
}

BOOL CCHelp::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!IsOpen()) {
    REPORT_ERROR("Help Error : The viewer has no help file to show");
    EndDialog(-1);
    return TRUE;
  }
  // This comes first because it works out m_rcView, the area in which the view is created below.
  CreateButtons();
  CenterWindow();
  m_pView = new CCHyperText(m_pMainSource.get(), nullptr);
  m_pView->AddLinkListener(this, 0xFFFF);
  SetupView(m_pView);
  m_pView->Create(m_rcView, this, VIEW_ID);
  RedrawWindow();
  return TRUE;
}

// Builds the strip in mask order, from the left in English and from the right otherwise, then
// works out the view's area. A button missing from the mask leaves no gap, as the rectangle moves
// on only after a button was created.
void CCHelp::CreateButtons() {
  SetCaptions(m_nLanguage);
  const short fontNumber = m_nLanguage == LANGUAGE_ENGLISH ? 0 : 90;
  ModifyStyle(0, m_dwStyle);
  SetWindowText(m_strTitle);
  MoveWindow(m_rcWindow.left, m_rcWindow.top, m_rcWindow.Width(), m_rcWindow.Height(), TRUE);

  const int width = m_rcWindow.Width();
  const bool english = m_nLanguage == LANGUAGE_ENGLISH;
  CRect button = english ? CRect(kStripMargin, 3, kStripMargin + kButtonWidth, 3 + kButtonHeight)
                         : CRect(width - 72, 3, width - 12, 3 + kButtonHeight);
  if (!(m_nButtonMask & NO_BUTTONS)) {
    if (width <= 78) ASSERT(!"cchelp: the window is too narrow for the buttons");
    const int fontLanguage = g_pCurLang != nullptr ? g_pCurLang->GetLanguage() : LANGUAGE_ENGLISH;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
      m_apButtons[i].reset();
      if (!(m_nButtonMask & (1 << i))) continue;
      auto* created = new CCButton(nullptr, nullptr, nullptr, m_apszCaptions[i], fontNumber, g_clrBlack, g_clrBlack, 2,
                                   2, 0, FALSE, fontLanguage);
      m_apButtons[i].reset(created);
      const int bit = 1 << i;
      // Next, Home and Exit start enabled. UpdateButtons later sets the first four buttons by the
      // source's state; it does not reach Print and Search, which stay disabled.
      const bool enabled = bit == BTN_NEXT || bit == BTN_HOME || bit == BTN_EXIT;
      created->Create(WS_CHILD | WS_VISIBLE | (enabled ? 0 : WS_DISABLED), button, this, FIRST_BUTTON_ID + i);
      created->AddInform(this, beDown | beClick);
      // Leaving here also keeps the rectangle on Exit's own row, from which the top of the view is
      // taken below.
      if (bit == BTN_EXIT) break;  // the last of the strip: no step after it
      // The next place along the strip, or the start of a new row.
      if (english) {
        // With a width of 400 the right edges run 66, 129, 192, 255, 318, 381. After 318 the sum
        // is 390 and one more button fits; after 381 it is 453, so the next one starts a row at
        // left 6 and top 29.
        if (button.right + 72 >= width)
          button = CRect(kStripMargin, button.bottom + kButtonGap, kStripMargin + kButtonWidth,
                         button.bottom + kButtonGap + kButtonHeight);
        else
          button.OffsetRect(kButtonWidth + kButtonGap, 0);
      } else {
        // The mirrored case: with a width of 400 the left edges run from 328 down to 76 and 13,
        // and 13 is below 73, so the next button returns to 328 on a new row.
        if (button.left < 73)
          button = CRect(width - 72, button.bottom + kButtonGap, width - 12, button.bottom + kButtonGap + kButtonHeight);
        else
          button.OffsetRect(-(kButtonWidth + kButtonGap), 0);
      }
    }
  }

  // The constructor sets both rectangles alike, so equality means that no view area was worked out
  // yet. With a single row of buttons ending at 26, the view starts at 28.
  if (m_rcView == m_rcWindow) {
    CRect client;
    GetClientRect(&client);
    if (!(m_nButtonMask & NO_BUTTONS)) client.top = button.bottom + 2;
    m_rcView = client;
  } else {
    m_nPopupOffset = m_rcWindow.top - m_rcView.top;
  }
}

void CCHelp::UpdateButtons() {
  // The order follows the mask bits, so entry i belongs to button i. Buttons left out of the mask
  // are null and are skipped.
  const BOOL enable[4] = {IsNextAvailable(), IsPreviousAvailable(), IsBackAvailable(), IsForwardAvailable()};
  for (int i = 0; i < 4; ++i)
    if (m_apButtons[i] && m_apButtons[i]->GetSafeHwnd() != nullptr) m_apButtons[i]->EnableWindow(enable[i]);
}

void CCHelp::ConfigureView(CCHyperText* pView, COLORREF background, COLORREF selection) {
  const COLORREF black = g_clrBlack, white = g_clrWhite;
  const COLORREF link = RGB(0, 50, 220), activeLink = RGB(255, 16, 72);
  pView->SetAlign(3);
  // The palette is added first because both font colours below take its number. Both font groups
  // are set up whatever the viewer's language is.
  const int palette =
      pView->AddPalette(black, background, black, black, background, black, white, selection, white, link, link, activeLink);
  pView->SetPalette(palette);
  const int english = pView->AddFontGroup(1, 1, 2);
  pView->SetFontGroup(english, 2);
  pView->AddFontColor(english, palette, 2);
  const int persian = pView->AddFontGroup(90, 90, 0);
  pView->SetFontGroup(persian, 0);
  pView->AddFontColor(persian, palette, 0);
  pView->SetAbsolutePositions(false);
  pView->SetMarkCurrentParagraph(false);
  pView->SetAlign(3);
  pView->SetLanguage(m_nLanguage);
}

void CCHelp::SetupView(CCHyperText* pView) { ConfigureView(pView, RGB(233, 244, 245), RGB(48, 112, 111)); }

void CCHelp::SetupPopupView(CCHyperText* pView) { ConfigureView(pView, RGB(255, 255, 223), g_clrWhite); }

void CCHelp::MoveInHistory(Move move) {
  if (!IsOpen()) return;
  BOOL moved = FALSE;
  // The availability test stands before the step, so the source is asked to move only when it can;
  // Home has no such test.
  switch (move) {
    case MOVE_HOME:
      moved = m_pMainSource->GoHome();
      break;
    case MOVE_BACK:
      moved = IsBackAvailable() && m_pMainSource->GoBack();
      break;
    case MOVE_FORWARD:
      moved = IsForwardAvailable() && m_pMainSource->GoForward();
      break;
    case MOVE_NEXT:
      moved = IsNextAvailable() && m_pMainSource->GoNext();
      break;
    case MOVE_PREVIOUS:
      moved = IsPreviousAvailable() && m_pMainSource->GoPrevious();
      break;
  }
  // The view gets the source again only after a real move, but the buttons are refreshed either
  // way.
  if (moved && m_pView != nullptr) m_pView->SetSource(m_pMainSource.get(), true, true);
  UpdateButtons();
}

LRESULT CCHelp::OnButtonNotify(WPARAM nEvent, LPARAM pButton) {
  if (nEvent != beClick) return 0;
  // The control id gives the button and so its mask bit: 314 less 310 is 4, and 1 << 4 is 16,
  // BTN_HOME.
  const int index = reinterpret_cast<CWnd*>(pButton)->GetDlgCtrlID() - FIRST_BUTTON_ID;
  if (index < 0 || index >= BUTTON_COUNT) return 0;
  switch (1 << index) {
    case BTN_HOME:
      MoveInHistory(MOVE_HOME);
      break;
    case BTN_BACK:
      MoveInHistory(MOVE_BACK);
      break;
    case BTN_FORWARD:
      MoveInHistory(MOVE_FORWARD);
      break;
    case BTN_NEXT:
      MoveInHistory(MOVE_NEXT);
      break;
    case BTN_PREVIOUS:
      MoveInHistory(MOVE_PREVIOUS);
      break;
    case BTN_EXIT:
      EndDialog(-1);
      break;
    default:
      break;  // Print and Search have no action
  }
  return 0;
}

LRESULT CCHelp::OnLinkNotify(WPARAM nEvent, LPARAM) {
  switch (nEvent) {
    case hteTopicShown:
      UpdateButtons();
      break;
    case hteExternalLink: {
      POINT caret = {0, 0};
      const BOOL hadCaret = ::GetCaretPos(&caret);
      CPoint point;
      int height = 0;
      // The popup is placed by the view's caret, which must be turned into the screen coordinates
      // that PopupTopic expects.
      m_pView->GetCaretPoint(point, height);
      m_pView->ClientToScreen(&point);
      // A dismissed popup leaves the same topic in the view, so the caret goes back to where it
      // was. After FALSE the viewer has been sent to another topic, and the old position no longer
      // applies.
      if (PopupTopic(m_pView->GetLinkValue(), point, height) && hadCaret) ::SetCaretPos(caret.x, caret.y);
      break;
    }
    case hteLinkEnter:
      ::ReleaseCapture();
      break;
    case hteAltLeft:
      MoveInHistory(MOVE_BACK);
      break;
    case hteAltRight:
      MoveInHistory(MOVE_FORWARD);
      break;
    case hteAltUp:
      MoveInHistory(MOVE_PREVIOUS);
      break;
    case hteAltDown:
      MoveInHistory(MOVE_NEXT);
      break;
    default:
      break;
  }
  return 1;
}

BOOL CCHelp::PreTranslateMessage(MSG* pMsg) {
  // A letter pressed with Alt arrives as WM_SYSKEYDOWN, so this is Alt+X.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X') {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Enter belongs to the view's links; it never closes the viewer.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CCHelp::OnDestroy() {
  // The view is deleted here and its pointer cleared, which tells ShowTopic to run the dialog
  // again and OpenHelpFile that there is no view to refresh. The sources and the file stay open
  // for the next run.
  if (m_pView != nullptr) {
    m_pView->DestroyWindow();
    delete m_pView;
    m_pView = nullptr;
  }
  CDialog::OnDestroy();
}
