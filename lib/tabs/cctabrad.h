// The item of a radio group: its pictures, grid, captions, colours and flags
// and the current choice, which outlives the program in the profile
// ("CurItem" in the item's section). The group writes every new choice
// straight into the item; the item relays each change with
// CCWM_RADIO_NOTIFY (wParam = the choice, lParam = the item's notify value).
#pragma once

#include <windows.h>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccradatr.h"
#include "lib/tabs/cctabitm.h"

class CCImage;
class CCRadioBtn;

class CCTabRadioBtn : public CCTabItem, public CCEventSink {
 public:
  CCTabRadioBtn(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                CCImage* picture, CCImage* focusPicture, short notifyValue, short count, short rows, short columns,
                BOOL rightToLeft, short fontNumber, int itemId, BOOL switchMode, BOOL animated, const char* tooltip,
                short defaultChoice);
  ~CCTabRadioBtn() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 11; }  // ikRadioBtn

  void AddString(const char* text) { m_attr.captions.push_back(text ? text : ""); }
  // Stored only: the group takes them at the next attach.
  void SetColors(COLORREF selectedColor, COLORREF textColor);
  // Nothing (the index is answered) for the current choice, a negative
  // index or one not below the count. While the page is hidden the listeners
  // hear of the change when it is next shown.
  short SetCurSel(short index);
  int AddListener(CWnd* window) { return m_listeners.Add(window, 0); }
  int AddListenerItem(CCTabItem* item) { return m_listeners.Add(item, 0); }
  // Called by the attached group after each change of the choice.
  void Inform(UINT) override;

  // What the group copies when it is attached.
  const CCRadioAttr& GetAttr() const { return m_attr; }

 private:
  CCRadioBtn* Group() const;

  CCInformList m_listeners;
  CCRadioAttr m_attr;
  short m_nNotifyValue;
};
