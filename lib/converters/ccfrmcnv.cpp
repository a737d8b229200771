/*
 * Turns one byte of a four-form glyph code into the output glyph that fits its neighbours, keeping
 * no state between calls. A converter first handles the bytes with a fixed result, then tests the
 * neighbours against two sets, the letters that join forward and those that take a join. Special
 * cases such as lam-alef and tah or zah come next, then the table of joined forms, and the plain
 * map takes what is left. The order matters because the first step that matches returns. The three
 * converters of format 4098 share one routine and differ in their tables.
 */
#include "lib/converters/ccfrmcnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccfrmmap.h"

namespace {

// In these tests the end of the text (a zero neighbour) counts as a member.
bool InContext(const CCByteSet& set, BYTE b) { return b == 0 || set.Has(b); }

// Tah or zah: the glyph of its place, or 0 when it joins on neither side.
// forms holds, for each of the two letters, the glyphs joined before only,
// on both sides and after only, at the offsets given.
struct TahZahForms {
  const BYTE* glyphs;
  // With 0, 2, 4 and step 1 the glyphs of the two letters alternate; with 0, 1, 2 and step 3 the
  // three glyphs of one letter stand together. The initializers are positional, so these fields
  // must keep their order.
  int before, both, after;  // index of the letter's glyph: base + j * step
  int step;
};

// The 0 tells the caller to go on to its later steps, so no glyph in the table may be 0. Example
// with kTahZahGlyphsA and 0, 2, 4, step 1: 0xAC has j = 1, and joined on both sides it reads index
// 2 + 1 = 3, which is 0x8A.
BYTE TahZah(const CCByteSet& tahZah, const TahZahForms& f, BYTE c, bool before, bool after) {
  const int j = tahZah.IndexOf(c);
  if (j < 0 || (!before && !after)) return 0;
  const int base = before && after ? f.both : after ? f.after : f.before;
  return f.glyphs[base + j * f.step];
}

// --- L (type 41)
constexpr BYTE kErab41[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C,
                            0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0};
constexpr CCByteSet kErab41Set(kErab41);
constexpr BYTE kJoinsNext41[] = {0x8C, 0x8E, 0x90, 0x92, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0xA4,
                                 0xA6, 0xA8, 0xAA, 0xAB, 0xAC, 0xAF, 0xE2, 0xE5, 0xE6, 0xE8,
                                 0xEA, 0xEC, 0xEE, 0xF1, 0xF3, 0xF5, 0xF8, 0xFE, 0};
constexpr CCByteSet kJoinsNext41Set(kJoinsNext41);
// The ranges and single bytes come to 64 members, and the closing zero makes 65 of the 80 places.
// The set is built at compile time, so a list grown past its array fails to compile.
constexpr CCByteSet kTakesJoin41Set = [] {
  BYTE list[80] = {0x81, 0x83, 0x86, 0x88, 0x89};
  int n = 5;
  for (int b = 0x8B; b <= 0xAC; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xAE, 0xE2, 0xE4}) list[n++] = b;
  for (int b = 0xE7; b <= 0xF9; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xFC, 0xFD, 0xFE}) list[n++] = b;
  list[n] = 0;
  return CCByteSet(list);
}();
constexpr BYTE kRaisedAfter[] = {0x80, 0x81, 0x82, 0x83, 0x85, 0x86, 0x87, 0x88, 0xAB, 0xAC, 0xF0, 0};
constexpr CCByteSet kRaisedAfterSet(kRaisedAfter);
constexpr BYTE kLoweredAfter[] = {0x89, 0x8A, 0x8B, 0x96, 0x98, 0x9A, 0x9C, 0xA0, 0xA1, 0xA2, 0xA3,
                                  0xA5, 0xA7, 0xA9, 0xAD, 0xAE, 0xE3, 0xE4, 0xE9, 0xEF, 0xF2, 0xF4,
                                  0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0};
constexpr CCByteSet kLoweredAfterSet(kLoweredAfter);
constexpr BYTE kTahZah41[] = {0xAB, 0xAC, 0};
constexpr CCByteSet kTahZah41Set(kTahZah41);
constexpr BYTE kTahZahGlyphsA[] = {0x85, 0x89, 0x86, 0x8A, 0x87, 0x8B};
// The order is part of the data: the index of an alef here picks its glyph in each half of
// kLamAlefsA, first the three not joined, then the three joined.
constexpr BYTE kAlefsAfterLam41[] = {0x81, 0x86, 0x88, 0};
constexpr CCByteSet kAlefsAfterLam41Set(kAlefsAfterLam41);
constexpr BYTE kLamAlefsA[] = {0xC1, 0xC8, 0xCA, 0xC2, 0xC9, 0xCB};

// --- the code of editor format 4098 (types 29, 33, 35)
constexpr BYTE kJoinsNext4098[] = {0x90, 0x94, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9C, 0x9E, 0xA0,
                                   0xA7, 0xA9, 0xAB, 0xAD, 0xAF, 0xE0, 0xE1, 0xE2, 0xE5, 0xE6,
                                   0xE9, 0xEA, 0xEC, 0xED, 0xEF, 0xF1, 0xF3, 0xF7, 0xF8, 0xFB, 0};
constexpr CCByteSet kJoinsNext4098Set(kJoinsNext4098);
// 56 members and the closing zero fill 57 of the 64 places, which leaves room for seven more.
constexpr CCByteSet kTakesJoin4098Set = [] {
  BYTE list[64] = {0x90, 0x93, 0x94};
  int n = 3;
  for (int b = 0x96; b <= 0xAF; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xB5, 0xB6, 0xB8, 0xB9, 0xE0, 0xE2, 0xE4, 0xE6}) list[n++] = b;
  for (int b = 0xE8; b <= 0xF6; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xF8, 0xFA, 0xFB, 0xFC}) list[n++] = b;
  list[n] = 0;
  return CCByteSet(list);
}();
// The index of a letter here also selects its entry in the kAlone and kJoined arrays of the
// converters below, so a letter added or moved needs the same change in all of them.
constexpr BYTE kTailed4098[] = {0x96, 0x97, 0x98, 0x99, 0xE9, 0xEC, 0xED, 0};
constexpr CCByteSet kTailed4098Set(kTailed4098);
constexpr BYTE kTahZah4098[] = {0xAF, 0xE0, 0};
constexpr CCByteSet kTahZah4098Set(kTahZah4098);
const BYTE kTail4098 = 0x8E;
const BYTE kTail4098Second = 0x8F;

// One of the three converters of format 4098: the same steps, each with its
// own glyphs.
struct From4098 {
  const BYTE* map;
  const BYTE* joined;
  const BYTE* tailedAlone;   // a tailed letter before its tail, not joined
  const BYTE* tailedJoined;  // the same joined to the letter before
  TahZahForms tahZah;
};

// Returns the input bytes used, which is 1 on every path of its own. The optional extraStep
// returns 0 to decline a byte, and the common steps then go on.
int Convert4098(const From4098& code, BYTE prev1, BYTE c, BYTE next1, char* out,
                int (*extraStep)(BYTE, BYTE, bool, char*) = nullptr) {
  if (c == kTail4098 || c == kTail4098Second) return PutConvOut(out, 1, 0);
  const bool before = InContext(kJoinsNext4098Set, prev1);
  const bool after = InContext(kTakesJoin4098Set, next1);
  const int tailed = kTailed4098Set.IndexOf(c);
  // Only 0x8E selects the glyph with the tail. Before 0x8F the letter goes on to the ordinary
  // steps, though both tail bytes write nothing themselves.
  if (tailed >= 0 && next1 == kTail4098)
    return PutConvOut(out, 1, before ? code.tailedJoined[tailed] : code.tailedAlone[tailed]);
  if (extraStep) {
    const int used = extraStep(prev1, c, before, out);
    if (used) return used;
  }
  if (const BYTE tahZah = TahZah(kTahZah4098Set, code.tahZah, c, before, after)) return PutConvOut(out, 1, tahZah);
  // The test of prev1 is needed because before is also true for a zero neighbour; without it a
  // letter at the start of the text would take its joined form.
  if (code.joined[c] && prev1 && before) return PutConvOut(out, 1, code.joined[c]);
  return PutConvOut(out, 1, code.map[c]);
}

// --- the code of editor format 4102 (type 27)
constexpr BYTE kJoinsNext4102[] = {0x89, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0xA3,
                                   0xA5, 0xA7, 0xA9, 0xAA, 0xAB, 0xAE, 0xAF, 0xD0, 0xE2, 0xE3,
                                   0xE5, 0xE7, 0xE9, 0xEB, 0xEE, 0xF0, 0xF2, 0xF5, 0xF6, 0xFE, 0};
constexpr CCByteSet kJoinsNext4102Set(kJoinsNext4102);
// 65 members and the closing zero fill 66 of the 72 places.
constexpr CCByteSet kTakesJoin4102Set = [] {
  BYTE list[72] = {0x81, 0x83, 0x86, 0x88, 0x89, 0x8A};
  int n = 6;
  for (int b = 0x8C; b <= 0xAB; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xAD, 0xAE, 0xD0, 0xE1, 0xE2}) list[n++] = b;
  for (int b = 0xE4; b <= 0xF2; ++b) list[n++] = (BYTE)b;
  for (BYTE b : {0xF4, 0xF5, 0xF8, 0xF9, 0xFB, 0xFD, 0xFE}) list[n++] = b;
  list[n] = 0;
  return CCByteSet(list);
}();
constexpr BYTE kTahZah4102[] = {0xAA, 0xAB, 0};
constexpr CCByteSet kTahZah4102Set(kTahZah4102);
constexpr BYTE kTahZahGlyphsS[] = {0x63, 0x67, 0x64, 0x68, 0x65, 0x69};

}  // namespace

// The only converter here that sees two bytes on each side, which it needs to look past a
// diacritic between two letters.
int ConvertCode41(BYTE prev2, BYTE prev1, BYTE c, BYTE next1, BYTE next2, char* out) {
  if (c == 0xB1) return PutConvOut(out, 1, '\r', '\n');
  // The space, 0x20, is outside this range and goes through the later steps like any other code.
  if (c >= 0x21 && c <= 0x7F) return PutConvOut(out, 1, c);
  if (c == 0x01 && kRaisedAfterSet.Has(prev1)) return PutConvOut(out, 1, 0xCC);
  if ((c == 0x02 || c == 0x07) && kLoweredAfterSet.Has(prev1)) return PutConvOut(out, 1, c == 0x02 ? 0xCD : 0xCE);
  // One input byte gives two output bytes: 0xD7, then the mapped glyph of 0x12.
  if (c == 0x12) return PutConvOut(out, 1, 0xD7, g_abFormMap41[0x12]);
  // Looking through one diacritic on either side.
  const bool before = InContext(kJoinsNext41Set, prev1) ||
                      (kErab41Set.Has(prev1) && (InContext(kJoinsNext41Set, prev2) || kErab41Set.Has(prev2)));
  // Two diacritics in a row count as a join on either side, since the byte beyond them is not
  // passed in. For before, prev1 0x01 with prev2 0x8C joins, but with prev2 0x81 it does not.
  const bool after = InContext(kTakesJoin41Set, next1) ||
                     (kErab41Set.Has(next1) && (InContext(kTakesJoin41Set, next2) || kErab41Set.Has(next2)));
  const int alef = kAlefsAfterLam41Set.IndexOf(next1);
  // The alef must follow the lam directly. Returning 2 consumes it too, so the caller must step
  // over both bytes or the alef would be written twice.
  if (c == 0xF1 && alef >= 0) {
    // Wider than before: a diacritic in prev1 is enough, whatever prev2 is. Example: prev1 0x8C
    // and next1 0x86 give index 3 + 1 = 4, the glyph 0xC9; with prev1 0x81 the index is 1, the
    // glyph 0xC8.
    const bool joined = InContext(kJoinsNext41Set, prev1) || kErab41Set.Has(prev1);
    return PutConvOut(out, 2, kLamAlefsA[(joined ? 3 : 0) + alef]);
  }
  if (const BYTE tahZah = TahZah(kTahZah41Set, {kTahZahGlyphsA, 0, 2, 4, 1}, c, before, after))
    return PutConvOut(out, 1, tahZah);
  if (g_abFormJoined41[c] && prev1 && before) return PutConvOut(out, 1, g_abFormJoined41[c]);
  return PutConvOut(out, 1, g_abFormMap41[c]);
}

// Both arrays run parallel to kTailed4098. Example: 0x98 has index 2, so before its tail it
// becomes 0x52, or 0x53 when joined to the letter before.
int ConvertCode29(BYTE prev1, BYTE c, BYTE next1, char* out) {
  static constexpr BYTE kAlone[] = {0x4A, 0x4E, 0x52, 0x56, 0x94, 0x9C, 0xF2};
  static constexpr BYTE kJoined[] = {0x4B, 0x4F, 0x53, 0x57, 0x95, 0xF0, 0xA1};
  return Convert4098({g_abFormMap29, g_abFormJoined29, kAlone, kJoined, {kTahZahGlyphsA, 0, 2, 4, 1}},
                     prev1, c, next1, out);
}

// Here the tah and zah glyphs are grouped by letter, hence the offsets 0, 1, 2 and step 3: 0xE0
// joined on both sides reads index 1 + 3 = 4, which is 0x87.
int ConvertCode33(BYTE prev1, BYTE c, BYTE next1, char* out) {
  static constexpr BYTE kAlone[] = {0x43, 0x47, 0x4B, 0x4F, 0x95, 0xA3, 0xA5};
  static constexpr BYTE kJoined[] = {0x44, 0x48, 0x4C, 0x50, 0x96, 0xA0, 0xA6};
  static constexpr BYTE kTahZahGlyphsT[] = {0x82, 0x83, 0x84, 0x86, 0x87, 0x88};
  // A letter with hamza: its body (joined to the letter before or not) and
  // the hamza glyph.
  auto withHamza = [](BYTE, BYTE c, bool before, char* out) -> int {
    // The three arrays are parallel. Example: 0xBD has index 2 and gives 0x42 and 0xD3 when joined
    // to the letter before, otherwise its entry in g_abFormMap33 and 0xD3.
    static constexpr BYTE kCarriers[] = {0x91, 0xB9, 0xBD, 0xBE, 0xF6, 0};
    static constexpr CCByteSet kCarrierSet(kCarriers);
    static constexpr BYTE kBodyJoined[] = {0x42, 0xCA, 0x42, 0x42, 0xB6};
    static constexpr BYTE kHamza[] = {0xCB, 0xCB, 0xD3, 0xD2, 0xD0};
    const int j = kCarrierSet.IndexOf(c);
    // Not a carrier: 0 hands the byte back to the common steps of Convert4098.
    if (j < 0) return 0;
    return PutConvOut(out, 1, before ? kBodyJoined[j] : g_abFormMap33[c], kHamza[j]);
  };
  return Convert4098({g_abFormMap33, g_abFormJoined33, kAlone, kJoined, {kTahZahGlyphsT, 0, 1, 2, 3}},
                     prev1, c, next1, out, withHamza);
}

int ConvertCode35(BYTE prev1, BYTE c, BYTE next1, char* out) {
  static constexpr BYTE kAlone[] = {0x28, 0x2C, 0x30, 0x34, 0x72, 0x7E, 0x80};
  static constexpr BYTE kJoined[] = {0x29, 0x2D, 0x31, 0x35, 0x73, 0x7B, 0x81};
  return Convert4098({g_abFormMap35, g_abFormJoined35, kAlone, kJoined, {kTahZahGlyphsS, 0, 2, 4, 1}},
                     prev1, c, next1, out);
}

// Follows the order of ConvertCode41 but looks only at the bytes directly beside c, so a diacritic
// is not looked through.
int ConvertCode27(BYTE prev1, BYTE c, BYTE next1, char* out) {
  static constexpr BYTE kAlefs[] = {0x81, 0x86, 0x88, 0};
  static constexpr CCByteSet kAlefSet(kAlefs);
  static constexpr BYTE kLamAlefsS[] = {0x8A, 0x8C, 0x8E, 0x8B, 0x8D, 0x8F};
  if (c == 0xD2 || c == 0xD3) return PutConvOut(out, 1, 0);
  const bool before = InContext(kJoinsNext4102Set, prev1);
  const bool after = InContext(kTakesJoin4102Set, next1);
  const int alef = kAlefSet.IndexOf(next1);
  // Example: prev1 0x90 and next1 0x88 give index 3 + 2 = 5, the glyph 0x8F. This must come before
  // the joined forms and the map, which would write the lam alone.
  if (c == 0xEE && alef >= 0) return PutConvOut(out, 2, kLamAlefsS[(before ? 3 : 0) + alef]);
  if (const BYTE tahZah = TahZah(kTahZah4102Set, {kTahZahGlyphsS, 0, 2, 4, 1}, c, before, after))
    return PutConvOut(out, 1, tahZah);
  if (g_abFormJoined27[c] && prev1 && before) return PutConvOut(out, 1, g_abFormJoined27[c]);
  return PutConvOut(out, 1, g_abFormMap27[c]);
}
