// The MLS reader (type 28): cells of a character byte and an attribute read
// into the library's code, the letters shaped by the cells around them; the
// document's header, and the text that type 44 writes read back.
#include "lib/conversion/ccdoc28.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/conversion/ccconvrt.h"
#include "lib/converters/ccconvfm.h"
#include "tests/support/convdriver.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

// A Persian cell, a Latin cell, a letter with its diacritic cell.
std::string P(int code) { return Bytes({code, 0x41}); }
// Attribute 0x40 makes the cell Latin, where P uses 0x41 for a Persian one.
std::string Latin(int code) { return Bytes({code, 0x40}); }
// A marked letter takes two cells, four bytes: the letter with attribute 0x81, then 0x01 followed
// by the mark code.
std::string Marked(int code, int mark) { return Bytes({code, 0x81, 0x01, mark}); }

// The cells begin at byte 400. The header is padded to exactly that length, since a different one
// would make the reader start at the wrong byte.
std::string Mls(const std::string& cells) {
  std::string header = "MLS 2.00";
  header.resize(400, ' ');
  return header + cells;
}

class MlsReaderTest : public ::testing::Test {
 protected:
  // Runs a whole document through the type 28 file conversion. Each call replaces the same two
  // files, so one test can read many documents.
  std::string ReadFile(const std::string& document) {
    EXPECT_TRUE(folder.Store("in", document));
    EXPECT_EQ(1, g_Convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 28, 0,
                                       0, 0, 0, 0, 0, nullptr));
    return folder.Load("out");
  }
  TempFolder folder;
};

TEST_F(MlsReaderTest, CellsOfADocument) {
  // The shape of a letter depends on both neighbours. Three 'f' cells give 8e 8e 8d, as only the
  // last has nothing to join, while the separator 0xf9 writes no byte but leaves both its
  // neighbours as 8d. In the case without a cell, the bytes are f 07 f 41: the reader moves on one
  // byte at a time until f 41 pairs up, so only one 8d comes out.
  const struct {
    std::string cells, text;
    const char* why;
  } cases[] = {
      {Latin(0x80), "\r\n", "a Latin line end"},
      {Latin('A') + Bytes({'b', 0x00}), "Ab", "Latin cells, with and without the bit 40"},
      {P(0x80), "\r\n", "a Persian line end"},
      {P('f'), Bytes({0x8d}), "beh alone: its separate glyph"},
      {P('f') + P('f') + P('f'), Bytes({0x8e, 0x8e, 0x8d}), "beh joining the next takes its joining code"},
      {P('h') + P('f') + P('h'), Bytes({0x82, 0x8e, 0x83}), "alef after a joining letter is final"},
      {P('u') + P('u') + P('u'), Bytes({0xaf, 0xe2, 0xae}), "ain: initial, medial, final"},
      {P('f') + P('u') + P(' '), Bytes({0x8e, 0xae, ' '}), "ain after a joining letter"},
      {P('f') + P(0xf9) + P('f'), Bytes({0x8d, 0x8d}), "the separator keeps two letters apart"},
      {P('c') + P('~'), "", "dropped codes"},
      {P('A') + P(0xa1), Bytes({0xf1, 0x88, 0xf1, 0x81}), "lam-alef codes"},
      {P(0x60), Bytes({0xf1, 0xf1, 0x12, 0xf6}), "the word Allah"},
      {P(0x9e), Bytes({0x84, 0x01}), "a hamza with its fatha"},
      {P(0x01) + P(0x05) + P(0x06), Bytes({'1', 0x1b, '>'}), "the codes 1 to 6"},
      {P('!') + P('@'), "12", "digits written as the signs on their keys"},
      {Marked('f', 0x08), Bytes({0x8d, 0x01}), "a letter and its fatha"},
      {Marked('f', 0x18) + P('f'), Bytes({0x8e, 0x02, 0x8d}),
       "across its diacritic a letter joins the next"},
      {P('f') + Marked('f', 0x08) + P('f'), Bytes({0x8e, 0x8e, 0x01, 0x8d}), "and is joined by the one before"},
      {Marked(0x60, 0x1c), Bytes({0xf1, 0xf1, 0x12, 0xf6, 0x16}), "Allah with a shadda: 5 bytes"},
      {Marked('f', 0x77), Bytes({0x8d}), "a mark code outside the set writes no mark"},
      {Bytes({'f', 0x07}) + P('f'), Bytes({0x8d}), "no cell: one byte on, the pairing shifts"},
      {P('f') + P('h') + Bytes({'h'}), Bytes({0x8e, 0x83, 'h'}), "an odd last byte: a Latin cell"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFile(Mls(c.cells)), c.text) << c.why;
}

// A single two-byte cell can grow to 26 bytes, so output can't be sized from the input length
// alone. Bytes 5 to 8 are the same four that the cell 0x60 gives.
TEST_F(MlsReaderTest, TheFixedPhraseIsTwentySixGlyphs) {
  const std::string text = ReadFile(Mls(P('Z')));
  EXPECT_EQ(26u, text.size());
  EXPECT_EQ(text.substr(4, 5), Bytes({0x82, 0xf1, 0xf1, 0x12, 0xf6}));
}

TEST_F(MlsReaderTest, ALongDocumentCrossesItsChunks) {
  std::string cells, text;
  for (int i = 0; i < 1500; ++i) {
    // Every letter stands between signs or spaces, so it must come out as the separate 8d each
    // time. The 1500 rounds make 6000 bytes of cells, and the alternating sign exposes a cell lost
    // or repeated at a chunk border.
    cells += P('f') + Latin(i % 2 ? ' ' : '.');
    text += Bytes({0x8d, i % 2 ? ' ' : '.'});
  }
  EXPECT_EQ(ReadFile(Mls(cells)), text);
}

TEST(MlsReader, StringsStopAtTheirNul) {
  char out[64];
  // The attribute 0 of a Latin cell ends a string: only cells before it count.
  EXPECT_EQ(g_Convert.Convert((P('f') + P('h')).c_str(), out, 28), 2);
  EXPECT_EQ(std::string(out), Bytes({0x8e, 0x83}));
  // A lone byte has no attribute and is read as a Latin cell, as at the odd end of a file. Strings
  // carry no MLS header.
  EXPECT_EQ(g_Convert.Convert("f", out, 28), 1);
  EXPECT_EQ(std::string(out), "f");
  // Room for one byte and the NUL, while the two cells give two bytes: the conversion must report
  // an error and return -1.
  char tiny[2];
  DiagCapture diag;
  EXPECT_EQ(g_Convert.Convert((P('f') + P('h')).c_str(), tiny, 28), -1);
  EXPECT_GT(diag.Errors(), 0);
}

// g_szConvRun is shared state that outlives a call. While it holds text, the engine writes that
// text reversed, empties it and returns 0, leaving the cell unread. The same cell must then be
// passed again: the second call returns 2, the size of the cell, and writes its glyph.
TEST(MlsReader, ARunLeftWaitingIsWrittenFirst) {
  std::strcpy(g_szConvRun, "abc");
  char out[DOC28_OUT_SIZE];
  EXPECT_EQ(0, ConvertDocChar28(' ', ' ', ' ', 'f', 0x41, 0, 0, 0, out));
  EXPECT_EQ(std::string(out), "cba");
  EXPECT_EQ(g_szConvRun[0], '\0');
  EXPECT_EQ(2, ConvertDocChar28(' ', ' ', ' ', 'f', 0x41, 0, 0, 0, out));
  EXPECT_EQ(std::string(out), Bytes({0x8d}));
}

// Type 44 writes a text of L as cells; the reader gives it back, but for
// what the cells cannot hold.
TEST_F(MlsReaderTest, WhatType44WritesComesBack) {
  // Each text goes through type 44 into a file of cells and through type 28 back to text. An empty
  // back means that the text must return unchanged; otherwise it holds the expected difference,
  // such as 8e 16 03 8d coming back as 8e 0c 8d because the two diacritics share one code.
  const struct {
    std::string text, back;
    const char* why;
  } cases[] = {
      {Bytes({0xa4, 0xf1, 0x83, 0xf2, ' ', 0x9e, 0xf5, 0xfe, 0x83, 0x19}), "", "salam, donya,"},
      {Bytes({0xec, 0x92, 0x83, 0x8d}), "", "ketab"},
      {Bytes({0xa1, 0xf9, 0x89, ' ', 0xaf, 0xe2, 0xae}), "", "zain, waw-hamza, ain's forms"},
      {"abc 123 x\r\n" + Bytes({0x8d, 0xf3, 0x01, 0xf4}), "", "Latin, digits, a line end, a diacritic"},
      {Bytes({0x8d, 0xb1, 0x8d}), Bytes({0x8d, '\r', '\n', 0x8d}), "a paragraph end comes back a line end"},
      {Bytes({0x8e, 0x16, 0x03, 0x8d}), Bytes({0x8e, 0x0c, 0x8d}),
       "a shadda and a vowel are one code, shadda-fatha"},
      {Bytes({0x8e, 0x01, 0x16, 0x8d}), Bytes({0x8e, 0x01, 0x8d}), "a second diacritic is dropped"},
      {Bytes({0x8e, 0x12, 0x8d}), Bytes({0x8e, 0x16, 0x8d}),
       "the superscript alef shares the shadda's code"},
      {Bytes({0xf0}), Bytes({0xf1, 0x83}), "the lam-alef is written as lam and alef"},
      {Bytes({0x8d, 0x19, 0x8d, 0x1d, ' ', 0x19}), "",
       "the Persian comma and question mark join no letter, alone or after one"},
      {Bytes({0x8e, 0x19}), Bytes({0x8d, 0x19}), "a letter before the comma ends its word"},
      {Bytes({0x8d, ',', ' ', 0x8d}), Bytes({0x8d, 0x19, ' ', 0x8d}),
       "an ASCII comma between Persian words shares the Persian comma's code"},
      {Bytes({0x27, ' ', 0x3b}), Bytes({0xed, ' ', 0xeb}),
       "the apostrophe and semicolon share the keys of gaf and keheh"},
  };
  for (const auto& c : cases) {
    // Fatal on failure, because the read below would otherwise work on the cells of the case
    // before.
    ASSERT_TRUE(g_Convert.ConvertTextToFile(c.text.c_str(), folder.Join("cells").c_str(), 44, 0, 0));
    EXPECT_EQ(1, g_Convert.ConvertFile(folder.Join("cells").c_str(), folder.Join("back").c_str(), 28,
                                       0, 0, 0, 0, 0, 0, nullptr));
    // The choice here gives an empty back its meaning, so a case can't use it to expect empty
    // output.
    EXPECT_EQ(folder.Load("back"), c.back.empty() ? c.text : c.back) << c.why;
  }
}

}  // namespace
