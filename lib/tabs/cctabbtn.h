// The item of a picture button: everything the button shows (state,
// transition and back pictures, caption, font, colours, offsets, click
// region, clip player) and a command id that it relays, as lParam of
// CCWM_BUTTON_NOTIFY, to its listeners.
#pragma once

#include <string>

#include "lib/controls/ccbtnatr.h"
#include "lib/controls/ccevtsnk.h"
#include "lib/foundation/cccolor.h"
#include "lib/tabs/cctabitm.h"

class CCButton;
class CCImage;
class CCRgn;
class CCSuperMM;

class CCTabButton : public CCTabItem, public CCEventSink {
 public:
  CCTabButton(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCImage* picture0, CCImage* picture1,
              CCImage* picture2, short commandId, int itemId, const char* tooltip, BOOL hoverFocus, int fontLanguage);
  CCTabButton(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCImage* picture0, CCImage* picture1,
              CCImage* picture2, short commandId, const char* caption, short fontNumber, CCColor textColour,
              CCColor textColour2, short pressOffsetX, short pressOffsetY, int itemId, const char* tooltip,
              BOOL hoverFocus, int fontLanguage);
  ~CCTabButton() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 0; }  // ikButton

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, WORD(mask & ~CC_INFORM_ITEM)); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, WORD(mask | CC_INFORM_ITEM)); }
  // Called by the attached button for each of its events.
  void Inform(UINT event) override;

  int SetImages(CCImage* picture0, CCImage* picture1, CCImage* picture2);
  int SetStatePictures(CCImage* picture3, CCImage* picture4, CCImage* picture5, CCImage* picture6);
  int SetBackColors(CCColor backColour, CCColor backColour2);
  void SetBackPicture(CCImage* picture) { m_attr.pBackPicture = picture; }
  void SetClipPlayer(CCSuperMM* player, BOOL onPress) {
    m_attr.pClipPlayer = player;
    m_attr.bClipOnPress = onPress;
  }
  int SetRegion(CCRgn* region);
  int SetTakeFocus(BOOL hoverFocus);
  int SetText(const char* text);
  int SetTextOffsetY(short shift);

  const char* GetText() const { return m_attr.bHasCaption ? m_attr.caption.c_str() : nullptr; }
  short GetCommandId() const { return m_nCommandId; }
  // What the button copies when it is attached.
  const CCButtonAttr& GetAttr() const { return m_attr; }

 private:
  CCButton* Button() const;

  CCInformList m_listeners;
  CCButtonAttr m_attr;
  short m_nCommandId;
};
