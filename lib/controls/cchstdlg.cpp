/*
 * Runs a modal drop-down over a source's items, shown in a list box or a flat box, and ends with a
 * code that says how it was closed. The constructor builds the child objects and OnCreate gives
 * them windows. While the dialog holds the mouse capture it receives the mouse messages itself,
 * and PassMouse hands them to the child under the pointer. The children report back through the
 * notify handlers, which end the dialog on a release. OnDestroy then saves the chosen index and
 * text, so they outlast the window.
 */
#include "lib/controls/cchstdlg.h"

#include <algorithm>

#include "lib/controls/ccdlgtpl.h"
#include "lib/controls/ccflatbx.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgscr.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccscrbar.h"
#include "lib/foundation/ccsprclc.h"
#include "lib/foundation/ccwinutl.h"

namespace {
const int kHelpId = 0x401;
const short kArrowSize = 13;

// A negative id means no template. Cast directly, -1 would become a huge resource number, so the
// base class gets 0 and the constructor body then clears the template name.
UINT TemplateId() { return g_nDialogTemplateId < 0 ? 0 : UINT(g_nDialogTemplateId); }
}  // namespace

BEGIN_MESSAGE_MAP(CCHistDlg, CDialog)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(CCWM_FLATBOX_NOTIFY, OnFlatBoxNotify)
  ON_MESSAGE(CCWM_LISTBOX_NOTIFY, OnListBoxNotify)
  ON_MESSAGE(CCWM_DROPDOWN_QUERY, OnDropDownQuery)
END_MESSAGE_MAP()

CCHistDlg::CCHistDlg(CWnd* parent, int windowLeft, int windowTop, int windowRight, int windowBottom, int listLeft,
                     int listTop, int listRight, int listBottom, int scrollLeft, int scrollTop, int scrollRight,
                     int scrollBottom, CCSuperCollect* source, short fontNumber, int language, short rows,
                     short columns, int frameStyle, BOOL closeOnOutside, CCColor background, CCColor text,
                     CCColor selectedText, CCColor lightFrame, CCColor darkFrame, CCImage* scrollPicture,
                     CCImage* scrollThumbPicture, CCImage* backPicture, CCImage* /*sparePicture*/, int listScheme)
    : CDialog(TemplateId(), parent),
      m_bCloseOnOutside(closeOnOutside),
      m_nFrameStyle(frameStyle),
      m_nListScheme(listScheme),
      m_pBackPicture(backPicture),
      m_pScrollPicture(scrollPicture),
      m_pScrollThumbPicture(scrollThumbPicture),
      m_windowRect(windowLeft, windowTop, windowRight, windowBottom),
      m_listRect(listLeft, listTop, listRight, listBottom),
      m_scrollRect(scrollLeft, scrollTop, scrollRight, scrollBottom),
      m_pSource(source),
      m_nFontNumber(fontNumber),
      m_nRows(rows),
      m_nColumns(columns) {
  // Without the program's template there is nothing to build the window on:
  // DoModal then reports it and answers -1.
  if (g_nDialogTemplateId < 0) m_lpszTemplateName = nullptr;
  // The bar is made before the list, since either kind of list takes its pointer. A picture
  // decides which kind of bar it is.
  if (scrollPicture)
    m_scrollBar.reset(new CCImgScrollBar(kArrowSize, scrollPicture, scrollThumbPicture, FALSE, 0, 100, 10, 0));
  else
    m_scrollBar.reset(new CCScrollBar(0, 100, 10));

  // One -1 is enough for the list box: 5 rows with -1 columns gives a list, 5 by 3 gives a grid.
  // Exactly one of m_listBox and m_flatBox is set from here on.
  if (rows == -1 || columns == -1) {
    m_listBox.reset(new CCListBox(source, fontNumber, m_scrollBar.get(), 0, language, kHelpId, 0));
    m_listBox->SetAutoSelect(TRUE);
    m_listBox->SetColors(background, text);
    // All mask bits are set, so no event is filtered out; OnListBoxNotify picks the ones it needs.
    m_listBox->AddInform(this, short(0xFFFF));
    if (listScheme == 3) {
      m_listBox->AddColumn(1, 100, fontNumber, language, background, text, RGB(255, 0, 0),
                           ::GetSysColor(COLOR_MENU), ::GetSysColor(COLOR_BTNTEXT), RGB(255, 255, 0),
                           ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(255, 255, 0),
                           RGB(15, 95, 15), RGB(255, 255, 255), RGB(255, 255, 255), -1);
    }
  } else {
    // TRUE puts the first column at the right edge. With nullptr as its picture the box fills its
    // background with its own colour.
    m_flatBox.reset(new CCFlatBox(source, fontNumber, rows, columns, TRUE, m_scrollBar.get(), nullptr, language));
    m_flatBox->SetColors(background, text, selectedText, lightFrame, darkFrame);
    m_flatBox->AddInform(this, 0xFFFF);
  }
}

CCHistDlg::~CCHistDlg() {
  // Must come first: destroying the window runs OnDestroy, which still asks the list for its
  // selection.
  if (GetSafeHwnd()) DestroyWindow();
  // The children go before the bar they scroll with.
  m_flatBox.reset();
  m_listBox.reset();
  m_scrollBar.reset();
  if (::GetCapture() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
}

BOOL CCHistDlg::AddInform(CWnd* window, WORD mask) {
  m_listeners.Add(window, mask);
  return TRUE;
}

// False means that a listener deleted the drop-down, and the caller must return without touching a
// member.
bool CCHistDlg::Inform(WORD event) {
  return m_listeners.Send(CCWM_HISTORY_NOTIFY, event, reinterpret_cast<LPARAM>(this), true);
}

CWnd* CCHistDlg::ListWnd() const {
  if (m_listBox) return m_listBox.get();
  return m_flatBox.get();
}

int CCHistDlg::CurrentIndex() const {
  if (m_listBox) return m_listBox->GetCurSel();
  if (m_flatBox) return m_flatBox->GetCurSel();
  return 0;
}

// Also overwrites m_nChosenIndex, the member that OnDestroy fills at closing.
int CCHistDlg::GetCurSel() {
  m_nChosenIndex = CurrentIndex();
  return m_nChosenIndex;
}

int CCHistDlg::OnCreate(LPCREATESTRUCT createStruct) {
  if (CDialog::OnCreate(createStruct) == -1) return -1;
  // The bar's window comes before the list's, because the flat box hides the bar while it is being
  // created and can do so only if the bar has a window.
  m_scrollBar->Create(SBS_VERT, m_scrollRect, this, kScrollBarId);
  if (m_listBox)
    m_listBox->Create(0, m_listRect, this, kListId);
  else
    m_flatBox->Create(0, m_listRect, this, kListId);
  // Opened by a press, the drop-down gets the capture from the edit box
  // when the button comes up.
  if (!(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) SetCapture();
  return 0;
}

BOOL CCHistDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Replaces the size and place that the template gave the window.
  MoveWindow(m_windowRect.left, m_windowRect.top, m_windowRect.Width(), m_windowRect.Height(), TRUE);
  if (m_pShape && m_pShape->GetSafeHandle()) {
    // The window owns the region it is given, so it gets a copy.
    HRGN copy = ::CreateRectRgn(0, 0, 1, 1);
    // Once SetWindowRgn has taken the copy, the system owns it and it must not be deleted here; a
    // copy that could not be filled is still ours to free.
    if (copy && ::CombineRgn(copy, static_cast<HRGN>(m_pShape->GetSafeHandle()), nullptr, RGN_COPY) != ERROR) {
      SetWindowRgn(copy, TRUE);
    } else if (copy) {
      ::DeleteObject(copy);
    }
  }
  // TRUE: the platform gives the focus to the list, the first tab stop.
  return TRUE;
}

void CCHistDlg::OnPaint() {
  CDialog::OnPaint();  // validates the window
  CClientDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  // A client rectangle ends one past its last pixel: at a width of 200 the last visible column is
  // 199, and the frame has to run there.
  rect.right -= 1;
  rect.bottom -= 1;
  // A picture replaces the frame altogether; without one, a style other than 1 or 2 draws nothing.
  if (m_pBackPicture) {
    m_pBackPicture->Draw(dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  } else if (m_nFrameStyle == 1) {
    Draw3dFrame(&dc, rect, RGB(0, 0, 0), RGB(0, 0, 0));
  } else if (m_nFrameStyle == 2) {
    DrawSunkenFrame(&dc, rect);
  }
}

// The child sees the point in its own coordinates: the list stands at the
// border width from the corner, so the dialog's point would miss its rows.
bool CCHistDlg::PassMouse(UINT message, UINT flags, CPoint point) {
  CWnd* target = nullptr;
  CCRect area;
  if (m_listRect.PtInRect(point)) {
    target = ListWnd();
    area = m_listRect;
  } else if (m_scrollRect.PtInRect(point)) {
    target = m_scrollBar->GetWnd();
    area = m_scrollRect;
  }
  if (!target) return false;
  if (target->GetSafeHwnd())
    target->SendMessage(message, flags, MAKELPARAM(point.x - area.left, point.y - area.top));
  return true;
}

void CCHistDlg::OnLButtonDown(UINT flags, CPoint point) {
  CDialog::OnLButtonDown(flags, point);
  // Without the capture the children get their mouse messages directly, and passing them on would
  // be wrong.
  if (GetCapture() != this) return;
  // m_bCloseOnOutside is read only after a false answer, when nothing was sent and so no listener
  // has run.
  if (!PassMouse(WM_LBUTTONDOWN, flags, point) && m_bCloseOnOutside) EndDialog(hrOutside);
}

void CCHistDlg::OnLButtonUp(UINT flags, CPoint point) {
  CDialog::OnLButtonUp(flags, point);
  if (GetCapture() != this) return;
  // Unlike a press, a release outside closes the drop-down whatever m_bCloseOnOutside says.
  if (!PassMouse(WM_LBUTTONUP, flags, point)) EndDialog(hrOutside);
}

void CCHistDlg::OnMouseMove(UINT flags, CPoint point) {
  CDialog::OnMouseMove(flags, point);
  if (GetCapture() != this) return;
  PassMouse(WM_MOUSEMOVE, flags, point);
}

LRESULT CCHistDlg::OnFlatBoxNotify(WPARAM event, LPARAM) {
  // The box moves its selection to the released cell before it reports, so the index is already
  // right. A release over an unfilled cell closes too, with the selection as it stood.
  if (event == CCFlatBox::fbeLButtonUp) EndDialog(hrChosen);
  return 0;
}

LRESULT CCHistDlg::OnListBoxNotify(WPARAM events, LPARAM) {
  // A listener may delete the drop-down at either report.
  if ((events & (lbeFocus | lbeChanged)) && !Inform(heMoved)) return 0;
  // The listeners hear of the final position before the dialog ends. When a change and a release
  // arrive in one report, they get heMoved twice.
  if ((events & lbeMouseUp) && Inform(heMoved)) EndDialog(hrChosen);
  return 0;
}

// A window that does not know the message would answer 0 by default, so the 1 sets this one apart.
LRESULT CCHistDlg::OnDropDownQuery(WPARAM, LPARAM) { return 1; }

BOOL CCHistDlg::PreTranslateMessage(MSG* msg) {
  // Caught before the dialog's own keyboard handling, which would only move the focus among the
  // children. The code tells the caller which way to go on, and TRUE stops the key here.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
    EndDialog((::GetKeyState(VK_SHIFT) & 0x8000) ? hrShiftTab : hrTab);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// The source hands its key text out in a buffer of its own, which its other
// readers share: the chosen text is copied before it is turned into display
// order.
void CCHistDlg::OnDestroy() {
  CDialog::OnDestroy();
  m_nChosenIndex = CurrentIndex();
  m_chosenText.clear();
  // The index comes from the list, so it is checked against the source's present count. If it does
  // not fit, or the key is null, the text stays empty while the index is kept.
  if (m_pSource && m_pSource->GetCount() > 0 && m_nChosenIndex >= 0 && m_nChosenIndex < m_pSource->GetCount()) {
    if (const char* key = m_pSource->GetItemKey(m_nChosenIndex, 0)) m_chosenText = key;
  }
  // A key "123" is kept as "321", so a reader that needs the source's order has to turn it back.
  std::reverse(m_chosenText.begin(), m_chosenText.end());
}
