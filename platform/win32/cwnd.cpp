/*
 * Ties CWnd objects to Win32 windows and turns window messages into calls on those objects. The
 * current thread's handle map names the object that owns a window; m_hWnd, m_pfnSuper and the map
 * entry have to change together when a window is attached, subclassed, detached or destroyed. A
 * message runs from AfxWndProc through AfxCallWndProc and WindowProc to OnWndMsg, which may offer
 * it to the child control concerned before trying the message map. What stays unhandled goes to
 * DefWindowProc, and so to the replaced procedure or the system. The many short methods forward
 * m_hWnd to a Win32 call.
 */
#include "platform/win32/cwnd.h"

#include "platform/portable/diag.h"
#include "platform/win32/afxfunc.h"
#include "platform/win32/cbitmap.h"
#include "platform/win32/cdc.h"
#include "platform/win32/cfont.h"
#include "platform/win32/chandlemap.h"
#include "platform/win32/cmenu.h"
#include "platform/win32/crgn.h"
#include "platform/win32/cscrollbar.h"
#include "platform/win32/cwinapp.h"
#include "platform/win32/cwndcreatehook.h"
#include "platform/win32/handlerguard.h"
#include "platform/win32/msgmap.h"

namespace {

// The message being handled on this thread, for Default(); saved and restored
// around each dispatch so that nested sends each see their own.
thread_local MSG t_currentMessage = {};

// Lets the handle map point a temporary CWnd at a handle. Such a wrapper has no permanent entry,
// and the CWnd destructor checks for one, so deleting the wrapper leaves the window alive.
struct WindowWrapperTraits {
  typedef CWnd Object;
  typedef HWND Handle;
  static void Bind(CWnd& wnd, HWND hWnd) { wnd.m_hWnd = hWnd; }
  static void Unbind(CWnd& wnd) { wnd.m_hWnd = nullptr; }
};

// Relies on the seven WM_CTLCOLOR messages having consecutive numbers, from 0x0132 (message box)
// to 0x0138 (static).
bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

}  // namespace

// ---------------------------------------------------------------------------
// The window procedure

WNDPROC AfxGetAfxWndProc() { return &AfxWndProc; }

// The window procedure shared by the windows that have objects. It knows just the handle, so the
// object must be in the map before its first message is to reach it.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CHandleMap* map = CHandleMap::ForCurrentThread();
  CWnd* wnd = map != nullptr ? map->LookupPermanent(hWnd) : nullptr;
  // A window of one of our classes that no object owns (a custom control of
  // a dialog template before SubclassDlgItem, or after its object detached)
  // behaves as a plain window.
  if (wnd == nullptr) return ::DefWindowProcA(hWnd, message, wParam, lParam);
  return AfxCallWndProc(wnd, hWnd, message, wParam, lParam);
}

// Calls the object directly, without SendMessage. The handle is passed beside the object because a
// handler may detach or delete the object, and the end of WM_NCDESTROY still needs to know which
// window it was.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG previous = t_currentMessage;
  // Four fields are filled in; time and pt stay zero, so a reader of GetCurrentMessage cannot rely
  // on them.
  t_currentMessage.hwnd = hWnd;
  t_currentMessage.message = message;
  t_currentMessage.wParam = wParam;
  t_currentMessage.lParam = lParam;
  LRESULT result = 0;
  // The caller is the system's message dispatch, which a C++ exception must not pass through, so
  // it ends here and the reporting function supplies the message result.
  try {
    result = pWnd->WindowProc(message, wParam, lParam);
  } catch (...) {
    result = AfxReportHandlerException("Window procedure", message);
  }
  // Done after the handlers, so that they still find the object joined to its window during
  // WM_NCDESTROY. The object may be deleted by this call and is not used again below.
  if (message == WM_NCDESTROY) CWnd::FinishNcDestroy(pWnd, hWnd);
  t_currentMessage = previous;
  return result;
}

// Compares the object pointer with the map before reading through it, because a handler may have
// deleted the object.
void CWnd::FinishNcDestroy(CWnd* wnd, HWND hWnd) {
  CHandleMap* map = CHandleMap::ForCurrentThread();
  // A handler may already have detached the object (or deleted it, which
  // detaches it too); then there is nothing left to do here.
  if (map == nullptr || map->LookupPermanent(hWnd) != wnd) return;
  // Must come before the fields are cleared: it needs both m_hWnd and m_pfnSuper.
  wnd->RestoreWindowProc();
  map->RemovePermanent(hWnd);
  wnd->m_hWnd = nullptr;
  wnd->m_pfnSuper = nullptr;
  // The program ends with its main window, as in the class library.
  if (CWinApp* app = AfxGetApp()) {
    if (app->m_pMainWnd == wnd) {
      // Cleared before PostNcDestroy may delete the object, so that AfxGetMainWnd does not hand
      // out a dangling pointer afterwards.
      app->m_pMainWnd = nullptr;
      ::PostQuitMessage(0);
    }
  }
  try {
    wnd->PostNcDestroy();  // may delete wnd
  } catch (...) {
    AfxReportHandlerException("PostNcDestroy", WM_NCDESTROY);
  }
}

// ---------------------------------------------------------------------------
// Construction, handle map

const CWnd CWnd::wndTop(HWND_TOP);
// These objects carry the special insert-after values of SetWindowPos in place of a window handle.
// HWND_TOP is itself null, so passing no window to CWnd::SetWindowPos means the same as passing
// wndTop.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(nullptr) {}

CWnd::CWnd(HWND sentinel) : m_hWnd(sentinel) {}

// Lets the destructor tell the four ordering constants from real windows, so it leaves them alone.
bool CWnd::IsSentinel(HWND hWnd) {
  return hWnd == HWND_TOP || hWnd == HWND_BOTTOM || hWnd == HWND_TOPMOST || hWnd == HWND_NOTOPMOST;
}

// An object that is its window's permanent owner takes the window down with it; a temporary
// wrapper fails the map check and returns. The derived part is already destroyed here, so messages
// sent during this destruction reach the CWnd versions of virtual methods. A class that needs its
// own handlers for them has to destroy the window in its own destructor or earlier.
CWnd::~CWnd() {
  if (m_hWnd == nullptr || IsSentinel(m_hWnd)) return;
  CHandleMap* map = CHandleMap::ForCurrentThread();
  if (map == nullptr || map->LookupPermanent(m_hWnd) != this) return;
  // Kept in a local because WM_NCDESTROY, arriving inside DestroyWindow, clears m_hWnd.
  const HWND hWnd = m_hWnd;
  if (::IsWindow(hWnd)) {
    TRACE("CWnd destroyed with its window %p still alive: destroying the window", static_cast<void*>(hWnd));
    ::DestroyWindow(hWnd);
  }
  // Still ours when the window could not be destroyed (another thread's) or
  // its WM_NCDESTROY never came through our procedure.
  if (map->LookupPermanent(hWnd) == this) {
    RestoreWindowProc();
    map->RemovePermanent(hWnd);
  }
  m_hWnd = nullptr;
}

// A member called through a null pointer is undefined behaviour; the class
// library's callers do it anyway, so the compiler must keep this check.
__attribute__((optimize("no-delete-null-pointer-checks"))) HWND CWnd::GetSafeHwnd() const {
  const CWnd* self = this;
  return self == nullptr ? nullptr : m_hWnd;
}

// Prefers the permanent object, so a caller gets the derived class instance where one exists.
// Otherwise the result is a temporary wrapper that idle processing deletes; keep the HWND, not the
// pointer, if it is needed later.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  CHandleMap* map = CHandleMap::ForCurrentThread();
  if (map == nullptr) return nullptr;
  if (CWnd* wnd = map->LookupPermanent(hWnd)) return wnd;
  return map->Temporary<WindowWrapperTraits>(hWnd);
}

// Makes no wrapper: null tells the caller that no object owns this window in the current thread's
// map. The message code uses this form, because a temporary wrapper has no handlers of a derived
// class to offer.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  CHandleMap* map = CHandleMap::ForCurrentThread();
  return map != nullptr ? map->LookupPermanent(hWnd) : nullptr;
}

void CWnd::DeleteTempMap() { AfxDeleteTemporaryObjects(); }

// Joins object and window without replacing the window procedure. Messages therefore reach the
// object just when the window already runs AfxWndProc; SubclassWindow does the rest for other
// windows.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == nullptr || !::IsWindow(hWndNew)) {
    REPORT_ERROR("CWnd::Attach: %p is not a window", static_cast<void*>(hWndNew));
    return FALSE;
  }
  if (m_hWnd != nullptr) {
    REPORT_ERROR("CWnd::Attach: the object already owns window %p", static_cast<void*>(m_hWnd));
    return FALSE;
  }
  CHandleMap* map = CHandleMap::ForCurrentThread();
  if (map == nullptr) return FALSE;
  // A window has one permanent object. Overwriting the entry would leave the first object holding
  // a handle that the map no longer connects with it.
  if (map->LookupPermanent(hWndNew) != nullptr) {
    REPORT_ERROR("CWnd::Attach: window %p already has an object", static_cast<void*>(hWndNew));
    return FALSE;
  }
  map->SetPermanent(hWndNew, this);
  m_hWnd = hWndNew;
  return TRUE;
}

// Separates the object from its window and leaves the window alive; the caller becomes responsible
// for the returned handle. An object without a window returns null.
HWND CWnd::Detach() {
  const HWND hWnd = m_hWnd;
  if (hWnd == nullptr) return nullptr;
  // Comes first because it reads m_hWnd and m_pfnSuper, which are cleared below.
  RestoreWindowProc();
  CHandleMap* map = CHandleMap::ForCurrentThread();
  if (map != nullptr && map->LookupPermanent(hWnd) == this) map->RemovePermanent(hWnd);
  m_hWnd = nullptr;
  m_pfnSuper = nullptr;
  return hWnd;
}

// Puts AfxWndProc in place and remembers the procedure it replaced, which DefWindowProc calls
// later. Expects m_hWnd to be set already.
void CWnd::InstallWindowProc() {
  const WNDPROC previous =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window of one of our own classes already runs AfxWndProc; its original
  // behaviour is the system default.
  m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
}

void CWnd::RestoreWindowProc() {
  // A null m_pfnSuper means no foreign procedure was replaced, so there is nothing to put back.
  if (m_hWnd == nullptr || m_pfnSuper == nullptr) return;
  // Only while ours is the procedure on top: someone who subclassed after us
  // keeps the chain, and the window still reaches the original through us.
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc) {
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
  }
}

// Order matters here: AfxWndProc finds the object through the map, and DefWindowProc uses m_hWnd,
// so both are set before the procedure is installed. PreSubclassWindow then runs with the object
// fully connected.
void CWnd::AttachDuringCreate(CWnd* wnd, HWND hWnd) {
  CHandleMap* map = CHandleMap::ForCurrentThread();
  if (map == nullptr) return;
  map->SetPermanent(hWnd, wnd);
  wnd->m_hWnd = hWnd;
  wnd->InstallWindowProc();
  wnd->PreSubclassWindow();
}

// Unlike AttachDuringCreate, this calls PreSubclassWindow before the procedure is replaced, so an
// override sees a valid m_hWnd while the window still runs its former procedure.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  const WNDPROC previous =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // A window always has a procedure, so null can just mean failure, for example for a window of
  // another process.
  if (previous == nullptr) {
    REPORT_ERROR("CWnd::SubclassWindow: window %p cannot be subclassed (error %lu)", static_cast<void*>(hWnd),
                 ::GetLastError());
    // Undoes the Attach above, so after FALSE the object is free for another window.
    Detach();
    return FALSE;
  }
  // The same rule as in InstallWindowProc: storing AfxWndProc as its own predecessor would make
  // DefWindowProc call back into this object without end.
  m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
  return TRUE;
}

// Looks the control up among the direct children of the parent and subclasses it. The object must
// not own a window yet, since Attach refuses that.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr || pParent->m_hWnd == nullptr) {
    REPORT_ERROR("CWnd::SubclassDlgItem: no parent window for control %u", nID);
    return FALSE;
  }
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, (int)nID);
  if (hWndControl == nullptr) {
    REPORT_ERROR("CWnd::SubclassDlgItem: the parent has no control %u", nID);
    return FALSE;
  }
  return SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// ---------------------------------------------------------------------------
// Creation

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // A caller may leave out the class name. The window then gets a registered class that reports
  // double clicks, repaints fully on a change of size and shows the arrow cursor.
  if (cs.lpszClass == nullptr) {
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    if (cs.lpszClass == nullptr) return FALSE;
  }
  return TRUE;
}

// A hook for derived classes that need to adjust a window once m_hWnd is set, whether the window
// was created or subclassed.
void CWnd::PreSubclassWindow() {}

// The last call an object gets for its window. An object made with new may override this to delete
// itself, which is why the callers here do not touch the object afterwards.
void CWnd::PostNcDestroy() {}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // This refusal leaves the object and its window as they are. The failures further down run
  // PostNcDestroy, so after them a self-deleting object may be gone and the caller must not use
  // it.
  if (m_hWnd != nullptr) {
    REPORT_ERROR("CWnd::CreateEx: the object already owns window %p", static_cast<void*>(m_hWnd));
    return FALSE;
  }
  // The arguments are gathered in a structure so that an override of PreCreateWindow can change
  // them; the creation call below reads its values from here and not from the parameters.
  CREATESTRUCTA cs = {};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    REPORT_ERROR("CWnd::CreateEx: PreCreateWindow refused the window");
    // No window will ever send WM_NCDESTROY for this object, so its cleanup is run by hand.
    PostNcDestroy();
    return FALSE;
  }

  HWND created = nullptr;
  HWND attached = nullptr;
  DWORD error = 0;
  {
    // The hook lives just for this block and is meant to connect the object while CreateWindowEx
    // is still running, so that creation messages such as WM_NCCREATE and WM_CREATE reach its
    // handlers.
    CWndCreateHook hook(this, cs.lpszClass);
    created = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Read at once, before the end of the hook or a later call can overwrite the thread's last
    // error.
    error = ::GetLastError();
    attached = hook.AttachedWindow();
  }

  if (created != nullptr) {
    // The usual case: the hook has already set the map, m_hWnd and the window procedure.
    if (attached == created) return TRUE;
    // The hook could not be set or saw another window first: the messages of
    // creation are lost, but the object still gets its window.
    REPORT_ERROR("CWnd::CreateEx: window %p was not attached during creation", static_cast<void*>(created));
    // An object holds one window, so it must let go of the wrong one before it takes the created
    // one.
    if (attached != nullptr && FromHandlePermanent(attached) == this) Detach();
    CHandleMap* map = CHandleMap::ForCurrentThread();
    if (map == nullptr) return FALSE;
    // The same order as in AttachDuringCreate: map, handle, procedure, then the hook method.
    map->SetPermanent(created, this);
    m_hWnd = created;
    InstallWindowProc();
    PreSubclassWindow();
    return TRUE;
  }

  REPORT_ERROR("CWnd::CreateEx: window of class %s not created (error %lu)",
               IS_INTRESOURCE(cs.lpszClass) ? "#atom" : cs.lpszClass, error);
  if (attached == nullptr) {
    // Never had a window: clean up as if it had been destroyed.
    PostNcDestroy();
  } else if (FromHandlePermanent(attached) == this) {
    // Creation failed without a WM_NCDESTROY reaching us.
    CHandleMap::ForCurrentThread()->RemovePermanent(attached);
    // The window no longer exists, so the fields are just cleared and no procedure is put back.
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    PostNcDestroy();
  }
  // Otherwise WM_NCDESTROY already detached the object and ran PostNcDestroy,
  // which may have deleted it.
  return FALSE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // Turns edges into a size: left 10 and right 110 give a width of 100. For a child window Windows
  // reads the menu argument as the control identifier, hence the cast of nID.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID) {
  // Creates child windows and nothing else. These refusals happen before CreateEx, so
  // PostNcDestroy does not run for them.
  if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) {
    REPORT_ERROR("CWnd::Create: a child window needs a parent window (control %u)", nID);
    return FALSE;
  }
  // WS_POPUP and WS_CHILD exclude each other, and WS_CHILD is added below; top-level windows go
  // through CreateEx.
  if (dwStyle & WS_POPUP) {
    REPORT_ERROR("CWnd::Create: WS_POPUP given for child window %u", nID);
    return FALSE;
  }
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow() {
  // Copied because the object may be cleared or even deleted while the call below runs; after it,
  // the map is asked by handle and members are touched just if the entry still names this object.
  const HWND hWnd = m_hWnd;
  if (hWnd == nullptr) return FALSE;
  const BOOL destroyed = ::DestroyWindow(hWnd);
  // A window that was only attached (not subclassed) sends its WM_NCDESTROY
  // elsewhere: detach here. When the map no longer names this object, the
  // object may be gone and is not touched.
  CHandleMap* map = CHandleMap::ForCurrentThread();
  if (destroyed && map != nullptr && map->LookupPermanent(hWnd) == this) {
    map->RemovePermanent(hWnd);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
  }
  return destroyed;
}

// ---------------------------------------------------------------------------
// Message handling

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
BOOL CWnd::PreTranslateKeyFirst(MSG*) { return FALSE; }

// Offers a message to the objects from the target window upwards and stops at the first that
// returns TRUE. For an edit control in a dialog the order is edit, then dialog, and there it ends
// because the dialog is no child window. Windows without an object are passed over, and the climb
// goes on above them.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  if (pMsg == nullptr) return FALSE;
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    if (CWnd* wnd = FromHandlePermanent(hWnd)) {
      if (wnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    // Tested after the offer, so hWndStop itself still gets its turn.
    if (hWnd == hWndStop) break;
    // A top-level window's GetParent is its owner: the walk stays inside one
    // window family.
    if (!(::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return FALSE;
}

// The virtual entry for a message: handlers come first, and what they leave goes to the default.
// An override that does not call this version cuts off both.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The saved value may be a special handle rather than a callable address, as when ANSI and
  // Unicode procedures meet, so it has to go through CallWindowProc.
  if (m_pfnSuper != nullptr) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it arrived: changes a handler makes to its decoded arguments do not get
// through, though changes to a structure behind lParam do. It makes sense just while a message is
// being handled on this thread.
LRESULT CWnd::Default() {
  const MSG& current = t_currentMessage;
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

// The pointer leads to the thread's own record, which changes with the next dispatch; copy the
// structure to keep it.
const MSG* CWnd::GetCurrentMessage() { return &t_currentMessage; }

// Finds the control a parent's message is about, or null when it is about none. The place of the
// handle differs: a field of the structure behind lParam for owner-draw messages, lParam itself
// for scroll and colour messages.
HWND CWnd::ChildOfMessage(UINT message, WPARAM, LPARAM lParam) const {
  // Zero is normal for scroll messages: it means the window's own scroll bar, which has no control
  // behind it.
  if (lParam == 0) return nullptr;
  switch (message) {
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // For a menu item hwndItem holds a menu handle, which must not be looked up as a window.
      return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
      // The only owner-draw message without the control's handle: find it by
      // its identifier (it is already a child while it is being created).
      const MEASUREITEMSTRUCT* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
      return item->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(m_hWnd, (int)item->CtlID);
    }
    case WM_COMPAREITEM:
      return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
      return reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    case WM_HSCROLL:
    case WM_VSCROLL:
      return reinterpret_cast<HWND>(lParam);
    default:
      return IsCtlColorMessage(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
  }
}

// Returns TRUE when something handled the message and *pResult holds the answer; FALSE sends
// WindowProc on to the default. Commands and notifications take their own route, messages about a
// control are first offered to that control, and the rest goes straight to the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT ignored = 0;
  if (pResult == nullptr) pResult = &ignored;
  switch (message) {
    case WM_COMMAND:
      if (!OnCommand(wParam, lParam)) return FALSE;
      *pResult = 0;
      return TRUE;
    case WM_NOTIFY: {
      if (lParam == 0) return FALSE;
      // Collected in a local, so a notification that is refused leaves *pResult as it was.
      LRESULT notifyResult = 0;
      if (!OnNotify(wParam, lParam, &notifyResult)) return FALSE;
      *pResult = notifyResult;
      return TRUE;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HWND child = ChildOfMessage(message, wParam, lParam);
      // A dialog gets WM_CTLCOLORDLG with its own handle, so the comparison with m_hWnd keeps a
      // window from reflecting a message to itself. When the child declines, the parent's own map
      // is tried below.
      if (child != nullptr && child != m_hWnd && ReflectMessage(child, message, wParam, lParam, pResult)) return TRUE;
      break;
    }
    default:
      break;
  }
  // The seven colour messages share one map entry, found under AFX_WM_CTLCOLOR. The real message
  // number is passed along as well, so the kind of control is not lost.
  const UINT lookup = IsCtlColorMessage(message) ? AFX_WM_CTLCOLOR : message;
  return DispatchMappedMessage(lookup, 0, 0, message, wParam, lParam, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low half of wParam is the identifier, the high half the notification code: 0x03000065 is
  // code 0x0300 (EN_CHANGE) from control 101.
  const UINT id = LOWORD(wParam);
  UINT code = HIWORD(wParam);
  HWND hWndControl = reinterpret_cast<HWND>(lParam);
  LRESULT result = 0;
  if (hWndControl != nullptr) {
    // The control sees its own notification first; if its object handles it, the parent's
    // ON_COMMAND style entries are not tried.
    if (hWndControl != m_hWnd && ReflectMessage(hWndControl, WM_COMMAND, wParam, lParam, &result)) return TRUE;
  } else {
    // Menu (0) and accelerator (1) commands both reach ON_COMMAND entries.
    code = 0;
  }
  // The result stays unused: OnWndMsg answers 0 for a handled command.
  return DispatchMappedMessage(WM_COMMAND, code, id, WM_COMMAND, wParam, lParam, &result);
}

// Works like OnCommand but takes code and identifier from the NMHDR behind lParam, and passes a
// result back, since many notifications are answered through it.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  if (header->hwndFrom != nullptr && header->hwndFrom != m_hWnd &&
      ReflectMessage(header->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
    return TRUE;
  return DispatchMappedMessage(WM_NOTIFY, header->code, (UINT)header->idFrom, WM_NOTIFY, wParam, lParam, pResult);
}

// Hands a parent's message to the object of the child. FALSE means there is no such object or it
// has no use for the message, and the parent should go on itself.
BOOL CWnd::ReflectMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  if (child == nullptr) return FALSE;
  LRESULT ignored = 0;
  return child->OnChildNotify(message, wParam, lParam, pResult != nullptr ? pResult : &ignored);
}

// For use inside a handler of the parent: reflects the message being handled, taken from the
// thread's record with its original parameters.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  const MSG& current = t_currentMessage;
  return ReflectMessage(hWndChild, current.message, current.wParam, current.lParam, pResult);
}

// Runs on the child's object, called by its parent. An override can take a message here before the
// child's reflection entries are searched.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Searches the child's message map under numbers shifted by AFX_REFLECT_BASE, so a reflected
// WM_COMMAND is not mistaken for one the child receives as a parent itself. The identifier is
// given as 0, because the message concerns the child itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
      return DispatchMappedMessage(AFX_REFLECT_BASE + message, 0, 0, message, wParam, lParam, pResult);
    case WM_COMMAND:
      return DispatchMappedMessage(AFX_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, message, wParam, lParam, pResult);
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header == nullptr) return FALSE;
      return DispatchMappedMessage(AFX_REFLECT_BASE + WM_NOTIFY, header->code, 0, message, wParam, lParam, pResult);
    }
    default:
      if (IsCtlColorMessage(message))
        return DispatchMappedMessage(AFX_REFLECT_BASE + AFX_WM_CTLCOLOR, 0, 0, message, wParam, lParam, pResult);
      return FALSE;
  }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

namespace {

void SendToDescendants(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND child = ::GetTopWindow(hWndParent); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // With bOnlyPerm the object is called directly, so a window procedure put on top of ours by
    // someone else is bypassed; otherwise the window gets an ordinary SendMessage.
    if (bOnlyPerm) {
      if (CWnd* wnd = CWnd::FromHandlePermanent(child)) AfxCallWndProc(wnd, child, message, wParam, lParam);
    } else {
      ::SendMessageA(child, message, wParam, lParam);
    }
    // The message may have destroyed the child, so it is checked before its own children are
    // visited.
    if (bDeep && ::IsWindow(child) && ::GetTopWindow(child) != nullptr)
      SendToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

}  // namespace

// The null check matters: GetTopWindow with a null handle starts at the top-level windows of the
// desktop, and the message would go to them.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) const {
  if (m_hWnd != nullptr) SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// ---------------------------------------------------------------------------
// State and style

DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }

DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }

namespace {

BOOL ModifyWindowLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD style = (DWORD)::GetWindowLongA(hWnd, index);
  // Removal comes before addition, so a bit given in both ends up set. For example 0x50000000
  // without WS_VISIBLE (0x10000000) and with WS_BORDER (0x00800000) becomes 0x40800000.
  const DWORD newStyle = (style & ~dwRemove) | dwAdd;
  // FALSE here means the style already had the wanted bits, not that an error occurred.
  if (style == newStyle) return FALSE;
  ::SetWindowLongA(hWnd, index, (LONG)newStyle);
  // Windows caches frame data, so a caller that changes a border or caption passes
  // SWP_FRAMECHANGED. The fixed flags make the call ignore the zero position and size.
  if (nFlags != 0)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyWindowLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// Returns whether the window was visible before the call, not whether the call succeeded.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// Returns nonzero when the window was disabled before the call.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd); }

// Returns the icon that was set before; neither icon is destroyed here, so the handles remain the
// caller's concern.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
  // One of the two arguments is 0 in either case, so the call just sets or just clears the bit.
  ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0);
}

// ---------------------------------------------------------------------------
// Position and size

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  if (lpRect == nullptr) return;
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // A null insert-after handle equals HWND_TOP, so a caller that wants the order unchanged must
  // pass SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// Treats the rectangle as two points. With a count of 2 Windows also keeps left and right in order
// for mirrored windows, which converting the corners one by one would not.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A null target stands for the screen, so the result is then in screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

// Centres the window on another one: the given alternative, else the parent of a child window,
// else the owner of a top-level window. The variable area is the rectangle to centre in; bounds
// limits a top-level window to the work area of its monitor. Children are placed in the client
// coordinates of their parent, other windows in screen coordinates.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  const DWORD style = GetStyle();
  HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd
                    : (style & WS_CHILD)       ? ::GetParent(m_hWnd)
                                               : ::GetWindow(m_hWnd, GW_OWNER);
  CRect window;
  GetWindowRect(&window);
  CRect area;
  CRect bounds;
  if (style & WS_CHILD) {
    HWND hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &bounds);
    // The alternative's rectangle comes in screen coordinates and must be converted, since
    // SetWindowPos places a child relative to its parent.
    if (hWndCenter != nullptr && hWndCenter != hWndParent) {
      ::GetWindowRect(hWndCenter, &area);
      ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&area), 2);
    } else {
      area = bounds;
    }
  } else {
    // The monitor is taken from the window to centre on, so a dialog appears on the same screen as
    // its owner.
    HMONITOR monitor = ::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (monitor != nullptr && ::GetMonitorInfoA(monitor, &info)) {
      // The work area leaves out the taskbar, so the window does not end up beneath it.
      bounds = info.rcWork;
    } else {
      ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &bounds, 0);
    }
    // A hidden or minimised owner has no useful rectangle on the screen, so the work area takes
    // its place.
    if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
      ::GetWindowRect(hWndCenter, &area);
    else
      area = bounds;
  }
  // For an area from 100 to 900 and a window 300 wide: 1000 / 2 - 150 = 350, which leaves 250 on
  // either side.
  int left = (area.left + area.right) / 2 - window.Width() / 2;
  int top = (area.top + area.bottom) / 2 - window.Height() / 2;
  if (!(style & WS_CHILD)) {
    // The far edge is corrected first and the near edge last, so a window too big for the work
    // area keeps its top left corner visible. With bounds 0 to 1000 and a width of 1200, left
    // becomes -200 and then 0.
    if (left + window.Width() > bounds.right) left = bounds.right - window.Width();
    if (left < bounds.left) left = bounds.left;
    if (top + window.Height() > bounds.bottom) top = bounds.bottom - window.Height();
    if (top < bounds.top) top = bounds.top;
  }
  ::SetWindowPos(m_hWnd, nullptr, left, top, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
// Returns the window that was active before, and null when there was none.
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
// After success the system owns the region: the caller must not use or delete the handle again, so
// a CRgn has to give it up.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
// Copies into hRgn, which must already be a valid region.
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

// ---------------------------------------------------------------------------
// Painting

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

// Without a region object the whole client area becomes invalid.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
// Sends WM_PAINT before it returns if there is anything to paint, so the paint handler runs inside
// this call.
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate,
                        prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr, flags);
}

// Turning drawing on again does not repaint what changed in the meantime; the caller has to
// invalidate the window.
void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
  ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// The caller gives the device context back with ReleaseDC on the same window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) {
  if (pDC == nullptr) return 0;
  return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

// ---------------------------------------------------------------------------
// Text and font

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

// The count includes the terminating zero, so a buffer of 10 receives at most 9 characters.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  if (lpszStringBuf == nullptr || nMaxCount <= 0) return 0;
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
  const int length = GetWindowTextLength();
  LPTSTR buffer = rString.GetBuffer(length);
  const int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
  // The text can change between asking its length and copying it, so the string takes the number
  // of characters really copied, and becomes empty if that number is out of range.
  rString.ReleaseBuffer(copied >= 0 && copied <= length ? copied : 0);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

// A null font selects the system font. The window does not take over the font, so the CFont must
// outlive its use there.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(), nType);
}

// ---------------------------------------------------------------------------
// Dialog items

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
  // Gives the bare handle without making a wrapper, so it stays usable after idle processing; null
  // is stored when there is no such control.
  if (phWnd != nullptr) *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous identifier.
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  if (lpStr == nullptr || nMaxCount <= 0) return 0;
  return (int)::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Emptied first, so a missing control leaves an empty string with the result 0.
  rString.Empty();
  HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
  if (hWndItem == nullptr) return 0;
  const int length = ::GetWindowTextLengthA(hWndItem);
  LPTSTR buffer = rString.GetBuffer(length);
  const int copied = ::GetWindowTextA(hWndItem, buffer, length + 1);
  rString.ReleaseBuffer(copied >= 0 && copied <= length ? copied : 0);
  return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }

// The result 0 may be a real value or a failed conversion; lpTrans tells which.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
// Returns 0 for unchecked, 1 for checked and 2 for the third state of a three-state button.
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

// ---------------------------------------------------------------------------
// Relatives

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

// Returns the former parent. A null new parent makes the desktop the parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent != nullptr ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const {
  // Windows gives child windows no owner, so their parent answers instead.
  if (GetStyle() & WS_CHILD) return GetParent();
  return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

// Climbs through parents and, from a top-level window, on through owners. A button in a dialog
// owned by a frame therefore leads to the frame, not to the dialog.
CWnd* CWnd::GetTopLevelParent() const {
  if (m_hWnd == nullptr) return nullptr;
  HWND hWnd = m_hWnd;
  for (;;) {
    HWND next = (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
    if (next == nullptr) break;
    hWnd = next;
  }
  return FromHandle(hWnd);
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
// Takes screen coordinates. The window found may belong to another program, in which case the
// result is a temporary wrapper.
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

// ---------------------------------------------------------------------------
// Focus, capture, timers

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
bool CWnd::TakeFocus() {
  // SetFocus sends WM_KILLFOCUS and WM_SETFOCUS before it returns, and their handlers may delete
  // this object. The watch must exist before the call; after a false result the caller must not
  // touch the object.
  const CLifeWatch life = WatchLife();
  ::SetFocus(m_hWnd);
  return life.IsAlive();
}
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
// Returns the window that had the capture before.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

// Without a callback the ticks arrive as WM_TIMER and reach OnTimer.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// ---------------------------------------------------------------------------
// Scroll bars

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (lpScrollInfo == nullptr) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
  // The Win32 call returns the scroll position, so 0 would be no sign of failure; TRUE means just
  // that a structure was given.
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const {
  if (lpScrollInfo == nullptr) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  // Windows fills in just the fields named by the mask and leaves the others as the caller had
  // them.
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, (int)nBar, bShow); }

// ---------------------------------------------------------------------------
// Caret

void CWnd::CreateCaret(CBitmap* pBitmap) {
  ::CreateCaret(m_hWnd, pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->GetSafeHandle()) : nullptr, 0, 0);
}

// No bitmap means a solid caret of the given size.
void CWnd::CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight); }

// The value 1 is no real bitmap: CreateCaret defines it as the request for a grey caret.
void CWnd::CreateGrayCaret(int nWidth, int nHeight) {
  ::CreateCaret(m_hWnd, reinterpret_cast<HBITMAP>(1), nWidth, nHeight);
}

void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }
// Hiding adds up: after two calls the caret needs two calls of ShowCaret to appear again.
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void CWnd::SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }

CPoint CWnd::GetCaretPos() {
  // Starts at the origin, so a failed call gives (0,0) rather than random values.
  POINT point = {0, 0};
  ::GetCaretPos(&point);
  return CPoint(point);
}

// ---------------------------------------------------------------------------
// Menus

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

// A null menu removes the current one. The menu that was replaced is not destroyed and still
// belongs to the caller.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr); }

// With bRevert TRUE Windows restores the standard menu and returns null, so there is no menu to
// work on in that case.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

// ---------------------------------------------------------------------------
// Default handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// Like its neighbours, this handler ignores its decoded arguments and calls Default, which repeats
// the current message with the original parameters. A derived handler that calls it thus gets the
// standard behaviour, whatever values it passes. FALSE as the answer here stops the creation of
// the window.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
// A nonzero answer means the background is done; on 0 the window stays marked for erasing.
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// The system's default destroys the window, so an override that wants to keep it open leaves this
// call out.
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
// The system's default passes the wheel on to the parent window, so a child that does not scroll
// leaves the message to one that can.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
// The system's default asks the parent first, and TRUE from it ends the search for a cursor.
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
// For a scroll bar control this is reached after the control itself has declined the reflected
// message.
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
// The brush is used to paint the background and stays the property of whoever made it, so a
// handler should return one that lives on.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT) { return (int)Default(); }
void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
// The system's default sends this on to the parent of a child window, so a parent can offer one
// menu for its controls.
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
