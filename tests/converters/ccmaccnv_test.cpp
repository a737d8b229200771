// The Macintosh Arabic code: read into the library code (type 3) and into
// the plain code T4 (type 4), and written from the library code (type 39),
// in both layouts of the code.
#include <gtest/gtest.h>

#include "lib/converters/ccmaps.h"
#include "tests/support/convdriver.h"

namespace {

const int kOlder = 0;  // option 0: Mac OS Arabic's own layout
const int kNewer = 1;

// The converter object hands its alternative mode to these types as the layout.
ConvStep Step03(const std::string& text, size_t at, int option) {
  return ConvDriver(3).AltMode(option).Step(text, at);
}
ConvStep Step04(const std::string& text, size_t at, int option) {
  return ConvDriver(4).AltMode(option).Step(text, at);
}
ConvStep Step39(const std::string& text, size_t at, int option) {
  return ConvDriver(39).AltMode(option).Step(text, at);
}

std::string ToLib(const std::string& mac, int option = kNewer) {
  return ConvDriver(3).AltMode(option).Walk(mac);
}
std::string ToT4(const std::string& mac, int option = kNewer) {
  return ConvDriver(4).AltMode(option).Walk(mac);
}
std::string ToMac(const std::string& lib, int option = kNewer) {
  return ConvDriver(39).AltMode(option).Walk(lib);
}

std::string Word(const BYTE* word) { return (const char*)word; }

struct Case {
  const char* what;
  std::string in, out;
  int option;
};

TEST(MacToLib, Rows) {
  const Case cases[] = {
      {"lam alef is the ligature", Bytes({0xe4, 0xc7}), Bytes({0xf0}), kNewer},
      {"beh joined forward, then unjoined at the end", Bytes({0xc8, 0xc8}),
       Bytes({0x8e, 0x8d}), kNewer},
      {"ain alone, initial, medial, final", Bytes({0xd9, 0x20, 0xd9, 0xd9, 0xd9}),
       Bytes({0xad, 0x20, 0xaf, 0xe2, 0xae}), kNewer},
      {"yeh at the word's end after a joiner", Bytes({0xc8, 0xea}), Bytes({0x8e, 0xfd}), kNewer},
      {"alef joined to the letter before", Bytes({0xc8, 0xc7}), Bytes({0x8e, 0x83}), kNewer},
      {"a diacritic between joined letters", Bytes({0xc8, 0xee, 0xc8}), Bytes({0x8e, 0x01, 0x8d}),
       kNewer},
      {"dropped bytes", Bytes({0x09, 0xdf, 0xe0, 0x81, 0x83, 0xc1}), Bytes({0x84}), kNewer},
      {"right-to-left punctuation and digits", Bytes({0xa8, 0xb1, 0xb2, 0xa9, 0xac, 0xbf}),
       Bytes({0x29, 0x31, 0x32, 0x28, 0x19, 0x1d}), kNewer},
      {"lone CR", "a\rb\r\n", "a\r\nb\r\n", kNewer},
      {"alef and madda sign", Bytes({0xc7, 0xde, 0xc8, 0xc7, 0xde}), Bytes({0x80, 0x8e, 0x81}),
       kNewer},
      {"heh with its mark", Bytes({0xe7, 0xc0}), Bytes({0xf7}), kNewer},
      {"lam-alef with madda: L's lam", Bytes({0xf4}), Bytes({0xf1, 0x81}), kNewer},
      {"lam-alef with sukun", Bytes({0xf6}), Bytes({0xf0, 0x17}), kNewer},
      {"ellipsis", Bytes({0x93}), "...", kNewer},
      {"Allah", Bytes({0xfc}), Word(g_abMacAllahLib), kNewer},
      {"alef, tab and hamza mark: three bytes give two", Bytes({0xc7, 0x09, 0xf9}),
       Bytes({0x87, 0x02}), kNewer},
      {"alef and hamza mark after a joiner", Bytes({0xc8, 0xc7, 0x9d}), Bytes({0x8e, 0x86, 0x01}),
       kNewer},
      {"peh of the newer layout", Bytes({0x87, 0x87}), Bytes({0x90, 0x8f}), kNewer},
      // The older layout: its letters by place, EC a hamza mark.
      // Peh takes its joining code when the next letter joins it, as every
      // two-code letter of L does.
      {"older peh before a letter, before a space", Bytes({0xf3, 0xc8, 0x20, 0xf3}),
       Bytes({0x90, 0x8d, 0x20, 0x8f}), kOlder},
      {"older peh makes the letter before join", Bytes({0xc8, 0xf3}), Bytes({0x8e, 0x8f}), kOlder},
      {"older alef with madda", Bytes({0xc2, 0xc8, 0xc2}), Bytes({0x80, 0x8e, 0x81}), kOlder},
      {"older heh and waw with hamza", Bytes({0xe7, 0xec, 0xe8, 0xec, 0xec}),
       Bytes({0xf7, 0x89}), kOlder},
      {"older gaf and jeh", Bytes({0xf8, 0xc7, 0xfe}), Bytes({0xee, 0x83, 0xa2}), kOlder},
      // There jeh is a letter, not the mark of the newer layout's FE: the
      // beh before it joins it, the one after it stands apart.
      {"older jeh between behs", Bytes({0xc8, 0xfe, 0xc8}), Bytes({0x8e, 0xa2, 0x8d}), kOlder},
      {"newer layout's FE is a mark", Bytes({0xc8, 0xfe, 0xc8}), Bytes({0x8e, 0x12, 0x8d}), kNewer},
      {"older layout has no hamza-mark rule", Bytes({0xc7, 0x9d}), Bytes({0x82, 0x01}), kOlder},
  };
  for (const Case& c : cases) EXPECT_EQ(ToLib(c.in, c.option), c.out) << c.what;
}

TEST(MacToLib, SymbolsOutsideLatinTextBecomeWords) {
  const std::string x = Word(g_aachMacSymbolLib[0]);
  ASSERT_FALSE(x.empty());
  EXPECT_EQ(ToLib(Bytes({0xc8, 'X', 0xc8})), Bytes({0x8d}) + x + Bytes({0x8d}));
  EXPECT_EQ(ToLib("X"), x);
  // A Latin letter or digit within nine bytes keeps the symbol a letter.
  EXPECT_EQ(ToLib("aX"), "aX");
  EXPECT_EQ(ToLib("X 12"), "X 12");
  // The look stops at a byte of the upper half.
  EXPECT_EQ(ToLib(Bytes({'a', 0xc8, 'X'})), Bytes({'a', 0x8d}) + x);
  EXPECT_EQ(ToLib(Bytes({0x8f})), Word(g_aachMacSymbolLib[8]));
}

TEST(MacToLib, MembersResultCountsTheBytesUsed) {
  EXPECT_EQ(Step03(Bytes({0xe4, 0xc7}), 0, kNewer).used, 2);
  EXPECT_EQ(Step03(Bytes({0xc7, 0x09, 0xfa}), 0, kNewer).used, 3);
  // At the end of the text no pair rule takes the NUL.
  ConvStep lam = Step03(Bytes({0xe4}), 0, kNewer);
  EXPECT_EQ(lam.used, 1);
  EXPECT_EQ(lam.out, Bytes({0xef}));
}

TEST(MacToT4, Rows) {
  const Case cases[] = {
      {"letters one byte each", Bytes({0xc8, 0xc8, 0xc7}), Bytes({0x92, 0x92, 0x90}), kNewer},
      {"the alefs", Bytes({0xc2, 0xc7}), Bytes({0x90, 0x90}), kNewer},
      {"digits and punctuation", Bytes({0xb0, 0xb9, 0xa8, 0xa9, 0xac, 0xbf}),
       Bytes({0x80, 0x89, 0x29, 0x28, 0x8a, 0x8c}), kNewer},
      {"yeh at the end of the text", Bytes({0xc8, 0xea}), Bytes({0x92, 0xb0}), kNewer},
      {"yeh before a letter", Bytes({0xea, 0xc8}), Bytes({0xfd, 0x92}), kNewer},
      {"yeh before a diacritic and a space", Bytes({0xea, 0xee, 0x20}),
       Bytes({0xb0, 0xb2, 0x20}), kNewer},
      {"lam alef", Bytes({0xe4, 0xc7, 0xc8}), Bytes({0xf2, 0x92}), kNewer},
      {"lam alef madda", Bytes({0xe4, 0xc7, 0xde}), Bytes({0xb4}), kNewer},
      {"lam, madda sign, alef", Bytes({0xe4, 0xde, 0xc7}), Bytes({0xb4}), kNewer},
      {"lam, fatha, alef", Bytes({0xe4, 0xee, 0xc7}), Bytes({0xf2, 0xb2}), kNewer},
      {"lam and alef with hamza", Bytes({0xe4, 0xc3, 0xe4, 0xc5}),
       Bytes({0xf2, 0xd5, 0xf2, 0xc3}), kNewer},
      {"lam-alef ligatures with a mark", Bytes({0xf5, 0xf7}), Bytes({0xf2, 0xd5, 0xf2, 0xc3}),
       kNewer},
      {"hamza carriers", Bytes({0xc3, 0xc5, 0xc4}), Bytes({0x90, 0xd5, 0x90, 0xc3, 0xf8, 0xc6}),
       kNewer},
      {"alef madda", Bytes({0xc7, 0xde}), Bytes({0x8d}), kNewer},
      {"shadda pairs and vowelled hamzas", Bytes({0x99, 0xff, 0x9d, 0xf9}),
       Bytes({0xbe, 0xb5, 0xbe, 0xb7, 0xd5, 0xb2, 0xc3, 0xcb}), kNewer},
      {"hamza mark before shadda is turned", Bytes({0x97, 0xf1}), Bytes({0xbe, 0xd5}), kNewer},
      {"guillemets doubled", Bytes({0x8c, 0xc8, 0x98}), Bytes({'<', '<', 0x92, '>', '>'}), kNewer},
      {"Allah with its first byte twice", Bytes({0xfc}),
       Bytes({g_abMacAllahT4[0], g_abMacAllahT4[0], g_abMacAllahT4[1], g_abMacAllahT4[2]}),
       kNewer},
      {"ellipsis and lone CR", Bytes({0x93, 0x0d, 0xc8}), Bytes({'.', '.', '.', 0x0d, 0x0a, 0x92}),
       kNewer},
      {"tab dropped", Bytes({0x09, 0xc8}), Bytes({0x92}), kNewer},
      {"older layout letters", Bytes({0xc2, 0xf8, 0xf3, 0xf5, 0xfe, 0xec}),
       Bytes({0x8d, 0xef, 0x94, 0x9c, 0xa6, 0xd5}), kOlder},
      {"newer layout letters", Bytes({0x87, 0x88, 0x89, 0x8b}), Bytes({0x94, 0xef, 0x9c, 0xa6}),
       kNewer},
  };
  for (const Case& c : cases) EXPECT_EQ(ToT4(c.in, c.option), c.out) << c.what;
}

TEST(MacToT4, LatinRuns) {
  // A Latin word, a space and two digits before Arabic text: one run.
  EXPECT_EQ(ToT4(Bytes({'a', 'b', ' ', '1', '2', 0xc8})), "/Lat/ab 12/Far/" + Bytes({0x92}));
  // Digits and spaces alone are no Latin run: T4's digits, the trailing
  // space given back and converted after the run.
  EXPECT_EQ(ToT4(Bytes({'1', ' ', '2', ' ', 0xc8})), Bytes({0x81, ' ', 0x82, ' ', 0x92}));
  EXPECT_EQ(Step04(Bytes({'1', ' ', '2', ' ', 0xc8}), 0, kNewer).used, 3);
  // Spaces and opening parentheses at the end go back.
  EXPECT_EQ(ToT4(Bytes({'a', 'b', ' ', '(', 0xc8})), "/Lat/ab/Far/ (" + Bytes({0x92}));
  // A bracket starts a Latin run too.
  EXPECT_EQ(ToT4(Bytes({'{', '1', '}', 0xc8})), "/Lat/{1}/Far/" + Bytes({0x92}));
  // X in Latin text starts a run; between Arabic letters it is a symbol.
  EXPECT_EQ(ToT4("aX"), "/Lat/aX/Far/");
  EXPECT_EQ(ToT4(Bytes({0xc8, 'X', 0xc8})),
            Bytes({0x92}) + Word(g_aachMacSymbolT4[0]) + Bytes({0x92}));
}

TEST(MacToT4, RunWaitsForTheNextChunk) {
  ConvDriver t4(4);
  t4.AltMode(kNewer);
  ConvStep s = t4.Step("ab", 0, ConvDriver::MORE_INPUT);
  EXPECT_EQ(s.used, 2);
  EXPECT_EQ(s.out, "");
  // The continued run counts as Latin even when this chunk has no letter.
  s = t4.Step(Bytes({'1', ' ', 0xc8}));
  EXPECT_EQ(s.used, 1);
  EXPECT_EQ(s.out, "/Lat/ab1/Far/");
  EXPECT_FALSE(ConvDriver::RunPending());
}

TEST(MacToT4, LongRunIsWrittenInPiecesThatFit) {
  const std::string text(3000, 'b');
  const std::string t4 = ToT4(text);
  size_t letters = 0;
  for (char ch : t4) letters += ch == 'b';
  EXPECT_EQ(letters, text.size());
  ConvStep s = Step04(text, 0, kNewer);
  EXPECT_LT(s.out.size(), (size_t)CONV_OUT_SIZE);
}

TEST(LibToMac, Rows) {
  const Case cases[] = {
      {"peh at the end, older layout", Bytes({0x8f}), Bytes({0xf3}), kOlder},
      {"peh at the end, newer layout", Bytes({0x8f}), Bytes({0x87}), kNewer},
      {"lam and alef madda: one byte", Bytes({0xf1, 0x81}), Bytes({0xf4}), kNewer},
      {"lam at the end", Bytes({0xf1}), Bytes({0xe4}), kNewer},
      {"lam-alef, newer layout", Bytes({0xf0}), Bytes({0xf3}), kNewer},
      {"lam-alef, older layout", Bytes({0xf0}), Bytes({0xe4, 0xc7}), kOlder},
      {"lam and alef with hamza, older layout", Bytes({0xf1, 0x86}), Bytes({0xe4, 0xc3}), kOlder},
      {"alef madda", Bytes({0x80, 0x20, 0x81}), Bytes({0xc7, 0xde, 0xa0, 0xc7, 0xde}), kNewer},
      {"alef madda, older layout", Bytes({0x80}), Bytes({0xc2}), kOlder},
      {"heh with yeh above", Bytes({0xf7}), Bytes({0xe7, 0xc0}), kNewer},
      {"heh with yeh above, older layout", Bytes({0xf7}), Bytes({0xe7, 0xec}), kOlder},
      {"heh with yeh above before a letter keeps its mark", Bytes({0xf7, 0x8d}),
       Bytes({0xe7, 0xc0, 0x81, 0xc8}), kNewer},
      {"waw with hamza, older layout", Bytes({0x89}), Bytes({0xe8, 0xec}), kOlder},
      {"mark after an unjoined letter before a letter", Bytes({0x8d, 0x82}),
       Bytes({0xc8, 0x81, 0xc7}), kNewer},
      {"no mark before a space or at the end", Bytes({0x8d, 0x20, 0x8d}),
       Bytes({0xc8, 0xa0, 0xc8}), kNewer},
      {"letter, diacritic, letter", Bytes({0x8d, 0x01, 0x82}), Bytes({0xc8, 0xee, 0x81, 0xc7}),
       kNewer},
      {"diacritics", Bytes({0x01, 0x06, 0x0c, 0x04, 0x05}), Bytes({0xee, 0xeb, 0x96, 0x97, 0x97}),
       kNewer},
      {"punctuation turned right-to-left", Bytes({0x19, 0x1c, 0x1d, 0x28, 0x29, 0x3c, 0x5b, 0x41}),
       Bytes({0xac, 0xbb, 0xbf, 0xa9, 0xa8, 0xbe, 0xdd, 0x41}), kNewer},
      {"digits in the reading order", "2009", Bytes({0xb2, 0xb0, 0xb0, 0xb9}), kNewer},
      {"paragraph end", Bytes({0x8e, 0xb1}), Bytes({0xc8, 0x0d, 0x0a}), kNewer},
  };
  for (const Case& c : cases) EXPECT_EQ(ToMac(c.in, c.option), c.out) << c.what;
  EXPECT_EQ(Step39(Bytes({0xf1, 0x81}), 0, kNewer).used, 2);
  EXPECT_EQ(Step39(Bytes({0xf1}), 0, kNewer).used, 1);
}

TEST(LibToMac, PersianTextComesBackThroughType3) {
  // ketab-e man, «ba», salam (123), peh, gaf, jeh, heh with yeh above, alef
  // madda, lam and alef madda, ghain and yeh-hamza.
  const std::string lib =
      Bytes({0xec, 0x92, 0x83, 0x8d, 0x02, 0x20, 0xf3, 0x01, 0xf4, 0x20, 0x1e, 0x8e, 0x83, 0x1f,
             0x20, 0xa4, 0xf0, 0xf2, 0x20}) +
      "(123)" +
      Bytes({0x19, 0x20, 0x90, 0x83, 0x20, 0xed, 0x20, 0xa2, 0x20, 0xf7, 0x20, 0x80, 0x20, 0xf1,
             0x81, 0xe5, 0x8c, 0x8b});
  for (int option : {kNewer, kOlder}) EXPECT_EQ(ToLib(ToMac(lib, option), option), lib) << option;
  // Where it cannot: M has no paragraph byte and no Persian full stop.
  EXPECT_EQ(ToLib(ToMac(Bytes({0x8e, 0xb1, 0x1a}))), Bytes({0x8d, 0x0d, 0x0a, 0x2e}));
}

}  // namespace
