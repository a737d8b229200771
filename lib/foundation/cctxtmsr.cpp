#include "lib/foundation/cctxtmsr.h"

#include "lib/foundation/ccfacetb.h"

int CCTextMeasure::GetMarkupWidth(const char* pszText, const CCFontInfo& info, int nLanguage) {
  m_reader.SetText(pszText != nullptr ? pszText : "");
  int sum = 0;
  CCFormatInfo token;
  for (;;) {
    const char* read = m_reader.ReadToken(token);
    if (read == nullptr) break;
    if (token.nCode != 0) continue;
    BYTE ch = static_cast<BYTE>(token.p1);
    // A code 0 ends the text (an escape whose low byte is 0 too); a format
    // letter the reader does not know leaves a cleared record pointing at
    // its backslash, which is skipped like any format.
    if (ch == 0) {
      if (*read == '\\') continue;
      break;
    }
    if (CCFaceTable::IsZeroWidthChar(ch, info.nFontNumber, nLanguage)) continue;
    sum += info.CharWidth(ch);
  }
  return sum;
}
