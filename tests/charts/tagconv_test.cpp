// What the converter object writes as tagged text (conversion type 78) reads
// back tag by tag, with the converted glyphs as text between the tags.
#include <gtest/gtest.h>

#include <string>

#include "lib/charts/ccptgrdr.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/ccdoc48.h"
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

namespace {

// Types 48 and 49 write tagged text from their documents: the font switches,
// the centring tag and the number records read back tag by tag.
std::string DocumentTokens(const std::string& source, int type) {
  static char buffer[4096];
  const int n = g_Convert.Convert(source.c_str(), buffer, type);
  EXPECT_GE(n, 0) << source;
  CCStream stream(reinterpret_cast<const BYTE*>(buffer), n < 0 ? 0 : n);
  return tagtext::ReadAll(stream);
}

TEST(TaggedTextFromDocuments, ReadsBackTagByTag) {
  DocState48().fontReturn49 = 0;  // type 49's one font return of the process is not the point here
  EXPECT_EQ(DocumentTokens("\\Ya.\\E", 48), "AC|\\xE1|FA 10|\\xFE|FA 9|\\xE4|\\x0D|\\x0A");
  // A number record is no tag of the reader's: "\PP" takes five numbers,
  // the record's "\LM" and its two count bytes are binary, and the NUL bytes
  // after them end the text for a reader of NUL-terminated text.
  EXPECT_EQ(DocumentTokens(")12", 48), "FA 10|\\xD9|?|L|M|\\x0C|\\x03");
  EXPECT_EQ(DocumentTokens("[a", 49), "FA 10|\\xBF|FA 9|\\xF1");
  EXPECT_EQ(DocumentTokens("\\FA3@a\\BE", 49), "FA 3|\\xF1|BE");
}

}  // namespace
