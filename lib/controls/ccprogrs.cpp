/*
 * Draws a progress bar window whose position is kept in thousandths of the bar, whatever range the
 * caller counts in. SetRange or an attached settings record fixes the scale, and the methods that
 * move the position finish in DrawBar, which draws at once instead of waiting for a paint message.
 * Layout derives the bar and text rectangles from the window size and has to run before they can
 * be drawn; Create and OnAttachItem both call it. OnPaint restores the background and then goes
 * through the same DrawBar.
 */
#include "lib/controls/ccprogrs.h"

#include <cstdio>
#include <cstring>

#include "lib/controls/ccimage.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/controls/ccinform.h"
#include "lib/controls/ccprgatr.h"
#include "platform/portable/diag.h"

namespace {
// The library's own code for the percent sign that follows the digits.
const char kPercentSuffix = '\x01';
const CCConvType kDigitConversion = 52;

// Selects a font for the length of a scope. A null font selects nothing, so m_old stays null and
// the destructor leaves the device context alone. Copying is deleted because a copy would restore
// the old font a second time.
class CSelectFont {
 public:
  CSelectFont(HDC dc, HFONT font) : m_dc(dc), m_old(font ? ::SelectObject(dc, font) : nullptr) {}
  ~CSelectFont() {
    if (m_old) ::SelectObject(m_dc, m_old);
  }
  CSelectFont(const CSelectFont&) = delete;
  CSelectFont& operator=(const CSelectFont&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  HBRUSH brush = ::CreateSolidBrush(colour);
  if (!brush) {
    REPORT_ERROR("progress bar: no brush");
    return;
  }
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}
// The part of a picture under an exclusive client rectangle, in place. The
// picture's own rectangles are inclusive, so the far edges come in by one;
// an empty part draws nothing rather than a one-pixel sliver.
void DrawPicturePart(HDC dc, CCImage* picture, const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  CRect inclusive(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
  picture->DrawInRect(dc, inclusive, static_cast<short>(rect.left), static_cast<short>(rect.top), SRCCOPY);
}
}  // namespace

BEGIN_MESSAGE_MAP(CCProgress, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCProgress::CCProgress() = default;

// Only stores the look; the rectangles stay empty until Create runs Layout. Without SetRange the
// default scale of 10 applies, so the caller's units are percent: 100 units become 1000
// thousandths.
CCProgress::CCProgress(int textPosition, int barThickness, short fontNumber, CCColor textColour,
                       CCColor backColour, CCColor barColour, CCImage* backPicture, int /*ignored*/, BOOL solid,
                       BOOL reverse, BOOL horizontal)
    : m_bHorizontal(horizontal ? 1 : 0),
      m_bSolid(solid ? 1 : 0),
      m_bReverse(reverse ? 1 : 0),
      m_clrBack(backColour),
      m_clrBar(barColour),
      m_clrText(textColour),
      m_pBackPicture(backPicture),
      m_nTextPosition(textPosition),
      m_nBarThickness(barThickness) {
  m_font.Take(fontNumber, 0);
}

BOOL CCProgress::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  int width = rect.right - rect.left + 1;
  int height = rect.bottom - rect.top + 1;
  if (!CreateEx(0, nullptr, "CCProgress", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top, width,
                height, parent ? parent->GetSafeHwnd() : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return FALSE;
  Layout(width, height);
  return TRUE;
}

void CCProgress::SetRange(int low, int high) {
  if (high == low) {
    // An empty range would make every position infinite; keep the old scale.
    REPORT_ERROR("progress bar: empty range");
    return;
  }
  // A range of 0 to 50 gives a scale of 20, so SetPos(25) lands on 500. The step is stored already
  // scaled and isn't touched here, so SetStep belongs after SetRange.
  m_fScale = 1000.0f / static_cast<float>(high - low);
  m_nLow = 0;
  m_nHigh = 1000;
  m_nPosition = 0;
  m_nPrevPosition = 0;
}

int CCProgress::SetPos(int units) {
  m_nPrevPosition = m_nPosition;
  m_nPosition = static_cast<int>(static_cast<float>(units) * m_fScale);
  DrawBar();
  return m_nPrevPosition;
}

// Once the position has reached m_nHigh the call starts over at the low end and drops its units.
// Unlike StepIt, it still answers the full position as the previous one after such a wrap.
int CCProgress::OffsetPos(int units) {
  m_nPrevPosition = m_nPosition;
  if (m_nPosition < m_nHigh)
    m_nPosition += static_cast<int>(static_cast<float>(units) * m_fScale);
  else
    m_nPosition = m_nLow;
  DrawBar();
  return m_nPrevPosition;
}

int CCProgress::SetStep(int units) {
  // Dividing by the scale undoes the scaling: with the default step of 10 and scale of 10 the
  // answer is 1, and SetStep(5) then stores 50.
  int old = static_cast<int>(static_cast<float>(m_nStep) / m_fScale);
  m_nStep = static_cast<int>(static_cast<float>(units) * m_fScale);
  return old;
}

int CCProgress::StepIt() {
  m_nPrevPosition = m_nPosition;
  if (m_nPosition < m_nHigh) {
    m_nPosition += m_nStep;
  } else {
    // A wrap starts a new round: the low end is also the previous position.
    m_nPosition = m_nLow;
    m_nPrevPosition = m_nLow;
  }
  DrawBar();
  return m_nPrevPosition;
}

void CCProgress::SetTextSize(int size, int margin) {
  m_nTextWidth = size;
  m_nTextHeight = size;
  m_nMargin = margin;
}

// Centres the bar across its thickness and gives the text a strip at one end. A horizontal bar 10
// thick in a window 30 high gets dy = 10 and covers rows 10 to 19. The halving rounds down, so a
// height of 31 gives rows 10 to 20, one more than asked.
void CCProgress::Layout(int width, int height) {
  const int T = m_nBarThickness, M = m_nMargin;
  const int dy = (height - T) / 2, dx = (width - T) / 2;
  if (m_bHorizontal) {
    if (m_nTextPosition == kTextLeft) {
      m_rcBar = CCRect(m_nTextWidth, dy, width - M, height - dy);
      m_rcText = CCRect(0, 0, m_nTextWidth, height);
    } else if (m_nTextPosition == kTextRight) {
      m_rcBar = CCRect(M, dy, width - m_nTextWidth, height - dy);
      m_rcText = CCRect(width - m_nTextWidth, 0, width, height);
    } else {
      m_rcBar = CCRect(M, dy, width - M, height - dy);
    }
  } else {
    if (m_nTextPosition == kTextAbove) {
      m_rcBar = CCRect(dx, m_nTextHeight, width - dx, height - M);
      m_rcText = CCRect(0, 0, width, m_nTextHeight);
    } else if (m_nTextPosition == kTextBelow) {
      m_rcBar = CCRect(dx, M, width - dx, height - m_nTextHeight);
      m_rcText = CCRect(0, height - m_nTextHeight, width, height);
    } else {
      m_rcBar = CCRect(dx, M, width - dx, height - M);
    }
  }
}

void CCProgress::FillWithBack(HDC dc, const RECT& rect, BOOL pictureAsSource) {
  if (m_pBackPicture) {
    if (pictureAsSource)
      DrawPicturePart(dc, m_pBackPicture, rect);
    else
      m_pBackPicture->Draw(dc, 0, 0, 0, 0, 0, 0, SRCCOPY);
  } else {
    FillColour(dc, rect, m_clrBack);
  }
}

void CCProgress::OnPaint() {
  CWnd::OnPaint();  // validates the window
  CClientDC clientDc(this);
  HDC dc = clientDc.GetSafeHdc();
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  FillWithBack(dc, client, FALSE);
  DrawBar();
}

void CCProgress::FormatPercent(char* buffer, int bufferSize) const {
  if (!buffer || bufferSize <= 0) return;
  buffer[0] = '\0';
  int span = m_nHigh - m_nLow;
  // Truncates rather than rounds: position 455 gives 45, and 100 appears only when the high end is
  // reached.
  int percent = span != 0 ? static_cast<int>(static_cast<double>(m_nPosition - m_nLow) / span * 100.0) : 0;
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%d", percent);
  char converted[64];
  if (g_Convert.Convert(digits, converted, kDigitConversion) < 0) {
    // Plain digits still tell the user how far along the work is.
    std::snprintf(converted, sizeof(converted), "%s", digits);
  }
  std::snprintf(buffer, static_cast<size_t>(bufferSize), "%s%c", converted, kPercentSuffix);
}

void CCProgress::DrawBar() {
  // Positions may be set before Create: they are only recorded, and the first paint shows them.
  if (!GetSafeHwnd()) return;
  CClientDC clientDc(this);
  HDC dc = clientDc.GetSafeHdc();
  if (!dc) return;

  const CCRect& bar = m_rcBar;
  const int length = m_bHorizontal ? bar.Width() : bar.Height();
  // A bar 200 long at position 455 fills 91 pixels.
  const int filled = static_cast<int>(static_cast<double>(length) * m_nPosition / 1000.0);

  // The unfilled part first, so a position that went down leaves nothing behind.
  if (m_pBackPicture) {
    m_pBackPicture->Draw(dc, 0, 0, 0, 0, 0, 0, SRCCOPY);
  } else {
    CRect rest = bar;
    if (m_bHorizontal) {
      if (m_bReverse) rest.right = bar.right - filled; else rest.left = bar.left + filled;
    } else {
      if (m_bReverse) rest.bottom = bar.bottom - filled; else rest.top = bar.top + filled;
    }
    FillColour(dc, rest, m_clrBack);
  }

  if (m_bSolid) {
    CRect part = bar;
    if (m_bHorizontal) {
      if (m_bReverse) part.left = bar.right - filled; else part.right = bar.left + filled;
    } else {
      if (m_bReverse) part.top = bar.bottom - filled; else part.bottom = bar.top + filled;
    }
    if (m_pBarPicture)
      DrawPicturePart(dc, m_pBarPicture, part);
    else
      FillColour(dc, part, m_clrBar);
  } else {
    // A bar 10 thick has blocks of 6 with gaps of 2. A block is drawn whole when its slot begins
    // before the filled length, so 20 filled pixels give blocks at 2, 10 and 18. Sizes below one
    // are kept out because at -2 the loop would stand still.
    const int block = (m_bHorizontal ? bar.Height() : bar.Width()) * 3 / 5;
    if (block > 0) {
      for (int q = 0; q < filled; q += block + 2) {
        CRect piece = bar;
        const int from = q + 2, to = q + 2 + block;
        if (m_bHorizontal) {
          if (m_bReverse) { piece.left = bar.right - to; piece.right = bar.right - from; }
          else { piece.left = bar.left + from; piece.right = bar.left + to; }
        } else {
          if (m_bReverse) { piece.top = bar.bottom - to; piece.bottom = bar.bottom - from; }
          else { piece.top = bar.top + from; piece.bottom = bar.top + to; }
        }
        FillColour(dc, piece, m_clrBar);
      }
    }
  }

  // A text position that does not fit the orientation lays out no text
  // rectangle; such a bar shows no percentage rather than one over the bar.
  if (m_nTextPosition == kNoText || m_rcText.IsRectEmpty()) return;
  // Declared after clientDc and so destroyed before it: the old font is back before the device
  // context is released.
  CSelectFont font(dc, m_font.Handle());
  ::SetTextColor(dc, m_clrText);
  int oldMode = ::SetBkMode(dc, TRANSPARENT);
  char text[80];
  FormatPercent(text, sizeof(text));
  // The text is drawn transparently, so the old digits have to be covered with background first.
  FillWithBack(dc, m_rcText, TRUE);
  ::TextOutA(dc, m_rcText.left, m_rcText.top, text, static_cast<int>(strlen(text)));
  ::SetBkMode(dc, oldMode);
}

// The record's position is already in thousandths, as OnDetachItem writes it, and is taken
// unscaled, while its range and step are in the caller's units. The scale must be set before the
// step is computed from it, and the text sizes, margin and thickness before Layout. An empty range
// keeps the scale the control had.
LRESULT CCProgress::OnAttachItem(WPARAM, LPARAM lParam) {
  CCProgressAttr* attr = reinterpret_cast<CCProgressAttr*>(lParam);
  if (!attr) {
    REPORT_ERROR("progress bar: attach without settings");
    return 0;
  }
  m_pAttr = attr;
  m_font.Take(attr->nFontNumber, 0);
  m_bSolid = attr->bSolid;
  m_bReverse = attr->bReverse;
  m_pBackPicture = attr->pBackPicture;
  m_pBarPicture = attr->pBarPicture;
  m_nBarThickness = attr->nBarThickness;
  m_clrText = attr->clrText;
  m_clrBack = attr->clrBack;
  m_clrBar = attr->clrBar;
  m_nPosition = attr->nPosition;
  m_bHorizontal = attr->bHorizontal;
  m_nTextPosition = attr->nTextPosition;
  if (attr->nRangeHigh != attr->nRangeLow) {
    m_fScale = 1000.0f / static_cast<float>(attr->nRangeHigh - attr->nRangeLow);
  } else {
    REPORT_ERROR("progress bar: settings with an empty range");
  }
  m_nStep = static_cast<int>(static_cast<float>(attr->nStep) * m_fScale);
  m_nLow = 0;
  m_nHigh = 1000;
  m_nTextWidth = attr->nTextWidth;
  m_nTextHeight = attr->nTextHeight;
  m_nMargin = attr->nMargin;
  const CCRect& rect = attr->rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  Layout(rect.Width(), rect.Height());
  DrawBar();
  return 0;
}

// Only the position goes back into the record, still in thousandths, so the next attach resumes
// there.
LRESULT CCProgress::OnDetachItem(WPARAM, LPARAM) {
  if (m_pAttr) m_pAttr->nPosition = m_nPosition;
  m_pAttr = nullptr;
  return 0;
}
