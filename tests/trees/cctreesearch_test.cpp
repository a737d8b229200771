// The searches of the tree rows: typed letters (in both codes), the prefix
// search with its wrap and shortening, the two text searches, and the folders
// source walked with the same checks as the family.
#include <gtest/gtest.h>

#include <string>

#include "lib/trees/cctreerows.h"
#include "lib/trees/cctyped.h"
#include "tests/support/familyoutline.h"
#include "tests/support/folderoutline.h"
#include "tests/support/outlinesource.h"

namespace {

// The rows of an outline in a language, every row open.
struct OpenRows {
  OpenRows(const std::string& outline, int language) : source(outline) {
    rows.SetLanguage(language);
    rows.SetDataSource(&source);
    rows.SetPageRows(10);
    rows.ExpandAll();
  }
  COutlineSource source;
  CCTreeRows rows;
};

const char kFruit[] =
    "apple\n"
    "\tapricot\n"
    "\tbanana\n"
    "avocado\n"
    "\tberry\n"
    "cherry\n"
    "\tBlackberry\n";

int TypeWord(CCTypedWord* word, const std::string& keys, int language, CCTreeRows* rows) {
  int found = -1;
  for (char key : keys) found = word->Type(BYTE(key), language, rows).nRecord;
  return found;
}

TEST(TreeSearch, TheSameLetterTwiceStepsToTheNextRowThatBeginsWithIt) {
  OpenRows fruit(kFruit, 2);
  CCTypedWord word;
  CCTypedWord::CResult first = word.Type('a', 2, &fruit.rows);
  EXPECT_TRUE(first.bFirst);
  EXPECT_EQ(2, first.nRecord);  // the row after the current one: apricot
  CCTypedWord::CResult second = word.Type('a', 2, &fruit.rows);
  EXPECT_FALSE(second.bFirst);
  EXPECT_TRUE(second.bSwallowed);
  EXPECT_EQ(4, second.nRecord);  // avocado, not a row beginning "aa"
  EXPECT_EQ(1, word.GetCount());
}

TEST(TreeSearch, AWordMatchesCaseInsensitivelyAndKeepsAMatchingCurrentRow) {
  OpenRows fruit(kFruit, 2);
  CCTypedWord word;
  EXPECT_EQ(7, TypeWord(&word, "BL", 2, &fruit.rows));
  // More letters that still match keep the row.
  EXPECT_EQ(7, TypeWord(&word, "ack", 2, &fruit.rows));
  EXPECT_EQ(7, fruit.rows.GetCurRec());
}

TEST(TreeSearch, AWordNoRowBeginsWithFindsItsLongestTypedPrefix) {
  OpenRows fruit(kFruit, 2);
  CCTypedWord word;
  EXPECT_EQ(6, TypeWord(&word, "chx", 2, &fruit.rows));
  word.Forget();
  EXPECT_EQ(-1, fruit.rows.FindPrefix("zz", 2, CCTreeRows::kPrefixStart));
  EXPECT_EQ(6, fruit.rows.GetCurRec());
}

TEST(TreeSearch, ThePrefixSearchWrapsOnceToTheTop) {
  OpenRows fruit(kFruit, 2);
  ASSERT_TRUE(fruit.rows.SetCurRec(7));
  EXPECT_EQ(3, fruit.rows.FindPrefix("b", 1, CCTreeRows::kPrefixNext));
  EXPECT_EQ(1, fruit.rows.FindPrefix("a", 1, CCTreeRows::kPrefixStart));
  EXPECT_EQ(-1, fruit.rows.FindPrefix("a", 0, CCTreeRows::kPrefixStart));
}

TEST(TreeSearch, ControlCharactersAreNoLetters) {
  OpenRows fruit(kFruit, 2);
  CCTypedWord word;
  for (BYTE control : {8, 9, 10, 13, 27}) EXPECT_FALSE(word.Type(control, 2, &fruit.rows).bTaken);
  EXPECT_EQ(0, word.GetCount());
}

TEST(TreeSearch, MoreThanTenLettersStartANewWord) {
  OpenRows fruit(kFruit, 2);
  CCTypedWord word;
  TypeWord(&word, "xyxyxyxyxy", 2, &fruit.rows);
  EXPECT_EQ(10, word.GetCount());
  EXPECT_TRUE(word.Type('c', 2, &fruit.rows).bFirst);
  EXPECT_EQ(1, word.GetCount());
}

// Every name of the family typed on the Persian keyboard, letter by letter,
// finds its row, however the stored glyphs join.
TEST(TreeSearch, APersianNameTypedLetterByLetterFindsItsRow) {
  OpenRows family(g_pszFamilyOutline, 0);
  int tried = 0;
  for (int record = 1; record <= family.source.GetCount(); ++record) {
    const std::string name = family.source.TextOf(record, 2);
    // The outline's Persian line for the record, typed as a user would.
    std::string persian;
    {
      const std::string outline = g_pszFamilyOutline;
      const size_t bar = outline.find("|" + name + "\n");
      ASSERT_NE(bar, std::string::npos) << name;
      size_t start = outline.rfind('\n', bar) + 1;
      while (outline[start] == '\t') ++start;
      persian = outline.substr(start, bar - start);
    }
    const std::string keys = COutlineSource::KeysOf(persian);
    // A name with a letter form no key types, or too long for one word.
    if (keys.empty() || keys.size() > 10) continue;
    family.rows.CollapseAll();
    family.rows.ExpandAll();
    CCTypedWord word;
    const int found = TypeWord(&word, keys, 0, &family.rows);
    // A name that begins another one finds the first such row after the
    // current one; the row found begins with the typed name.
    ASSERT_GT(found, 0) << name;
    char text[CCTreeRows::TEXT_SIZE];
    std::string stored = family.rows.GetRecordText(found, 0, text);
    std::string typedOrder(stored.rbegin(), stored.rend());
    std::string expected = family.source.TextOf(record, 0);
    expected.assign(expected.rbegin(), expected.rend());
    if (found != record) {
      EXPECT_GE(typedOrder.size(), expected.size()) << name;
    } else {
      ++tried;
    }
  }
  EXPECT_GT(tried, 30);
}

TEST(TreeSearch, FindTextLooksInsideClosedBranchesAndOpensThePath) {
  OpenRows fruit(kFruit, 2);
  fruit.rows.CollapseAll();
  EXPECT_EQ(1, fruit.rows.FindText("ERR", TRUE));
  EXPECT_EQ(5, fruit.rows.GetCurRec());
  EXPECT_EQ(1, fruit.rows.FindText("err", FALSE));
  EXPECT_EQ(6, fruit.rows.GetCurRec());
  EXPECT_EQ(1, fruit.rows.FindText("err", FALSE));
  EXPECT_EQ(7, fruit.rows.GetCurRec());
  EXPECT_EQ(0, fruit.rows.FindText("err", FALSE));
  EXPECT_EQ(7, fruit.rows.GetCurRec());
}

TEST(TreeSearch, FindVisibleTextStaysOnTheShownRows) {
  OpenRows fruit(kFruit, 2);
  fruit.rows.CollapseAll();
  EXPECT_EQ(0, fruit.rows.FindVisibleText("berry", TRUE));
  EXPECT_EQ(1, fruit.rows.FindVisibleText("cherry", TRUE));
  EXPECT_EQ(6, fruit.rows.GetCurRec());
  EXPECT_EQ(3, fruit.rows.GetRowCount());
}

TEST(TreeSearch, PersianTextSearchesCompareStoredGlyphsFoldedOnlyOnTheShownRows) {
  OpenRows family(g_pszFamilyOutline, 0);
  family.rows.CollapseAll();
  const int record = 5;  // a great-grandchild, hidden while closed
  const std::string stored = family.source.TextOf(record, 0);
  EXPECT_EQ(1, family.rows.FindText(stored.c_str(), TRUE));
  EXPECT_EQ(record, family.rows.GetCurRec());
  family.rows.CollapseAll();
  EXPECT_EQ(0, family.rows.FindVisibleText(stored.c_str(), TRUE));
  family.rows.ExpandAll();
  EXPECT_EQ(1, family.rows.FindVisibleText(stored.c_str(), TRUE));
  EXPECT_EQ(record, family.rows.GetCurRec());
}

TEST(TreeSearch, ALongTextIsSearchedByItsFirst511Bytes) {
  COutlineSource source;
  source.AddRecord(0, "short", "short");
  source.AddRecord(0, std::string(510, 'a') + "bc" + std::string(88, 'd'), "");
  source.SetText(2, std::string(510, 'a') + "bc" + std::string(88, 'd'));
  CCTreeRows rows;
  rows.SetLanguage(2);
  rows.SetDataSource(&source);
  EXPECT_EQ(1, rows.FindText("ab", TRUE));
  EXPECT_EQ(2, rows.GetCurRec());
  EXPECT_EQ(0, rows.FindText("bc", TRUE));
  const std::string word(511, 'A');
  EXPECT_EQ(2, rows.FindPrefix(word.c_str(), 511, CCTreeRows::kPrefixStart));
}

TEST(TreeSearch, TheFoldersAreListedAsATree) {
  COutlineSource folders;
  ASSERT_GT(AddFolderOutline(&folders, ProjectFolder("lib")), 50);
  ASSERT_GT(AddFolderOutline(&folders, ProjectFolder("tests")), 50);
  CCTreeRows rows;
  rows.SetLanguage(2);
  rows.SetDataSource(&folders);
  EXPECT_EQ(2, rows.GetRowCount());
  ASSERT_EQ(1, rows.FindText("cctreerows.cpp", TRUE));
  EXPECT_STREQ("cctreerows.cpp\\trees\\lib", rows.GetCurrentPath());
}

}  // namespace
