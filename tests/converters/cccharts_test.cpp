// The code charts must keep every row that the converters, the letter joining
// and the fonts rely on; these tests hold the generated tables to those rows.
#include "lib/converters/cccharts.h"
#include "lib/converters/ccmaps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Neither argument is checked: GetCodeChart gives null for CHART_COUNT, and b indexes 256 rows, so
// callers must pass a real chart id and a byte from 0 to 255. The result refers into the chart
// itself.
const CCChartRow& Row(CCChartId chart, int b) { return GetCodeChart(chart)[b]; }

// A row's key may hold several names parted by '|'. A key without a bar makes find return npos,
// and substr then keeps the whole string. A null key would be undefined behaviour here, which is
// why EveryChartHasAllBytes checks each key.
std::string FirstKey(const CCChartRow& row) {
  std::string key = row.key;
  return key.substr(0, key.find('|'));
}

// Putting bars around both sides makes only whole names match: "lam" is not found in "|lam-alef|",
// but it is in "|x|lam|".
bool HasKey(const CCChartRow& row, const std::string& key) {
  std::string keys = std::string("|") + row.key + "|";
  return keys.find("|" + key + "|") != std::string::npos;
}

// Ligatures count as letters here, so rows such as lam-alef take part in the lookups and joining
// checks that use this helper. The fill character test compares with ROLE_LETTER directly and
// leaves them out.
bool IsLetter(const CCChartRow& row) { return row.role == ROLE_LETTER || row.role == ROLE_LIGATURE; }

// The L byte of W's letter at w, in the given form.
int LibByteFor(int w, int form) {
  // W's letter is known by its first name only, while the L row may carry that name anywhere in
  // its key.
  const std::string key = FirstKey(Row(CHART_W, w));
  for (int b = 0; b < 256; ++b) {
    const CCChartRow& row = Row(CHART_L, b);
    // Forms are bit flags, so one shared bit is enough and one row can answer for several forms:
    // W's 0xC6 gives 0x8C as medial and as initial. The lowest matching byte wins, so a new row
    // lower in the chart can change the result.
    if (IsLetter(row) && HasKey(row, key) && (row.forms & form)) return b;
  }
  // No byte has this value, so a letter missing from the chart fails the caller's comparison
  // instead of passing as byte 0.
  return -1;
}

// The S glyph of W's letter at w, in the given form.
int ScreenByteFor(int w, int form) {
  // Unlike LibByteFor, this search compares the first name of the S row too, so a glyph that has
  // the letter only as a further name is not returned.
  const std::string key = FirstKey(Row(CHART_W, w));
  for (int b = 0; b < 256; ++b) {
    const CCChartRow& row = Row(CHART_S, b);
    if (IsLetter(row) && FirstKey(row).rfind(key, 0) == 0 && (row.forms & form) &&
        (FirstKey(row) == key || FirstKey(row) == "lam-" + key))
      return b;
  }
  return -1;
}

// Isolated glyphs of the letters with four shapes. The other shapes follow at fixed distances: 40
// isolated, 41 final, 42 medial, 43 initial.
const int kFourFormBases[] = {40, 44, 48, 52, 56, 60, 64, 68, 82, 86, 90, 94, 98,
                              102, 106, 110, 114, 118, 122, 128, 132, 144, 148, 156, 164, 170};
// Isolated glyphs of the letters with two shapes; the final shape is the next code, as with 30 and
// 31.
const int kTwoFormBases[] = {30, 34, 36, 38, 72, 74, 76, 78, 80, 126, 152, 154, 160, 162, 168};

TEST(CodeCharts, EveryChartHasAllBytes) {
  for (int c = 0; c < CHART_COUNT; ++c) {
    const CCChartRow* chart = GetCodeChart((CCChartId)c);
    ASSERT_NE(chart, nullptr);
    for (int b = 0; b < 256; ++b) EXPECT_NE(chart[b].key, nullptr);
  }
  // CHART_COUNT is one past the last id and must give null rather than a row table.
  EXPECT_EQ(GetCodeChart(CHART_COUNT), nullptr);
}

TEST(CodeCharts, ScreenFourFormLettersKeepTheirBases) {
  for (int base : kFourFormBases) {
    // For base 90 the usual place would be 92, the code of the backslash, so this one medial glyph
    // lives at 248.
    const int medial = base == 90 ? 248 : base + 2;
    const int forms[4][2] = {{base, FORM_ISOLATED}, {base + 1, FORM_FINAL},
                             {medial, FORM_MEDIAL}, {base + 3, FORM_INITIAL}};
    for (const auto& f : forms) {
      const CCChartRow& row = Row(CHART_S, f[0]);
      EXPECT_EQ(row.role, ROLE_LETTER) << f[0];
      // Equality, not a bit test: each of these glyphs must carry exactly one form. A row that
      // gained a second form bit would fail here.
      EXPECT_EQ(row.forms, f[1]) << f[0];
      EXPECT_EQ(FirstKey(row), FirstKey(Row(CHART_S, base))) << f[0];
    }
  }
  EXPECT_EQ(Row(CHART_S, 92).role, ROLE_PUNCTUATION);  // the markup's backslash
}

TEST(CodeCharts, ScreenTwoFormLettersAndFusedLamAlef) {
  for (int c : kTwoFormBases) {
    EXPECT_EQ(Row(CHART_S, c).forms, FORM_ISOLATED) << c;
    EXPECT_EQ(Row(CHART_S, c + 1).forms, FORM_FINAL) << c;
    EXPECT_EQ(FirstKey(Row(CHART_S, c)), FirstKey(Row(CHART_S, c + 1))) << c;
  }
  // 29 (alef madda) joins as 33.
  EXPECT_EQ(FirstKey(Row(CHART_S, 29)), FirstKey(Row(CHART_S, 33)));
  // The final form is what lets 29 and 33 work as a pair although their codes are not neighbours,
  // unlike the pairs in kTwoFormBases.
  EXPECT_EQ(Row(CHART_S, 33).forms, FORM_FINAL);
  // Lam (132) fused with 30, 34, 36, 29 gives 136, 140, 142, 138 and one more when joined.
  const int alefs[] = {30, 34, 36, 29};
  // Same order as alefs, so the two arrays must be changed together: alef 30 pairs with 136 and
  // its joined shape 137, alef 29 with 138 and 139.
  const int fused[] = {136, 140, 142, 138};
  EXPECT_EQ(FirstKey(Row(CHART_S, 132)), "lam");
  for (int i = 0; i < 4; ++i) {
    const std::string alef = FirstKey(Row(CHART_S, alefs[i]));
    const std::string want = alef == "alef" ? "lam-alef" : "lam-" + alef;
    EXPECT_EQ(FirstKey(Row(CHART_S, fused[i])), want);
    EXPECT_EQ(FirstKey(Row(CHART_S, fused[i] + 1)), want);
    EXPECT_EQ(Row(CHART_S, fused[i] + 1).forms, FORM_FINAL);
  }
}

TEST(CodeCharts, ScreenFillCharsAreTheJoinedForwardForms) {
  // These are the medial and initial codes of kFourFormBases, so a new base there needs its two
  // codes here: 40 gives 42 and 43. Base 90 gives 93 and 248, and 92 is absent.
  const std::set<int> fill = {42,  43,  46,  47,  50,  51,  54,  55,  58,  59,  62,  63,  66,
                              67,  70,  71,  84,  85,  88,  89,  93,  96,  97,  100, 101, 104,
                              105, 108, 109, 112, 113, 116, 117, 120, 121, 124, 125, 130, 131,
                              134, 135, 146, 147, 150, 151, 158, 159, 166, 167, 172, 173, 248};
  for (int b = 0; b < 256; ++b) {
    const CCChartRow& row = Row(CHART_S, b);
    bool joinsForward = row.role == ROLE_LETTER && (row.forms & (FORM_MEDIAL | FORM_INITIAL));
    // Compared for all 256 bytes, so the test fails both when a listed glyph stops joining and
    // when an unlisted one starts to.
    EXPECT_EQ(joinsForward, fill.count(b) == 1) << b;
  }
}

TEST(CodeCharts, ScreenDigitsStretchAndZeroWidthGlyphs) {
  for (int d = 0; d < 10; ++d) EXPECT_EQ(Row(CHART_S, 0x0f + d).key, "digit" + std::to_string(d));
  const char* second[] = {"digit2", "digit4", "digit5", "digit6"};
  for (int i = 0; i < 4; ++i) {
    // The std::string makes this a comparison of text; EXPECT_EQ on two C strings would compare
    // their addresses.
    EXPECT_EQ(Row(CHART_S, 0x19 + i).key, std::string(second[i]));
    EXPECT_EQ(Row(CHART_S, 0x19 + i).forms, FORM_ALTERNATE);
  }
  EXPECT_EQ(Row(CHART_S, 176).role, ROLE_STRETCH);
  // The fonts' zero-width range 190-218.
  for (int b = 190; b <= 218; ++b)
    EXPECT_TRUE(Row(CHART_S, b).role == ROLE_DIACRITIC || Row(CHART_S, b).role == ROLE_MARK_GLYPH) << b;
  // Codes 211 to 218 are the same eight that CopyMapRows lists in rowTwo, where each must copy
  // back to its library mark.
  for (int b = 0xd3; b <= 0xda; ++b) EXPECT_EQ(Row(CHART_S, b).forms, FORM_ROW2) << b;
  EXPECT_EQ(FirstKey(Row(CHART_S, 187)), "open-guillemet");
  EXPECT_EQ(FirstKey(Row(CHART_S, 188)), "close-guillemet");
}

TEST(CodeCharts, LibraryJoiningSets) {
  // The 28 letters that join the next letter and the 17 transparent marks.
  const std::set<int> joinsNext = {140, 142, 144, 146, 149, 151, 153, 155, 157, 164,
                                   166, 168, 170, 171, 172, 175, 226, 229, 230, 232,
                                   234, 236, 238, 241, 243, 245, 248, 254};
  // The shadda bytes that ClipboardRowsFromWindows1256 names, 0x0C, 0x0E, 0x0F and 0x13 to 0x16,
  // are all in this set, so a shadda with its vowel is transparent as one mark.
  const std::set<int> transparent = {1, 2, 3, 4, 5, 6, 7, 11, 12, 14, 15, 18, 19, 20, 21, 22, 23};
  std::set<int> joinsPrevious = {129, 131, 134, 136, 137, 174, 226, 228, 252, 253, 254};
  for (int b = 139; b <= 172; ++b) joinsPrevious.insert(b);
  for (int b = 230; b <= 249; ++b) joinsPrevious.insert(b);
  for (int b = 0; b < 256; ++b) {
    const CCChartRow& row = Row(CHART_L, b);
    bool letter = IsLetter(row);
    // Medial or initial means joined to the next letter, medial or final joined to the previous
    // one. A medial row therefore belongs to both sets, as 254 does, while 253 is only in
    // joinsPrevious.
    EXPECT_EQ(letter && (row.forms & (FORM_MEDIAL | FORM_INITIAL)) != 0, joinsNext.count(b) == 1) << b;
    EXPECT_EQ(letter && (row.forms & (FORM_MEDIAL | FORM_FINAL)) != 0, joinsPrevious.count(b) == 1) << b;
    EXPECT_EQ(row.role == ROLE_DIACRITIC, transparent.count(b) == 1) << b;
  }
  EXPECT_EQ(Row(CHART_L, 0xb1).role, ROLE_PARAGRAPH_END);
  EXPECT_EQ(FirstKey(Row(CHART_L, 0xf0)), "lam-alef");
  EXPECT_EQ(FirstKey(Row(CHART_L, 0xf1)), "lam");
  EXPECT_EQ(FirstKey(Row(CHART_L, 0x82)), "alef");
  EXPECT_EQ(FirstKey(Row(CHART_L, 0x83)), "alef");
  EXPECT_EQ(FirstKey(Row(CHART_L, 0xf6)), "heh");  // the heh of the four-letter ligature
  EXPECT_EQ(FirstKey(Row(CHART_L, 0x0c)), "shadda-fatha");
}

TEST(CodeCharts, ClipboardRowsFromWindows1256) {
  struct { int w, form, lib; } rows[] = {
      {0xC7, FORM_ISOLATED, 0x82}, {0xC8, FORM_ISOLATED, 0x8D}, {0xE1, FORM_ISOLATED, 0xEF},
      // joined forward
      {0x81, FORM_INITIAL, 0x90}, {0x8D, FORM_INITIAL, 0x99}, {0x90, FORM_INITIAL, 0xEE},
      {0x98, FORM_INITIAL, 0xEC}, {0xC8, FORM_INITIAL, 0x8E}, {0xCA, FORM_INITIAL, 0x92},
      {0xCB, FORM_INITIAL, 0x95}, {0xCC, FORM_INITIAL, 0x97}, {0xCD, FORM_INITIAL, 0x9B},
      {0xCE, FORM_INITIAL, 0x9D}, {0xD3, FORM_INITIAL, 0xA4}, {0xD4, FORM_INITIAL, 0xA6},
      {0xD5, FORM_INITIAL, 0xA8}, {0xD6, FORM_INITIAL, 0xAA}, {0xDD, FORM_INITIAL, 0xE8},
      {0xDE, FORM_INITIAL, 0xEA}, {0xE1, FORM_INITIAL, 0xF1}, {0xE3, FORM_INITIAL, 0xF3},
      {0xE4, FORM_INITIAL, 0xF5}, {0xE5, FORM_INITIAL, 0xF8},
      // four-form letters: final, medial, initial
      {0xC6, FORM_FINAL, 0x8B}, {0xC6, FORM_MEDIAL, 0x8C}, {0xC6, FORM_INITIAL, 0x8C},
      {0xDA, FORM_FINAL, 0xAE}, {0xDA, FORM_MEDIAL, 0xE2}, {0xDA, FORM_INITIAL, 0xAF},
      {0xDB, FORM_FINAL, 0xE4}, {0xDB, FORM_MEDIAL, 0xE6}, {0xDB, FORM_INITIAL, 0xE5},
      {0xEC, FORM_FINAL, 0xFC}, {0xED, FORM_FINAL, 0xFD}, {0xED, FORM_MEDIAL, 0xFE},
      // alefs joined to the previous letter
      {0xC2, FORM_FINAL, 0x81}, {0xC3, FORM_FINAL, 0x86}, {0xC5, FORM_FINAL, 0x88},
      {0xC7, FORM_FINAL, 0x83},
  };
  // The exact byte is expected, so this also holds the order of rows that share a letter and a
  // form: LibByteFor must meet the listed one first.
  for (const auto& r : rows) EXPECT_EQ(LibByteFor(r.w, r.form), r.lib) << std::hex << r.w << " " << r.form;
  // Punctuation and diacritics by key.
  struct { int w, lib; } keyed[] = {{0xA1, 0x19}, {0xBA, 0x1C}, {0xBF, 0x1D}, {0xAB, 0x1E},
                                    {0xBB, 0x1F}, {0xF0, 0x06}, {0xF3, 0x01}};
  // Only the first names are compared; these rows have no joining form to look up.
  for (const auto& r : keyed) EXPECT_EQ(FirstKey(Row(CHART_W, r.w)), FirstKey(Row(CHART_L, r.lib))) << r.w;
  // Shadda with a vowel is one byte of L.
  const char* shaddaWith[] = {"fathatan", "dammatan", "kasratan", "fatha", "damma", "kasra"};
  // Runs parallel to shaddaWith and is not in numeric order: kasratan is 0x14 and dammatan 0x15.
  const int shaddaBytes[] = {0x13, 0x15, 0x14, 0x0C, 0x0F, 0x0E};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(FirstKey(Row(CHART_L, shaddaBytes[i])), std::string("shadda-") + shaddaWith[i]);
  EXPECT_EQ(FirstKey(Row(CHART_L, 0x16)), "shadda");
}

TEST(CodeCharts, ScreenRowsFromWindows1256) {
  struct { int w, form, screen; } rows[] = {
      {0xC7, FORM_ISOLATED, 0x1E}, {0xC8, FORM_ISOLATED, 0x28}, {0x81, FORM_FINAL, 0x2D},
      {0x81, FORM_MEDIAL, 0x2E},   {0x81, FORM_INITIAL, 0x2F},  {0xC8, FORM_FINAL, 0x29},
      {0xC8, FORM_MEDIAL, 0x2A},   {0xC8, FORM_INITIAL, 0x2B},  {0xED, FORM_MEDIAL, 0xA6},
      {0xED, FORM_INITIAL, 0xA7},  {0x8E, FORM_FINAL, 0x51},    {0xC2, FORM_FINAL, 0x21},
      {0xC3, FORM_FINAL, 0x23},    {0xC4, FORM_FINAL, 0x9B},    {0xC5, FORM_FINAL, 0x25},
      {0xC7, FORM_FINAL, 0x1F},    {0xC9, FORM_FINAL, 0xA3},    {0xCF, FORM_FINAL, 0x49},
      {0xD0, FORM_FINAL, 0x4B},    {0xD1, FORM_FINAL, 0x4D},    {0xD2, FORM_FINAL, 0x4F},
      {0xE6, FORM_FINAL, 0x99},
  };
  // Checks the same layout as kFourFormBases, but starting from the Windows letter: 0xC8 must lead
  // to 0x28, 0x29, 0x2A and 0x2B, which are 40 to 43.
  for (const auto& r : rows) EXPECT_EQ(ScreenByteFor(r.w, r.form), r.screen) << std::hex << r.w;
  // The lam-alef ligatures of each alef, unjoined and joined.
  const int alefs[] = {0xC2, 0xC3, 0xC5, 0xC7};
  // In decimal 138, 140, 142 and 136: the fused codes of the lam-alef test above, here reached
  // through the alefs of W.
  const int ligatures[] = {0x8A, 0x8C, 0x8E, 0x88};
  for (int i = 0; i < 4; ++i) {
    std::string alef = FirstKey(Row(CHART_W, alefs[i]));
    std::string want = alef == "alef" ? "lam-alef" : "lam-" + alef;
    EXPECT_EQ(FirstKey(Row(CHART_S, ligatures[i])), want);
    EXPECT_EQ(FirstKey(Row(CHART_S, ligatures[i] + 1)), want);
  }
}

TEST(CodeCharts, TrueTypeRows) {
  // T holds this run of S moved up by 0x1b: 0x28 sits at 0x43 and 0x40 at 0x5b. The run ends there
  // because the next place is 0x5c, the backslash, which must not be a letter.
  for (int s = 0x28; s <= 0x40; ++s) {
    EXPECT_EQ(FirstKey(Row(CHART_T, s + 0x1b)), FirstKey(Row(CHART_S, s))) << s;
    EXPECT_EQ(Row(CHART_T, s + 0x1b).forms, Row(CHART_S, s).forms) << s;
  }
  EXPECT_NE(Row(CHART_T, 0x5c).role, ROLE_LETTER);
  EXPECT_EQ(FirstKey(Row(CHART_T, 0xc9)), "lam-alef");
  EXPECT_EQ(FirstKey(Row(CHART_T, 0xca)), "lam-alef");
  for (int d = 0; d < 10; ++d) EXPECT_EQ(Row(CHART_T, '0' + d).key, "digit" + std::to_string(d));
  for (int b = 0xcb; b <= 0xef; ++b) EXPECT_EQ(Row(CHART_T, b).role, ROLE_DIACRITIC) << b;
  EXPECT_EQ(FirstKey(Row(CHART_T, 0xf2)), "allah");
}

TEST(CodeCharts, DisplayMapRows) {
  const int same[] = {0, 8, 9, 10, 13, 32, 255, '@', '\\', '|'};
  for (int b : same) EXPECT_EQ(g_abLibToScreen[b], b) << b;
  for (int b = 'A'; b <= 'Z'; ++b) EXPECT_EQ(g_abLibToScreen[b], b);
  for (int b = '^'; b <= 'z'; ++b) EXPECT_EQ(g_abLibToScreen[b], b);
  // Digits do not keep their ASCII codes on the screen: '7' (0x37) becomes 22, the glyph that the
  // S chart names digit7.
  for (int d = 0; d < 10; ++d) EXPECT_EQ(g_abLibToScreen['0' + d], 15 + d);
  for (int b = 176; b <= 224; ++b) EXPECT_EQ(g_abLibToScreen[b], 240) << b;
  // Every letter shows a glyph of its own letter.
  for (int b = 0x80; b < 256; ++b) {
    const CCChartRow& lib = Row(CHART_L, b);
    if (!IsLetter(lib)) continue;
    // The glyph may have the letter as any of its names, since one glyph can serve several
    // letters. The joined map is held to the same rule, but neither check looks at the form.
    EXPECT_TRUE(HasKey(Row(CHART_S, g_abLibToScreen[b]), FirstKey(lib))) << b;
    EXPECT_TRUE(HasKey(Row(CHART_S, g_abLibToScreenJoined[b]), FirstKey(lib))) << b;
  }
}

TEST(CodeCharts, CopyMapRows) {
  const char* punct = "%()+-*";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g_abScreenToLib[1 + i], punct[i]);
  const int same[] = {0x00, 0x07, 0x08, 0x09, 0x0a, 0x0d, 0x20, 0x5c};
  for (int b : same) EXPECT_EQ(g_abScreenToLib[b], b);
  EXPECT_EQ(g_abScreenToLib[0x0b], ']');
  EXPECT_EQ(g_abScreenToLib[0x0c], '/');
  EXPECT_EQ(g_abScreenToLib[0x0e], '*');
  for (int d = 0; d < 10; ++d) EXPECT_EQ(g_abScreenToLib[0x0f + d], '0' + d);
  // The second digit glyphs fold onto the plain digit: 0x11 and 0x19 both copy as '2', so the
  // copied text does not tell which glyph was shown.
  EXPECT_EQ(g_abScreenToLib[0x19], '2');
  EXPECT_EQ(g_abScreenToLib[0x1a], '4');
  EXPECT_EQ(g_abScreenToLib[0x1b], '5');
  EXPECT_EQ(g_abScreenToLib[0x1c], '6');
  // Four screen shapes fold into two library codes: isolated and final give 0x8d, medial and
  // initial give 0x8e.
  EXPECT_EQ(g_abScreenToLib[0x28], 0x8d);
  EXPECT_EQ(g_abScreenToLib[0x29], 0x8d);
  EXPECT_EQ(g_abScreenToLib[0x2a], 0x8e);
  EXPECT_EQ(g_abScreenToLib[0x2b], 0x8e);
  EXPECT_EQ(g_abScreenToLib[0x88], 0xf0);
  EXPECT_EQ(g_abScreenToLib[0x89], 0xf0);
  // Here the fused glyph gives the code of its joined alef, 0x86, and not a lam-alef code as 0x88
  // does with 0xf0. One table entry is one byte, so the lam is not in this result.
  EXPECT_EQ(g_abScreenToLib[0x8c], 0x86);
  EXPECT_EQ(g_abScreenToLib[0x8e], 0x88);
  EXPECT_EQ(g_abScreenToLib[0xc3], 0x01);
  EXPECT_EQ(g_abScreenToLib[0xd4], 0x01);
  const int at[] = {0xd2, 0xdb, 0xdc, 0xdd, 0xde};
  for (int b : at) EXPECT_EQ(g_abScreenToLib[b], '@') << b;
  EXPECT_EQ(g_abScreenToLib[0xeb], ')');
  EXPECT_EQ(g_abScreenToLib[0xec], '(');
  EXPECT_EQ(g_abScreenToLib[0xfb], 0x00);
  // The second-row marks are the marks that the display writes between lam and alef.
  const int libMarks[] = {1, 2, 4, 6, 12, 18, 22, 23};
  // Paired by index with libMarks: glyph 212 copies as mark 1 and 211 as mark 4. All the marks
  // listed are in the transparent set of LibraryJoiningSets.
  const int rowTwo[] = {212, 214, 211, 213, 217, 218, 216, 215};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g_abScreenToLib[rowTwo[i]], libMarks[i]) << rowTwo[i];
}

}  // namespace

namespace {

TEST(CodeCharts, HehWithYehAboveHasItsOwnLibraryCode) {
  // F6 is heh wherever it does not join on; F7 the heh with yeh above that
  // the Macintosh code writes as heh and a mark.
  EXPECT_EQ(FirstKey(Row(CHART_L, 0xf6)), "heh");
  // One code covers both forms, so the display map has to settle on one glyph; the check on
  // g_abLibToScreen below expects the isolated one.
  EXPECT_EQ(Row(CHART_L, 0xf6).forms, FORM_ISOLATED | FORM_FINAL);
  EXPECT_EQ(FirstKey(Row(CHART_L, 0xf7)), "heh-yeh");
  EXPECT_EQ(FirstKey(Row(CHART_S, g_abLibToScreen[0xf7])), "heh-yeh");
  EXPECT_EQ(FirstKey(Row(CHART_S, g_abLibToScreenJoined[0xf7])), "heh-yeh");
  EXPECT_EQ(FirstKey(Row(CHART_S, g_abLibToScreen[0xf6])), "heh");
  EXPECT_EQ(Row(CHART_S, g_abLibToScreen[0xf6]).forms, FORM_ISOLATED);
  EXPECT_EQ(g_abScreenToLib[0xa0], 0xf7);
  EXPECT_EQ(g_abScreenToLib[0x9c], 0xf6);
  // Windows-1256 has no heh with yeh above: the copy writes heh.
  EXPECT_EQ(g_abLibToWin[0xf7], 0xe5);
  // Going out to Windows and back is thus not lossless: F7 becomes E5, and E5 returns as F6, the
  // plain heh.
  EXPECT_EQ(g_abWinToLib[0xe5], 0xf6);
}

TEST(CodeCharts, MacintoshLettersSitAtTheirIsoPlaces) {
  for (int b = 0xc1; b <= 0xea; ++b) {
    const CCChartRow& row = Row(CHART_M, b);
    if (row.role != ROLE_LETTER || b == 0xc2) continue;  // C2: alef in the newer layout
    // ISO 8859-6 keeps the Unicode order, so the distance is constant: 0xc1 is U+0621 and 0xc7 is
    // U+0627. Rows that are not letters are passed over.
    EXPECT_EQ(row.unicode, 0x0621u + (unsigned)(b - 0xc1)) << b;
  }
  for (int d = 0; d < 10; ++d) EXPECT_EQ(FirstKey(Row(CHART_M, 0xb0 + d)), "digit" + std::to_string(d));
}

TEST(CodeCharts, MacintoshExportAndImportAgree) {
  // Every letter form of L goes to M and comes back as a form of the same
  // letter, save those whose mark M writes as a byte of its own.
  for (int b = 0x80; b < 0xff; ++b) {
    const CCChartRow& row = Row(CHART_L, b);
    // F0 is lam-alef, two letters in one code, which a table of single bytes cannot carry over and
    // back.
    if (!IsLetter(row) || b == 0xf0) continue;
    const int mac = g_abLibToMac[b];
    const int back = g_abMacToLib[mac];
    const std::string key = FirstKey(row);
    if (key == "alef-madda" || key == "heh-yeh") {
      // The mark is lost in a table of single bytes, so only the base letter can return. The
      // continue also keeps these letters out of the T4 check at the end of the loop.
      EXPECT_TRUE(HasKey(Row(CHART_L, back), key == "heh-yeh" ? "heh" : "alef")) << b;
      continue;
    }
    // Yeh and alef maksura share M's dotless yeh.
    if (key == "alef-maksura" || key == "yeh") {
      // Either name is accepted whichever of the two went out, because the shared code no longer
      // tells them apart.
      EXPECT_TRUE(FirstKey(Row(CHART_L, back)) == "yeh" || FirstKey(Row(CHART_L, back)) == "alef-maksura") << b;
      continue;
    }
    EXPECT_EQ(FirstKey(Row(CHART_L, back)), key) << b;
    // T4 writes a letter with a hamza or the teh marbuta as its base letter.
    const int t4 = g_abMacToT4[mac];
    // Only a letter within 0x8e to 0xfd is required, not the same letter, as the base letter may
    // have another name.
    EXPECT_TRUE(IsLetter(Row(CHART_T4, t4)) && t4 >= 0x8e && t4 <= 0xfd) << b;
  }
}

}  // namespace
