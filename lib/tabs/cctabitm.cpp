/*
 * Takes an item through its cycle: Activate calls the derived class's CreateWnd, which can borrow
 * a pooled window through BorrowWnd, and Deactivate calls ReleaseWnd to give it back. Enable, Show
 * and SetFocus also work without a window: they leave flags behind, which Activate applies once a
 * window is there. ReturnWnd and Deactivate first ask ForgetLostWnd whether the window still
 * exists. The profile helpers use the item's name as the section and leave the profile alone
 * without one.
 */
#include "lib/tabs/cctabitm.h"

#include <memory>

#include "lib/tabs/ccitmbnk.h"
#include "platform/portable/diag.h"

// Only the tooltip's pointer is kept, so its text must outlive the item, whereas the name is
// copied. Edges 10 and 19 are stored as 10 and 20, a width of 10.
CCTabItem::CCTabItem(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, int id,
                     const char* tooltip)
    : m_pBank(bank), m_nId(id), m_pToolTip(tooltip), m_rect(left, top, right + 1, bottom + 1) {
  SetName(name);
}

CCTabItem::~CCTabItem() = default;

void CCTabItem::SetName(const char* name) {
  m_bHasName = name != nullptr;
  m_name = name ? name : "";
}

BOOL CCTabItem::BorrowWnd(CWnd* parent) {
  ASSERT(m_pWnd == nullptr);
  if (m_pWnd || !m_pBank) return FALSE;
  m_pWnd = m_pBank->GetWnd(GetKind(), parent);
  m_hBorrowed = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
  if (m_pWnd && m_pShape && m_pShape->GetSafeHandle()) {
    // The window owns the region it is given, so it gets a copy of the shape
    // and the item keeps the original.
    HRGN copy = ::CreateRectRgn(0, 0, 1, 1);
    if (copy && ::CombineRgn(copy, static_cast<HRGN>(m_pShape->GetSafeHandle()), nullptr, RGN_COPY) != ERROR) {
      // After a successful call the system owns the copy; after a failed one it still belongs to
      // this code and must be deleted.
      if (!::SetWindowRgn(m_pWnd->GetSafeHwnd(), copy, TRUE)) ::DeleteObject(copy);
    } else if (copy) {
      ::DeleteObject(copy);
    }
  }
  return m_pWnd != nullptr;
}

BOOL CCTabItem::ReturnWnd() {
  if (ForgetLostWnd()) return TRUE;
  ASSERT(m_pWnd != nullptr);
  if (!m_pWnd) return FALSE;
  // The window goes back enabled, or its next borrower would start with this item's disabled
  // state.
  m_pWnd->ModifyStyle(WS_DISABLED, 0);
  BOOL result = m_pBank ? m_pBank->ReleaseWnd(m_pWnd) : FALSE;
  m_pWnd = nullptr;
  m_hBorrowed = nullptr;
  return result;
}

bool CCTabItem::ForgetLostWnd() {
  if (!m_pWnd) return false;
  // The window map holds a window from its creation until WM_NCDESTROY:
  // a borrowed window that is no longer there under its handle was
  // destroyed, and its object may be freed.
  if (m_hBorrowed && ::IsWindow(m_hBorrowed) && CWnd::FromHandlePermanent(m_hBorrowed) == m_pWnd) return false;
  REPORT_ERROR("Tab Item Error : The item's window was destroyed while the item held it\nItem : %s",
               m_bHasName ? m_name.c_str() : "(no name)");
  // The old object may be freed, so it is only forgotten, not called. With the active flag cleared
  // as well, Activate can borrow a new window.
  m_pWnd = nullptr;
  m_hBorrowed = nullptr;
  m_bActive = FALSE;
  return true;
}

BOOL CCTabItem::Activate(CWnd* parent) {
  // A second CreateWnd while a window is held would run into BorrowWnd's assertion.
  if (m_bActive) return m_bActive;
  m_bActive = CreateWnd(parent);
  if (m_bActive && m_pWnd) {
    if (m_bHidden) m_pWnd->ShowWindow(SW_HIDE);
    if (m_bDisabled) m_pWnd->ModifyStyle(0, WS_DISABLED);
    if (m_bFocusPending) {
      m_pWnd->SetFocus();
      m_bFocusPending = FALSE;
    }
  }
  return m_bActive;
}

BOOL CCTabItem::Deactivate() {
  if (ForgetLostWnd()) return TRUE;
  // The region was set for this item; left in place it would clip the window for its next
  // borrower.
  if (m_pShape && m_pWnd) ::SetWindowRgn(m_pWnd->GetSafeHwnd(), nullptr, TRUE);
  // A ReleaseWnd that fails leaves the item active, so Deactivate can be tried again.
  if (m_bActive) m_bActive = !ReleaseWnd();
  return !m_bActive;
}

void CCTabItem::Enable(BOOL enable) {
  m_bDisabled = !enable;
  if (m_pWnd) {
    if (enable)
      m_pWnd->ModifyStyle(WS_DISABLED, 0);
    else
      m_pWnd->ModifyStyle(0, WS_DISABLED);
  }
}

BOOL CCTabItem::Show(BOOL show) {
  m_bHidden = !show;
  // With a window the answer is ShowWindow's: whether the window was visible before, not whether
  // the call worked.
  if (m_pWnd) return m_pWnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
  return 1;
}

DWORD CCTabItem::HitTest(int x, int y) {
  // An item on a hidden page takes no hits, even though its own flags still call it visible.
  if (m_pWnd) {
    HWND parent = ::GetParent(m_pWnd->GetSafeHwnd());
    if (parent && !::IsWindowVisible(parent)) return CC_HIT_NONE;
  }
  if (!m_bDisabled && !m_bHidden && m_rect.PtInRect(CPoint(x, y))) return DWORD(m_nId);
  return CC_HIT_NONE;
}

void CCTabItem::GetToolRect(RECT* rect) {
  if (!rect) return;
  if (m_pToolTip)
    *rect = RECT{0, 0, m_rect.Width(), m_rect.Height()};
  else
    *rect = RECT{0, 0, 0, 0};
}

BOOL CCTabItem::HasFocus() {
  if (!m_pWnd || !m_pWnd->GetSafeHwnd()) return FALSE;
  return ::GetFocus() == m_pWnd->GetSafeHwnd();
}

BOOL CCTabItem::SetFocus(BOOL /*forward*/) {
  if (!m_bCanFocus || m_bDisabled) return 0;
  if (m_pWnd) {
    HWND parent = ::GetParent(m_pWnd->GetSafeHwnd());
    if (parent && !::IsWindowVisible(parent)) return 0;
    m_pWnd->SetFocus();
    return 1;
  }
  // Without a window the request is remembered, and Activate carries it out once.
  m_bFocusPending = TRUE;
  return 1;
}

int CCTabItem::ReadProfileInt(const char* key, int defaultValue) const {
  CWinApp* app = AfxGetApp();
  if (!m_bHasName || !app) return defaultValue;
  return int(app->GetProfileInt(m_name.c_str(), key, defaultValue));
}

void CCTabItem::WriteProfileInt(const char* key, int value) const {
  CWinApp* app = AfxGetApp();
  if (!m_bHasName || !app) return;
  app->WriteProfileInt(m_name.c_str(), key, value);
}

std::string CCTabItem::ReadProfileString(const char* key, const char* defaultValue) const {
  CWinApp* app = AfxGetApp();
  if (!m_bHasName || !app) return defaultValue ? defaultValue : "";
  return std::string(static_cast<LPCTSTR>(app->GetProfileString(m_name.c_str(), key, defaultValue)));
}

void CCTabItem::WriteProfileString(const char* key, const char* value) const {
  CWinApp* app = AfxGetApp();
  if (!m_bHasName || !app) return;
  app->WriteProfileString(m_name.c_str(), key, value);
}

bool CCTabItem::ReadProfileBinary(const char* key, std::vector<BYTE>* data) const {
  CWinApp* app = AfxGetApp();
  if (!data || !m_bHasName || !app) return false;
  data->clear();
  LPBYTE bytes = nullptr;
  UINT count = 0;
  if (!app->GetProfileBinary(m_name.c_str(), key, &bytes, &count)) return false;
  // GetProfileBinary allocates the block with new[] and leaves it to the caller; the owner frees
  // it even if the copy throws.
  std::unique_ptr<BYTE[]> owned(bytes);
  data->assign(bytes, bytes + count);
  return true;
}

void CCTabItem::WriteProfileBinary(const char* key, const BYTE* data, UINT bytes) const {
  CWinApp* app = AfxGetApp();
  if (!m_bHasName || !app) return;
  app->WriteProfileBinary(m_name.c_str(), key, const_cast<LPBYTE>(data), bytes);
}
