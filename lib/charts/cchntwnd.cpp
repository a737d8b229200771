#include "lib/charts/cchntwnd.h"

#include <cstring>

#include "lib/charts/ccscrlbl.h"
#include "lib/foundation/ccfntman.h"

namespace {
const int kEnglish = 2;
// Between the box's edge and its text: the one-pixel frame and a margin of
// fill, so that no letter or digit touches the frame.
const int kTextInset = 3;
}  // namespace

BEGIN_MESSAGE_MAP(CCHintWnd, CWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CCHintWnd::CCHintWnd(int fontNumber, COLORREF textColour, COLORREF fillColour, int language, HCURSOR cursor)
    : m_nLanguage(language), m_clrText(textColour), m_clrFill(fillColour), m_hCursor(cursor),
      m_nFontNumber(fontNumber) {
  if (g_pFontManager) m_bFontLocked = g_pFontManager->AllocateFont(fontNumber, &m_font, true, language);
}

CCHintWnd::~CCHintWnd() {
  if (GetSafeHwnd()) DestroyWindow();
  // The lock taken for the box's lifetime goes with it.
  if (m_bFontLocked && g_pFontManager) g_pFontManager->ReleaseFont(m_nFontNumber, m_nLanguage);
}

BOOL CCHintWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "ChartHintWnd", (style & ~WS_TABSTOP) | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CCHintWnd::ShowHint(int x, int y, const char* text, CRect area, BYTE inset) {
  if (m_hCursor) ::SetCursor(m_hCursor);
  if (!text) text = "";
  m_runs = CCLabelRuns::Hint(text, m_nLanguage == kEnglish);
  m_shown = m_runs.Joined();
  CCScreenLabelFaces faces(nullptr, m_nFontNumber, m_nLanguage);
  // A text that shows nothing gets a box of no size: nothing shows.
  const bool empty = m_shown.empty();
  const int w = empty ? 0 : m_runs.Width(faces) + 2 * kTextInset;
  const int h = empty ? 0 : m_font.nHeight + 2 * kTextInset;
  CRect box;
  if (x + w < area.right - inset) {
    box.left = x;
    box.right = x + w;
  } else {
    box.left = x - w;
    box.right = x;
  }
  box.top = y - h;
  box.bottom = y;
  if (!(y >= area.bottom - inset) && y - h < area.top + inset) {
    box.top = area.top + inset;
    box.bottom = box.top + h;
  }
  m_size = CSize(w, h);
  if (!GetSafeHwnd()) return;
  MoveWindow(&box, FALSE);
  CDC* dc = GetDC();
  if (dc) {
    DrawBox(dc);
    ReleaseDC(dc);
  }
  ValidateRect(nullptr);
}

void CCHintWnd::DrawBox(CDC* dc) {
  CPen pen(PS_SOLID, 1, m_clrText);
  CBrush brush(m_clrFill);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Rectangle(0, 0, m_size.cx, m_size.cy);
  CFont* oldFont = m_font.pFont ? dc->SelectObject(m_font.pFont) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_clrText);
  CCScreenLabelFaces faces(dc, m_nFontNumber, m_nLanguage);
  m_runs.Draw(kTextInset, kTextInset, faces);
  if (oldFont) dc->SelectObject(oldFont);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CCHintWnd::OnPaint() {
  // Uncovered again: the box as it was last shown.
  CPaintDC dc(this);
  DrawBox(&dc);
}

void CCHintWnd::OnMouseMove(UINT flags, CPoint point) {
  // The chart must see the mouse also while it is over the box.
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect mine, theirs;
  GetWindowRect(&mine);
  parent->GetWindowRect(&theirs);
  const int x = mine.left - theirs.left + point.x, y = mine.top - theirs.top + point.y;
  parent->SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(x, y));
}
