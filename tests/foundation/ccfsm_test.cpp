#include "lib/foundation/ccfsm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/diagcapture.h"

namespace {

struct Token {
  int code;
  int group;
  int letter;
  std::vector<int> params;  // p1.. in order; the rest must be 0
  int length;
};

Token Ch(int code, int length = 1) { return {0, 2, 0, {code}, length}; }
Token End(int length = 0) { return {0, 2, 0, {}, length}; }
// An undefined letter: the cleared record.
Token Bad(int length) { return {0, 0, 0, {}, length}; }
Token Sym(int code, int group, char letter, std::vector<int> params, int length) {
  return {code, group, letter, std::move(params), length};
}

// The text in a heap buffer of exactly its own length, so that the sanitizers
// catch any read beyond the terminating zero.
std::unique_ptr<char[]> ExactCopy(const std::string& text) {
  std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  memcpy(copy.get(), text.c_str(), text.size() + 1);
  return copy;
}

bool IsEnd(const CCFormatInfo& info) { return info.nCode == 0 && info.nGroup == 2 && info.p1 == 0; }

std::string Describe(const CCFormatInfo& info, int length) {
  return "code " + std::to_string(info.nCode) + " group " + std::to_string(info.nGroup) + " letter " +
         std::to_string(info.chLetter) + " p " + std::to_string(info.p1) + "," + std::to_string(info.p2) + "," +
         std::to_string(info.p3) + "," + std::to_string(info.p4) + "," + std::to_string(info.p5) + "," +
         std::to_string(info.p6) + " length " + std::to_string(length);
}

std::string Describe(const Token& token) {
  CCFormatInfo info = {token.code, 0, 0, 0, 0, 0, 0, token.letter, token.group};
  int* params[6] = {&info.p1, &info.p2, &info.p3, &info.p4, &info.p5, &info.p6};
  for (size_t i = 0; i < token.params.size() && i < 6; ++i) *params[i] = token.params[i];
  return Describe(info, token.length);
}

// Reads text to its end-of-text token and checks every token, together with
// what the returned text must be: a character's code as one byte, a symbol's
// own bytes, or for an undefined letter a pointer to its backslash.
void ExpectTokens(const std::string& text, const std::vector<Token>& expected) {
  SCOPED_TRACE("text: " + text);
  std::unique_ptr<char[]> buffer = ExactCopy(text);
  CCFSM reader;
  reader.SetText(buffer.get());
  std::vector<std::string> got;
  std::vector<std::string> want;
  for (const Token& token : expected) want.push_back(Describe(token));
  for (size_t i = 0; i < expected.size() + 2; ++i) {
    CCFormatInfo info;
    int length = -1;
    const char* start = reader.GetPos();
    const char* returned = reader.ReadToken(info, length);
    EXPECT_EQ(start, reader.GetTokenStart());
    got.push_back(Describe(info, length));
    if (info.nCode == 0 && info.nGroup == 2) {
      EXPECT_EQ(static_cast<char>(info.p1 & 0xFF), returned[0]) << got.back();
    } else if (info.nCode == 0) {
      EXPECT_EQ(reader.GetTokenStart(), returned) << "an undefined letter returns its place in the text";
    } else {
      EXPECT_EQ(std::string(reader.GetTokenStart(), length), std::string(returned)) << got.back();
    }
    if (IsEnd(info)) break;
  }
  EXPECT_EQ(want, got);
}

struct Case {
  const char* text;
  std::vector<Token> tokens;
};

// Texts are C strings: "\\" is one backslash of the markup.
const Case kExamples[] = {
    {"AB", {Ch('A'), Ch('B'), End()}},
    {"\\065", {Ch(65), End()}},
    {"\\\\", {Ch(92, 2), End()}},
    {"\\M\\020\\000\\030\\000", {Sym(50, 1, 'M', {20, 30}, 18), End()}},
    {"\\f\\255\\000\\000", {Sym(250, 2, 'f', {255, 0, 0}, 14), End()}},
    {"\\k\\001\\002\\000\\000", {Sym(220, 2, 'k', {513, 0}, 18), End()}},
    {"\\092Q\\002", {Sym(310, 2, 'Q', {2}, 9), End()}},
    {"\\12x", {Bad(2), Ch('2'), Ch('x'), End()}},
};

// Every symbol of the vocabulary, with parameters that tell the bytes apart.
const Case kVocabulary[] = {
    {"\\L", {Sym(10, 1, 'L', {}, 2), End()}},
    {"\\R", {Sym(20, 1, 'R', {}, 2), End()}},
    {"\\C", {Sym(30, 1, 'C', {}, 2), End()}},
    {"\\F", {Sym(40, 1, 'F', {}, 2), End()}},
    {"\\M\\001\\002\\003\\004", {Sym(50, 1, 'M', {513, 1027}, 18), End()}},
    {"\\I\\044\\001", {Sym(60, 1, 'I', {300}, 10), End()}},
    {"\\D\\050", {Sym(70, 1, 'D', {50}, 6), End()}},
    {"\\S\\100", {Sym(80, 1, 'S', {100}, 6), End()}},
    {"\\K\\001", {Sym(90, 1, 'K', {1}, 6), End()}},
    {"\\A\\001", {Sym(100, 1, 'A', {1}, 6), End()}},
    {"\\G\\002", {Sym(110, 0, 'G', {2}, 6), End()}},
    {"\\O\\001", {Sym(120, 0, 'O', {1}, 6), End()}},
    {"\\J", {Sym(150, 2, 'J', {}, 2), End()}},
    {"\\E", {Sym(160, 2, 'E', {}, 2), End()}},
    {"\\n\\000", {Sym(170, 2, 'n', {0}, 6), End()}},
    {"\\t\\040", {Sym(180, 0, 't', {40}, 6), End()}},
    {"\\m-\\003\\000", {Sym(190, 2, 'm', {'-', 3}, 11), End()}},
    {"\\p.\\200\\001", {Sym(200, 2, 'p', {'.', 456}, 11), End()}},
    {"\\j\\100\\000", {Sym(210, 2, 'j', {100}, 10), End()}},
    {"\\k\\002\\000\\003\\000", {Sym(220, 2, 'k', {2, 3}, 18), End()}},
    {"\\i\\003", {Sym(230, 2, 'i', {3}, 6), End()}},
    {"\\Y", {Sym(240, 2, 'Y', {}, 2), End()}},
    {"\\f\\001\\002\\003", {Sym(250, 2, 'f', {1, 2, 3}, 14), End()}},
    {"\\e\\004\\005\\006", {Sym(260, 2, 'e', {4, 5, 6}, 14), End()}},
    {"\\h\\007\\008\\009", {Sym(270, 2, 'h', {7, 8, 9}, 14), End()}},
    {"\\g\\010\\011\\012", {Sym(280, 2, 'g', {10, 11, 12}, 14), End()}},
    {"\\d\\013\\014\\015", {Sym(290, 2, 'd', {13, 14, 15}, 14), End()}},
    {"\\P\\001", {Sym(300, 2, 'P', {1}, 6), End()}},
    {"\\Q\\002", {Sym(310, 2, 'Q', {2}, 6), End()}},
    {"\\T\\005", {Sym(320, 0, 'T', {5}, 6), End()}},
    {"\\H\\006", {Sym(330, 0, 'H', {6}, 6), End()}},
    {"\\b\\001\\000\\002\\000\\003\\000\\004\\001", {Sym(350, 2, 'b', {1, 2, 3, 260}, 34), End()}},
    {"\\c\\010\\000\\020\\000\\030\\000\\040\\000", {Sym(360, 2, 'c', {10, 20, 30, 40}, 34), End()}},
    {"\\l\\000\\001\\000\\002\\000\\003\\000\\004", {Sym(370, 2, 'l', {256, 512, 768, 1024}, 34), End()}},
    {"\\a\\001\\000\\002\\000\\003\\000\\004\\000\\005\\000", {Sym(380, 2, 'a', {1, 2, 3, 4, 5}, 42), End()}},
    {"\\X\\001\\000\\002\\000\\255\\128\\064\\007", {Sym(400, 2, 'X', {1, 2, 255, 128, 64, 7}, 34), End()}},
    {"\\N\\002\\001", {Sym(410, 0, 'N', {2, 1}, 10), End()}},
    {"\\B\\010\\000\\020\\000\\003", {Sym(450, 2, 'B', {10, 20, 3}, 22), End()}},
    {"\\W\\001\\000\\002\\000\\233\\003\\004", {Sym(460, 2, 'W', {1, 2, 1001, 4}, 30), End()}},
    {"\\y\\001", {Sym(540, 0, 'y', {1}, 6), End()}},
    {"\\s", {Sym(550, 2, 's', {}, 2), End()}},
    {"\\z", {Sym(560, 2, 'z', {}, 2), End()}},
    {"\\q", {Sym(570, 2, 'q', {}, 2), End()}},
    {"\\r", {Sym(580, 2, 'r', {}, 2), End()}},
    {"\\w", {Sym(590, 2, 'w', {}, 2), End()}},
    {"\\x\\001\\000\\002\\000", {Sym(600, 2, 'x', {1, 2}, 18), End()}},
    {"\\Z", {Sym(610, 2, 'Z', {}, 2), End()}},
};

// The corners of escapes and backslashes.
const Case kEdges[] = {
    // A doubled backslash before three digits: the digits escape the letter.
    {"\\\\065\\001", {Sym(100, 1, 'A', {1}, 9), End()}},
    // Both halves of a doubled backslash may be escapes.
    {"\\\\092", {Ch(92, 2), End()}},
    {"\\092\\076", {Sym(10, 1, 'L', {}, 8), End()}},
    // Parameters are raw bytes too, backslashes and digits included.
    {"\\m\\\\001\\000x", {Sym(190, 2, 'm', {92, 1}, 11), Ch('x'), End()}},
    // An escaped 0 ends the text early; its token is one long.
    {"a\\000b", {Ch('a'), End(1)}},
    // Not three digits: the backslash begins a symbol.
    {"\\3", {Bad(2), End()}},
    {"\\06", {Bad(2), Ch('6'), End()}},
    // Escapes above 255 are kept whole; the token text holds the low byte.
    {"\\300", {Ch(300), End()}},
    // A paragraph property in the middle of the text reads like any other.
    {"x\\Ly", {Ch('x'), Sym(10, 1, 'L', {}, 2), Ch('y'), End()}},
    {"\\F\\f\\001\\002\\003", {Sym(40, 1, 'F', {}, 2), Sym(250, 2, 'f', {1, 2, 3}, 14), End()}},
    // A byte above 127 is a character, not a letter.
    {"\xe1\xe2", {Ch(0xe1), Ch(0xe2), End()}},
    {"", {End()}},
};

TEST(CCFSMTest, WorkedExamples) {
  DiagCapture reports;
  for (const Case& c : kExamples) ExpectTokens(c.text, c.tokens);
  EXPECT_EQ(1u, reports.Reports().size());
}

TEST(CCFSMTest, EverySymbolOfTheVocabulary) {
  DiagCapture reports;
  std::string letters;
  for (const Case& c : kVocabulary) {
    ExpectTokens(c.text, c.tokens);
    letters += static_cast<char>(c.tokens[0].letter);
  }
  EXPECT_EQ(47u, letters.size());
  EXPECT_TRUE(reports.Reports().empty());
}

TEST(CCFSMTest, EscapeAndBackslashCorners) {
  for (const Case& c : kEdges) ExpectTokens(c.text, c.tokens);
}

TEST(CCFSMTest, UndefinedLetterIsReportedAndItsParametersReadAsText) {
  DiagCapture reports;
  ExpectTokens("\\v\\001", {Bad(2), Ch(1), End()});
  ASSERT_EQ(1u, reports.Reports().size());
  EXPECT_NE(std::string::npos, reports.Reports()[0].text.find("Format Error : Format is not correct"));
  EXPECT_NE(std::string::npos, reports.Reports()[0].text.find("Format Symbol: \\v"));

  // An escaped 0 as the letter matches no empty row of the table.
  reports.Clear();
  ExpectTokens("\\\\000z", {Bad(2), Ch('z'), End()});
  EXPECT_TRUE(reports.Contains("Format Symbol: \\\\000"));
}

// A text that ends inside a symbol ends there: the half-read symbol is the
// end-of-text token, it is reported, and no read goes beyond the zero byte,
// however often the consumer reads on.
TEST(CCFSMTest, TextEndingInsideASymbolStopsAtTheTerminator) {
  const char* texts[] = {
      "\\", "ab\\", "\\M", "\\M\\020", "\\M\\020\\000\\030", "\\X\\001\\000\\002\\000\\255\\128\\064",
      "\\k\\001\\0", "\\\\065", "\\092", "x\\a\\001\\000\\002\\000\\003\\000\\004\\000\\005",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    DiagCapture reports;
    std::unique_ptr<char[]> buffer = ExactCopy(text);
    const char* terminator = buffer.get() + strlen(text);
    CCFSM reader;
    reader.SetText(buffer.get());
    CCFormatInfo info;
    int length = -1;
    int tokens = 0;
    do {
      reader.ReadToken(info, length);
      ASSERT_LT(++tokens, 20);
    } while (!IsEnd(info));
    EXPECT_EQ(0, info.nCode);
    EXPECT_EQ(0, info.chLetter);
    EXPECT_EQ(0, length);
    EXPECT_EQ(terminator + 1, reader.GetPos()) << "just past the zero byte, as at a clean end";
    EXPECT_EQ(1u, reports.Reports().size());
    EXPECT_TRUE(reports.Contains("Text ends inside a format"));

    for (int again = 0; again < 3; ++again) {
      const char* returned = reader.ReadToken(info, length);
      EXPECT_TRUE(IsEnd(info));
      EXPECT_EQ(0, returned[0]);
      EXPECT_EQ(0, length);
      EXPECT_EQ(terminator + 1, reader.GetPos());
    }
  }
}

// The paragraph sources measure a text as the reader's position after the
// end-of-text token: the bytes up to and including the terminator.
TEST(CCFSMTest, PositionAfterTheEndCountsTheTerminator) {
  struct {
    const char* text;
    int measured;
  } cases[] = {{"abc", 4}, {"", 1}, {"\\G\\002x", 8}, {"ab\\000cd", 6}};
  for (const auto& c : cases) {
    std::unique_ptr<char[]> buffer = ExactCopy(c.text);
    CCFSM reader;
    reader.SetText(buffer.get());
    CCFormatInfo info;
    while (reader.ReadToken(info)[0] != 0) {
    }
    EXPECT_EQ(c.measured, reader.GetPos() - buffer.get()) << c.text;
  }
}

TEST(CCFSMTest, PutBackReturnsTheSameTokenAgain) {
  std::unique_ptr<char[]> buffer = ExactCopy("a\\T\\007b");
  CCFSM reader;
  reader.SetText(buffer.get());
  CCFormatInfo info;
  reader.ReadToken(info);
  const char* text = reader.ReadToken(info);
  EXPECT_EQ(320, info.nCode);
  EXPECT_EQ(buffer.get() + 1, reader.GetTokenStart());
  EXPECT_STREQ("\\T\\007", text);
  reader.PutBack();
  EXPECT_EQ(buffer.get() + 1, reader.GetPos());
  CCFormatInfo again;
  reader.ReadToken(again);
  EXPECT_EQ(320, again.nCode);
  EXPECT_EQ(7, again.p1);
  reader.ReadToken(info);
  EXPECT_EQ('b', info.p1);
}

TEST(CCFSMTest, ReadCharDecodesEscapesOnly) {
  std::unique_ptr<char[]> buffer = ExactCopy("\\120\\12x");
  CCFSM reader;
  reader.SetText(buffer.get());
  EXPECT_EQ(120, reader.ReadChar());
  EXPECT_EQ(92, reader.ReadChar());
  EXPECT_EQ('1', reader.ReadChar());
  EXPECT_EQ('2', reader.ReadChar());
  EXPECT_EQ('x', reader.ReadChar());
  EXPECT_EQ(0, reader.ReadChar());
  EXPECT_EQ(0, reader.ReadChar());
  EXPECT_EQ(buffer.get() + 9, reader.GetPos());
}

TEST(CCFSMTest, NoTextIsReportedAndReadsAsTheEnd) {
  DiagCapture reports;
  CCFSM reader;
  reader.SetText(nullptr);
  CCFormatInfo info;
  int length = -1;
  EXPECT_EQ(0, reader.ReadToken(info, length)[0]);
  EXPECT_TRUE(IsEnd(info));
  EXPECT_EQ(0, length);
  EXPECT_EQ(1u, reports.Reports().size());
}

// Text from outside (paths, registry keys, an engine's arguments) written
// as literal markup reads back as itself: no backslash opens a symbol or an
// escape, whatever follows it.
TEST(CCFSMTest, LiteralMarkupReadsBackAsTheTextItself) {
  DiagCapture reports;
  for (const std::string text : {"HKEY_LOCAL_MACHINE\\Software\\123Corp\\2024\\Settings", "\\G\\002x",
                                 "C:\\Users\\App.lnk", "ends with a backslash\\", "\\\\\\", "\\092\\n\\000",
                                 "", "no backslash at all"}) {
    std::vector<Token> expected;
    for (char c : text) expected.push_back(Ch(static_cast<unsigned char>(c), c == '\\' ? 2 : 1));
    expected.push_back(End());
    ExpectTokens(CCFSM::Literal(text.c_str()), expected);
  }
  EXPECT_EQ("", CCFSM::Literal(nullptr));
  EXPECT_TRUE(reports.Reports().empty());
}

// A text cut into its tokens as written, and the characters it shows:
// escapes and symbols stay whole, an escaped 0 ends the text as the
// measuring ends it, and a literal text shows itself.
TEST(CCFSMTest, PiecesKeepEscapesAndSymbolsWholeAndCharactersLeaveSymbolsOut) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
    std::string characters;
  };
  DiagCapture reports;
  const Case cases[] = {
      {"ab", {"a", "b"}, "ab"},
      {CCFSM::Literal("a\\b"), {"a", "\\092\\092", "b"}, "a\\b"},
      {"x\\G\\002y", {"x", "\\G\\002", "y"}, "xy"},
      {"\\065\\\\", {"\\065", "\\\\"}, "A\\"},
      {"a\\000b", {"a"}, "a"},
      {"a\\f\\255", {"a"}, "a"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> pieces;
    for (const CCFSM::Piece& piece : CCFSM::Pieces(c.text.c_str())) pieces.push_back(piece.markup);
    EXPECT_EQ(c.pieces, pieces);
    EXPECT_EQ(c.characters, CCFSM::Characters(c.text.c_str()));
  }
  EXPECT_TRUE(CCFSM::Pieces(nullptr).empty());
  const std::string path = "C:\\Program Files\\x";
  EXPECT_EQ(path, CCFSM::Characters(CCFSM::Literal(path.c_str()).c_str()));
  // A cut keeps whole tokens only.
  const std::string escaped = CCFSM::Literal("a\\b");
  EXPECT_EQ("a", CCFSM::Cut(escaped.c_str(), 8));
  EXPECT_EQ("a\\092\\092", CCFSM::Cut(escaped.c_str(), 9));
  EXPECT_EQ(escaped, CCFSM::Cut(escaped.c_str(), 10));
  // A letter the markup does not know is one piece that shows nothing.
  const std::vector<CCFSM::Piece> unknown = CCFSM::Pieces("a\\vb");
  ASSERT_EQ(3u, unknown.size());
  EXPECT_EQ("\\v", unknown[1].markup);
  EXPECT_EQ(-1, unknown[1].ch);
}

// The longest token: an escaped backslash, an escaped letter and ten
// escaped parameter bytes. Its text fits the reader's buffer whole.
TEST(CCFSMTest, LongestTokenIsCopiedWhole) {
  DiagCapture reports;
  const std::string text = "\\092\\097\\001\\000\\002\\000\\003\\000\\004\\000\\005\\000";
  ExpectTokens(text, {Sym(380, 2, 'a', {1, 2, 3, 4, 5}, 48), End()});
  EXPECT_TRUE(reports.Reports().empty());
}

}  // namespace
