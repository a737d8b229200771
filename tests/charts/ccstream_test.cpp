// The byte stream: reads past the end, the saved stack, and the two skips.
#include "lib/charts/ccstream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/diagcapture.h"

namespace {

// Holds the bytes and a stream that reads them in place. Members are built in declaration order,
// so data must stay declared above stream: the stream's constructor takes Bytes() and data.size(),
// and with the two swapped it would get them from a string not yet built.
struct Buffer {
  explicit Buffer(const std::string& text) : data(text), stream(Bytes(), (int)data.size()) {}
  const BYTE* Bytes() const { return reinterpret_cast<const BYTE*>(data.data()); }
  std::string data;
  CCStream stream;
};

TEST(ByteStream, EmptyBufferReadsZeroAndSetsTheEndFlag) {
  CCStream stream;
  EXPECT_FALSE(stream.IsEnd());
  EXPECT_EQ(stream.GetByte(), 0);
  EXPECT_TRUE(stream.IsEnd());
  EXPECT_EQ(stream.GetPos(), 0);
  EXPECT_EQ(stream.PeekAt(0), 0);
}

TEST(ByteStream, ReadsSignedBytesAndStopsAtTheLength) {
  Buffer b("a\xE1z");
  CCStream& s = b.stream;
  // Bytes read as signed: E1 is 225, and 225 - 256 = -31.
  EXPECT_EQ(s.PeekAt(1), -31);
  EXPECT_EQ(s.PeekAt(3), 0);
  EXPECT_EQ(s.PeekAt(-1), 0);
  EXPECT_EQ(s.GetByte(), 'a');
  EXPECT_EQ(s.GetByte(), -31);
  EXPECT_EQ(s.GetByte(), 'z');
  // Reading the last byte does not raise the flag; only the read after it does, and that read
  // leaves the position at 3.
  EXPECT_FALSE(s.IsEnd());
  EXPECT_EQ(s.GetByte(), 0);
  EXPECT_TRUE(s.IsEnd());
  EXPECT_EQ(s.GetPos(), 3);
  s.Seek(1);
  EXPECT_EQ(s.GetByte(), -31);
  EXPECT_FALSE(s.IsEnd());  // a successful read clears the flag
  EXPECT_EQ(s.GetData(), b.Bytes());
}

TEST(ByteStream, BadPositionsAreReportedAndIgnored) {
  DiagCapture diag;
  Buffer b("abc");
  b.stream.Seek(2);
  b.stream.Seek(4);
  b.stream.Seek(-1);
  EXPECT_EQ(b.stream.GetPos(), 2);
  b.stream.RestorePos();  // nothing saved
  EXPECT_EQ(b.stream.GetPos(), 2);
  // One assert each for Seek(4) in a buffer of 3, Seek(-1) and the RestorePos with an empty stack;
  // Seek(2) is valid.
  EXPECT_EQ(diag.Asserts(), 3);

  // A null buffer with a length would be read through; it is taken as empty.
  CCStream stream(nullptr, 10);
  EXPECT_EQ(stream.GetByte(), 0);
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(diag.Asserts(), 4);
}

TEST(ByteStream, SavedPositionsFormAStackOfThirty) {
  Buffer b(std::string(40, 'x'));
  CCStream& s = b.stream;
  // Pushes positions 0 to 30. The stack keeps 0 to 29, so the first restore below gives 29 and not
  // 30.
  for (int i = 0; i < 31; ++i) {
    s.Seek(i);
    s.SavePos();
  }
  EXPECT_EQ(s.GetSavedCount(), 30);  // the 31st push is ignored
  for (int i = 29; i >= 0; --i) {
    s.RestorePos();
    EXPECT_EQ(s.GetPos(), i);
  }
  EXPECT_EQ(s.GetSavedCount(), 0);
}

TEST(ByteStream, ResetKeepsTheLineMarks) {
  Buffer b("abcdef");
  CCStream& s = b.stream;
  s.SetLineStart(1);
  s.SetLineEnd(4);
  s.SetUserValue(7);
  s.Seek(3);
  EXPECT_TRUE(s.IsBeforeLineEnd());
  // The line end is exclusive: with the end at 4, position 3 is before it and position 4 is not.
  s.Seek(4);
  EXPECT_FALSE(s.IsBeforeLineEnd());
  s.SavePos();
  EXPECT_TRUE(s.HasUserValue());
  s.Reset();
  EXPECT_EQ(s.GetPos(), 0);
  EXPECT_EQ(s.GetSavedCount(), 0);
  EXPECT_FALSE(s.HasUserValue());
  EXPECT_EQ(s.GetUserValue(), 0);
  EXPECT_EQ(s.GetLineStart(), 1);
  EXPECT_EQ(s.GetLineEnd(), 4);
}

TEST(ByteStream, SkipTo) {
  struct {
    std::string data;
    char target;
    // From position 0, a hit gives the count of bytes read with the target among them: in "ab#cd"
    // the '#' is the third byte, so the result is 3 and the position is just past it. A miss gives
    // 0.
    int result;
    int position;
  } cases[] = {
      {"ab#cd", '#', 3, 3},
      {"abcd", '#', 0, 4},                  // not found: the position is at the end
      {std::string("ab\0#", 4), '#', 0, 3},  // a 0 byte stops the search
      {"", '#', 0, 0},
  };
  for (const auto& c : cases) {
    Buffer b(c.data);
    EXPECT_EQ(b.stream.SkipTo((BYTE)c.target), c.result) << c.data;
    EXPECT_EQ(b.stream.GetPos(), c.position) << c.data;
  }
}

TEST(ByteStream, SkipToSection) {
  struct {
    const char* data;
    // The byte that follows the section mark, itself already read: "ab\T@cd" gives '@' and
    // position 5. The letter matches in either case, a mark followed by 'x' is passed over, and 0
    // means that the data ran out.
    int result;
    int position;
  } cases[] = {
      {"ab\\T@cd", '@', 5},
      {"ab\\t@cd", '@', 5},
      {"\\\\T@x", 0, 5},   // the byte after a backslash is not examined again
      {"\\Tx\\T@", '@', 6},
      {"abc", 0, 3},
      {"ab\\T", 0, 4},
      {"\\", 0, 1},
  };
  for (const auto& c : cases) {
    Buffer b(c.data);
    EXPECT_EQ(b.stream.SkipToSection(), c.result) << c.data;
    EXPECT_EQ(b.stream.GetPos(), c.position) << c.data;
  }
}

}  // namespace
