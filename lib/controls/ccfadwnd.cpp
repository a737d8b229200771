/*
 * The constructor does the whole setup: it makes the popup, paints it once from the target's
 * client area, starts the timer and takes over the target's window region. After that OnTimer
 * lowers the alpha in m_blend and passes it to UpdateLayeredWindow, until it destroys the window
 * and PostNcDestroy deletes the object. The fade needs a running message loop to advance.
 */
#include "lib/controls/ccfadwnd.h"

#include "platform/portable/diag.h"

int CCFaderWnd::s_liveCount = 0;

BEGIN_MESSAGE_MAP(CCFaderWnd, CWnd)
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

UINT CCFaderWnd::StepPeriod(DWORD duration, BYTE startAlpha) {
  // Whole steps of 5 are counted: alpha 255 gives 51, so a fade of 1000 ms gets a period of 19 ms.
  // An alpha below 5 has no step, and the early return avoids a division by zero.
  const int steps = startAlpha / 5;
  if (steps == 0) return 0;
  return UINT(double(duration) / steps);
}

CCFaderWnd::CCFaderWnd(CWnd* target, DWORD duration, BYTE startAlpha) : m_pTarget(target) {
  // Counted before the early exits, because their delete runs the destructor, which counts down.
  ++s_liveCount;
  ASSERT(target != nullptr && ::IsWindow(target->GetSafeHwnd()));
  HMODULE user32 = ::GetModuleHandleA("USER32.DLL");
  if (user32)
    m_pUpdateLayeredWindow =
        reinterpret_cast<UpdateLayeredWindowFn>(reinterpret_cast<void*>(::GetProcAddress(user32, "UpdateLayeredWindow")));
  if (!m_pUpdateLayeredWindow || !target || !::IsWindow(target->GetSafeHwnd())) {
    // Nothing to fade with or over: the object goes at once.
    delete this;
    return;
  }
  RECT rect;
  target->GetWindowRect(&rect);
  CWnd* owner = AfxGetMainWnd();
  if (!CreateEx(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "",
                WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                owner ? owner->GetSafeHwnd() : nullptr, nullptr)) {
    delete this;
    return;
  }
  m_blend.BlendOp = AC_SRC_OVER;
  m_blend.BlendFlags = 0;
  m_blend.AlphaFormat = 0;
  m_blend.SourceConstantAlpha = startAlpha;

  SIZE size = {rect.right - rect.left, rect.bottom - rect.top};
  // The snapshot is read from the target's own client context at its origin,
  // so the popup shows the target wherever it sits on the screen.
  POINT source = {0, 0};
  HDC targetDc = ::GetDC(target->GetSafeHwnd());
  m_pUpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, targetDc, &source, 0, &m_blend, ULW_ALPHA);
  ::ReleaseDC(target->GetSafeHwnd(), targetDc);

  SetTimer(IDT_FADE, StepPeriod(duration, startAlpha));

  HRGN region = ::CreateRectRgn(0, 0, 1, 1);
  int type = region ? ::GetWindowRgn(target->GetSafeHwnd(), region) : ERROR;
  if (type != NULLREGION && type != ERROR) {
    // The system owns the region once SetWindowRgn succeeds, so it is deleted here only on
    // failure.
    if (!::SetWindowRgn(m_hWnd, region, TRUE)) ::DeleteObject(region);
  } else if (region) {
    ::DeleteObject(region);
  }
}

CCFaderWnd::~CCFaderWnd() { --s_liveCount; }

void CCFaderWnd::OnTimer(UINT_PTR id) {
  if (id != IDT_FADE) {
    CWnd::OnTimer(id);
    return;
  }
  if (m_blend.SourceConstantAlpha < 5) {
    KillTimer(IDT_FADE);
    DestroyWindow();  // the object is gone after this
    return;
  }
  m_blend.SourceConstantAlpha = BYTE(m_blend.SourceConstantAlpha - 5);
  // Null size and source keep the picture drawn by the constructor; only the opacity changes.
  m_pUpdateLayeredWindow(m_hWnd, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &m_blend, ULW_ALPHA);
}

void CCFaderWnd::OnSetFocus(CWnd* oldWnd) {
  if (oldWnd && oldWnd->GetSafeHwnd()) oldWnd->SetFocus();
}

void CCFaderWnd::PostNcDestroy() { delete this; }
