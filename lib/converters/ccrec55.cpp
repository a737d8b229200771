/*
 * Converts one position of library-code text into the document's glyph code, picking glyphs from
 * up to two neighbours on each side. ConvertDocRun55 hands a Latin letter, digit or square or
 * curly bracket to GatherLatinRunReversed; other bytes pass a chain of special cases before the
 * joined map and then the plain map. The first rule that matches decides, so the order of the
 * tests is part of the result. Nothing is remembered between calls: the caller advances by the
 * returned count and passes neighbours as input bytes, with 0 outside the text.
 */
#include "lib/converters/ccrec55.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccfrmmap.h"
#include "lib/converters/ccltnrun.h"

namespace {

constexpr BYTE kErab[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C,
                          0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0};
constexpr CCByteSet kErabSet(kErab);
constexpr BYTE kJoinsNext[] = {0x8C, 0x8E, 0x90, 0x92, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0xA4,
                               0xA6, 0xA8, 0xAA, 0xAB, 0xAC, 0xAF, 0xE2, 0xE5, 0xE6, 0xE8,
                               0xEA, 0xEC, 0xEE, 0xF1, 0xF3, 0xF5, 0xF8, 0xFE, 0};
constexpr CCByteSet kJoinsNextSet(kJoinsNext);
// The list comes to 65 codes and a NUL, which must stay within its 80 bytes.
constexpr CCByteSet kTakesJoinSet = [] {
  BYTE list[80] = {0x81, 0x83, 0x86, 0x88, 0x89};
  int n = 5;
  for (int b = 0x8B; b <= 0xAC; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xAE, 0xE2, 0xE4}) list[n++] = b;
  for (int b = 0xE6; b <= 0xF9; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xFC, 0xFD, 0xFE}) list[n++] = b;
  list[n] = 0;
  return CCByteSet(list);
}();
constexpr BYTE kAlefsAfterLam[] = {0x81, 0x86, 0x88, 0};
constexpr CCByteSet kAlefsAfterLamSet(kAlefsAfterLam);
constexpr BYTE kAlefGlyphs[] = {0xD0, 0xD1, 0xE1};
constexpr BYTE kWithHamza[] = {0x87, 0x88, 0x8A, 0x8B, 0xFB, 0xFD, 0};
constexpr CCByteSet kWithHamzaSet(kWithHamza);
constexpr BYTE kHamzaMarks[] = {0xE1, 0xE1, 0xD1, 0xD1, 0xE3, 0xE3};
constexpr BYTE kLamAlefs[] = {0x82, 0x83, 0xF0, 0};
constexpr CCByteSet kLamAlefSet(kLamAlefs);
constexpr BYTE kWithFathatan[] = {0x47, 0x48, 0x48, 0x48, 0xC1, 0xC2};
constexpr BYTE kTahZah[] = {0xAB, 0xAC, 0};
constexpr CCByteSet kTahZahSet(kTahZah);
constexpr BYTE kTahZahForms[] = {0x85, 0x86, 0x87, 0x89, 0x8A, 0x8B};
const BYTE kLam = 0xF1;
const BYTE kShadda = 0xD8;

// Here the byte 0 (before the start or after the end) belongs to every set.
bool In(const CCByteSet& set, BYTE b) { return b == 0 || set.Has(b); }

bool StartsRun(BYTE c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '[' ||
         c == ']' || c == '{' || c == '}';
}

}  // namespace

int ConvertDocRun55(BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out) {
  const BYTE c = *pc;
  const BYTE* map = g_abRecordMap55;
  if (StartsRun(c)) return GatherLatinRunReversed(pc, out, map, " (");
  // Whether the letter before joins this one, and the letter after takes the join.
  const bool before = (In(kJoinsNextSet, prev1) && !In(kErabSet, prev1)) ||
                      (In(kErabSet, prev1) && In(kJoinsNextSet, prev2));
  // At the start of the file both previous bytes are 0, so before is true; beforeLetter rules that
  // case out.
  const bool beforeLetter = before && prev1 != 0;
  const bool after = (In(kTakesJoinSet, next1) && !In(kErabSet, next1)) ||
                     (In(kErabSet, next1) && In(kTakesJoinSet, next2));
  if (c == 0xB1) return PutConvOut(out, 1, '\r', '\n');
  if (c == '\r' && next1 == '\n') return PutConvOut(out, 2, '\r', '\n');
  if (c == 0x0E || c == 0x14) return PutConvOut(out, 1, kShadda, map[c]);
  if (c == 0x12) return PutConvOut(out, 1, kShadda, 0xD7);
  if (c == kLam && kAlefsAfterLamSet.Has(next1))
    return PutConvOut(out, 2, before ? 0xC0 : 0xBF, kAlefGlyphs[kAlefsAfterLamSet.IndexOf(next1)]);
  // The mark keeps its place between lam and alef, followed by 0xE4, and all three input bytes are
  // used.
  if (c == kLam && kErabSet.Has(next1) && kAlefsAfterLamSet.Has(next2))
    return PutConvOut(out, 3, before ? 0xC0 : 0xBF, map[next1], 0xE4, kAlefGlyphs[kAlefsAfterLamSet.IndexOf(next2)]);
  // Lam, lam, shadda and heh after a lam: the word Allah, in place of the
  // lam before (the whole-file converter takes that glyph back).
  if (prev1 == kLam && c == kLam && next1 == 0x12 && next2 == 0xF6) return PutConvOut(out, 3, 0x26);
  if (kWithHamzaSet.Has(c)) return PutConvOut(out, 1, map[c], kHamzaMarks[kWithHamzaSet.IndexOf(c)]);
  // Each letter has an unjoined and a joined glyph: 0xF0 before 0x06 gives entry 4 (0xC1), or
  // entry 5 (0xC2) when before is true. The 0x06 is used up too.
  if (kLamAlefSet.Has(c) && next1 == 0x06)
    return PutConvOut(out, 2, kWithFathatan[2 * kLamAlefSet.IndexOf(c) + (before ? 1 : 0)]);
  const int tahZah = kTahZahSet.IndexOf(c);
  if (tahZah >= 0 && (after || beforeLetter)) {
    // The three forms are joined to the letter before, to both sides, and to the letter after:
    // 0xAC between two joining letters takes entry 3 + 1, 0x8A. With no join on either side the
    // plain map below applies.
    const int form = after && beforeLetter ? 1 : after ? 2 : 0;
    return PutConvOut(out, 1, kTahZahForms[3 * tahZah + form]);
  }
  // An entry 0 in the joined map means the letter has no separate joined glyph.
  if (beforeLetter && g_abRecordJoined55[c]) return PutConvOut(out, 1, g_abRecordJoined55[c]);
  return PutConvOut(out, 1, map[c]);
}
