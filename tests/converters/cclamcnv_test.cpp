// The Lam-Alef and Yeh converters (types 57 to 60, 62, 63): pairs joined into
// one byte, marks dropped, fixed words, through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "lib/converters/cclammap.h"
#include "tests/support/convdriver.h"

namespace {

using Case = ConvCase;

// A pair uses up two input bytes and gives one, and the byte after the first decides: in type 59,
// 41 CB gives 1D and 41 F1 gives 26, but 41 before a space or at the end of the text has no
// partner and gives 1E.
TEST(LamAlefConverters, Examples) {
  // The expected letters of type 60 are looked up in its own map, so its rows fix where the extra
  // bytes stand, not what the map holds: 43 50 gets FE between its two letters, 43 alone gets
  // none.
  const BYTE* map60 = g_abLamAlefMap60;
  const Case cases[] = {
      {59, Bytes({0x41, 0xcb, 0x41, 0xf1}), Bytes({0x1d, 0x26}), "Lam-Alef pairs"},
      {59, Bytes({0x41, 0x20, 0x41}), Bytes({0x1e, 0x20, 0x1e}), "Lam alone"},
      {58, Bytes({0x42, 0xd2, 0x42, 0xcc}), Bytes({0x86, 0x83}), "a pair; CC only removed"},
      {58, Bytes({0xf2}), Bytes({0xf1, 0xf1, 0x12, 0xf6}), "the fixed word"},
      {57, Bytes({0x41, 0xf1, 0xc9, 0xd3}), Bytes({0x49, 0xca}), ""},
      {57, Bytes({0xb7, 0xd0, 0xb7, 0x20}), Bytes({0xb6, g_abLamAlefMap57[0xb7], 0x20}), "Yeh"},
      {58, Bytes({0xb7, 0xd0}), Bytes({0xf7}), "Yeh with its tail"},
      {59, Bytes({0xb7, 0xd0}), Bytes({0xa0}), "Yeh with its tail"},
      {63, Bytes({0x42, 0xe1, 0x42}), Bytes({0x27, 0x1f}), ""},
      {62, Bytes({0xd5, 0xdd, 0xe2, 0x41}), Bytes({0xf1, 0xf0, 0xf1, 0xf1, 0x12, 0xf6, 0x82}), ""},
      {60, Bytes({0x43, 0x50}), Bytes({map60[0x43], 0xfe, map60[0x50]}), "mark before a letter"},
      {60, Bytes({0x43, 0xcc, 0x50}), Bytes({map60[0x43], map60[0xcc], 0xfe, map60[0x50]}),
       "after the letter's diacritic"},
      {60, Bytes({0x43}), Bytes({map60[0x43]}), "at the end: no mark"},
      {60, Bytes({0xc9, 0xd1, 0xc9}), Bytes({map60[0xc9], 0xc4, map60[0xc9], 0xc2}), "Lam"},
      {60, Bytes({0xb7, 0xd0, 0x20}), Bytes({0xb6, 0x20}), "Yeh before a space"},
      {60, Bytes({0x41, 0xd2, 0xe4}), Bytes({0xc4, map60[0xe4], 0xf3}), "Alef pair; Shadda"},
  };
  ExpectConversions(cases);
}

}  // namespace
