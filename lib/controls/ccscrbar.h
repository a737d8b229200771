// A Windows scroll-bar control behind the scroll-bar interface. The control
// works in 16-bit thumb units, so ranges beyond 0x7FFF units are scaled.
#pragma once

#include "lib/controls/ccscratr.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/cccolor.h"
#include "platform/gui.h"


class CCScrollBar : public CScrollBar, public CCSuperScrollBar {
 public:
  CCScrollBar(int min, int max, int page);
  ~CCScrollBar() override;

  void Scroll(UINT code, int value) override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void Enable(BOOL enable) override;
  HWND GetSafeHwnd() override { return m_hWnd; }
  CWnd* GetWnd() override { return this; }
  void HandleKey(UINT virtualKey, UINT repeat, UINT flags) override;
  BOOL IsAtMax(int position) override { return position == (m_nMax / m_nScale) * m_nScale; }
  void Move(int x, int y, int cx, int cy, BOOL repaint) override { MoveWindow(x, y, cx, cy, repaint); }
  void Move(CCRect rect, BOOL repaint) override { MoveWindow(&rect, repaint); }
  void Redraw(BOOL erase) override;
  void SetPos(int position, BOOL redraw, BOOL notify) override;
  void SetRange(int min, int max, BOOL resetPos) override;
  void Show(int showCommand) override { ShowWindow(showCommand); }
  // Takes four values and does nothing; kept for the callers that pass them.
  virtual int Reserved(int, int, int, int) { return 0; }
  virtual void SetBrushColor(CCColor colour);

  int GetScale() const { return m_nScale; }
  // The settings of the item that attached the bar; null while detached.
  CCScrollBarAttr* GetAttr() const { return m_pAttr; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void HScroll(UINT code, UINT position);
  afx_msg void VScroll(UINT code, UINT position);
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Report(UINT code);
  int ThumbOf(int position) const { return (position - m_nMin) / m_nScale; }

  CBrush m_brush;
  CCScrollBarAttr* m_pAttr = nullptr;
  int m_nScale = 1;
};
