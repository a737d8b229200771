// The modifier keys held while a key message is handled, read the one way
// the wizard and its message box both tell a key pressed alone from a
// combination.
#pragma once

#include <windows.h>

struct CSetupModifiers {
  bool control;
  bool alt;
  bool shift;

  // The keyboard state that goes with the message being handled.
  static CSetupModifiers Now() {
    return {::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_MENU) < 0, ::GetKeyState(VK_SHIFT) < 0};
  }
  bool Alone() const { return !control && !alt && !shift; }
  bool ShiftOnly() const { return shift && !control && !alt; }
};
