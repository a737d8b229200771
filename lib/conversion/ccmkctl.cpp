#include "lib/conversion/ccmkctl.h"

#include <cstring>

// E appears twice in the markup's letter table; its first entry (2 bytes) counts.
const char g_szMarkupControlLetters[] = "LRrCFEsJqYwZzDSKAtiPGQTHOynIjN0123456789mpfehgMkxBWbclaX";

namespace {

int BaseLength(BYTE letter) {
  if (letter == 0) return 0;
  if (std::strchr("LRrCFEsJqYwZz", letter)) return 2;
  if (std::strchr("DSKAtiPGQTHOyn", letter)) return 3;
  if (std::strchr("IjN0123456789", letter)) return 4;
  if (std::strchr("mpfehg", letter)) return 5;
  if (std::strchr("Mkx", letter)) return 6;
  if (letter == 'B') return 7;
  if (letter == 'W') return 9;
  if (std::strchr("bclaX", letter)) return 10;
  return 0;
}

}  // namespace

namespace {

struct LetterTable {
  LetterTable() {
    for (int c = 0; c < 256; ++c) length[c] = (BYTE)BaseLength((BYTE)c);
  }
  BYTE length[256];
};
const LetterTable kLetters;

}  // namespace

bool IsMarkupControlLetter(BYTE letter) { return kLetters.length[letter] != 0; }

int MarkupControlLength(const BYTE* text, size_t available) {
  if (!text || available < 2 || text[0] != '\\') return 0;
  int length = kLetters.length[text[1]];
  if (length == 0) return 0;
  // A backslash among the parameter bytes writes one byte as a character
  // code; the scan goes on after it, over the code's digits too.
  for (int i = 2; i < length && (size_t)i < available && text[i] != 0; ++i)
    if (text[i] == '\\') length += 3;
  size_t end = 0;
  while (end < (size_t)length && end < available && (end < 2 || text[end] != 0)) ++end;
  return (int)end;
}
