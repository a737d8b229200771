/*
 * Makes, owns and destroys the scroll bars of a view that was given none. Make comes first and
 * fills only null pointers; a bar the caller supplied is never owned here, so the window calls
 * pass it by.
 */
#include "lib/trees/ccownbars.h"

#include "lib/controls/ccscrbar.h"
#include "lib/controls/ccsprscr.h"

namespace {
// Placeholders: the view places its bars when it learns its size.
const RECT kNoRect = {0, 0, 0, 0};
const UINT kHorzBarId = 4, kVertBarId = 3;
}  // namespace

CCOwnBars::CCOwnBars() {}

CCOwnBars::~CCOwnBars() {}

void CCOwnBars::Make(CCSuperScrollBar** horzBar, CCSuperScrollBar** vertBar) {
  if (*horzBar == nullptr) {
    m_pHorz.reset(new CCScrollBar(0, 100, 10));
    *horzBar = m_pHorz.get();
  }
  if (*vertBar == nullptr) {
    m_pVert.reset(new CCScrollBar(0, 100, 10));
    *vertBar = m_pVert.get();
  }
}

// A bar that has its window is skipped, so a repeated call adds no second window or listener.
void CCOwnBars::CreateWindows(CWnd* view) {
  if (m_pHorz && !m_pHorz->GetSafeHwnd()) {
    m_pHorz->Create(SBS_HORZ, kNoRect, view, kHorzBarId);
    m_pHorz->AddInform(view);
  }
  if (m_pVert && !m_pVert->GetSafeHwnd()) {
    m_pVert->Create(SBS_VERT, kNoRect, view, kVertBarId);
    m_pVert->AddInform(view);
  }
}

void CCOwnBars::DestroyWindows() {
  if (m_pHorz && m_pHorz->GetSafeHwnd()) m_pHorz->GetWnd()->DestroyWindow();
  if (m_pVert && m_pVert->GetSafeHwnd()) m_pVert->GetWnd()->DestroyWindow();
}
