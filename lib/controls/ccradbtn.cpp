/*
 * Runs a group of exclusive choices whose state is one index, m_nCurSel. Clicks and attached
 * records change it through SetCurSel, which refuses indexes out of range, mirrors the choice into
 * the attached record, updates the picture or starts the animation timer, and then reports through
 * Inform. A listener may delete the group during that report, so Inform answers whether it is
 * still alive. Attaching replaces the settings with those of a record; detaching lets go of the
 * record and its pictures.
 */
#include "lib/controls/ccradbtn.h"

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccinform.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccutils.h"
#include "platform/portable/diag.h"

namespace {
int CurrentLanguage() { return g_pCurLang ? g_pCurLang->GetLanguage() : 0; }
}  // namespace

BEGIN_MESSAGE_MAP(CCRadioBtn, CWnd)
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCRadioBtn::CCRadioBtn() : m_clrSelected(0, 0, 0), m_clrText(192, 192, 192) {}

// An animated group is a switch with exactly two choices, whatever count says. m_nCount reads
// m_bAnimated during initialisation, which works because m_bAnimated is declared earlier in the
// class.
CCRadioBtn::CCRadioBtn(CCImage* picture, CCImage* focusPicture, short count, short rows, short columns,
                       bool rightToLeft, short fontNumber, bool switchMode, bool animated)
    : m_bAnimated(switchMode && animated),
      m_bRightToLeft(rightToLeft),
      m_bSwitchMode(switchMode),
      m_clrSelected(0, 0, 0),
      m_clrText(192, 192, 192),
      m_pFocusPicture(focusPicture),
      m_pPicture(picture),
      m_nColumns(columns),
      m_nCount(m_bAnimated ? short(2) : count),
      m_nRows(rows) {
  m_font.Take(fontNumber, CurrentLanguage());
}

CCRadioBtn::~CCRadioBtn() = default;

BOOL CCRadioBtn::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCRadioBtn", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CCRadioBtn::AddString(const char* text) { m_captions.push_back(text ? text : ""); }

BOOL CCRadioBtn::AddListener(CWnd* window) { return m_listeners.Add(window, 0) ? TRUE : FALSE; }

void CCRadioBtn::SetColors(COLORREF selectedColor, COLORREF textColor) {
  m_clrSelected = selectedColor;
  m_clrText = textColor;
}

bool CCRadioBtn::Inform() {
  // A listener that changes the choice while it is being told causes no second report, though the
  // change itself takes effect.
  if (m_bInforming) return true;
  m_bInforming = TRUE;
  // A listener may delete the group (a page that changes with the choice),
  // through the item's listeners too.
  const CLifeWatch life = WatchLife();
  if (m_pAttr && m_pAttr->pSink) {
    m_pAttr->pSink->Inform(0);
  } else {
    m_listeners.Send(CCWM_RADIO_NOTIFY, 0, reinterpret_cast<LPARAM>(this), false);
  }
  if (!life.IsAlive()) return false;
  m_bInforming = FALSE;
  return true;
}

short CCRadioBtn::LastFrame() const {
  const int frames = m_pPicture ? m_pPicture->GetFrameCount() : 1;
  return short(frames > 1 ? frames - 1 : 0);
}

// Both pictures move together, so gaining or losing focus shows the same frame.
void CCRadioBtn::ShowFrame(short frame) {
  if (m_pPicture) m_pPicture->SetFrame(frame);
  if (m_pFocusPicture) m_pFocusPicture->SetFrame(frame);
}

void CCRadioBtn::StopAnimation() {
  if (m_hWnd) KillTimer(IDT_RADIO_ANIM);
}

short CCRadioBtn::SetCurSel(short index, bool notify) {
  if (index == m_nCurSel || index < 0 || index >= m_nCount) return m_nCurSel;
  m_nCurSel = index;
  if (m_pAttr) m_pAttr->nCurSel = index;
  if (!m_bAnimated) {
    ShowFrame(index);
    Paint();
  } else {
    // The choice has already changed and the report below doesn't wait for the animation; only the
    // frames catch up, one each timer tick.
    m_nStep = index != 0 ? 1 : -1;
    if (m_hWnd) SetTimer(IDT_RADIO_ANIM, kAnimationPeriod);
  }
  // After a deletion m_nCurSel can't be read, so the local index is answered. Otherwise the member
  // is read again, as a listener may have chosen something else.
  if (notify && !Inform()) return index;
  return m_nCurSel;
}

void CCRadioBtn::OnTimer(UINT_PTR id) {
  CWnd::OnTimer(id);
  // The direction decides the goal: with 10 frames, choice 1 runs from frame 0 to frame 9 in nine
  // ticks and choice 0 runs back. A change in mid-run turns round from the current frame.
  const short end = m_nStep > 0 ? LastFrame() : short(0);
  if (m_nFrame == end) {
    StopAnimation();
    return;
  }
  m_nFrame = short(m_nFrame + m_nStep);
  ShowFrame(m_nFrame);
  Paint();
  if (m_nFrame == end) StopAnimation();
}

// Right to left mirrors the columns only. In a client of 300 by 60 with 3 columns and 2 rows,
// choice 4 is in column 1 and row 1 either way, and its cell starts at 103, 29.
CRect CCRadioBtn::GetCellRect(short index) const {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  if (m_nColumns <= 0 || m_nRows <= 0) return CRect(0, 0, 0, 0);
  const int column = m_bRightToLeft ? m_nColumns - 1 - index % m_nColumns : index % m_nColumns;
  const int row = index / m_nColumns;
  const int width = client.Width() / m_nColumns;
  const int height = client.Height() / m_nRows;
  const int left = column * width + 3;
  const int top = row * height - 1;
  return CRect(left, top, left + width, top + height);
}

void CCRadioBtn::Paint() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  if (!dc.GetSafeHdc()) return;
  CCImage* picture = m_bHasFocus ? m_pFocusPicture : m_pPicture;
  if (picture) picture->Draw(dc, 0, 0, 0, 0, 0, 0, SRCCOPY);
  const std::vector<std::string>& captions = Captions();
  if (captions.empty()) return;
  HGDIOBJ oldFont = m_font.IsSet() ? dc.SelectObject(static_cast<HGDIOBJ>(m_font.Handle())) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < captions.size(); ++i) {
    // Every caption has a choice; one beyond the count has no cell.
    ASSERT(int(i) < m_nCount);
    if (int(i) >= m_nCount) break;
    dc.SetTextColor(int(i) == m_nCurSel ? m_clrSelected : m_clrText);
    const CSize extent = m_font.Extent(captions[i].c_str());
    const CCRect place = CenterRect(GetCellRect(short(i)), CRect(0, 0, extent.cx, extent.cy));
    dc.TextOut(place.left, place.top, captions[i].c_str(), int(captions[i].size()));
  }
  if (oldFont) dc.SelectObject(oldFont);
}

void CCRadioBtn::OnPaint() {
  CWnd::OnPaint();  // validates the window
  Paint();
}

void CCRadioBtn::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  m_bHasFocus = TRUE;
  Invalidate(FALSE);
}

void CCRadioBtn::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  m_bHasFocus = FALSE;
  Invalidate(FALSE);
}

void CCRadioBtn::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  SetFocus();
  if (m_bSwitchMode) {
    const short next = short(m_nCurSel + 1 < m_nCount ? m_nCurSel + 1 : 0);
    SetCurSel(next, true);
    return;
  }
  CRect client;
  GetClientRect(&client);
  if (m_nColumns <= 0 || m_nRows <= 0 || client.Width() <= 0 || client.Height() <= 0) return;
  // Mirrors x as GetCellRect mirrors columns: x = 250 of 300 becomes 50, which with 3 columns
  // gives column 0, the rightmost cell. At x = 0 the division gives 3, which is capped to 2.
  const int x = m_bRightToLeft ? client.Width() - point.x : point.x;
  int column = x * m_nColumns / client.Width();
  // The far edge belongs to the last column.
  if (column >= m_nColumns) column = m_nColumns - 1;
  const int row = point.y * m_nRows / client.Height();
  if (column < 0 || row < 0) return;
  // SetCurSel refuses cells past the last choice. This stays the last statement, since the report
  // may delete the group.
  SetCurSel(short(column + row * m_nColumns), true);
}

void CCRadioBtn::OnLButtonUp(UINT flags, CPoint point) { CWnd::OnLButtonUp(flags, point); }

LRESULT CCRadioBtn::OnAttachItem(WPARAM, LPARAM lParam) {
  CCRadioAttr* attr = reinterpret_cast<CCRadioAttr*>(lParam);
  if (!attr) return 0;
  m_pAttr = attr;
  m_pPicture = attr->pPicture;
  m_pFocusPicture = attr->pFocusPicture;
  m_nCount = attr->nCount;
  m_nRows = attr->nRows;
  m_nColumns = attr->nColumns;
  m_bRightToLeft = attr->bRightToLeft;
  m_bSwitchMode = attr->bSwitchMode;
  m_bAnimated = attr->bAnimated && attr->bSwitchMode;
  m_clrSelected = attr->clrSelected;
  m_clrText = attr->clrText;
  m_font.Take(attr->nFontNumber, CurrentLanguage());
  m_nFrame = 0;
  if (m_bAnimated) {
    m_nCount = 2;
    m_nFrame = attr->nCurSel == 0 ? short(0) : LastFrame();
    ShowFrame(m_nFrame);
  }
  // No valid choice equals -1, so SetCurSel below can't mistake the record's choice for the
  // current one and skip it. A record whose index is out of range leaves the group at -1.
  m_nCurSel = -1;
  // A pending change is reported here, and a listener may delete the group.
  const CLifeWatch life = WatchLife();
  SetCurSel(attr->nCurSel, attr->bNotifyPending != FALSE);
  if (!life.IsAlive()) return 0;
  // An animated switch shows the resting frame chosen above at once.
  StopAnimation();
  const CCRect& rect = attr->rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  return 0;
}

LRESULT CCRadioBtn::OnDetachItem(WPARAM, LPARAM) {
  // Everything the item keeps was written into it as it changed; a running
  // animation must not paint from a record that may be gone.
  StopAnimation();
  m_pPicture = m_pFocusPicture = nullptr;
  m_pAttr = nullptr;
  return 0;
}
