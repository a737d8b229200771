// The font manager's cache, face rows, file handling and reports. The fonts
// here come from no file (the platform substitutes faces); the generated
// font files are tested with the setup's font manager.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lib/foundation/ccfntman.h"
#include "tests/support/diagcapture.h"

namespace {

// Names no file, so that only the cache and the tables are at work.
class NoFileFontManager : public CCFontManager {
 public:
  // The folder names do not matter, since the overrides below return null for every index.
  NoFileFontManager() : CCFontManager("", "") {}
  const char* GetEnglishFontFile(int) override { return nullptr; }
  const char* GetFarsiFontFile(int) override { return nullptr; }
  const char* GetErabFile(int) override { return nullptr; }
};

class FontManagerTest : public ::testing::Test {
 protected:
  // Runs after the test body, so the fonts and width tables that the records point to last as long
  // as the test uses them.
  void TearDown() override { manager.FreeAllFonts(); }
  // Declared before the manager and so destroyed after it, which keeps the capture in place while
  // the manager is torn down.
  DiagCapture diag;
  NoFileFontManager manager;
};

}  // namespace

TEST_F(FontManagerTest, SlotsFillInOrderAndTheOldestIsReplaced) {
  // One record more than the twenty slots: fonts 0 to 19 fill the cache and font 20 forces a
  // replacement.
  CCFontInfo infos[21];
  std::set<int*> tables;
  for (int n = 0; n < 20; ++n) {
    ASSERT_TRUE(manager.AllocateFont(n, &infos[n], false, 2));
    // A set drops duplicates, so twenty entries at the end mean that no two slots share a width
    // table.
    tables.insert(infos[n].pWidths);
    EXPECT_NE(nullptr, infos[n].pFont);
  }
  EXPECT_EQ(20u, tables.size());
  EXPECT_LT(infos[0].pWidths, infos[1].pWidths);  // slot order

  CCFontInfo again;
  // A cache hit returns the same font and table and also renews the font's age. Without this call
  // font 0 would be the oldest and would be the one replaced below.
  ASSERT_TRUE(manager.AllocateFont(0, &again, false, 2));  // now the most recent
  EXPECT_EQ(infos[0].pFont, again.pFont);
  EXPECT_EQ(infos[0].pWidths, again.pWidths);

  ASSERT_TRUE(manager.AllocateFont(20, &infos[20], false, 2));
  // The record of font 1 still points at this table, which now belongs to font 20. A record
  // obtained without a lock is good only until its slot is reused.
  EXPECT_EQ(infos[1].pWidths, infos[20].pWidths);  // font 1 was handed out longest ago
  EXPECT_EQ(20, infos[20].nFontNumber);
}

TEST_F(FontManagerTest, AllSlotsLockedIsReportedAndChangesNothing) {
  CCFontInfo info;
  // The third argument locks the slot. The lock belongs to the slot and not to the record, so one
  // record can be overwritten on every turn.
  for (int n = 0; n < 20; ++n) ASSERT_TRUE(manager.AllocateFont(n, &info, true, 0));
  // Drops whatever was reported while the slots were filled, so that the check below sees only the
  // refusal.
  diag.Clear();
  CCFontInfo untouched;
  untouched.nFontNumber = 77;
  EXPECT_FALSE(manager.AllocateFont(20, &untouched, false, 0));
  EXPECT_TRUE(diag.Contains("Font Error : There is not enough font for allocate\nFont number : 20\nLanguage : Farsi"));
  EXPECT_EQ(77, untouched.nFontNumber);
  EXPECT_EQ(nullptr, untouched.pWidths);
  EXPECT_TRUE(manager.AllocateFont(5, &untouched, false, 1));  // cached: still handed out
  // Measuring needs the font in a slot too. Font 21 is not cached and no slot can be given up, so
  // the width is -1.
  EXPECT_EQ(-1, manager.GetTextWidth("a", 21, 0));
  manager.UnlockAll(false);
  EXPECT_TRUE(manager.AllocateFont(20, &untouched, false, 0));
}

TEST_F(FontManagerTest, PersianScriptLanguagesShareFonts) {
  CCFontInfo first, second;
  ASSERT_TRUE(manager.AllocateFont(5, &first, true, 0));
  ASSERT_TRUE(manager.AllocateFont(5, &second, false, 1));
  EXPECT_EQ(first.pFont, second.pFont);
  // The slot was filled under language 0 and only handed out again for language 1, so a release
  // has to name language 0 to find it.
  EXPECT_FALSE(manager.ReleaseFont(5, 1));  // the slot keeps its first language
  EXPECT_TRUE(manager.ReleaseFont(5, 0));
  EXPECT_TRUE(manager.ReleaseFont(5, 0));  // never below 0
  EXPECT_FALSE(manager.ReleaseFont(6, 0));
  CCFontInfo english;
  // Language 2 has a face table of its own, so the same number there is a different font and takes
  // another slot.
  ASSERT_TRUE(manager.AllocateFont(5, &english, false, 2));
  EXPECT_NE(first.pFont, english.pFont);
}

TEST_F(FontManagerTest, FontNumbersOutsideTheTableAreReported) {
  struct Case {
    int number, language;
    const char* report;
  } cases[] = {{96, 0, "Font Error : Font is not correct\nFont number : 96\nLanguage : Farsi"},
               {-1, 1, "Font Error : Font is not correct\nFont number : -1\nLanguage : Farsi"},
               {82, 2, "Font Error : Font is not correct\nFont number : 82\nLanguage : English"}};
  for (const Case& c : cases) {
    diag.Clear();
    CCFontInfo info;
    // A marker value: a refused call must leave the caller's record as it was. The count of 5
    // further down serves the same purpose for FitText.
    info.nSize = 99;
    EXPECT_FALSE(manager.AllocateFont(c.number, &info, false, c.language));
    EXPECT_FALSE(manager.GetFontInfo(c.number, &info, c.language));
    EXPECT_FALSE(manager.IsValidFontNumber(c.number, c.language));
    EXPECT_EQ(99, info.nSize);
    EXPECT_TRUE(diag.Contains(c.report)) << c.report;
    EXPECT_EQ(-1, manager.GetTextWidth("abc", c.number, c.language));
    int count = 5;
    EXPECT_FALSE(manager.FitText(100, "abc", c.number, c.language, &count, nullptr));
    EXPECT_EQ(5, count);
    EXPECT_EQ(-1, manager.GetTextExtent("abc", c.number, c.language).right);
  }
  EXPECT_TRUE(manager.IsValidFontNumber(95, 0));
  EXPECT_TRUE(manager.IsValidFontNumber(81, 2));
}

TEST_F(FontManagerTest, RecordsCarryTheFaceRow) {
  CCFontInfo info;
  ASSERT_TRUE(manager.AllocateFont(83, &info, false, 0));
  // The height of 0 comes straight from face row 83, and the record keeps it even though the font
  // itself exists. The size of 15 is held separately and cannot be derived from the height.
  EXPECT_EQ(0, info.nHeight);  // created with the platform's default height
  EXPECT_EQ(15, info.nSize);
  EXPECT_NE(nullptr, info.pFont);
  ASSERT_TRUE(manager.AllocateFont(60, &info, false, 0));
  EXPECT_EQ(25, info.nSize);
  EXPECT_EQ(41, info.nHeight);
  EXPECT_EQ(7, info.nOverhangA);
  EXPECT_EQ(7, info.nOverhangB);
  EXPECT_EQ(60, info.nFontNumber);
  CCRect extent = manager.GetTextExtent("ab", 60, 0);
  EXPECT_EQ(41, extent.bottom);
  // The right edge is the sum of the two CharWidth results and the bottom is the height of the
  // row, 41.
  EXPECT_EQ(info.CharWidth('a') + info.CharWidth('b'), extent.right);
}

TEST_F(FontManagerTest, MeasuringUsesTheWidthTable) {
  CCFontInfo info;
  ASSERT_TRUE(manager.AllocateFont(12, &info, false, 2));
  // The doubled backslashes put the sequences \G and \002 into the text itself. They take no
  // width, so only a and b are added up.
  EXPECT_EQ(info.pWidths['a'] + info.pWidths['b'], manager.GetTextWidth("a\\G\\002b", 12, 2));
  int count = 0, width = 0;
  // The limit is exactly one letter wide: the first a fits with nothing to spare and the second
  // does not.
  EXPECT_TRUE(manager.FitText(info.pWidths['a'], "aaa", 12, 2, &count, &width));
  EXPECT_EQ(1, count);
  EXPECT_EQ(info.pWidths['a'], width);
}

TEST_F(FontManagerTest, WithoutDiacriticFilesMarksReadZeros) {
  EXPECT_FALSE(manager.OpenErabFiles());
  EXPECT_TRUE(diag.Contains("There is no erab data file"));
  EXPECT_FALSE(manager.AreErabFilesOpen());
  CCFontInfo info;
  ASSERT_TRUE(manager.AllocateFont(0, &info, false, 0));
  // Nine is a marker that tells a written zero from a value left alone.
  int width = 9, height = 9, markClass = 9, dx = 9, dy = 9;
  // 0xC3 is mark 195, which is class 1 on font 0. The class comes out right without the data
  // files, while the sizes and offsets read as zero.
  manager.GetMarkOffsets(0, 0, 0xC3, 0x2B, &width, &height, &markClass, &dx, &dy);
  EXPECT_EQ(0, width);
  EXPECT_EQ(0, height);
  EXPECT_EQ(1, markClass);
  EXPECT_EQ(0, dx);
  EXPECT_EQ(0, dy);
  dx = dy = 9;
  // Font 70 belongs to neither set of diacritic records, so its marks have no class.
  manager.GetMarkOffsets(70, 0, 0xC3, 0x2B, &width, &height, &markClass, &dx, &dy);
  EXPECT_EQ(0, markClass);
  EXPECT_EQ(9, dx);  // class 0 leaves the offsets as they were
  EXPECT_EQ(9, dy);
}

TEST(FontManagerFilesTest, BaseClassPathsAndMissingFiles) {
  DiagCapture diag;
  // One folder ends in a backslash and the other does not; the paths below have a single separator
  // in both cases.
  CCFontManager manager("C:\\Fonts", "C:\\Erab\\");
  // The index counts from 0 and the number in the file name from 1, so 4 gives 05. The path is
  // returned even though the file is missing, together with a report.
  EXPECT_STREQ("C:\\Fonts\\0102XX05.Fon", manager.GetEnglishFontFile(4));
  EXPECT_TRUE(diag.Contains("Font Error : This font file not found\nFilename : C:\\Fonts\\0102XX05.Fon"));
  // The first digit follows the script variant in force, so the expected name is built at run time
  // instead of being fixed.
  std::string farsi = std::string("C:\\Fonts\\") + (manager.GetScriptVariant() ? '1' : '0') + "100XX16.Fon";
  EXPECT_EQ(farsi, manager.GetFarsiFontFile(15));
  EXPECT_STREQ("C:\\Erab\\Erab2.Dat", manager.GetErabFile(1));
  EXPECT_TRUE(diag.Contains("Font Error : This erab data file not found\nFilename : C:\\Erab\\Erab2.Dat"));

  diag.Clear();
  EXPECT_FALSE(manager.OpenErabFiles());  // runs on without diacritic data
  EXPECT_TRUE(diag.Contains("This erab data file not found"));
  EXPECT_TRUE(diag.Contains("This erab data file can not be opened"));

  diag.Clear();
  CCFontInfo info;
  // Font 64 of language 2 is in file 4, hence the name ending in 05. A file that cannot be added
  // is reported, but the allocation still succeeds.
  EXPECT_TRUE(manager.AllocateFont(64, &info, true, 2));  // substituted face
  EXPECT_TRUE(diag.Contains("Font Error : This font file can not added to system\nFilename : C:\\Fonts\\0102XX05.Fon"));
  diag.Clear();
  EXPECT_TRUE(manager.AllocateFont(65, &info, true, 2));  // same file: tried once
  EXPECT_EQ(0, diag.Errors());
  EXPECT_TRUE(manager.AllocateFont(90, &info, true, 0));
  // The wording differs from the report for the other language above, so each text has to be
  // matched as it stands.
  EXPECT_TRUE(diag.Contains("Font Error : This font file can not be added to system\nFilename : " + farsi));
  diag.Clear();
  // Removal is tried for both files although neither could be added, and each failure is reported
  // under its own file name.
  manager.FreeAllFonts();
  EXPECT_TRUE(diag.Contains("Font Error : This font file can not remove from system\nFilename : C:\\Fonts\\0102XX05.Fon"));
  EXPECT_TRUE(diag.Contains("Font Error : This font file can not remove from system\nFilename : " + farsi));
}
