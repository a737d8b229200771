/*
 * Turns a byte of glyph code, with up to two bytes of look-ahead, into the target code, so that a
 * letter and the separate mark or tail after it can come out as one joined byte. Each converter
 * tries its special cases first and ends at its byte map. The value it returns tells how many
 * input bytes it used up, 2 when the byte after went into the result. Sets and tables of joined
 * forms are tied by position: the index found in a set picks the entry of the table, so neither
 * can be reordered alone.
 */
#include "lib/converters/cclamcnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/cclammap.h"

namespace {

// The Yeh forms whose tail D0 follows them, shared by 57 to 60.
constexpr BYTE kYeh[] = {0xB5, 0xB6, 0xB7, 0xB8, 0xBE, 0xBF, 0};
constexpr CCByteSet kYehSet(kYeh);
const BYTE kYehTail = 0xD0;

// A Yeh with its tail: the joined byte, or 0 when the rule does not apply.
BYTE JoinedYeh(BYTE c, BYTE next1, const BYTE* joined) {
  // The place in kYeh picks the form: B6 before D0 takes joined[1], which is C6 in type 57. A
  // table needs six entries, none of them 0, since the callers read 0 as no match and go on to the
  // map.
  const int k = kYehSet.IndexOf(c);
  return k >= 0 && next1 == kYehTail ? joined[k] : 0;
}

// The fixed word of types 58 and 62 (Allah, in L).
constexpr BYTE kAllah[] = {0xF1, 0xF1, 0x12, 0xF6};

// Types 57 and 59 list their joined forms in this order: 41 is entry 0, CA entry 3.
constexpr BYTE kLam4[] = {0x41, 0x42, 0xC9, 0xCA, 0};
constexpr CCByteSet kLam4Set(kLam4);
// The bytes that types 57 and 59 use up together with a Lam. The list must cover each byte that
// JoinedLam knows, or the mark would be converted again on the next call after its joined form was
// written. JoinedLam has no form for F1, so its callers handle that byte themselves.
constexpr BYTE kNext57[] = {0xCB, 0xCC, 0xD1, 0xD2, 0xD3, 0xF1, 0};
constexpr CCByteSet kNext57Set(kNext57);

// The joined form of Lam k before next1 in types 57 and 59, 0 for none.
BYTE JoinedLam(int k, BYTE next1, const BYTE* withMadda, const BYTE* withHamza,
               const BYTE* withHamzaBelow) {
  if (next1 == 0xCB || next1 == 0xCC) return withMadda[k];
  if (next1 == 0xD1 || next1 == 0xD2) return withHamza[k];
  if (next1 == 0xD3) return withHamzaBelow[k];
  return 0;
}

// Dropped when they come up as the byte to convert. CB, D2 and D3 still count after 41 or 42, and
// D0 after a Yeh, because there they are seen as next1 and used up first.
constexpr BYTE kRemoved58[] = {0xCB, 0xCC, 0xCD, 0xD0, 0xD1, 0xD2, 0xD3, 0xF0, 0xF1, 0};
constexpr CCByteSet kRemoved58Set(kRemoved58);
// CB and CC are left out, unlike in type 58: with no Lam before them they go through the map.
constexpr BYTE kRemoved59[] = {0xD0, 0xD1, 0xD2, 0xD3, 0xF0, 0xF1, 0};
constexpr CCByteSet kRemoved59Set(kRemoved59);
constexpr BYTE kRemoved60[] = {0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xF0, 0xF1, 0};
constexpr CCByteSet kRemoved60Set(kRemoved60);
constexpr BYTE kRemoved62[] = {0xE1, 0xE2, 0xE3, 0xFE, 0};
constexpr CCByteSet kRemoved62Set(kRemoved62);

constexpr BYTE kBigHarf60[] = {0x43, 0x44, 0x47, 0x48, 0x4B, 0x4C, 0x4F, 0x50, 0x53, 0x54, 0x57,
                               0x58, 0x5B, 0x5D, 0x60, 0x61, 0x6E, 0x6F, 0x72, 0x73, 0x76, 0x77,
                               0x7A, 0x7B, 0x7E, 0x82, 0x85, 0x86, 0x89, 0x8A, 0x91, 0x92, 0x95,
                               0x96, 0x99, 0x9A, 0x9F, 0xA0, 0xA3, 0xA4, 0xA5, 0xA6, 0xA9, 0xAA,
                               0xAD, 0xAE, 0xB1, 0xB2, 0xB7, 0xB8, 0xBE, 0xBF, 0xC2, 0xC3, 0};
constexpr CCByteSet kBigHarf60Set(kBigHarf60);
constexpr BYTE kAlefMarks60[] = {0xCC, 0xD1, 0xD3, 0};
constexpr CCByteSet kAlefMarks60Set(kAlefMarks60);
// Serves two sets, which must therefore keep the same order: C1 answers CC in kAlefMarks60 and CB
// in kAlefMarksAfterAlef60, C4 answers D1 and D2, and C6 answers D3 in both.
constexpr BYTE kAlefJoined60[] = {0xC1, 0xC4, 0xC6};
constexpr BYTE kAlefMarksAfterAlef60[] = {0xCB, 0xD2, 0xD3, 0};
constexpr CCByteSet kAlefMarksAfterAlef60Set(kAlefMarksAfterAlef60);
const BYTE kRightToLeftMark = 0xFE;

}  // namespace

int ConvertCode57(BYTE c, BYTE next1, char* out) {
  const BYTE* map = g_abLamAlefMap57;
  const int k = kLam4Set.IndexOf(c);
  if (k >= 0) {
    static const BYTE kMadda[] = {0x43, 0x44, 0xC1, 0xC2}, kHamza[] = {0x45, 0x46, 0xC8, 0xC9},
                      kHamzaBelow[] = {0x47, 0x48, 0xCA, 0xCB};
    // For C9 before D1, k is 2 and the result is kHamza[2], C8.
    BYTE joined = JoinedLam(k, next1, kMadda, kHamza, kHamzaBelow);
    if (c == 0x41 && next1 == 0xF1) joined = 0x49;
    // The count depends on next1 alone, not on whether a form was found: C9 before F1 writes
    // map[C9] and still uses both bytes.
    return PutConvOut(out, kNext57Set.Has(next1) ? 2 : 1, joined ? joined : map[c]);
  }
  static const BYTE kYehs[] = {0xC5, 0xC6, 0xB6, 0xB7, 0xEB, 0xEA};
  if (BYTE yeh = JoinedYeh(c, next1, kYehs)) return PutConvOut(out, 2, yeh);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode58(BYTE c, BYTE next1, char* out) {
  const BYTE* map = g_abLamAlefMap58;
  if (kRemoved58Set.Has(c)) return PutConvOut(out, 1, 0);
  if (c == 0xF2) return PutConvOut(out, 1, kAllah[0], kAllah[1], kAllah[2], kAllah[3]);
  if (c == 0x41 || c == 0x42) {
    const int k = c - 0x41;
    static const BYTE kMadda[] = {0x80, 0x81}, kHamza[] = {0x85, 0x86}, kHamzaBelow[] = {0x87, 0x88};
    // Before another mark, such as CC, only map[c] is written, and the mark is dropped at its own
    // turn.
    if (next1 == 0xCB) return PutConvOut(out, 2, kMadda[k]);
    if (next1 == 0xD2) return PutConvOut(out, 2, kHamza[k]);
    if (next1 == 0xD3) return PutConvOut(out, 2, kHamzaBelow[k]);
    return PutConvOut(out, 1, map[c]);
  }
  static const BYTE kYehs[] = {0x89, 0x89, 0xF7, 0xF7, 0x8A, 0x8B};
  if (BYTE yeh = JoinedYeh(c, next1, kYehs)) return PutConvOut(out, 2, yeh);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode59(BYTE c, BYTE next1, char* out) {
  const BYTE* map = g_abLamAlefMap59;
  if (kRemoved59Set.Has(c)) return PutConvOut(out, 1, 0);
  const int k = kLam4Set.IndexOf(c);
  if (k >= 0) {
    static const BYTE kMadda[] = {0x1D, 0x21, 0x8A, 0x8B}, kHamza[] = {0x22, 0x23, 0x8C, 0x8D},
                      kHamzaBelow[] = {0x24, 0x25, 0x8E, 0x8F};
    BYTE joined = JoinedLam(k, next1, kMadda, kHamza, kHamzaBelow);
    // JoinedLam gave 0 for F1, so the form is set here: 26 for 41 and 27 for 42.
    if (k < 2 && next1 == 0xF1) joined = (BYTE)(0x26 + k);
    return PutConvOut(out, kNext57Set.Has(next1) ? 2 : 1, joined ? joined : map[c]);
  }
  static const BYTE kYehs[] = {0x9A, 0x9B, 0xA0, 0xA1, 0xAA, 0xAB};
  if (BYTE yeh = JoinedYeh(c, next1, kYehs)) return PutConvOut(out, 2, yeh);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode60(const BYTE* pc, BYTE next1, BYTE next2, char* out) {
  const BYTE* map = g_abLamAlefMap60;
  const BYTE c = *pc;
  if (kRemoved60Set.Has(c)) return PutConvOut(out, 1, 0);
  // A byte in this range is looked past, and next2 then decides whether a letter follows.
  const bool mark = next1 >= 0xCB && next1 <= 0xF1;
  // 43 before 44 writes map[43] and FE and uses one byte; 43 before a blank gets no FE and reaches
  // the map below.
  if (kBigHarf60Set.Has(c) && ((next1 > 0x41 && !mark) || (mark && next2 > 0x41))) {
    // The mark keeps the letter after it from joining this one.
    if (mark) return PutConvOut(out, 2, map[c], map[next1], kRightToLeftMark);
    return PutConvOut(out, 1, map[c], kRightToLeftMark);
  }
  // These two always give two bytes: C9 before D1 writes map[C9] and C4, and C9 before any byte
  // outside the set writes map[C9] and C2.
  if (c == 0xC9 || c == 0xCA) {
    const int k = kAlefMarks60Set.IndexOf(next1);
    if (k >= 0) return PutConvOut(out, 2, map[c], kAlefJoined60[k]);
    return PutConvOut(out, 1, map[c], 0xC2);
  }
  // One entry for each byte from E4 to EF, in pairs: EA is entry 6 and adds F0 after its mapped
  // byte.
  if (c >= 0xE4 && c <= 0xEF) {
    static const BYTE kVowels[] = {0xF3, 0xF3, 0xF6, 0xF6, 0xF5, 0xF5, 0xF0, 0xF0, 0xF2, 0xF2, 0xF1, 0xF1};
    return PutConvOut(out, 1, map[c], kVowels[c - 0xE4]);
  }
  if (c == 0x41 || c == 0x42) {
    const int k = kAlefMarksAfterAlef60Set.IndexOf(next1);
    // The joined byte stands for both input bytes, so map[c] is not written here, unlike for C9
    // and CA above.
    if (k >= 0) return PutConvOut(out, 2, kAlefJoined60[k]);
  }
  static const BYTE kYehs[] = {0xC5, 0xC5, 0xB6, 0xB7, 0xC7, 0xC7};
  if (BYTE yeh = JoinedYeh(c, next1, kYehs)) return PutConvOut(out, 2, yeh);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode62(BYTE c, char* out) {
  const BYTE* map = g_abLamAlefMap62;
  if (kRemoved62Set.Has(c)) return PutConvOut(out, 1, 0);
  if (c == 0xDD) return PutConvOut(out, 1, kAllah[0], kAllah[1], kAllah[2], kAllah[3]);
  if (c == 0xD5 || c == 0xD6 || c == 0xD7 || c == 0xDA || c == 0xDB || c == 0xDC)
    return PutConvOut(out, 1, 0xF1, map[c]);  // a ligature: Lam and its second part
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode63(BYTE c, BYTE next1, char* out) {
  // 41 before E1 gives 26 and 42 before E1 gives 27; an E1 anywhere else goes through the map.
  if ((c == 0x41 || c == 0x42) && next1 == 0xE1) return PutConvOut(out, 2, (BYTE)(0x26 + (c - 0x41)));
  return PutConvOut(out, 1, g_abLamAlefMap63[c]);
}
