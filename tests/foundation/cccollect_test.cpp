// The in-memory and static item collections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/foundation/ccstcclc.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

// Rewinds before reading, so the helper can be called again on the same collection and still list
// it from the first item. GetNext signals the end with a null pointer, and the texts are copied
// into strings, so a later change to the collection leaves an earlier result alone.
std::vector<std::string> Items(CCSuperCollect& c) {
  std::vector<std::string> out;
  c.ResetEnum();
  while (const char* text = c.GetNext()) out.push_back(text);
  return out;
}

}  // namespace

TEST(MemCollectTest, MostRecentlyUsedBehaviour) {
  CCMemCollect c(3, 0, nullptr);
  EXPECT_EQ(0, c.Add("x", FALSE));
  EXPECT_EQ(1, c.Add("y", FALSE));
  EXPECT_EQ(2, c.Add("z", FALSE));
  EXPECT_EQ(1, c.Add("y", FALSE));  // found: unchanged
  EXPECT_EQ(-1, c.Add("w", FALSE));  // full
  EXPECT_EQ((std::vector<std::string>{"x", "y", "z"}), Items(c));
  EXPECT_EQ(2, c.Add("w", TRUE));  // replaces the last
  EXPECT_EQ((std::vector<std::string>{"x", "y", "w"}), Items(c));
  // "w" is already held at index 2, so it moves to the front while x and y each shift down one
  // place, and the count stays at three.
  EXPECT_TRUE(c.AddToFront("w", TRUE));
  EXPECT_EQ((std::vector<std::string>{"w", "x", "y"}), Items(c));
  EXPECT_FALSE(c.MoveToFront(3));
  EXPECT_EQ(nullptr, c.GetItemText(3));
  c.RemoveAll();
  EXPECT_EQ(0, c.GetCount());
  // With a capacity of zero there is no last item to replace, so Add fails even when replacing is
  // allowed.
  CCMemCollect empty(0, 0, nullptr);
  EXPECT_EQ(-1, empty.Add("a", TRUE));
}

TEST(MemCollectTest, PadsToTheWidthWithTheFont) {
  int widths[256];
  for (int& w : widths) w = 2;
  CCFontInfo font;
  font.pWidths = widths;
  CCMemCollect c(2, 10, &font);
  c.Add("ab", FALSE);
  EXPECT_STREQ("   ab", c.GetItemText(0));  // (10 - 4) / 2 blanks
  EXPECT_STREQ("ab", c.GetItemKey(0, 0));   // the key is never padded
}

TEST(StaticCollectTest, StringArrayAppendsUpToCapacity) {
  CCStaticCollect c(2, 0, nullptr);
  EXPECT_TRUE(c.AddString("one"));
  EXPECT_TRUE(c.AddString("two"));
  DiagCapture diag;
  EXPECT_FALSE(c.AddString("three"));
  EXPECT_EQ(1, diag.Asserts());
  // Add returns 0 here but stores nothing, and MoveToFront refuses: the listing below still shows
  // the two strings in the order they were added.
  EXPECT_EQ(0, c.Add("x", TRUE));
  EXPECT_FALSE(c.MoveToFront(1));
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), Items(c));
  c.SetReadOnly();
  EXPECT_FALSE(c.AddString("four"));
}

TEST(StaticCollectTest, RecordFileCountsWholeRecords) {
  TempFolder folder;
  // 33 records of 30 bytes take 990 of the 1000 bytes; the 10 left over are no whole record and
  // must not be counted. The zero fill also terminates each text.
  std::string data(1000, '\0');
  for (int i = 0; i < 33; ++i) {
    std::string item = "item" + std::to_string(i);
    data.replace(static_cast<size_t>(i) * 30, item.size(), item);
  }
  folder.Store("records.dat", data);
  CCStaticCollect c(folder.Join("records.dat").c_str(), 30, 0, nullptr);
  EXPECT_EQ(33, c.GetCount());
  EXPECT_STREQ("item32", c.GetItemText(32));
  EXPECT_STREQ("item5", c.GetItemText(5));
  EXPECT_EQ(nullptr, c.GetItemText(33));
}

TEST(StaticCollectTest, MissingRecordFileGivesAnEmptyCollection) {
  DiagCapture diag;
  CCStaticCollect c("/no/such/folder/records.dat", 30, 0, nullptr);
  EXPECT_EQ(0, c.GetCount());
  EXPECT_EQ(nullptr, c.GetItemText(0));
  EXPECT_GE(diag.Asserts(), 1);
}

TEST(StaticCollectTest, BlockStringsAreStoredReversed) {
  // Two records of 5 bytes each, with the letters back to front and zeros filling the rest.
  const char block[] = "cba\0\0zyx\0\0";
  CCStaticCollect c(2, block, 5, 0, nullptr);
  EXPECT_EQ((std::vector<std::string>{"abc", "xyz"}), Items(c));
  int widths[256];
  for (int& w : widths) w = 1;
  CCFontInfo font;
  font.pWidths = widths;
  c.SetFont(6, &font);
  // Three letters one pixel wide leave 6 - 3 = 3 pixels, which is three blanks. The key comes back
  // in reading order too, but without padding.
  EXPECT_STREQ("   abc", c.GetItemText(0));
  EXPECT_STREQ("abc", c.GetItemKey(0, 3));
}
