// Conversions from format 4098's glyph code (types 30, 31, 32, 34, 36, 37):
// tails joined into final forms or re-coded, ligatures split, Latin runs,
// digit runs and brackets, through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "lib/converters/cctlimap.h"
#include "tests/support/convdriver.h"

namespace {

using Case = ConvCase;

// Converts glyph-code texts with types 30, 31, 32, 34, 36 and 37 and compares the complete output,
// because a body byte can only be settled once the byte after it is known. Where the mapped value
// itself is not the point, the expected byte is read from the converter's map. A second test sends
// library text out through type 45 and back through type 32.
TEST(TailImportConverters, Examples) {
  const BYTE* map32 = g_abTailImportMap32;
  const BYTE* map31 = g_abTailImportMap31;
  // In type 32 the body 96 becomes 8D when its tail 8E follows, the two bytes making one, but 8E
  // when the letter 91 follows.
  const Case cases[] = {
      {32, Bytes({0x96, 0x8e}), Bytes({0x8d}), "body and tail: the final Beh"},
      {32, Bytes({0x96, 0x91}), Bytes({0x8e, 0x80}), "Beh before a letter"},
      {32, Bytes({0xb9, 0x81}), Bytes({0xf1, 0x81, 0x31}), "Lam-Alef split; digits"},
      {32, Bytes({0x94, 0x90, 0x94, 0x20, 0x90}),
       Bytes({map32[0x94], map32[0x94], 0x20, 0xc4}), "90 only between joined letters"},
      {31, Bytes({0x96, 0x91}), Bytes({0x8e, map31[0x91]}), "joined form"},
      {31, Bytes({0x96, 0x8e, 0xc1}), Bytes({map31[0x96], 0xd2, 0xee, 0x88}), "tail re-coded"},
      {34, Bytes({0xb8, 0x96, 0x8e, 0x97}), Bytes({0xf1, 0x8e, 0x96, 0x90, 0x95}), ""},
      {30, Bytes({0x96, 0x8e, 0x83, 0x8f, 0x96}), Bytes({0x92, 0x82, 0x93}), "tails dropped"},
      {37, "abcd 1)" + Bytes({0x91}), "/Lat/abcd 1)/Far/" + Bytes({0x91}), "only spaces go back"},
      {37, "12 " + Bytes({0x91}), "12 " + Bytes({0x91}), "no letter: through the map"},
      {37, "(a", "(/Lat/a/Far/", "no run starts at a parenthesis"},
      {37, Bytes({0x8e, 0x9b, 0xbd, 0xb8, 0xf6, 0xd0}),
       Bytes({0xbf, 0x9b, 0xbf, 0xbd, 0xc3, 0xb8, 0xd5, 0xf8, 0xc6, 0x40}), ""},
      {36, Bytes({0x8d, 0x91, 0x8d, 0x20}), Bytes({0xfe, 0xc1, 0x20}), "tails"},
      {36, "12" + Bytes({0x91}), "21" + Bytes({0xc1}), "a number reversed"},
      {36, Bytes({0x61, 0xd2, 0x91, 0xd2}), Bytes({0x61, 0xbb, 0xc1, 0xab}), "guillemets"},
      {36, Bytes({0xb9, 0xee}), Bytes({0xe4, 0xc1, 0xe4, 0xc2}), "Lam-Alef"},
  };
  ExpectConversions(cases);
}

TEST(TailImportConverters, SavedTextLoadsBack) {
  // Format 4098: saved with type 45, loaded with type 32.
  const std::string text = Bytes({0x80, 0x20, 0x82, 0x8d, 0x20}) + "12";
  // The inner call saves and the outer one loads. The 8D leaves as the pair 96 8E and must return
  // as one byte, and the digits leave as 81 82 and return as "12".
  EXPECT_EQ(ConvertThrough(ConvertThrough(text, 45), 32), text);
}

}  // namespace
