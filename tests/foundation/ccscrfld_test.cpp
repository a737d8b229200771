// The tables the trees and the editor share with the letter joiner: the
// screen glyphs folded for searches that ignore a letter's form, and the
// two-shape code's pairs, each held to the charts they come from.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "lib/converters/cccharts.h"
#include "lib/foundation/ccscrfld.h"
#include "lib/foundation/cctwoshp.h"

namespace {

std::string FirstKey(const CCChartRow& row) {
  const std::string key = row.key;
  return key.substr(0, key.find('|'));
}

bool IsLetter(const CCChartRow& row) { return row.role == ROLE_LETTER || row.role == ROLE_LIGATURE; }

TEST(ScreenFold, EveryFormOfALetterFoldsToOneValueOfItsOwn) {
  const CCChartRow* screen = GetCodeChart(CHART_S);
  ASSERT_NE(screen, nullptr);
  std::map<std::string, BYTE> classOfLetter;
  std::map<BYTE, std::string> letterOfClass;
  for (int b = 0; b < 256; ++b) {
    if (!IsLetter(screen[b])) continue;
    const std::string key = FirstKey(screen[b]);
    const BYTE folded = FoldScreenGlyph(BYTE(b));
    auto known = classOfLetter.emplace(key, folded);
    EXPECT_EQ(known.first->second, folded) << key << " at " << b;
    auto owner = letterOfClass.emplace(folded, key);
    EXPECT_EQ(owner.first->second, key) << "letters " << key << " and " << owner.first->second << " share "
                                        << int(folded);
  }
  EXPECT_GT(classOfLetter.size(), 40u);
  // A glyph that is no letter stands for itself and takes no letter's class.
  for (int b = 0; b < 256; ++b) {
    if (IsLetter(screen[b])) continue;
    EXPECT_EQ(b, FoldScreenGlyph(BYTE(b))) << b;
    EXPECT_EQ(0u, letterOfClass.count(BYTE(b))) << b;
  }
  // The sad's medial glyph stands apart from its other forms (92 is the
  // markup's backslash) and folds with them all the same.
  EXPECT_EQ(FoldScreenGlyph(0x5A), FoldScreenGlyph(0xF8));
  EXPECT_EQ(0x5C, FoldScreenGlyph(0x5C));
}

// The library's code: a code's place in a list pairs it with a form of the
// same letter that differs only in joining.
TEST(TwoShapeTables, PartnersAreFormsOfOneLetter) {
  const CCChartRow* lib = GetCodeChart(CHART_L);
  ASSERT_NE(lib, nullptr);
  auto sameLetter = [&](BYTE a, BYTE b) {
    const std::string ka = FirstKey(lib[a]), kb = FirstKey(lib[b]);
    // A yeh that ends a word is the dotless final, the alef maksura.
    return ka == kb || (ka == "yeh" && kb == "alef-maksura");
  };
  for (size_t i = 0; i < sizeof g_abTwoShapeA; ++i) {
    EXPECT_TRUE(sameLetter(g_abTwoShapeA[i], g_abTwoShapeB[i])) << int(g_abTwoShapeA[i]);
    EXPECT_TRUE(lib[g_abTwoShapeA[i]].forms & (FORM_MEDIAL | FORM_INITIAL)) << int(g_abTwoShapeA[i]);
    EXPECT_FALSE(lib[g_abTwoShapeB[i]].forms & (FORM_MEDIAL | FORM_INITIAL)) << int(g_abTwoShapeB[i]);
  }
  for (size_t i = 0; i < sizeof g_abTwoShapeC; ++i)
    EXPECT_TRUE(sameLetter(g_abTwoShapeC[i], g_abTwoShapeD[i])) << int(g_abTwoShapeC[i]);
  std::set<BYTE> joinsNext(g_abTwoShapeE, g_abTwoShapeE + sizeof g_abTwoShapeE);
  for (BYTE a : g_abTwoShapeA) EXPECT_EQ(1u, joinsNext.count(a)) << int(a);
  EXPECT_EQ(241, g_abTwoShapeKeys['g' - 32]);  // the lam key types the joined lam
}

}  // namespace
