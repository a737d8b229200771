/*
 * Converts text with diacritics to the glyph codes of types 84 and 80, one position per call. Each
 * converter tries its special cases first, then the joining forms, and falls back on a plain byte
 * map. It returns the input bytes used: 2 for a lam with its alef, otherwise 1. No state is kept
 * between calls, so joining is worked out afresh from the neighbouring bytes. A byte's place in a
 * set's list is also its index into the glyph arrays, so a list and its arrays must change
 * together.
 */
#include "lib/converters/ccdiacnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccdiamap.h"

namespace {

constexpr BYTE kErab[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0};
constexpr CCByteSet kErabSet(kErab);
const BYTE kRightToLeftMark = 0xFE;
const BYTE kLam = 0xE4;

constexpr BYTE kJoinsNext[] = {0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6, 0xD8,
                               0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3,
                               0xE4, 0xE5, 0xE6, 0xE8, 0xE9, 0xEA, 0};
constexpr CCByteSet kJoinsNextSet(kJoinsNext);
constexpr BYTE kJoinsPrevious[] = {0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
                                   0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5,
                                   0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE1,
                                   0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0};
constexpr CCByteSet kJoinsPreviousSet(kJoinsPrevious);

// Type 80 counts a diacritic as joining on both sides.
constexpr BYTE kJoinsNext80[] = {0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6,
                                 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1,
                                 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0xE9, 0xEA, 0xF0, 0xF1,
                                 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0};
constexpr CCByteSet kJoinsNextSet80(kJoinsNext80);
constexpr BYTE kJoinsPrevious80[] = {0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
                                     0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5,
                                     0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE1,
                                     0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF0,
                                     0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0};
constexpr CCByteSet kJoinsPreviousSet80(kJoinsPrevious80);

// The letters below which a lower diacritic (kasra, kasratan) has a glyph of its own.
constexpr BYTE kLowerMarks[] = {0xF2, 0xF6, 0};
constexpr CCByteSet kLowerMarkSet(kLowerMarks);
constexpr BYTE kTakesLowerMark[] = {0xC7, 0xCD, 0xCE, 0xCF, 0xD0, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8,
                                    0xD9, 0xDA, 0xDE, 0xDF, 0xE1, 0xE4, 0xE5, 0xE6, 0xE7, 0xE9,
                                    0xEA, 0};
constexpr CCByteSet kTakesLowerMarkSet(kTakesLowerMark);
// The letters above which an upper diacritic has a glyph of its own.
constexpr BYTE kTakesUpperMark[] = {0xC1, 0xC2, 0xC4, 0xC6, 0xDB, 0xDD, 0};
constexpr CCByteSet kTakesUpperMarkSet(kTakesUpperMark);

constexpr BYTE kAlefs[] = {0xC1, 0xC2, 0xC4, 0xC6, 0};
constexpr CCByteSet kAlefSet(kAlefs);

// The order fixes the rows of both form tables. 0xDC joins on both sides but is absent here, so it
// keeps its map byte while its neighbours take joined forms.
constexpr BYTE kFourForm[] = {0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD6,
                              0xD8, 0xD9, 0xDA, 0xDB, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2,
                              0xE3, 0xE4, 0xE5, 0xE6, 0xE8, 0xE9, 0xEA, 0};
constexpr CCByteSet kFourFormSet(kFourForm);
static_assert(sizeof kFourForm - 1 == 27, "27 four-form letters");

// A lone carriage return, also one at the very end of the text, counts as a line end; one before a
// line feed does not, which avoids a doubled line feed.
bool LineEnd(const BYTE* pc, BYTE next1) { return *pc == '\r' && next1 != '\n'; }

// The form of a four-form letter, 0 when it joins neither side or has no
// forms of its own.
BYTE FourForm(const BYTE* forms, int count, BYTE c, bool next, bool previous) {
  const int k = kFourFormSet.IndexOf(c);
  if (k < 0 || k >= count || !(next || previous)) return 0;
  // Each letter has three entries: joined to the next only, to both, to the previous only. For
  // 0xCA, at place 3, these are entries 9, 10 and 11.
  return forms[3 * k + (next && previous ? 1 : next ? 0 : 2)];
}

// Looks past at most two diacritics for a letter that joins: 0xF3, 0xF8, 0xE5 gives true. The 0
// after the text's end is in no set, so the last letter never joins onward.
bool NextJoins84(BYTE next1, BYTE next2, BYTE next3) {
  if (kJoinsPreviousSet.Has(next1)) return true;
  if (!kErabSet.Has(next1)) return false;
  if (kJoinsPreviousSet.Has(next2)) return true;
  return kErabSet.Has(next2) && kJoinsPreviousSet.Has(next3);
}

// The mirror of NextJoins84, but it asks whether the earlier letter joins forward, which is a
// different set: 0xD1 accepts a join from before and offers none after.
bool PreviousJoins84(BYTE prev1, BYTE prev2, BYTE prev3) {
  if (kJoinsNextSet.Has(prev1)) return true;
  if (!kErabSet.Has(prev1)) return false;
  if (kJoinsNextSet.Has(prev2)) return true;
  return kErabSet.Has(prev2) && kJoinsNextSet.Has(prev3);
}

// ---- type 84 ----

constexpr BYTE kLowerMarkGlyphs84[] = {0xDD, 0xD7};
constexpr BYTE kUpperMarks84[] = {0xF0, 0xF1, 0xF3, 0xF5, 0xF8, 0xFA, 0};
constexpr CCByteSet kUpperMarkSet84(kUpperMarks84);
constexpr BYTE kUpperMarkGlyphs84[] = {0xDB, 0xDF, 0xD5, 0xD9, 0xE3, 0xE1};
// Letters drawn as a base and a second glyph, the base when joined on, and the second glyph.
constexpr BYTE kTwoGlyph84[] = {0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xC7, 0};
constexpr CCByteSet kTwoGlyphSet84(kTwoGlyph84);
constexpr BYTE kTwoGlyphJoined84[] = {0x42, 0x42, 0x42, 0xB6, 0x42, 0xBF};
// The 0 for 0xC2 makes PutConvOut write the base glyph alone.
constexpr BYTE kTwoGlyphSecond84[] = {0xCB, 0, 0xD2, 0xD0, 0xD3, 0xD0};
const BYTE kLamAlef84 = 0xC9, kLamAlefJoined84 = 0xCA;
constexpr BYTE kLamAlefSecond84[] = {0xCC, 0, 0xD1, 0xD3};
constexpr BYTE kTwoForm84[] = {0xCB, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xE7, 0};
constexpr CCByteSet kTwoFormSet84(kTwoForm84);
constexpr BYTE kConnecting84[] = {0xBD, 0x65, 0x67, 0x69, 0x6B, 0x6D, 0xB6};

// ---- type 80 ----

constexpr BYTE kLowerMarkGlyphs80[] = {0xCD, 0xCE};
const BYTE kFatha = 0xF3, kFathaGlyph80 = 0xCC;
// Not joined, joined, for each alef of kAlefs.
constexpr BYTE kLamAlef80[] = {0xC1, 0xC2, 0xBF, 0xC0, 0xC8, 0xC9, 0xCA, 0xCB};
constexpr BYTE kTwoForm80[] = {0xC1, 0xC2, 0xC4, 0xC5, 0xC6, 0xCB, 0xD1,
                               0xD2, 0xD3, 0xD4, 0xD5, 0xE7, 0};
constexpr CCByteSet kTwoFormSet80(kTwoForm80);
constexpr BYTE kConnecting80[] = {0x44, 0x42, 0x46, 0xC6, 0x48, 0xB9,
                                  0x6B, 0x6D, 0x6F, 0x71, 0x73, 0xB1};

}  // namespace

// The order of the rules matters, because the first match returns. Lam and 0xC7 are also four-form
// letters, so their own rules must come before FourForm.
int ConvertCode84(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out) {
  const BYTE c = *pc;
  const BYTE* map = g_abDiacriticMap84;
  // The mark is consumed with empty output; returning 0 instead would not move past it.
  if (c == kRightToLeftMark) return PutConvOut(out, 1, 0);
  if (LineEnd(pc, next1)) return PutConvOut(out, 1, '\r', '\n');
  int k = kLowerMarkSet.IndexOf(c);
  // A mark after a letter outside these lists matches no later rule and gets its plain map byte.
  if (k >= 0 && kTakesLowerMarkSet.Has(prev1)) return PutConvOut(out, 1, kLowerMarkGlyphs84[k]);
  k = kUpperMarkSet84.IndexOf(c);
  if (k >= 0 && kTakesUpperMarkSet.Has(prev1)) return PutConvOut(out, 1, kUpperMarkGlyphs84[k]);
  // Only the byte directly before counts here, so a diacritic in between gives the unjoined base.
  // After a joining letter, 0xC1 becomes 0x42, 0xCB.
  const bool joinedOn = kJoinsNextSet.Has(prev1);
  k = kTwoGlyphSet84.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, joinedOn ? kTwoGlyphJoined84[k] : map[c], kTwoGlyphSecond84[k]);
  k = kAlefSet.IndexOf(next1);
  // Both letters are consumed. After a joining letter, 0xE4, 0xC4 becomes 0xCA, 0xD1.
  if (c == kLam && k >= 0)
    return PutConvOut(out, 2, joinedOn ? kLamAlefJoined84 : kLamAlef84, kLamAlefSecond84[k]);
  const bool next = NextJoins84(next1, next2, next3);
  const bool previous = PreviousJoins84(prev1, prev2, prev3);
  // With 26 rows the last letter, 0xEA, has no forms in this type and falls through to the map. A
  // 0 in the table falls through likewise.
  if (BYTE form = FourForm(g_abDiacriticForms84, 26, c, next, previous)) return PutConvOut(out, 1, form);
  k = kTwoFormSet84.IndexOf(c);
  if (k >= 0 && next) return PutConvOut(out, 1, kConnecting84[k]);
  return PutConvOut(out, 1, map[c]);
}

// Differs from type 84 in writing at most one glyph per step, apart from line ends, and in looking
// only two bytes each way.
int ConvertCode80(BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out) {
  const BYTE c = *pc;
  const BYTE* map = g_abDiacriticMap80;
  if (c == kRightToLeftMark) return PutConvOut(out, 1, 0);
  int k = kLowerMarkSet.IndexOf(c);
  // The special glyph is used only where nothing joins after the mark; before a joining letter or
  // another diacritic the map byte is written.
  if (k >= 0 && kTakesLowerMarkSet.Has(prev1) && !kJoinsPreviousSet80.Has(next1))
    return PutConvOut(out, 1, kLowerMarkGlyphs80[k]);
  if (LineEnd(pc, next1)) return PutConvOut(out, 1, '\r', '\n');
  if (c == kFatha && kTakesUpperMarkSet.Has(prev1)) return PutConvOut(out, 1, kFathaGlyph80);
  // The set for this type includes the diacritics, so they are taken out again: lam with alef
  // joins only to a letter directly before it.
  const bool joinedOn = kJoinsNextSet80.Has(prev1) && !kErabSet.Has(prev1);
  k = kAlefSet.IndexOf(next1);
  // The pairs follow kAlefs: 0xC4 is at place 2, so it gives 0xC8 unjoined and 0xC9 joined.
  if (c == kLam && k >= 0) return PutConvOut(out, 2, kLamAlef80[2 * k + (joinedOn ? 1 : 0)]);
  // A diacritic joins on, so a letter before one takes its joining form.
  const bool next = kJoinsPreviousSet80.Has(next1) ||
                    (kErabSet.Has(next1) && kJoinsPreviousSet80.Has(next2));
  // A diacritic before the letter is not enough; the byte before it must join too. After 0xE5,
  // 0xF3 the letter is joined, after 0xD1, 0xF3 it is not.
  const bool previous = joinedOn || (kErabSet.Has(prev1) && kJoinsNextSet80.Has(prev2));
  if (BYTE form = FourForm(g_abDiacriticForms80, 27, c, next, previous)) return PutConvOut(out, 1, form);
  k = kTwoFormSet80.IndexOf(c);
  // Letters with two forms ignore the previous side: the connecting glyph depends only on what
  // follows.
  if (k >= 0 && next) return PutConvOut(out, 1, kConnecting80[k]);
  return PutConvOut(out, 1, map[c]);
}
