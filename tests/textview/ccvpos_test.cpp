// The view's position records and the stack template: ordering, validity and
// the stack's refusal to pop what it does not have.
#include "lib/textview/ccvpos.h"

#include <gtest/gtest.h>

#include "lib/textview/ccstack.h"
#include "lib/textview/cchilit.h"
#include "lib/textview/cclninfo.h"
#include "lib/textview/ccvcaret.h"
#include "tests/support/diagcapture.h"

namespace {

// The four numbers are paragraph, line, character in the line and absolute character. a and b
// differ in the middle two, and none of the operators may notice it.
TEST(ViewPosition, OrderedByParagraphThenAbsoluteCharacterOnly) {
  CCVPos a(3, 0, 5, 10);
  CCVPos b(3, 1, 0, 10);  // another line and character, the same place
  EXPECT_TRUE(a.IsSame(b));
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a >= b);
  EXPECT_FALSE(a > b);

  const CCVPos later(5, 0);
  // Character 100000 of paragraph 4 still comes before character 0 of paragraph 5: the absolute
  // character decides within one paragraph.
  const CCVPos earlier(4, 100000);
  EXPECT_TRUE(earlier < later);
  EXPECT_TRUE(later > earlier);
  EXPECT_TRUE(CCVPos(4, 2) < CCVPos(4, 3));
  EXPECT_TRUE(CCVPos(4, 3).IsDifferent(CCVPos(4, 2)));
}

TEST(ViewPosition, ValidNeedsAParagraphAndOneOtherField) {
  CCVPos pos;
  EXPECT_FALSE(pos.IsValid());
  pos.nParagNo = 0;
  EXPECT_FALSE(pos.IsValid());
  pos.nLineNo = 0;
  EXPECT_TRUE(pos.IsValid());
  pos.Reset();
  EXPECT_EQ(pos.nParagAddr, -1);
  EXPECT_EQ(pos.nParagNo, -1);
  EXPECT_TRUE(CCVPos(0, 0).IsValid());
}

TEST(ViewPosition, CaretFromPositionDropsTheAddress) {
  CCVPos pos(2, 1, 3, 40);
  pos.nParagAddr = 77;
  const CCViewCaret caret(pos);
  EXPECT_EQ(caret.nParagAddr, -1);
  EXPECT_EQ(caret.nParagNo, 2);
  EXPECT_EQ(caret.nLineNo, 1);
  EXPECT_EQ(caret.nChNo, 3);
  EXPECT_EQ(caret.nAbsChNo, 40);
}

TEST(Highlight, CoversItsStartButNotItsEnd) {
  const CCHilit h(CCVPos(1, 5), CCVPos(1, 9), CCColor(1, 2, 3), 4);
  EXPECT_TRUE(h.Covers(CCVPos(1, 5)));
  EXPECT_TRUE(h.Covers(CCVPos(1, 8)));
  EXPECT_FALSE(h.Covers(CCVPos(1, 9)));
  EXPECT_FALSE(h.Covers(CCVPos(1, 4)));
  // With start and end both at character 5 the half-open range is empty, so even its own start is
  // outside.
  const CCHilit empty(CCVPos(1, 5), CCVPos(1, 5), CCColor(), 0);
  EXPECT_FALSE(empty.Covers(CCVPos(1, 5)));
}

TEST(LineInfo, IsAfterOrdersByParagraphThenLine) {
  const CCLineInfo line(2, 1);
  EXPECT_TRUE(line.IsAfter(CCLineInfo(1, 7)));
  EXPECT_TRUE(line.IsAfter(CCLineInfo(2, 0)));
  EXPECT_FALSE(line.IsAfter(CCLineInfo(2, 1)));
  EXPECT_FALSE(line.IsAfter(CCLineInfo(3, 0)));
  CCLineInfo cleared(line);
  cleared.nSlotCount = 5;
  cleared.nY = 30;
  // Clear empties the line's slot count but keeps where the line is: nY stays 30 and the line
  // number 1.
  cleared.Clear();
  EXPECT_EQ(cleared.nSlotCount, 0);
  EXPECT_EQ(cleared.nY, 30);
  EXPECT_EQ(cleared.nLineNo, 1);
}

TEST(Stack, PushPopAndWholeCopy) {
  CCStack<long> stack;
  EXPECT_TRUE(stack.IsEmpty());
  stack.Push(1);
  stack.Push(2);
  stack.Push(3);
  CCStack<long> copy(stack);
  EXPECT_EQ(stack.Pop(), 3);
  EXPECT_EQ(stack.GetCount(), 2);
  EXPECT_EQ(stack.GetAt(0), 1);  // element 0 is the oldest
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.Pop(), 3);
  // Assignment replaces the copy's remaining elements with 1 and 2. They are its own: emptying the
  // source afterwards still leaves 2 to pop.
  copy = stack;
  EXPECT_EQ(copy.GetCount(), 2);
  stack.RemoveAll();
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(copy.Pop(), 2);
}

TEST(Stack, PopOrReadOnEmptyIsReportedNotFatal) {
  DiagCapture diag;
  CCStack<long> stack;
  // Each refused call returns a zero element and raises one assert, which makes the two counted
  // below.
  EXPECT_EQ(stack.Pop(), 0);
  EXPECT_EQ(stack.GetAt(0), 0);
  EXPECT_EQ(diag.Asserts(), 2);
  EXPECT_TRUE(diag.Contains("ccstack"));
}

}  // namespace
