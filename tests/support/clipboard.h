// The clipboard's text and the keyboard state that the clipboard keys of a
// control look at, for tests that copy and paste through real windows.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

// Sets this thread's state of the key as if it were held (or let go): a
// control that asks GetKeyState for Ctrl or Shift sees it while a test
// sends it key messages directly.
inline void SetKey(int key, bool down) {
  BYTE state[256];
  if (!::GetKeyboardState(state)) return;
  state[key] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
}

// The clipboard's Unicode text into *text; false when the clipboard cannot
// be opened (an empty clipboard reads as "").
inline bool ReadClipboard(HWND owner, std::wstring* text) {
  text->clear();
  if (!::OpenClipboard(owner)) return false;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
      *text = chars;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return true;
}

// The clipboard's Unicode text; "" when there is none or it cannot be read.
inline std::wstring ClipboardText(HWND owner = nullptr) {
  std::wstring text;
  ReadClipboard(owner, &text);
  return text;
}

// Puts the text on the clipboard as Unicode text; false when it is not
// there. The clipboard owns the block only once it has taken it.
inline bool PutOnClipboard(const std::wstring& text, HWND owner = nullptr) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block == nullptr) return false;
  void* chars = ::GlobalLock(block);
  if (chars == nullptr) {
    ::GlobalFree(block);
    return false;
  }
  std::memcpy(chars, text.c_str(), bytes);
  ::GlobalUnlock(block);
  if (!::OpenClipboard(owner)) {
    ::GlobalFree(block);
    return false;
  }
  ::EmptyClipboard();
  const bool placed = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (!placed) ::GlobalFree(block);
  ::CloseClipboard();
  return placed;
}
