/*
 * Rewrites text from one single-byte code of the Persian script to another, one position per call.
 * A converter gets the current byte and the neighbours its rules need, still in the input code,
 * with 0 where the text ends; the returned count is 2 when the next byte was taken too. Special
 * cases are tested first and return at once, and a byte that meets none falls through to the byte
 * map. Where a set has a parallel array, a byte's position in the set is the index into the array,
 * so both must change together and keep the same order.
 */
#include "lib/converters/ccnbrcnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccnbrmap.h"

namespace {

// L's diacritics as the code of editor format 4104 writes them after a Lam.
constexpr BYTE kErab[] = {0x01, 0x05, 0x06, 0x0B, 0x0C, 0x0E, 0x0F, 0x13, 0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D, 0};
// Type 9 tests its own input against this set as well, to drop these bytes, so a change here
// reaches both converters.
constexpr CCByteSet kErabSet(kErab);

// A map entry of 0 leaves the output empty, yet the input byte still counts as used.
int MapOnly(const BYTE* map, BYTE c, char* out) { return PutConvOut(out, 1, map[c]); }

// Format 4104: Lam-Alef ligatures stand as one byte.
constexpr BYTE kLamAlef8[] = {0xEB, 0xED, 0xEE, 0xEF, 0};
constexpr CCByteSet kLamAlef8Set(kLamAlef8);
constexpr BYTE kAlefOf8[] = {0x81, 0x86, 0x88, 0x86};
// Read with the same index as the Alefs: EF is at position 3, so it becomes its mapped Lam, Alef
// 86 and mark 03.
constexpr BYTE kMarkOf8[] = {0x04, 0x01, 0x02, 0x03};

// A: letters dropped on the way to L, and letters written with a separate Alef.
constexpr BYTE kDropped12[] = {0xC7, 0xCF, 0xD0, 0xEC, 0};
constexpr CCByteSet kDropped12Set(kDropped12);
constexpr BYTE kLamAlef12[] = {0xC1, 0xC2, 0xC8, 0xC9, 0xCA, 0xCB, 0};
constexpr CCByteSet kLamAlef12Set(kLamAlef12);
constexpr BYTE kAlefOf12[] = {0x81, 0x81, 0x86, 0x86, 0x88, 0x88};

// Type 13: diacritics raised over a tall letter, letters written with a tail.
constexpr BYTE kErab13[] = {0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0};
constexpr CCByteSet kErab13Set(kErab13);
// Position for position with kErab13: D4 is at position 2 and becomes D9 over a tall letter.
constexpr BYTE kRaisedErab13[] = {0xD5, 0xDB, 0xD9, 0xDF, 0xE1, 0xE3, 0xE7, 0xE5, 0xE9, 0xEB, 0xED, 0xEF};
constexpr BYTE kTall13[] = {0x41, 0x42, 0x45, 0x46, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A,
                            0x8B, 0xA6, 0xA7, 0xBF, 0xC0, 0xC1, 0xC2, 0xC8, 0xC9, 0xCA, 0xCB, 0};
constexpr CCByteSet kTall13Set(kTall13);
constexpr BYTE kTailed13[] = {0x43, 0x44, 0x45, 0x46, 0x49, 0xC1, 0xC2, 0xC8, 0xC9, 0xCA, 0xCB, 0x47, 0x48, 0};
constexpr CCByteSet kTailed13Set(kTailed13);
// Follows the order of kTailed13, which is not ascending: 47 and 48 come last, so 47 is at
// position 11 and takes D3.
constexpr BYTE kTailOf13[] = {0xCB, 0xCB, 0xD2, 0xD2, 0xF1, 0xCC, 0xCC, 0xD1, 0xD1, 0xD3, 0xD3, 0xD3, 0xD3};
constexpr BYTE kYeh13[] = {0xC5, 0xC6, 0xEA, 0xEB, 0};
constexpr CCByteSet kYeh13Set(kYeh13);

// Type 15 (A -> Windows-1256).
constexpr BYTE kDropped15[] = {0xCF, 0xD0, 0xD7, 0xE1, 0xE5, 0};
constexpr CCByteSet kDropped15Set(kDropped15);
// The generated sets live in another source: built on first use, so that no
// static object's conversion can run before them.
const CCByteSet& Tall15() {
  static const CCByteSet set(g_abNbrBigHarf15);
  return set;
}
bool IsDiacritic15(BYTE c) { return c >= 0xD2 && c <= 0xE1; }
constexpr BYTE kShaddaPair15[] = {0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0};
constexpr CCByteSet kShaddaPair15Set(kShaddaPair15);
constexpr BYTE kLamAlef15[] = {0xBF, 0xC0, 0xC1, 0xC2, 0xC8, 0xC9, 0xCA, 0xCB, 0};
constexpr CCByteSet kLamAlef15Set(kLamAlef15);
constexpr BYTE kAlefOf15[] = {0xC2, 0xC2, 0xC1, 0xC1, 0xC4, 0xC4, 0xC6, 0xC6};
const BYTE kRightToLeftMark = 0xFE;
const BYTE kShadda = 0xF8;

// I: letters drawn with a separate tail, and the letters that join the next.
constexpr BYTE kTailed[] = {0x92, 0x94, 0x96, 0x98, 0xA7, 0xA9, 0xAB, 0xAD, 0xE9, 0xED, 0xEF, 0};
// One set serves three tail arrays, those of types 16 and 17, 18 and 20; a letter added here needs
// an entry at the same position in all three.
constexpr CCByteSet kTailedSet(kTailed);
constexpr BYTE kTailOf16[] = {0xD2, 0xD2, 0xD2, 0xD2, 0xD3, 0xD3, 0xD3, 0xD3, 0xD2, 0xD2, 0xD2};
constexpr BYTE kTailOf18[] = {0x8E, 0x8E, 0x8E, 0x8E, 0x8F, 0x8F, 0x8F, 0x8F, 0x8E, 0x8E, 0x8E};
constexpr BYTE kTailOf20[] = {0x90, 0x90, 0x90, 0x90, 0xA0, 0xA0, 0xA0, 0xA0, 0x90, 0x90, 0x90};
constexpr BYTE kJoinsNext[] = {0x8B, 0x8E, 0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA1,
                               0xA8, 0xAA, 0xAC, 0xAE, 0xAF, 0xE0, 0xE3, 0xE4, 0xE7, 0xE8,
                               0xEA, 0xEC, 0xEE, 0xF0, 0xF3, 0xF5, 0xF7, 0xFA, 0xFB, 0xFE, 0};
// Holds bytes of I, so it is asked about prev1 before that byte is converted.
constexpr CCByteSet kJoinsNextSet(kJoinsNext);
// The heh of I that takes a different form at a word end or after a joining letter.
const BYTE kHeh = 0xF9;
constexpr BYTE kWordEnd[] = {0x0A, 0x0D, 0x20, 0x21, 0x22, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C,
                             0x2D, 0x2E, 0x2F, 0x3A, 0x3C, 0x3D, 0x3E, 0x8A, 0x8B, 0x8C, 0};
constexpr CCByteSet kWordEndSet(kWordEnd);

// A tailed letter of I: its glyph and its tail.
int TailRule(const BYTE* map, const BYTE* tails, BYTE c, char* out) {
  // The index is not checked, so c must be in kTailedSet; callers test that first. In type 16, A7
  // is at position 4 and gives its mapped glyph and the tail D3.
  return PutConvOut(out, 1, map[c], tails[kTailedSet.IndexOf(c)]);
}

// Type 19: Ain and Ghain of format 4103 after a letter that joins on.
constexpr BYTE kAinGhain19[] = {0xE1, 0xE4, 0xE5, 0xE8, 0};
constexpr CCByteSet kAinGhain19Set(kAinGhain19);
constexpr BYTE kJoinedAinGhain19[] = {0xAE, 0xE2, 0xE4, 0xE6};
const CCByteSet& JoinForward19() {
  static const CCByteSet set(g_abNbrJoinForward19);
  return set;
}

// Type 21: Tah and Zah have six glyphs: after a joining letter, before one, both.
constexpr BYTE kTahZah21[] = {0xAF, 0xE0, 0};
constexpr CCByteSet kTahZah21Set(kTahZah21);
// Three pairs, AF's glyph before E0's in each: joined to the letter before only, joined on both
// sides, joined to the next only. E0 joined on both sides is 1 + 2 = 3, glyph 68.
constexpr BYTE kTahZahGlyphs21[] = {0x63, 0x67, 0x64, 0x68, 0x65, 0x69};
const CCByteSet& PerChasban21() {
  static const CCByteSet set(g_abNbrPerChasban21);
  return set;
}
const CCByteSet& Chasban21() {
  static const CCByteSet set(g_abNbrChasban21);
  return set;
}

// Format 4102 writes Lam-Alef as its Lam EE and an Alef.
const BYTE kLam4102 = 0xEE;
constexpr BYTE kAlefs22[] = {0x81, 0x86, 0x88, 0};
constexpr CCByteSet kAlefs22Set(kAlefs22);
constexpr BYTE kLamAlef22[] = {0xEB, 0xED, 0xEE};
constexpr BYTE kAlefs24[] = {0x81, 0x86, 0};
constexpr CCByteSet kAlefs24Set(kAlefs24);
constexpr BYTE kLamAlef24[] = {0xB9, 0xB8};
constexpr BYTE kAlefs25[] = {0x81, 0x83, 0x86, 0x88, 0};
// Types 25 and 26 write the same F0 for all four, so the output no longer tells which Alef
// followed the Lam.
constexpr CCByteSet kAlefs25Set(kAlefs25);
const BYTE kLamAlefL = 0xF0;

bool IsTailOrMark(BYTE c) { return c == 0xD2 || c == 0xD3 || c == 0xD0; }

}  // namespace

int ConvertCode05(BYTE c, char* out) { return MapOnly(g_abNbrMap05, c, out); }
int ConvertCode06(BYTE c, char* out) { return MapOnly(g_abNbrMap06, c, out); }
int ConvertCode07(BYTE c, char* out) { return MapOnly(g_abNbrMap07, c, out); }
int ConvertCode14(BYTE c, char* out) { return MapOnly(g_abNbrMap14, c, out); }
int ConvertCode23(BYTE c, char* out) { return MapOnly(g_abNbrMap23, c, out); }

int ConvertCode08(BYTE c, char* out, BYTE next1) {
  const BYTE* map = g_abNbrMap08;
  if (IsTailOrMark(c)) return PutConvOut(out, 1, 0);
  const int k = kLamAlef8Set.IndexOf(c);
  // Alef 81 carries no mark, so this ligature is written without one.
  if (k == 0) return PutConvOut(out, 1, map[c], kAlefOf8[0]);
  if (k > 0) {
    // A diacritic on the Lam stands between the ligature's byte and its Alef.
    if (kErabSet.Has(next1)) return PutConvOut(out, 2, map[c], map[next1], kAlefOf8[k], kMarkOf8[k]);
    return PutConvOut(out, 1, map[c], kAlefOf8[k], kMarkOf8[k]);
  }
  return MapOnly(map, c, out);
}

int ConvertCode09(const BYTE* pc, BYTE next1, char* out) {
  const BYTE* map = g_abNbrMap09;
  const BYTE c = *pc;
  if (kErabSet.Has(c)) return PutConvOut(out, 1, 0);
  // 0C is itself among the dropped diacritics, so the pair has to be caught here, at 82, and both
  // bytes taken; the next call would lose the 0C.
  if (c == 0x82 && next1 == 0x0C) return PutConvOut(out, 2, 0x8A);
  if (c == 0xED) return PutConvOut(out, 1, map[c], 0x8E);
  if (c == 0xEE) return PutConvOut(out, 1, map[c], 0x8D);
  return MapOnly(map, c, out);
}

int ConvertCode12(BYTE c, char* out) {
  const BYTE* map = g_abNbrMap12;
  if (kDropped12Set.Has(c)) return PutConvOut(out, 1, 0);
  const int k = kLamAlef12Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kAlefOf12[k]);
  return MapOnly(map, c, out);
}

int ConvertCode13(BYTE prev1, BYTE c, BYTE next1, char* out) {
  const BYTE* map = g_abNbrMap13;
  // Returning 2 keeps the tail from being converted a second time; at the end of the text 1 keeps
  // the count from running past it.
  const int used = next1 ? 2 : 1;  // the letter's own tail byte, when there is one
  int k = kErab13Set.IndexOf(c);
  // After any other letter the diacritic goes on to the plain map and keeps its normal height.
  if (k >= 0 && kTall13Set.Has(prev1)) return PutConvOut(out, 1, kRaisedErab13[k]);
  k = kTailed13Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, used, map[c], kTailOf13[k]);
  if (kYeh13Set.Has(c)) return PutConvOut(out, used, map[c], 0xD0);
  return MapOnly(map, c, out);
}

int ConvertCode15(const BYTE* pc, BYTE next1, BYTE next2, char* out) {
  const BYTE* map = g_abNbrMap15;
  const BYTE c = *pc;
  if (kDropped15Set.Has(c)) return PutConvOut(out, 1, 0);
  if (Tall15().Has(c)) {
    // The mark keeps a letter that would join the next one apart from it.
    if (next1 > 0x41 && !IsDiacritic15(next1)) return PutConvOut(out, 1, map[c], kRightToLeftMark);
    // The diacritic is converted together with its letter so that the mark lands after it: letter,
    // D2 and 50 give the mapped letter, the mapped D2 and FE, with two bytes used and 50 left for
    // the next call.
    if (IsDiacritic15(next1) && next2 > 0x41)
      return PutConvOut(out, 2, map[c], map[next1], kRightToLeftMark);
  }
  // One input byte becomes two here: the Shadda, then the vowel that the map gives for the pair.
  if (kShaddaPair15Set.Has(c)) return PutConvOut(out, 1, kShadda, map[c]);
  const int k = kLamAlef15Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kAlefOf15[k]);
  return MapOnly(map, c, out);
}

int ConvertCode16(BYTE c, BYTE next1, char* out) {
  if (kTailedSet.Has(c)) return TailRule(g_abNbrMap16, kTailOf16, c, out);
  // The end of the text is tested by itself because 0 only terminates the set's list and is no
  // member of it.
  if (c == kHeh && (next1 == 0 || kWordEndSet.Has(next1))) return PutConvOut(out, 1, 0xF6);
  return MapOnly(g_abNbrMap16, c, out);
}

int ConvertCode17(BYTE prev1, BYTE c, char* out) {
  if (kTailedSet.Has(c)) return TailRule(g_abNbrMap17, kTailOf16, c, out);
  // Unlike type 16, the choice depends on the letter before, not on what follows.
  if (c == kHeh && kJoinsNextSet.Has(prev1)) return PutConvOut(out, 1, 0xF4);
  return MapOnly(g_abNbrMap17, c, out);
}

int ConvertCode18(BYTE prev1, BYTE c, char* out) {
  if (kTailedSet.Has(c)) return TailRule(g_abNbrMap18, kTailOf18, c, out);
  if (c == kHeh && kJoinsNextSet.Has(prev1)) return PutConvOut(out, 1, 0xFA);
  return MapOnly(g_abNbrMap18, c, out);
}

int ConvertCode19(BYTE prev1, BYTE c, char* out) {
  const BYTE* map = g_abNbrMap19;
  if (c == 0x8B) return PutConvOut(out, 1, 0);
  const int k = kAinGhain19Set.IndexOf(c);
  // JoinForward19 holds codes of the output, so the previous byte is mapped before it is looked
  // up; one that maps to 0 never counts as joining. After a joining letter, E4 at position 1
  // becomes E2.
  if (k >= 0 && map[prev1] && JoinForward19().Has(map[prev1]))
    return PutConvOut(out, 1, kJoinedAinGhain19[k]);
  return MapOnly(map, c, out);
}

int ConvertCode20(BYTE prev1, const BYTE* pc, char* out) {
  const BYTE c = *pc;
  if (kTailedSet.Has(c)) return TailRule(g_abNbrMap20, kTailOf20, c, out);
  if (c == kHeh && kJoinsNextSet.Has(prev1)) return PutConvOut(out, 1, 0xF8);
  return MapOnly(g_abNbrMap20, c, out);
}

int ConvertCode21(BYTE prev1, BYTE c, BYTE next1, char* out) {
  int k = kTahZah21Set.IndexOf(c);
  if (k >= 0) {
    const bool joinsNext = PerChasban21().Has(next1);
    const bool joinedBefore = kJoinsNextSet.Has(prev1);
    // Both sides must be tested first, since either of the next two tests would also accept this
    // case. With neither side joined, the letter falls through to the plain map.
    if (joinsNext && joinedBefore) return PutConvOut(out, 1, kTahZahGlyphs21[k + 2]);
    if (joinsNext) return PutConvOut(out, 1, kTahZahGlyphs21[k + 4]);
    if (joinedBefore) return PutConvOut(out, 1, kTahZahGlyphs21[k]);
  }
  k = Chasban21().IndexOf(c);
  // The position found in g_abNbrChasban21 picks the joined glyph, so the two generated tables
  // must keep the same order.
  if (k >= 0 && kJoinsNextSet.Has(prev1)) return PutConvOut(out, 1, g_abNbrNewChasban21[k]);
  return MapOnly(g_abNbrMap21, c, out);
}

int ConvertCode22(BYTE c, BYTE next1, char* out) {
  const int k = kAlefs22Set.IndexOf(next1);
  // Only an Alef directly after the Lam makes a ligature; EE 86 becomes ED with both bytes used. A
  // byte between them leaves both letters to the map.
  if (c == kLam4102 && k >= 0) return PutConvOut(out, 2, kLamAlef22[k]);
  return MapOnly(g_abNbrMap22, c, out);
}

int ConvertCode24(BYTE c, BYTE next1, char* out) {
  const int k = kAlefs24Set.IndexOf(next1);
  // Only Alefs 81 and 86 have a ligature here; before 88 the Lam is mapped alone and the Alef
  // waits for the next call.
  if (c == kLam4102 && k >= 0) return PutConvOut(out, 2, kLamAlef24[k]);
  return MapOnly(g_abNbrMap24, c, out);
}

int ConvertCode25(BYTE c, BYTE next1, char* out) {
  if (IsTailOrMark(c)) return PutConvOut(out, 1, 0);
  if (c == kLam4102 && kAlefs25Set.Has(next1)) return PutConvOut(out, 2, kLamAlefL);
  return MapOnly(g_abNbrMap25, c, out);
}

int ConvertCode26(const BYTE* pc, BYTE next1, char* out) {
  // The same pairing as in type 25, but the bytes D0, D2 and D3 go through the map here instead of
  // being dropped.
  if (*pc == kLam4102 && kAlefs25Set.Has(next1)) return PutConvOut(out, 2, kLamAlefL);
  return MapOnly(g_abNbrMap26, *pc, out);
}
