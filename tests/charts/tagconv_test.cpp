// What the converter object writes as tagged text (conversion type 78) reads
// back tag by tag, with the converted glyphs as text between the tags.
#include <gtest/gtest.h>

#include <string>

#include "lib/charts/ccptgrdr.h"
#include "lib/conversion/ccconvrt.h"
#include "tests/charts/tagtext.h"

namespace {

std::string Convert(CCConvert& converter, const std::string& source) {
  static char buffer[4096];
  int n = converter.Convert(source.c_str(), buffer, 78);
  EXPECT_GE(n, 0) << source;
  return buffer;
}

// The token form of plain converted text: one step a byte.
std::string TextSteps(CCConvert& converter, const std::string& source) {
  return tagtext::ReadAll(Convert(converter, source));
}

TEST(TaggedTextFromConverter, ReadsBackTagByTag) {
  CCConvert converter;
  CCFontColorData colour;
  colour.chColorCode = 'a';
  colour.nColor = 3;
  colour.bBold = 1;
  colour.bItalic = 1;
  colour.bUnderline = 1;
  converter.m_aFontColor.push_back(colour);
  CCFontColorData font;
  font.chFontCode = 'b';
  font.nPersianFont = 4;
  converter.m_aFontColor.push_back(font);

  const std::string x = TextSteps(converter, "x");
  const std::string y = TextSteps(converter, "y");
  const std::string word = TextSteps(converter, "word");
  ASSERT_FALSE(word.empty());
  // No glyph of the converted text may read as a backslash: it would open a tag.
  EXPECT_EQ(Convert(converter, "word").find('\\'), std::string::npos);

  struct {
    std::string source;
    std::string tokens;
  } cases[] = {
      {"\\Yword\\E", "AC|" + word + "|P}"},
      {"\\G\\002ab\\G\\000x", "UF|LR|FA 15|FS 10|a|b|OF|" + x},
      {"\\Pax\\Ey", "UC|CF 3|BE|IE|UE|" + x + "|OC|BD|ID|UD|" + y},
      {"\\Qbx\\Ey", "UF|FA 4|" + x + "|OF|" + y},
  };
  for (const auto& c : cases) {
    const std::string tagged = Convert(converter, c.source);
    EXPECT_EQ(tagtext::ReadAll(tagged), c.tokens) << c.source << " -> " << tagged;
  }

  // The poem paragraph's opening reads as the block tag the layout looks for.
  const std::string poem = Convert(converter, "\\zab");
  CCStream stream(reinterpret_cast<const BYTE*>(poem.data()), (int)poem.size());
  CCParaTagReader reader(&stream);
  EXPECT_EQ(reader.ScanBlockKind(), CCParaTagReader::BLOCK_POEM_BEGIN) << poem;
}

}  // namespace
