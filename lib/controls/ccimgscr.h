// The skinned scroll bar: a plain child window painted from a picture of the
// whole bar (arrows and track, at the bar's own size) and a picture of the
// thumb, with its own hit testing, thumb dragging and auto-repeat on timer
// 390, behind the scroll-bar interface.
#pragma once

#include "lib/controls/ccimage.h"
#include "lib/controls/ccscratr.h"
#include "lib/controls/ccsprscr.h"
#include "platform/gui.h"


class CCImgScrollBar : public CWnd, public CCSuperScrollBar {
 public:
  enum { kRepeatTimer = 390, kFirstRepeat = 500, kNextRepeat = 1 };
  // What the held left button does.
  enum MouseMode {
    mmNone = 0,
    mmLineDown = 1,
    mmLineDownSuspended = 2,
    mmPageDown = 3,
    mmPageDownSuspended = 4,
    mmPageUp = 5,
    mmPageUpSuspended = 6,
    mmThumbDrag = 7,
    mmLineUp = 8,
    mmLineUpSuspended = 9
  };

  CCImgScrollBar(short arrowSize, CCImage* barPicture, CCImage* thumbPicture, BOOL horizontal, int min, int max,
                 int page, int reserved);
  ~CCImgScrollBar() override;

  void Scroll(UINT code, int value) override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }
  void Enable(BOOL enable) override;
  HWND GetSafeHwnd() override { return m_hWnd; }
  CWnd* GetWnd() override { return this; }
  void HandleKey(UINT virtualKey, UINT repeat, UINT flags) override;
  void Move(int x, int y, int cx, int cy, BOOL repaint) override;
  void Move(CCRect rect, BOOL repaint) override;
  void Redraw(BOOL erase) override;
  void SetPictures(CCImage* bar, CCImage* thumb) override;
  void SetPos(int position, BOOL redraw, BOOL notify) override;
  void SetRange(int min, int max, BOOL resetPos) override;
  void Show(int showCommand) override { ShowWindow(showCommand); }

  int ThumbCentre() const;
  int PositionAt(int coordinate) const;
  short GetTrackStart() const { return m_nTrackStart; }
  short GetTrackEnd() const { return m_nTrackEnd; }
  int GetMouseMode() const { return m_nMouseMode; }
  const CRect& GetThumbRect() const { return m_thumbRect; }
  BOOL IsHorizontal() const { return m_bHorizontal; }
  // The settings of the item that attached the bar; null while detached.
  CCScrollBarAttr* GetAttr() const { return m_pAttr; }
  void PaintThumb();

 protected:
  // Programmatic page steps go all the way, as a press at the track's far
  // end would, so that page-down works on this bar as on the Windows one.
  int PageUpValue() override { return m_nTrackStart; }
  int PageDownValue() override { return m_nTrackEnd; }

  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout(BOOL applyRange);
  void Inform(UINT code);
  void StartRepeat(UINT period);
  void StopRepeat();
  int Along(CPoint point) const { return m_bHorizontal ? point.x : point.y; }
  bool OnArrowOrThumb(CPoint point) const;

  BOOL m_bFirstRepeat = FALSE;
  BOOL m_bHorizontal;
  BOOL m_bTimerRunning = FALSE;
  CCImage* m_pBarPicture;
  CCImage* m_pThumbPicture;
  int m_nMouseMode = mmNone;
  CCScrollBarAttr* m_pAttr = nullptr;
  CPoint m_pointer;
  CRect m_windowRect;
  CRect m_secondArrow;
  CRect m_thumbRect;
  CRect m_firstArrow;
  short m_nArrowSize;
  short m_nTrackStart = 0;
  short m_nTrackEnd = 0;
  short m_nThumbHeight = 0;
  short m_nThumbWidth = 0;
};
