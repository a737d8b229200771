/*
 * Pins down how CCBitSet stores and counts its bits: bit i is bit i % 8 of byte i / 8, and the
 * array has size / 8 + 1 bytes, so there are always spare bits past the size. Whole-byte
 * operations may set those spare bits, and equality sees them, but the set count and FindFirstSet
 * must not. The tests therefore compare the raw bytes from BytesOf as well as the count, and use
 * DiagCapture where a bad call should be reported.
 */
#include "lib/foundation/ccbitset.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/diagcapture.h"

namespace {

// Includes the spare bits and any spare byte, so a test can see what the count hides.
std::vector<BYTE> BytesOf(const CCBitSet& set) {
  return std::vector<BYTE>(set.GetBits(), set.GetBits() + set.GetByteLength());
}

CCBitSet SetWithBits(int size, std::initializer_list<int> indexes) {
  CCBitSet set(size);
  for (int i : indexes) set.Set(i, TRUE);
  return set;
}

// The length is size / 8 + 1, not the size rounded up to bytes: 7 bits take 1 byte, 8 take 2, and
// 100 take 12 + 1 = 13.
TEST(CCBitSetTest, ByteLengthKeepsOneSpareByteForWholeBytes) {
  struct Case { int size, bytes; } cases[] = {{0, 1}, {1, 1}, {7, 1}, {8, 2}, {9, 2}, {15, 2}, {16, 3}, {100, 13}};
  for (const Case& c : cases) {
    CCBitSet set(c.size);
    EXPECT_EQ(c.size, set.GetSize());
    EXPECT_EQ(c.bytes, set.GetByteLength()) << c.size;
    EXPECT_EQ(std::vector<BYTE>(c.bytes, 0), BytesOf(set)) << c.size;
    EXPECT_EQ(0, set.GetSetCount());
    EXPECT_TRUE(set.IsEmpty());
    // A set of size 0 is empty and full at once, since its count of 0 equals its size.
    EXPECT_EQ(c.size == 0, set.IsFull() != FALSE);
  }
}

TEST(CCBitSetTest, NegativeSizeIsReportedAndBecomesEmpty) {
  DiagCapture reports;
  CCBitSet set(-17);
  EXPECT_EQ(0, set.GetSize());
  EXPECT_EQ(1, set.GetByteLength());
  EXPECT_EQ(1, reports.Count(DIAG_ERROR));
}

TEST(CCBitSetTest, SetCountsOnlyChanges) {
  CCBitSet set(10);
  set.Set(3, TRUE);
  set.Set(3, TRUE);
  set.Set(9, 5);  // any non-zero value sets
  EXPECT_EQ(2, set.GetSetCount());
  EXPECT_TRUE(set.IsSet(3));
  EXPECT_TRUE(set.IsSet(9));
  EXPECT_FALSE(set.IsSet(4));
  // Bit 3 is 0x08 in the first byte; bit 9 is bit 1 of the second byte, 0x02.
  EXPECT_EQ((std::vector<BYTE>{0x08, 0x02}), BytesOf(set));
  // Bit 4 was never set, so clearing it must not lower the count; nor may the second clearing of
  // bit 3.
  set.Set(4, FALSE);
  set.Set(3, FALSE);
  set.Set(3, FALSE);
  EXPECT_EQ(1, set.GetSetCount());
  EXPECT_EQ(9, set.FindFirstSet());
}

TEST(CCBitSetTest, OutOfRangeIndexAssertsAndTouchesNothing) {
  DiagCapture reports;
  CCBitSet set(8);
  // Far indexes would land outside the array under the sanitizers.
  for (int index : {8, 9, 1000, -1, -1000}) {
    set.Set(index, TRUE);
    EXPECT_FALSE(set.IsSet(index)) << index;
  }
  // Five indexes, each reported once by Set and once by IsSet. Index 8 is refused although the
  // spare byte has room for it.
  EXPECT_EQ(10, reports.Count(DIAG_ASSERT));
  EXPECT_EQ(0, set.GetSetCount());
  EXPECT_EQ((std::vector<BYTE>{0, 0}), BytesOf(set));
}

TEST(CCBitSetTest, SetAllSetsSpareBitsButCountsOnlyTheSize) {
  CCBitSet set(10);
  set.SetAll();
  EXPECT_EQ(10, set.GetSetCount());
  EXPECT_TRUE(set.IsFull());
  EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFF}), BytesOf(set));
  // A recount from the bytes must also leave out bits 10 to 15, which SetAll turned on.
  set.Recount();
  EXPECT_EQ(10, set.GetSetCount());

  set.ClearAll();
  EXPECT_EQ(0, set.GetSetCount());
  EXPECT_EQ((std::vector<BYTE>{0, 0}), BytesOf(set));
  EXPECT_EQ(-1, set.FindFirstSet());
}

TEST(CCBitSetTest, InvertFlipsEveryByte) {
  CCBitSet set = SetWithBits(10, {0, 9});
  set.Invert();
  EXPECT_EQ(8, set.GetSetCount());
  // The bytes were 0x01 and 0x02. Flipping turns on spare bits 10 to 15 as well, yet the count is
  // 10 - 2 = 8.
  EXPECT_EQ((std::vector<BYTE>{0xFE, 0xFD}), BytesOf(set));
  EXPECT_EQ(1, set.FindFirstSet());
}

TEST(CCBitSetTest, FindFirstSetIgnoresSpareBits) {
  CCBitSet set(10);
  set.GetBits()[1] = 0xFC;  // bits 10..15 only: all spare
  // Writing through GetBits bypasses the count, so it has to be worked out again.
  set.Recount();
  EXPECT_EQ(0, set.GetSetCount());
  EXPECT_EQ(-1, set.FindFirstSet());
}

// Both ways of filling give ten set bits, but Set leaves the second byte at 0x03 while SetAll
// makes it 0xFF, so the sets compare unequal.
TEST(CCBitSetTest, EqualityComparesSpareBits) {
  CCBitSet byCalls(10), alsoByCalls(10), byAll(10);
  for (int i = 0; i < 10; ++i) {
    byCalls.Set(i, TRUE);
    alsoByCalls.Set(i, TRUE);
  }
  byAll.SetAll();
  EXPECT_TRUE(byCalls == alsoByCalls);
  EXPECT_FALSE(byCalls == byAll);
  EXPECT_FALSE(CCBitSet(10) == CCBitSet(20));
  EXPECT_FALSE(CCBitSet(20) == CCBitSet(10));
}

TEST(CCBitSetTest, SetBitsReadsOnlyTheBytesOfTheGivenBits) {
  struct Case { int n; std::vector<BYTE> source; std::vector<BYTE> expected; int count; } cases[] = {
      {1, {0x01}, {0x01}, 1},
      {8, {0xFF}, {0xFF, 0x00}, 8},
      {13, {0xFF, 0x1F}, {0xFF, 0x1F}, 13},
      {16, {0x0F, 0xF0}, {0x0F, 0xF0, 0x00}, 8},
      // Spare bits of a partial last byte come across as they are.
      {10, {0x00, 0xFC}, {0x00, 0xFC}, 0},
  };
  for (const Case& c : cases) {
    // A heap source of exactly (n + 7) / 8 bytes: the sanitizers catch any
    // read of the byte beyond.
    std::unique_ptr<BYTE[]> source(new BYTE[c.source.size()]);
    std::copy(c.source.begin(), c.source.end(), source.get());
    CCBitSet set(3);
    // Starts with every bit on, so a byte that SetBits fails to overwrite or clear shows up, such
    // as the spare one for n = 8.
    set.SetAll();
    set.SetBits(source.get(), c.n);
    EXPECT_EQ(c.n, set.GetSize());
    EXPECT_EQ(c.expected, BytesOf(set)) << c.n;
    EXPECT_EQ(c.count, set.GetSetCount()) << c.n;
  }
}

TEST(CCBitSetTest, SetBitsWithZeroKeepsTheSize) {
  CCBitSet set(12);
  const BYTE source[2] = {0x81, 0x0F};
  // A bit count of 0 stands for the set's present size, so both bytes are read here: 2 bits from
  // 0x81 and 4 from 0x0F.
  set.SetBits(source, 0);
  EXPECT_EQ(12, set.GetSize());
  EXPECT_EQ(6, set.GetSetCount());
}

TEST(CCBitSetTest, SetBitsFromItsOwnArray) {
  CCBitSet set = SetWithBits(20, {0, 7, 8, 15});
  // The source is the array being replaced, so it must be read before it is released. Its second
  // byte is 0x81 too, but lies beyond the 8 bits asked for and must arrive as 0.
  set.SetBits(set.GetBits(), 8);  // shrinks: 3 bytes to 2
  EXPECT_EQ(8, set.GetSize());
  EXPECT_EQ((std::vector<BYTE>{0x81, 0x00}), BytesOf(set));
  set.SetBits(set.GetBits(), 0);  // same length: in place
  EXPECT_EQ((std::vector<BYTE>{0x81, 0x00}), BytesOf(set));
  EXPECT_EQ(2, set.GetSetCount());
}

TEST(CCBitSetTest, SetBitsRejectsBadArguments) {
  DiagCapture reports;
  CCBitSet set = SetWithBits(10, {2});
  set.SetBits(nullptr, 10);
  const BYTE source[1] = {0xFF};
  set.SetBits(source, -5);
  EXPECT_EQ(2, reports.Count(DIAG_ERROR));
  // A refused call leaves size, count and bits as they were.
  EXPECT_EQ(10, set.GetSize());
  EXPECT_EQ(1, set.GetSetCount());
  EXPECT_TRUE(set.IsSet(2));
}

TEST(CCBitSetTest, CombineOperations) {
  const CCBitSet other = SetWithBits(12, {1, 2, 11});
  CCBitSet a = SetWithBits(12, {2, 3, 11});
  a.And(other);
  // Bits 2 and 11 are in both sets: 0x04 in the first byte and 0x08 in the second.
  EXPECT_EQ((std::vector<BYTE>{0x04, 0x08}), BytesOf(a));
  EXPECT_EQ(2, a.GetSetCount());

  CCBitSet o = SetWithBits(12, {2, 3});
  o.Or(other);
  EXPECT_EQ((std::vector<BYTE>{0x0E, 0x08}), BytesOf(o));
  EXPECT_EQ(4, o.GetSetCount());

  CCBitSet x = SetWithBits(12, {2, 3});
  x.Xor(other);
  // Bit 2 is in both and drops out, leaving 1, 3 and 11.
  EXPECT_EQ((std::vector<BYTE>{0x0A, 0x08}), BytesOf(x));
  EXPECT_EQ(3, x.GetSetCount());
}

TEST(CCBitSetTest, CombineWithALargerSetUsesThisSetsBytes) {
  DiagCapture reports;
  CCBitSet set = SetWithBits(8, {0, 1});
  CCBitSet larger = SetWithBits(40, {1, 30});
  // Bit 30 of the larger set has no counterpart here and is ignored without a report; only bit 1
  // is common.
  set.And(larger);
  EXPECT_EQ((std::vector<BYTE>{0x02, 0x00}), BytesOf(set));
  EXPECT_TRUE(reports.Reports().empty());
}

TEST(CCBitSetTest, CombineWithASmallerSetReportsAndUsesTheCommonBytes) {
  DiagCapture reports;
  CCBitSet smaller = SetWithBits(3, {0});  // one byte
  CCBitSet set(40);
  set.SetAll();
  set.And(smaller);
  EXPECT_EQ(1, reports.Count(DIAG_ERROR));
  // The first byte is combined; the other five keep their bits.
  EXPECT_EQ((std::vector<BYTE>{0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), BytesOf(set));
  // One bit is left in the first byte and 32 in the next four; the sixth byte is all spare and not
  // counted.
  EXPECT_EQ(33, set.GetSetCount());

  set.Or(smaller);
  set.Xor(smaller);
  EXPECT_EQ(3, reports.Count(DIAG_ERROR));
}

// The common part ends inside a byte: bit 12 comes from the source while bit 13, in the same byte,
// must stay. Bit 9 is cleared because the source has it clear.
TEST(CCBitSetTest, CopyCommonFromASmallerSet) {
  const CCBitSet source = SetWithBits(13, {0, 5, 8, 12});
  CCBitSet target = SetWithBits(20, {1, 9, 13, 19});
  target.CopyCommon(source);
  EXPECT_EQ(20, target.GetSize());
  for (int i = 0; i < 20; ++i) {
    const bool expected = i < 13 ? (i == 0 || i == 5 || i == 8 || i == 12) : (i == 13 || i == 19);
    EXPECT_EQ(expected, target.IsSet(i) != FALSE) << i;
  }
  EXPECT_EQ(6, target.GetSetCount());
}

TEST(CCBitSetTest, CopyCommonFromALargerSetKeepsThisSize) {
  CCBitSet source(40);
  source.SetAll();
  CCBitSet target(10);
  target.CopyCommon(source);
  EXPECT_EQ(10, target.GetSize());
  EXPECT_EQ(10, target.GetSetCount());
  // Only the real bits come across, never the spare ones of this set.
  EXPECT_EQ((std::vector<BYTE>{0xFF, 0x03}), BytesOf(target));
}

TEST(CCBitSetTest, CopyCommonWithAnEmptySetChangesNothing) {
  CCBitSet target = SetWithBits(10, {4});
  target.CopyCommon(CCBitSet(0));
  EXPECT_EQ(1, target.GetSetCount());
  EXPECT_TRUE(target.IsSet(4));
}

// A set grows when what it holds a bit for grows (a tree source filled in
// after it was bound empty): its bits stay, the new ones take the value.
TEST(CCBitSetTest, GrowKeepsTheBitsAndGivesTheNewOnesTheValue) {
  for (const BOOL value : {FALSE, TRUE}) {
    CCBitSet set = SetWithBits(5, {1, 4});
    // The old size ends inside the first byte, so bits 5 to 7 must take the value along with the
    // added bytes. With TRUE the count becomes 2 + 15 = 17.
    set.Grow(20, value);
    ASSERT_EQ(20, set.GetSize());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(i < 5 ? i == 1 || i == 4 : value != FALSE, set.IsSet(i) != FALSE) << i;
    EXPECT_EQ(value ? 17 : 2, set.GetSetCount());
    // A size below the present one is ignored; Grow never shrinks the set.
    set.Grow(3, TRUE);
    EXPECT_EQ(20, set.GetSize());
  }
  CCBitSet empty(0);
  empty.Grow(9, TRUE);
  EXPECT_EQ(9, empty.GetSetCount());
}

TEST(CCBitSetTest, AssignmentTakesSizeBytesAndCount) {
  CCBitSet large(100);
  for (int i = 0; i < 100; i += 7) large.Set(i, TRUE);
  CCBitSet small(10);
  small.SetAll();
  // The target has to go from 2 bytes to 13, and its old bits must not survive.
  small = large;
  EXPECT_EQ(100, small.GetSize());
  EXPECT_EQ(large.GetSetCount(), small.GetSetCount());
  EXPECT_TRUE(small == large);

  CCBitSet& alias = small;
  // Assigning a set to itself must not lose the array it is copying from.
  small = alias;
  EXPECT_EQ(100, small.GetSize());
  EXPECT_TRUE(small == large);
}

TEST(CCBitSetTest, CopiesCarryTheSpareByte) {
  CCBitSet all(8);
  all.SetAll();
  const CCBitSet copy(all);
  // Equality compares the spare byte, 0xFF here, so a copy of just the 8 real bits would fail.
  EXPECT_TRUE(copy == all);
  EXPECT_EQ(8, copy.GetSetCount());
  CCBitSet assigned(3);
  assigned = all;
  EXPECT_TRUE(assigned == all);
}

}  // namespace
