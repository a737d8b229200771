// A standard scroll bar control (class SCROLLBAR), subclassed so its messages
// reach the object. Its scroll messages go to the parent, which offers them
// back to it first (ON_WM_HSCROLL_REFLECT / ON_WM_VSCROLL_REFLECT).
#pragma once

#include "platform/win32/cwnd.h"

class CScrollBar : public CWnd {
 public:
  CScrollBar() = default;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void ShowScrollBar(BOOL bShow = TRUE);
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
  // The largest position: the range's maximum less the page.
  int GetScrollLimit() const;
};

// The control of a WM_HSCROLL/WM_VSCROLL as the class library hands it to
// OnHScroll/OnVScroll: the object of ours that owns it (whatever its class,
// as the class library does), else a temporary CScrollBar; null for the
// window's own scroll bars.
CScrollBar* AfxScrollBarFromHandle(HWND hWndScrollBar);
