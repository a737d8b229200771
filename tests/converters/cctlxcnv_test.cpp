// Export of the library code to the glyph codes with separate tails (types
// 51, 45, 43, 42 and 40): joined Heh, tails, Lam-Alef ligatures, dropped
// diacritics, through the converter object.
#include <gtest/gtest.h>

#include <string>

#include "lib/converters/cctlxmap.h"
#include "tests/support/convdriver.h"

namespace {

using Case = ConvCase;

// Converts library-code texts with types 51, 45, 43, 42 and 40 and compares the complete output,
// since tails, joined forms and ligatures depend on neighbouring bytes. The case table sets
// similar input side by side for different types. A second test saves with type 43 and loads with
// type 25, which ties the tails written here to the converter that removes them.
TEST(TailExportConverters, Examples) {
  // Heh looks back past diacritics for a joiner: in type 51, F8 gives F9 after 8E, even with 01
  // between, but FA after a space. In type 40 a Lam-Alef looks ahead instead: F1 86 gives EC on
  // its own and ED when 01 follows, and that diacritic is then not written separately.
  const Case cases[] = {
      {51, Bytes({0x8e, 0xf8}), Bytes({0x93, 0xf9}), "Heh after a joiner"},
      {51, Bytes({0x20, 0xf8}), Bytes({0x20, 0xfa}), "Heh after a space"},
      {51, Bytes({0x8e, 0x01, 0xf8}), Bytes({0x93, 0xf9}), "a diacritic between"},
      {51, Bytes({0x82, 0x06}), Bytes({0x8a}), "Alef with Fathatan"},
      {51, Bytes({0x8d, 0xb1}), Bytes({0x92, 0x90, 0x0d, 0x0a}), "tail; paragraph end"},
      {45, Bytes({0x8d}), Bytes({0x96, 0x8e}), "tail"},
      {45, Bytes({0xf1, 0x81, 0xf1}), Bytes({0xb9, 0xef}), "Lam-Alef; Lam at the end"},
      {45, Bytes({0x31, 0x32, 0x01}), Bytes({0x81, 0x82}), "digits of the format"},
      {45, Bytes({0x8e, 0x93}), Bytes({0x96, 0xb5}), "joined Teh Marbuta"},
      {43, Bytes({0x8d, 0x12}), Bytes({0x8d, 0xd2}), "tail; diacritic dropped"},
      {43, Bytes({0x8e, 0x01, 0x02, 0xf6}), Bytes({0x8e, 0xf4}), "two diacritics between"},
      {43, Bytes({0x1d, 0x19, 0x31}), Bytes({0xb7, 0xbd, 0x31}), ""},
      {42, Bytes({0x8e, 0xf8}), Bytes({0x93, 0xfa}), "joined Heh"},
      {42, Bytes({0x8e, 0x01, 0xf8}), Bytes({0x93, 0xfa}), "after a diacritic"},
      {42, Bytes({0x8e, 0x01, 0x20, 0xf8}), Bytes({0x93, 0x20, 0xfa}), "and a space"},
      {42, Bytes({0x8d, 0xff, 0xc0}), Bytes({0x92, 0x5c}), "no tails; FF removed"},
      {40, Bytes({0xf1, 0x88, 0x02}), Bytes({0xee}), "Lam-Alef takes its Kasra"},
      {40, Bytes({0xf1, 0x86, 0x01}), Bytes({0xed}), "and its Fatha"},
      {40, Bytes({0xf1, 0x86, 0x8d}), Bytes({0xec, 0x8d, 0xd2}), "a plain Lam-Alef"},
      {40, Bytes({0xf1, 0x81}), Bytes({0xeb}), ""},
      {40, Bytes({0x2d, 0x04, 0x01}), Bytes({0x2d, 0xd2, 0x05}), "tailed hyphen, own diacritics"},
      {40, Bytes({0xeb, 0xed}), Bytes({g_abTailExportMap40[0xeb], g_abTailExportMap40[0xed]}),
       "Kaf and Gaf take no tail"},
  };
  ExpectConversions(cases);
}

TEST(TailExportConverters, SavedTextLoadsBack) {
  // Format 4102: saved with type 43 (a tail after the final Theh), loaded
  // with type 25, which drops the tail again.
  const std::string text = Bytes({0x80, 0x8e, 0x94, 0xa0, 0x20}) + "12";
  const std::string saved = ConvertThrough(text, 43);
  // The saved text must really hold a tail. Without this check the comparison below could pass
  // even if type 43 wrote none and type 25 had nothing to drop.
  EXPECT_NE(saved.find((char)0xd2), std::string::npos);
  EXPECT_EQ(ConvertThrough(saved, 25), text);
}

}  // namespace
