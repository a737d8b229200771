// Attaches a CWnd to its window while the window is being created, so that the
// messages sent during creation (WM_NCCREATE, WM_CREATE, WM_SETFONT, the
// WM_MEASUREITEM an owner-draw list box sends its parent, WM_INITDIALOG...)
// already reach the object.
//
// A guard lives around one of our own create calls. While any guard lives the
// thread has a WH_CBT hook; at HCBT_CREATEWND the innermost guard's object is
// attached to the first window of the expected class and subclassed with our
// window procedure. Windows the system creates on the side (the IME window,
// menus) and the controls a dialog manager creates are left alone. Nested
// creations (a child created in WM_CREATE) get their own guard.
#pragma once

#include "platform/portable/wintypes.h"

class CWnd;

class CWndCreateHook {
 public:
  // expectedClass is the class name or atom given to CreateWindowEx; null
  // accepts the first window of any class (a dialog from a template).
  CWndCreateHook(CWnd* wnd, LPCSTR expectedClass);
  ~CWndCreateHook();
  CWndCreateHook(const CWndCreateHook&) = delete;
  CWndCreateHook& operator=(const CWndCreateHook&) = delete;

  // The window the object was attached to; null while none was.
  HWND AttachedWindow() const { return m_attached; }

 private:
  static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
  bool Accepts(HWND hWnd) const;

  CWnd* m_wnd;
  LPCSTR m_expectedClass;
  HWND m_attached = nullptr;
  CWndCreateHook* m_outer;
};
