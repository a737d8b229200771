/*
 * Both pumps take messages off the calling thread's queue and pass them to one dispatcher, whose
 * false on WM_QUIT ends the pump.
 */
#include "tests/support/messagepump.h"

#include "platform/gui.h"

namespace {

// Dispatches one message; false when it was WM_QUIT, which is posted again.
bool DispatchOne(MSG& msg) {
  if (msg.message == WM_QUIT) {
    ::PostQuitMessage((int)msg.wParam);
    return false;
  }
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return true;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  // Tested before each message, so a condition that already holds returns without dispatching
  // anything.
  while (!done()) {
    // The unsigned difference stays right when the tick count wraps to zero.
    if (::GetTickCount() - start > timeoutMs) return done();
    MSG msg;
    if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!DispatchOne(msg)) return done();
    } else {
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
  return true;
}

void PumpPending() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!DispatchOne(msg)) return;
}
