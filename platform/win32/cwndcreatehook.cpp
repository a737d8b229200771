/*
 * Binds a CWnd object to its window handle as soon as the system announces the new window. Guards
 * form a per-thread stack linked through m_outer; the outermost one sets the WH_CBT hook and takes
 * it off again. CbtProc offers each new window to the top guard, so guards must be destroyed in
 * reverse order of construction, on the thread that made them.
 */
#include "platform/win32/cwndcreatehook.h"

#include "platform/portable/diag.h"
#include "platform/win32/cwnd.h"
#include "platform/win32/handlerguard.h"

namespace {

// Trivially destructible thread state: the hook is per thread, as windows are.
thread_local HHOOK t_hook = nullptr;
thread_local int t_guards = 0;
thread_local CWndCreateHook* t_innermost = nullptr;

// Windows the system creates of its own accord while one of ours is being
// created; attaching our object to one of them would be a disaster.
bool IsSystemSideWindow(const char* className) {
  static const char* const kSideClasses[] = {"IME", "MSCTFIME UI", "#32768"};
  for (const char* side : kSideClasses)
    if (lstrcmpiA(className, side) == 0) return true;
  return false;
}

}  // namespace

CWndCreateHook::CWndCreateHook(CWnd* wnd, LPCSTR expectedClass)
    : m_wnd(wnd), m_expectedClass(expectedClass), m_outer(t_innermost) {
  if (t_guards == 0) {
    t_hook = ::SetWindowsHookExA(WH_CBT, &CWndCreateHook::CbtProc, nullptr, ::GetCurrentThreadId());
    if (t_hook == nullptr)
      REPORT_ERROR("Window creation: the creation hook could not be set (error %lu)", ::GetLastError());
  }
  ++t_guards;
  t_innermost = this;
}

CWndCreateHook::~CWndCreateHook() {
  t_innermost = m_outer;
  if (--t_guards == 0 && t_hook != nullptr) {
    ::UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
  }
}

bool CWndCreateHook::Accepts(HWND hWnd) const {
  char className[256] = "";
  if (::GetClassNameA(hWnd, className, (int)sizeof(className)) == 0) return false;
  if (IsSystemSideWindow(className)) return false;
  if (m_expectedClass == nullptr) return true;
  // An atom travels as a pointer whose value fits in 16 bits, so it must not be read as a string;
  // it is compared with the window's class atom instead.
  if (IS_INTRESOURCE(m_expectedClass))
    return (ATOM)::GetClassLongPtrA(hWnd, GCW_ATOM) == (ATOM)(ULONG_PTR)m_expectedClass;
  return lstrcmpiA(className, m_expectedClass) == 0;
}

LRESULT CALLBACK CWndCreateHook::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    CWndCreateHook* guard = t_innermost;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (guard != nullptr && guard->m_attached == nullptr && guard->Accepts(hWnd)) {
      // Stored before attaching, so a window created while the attach runs cannot be taken by the
      // same guard. It stays set if the attach throws.
      guard->m_attached = hWnd;
      try {
        CWnd::AttachDuringCreate(guard->m_wnd, hWnd);
      } catch (...) {
        AfxReportHandlerException("Window creation hook", WM_NULL);
      }
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
