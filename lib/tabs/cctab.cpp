/*
 * Keeps a list of pages inside one borrowed window and moves between them. With a window, a switch
 * runs as a fixed chain: two reports around the old page's deactivation, the index change, then
 * two reports around the new page's activation. A listener may delete the tab during a report, so
 * after each one the code either tests the answer or touches no member. Without a window a switch
 * only changes the index, and CreateWnd activates that page later. Focus calls go to the current
 * page, while painting and caption clicks run over the whole list.
 */
#include "lib/tabs/cctab.h"

#include <climits>
#include <cstring>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/cctoltip.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/tabs/cctabwin.h"
#include "lib/views/cchelp.h"
#include "platform/portable/diag.h"

// Delegates to the plain constructor and then stores the pointer. The destructor does not delete
// the image, so it has to stay alive as long as the tab may paint.
CCTab::CCTab(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, CCImage* background,
             short fontNumber, short otherFontNumber, CCColor textColour, CCColor otherTextColour)
    : CCTab(bank, name, left, top, right, bottom, fontNumber, otherFontNumber, textColour, otherTextColour) {
  ASSERT(background != nullptr);
  m_pBackground = background;
}

CCTab::CCTab(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
             CCImageArray* backgrounds, short fontNumber, short otherFontNumber, CCColor textColour,
             CCColor otherTextColour)
    : CCTab(bank, name, left, top, right, bottom, fontNumber, otherFontNumber, textColour, otherTextColour) {
  ASSERT(backgrounds != nullptr);
  m_pBackgrounds = backgrounds;
}

CCTab::CCTab(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, short fontNumber,
             short otherFontNumber, CCColor textColour, CCColor otherTextColour)
    : CCTabItem(bank, left, top, right, bottom, name, 0, nullptr),
      m_clrCurText(textColour),
      m_clrCurShadow(128, 128, 128),
      m_clrOtherText(otherTextColour),
      m_clrOtherShadow(128, 128, 128),
      m_nCurFontNumber(fontNumber),
      m_nOtherFontNumber(otherFontNumber) {
  // Makes room for three pages up front. The array size is therefore not the page count; loops
  // must run to m_nPageCount.
  m_pages.SetSize(3);
  Init();
}

void CCTab::Init() {
  // An other-font number of -1 means that all captions share the current page's font. This has to
  // be settled before the fonts are taken below.
  if (m_nOtherFontNumber == -1) m_nOtherFontNumber = m_nCurFontNumber;
  const int language = g_pCurLang ? g_pCurLang->GetLanguage() : 0;
  m_curFont.Take(m_nCurFontNumber, language);
  m_otherFont.Take(m_nOtherFontNumber, language);
  // The saved index cannot be checked yet, since no page has been added at this point; CreateWnd
  // does that.
  m_nCurPage = short(ReadProfileInt("CurPage", 0));
}

CCTab::~CCTab() {
  WriteProfileInt("CurPage", m_nCurPage);
  // Pages still in the list belong to the tab and go with it.
  for (short i = 0; i < m_nPageCount; ++i) delete m_pages.GetAt(i);
}

CCTabWin* CCTab::GetTabWin() const { return dynamic_cast<CCTabWin*>(m_pWnd); }

// On success the tab takes over the page and deletes it in the end. On 0 the page was not stored
// and stays the caller's. The limit comes from the count being a short.
int CCTab::AddPage(CCTabPage* page) {
  if (m_nPageCount == SHRT_MAX) {
    REPORT_ERROR("tab: page list full");
    return 0;
  }
  m_pages.SetAtGrow(m_nPageCount, page);
  ++m_nPageCount;
  return 1;
}

// With deletePage FALSE the page leaves the list undeleted and is the caller's from then on.
int CCTab::RemovePage(int index, BOOL deletePage) {
  if (index < 0 || index >= m_nPageCount) return 0;
  if (deletePage) delete m_pages.GetAt(index);
  m_pages.RemoveAt(index);
  --m_nPageCount;
  // Keeps the index on the same page when an earlier one goes: with page 3 current, removing page
  // 1 moves it to 2.
  if (index < m_nCurPage) --m_nCurPage;
  return 1;
}

CCTabPage* CCTab::GetPage(int index) const {
  if (index < 0 || index >= m_nPageCount) return nullptr;
  return m_pages.GetAt(index);
}

bool CCTab::Inform(WORD event) {
  return m_listeners.Send(CCWM_TAB_NOTIFY, event, reinterpret_cast<LPARAM>(this), false);
}

BOOL CCTab::CreateWnd(CWnd* host) {
  // The index may come from a profile written with more pages: a saved 4 with three pages falls
  // back to 0.
  if (m_nCurPage < 0 || m_nCurPage >= m_nPageCount) m_nCurPage = 0;
  BorrowWnd(host);
  ASSERT(GetTabWin() != nullptr);
  if (!m_pWnd) return FALSE;
  // A listener may delete the tab at any of its reports; then nothing of
  // it is touched again.
  if (!Inform(teActivating)) return FALSE;
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(this));
  // The caption tools are added to m_pWnd, so this can only follow the borrowing.
  UpdateCaptionTools(TRUE);
  BOOL result = TRUE;
  if (CCTabPage* page = GetPage(m_nCurPage)) result = page->Activate(m_pWnd);
  Inform(teActivated);
  return result;
}

BOOL CCTab::ReleaseWnd() {
  if (!Inform(teDeactivating)) return TRUE;
  BOOL result = TRUE;
  if (CCTabPage* page = GetPage(m_nCurPage)) result = page->Deactivate();
  if (!Inform(teDeactivated)) return TRUE;
  // Tools are removed by window and number, so they must go while m_pWnd still refers to the
  // window they were added to.
  UpdateCaptionTools(FALSE);
  ReturnWnd();
  // The window is given back either way; a page that failed to let go is
  // reported through the answer only.
  (void)result;
  return TRUE;
}

// Answers 1 only when the switch ran to its end. It gives 0 for a locked tab, an index out of
// range, the page already current, or a tab deleted by a listener on the way.
int CCTab::SetPage(int index) {
  if (m_bSwitchLock || index < 0 || index >= m_nPageCount || index == m_nCurPage) return 0;
  // While the tab is hidden there is nothing to deactivate or activate, so no reports go out
  // either.
  if (!m_pWnd) {
    m_nPrevPage = m_nCurPage;
    m_nCurPage = short(index);
    return 1;
  }
  if (!Inform(teDeactivating)) return 0;
  if (CCTabPage* page = GetPage(m_nCurPage)) page->Deactivate();
  if (!Inform(teDeactivated)) return 0;
  // The index changes between the two pairs of reports, so a listener that calls GetCurPage sees
  // the old page during the first pair and the new one during the second.
  m_nPrevPage = m_nCurPage;
  m_nCurPage = short(index);
  if (!Inform(teActivating)) return 0;
  if (CCTabPage* page = GetPage(m_nCurPage)) page->Activate(m_pWnd);
  if (!Inform(teActivated)) return 0;
  // The reports ran listeners' code, so the window is tested again before it is repainted.
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->Invalidate(FALSE);
  return 1;
}

void CCTab::UpdateCaptionTools(BOOL add) {
  if (!g_pToolTip || !m_pWnd) return;
  for (short i = 0; i < m_nPageCount; ++i) {
    CCTabPage* page = m_pages.GetAt(i);
    if (!page->GetToolTip()) continue;
    if (add) {
      CCRect rect = page->GetCaptionRect();
      // The tool number follows the page's position, so page 2 has 102 here and is found under 102
      // again when removed.
      g_pToolTip->AddTool(m_pWnd, page->GetToolTip(), &rect, UINT(100 + i));
    } else {
      g_pToolTip->DelTool(m_pWnd, UINT(100 + i));
    }
  }
}

// Takes coordinates relative to the tab's window, unlike HitTest. Where captions overlap, the
// first page in the list wins. A click on the current page's caption gives 0, as SetPage refuses
// it.
int CCTab::OnCaptionClick(int x, int y) {
  for (short i = 0; i < m_nPageCount; ++i)
    if (m_pages.GetAt(i)->PtInCaption(x, y)) return SetPage(i);
  return 0;
}

DWORD CCTab::HitTest(int x, int y) {
  // Moves the point into the tab's own coordinates: with left at 50, an x of 60 becomes 10.
  x -= m_rect.left;
  y -= m_rect.top;
  // The page is asked before the captions, so an item lying over a caption wins. A caption hit
  // answers with the id of its page.
  if (CCTabPage* page = GetPage(m_nCurPage)) {
    DWORD hit = page->HitTest(x, y);
    if (hit != CC_HIT_NONE) return hit;
  }
  for (short i = 0; i < m_nPageCount; ++i)
    if (m_pages.GetAt(i)->PtInCaption(x, y)) return DWORD(m_pages.GetAt(i)->GetId());
  return CC_HIT_NONE;
}

CCTabItem* CCTab::GetFocusItem() {
  CCTabPage* page = GetPage(m_nCurPage);
  return page ? page->GetFocusItem() : nullptr;
}

BOOL CCTab::HasFocus() {
  CCTabPage* page = GetPage(m_nCurPage);
  return page ? page->HasFocus() : FALSE;
}

BOOL CCTab::SetFocus(BOOL forward) {
  CCTabPage* page = GetPage(m_nCurPage);
  return page ? page->SetFocus(forward) : FALSE;
}

BOOL CCTab::MoveFocus(BOOL forward, BOOL wrap) {
  CCTabPage* page = GetPage(m_nCurPage);
  return page ? page->MoveFocus(forward, wrap) : FALSE;
}

// Offsets of 0 and 0 switch the shadow off in PaintCaptions. Nothing is repainted here.
void CCTab::SetShadow(short dx, short dy, CCColor shadowColour, CCColor otherShadowColour) {
  m_nShadowDx = dx;
  m_nShadowDy = dy;
  m_clrCurShadow = shadowColour;
  m_clrOtherShadow = otherShadowColour;
}

void CCTab::PaintCaptions(HDC dc) {
  if (!dc) return;
  if (m_pBackground)
    m_pBackground->Draw(dc, 0, 0, 0, 0, 0, 0, SRCCOPY);
  else if (m_pBackgrounds)
    m_pBackgrounds->Draw(dc, 0, 0);
  // Drawn after the tab's background and before the captions, so that the captions end up on top.
  if (CCTabPage* page = GetPage(m_nCurPage)) page->PaintBackground(dc);
  ::SetBkMode(dc, TRANSPARENT);
  for (short i = 0; i < m_nPageCount; ++i) {
    CCTabPage* page = m_pages.GetAt(i);
    const char* caption = page->GetCaption();
    if (!caption) continue;
    const bool current = i == m_nCurPage;
    const CCTextFont& font = current ? m_curFont : m_otherFont;
    HGDIOBJ old = font.IsSet() ? ::SelectObject(dc, font.Handle()) : nullptr;
    CSize extent = font.Extent(caption);
    CCRect box = page->GetCaptionRect();
    // Centres the text: a box at left 10, 100 wide, puts a text 40 wide at 40. A text wider than
    // its box sticks out equally on both sides.
    const int x = box.left + (box.Width() - extent.cx) / 2;
    const int y = box.top + (box.Height() - extent.cy) / 2;
    const int length = int(std::strlen(caption));
    // The shadow goes first so that the text covers it.
    if (m_nShadowDx || m_nShadowDy) {
      ::SetTextColor(dc, current ? m_clrCurShadow : m_clrOtherShadow);
      ::TextOutA(dc, x + m_nShadowDx, y + m_nShadowDy, caption, length);
    }
    ::SetTextColor(dc, current ? m_clrCurText : m_clrOtherText);
    ::TextOutA(dc, x, y, caption, length);
    // Gives the caller's device context its own font back before the next caption.
    if (old) ::SelectObject(dc, old);
  }
}

void CCTab::ShowItemHelp() {
  CCTabItem* item = GetFocusItem();
  if (item == nullptr) return;
  OpenHelpTopic(item->GetId());
}

void CCTab::OpenHelpTopic(int nId) {
  // Item ids double as help topics: a positive id opens a popup at the
  // mouse cursor, zero or a negative id the viewer at topic -id.
  if (g_pHelp == nullptr) return;
  if (nId > 0)
    g_pHelp->PopupTopic(nId, CPoint(-1, -1), 0);
  else
    g_pHelp->ShowTopic(-nId);
}

void CCTab::EnterHelpMode() {
  if (CCTabWin* window = GetTabWin()) window->BeginHelpPick();
}

void CCTab::CancelHelpMode() {
  if (CCTabWin* window = GetTabWin()) window->EndHelpPick();
}

void CCTab::RefreshToolTips() {
  if (CCTabWin* window = GetTabWin()) window->RefreshToolTipFonts();
  for (short i = 0; i < m_nPageCount; ++i) m_pages.GetAt(i)->UpdateToolTips();
  // Removing and adding again hands the tooltip window the current texts and caption rectangles.
  UpdateCaptionTools(FALSE);
  UpdateCaptionTools(TRUE);
}
