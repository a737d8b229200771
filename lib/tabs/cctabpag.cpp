/*
 * Runs a list of items as one screen. Activate shows them in list order, registers their tooltips,
 * starts the optional fade and then places the focus; Deactivate records which item had the focus
 * before it hides them, so that the next Activate can restore it. Focus moves, hit tests and
 * tooltip updates walk the same list, and an item's index also determines its tooltip id. The list
 * therefore has to keep its order while the page is shown.
 */
#include "lib/tabs/cctabpag.h"

#include <climits>

#include "lib/controls/ccfadwnd.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/cctoltip.h"
#include "platform/portable/diag.h"

CCTabPage::CCTabPage(int left, int top, int right, int bottom, CCImage* background, const char* caption, int id,
                     const char* tooltip)
    : m_pBackground(background), m_captionRect(left, top, right, bottom), m_nId(id), m_pToolTip(tooltip),
      m_pCaption(caption) {
  // Makes three empty slots in advance. The number of real items is m_nItemCount, not the array's
  // size.
  m_items.SetSize(3);
}

CCTabPage::CCTabPage(int left, int top, int right, int bottom, CCImageArray* backgrounds, const char* caption, int id,
                     const char* tooltip)
    : m_pBackgrounds(backgrounds), m_captionRect(left, top, right, bottom), m_nId(id), m_pToolTip(tooltip),
      m_pCaption(caption) {
  m_items.SetSize(3);
}

// With a region the rectangle is a mere placeholder: PtInCaption and GetCaptionRect look at the
// region first.
CCTabPage::CCTabPage(CRgn* captionRegion, CCImage* background, const char* caption, int id, const char* tooltip)
    : m_pBackground(background), m_captionRect(-1, -1, -1, -1), m_pCaptionRegion(captionRegion), m_nId(id),
      m_pToolTip(tooltip), m_pCaption(caption) {
  m_items.SetSize(3);
}

CCTabPage::CCTabPage(CRgn* captionRegion, CCImageArray* backgrounds, const char* caption, int id, const char* tooltip)
    : m_pBackgrounds(backgrounds), m_captionRect(-1, -1, -1, -1), m_pCaptionRegion(captionRegion), m_nId(id),
      m_pToolTip(tooltip), m_pCaption(caption) {
  m_items.SetSize(3);
}

CCTabPage::~CCTabPage() {
  for (short i = 0; i < m_nItemCount; ++i) delete m_items.GetAt(i);
}

int CCTabPage::AddItem(CCTabItem* item) {
  // Counts and loop indexes are short, so the list stops at 32767 items. A refused item is not
  // stored and stays with the caller.
  if (m_nItemCount == SHRT_MAX) {
    REPORT_ERROR("tab page: item list full");
    return -1;
  }
  m_items.SetAtGrow(m_nItemCount, item);
  return m_nItemCount++;
}

int CCTabPage::RemoveItem(CCTabItem* item) {
  for (short i = 0; i < m_nItemCount; ++i) {
    if (m_items.GetAt(i) != item) continue;
    // An item that refuses to be hidden stays in the list. One that is removed is not deleted, so
    // it belongs to the caller again.
    if (!item->Deactivate()) return 0;
    m_items.RemoveAt(i);
    --m_nItemCount;
    break;
  }
  // Later items have moved down by one, so a remembered index could now mean another item.
  m_nFocus = -1;
  return 1;
}

CCTabItem* CCTabPage::GetItem(int index) const {
  if (index < 0 || index >= m_nItemCount) return nullptr;
  return m_items.GetAt(index);
}

void CCTabPage::EnableAll(BOOL enable) {
  for (short i = 0; i < m_nItemCount; ++i) m_items.GetAt(i)->Enable(enable);
}

BOOL CCTabPage::Activate(CWnd* host) {
  for (short i = 0; i < m_nItemCount; ++i) {
    CCTabItem* item = m_items.GetAt(i);
    // The first item that fails ends the showing; the items before it stay active.
    if (!item->Activate(host)) return 0;
    if (item->GetToolTip() && g_pToolTip) {
      RECT rect;
      item->GetToolRect(&rect);
      // Item 0 gets tool id 100, item 3 gets 103. Deactivate and UpdateToolTips work out the same
      // ids. The tool needs the item's window, hence the place after its activation.
      g_pToolTip->AddTool(item->GetWnd(), item->GetToolTip(), &rect, UINT(100 + i));
    }
  }
  if (m_bFade && host) new CCFaderWnd(host, DWORD(m_nFadeDuration), m_nFadeAlpha);  // owns itself
  if (m_nFocus != -1) {
    if (CCTabItem* item = GetItem(m_nFocus)) item->SetFocus(TRUE);
  } else {
    SetFocus(TRUE);
  }
  return 1;
}

BOOL CCTabPage::Deactivate(CWnd* /*host*/) {
  m_nFocus = -1;
  for (short i = 0; i < m_nItemCount; ++i) m_items.GetAt(i)->ForgetLostWnd();
  // A separate pass, finished before the first item is hidden, because an item that has given up
  // its window can no longer show that it had the focus.
  for (short i = 0; i < m_nItemCount; ++i)
    if (m_items.GetAt(i)->HasFocus()) m_nFocus = i;
  for (short i = 0; i < m_nItemCount; ++i) {
    CCTabItem* item = m_items.GetAt(i);
    // The tool is found by window and id, so it must go while the item still has its window.
    if (item->GetToolTip() && g_pToolTip) g_pToolTip->DelTool(item->GetWnd(), UINT(100 + i));
    if (!item->Deactivate()) return 0;
  }
  return 1;
}

BOOL CCTabPage::SetFocus(BOOL forward) {
  // A remembered item is used once and then forgotten; after that the search starts from the first
  // or last item.
  if (m_nFocus != -1) {
    if (CCTabItem* item = GetItem(m_nFocus)) item->SetFocus(forward);
    m_nFocus = -1;
    return 1;
  }
  if (forward) {
    for (short i = 0; i < m_nItemCount; ++i)
      if (m_items.GetAt(i)->SetFocus(forward)) return 1;
  } else {
    for (short i = short(m_nItemCount - 1); i >= 0; --i)
      if (m_items.GetAt(i)->SetFocus(forward)) return 1;
  }
  return 0;
}

BOOL CCTabPage::MoveFocus(BOOL forward, BOOL wrap) {
  int cur = -1;
  for (short i = 0; i < m_nItemCount; ++i) {
    if (m_items.GetAt(i)->HasFocus()) {
      cur = i;
      break;
    }
  }
  // The focused item may first move the focus within itself; without wrapping, it gives up at its
  // own end.
  if (cur != -1 && m_items.GetAt(cur)->MoveFocus(forward, FALSE)) return 1;
  int j = forward ? cur + 1 : cur - 1;
  // At most one try per item. With four items, focus on item 3, forward and wrapping, j goes from
  // 4 to 0 and the tries are 0, 1, 2, 3. Backward with no focus starts at -2, which wraps to the
  // last item.
  for (int attempt = 0; attempt < m_nItemCount; ++attempt) {
    if (forward && j >= m_nItemCount) {
      if (!wrap) return 0;
      j = 0;
    }
    if (!forward && j < 0) {
      if (!wrap) return 0;
      j = m_nItemCount - 1;
    }
    if (m_items.GetAt(j)->SetFocus(forward)) return 1;
    j += forward ? 1 : -1;
  }
  return 0;
}

DWORD CCTabPage::HitTest(int x, int y) {
  for (short i = 0; i < m_nItemCount; ++i) {
    // Where items overlap, the one added earlier wins.
    DWORD hit = m_items.GetAt(i)->HitTest(x, y);
    if (hit != CC_HIT_NONE) return hit;
  }
  return CC_HIT_NONE;
}

CCTabItem* CCTabPage::GetFocusItem() {
  for (short i = 0; i < m_nItemCount; ++i)
    if (m_items.GetAt(i)->HasFocus()) return m_items.GetAt(i)->GetFocusItem();
  return nullptr;
}

BOOL CCTabPage::HasFocus() {
  for (short i = 0; i < m_nItemCount; ++i)
    if (m_items.GetAt(i)->HasFocus()) return TRUE;
  return FALSE;
}

BOOL CCTabPage::PtInCaption(int x, int y) const {
  if (m_pCaptionRegion) return m_pCaptionRegion->GetSafeHandle() && m_pCaptionRegion->PtInRegion(x, y);
  return m_captionRect.PtInRect(CPoint(x, y));
}

CCRect CCTabPage::GetCaptionRect() const {
  if (m_pCaptionRegion) {
    // The bounding box can be larger than the region that PtInCaption tests; without a valid
    // region handle it stays empty.
    RECT box = {0, 0, 0, 0};
    if (m_pCaptionRegion->GetSafeHandle()) m_pCaptionRegion->GetRgnBox(&box);
    return CCRect(box);
  }
  return m_captionRect;
}

void CCTabPage::PaintBackground(HDC dc) {
  if (m_pBackground)
    m_pBackground->Draw(dc, 0, 0, 0, 0, 0, 0, SRCCOPY);
  else if (m_pBackgrounds)
    m_pBackgrounds->Draw(dc, 0, 0);
}

void CCTabPage::UpdateToolTips() {
  if (!g_pToolTip) return;
  for (short i = 0; i < m_nItemCount; ++i) {
    CCTabItem* item = m_items.GetAt(i);
    if (item->GetToolTip()) g_pToolTip->UpdateTipText(item->GetToolTip(), item->GetWnd(), UINT(100 + i));
  }
}
