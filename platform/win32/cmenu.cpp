/*
 * Holds one HMENU in m_hMenu and passes the item calls straight to the system with it, handing
 * back the system's result. Creating and loading are refused while a menu is held and otherwise
 * end in Attach; DestroyMenu, which the destructor also runs, gives the handle up through Detach.
 * Menus owned elsewhere, such as submenus, come back from FromHandle as temporary wrappers bound
 * through the traits below.
 */
#include "platform/win32/cmenu.h"

#include "platform/portable/diag.h"
#include "platform/win32/chandlemap.h"
#include "platform/win32/cwinapp.h"
#include "platform/win32/cwnd.h"

namespace {

// Unbind clears the handle without destroying the menu. A wrapper deleted while still bound would
// destroy somebody else's menu, because ~CMenu calls DestroyMenu.
struct MenuWrapperTraits {
  typedef CMenu Object;
  typedef HMENU Handle;
  static void Bind(CMenu& menu, HMENU hMenu) { menu.m_hMenu = hMenu; }
  static void Unbind(CMenu& menu) { menu.m_hMenu = nullptr; }
};

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

// The attribute keeps the compiler from assuming that this is never null and dropping the test,
// which callers holding a null CMenu* depend on.
__attribute__((optimize("no-delete-null-pointer-checks"))) HMENU CMenu::GetSafeHmenu() const {
  const CMenu* self = this;
  return self == nullptr ? nullptr : m_hMenu;
}

// Null for a null handle and also when the thread has no handle map, so callers must test the
// result.
CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (hMenu == nullptr) return nullptr;
  CHandleMap* map = CHandleMap::ForCurrentThread();
  return map != nullptr ? map->Temporary<MenuWrapperTraits>(hMenu) : nullptr;
}

// A null handle gives FALSE without a report, which lets the create methods pass a system result
// straight in. On refusal the held menu stays and the new one remains the caller's to destroy.
BOOL CMenu::Attach(HMENU hMenu) {
  if (hMenu == nullptr) return FALSE;
  if (m_hMenu != nullptr) {
    REPORT_ERROR("CMenu::Attach: the object already owns menu %p", static_cast<void*>(m_hMenu));
    return FALSE;
  }
  m_hMenu = hMenu;
  return TRUE;
}

// The menu itself lives on: the caller now has to destroy it or hand it to a window or another
// menu.
HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  m_hMenu = nullptr;
  return hMenu;
}

namespace {

BOOL ReportOwnedMenu(HMENU hMenu) {
  REPORT_ERROR("CMenu: cannot create a menu: the object already owns menu %p", static_cast<void*>(hMenu));
  return FALSE;
}

}  // namespace

// The held handle is tested before the system call, since a menu created first and then refused by
// Attach would have no owner.
BOOL CMenu::CreateMenu() { return m_hMenu != nullptr ? ReportOwnedMenu(m_hMenu) : Attach(::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return m_hMenu != nullptr ? ReportOwnedMenu(m_hMenu) : Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  if (m_hMenu != nullptr) return ReportOwnedMenu(m_hMenu);
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszResourceName);
  if (hMenu == nullptr) {
    REPORT_ERROR("CMenu::LoadMenu: menu resource not found (error %lu)", ::GetLastError());
    return FALSE;
  }
  // Until Attach succeeds the loaded menu belongs to this method, so a refusal must destroy it
  // here.
  if (!Attach(hMenu)) {
    ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

// The id travels in the pointer's value: 128 becomes the address 128, which the system reads as a
// number and not as text.
BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // Detach clears m_hMenu before the system call, so a second DestroyMenu or the destructor finds
  // null and cannot destroy the same handle twice.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// RemoveMenu leaves an item's submenu alive for the caller to reuse or destroy, while DeleteMenu
// destroys it along with the item.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  if (lpString == nullptr || nMaxCount <= 0) return 0;
  return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

// Asks for the length first, then copies. For "Open" the first call gives 4, and the second is
// told 5 so that the terminating null fits.
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  rString.Empty();
  const int length = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (length <= 0) return 0;
  LPTSTR buffer = rString.GetBuffer(length);
  const int copied = ::GetMenuStringA(m_hMenu, nIDItem, buffer, length + 1, nFlags);
  // A count outside 0 to length is stored as 0, leaving an empty string.
  rString.ReleaseBuffer(copied >= 0 && copied <= length ? copied : 0);
  return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

// With TPM_RETURNCMD in nFlags the result is the id of the chosen item, 0 for none, and not a
// plain success flag.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  if (pWnd == nullptr || pWnd->m_hWnd == nullptr) {
    REPORT_ERROR("CMenu::TrackPopupMenu: no owner window");
    return FALSE;
  }
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->m_hWnd, lpRect);
}
