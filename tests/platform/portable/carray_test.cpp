/*
 * Checks the contents, sizes and returned indexes of CArray and its typed variants as they grow,
 * shrink, insert and remove. Items copies an array into a vector, so one comparison covers both
 * length and order. Each test builds its own arrays, but the steps inside a test build on one
 * another, so changing one shifts the values expected later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/portable/carray.h"
#include "platform/portable/carrays.h"
#include "tests/support/diagcapture.h"

namespace {

std::vector<int> Items(const CArray<int, int>& array) {
  std::vector<int> items;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) items.push_back(array[i]);
  return items;
}

TEST(CArrayTest, SetSizeGrowsWithZeroedElementsAndShrinks) {
  CArray<int, int> array;
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(nullptr, array.GetData());
  array.SetSize(3, 100);
  EXPECT_EQ((std::vector<int>{0, 0, 0}), Items(array));
  array[1] = 7;
  // 200 is more than one growth step of 100 beyond 3; the 7 must survive the growth.
  array.SetSize(200);
  EXPECT_EQ(200, array.GetSize());
  EXPECT_EQ(199, array.GetUpperBound());
  EXPECT_EQ(7, array[1]);
  EXPECT_EQ(0, array[199]);
  array.SetSize(2);
  EXPECT_EQ((std::vector<int>{0, 7}), Items(array));
  array.RemoveAll();
  EXPECT_EQ(0, array.GetCount());
}

TEST(CArrayTest, InsertAndRemoveAtPositions) {
  CArray<int, int> array;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(i, array.Add(i * 10));
  array.InsertAt(2, 99, 2);
  EXPECT_EQ((std::vector<int>{0, 10, 99, 99, 20, 30, 40}), Items(array));
  array.RemoveAt(1, 3);
  EXPECT_EQ((std::vector<int>{0, 20, 30, 40}), Items(array));
  // Size 4 and index 6 leave places 4 and 5 to fill, giving size 7.
  array.InsertAt(6, 5);  // past the end: the gap is filled with zeros
  EXPECT_EQ((std::vector<int>{0, 20, 30, 40, 0, 0, 5}), Items(array));

  CArray<int, int> other;
  other.Add(1);
  other.Add(2);
  array.InsertAt(0, &other);
  // Drops the 5 from the end, leaving eight elements; the self-append below therefore returns 8,
  // the index of the first one appended.
  array.RemoveAt(array.GetUpperBound());
  EXPECT_EQ((std::vector<int>{1, 2, 0, 20, 30, 40, 0, 0}), Items(array));
  EXPECT_EQ(8, array.Append(array));  // appending to itself doubles it
  EXPECT_EQ(16, array.GetSize());
  array.SetAtGrow(17, 3);
  EXPECT_EQ(18, array.GetSize());
  EXPECT_EQ(0, array[16]);
  EXPECT_EQ(3, array[17]);
}

TEST(CArrayTest, ElementOfTheArrayMayBeAddedToIt) {
  // Growing moves the storage; the value must be taken before that.
  CStringArray array;
  array.Add("first");
  for (int i = 0; i < 100; ++i) array.Add(array[0]);
  // The source is the last of 101 elements and is itself shifted by the insertion, ending at index
  // 150.
  array.InsertAt(0, array[100], 50);
  EXPECT_EQ(151, array.GetSize());
  EXPECT_STREQ("first", array[150]);
  EXPECT_STREQ("first", array[0]);
}

TEST(CArrayTest, OutOfRangeIndexReportsAndCorruptsNothing) {
  DiagCapture diag;
  CArray<int, int> array;
  array.Add(1);
  array.Add(2);
  array[2] = 555;
  array.ElementAt(-1) = 666;
  array.SetAt(5, 777);
  // Index 1 is valid here; the count of 2 runs past the end, and nothing may be removed.
  array.RemoveAt(1, 2);
  array.RemoveAt(-1);
  array.InsertAt(-1, 3);
  array.SetAtGrow(-1, 4);
  array.SetSize(-1);
  // One report for each of the eight calls above.
  EXPECT_EQ(8, diag.Asserts());
  EXPECT_EQ((std::vector<int>{1, 2}), Items(array));
  // A later bad read does not see what an earlier bad write left behind.
  EXPECT_EQ(0, array.GetAt(9));
  // The const reference selects the const operator[].
  const CArray<int, int>& constArray = array;
  EXPECT_EQ(0, constArray[-3]);
}

TEST(CArrayTest, TypedArrays) {
  CPtrArray pointers;
  int value = 0;
  pointers.Add(&value);
  pointers.Add(nullptr);
  EXPECT_EQ(&value, pointers[0]);

  CByteArray bytes;
  bytes.SetSize(4);
  // 0xE1 is 225; a signed byte would read back as -31 and fail the comparison.
  bytes[3] = 0xE1;
  EXPECT_EQ(0xE1, bytes.GetData()[3]);

  CDWordArray dwords;
  dwords.Add(0xFFFFFFFFu);
  CDWordArray copy;
  copy.Copy(dwords);
  EXPECT_EQ(0xFFFFFFFFu, copy[0]);

  CUIntArray uints;
  CWordArray words;
  uints.Add(1);
  words.Add(2);
  EXPECT_EQ(1u, uints[0]);
  EXPECT_EQ(2, words[0]);
}

}  // namespace
