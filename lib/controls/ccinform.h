// The small protocol through which controls, tab items and their listeners
// talk: one entry of a listener list, the private window messages, and the
// shared event constants. It sits with the controls so that both the
// controls and the tab framework above them can include it.
#pragma once

#include <windows.h>

#include "platform/core.h"
#include "platform/portable/clifetoken.h"
#include "platform/portable/cwatchlist.h"

class CWnd;

// Bit 15 of an entry's flags: the target is an item, reached through the
// item's current window. Bits 0..14 are the event mask.
const WORD CC_INFORM_ITEM = 0x8000;
// A hit test that found no enabled, visible item.
const DWORD CC_HIT_NONE = 0x80000001;

// A listener that has no window of its own but is reached through the window
// it holds at the moment: a tab item while its page is shown.
class CCInformTarget {
 public:
  virtual CWnd* GetInformWnd() const = 0;
  // Tells a sender that keeps this target in its list whether it is still
  // there.
  CLifeWatch WatchLife() const { return m_life.Watch(); }

 protected:
  ~CCInformTarget() = default;

 private:
  CLifeToken m_life;
};

// The window behind the sender of a listener message. A control that is
// attached to an item hears its partners through their items, which send
// with themselves as lParam; items reach their window through the target
// interface, the first base of every item.
inline CWnd* SenderWindow(LPARAM sender, bool fromItem) {
  if (!sender) return nullptr;
  return fromItem ? reinterpret_cast<CCInformTarget*>(sender)->GetInformWnd() : reinterpret_cast<CWnd*>(sender);
}

struct CCInformData {
  void* target;  // CWnd*, or CCInformTarget* with CC_INFORM_ITEM
  WORD flags;
  // Whether the target is still there; the list never touches one that is
  // gone.
  CLifeWatch life;

  bool IsItem() const { return (flags & CC_INFORM_ITEM) != 0; }
  CWnd* Window() const { return IsItem() ? nullptr : static_cast<CWnd*>(target); }
  CCInformTarget* Item() const { return IsItem() ? static_cast<CCInformTarget*>(target) : nullptr; }
};

// A sender's listener list. Entries are appended and stay in registration
// order; the 16-bit count says how many of the array's entries are in use.
// Targets are not owned, and a listener may go before its sender does (an
// item deleted while the scroll-bar item it listens to lives on): the list
// watches each target's life, never sends to one that is gone, and drops
// its entry at the next registration or outermost send.
class CCInformList {
 public:
  // The item bit of flags follows the kind of target, so an entry can never
  // claim to be an item when it holds a window or the other way round. A
  // null target is refused (0).
  int Add(CWnd* window, WORD flags);
  int Add(CCInformTarget* item, WORD flags);
  // The entries in use, listeners that are gone included until they are
  // dropped.
  short GetCount() const { return m_entries.GetCount(); }
  // Sends message (wParam = event, zero-extended) to each entry in list
  // order; with testMask an entry whose flags AND the event are zero is
  // skipped. Item entries go to the item's window and are skipped while it
  // has none; with liveOnly a target whose handle is no live window is
  // skipped too. A listener may register others, delete itself or another
  // listener, or delete the sender, while it hears the message. False when
  // a listener deleted the sender (and this list): the send stopped there,
  // and the caller must touch nothing of the sender.
  bool Send(UINT message, WORD event, LPARAM lParam, bool testMask, bool liveOnly = false);

 private:
  int Append(const CCInformData& entry);

  CWatchedList<CCInformData> m_entries;
};

// The private messages (WM_USER is 0x400).
const UINT CCWM_LISTBOX_NOTIFY = WM_USER + 2;
const UINT CCWM_SCROLL_NOTIFY = WM_USER + 3;
const UINT CCWM_DEFERRED = WM_USER + 4;
const UINT CCWM_EDIT_NOTIFY = WM_USER + 6;
const UINT CCWM_SUPEREDIT_NOTIFY = WM_USER + 7;
const UINT CCWM_ATTACH_ITEM = WM_USER + 8;
const UINT CCWM_DETACH_ITEM = WM_USER + 9;
const UINT CCWM_BUTTON_NOTIFY = WM_USER + 10;
const UINT CCWM_RADIO_NOTIFY = WM_USER + 11;
const UINT CCWM_TREE_NOTIFY = WM_USER + 13;
const UINT CCWM_TAB_NOTIFY = WM_USER + 14;
const UINT CCWM_TREE_COMMAND = WM_USER + 15;
const UINT CCWM_VIEW_NOTIFY = WM_USER + 16;
const UINT CCWM_EDITOR_NOTIFY = WM_USER + 17;
const UINT CCWM_FLATBOX_NOTIFY = WM_USER + 18;
const UINT CCWM_KEYPAD_NOTIFY = WM_USER + 19;
const UINT CCWM_HYPERTEXT_NOTIFY = WM_USER + 20;
const UINT CCWM_CHART_NOTIFY = WM_USER + 23;
const UINT CCWM_DROPDOWN_QUERY = WM_USER + 24;
const UINT CCWM_MAP_NOTIFY = WM_USER + 26;
const UINT CCWM_HISTORY_NOTIFY = WM_USER + 29;
const UINT CCWM_AUTOCOMPLETE_NOTIFY = WM_USER + 30;
const UINT CCWM_FDLIST_NOTIFY = 0x297;
const UINT CCWM_FDCOMBO_NOTIFY = WM_USER + 0x500;

// wParam of CCWM_TAB_NOTIFY.
enum CCTabEvent {
  teHelpNoTopic = 1,
  teActivating = 2,
  teActivated = 4,
  teDeactivating = 8,
  teDeactivated = 32
};

// wParam of CCWM_BUTTON_NOTIFY; single bits, so a mask selects events.
enum CCButtonEvent {
  beDown = 1,
  beClick = 2,
  beKeyDown = 4,
  beKeyLeft = 8,
  beKeyRight = 16,
  beKeyUp = 32
};
