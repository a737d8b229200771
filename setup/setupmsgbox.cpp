#include "setup/setupmsgbox.h"

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccdlgtpl.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgscr.h"
#include "lib/controls/ccinform.h"
#include "lib/controls/ccrgn.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/textview/ccstrpar.h"
#include "lib/views/ccview.h"
#include "platform/portable/diag.h"
#include "setup/setupapp.h"
#include "setup/setupkeys.h"

CSetupMsgBox* g_pMsgBox = nullptr;

namespace {

// Where the picture scroll bar stands, beside the text view: the corners of
// its window, as the skin's track is drawn for it.
const RECT kScrollBarRect = {367, 34, 379, 145};

// A button without a caption (the skin's words are in its pictures) takes
// no font.
const short kNoCaptionFont = -1;
// A pressed caption sinks as the skin's own words sink on its pressed
// faces: one pixel. Two would set a caption's descenders on the face's
// lower border.
const short kPressOffset = 1;
// A picture for each button set needs at least the frames of the sets
// with one and two buttons.
const WORD kIconStripMinFrames = 5;
// How far a pixel of the region bitmap may lie from the transparent colour,
// a channel, and still count as outside the box.
const COLORREF kRegionTolerance = RGB(16, 16, 16);

// The view's first palette and font, which serve until the skin gives the
// text area its own.
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kDarkGreen = RGB(0, 128, 0);
const COLORREF kLinkBlue = RGB(0, 50, 220);
const int kViewBorder = 5;
const int kViewMargin = 5;
const int kFirstFont = 2;
// Language groups of the view's tables: the Persian-script languages share
// group 0, English has group 2.
const int kPersianGroup = 0;
const int kEnglishGroup = 2;
const int kEnglish = 2;
// Alignment of a paragraph: 0 from the right edge, 1 from the left.
const int kAlignRight = 0;
const int kAlignLeft = 1;

}  // namespace

// Every button wears the pictures of the answer it gives, so that what it
// says is what it answers: the Retry of the Retry/Cancel set is the Retry of
// the Abort/Retry/Ignore group.
const CSetupMsgBox::SetLayout CSetupMsgBox::kSets[SET_COUNT] = {
    {{{kYesNoCancelGroup, 0}, {kYesNoCancelGroup, 1}, {kYesNoCancelGroup, 2}}, 3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
    {{{kYesNoGroup, 0}, {kYesNoGroup, 1}}, 2, {IDYES, IDNO, 0}, IDNO},
    {{{kOkCancelGroup, 0}, {kOkCancelGroup, 1}}, 2, {IDOK, IDCANCEL, 0}, IDCANCEL},
    {{{kOkGroup, 0}}, 1, {IDOK, 0, 0}, IDOK},
    {{{kCancelGroup, 0}}, 1, {IDCANCEL, 0, 0}, IDCANCEL},
    // No Cancel to give: Esc leaves the question open.
    {{{kAbortRetryIgnoreGroup, 0}, {kAbortRetryIgnoreGroup, 1}, {kAbortRetryIgnoreGroup, 2}},
     3,
     {IDABORT, IDRETRY, IDIGNORE},
     0},
    {{{kAbortRetryIgnoreGroup, 1}, {kOkCancelGroup, 1}}, 2, {IDRETRY, IDCANCEL, 0}, IDCANCEL},
    {{{kCancelTryContinueGroup, 0}, {kCancelTryContinueGroup, 1}, {kCancelTryContinueGroup, 2}},
     3,
     {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
     IDCANCEL},
};

BEGIN_MESSAGE_MAP(CSetupMsgBox, CDialog)
ON_MESSAGE(CCWM_BUTTON_NOTIFY, OnButton)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

CSetupMsgBox::CSetupMsgBox(CCImgScrollBar* pictureScrollBar)
    : CDialog(UINT(g_nDialogTemplateId), nullptr), m_pScrollBar(pictureScrollBar) {}

CSetupMsgBox::~CSetupMsgBox() {
  // The window goes while the buttons and the view it holds still exist.
  if (GetSafeHwnd()) DestroyWindow();
}

// Skin --------------------------------------------------------------------------

void CSetupMsgBox::SetBackground(CCImage* oneButton, CCImage* twoButtons, CCImage* threeButtons,
                                 const char* regionFile, CCColor transparent) {
  m_pBackgrounds[0] = oneButton;
  m_pBackgrounds[1] = twoButtons;
  m_pBackgrounds[2] = threeButtons;
  m_regionFile = regionFile ? regionFile : "";
  m_transparent = transparent;
}

void CSetupMsgBox::SetButtonRects(const RECT& one, const RECT& twoSecond, const RECT& twoFirst,
                                  const RECT& threeFirst, const RECT& threeSecond, const RECT& threeThird) {
  m_buttonRects[0] = one;
  m_buttonRects[1] = twoSecond;
  m_buttonRects[2] = twoFirst;
  m_buttonRects[3] = threeFirst;
  m_buttonRects[4] = threeSecond;
  m_buttonRects[5] = threeThird;
}

const RECT& CSetupMsgBox::ButtonRect(int buttons, int index) const {
  switch (buttons) {
    case 1:
      return m_buttonRects[0];
    case 2:
      // The first button stands on the right.
      return m_buttonRects[index == 0 ? 2 : 1];
    default:
      return m_buttonRects[3 + index];
  }
}

int CSetupMsgBox::SetGroup(PictureGroup group, CCImage* back, std::initializer_list<ButtonPictures> buttons,
                           size_t firstNeeded) {
  m_pBackPicture = back;
  size_t index = 0;
  for (const ButtonPictures& button : buttons)
    if (index++ >= firstNeeded && (!button.normal || !button.focus || !button.down)) return 0;
  index = 0;
  for (const ButtonPictures& button : buttons) m_pictures[group][index++] = button;
  return 1;
}

int CSetupMsgBox::SetCancelImages(CCImage* cancel0, CCImage* cancel1, CCImage* cancel2, CCImage* back) {
  return SetGroup(kCancelGroup, back, {{cancel0, cancel1, cancel2}});
}

int CSetupMsgBox::SetOkCancelImages(CCImage* ok0, CCImage* ok1, CCImage* ok2, CCImage* cancel0, CCImage* cancel1,
                                    CCImage* cancel2, CCImage* back) {
  return SetGroup(kOkCancelGroup, back, {{ok0, ok1, ok2}, {cancel0, cancel1, cancel2}});
}

int CSetupMsgBox::SetOkImages(CCImage* ok0, CCImage* ok1, CCImage* ok2, CCImage* back) {
  return SetGroup(kOkGroup, back, {{ok0, ok1, ok2}});
}

int CSetupMsgBox::SetYesNoCancelImages(CCImage* yes0, CCImage* yes1, CCImage* yes2, CCImage* no0, CCImage* no1,
                                       CCImage* no2, CCImage* cancel0, CCImage* cancel1, CCImage* cancel2,
                                       CCImage* back) {
  return SetGroup(kYesNoCancelGroup, back, {{yes0, yes1, yes2}, {no0, no1, no2}, {cancel0, cancel1, cancel2}});
}

int CSetupMsgBox::SetYesNoImages(CCImage* yes0, CCImage* yes1, CCImage* yes2, CCImage* no0, CCImage* no1,
                                 CCImage* no2, CCImage* back) {
  return SetGroup(kYesNoGroup, back, {{yes0, yes1, yes2}, {no0, no1, no2}});
}

int CSetupMsgBox::SetAbortRetryIgnoreImages(CCImage* abort0, CCImage* abort1, CCImage* abort2, CCImage* retry0,
                                            CCImage* retry1, CCImage* retry2, CCImage* ignore0, CCImage* ignore1,
                                            CCImage* ignore2, CCImage* back) {
  return SetGroup(kAbortRetryIgnoreGroup, back,
                  {{abort0, abort1, abort2}, {retry0, retry1, retry2}, {ignore0, ignore1, ignore2}});
}

int CSetupMsgBox::SetCancelTryContinueImages(CCImage* cancel0, CCImage* cancel1, CCImage* cancel2, CCImage* try0,
                                             CCImage* try1, CCImage* try2, CCImage* continue0, CCImage* continue1,
                                             CCImage* continue2, CCImage* back) {
  // Cancel may come without pictures: only Try Again and Continue are
  // checked.
  return SetGroup(kCancelTryContinueGroup, back,
                  {{cancel0, cancel1, cancel2}, {try0, try1, try2}, {continue0, continue1, continue2}}, 1);
}

int CSetupMsgBox::KindOfAnswer(int answer) {
  switch (answer) {
    case IDYES:
      return kYes;
    case IDOK:
      return kOkButton;
    case IDNO:
      return kNo;
    case IDCANCEL:
      return kCancelButton;
    case IDABORT:
      return kAbort;
    case IDRETRY:
      return kRetry;
    case IDIGNORE:
      return kIgnore;
    case IDTRYAGAIN:
      return kTryAgain;
    default:
      return kContinue;
  }
}

void CSetupMsgBox::SetButtonTexts(const char* yes, const char* ok, const char* no, const char* cancel,
                                  const char* abort, const char* retry, const char* ignore, const char* tryAgain,
                                  const char* continueText, CCColor textColour, CCColor textColour2,
                                  short fontNumber) {
  const char* const texts[KIND_COUNT] = {yes, ok, no, cancel, abort, retry, ignore, tryAgain, continueText};
  for (int k = 0; k < KIND_COUNT; ++k) {
    if (!texts[k]) continue;
    m_captions[k] = texts[k];
    m_hasCaption[k] = true;
  }
  m_captionColour = textColour;
  m_captionColour2 = textColour2;
  m_nCaptionFont = fontNumber;
}

void CSetupMsgBox::SetBlankFaces(CCImage* normal, CCImage* focus, CCImage* down) {
  m_blankFaces = {normal, focus, down};
}

void CSetupMsgBox::SetButtonRegions(CCRgn* yes, CCRgn* ok, CCRgn* no, CCRgn* cancel, CCRgn* abort, CCRgn* retry,
                                    CCRgn* ignore, CCRgn* tryAgain, CCRgn* continueRegion) {
  CCRgn* const regions[KIND_COUNT] = {yes, ok, no, cancel, abort, retry, ignore, tryAgain, continueRegion};
  for (int k = 0; k < KIND_COUNT; ++k) m_pButtonRegions[k] = regions[k];
}

BOOL CSetupMsgBox::SetIconStrip(CCImage* strip, const RECT& rect) {
  const WORD frames = strip ? strip->GetFrameCount() : 0;
  if (frames < kIconStripMinFrames) {
    REPORT_ERROR("Message Box Error : The set picture has too few frames\nFrames : %u", unsigned(frames));
    return FALSE;
  }
  m_pIconStrip = strip;
  m_iconStripRect = rect;
  return TRUE;
}

// The text view -----------------------------------------------------------------

CCView* CSetupMsgBox::GetView() {
  if (m_pView) return m_pView.get();
  m_pSource.reset(new CCStrParag());
  m_pView.reset(new CCView(m_pSource.get(), m_pScrollBar.get(), g_pFontManager, CCView::FRAME_NONE));
  CCView& view = *m_pView;
  view.AddListener(this, 0xFFFF);
  view.SetBorders(kViewBorder, kViewBorder);
  view.SetMargins(kViewMargin, kViewMargin);
  view.SetLanguage(0);
  const int palette = view.AddPalette(kBlack, kWhite, kRed, kBlack, kWhite, kRed, kWhite, kBlack, kWhite, kGreen,
                                      kGrey, kDarkGreen);
  view.SetPalette(palette);
  view.SetFontGroup(view.AddFontGroup(kFirstFont, kFirstFont, kPersianGroup), kPersianGroup);
  view.SetAlign(kAlignRight);
  // A message is read, not edited or copied.
  view.EnableSelection(false);
  view.EnableCaret(false);
  return m_pView.get();
}

void CSetupMsgBox::SetTextArea(const CRect& rect, short persianFont, short englishFont, CCColor background,
                               CCColor text, int language) {
  m_textRect = rect;
  m_nLanguage = language;
  CCView& view = *GetView();
  view.SetLanguage(language);
  view.SetAlign(language == kEnglish ? kAlignLeft : kAlignRight);

  // One palette: the text colour on the background, links in blue.
  view.ClearPalettes();
  const int palette = view.AddPalette(text, background, text, text, background, text, text, background, text,
                                      kLinkBlue, kLinkBlue, kLinkBlue);
  view.SetPalette(palette);
  // Each language group draws with its own font; the markup's first
  // font-colour row names the same font and palette.
  const struct {
    int group;
    short font;
  } fonts[] = {{kPersianGroup, persianFont}, {kEnglishGroup, englishFont}};
  for (const auto& f : fonts) {
    view.ClearFontGroups(f.group);
    view.ClearFontColors(f.group);
    const int row = view.AddFontGroup(f.font, f.font, f.group);
    view.SetFontGroup(row, f.group);
    view.AddFontColor(row, palette, f.group);
  }
}

void CSetupMsgBox::SetTextAreaWithProgress(const CRect& rect, short font, CCColor background, CCColor text,
                                           int language, CWnd* progress) {
  SetTextArea(rect, font, font, background, text, language);
  m_pView->SetProgress(progress);
}

void CSetupMsgBox::AddText(const char* text, BOOL append) {
  CCView* view = GetView();
  if (!append) m_pSource->RemoveAll();
  if (text) m_pSource->Add(text);
  // An open box shows the new text at once.
  if (view->GetSafeHwnd()) view->SetSource(m_pSource.get(), true, true);
}

// Showing -----------------------------------------------------------------------

CCImage* CSetupMsgBox::BackgroundOf(int set) const { return m_pBackgrounds[kSets[set].buttons - 1]; }

const CSetupMsgBox::ButtonPictures& CSetupMsgBox::PicturesOf(int set, int button) const {
  const PictureSource& source = kSets[set].pictures[button];
  return m_pictures[source.group][source.index];
}

// The skin's button pictures carry their word: a caption of its own would
// be written over it, and neither could be read. Without the three blank
// faces the button draws the plain face of a button without pictures.
const CSetupMsgBox::ButtonPictures& CSetupMsgBox::CaptionFaces() const {
  static const ButtonPictures kPlain;
  const ButtonPictures& blank = m_blankFaces;
  return blank.normal && blank.focus && blank.down ? blank : kPlain;
}

bool CSetupMsgBox::CanShow(const char* text, int set) const {
  if (set < 0 || set >= SET_COUNT) {
    REPORT_ERROR("Message Box Error : No such button set\nSet : %d", set);
    return false;
  }
  if (!text) {
    REPORT_ERROR("Message Box Error : No text\nSet : %d", set);
    return false;
  }
  if (!m_pView || m_textRect.IsRectNull()) {
    REPORT_ERROR("Message Box Error : No text area\nSet : %d", set);
    return false;
  }
  if (!m_pBackgrounds[0] || !BackgroundOf(set)) {
    REPORT_ERROR("Message Box Error : No background\nSet : %d", set);
    return false;
  }
  const SetLayout& layout = kSets[set];
  for (int i = 0; i < layout.buttons; ++i) {
    const ButtonPictures& pictures = PicturesOf(set, i);
    if (!pictures.normal || !pictures.focus || !pictures.down) {
      REPORT_ERROR("Message Box Error : No pictures for the buttons\nSet : %d", set);
      return false;
    }
  }
  return true;
}

int CSetupMsgBox::Show(const char* text, int set, BOOL append) {
  if (GetSafeHwnd()) {
    REPORT_ERROR("Message Box Error : The box is already open\nSet : %d", set);
    return -1;
  }
  if (!CanShow(text, set)) return -1;
  m_nSet = set;
  AddText(text, append);
  return int(DoModal());
}

int CSetupMsgBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_regionFile.empty()) ShapeBox();
  CCImage* background = BackgroundOf(m_nSet);
  const CCRect place = CenterRectOnScreen(WORD(background->GetWidth()), WORD(background->GetHeight()));
  MoveWindow(place.left, place.top, place.Width(), place.Height(), FALSE);

  const SetLayout& layout = kSets[m_nSet];
  for (int i = 0; i < layout.buttons; ++i) {
    const int kind = KindOfAnswer(layout.answers[i]);
    const char* caption = m_hasCaption[kind] ? m_captions[kind].c_str() : nullptr;
    const ButtonPictures& pictures = caption ? CaptionFaces() : PicturesOf(m_nSet, i);
    m_buttons[i].reset(new CCButton(pictures.normal, pictures.focus, pictures.down, caption,
                                    caption ? m_nCaptionFont : kNoCaptionFont, m_captionColour, m_captionColour2,
                                    kPressOffset, kPressOffset, 0, m_bButtonFocus, m_nLanguage));
    m_buttons[i]->AddInform(this, beDown | beClick);
    m_buttons[i]->Create(WS_VISIBLE | WS_TABSTOP, ButtonRect(layout.buttons, i), this, UINT(layout.answers[i]));
    m_buttons[i]->SetBackPicture(m_pBackPicture);
    ShapeButton(*m_buttons[i], kind);
  }

  // The bar shows only for a text that does not fit the view: a short
  // message has nothing to scroll, and a thumb would say it had. The
  // measure lays the text out at the view's width before the view's window
  // lays it out for itself.
  int width = m_textRect.Width(), height = 0;
  const bool fits = m_pView->CalcTextSize(width, height, m_textRect.Height());
  if (m_pScrollBar) {
    m_pScrollBar->Create(SBS_VERT, kScrollBarRect, this, kScrollBarId);
    if (fits) m_pScrollBar->ShowWindow(SW_HIDE);
  }
  if (!m_pView->Create(m_textRect, this, kViewId)) REPORT_ERROR("Message Box Error : The text view was not made");
  m_pView->SetSource(m_pSource.get(), true, true);

  SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return 0;
}

// The box is cut to the opaque pixels of the region bitmap; a bitmap that
// cannot be read leaves it rectangular, said in a report.
void CSetupMsgBox::ShapeBox() {
  CCRgn shape;
  if (!shape.CreateFromBitmapFile(m_regionFile.c_str(), COLORREF(m_transparent), kRegionTolerance)) {
    REPORT_ERROR("Message Box Error : The window's region cannot be made\nFile name : %s", m_regionFile.c_str());
    return;
  }
  // The window owns the region it is given.
  HRGN region = static_cast<HRGN>(shape.Detach());
  if (!SetWindowRgn(region, FALSE)) {
    REPORT_ERROR("Message Box Error : The window's region cannot be set\nFile name : %s", m_regionFile.c_str());
    ::DeleteObject(region);
  }
}

// The button's clicks are tested against the box's copy of its region, and
// its window is cut to a second copy, which the window owns.
void CSetupMsgBox::ShapeButton(CCButton& button, int kind) {
  CCRgn* region = m_pButtonRegions[kind];
  if (!region || !region->GetSafeHandle()) return;
  m_regionCopies[kind].reset(new CCRgn());
  if (m_regionCopies[kind]->CopyRgn(region) == ERROR) {
    REPORT_ERROR("Message Box Error : The button's region could not be copied\nButton : %d", kind);
    m_regionCopies[kind].reset();
    return;
  }
  button.SetRegion(m_regionCopies[kind].get());
  HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
  if (shape && ::CombineRgn(shape, static_cast<HRGN>(region->GetSafeHandle()), nullptr, RGN_COPY) != ERROR &&
      ::SetWindowRgn(button.GetSafeHwnd(), shape, TRUE))
    return;
  if (shape) ::DeleteObject(shape);
}

void CSetupMsgBox::OnPaint() {
  CPaintDC dc(this);
  if (CCImage* background = BackgroundOf(m_nSet)) background->Draw(dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  // A strip with no frame for this set draws nothing rather than another
  // set's picture.
  if (m_pIconStrip && m_nSet < m_pIconStrip->GetFrameCount()) {
    m_pIconStrip->SetFrame(m_nSet);
    m_pIconStrip->Draw(dc.GetSafeHdc(), short(m_iconStripRect.left), short(m_iconStripRect.top), 0, 0, 0, 0,
                       SRCCOPY);
  }
}

void CSetupMsgBox::OnDestroy() {
  CDialog::OnDestroy();
  // Each show makes its buttons anew.
  for (std::unique_ptr<CCButton>& button : m_buttons) button.reset();
}

// Answers -----------------------------------------------------------------------

LRESULT CSetupMsgBox::OnButton(WPARAM event, LPARAM button) {
  if (event != beClick) return 0;
  const SetLayout& layout = kSets[m_nSet];
  for (int i = 0; i < layout.buttons; ++i)
    if (m_buttons[i] && reinterpret_cast<LPARAM>(m_buttons[i].get()) == button) {
      EndDialog(layout.answers[i]);
      break;
    }
  return 0;
}

bool CSetupMsgBox::SetHasAnswer(int answer) const {
  const SetLayout& layout = kSets[m_nSet];
  for (int i = 0; i < layout.buttons; ++i)
    if (layout.answers[i] == answer) return true;
  return false;
}

// The dialog's own Enter and Esc would answer OK and Cancel whatever the
// box offers; an answer the set does not have would reach the engine as a
// button that was never shown.
void CSetupMsgBox::OnOK() {
  if (SetHasAnswer(IDOK)) EndDialog(IDOK);
}

void CSetupMsgBox::OnCancel() {
  if (SetHasAnswer(IDCANCEL)) EndDialog(IDCANCEL);
}

// Keys --------------------------------------------------------------------------

int CSetupMsgBox::FocusedButton() const {
  const HWND focus = ::GetFocus();
  for (int i = 0; i < 3; ++i)
    if (m_buttons[i] && focus && m_buttons[i]->GetSafeHwnd() == focus) return i;
  return -1;
}

void CSetupMsgBox::FocusButton(int index) {
  if (index >= 0 && index < 3 && m_buttons[index]) m_buttons[index]->SetFocus();
}

void CSetupMsgBox::MoveFocus(bool forward) {
  const int from = FocusedButton();
  const int count = kSets[m_nSet].buttons;
  if (from < 0 || count < 1) return;
  FocusButton(forward ? (from + 1) % count : (from + count - 1) % count);
}

BOOL CSetupMsgBox::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
    const CSetupModifiers keys = CSetupModifiers::Now();
    switch (pMsg->wParam) {
      case VK_F4:
        // The box closes only by its buttons.
        if (keys.alt) return TRUE;
        break;
      case VK_TAB:
        if ((keys.Alone() || keys.ShiftOnly()) && FocusedButton() >= 0) {
          MoveFocus(keys.Alone());
          return TRUE;
        }
        break;
      case VK_ESCAPE:
        if (keys.Alone() && kSets[m_nSet].escape) {
          EndDialog(kSets[m_nSet].escape);
          return TRUE;
        }
        break;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}
