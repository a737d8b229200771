/*
 * Converts one glyph position per call: it looks the source byte up in short ordered sets, then in
 * the type's 256-entry map, and returns how many source bytes were used. A letter and its tail are
 * separate positions, so the letter's call looks ahead at next1 and the tail's own call later
 * writes a connector, a mapped byte or nothing. Types 36 and 37 first try to take a whole digit or
 * Latin run. Only type 36 keeps anything between calls, through *state.
 */
#include "lib/converters/cctlicnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccdigrun.h"
#include "lib/converters/ccltnrun.h"
#include "lib/converters/ccruncnv.h"
#include "lib/converters/cctlimap.h"

namespace {

// Format 4098's letters written before a tail, and its tails.
constexpr BYTE kTailed[] = {0x96, 0x97, 0x98, 0x99, 0xE9, 0xEC, 0xED, 0};
// A letter's position here is also its index into kFinal or kJoined in types 30, 31, 32 and 34, so
// a change of order must be made in all of those tables.
constexpr CCByteSet kTailedSet(kTailed);
// Narrower than IsTail: in types 30 and 32 only 8E selects a final form, while 8F is dropped and
// the letter before it keeps its map entry.
const BYTE kTail = 0x8E;
bool IsTail(BYTE c) { return c == 0x8E || c == 0x8F; }
bool IsLamAlef(BYTE c) { return c == 0xB8 || c == 0xB9 || c == 0xC1; }

// The letters of format 4098 that join the next one, and those that accept
// a join from the one before (type 32: without 90, with B4 and F9).
constexpr BYTE kJoinsNext[] = {0x90, 0x94, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9C, 0x9E, 0xA0,
                               0xA7, 0xA9, 0xAB, 0xAD, 0xAF, 0xE0, 0xE1, 0xE2, 0xE5, 0xE6,
                               0xE9, 0xEA, 0xEC, 0xED, 0xEF, 0xF1, 0xF3, 0xF7, 0xF8, 0xFB, 0};
constexpr CCByteSet kJoinsNextSet(kJoinsNext);
constexpr BYTE kAccepts32[] = {0x93, 0x94, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,
                               0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB,
                               0xAC, 0xAD, 0xAE, 0xAF, 0xB5, 0xB6, 0xB8, 0xB9, 0xE0, 0xE2, 0xE4, 0xE6,
                               0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3,
                               0xF4, 0xF5, 0xF6, 0xF8, 0xFA, 0xFB, 0xFC, 0xB4, 0xF9, 0};
constexpr CCByteSet kAccepts32Set(kAccepts32);

// Type 37.
constexpr BYTE kConnected37[] = {0x9B, 0x9D, 0x9F, 0xA1, 0xB4, 0xB5, 0xB6, 0xB7, 0xE3, 0xE4,
                                 0xE7, 0xE8, 0xEB, 0xF0, 0xF2, 0xF4, 0xF9, 0xFA, 0xFC, 0xFE, 0};
constexpr CCByteSet kConnected37Set(kConnected37);
constexpr BYTE kHamzaAlef37[] = {0xBD, 0xC0, 0xC1, 0xB8, 0xBE, 0xBF, 0};
// Order matters: type 37 gives the first three members another second byte than the last three.
constexpr CCByteSet kHamzaAlef37Set(kHamzaAlef37);
// An output byte; the BF in kHamzaAlef37 is a source byte of another code.
const BYTE kConnector = 0xBF;

// Type 36.
constexpr CCDigitRunRule kRun36 = {false, false, true};
constexpr BYTE kBrackets36[] = {0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D, 0xD2, 0xD3, 0};
// Opening and closing brackets alternate, so an odd index is a closing one. Both output tables
// follow this order.
constexpr CCByteSet kBrackets36Set(kBrackets36);
constexpr BYTE kBracketsLatin36[] = {0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B, 0xBB, 0xAB};
constexpr BYTE kBracketsPersian36[] = {0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D, 0xAB, 0xBB};
constexpr BYTE kLamAlef36[] = {0xB9, 0xEE, 0xB8, 0xC1, 0};
constexpr CCByteSet kLamAlef36Set(kLamAlef36);
constexpr BYTE kAlefOf36[] = {0xC1, 0xC2, 0xC4, 0xC6};

}  // namespace

int ConvertCode32(BYTE prev1, BYTE c, BYTE next1, char* out) {
  const BYTE* map = g_abTailImportMap32;
  static const BYTE kFinal[] = {0x8D, 0x8F, 0x91, 0x94, 0xE7, 0xEB, 0xED};
  // 96 before 8E has index 0 and writes 8D; the next call sees the 8E and writes nothing.
  const int j = kTailedSet.IndexOf(c);
  if (j >= 0 && next1 == kTail) return PutConvOut(out, 1, kFinal[j]);  // the tail goes at its place
  if (IsTail(c)) return PutConvOut(out, 1, 0);
  // 90 between two joined letters only stretches the join.
  if (c == 0x90 && kJoinsNextSet.Has(prev1) && kAccepts32Set.Has(next1)) return PutConvOut(out, 1, 0);
  // One source byte becomes two: F1, then the map's entry as the second half.
  if (IsLamAlef(c)) return PutConvOut(out, 1, 0xF1, map[c]);
  return PutConvOut(out, 1, map[c]);
}

// Works as type 32 does for tails (96 before 8E writes 92), but ligature bytes go through the map
// unsplit.
int ConvertCode30(BYTE c, BYTE next1, char* out) {
  static const BYTE kFinal[] = {0x92, 0x94, 0x96, 0x98, 0xE9, 0xED, 0xEF};
  if (IsTail(c)) return PutConvOut(out, 1, 0);
  const int j = kTailedSet.IndexOf(c);
  if (j >= 0 && next1 == kTail) return PutConvOut(out, 1, kFinal[j]);
  return PutConvOut(out, 1, g_abTailImportMap30[c]);
}

// The reverse of types 30 and 32: a letter with a tail keeps its map entry, and one without a tail
// gets the kJoined form. Tails are not dropped here but mapped like other bytes.
int ConvertCode31(BYTE c, BYTE next1, char* out) {
  const BYTE* map = g_abTailImportMap31;
  static const BYTE kJoined[] = {0x8E, 0x90, 0x92, 0x94, 0xE5, 0xE9, 0xEB};
  if (IsLamAlef(c)) return PutConvOut(out, 1, 0xEE, map[c]);
  const int j = kTailedSet.IndexOf(c);
  // The tail is recognised after mapping, so whatever source byte maps to D2 counts as one. With
  // another neighbour, 96 writes 8E.
  if (j >= 0 && map[next1] != 0xD2) return PutConvOut(out, 1, kJoined[j]);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode34(const BYTE* pc, BYTE next1, char* out) {
  const BYTE* map = g_abTailImportMap34;
  const BYTE c = *pc;
  static const BYTE kJoined[] = {0x93, 0x95, 0x97, 0x99};
  if (c == 0xB8) return PutConvOut(out, 1, 0xF1, map[c]);
  const int j = kTailedSet.IndexOf(c);
  // The set has seven letters but kJoined only four entries; j < 4 keeps E9, EC and ED out of the
  // table and sends them to the map.
  if (j >= 0 && j < 4 && map[next1] != 0x90) return PutConvOut(out, 1, kJoined[j]);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode37(const BYTE* pc, BYTE next1, char* out) {
  (void)next1;  // the run reads ahead itself, up to the text's NUL
  const BYTE* map = g_abTailImportMap37;
  const BYTE c = *pc;
  // Must come first: a run may use many source bytes, and its length is what the caller advances
  // by.
  if (StartsLatinRun(c)) return GatherLatinRun(pc, out, map, " (");
  if (IsTail(c)) return PutConvOut(out, 1, kConnector);
  if (kConnected37Set.Has(c)) return PutConvOut(out, 1, map[c], kConnector);
  const int j = kHamzaAlef37Set.IndexOf(c);
  // C1 has index 2 and adds C3; B8 has index 3 and adds D5.
  if (j >= 0) return PutConvOut(out, 1, map[c], j < 3 ? 0xC3 : 0xD5);
  if (c == 0xF6) return PutConvOut(out, 1, map[c], 0xC6);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode36(BYTE prev1, const BYTE* pc, BYTE next1, char* out, int* state) {
  (void)prev1;  // the bracket rule looks further back itself
  const BYTE* map = g_abTailImportMap36;
  const BYTE c = *pc;
  if (c >= '0' && c <= '9' && (!state || *state == 0)) {
    CCDigitRunResult result;
    // An aborted run with a state returns 0 bytes used, and the mode set to 1 makes the next call
    // skip this branch, so the same digit is not gathered again without end. With a null state the
    // digit falls through to the map.
    const int used = GatherDigitRun(pc, out, kRun36, &result);
    if (result != DIGIT_RUN_ABORTED) return used;
    if (state) {  // see the position again in the Latin mode
      *state = 1;
      return 0;
    }
  }
  // Bytes 20 to 7F, spaces included, keep the Latin mode; a control byte or one above 7F ends it
  // before being converted itself.
  if (state && *state != 0 && (c > 0x7F || c < 0x20)) *state = 0;
  int k = kBrackets36Set.IndexOf(c);
  if (k >= 0) {
    // For 29, k is 1, so it is passed as a closing bracket; it writes 28 in Latin context and
    // stays 29 otherwise.
    const bool latin = BracketHasLatinContext(pc, k % 2 == 1);
    return PutConvOut(out, 1, latin ? kBracketsLatin36[k] : kBracketsPersian36[k]);
  }
  // Tails here are 8D and 8E, not the pair of IsTail. One survives as FE only before a byte above
  // 7F.
  if (c == 0x8D || c == 0x8E) return PutConvOut(out, 1, next1 > 0x7F ? 0xFE : 0);
  k = kLamAlef36Set.IndexOf(c);
  // B8 has index 2 and writes E4, C4.
  if (k >= 0) return PutConvOut(out, 1, 0xE4, kAlefOf36[k]);
  return PutConvOut(out, 1, map[c]);
}
