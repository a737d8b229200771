// Middle-button panning: a small round window at the press point, a cursor
// that points away from it, and a timer that scrolls the target through its
// scroll bars, faster the further the pointer is from the point. Any key, a
// wheel turn (which the target never sees), a button press, a release after
// the pointer moved, or the loss of the capture ends it; the target is then
// posted the registered message RWM_OnDestroyWindowScroller.
//
// The window owns itself: it is started through Start and deletes itself
// after its window is destroyed. One panning runs at a time.
#pragma once

#include <windows.h>

#include "lib/controls/ccpanart.h"
#include "platform/gui.h"

class CCSuperScrollBar;

class CCPanning : public CWnd {
 public:
  enum { TIMER_ID = 8171, DEAD_ZONE = 16 };
  // Where the pointer points, in the order of the cursors.
  enum Direction { dSouth, dSouthWest, dSouthEast, dWest, dNeutral, dEast, dNorth, dNorthWest, dNorthEast };

  // Starts panning target from a screen point: mode 1 vertical, 2
  // horizontal, 3 both (a direction whose bar is missing or has no range
  // is dropped), step the pointer distance of one unit of speed (at least
  // 1), interval the timer's milliseconds, thumbPosition the code sent
  // (SB_THUMBPOSITION, else SB_THUMBTRACK). The running panning, or null
  // when nothing can scroll or the window could not be made.
  static CCPanning* Start(CWnd* target, CPoint screenPoint, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar,
                          int step, int interval, int mode, BOOL thumbPosition);
  // The panning now running, null for none.
  static CCPanning* Running();
  // The message posted to the target when a panning ends.
  static UINT GetEndMessage();

  int GetMode() const { return m_nMode; }
  Direction GetDirection() const { return m_direction; }
  int GetHorzSpeed() const { return m_nHorzSpeed; }
  int GetVertSpeed() const { return m_nVertSpeed; }
  // Sets the direction and speeds for a pointer position (screen).
  void UpdateDirection(CPoint screenPoint);
  // One timer step, as the timer makes it.
  void Step();
  // The panning's own cursor of a direction, and the icon of its mode.
  HCURSOR GetCursorOf(Direction direction) const { return m_art.Cursor(direction); }
  HICON GetIcon() const { return m_art.Icon(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnCaptureChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnButtonDown(WPARAM, LPARAM);
  afx_msg LRESULT OnButtonUp(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
  void PostNcDestroy() override;

 private:
  CCPanning(CWnd* target, CPoint origin, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar, int step, int mode,
            BOOL thumbPosition);
  ~CCPanning() override;
  static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
  bool InsideMainWindow(CPoint screenPoint) const;

  HHOOK m_hKeyboardHook = nullptr;
  HHOOK m_hMouseHook = nullptr;
  BOOL m_bMoved = FALSE;
  CCSuperScrollBar* m_pHorzBar;
  CCSuperScrollBar* m_pVertBar;
  CPoint m_origin;
  CWnd* m_pTarget;
  HWND m_hTarget;
  int m_nMode;
  int m_nHorzSpeed = 0;
  int m_nVertSpeed = 0;
  UINT m_nScrollCode;
  int m_nStep;
  Direction m_direction = dNeutral;
  CCPanningArt m_art;
  // A text view's window (class "CCView") is not scrolled: its steps only
  // trace that the target is of an unknown type.
  BOOL m_bTextViewTarget = FALSE;
};
