/*
 * Turns letter codes into position-dependent glyph codes for four target codes, one input position
 * per call. The public converters each pass a constant ShapeMember and a rule function to Shape,
 * which drops bytes, gathers digit runs, turns brackets, works out the joins on both sides, tries
 * the member's own rules and finally falls back to the form tables and the byte map. The caller
 * owns the Latin flag in *state and must repeat the same position when 0 is returned. Bracket
 * lookup also reads g_pConvTextStart, the start of the text being converted.
 */
#include "lib/converters/ccshpcnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccdigrun.h"
#include "lib/converters/ccshpmap.h"

namespace {

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
bool IsLatinLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool EndsLook(BYTE c) { return c == 0 || c == '\r' || c == '\n' || c >= 0x7F; }

constexpr BYTE kErab[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0};
constexpr CCByteSet kErabSet(kErab);
// Opening and closing brackets alternate, so an even index is an opening one. The ten-entry
// bracket tables of the members must keep this order.
constexpr BYTE kBrackets[] = {0xAB, 0xBB, '(', ')', '<', '>', '[', ']', '{', '}', 0};
constexpr CCByteSet kBracketSet(kBrackets);

// The digits may hold punctuation and spaces; a Latin letter makes the run a
// Latin word, taken again in Latin mode.
constexpr CCDigitRunRule kShapeRun = {false, false, true};

// How a member reads the context of a bracket.
enum BracketLook {
  LOOK_LATIN_OR_DIGIT,  // the first Latin letter or digit met mirrors it
  LOOK_DIGITS,          // digits mirror it unless a Latin letter follows them
  LOOK_LATIN_LETTER     // only a Latin letter keeps it as it stands
};

// Whether the context of the bracket at pc is Latin, scanning forward for an
// opening bracket and backward for a closing one, never before the text's
// start (when it is unknown, only prev1 is looked at).
bool BracketInLatin(BracketLook look, const BYTE* pc, BYTE prev1, bool forward) {
  bool mark = false;
  auto see = [&](BYTE b) {  // false ends the scan
    const bool letter = IsLatinLetter(b);
    switch (look) {
      case LOOK_LATIN_OR_DIGIT:
        mark = letter || IsDigit(b);
        return !mark;
      case LOOK_DIGITS:
        // A letter overrides digits already seen: after an opening bracket, "12 ab" sets mark at 1
        // and clears it at a, while "12" up to the line end leaves it set.
        if (letter) {
          mark = false;
          return false;
        }
        mark = mark || IsDigit(b);
        return true;
      case LOOK_LATIN_LETTER:
        mark = letter;
        return !mark;
    }
    return false;
  };
  if (forward) {
    // The look runs to the line end, the NUL or a byte from 0x7F up; it doesn't stop at the
    // matching bracket.
    for (const BYTE* p = pc + 1; !EndsLook(*p) && see(*p); ++p) {
    }
    return mark;
  }
  // A start beyond pc can't belong to this text, so it counts as unknown; walking back towards it
  // could leave the buffer.
  if (!g_pConvTextStart || g_pConvTextStart > pc) {
    if (!EndsLook(prev1)) see(prev1);
    return mark;
  }
  for (const BYTE* p = pc; p > g_pConvTextStart;) {
    --p;
    if (EndsLook(*p) || !see(*p)) break;
  }
  return mark;
}

// What sets one member apart besides its own rules.
struct ShapeMember {
  // The map and the sets are indexed by input bytes. The parallel arrays below carry no length, so
  // each must have an entry for every code of the set it goes with.
  const BYTE* map;
  CCByteSet dropped;
  CCByteSet joinsNext;      // letters that join the letter after them
  CCByteSet joinsPrevious;  // letters that join the letter before them
  BracketLook look;
  const BYTE* bracketsText;   // brackets in right-to-left text
  const BYTE* bracketsLatin;  // brackets beside Latin text or digits
  CCByteSet fourForm;
  const BYTE* fourForms;  // three forms a letter
  // Where each form sits within a letter's three entries of fourForms. The order differs between
  // members: types 81, 82 and 85 store next, both, previous, and type 83 stores previous, both,
  // next.
  int slotBoth, slotNext, slotPrevious;
  CCByteSet twoForm;
  const BYTE* connecting;  // the form of a two-form letter that joins on
  BYTE joinedTehMarbuta;   // 0: none
};

// The joining tests look through up to two diacritics; the end of the text joins nothing.
bool NextJoins(const CCByteSet& set, BYTE next1, BYTE next2, BYTE next3) {
  // Also used backwards with the previous bytes, nearest first. A letter behind one or two
  // diacritics is still found; behind three it counts as not joining.
  if (set.Has(next1)) return true;
  if (!kErabSet.Has(next1)) return false;
  if (set.Has(next2)) return true;
  return kErabSet.Has(next2) && set.Has(next3);
}

// The neighbours are input bytes, 0 outside the text. next says that the following letter takes a
// join, previous that the preceding letter offers one; neither says whether the current letter can
// join.
struct ShapeContext {
  BYTE prev3, prev2, prev1;
  const BYTE* pc;
  BYTE next1, next2, next3;
  bool next, previous;
};

// The member's own rules: the result, or -1 when none applies.
using OwnRules = int (*)(const ShapeMember&, const ShapeContext&, char* out);

// Writes the output for the byte at pc and returns how many input bytes it used. A null state
// works as 0, but then a digit run that holds a Latin letter is mapped digit by digit.
int Shape(const ShapeMember& m, OwnRules own, BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc,
          BYTE next1, BYTE next2, BYTE next3, char* out, int* state) {
  const BYTE c = *pc;
  // This comes before the state is touched, so a dropped byte doesn't end a Latin stretch. It is
  // still seen as a neighbour by later calls: 0xDC is dropped by all four members yet stands in
  // their joining sets, so the letters around it keep their joined forms.
  if (m.dropped.Has(c)) return PutConvOut(out, 1, 0);
  if (IsDigit(c) && (!state || *state == 0)) {
    CCDigitRunResult result;
    const int used = GatherDigitRun(pc, out, kShapeRun, &result);
    if (result != DIGIT_RUN_ABORTED) return used;
    if (state) {
      *state = 1;
      // Nothing is consumed; the flag now set keeps the next call from gathering the run again,
      // which would otherwise repeat forever. For "12ab" the digits and letters are then taken one
      // by one.
      return 0;
    }
    // Without a state the position cannot be seen again: take the digit as it is.
    return PutConvOut(out, 1, m.map[c]);
  }
  // A control byte or one above 0x7F ends the Latin stretch; spaces and ASCII punctuation don't,
  // so later digits on the same stretch aren't gathered as a run.
  if (state && *state && (c < 0x20 || c > 0x7F)) *state = 0;
  int k = kBracketSet.IndexOf(c);
  if (k >= 0) {
    // An opening bracket looks forward and a closing one backward, so both look at the text they
    // enclose first.
    const bool latin = BracketInLatin(m.look, pc, prev1, k % 2 == 0);
    return PutConvOut(out, 1, latin ? m.bracketsLatin[k] : m.bracketsText[k]);
  }
  ShapeContext x = {prev3, prev2, prev1, pc, next1, next2, next3, false, false};
  x.next = NextJoins(m.joinsPrevious, next1, next2, next3);
  // The arguments swap roles here: the preceding letter must be one that joins onward, so
  // joinsNext is tested, from the nearest byte outwards.
  x.previous = NextJoins(m.joinsNext, prev1, prev2, prev3);
  // The own rules come before the form tables, since they may use up several bytes, as for lam and
  // alef, or replace a form that the tables would give.
  const int used = own(m, x, out);
  if (used >= 0) return used;
  k = m.fourForm.IndexOf(c);
  if (k >= 0 && (x.next || x.previous)) {
    // In type 85, 0xDE is letter 1 with the entries E5, E4, E3: joined on both sides it gives
    // 0xE4, only to the next letter 0xE5, only to the previous 0xE3. Standing alone it never gets
    // here and takes the map's byte.
    const int slot = x.next && x.previous ? m.slotBoth : x.next ? m.slotNext : m.slotPrevious;
    return PutConvOut(out, 1, m.fourForms[3 * k + slot]);
  }
  if (m.joinedTehMarbuta && c == 0xCB && x.previous)
    return PutConvOut(out, 1, m.joinedTehMarbuta);
  k = m.twoForm.IndexOf(c);
  // Only the join to the next letter matters for these; a join to the previous one alone leaves
  // the map's form.
  if (k >= 0 && x.next) return PutConvOut(out, 1, m.connecting[k]);
  return PutConvOut(out, 1, m.map[c]);
}

// CR without its LF becomes a line end; TAB three spaces where the member says so.
int LineRules(const ShapeContext& x, bool tabs, char* out) {
  const BYTE c = *x.pc;
  if (tabs && c == '\t') return PutConvOut(out, 1, ' ', ' ', ' ');
  // A CR at the very end also gets its LF, as next1 is 0 there. A CR that has its LF is left to
  // the map, and the LF follows in the next call.
  if (c == '\r' && x.next1 != '\n') return PutConvOut(out, 1, '\r', '\n');
  return -1;
}

// ---- the sets that the members reading Z share ----

constexpr BYTE kZJoinsNext[] = {0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6,
                                0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1,
                                0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0xE9, 0};
constexpr BYTE kZJoinsPrevious[] = {0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
                                    0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5,
                                    0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0,
                                    0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0};
// For type 85 a letter before 0xEA counts as unjoined: 0xC8 there takes its separate tail instead
// of the connecting form. The joins of 0xEA itself with the letter before it are not affected.
constexpr CCByteSet WithoutYeh(const BYTE* list) {
  CCByteSet set(list);
  set.Remove(0xEA);
  return set;
}
constexpr BYTE kZDropped[] = {0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0, 0xA1,
                              0xDC, 0};
constexpr BYTE kZDropped82[] = {0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0, 0xA1,
                                0xDC, 0xFE, 0};
// Type 85 keeps no diacritics.
constexpr BYTE kZDropped85[] = {0x7F, 0x80, 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E, 0xA0, 0xA1,
                                0xDC, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8, 0xF9, 0xFA,
                                0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 0};
// Types 81 and 85 share this list, so their form tables must both hold six groups of three in this
// order.
constexpr BYTE kZFourForm[] = {0xC7, 0xDE, 0xDF, 0xE8, 0xE9, 0xEA, 0};
constexpr BYTE kBracketsText85[] = {'<', '>', '(', ')', '<', '>', '[', ']', '{', '}'};
constexpr BYTE kBracketsLatin85[] = {'>', '<', ')', '(', '>', '<', ']', '[', '}', '{'};
// The letters written with a separate tail at the end of a word, and the tails.
constexpr BYTE kTailed[] = {0xC8, 0xC9, 0xCA, 0xCC, 0xD6, 0xD8, 0xD9, 0xDA, 0xE0, 0xE2, 0xE3, 0};
constexpr CCByteSet kTailedSet(kTailed);
const BYTE kLamZ = 0xE4;

// ---- type 85 ----

constexpr BYTE kFourForms85[] = {0x91, 0x91, 0xFC, 0xE5, 0xE4, 0xE3, 0xE9, 0xE8, 0xE7,
                                 0xFA, 0xF9, 0xF8, 0xFD, 0xFD, 0xFC, 0xFD, 0xFD, 0xFC};
constexpr BYTE kTwoForm85[] = {0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6,
                               0xD8, 0xD9, 0xDA, 0xE1, 0xE4, 0xE5, 0xE6, 0};
constexpr BYTE kConnecting85[] = {0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA2,
                                  0xA9, 0xAB, 0xAD, 0xAF, 0xEC, 0xF1, 0xF3, 0xF5};
constexpr BYTE kAlefs85[] = {0x89, 0x8B, 0};
constexpr CCByteSet kAlefSet85(kAlefs85);
constexpr BYTE kTails85[] = {0x90, 0x90, 0x90, 0x90, 0xA0, 0xA0, 0xA0, 0xA0, 0x90, 0x90, 0x90};

// Alefs are recognised by their output code, so every input byte that the map sends to 0x89 or
// 0x8B follows these rules.
int OwnRules85(const ShapeMember& m, const ShapeContext& x, char* out) {
  const BYTE c = *x.pc;
  int used = LineRules(x, false, out);
  if (used >= 0) return used;
  // The unjoined alef and the mark 0xF0 become one glyph. After a joining letter the alef takes
  // 0x8C further down instead, and the mark is dropped by the next call.
  if (x.next1 == 0xF0 && m.map[c] == 0x8B && !x.previous) return PutConvOut(out, 2, 0x8A);
  if (c == kLamZ) {
    if (kAlefSet85.Has(m.map[x.next1])) return PutConvOut(out, 2, 0xF0);
    // A diacritic between lam and alef is used up with them and leaves no output, in keeping with
    // this type's dropping of diacritics.
    if (kErabSet.Has(x.next1) && kAlefSet85.Has(m.map[x.next2])) return PutConvOut(out, 3, 0xF0);
  }
  if (x.previous && kAlefSet85.Has(m.map[c])) return PutConvOut(out, 1, 0x8C);
  const int k = kTailedSet.IndexOf(c);
  // The tail is a second output byte: 0xD6, index 4, gives its mapped byte and then 0xA0. With a
  // join onward no tail is written; 0xE0, 0xE2 and 0xE3 then take the map's byte alone, as they
  // have no connecting form.
  if (k >= 0 && !x.next) return PutConvOut(out, 1, m.map[c], kTails85[k]);
  return -1;
}

constexpr ShapeMember kMember85 = {
    g_abShapeMap85,
    CCByteSet(kZDropped85),
    CCByteSet(kZJoinsNext), WithoutYeh(kZJoinsPrevious), LOOK_LATIN_OR_DIGIT, kBracketsText85,
    kBracketsLatin85, CCByteSet(kZFourForm), kFourForms85, 1, 0, 2, CCByteSet(kTwoForm85),
    kConnecting85, 0xF8};

// ---- type 83 ----

constexpr BYTE kDropped83[] = {0x9D, 0xDC, 0xFE, 0};
constexpr BYTE kJoinsNext83[] = {0x81, 0x8D, 0x90, 0x98, 0xC6, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD,
                                 0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC,
                                 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xEC, 0xED, 0};
constexpr BYTE kJoinsPrevious83[] = {0x81, 0x8D, 0x8E, 0x90, 0x98, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6,
                                     0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
                                     0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB,
                                     0xDC, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC,
                                     0xED, 0};
constexpr BYTE kBracketsText83[] = {0x1F, 0x1E, '(', ')', '<', '>', '[', ']', '{', '}'};
constexpr BYTE kBracketsLatin83[] = {0x1E, 0x1F, ')', '(', '>', '<', ']', '[', '}', '{'};
constexpr BYTE kFourForm83[] = {0xC6, 0xDA, 0xDB, 0xEC, 0xED, 0};
constexpr BYTE kFourForms83[] = {0x8B, 0x8C, 0x8C, 0xAE, 0xE2, 0xAF, 0xE4, 0xE6, 0xE5,
                                 0xFC, 0xFE, 0xFE, 0xFD, 0xFE, 0xFE};
constexpr BYTE kTwoForm83[] = {0x81, 0x8D, 0x90, 0x98, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD3,
                               0xD4, 0xD5, 0xD6, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0};
constexpr BYTE kConnecting83[] = {0x90, 0x99, 0xEE, 0xEC, 0x8E, 0x92, 0x95, 0x97, 0x9B, 0x9D, 0xA4,
                                  0xA6, 0xA8, 0xAA, 0xE8, 0xEA, 0xEC, 0xF1, 0xF3, 0xF5, 0xF8};
constexpr BYTE kAlefs83[] = {0xC2, 0xC3, 0xC5, 0xC7, 0};
constexpr CCByteSet kAlefSet83(kAlefs83);
constexpr BYTE kAlefsJoined83[] = {0x81, 0x86, 0x88, 0x83};
// Shadda with each diacritic of kErab, in its order.
constexpr BYTE kShaddaWith83[] = {0x13, 0x15, 0x14, 0x0C, 0x0F, 0x0E, 0x16, 0x16};

// Unlike type 85, the letters are recognised by their input codes, so the map isn't needed here.
int OwnRules83(const ShapeMember&, const ShapeContext& x, char* out) {
  const BYTE c = *x.pc;
  int used = LineRules(x, true, out);
  if (used >= 0) return used;
  if (c == 0xE1 && x.next1 == 0xC7) return PutConvOut(out, 2, 0xF0);
  if (c == 0xF8) {
    // Shadda and the following mark merge into one code and both are used: 0xF8 0xF3 finds index 3
    // and gives 0x0C. A shadda without such a mark goes on to the map.
    const int k = kErabSet.IndexOf(x.next1);
    if (k >= 0) return PutConvOut(out, 2, kShaddaWith83[k]);
  }
  const int k = kAlefSet83.IndexOf(c);
  // The index ties the two lists together: 0xC5 is entry 2 and becomes 0x88 after a joining
  // letter.
  if (k >= 0 && x.previous) return PutConvOut(out, 1, kAlefsJoined83[k]);
  return -1;
}

// The slots 1, 2, 0 match this type's form order. The last value is 0 because 0xCB is an ordinary
// two-form letter in this input code and must not be caught by the rule for teh marbuta.
constexpr ShapeMember kMember83 = {
    g_abShapeMap83, CCByteSet(kDropped83), CCByteSet(kJoinsNext83), CCByteSet(kJoinsPrevious83),
    LOOK_DIGITS, kBracketsText83, kBracketsLatin83, CCByteSet(kFourForm83), kFourForms83,
    1, 2, 0, CCByteSet(kTwoForm83), kConnecting83, 0};

// ---- type 82 ----

constexpr BYTE kBracketsText82[] = {0x1E, 0x1F, ')', '(', '>', '<', ']', '[', '}', '{'};
constexpr BYTE kBracketsLatin82[] = {0x1F, 0x1E, '(', ')', '<', '>', '[', ']', '{', '}'};
constexpr BYTE kFourForms82[] = {0x8C, 0x8C, 0x8B, 0xAF, 0xE2, 0xAE, 0xE5, 0xE6, 0xE4,
                                 0xFE, 0xFE, 0xFC, 0xFE, 0xFE, 0xFC};
constexpr BYTE kFourForm82[] = {0xC7, 0xDE, 0xDF, 0xE9, 0xEA, 0};
constexpr BYTE kTwoForm82[] = {0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8,
                               0xD9, 0xDA, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0};
constexpr BYTE kConnecting82[] = {0x8E, 0x90, 0x92, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0xA4, 0xA6,
                                  0xA8, 0xAA, 0xE8, 0xEA, 0xEC, 0xEE, 0xF1, 0xF3, 0xF5, 0xF8};
constexpr BYTE kAlefs82[] = {0xC1, 0xC2, 0xC4, 0xC6, 0xEA, 0};
constexpr CCByteSet kAlefSet82(kAlefs82);
constexpr BYTE kAlefsJoined82[] = {0x81, 0x83, 0x86, 0x88, 0xFC};
constexpr BYTE kWordErab82[] = {0xF3, 0xF6, 0xF5, 0xF0, 0xF2, 0xF1, 0};
constexpr CCByteSet kWordErabSet82(kWordErab82);
constexpr BYTE kShaddaWith82[] = {0x0C, 0x0E, 0x0F, 0x13, 0x14, 0x15};

int OwnRules82(const ShapeMember&, const ShapeContext& x, char* out) {
  const BYTE c = *x.pc;
  int used = LineRules(x, true, out);
  if (used >= 0) return used;
  int k;
  // The marks have their own order here, not that of kErab: 0xF8 0xF0 finds index 3 and gives
  // 0x13, using both bytes.
  if (c == 0xF8 && (k = kWordErabSet82.IndexOf(x.next1)) >= 0)
    return PutConvOut(out, 2, kShaddaWith82[k]);
  k = kAlefSet82.IndexOf(x.next1);
  if (c == kLamZ && k >= 0 && k <= 3) return PutConvOut(out, 2, 0xF0);  // yeh makes no ligature
  k = kAlefSet82.IndexOf(c);
  // 0xEA shares this list with the alefs, so after a joining letter it becomes 0xFC before the
  // four-form table is reached.
  if (k >= 0 && x.previous) return PutConvOut(out, 1, kAlefsJoined82[k]);
  return -1;
}

// The bracket tables run opposite to those of the other members: right-to-left text gets the
// mirrored bracket, and Latin context keeps round, angle, square and curly ones as they stand.
constexpr ShapeMember kMember82 = {
    g_abShapeMap82, CCByteSet(kZDropped82), CCByteSet(kZJoinsNext),
    CCByteSet(kZJoinsPrevious), LOOK_LATIN_LETTER, kBracketsText82, kBracketsLatin82,
    CCByteSet(kFourForm82), kFourForms82, 1, 0, 2, CCByteSet(kTwoForm82), kConnecting82, 0};

// ---- type 81 ----

constexpr BYTE kFourForms81[] = {0x94, 0x94, 0xFC, 0xE1, 0xE2, 0xE4, 0xE5, 0xE6, 0xE8,
                                 0xF7, 0xF8, 0xFA, 0xFB, 0xFB, 0xFC, 0xFB, 0xFB, 0xFC};
constexpr BYTE kTwoForm81[] = {0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8, 0xD9, 0xDA, 0xE1, 0xE4, 0xE5,
                               0xE6, 0};
constexpr BYTE kConnecting81[] = {0x9A, 0x9C, 0x9E, 0xA0, 0xA7, 0xA9,
                                  0xAB, 0xAD, 0xEA, 0xEF, 0xF1, 0xF3};
// The alefs of the output, their joined forms and their ligatures with lam
// (the glyphs of the code that type 0 writes).
constexpr BYTE kAlefs81[] = {0x91, 0x92, 0xBD, 0xBE, 0};
constexpr CCByteSet kAlefSet81(kAlefs81);
constexpr BYTE kAlefsJoined81[] = {0xC2, 0x93, 0xC0, 0xBF};
constexpr BYTE kLamAlef81[] = {0xB9, 0xEE, 0xC1, 0xB8};
constexpr BYTE kTails81[] = {0x8E, 0x8E, 0x8E, 0x8E, 0x8F, 0x8F, 0x8F, 0x8F, 0x8E, 0x8E, 0x8E};
// Output bytes that end a word, so a tailed letter before them takes its tail.
constexpr BYTE kWordEnd81[] = {0x0A, 0x0C, 0x0D, 0x20, 0x21, 0x22, 0x27, 0x28, 0x29, 0x2E,
                               0x3A, 0x8C, 0x8D, 0x95, 0};
constexpr CCByteSet kWordEndSet81(kWordEnd81);

int OwnRules81(const ShapeMember& m, const ShapeContext& x, char* out) {
  const BYTE c = *x.pc;
  int used = LineRules(x, false, out);
  if (used >= 0) return used;
  int k = kAlefSet81.IndexOf(m.map[x.next1]);
  // Each alef has its own ligature: a lam before a byte that maps to 0xBD gives 0xC1. The test of
  // next1 keeps the end of the text from being looked up as a letter, and only an alef directly
  // after the lam counts.
  if (c == kLamZ && x.next1 && k >= 0) return PutConvOut(out, 2, kLamAlef81[k]);
  k = kAlefSet81.IndexOf(m.map[c]);
  if (k >= 0 && x.previous) return PutConvOut(out, 1, kAlefsJoined81[k]);
  k = kTailedSet.IndexOf(c);
  const BYTE after = m.map[x.next1];
  // Here the tail depends on what the next byte is written as, not on whether it joins. A next
  // byte that maps to 0 or to a listed code such as 0x20 brings the tail; one that maps to any
  // other code brings none, even if it doesn't join.
  if (k >= 0 && (after == 0 || kWordEndSet81.Has(after)))
    return PutConvOut(out, 1, m.map[c], kTails81[k]);
  return -1;
}

// Diacritics stay out of the dropped list, so unlike in type 85 they reach the map.
constexpr ShapeMember kMember81 = {
    g_abShapeMap81, CCByteSet(kZDropped), CCByteSet(kZJoinsNext), CCByteSet(kZJoinsPrevious),
    LOOK_LATIN_OR_DIGIT, kBracketsText85, kBracketsLatin85, CCByteSet(kZFourForm), kFourForms81,
    1, 0, 2, CCByteSet(kTwoForm81), kConnecting81, 0xB5};

}  // namespace

int ConvertCode81(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state) {
  return Shape(kMember81, OwnRules81, prev3, prev2, prev1, pc, next1, next2, next3, out, state);
}

int ConvertCode82(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state) {
  return Shape(kMember82, OwnRules82, prev3, prev2, prev1, pc, next1, next2, next3, out, state);
}

int ConvertCode83(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state) {
  return Shape(kMember83, OwnRules83, prev3, prev2, prev1, pc, next1, next2, next3, out, state);
}

int ConvertCode85(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state) {
  return Shape(kMember85, OwnRules85, prev3, prev2, prev1, pc, next1, next2, next3, out, state);
}
