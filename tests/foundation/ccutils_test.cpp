// The portable utilities: heap strings, block searches, wildcard matching,
// marked text, rectangle arithmetic, the switch parser, bounded web and mail
// requests, the calendar and the Windows classes. Natively these run under
// the sanitizers, overlong inputs included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinver.h"
#include "tests/support/diagcapture.h"

namespace {

// Owns a heap string returned by the utilities.
struct HeapString {
  // Takes the pointer over without copying it, so the text must come from new[]. A null result is
  // fine, because delete[] on null does nothing.
  explicit HeapString(char* text) : text(text) {}
  ~HeapString() { delete[] text; }
  // Copying is barred because two owners of one pointer would delete the same array twice.
  HeapString(const HeapString&) = delete;
  HeapString& operator=(const HeapString&) = delete;
  char* text;
};

}  // namespace

TEST(HeapStrings, DupStringCopiesAndNullStaysNull) {
  HeapString copy(DupString("abc"));
  EXPECT_STREQ("abc", copy.text);
  // These results need no owner, since the expected null leaves nothing to free.
  EXPECT_EQ(nullptr, DupString(nullptr));
  EXPECT_EQ(nullptr, DupStringN(nullptr, 3));
}

TEST(HeapStrings, DupStringNTakesAPrefixOrTheWholeText) {
  // Counts of 0 and -1 both mean "no limit", 6 is the exact length and 10 lies past the end, so
  // all four give the whole text; only 3 cuts it.
  struct Case {
    int count;
    const char* expected;
  } cases[] = {{3, "abc"}, {0, "abcdef"}, {10, "abcdef"}, {6, "abcdef"}, {-1, "abcdef"}};
  for (const Case& c : cases) {
    HeapString copy(DupStringN("abcdef", c.count));
    EXPECT_STREQ(c.expected, copy.text) << "count " << c.count;
  }
}

TEST(HeapStrings, ReplaceFirstCharReplacesOnlyTheFirstOccurrence) {
  // The replacement may be longer or shorter than the one character it stands in for: 5 characters
  // become 5 - 1 + 2 = 6 here, and an empty replacement further down shortens the text.
  HeapString doubled(ReplaceFirstChar("a-b-c", '-', "--"));
  EXPECT_STREQ("a--b-c", doubled.text);
  HeapString unchanged(ReplaceFirstChar("abc", '-', "--"));
  EXPECT_STREQ("abc", unchanged.text);
  HeapString removed(ReplaceFirstChar("a-b", '-', ""));
  EXPECT_STREQ("ab", removed.text);
  HeapString atEnd(ReplaceFirstChar("ab-", '-', "xyz"));
  EXPECT_STREQ("abxyz", atEnd.text);
}

TEST(HeapStrings, ReplaceFirstCharWithLongTextsFitsExactly) {
  // The result needs 5000 - 1 + 7000 = 11999 characters plus the terminator. A buffer sized even
  // one byte short would be overrun by texts of this length.
  std::string text(5000, 'x');
  text[2500] = '#';
  std::string replacement(7000, 'r');
  HeapString result(ReplaceFirstChar(text.c_str(), '#', replacement.c_str()));
  std::string expected = text.substr(0, 2500) + replacement + text.substr(2501);
  EXPECT_EQ(expected, result.text);
}

TEST(Searching, IndexOfCharFromAStartPosition) {
  // The start only says where to begin looking. The answer still counts from the beginning of the
  // text, so the second dot is 4 and not 2.
  EXPECT_EQ(4, IndexOfChar("a.bc.d", '.', 2));
  EXPECT_EQ(1, IndexOfChar("a.bc.d", '.', 0));
  EXPECT_EQ(-1, IndexOfChar("a.bc.d", '.', 5));
  EXPECT_EQ(-1, IndexOfChar("abc", '.', 0));
  // A start beyond the text must not read past its terminator.
  EXPECT_EQ(-1, IndexOfChar("abc", 'c', 50));
}

TEST(Searching, FindByteGivesThePositionPastTheBlockWhenAbsent) {
  const BYTE block[] = {1, 2, 3, 4, 5, 9};
  // A miss gives block + count, not null, so a caller has to compare the result with the end of
  // the block it passed.
  EXPECT_EQ(block + 5, FindByte(block, 7, 5));
  EXPECT_EQ(block + 2, FindByte(block, 3, 5));
  // The sixth byte holds 9 but lies outside the 5 searched.
  EXPECT_EQ(block + 5, FindByte(block, 9, 5));
}

TEST(Searching, FindStringInBlock) {
  const char block[] = {'x', 'a', 'b', 'c', 'a', 'b'};  // not terminated
  EXPECT_EQ(block + 1, FindStringInBlock(block, "abc", 6));
  // An empty pattern matches at the very start of the block, as strstr does it.
  EXPECT_EQ(block, FindStringInBlock(block, "", 6));
  EXPECT_EQ(nullptr, FindStringInBlock(block, "abc", 0));
  EXPECT_EQ(nullptr, FindStringInBlock(block, "zz", 6));
  // A partial match running into the end of the block ends the search.
  EXPECT_EQ(nullptr, FindStringInBlock(block, "abd", 6));
  EXPECT_EQ(nullptr, FindStringInBlock(block, "aby", 6));
  const char pattern[] = {'c', 'a'};
  // This pattern has no terminator, so its length goes in as the fourth argument. A length of 0
  // then acts like the empty string and matches at the start.
  EXPECT_EQ(block + 3, FindStringInBlock(block, pattern, 6, 2));
  EXPECT_EQ(block, FindStringInBlock(block, pattern, 6, 0));
  // A pattern longer than the block.
  EXPECT_EQ(nullptr, FindStringInBlock(block, "xabcabxx", 6));
}

TEST(Wildcard, MatchesWholeTextAgainstWholePattern) {
  // The byte 0x1D stands for exactly one character: it matches the b of "abc" but not the nothing
  // between a and c in "ac". A question mark is an ordinary character, hence "a*b?" fails on
  // "abcbd". In "abcbc" the star must give up the first "bc" and go on to the one that ends the
  // text. The literal is split after \x1D because c is a hex digit and would be read as part of
  // the escape.
  struct Case {
    const char* text;
    const char* pattern;
    BOOL expected;
  } cases[] = {
      {"abc", "a*c", TRUE},   {"abc", "a*", TRUE},    {"abc", "ab", FALSE},  {"abcd", "a*c", FALSE},
      {"", "*", TRUE},        {"", "a", FALSE},       {"", "", TRUE},        {"a", "", FALSE},
      {"abc", "***", TRUE},   {"abc", "a**c", TRUE},  {"abc", "a\x1D" "c", TRUE},
      {"ac", "a\x1D" "c", FALSE}, {"abcbc", "*bc", TRUE}, {"abcbd", "a*b?", FALSE},
      {"mississippi", "m*iss*ppi", TRUE}, {"mississippi", "m*iss*x", FALSE},
  };
  // An exact match needs no folding table, so null is passed for it.
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, MatchWildcard(c.text, c.pattern, TRUE, nullptr)) << c.text << " / " << c.pattern;
}

TEST(Wildcard, InexactMatchTranslatesTheTextOnly) {
  // Maps A to Z onto a to z by adding 32 (65 becomes 97) and leaves the other bytes as they are.
  BYTE fold[256];
  for (int i = 0; i < 256; ++i) fold[i] = static_cast<BYTE>(i >= 'A' && i <= 'Z' ? i + 32 : i);
  EXPECT_TRUE(MatchWildcard("ABC", "a*c", FALSE, fold));
  // With the exact flag set the table is ignored, even though one is passed.
  EXPECT_FALSE(MatchWildcard("ABC", "a*c", TRUE, fold));
  // The pattern is used unchanged: an upper-case pattern never matches.
  EXPECT_FALSE(MatchWildcard("abc", "A*C", FALSE, fold));
}

TEST(Wildcard, LongTextsAndManyStarsStayLinear) {
  // The pattern asks for 200 times an a and then a b that the text lacks. A matcher that goes back
  // to every earlier star would try an astronomical number of placements before giving up; going
  // back to the latest star alone is enough to decide.
  std::string text(20000, 'a');
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "*a";
  pattern += "*b";
  EXPECT_FALSE(MatchWildcard(text.c_str(), pattern.c_str(), TRUE, nullptr));
  // One b at the end makes the same pattern match, so the first answer was not just a refusal of
  // long input.
  text += 'b';
  EXPECT_TRUE(MatchWildcard(text.c_str(), pattern.c_str(), TRUE, nullptr));
}

TEST(Wildcard, NullArgumentsAreReported) {
  // Created before the calls whose error reports it is to count.
  DiagCapture diag;
  EXPECT_FALSE(MatchWildcard(nullptr, "*", TRUE, nullptr));
  EXPECT_TRUE(MatchWildcard("a", "a", FALSE, nullptr));  // falls back to exact
  // The two reports cover both calls: the null text makes the match fail, while the missing table
  // is reported and the comparison still goes on and succeeds.
  EXPECT_EQ(2, diag.Errors());
}

TEST(MarkedText, MarkersBecomeTheTypesCharactersAndDigitRunsTurn) {
  // The markers 0xD1 to 0xD7 are expected to become & | ^ blank # ! and a full stop, in that
  // order. The literal is cut after a marker wherever a digit or a letter from a to f follows,
  // since the hex escape would swallow it.
  char text[] = "ab\xD1" "12\xD2" "cd\xD3" "\xD4" "\xD5" "\xD6" "\xD7";
  const std::string before = text;
  char parts[3][64];
  // Each piece between markers is converted alone, so the expected text comes from the converter
  // itself and no code values are written down here.
  ASSERT_GE(g_Convert.Convert("ab", parts[0], 64, 77, 1, 0, 0), 0);
  ASSERT_GE(g_Convert.Convert("12", parts[1], 64, 77, 1, 0, 0), 0);
  ASSERT_GE(g_Convert.Convert("cd", parts[2], 64, 77, 1, 0, 0), 0);
  std::string expected77 = std::string(parts[0]) + "&" + parts[1] + "|" + parts[2] + "^ #!.";
  // Type 77 reverses every run of ASCII digits of the result.
  for (size_t i = 0; i < expected77.size();) {
    // Finds the end of the digit run starting at i; end stays equal to i when there is none.
    size_t end = i;
    while (end < expected77.size() && expected77[end] >= '0' && expected77[end] <= '9') ++end;
    if (end > i) std::reverse(expected77.begin() + i, expected77.begin() + end);
    // Jumps past the whole run. Moving on by one would reverse its tail again: 123 would become
    // 321 and then 312.
    i = end > i ? end : i + 1;
  }
  char output[256];
  // On success the function returns the buffer it was given.
  EXPECT_EQ(output, ConvertMarkedText77(text, output, sizeof output));
  EXPECT_EQ(expected77, output);
  EXPECT_EQ(before, text);

  // Type 78 has its own characters for the same markers: 0xD1 gives &, 0xD2 gives the byte 0xFE
  // and 0xD3 gives $. No digit reversal is expected here.
  char plain[] = "x\xD1y\xD2z\xD3w";
  char parts78[4][64];
  const char* pieces[] = {"x", "y", "z", "w"};
  for (int i = 0; i < 4; ++i) ASSERT_GE(g_Convert.Convert(pieces[i], parts78[i], 64, 78, 0, 0, 0), 0);
  std::string expected78 =
      std::string(parts78[0]) + "&" + parts78[1] + "\xFE" + parts78[2] + "$" + parts78[3];
  EXPECT_EQ(output, ConvertMarkedText78(plain, output, sizeof output));
  EXPECT_EQ(expected78, output);
}

TEST(MarkedText, AResultTooLongForTheBufferIsRefused) {
  std::string text;
  // Builds 1500 bytes of input for a buffer of 64.
  for (int i = 0; i < 500; ++i) text += "ab\xD1";
  char output[64];
  DiagCapture diag;
  EXPECT_EQ(nullptr, ConvertMarkedText77(text.c_str(), output, sizeof output));
  // A refusal leaves an empty string behind, so no half-converted text is left in the buffer.
  EXPECT_STREQ("", output);
  EXPECT_EQ(nullptr, ConvertMarkedText78(text.c_str(), output, sizeof output));
  EXPECT_GE(diag.Errors(), 2);
}

TEST(Rectangles, RectsOverlapIncludesTouchingEdges) {
  // Each rectangle is given as left, top, right, bottom. These two share only the corner (10, 10),
  // which counts as overlap; a gap of one, 10 against 11, does not.
  EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 10, 10, 20, 20));
  EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 11, 0, 20, 10));
  EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 2, 2, 3, 3));
  EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 0, 11, 10, 20));
}

TEST(Rectangles, CenterRectAndClampToArea) {
  // The 20 by 10 rectangle keeps its size: left is (100 + 200 - 20) / 2 = 140 and top is (100 +
  // 200 - 10) / 2 = 145.
  EXPECT_EQ(CRect(140, 145, 160, 155), CenterRect(CRect(100, 100, 200, 200), CRect(0, 0, 20, 10)));
  CRect rect(700, 0, 900, 50);
  // The argument is changed in place and the result is also returned. The rectangle is moved, not
  // cut: right goes from 900 to 799, the last column of 800, and left follows by the same 101 to
  // 599.
  CCRect copy = ClampRectToArea(rect, 800, 600);
  EXPECT_EQ(CRect(599, 0, 799, 50), rect);
  EXPECT_EQ(CRect(599, 0, 799, 50), copy);
  CRect offTopLeft(-30, -5, 70, 45);
  // Negative edges move to 0 and the opposite edges follow: 70 + 30 = 100 and 45 + 5 = 50.
  ClampRectToArea(offTopLeft, 800, 600);
  EXPECT_EQ(CRect(0, 0, 100, 50), offTopLeft);
}

TEST(Switches, ValuesGluedOrInParentheses) {
  char* table[2] = {nullptr, nullptr};
  // Entry i of the table belongs to letter i of "ab", and the return value counts the switches
  // taken. Parentheses let a value hold a blank. The values are allocated with new[] and belong to
  // the caller.
  EXPECT_EQ(2, ParseSwitchesIn("setup.exe /a(x y) /bz", table, "ab", TRUE));
  EXPECT_STREQ("x y", table[0]);
  EXPECT_STREQ("z", table[1]);
  delete[] table[0];
  delete[] table[1];
}

TEST(Switches, AnUnknownLetterEndsTheParse) {
  char* table[2] = {nullptr, nullptr};
  // The parse stops at /q, so the known switches after it are not read either.
  EXPECT_EQ(0, ParseSwitchesIn("setup.exe /q /a(x y) /bz", table, "ab", TRUE));
  EXPECT_EQ(nullptr, table[0]);
  EXPECT_EQ(nullptr, table[1]);
}

TEST(Switches, CaseFoldingBlankValuesAndRepeats) {
  // This text lives on the stack, so the first /a must replace the pointer without deleting it.
  // Only copies that the parser made itself may be freed.
  char initial[] = "caller's";
  char* table[2] = {initial, nullptr};
  // /A1 fills a's entry when case does not matter; "/b z" has an empty value
  // (the blank ends it) but counts; a repeated /a replaces its own copy.
  EXPECT_EQ(4, ParseSwitchesIn("p /A1 /b z /a2 /a(3", table, "ab", FALSE));
  // The last of the three values wins, and a parenthesis that is not closed takes the rest of the
  // line. All occurrences count: /A1, /b, /a2 and /a(3 make 4.
  EXPECT_STREQ("3", table[0]);
  EXPECT_EQ(nullptr, table[1]);
  delete[] table[0];
  // Cleared so that the next parse does not start from a deleted pointer.
  table[0] = nullptr;
  EXPECT_EQ(0, ParseSwitchesIn("p /A1", table, "ab", TRUE));
}

TEST(Switches, LongValuesAreCopiedWhole) {
  std::string line = "p /a(" + std::string(10000, 'v') + ") /b" + std::string(5000, 'w');
  char* table[2] = {nullptr, nullptr};
  EXPECT_EQ(2, ParseSwitchesIn(line.c_str(), table, "ab", TRUE));
  EXPECT_EQ(10000u, std::strlen(table[0]));
  EXPECT_EQ(5000u, std::strlen(table[1]));
  delete[] table[0];
  delete[] table[1];
}

TEST(Requests, QueryAndMailLinkFitTheirBuffers) {
  char query[RELATION_QUERY_SIZE];
  EXPECT_TRUE(BuildRelationQuery("http://127.0.0.1:8080/r", "key", 42, query, sizeof query));
  EXPECT_STREQ("http://127.0.0.1:8080/r?GetRelation$key$42", query);
  char link[MAIL_LINK_SIZE];
  EXPECT_TRUE(BuildMailLink("a@b.example", "Hi", link, sizeof link));
  EXPECT_STREQ("mailto:a@b.example?subject=Hi", link);
  // A null subject leaves out the whole "?subject=" part.
  EXPECT_TRUE(BuildMailLink("a@b.example", nullptr, link, sizeof link));
  EXPECT_STREQ("mailto:a@b.example", link);
}

TEST(Requests, OverlongInputsAreRefusedAndReported) {
  DiagCapture diag;
  std::string longKey(RELATION_QUERY_SIZE, 'k');
  char query[RELATION_QUERY_SIZE];
  EXPECT_FALSE(BuildRelationQuery("http://127.0.0.1/r", longKey.c_str(), 1, query, sizeof query));
  EXPECT_STREQ("", query);
  // Exactly 99 characters still fit.
  std::string service(99 - std::strlen("?GetRelation$k$1"), 's');
  // The fixed part "?GetRelation$k$1" has 16 characters, so the service name gets 83 and the query
  // comes to 99.
  EXPECT_TRUE(BuildRelationQuery(service.c_str(), "k", 1, query, sizeof query));
  EXPECT_EQ(99u, std::strlen(query));

  std::string longAddress(MAIL_LINK_SIZE * 10, 'm');
  char link[MAIL_LINK_SIZE];
  EXPECT_FALSE(BuildMailLink(longAddress.c_str(), nullptr, link, sizeof link));
  EXPECT_FALSE(BuildMailLink("a@b", longAddress.c_str(), link, sizeof link));
  EXPECT_STREQ("", link);
  // One report for each of the three refusals; the query of 99 characters adds none.
  EXPECT_EQ(3, diag.Errors());
}

TEST(Requests, RelationReplyReadsTheLeadingNumberOfNineBytes) {
  EXPECT_EQ(42, ParseRelationReply("42abc", 5));
  EXPECT_EQ(0, ParseRelationReply("", 0));
  EXPECT_EQ(0, ParseRelationReply("abc", 3));
  // Only the first nine digits count, which keeps the number within an int.
  EXPECT_EQ(123456789, ParseRelationReply("1234567890123", 13));
  // The length argument bounds the reading, not the terminator: 2 bytes of "123" give 12.
  EXPECT_EQ(12, ParseRelationReply("123", 2));
}

TEST(Calendar, ExamplesAndLeapYearsBeforeAndAfter2000) {
  // From the Persian new year on, the year is the Gregorian one minus 621, and before it minus
  // 622: 21 March 2009 gives 1388, 1 January 2009 gives 1387. The new year falls on 20 March in
  // the Gregorian leap years listed and on 21 March 2009, so 20 March 2009 is still day 30 of
  // month 12.
  struct Case {
    int year, month, day;
    int persianYear, persianMonth, persianDay;
  } cases[] = {
      // The documented examples.
      {2009, 3, 21, 1388, 1, 1},
      {2009, 3, 20, 1387, 12, 30},
      {2008, 3, 20, 1387, 1, 1},
      {2009, 4, 1, 1388, 1, 12},
      {2009, 8, 18, 1388, 5, 27},
      // The Persian year turns at the new year, not in the middle of August.
      {2009, 8, 15, 1388, 5, 24},
      {2009, 8, 17, 1388, 5, 26},
      {2009, 12, 31, 1388, 10, 10},
      {2009, 1, 1, 1387, 10, 12},
      // After a Persian leap year the first months sit one day later.
      {2009, 1, 20, 1387, 11, 1},
      {2009, 2, 19, 1387, 12, 1},
      {2010, 1, 20, 1388, 10, 30},
      {2010, 3, 20, 1388, 12, 29},
      // Gregorian leap years.
      {2008, 3, 1, 1386, 12, 11},
      {2008, 2, 29, 1386, 12, 10},
      {2008, 12, 31, 1387, 10, 11},
      {2016, 3, 20, 1395, 1, 1},
      {2017, 3, 20, 1395, 12, 30},
      {2000, 3, 20, 1379, 1, 1},
      {2001, 3, 20, 1379, 12, 30},
      // Before 2000 the same rules hold.
      {1996, 3, 20, 1375, 1, 1},
      {1996, 5, 1, 1375, 2, 12},
      {1997, 3, 20, 1375, 12, 30},
      {1997, 1, 20, 1375, 11, 1},
      {1979, 2, 11, 1357, 11, 22},
      {1900, 3, 1, 1278, 12, 10},
  };
  for (const Case& c : cases) {
    // The conversion overwrites its three arguments, so it works on copies and the table row stays
    // intact for the messages.
    int year = c.year, month = c.month, day = c.day;
    EXPECT_TRUE(ConvertCalendarDate(year, month, day));
    EXPECT_EQ(c.persianYear, year) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(c.persianMonth, month) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(c.persianDay, day) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(Calendar, EveryDayOfAYearMovesOnByOne) {
  // Walking a whole Gregorian year must walk the Persian calendar one day at a
  // time with no gap or repeat, in a leap year and around one.
  const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Leap years are taken together with their neighbours, because a leap day also shifts the dates
  // around the following new year.
  for (int gregorianYear : {1995, 1996, 1997, 2008, 2009, 2010, 2024}) {
    int previousYear = 0, previousMonth = 0, previousDay = 0;
    for (int m = 1; m <= 12; ++m) {
      int days = monthDays[m - 1] + (m == 2 && IsGregorianLeapYear(gregorianYear) ? 1 : 0);
      for (int d = 1; d <= days; ++d) {
        int year = gregorianYear, month = m, day = d;
        ASSERT_TRUE(ConvertCalendarDate(year, month, day));
        // A previousYear of 0 marks the first day of the walk, which has nothing to be compared
        // with.
        if (previousYear) {
          bool nextDay = year == previousYear && month == previousMonth && day == previousDay + 1;
          // Accepts a change of month after day 29 or later, so this walk checks for gaps and
          // repeats and leaves the exact month lengths to the table of examples.
          bool nextMonth = year == previousYear && month == previousMonth + 1 && day == 1 &&
                           previousDay >= 29;
          bool nextYear = year == previousYear + 1 && month == 1 && day == 1 && previousMonth == 12;
          EXPECT_TRUE(nextDay || nextMonth || nextYear)
              << gregorianYear << "-" << m << "-" << d << " gives " << year << "/" << month << "/" << day
              << " after " << previousYear << "/" << previousMonth << "/" << previousDay;
        }
        previousYear = year;
        previousMonth = month;
        previousDay = day;
      }
    }
  }
}

TEST(Calendar, AnInvalidDateIsReportedAndLeftAlone) {
  DiagCapture diag;
  int year = 2009, month = 13, day = 1;
  // A refused date must leave the arguments unconverted, or a caller that ignores the result would
  // mix two calendars.
  EXPECT_FALSE(ConvertCalendarDate(year, month, day));
  EXPECT_EQ(2009, year);
  EXPECT_EQ(13, month);
  EXPECT_EQ(1, diag.Errors());
}

TEST(WindowsClass, EveryVersionRow) {
  // The minor version matters as much as the major one: 6.0 gives class 1 and 6.1 gives class 8. A
  // pair with no class of its own, such as 4.3 on PLATFORM_WIN32_WINDOWS, and an unknown platform
  // both give 0.
  struct Case {
    DWORD platform, major, minor;
    int expected;
  } cases[] = {
      {CCWinVersion::PLATFORM_WIN32_NT, 5, 0, 1},  {CCWinVersion::PLATFORM_WIN32_NT, 5, 1, 8},
      {CCWinVersion::PLATFORM_WIN32_NT, 5, 2, 8},  {CCWinVersion::PLATFORM_WIN32_NT, 6, 0, 1},
      {CCWinVersion::PLATFORM_WIN32_NT, 6, 1, 8},  {CCWinVersion::PLATFORM_WIN32_NT, 10, 0, 1},
      {CCWinVersion::PLATFORM_WIN32_NT, 3, 51, 2}, {CCWinVersion::PLATFORM_WIN32_NT, 4, 0, 3},
      {CCWinVersion::PLATFORM_WIN32S, 3, 1, 4},    {CCWinVersion::PLATFORM_WIN32_WINDOWS, 4, 0, 5},
      {CCWinVersion::PLATFORM_WIN32_WINDOWS, 4, 10, 6}, {CCWinVersion::PLATFORM_WIN32_WINDOWS, 4, 90, 7},
      {CCWinVersion::PLATFORM_WIN32_WINDOWS, 4, 3, 0}, {7, 1, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CCWinVersion::Classify(c.platform, c.major, c.minor))
        << c.platform << " " << c.major << "." << c.minor;
}
