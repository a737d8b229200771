/*
 * Measures plain text with the width table of one font record, either to count what fits a width
 * or to add blanks that push the text's end towards a width.
 */
#include "lib/foundation/ccfntinf.h"

#include <cstring>

#include "lib/foundation/ccfacetb.h"
#include "platform/portable/diag.h"

void CCFontInfo::FitText(int nMaxWidth, const char* pszText, int nLanguage, int* pnCount, int* pnWidth) const {
  int count = 0, width = 0, last = 0;
  const BYTE* p = reinterpret_cast<const BYTE*>(pszText != nullptr ? pszText : "");
  for (; *p != 0 && width < nMaxWidth; ++p) {
    if (CCFaceTable::IsZeroWidthChar(*p, nFontNumber, nLanguage)) continue;
    last = CharWidth(*p);
    width += last;
    ++count;
  }
  // With a limit of 25 and codes 10 wide the loop ends at 30, so the width falls back to 20 and
  // the count to 2.
  if (width > nMaxWidth) {
    // the character that crossed the limit does not fit
    width -= last;
    if (count > 0) --count;
  }
  if (pnCount != nullptr) *pnCount = count;
  if (pnWidth != nullptr) *pnWidth = width;
}

char* CCFontInfo::PadToWidth(int nWidth, const char* pszText, char* pszBuffer, int nBufferSize) const {
  if (pszBuffer == nullptr || nBufferSize <= 0) {
    REPORT_ERROR("Font Error : no buffer to pad the text into");
    return pszBuffer;
  }
  const char* text = pszText != nullptr ? pszText : "";
  int length = static_cast<int>(strlen(text));
  int sum = 0;
  for (const BYTE* p = reinterpret_cast<const BYTE*>(text); *p != 0; ++p) {
    bool excluded = *p >= nRangeFirst && *p <= nRangeLast;
    if (!excluded) sum += CharWidth(*p);
  }
  int blank = pWidths != nullptr ? pWidths[32] : 0;
  // Only whole blanks are added: width 100, sum 70 and blanks of 8 give 3.
  int pad = blank > 0 ? (nWidth - sum) / blank : 0;
  if (pad < 0) pad = 0;
  if (pad + length + 1 > nBufferSize) {
    ASSERT(pad + length + 1 <= nBufferSize);
    // Blanks give way before text: 8 characters in a buffer of 10 keep 1 blank.
    pad = nBufferSize - 1 - length;
    if (pad < 0) pad = 0;
    if (length > nBufferSize - 1) length = nBufferSize - 1;
  }
  // The text may be the buffer's own tail only when nothing is padded.
  memmove(pszBuffer + pad, text, static_cast<size_t>(length));
  // Blanks written before the move could overwrite a text that overlaps the buffer.
  memset(pszBuffer, ' ', static_cast<size_t>(pad));
  pszBuffer[pad + length] = '\0';
  return pszBuffer;
}
