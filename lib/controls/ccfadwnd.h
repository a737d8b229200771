// Fades a window out: a topmost, click-through layered popup over the
// target shows a still picture of it and loses opacity in steps of 5 on
// timer 1 until nothing is left, then destroys itself. The object owns
// itself: create it with new and keep no pointer to it.
#pragma once

#include <windows.h>

#include "platform/gui.h"

class CCFaderWnd : public CWnd {
 public:
  enum { IDT_FADE = 1 };
  typedef BOOL(WINAPI* UpdateLayeredWindowFn)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

  CCFaderWnd(CWnd* target, DWORD duration, BYTE startAlpha);
  ~CCFaderWnd() override;

  // The timer period for a fade of that duration from that alpha.
  static UINT StepPeriod(DWORD duration, BYTE startAlpha);
  BYTE GetAlpha() const { return m_blend.SourceConstantAlpha; }
  // Live fade windows, for callers that wait for fades to end.
  static int GetLiveCount() { return s_liveCount; }

 protected:
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  UpdateLayeredWindowFn m_pUpdateLayeredWindow = nullptr;
  BLENDFUNCTION m_blend = {AC_SRC_OVER, 0, 255, 0};
  CWnd* m_pTarget;
  static int s_liveCount;
};
