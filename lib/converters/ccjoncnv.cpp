#include "lib/converters/ccjoncnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccjonmap.h"

namespace {

// The diacritics of F, and its letters that join forward and backward:
// shared by every plain member of types 87 to 93.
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
// Type 90 also lets the alef with madda take a join.
constexpr CCByteSet kJoinsPrevious90Set = [] {
  constexpr BYTE with8D[] = {0x8B, 0x8D, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E,
                             0xA0, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA9, 0xAB, 0xAD, 0xAF,
                             0xB0, 0xB4, 0xC5, 0xDD, 0xE0, 0xE1, 0xE5, 0xE9, 0xEB, 0xED, 0xEF,
                             0xF1, 0xF2, 0xF4, 0xF6, 0xF8, 0xF9, 0xFC, 0xFD, 0};
  return CCByteSet(with8D);
}();

// The two-shape and four-shape letters of types 87, 88, 89, 90 and 92.
constexpr BYTE kTwoForm[] = {0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9,
                             0xAB, 0xAD, 0xC5, 0xE9, 0xEB, 0xED, 0xEF, 0xF1, 0xF4, 0xF6, 0};
constexpr CCByteSet kTwoFormSet(kTwoForm);
constexpr BYTE kFourForm[] = {0xB0, 0xE1, 0xE5, 0xF9, 0xFD, 0};
constexpr CCByteSet kFourFormSet(kFourForm);
// The four-shape letters of types 91 and 93: every letter that joins forward.
constexpr BYTE kFourForm27[] = {0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9,
                                0xAB, 0xAD, 0xAF, 0xB0, 0xC5, 0xE0, 0xE1, 0xE5, 0xE9, 0xEB,
                                0xED, 0xEF, 0xF1, 0xF4, 0xF6, 0xF9, 0xFD, 0};
constexpr CCByteSet kFourForm27Set(kFourForm27);
// The letters of types 91 and 93 that join only the letter before: their
// second shape is the one joined to it.
constexpr BYTE kJoinedBack91[] = {0x8E, 0x90, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xDD, 0xF2, 0xF8, 0};
constexpr CCByteSet kJoinedBack91Set(kJoinedBack91);
constexpr BYTE kJoinedBack93[] = {0x8D, 0x8E, 0x90, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xB4, 0xDD, 0xF2, 0xF8, 0};
constexpr CCByteSet kJoinedBack93Set(kJoinedBack93);
// Two-shape letters written with a separate tail when they do not join the
// next (types 87, 89 and 92): the first tail, and the second.
constexpr BYTE kTailed[] = {0x92, 0x94, 0x96, 0x98, 0xE9, 0xED, 0xC5, 0xEF, 0};
constexpr CCByteSet kTailedSet(kTailed);
constexpr BYTE kTailed2[] = {0xA7, 0xA9, 0xAB, 0xAD, 0};
constexpr CCByteSet kTailed2Set(kTailed2);

// The context test counts the end of the text (and a removed neighbour) as
// a member, so that a letter at the end takes its joining-forward shape.
bool InContext(const CCByteSet& set, BYTE b) { return b == 0 || set.Has(b); }

// Whether the letter before joins to this one, through up to two diacritics.
bool JoinedBefore(const CCByteSet& erab, const CCByteSet& joinsNext, BYTE prev1, BYTE prev2, BYTE prev3) {
  if (InContext(joinsNext, prev1)) return true;
  if (!InContext(erab, prev1)) return false;
  if (InContext(joinsNext, prev2)) return true;
  return InContext(erab, prev2) && InContext(joinsNext, prev3);
}

// Whether the letter after accepts a join from this one, through up to two diacritics.
bool JoinedAfter(const CCByteSet& erab, const CCByteSet& joinsPrevious, BYTE next1, BYTE next2, BYTE next3) {
  if (InContext(joinsPrevious, next1)) return true;
  if (!InContext(erab, next1)) return false;
  if (InContext(joinsPrevious, next2)) return true;
  return InContext(erab, next2) && InContext(joinsPrevious, next3);
}

// A position of a plain member: the bytes around it and the joining context.
struct Position {
  BYTE prev3, prev2, prev1, c, next1, next2, next3;
  bool before, after;
};

Position Place(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
               const CCByteSet& joinsPrevious = kJoinsPreviousSet) {
  return {prev3, prev2, prev1, c, next1, next2, next3,
          JoinedBefore(kErabSet, kJoinsNextSet, prev1, prev2, prev3),
          JoinedAfter(kErabSet, joinsPrevious, next1, next2, next3)};
}

// Type - 87: the member's place in the shared Latin modes.
int& LatinMode(int type) { return g_anJoinLatinMode[type - CONV_JOIN_FIRST_TYPE]; }

// The markers "/Lat/" and "/Far/" (only their first three bytes are
// compared), and the Latin mode they open. Returns the bytes used, or 0 when
// the byte is for the shaping.
int ReadLatin(int type, BYTE c, BYTE next1, BYTE next2, char* out) {
  int& latinMode = LatinMode(type);
  if (c == '/' && next2 == 'a' && (next1 == 'L' || next1 == 'F')) {
    latinMode = next1 == 'L';
    return PutConvOut(out, 5, 0);
  }
  if (!latinMode) return 0;
  if (c == 0xA6) return PutConvOut(out, 1, 0);
  return PutConvOut(out, 1, c == 0xA8 ? (BYTE)'\'' : c);
}

// The shape of a four-shape letter, or 0 when it joins neither side.
BYTE FourShape(const CCByteSet& set, const BYTE* forms, const Position& p) {
  const int k = set.IndexOf(p.c);
  if (k < 0 || (!p.before && !p.after)) return 0;
  return forms[3 * k + (p.before && p.after ? 1 : p.after ? 2 : 0)];
}

// The shaping steps after a member's own rules: four shapes, two shapes
// (with the tails of types 87, 89 and 92), then the map.
struct Shapes {
  const BYTE* map;       // null: the byte itself
  const BYTE* twoForms;  // joined forward, for kTwoForm
  const BYTE* fourForms;
  BYTE tail, tail2;  // 0: no tails
};

int Shape(const Shapes& s, const Position& p, char* out) {
  if (const BYTE four = FourShape(kFourFormSet, s.fourForms, p)) return PutConvOut(out, 1, four);
  const BYTE plain = s.map ? s.map[p.c] : p.c;
  const int two = kTwoFormSet.IndexOf(p.c);
  if (two >= 0 && p.after) return PutConvOut(out, 1, s.twoForms[two]);
  if (two >= 0 && s.tail) {
    if (kTailedSet.Has(p.c)) return PutConvOut(out, 1, plain, s.tail);
    if (kTailed2Set.Has(p.c)) return PutConvOut(out, 1, plain, s.tail2);
  }
  return PutConvOut(out, 1, plain);
}

// Types 91 and 93: every forward-joining letter has four shapes, and the
// letters that join only backward their shape joined to the letter before.
int Shape27(const BYTE* map, const BYTE* fourForms, const CCByteSet& joinedBack,
            const BYTE* joinedBackForms, const Position& p, char* out) {
  if (const BYTE four = FourShape(kFourForm27Set, fourForms, p)) return PutConvOut(out, 1, four);
  const int back = joinedBack.IndexOf(p.c);
  if (back >= 0 && p.before) return PutConvOut(out, 1, joinedBackForms[back]);
  return PutConvOut(out, 1, map[p.c]);
}

constexpr BYTE kDropped[] = {0xBF, 0xC3, 0xC6, 0xD5, 0xCA, 0xD8, 0xDE, 0xDF, 0};
constexpr CCByteSet kDroppedSet(kDropped);
bool DroppedWithDiacritics(BYTE c) { return kDroppedSet.Has(c) || kErabSet.Has(c); }

}  // namespace

int ConvertCode86(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out) {
  static constexpr BYTE kErab86[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0};
  static constexpr CCByteSet kErab86Set(kErab86);
  static constexpr BYTE kJoinsNext86[] = {0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6,
                                          0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1,
                                          0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0xE9, 0xEA, 0};
  static constexpr CCByteSet kJoinsNext86Set(kJoinsNext86);
  static constexpr BYTE kJoinsPrevious86[] = {0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
                                              0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5,
                                              0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE1,
                                              0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0};
  static constexpr CCByteSet kJoinsPrevious86Set(kJoinsPrevious86);
  static constexpr BYTE kFourForm86[] = {0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6,
                                         0xD8, 0xD9, 0xDA, 0xDB, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2,
                                         0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0xE9, 0xEA, 0};
  static constexpr CCByteSet kFourForm86Set(kFourForm86);
  static constexpr BYTE kJoinedBack86[] = {0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xCB, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xE7, 0};
  static constexpr CCByteSet kJoinedBack86Set(kJoinedBack86);
  static constexpr BYTE kAlefs[] = {0xC1, 0xC2, 0xC4, 0xC6, 0};
  static constexpr CCByteSet kAlefSet(kAlefs);
  static constexpr BYTE kLamAlef[] = {0x8A, 0x8B, 0x88, 0x89, 0x8C, 0x8D, 0x8E, 0x8F};
  const BYTE c = *pc;
  if (c == 0xFE) return PutConvOut(out, 1, 0);
  Position p = {prev3, prev2, prev1, c, next1, next2, next3,
                JoinedBefore(kErab86Set, kJoinsNext86Set, prev1, prev2, prev3),
                JoinedAfter(kErab86Set, kJoinsPrevious86Set, next1, next2, next3)};
  if (c == '\r' && next1 != '\n') return PutConvOut(out, 1, '\r', '\n');
  const int alef = kAlefSet.IndexOf(next1);
  if (c == 0xE4 && alef >= 0) {
    const bool joined = prev1 != 0 && kJoinsNext86Set.Has(prev1);
    return PutConvOut(out, 2, kLamAlef[2 * alef + (joined ? 1 : 0)]);
  }
  if (const BYTE four = FourShape(kFourForm86Set, g_abJoinFour86, p)) return PutConvOut(out, 1, four);
  const int back = kJoinedBack86Set.IndexOf(c);
  if (back >= 0 && p.before) return PutConvOut(out, 1, g_abJoinTwo86[back]);
  return PutConvOut(out, 1, g_abJoinMap86[c]);
}

int ConvertCode87(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  if (kDroppedSet.Has(c)) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(87, c, next1, next2, out)) return used;
  const Position p = Place(prev3, prev2, prev1, c, next1, next2, next3);
  // Lam-alef with hamza and its vowel (the vowel is written at its own place).
  static constexpr BYTE kVowels[] = {0xC8, 0xCB, 0xC9, 0};
  static constexpr CCByteSet kVowelSet(kVowels);
  static constexpr BYTE kLamAlefHamza[] = {0xED, 0xEE, 0xEF};
  if (c == 0xF2 && next1 == 0xC6 && kVowelSet.Has(next2))
    return PutConvOut(out, 1, kLamAlefHamza[kVowelSet.IndexOf(next2)]);
  static constexpr BYTE kYeh[] = {0xF8, 0xFD, 0xFC, 0};
  static constexpr CCByteSet kYehSet(kYeh);
  static constexpr BYTE kWithHamza[] = {0x8A, 0x8B, 0x8C};
  if (kYehSet.Has(c) && next1 == 0xC6) return PutConvOut(out, 1, kWithHamza[kYehSet.IndexOf(c)]);
  static constexpr BYTE kAlefs[] = {0x8D, 0x90, 0xDD, 0};
  static constexpr CCByteSet kAlefSet(kAlefs);
  static constexpr BYTE kAlefsJoined[] = {0x81, 0x83, 0x92};
  if (kAlefSet.Has(c) && p.before) return PutConvOut(out, 1, kAlefsJoined[kAlefSet.IndexOf(c)]);
  return Shape({g_abJoinMap87, g_abJoinTwo87, g_abJoinFour87, 0xD2, 0xD3}, p, out);
}

int ConvertCode88(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  if (c == 0xE4 || DroppedWithDiacritics(c)) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(88, c, next1, next2, out)) return used;
  const Position p = Place(prev3, prev2, prev1, c, next1, next2, next3);
  if (c == 0x90 && p.before) return PutConvOut(out, 1, 0x91);
  return Shape({nullptr, g_abJoinTwo88, g_abJoinFour88, 0, 0}, p, out);
}

int ConvertCode89(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  if (DroppedWithDiacritics(c)) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(89, c, next1, next2, out)) return used;
  const Position p = Place(prev3, prev2, prev1, c, next1, next2, next3);
  if (c == 0x8D && p.before) return PutConvOut(out, 1, 0xC2);
  if (c == 0x90 && p.before && next1 != 0xD5 && next1 != 0xC3) return PutConvOut(out, 1, 0x93);
  if (c == 0xDD && p.before) return PutConvOut(out, 1, 0xB5);
  if (c == 0x90 || c == 0xF2) {
    // An alef or lam-alef with the hamza mark after it: one glyph.
    const bool lamAlef = c == 0xF2;
    if (next1 == 0xD5) return PutConvOut(out, 2, lamAlef ? 0xB8 : p.before ? 0xBF : 0xBE);
    if (next1 == 0xC3) return PutConvOut(out, 2, lamAlef ? 0xC1 : p.before ? 0xC0 : 0xBD);
  }
  if (c == 0xF8 && next1 == 0xC6) return PutConvOut(out, 2, 0xF6);
  return Shape({g_abJoinMap89, g_abJoinTwo89, g_abJoinFour89, 0x8E, 0x8F}, p, out);
}

int ConvertCode90(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  static constexpr BYTE kDropped90[] = {0xBF, 0xC0, 0xD9, 0xDA, 0};
  static constexpr CCByteSet kDropped90Set(kDropped90);
  if (kDropped90Set.Has(c) || (c == 0x8B && prev1 >= 0x41)) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(90, c, next1, next2, out)) return used;
  const Position p = Place(prev3, prev2, prev1, c, next1, next2, next3, kJoinsPrevious90Set);
  // A shadda and the vowel after it: one diacritic of L.
  static constexpr BYTE kVowels[] = {0xD6, 0xDB, 0xD7, 0xD8, 0xC7, 0xDC, 0xCD, 0};
  static constexpr CCByteSet kVowelSet(kVowels);
  static constexpr BYTE kShaddaVowels[] = {0x0C, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15};
  if (c == 0xBE && kVowelSet.Has(next1)) return PutConvOut(out, 2, kShaddaVowels[kVowelSet.IndexOf(next1)]);
  // Doubled parentheses are guillemets.
  if (c == '(' && next1 == '(') return PutConvOut(out, 2, 0x1F);
  if (c == ')' && next1 == ')') return PutConvOut(out, 2, 0x1E);
  if (c == 0xB4) return PutConvOut(out, 1, 0xF1, 0x81);
  // A letter with a hamza mark after it (or after a non-joiner): one letter of L.
  static constexpr BYTE kCarriers[] = {0x90, 0xF8, 0xF9, 0xFD, 0};
  static constexpr CCByteSet kCarrierSet(kCarriers);
  static constexpr BYTE kHamzaMarks[] = {0xD5, 0xC3, 0xC6, 0};
  static constexpr CCByteSet kHamzaMarkSet(kHamzaMarks);
  static constexpr BYTE kCarried[] = {0x85, 0x86, 0x89, 0x89, 0xF7, 0xF7, 0x8A, 0x8B};
  const int carrier = kCarrierSet.IndexOf(c);
  if (carrier >= 0) {
    int mark = kHamzaMarkSet.IndexOf(next1);
    if (mark < 0 && next1 == 0xBF) mark = kHamzaMarkSet.IndexOf(next2);
    if (mark == 1) return PutConvOut(out, 2, p.before ? 0x88 : 0x87);
    if (mark >= 0) return PutConvOut(out, 2, kCarried[2 * carrier + (p.before ? 1 : 0)]);
  }
  // An alef or lam-alef and a hamza carrying its vowel.
  static constexpr BYTE kHamzaVowels[] = {0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xC3, 0xC6, 0xCE, 0xD5, 0};
  static constexpr CCByteSet kHamzaVowelSet(kHamzaVowels);
  if (kHamzaVowelSet.Has(next1)) {
    const BYTE vowel = g_abJoinMap90[next1];
    if (c == 0xF2) return PutConvOut(out, 2, 0xF1, next1 == 0xC3 ? 0x88 : 0x86, vowel);
    if (c == 0x90) {
      const BYTE alef = next1 == 0xC3 ? (p.before ? 0x88 : 0x87) : (p.before ? 0x86 : 0x85);
      return PutConvOut(out, 2, alef, vowel);
    }
  }
  if ((c == 0x8D || c == 0x90) && p.before) return PutConvOut(out, 1, c == 0x8D ? 0x81 : 0x83);
  return Shape({g_abJoinMap90, g_abJoinTwo90, g_abJoinFour90, 0, 0}, p, out);
}

int ConvertCode91(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  if (c == 0xBF) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(91, c, next1, next2, out)) return used;
  const Position p = Place(prev3, prev2, prev1, c, next1, next2, next3);
  // Alef with madda and lam-alef with madda: the letter and a madda glyph.
  if (c == 0x8D) return PutConvOut(out, 1, p.before ? 0x42 : 0x41, 0xCB);
  if (c == 0xB4) return PutConvOut(out, 1, p.before ? 0xCA : 0xC9, 0xCC);
  return Shape27(g_abJoinMap91, g_abJoinFour91, kJoinedBack91Set, g_abJoinTwo91, p, out);
}

int ConvertCode92(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  if (DroppedWithDiacritics(c)) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(92, c, next1, next2, out)) return used;
  const Position p = Place(prev3, prev2, prev1, c, next1, next2, next3);
  if (c == 0x90 && p.before) return next1 == 0xD5 ? PutConvOut(out, 2, 0x8E) : PutConvOut(out, 1, 0x8C);
  if (c == 0x90 && (next1 == 0xC7 || next1 == 0xCC || next1 == 0xD4)) return PutConvOut(out, 2, 0x8A);
  if (c == 0xF8 && next1 == 0xC6) return PutConvOut(out, 2, 0x8F);
  return Shape({g_abJoinMap92, g_abJoinTwo92, g_abJoinFour92, 0x90, 0xA0}, p, out);
}

int ConvertCode93(BYTE prev3, BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, BYTE next3,
                  char* out) {
  if (kDroppedSet.Has(c)) return PutConvOut(out, 1, 0);
  if (const int used = ReadLatin(93, c, next1, next2, out)) return used;
  const Position p = Place(prev3, prev2, prev1, c, next1, next2, next3);
  // A letter with a hamza mark after it: one glyph of S.
  static constexpr BYTE kHamzaMarks[] = {0xD5, 0xC3, 0xC6, 0};
  static constexpr CCByteSet kHamzaMarkSet(kHamzaMarks);
  const int mark = kHamzaMarkSet.IndexOf(next1);
  if (mark >= 0 && (c == 0x90 || c == 0xF2 || c == 0xF8 || c == 0xF9 || c == 0xFD)) {
    const int j = p.before ? 1 : 0;
    if (mark == 2) {
      // Waw, heh and yeh take their own glyph with hamza; alef and lam-alef
      // the one with hamza above.
      switch (c) {
        case 0xF8: return PutConvOut(out, 2, 0x9A + j);
        case 0xF9: return PutConvOut(out, 2, 0xA0 + j);
        case 0xFD: return PutConvOut(out, 2, 0xA2 + j);
        case 0x90: return PutConvOut(out, 2, 0x22 + j);
        default: return PutConvOut(out, 2, 0x8C + j);
      }
    }
    if (c == 0x90) return PutConvOut(out, 2, (mark == 0 ? 0x22 : 0x24) + j);
    return PutConvOut(out, 2, (mark == 0 ? 0x8C : 0x8E) + j);
  }
  return Shape27(g_abJoinMap93, g_abJoinFour93, kJoinedBack93Set, g_abJoinTwo93, p, out);
}
