#include "lib/foundation/ccsprlst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// A list over strings the test gives in sorted order; the text, the display
// text and the key are the same string, as in the library's own lists.
class VectorList : public CCSuperList {
 public:
  explicit VectorList(std::vector<std::string> items = {}) : m_items(std::move(items)) {
    m_nCount = static_cast<int>(m_items.size());
  }
  const char* GetAt(int nIndex) override { return m_items.at(nIndex).c_str(); }
  const char* GetItemText(int nIndex) override { return GetAt(nIndex); }
  const char* GetItemKey(int nIndex, int) override {
    ++keyCalls;
    // Through one output buffer, as the collections hand out their keys.
    m_key = m_items.at(nIndex);
    return m_key.c_str();
  }
  void Refresh() override { ++refreshCalls; }

  int keyCalls = 0;
  int refreshCalls = 0;

 private:
  std::vector<std::string> m_items;
  std::string m_key;
};

// 256 non-zero bytes that fold upper case onto lower case.
std::string FoldingTable() {
  std::string table(256, '\0');
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b == 0 ? 1 : tolower(b));
  return table;
}

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CCSuperListTest, BaseAnswersOfAListThatLoadsNothing) {
  VectorList list;
  EXPECT_EQ(0, list.GetCount());
  EXPECT_EQ(1, list.GetUnique());
  EXPECT_EQ(nullptr, list.GetCollation());
  EXPECT_FALSE(list.LoadNext());
  EXPECT_EQ(100, list.GetProgress());
  EXPECT_TRUE(list.QueryFlag());
  EXPECT_EQ(7, list.MapIndex(7));
  list.SetReloadOption(3);
  list.SetOption(3);
  EXPECT_EQ(0, list.refreshCalls);
  list.Reload(5);
  EXPECT_EQ(1, list.refreshCalls);
}

TEST(CCSuperListTest, CollationTableIsTakenOnlyAtExactly256Bytes) {
  const std::string fold = FoldingTable();
  VectorList list;
  list.SetCollation(fold.c_str());
  ASSERT_EQ(reinterpret_cast<const BYTE*>(fold.c_str()), list.GetCollation());

  // Heap buffers of exact length, so that reading past a short table's
  // terminator would be caught by the sanitizers.
  for (size_t length : {0u, 10u, 255u, 257u}) {
    std::unique_ptr<char[]> wrong(new char[length + 1]);
    std::fill(wrong.get(), wrong.get() + length, 'x');
    wrong[length] = 0;
    list.SetCollation(wrong.get());
    EXPECT_EQ(reinterpret_cast<const BYTE*>(fold.c_str()), list.GetCollation()) << length;
  }
  list.SetCollation(nullptr);
  EXPECT_EQ(nullptr, list.GetCollation());
}

TEST(CCSuperListTest, CompareFoldsCaseOnlyUnderTheTable) {
  const std::string fold = FoldingTable();
  VectorList plain;
  VectorList folded;
  folded.SetCollation(fold.c_str());
  EXPECT_LT(plain.Compare("ABC", "abc"), 0);
  EXPECT_EQ(0, folded.Compare("ABC", "abc"));
  EXPECT_LT(folded.Compare("ab", "ABC"), 0);   // a shorter string sorts first
  EXPECT_GT(folded.Compare("B", "abc"), 0);
  EXPECT_GT(plain.Compare("\xe9", "z"), 0);    // bytes compare unsigned
  EXPECT_EQ(0, plain.Compare("", ""));
}

TEST(CCSuperListTest, CompareNSkipsOneBlankPerStep) {
  const std::string fold = FoldingTable();
  VectorList list;
  list.SetCollation(fold.c_str());
  struct Case {
    const char* a;
    const char* b;
    int n;
    int sign;
  } cases[] = {
      {"a b", "ab", 2, 0},
      {"a  b", "ab", 2, -1},  // only one blank of the run is skipped
      {"x", "y", 0, 0},
      {"AB", "abz", 2, 0},
      {"AB", "abz", 3, -1},   // a's terminator against b's 'z'
      {"ab", "ab", 9, 0},     // both end before n runs out
      {" a", "a", 1, 0},
      {"b", "A", 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.sign, Sign(list.CompareN(c.a, c.b, c.n))) << c.a << " / " << c.b << " / " << c.n;
}

TEST(CCSuperListTest, FormatItemCopiesAtMost499Characters) {
  VectorList list;
  const std::string longText(600, 'q');
  const char* item = list.FormatItem(longText.c_str(), 0, 0);
  EXPECT_EQ(std::string(499, 'q'), item);
  EXPECT_STREQ("0123456789", list.FormatItem("0123456789", 1, 2));
  EXPECT_STREQ("", list.FormatItem(nullptr, 0, 0));
}

// Exact and prefix search over lists of 0, 1 and many keys, sorted under the
// case-folding table.
TEST(CCSuperListTest, FindAndFindPrefixOverFoldedKeys) {
  const std::string fold = FoldingTable();
  struct Case {
    std::vector<std::string> items;
    const char* key;
    BOOL found;
    BOOL prefixFound;
    int position;
  } cases[] = {
      {{}, "a", FALSE, FALSE, -1},
      {{}, "", FALSE, TRUE, 0},
      {{"Delta"}, "delta", TRUE, TRUE, 0},
      {{"Delta"}, "DEL", FALSE, TRUE, 0},
      {{"Delta"}, "a", FALSE, FALSE, 0},
      {{"Delta"}, "z", FALSE, FALSE, 0},
      {{"aa", "abc", "abd"}, "ab", FALSE, TRUE, 1},
      {{"aa", "abc", "abd"}, "ABD", TRUE, TRUE, 2},
      {{"aa", "abc", "abd"}, "zz", FALSE, FALSE, 2},  // above every key
      {{"Alpha", "beta", "delta2", "Gamma", "omega", "Pi", "rho", "Sigma"}, "GAMMA", TRUE, TRUE, 3},
      {{"Alpha", "beta", "Gamma", "Omega", "Pi", "rho", "Sigma"}, "sig", FALSE, TRUE, 6},
      {{"Alpha", "beta", "Gamma", "Omega", "Pi", "rho", "Sigma"}, "alpha", TRUE, TRUE, 0},
      {{"Alpha", "beta", "Gamma", "Omega", "Pi", "rho", "Sigma"}, "Rho", TRUE, TRUE, 5},
      {{"Alpha", "beta", "Gamma", "Omega", "Pi", "rho", "Sigma"}, "q", FALSE, FALSE, 5},
      {{"Alpha", "beta", "Gamma", "Omega", "Pi", "rho", "Sigma"}, "", FALSE, TRUE, 0},
      // A typed name with a blank in it finds the item it begins.
      {{"row 2", "row 30", "row 4"}, "row 3", FALSE, TRUE, 1},
      {{"My Games", "My Music", "Office"}, "my m", FALSE, TRUE, 1},
      {{"My Games", "My Music", "Office"}, "My Music", TRUE, TRUE, 1},
      {{"row 2", "row 30", "row 4"}, "row 31", FALSE, FALSE, 2},
  };
  for (const Case& c : cases) {
    VectorList list(c.items);
    list.SetCollation(fold.c_str());
    const std::string label = std::string("key '") + c.key + "' over " + std::to_string(c.items.size());
    EXPECT_EQ(c.found, list.Find(c.key)) << label;
    int position = -99;
    EXPECT_EQ(c.prefixFound, list.FindPrefix(c.key, &position)) << label;
    EXPECT_EQ(c.position, position) << label;
  }
}

TEST(CCSuperListTest, SearchIsBinary) {
  std::vector<std::string> items;
  for (int i = 0; i < 1000; ++i) items.push_back("k" + std::to_string(10000 + i));
  VectorList list(items);
  EXPECT_TRUE(list.Find("k10777"));
  EXPECT_LE(list.keyCalls, 11);
  int position = 0;
  list.keyCalls = 0;
  EXPECT_TRUE(list.FindPrefix("k1050", &position));
  EXPECT_EQ(500, position);
  EXPECT_LE(list.keyCalls, 12);
}

// Equal keys under the collation: with duplicates allowed an item must match
// the key byte for byte; with unique keys collation-equal is enough.
TEST(CCSuperListTest, DuplicateKeysNeedAnExactMatch) {
  const std::string fold = FoldingTable();
  VectorList list({"AA", "AB", "ab", "abc", "b"});
  list.SetCollation(fold.c_str());
  list.SetUnique(0);
  EXPECT_TRUE(list.Find("ab"));
  EXPECT_TRUE(list.Find("AB"));
  EXPECT_FALSE(list.Find("Ab"));
  int position = -1;
  EXPECT_TRUE(list.FindPrefix("ab", &position));
  EXPECT_EQ(2, position);
  EXPECT_TRUE(list.FindPrefix("AB", &position));
  EXPECT_EQ(1, position);
  EXPECT_FALSE(list.FindPrefix("aB", &position));
  EXPECT_EQ(4, position);  // stopped at the first key past the run

  list.SetUnique(1);
  EXPECT_TRUE(list.Find("Ab"));
  EXPECT_TRUE(list.FindPrefix("aB", &position));
  EXPECT_EQ(1, position);
}

TEST(CCSuperListTest, DuplicateRunReachingTheEndIsNotFound) {
  const std::string fold = FoldingTable();
  VectorList list({"a", "XY", "xy"});
  list.SetCollation(fold.c_str());
  list.SetUnique(0);
  int position = -1;
  EXPECT_FALSE(list.FindPrefix("Xy", &position));
  EXPECT_EQ(3, position);
  EXPECT_FALSE(list.Find("Xy"));
}

// A key may be the list's own output buffer, which the search overwrites.
TEST(CCSuperListTest, KeyFromTheListsOwnBufferIsSafe) {
  VectorList list({"apple", "banana", "cherry", "damson"});
  const char* key = list.GetItemKey(2, 0);
  EXPECT_TRUE(list.Find(key));
  int position = -1;
  EXPECT_TRUE(list.FindPrefix(list.GetItemKey(3, 0), &position));
  EXPECT_EQ(3, position);
}

// The step-by-step protocol as a window drives it: an option, one step at
// once, then one step a tick until the list reports the end.
class SteppedList : public VectorList {
 public:
  void SetReloadOption(BYTE option) override {
    m_step = option;
    m_loaded = 0;
    m_nCount = 0;
  }
  BOOL LoadNext() override {
    m_loaded = std::min(kTotal, m_loaded + m_step);
    m_nCount = m_loaded;
    return m_loaded < kTotal;
  }
  int GetProgress() override { return m_loaded * 100 / kTotal; }

 private:
  static constexpr int kTotal = 10;
  int m_step = 1;
  int m_loaded = 0;
};

TEST(CCSuperListTest, SteppedLoadingThroughTheBaseInterface) {
  SteppedList stepped;
  CCSuperList& list = stepped;
  list.SetReloadOption(4);
  std::vector<int> counts;
  std::vector<int> progress;
  BOOL more = list.LoadNext();
  counts.push_back(list.GetCount());
  while (more) {
    progress.push_back(list.GetProgress());
    more = list.LoadNext();
    counts.push_back(list.GetCount());
  }
  EXPECT_EQ((std::vector<int>{4, 8, 10}), counts);
  EXPECT_EQ((std::vector<int>{40, 80}), progress);
}

}  // namespace
