// A listener may delete the control that tells it of the user's act (a
// dialog that closes and deletes its controls on a click or a key): the
// control's report stops there and the program goes on (closecase.h).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccbutton.h"
#include "lib/controls/ccedit.h"
#include "lib/controls/ccflatbx.h"
#include "lib/controls/cckeypad.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccmap.h"
#include "lib/controls/ccradbtn.h"
#include "lib/controls/ccscrbar.h"
#include "lib/controls/ccsupedt.h"
#include "lib/foundation/ccsprclc.h"
#include "lib/foundation/ccstcclc.h"
#include "tests/support/closecase.h"
#include "tests/support/hostwindow.h"
#include "tests/support/skinpicture.h"

namespace {

// Runs a table of cases in which a listener deletes a control in the middle of the control's own
// report. Each case names the notification to wait for, a function that builds the control with
// its listeners, and the user's act that sets the report off. The one test at the end walks the
// table and hands each case to ExpectAListenerMayDelete, which supplies the listeners. Controls
// are made with new and held by no smart pointer, because a listener is to delete them, while
// whatever they point to lives in Parts and stays.
const short kLatinFont = 13;
const short kPersianFont = 1;

// Thirty rows, "row 0" to "row 29", at 20 pixels each need 600 pixels, three times the height of
// the 200 pixel list box.
class Rows : public CCStaticCollect {
 public:
  Rows() : CCStaticCollect(5000, 0, nullptr) {
    for (int i = 0; i < 30; ++i) AddString(("row " + std::to_string(i)).c_str());
  }
};

// A fixed collection without storage: the count is set directly, each index gives the same text,
// and adding or removing changes nothing. Its six entries match the 3 and 2 the flat box is made
// with.
class Entries : public CCSuperCollect {
 public:
  Entries() : CCSuperCollect(100) { m_nCount = 6; }
  const char* GetItemText(int) override { return "entry"; }
  int Add(const char*, BOOL) override { return -1; }
  void RemoveAll() override {}
  BOOL MoveToFront(int) override { return FALSE; }
};

// What one case's control needs beside itself; it outlives every control
// of the case.
struct Parts {
  // The key pad's pictures have the 170 by 50 size of its window. The map picture, at 1000 by 600,
  // is larger than the 400 by 300 map window, so there is something to scroll.
  Parts()
      : back(MakeSolidImage(170, 50, RGB(200, 200, 200))),
        up(MakeSolidImage(170, 50, RGB(0, 0, 200))),
        down(MakeSolidImage(170, 50, RGB(200, 0, 0))),
        map(MakeSolidImage(1000, 600, RGB(0, 120, 0))),
        hBar(new CCScrollBar(0, 100, 10)),
        vBar(new CCScrollBar(0, 100, 10)) {}
  std::unique_ptr<CCImage> back, up, down, map;
  std::unique_ptr<CCScrollBar> hBar, vBar;
  Rows rows;
  Entries entries;
};

// One case: the control's report, the event at which the listener deletes
// it, how it is made (with what the case needs, in host) and the act.
struct Case {
  const char* name;
  UINT message;
  // The buttons name one exact event, since the same act reports both a press and a click and each
  // must be tried as the moment of deletion. The other controls use kAnyEvent.
  WPARAM event;
  // Returns a new control that already has its window and all the given listeners. Nobody here
  // keeps ownership of the result.
  std::function<CWnd*(Parts&, CWnd& host, const std::vector<CWnd*>& listeners)> make;
  // Gets a window handle, not a pointer, because the control may be gone before the act is over: a
  // stale handle merely names no window, while a stale pointer would dangle.
  std::function<void(HWND)> act;
};

CWnd* MakeButton(CWnd& host, const std::vector<CWnd*>& listeners) {
  // A plain new with no owner: a smart pointer would delete the button a second time after the
  // listener had done so.
  auto* button = new CPoisoned<CCButton>(nullptr, nullptr, nullptr, nullptr, -1, CCColor(), CCColor(), 0, 0, 0,
                                         FALSE, 0);
  EXPECT_TRUE(button->Create(0, RECT{10, 10, 50, 30}, &host, 77));
  for (CWnd* listener : listeners) button->AddInform(listener, 0x7FFF);
  return button;
}

CWnd* MakeListBox(Parts& parts, CWnd& host, const std::vector<CWnd*>& listeners) {
  auto* list = new CPoisoned<CCListBox>(&parts.rows, kLatinFont, nullptr, FALSE, 2, 0, kPersianFont);
  // Row height and column are set before the window is created, and the listeners come last, so
  // they miss whatever creation reports.
  list->SetItemHeight(20);
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), blue = RGB(0, 0, 160);
  list->AddColumn(1, 150, kLatinFont, 2, white, black, black, white, black, black, blue, white, white, blue, white,
                  white, kPersianFont);
  EXPECT_TRUE(list->Create(0, RECT{10, 10, 310, 210}, &host, 7));
  for (CWnd* listener : listeners) list->AddInform(listener, 0x7FFF);
  return list;
}

// The edit box gets the focus before its listeners come, so that they
// hear the act alone.
CWnd* MakeEdit(CWnd& host, const std::vector<CWnd*>& listeners) {
  auto* edit = new CPoisoned<CCEdit>(kLatinFont, 0, 0, 0, 1, 0, 2);
  EXPECT_TRUE(edit->Create(0, RECT{20, 20, 260, 44}, &host, 77));
  ::SetForegroundWindow(host.GetSafeHwnd());
  edit->SetFocus();
  // Has to stay between SetFocus and AddInform: messages the focus change has posted are handled
  // here, before anyone listens.
  PumpPending();
  for (CWnd* listener : listeners) edit->AddInform(listener, 0xFFFF);
  return edit;
}

CWnd* MakeKeyPad(Parts& parts, CWnd& host, const std::vector<CWnd*>& listeners) {
  auto* pad = new CPoisoned<CCKeyPad>(parts.back.get(), parts.up.get(), parts.down.get(), -1, 0, nullptr,
                                      RGB(0, 0, 0), RGB(255, 255, 255), false, FALSE);
  const CCRect own(-1, -1, 0, 0);
  // The keys are 40 wide and 50 apart, covering x from 10 to 50, 60 to 100 and 110 to 150, with y
  // from 10 to 40.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pad->AddKey(CCRect(10 + 50 * i, 10, 50 + 50 * i, 40), nullptr, own));
  EXPECT_TRUE(pad->AddKeyCode(0));
  EXPECT_TRUE(pad->Create(0, RECT{0, 0, 170, 50}, &host, 5));
  for (CWnd* listener : listeners) pad->AddListener(listener, 0x7FFF);
  return pad;
}

// The functions capture nothing, and each control is created only when its case runs, so the table
// can be built before any window exists. MakeListBox and MakeKeyPad have the signature of make and
// stand in it directly; the other makers take no Parts and need a small wrapper.
const Case kCases[] = {
    {"a button pressed with the mouse", CCWM_BUTTON_NOTIFY, beDown,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) { return MakeButton(host, l); },
     [](HWND w) {
       // When the listener deletes the button at beDown, the release that follows is addressed to
       // a window that no longer exists. The act goes on regardless, as a real mouse would.
       SendPoint(w, WM_LBUTTONDOWN, 5, 5);
       SendPoint(w, WM_LBUTTONUP, 5, 5);
     }},
    {"a button clicked", CCWM_BUTTON_NOTIFY, beClick,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) { return MakeButton(host, l); },
     [](HWND w) {
       // The same act as in the case above, but here the press report passes and the deletion
       // comes on the release.
       SendPoint(w, WM_LBUTTONDOWN, 5, 5);
       SendPoint(w, WM_LBUTTONUP, 5, 5);
     }},
    {"a button pressed with Enter", CCWM_BUTTON_NOTIFY, beDown,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) { return MakeButton(host, l); },
     [](HWND w) {
       // The button takes Enter in PreTranslateMessage, which a message loop calls and a directly
       // sent message bypasses. The keys are therefore posted and pumped.
       PostAndPump(w, WM_KEYDOWN, VK_RETURN);
       PostAndPump(w, WM_KEYUP, VK_RETURN);
     }},
    {"a button clicked with Space", CCWM_BUTTON_NOTIFY, beClick,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) { return MakeButton(host, l); },
     [](HWND w) {
       PostAndPump(w, WM_KEYDOWN, VK_SPACE);
       PostAndPump(w, WM_KEYUP, VK_SPACE);
     }},
    {"a list box row clicked", CCWM_LISTBOX_NOTIFY, kAnyEvent, MakeListBox,
     [](HWND w) {
       SendPoint(w, WM_LBUTTONDOWN, 60, 45);
       SendPoint(w, WM_LBUTTONUP, 60, 45);
     }},
    {"a list box moved with the Down key", CCWM_LISTBOX_NOTIFY, kAnyEvent, MakeListBox,
     [](HWND w) { ::SendMessageA(w, WM_KEYDOWN, VK_DOWN, 1); }},
    {"a list box given the focus", CCWM_LISTBOX_NOTIFY, kAnyEvent, MakeListBox, [](HWND w) { ::SetFocus(w); }},
    {"Enter in an edit box", CCWM_EDIT_NOTIFY, kAnyEvent,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) { return MakeEdit(host, l); },
     [](HWND) { PostAndPump(::GetFocus(), WM_KEYDOWN, VK_RETURN); }},
    {"an edit box's line taking the focus", CCWM_EDIT_NOTIFY, kAnyEvent,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) {
       // MakeEdit leaves the focus in the box, and setting it again where it already is would send
       // no focus message. It goes back to the host first, so that the act is a real change.
       CWnd* edit = MakeEdit(host, l);
       ::SetFocus(host.GetSafeHwnd());
       PumpPending();
       return edit;
     },
     [](HWND w) { ::SetFocus(w); }},
    {"an edit line given the focus", CCWM_SUPEREDIT_NOTIFY, kAnyEvent,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) -> CWnd* {
       auto* line = new CPoisoned<CCSuperEdit>(nullptr, 50, 0, 0, FALSE, TRUE);
       EXPECT_TRUE(line->Create(0, RECT{10, 10, 310, 34}, &host, 300));
       // Unlike in MakeEdit, the listeners are attached before the line has had the focus, since
       // getting it is the act under test.
       for (CWnd* listener : l) line->AddInform(listener, 0xFFFF);
       ::SetForegroundWindow(host.GetSafeHwnd());
       return line;
     },
     [](HWND w) { ::SetFocus(w); }},
    {"a radio choice clicked", CCWM_RADIO_NOTIFY, kAnyEvent,
     [](Parts&, CWnd& host, const std::vector<CWnd*>& l) -> CWnd* {
       auto* group = new CPoisoned<CCRadioBtn>(nullptr, nullptr, 3, 1, 3, false, -1, false, false);
       EXPECT_TRUE(group->Create(0, RECT{0, 0, 300, 30}, &host, 4));
       // No event mask is given for this control, unlike for the others.
       for (CWnd* listener : l) group->AddListener(listener);
       return group;
     },
     [](HWND w) {
       SendPoint(w, WM_LBUTTONDOWN, 150, 10);
       SendPoint(w, WM_LBUTTONUP, 150, 10);
     }},
    {"a map region pressed", CCWM_MAP_NOTIFY, kAnyEvent,
     [](Parts& parts, CWnd& host, const std::vector<CWnd*>& l) -> CWnd* {
       // The bars belong to Parts and outlive the map. If make runs again within the same case
       // they already have windows, and creating those twice must be avoided. They lie along the
       // bottom and right edges of the 400 by 300 map.
       if (!parts.hBar->GetSafeHwnd()) {
         static_cast<CCSuperScrollBar*>(parts.hBar.get())->Create(0, RECT{0, 300, 400, 316}, &host, 11);
         static_cast<CCSuperScrollBar*>(parts.vBar.get())->Create(0, RECT{400, 0, 416, 300}, &host, 12);
       }
       auto* map = new CPoisoned<CCMap>(parts.map.get(), parts.hBar.get(), parts.vBar.get(), -1, 2, 0);
       EXPECT_TRUE(map->Create(WS_VISIBLE, RECT{0, 0, 400, 300}, &host, 10));
       // The region starts at the map's corner and is 300 by 200, so the press at (10, 10) falls
       // inside it.
       EXPECT_TRUE(map->AddRegion(CCRect(0, 0, 300, 200), "region"));
       for (CWnd* listener : l) map->AddListener(listener, 0x7FFF);
       return map;
     },
     [](HWND w) {
       SendPoint(w, WM_LBUTTONDOWN, 10, 10);
       SendPoint(w, WM_LBUTTONUP, 10, 10);
     }},
    {"a key pad's momentary key clicked", CCWM_KEYPAD_NOTIFY, kAnyEvent, MakeKeyPad,
     [](HWND w) {
       // The point (130, 25) lies in the third key, which covers x from 110 to 150.
       SendPoint(w, WM_LBUTTONDOWN, 130, 25);
       SendPoint(w, WM_LBUTTONUP, 130, 25);
     }},
    {"a key pad's locking key pressed with Enter", CCWM_KEYPAD_NOTIFY, kAnyEvent, MakeKeyPad,
     [](HWND w) {
       ::SendMessageA(w, WM_KEYDOWN, VK_RETURN, 1);
       ::SendMessageA(w, WM_KEYUP, VK_RETURN, 1);
     }},
    {"a flat box cell clicked", CCWM_FLATBOX_NOTIFY, kAnyEvent,
     [](Parts& parts, CWnd& host, const std::vector<CWnd*>& l) -> CWnd* {
       auto* box = new CPoisoned<CCFlatBox>(&parts.entries, kLatinFont, 3, 2, FALSE, nullptr, nullptr, 2);
       EXPECT_TRUE(box->Create(0, RECT{20, 20, 140, 80}, &host, 350));
       for (CWnd* listener : l) box->AddInform(listener, 0xFFFF);
       return box;
     },
     [](HWND w) {
       SendPoint(w, WM_LBUTTONDOWN, 90, 30);
       SendPoint(w, WM_LBUTTONUP, 90, 30);
     }},
};

TEST(ControlCloseTest, AListenerThatDeletesTheControlEndsItsReportThere) {
  for (const Case& c : kCases) {
    CHostWindow host;
    // Declared after the host and so destroyed before it: the map's scroll bars, children of the
    // host, go while their parent window still exists. Both are new for each case, so no focus or
    // window is carried over.
    Parts parts;
    ExpectAListenerMayDelete({c.name, c.message, c.event,
                              [&](const std::vector<CWnd*>& listeners) { return c.make(parts, host, listeners); },
                              c.act});
  }
}

}  // namespace
