#include "lib/converters/cctlxcnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/cctlxmap.h"

namespace {

const BYTE kParagraphEnd = 0xB1;
const BYTE kLam = 0xF1;

constexpr BYTE kErab[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C,
                          0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0};
constexpr CCByteSet kErabSet(kErab);
// L's letter forms that join the letter after them.
constexpr BYTE kJoiners[] = {0x8C, 0x8E, 0x90, 0x92, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0xA4,
                             0xA6, 0xA8, 0xAA, 0xAB, 0xAC, 0xAF, 0xE2, 0xE5, 0xE6, 0xE8,
                             0xEA, 0xEC, 0xEE, 0xF1, 0xF3, 0xF5, 0xF8, 0xFE, 0};
constexpr CCByteSet kJoinerSet(kJoiners);

// L's Heh forms and Teh Marbuta, and the joined form each member writes.
constexpr BYTE kHeh[] = {0xF8, 0xF6, 0xF7, 0x93, 0};
constexpr CCByteSet kHehSet(kHeh);
constexpr BYTE kJoinedHeh51[] = {0xF9, 0xF8, 0xF8, 0xF8};
constexpr BYTE kJoinedHeh45[] = {0xF8, 0xFA, 0xFA, 0xB5};
constexpr BYTE kJoinedHeh43[] = {0xF5, 0xF4, 0xF4, 0xF8};
constexpr BYTE kJoinedHeh40[] = {0xF7, 0xF6, 0xF6, 0x92};

// The forms written with a separate tail, and their tail bytes.
constexpr BYTE kTailed[] = {0x8D, 0x8F, 0x91, 0x94, 0xA3, 0xA5, 0xA7, 0xA9, 0xE7, 0xEB, 0xED, 0};
constexpr CCByteSet kTailedSet(kTailed);
constexpr BYTE kTail51[] = {0x90, 0x90, 0x90, 0x90, 0xA0, 0xA0, 0xA0, 0xA0, 0x90, 0x90, 0x90};
constexpr BYTE kTail45[] = {0x8E, 0x8E, 0x8E, 0x8E, 0x8F, 0x8F, 0x8F, 0x8F, 0x8E, 0x8E, 0x8E};
constexpr BYTE kTail43[] = {0xD2, 0xD2, 0xD2, 0xD2, 0xD3, 0xD3, 0xD3, 0xD3, 0xD2, 0xD2, 0xD2};
// Type 40 tails the hyphen as well; its Kaf and Gaf take no tail.
constexpr BYTE kTailed40[] = {0x8D, 0x8F, 0x2D, 0x91, 0x94, 0xA3, 0xA5, 0xA7, 0xA9, 0xE7, 0xEB, 0xED, 0};
constexpr CCByteSet kTailed40Set(kTailed40);
constexpr BYTE kTail40[] = {0xD2, 0xD2, 0xD2, 0xD2, 0xD3, 0xD3, 0xD3, 0xD3, 0xD2, 0xD2, 0, 0};

constexpr BYTE kAlefs45[] = {0x86, 0x81, 0x88, 0};
constexpr CCByteSet kAlefs45Set(kAlefs45);
constexpr BYTE kLamAlef45[] = {0xB8, 0xB9, 0xC1};
constexpr BYTE kAlefs40[] = {0x88, 0x81, 0x86, 0};
constexpr CCByteSet kAlefs40Set(kAlefs40);
constexpr BYTE kVowels40[] = {0x01, 0x03, 0};
constexpr CCByteSet kVowels40Set(kVowels40);
constexpr BYTE kLamAlefVowel40[] = {0xED, 0xEF};

// Heh takes its joined form after a letter that joins on, also with a
// diacritic between them. withDiacritics: the member's joiner set holds the
// diacritics too, so two of them may stand between.
bool HehJoins(BYTE prev2, BYTE prev1, bool withDiacritics) {
  auto joiner = [withDiacritics](BYTE b) {
    return kJoinerSet.Has(b) || (withDiacritics && kErabSet.Has(b));
  };
  if (joiner(prev1) && !kErabSet.Has(prev1)) return true;
  return kErabSet.Has(prev1) && prev2 != 0 && joiner(prev2);
}

// Steps shared by 51, 45 and 43 before their own rules: diacritics dropped,
// the paragraph end, Heh. Returns 0 when none applies.
int CommonSteps(BYTE prev2, BYTE prev1, BYTE c, const BYTE* joinedHeh, bool withDiacritics,
                char* out) {
  if (kErabSet.Has(c)) return PutConvOut(out, 1, 0);
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  const int j = kHehSet.IndexOf(c);
  if (j >= 0 && HehJoins(prev2, prev1, withDiacritics)) return PutConvOut(out, 1, joinedHeh[j]);
  return 0;
}

int TailOrMap(const BYTE* map, const BYTE* tails, BYTE c, char* out) {
  const int j = kTailedSet.IndexOf(c);
  if (j >= 0) return PutConvOut(out, 1, map[c], tails[j]);
  return PutConvOut(out, 1, map[c]);
}

}  // namespace

int ConvertCode51(BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, char* out) {
  const BYTE c = *pc;
  if (int used = CommonSteps(prev2, prev1, c, kJoinedHeh51, false, out)) return used;
  // Alef with Fathatan: one glyph; the Fathatan is dropped at its own place.
  if (c == 0x82 && next1 == 0x06) return PutConvOut(out, 1, 0x8A);
  return TailOrMap(g_abTailExportMap51, kTail51, c, out);
}

int ConvertCode45(BYTE prev2, BYTE prev1, BYTE c, BYTE next1, char* out) {
  if (int used = CommonSteps(prev2, prev1, c, kJoinedHeh45, false, out)) return used;
  const int j = kAlefs45Set.IndexOf(next1);
  if (c == kLam && j >= 0) return PutConvOut(out, 2, kLamAlef45[j]);
  return TailOrMap(g_abTailExportMap45, kTail45, c, out);
}

int ConvertCode43(BYTE prev2, BYTE prev1, BYTE c, char* out) {
  if (int used = CommonSteps(prev2, prev1, c, kJoinedHeh43, true, out)) return used;
  return TailOrMap(g_abTailExportMap43, kTail43, c, out);
}

int ConvertCode42(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, char* out) {
  if (kErabSet.Has(c)) return PutConvOut(out, 1, 0);
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  if (c == 0xF8 && (kJoinerSet.Has(prev1) || (kErabSet.Has(prev1) && kJoinerSet.Has(prev2)) ||
                    (kErabSet.Has(prev2) && kJoinerSet.Has(prev3))))
    return PutConvOut(out, 1, 0xFA);
  return PutConvOut(out, 1, g_abTailExportMap42[c]);
}

int ConvertCode40(BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, char* out) {
  const BYTE* map = g_abTailExportMap40;
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  if (c == 0x04 || c == 0x05) return PutConvOut(out, 1, 0);
  int j = kHehSet.IndexOf(c);
  if (j >= 0 && HehJoins(prev2, prev1, true)) return PutConvOut(out, 1, kJoinedHeh40[j]);
  j = kAlefs40Set.IndexOf(next1);
  if (c == kLam && j == 0) return PutConvOut(out, next2 == 0x02 ? 3 : 2, 0xEE);
  if (c == kLam && j == 1) return PutConvOut(out, 2, 0xEB);
  if (c == kLam && j == 2) {
    const int k = kVowels40Set.IndexOf(next2);
    if (k >= 0) return PutConvOut(out, 3, kLamAlefVowel40[k]);
    return PutConvOut(out, 2, 0xEC);
  }
  j = kTailed40Set.IndexOf(c);
  if (j >= 0) return PutConvOut(out, 1, map[c], kTail40[j]);
  return PutConvOut(out, 1, map[c]);
}
