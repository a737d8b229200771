// Input as a user makes it: keys and clicks through the system's input queue,
// so that they reach whichever window (of any process) has the focus or lies
// under the pointer, with the keyboard state that goes with them.
#pragma once

#include <windows.h>

// Presses and releases the key; the modifiers (VK_MENU, VK_SHIFT,
// VK_CONTROL, 0 for none) are held down around it.
void PressKey(WORD key, WORD modifier1 = 0, WORD modifier2 = 0);
// Types the text on the keyboard key by key, with Shift where the
// keyboard layout needs it; characters the layout has no key for are left
// out.
void TypeText(const char* text);
// Moves the pointer to the screen point and clicks the left button.
void ClickAt(int x, int y);
// Clicks the middle of the window, wherever it stands on the screen.
void ClickWindow(HWND window);
// Moves the pointer to the screen point and presses, or releases, the left
// button there: a press that lasts while the program reacts to it.
void PressLeftAt(int x, int y);
void ReleaseLeftAt(int x, int y);
// Moves the pointer to the screen point without clicking.
void MovePointerTo(int x, int y);
