// The shaping converters with combined diacritics (types 80 and 84): joining
// forms, lam-alef glyphs and diacritics combined with the letter before them,
// through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "lib/converters/ccdiamap.h"
#include "tests/support/convdriver.h"

namespace {

using Case = ConvCase;

// Joining looks through a diacritic: in C8 F3 C8 the two behs still take 44 and 46, the first and
// last glyphs of C8 C8 C8. A joined lam-alef E4 C2 is the single glyph CA, while E4 C1 at a word's
// start needs a second one, CC.
TEST(DiacriticShapingConverters, TrueTypeGlyphs) {
  // Rows written with map[...] expect the table's own entry and so follow a change to it; the
  // other rows fix the byte.
  const BYTE* map = g_abDiacriticMap84;
  const Case cases[] = {
      {84, Bytes({0xd3, 0xf6}), Bytes({map[0xd3], 0xd7}), "kasra below reh"},
      {84, Bytes({0xc8, 0xf6}), Bytes({0x43, 0xe2}), "kasra after beh: the plain glyph"},
      {84, Bytes({0xc1, 0xf3}), Bytes({0x41, 0xcb, 0xd5}), "fatha over alef-madda"},
      {84, Bytes({0xc8, 0xe4, 0xc2}), Bytes({0x44, 0xca}), "joined lam-alef, no second glyph"},
      {84, Bytes({0xe4, 0xc1}), Bytes({0xc9, 0xcc}), "lam-alef at a word's start"},
      {84, Bytes({0xc8, 0xc5}), Bytes({0x44, 0xb6, 0xd0}), "a two-glyph letter joined on"},
      {84, Bytes({0xc5}), Bytes({0xb5, 0xd0}), "and alone"},
      {84, Bytes({0xc8, 0xc8, 0xc8}), Bytes({0x44, 0x45, 0x46}), "beh's forms"},
      {84, Bytes({0xc8, 0xf3, 0xc8}), Bytes({0x44, map[0xf3], 0x46}), "joining through a diacritic"},
      {84, Bytes({0xc8, 0xea}), Bytes({0x44, map[0xea]}), "the last letter has no forms"},
      {84, Bytes({0xd1, 0xc8}), Bytes({0x65, 0x43}), "a connecting form"},
      {84, Bytes({'&', '[', '\r', 'a', 0xfe}), Bytes({'#', 0xf9, '\r', '\n', 'a'}), ""},
      {84, Bytes({0xf9, 0xff, 'a'}), std::string("a"), "beyond the map: nothing"},
  };
  ExpectConversions(cases);
}

// Type 80 joins a letter to a diacritic that ends the text: beh before F3 takes 4B, where type 84
// gives beh before F6 the plain 43.
TEST(DiacriticShapingConverters, GlyphCodeA) {
  // The table is stepped through in threes, so the byte expected for tah is entry 39.
  const BYTE* forms = g_abDiacriticForms80;
  // Kasra after reh is CE at the end of the text but DF when beh follows, so its glyph depends on
  // what comes after it too.
  const Case cases[] = {
      {80, Bytes({0xdb, 0xf3}), Bytes({forms[3 * 13], 0xcc}), "fatha over tah; a diacritic joins"},
      {80, Bytes({0xc8, 0xf3}), Bytes({0x4b, 0xd2}), "fatha after beh: the plain glyph"},
      {80, Bytes({0xd3, 0xf6}), Bytes({0x6f, 0xce}), "kasra below reh at the end"},
      {80, Bytes({0xd3, 0xf6, 0xc8}), Bytes({0x6f, 0xdf, 0x4a}), "not before a letter"},
      {80, Bytes({0xe4, 0xc2}), Bytes({0xbf}), "lam-alef"},
      {80, Bytes({0xc8, 0xe4, 0xc2}), Bytes({0x4b, 0xc0}), "joined lam-alef"},
      {80, Bytes({0xc8, 0xc8, 0xc8}), Bytes({0x4b, 0x4c, 0x4d}), "beh's forms"},
      {80, Bytes({0xc8, 0xc1}), Bytes({0x4b, 0x43}), "alef-madda after beh: its map entry"},
      {80, Bytes({0xc1, 0xc8}), Bytes({0x44, 0x4a}), "a connecting alef form"},
      {80, std::string("(./"), std::string(")/."), "brackets, full stop and slash swapped"},
      {80, Bytes({'\r', 0xfe, 0xfc}), Bytes({'\r', '\n'}), ""},
  };
  ExpectConversions(cases);
}

TEST(DiacriticShapingConverters, ZahSurvivesTheFormat4099RoundTrip) {
  // Z keeps zah at DD; DC is the stretch, which its readers drop.
  const std::string lib = ConvertThrough(Bytes({0xdd}), 82);
  // The library's byte for zah is left open; it only has to be a single one that type 53 turns
  // back into DD.
  ASSERT_EQ(lib.size(), 1u);
  EXPECT_EQ(ConvertThrough(lib, 53), Bytes({0xdd}));
  EXPECT_EQ(ConvertThrough(Bytes({0xdc}), 82), "");
}

}  // namespace
