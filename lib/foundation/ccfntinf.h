// The font record that every drawing control embeds and the font manager
// fills: the font object and its width table (both owned by the manager's
// cache), the face row's metrics, and a code range that the right alignment
// of list items leaves out of its width sums. Measuring on a filled record
// needs no font manager, so lists and collections measure here.
#pragma once

#include "platform/portable/wintypes.h"

class CFont;

struct CCFontInfo {
  int nUnused = 0;
  int* pWidths = nullptr;  // 256 advance widths, or null until filled
  int nSize = 0;           // top of the character cell to the baseline
  // Codes PadToWidth leaves out; 0..0 excludes nothing a text can hold.
  int nRangeFirst = 0;
  int nRangeLast = 0;
  int nFontNumber = 0;
  int nHeight = 0;
  int nOverhangA = 0;
  int nOverhangB = 0;
  CFont* pFont = nullptr;

  // Advance of one code less both overhang terms; 0 for an unfilled record.
  int CharWidth(BYTE ch) const { return pWidths != nullptr ? pWidths[ch] - nOverhangA - nOverhangB : 0; }

  // How many advancing bytes of a plain text fit nMaxWidth, and their width;
  // codes that take no advance in the font (for nLanguage) are passed over.
  void FitText(int nMaxWidth, const char* pszText, int nLanguage, int* pnCount, int* pnWidth) const;

  // The text after as many blanks as bring its end to nWidth. The result
  // always fits the buffer: when the padded text would not, the text is cut
  // (an assertion reports it).
  char* PadToWidth(int nWidth, const char* pszText, char* pszBuffer, int nBufferSize) const;
};
