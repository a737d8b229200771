/*
 * Scrolls a target window from a timer, at a speed set by how far the pointer stands from the
 * press point. Start makes the window, takes the capture and installs two thread hooks; mouse
 * moves then update direction and speeds, and each timer tick applies them in Step. Losing the
 * capture is the common way out: buttons, keys and the wheel release it, OnCaptureChanged destroys
 * the window, and the object deletes itself. The hooks are static and reach the object through
 * g_pPanning, which also keeps a second panning from starting.
 */
#include "lib/controls/ccpanwnd.h"

#include <cstdlib>
#include <cstring>

#include "lib/controls/ccsprscr.h"
#include "platform/portable/diag.h"

namespace {
const int kSize = 36;
CCPanning* g_pPanning = nullptr;

UINT g_nPanEnd = CCPanning::GetEndMessage();

// A missing bar and a range of 0 to 0 both mean that there is nothing to scroll.
bool HasRange(CCSuperScrollBar* bar) {
  if (bar == nullptr) return false;
  int low = 0, high = 0;
  bar->GetRange(&low, &high);
  return low != 0 || high != 0;
}

// Whole units of speed, at least one in the direction of the distance. With step 10, a distance of
// 50 gives 5; with step 40, a distance of -17 divides to 0 and gives -1. Callers pass only
// distances beyond the dead zone, so 0 does not arrive here.
int Speed(int distance, int step) {
  const int speed = distance / step;
  return speed != 0 ? speed : (distance > 0 ? 1 : -1);
}

// The window class of the text views, which a panning must not scroll: its
// steps only say so.
const char kTextViewClass[] = "CCView";
}  // namespace

// Registering the same string yields the same number in every window of the session, so a target
// can compare against it without sharing a constant.
UINT CCPanning::GetEndMessage() {
  static const UINT message =
      ::RegisterWindowMessageA("RWM_OnDestroyWindowScroller{3B89C798-5382-4b00-8668-5EB1649C6294}");
  return message;
}

BEGIN_MESSAGE_MAP(CCPanning, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
  ON_MESSAGE(WM_LBUTTONDOWN, OnButtonDown)
  ON_MESSAGE(WM_MBUTTONDOWN, OnButtonDown)
  ON_MESSAGE(WM_RBUTTONDOWN, OnButtonDown)
  ON_MESSAGE(WM_XBUTTONDOWN, OnButtonDown)
  ON_MESSAGE(WM_LBUTTONUP, OnButtonUp)
  ON_MESSAGE(WM_MBUTTONUP, OnButtonUp)
  ON_MESSAGE(WM_RBUTTONUP, OnButtonUp)
  ON_MESSAGE(WM_XBUTTONUP, OnButtonUp)
END_MESSAGE_MAP()

CCPanning::CCPanning(CWnd* target, CPoint origin, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar, int step,
                     int mode, BOOL thumbPosition)
    : m_pHorzBar(horzBar),
      m_pVertBar(vertBar),
      m_origin(origin),
      m_pTarget(target),
      m_hTarget(target->GetSafeHwnd()),
      m_nMode(mode),
      m_nScrollCode(thumbPosition ? SB_THUMBPOSITION : SB_THUMBTRACK),
      m_nStep(step < 1 ? 1 : step) {}

CCPanning::~CCPanning() {
  if (g_pPanning == this) g_pPanning = nullptr;
}

CCPanning* CCPanning::Running() { return g_pPanning; }

CCPanning* CCPanning::Start(CWnd* target, CPoint screenPoint, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar,
                            int step, int interval, int mode, BOOL thumbPosition) {
  if (target == nullptr || target->GetSafeHwnd() == nullptr || g_pPanning != nullptr) return nullptr;
  // The mode is a pair of bits, 1 for vertical and 2 for horizontal. Mode 3 with a horizontal bar
  // that has no range becomes 1, and the later pictures and directions follow the reduced mode.
  if ((mode & 1) && !HasRange(vertBar)) mode &= ~1;
  if ((mode & 2) && !HasRange(horzBar)) mode &= ~2;
  if (mode == 0) {
    TRACE("CCPanning::CCPanning - No scrolling allowed or needed\n");
    return nullptr;
  }
  CCPanning* panning = new CCPanning(target, screenPoint, horzBar, vertBar, step, mode, thumbPosition);
  // A class without a background brush or cursor: OnPaint draws the disc and UpdateDirection sets
  // the cursor.
  LPCTSTR windowClass = AfxRegisterWndClass(0);
  if (!panning->CreateEx(0, windowClass, "", WS_POPUP | WS_VISIBLE, screenPoint.x - 17, screenPoint.y - 17, kSize,
                         kSize, target->GetSafeHwnd(), nullptr)) {
    REPORT_ERROR("CCPanning::CCPanning - Window creation failed\n");
    delete panning;
    return nullptr;
  }
  // Above the window it scrolls, as an owned window stands above its owner:
  // in the topmost band when the owner is there.
  const HWND root = ::GetAncestor(target->GetSafeHwnd(), GA_ROOT);
  const bool topmost = root != nullptr && (::GetWindowLongA(root, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  ::SetWindowPos(panning->m_hWnd, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  target->SetFocus();
  // Set before the hooks are installed, since they find the panning through this pointer.
  g_pPanning = panning;
  panning->m_art.Make(mode);
  char className[257] = {};
  ::GetClassNameA(target->GetSafeHwnd(), className, sizeof className);
  panning->m_bTextViewTarget = strcmp(className, kTextViewClass) == 0;
  // The capture brings in mouse moves and buttons from outside the small disc, and its loss is
  // what ends the panning.
  panning->SetCapture();
  const DWORD thread = ::GetCurrentThreadId();
  panning->m_hKeyboardHook = ::SetWindowsHookExA(WH_KEYBOARD, &CCPanning::KeyboardHook, nullptr, thread);
  panning->m_hMouseHook = ::SetWindowsHookExA(WH_MOUSE, &CCPanning::MouseHook, nullptr, thread);
  // Sets the cursor and speeds from the present position, without waiting for the first mouse
  // move.
  CPoint pointer;
  ::GetCursorPos(&pointer);
  panning->UpdateDirection(pointer);
  panning->SetTimer(TIMER_ID, interval > 0 ? interval : 1);
  return panning;
}

int CCPanning::OnCreate(LPCREATESTRUCT) {
  // Clips the square popup to a disc. Returning -1 makes the window creation fail.
  HRGN region = ::CreateEllipticRgn(0, 0, kSize, kSize);
  if (region == nullptr) return -1;
  // The window owns the region from here on.
  if (::SetWindowRgn(m_hWnd, region, FALSE) == 0) {
    ::DeleteObject(region);
    return -1;
  }
  return 0;
}

// Every way of ending passes through here. The hooks go and g_pPanning is cleared before the
// target is told, so it can start a new panning when it handles the message. The handle is tested
// because the target may be gone already.
void CCPanning::OnDestroy() {
  KillTimer(TIMER_ID);
  if (m_hKeyboardHook != nullptr) ::UnhookWindowsHookEx(m_hKeyboardHook);
  if (m_hMouseHook != nullptr) ::UnhookWindowsHookEx(m_hMouseHook);
  m_hKeyboardHook = m_hMouseHook = nullptr;
  if (g_pPanning == this) g_pPanning = nullptr;
  if (::IsWindow(m_hTarget)) ::PostMessage(m_hTarget, g_nPanEnd, 0, 0);
  m_art.Destroy();
}

// The last call the window makes on the object, so it must have been allocated with new, as Start
// does.
void CCPanning::PostNcDestroy() { delete this; }

void CCPanning::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  HBRUSH brush = ::GetSysColorBrush(COLOR_WINDOW);
  HGDIOBJ old = ::SelectObject(dc, brush);
  ::Ellipse(dc, 1, 1, kSize - 2, kSize - 2);
  ::SelectObject(dc, old);
  if (m_art.Icon() != nullptr) ::DrawIcon(dc, 1, 1, m_art.Icon());
  ::EndPaint(m_hWnd, &paint);
}

void CCPanning::UpdateDirection(CPoint point) {
  const int dx = point.x - m_origin.x, dy = point.y - m_origin.y;
  // A distance of exactly 16 is still inside the dead zone; 17 is the first that counts.
  const bool farX = std::abs(dx) > DEAD_ZONE, farY = std::abs(dy) > DEAD_ZONE;
  m_nHorzSpeed = m_nVertSpeed = 0;
  m_direction = dNeutral;
  if (m_nMode == 1) {
    // Movement across the scrolling axis gives no speed but still counts as a drag, so releasing
    // the button then ends the panning. Movement along the axis is recorded by Step.
    if (farX) m_bMoved = TRUE;
    if (farY) {
      m_direction = dy <= 0 ? dNorth : dSouth;
      m_nVertSpeed = Speed(dy, m_nStep);
    }
  } else if (m_nMode == 2) {
    if (farY) m_bMoved = TRUE;
    if (farX) {
      m_direction = dx <= 0 ? dWest : dEast;
      m_nHorzSpeed = Speed(dx, m_nStep);
    }
  } else if (farX || farY) {
    // Each axis has its own speed. With step 10, an offset of (50, 10) gives a horizontal speed of
    // 5, a vertical speed of 0 and the direction dEast.
    if (farX) m_nHorzSpeed = Speed(dx, m_nStep);
    if (farY) m_nVertSpeed = Speed(dy, m_nStep);
    if (!farY)
      m_direction = dx <= 0 ? dWest : dEast;
    else if (!farX)
      m_direction = dy <= 0 ? dNorth : dSouth;
    else if (dx <= 0)
      m_direction = dy <= 0 ? dNorthWest : dSouthWest;
    else
      m_direction = dy <= 0 ? dNorthEast : dSouthEast;
  }
  HCURSOR cursor = m_art.Cursor(m_direction);
  ::SetCursor(cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW));
}

bool CCPanning::InsideMainWindow(CPoint point) const {
  CWnd* main = AfxGetMainWnd();
  // Without a main window the pointer counts as inside it.
  if (main == nullptr || main->GetSafeHwnd() == nullptr) return true;
  CRect rect;
  main->GetWindowRect(&rect);
  return rect.PtInRect(point) != FALSE;
}

void CCPanning::Step() {
  CPoint pointer;
  ::GetCursorPos(&pointer);
  // Outside the main window the scrolling only pauses; the timer runs on and scrolling resumes
  // when the pointer returns.
  if (!InsideMainWindow(pointer)) return;
  if (m_nHorzSpeed == 0 && m_nVertSpeed == 0) return;
  m_bMoved = TRUE;
  // A missing bar leaves its position and maximum at 0, so its axis comes out unchanged below.
  int oldX = m_pHorzBar ? m_pHorzBar->GetPos() : 0, oldY = m_pVertBar ? m_pVertBar->GetPos() : 0;
  int maxX = 0, maxY = 0, low = 0;
  if (m_pHorzBar) m_pHorzBar->GetRange(&low, &maxX);
  if (m_pVertBar) m_pVertBar->GetRange(&low, &maxY);
  // Stops at the end of the range: from 98 with speed 5 and a maximum of 100, the new position is
  // 100.
  const int newX = std::max(0, std::min(maxX, oldX + m_nHorzSpeed));
  const int newY = std::max(0, std::min(maxY, oldY + m_nVertSpeed));
  // At the limit no message goes out, so the target is not made to redraw for nothing.
  if (newX == oldX && newY == oldY) return;
  if (m_bTextViewTarget) {
    TRACE("CCPanning::OnTimer - Unknown window type");
    return;
  }
  if (newX != oldX && m_pHorzBar != nullptr) {
    // The bar is moved first and the target then told the new position, each axis on its own, so a
    // diagonal step sends two messages.
    m_pHorzBar->SetPos(newX, TRUE, TRUE);
    if (::IsWindow(m_hTarget)) ::SendMessage(m_hTarget, WM_HSCROLL, MAKEWPARAM(m_nScrollCode, newX), 0);
  }
  if (newY != oldY && m_pVertBar != nullptr) {
    m_pVertBar->SetPos(newY, TRUE, TRUE);
    if (::IsWindow(m_hTarget)) ::SendMessage(m_hTarget, WM_VSCROLL, MAKEWPARAM(m_nScrollCode, newY), 0);
  }
}

void CCPanning::OnTimer(UINT_PTR id) {
  if (id == TIMER_ID) Step();
}

void CCPanning::OnMouseMove(UINT, CPoint point) {
  // The press point is kept in screen coordinates, so the client point must be converted before
  // the two are compared.
  ClientToScreen(&point);
  UpdateDirection(point);
}

LRESULT CCPanning::OnCaptureChanged(WPARAM, LPARAM) {
  // This runs OnDestroy and PostNcDestroy, which deletes the object; no member may be touched
  // afterwards.
  DestroyWindow();
  return 0;
}

LRESULT CCPanning::OnButtonDown(WPARAM, LPARAM) {
  // Releasing the capture sends WM_CAPTURECHANGED at once, so the object is already deleted when
  // this call returns.
  ReleaseCapture();
  return 0;
}

LRESULT CCPanning::OnButtonUp(WPARAM, LPARAM) {
  // A click without dragging leaves the panning running until the next press.
  if (m_bMoved) ReleaseCapture();
  return 0;
}

LRESULT CALLBACK CCPanning::KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
  CCPanning* panning = g_pPanning;
  // The next hook is called first because it needs the stored handle, which goes with the object
  // once the capture is released. The key itself still reaches its window.
  const LRESULT result = ::CallNextHookEx(panning ? panning->m_hKeyboardHook : nullptr, code, wParam, lParam);
  // A negative code must only be passed on. Key releases arrive here as well as presses, and
  // either ends the panning.
  if (code >= 0 && panning != nullptr) ::ReleaseCapture();
  return result;
}

LRESULT CALLBACK CCPanning::MouseHook(int code, WPARAM wParam, LPARAM lParam) {
  CCPanning* panning = g_pPanning;
  if (code >= 0 && panning != nullptr && wParam == WM_MOUSEWHEEL) {
    // The wheel ends the panning and never reaches the window.
    ::ReleaseCapture();
    return 1;
  }
  return ::CallNextHookEx(panning ? panning->m_hMouseHook : nullptr, code, wParam, lParam);
}
