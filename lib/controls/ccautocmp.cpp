/*
 * Runs a list and its scroll bar in a window that holds the mouse capture, so clicks and moves
 * arrive at the window and must be shared out by hand. Mouse handlers sort the point by rectangle
 * and send it to the child there; a click that hits neither may end in a close. Closing is a
 * request to the owner, and picks travel from the list through OnListBoxNotify to the listeners.
 * The constructor makes only the child objects, so this window must exist before CreateChildren
 * makes theirs. OnDestroy records the chosen text for reading afterwards.
 */
#include "lib/controls/ccautocmp.h"

#include <algorithm>

#include "lib/controls/ccacownr.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgscr.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccscrbar.h"
#include "lib/foundation/ccsprclc.h"
#include "lib/foundation/ccwinutl.h"

namespace {
const int kHelpId = 0x401;
const short kArrowSize = 11;
}  // namespace

BEGIN_MESSAGE_MAP(CCAutoComplete, CWnd)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_ACTIVATEAPP()
  ON_WM_SETCURSOR()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(CCWM_LISTBOX_NOTIFY, OnListBoxNotify)
  ON_MESSAGE(CCWM_DROPDOWN_QUERY, OnDropDownQuery)
END_MESSAGE_MAP()

CCAutoComplete::CCAutoComplete(CCAutoCompleteOwner* owner, int windowLeft, int windowTop, int windowRight,
                               int windowBottom, int listLeft, int listTop, int listRight, int listBottom,
                               int scrollLeft, int scrollTop, int scrollRight, int scrollBottom,
                               CCSuperCollect* source, short fontNumber, int language, int frameStyle,
                               BOOL closeOnOutside, CCColor background, CCColor text, CCColor /*unused1*/,
                               CCColor /*unused2*/, CCColor /*unused3*/, CCImage* scrollPicture,
                               CCImage* thumbPicture, CCImage* backPicture, int listScheme)
    : m_bCloseOnOutside(closeOnOutside),
      m_nFrameStyle(frameStyle),
      m_nListScheme(listScheme),
      m_pBackPicture(backPicture),
      m_pScrollPicture(scrollPicture),
      m_pThumbPicture(thumbPicture),
      m_windowRect(windowLeft, windowTop, windowRight, windowBottom),
      m_listRect(listLeft, listTop, listRight, listBottom),
      m_scrollRect(scrollLeft, scrollTop, scrollRight, scrollBottom),
      m_pSource(source),
      m_pOwner(owner),
      m_nFontNumber(fontNumber) {
  // The bar is made before the list, whose constructor takes a pointer to it. scrollPicture alone
  // decides which kind of bar it is.
  if (scrollPicture)
    m_scrollBar.reset(new CCImgScrollBar(kArrowSize, scrollPicture, thumbPicture, FALSE, 0, 100, 10, 0));
  else
    m_scrollBar.reset(new CCScrollBar(0, 100, 10));
  m_listBox.reset(new CCListBox(source, fontNumber, m_scrollBar.get(), 0, language, kHelpId, 0));
  m_listBox->SetAutoSelect(TRUE);
  m_listBox->SetColors(background, text);
  // The mask has all sixteen bits set, so sorting the events is left to OnListBoxNotify, which
  // acts on lbeFocus and lbeMouseUp.
  m_listBox->AddInform(this, short(0xFFFF));
  if (listScheme == 3) {
    m_listBox->AddColumn(1, 100, fontNumber, language, background, text, RGB(255, 0, 0), ::GetSysColor(COLOR_MENU),
                         ::GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 0), ::GetSysColor(COLOR_HIGHLIGHT),
                         ::GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(255, 255, 0), RGB(15, 95, 15), RGB(255, 255, 255),
                         RGB(255, 255, 255), -1);
  }
}

CCAutoComplete::~CCAutoComplete() {
  // The window goes while the list object still exists, because OnDestroy reads the current row
  // from it.
  if (GetSafeHwnd()) DestroyWindow();
  // The list goes before the bar it scrolls with.
  m_listBox.reset();
  m_scrollBar.reset();
  if (::GetCapture() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
}

int CCAutoComplete::CreateChildren(CCListBox** list) {
  m_scrollBar->Create(SBS_VERT, m_scrollRect, this, kScrollBarId);
  m_listBox->Create(WS_CHILD | WS_CLIPSIBLINGS, m_listRect, this, kListId);
  if (!(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) SetCapture();
  if (list) *list = m_listBox.get();
  MoveWindow(m_windowRect.left, m_windowRect.top, m_windowRect.Width(), m_windowRect.Height(), TRUE);
  return 0;
}

BOOL CCAutoComplete::AddInform(CWnd* window, WORD mask) {
  m_listeners.Add(window, mask);
  return TRUE;
}

bool CCAutoComplete::Inform(WORD event) {
  return m_listeners.Send(CCWM_AUTOCOMPLETE_NOTIFY, event, reinterpret_cast<LPARAM>(this), true);
}

// The stored index is a snapshot: it follows the list only at the next call or in OnDestroy.
int CCAutoComplete::UpdateCurSel() {
  m_nChosenIndex = m_listBox->GetCurSel();
  return m_nChosenIndex;
}

// Without an owner nothing happens. Callers in this class touch nothing of the object after this
// call.
void CCAutoComplete::Close() {
  if (m_pOwner) m_pOwner->CloseDropDown();
}

void CCAutoComplete::RetakeCapture() {
  // A hidden window must not seize the mouse, a capture held by another window of the thread is
  // left alone, and a button still down belongs to a press in progress.
  if (IsWindowVisible() && ::GetCapture() == nullptr && !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) SetCapture();
}

// The child sees the point in its own coordinates: the list stands at the
// frame's width from the corner and the bar at the right, so the drop-down's
// point would miss the rows and the bar's arrows.
bool CCAutoComplete::PassMouse(UINT message, UINT flags, CPoint point) {
  CWnd* target = nullptr;
  CCRect area;
  if (m_listRect.PtInRect(point)) {
    target = m_listBox.get();
    // With m_listRect at (2, 2), a press at (30, 15) reaches the list as (28, 13).
    area = m_listRect;
  } else if (m_scrollRect.PtInRect(point)) {
    target = m_scrollBar->GetWnd();
    area = m_scrollRect;
  }
  if (!target) return false;
  // A child without a window gets no message, yet the result stays true: the point was inside, so
  // OnLButtonDown must not treat it as a press outside.
  if (target->GetSafeHwnd())
    target->SendMessage(message, flags, MAKELPARAM(point.x - area.left, point.y - area.top));
  return true;
}

void CCAutoComplete::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  if (!PassMouse(WM_LBUTTONDOWN, flags, point)) {
    if (m_bCloseOnOutside) Close();
    return;
  }
  // SendMessage returns only when the child is done with the press, so a capture it took and
  // dropped can be regained here.
  RetakeCapture();
}

// The list gets the release before the close, while the drop-down is still open. Over the bar the
// window stays open for more scrolling. Anywhere else it closes whatever m_bCloseOnOutside says,
// since that flag governs presses only.
void CCAutoComplete::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (m_listRect.PtInRect(point)) {
    PassMouse(WM_LBUTTONUP, flags, point);
    Close();
  } else if (m_scrollRect.PtInRect(point)) {
    PassMouse(WM_LBUTTONUP, flags, point);
    RetakeCapture();
  } else {
    Close();
  }
}

void CCAutoComplete::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  PassMouse(WM_MOUSEMOVE, flags, point);
}

BOOL CCAutoComplete::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && msg->hwnd == m_hWnd) {
    // The capture keeps the system from choosing the cursor, so the
    // drop-down shows over the search box what the box's edit would.
    POINT screen;
    ::GetCursorPos(&screen);
    CWnd* owner = m_pOwner ? m_pOwner->GetOwnerWnd() : nullptr;
    // Without an owner window this stays empty and holds no point, so the arrow is shown.
    CRect ownerRect(0, 0, 0, 0);
    if (owner && owner->GetSafeHwnd()) owner->GetWindowRect(&ownerRect);
    // The move itself reaches the list or the bar through OnMouseMove.
    ::SetCursor(::LoadCursor(nullptr, ownerRect.PtInRect(screen) ? IDC_IBEAM : IDC_ARROW));
  } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
    // TRUE ends the handling, so the Tab goes no further than closing the list.
    Close();
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}

// TRUE tells the system the cursor is dealt with, so the class cursor does not replace the one set
// in PreTranslateMessage.
BOOL CCAutoComplete::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CCAutoComplete::OnActivateApp(BOOL active, DWORD threadId) {
  CWnd::OnActivateApp(active, threadId);
  // The active flag is not tested: gaining and losing activation both close.
  Close();
}

// The events are bits and may come together. lbeFocus only reports the choice; lbeMouseUp reports
// it and then closes.
LRESULT CCAutoComplete::OnListBoxNotify(WPARAM events, LPARAM) {
  // A listener may delete the drop-down at either report.
  if ((events & lbeFocus) && !Inform(aeChosen)) return 0;
  if ((events & lbeMouseUp) && Inform(aeChosen)) Close();
  return 0;
}

LRESULT CCAutoComplete::OnDropDownQuery(WPARAM, LPARAM) { return 1; }

void CCAutoComplete::OnPaint() {
  CWnd::OnPaint();  // validates the window
  // The update region is used up by now, so the frame is drawn whole through a client context.
  CClientDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  // In a client area 100 wide, right goes from 100 to 99, the last visible column.
  rect.right -= 1;
  rect.bottom -= 1;
  if (m_pBackPicture) {
    m_pBackPicture->Draw(dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  } else if (m_nFrameStyle == 1) {
    Draw3dFrame(&dc, rect, RGB(0, 0, 0), RGB(0, 0, 0));
  } else if (m_nFrameStyle == 2) {
    DrawSunkenFrame(&dc, rect);
  }
}

void CCAutoComplete::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  Invalidate(TRUE);
}

void CCAutoComplete::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  Invalidate(TRUE);
  UpdateWindow();
}

// The source hands its key out in a buffer of its own, which its other
// readers share: the chosen text is a copy, turned into display order, and
// only a row the source has is read.
void CCAutoComplete::OnDestroy() {
  CWnd::OnDestroy();
  // A parent gets WM_DESTROY before its child windows are destroyed, so the list can still be
  // asked.
  m_nChosenIndex = m_listBox->GetCurSel();
  m_chosenText.clear();
  if (m_pSource && m_nChosenIndex >= 0 && m_nChosenIndex < m_pSource->GetCount()) {
    if (const char* key = m_pSource->GetItemKey(m_nChosenIndex, 0)) m_chosenText = key;
  }
  std::reverse(m_chosenText.begin(), m_chosenText.end());
}
