/*
 * Keeps everything a picture button shows in one attribute record that outlasts the borrowed
 * window. CreateWnd sends the record's address to the window in the attach message. The setters
 * write the record first and then pass the value to the button if one is attached: 1 means a live
 * button was told, 0 that only the record changed. Button events come back through the record's
 * sink pointer to Inform, which relays them with the command id.
 */
#include "lib/tabs/cctabbtn.h"

#include "lib/controls/ccbutton.h"
#include "platform/portable/diag.h"

namespace {
// The rule for the three main pictures: a button has all of them or none.
bool AllOrNone(const void* a, const void* b, const void* c) { return (a && b && c) || (!a && !b && !c); }
}  // namespace

CCTabButton::CCTabButton(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCImage* picture0,
                         CCImage* picture1, CCImage* picture2, short commandId, int itemId, const char* tooltip,
                         BOOL hoverFocus, int fontLanguage)
    : CCTabItem(bank, left, top, right, bottom, nullptr, itemId, tooltip), m_nCommandId(commandId) {
  ASSERT(AllOrNone(picture0, picture1, picture2));
  m_attr.pPictures[0] = picture0;
  m_attr.pPictures[1] = picture1;
  m_attr.pPictures[2] = picture2;
  m_attr.bHoverFocus = hoverFocus;
  m_attr.clrBack = CCColor(255, 255, 255);
  m_attr.nFontLanguage = fontLanguage;
  // The record carries this item's address as the target of button events, so the item must
  // outlive the attachment.
  m_attr.pSink = this;
}

CCTabButton::CCTabButton(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCImage* picture0,
                         CCImage* picture1, CCImage* picture2, short commandId, const char* caption, short fontNumber,
                         CCColor textColour, CCColor textColour2, short pressOffsetX, short pressOffsetY, int itemId,
                         const char* tooltip, BOOL hoverFocus, int fontLanguage)
    : CCTabItem(bank, left, top, right, bottom, nullptr, itemId, tooltip), m_nCommandId(commandId) {
  ASSERT(AllOrNone(picture0, picture1, picture2));
  m_attr.pPictures[0] = picture0;
  m_attr.pPictures[1] = picture1;
  m_attr.pPictures[2] = picture2;
  m_attr.bHoverFocus = hoverFocus;
  m_attr.clrText = textColour;
  m_attr.clrText2 = textColour2;
  m_attr.nFontLanguage = fontLanguage;
  m_attr.nPressOffsetX = pressOffsetX;
  m_attr.nPressOffsetY = pressOffsetY;
  m_attr.nFontNumber = fontNumber;
  // A null caption means no caption, while an empty one still counts as a caption; GetText keeps
  // the two apart.
  if (caption) {
    m_attr.bHasCaption = true;
    m_attr.caption = caption;
  }
  m_attr.pSink = this;
}

CCTabButton::~CCTabButton() = default;

// Null while no button window is borrowed. The setters use this to tell whether a live button must
// be told too.
CCButton* CCTabButton::Button() const { return dynamic_cast<CCButton*>(m_pWnd); }

BOOL CCTabButton::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  // Taken afresh at each showing, and before the message, because the record is what the button is
  // handed.
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabButton::ReleaseWnd() {
  // The detach message has to go out while m_pWnd still refers to the button, before the window
  // returns to the pool for another item.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return TRUE;
}

// With the sign kept, a command id of -5 arrives as -5 and not as 65531. The event is cut to 16
// bits.
void CCTabButton::Inform(UINT event) {
  // The command id goes out sign-extended to 32 bits.
  m_listeners.Send(CCWM_BUTTON_NOTIFY, WORD(event), LPARAM(LONG(m_nCommandId)), true);
}

int CCTabButton::SetImages(CCImage* picture0, CCImage* picture1, CCImage* picture2) {
  m_attr.pPictures[0] = picture0;
  m_attr.pPictures[1] = picture1;
  m_attr.pPictures[2] = picture2;
  if (CCButton* button = Button()) {
    button->SetPictures(picture0, picture1, picture2);
    return 1;
  }
  return 0;
}

// These four fill an array of their own, at places 0 to 3, and leave the three main pictures
// alone.
int CCTabButton::SetStatePictures(CCImage* picture3, CCImage* picture4, CCImage* picture5, CCImage* picture6) {
  m_attr.pStatePictures[0] = picture3;
  m_attr.pStatePictures[1] = picture4;
  m_attr.pStatePictures[2] = picture5;
  m_attr.pStatePictures[3] = picture6;
  if (CCButton* button = Button()) {
    button->SetStatePictures(picture3, picture4, picture5, picture6);
    return 1;
  }
  return 0;
}

int CCTabButton::SetBackColors(CCColor backColour, CCColor backColour2) {
  m_attr.clrBack = backColour;
  m_attr.clrBack2 = backColour2;
  if (CCButton* button = Button()) {
    button->SetBackColors(backColour, backColour2);
    return 1;
  }
  return 0;
}

// Only the pointer is stored in the record; the region itself is not duplicated here.
int CCTabButton::SetRegion(CCRgn* region) {
  m_attr.pRegion = region;
  if (CCButton* button = Button()) {
    button->SetRegion(region);
    return 1;
  }
  return 0;
}

int CCTabButton::SetTakeFocus(BOOL hoverFocus) {
  m_attr.bHoverFocus = hoverFocus;
  if (CCButton* button = Button()) {
    button->SetTakeFocus(hoverFocus);
    return 1;
  }
  return 0;
}

int CCTabButton::SetText(const char* text) {
  m_attr.bHasCaption = text != nullptr;
  // A std::string cannot be built from null, so the empty text stands in and bHasCaption carries
  // the difference. The live button gets the pointer as it came, null included.
  m_attr.caption = text ? text : "";
  if (CCButton* button = Button()) {
    button->SetText(text);
    return 1;
  }
  return 0;
}

int CCTabButton::SetTextOffsetY(short shift) {
  m_attr.nTextOffsetY = shift;
  if (CCButton* button = Button()) {
    button->SetTextOffsetY(shift);
    return 1;
  }
  return 0;
}
