#include "lib/tabs/cctabbtn.h"

#include "lib/controls/ccbutton.h"
#include "platform/portable/diag.h"

namespace {
bool AllOrNone(const void* a, const void* b, const void* c) { return (a && b && c) || (!a && !b && !c); }
}  // namespace

CCTabButton::CCTabButton(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCImage* picture0,
                         CCImage* picture1, CCImage* picture2, short commandId, int itemId, const char* tooltip,
                         BOOL hoverFocus, int fontLanguage)
    : CCTabItem(bank, left, top, right, bottom, nullptr, itemId, tooltip),
      m_bHoverFocus(hoverFocus),
      m_clrBack(255, 255, 255),
      m_pPicture1(picture1),
      m_pPicture2(picture2),
      m_pPicture0(picture0),
      m_nFontLanguage(fontLanguage),
      m_nCommandId(commandId) {
  ASSERT(AllOrNone(picture0, picture1, picture2));
}

CCTabButton::CCTabButton(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCImage* picture0,
                         CCImage* picture1, CCImage* picture2, short commandId, const char* caption, short fontNumber,
                         CCColor textColour, CCColor textColour2, short pressOffsetX, short pressOffsetY, int itemId,
                         const char* tooltip, BOOL hoverFocus, int fontLanguage)
    : CCTabItem(bank, left, top, right, bottom, nullptr, itemId, tooltip),
      m_bHoverFocus(hoverFocus),
      m_clrText2(textColour2),
      m_clrText(textColour),
      m_pPicture1(picture1),
      m_pPicture2(picture2),
      m_pPicture0(picture0),
      m_nFontLanguage(fontLanguage),
      m_nPressOffsetX(pressOffsetX),
      m_nPressOffsetY(pressOffsetY),
      m_nFontNumber(fontNumber),
      m_nCommandId(commandId) {
  ASSERT(AllOrNone(picture0, picture1, picture2));
  if (caption) {
    m_bHasCaption = true;
    m_caption = caption;
  }
}

CCTabButton::~CCTabButton() = default;

CCButton* CCTabButton::Button() const { return dynamic_cast<CCButton*>(m_pWnd); }

BOOL CCTabButton::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(this));
  return TRUE;
}

BOOL CCTabButton::ReleaseWnd() {
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return TRUE;
}

void CCTabButton::Inform(WORD event) {
  // The command id goes out sign-extended to 32 bits.
  m_listeners.Send(CCWM_BUTTON_NOTIFY, event, LPARAM(LONG(m_nCommandId)), true);
}

int CCTabButton::SetImages(CCImage* picture0, CCImage* picture1, CCImage* picture2) {
  m_pPicture0 = picture0;
  m_pPicture1 = picture1;
  m_pPicture2 = picture2;
  if (CCButton* button = Button()) {
    button->SetPictures(picture0, picture1, picture2);
    return 1;
  }
  return 0;
}

int CCTabButton::SetStatePictures(CCImage* picture3, CCImage* picture4, CCImage* picture5, CCImage* picture6) {
  m_pStatePictures[0] = picture3;
  m_pStatePictures[1] = picture4;
  m_pStatePictures[2] = picture5;
  m_pStatePictures[3] = picture6;
  if (CCButton* button = Button()) {
    button->SetStatePictures(picture3, picture4, picture5, picture6);
    return 1;
  }
  return 0;
}

int CCTabButton::SetBackColors(CCColor backColour, CCColor backColour2) {
  m_clrBack = backColour;
  m_clrBack2 = backColour2;
  if (CCButton* button = Button()) {
    button->SetBackColors(backColour, backColour2);
    return 1;
  }
  return 0;
}

int CCTabButton::SetRegion(CCRgn* region) {
  m_pRegion = region;
  if (CCButton* button = Button()) {
    button->SetRegion(region);
    return 1;
  }
  return 0;
}

int CCTabButton::SetTakeFocus(BOOL hoverFocus) {
  m_bHoverFocus = hoverFocus;
  if (CCButton* button = Button()) {
    button->SetTakeFocus(hoverFocus);
    return 1;
  }
  return 0;
}

int CCTabButton::SetText(const char* text) {
  m_bHasCaption = text != nullptr;
  m_caption = text ? text : "";
  if (CCButton* button = Button()) {
    button->SetText(text);
    return 1;
  }
  return 0;
}

int CCTabButton::SetTextOffsetY(short shift) {
  m_nTextOffsetY = shift;
  if (CCButton* button = Button()) {
    button->SetTextOffsetY(shift);
    return 1;
  }
  return 0;
}
