// The message-map macros, with the class library's names and handler
// signatures.
//
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//     ON_WM_PAINT()
//     ON_BN_CLICKED(IDC_GO, OnGo)
//     ON_MESSAGE(WM_APP_DONE, OnDone)
//   END_MESSAGE_MAP()
//
// Each entry's handler is a lambda, made inside the class's own static
// member, that cracks wParam/lParam and calls the member by name on the
// concrete class, so every handler's signature is checked by the compiler and
// protected handlers are reachable. Members are named plainly (OnGo), or
// qualified for a base's member (CWinApp::OnHelp); the "&CMyWnd::OnGo" form is
// not accepted.
#pragma once

#include "platform/portable/cpoint.h"
#include "platform/win32/ccmdtarget.h"
#include "platform/win32/cdc.h"
#include "platform/win32/cmenu.h"
#include "platform/win32/cscrollbar.h"
#include "platform/win32/cwnd.h"

// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    (void)static_cast<ThisClass*>(nullptr);                                         \
    static const AFX_MSGMAP_ENTRY afxMessageEntries[] = {

// The map stores the address of the first entry and no count, so this zero row is what marks the
// end of the table. Registered-message entries also have message 0, but their handler is not null.
// The base class is linked by the address of its function, which is not called here.
#define END_MESSAGE_MAP()                                                           \
      {0, 0, 0, 0, nullptr, nullptr}                                                \
    };                                                                              \
    static const AFX_MSGMAP afxMessageMap = {&TheBaseClass::GetThisMessageMap,      \
                                             &afxMessageEntries[0]};                \
    return &afxMessageMap;                                                          \
  }
// clang-format on

// One entry: the selectors, then the handler's body. In the body, afxThis is
// the object as ThisClass, afxMessage the message as sent, wParam and lParam
// its parameters and afxResult the result to return; the body returns TRUE
// when the message was handled.
#define AFX_MSG_ENTRY(message, code, id, lastId, registered, ...)                                         \
  {(UINT)(message),                                                                                       \
   (UINT)(code),                                                                                          \
   (UINT)(id),                                                                                            \
   (UINT)(lastId),                                                                                        \
   (registered),                                                                                          \
   [](CCmdTarget* afxTarget, UINT afxMessage, WPARAM wParam, LPARAM lParam, LRESULT* afxResult) -> BOOL { \
     ThisClass* afxThis = static_cast<ThisClass*>(afxTarget);                                             \
     (void)afxThis;                                                                                       \
     (void)afxMessage;                                                                                    \
     (void)wParam;                                                                                        \
     (void)lParam;                                                                                        \
     (void)afxResult;                                                                                     \
     __VA_ARGS__                                                                                          \
   }},

// The id range 0 to 0xFFFFFFFF spans every UINT, so no id narrows a window message. The body is
// variadic so that commas outside parentheses survive being passed through the macros.
#define AFX_WINDOW_ENTRY(message, ...) AFX_MSG_ENTRY(message, 0, 0, 0xFFFFFFFFu, nullptr, __VA_ARGS__)
// Adding AFX_REFLECT_BASE keeps a control's reflected entry apart from an ordinary entry for the
// same message in the same map, such as ON_CONTROL beside ON_CONTROL_REFLECT. The id range is left
// open, because the control is handling its own notification.
#define AFX_REFLECT_ENTRY(message, code, ...) \
  AFX_MSG_ENTRY(AFX_REFLECT_BASE + (message), code, 0, 0xFFFFFFFFu, nullptr, __VA_ARGS__)

// Each half goes through short to keep its sign: coordinates are negative on a monitor left of or
// above the primary one, or when a captured mouse leaves the client area. With lParam 0xFFF60014
// the point is (20, -10); without the cast y would be 65526. It reads the lParam of the enclosing
// entry, so it works only inside an entry's body.
#define AFX_LPARAM_POINT CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))

// --- User-defined and registered messages: LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
  AFX_WINDOW_ENTRY(message, *afxResult = (LRESULT)afxThis->memberFxn(wParam, lParam); return TRUE;)
// A registered message gets its number at run time, so the entry holds the variable's address and
// leaves the message at 0. The argument must therefore be a variable that lives as long as the
// map, not a constant.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                           \
  AFX_MSG_ENTRY(0, 0, 0, 0xFFFFFFFFu, &(nMessageVariable), *afxResult = (LRESULT)afxThis->memberFxn(wParam, lParam); \
                return TRUE;)

// --- Commands: void fn(), or void fn(UINT nID) for a range
#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, 0, id, id, nullptr, afxThis->memberFxn(); return TRUE;)
// Both bounds belong to the range, as ON_COMMAND shows by passing the same id twice. The handler
// learns which id fired from the low word of wParam; the high word is cut off because it holds the
// notification code, so 0x00010065 gives id 0x65.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, 0, id, idLast, nullptr, afxThis->memberFxn((UINT)LOWORD(wParam)); return TRUE;)
// The handler's answer becomes the entry's: a false return reports the command as not handled. The
// conditional turns any true value into exactly TRUE.
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, 0, id, id, nullptr, return afxThis->memberFxn((UINT)LOWORD(wParam)) ? TRUE : FALSE;)
// BN_CLICKED is 0, so ON_BN_CLICKED produces the same selectors as ON_COMMAND for the same id. Do
// not put both in one map for one id and expect two calls.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, id, nullptr, afxThis->memberFxn(); return TRUE;)
// Lets one handler serve a row of controls: with the range 1001 to 1004, a notification from
// control 1003 calls the member with 1003.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, nullptr, afxThis->memberFxn((UINT)LOWORD(wParam)); return TRUE;)

// --- WM_NOTIFY: void fn(NMHDR*, LRESULT*); the range form gets the id first
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                    \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, nullptr,                         \
                afxThis->memberFxn(reinterpret_cast<NMHDR*>(lParam), afxResult); \
                return TRUE;)
// The id comes from the notification header, not from wParam, and is narrowed from pointer size to
// UINT. lParam must point to a valid NMHDR, since it is read before the handler runs.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, nullptr,                                                          \
                afxThis->memberFxn((UINT) reinterpret_cast<NMHDR*>(lParam)->idFrom, reinterpret_cast<NMHDR*>(lParam), \
                                   afxResult);                                                                        \
                return TRUE;)
// Passes the id as the range form does, although the entry matches a single one. The handler
// writes *afxResult itself, and its return value says whether the notification was handled.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                           \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, nullptr,                                   \
                return afxThis->memberFxn((UINT) reinterpret_cast<NMHDR*>(lParam)->idFrom, \
                                          reinterpret_cast<NMHDR*>(lParam), afxResult)     \
                           ? TRUE                                                          \
                           : FALSE;)

// --- Control notifications (through WM_COMMAND): void fn()
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Buttons send the focus notifications only when they have the BS_NOTIFY style; without it these
// two handlers stay silent.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// EN_UPDATE arrives before the edit control shows the altered text and EN_CHANGE after it, so
// resizing the control to fit its text belongs here.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Sent when an insertion is cut short because it would exceed the text limit.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// A list box needs the LBS_NOTIFY style to report selection changes and double clicks. Setting the
// selection with LB_SETCURSEL does not send this, so code that does so must run its own update.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(LBN_ERRSPACE, id, memberFxn)
// As with list boxes, CB_SETCURSEL does not cause this notification.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// Comes after the altered text is shown, while CBN_EDITUPDATE comes before. A CBS_DROPDOWNLIST
// combo box has no edit control and sends neither.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// Tells an accepted choice from one the user abandoned, which arrives as CBN_SELENDCANCEL;
// CBN_SELCHANGE alone does not make that difference.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(CBN_ERRSPACE, id, memberFxn)
// Static controls send these notifications only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// --- Window messages
#define AFX_VOID_ENTRY(message, memberFxn) AFX_WINDOW_ENTRY(message, afxThis->memberFxn(); return TRUE;)
// The low word of lParam is the repeat count and the high word the key flags, scan code included.
// For 0x401E0001 the handler gets a count of 1 and flags 0x401E, where 0x4000 says the key was
// already down. *afxResult is not written, so the result stays as the dispatcher set it.
#define AFX_KEY_ENTRY(message, memberFxn) \
  AFX_WINDOW_ENTRY(message, afxThis->memberFxn((UINT)wParam, (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)); return TRUE;)
// Serves client and non-client messages alike, so the meaning of the first argument depends on the
// message: key and button flags for client messages, a hit-test code for the WM_NC ones.
#define AFX_MOUSE_ENTRY(message, memberFxn) \
  AFX_WINDOW_ENTRY(message, afxThis->memberFxn((UINT)wParam, AFX_LPARAM_POINT); return TRUE;)

// OnCreate must return 0 to go on; -1 makes the system destroy the window and the create call
// fail.
#define ON_WM_CREATE()                                                                                           \
  AFX_WINDOW_ENTRY(WM_CREATE, *afxResult = (LRESULT)afxThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); \
                   return TRUE;)
// The result reads the other way round from WM_CREATE: 0 stops the creation and a nonzero value
// lets it go on.
#define ON_WM_NCCREATE()                                                                                             \
  AFX_WINDOW_ENTRY(WM_NCCREATE, *afxResult = (LRESULT)afxThis->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); \
                   return TRUE;)
#define ON_WM_DESTROY() AFX_VOID_ENTRY(WM_DESTROY, OnDestroy)
// Arrives after the child windows are gone and is the last message a window normally receives, so
// it is the place for final cleanup tied to the handle.
#define ON_WM_NCDESTROY() AFX_VOID_ENTRY(WM_NCDESTROY, OnNcDestroy)
// The entry reports the message as handled, so OnPaint must validate the update region, normally
// through BeginPaint, or the system keeps sending WM_PAINT.
#define ON_WM_PAINT() AFX_VOID_ENTRY(WM_PAINT, OnPaint)
#define ON_WM_NCPAINT() AFX_VOID_ENTRY(WM_NCPAINT, OnNcPaint)
// Taking this message without destroying the window or calling the base leaves the window open,
// which is how a close can be refused.
#define ON_WM_CLOSE() AFX_VOID_ENTRY(WM_CLOSE, OnClose)
// Comes only after a TrackMouseEvent request, and each request yields one notice; tracking must be
// asked for again when the mouse returns.
#define ON_WM_MOUSELEAVE() AFX_VOID_ENTRY(WM_MOUSELEAVE, OnMouseLeave)
#define ON_WM_CANCELMODE() AFX_VOID_ENTRY(WM_CANCELMODE, OnCancelMode)
#define ON_WM_SYSCOLORCHANGE() AFX_VOID_ENTRY(WM_SYSCOLORCHANGE, OnSysColorChange)
// A nonzero result says the background is erased; with 0 the window stays marked for erasing, and
// BeginPaint reports that in fErase.
#define ON_WM_ERASEBKGND()                                                                                   \
  AFX_WINDOW_ENTRY(WM_ERASEBKGND, *afxResult = (LRESULT)afxThis->OnEraseBkgnd(CDC::FromHandle((HDC)wParam)); \
                   return TRUE;)
// Width and height are taken unsigned, unlike the coordinates of WM_MOVE: a width of 40000 stays
// 40000, where a cast to short would make it -25536.
#define ON_WM_SIZE() \
  AFX_WINDOW_ENTRY(WM_SIZE, afxThis->OnSize((UINT)wParam, (int)LOWORD(lParam), (int)HIWORD(lParam)); return TRUE;)
// lParam points to the drag rectangle in screen coordinates, and the handler changes the size by
// writing to it. TRUE is the result the message expects once it is processed.
#define ON_WM_SIZING()                                                                                              \
  AFX_WINDOW_ENTRY(WM_SIZING, afxThis->OnSizing((UINT)wParam, reinterpret_cast<LPRECT>(lParam)); *afxResult = TRUE; \
                   return TRUE;)
// Positions can be negative, so the halves are sign-extended: 0xFFF8 becomes -8 and not 65528.
#define ON_WM_MOVE() \
  AFX_WINDOW_ENTRY(WM_MOVE, afxThis->OnMove((short)LOWORD(lParam), (short)HIWORD(lParam)); return TRUE;)
// Only the timer id is passed on; it keeps pointer width, so ids above 32 bits survive in 64-bit
// builds.
#define ON_WM_TIMER() AFX_WINDOW_ENTRY(WM_TIMER, afxThis->OnTimer((UINT_PTR)wParam); return TRUE;)
#define ON_WM_SHOWWINDOW() \
  AFX_WINDOW_ENTRY(WM_SHOWWINDOW, afxThis->OnShowWindow((BOOL)wParam, (UINT)lParam); return TRUE;)
// The words of wParam are split around the window argument: the low one is the activation state,
// the high one is nonzero when the window is minimized. The other window's handle may be null.
#define ON_WM_ACTIVATE()                                                                                            \
  AFX_WINDOW_ENTRY(WM_ACTIVATE,                                                                                     \
                   afxThis->OnActivate((UINT)LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam)); \
                   return TRUE;)
#define ON_WM_ACTIVATEAPP() \
  AFX_WINDOW_ENTRY(WM_ACTIVATEAPP, afxThis->OnActivateApp((BOOL)wParam, (DWORD)lParam); return TRUE;)
// wParam names the top-level parent of the window being activated, not the window clicked. The
// result, one of the MA_ values, decides whether to activate and whether to discard the click.
#define ON_WM_MOUSEACTIVATE()                                                                                         \
  AFX_WINDOW_ENTRY(WM_MOUSEACTIVATE, *afxResult = (LRESULT)afxThis->OnMouseActivate(                                  \
                                         CWnd::FromHandle((HWND)wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)); \
                   return TRUE;)
// wParam is the window that lost the focus and may be null.
#define ON_WM_SETFOCUS() \
  AFX_WINDOW_ENTRY(WM_SETFOCUS, afxThis->OnSetFocus(CWnd::FromHandle((HWND)wParam)); return TRUE;)
// Here wParam is the window that receives the focus, and it may be null as well.
#define ON_WM_KILLFOCUS() \
  AFX_WINDOW_ENTRY(WM_KILLFOCUS, afxThis->OnKillFocus(CWnd::FromHandle((HWND)wParam)); return TRUE;)
#define ON_WM_ENABLE() AFX_WINDOW_ENTRY(WM_ENABLE, afxThis->OnEnable((BOOL)wParam); return TRUE;)
// The first argument is a virtual-key code here and in the key-up form, but a character code for
// WM_CHAR.
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// The WM_SYS key messages carry Alt combinations. Default processing turns them into menu access
// and Alt+F4, so a handler that does not pass them to the base disables those keys.
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
#define ON_WM_GETDLGCODE() AFX_WINDOW_ENTRY(WM_GETDLGCODE, *afxResult = (LRESULT)afxThis->OnGetDlgCode(); return TRUE;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Windows sends double clicks only to classes with the CS_DBLCLKS style, and the message replaces
// the second button-down, so OnLButtonDown has already run for the first click.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
// The high word is a signed distance, 120 for a standard notch: wParam 0xFF880000 gives -120, a
// turn toward the user. The point is in screen coordinates, unlike that of the other client mouse
// messages.
#define ON_WM_MOUSEWHEEL()                                                                            \
  AFX_WINDOW_ENTRY(WM_MOUSEWHEEL, *afxResult = (LRESULT)afxThis->OnMouseWheel(                        \
                                      (UINT)LOWORD(wParam), (short)HIWORD(wParam), AFX_LPARAM_POINT); \
                   return TRUE;)
// A TRUE result stops further processing and keeps the cursor the handler set; otherwise a parent
// or the window class may choose another.
#define ON_WM_SETCURSOR()                                                                                         \
  AFX_WINDOW_ENTRY(WM_SETCURSOR, *afxResult = (LRESULT)afxThis->OnSetCursor(                                      \
                                     CWnd::FromHandle((HWND)wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam)); \
                   return TRUE;)
// The point is in screen coordinates and must be converted before it is compared with client
// rectangles.
#define ON_WM_NCHITTEST() \
  AFX_WINDOW_ENTRY(WM_NCHITTEST, *afxResult = (LRESULT)afxThis->OnNcHitTest(AFX_LPARAM_POINT); return TRUE;)
// When wParam is FALSE, lParam points to a single RECT, so the handler may touch only rgrc[0],
// which lies at the same address. Changes go back through the pointer, and *afxResult is left as
// it was.
#define ON_WM_NCCALCSIZE()                                                                                           \
  AFX_WINDOW_ENTRY(WM_NCCALCSIZE, afxThis->OnNcCalcSize((BOOL)wParam, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); \
                   return TRUE;)
#define ON_WM_NCACTIVATE() \
  AFX_WINDOW_ENTRY(WM_NCACTIVATE, *afxResult = (LRESULT)afxThis->OnNcActivate((BOOL)wParam); return TRUE;)
// The point of these non-client messages is in screen coordinates.
#define ON_WM_NCLBUTTONDOWN() AFX_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() AFX_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
// The control of a scroll message is handed over as CScrollBar*, as in the
// class library: the object of ours that owns the control (whatever its
// class), else a temporary CScrollBar.
#define ON_WM_HSCROLL()                                                                       \
  AFX_WINDOW_ENTRY(WM_HSCROLL, afxThis->OnHScroll((UINT)LOWORD(wParam), (UINT)HIWORD(wParam), \
                                                  AfxScrollBarFromHandle((HWND)lParam));      \
                   return TRUE;)
// The position has 16 bits and counts only for the thumb codes: 70000 arrives as 4464, so longer
// ranges need GetScrollInfo. lParam is null when the window's own scroll bar sent the message.
#define ON_WM_VSCROLL()                                                                       \
  AFX_WINDOW_ENTRY(WM_VSCROLL, afxThis->OnVScroll((UINT)LOWORD(wParam), (UINT)HIWORD(wParam), \
                                                  AfxScrollBarFromHandle((HWND)lParam));      \
                   return TRUE;)
// All six WM_CTLCOLOR* messages; nCtlColor is CTLCOLOR_MSGBOX..CTLCOLOR_STATIC.
#define ON_WM_CTLCOLOR()                                                                                              \
  AFX_WINDOW_ENTRY(AFX_WM_CTLCOLOR,                                                                                   \
                   *afxResult = (LRESULT)afxThis->OnCtlColor(                                                         \
                       CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), afxMessage - WM_CTLCOLORMSGBOX); \
                   return TRUE;)
#define ON_WM_DRAWITEM()                                                                                      \
  AFX_WINDOW_ENTRY(WM_DRAWITEM, afxThis->OnDrawItem((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); \
                   *afxResult = TRUE; return TRUE;)
// The handler answers by writing the item's size into the structure; the TRUE result only says it
// did so.
#define ON_WM_MEASUREITEM()                                                                                            \
  AFX_WINDOW_ENTRY(WM_MEASUREITEM, afxThis->OnMeasureItem((int)wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); \
                   *afxResult = TRUE; return TRUE;)
// The sign of the result orders two items of a sorted owner-draw control: negative if the first
// sorts before the second, 0 if equal, positive if after.
#define ON_WM_COMPAREITEM()                                                                         \
  AFX_WINDOW_ENTRY(WM_COMPAREITEM, *afxResult = (LRESULT)afxThis->OnCompareItem(                    \
                                       (int)wParam, reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); \
                   return TRUE;)
#define ON_WM_DELETEITEM()                                                                                          \
  AFX_WINDOW_ENTRY(WM_DELETEITEM, afxThis->OnDeleteItem((int)wParam, reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); \
                   *afxResult = TRUE; return TRUE;)
#define ON_WM_CAPTURECHANGED() \
  AFX_WINDOW_ENTRY(WM_CAPTURECHANGED, afxThis->OnCaptureChanged(CWnd::FromHandle((HWND)lParam)); return TRUE;)
// Sent before the change takes effect, so the handler can still alter position, size and flags
// through the pointer.
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
  AFX_WINDOW_ENTRY(WM_WINDOWPOSCHANGING, afxThis->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); \
                   return TRUE;)
// Default processing of this message is what sends WM_SIZE and WM_MOVE, so a handler that does not
// call the base keeps OnSize and OnMove from running.
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_WINDOW_ENTRY(WM_WINDOWPOSCHANGED, afxThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;)
// An overlapped window can get this before WM_NCCREATE, so the handler must not rely on anything
// OnCreate sets up.
#define ON_WM_GETMINMAXINFO() \
  AFX_WINDOW_ENTRY(WM_GETMINMAXINFO, afxThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;)
// The system uses the low four bits of the command itself, so the handler must mask with 0xFFF0
// before comparing: 0xF032 becomes 0xF030, SC_MAXIMIZE.
#define ON_WM_SYSCOMMAND() AFX_WINDOW_ENTRY(WM_SYSCOMMAND, afxThis->OnSysCommand((UINT)wParam, lParam); return TRUE;)
// The section name in lParam may be null.
#define ON_WM_SETTINGCHANGE()                                                                                   \
  AFX_WINDOW_ENTRY(WM_SETTINGCHANGE, afxThis->OnSettingChange((UINT)wParam, reinterpret_cast<LPCTSTR>(lParam)); \
                   return TRUE;)
// The handler takes over the drop handle and must release it with DragFinish.
#define ON_WM_DROPFILES() AFX_WINDOW_ENTRY(WM_DROPFILES, afxThis->OnDropFiles((HDROP)wParam); return TRUE;)
// When the menu is asked for from the keyboard lParam is -1, which gives the point (-1, -1); the
// handler must then choose a position itself.
#define ON_WM_CONTEXTMENU()                                                                                  \
  AFX_WINDOW_ENTRY(WM_CONTEXTMENU, afxThis->OnContextMenu(CWnd::FromHandle((HWND)wParam), AFX_LPARAM_POINT); \
                   return TRUE;)
#define ON_WM_INITMENUPOPUP()                                                                                         \
  AFX_WINDOW_ENTRY(WM_INITMENUPOPUP, afxThis->OnInitMenuPopup(CMenu::FromHandle((HMENU)wParam), (UINT)LOWORD(lParam), \
                                                              (BOOL)HIWORD(lParam));                                  \
                   return TRUE;)

// --- Reflected to the control that caused them. A reflected message the
// control takes never reaches the parent's own handlers; the _EX forms (and
// a null brush from CtlColor) let the parent have it as well.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  AFX_REFLECT_ENTRY(WM_COMMAND, wNotifyCode, afxThis->memberFxn(); return TRUE;)
// A false return from the control's member leaves the notification unhandled here, which lets the
// parent have it.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_REFLECT_ENTRY(WM_COMMAND, wNotifyCode, return afxThis->memberFxn() ? TRUE : FALSE;)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                            \
  AFX_REFLECT_ENTRY(WM_NOTIFY, wNotifyCode, afxThis->memberFxn(reinterpret_cast<NMHDR*>(lParam), afxResult); \
                    return TRUE;)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_REFLECT_ENTRY(WM_NOTIFY, wNotifyCode,          \
                    return afxThis->memberFxn(reinterpret_cast<NMHDR*>(lParam), afxResult) ? TRUE : FALSE;)
// afxMessage is the message as sent, without AFX_REFLECT_BASE, so the subtraction works:
// WM_CTLCOLORSTATIC, 0x0138, less 0x0132 gives 6, CTLCOLOR_STATIC. The system does not free the
// returned brush and uses it after the call, so CtlColor must return one that outlives it.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
  AFX_REFLECT_ENTRY(AFX_WM_CTLCOLOR, 0,                                                                                \
                    HBRUSH afxBrush = afxThis->CtlColor(CDC::FromHandle((HDC)wParam), afxMessage - WM_CTLCOLORMSGBOX); \
                    if (afxBrush == nullptr) return FALSE; *afxResult = (LRESULT)afxBrush; return TRUE;)
// The control id in wParam is dropped, because the object drawing the item is the control itself.
#define ON_WM_DRAWITEM_REFLECT()                                                                                      \
  AFX_REFLECT_ENTRY(WM_DRAWITEM, 0, afxThis->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); *afxResult = TRUE; \
                    return TRUE;)
// Fixed-height owner-draw controls ask for the size while they are being created, so the object
// must already be attached by then for MeasureItem to run.
#define ON_WM_MEASUREITEM_REFLECT()                                                                         \
  AFX_REFLECT_ENTRY(WM_MEASUREITEM, 0, afxThis->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); \
                    *afxResult = TRUE; return TRUE;)
#define ON_WM_COMPAREITEM_REFLECT()                                                                            \
  AFX_REFLECT_ENTRY(WM_COMPAREITEM, 0,                                                                         \
                    *afxResult = (LRESULT)afxThis->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); \
                    return TRUE;)
#define ON_WM_DELETEITEM_REFLECT()                                                                       \
  AFX_REFLECT_ENTRY(WM_DELETEITEM, 0, afxThis->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); \
                    *afxResult = TRUE; return TRUE;)
// No scroll bar argument is passed, since the object is the scroll bar; the 16-bit limit on the
// position holds here too.
#define ON_WM_HSCROLL_REFLECT() \
  AFX_REFLECT_ENTRY(WM_HSCROLL, 0, afxThis->HScroll((UINT)LOWORD(wParam), (UINT)HIWORD(wParam)); return TRUE;)
#define ON_WM_VSCROLL_REFLECT() \
  AFX_REFLECT_ENTRY(WM_VSCROLL, 0, afxThis->VScroll((UINT)LOWORD(wParam), (UINT)HIWORD(wParam)); return TRUE;)
