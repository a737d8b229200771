/*
 * Spreads a source's items over a grid of cells and keeps one of them selected. Layout turns the
 * client size and the source's count into cell size, item count and a selection of 0, on creation
 * and after each resize. Keys and mouse both end in SetCurSel, which repaints the two cells
 * concerned and then tells the listeners. Painting and hit testing share GetCellRect, so what is
 * drawn and what is hit agree. A listener may delete the box during a report, so code after one
 * uses locals or asks a life watch first.
 */
#include "lib/controls/ccflatbx.h"

#include <algorithm>
#include <string>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccscrbar.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccsprclc.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinutl.h"

namespace {
// The hidden bar becomes a child of the box's parent, so this id shares its number space with the
// box's siblings.
const UINT kOwnScrollBarId = 6000;
const int kKeyLength = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(CCFlatBox, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
END_MESSAGE_MAP()

CCFlatBox::CCFlatBox(CCSuperCollect* source, short fontNumber, short rows, short columns, BOOL rightToLeft,
                     CCSuperScrollBar* scrollBar, CCImage* backPicture, int language)
    : m_bRightToLeft(rightToLeft),
      m_clrSelectedText(255, 0, 0),
      m_clrBack(255, 255, 255),
      m_clrDarkFrame(128, 128, 128),
      m_clrText(0, 0, 0),
      m_clrLightFrame(255, 255, 255),
      m_pBackPicture(backPicture),
      m_nLanguage(language),
      m_pSource(source),
      m_pScrollBar(scrollBar),
      // A grid of no rows or columns would divide by zero everywhere.
      m_nColumns(std::max<short>(columns, 1)),
      m_nRows(std::max<short>(rows, 1)),
      m_nFontNumber(fontNumber) {
  m_font.nFontNumber = fontNumber;
  if (g_pFontManager) g_pFontManager->AllocateFont(fontNumber, &m_font, true, language);
  // m_pScrollBar is what the rest of the code uses; m_ownScrollBar only holds ownership and stays
  // empty when the caller brought a bar.
  if (!m_pScrollBar) {
    m_ownScrollBar.reset(new CCScrollBar(0, 100, 10));
    m_pScrollBar = m_ownScrollBar.get();
  }
  m_pScrollBar->AddInform(this);
}

CCFlatBox::~CCFlatBox() {
  if (GetSafeHwnd()) DestroyWindow();
  // The own bar's window is a child of the box's parent, so destroying the box's window does not
  // take it along.
  if (m_ownScrollBar && m_ownScrollBar->GetSafeHwnd()) m_ownScrollBar->DestroyWindow();
}

BOOL CCFlatBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCFlatBox", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

int CCFlatBox::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // The box never shows its bar: it lies outside the parent's visible area.
  if (m_ownScrollBar)
    static_cast<CCSuperScrollBar*>(m_ownScrollBar.get())->Create(0, RECT{-20, -20, 10, 10}, GetParent(),
                                                                 kOwnScrollBarId);
  // Comes after the own bar's creation, because Layout skips a bar that has no window yet.
  Layout();
  return 0;
}

void CCFlatBox::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Layout();
  Invalidate(TRUE);
}

void CCFlatBox::Layout() {
  CRect client;
  GetClientRect(&client);
  // Whole-pixel division: a client 100 wide with 3 columns gives 33 per column, and the spare
  // pixel belongs to no cell.
  m_nColumnWidth = short(client.Width() / m_nColumns);
  m_nRowHeight = short(client.Height() / m_nRows);
  const int count = m_pSource ? m_pSource->GetCount() : 0;
  // Items beyond the grid are left out: 4 rows by 3 columns show 12 of 20. The count is taken only
  // here, so a source that changes needs another Layout.
  m_nItemCount = std::min(count, int(m_nRows) * m_nColumns);
  if (m_pScrollBar->GetSafeHwnd()) {
    m_pScrollBar->SetRange(0, 0, TRUE);
    m_pScrollBar->Show(SW_HIDE);
  }
  // The selection goes back to the first item without a report to the listeners.
  m_nSelection = 0;
  m_nCurColumn = m_nCurRow = 0;
  if (m_pScrollBar->GetSafeHwnd()) m_pScrollBar->SetPos(0, TRUE, TRUE);
}

// Only stores the colours. A box already on screen keeps its old look until something repaints it.
void CCFlatBox::SetColors(CCColor background, CCColor text, CCColor selectedText, CCColor lightFrame,
                          CCColor darkFrame) {
  m_clrBack = background;
  m_clrText = text;
  m_clrSelectedText = selectedText;
  m_clrLightFrame = lightFrame;
  m_clrDarkFrame = darkFrame;
}

BOOL CCFlatBox::AddInform(CWnd* window, WORD mask) {
  m_listeners.Add(window, mask);
  return TRUE;
}

bool CCFlatBox::Inform(WORD event) {
  return m_listeners.Send(CCWM_FLATBOX_NOTIFY, event, reinterpret_cast<LPARAM>(this), true);
}

const char* CCFlatBox::GetCurText() {
  // Checks the source's present count, not m_nItemCount; with an empty source the selection is
  // still 0, and this test yields the empty text.
  if (!m_pSource || m_nSelection >= m_pSource->GetCount()) return "";
  return m_pSource->GetItemKey(m_nSelection, kKeyLength);
}

// With 4 rows, 3 columns and cells of 50 by 20, index 9 is column 2, row 1, so x is 100 and y is
// 20. Right to left mirrors x to 2 * 50 - 100 = 0, and the cell is (0, 20, 49, 39).
CCRect CCFlatBox::GetCellRect(int index) const {
  if (index < 0 || index >= int(m_nRows) * m_nColumns) return CCRect(0, 0, 0, 0);
  const int column = index / m_nRows;
  const int row = index % m_nRows;
  int x = column * m_nColumnWidth;
  if (m_bRightToLeft) x = (m_nColumns - 1) * m_nColumnWidth - x;
  const int y = row * m_nRowHeight;
  return CCRect(x, y, x + m_nColumnWidth - 1, y + m_nRowHeight - 1);
}

int CCFlatBox::HitTest(CPoint point) const {
  // Stops at the items shown, so a point over an unfilled cell gives -1, as does one in the spare
  // pixels at the edge.
  for (int i = 0; i < m_nItemCount; ++i)
    if (GetCellRect(i).PtInRect(point)) return i;
  return -1;
}

BOOL CCFlatBox::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  if (m_pBackPicture)
    m_pBackPicture->Draw(dc->GetSafeHdc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  else
    FillRectOpaque(dc, client, m_clrBack);
  // TRUE tells Windows that the background is done, so it does not erase again.
  return TRUE;
}

// The source hands out its text in a buffer of its own that other readers
// share; the reversed copy for drawing is made here, so the source's
// buffer keeps reading order.
void CCFlatBox::DrawCell(CDC& dc, int index, bool selected) {
  std::string text(m_pSource->GetItemText(index));
  std::reverse(text.begin(), text.end());
  const CCRect cell = GetCellRect(index);
  CCRect extent = g_pFontManager ? g_pFontManager->GetTextExtent(text.c_str(), m_nFontNumber, m_nLanguage)
                                 : CCRect(0, 0, 0, 0);
  const CCRect at = CenterRect(cell, extent);
  dc.SetTextColor(selected ? m_clrSelectedText : m_clrText);
  dc.TextOut(at.left, at.top, text.c_str(), int(text.size()));
  Draw3dFrame(&dc, cell, m_clrLightFrame, m_clrDarkFrame);
}

void CCFlatBox::OnPaint() {
  CWnd::OnPaint();  // validates the window
  CClientDC dc(this);
  HGDIOBJ old = m_font.pFont ? dc.SelectObject(m_font.pFont->GetSafeHandle()) : nullptr;
  dc.SetBkColor(m_clrBack);
  // A client DC is not clipped to the damaged part, so the whole grid is drawn each time.
  for (int i = 0; i < m_nItemCount; ++i) DrawCell(dc, i, i == m_nSelection);
  if (old) dc.SelectObject(old);
}

int CCFlatBox::SetCurSel(int index) {
  // This early return keeps a pointer moving within one cell from raising a report at every step.
  if (index == m_nSelection) return index;
  if (index < 0 || index >= m_nItemCount) return -1;
  const int old = m_nSelection;
  m_nSelection = index;
  m_nCurColumn = short(index / m_nRows);
  m_nCurRow = short(index % m_nRows);
  // Only the text colour differs between the two states, so redrawing both cells in place is
  // enough. The block also releases the DC before the listeners run.
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    HGDIOBJ oldFont = m_font.pFont ? dc.SelectObject(m_font.pFont->GetSafeHandle()) : nullptr;
    dc.SetBkColor(m_clrBack);
    DrawCell(dc, old, false);
    DrawCell(dc, index, true);
    if (oldFont) dc.SelectObject(oldFont);
  }
  // Comes last, with all members up to date; only the local old is used afterwards, since the box
  // may be gone.
  Inform(fbeChanged);
  return old;
}

void CCFlatBox::SelectCell(int column, int row) {
  column = std::max(0, std::min(column, m_nColumns - 1));
  row = std::max(0, std::min(row, m_nRows - 1));
  // The last column may be partly filled: with 4 rows and 10 items, column 2, row 3 is index 11
  // and becomes 9. With no items the result is -1, which SetCurSel refuses.
  const int index = std::min(column * m_nRows + row, m_nItemCount - 1);
  SetCurSel(index);
}

// Without this flag a dialog would take the arrow keys to move the focus between its controls.
UINT CCFlatBox::OnGetDlgCode() { return UINT(Default()) | DLGC_WANTARROWS; }

void CCFlatBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd::OnKeyDown(key, repeat, flags);
  // Column 0 stands at the right edge in this mode, so the left arrow must raise the column
  // number. The base class has already had the key unswapped.
  if (m_bRightToLeft) {
    if (key == VK_LEFT) key = VK_RIGHT;
    else if (key == VK_RIGHT) key = VK_LEFT;
  }
  switch (key) {
    case VK_HOME: SetCurSel(0); break;
    case VK_END: SetCurSel(m_nItemCount - 1); break;
    case VK_LEFT: SelectCell(m_nCurColumn == 0 ? m_nColumns - 1 : m_nCurColumn - 1, m_nCurRow); break;
    case VK_RIGHT: SelectCell(m_nCurColumn >= m_nColumns - 1 ? 0 : m_nCurColumn + 1, m_nCurRow); break;
    case VK_UP: SelectCell(m_nCurColumn, m_nCurRow == 0 ? m_nRows - 1 : m_nCurRow - 1); break;
    case VK_DOWN: SelectCell(m_nCurColumn, m_nCurRow >= m_nRows - 1 ? 0 : m_nCurRow + 1); break;
    default: break;
  }
}

void CCFlatBox::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  const int hit = HitTest(point);
  if (hit >= 0) SetCurSel(hit);
}

void CCFlatBox::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  const int hit = HitTest(point);
  // The move reports first, and a listener may delete the box then.
  const CLifeWatch life = WatchLife();
  if (hit >= 0) SetCurSel(hit);
  // Reported even when the press hit no item; the selection then stays as it was.
  if (life.IsAlive()) Inform(fbeLButtonDown);
}

void CCFlatBox::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  const int hit = HitTest(point);
  const CLifeWatch life = WatchLife();
  if (hit >= 0) SetCurSel(hit);
  if (life.IsAlive()) Inform(fbeLButtonUp);
}

// The grid does not scroll, so the bar's reports need no action.
LRESULT CCFlatBox::OnScrollNotify(WPARAM, LPARAM) { return 0; }
