#include "lib/converters/ccmlscnv.h"

#include <cstring>

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccmlsmap.h"

namespace {

const BYTE kPersianCell = 0x41;
const BYTE kLatinCell = 0x40;
const BYTE kWithDiacritic = 0x81;
const BYTE kDiacriticCell = 0x01;
const BYTE kLineEnd = 0x80;
const BYTE kSeparator = 0xF9;
const BYTE kParagraphEnd = 0xB1;
const BYTE kLam = 0xF1;
const BYTE kLamAlef = 0xF0;
const BYTE kHamza = 0x84;
const BYTE kShadda = 0x16;
const BYTE kKasra = 0x02;

constexpr BYTE kErab[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C,
                          0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0};
constexpr CCByteSet kErabSet(kErab);
constexpr BYTE kMlsErab[] = {0x08, 0x18, 0x10, 0x50, 0x54, 0x04, 0x14, 0x0C, 0x30,
                             0x40, 0x38, 0x1C, 0x2C, 0x3C, 0x34, 0x1C, 0x20};
// Letter forms that do not join the next letter: a separator cell keeps the
// letter after one apart from it.
constexpr BYTE kUnjoined[] = {0x8A, 0x8B, 0x8D, 0x8F, 0x91, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0xA3,
                              0xA5, 0xA7, 0xA9, 0xAD, 0xAE, 0xE3, 0xE4, 0xE7, 0xE9, 0xEB, 0xED,
                              0xEF, 0xF2, 0xF4, 0xF6, 0xF7, 0xFA, 0xFB, 0xFC, 0xFD, 0};
constexpr CCByteSet kUnjoinedSet(kUnjoined);
// Space, punctuation and signs: no separator is needed before them.
constexpr BYTE kSeparators[] = {0x19, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x28, 0x29, 0x2A,
                                0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0};
constexpr CCByteSet kSeparatorSet(kSeparators);
constexpr BYTE kAlefsAfterLam[] = {0x81, 0x86, 0x88, 0};
constexpr CCByteSet kAlefsAfterLamSet(kAlefsAfterLam);
constexpr BYTE kLamAlefs[] = {0xA1, 0x42, 0x41};
constexpr BYTE kHamzaVowels[] = {0x01, 0x17, 0x02, 0x03, 0};
constexpr CCByteSet kHamzaVowelSet(kHamzaVowels);
constexpr BYTE kHamzaWithVowel[] = {0x9E, 0x9F, 0xAA, 0xAB};

bool IsLatinLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool EndsRun(BYTE c) { return c == 0 || c == '\r' || c == '\n' || c >= 0x7F; }
// In these tests the end of the text counts as a member of every set.
bool InOrEnd(const CCByteSet& set, BYTE c) { return c == 0 || set.Has(c); }
bool IsLatinCellByte(BYTE c) { return c == 0x2F || (c >= 0x3F && c <= 0x7F) || (c >= 0xB0 && c <= 0xE1); }

// Two bytes a run byte and the NUL must fit the work buffer, and a waiting
// run that is written before the cells of the next position (six at most).
const size_t kRunLimit = (CONV_OUT_SIZE - 1 - 6) / 2;

size_t WriteLatinCells(const char* bytes, size_t count, char* out) {
  for (size_t i = 0; i < count; ++i) {
    out[2 * i] = bytes[i];
    out[2 * i + 1] = (char)kLatinCell;
  }
  out[2 * count] = '\0';
  return 2 * count;
}

// A run that an earlier chunk left waiting, written as it stands when the
// next chunk does not go on with a Latin letter.
size_t FlushPendingRun(char* out) {
  const size_t pending = strnlen(g_szConvRun, kRunLimit);
  const size_t n = WriteLatinCells(g_szConvRun, pending, out);
  g_szConvRun[0] = '\0';
  return n;
}

int LatinRun(const BYTE* pc, char* out) {
  size_t pending = strnlen(g_szConvRun, kRunLimit - 1);
  g_szConvRun[pending] = '\0';
  size_t taken = 0;
  while (pending + taken < kRunLimit && !EndsRun(pc[taken])) ++taken;
  if (pc[taken] == 0 && !g_bConvFinal && pending + taken < kRunLimit - 1) {
    std::memcpy(g_szConvRun + pending, pc, taken);
    g_szConvRun[pending + taken] = '\0';
    out[0] = '\0';
    return (int)taken;
  }
  size_t kept = taken;
  while (kept > 1 && !IsLatinLetter(pc[kept - 1])) --kept;  // the start byte is a letter
  std::memcpy(g_szConvRun + pending, pc, kept);
  WriteLatinCells(g_szConvRun, pending + kept, out);
  g_szConvRun[0] = '\0';
  return (int)kept;
}

int Convert44(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out) {
  const BYTE* map = g_abMlsMap44;
  const BYTE c = *pc;
  if (IsLatinLetter(c)) return LatinRun(pc, out);
  if (kErabSet.Has(c) && InOrEnd(kErabSet, prev1)) return PutConvOut(out, 1, 0);
  if (c == '\r' && next1 == '\n') return PutConvOut(out, 2, kLineEnd, IsLatinLetter(prev1) ? kLatinCell : kPersianCell);
  if (c == kParagraphEnd) return PutConvOut(out, 1, kLineEnd, IsLatinLetter(prev1) ? kLatinCell : kPersianCell);
  if (IsLatinCellByte(c)) return PutConvOut(out, 1, c, kLatinCell);
  if (kUnjoinedSet.Has(c) &&
      ((!InOrEnd(kErabSet, next1) && !InOrEnd(kSeparatorSet, next1)) ||
       (InOrEnd(kErabSet, next1) && !InOrEnd(kSeparatorSet, next2)))) {
    // Every letter form has a character byte, so each cell below is whole.
    const int j = kErabSet.IndexOf(next1);
    if (j >= 0) {
      const BYTE cells[] = {map[c], kWithDiacritic, kDiacriticCell, kMlsErab[j], kSeparator, kPersianCell};
      WriteConvOut(out, cells, 6);
      return 2;
    }
    return PutConvOut(out, 1, map[c], kPersianCell, kSeparator, kPersianCell);
  }
  int j = kAlefsAfterLamSet.IndexOf(next1);
  if (c == kLam && j >= 0) {
    const int k = kErabSet.IndexOf(next2);
    if (k >= 0) return PutConvOut(out, 3, kLamAlefs[j], kWithDiacritic, kDiacriticCell, kMlsErab[k]);
    return PutConvOut(out, 2, kLamAlefs[j], kPersianCell);
  }
  // L's one-byte Lam-Alef: the Lam cell and the Alef cell.
  if (c == kLamAlef) return PutConvOut(out, 1, map[kLam], kPersianCell, map[0x82], kPersianCell);
  j = kHamzaVowelSet.IndexOf(next1);
  if (c == kHamza && j >= 0) return PutConvOut(out, 2, kHamzaWithVowel[j], kPersianCell);
  j = kErabSet.IndexOf(c);
  if (j >= 0) {
    if ((c == kKasra && next1 == kShadda) || (c == kShadda && next1 == kKasra))
      return PutConvOut(out, 2, kWithDiacritic, kDiacriticCell, 0x40);
    if (c == kShadda && kErabSet.Has(next1)) return PutConvOut(out, 2, kWithDiacritic, kDiacriticCell, 0x30);
    return PutConvOut(out, kErabSet.Has(next1) ? 2 : 1, kWithDiacritic, kDiacriticCell, kMlsErab[j]);
  }
  if (!map[c]) return PutConvOut(out, 1, 0);  // removed: no cell at all
  if (kErabSet.Has(next1)) return PutConvOut(out, 1, map[c]);  // the diacritic supplies 81
  return PutConvOut(out, 1, map[c], kPersianCell);
}

}  // namespace

int ConvertCode44(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out) {
  if (g_szConvRun[0] && !IsLatinLetter(*pc)) {
    const size_t n = FlushPendingRun(out);
    return Convert44(prev1, pc, next1, next2, out + n);
  }
  return Convert44(prev1, pc, next1, next2, out);
}

void ReverseText(char* text) {
  if (!text) return;
  size_t length = std::strlen(text);
  for (size_t i = 0; i + 1 < length; ++i, --length) {
    const char t = text[i];
    text[i] = text[length - 1];
    text[length - 1] = t;
  }
}
