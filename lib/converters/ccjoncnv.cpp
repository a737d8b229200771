#include "lib/converters/ccjoncnv.h"

#include "lib/converters/ccbytset.h"

namespace {

// The diacritics of the format's code, and the letters that join forward
// and backward: shared by every joining member.
constexpr BYTE kErab[] = {0xB1, 0xB2, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD,
                          0xBE, 0xC1, 0xC2, 0xC3, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC,
                          0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7,
                          0xD8, 0xDB, 0xDC, 0xDE, 0xDF, 0};
constexpr CCByteSet kErabSet(kErab);
constexpr BYTE kJoinsNext[] = {0x8B, 0x8E, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0,
                               0xA7, 0xA9, 0xAB, 0xAD, 0xAF, 0xB0, 0xC5, 0xE0, 0xE1, 0xE5,
                               0xE9, 0xEB, 0xED, 0xEF, 0xF1, 0xF4, 0xF6, 0xF9, 0xFD, 0};
constexpr CCByteSet kJoinsNextSet(kJoinsNext);
constexpr BYTE kJoinsPrevious[] = {0x8B, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E,
                                   0xA0, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA9, 0xAB, 0xAD,
                                   0xAF, 0xB0, 0xB4, 0xC5, 0xDD, 0xE0, 0xE1, 0xE5, 0xE9, 0xEB,
                                   0xED, 0xEF, 0xF1, 0xF2, 0xF4, 0xF6, 0xF8, 0xF9, 0xFC, 0xFD, 0};
constexpr CCByteSet kJoinsPreviousSet(kJoinsPrevious);

constexpr BYTE kTwoForm[] = {0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9,
                             0xAB, 0xAD, 0xC5, 0xE9, 0xEB, 0xED, 0xEF, 0xF1, 0xF4, 0xF6, 0};
constexpr CCByteSet kTwoFormSet(kTwoForm);
constexpr BYTE kFourForm[] = {0xB0, 0xE1, 0xE5, 0xF9, 0xFD, 0};
constexpr CCByteSet kFourFormSet(kFourForm);

// The context test counts the end of the text (and a removed neighbour) as
// a member, so that a letter at the end takes its joining-forward shape.
bool InContext(const CCByteSet& set, BYTE b) { return b == 0 || set.Has(b); }

// The letter before joins to this one, through up to two diacritics.
bool JoinedBefore(const CCByteSet& joinsNext, BYTE prev1, BYTE prev2, BYTE prev3) {
  if (InContext(joinsNext, prev1)) return true;
  if (!InContext(kErabSet, prev1)) return false;
  if (InContext(joinsNext, prev2)) return true;
  return InContext(kErabSet, prev2) && InContext(joinsNext, prev3);
}

// The letter after accepts a join from this one, through up to two diacritics.
bool JoinedAfter(const CCByteSet& joinsPrevious, BYTE next1, BYTE next2, BYTE next3) {
  if (InContext(joinsPrevious, next1)) return true;
  if (!InContext(kErabSet, next1)) return false;
  if (InContext(joinsPrevious, next2)) return true;
  return InContext(kErabSet, next2) && InContext(joinsPrevious, next3);
}

// A Latin marker "/La..." or "/Fa...": both are five bytes long, but at the
// text's end only the bytes that are left are taken.
int MarkerLength(BYTE next3) { return next3 ? 5 : 3; }

// Steps common to the members before their own rules: the Latin markers and
// Latin mode. Returns the bytes used, or 0 when the byte is for the shaping.
int ReadLatin(int& latinMode, BYTE c, BYTE next1, BYTE next2, BYTE next3, char* out) {
  if (c == '/' && next2 == 'a' && (next1 == 'L' || next1 == 'F')) {
    latinMode = next1 == 'L';
    return PutConvOut(out, MarkerLength(next3), 0);
  }
  if (!latinMode) return 0;
  if (c == 0xA6) return PutConvOut(out, 1, 0);
  return PutConvOut(out, 1, c == 0xA8 ? (BYTE)'\'' : c);
}

// Writes the shape of a two- or four-shape letter; false when c has none
// in this context.
bool PutShape(char* out, BYTE c, bool before, bool after, const BYTE* fourForms,
              const BYTE* twoForms) {
  const int four = kFourFormSet.IndexOf(c);
  if (four >= 0 && (before || after)) {
    const int slot = before && after ? 1 : after ? 2 : 0;
    PutConvOut(out, 1, fourForms[3 * four + slot]);
    return true;
  }
  const int two = kTwoFormSet.IndexOf(c);
  if (two >= 0 && after) {
    PutConvOut(out, 1, twoForms[two]);
    return true;
  }
  return false;
}

// Type 88's Latin mode, kept for the whole process: a text that ends in a
// Latin stretch leaves the next one in it until its "/Far/".
int g_nLatinMode88 = 0;

constexpr BYTE kDropped88[] = {0xBF, 0xC3, 0xC6, 0xD5, 0xCA, 0xD8, 0xDE, 0xDF, 0xE4, 0};
constexpr CCByteSet kDropped88Set(kDropped88);
constexpr BYTE kFourForms88[] = {0xFC, 0xFE, 0xFE, 0xE2, 0xE3, 0xE4, 0xE6, 0xE7,
                                 0xE8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFE, 0xFE};
constexpr BYTE kTwoForms88[] = {0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA1, 0xA8, 0xAA,
                                0xAC, 0xAE, 0xEE, 0xEA, 0xEC, 0xEE, 0xF0, 0xF3, 0xF5, 0xF7};
static_assert(sizeof kFourForms88 == 3 * (sizeof kFourForm - 1), "three shapes a letter");
static_assert(sizeof kTwoForms88 == sizeof kTwoForm - 1, "one shape a letter");

}  // namespace

int ConvertCode88(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  if (kDropped88Set.Has(c) || kErabSet.Has(c)) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(g_nLatinMode88, c, next1, next2, next3, out)) return used;
  const bool before = JoinedBefore(kJoinsNextSet, prev1, prev2, prev3);
  const bool after = JoinedAfter(kJoinsPreviousSet, next1, next2, next3);
  if (c == 0x90 && before) return PutConvOut(out, 1, 0x91);
  if (PutShape(out, c, before, after, kFourForms88, kTwoForms88)) return 1;
  return PutConvOut(out, 1, c);
}
