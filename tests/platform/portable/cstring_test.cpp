/*
 * Checks the string class operation by operation: substrings, searching, editing, trimming,
 * tokenizing, formatting, direct buffer access and construction. Substring and editing calls clamp
 * bad ranges quietly, whereas bad character indexes and a bad buffer length are reported as
 * asserts and leave the text unchanged. Text is treated as bytes: values above 0x7F sort as
 * unsigned and are left alone by case folding and default trimming. Several cases pass the string
 * to itself, where changing the text could disturb the source being read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/portable/cstring.h"
#include "tests/support/diagcapture.h"

namespace {

TEST(CStringTest, MidLeftRightClampToTheString) {
  const CString text("abcdef");
  struct {
    CString actual;
    const char* expected;
  } cases[] = {
      {text.Mid(2), "cdef"},       {text.Mid(2, 3), "cde"},    {text.Mid(4, 100), "ef"},
      {text.Mid(-3, 2), "ab"},     {text.Mid(6), ""},          {text.Mid(100, 2), ""},
      {text.Mid(1, -1), ""},       {text.Left(3), "abc"},      {text.Left(100), "abcdef"},
      {text.Left(-1), ""},         {text.Right(2), "ef"},      {text.Right(100), "abcdef"},
      {text.Right(-5), ""},        {CString().Mid(0, 5), ""},
  };
  // Out-of-range requests are cut to what exists: Mid(-3, 2) starts at 0 and still takes 2
  // characters, and Mid(4, 100) stops at the end.
  for (const auto& c : cases) EXPECT_STREQ(c.expected, c.actual);
}

TEST(CStringTest, BadIndexesReportAndStaySafe) {
  DiagCapture diag;
  CString text("abc");
  // Index 3 equals the length and already counts as out of range, although it yields the
  // terminator's value.
  EXPECT_EQ('\0', text.GetAt(3));
  EXPECT_EQ('\0', text[-1]);
  text.SetAt(10, 'x');
  EXPECT_STREQ("abc", text);
  // One each for GetAt(3), index -1 and SetAt(10); SetAt does not extend the string.
  EXPECT_EQ(3, diag.Asserts());
  EXPECT_EQ('c', text[(size_t)2]);
  EXPECT_EQ('b', text[1u]);
}

TEST(CStringTest, HighBytesCompareAsUnsigned) {
  const CString persian("\xC7\xE1");  // bytes above 0x7F sort after ASCII
  EXPECT_GT(persian.Compare("z"), 0);
  EXPECT_LT(CString("z"), persian);
  EXPECT_LT(CString("\x80"), CString("\xFF"));
  // The literals are split so that the letter after \xC7 is not read as another hex digit.
  EXPECT_EQ(0, CString("\xC7" "Ab").CompareNoCase("\xC7" "aB"));
  // Case folding is ASCII only: a high byte is never folded onto another.
  EXPECT_NE(0, CString("\xC0").CompareNoCase("\xE0"));
  CString mixed("a\xC0Z\xE0");
  EXPECT_STREQ("A\xC0Z\xE0", mixed.MakeUpper());
  EXPECT_STREQ("a\xC0z\xE0", mixed.MakeLower());
  // A high byte is a letter of the text, not white space.
  CString padded(" \xA0\x85x\xA0 ");
  EXPECT_STREQ("\xA0\x85x\xA0", padded.Trim());
}

TEST(CStringTest, FindAndReverseFind) {
  const CString text("one two one");
  EXPECT_EQ(4, text.Find('t'));
  // Starting at 1 skips the match at 0, and the result still counts from the start of the string.
  EXPECT_EQ(8, text.Find("one", 1));
  EXPECT_EQ(-1, text.Find("one", 9));
  // The text has 11 characters, so a search may start exactly at the end and simply finds nothing.
  EXPECT_EQ(-1, text.Find('o', 11));
  EXPECT_EQ(-1, text.Find("one", 100));
  EXPECT_EQ(10, text.ReverseFind('e'));
  EXPECT_EQ(-1, text.ReverseFind('z'));
  // The space at 3 comes before the 'w' at 5; the order within the set does not matter.
  EXPECT_EQ(3, text.FindOneOf(" w"));
  EXPECT_EQ(-1, text.FindOneOf(""));
  EXPECT_EQ(0, CString("\xE1\xC7").Find('\xE1'));
}

TEST(CStringTest, ReplaceRemoveInsertDelete) {
  CString text("a--b--c");
  EXPECT_EQ(2, text.Replace("--", "+++"));
  EXPECT_STREQ("a+++b+++c", text);
  // An empty search text matches nothing, and a null replacement on the next call deletes the
  // matches.
  EXPECT_EQ(0, text.Replace("", "x"));
  EXPECT_EQ(2, text.Replace("+++", nullptr));
  EXPECT_STREQ("abc", text);
  EXPECT_EQ(1, text.Replace('b', 'B'));
  EXPECT_EQ(1, text.Remove('a'));
  EXPECT_STREQ("Bc", text);
  // Insert and Delete return the new length: "Bc" plus two characters gives 4. An index past the
  // end appends.
  EXPECT_EQ(4, text.Insert(1, "xy"));
  EXPECT_EQ(5, text.Insert(100, '!'));
  EXPECT_STREQ("Bxyc!", text);
  EXPECT_EQ(3, text.Delete(1, 2));
  // Deleting past the end changes nothing, and a count of 50 is cut to the characters that remain.
  EXPECT_EQ(3, text.Delete(10, 2));
  EXPECT_EQ(1, text.Delete(1, 50));
  EXPECT_STREQ("B", text);

  // The replacement may be taken from the string itself.
  CString self("ab");
  EXPECT_EQ(1, self.Replace("a", self));
  // Just one replacement is made: the 'a' inside the inserted "ab" is not searched again.
  EXPECT_STREQ("abb", self);
}

TEST(CStringTest, TrimAndSpans) {
  CString text("\t  hello \r\n");
  // Trimming changes the string in place, so temporary copies keep the original whole for the
  // later checks.
  EXPECT_STREQ("hello \r\n", CString(text).TrimLeft());
  EXPECT_STREQ("\t  hello", CString(text).TrimRight());
  EXPECT_STREQ("hello", text.Trim());
  // Trim returns the string itself, so calls can be chained: "xxhellxx" becomes "hell" and then
  // "ell".
  EXPECT_STREQ("ell", CString("xxhellxx").Trim('x').TrimLeft('h'));
  EXPECT_STREQ("a", CString(".,a.,").Trim(".,"));
  EXPECT_STREQ("", CString("   ").Trim());
  EXPECT_STREQ("123", CString("123abc").SpanIncluding("0123456789"));
  EXPECT_STREQ("key", CString("key=value").SpanExcluding("=;"));
  EXPECT_STREQ("", CString("abc").SpanIncluding(""));
}

TEST(CStringTest, TokenizeSkipsDelimitersAndEnds) {
  const CString text(";;alpha; beta;;\xC7\xE1;");
  std::string tokens;
  int start = 0;
  // Tokenize moves start on and sets it to -1 when no token is left. The loop tests start rather
  // than the token, whose empty value comes with that same call.
  for (CString token = text.Tokenize("; ", start); start != -1; token = text.Tokenize("; ", start))
    tokens += std::string(token) + "|";
  EXPECT_EQ("alpha|beta|\xC7\xE1|", tokens);

  // Without delimiters the rest is one token, and the next call ends.
  start = 2;
  // Reaching the end while returning a token does not set -1 yet; that takes one more call.
  EXPECT_STREQ("cd", CString("abcd").Tokenize("", start));
  EXPECT_STREQ("", CString("abcd").Tokenize("", start));
  EXPECT_EQ(-1, start);
}

TEST(CStringTest, FormatHasNoLengthLimit) {
  const std::string longText(100000, 'q');
  CString text;
  text.Format("[%s|%d|%05.1f]", longText.c_str(), -42, 3.5);
  // The 12 characters around the long text are "[", "|", "-42", "|", "003.5" and "]".
  EXPECT_EQ((int)longText.size() + 12, text.GetLength());
  EXPECT_STREQ("|-42|003.5]", text.Right(11));

  CString name("name");
  text.Format("%s=%s", name, "value");  // a CString passes as its text
  EXPECT_STREQ("name=value", text);
  text.AppendFormat(" %c%u", 'x', 7u);
  EXPECT_STREQ("name=value x7", text);
}

TEST(CStringTest, BufferAccess) {
  CString text("abc");
  char* buffer = text.GetBuffer(10);
  // GetBuffer(10) gives room for 10 characters and a terminator, hence the size of 11.
  std::snprintf(buffer, 11, "%s", "0123456789");
  // Without an argument the length is found from the terminator. The call is needed after writing,
  // or the string would not know its new length.
  text.ReleaseBuffer();
  EXPECT_STREQ("0123456789", text);

  buffer = text.GetBuffer(0);
  buffer[4] = '\0';
  text.ReleaseBuffer();
  EXPECT_EQ(4, text.GetLength());

  // The text is cut to "01" at once, and releasing with 1 leaves "0".
  buffer = text.GetBufferSetLength(2);
  EXPECT_EQ(2, text.GetLength());
  text.ReleaseBuffer(1);
  EXPECT_STREQ("0", text);

  DiagCapture diag;
  text.ReleaseBuffer(50);  // longer than the buffer: clamped and reported
  EXPECT_STREQ("0", text);
  EXPECT_EQ(1, diag.Asserts());
}

TEST(CStringTest, ConstructionAndConcatenation) {
  EXPECT_STREQ("", CString((const char*)nullptr));
  EXPECT_STREQ("ab", CString("abcdef", 2));
  // The count is an upper bound: copying stops at the embedded zero after "ab".
  EXPECT_STREQ("ab", CString("ab\0cd", 5));
  EXPECT_STREQ("---", CString('-', 3));
  EXPECT_STREQ("\xC7", CString((const unsigned char*)"\xC7"));

  CString a("x");
  CString result = a + "y" + 'z' + CString("!");
  EXPECT_STREQ("xyz!", result);
  EXPECT_STREQ("<x", '<' + a);
  EXPECT_STREQ("(x", "(" + a);
  a += a;
  // Here a is "xx" and the source is its second character, so growing the buffer must not lose the
  // source before it is copied.
  a += a.GetString() + 1;  // appending from the string itself
  EXPECT_STREQ("xxx", a);
  EXPECT_TRUE(a == "xxx" && "xxx" == a && a != "xx" && a >= "xxx" && a <= "xxy");
  CString moved(std::move(a));
  EXPECT_STREQ("xxx", moved);
}

}  // namespace
