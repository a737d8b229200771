/*
 * Turns screen glyph codes into font bytes: a chain of exceptions is tried first, and a byte map
 * takes whatever is left. Both converters test the Latin flag before anything else, so no glyph
 * table touches Latin text. The exceptions rest on paired arrays: a zero-terminated list makes a
 * set, and a byte's index in it picks the replacement from the array beside it, so the two must
 * change together. Nothing is kept between calls; context comes only from the neighbour bytes
 * passed in.
 */
#include "lib/converters/ccttfcnv.h"

#include <cstdio>

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccmaps.h"

namespace {

// Transliteration letters of the Latin fonts at 10-1F and what they copy as.
const char kLatinPlain[] = "AaDdHhIiSsTtOoZz";

int LatinPassage(BYTE c, char* out) {
  if (c >= 0x10 && c <= 0x1F) {
    // O and o with a following U stand for the long vowel of the transliteration.
    BYTE second = c == 0x1C ? 'U' : c == 0x1D ? 'u' : 0;
    return PutConvOut(out, 1, (BYTE)kLatinPlain[c - 0x10], second);
  }
  return PutConvOut(out, 1, c);
}

constexpr BYTE kDropped78[] = {0xB0, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2,
                           0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xED, 0xEE,
                           0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF9, 0xFA, 0};
constexpr CCByteSet kDroppedSet(kDropped78);

constexpr BYTE kOperators[] = {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0};
constexpr CCByteSet kOperatorSet(kOperators);
constexpr BYTE kOperatorGlyphs[] = {'&', '|', '^', 'x', '#', '!', 0x97};

constexpr BYTE kUpperMarks[] = {0xC3, 0xC5, 0xC4, 0xC6, 0xCB, 0xCF, 0xCD,
                            0xD1, 0xCC, 0xCE, 0xD0, 0xCA, 0xC9, 0};
constexpr CCByteSet kUpperMarkSet(kUpperMarks);
// In step with kUpperMarks: 0xC5 has index 1 and so becomes 0xD9. Two marks, 0xD1 and 0xCA, share
// 0xE3.
constexpr BYTE kUpperCombined[] = {0xD5, 0xD9, 0xDB, 0xDF, 0xE5, 0xE7, 0xE9,
                               0xE3, 0xEB, 0xED, 0xEF, 0xE3, 0xE1};
// Letter glyphs tall enough to take a combined upper diacritic.
constexpr BYTE kTakesUpper[] = {0x1D, 0x1E, 0x1F, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26,
                            0x27, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
                            0x71, 0x86, 0x87, 0x8A, 0x8B, 0x8C, 0x8D, 0};
constexpr CCByteSet kTakesUpperSet(kTakesUpper);

constexpr BYTE kLowerMarks[] = {0xC7, 0xC8, 0};
constexpr CCByteSet kLowerMarkSet(kLowerMarks);
constexpr BYTE kLowerCombined[] = {0xD7, 0xDD};
constexpr BYTE kTakesLower[] = {0x38, 0x39, 0x3C, 0x3D, 0x40, 0x41, 0x44,
                            0x45, 0x6A, 0x6B, 0x6E, 0x6F, 0x90, 0x91, 0};
constexpr CCByteSet kTakesLowerSet(kTakesLower);

// Letters that the fonts draw as a base glyph and a mark glyph.
constexpr BYTE kTwoGlyph[] = {0x1D, 0x21, 0x8A, 0x8B, 0x22, 0x23, 0x8C, 0x8D, 0x24, 0x25,
                          0x8E, 0x8F, 0x26, 0x27, 0x9A, 0x9B, 0xA0, 0xA1, 0xAA, 0xAB, 0};
constexpr CCByteSet kTwoGlyphSet(kTwoGlyph);
constexpr BYTE kSecondGlyph[] = {0xCB, 0xCB, 0xCC, 0xCC, 0xD2, 0xD2, 0xD1, 0xD1, 0xD3, 0xD3,
                             0xD3, 0xD3, 0xF1, 0xF1, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0};

bool IsSecondRowMark(BYTE c) { return c >= 0xD3 && c <= 0xDA; }
bool IsLamAlefMadda(BYTE c) { return c == 0x8A || c == 0x8B; }

// Wraps the glyph in a switch to its face and back to face 0: 0xD4 gives \fa5@x\fa0@, 0xD1 gives
// \fa14@&\fa0@. 0xD7 takes two characters, so it has its own format.
int WriteOperator(BYTE c, int index, char* out) {
  const int face = c == 0xD4 ? 5 : 14;
  if (c == 0xD7)
    std::snprintf(out, 32, "\\fa%d@%c%c\\fa0@", face, (char)0x97, (char)0x8B);
  else
    std::snprintf(out, 32, "\\fa%d@%c\\fa0@", face, (char)kOperatorGlyphs[index]);
  return 1;
}

}  // namespace

int ConvertCode78(BYTE prev1, BYTE c, BYTE next1, char* out, int latin, int operators) {
  const BYTE* map = g_abScreenToTrueType;
  if (latin) return LatinPassage(c, out);
  if (c == 0xC0) return PutConvOut(out, 1, map[c], 0xCE);
  if (kDroppedSet.Has(c)) return PutConvOut(out, 1, 0);
  int i = kOperatorSet.IndexOf(c);
  // Must come before the mark tests: 0xD1 is also an upper mark and 0xD3 to 0xD7 are also
  // second-row marks, which is how they convert when operators is zero.
  if (operators && i >= 0) return WriteOperator(c, i, out);
  if (IsSecondRowMark(c)) {
    if (!kUpperMarkSet.Has(next1) && !kLowerMarkSet.Has(next1) && !IsLamAlefMadda(prev1))
      return PutConvOut(out, 1, map[c]);
    i = kUpperMarkSet.IndexOf(next1);
    // Only the upper mark survives the fold: 0x1D, 0xD3, 0xC5 gives 0xD9 for the last two bytes,
    // which are consumed together.
    if (i >= 0 && kTakesUpperSet.Has(prev1)) return PutConvOut(out, 2, kUpperCombined[i]);
    // With no fold possible the second-row mark gives way to the mark after it, or to the Madda
    // ligature before it.
    return PutConvOut(out, 1, 0);
  }
  i = kUpperMarkSet.IndexOf(c);
  if (i >= 0 && kTakesUpperSet.Has(prev1)) return PutConvOut(out, 1, kUpperCombined[i]);
  i = kLowerMarkSet.IndexOf(c);
  if (i >= 0 && kTakesLowerSet.Has(prev1)) return PutConvOut(out, 1, kLowerCombined[i]);
  i = kTwoGlyphSet.IndexOf(c);
  // For example, 0x22 is written as its mapped base followed by 0xD2.
  if (i >= 0) return PutConvOut(out, 1, map[c], kSecondGlyph[i]);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode79(BYTE c, char* out, int latin) {
  if (latin) return LatinPassage(c, out);
  // These two letters take 0xE1 as their mark here, where type 78 writes 0xF1.
  if (c == 0x26 || c == 0x27) return PutConvOut(out, 1, g_abScreenToGlyph79[c], 0xE1);
  return PutConvOut(out, 1, g_abScreenToGlyph79[c]);
}
