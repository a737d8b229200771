/*
 * Checks the in-memory file in its three storage forms: a block it grows itself, a fixed block
 * lent by the caller, and a lent block that may be outgrown. ReadAll reads the whole content back
 * for comparison and leaves the position at the end, which several later checks depend on. Detach
 * ends the file's use of its block, and who must free that block depends on whether the file had
 * moved to its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/portable/cmemfile.h"
#include "tests/support/diagcapture.h"

namespace {

std::string ReadAll(CMemFile& file) {
  file.SeekToBegin();
  std::string content;
  char buffer[7];  // small, so reads cross the end of the data
  UINT got;
  while ((got = file.Read(buffer, sizeof buffer)) > 0) content.append(buffer, got);
  return content;
}

TEST(CMemFileTest, GrowsReadsAndSeeks) {
  // The 200 lines make 890 bytes (10 of 3, 90 of 4 and 100 of 5), so the file outgrows a 16-byte
  // step many times.
  CMemFile file(16);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    char line[16];
    int length = std::snprintf(line, sizeof line, "%d\xC7;", i);
    file.Write(line, (UINT)length);
    expected.append(line, (size_t)length);
  }
  EXPECT_EQ(expected.size(), file.GetLength());
  EXPECT_EQ(expected, ReadAll(file));

  EXPECT_EQ(expected.size() - 2, file.Seek(-2, CFile::end));
  char tail[10];
  EXPECT_EQ(2u, file.Read(tail, sizeof tail));  // fewer bytes at the end
  EXPECT_EQ(0u, file.Read(tail, sizeof tail));

  DiagCapture diag;
  try {
    file.Seek(-1, CFile::begin);
    FAIL() << "seek before the start";
  } catch (const CFileException& error) {
    EXPECT_EQ(CFileException::badSeek, error.m_cause);
  }
  // The refused seek leaves the position at the end, where the last read stopped.
  EXPECT_EQ(expected.size(), file.GetPosition());
}

TEST(CMemFileTest, GapAfterSeekPastEndIsZeroAndSetLengthCuts) {
  CMemFile file;
  file.Write("ab", 2);
  file.Seek(6, CFile::begin);
  file.Write("z", 1);
  // "ab" fills 0 and 1, the gap is 2 to 5 and 'z' is at 6. The explicit length of 7 keeps the
  // zeros in the expected string.
  EXPECT_EQ(std::string("ab\0\0\0\0z", 7), ReadAll(file));
  file.SetLength(3);
  EXPECT_EQ(3u, file.GetPosition());
  // Growing again adds zeros at 3 and 4.
  file.SetLength(5);
  EXPECT_EQ(std::string("ab\0\0\0", 5), ReadAll(file));
}

TEST(CMemFileTest, FixedAttachedBlockRefusesToGrow) {
  BYTE block[8] = {'d', 'a', 't', 'a', 0, 0, 0, 0};
  CMemFile file(block, 4);  // growBytes 0: the four bytes are the data
  EXPECT_EQ("data", ReadAll(file));
  file.SeekToBegin();
  file.Write("DA", 2);
  // Writes go straight into the caller's block.
  EXPECT_EQ('D', block[0]);

  DiagCapture diag;
  file.SeekToEnd();
  try {
    file.Write("more", 4);
    FAIL() << "a fixed block grew";
  } catch (const CFileException& error) {
    EXPECT_EQ(CFileException::diskFull, error.m_cause);
  }
  // The array is larger than the 4 attached bytes, so a partial write past them would show here
  // instead of landing outside the array.
  EXPECT_EQ(0, block[4]);
  EXPECT_EQ(4u, file.GetLength());
  EXPECT_EQ(block, file.Detach());
}

TEST(CMemFileTest, GrowableAttachedBlockMovesOutAndDetachHandsOver) {
  BYTE block[4] = {};
  CMemFile file;
  file.Attach(block, sizeof block, 8);  // with growth the file starts empty
  EXPECT_EQ(0u, file.GetLength());
  file.Write("abc", 3);
  EXPECT_EQ('a', block[0]);
  file.Write("defgh", 5);  // no longer fits: moves to a block of its own
  EXPECT_EQ("abcdefgh", ReadAll(file));
  // The block has 4 bytes and 3 + 5 = 8 are needed. The last byte stays 0 because the new data
  // went to the new block alone.
  EXPECT_EQ(0, block[3]);

  // The length must be taken before Detach, which resets it to 0.
  const ULONGLONG length = file.GetLength();
  BYTE* owned = file.Detach();
  ASSERT_NE(nullptr, owned);
  EXPECT_NE(block, owned);
  EXPECT_EQ("abcdefgh", std::string((const char*)owned, (size_t)length));
  // This block came from the file's own allocation and belongs to the caller after Detach, unlike
  // the array on the stack.
  std::free(owned);
  EXPECT_EQ(0u, file.GetLength());
  file.Write("x", 1);  // usable again after Detach
  EXPECT_EQ("x", ReadAll(file));
}

}  // namespace
