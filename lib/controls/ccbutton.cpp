/*
 * Runs a picture button as a machine of seven states: 0 to 2 are the resting faces, and 3 to 6 are
 * transitions that play once and lead to one of them. Focus, mouse and key handlers pick a state,
 * and EnterState paints it and starts the timer if its picture is animated. OnTimer steps the
 * picture and leaves a finished transition. Events go out through Inform, whose receiver may
 * delete the button, so nothing of it may be touched after a false result. An item lends its
 * settings on attach and ends the loan on detach.
 */
#include "lib/controls/ccbutton.h"

#include <cstring>

#include "lib/controls/ccrgn.h"
#include "lib/controls/ccsprmm.h"

// One cursor for all buttons; while it is null, OnSetCursor leaves the choice to the base class.
HCURSOR CCButton::s_hCursor = nullptr;

namespace {

// White also means "no background fill": Paint compares m_clrBack with it.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kSilver = RGB(192, 192, 192);
const COLORREF kGray = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);

// Fills by an opaque text output of no text; the background colour of the
// context stays changed, as every caller expects.
void FillOpaque(HDC dc, const RECT& rect, COLORREF color) {
  ::SetBkColor(dc, color);
  ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  HPEN pen = ::CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

// Two-line 3D frame on the rectangle (right and bottom already reduced by one).
void Frame3d(HDC dc, RECT r, COLORREF outerTopLeft, COLORREF outerBottomRight, COLORREF innerTopLeft,
             COLORREF innerBottomRight) {
  for (int pass = 0; pass < 2; ++pass) {
    COLORREF topLeft = pass ? innerTopLeft : outerTopLeft;
    COLORREF bottomRight = pass ? innerBottomRight : outerBottomRight;
    // LineTo leaves out its end pixel, so each line starts on the corner the one before left open.
    // The last runs to left - 1 to cover the bottom left corner. The second pass draws the same
    // one pixel further in.
    Line(dc, r.left, r.bottom, r.left, r.top, topLeft);
    Line(dc, r.left, r.top, r.right, r.top, topLeft);
    Line(dc, r.right, r.top, r.right, r.bottom, bottomRight);
    Line(dc, r.right, r.bottom, r.left - 1, r.bottom, bottomRight);
    ::InflateRect(&r, -1, -1);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CCButton, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCButton::CCButton(CCImage* picture0, CCImage* picture1, CCImage* picture2, const char* caption, short fontNumber,
                   CCColor textColour, CCColor textColour2, short pressOffsetX, short pressOffsetY, int /*reserved*/,
                   BOOL hoverFocus, int fontLanguage)
    : m_bHoverFocus(hoverFocus),
      m_clrBack2(255, 255, 255),
      m_clrText2(textColour2),
      m_clrBack(255, 255, 255),
      m_clrText(textColour),
      m_nFontLanguage(fontLanguage),
      m_nPressOffsetX(pressOffsetX),
      m_nPressOffsetY(pressOffsetY),
      m_nFontNumber(fontNumber) {
  m_pictures[0] = picture0;
  m_pictures[1] = picture1;
  m_pictures[2] = picture2;
  // The caption is only stored, as there is no window to centre it in yet; OnSize places it.
  if (caption) {
    m_bHasCaption = true;
    m_caption = caption;
  }
  if (fontNumber != -1) m_font.Take(fontNumber, fontLanguage);
}

CCButton::CCButton() = default;

CCButton::~CCButton() { StopTimer(); }

BOOL CCButton::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCButton", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

int CCButton::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // StartTimer does nothing without a window, so an animated picture given to the constructor
  // starts here.
  UpdateAnimation();
  return 0;
}

void CCButton::StartTimer() {
  // If SetTimer fails the flag stays FALSE, and a later call tries again.
  if (!m_bTimerRunning && m_hWnd) m_bTimerRunning = SetTimer(kAnimationTimer, kAnimationPeriod) != 0;
}

void CCButton::StopTimer() {
  if (m_bTimerRunning && m_hWnd) KillTimer(kAnimationTimer);
  // Cleared even without a window, because a window's timers end with it.
  m_bTimerRunning = FALSE;
}

BOOL CCButton::UpdateAnimation() {
  if (!m_pictures[0]) return FALSE;
  // Stopping first gives the new picture a full period and leaves the timer off when that picture
  // does not move.
  StopTimer();
  CCImage* current = m_pictures[m_nState];
  if (current && current->IsAnimated()) StartTimer();
  return TRUE;
}

void CCButton::Rewind(int state) {
  if (m_pictures[state]) m_pictures[state]->Rewind();
}

void CCButton::SetPictures(CCImage* picture0, CCImage* picture1, CCImage* picture2) {
  m_pictures[0] = picture0;
  m_pictures[1] = picture1;
  m_pictures[2] = picture2;
  // The caption is centred on picture 0, so a new face can move it; this must come before the
  // painting.
  if (m_bHasCaption && m_hWnd) {
    CRect client;
    GetClientRect(&client);
    PlaceCaption(client.Width(), client.Height());
  }
  Paint();
  UpdateAnimation();
}

// Picture 3 plays on gaining the focus, 4 on losing it, 5 on a press and 6 on a release. A null
// one is skipped and the resting face comes at once.
void CCButton::SetStatePictures(CCImage* picture3, CCImage* picture4, CCImage* picture5, CCImage* picture6) {
  m_pictures[3] = picture3;
  m_pictures[4] = picture4;
  m_pictures[5] = picture5;
  m_pictures[6] = picture6;
}

void CCButton::PlaceCaption(int width, int height) {
  // The caption belongs on the face the user sees: a picture smaller than
  // the window stands in its top-left corner (a skin may give a button a
  // larger area to click than to look at), and the caption is centred on
  // the picture.
  if (CCImage* face = m_pictures[0]) {
    const int faceWidth = face->GetWidth(), faceHeight = face->GetHeight();
    // A picture size of 0 is ignored and the window's size stays in use. In a window 100 wide, a
    // face 60 wide and a text 20 wide give m_nCaptionX = (60 - 20) / 2 = 20.
    if (faceWidth > 0 && faceWidth < width) width = faceWidth;
    if (faceHeight > 0 && faceHeight < height) height = faceHeight;
  }
  CSize extent = m_font.Extent(m_caption.c_str());
  // Truncating halves: a caption wider than the button starts left of 0.
  m_nCaptionX = short((width - extent.cx) / 2);
  m_nCaptionY = short((height - extent.cy) / 2);
}

void CCButton::SetText(const char* text) {
  if (!text) {
    m_bHasCaption = false;
    m_caption.clear();
    m_nCaptionX = m_nCaptionY = 0;
    return;
  }
  m_bHasCaption = true;
  m_caption = text;
  // Without a window the size counts as 0 by 0; OnSize works the place out again later.
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  PlaceCaption(client.Width(), client.Height());
  Paint();
}

void CCButton::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_bHasCaption) PlaceCaption(cx, cy);
}

bool CCButton::Inform(WORD event) {
  // The sink is read through m_pAttr at each event, so a change the item makes to it counts at
  // once, unlike the settings copied on attach. The life watch is a local taken before the call
  // and can be asked even when the button is gone.
  if (m_pAttr && m_pAttr->pSink) {
    // The item's listeners may delete this button too.
    const CLifeWatch life = WatchLife();
    m_pAttr->pSink->Inform(event);
    return life.IsAlive();
  }
  return m_listeners.Send(CCWM_BUTTON_NOTIFY, event, reinterpret_cast<LPARAM>(this), true);
}

// Callers rewind the picture first, so that the painting here shows its first frame.
void CCButton::EnterState(int state) {
  m_nState = state;
  Paint();
  UpdateAnimation();
}

// With a picture 5 the pressed face comes only when the transition has played, as OnTimer moves
// from 5 to 2.
void CCButton::Press() {
  if (m_pictures[5]) {
    Rewind(5);
    EnterState(5);
  } else {
    Rewind(2);
    EnterState(2);
  }
}

// Both ways end in state 1, not 0, because a button that was pressed normally still has the focus.
void CCButton::Release() {
  if (m_pictures[6]) {
    Rewind(6);
    EnterState(6);
  } else {
    Rewind(1);
    EnterState(1);
  }
}

// Press handlers pass m_bClipOnPress and click handlers its opposite, so the clip plays at one of
// the two moments. Stop comes first to cut off a clip still running.
void CCButton::RestartClip(bool when) {
  if (!m_pClipPlayer || !when) return;
  m_pClipPlayer->Stop();
  m_pClipPlayer->Play(0);
}

void CCButton::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  int state = m_pictures[3] ? 3 : 1;
  Rewind(state);
  EnterState(state);
}

void CCButton::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  int state = m_pictures[4] ? 4 : 0;
  Rewind(state);
  EnterState(state);
}

void CCButton::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  // A disabled window gets no input from the system; a message sent to it
  // anyway must not make it report.
  if (!IsWindowEnabled()) return;
  RestartClip(m_bClipOnPress != FALSE);
  // SetFocus runs OnSetFocus before it returns, which enters state 1 or 3. It must therefore come
  // before Press, or the focused face would replace the pressed one.
  SetFocus();
  // With the capture, a release outside the button still arrives here and ends the press.
  SetCapture();
  // A listener may delete the button (a dialog that closes on the press);
  // its capture goes with its window.
  if (!Inform(beDown)) return;
  m_bPressed = TRUE;
  Press();
}

// The window class takes double clicks, so a second press soon after the
// first comes as a double click; a button is pressed by each of them.
void CCButton::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CCButton::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  ::ReleaseCapture();
  if (m_bPressed) {
    bool hit;
    // A region replaces the client rectangle as the area that counts. A release outside it sends
    // no beClick, but the press still ends below.
    if (m_pRegion && m_pRegion->GetSafeHandle()) {
      hit = m_pRegion->PtInRegion(point) != FALSE;
    } else {
      CRect client;
      GetClientRect(&client);
      hit = client.PtInRect(point) != FALSE;
    }
    if (hit) {
      RestartClip(!m_bClipOnPress);
      if (!Inform(beClick)) return;
    }
  }
  m_bPressed = FALSE;
  // If the focus went elsewhere and OnKillFocus has put the button back to state 0, Release would
  // show a focused face without the focus.
  if (m_nState != 0) Release();
}

void CCButton::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  // SetFocus leads to state 1 or 3, so further moves do not ask for the focus again.
  if (m_bHoverFocus && m_nState == 0) SetFocus();
}

BOOL CCButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (s_hCursor) {
    ::SetCursor(s_hCursor);
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

BOOL CCButton::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd == m_hWnd && !IsWindowEnabled()) return CWnd::PreTranslateMessage(pMsg);
  if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYDOWN) {
    const WPARAM key = pMsg->wParam;
    if (key == VK_RETURN || key == VK_SPACE) {
      RestartClip(m_bClipOnPress != FALSE);
      Press();
      if (!Inform(beDown)) return TRUE;
      m_bPressed = TRUE;
      return TRUE;
    }
    // A negative GetKeyState means the key is down. Arrows with Alt, Ctrl or Shift go on to the
    // base class.
    const bool modifier =
        ::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0;
    if (!modifier) {
      WORD event = 0;
      switch (key) {
        case VK_LEFT:
          event = beKeyLeft;
          break;
        case VK_RIGHT:
          event = beKeyRight;
          break;
        case VK_UP:
          event = beKeyUp;
          break;
        case VK_DOWN:
          event = beKeyDown;
          break;
        default:
          break;
      }
      if (event) {
        // The result can be ignored, as nothing of the button is touched afterwards.
        Inform(event);
        return TRUE;
      }
    }
  } else if (pMsg->hwnd == m_hWnd && pMsg->message == WM_KEYUP && m_bPressed &&
             (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE)) {
    // Only a key whose press was seen here gives a click. Clip, face and flag are settled before
    // the report, because a listener may delete the button during it.
    RestartClip(!m_bClipOnPress);
    Release();
    m_bPressed = FALSE;
    Inform(beClick);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CCButton::OnTimer(UINT_PTR /*id*/) {
  CCImage* current = m_pictures[m_nState];
  if (current) current->Animate(::GetTickCount());
  // Resting faces stay as they are, however long their animation runs; only transitions move on,
  // at once if they have no picture.
  if (m_nState >= 3 && (!current || current->IsAnimationDone())) {
    // Indexed by the current state: 3 leads to 1 (focused), 4 to 0 (normal), 5 to 2 (pressed) and
    // 6 to 1.
    static const int kFollowing[7] = {0, 1, 2, 1, 0, 2, 1};
    StopTimer();
    int next = kFollowing[m_nState];
    Rewind(next);
    // Set directly and not through EnterState, since the Paint below shows the new state anyway.
    m_nState = next;
    UpdateAnimation();
  }
  Paint();
}

void CCButton::OnPaint() {
  CWnd::OnPaint();  // validates the window
  Paint();
}

void CCButton::DrawFocusFrame(HDC dc, const RECT& r) {
  // Odd coordinates along an edge get m_clrText2 and even ones m_clrBack2, which makes the line
  // dotted.
  auto dot = [&](int x, int y, int along) {
    ::SetPixel(dc, x, y, (along & 1) ? COLORREF(m_clrText2) : COLORREF(m_clrBack2));
  };
  for (int x = r.left; x <= r.right - 1; ++x) dot(x, r.top, x);
  for (int y = r.top; y <= r.bottom - 1; ++y) dot(r.right - 1, y, y);
  for (int y = r.top + 1; y <= r.bottom - 1; ++y) dot(r.left, y, y);
  for (int x = r.left; x <= r.right - 1; ++x) dot(x, r.bottom - 1, x);
}

void CCButton::Paint() {
  if (!m_hWnd) return;
  CClientDC clientDc(this);
  HDC dc = clientDc.GetSafeHdc();
  if (!dc) return;
  RECT client;
  GetClientRect(&client);
  DWORD rop = SRCCOPY;
  // SRCAND keeps the window where the back picture is white and clears it where it is black.
  // SRCPAINT then adds the face by OR, so the face must be black where the window is to show
  // through.
  if (m_pBackPicture) {
    m_pBackPicture->Draw(dc, 0, 0, 0, 0, 0, 0, SRCAND);
    rop = SRCPAINT;
  }
  const bool whiteBack = COLORREF(m_clrBack) == kWhite;
  if (!whiteBack) FillOpaque(dc, client, m_nState == 0 ? m_clrBack : m_clrBack2);
  CCImage* picture = m_pictures[m_nState];
  if (picture) {
    // The drawn face stands in for a missing picture only in a resting state and without a fill
    // colour.
    picture->Draw(dc, 0, 0, 0, 0, 0, 0, rop);
  } else if (m_nState <= 2 && whiteBack) {
    FillOpaque(dc, client, ::GetSysColor(COLOR_3DLIGHT));
    RECT frame = client;
    --frame.right;
    --frame.bottom;
    if (m_nState == 2) {
      // Dark lines at the top left and light ones at the bottom right make the face look sunken;
      // the other states have them the other way round.
      Frame3d(dc, frame, kGray, kWhite, kBlack, kSilver);
    } else {
      Frame3d(dc, frame, kSilver, kBlack, kWhite, kGray);
    }
    if (m_nState == 1) {
      HBRUSH brush = ::CreateSolidBrush(m_clrText2);
      ::FrameRect(dc, &client, brush);
      ::DeleteObject(brush);
    }
    if (m_nState >= 1) {
      // In a client area of 100 by 30 this is {4, 4, 95, 26}, so the dots run over columns 4 to 94
      // and rows 4 to 25.
      RECT focus = {client.left + 4, client.top + 4, client.right - 5, client.bottom - 4};
      DrawFocusFrame(dc, focus);
    }
  }
  if (m_bHasCaption) {
    ::SetTextColor(dc, m_nState == 0 ? m_clrText : m_clrText2);
    ::SetBkMode(dc, TRANSPARENT);
    int x = m_nCaptionX + (m_nState == 2 ? m_nPressOffsetX : 0);
    // With m_nCaptionY 10, m_nTextOffsetY -2 and m_nPressOffsetY 1 the text stands at 8, and at 9
    // while pressed.
    int y = m_nCaptionY + (m_nState == 2 ? m_nPressOffsetY : 0) + m_nTextOffsetY;
    HGDIOBJ old = m_font.IsSet() ? ::SelectObject(dc, m_font.Handle()) : nullptr;
    ::TextOutA(dc, x, y, m_caption.c_str(), int(m_caption.size()));
    if (old) ::SelectObject(dc, old);
  }
}

LRESULT CCButton::OnAttachItem(WPARAM, LPARAM lParam) {
  const CCButtonAttr* attr = reinterpret_cast<const CCButtonAttr*>(lParam);
  if (!attr) return 0;
  for (int i = 0; i < 3; ++i) m_pictures[i] = attr->pPictures[i];
  for (int i = 0; i < 4; ++i) m_pictures[3 + i] = attr->pStatePictures[i];
  m_pBackPicture = attr->pBackPicture;
  m_nFontNumber = attr->nFontNumber;
  m_clrText = attr->clrText;
  m_clrText2 = attr->clrText2;
  m_clrBack = attr->clrBack;
  m_clrBack2 = attr->clrBack2;
  m_nPressOffsetX = attr->nPressOffsetX;
  m_nPressOffsetY = attr->nPressOffsetY;
  m_nTextOffsetY = attr->nTextOffsetY;
  m_bHoverFocus = attr->bHoverFocus;
  m_bClipOnPress = attr->bClipOnPress;
  m_pClipPlayer = attr->pClipPlayer;
  m_nFontLanguage = attr->nFontLanguage;
  m_pRegion = attr->pRegion;
  // Kept for Inform, so the item's settings must stay alive until the detach.
  m_pAttr = attr;
  for (CCImage* picture : m_pictures)
    if (picture) picture->Rewind();
  if (m_pBackPicture) m_pBackPicture->Rewind();
  m_bPressed = FALSE;
  m_font.Take(m_nFontNumber, m_nFontLanguage);  // −1 leaves no font
  // The state is reset before UpdateAnimation, which looks at the picture of the current state.
  m_nState = 0;
  UpdateAnimation();
  const CCRect& rect = attr->rect;
  // The move comes before SetText, which centres the caption in the client area as it then is. A
  // null text clears the caption of an earlier item.
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  SetText(attr->bHasCaption ? attr->caption.c_str() : nullptr);
  return 0;
}

LRESULT CCButton::OnDetachItem(WPARAM, LPARAM) {
  // No timer is left over for the next item; its attach starts one if its normal picture is
  // animated.
  StopTimer();
  m_pBackPicture = nullptr;
  m_pictures[0] = m_pictures[1] = m_pictures[2] = nullptr;
  m_bHasCaption = false;
  m_caption.clear();
  // The item may be deleted once it has its window back.
  m_pAttr = nullptr;
  return 0;
}
