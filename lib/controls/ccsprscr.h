// The one interface through which every scrollable window talks to its
// scroll bar, so that a Windows scroll bar and a picture scroll bar serve
// alike. It keeps the range, page, line step and position in the library's
// own units and a plain list of windows told of every move with
// CCWM_SCROLL_NOTIFY (wParam = SB_ code, lParam = this interface).
#pragma once

#include <windows.h>

#include "lib/controls/ccinform.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCImage;

class CCSuperScrollBar {
 public:
  CCSuperScrollBar(int min, int max, int page);
  virtual ~CCSuperScrollBar();

  virtual void Scroll(UINT code, int value) = 0;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) = 0;
  virtual void Enable(BOOL enable) = 0;
  virtual HWND GetSafeHwnd() = 0;
  virtual int GetPos() { return m_nPos; }
  virtual void GetRange(int* min, int* max) {
    if (min) *min = m_nMin;
    if (max) *max = m_nMax;
  }
  virtual CWnd* GetWnd() = 0;
  virtual void HandleKey(UINT virtualKey, UINT repeat, UINT flags) = 0;
  virtual BOOL IsAtMax(int position) { return position == m_nMax; }
  virtual void Move(int x, int y, int cx, int cy, BOOL repaint) = 0;
  virtual void Move(CCRect rect, BOOL repaint) = 0;
  virtual void Redraw(BOOL erase) = 0;
  virtual void SetPictures(CCImage* /*bar*/, CCImage* /*thumb*/) {}
  virtual void SetLineStep(int step) { m_nLineStep = step; }
  virtual void SetPage(int page) { m_nPage = page; }
  virtual void SetPos(int position, BOOL redraw, BOOL notify) = 0;
  virtual void SetRange(int min, int max, BOOL resetPos) = 0;
  virtual void Show(int showCommand) = 0;

  int AddInform(CWnd* window);
  void LineUp() { Scroll(SB_LINEUP, 0); }
  void LineDown() { Scroll(SB_LINEDOWN, 0); }
  // A page step as the user's page area would make it.
  void PageUp() { Scroll(SB_PAGEUP, PageUpValue()); }
  void PageDown() { Scroll(SB_PAGEDOWN, PageDownValue()); }

  int GetLineStep() const { return m_nLineStep; }
  int GetPage() const { return m_nPage; }
  BOOL IsCreated() const { return m_bCreated; }

 protected:
  // The value that goes with a programmatic page step; a bar whose page
  // steps stop under the pointer answers the far end of its track.
  virtual int PageUpValue() { return 0; }
  virtual int PageDownValue() { return 0; }
  // CCWM_SCROLL_NOTIFY to every listener window, in list order.
  void InformListeners(UINT code);

  BOOL m_bCreated = FALSE;
  // Windows only, no masks.
  CCInformList m_listeners;
  int m_nLineStep = 1;
  int m_nMax;
  int m_nMin;
  int m_nPage;
  int m_nPos;
};

