// The check that a listener may delete the window that tells it of a user's
// act (a dialog that closes and deletes its controls on a click or a key):
// the window's report stops there, the listeners after the one that deleted
// it hear nothing more of it, nothing of the deleted object is written
// again, and the program goes on, a new window of the kind reporting the
// same act. Make the windows as CPoisoned<T> (poisoned.h), so that a write
// after the delete shows and a read mostly faults, which COwnFaults counts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/ownfaults.h"
#include "tests/support/poisoned.h"

const WPARAM kAnyEvent = ~WPARAM(0);

struct CCloseCase {
  const char* name;
  UINT message;
  // The event at which the listener deletes the window (kAnyEvent: the
  // first it hears).
  WPARAM event;
  // Makes the window with the listeners registered in order; what it
  // reports while it is made is not counted.
  std::function<CWnd*(const std::vector<CWnd*>& listeners)> make;
  // The user's act, on the window's handle only: the window may be gone
  // halfway through it.
  std::function<void(HWND)> act;
};

// A message as the program's loop takes it: offered to the pre-translate
// walk first, then dispatched.
inline void PostAndPump(HWND target, UINT message, WPARAM wParam) {
  ::PostMessageA(target, message, wParam, 1);
  PumpPending();
}

inline void SendPoint(HWND target, UINT message, int x, int y) {
  ::SendMessageA(target, message, 0, MAKELPARAM(x, y));
}

inline void ExpectAListenerMayDelete(const CCloseCase& c) {
  SCOPED_TRACE(c.name);
  CListenerWindow closer, after;
  CWnd* window = c.make({&closer, &after});
  ASSERT_NE(nullptr, window);
  const HWND handle = window->GetSafeHwnd();
  PumpPending();
  closer.heard.clear();
  after.heard.clear();
  bool deleted = false;
  closer.onHeard = [&](const HeardMessage& m) {
    if (deleted || m.message != c.message || (c.event != kAnyEvent && m.wParam != c.event)) return;
    deleted = true;
    delete window;
  };
  {
    // A read of the deleted object inside a window procedure faults, and
    // the system swallows the fault there.
    const COwnFaults faults;
    c.act(handle);
    ASSERT_TRUE(PumpUntil([&] { return deleted; })) << "the act was not reported";
    PumpPending();
    EXPECT_EQ(0, faults.Faults()) << "the program faulted after the delete, first at offset 0x" << std::hex
                                  << faults.FirstOffset();
  }
  EXPECT_FALSE(::IsWindow(handle)) << "the window went with its object";
  EXPECT_TRUE(PoisonedBlocksIntact()) << "the deleted object was written to";
  const size_t heard = closer.Codes(c.message).size();
  ASSERT_GT(heard, 0u);
  EXPECT_EQ(heard - 1, after.Codes(c.message).size()) << "a listener after the one that deleted the window heard of it";

  // The program goes on: a new window of the kind reports the same act.
  CListenerWindow fresh;
  std::unique_ptr<CWnd> next(c.make({&fresh}));
  PumpPending();
  fresh.heard.clear();
  c.act(next->GetSafeHwnd());
  PumpPending();
  const std::vector<WPARAM> codes = fresh.Codes(c.message);
  EXPECT_FALSE(codes.empty()) << "the new window reported nothing";
  if (c.event != kAnyEvent) {
    EXPECT_NE(codes.end(), std::find(codes.begin(), codes.end(), c.event)) << "the new window missed the event";
  }
}
