// The item of the plain Windows edit box (CCFrEdit): it keeps the box's font
// number, length limit, colours and text, and relays the box's
// CCWM_EDIT_NOTIFY events to its listeners by their masks. The box writes
// nothing back when its page is left, so the item's text is the text last
// given to the item. The item has no name and keeps nothing in the profile.
#pragma once

#include <windows.h>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccfedatr.h"
#include "lib/foundation/cccolor.h"
#include "lib/tabs/cctabitm.h"

class CCFrEdit;

class CCTabFedt : public CCTabItem, public CCEventSink {
 public:
  // The rectangle is inclusive. A maximum length of 0 or less keeps texts
  // of up to 199 characters in the item.
  CCTabFedt(CCSuperItemBank* bank, int left, int top, int right, int bottom, short fontNumber, short maxLength,
            COLORREF background, COLORREF text, const char* tooltip, int id);
  ~CCTabFedt() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 19; }  // ikFrEdit

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, WORD(mask & ~CC_INFORM_ITEM)); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, WORD(mask | CC_INFORM_ITEM)); }
  // Called by the attached box for each of its events.
  void Inform(UINT event) override;

  // Stores the text cut to the effective limit less one; the box shows it
  // at once while the page is shown.
  void SetText(const char* text);
  // The box's text while the page is shown, else the stored one; at most
  // size bytes with the terminator. The characters copied.
  int GetText(char* buffer, int size) const;
  // These store and, while the page is shown, pass on; the box's answer, or
  // 0 while the page is hidden.
  int SetColors(COLORREF background, COLORREF text);
  int SetFontNumber(short fontNumber);

  // What the box copies when it is attached.
  const CCFrEditAttr& GetAttr() const { return m_attr; }

 private:
  CCFrEdit* Box() const;
  int EffectiveMaxLength() const { return m_attr.nMaxLength > 0 ? m_attr.nMaxLength : 200; }

  CCInformList m_listeners;
  CCFrEditAttr m_attr;
};
