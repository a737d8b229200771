/*
 * Turns mouse, key, timer and program input into a position within a range, and shows it as a
 * thumb on a track. User input ends in Scroll, which changes the position, repaints the thumb and
 * reports the code last. Layout derives the track ends and arrow areas from the window size and
 * pictures, and must run again when either changes; ThumbCentre and PositionAt then convert
 * between positions and track coordinates. A mouse mode set on the press tells later moves and
 * timer ticks what to do. An item can lend the bar its settings by message and gets the position
 * back on detaching.
 */
#include "lib/controls/ccimgscr.h"

#include <algorithm>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccinform.h"

BEGIN_MESSAGE_MAP(CCImgScrollBar, CWnd)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCImgScrollBar::CCImgScrollBar(short arrowSize, CCImage* barPicture, CCImage* thumbPicture, BOOL horizontal, int min,
                               int max, int page, int /*reserved*/)
    : CCSuperScrollBar(min, max, page),
      m_bHorizontal(horizontal),
      m_pBarPicture(barPicture),
      m_pThumbPicture(thumbPicture),
      m_pointer(0, 0),
      m_windowRect(0, 0, 0, 0),
      m_secondArrow(0, 0, 0, 0),
      m_thumbRect(0, 0, 0, 0),
      m_firstArrow(0, 0, 0, 0),
      m_nArrowSize(arrowSize) {}

CCImgScrollBar::~CCImgScrollBar() { StopRepeat(); }

BOOL CCImgScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCImgScrollBar", (style & ~DWORD(WS_TABSTOP)) | WS_CHILD | WS_VISIBLE, rect, parent,
                  id);
}

int CCImgScrollBar::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // These are screen coordinates, while Move stores the rectangle it passes to MoveWindow; only
  // width and height are used from here on.
  GetWindowRect(&m_windowRect);
  Layout(TRUE);
  m_bCreated = TRUE;
  return 0;
}

void CCImgScrollBar::Enable(BOOL enable) {
  if (enable)
    ModifyStyle(WS_DISABLED, 0);
  else
    ModifyStyle(0, WS_DISABLED);
}

void CCImgScrollBar::Layout(BOOL applyRange) {
  if (!m_pBarPicture) return;
  const int w = m_windowRect.Width();
  const int h = m_windowRect.Height();
  const int a = m_nArrowSize;
  if (m_bHorizontal)
    m_thumbRect.SetRect(0, 0, a - 1, h);
  else
    m_thumbRect.SetRect(0, 0, w, a - 1);
  // The thumb's size must be known before the track, whose ends are where the thumb's centre may
  // go. A bar 200 high with arrows of 16 and a thumb of 20 gets a track from 26 to 174, so the
  // thumb just touches the arrows at either end.
  m_nThumbWidth = short(m_pThumbPicture ? m_pThumbPicture->GetWidth() : 0);
  m_nThumbHeight = short(m_pThumbPicture ? m_pThumbPicture->GetHeight() : 0);
  if (m_bHorizontal) {
    m_nTrackStart = short(a + m_nThumbWidth / 2);
    m_nTrackEnd = short(w - a - m_nThumbWidth / 2);
  } else {
    m_nTrackStart = short(a + m_nThumbHeight / 2);
    m_nTrackEnd = short(h - a - m_nThumbHeight / 2);
  }
  // This puts the position back to the minimum and repaints, so it has to follow the new track
  // ends. Callers that must keep the position pass FALSE.
  if (applyRange) SetRange(m_nMin, m_nMax, TRUE);
  if (m_bHorizontal) {
    m_firstArrow.SetRect(0, 0, a, h);
    m_secondArrow.SetRect(w - a, 0, w, h);
  } else {
    m_firstArrow.SetRect(0, 0, w, a);
    m_secondArrow.SetRect(0, h - a, w, h);
  }
}

int CCImgScrollBar::ThumbCentre() const {
  if (m_nMax - m_nMin <= 0) return m_nTrackStart;
  // With a range of 0 to 10 and a track of 26 to 174, position 5 gives 26 + 0.5 * 148 = 100.
  double fraction = (double(m_nPos) - m_nMin) / (double(m_nMax) - m_nMin);
  return int(m_nTrackStart + fraction * (m_nTrackEnd - m_nTrackStart));
}

int CCImgScrollBar::PositionAt(int coordinate) const {
  // A track without length would divide by zero below.
  if (m_nTrackEnd == m_nTrackStart) return m_nMin;
  double fraction = (double(coordinate) - m_nTrackStart) / (double(m_nTrackEnd) - m_nTrackStart);
  // The fraction is cut off, not rounded: on a track of 26 to 174 with a range of 0 to 10,
  // coordinate 110 gives 5.67 and so 5. Coordinates off the track give values outside the range,
  // which Scroll limits afterwards.
  return int(m_nMin + fraction * (double(m_nMax) - m_nMin));
}

void CCImgScrollBar::Move(int x, int y, int cx, int cy, BOOL repaint) {
  Move(CCRect(x, y, x + cx, y + cy), repaint);
}

void CCImgScrollBar::Move(CCRect rect, BOOL repaint) {
  m_windowRect = rect;
  if (m_hWnd) MoveWindow(&rect, repaint);
  // With a bar picture set, moving the bar also returns the position to the minimum, so a caller
  // that wants to keep it must set it again.
  Layout(TRUE);
}

void CCImgScrollBar::Redraw(BOOL /*erase*/) {
  if (m_hWnd) PaintThumb();
}

void CCImgScrollBar::SetPictures(CCImage* bar, CCImage* thumb) {
  if (bar) m_pBarPicture = bar;
  if (thumb) m_pThumbPicture = thumb;
  // FALSE keeps the current position under the new pictures.
  Layout(FALSE);
  if (m_hWnd) PaintThumb();
}

void CCImgScrollBar::SetRange(int min, int max, BOOL resetPos) {
  m_nMin = min;
  m_nMax = std::max(min, max);
  // A position past the new maximum goes to the minimum, not to the nearest end: 80 in a range cut
  // to 0 to 50 becomes 0. Listeners are not told.
  if (resetPos || m_nPos > m_nMax) m_nPos = m_nMin;
  Redraw(FALSE);
}

void CCImgScrollBar::SetPos(int position, BOOL /*redraw*/, BOOL notify) {
  m_nPos = std::max(m_nMin, std::min(m_nMax, position));
  Redraw(FALSE);
  // The report is sent even if the position did not change.
  if (notify) Inform(SB_THUMBPOSITION);
}

void CCImgScrollBar::HandleKey(UINT virtualKey, UINT /*repeat*/, UINT /*flags*/) {
  switch (virtualKey) {
    case VK_PRIOR:
      // The track's start stands for the pointer, so the page step is limited only by the range;
      // VK_NEXT does the same with the track's end.
      Scroll(SB_PAGEUP, m_nTrackStart);
      break;
    case VK_NEXT:
      Scroll(SB_PAGEDOWN, m_nTrackEnd);
      break;
    case VK_END:
      Scroll(SB_BOTTOM, 0);
      break;
    case VK_HOME:
      Scroll(SB_TOP, 0);
      break;
    case VK_UP:
      Scroll(SB_LINEUP, 0);
      break;
    case VK_DOWN:
      Scroll(SB_LINEDOWN, 0);
      break;
    default:
      break;
  }
}

void CCImgScrollBar::Inform(UINT code) {
  // An attached item's sink takes the reports in place of the listeners.
  if (m_pAttr && m_pAttr->pSink)
    m_pAttr->pSink->Inform(code);
  else
    InformListeners(code);
}

void CCImgScrollBar::Scroll(UINT code, int value) {
  if (m_nMax - m_nMin <= 0) return;
  switch (code) {
    case SB_LINEUP:
      // A step at the end of the range returns without a repaint or a report.
      if (m_nPos <= m_nMin) return;
      --m_nPos;
      break;
    case SB_LINEDOWN:
      if (m_nPos >= m_nMax) return;
      ++m_nPos;
      break;
    case SB_PAGEUP: {
      int target = PositionAt(value);
      if (m_nPos <= target) return;
      // Paging stops at the position under the pointer: from 50 with a page of 10, a target of 45
      // gives 45 and a target of 20 gives 40. The wider type keeps the subtraction from
      // overflowing.
      m_nPos = int(std::max<long long>(target, (long long)m_nPos - m_nPage));
      break;
    }
    case SB_PAGEDOWN: {
      int target = PositionAt(value);
      if (m_nPos >= target) return;
      m_nPos = int(std::min<long long>(target, (long long)m_nPos + m_nPage));
      break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      int coordinate = std::max<int>(m_nTrackStart, std::min<int>(m_nTrackEnd, value));
      int position = PositionAt(coordinate);
      // Moves within one position stay silent, so a drag reports only real changes.
      if (position == m_nPos) return;
      m_nPos = position;
      break;
    }
    case SB_TOP:
      m_nPos = m_nMin;
      break;
    case SB_BOTTOM:
      m_nPos = m_nMax;
      break;
    // SB_ENDSCROLL lands here: the position stays, but the code is still reported below.
    default:
      break;
  }
  // Page targets may lie outside the range, because a press between an arrow and the track's end
  // maps beyond it.
  m_nPos = std::max(m_nMin, std::min(m_nMax, m_nPos));
  // The report goes last: a listener may delete the bar.
  Redraw(FALSE);
  Inform(code);
}

BOOL CCImgScrollBar::OnEraseBkgnd(CDC* dc) {
  if (m_pBarPicture && dc) m_pBarPicture->Draw(dc->GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  // TRUE tells Windows that the background is done, so it does not fill it with a brush.
  return TRUE;
}

void CCImgScrollBar::OnPaint() {
  // The default handling validates the window and has the background erased, so the thumb must
  // come after it or the bar picture would cover it.
  CWnd::OnPaint();
  PaintThumb();
}

void CCImgScrollBar::PaintThumb() {
  if (!m_hWnd) return;
  CClientDC clientDc(this);
  HDC dc = clientDc.GetSafeHdc();
  if (!dc) return;
  // The bar's own picture under the old thumb removes it.
  if (m_pBarPicture)
    m_pBarPicture->DrawInRect(dc, m_thumbRect, short(m_thumbRect.left), short(m_thumbRect.top), SRCCOPY);
  // With an empty range the thumb has just been painted over and no new one is drawn.
  if (m_nMax - m_nMin <= 0) return;
  const int c = ThumbCentre();
  const int w = m_windowRect.Width();
  const int h = m_windowRect.Height();
  int left, top;
  if (m_bHorizontal) {
    left = c - m_nThumbWidth / 2;
    top = h / 2 - m_nThumbHeight / 2;
  } else {
    left = w / 2 - m_nThumbWidth / 2;
    top = c - m_nThumbHeight / 2;
  }
  // The edges are inclusive, as DrawInRect expects: a thumb 20 high centred on 100 runs from 90 to
  // 109. The rectangle is kept for hit testing and for removing this thumb at the next paint.
  m_thumbRect.SetRect(left, top, left + m_nThumbWidth - 1, top + m_nThumbHeight - 1);
  if (m_pThumbPicture) m_pThumbPicture->DrawInRect(dc, m_thumbRect, 0, 0, SRCCOPY);
}

void CCImgScrollBar::StartRepeat(UINT period) {
  // A running timer keeps its period; to change it, StopRepeat must come first.
  if (m_bTimerRunning || !m_hWnd) return;
  m_bTimerRunning = SetTimer(kRepeatTimer, period) != 0;
}

void CCImgScrollBar::StopRepeat() {
  if (m_bTimerRunning && m_hWnd) KillTimer(kRepeatTimer);
  m_bTimerRunning = FALSE;
}

bool CCImgScrollBar::OnArrowOrThumb(CPoint point) const {
  // The thumb rectangle is inclusive on its right and bottom edges.
  CRect thumb(m_thumbRect.left, m_thumbRect.top, m_thumbRect.right + 1, m_thumbRect.bottom + 1);
  return m_firstArrow.PtInRect(point) || m_secondArrow.PtInRect(point) || thumb.PtInRect(point);
}

void CCImgScrollBar::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  m_pointer = point;
  // An empty range starts no mode, timer or capture.
  if (m_nMax - m_nMin <= 0) return;
  CRect thumb(m_thumbRect.left, m_thumbRect.top, m_thumbRect.right + 1, m_thumbRect.bottom + 1);
  // Each press scrolls last, once its mode, repeat and capture are set: a
  // listener may delete the bar (its timer and capture go with its window).
  if (m_firstArrow.PtInRect(point)) {
    m_nMouseMode = mmLineUp;
    StartRepeat(kFirstRepeat);
    m_bFirstRepeat = TRUE;
    SetCapture();
    Scroll(SB_LINEUP, 0);
  } else if (m_secondArrow.PtInRect(point)) {
    m_nMouseMode = mmLineDown;
    StartRepeat(kFirstRepeat);
    m_bFirstRepeat = TRUE;
    SetCapture();
    Scroll(SB_LINEDOWN, 0);
  } else if (thumb.PtInRect(point)) {
    m_nMouseMode = mmThumbDrag;
    SetCapture();
    // The thumb goes to the pointer without regard to where it was grabbed: with track 26 to 174,
    // range 0 to 10 and position 5, a press at 92 already moves to 4.
    Scroll(SB_THUMBTRACK, Along(point));
  } else {
    StartRepeat(kFirstRepeat);
    m_bFirstRepeat = TRUE;
    SetCapture();
    if (Along(point) < ThumbCentre()) {
      m_nMouseMode = mmPageUp;
      Scroll(SB_PAGEUP, Along(point));
    } else {
      m_nMouseMode = mmPageDown;
      Scroll(SB_PAGEDOWN, Along(point));
    }
  }
}

void CCImgScrollBar::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  // OnTimer pages towards this point, so it has to follow the pointer while the button is held.
  m_pointer = point;
  if (m_nMax - m_nMin <= 0) return;
  const int c = Along(point);
  const int centre = ThumbCentre();
  switch (m_nMouseMode) {
    case mmLineUp:
      // Leaving the arrow only suspends the mode. The timer runs on, but its ticks do nothing
      // until the pointer returns.
      if (!m_firstArrow.PtInRect(point)) m_nMouseMode = mmLineUpSuspended;
      break;
    case mmLineUpSuspended:
      if (m_firstArrow.PtInRect(point)) m_nMouseMode = mmLineUp;
      break;
    case mmLineDown:
      if (!m_secondArrow.PtInRect(point)) m_nMouseMode = mmLineDownSuspended;
      break;
    case mmLineDownSuspended:
      if (m_secondArrow.PtInRect(point)) m_nMouseMode = mmLineDown;
      break;
    case mmPageDown:
      if (OnArrowOrThumb(point) || c < centre) m_nMouseMode = mmPageDownSuspended;
      break;
    case mmPageDownSuspended:
      // Paging resumes only on the side where it began; crossing the thumb does not reverse it.
      if (!OnArrowOrThumb(point) && c > centre) m_nMouseMode = mmPageDown;
      break;
    case mmPageUp:
      if (OnArrowOrThumb(point) || c > centre) m_nMouseMode = mmPageUpSuspended;
      break;
    case mmPageUpSuspended:
      if (!OnArrowOrThumb(point) && c < centre) m_nMouseMode = mmPageUp;
      break;
    case mmThumbDrag:
      Scroll(SB_THUMBTRACK, c);
      break;
    default:
      break;
  }
}

void CCImgScrollBar::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  StopRepeat();
  m_bFirstRepeat = FALSE;
  ::ReleaseCapture();
  // The mode is read before it is cleared, as only a drag reports its end.
  const bool dragged = m_nMouseMode == mmThumbDrag;
  m_nMouseMode = mmNone;
  if (dragged) Scroll(SB_ENDSCROLL, 0);
}

void CCImgScrollBar::OnTimer(UINT_PTR id) {
  if (id != kRepeatTimer) {
    CWnd::OnTimer(id);
    return;
  }
  if (m_bFirstRepeat) {
    // The first tick ends the long initial delay. The timer has to be stopped before it is
    // restarted with the short period, since StartRepeat ignores a running one.
    m_bFirstRepeat = FALSE;
    StopRepeat();
    StartRepeat(kNextRepeat);
  }
  switch (m_nMouseMode) {
    case mmLineUp:
      Scroll(SB_LINEUP, 0);
      break;
    case mmLineDown:
      Scroll(SB_LINEDOWN, 0);
      break;
    case mmPageUp:
      Scroll(SB_PAGEUP, Along(m_pointer));
      break;
    case mmPageDown:
      Scroll(SB_PAGEDOWN, Along(m_pointer));
      break;
    default:
      break;
  }
}

LRESULT CCImgScrollBar::OnAttachItem(WPARAM, LPARAM lParam) {
  CCScrollBarAttr* attr = reinterpret_cast<CCScrollBarAttr*>(lParam);
  if (!attr) return 0;
  // The pointer is kept until detaching, so the item must stay alive until then.
  m_pAttr = attr;
  m_pBarPicture = attr->pBarPicture;
  m_pThumbPicture = attr->pThumbPicture;
  m_bHorizontal = attr->bHorizontal;
  m_nArrowSize = attr->nArrowSize;
  m_bFirstRepeat = FALSE;
  m_nMouseMode = mmNone;
  StopRepeat();
  SetRange(attr->nMin, attr->nMax, TRUE);
  SetLineStep(attr->nLineStep);
  SetPage(attr->nPage);
  // This has to follow SetRange, which resets the position and sets the limits applied here.
  SetPos(attr->nPos, TRUE, FALSE);
  m_windowRect = attr->rect;
  // Layout needs the new rectangle, and TRUE would undo the position just set.
  Layout(FALSE);
  MoveWindow(&m_windowRect, TRUE);
  return 0;
}

LRESULT CCImgScrollBar::OnDetachItem(WPARAM, LPARAM) {
  // Handing the position back lets the next attach of this item resume there.
  if (m_pAttr) m_pAttr->nPos = m_nPos;
  // The item may be deleted once it has its window back.
  m_pAttr = nullptr;
  return 0;
}
