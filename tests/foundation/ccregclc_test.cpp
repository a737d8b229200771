// The profile-backed most-recently-used list: slot values, the "MRUList"
// order, and clearing that reaches the profile, all written when the list
// goes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/foundation/ccregclc.h"
#include "platform/win32/cwinapp.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

CWinApp g_regCollectApp("ccregclc_test");

namespace {

class RegCollectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_profile = m_folder.Join("profile.ini");
    m_previous = g_regCollectApp.m_pszProfileName;
    g_regCollectApp.m_pszProfileName = m_profile.c_str();
  }
  void TearDown() override { g_regCollectApp.m_pszProfileName = m_previous; }

  std::string Value(const char* entry) {
    return static_cast<const char*>(g_regCollectApp.GetProfileString("History", entry, "<none>"));
  }
  std::vector<BYTE> Order() {
    BYTE* data = nullptr;
    UINT bytes = 0;
    g_regCollectApp.GetProfileBinary("History", "MRUList", &data, &bytes);
    std::vector<BYTE> out(data, data + bytes);
    delete[] data;
    return out;
  }

  TempFolder m_folder;
  std::string m_profile;
  LPCTSTR m_previous = nullptr;
};

}  // namespace

TEST_F(RegCollectTest, FreshListWritesSlotsAndOrder) {
  {
    CCRegCollect list("History", 3);
    EXPECT_EQ(0, list.Add("alpha", FALSE));
    EXPECT_EQ(1, list.Add("beta", FALSE));
    EXPECT_EQ(2, list.Add("gamma", FALSE));
    EXPECT_EQ(1, list.Add("beta", FALSE));
    EXPECT_EQ(-1, list.Add("delta", FALSE));
    // Values and order reach the profile together, at the end.
    EXPECT_EQ("<none>", Value("00001"));
    EXPECT_TRUE(Order().empty());
    EXPECT_EQ(2, list.Add("delta", TRUE));  // overwrites the last position's slot
    EXPECT_STREQ("delta", list.GetItemText(2));
    EXPECT_TRUE(list.MoveToFront(1));
    EXPECT_STREQ("beta", list.GetItemText(0));
    EXPECT_STREQ("alpha", list.GetItemText(1));
  }
  EXPECT_EQ("alpha", Value("00001"));
  EXPECT_EQ("beta", Value("00002"));
  EXPECT_EQ("delta", Value("00000"));
  EXPECT_EQ((std::vector<BYTE>{2, 0, 1, 0, 0, 0}), Order());
  CCRegCollect again("History", 3);
  ASSERT_EQ(3, again.GetCount());
  EXPECT_STREQ("beta", again.GetItemText(0));
  EXPECT_STREQ("delta", again.GetItemText(2));
}

TEST_F(RegCollectTest, LongerStoredOrderIsCutToTheCapacity) {
  BYTE order[] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
  g_regCollectApp.WriteProfileBinary("History", "MRUList", order, sizeof order);
  g_regCollectApp.WriteProfileString("History", "00003", "third");
  CCRegCollect list("History", 3);
  EXPECT_EQ(3, list.GetCount());
  EXPECT_STREQ("third", list.GetItemText(2));
  EXPECT_STREQ("", list.GetItemText(0));  // a missing value reads empty
}

TEST_F(RegCollectTest, EmptyListWritesNoOrder) {
  { CCRegCollect list("History", 4); }
  EXPECT_TRUE(Order().empty());
}

TEST_F(RegCollectTest, ClearedListDoesNotComeBack) {
  {
    CCRegCollect list("History", 3);
    list.Add("one", FALSE);
    list.Add("two", FALSE);
  }
  ASSERT_FALSE(Order().empty());
  {
    CCRegCollect list("History", 3);
    ASSERT_EQ(2, list.GetCount());
    list.RemoveAll();
    EXPECT_EQ(0, list.GetCount());
    // Until the list goes, the profile keeps the list as it was.
    EXPECT_EQ("one", Value("00001"));
  }
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ("<none>", Value("00001"));
  CCRegCollect later("History", 3);
  EXPECT_EQ(0, later.GetCount());
}

TEST_F(RegCollectTest, OutOfRangeIndexIsAnAssertion) {
  CCRegCollect list("History", 2);
  DiagCapture diag;
  EXPECT_EQ(nullptr, list.GetItemText(0));
  EXPECT_FALSE(list.MoveToFront(0));
  EXPECT_EQ(2, diag.Asserts());
}

// The profile is a text file that anybody may edit: a damaged order or an
// overlong item reads as less, never as more than the list can hold.
TEST_F(RegCollectTest, DamagedStoredValuesReadAsLess) {
  struct Case {
    const char* order;  // the "MRUList" text as it stands in the file
    int count;
  } cases[] = {
      {"010002000300", 3},  // whole
      {"01000200030004000500", 3},  // longer than the capacity
      {"010002", 1},      // an odd byte at the end is no slot
      {"0100020", 0},     // odd digits: not binary data at all
      {"01G0", 0},        // not hexadecimal
      {"", 0},
      {"FFFF", 1},        // a slot number that names no stored item
  };
  const std::string longItem(1000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    WritePrivateProfileStringA("History", nullptr, nullptr, m_profile.c_str());  // the section anew
    ASSERT_TRUE(WritePrivateProfileStringA("History", "MRUList", c.order, m_profile.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("History", "00001", longItem.c_str(), m_profile.c_str()));
    CCRegCollect list("History", 3);
    EXPECT_EQ(c.count, list.GetCount());
    for (int i = 0; i < list.GetCount(); ++i) {
      const char* text = list.GetItemText(i);
      ASSERT_NE(nullptr, text);
      EXPECT_LT(std::strlen(text), (size_t)CCRegCollect::TEXT_SIZE);
    }
    list.RemoveAll();
  }
}

// Emptied and filled again, as a search box does at every keystroke: the
// profile ends with the new entries alone, written once.
TEST_F(RegCollectTest, AListEmptiedAndRefilledLeavesOnlyItsNewEntries) {
  {
    CCRegCollect list("History", 3);
    list.Add("one", FALSE);
    list.Add("two", FALSE);
  }
  {
    CCRegCollect list("History", 3);
    list.RemoveAll();
    for (int round = 0; round < 50; ++round) {
      list.RemoveAll();
      list.Add("three", TRUE);
    }
    EXPECT_EQ(1, list.GetCount());
    EXPECT_STREQ("three", list.GetItemText(0));
  }
  EXPECT_EQ((std::vector<BYTE>{1, 0}), Order());
  EXPECT_EQ("three", Value("00001"));
  EXPECT_EQ("<none>", Value("00002"));
}
