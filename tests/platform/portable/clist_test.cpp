/*
 * Checks the linked list templates: inserting, removing and finding by position, copying, and the
 * reports for misuse. Forward and Backward walk a list from opposite ends into vectors, so wrong
 * links in either direction show up. Positions returned by the adding calls are kept and used
 * later, which relies on a position staying valid until its own item is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/clist.h"
#include "platform/portable/clists.h"
#include "tests/support/diagcapture.h"

namespace {

std::vector<int> Forward(const CList<int, int>& list) {
  std::vector<int> items;
  // GetNext returns the item at pos and moves pos on; it becomes null after the last item, which
  // ends the loop.
  for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
  return items;
}

std::vector<int> Backward(const CList<int, int>& list) {
  std::vector<int> items;
  for (POSITION pos = list.GetTailPosition(); pos;) items.push_back(list.GetPrev(pos));
  return items;
}

TEST(CListTest, InsertAndRemoveAtPositions) {
  CList<int, int> list;
  POSITION two = list.AddTail(2);
  list.AddHead(1);
  list.AddTail(4);
  POSITION three = list.InsertAfter(two, 3);
  list.InsertBefore(list.GetHeadPosition(), 0);
  // A null position is allowed here and adds at the tail.
  list.InsertAfter(nullptr, 5);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), Forward(list));
  EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 1, 0}), Backward(list));

  list.RemoveAt(two);
  // The position of 3 still works although its neighbour was just removed.
  list.SetAt(three, 30);
  EXPECT_EQ(30, list.GetAt(three));
  EXPECT_EQ(0, list.RemoveHead());
  EXPECT_EQ(5, list.RemoveTail());
  EXPECT_EQ((std::vector<int>{1, 30, 4}), Forward(list));
  EXPECT_EQ(3, list.GetCount());
  EXPECT_EQ(1, list.GetHead());
  EXPECT_EQ(4, list.GetTail());

  EXPECT_EQ(three, list.FindIndex(1));
  // The list has 3 items, so index 3 is one past the end and gives null without an assert.
  EXPECT_EQ(nullptr, list.FindIndex(3));
  EXPECT_EQ(three, list.Find(30));
  // The search starts after the given position, so the 1 at the head itself is not found.
  EXPECT_EQ(nullptr, list.Find(1, list.GetHeadPosition()));
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.GetHeadPosition());
}

TEST(CListTest, ListFormsAndCopies) {
  CList<int, int> list;
  list.AddTail(1);
  list.AddTail(2);
  list.AddTail(&list);  // adds the two present at the call
  // The four items are put in front in their own order, not reversed, which doubles the list to 8.
  list.AddHead(&list);
  EXPECT_EQ((std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}), Forward(list));
  CList<int, int> copy(list);
  // Emptying the source shows that the copy has items of its own.
  list.RemoveAll();
  EXPECT_EQ(8, copy.GetSize());
  copy.RemoveAt(copy.GetHeadPosition());
  EXPECT_EQ(2, copy.GetHead());
}

TEST(CListTest, BadPositionsReportAndChangeNothing) {
  DiagCapture diag;
  CList<int, int> list, other;
  list.AddTail(1);
  POSITION foreign = other.AddTail(9);
  list.RemoveAt(foreign);
  list.SetAt(nullptr, 5);
  EXPECT_EQ(nullptr, list.InsertAfter(foreign, 7));
  POSITION walk = foreign;
  // A bad position gives a default item and is set to null, so a walking loop ends.
  EXPECT_EQ(0, list.GetNext(walk));
  EXPECT_EQ(nullptr, walk);
  // One assert for each of RemoveAt, SetAt, InsertAfter and GetNext.
  EXPECT_EQ(4, diag.Asserts());
  EXPECT_EQ((std::vector<int>{1}), Forward(list));
  EXPECT_EQ(1, other.GetCount());

  CList<int, int> empty;
  EXPECT_EQ(0, empty.RemoveHead());
  EXPECT_EQ(0, empty.GetTail());
  // RemoveHead and GetTail on an empty list add two more and return 0.
  EXPECT_EQ(6, diag.Asserts());
}

TEST(CListTest, TypedLists) {
  CStringList names;
  names.AddTail("b");
  names.AddHead(CString("a"));
  EXPECT_NE(nullptr, names.Find("b"));
  std::string joined;
  for (POSITION pos = names.GetHeadPosition(); pos;) joined += names.GetNext(pos).GetString();
  EXPECT_EQ("ab", joined);

  CPtrList pointers;
  int value = 0;
  pointers.AddTail(&value);
  EXPECT_EQ(&value, pointers.GetHead());
  EXPECT_EQ(pointers.GetHeadPosition(), pointers.Find(&value));
}

}  // namespace
