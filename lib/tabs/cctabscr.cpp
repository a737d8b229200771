/*
 * Stands in for a scroll bar that has a window only while its page is shown. With a bar attached,
 * queries and changes go to the bar; without one they use m_attr, and the attach and detach
 * messages carry the state between the two. A position set while hidden is reported once the bar
 * is back. Commands that need a window, such as line and page steps, return 0 while hidden.
 */
#include "lib/tabs/cctabscr.h"

#include <algorithm>

#include "lib/controls/ccsprscr.h"

CCTabScrollBar::CCTabScrollBar(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                               BOOL horizontal, int min, int max, int page, int id, const char* tooltip)
    : CCTabItem(bank, left, top, right, bottom, name, id, tooltip) {
  m_attr.bHorizontal = horizontal;
  m_attr.nMin = min;
  m_attr.nMax = max;
  m_attr.nPage = page;
  m_attr.pSink = this;
  m_bCanFocus = FALSE;
  m_attr.nPos = ReadProfileInt("Pos", 0);
}

CCTabScrollBar::CCTabScrollBar(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                               short arrowSize, CCImage* barPicture, CCImage* thumbPicture, BOOL horizontal, int min,
                               int max, int page, int id, const char* tooltip)
    : CCTabScrollBar(bank, name, left, top, right, bottom, horizontal, min, max, page, id, tooltip) {
  // Set after the shared constructor has run. A bar picture also makes GetKind answer 6 instead of
  // 12.
  m_attr.nArrowSize = arrowSize;
  m_attr.pBarPicture = barPicture;
  m_attr.pThumbPicture = thumbPicture;
}

// Saves the record's position, which the bar has written back at the last detach.
CCTabScrollBar::~CCTabScrollBar() { WriteProfileInt("Pos", m_attr.nPos); }

CCSuperScrollBar* CCTabScrollBar::Bar() const { return dynamic_cast<CCSuperScrollBar*>(m_pWnd); }

BOOL CCTabScrollBar::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  // Cleared before the report: a listener may delete the item.
  const bool posPending = m_bPosPending != FALSE;
  m_bPosPending = FALSE;
  // Listeners hear of it as if the thumb had been dropped at the new place. No member may be
  // touched after this call.
  if (posPending) Inform(SB_THUMBPOSITION);
  return 1;
}

BOOL CCTabScrollBar::ReleaseWnd() {
  // The bar writes its state back into m_attr here, so this must come before the window is
  // returned.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return 1;
}

void CCTabScrollBar::Inform(UINT code) {
  m_listeners.Send(CCWM_SCROLL_NOTIFY, WORD(code), reinterpret_cast<LPARAM>(this), false, true);
}

int CCTabScrollBar::GetPos() {
  // The bar's own position is the current one; the record can lag behind until the detach.
  if (CCSuperScrollBar* bar = Bar()) return bar->GetPos();
  return m_attr.nPos;
}

void CCTabScrollBar::GetRange(int* min, int* max) {
  if (CCSuperScrollBar* bar = Bar()) {
    bar->GetRange(min, max);
    return;
  }
  if (min) *min = m_attr.nMin;
  if (max) *max = m_attr.nMax;
}

void CCTabScrollBar::SetPos(int position, BOOL redraw) {
  if (CCSuperScrollBar* bar = Bar()) {
    bar->SetPos(position, redraw, TRUE);
    return;
  }
  // Kept within the range: with 0 to 100, a position of 130 becomes 100 and -5 becomes 0.
  m_attr.nPos = std::max(m_attr.nMin, std::min(m_attr.nMax, position));
  m_bPosPending = TRUE;
}

void CCTabScrollBar::StoreRange(int min, int max, BOOL reset) {
  m_attr.nMin = min;
  // A maximum below the minimum is raised to it, so 10 and 5 give the range 10 to 10.
  m_attr.nMax = std::max(min, max);
  // A position beyond the new maximum returns to the minimum, not to the nearest end: at 80, a new
  // range of 0 to 50 gives 0.
  if (reset || m_attr.nPos > m_attr.nMax) m_attr.nPos = m_attr.nMin;
}

void CCTabScrollBar::SetRange(int min, int max, BOOL reset) {
  // The record is updated even with a bar attached, so both know the new range.
  StoreRange(min, max, reset);
  if (CCSuperScrollBar* bar = Bar()) bar->SetRange(min, max, reset);
}

void CCTabScrollBar::SetLineSize(int step) {
  // Only one side is written: an attached bar brings its values back into the record when it is
  // detached.
  if (CCSuperScrollBar* bar = Bar())
    bar->SetLineStep(step);
  else
    m_attr.nLineStep = step;
}

void CCTabScrollBar::SetPageSize(int page) {
  if (CCSuperScrollBar* bar = Bar())
    bar->SetPage(page);
  else
    m_attr.nPage = page;
}

void CCTabScrollBar::SetPictures(CCImage* barPicture, CCImage* thumbPicture) {
  // Null means keep the current picture, so one of the two can be changed alone.
  if (barPicture) m_attr.pBarPicture = barPicture;
  if (thumbPicture) m_attr.pThumbPicture = thumbPicture;
  if (CCSuperScrollBar* bar = Bar()) bar->SetPictures(barPicture, thumbPicture);
}

int CCTabScrollBar::PostKey(UINT key, UINT repeat, UINT flags) {
  CCSuperScrollBar* bar = Bar();
  // A key sent while hidden is dropped, not kept for the next showing.
  if (!bar) return 0;
  bar->HandleKey(key, repeat, flags);
  return 1;
}

BOOL CCTabScrollBar::IsAtMax(int position) {
  CCSuperScrollBar* bar = Bar();
  return bar ? bar->IsAtMax(position) : FALSE;
}

// This and the next three steps act on the window alone; while hidden they leave the stored
// position as it is.
int CCTabScrollBar::LineDown() {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->LineDown();
  return 1;
}

int CCTabScrollBar::LineUp() {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->LineUp();
  return 1;
}

int CCTabScrollBar::PageDown() {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->PageDown();
  return 1;
}

int CCTabScrollBar::PageUp() {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->PageUp();
  return 1;
}

// Moves the window but not the item's own rectangle, which CreateWnd uses again at the next
// showing.
int CCTabScrollBar::MoveBar(int x, int y, int width, int height, BOOL repaint) {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->Move(x, y, width, height, repaint);
  return 1;
}

int CCTabScrollBar::MoveBar(CCRect rect, BOOL repaint) {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->Move(rect, repaint);
  return 1;
}

int CCTabScrollBar::Redraw(BOOL flag) {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->Redraw(flag);
  return 1;
}

int CCTabScrollBar::ShowBar(int showCommand) {
  CCSuperScrollBar* bar = Bar();
  if (!bar) return 0;
  bar->Show(showCommand);
  return 1;
}
