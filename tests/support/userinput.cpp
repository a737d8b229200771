/*
 * Turns keys and clicks into INPUT records and passes them to SendInput. A gesture such as a click
 * or a key with its modifiers is gathered in one vector and sent in one call, so no other input
 * can fall between its events.
 */
#include "tests/support/userinput.h"

#include <vector>

namespace {

INPUT KeyInput(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = WORD(::MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT PointerInput(int x, int y, DWORD flags) {
  // Absolute positions run from 0 to 65535 over the primary screen.
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Pixels 0 to width - 1 map onto 0 to 65535, rounded by the added half: at width 1024, x = 1023
  // gives (67042305 + 512) / 1023 = 65535.
  input.mi.dx = LONG((x * 65535 + width / 2) / (width - 1));
  input.mi.dy = LONG((y * 65535 + height / 2) / (height - 1));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

void Send(std::vector<INPUT>& inputs) { ::SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

void PressKey(WORD key, WORD modifier1, WORD modifier2) {
  std::vector<INPUT> inputs;
  if (modifier1) inputs.push_back(KeyInput(modifier1, false));
  if (modifier2) inputs.push_back(KeyInput(modifier2, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  // Modifiers come up only after the key, in reverse order, so the key's whole press happens under
  // them.
  if (modifier2) inputs.push_back(KeyInput(modifier2, true));
  if (modifier1) inputs.push_back(KeyInput(modifier1, true));
  Send(inputs);
}

void TypeText(const char* text) {
  for (const char* at = text; at && *at; ++at) {
    const SHORT key = ::VkKeyScanA(*at);
    if (key == -1) continue;
    // The low byte is the virtual key; bit 0 of the high byte asks for Shift.
    PressKey(WORD(LOBYTE(key)), (HIBYTE(key) & 1) ? VK_SHIFT : 0);
  }
}

void MovePointerTo(int x, int y) {
  std::vector<INPUT> inputs = {PointerInput(x, y, 0)};
  Send(inputs);
}

void ClickAt(int x, int y) {
  std::vector<INPUT> inputs = {PointerInput(x, y, 0), PointerInput(x, y, MOUSEEVENTF_LEFTDOWN),
                               PointerInput(x, y, MOUSEEVENTF_LEFTUP)};
  Send(inputs);
}

void ClickWindow(HWND window) {
  RECT rect;
  if (!::GetWindowRect(window, &rect)) return;
  ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void PressLeftAt(int x, int y) {
  std::vector<INPUT> inputs = {PointerInput(x, y, 0), PointerInput(x, y, MOUSEEVENTF_LEFTDOWN)};
  Send(inputs);
}

void ReleaseLeftAt(int x, int y) {
  // The event carries its own position, so releasing away from the press ends a drag there.
  std::vector<INPUT> inputs = {PointerInput(x, y, MOUSEEVENTF_LEFTUP)};
  Send(inputs);
}
