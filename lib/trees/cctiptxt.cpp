/*
 * Lays out and paints one line of marked-up tip text, a character at a time. Measuring and drawing
 * share the same walk, so their widths agree: Run goes through the tokens and paints only when it
 * is given a box. A text that must end at the right edge is measured first and then walked again
 * from the computed start. The font in dc is put back at the end; the text colour and background
 * mode that Draw sets stay.
 */
#include "lib/trees/cctiptxt.h"

#include <algorithm>

#include "lib/foundation/ccfntman.h"

namespace {
const int kEnglish = 2;
const int kLanguageToken = 'G';
const int kFontToken = 'T';
const int kColourToken = 'f';

// The advance of one code in a font; a font the manager did not fill is
// measured in the context's own.
int AdvanceOf(HDC dc, const CCFontInfo& font, BYTE ch) {
  // The fallback measures with whatever font dc holds, so the font must be selected before this is
  // called.
  if (font.pWidths != nullptr) return font.CharWidth(ch);
  const char text[1] = {char(ch)};
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(dc, text, 1, &size);
  return size.cx;
}

int HeightOf(HDC dc, const CCFontInfo& font) {
  if (font.pWidths != nullptr && font.nHeight > 0) return font.nHeight;
  TEXTMETRICA metrics = {};
  return ::GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : 0;
}

void Select(HDC dc, const CCFontInfo& font) {
  if (font.pFont != nullptr && font.pFont->GetSafeHandle() != nullptr) ::SelectObject(dc, font.pFont->GetSafeHandle());
}
}  // namespace

void CCTipText::SetFont(short fontNumber, int language) {
  m_nFontNumber = fontNumber;
  m_nLanguage = language;
}

// The result goes into a local first, so a refusal leaves the caller's font as it was. The number
// is -1 until SetFont is called, and that is refused here.
bool CCTipText::LookUp(int fontNumber, int language, CCFontInfo* info) {
  if (g_pFontManager == nullptr || fontNumber < 0) return false;
  CCFontInfo found;
  if (!g_pFontManager->AllocateFont(fontNumber, &found, false, language) || found.pFont == nullptr) return false;
  *info = found;
  return true;
}

CSize CCTipText::Measure(HDC dc, const char* text) { return Run(dc, text, 0, 0, nullptr); }

CSize CCTipText::Draw(HDC dc, const char* text, const RECT& box, COLORREF colour) {
  ::SetTextColor(dc, colour);
  ::SetBkMode(dc, TRANSPARENT);
  int x = box.left;
  // With box.right 200 and a text 60 wide the drawing starts at 140. Measuring passes no box, so
  // its colour tokens change nothing in dc.
  if (m_nLanguage != kEnglish) x = box.right - Measure(dc, text).cx;
  return Run(dc, text, x, box.top, &box);
}

CSize CCTipText::Run(HDC dc, const char* text, int x, int y, const RECT* box) {
  if (text == nullptr || dc == nullptr) return CSize(0, 0);
  const HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
  CCFontInfo english, persian;
  LookUp(m_nFontNumber, kEnglish, &english);
  // A view in language 2 still needs a second face for language tokens, and takes language 0's.
  LookUp(m_nFontNumber, m_nLanguage == kEnglish ? 0 : m_nLanguage, &persian);
  int language = m_nLanguage;
  CCFontInfo font = language == kEnglish ? english : persian;
  Select(dc, font);
  const int start = x;
  int height = HeightOf(dc, font);
  m_reader.SetText(text);
  for (;;) {
    CCFormatInfo token;
    m_reader.ReadToken(token);
    if (token.nCode == 0) {
      const BYTE ch = BYTE(token.p1);
      if (ch == 0) break;
      const int advance = AdvanceOf(dc, font, ch);
      if (box != nullptr) {
        const char one[1] = {char(ch)};
        ::ExtTextOutA(dc, x, y, ETO_CLIPPED, box, one, 1, nullptr);
      }
      x += advance;
      continue;
    }
    switch (token.chLetter) {
      case kColourToken:
        if (box != nullptr) ::SetTextColor(dc, RGB(token.p1 & 0xFF, token.p2 & 0xFF, token.p3 & 0xFF));
        break;
      case kLanguageToken:
        language = token.p1;
        font = language == kEnglish ? english : persian;
        Select(dc, font);
        // The height only grows: faces 14 and 18 high give 18, whichever comes first.
        height = std::max(height, HeightOf(dc, font));
        break;
      case kFontToken: {
        // A font the manager refuses (it reports why) leaves the tip in the
        // font it had.
        CCFontInfo other;
        if (LookUp(token.p1 & 0xFF, language, &other)) {
          // This font holds until the next language token, which returns to the row font's own
          // face.
          font = other;
          Select(dc, font);
          height = std::max(height, HeightOf(dc, font));
        }
        break;
      }
      default:
        break;
    }
  }
  ::SelectObject(dc, oldFont);
  return CSize(x - start, height);
}
