// The face tables' character classes and diacritic record mapping, and the
// measuring that works on a filled font record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/foundation/ccfacetb.h"
#include "lib/foundation/ccfntinf.h"
#include "tests/support/diagcapture.h"

// Languages 0 and 1 accept the numbers 0 to 95, while language 2 has a shorter table that ends at
// 81. A number must therefore be checked together with its language.
TEST(FaceTableTest, ValidNumbersAreExactlyTheRows) {
  struct Case {
    int number, language;
    bool valid;
  } cases[] = {{0, 0, true}, {95, 0, true}, {95, 1, true}, {96, 0, false}, {-1, 0, false},
               {81, 2, true}, {82, 2, false}, {-1, 2, false}};
  for (const Case& c : cases) EXPECT_EQ(c.valid, CCFaceTable::IsValidFontNumber(c.number, c.language)) << c.number;
  EXPECT_EQ(0, CCFaceTable::Farsi(83)->nHeight);
  // A Windows LOGFONT face name holds 32 characters with its terminator, so 31 is the longest name
  // that fits.
  for (int n = 0; n < CCFaceTable::FARSI_FONTS; ++n) EXPECT_LE(strlen(CCFaceTable::Farsi(n)->pszFace), 31u);
  for (int n = 0; n < CCFaceTable::ENGLISH_FONTS; ++n) EXPECT_LE(strlen(CCFaceTable::English(n)->pszFace), 31u);
}

TEST(FaceTableTest, FontFilesByNumber) {
  // File indexes do not follow the font numbers: fonts 8 and 61 share file 0, and font 94 is in
  // file 11 while 95 is in file 4. A number without a row gives -1.
  struct Case {
    int number, language, file;
  } cases[] = {{0, 2, 0}, {11, 2, 1}, {36, 2, 2}, {63, 2, 3}, {64, 2, 4}, {8, 0, 0}, {61, 0, 0},
               {23, 0, 1}, {36, 0, 2}, {60, 0, 3}, {95, 0, 4}, {94, 0, 11}, {82, 0, 12}, {83, 0, 13},
               {89, 0, 14}, {90, 1, 15}, {96, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(c.file, CCFaceTable::FontFileOf(c.number, c.language)) << c.number;
}

TEST(FaceTableTest, ZeroWidthCodes) {
  for (int ch = 0; ch < 256; ++ch) {
    const BYTE b = static_cast<BYTE>(ch);
    EXPECT_FALSE(CCFaceTable::IsZeroWidthChar(b, 0, 2));
    EXPECT_FALSE(CCFaceTable::IsZeroWidthChar(b, 83, 0));
    EXPECT_FALSE(CCFaceTable::IsZeroWidthChar(b, 92, 1));
    // Comparing for equality over all 256 codes also checks the neighbours: 189 and 219 must take
    // up width on font 0.
    EXPECT_EQ(ch >= 190 && ch <= 218, CCFaceTable::IsZeroWidthChar(b, 0, 0)) << ch;
    EXPECT_EQ(ch >= 174 && ch <= 211, CCFaceTable::IsZeroWidthChar(b, 61, 0)) << ch;
    const bool control = (ch >= 1 && ch <= 7) || ch == 11 || ch == 12 || ch == 14 || ch == 15 ||
                         (ch >= 18 && ch <= 23);
    EXPECT_EQ(control, CCFaceTable::IsZeroWidthChar(b, 75, 0)) << ch;
  }
  EXPECT_FALSE(CCFaceTable::IsZeroWidthChar(200, 96, 0));  // no row: nothing is zero-width
  // the mark range is the first zero-width range only
  EXPECT_TRUE(CCFaceTable::IsInMarkRange(208, 61));
  // Code 209 takes no width on font 61, whose zero-width codes run to 211, yet it is not a mark.
  // The two questions need separate calls.
  EXPECT_FALSE(CCFaceTable::IsInMarkRange(209, 61));
  EXPECT_TRUE(CCFaceTable::IsInMarkRange(190, 5));
  EXPECT_FALSE(CCFaceTable::IsInMarkRange(5, 75));
}

TEST(FaceTableTest, FillCodesAndMarks) {
  EXPECT_TRUE(CCFaceTable::IsFillChar(42, 0, 0));
  EXPECT_TRUE(CCFaceTable::IsFillChar(248, 92, 1));
  EXPECT_FALSE(CCFaceTable::IsFillChar(42, 61, 0));
  EXPECT_FALSE(CCFaceTable::IsFillChar(42, 0, 2));
  EXPECT_FALSE(CCFaceTable::IsFillChar(44, 0, 0));
  int fills = 0;
  // The total guards the whole set: a fill code added or lost changes the count even if the codes
  // tested above still pass.
  for (int ch = 0; ch < 256; ++ch) fills += CCFaceTable::IsFillChar(static_cast<BYTE>(ch), 5, 0) ? 1 : 0;
  EXPECT_EQ(52, fills);
  EXPECT_TRUE(CCFaceTable::IsErabMark(239));
  EXPECT_TRUE(CCFaceTable::IsErabMark(248));
  EXPECT_FALSE(CCFaceTable::IsErabMark(238));
}

TEST(FaceTableTest, DiacriticRecordsAndClasses) {
  // Starts at a value that none of the calls below is expected to store, so a call that failed to
  // write the record would be noticed.
  int record = 7;
  EXPECT_EQ(1, CCFaceTable::GetErabRecordOf(60, 0, &record));
  EXPECT_EQ(60, record);
  // The return value picks the set of diacritic records and the output is the index inside it. The
  // second set starts over at 0 with font 61, and a font in neither set gives 0 and record -1.
  EXPECT_EQ(2, CCFaceTable::GetErabRecordOf(61, 1, &record));
  EXPECT_EQ(0, record);
  EXPECT_EQ(0, CCFaceTable::GetErabRecordOf(70, 0, &record));
  EXPECT_EQ(-1, record);
  EXPECT_EQ(0, CCFaceTable::GetErabRecordOf(5, 2, &record));
  struct Case {
    // The class depends on the font as well as the code: 195 is class 1 on font 0 but has no class
    // on fonts 70 and 83.
    int mark, font, markClass;
  } cases[] = {{195, 0, 1},  {194, 0, 1},  {199, 0, 2},  {200, 60, 2}, {150, 0, 1},  {210, 0, 3},  {214, 0, 4},
               {215, 0, 3},  {176, 61, 2}, {184, 69, 3}, {185, 61, 4}, {190, 61, 1}, {195, 70, 0}, {195, 83, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(c.markClass, CCFaceTable::GetMarkClass(static_cast<BYTE>(c.mark), c.font)) << c.mark << "/" << c.font;
  // The screen code's own classes: a glyph outside its marks has none.
  EXPECT_EQ(2, CCFaceTable::GetScreenMarkClass(199));
  EXPECT_EQ(1, CCFaceTable::GetScreenMarkClass(194));
  // GetMarkClass gives this same code class 1 on font 0, so the two functions cannot stand in for
  // each other.
  EXPECT_EQ(0, CCFaceTable::GetScreenMarkClass(150));
  EXPECT_EQ(0, CCFaceTable::GetScreenMarkClass(219));
}

namespace {

// The font record points into the width array of the same object. It must be used in place: a copy
// would still point at the widths of the original.
struct TableFont {
  int widths[256];
  CCFontInfo info;
  explicit TableFont(int width, int blank = 4) {
    for (int& w : widths) w = width;
    // Set after the loop, so that the blank keeps a width of its own.
    widths[32] = blank;
    info.pWidths = widths;
  }
};

}  // namespace

TEST(FontInfoTest, FitTextCountsWhatFits) {
  // With ten pixels a letter, 30 holds exactly three, while 29 holds two and reports the 20 pixels
  // really used, not the room offered.
  TableFont font(10);
  font.info.nFontNumber = 0;
  struct Case {
    int maxWidth;
    const char* text;
    int count, width;
  } cases[] = {{0, "abc", 0, 0}, {-5, "abc", 0, 0}, {30, "abc", 3, 30}, {29, "abc", 2, 20},
               {25, "abcdef", 2, 20}, {100, "", 0, 0}};
  for (const Case& c : cases) {
    int count = -1, width = -1;
    font.info.FitText(c.maxWidth, c.text, 2, &count, &width);
    EXPECT_EQ(c.count, count) << c.maxWidth << " " << c.text;
    EXPECT_EQ(c.width, width) << c.maxWidth << " " << c.text;
  }
  // Persian-script marks take no room and are not counted.
  int count = 0, width = 0;
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape. 0xC3 is 195, inside the zero-width range 190 to 218 of font 0.
  font.info.FitText(100, "a\xC3" "b", 0, &count, &width);
  EXPECT_EQ(2, count);
  EXPECT_EQ(20, width);
}

TEST(FontInfoTest, PadToWidthPutsBlanksInFront) {
  TableFont font(1, 4);
  char buffer[64];
  // measured width 37: 37 one-pixel letters; (100 - 37) / 4 = 15 blanks
  std::string text(37, 'x');
  EXPECT_EQ(buffer, font.info.PadToWidth(100, text.c_str(), buffer, sizeof buffer));
  EXPECT_EQ(std::string(15, ' ') + text, buffer);
  // wider than the width: unchanged
  EXPECT_STREQ("xyz", font.info.PadToWidth(2, "xyz", buffer, sizeof buffer));
  // overhangs are subtracted from the text, not from the blank
  font.info.nOverhangA = 1;
  EXPECT_STREQ("  ab", font.info.PadToWidth(11, "ab", buffer, sizeof buffer));  // sum 0, pad 11 / 4
}

TEST(FontInfoTest, PadToWidthStaysInsideTheBuffer) {
  TableFont font(1, 1);
  char buffer[8];
  DiagCapture diag;
  // The width asks for 97 blanks, but eight bytes less the terminator and three letters leave room
  // for four. The text is kept whole and the padding is cut.
  font.info.PadToWidth(100, "abc", buffer, sizeof buffer);
  EXPECT_EQ(1, diag.Asserts());
  EXPECT_STREQ("    abc", buffer);
  // No padding is wanted here, so the text itself is cut to seven characters and the terminator.
  font.info.PadToWidth(0, "abcdefghijk", buffer, sizeof buffer);
  EXPECT_STREQ("abcdefg", buffer);
}

TEST(FontInfoTest, PadRangeLeavesCodesOut) {
  TableFont font(2, 2);
  // Both ends belong to the range. If c were measured, the sum would be 4 and the padding only
  // three blanks; the excluded letters are still copied to the result.
  font.info.nRangeFirst = 'a';
  font.info.nRangeLast = 'c';
  char buffer[32];
  // b and c excluded: sum = 2 (x), pad = (10 - 2) / 2 = 4
  EXPECT_STREQ("    xbc", font.info.PadToWidth(10, "xbc", buffer, sizeof buffer));
}
