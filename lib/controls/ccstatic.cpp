/*
 * Fits a label's text to its window and draws it byte by byte, changing font at each run switch.
 * Fit measures the stored text, shortens it if needed and leaves the width in m_nTextWidth; Paint
 * places the text by that width, so a change of text or font must go through Fit first. Text comes
 * from the constructor, and is then fitted in OnCreate, or from the attach message; detaching
 * clears it for the next item.
 */
#include "lib/controls/ccstatic.h"

#include "lib/controls/ccimage.h"
#include "lib/foundation/ccfntman.h"
#include "lib/controls/ccinform.h"
#include "platform/portable/diag.h"

namespace {
const char kEnglishEllipsis[] = " ... ";
// The library's code keeps the ASCII full stop and blank, so the Persian
// ellipsis reads the same.
const char kPersianEllipsis[] = " ... ";
const BYTE kRunSwitch = '\\';

// The font manager answers -1 for a font it cannot give; such an ellipsis
// takes no room rather than shrinking the text's width.
int MeasuredWidth(const char* text, int fontNumber, int language) {
  if (!g_pFontManager) return 0;
  int width = g_pFontManager->GetTextWidth(text, fontNumber, language);
  return width > 0 ? width : 0;
}

// English (2) switches to 0 and any other language switches to English, so a text starting in 2
// runs 2, 0, 2.
int SwitchRun(int runLanguage) { return runLanguage == CCStatic::kEnglish ? 0 : CCStatic::kEnglish; }
}  // namespace

BEGIN_MESSAGE_MAP(CCStatic, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCStatic::CCStatic() = default;

CCStatic::CCStatic(const char* text, short fontA, int language, COLORREF backColor, COLORREF textColor,
                   int placement, CCImage* picture, int, int, short fontB)
    : m_pPicture(picture), m_nPlacement(placement) {
  m_clrBack = backColor;
  m_clrText = textColor;
  ChooseFonts(fontA, language, fontB);
  if (text) {
    m_bHasText = true;
    m_text = text;
  }
}

CCStatic::~CCStatic() = default;

const char* CCStatic::Ellipsis(int language) { return language == kEnglish ? kEnglishEllipsis : kPersianEllipsis; }

void CCStatic::ChooseFonts(short fontA, int language, short fontB) {
  // fontA belongs to the starting language and fontB to the other: (1, 0, 13) and (13, 2, 1) both
  // give Persian font 1 and English font 13.
  m_nLanguage = language;
  m_nPersianFont = language == 0 ? fontA : fontB;
  m_nEnglishFont = language == 0 ? fontB : fontA;
}

BOOL CCStatic::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCStatic", (style & ~WS_TABSTOP) | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CCStatic::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // The constructor could not fit the text, because Fit needs the client width of an existing
  // window.
  if (m_bHasText) Fit();
  return 0;
}

bool CCStatic::Allocate(int runLanguage, CCFontInfo* info) const {
  if (!g_pFontManager) return false;
  return g_pFontManager->AllocateFont(FontOf(runLanguage), info, false, runLanguage);
}

// Walks the text once, remembering the last place where the ellipsis would still fit. With a
// client width of 100 and an ellipsis of 12, cutAt moves on while the width is at most 86; once
// the width passes 98 the text is cut back to cutAt, and the kept width with the ellipsis is at
// most 98. If not even one character leaves room, cutAt stays 0 and the ellipsis alone remains.
void CCStatic::Fit() {
  if (!m_bHasText || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int W = client.Width();

  int run = m_nLanguage;
  CCFontInfo font;
  Allocate(run, &font);
  int width = 0, kept = 0;
  size_t cutAt = 0;
  bool cut = false;
  for (size_t i = 0;; ++i) {
    if (width + 2 > W) {
      cut = true;
      break;
    }
    BYTE ch = static_cast<BYTE>(m_text[i]);
    if (ch == 0) {
      kept = width;
      break;
    }
    if (ch == kRunSwitch) {
      run = SwitchRun(run);
      // Allocate returns without touching the record when there is no font manager, so it is reset
      // first to keep the previous run's widths out.
      font = CCFontInfo();
      Allocate(run, &font);
      continue;
    }
    width += font.CharWidth(ch);
    int ellipsis = MeasuredWidth(Ellipsis(run), FontOf(run), run);
    if (width + ellipsis + 2 <= W) {
      cutAt = i + 1;
      kept = width;
    }
  }
  if (cut) {
    const char* ellipsis = Ellipsis(m_nLanguage);
    m_text = m_text.substr(0, cutAt) + ellipsis;
    kept += MeasuredWidth(ellipsis, FontOf(run), m_nLanguage);
  }
  m_nTextWidth = static_cast<short>(kept);
}

void CCStatic::SetText(const char* text) {
  // After SetText(nullptr) later calls also end here, until an attach brings a text again.
  if (!m_bHasText) return;
  m_bHasText = text != nullptr;
  m_text = text ? text : "";
  if (m_bHasText) Fit();
  if (GetSafeHwnd()) Invalidate();
}

void CCStatic::SetFonts(short fontA, int language, short fontB) {
  ChooseFonts(fontA, language, fontB);
  if (m_bHasText) Fit();
  Paint();
}

void CCStatic::SetColors(COLORREF backColor, COLORREF textColor) {
  m_clrBack = backColor;
  m_clrText = textColor;
  Paint();
}

void CCStatic::SetAlignment(int placement) {
  m_nPlacement = placement;
  Paint();
}

void CCStatic::SetPicture(CCImage* picture) {
  m_pPicture = picture;
  Paint();
}

void CCStatic::OnPaint() {
  CWnd::OnPaint();  // validates the window
  Paint();
}

// Draws the whole client area through a client DC, not just the invalid part, so the setters can
// call it at once, outside WM_PAINT.
void CCStatic::Paint() {
  if (!GetSafeHwnd()) return;
  CClientDC clientDc(this);
  HDC dc = clientDc.GetSafeHdc();
  if (!dc) return;
  CRect c;
  GetClientRect(&c);
  // A picture takes the place of the background fill, so m_clrBack is not used while one is set.
  if (m_pPicture) {
    m_pPicture->Draw(dc, 0, 0, 0, 0, 0, 0, SRCCOPY);
  } else {
    HBRUSH brush = ::CreateSolidBrush(m_clrBack);
    if (brush) {
      ::FillRect(dc, &c, brush);
      ::DeleteObject(brush);
    }
  }
  ::SetBkMode(dc, TRANSPARENT);
  if (!m_bHasText) return;

  int startX;
  if (m_nPlacement == kCentre)
    startX = c.left + (c.Width() - m_nTextWidth) / 2;
  else if (m_nPlacement == kLeft)
    startX = c.left + 3;
  else
    startX = c.right - m_nTextWidth - 3;

  int run = m_nLanguage;
  const bool english = m_nLanguage == kEnglish;
  CCFontInfo font;
  Allocate(run, &font);
  // An English text starts at its left edge and moves right; any other starts at its right edge
  // and moves left. Centred in a client width of 200, a text 80 wide has startX 60, so the pen
  // starts at 60 or at 140.
  int x = english ? startX : startX + m_nTextWidth;
  HGDIOBJ oldFont = font.pFont ? ::SelectObject(dc, font.pFont->GetSafeHandle()) : nullptr;
  ::SetTextColor(dc, m_clrText);
  const int y0 = c.top + (c.Height() - font.nHeight) / 2;
  const int s0 = font.nSize;
  int y = y0;
  for (size_t i = 0; i < m_text.size() && m_text[i] != 0; ++i) {
    BYTE ch = static_cast<BYTE>(m_text[i]);
    if (ch == kRunSwitch) {
      run = SwitchRun(run);
      font = CCFontInfo();
      Allocate(run, &font);
      if (font.pFont) {
        HGDIOBJ previous = ::SelectObject(dc, font.pFont->GetSafeHandle());
        // If the first font could not be had, the DC's original font is first seen here; it must
        // be kept so that it can be selected back at the end.
        if (!oldFont) oldFont = previous;
      }
      // Shifts a run by the difference in font size: after a first font of size 16, a run of size
      // 12 is drawn 4 lower. Counting from y0 and not from y keeps repeated switches from adding
      // up.
      y = y0 + s0 - font.nSize;
      continue;
    }
    const int advance = font.CharWidth(ch);
    const char one = static_cast<char>(ch);
    if (run == kEnglish && english) {
      ::TextOutA(dc, x, y, &one, 1);
      x += advance;
    } else if (run != kEnglish && run == m_nLanguage) {
      // TextOutA takes the left edge of the character, so going leftwards the pen moves before
      // drawing: from 140, a character 7 wide is drawn at 133.
      x -= advance;
      ::TextOutA(dc, x, y, &one, 1);
    } else if (run == kEnglish) {
      // An English run inside a Persian-script text: laid right to left in
      // storage order.
      x -= advance;
      ::TextOutA(dc, x, y, &one, 1);
    } else {
      // A Persian-script run inside a text of another language: shown as it
      // is stored, left to right, so nothing the user typed goes missing.
      ::TextOutA(dc, x, y, &one, 1);
      x += advance;
    }
  }
  if (oldFont) ::SelectObject(dc, oldFont);
}

LRESULT CCStatic::OnAttachItem(WPARAM, LPARAM lParam) {
  const CCStaticAttr* attr = reinterpret_cast<const CCStaticAttr*>(lParam);
  if (!attr) {
    REPORT_ERROR("static label: attach without settings");
    return 0;
  }
  // The settings are copied below, but GetAttr hands out this pointer until the detach, so they
  // must live that long.
  m_pAttr = attr;
  m_pPicture = attr->pPicture;
  m_clrBack = attr->clrBack;
  m_clrText = attr->clrText;
  m_nLanguage = attr->nLanguage;
  m_nPlacement = attr->nPlacement;
  m_nPersianFont = attr->nPersianFont;
  m_nEnglishFont = attr->nEnglishFont;
  m_bHasText = attr->bHasText;
  m_text = attr->bHasText ? attr->text : "";
  const CRect& rect = attr->rect;
  // The window gets its final size before Fit, which measures the client area.
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  if (m_bHasText) Fit();
  return 0;
}

LRESULT CCStatic::OnDetachItem(WPARAM, LPARAM) {
  // The fitted text is not written back to the settings. Colours and fonts stay as they are, since
  // the next attach overwrites them.
  m_bHasText = false;
  m_text.clear();
  m_pPicture = nullptr;
  m_pAttr = nullptr;
  return 0;
}
