// The clipboard's road through the converter object: a copy (type 38) and a
// paste (type 1) of the same Persian text, the Macintosh code's road (types
// 39 and 3), and every member built fed bytes that no text should hold.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "tests/support/convdriver.h"
#include "tests/support/diagcapture.h"

namespace {

std::string Convert(const std::string& source, int type, int altMode = 0) {
  return ConvDriver(type).AltMode(altMode).Convert(source);
}

// Every type that has a per-character converter in this build.
std::vector<int> TypesWithMembers() {
  std::vector<int> types;
  for (int type = 0; type < CONV_TYPE_COUNT; ++type)
    if (GetConvTypeInfo(type).HasMember()) types.push_back(type);
  return types;
}

// "salam (123) ketab-e man «ba» Mohammad, ab 2009." in the library code: a
// ligature, brackets around digits, a kasra, a fatha, guillemets, a shadda
// with its vowel, a letter that stops joining inside a word (beh before
// alef), the Persian comma and full stop.
const std::string kSentence =
    Bytes({0xa4, 0xf0, 0xf2, 0x20}) + "(123)" +
    Bytes({0x20, 0xec, 0x92, 0x83, 0x8d, 0x03, 0x20, 0xf3, 0x01, 0xf4, 0x20, 0x1e, 0x8e, 0x83,
           0x1f, 0x20, 0xf3, 0x9b, 0xf3, 0x0c, 0x9e, 0x19, 0x20, 0x8d, 0x82, 0x20}) +
    "2009" + Bytes({0x1a});

TEST(ClipboardRoundTrip, PersianSentenceComesBack) {
  const std::string w = Convert(kSentence, 38);
  // The copy: one byte a letter, brackets turned for a left-to-right reader,
  // digits reversed (the paste reverses them again), the shadda pair split.
  EXPECT_NE(w.find(")321("), std::string::npos);
  EXPECT_NE(w.find("9002"), std::string::npos);
  EXPECT_NE(w.find(Bytes({0xe3, 0xcd, 0xe3, 0xf8, 0xf3, 0xcf})), std::string::npos);
  EXPECT_NE(w.find(Bytes({0xc8, 0x9d, 0xc7})), std::string::npos);  // the non-joiner
  EXPECT_EQ(Convert(w, 1), kSentence);
}

TEST(ClipboardRoundTrip, WhereTheCopyCannotComeBack) {
  struct {
    const char* why;
    std::string lib, back;
  } cases[] = {
      // Windows-1256 has no lam-alef of its own: a lam and an alef that the
      // text kept apart come back as the ligature.
      {"separate lam and alef", Bytes({0xf1, 0x83}), Bytes({0xf0})},
      // Windows-1256 has no heh with yeh above: it goes out as heh.
      {"heh with yeh above", Bytes({0x8e, 0xf7}), Bytes({0x8e, 0xf6})},
      // The copy removes the hamza mark and the dammatan of 04 and 05.
      {"removed marks", Bytes({0x8d, 0x04}), Bytes({0x8d})},
      // 12 goes out as Shadda and Fatha, which come back as L's 0C.
      {"second shadda-fatha code", Bytes({0x8d, 0x12}), Bytes({0x8d, 0x0c})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(Convert(c.lib, 38), 1), c.back) << c.why;
    EXPECT_NE(c.back, c.lib) << c.why;
  }
}

// Numbers as a user copies them between programs, in Windows-1256 around
// Persian words: the paste stores them as the library's text keeps them, and
// the copy must turn back exactly the runs that the paste turned.
TEST(ClipboardRoundTrip, NumbersSurviveBothWays) {
  const std::string word = Bytes({0xe3, 0xd1, 0xcf});  // mard
  const std::string comma = Bytes({0xa1}), question = Bytes({0xbf});
  const std::string guillemets[] = {Bytes({0xab}), Bytes({0xbb})};
  const std::string fatha = Bytes({0xf3});
  const std::string numbers[] = {
      "16.15", "1-2-3", "1384/05/12", "12:30", "2.6.32-5", "3.14159", "1,234,567", "50%",
      "(12)", "[1-3]", "1/2", "10:20:30", "v2.0", "GPL-2+", "x86_64", "3D", "mp3",
      "Linux 2.6", "ISO 9660", "UTF-8", "2nd 1990", "a1b2 34", "12abc 34",
      "1990.", "1990:", "-12", "+98 21 1234", "1-", "12 " + word + " 34",
      "1" + comma + "2", "1" + comma + " 2", "12" + question, guillemets[0] + "12" + guillemets[1],
      "1" + fatha + "2", "3D" + comma + " 1990", "3D " + guillemets[0] + "1990" + guillemets[1],
      "1\t2", "12\r\n34",
  };
  for (const std::string& number : numbers) {
    const std::string w = word + " " + number + " " + word;
    const std::string lib = Convert(w, 1);
    EXPECT_EQ(Convert(lib, 38), w) << number;
    EXPECT_EQ(Convert(Convert(lib, 38), 1), lib) << number;
  }
  // The text keeps a number in the order that the paste stores it.
  EXPECT_EQ(Convert("16.15", 1), "51.61");
  EXPECT_EQ(Convert("51.61", 38), "16.15");
}

// The editor's Windows-1256 and Z formats are read back with types 83 and
// 82: their exports (54 and 53) must gather and end the same number runs.
TEST(EditorRoundTrip, NumbersSurviveBothWays) {
  const std::string word = Bytes({0xe3, 0xd1, 0xcf});  // mard
  const std::string comma = Bytes({0xa1});
  const std::string numbers[] = {
      "16.15", "1-2-3", "12 34", "ISO 9660", "x86_64", "1" + comma + " 2", "1" + comma + "2",
      "3D" + comma + " 1990", "3D " + Bytes({0xab}) + "1990" + Bytes({0xbb}),
  };
  for (const std::string& number : numbers) {
    const std::string w = word + " " + number + " " + word;
    const std::string lib = Convert(w, 83);
    EXPECT_EQ(Convert(lib, 54), w) << number;
    EXPECT_EQ(Convert(Convert(lib, 54), 83), lib) << number;
    // Z has no Persian comma or guillemets for type 82 to read back.
    if (number.find_first_of(comma + Bytes({0xab})) == std::string::npos) {
      EXPECT_EQ(Convert(Convert(lib, 53), 82), lib) << number;
    }
  }
}

TEST(ClipboardRoundTrip, ScreenGlyphsOfThePaste) {
  // Type 2 shows the same Windows-1256 text in screen glyphs: salam.
  EXPECT_EQ(Convert(Bytes({0xd3, 0xe1, 0xc7, 0xe3}), 2), Bytes({0x55, 0x89, 0x90}));
}

TEST(MacintoshRoad, LayoutFollowsTheAlternativeMode) {
  // peh, lam-alef: the converter object hands its altMode to types 3, 4 and 39.
  const std::string lib = Bytes({0x8f, 0x20, 0xf0});
  EXPECT_EQ(Convert(lib, 39, 1), Bytes({0x87, 0xa0, 0xf3}));
  EXPECT_EQ(Convert(lib, 39, 0), Bytes({0xf3, 0xa0, 0xe4, 0xc7}));
  for (int layout : {0, 1}) EXPECT_EQ(Convert(Convert(lib, 39, layout), 3, layout), lib) << layout;
  EXPECT_EQ(Convert(Bytes({0xf3}), 4, 0), Bytes({0x94}));
  EXPECT_EQ(Convert(Bytes({0xf3}), 4, 1), Bytes({0xf2}));
}

TEST(ConvertersUnderBadInput, RandomBytesNeverOverrunAndEnd) {
  const std::vector<int> types = TypesWithMembers();
  unsigned seed = 4242;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0xFF;
  };
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const int length = 1 + (int)(next() % 200);
    for (int i = 0; i < length; ++i) {
      int b = (int)next();
      if (round % 4 == 0 && i % 3) b = 0xFF;          // runs of FF
      if (round % 4 == 1) b = "0123456789 ab\xc8"[b % 14];  // digit runs
      if (round % 4 == 2 && i == length / 2) b = 0;   // a NUL in the middle
      text += (char)b;
    }
    for (int type : types) {
      char buffer[512];
      std::memset(buffer, 'Z', sizeof buffer);
      const int size = 1 + (int)(next() % 400);
      DiagCapture quiet;
      const int n = g_Convert.Convert(text.c_str(), buffer, size, type, (int)(next() & 1),
                                      (int)(next() & 1), (int)(next() & 1));
      ASSERT_LT(std::strlen(buffer), (size_t)size) << type;
      if (n >= 0) {
        ASSERT_EQ((size_t)n, std::strlen(buffer)) << type;
      }
      for (size_t i = (size_t)size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'Z') << type;
    }
  }
}

TEST(ConvertersUnderBadInput, MembersStopAtTheTextsEnd) {
  // Every position of a text that ends in each possible byte, for each
  // member: the output never holds more than the text's end allows and no
  // member reads past the NUL (the sanitizer tree checks the reads).
  // The Macintosh members also in both layouts of their code (altMode 0 and 1).
  for (int type : TypesWithMembers()) {
    for (int altMode : {0, 1}) {
      for (int last = 1; last < 256; ++last) {
        for (const std::string& head :
             {std::string(), Bytes({0xe1}), Bytes({0xf8}), std::string("12"), Bytes({0x8d, 0x01}),
              Bytes({0xd4}), Bytes({0xe4}), Bytes({0xc7}), Bytes({0xe4, 0xde}), Bytes({0xf1}),
              Bytes({0xee}), Bytes({0x4a, 0xd2})}) {
          std::string text = head + (char)last;
          std::unique_ptr<char[]> exact(new char[text.size() + 1]);
          std::memcpy(exact.get(), text.c_str(), text.size() + 1);
          char out[64];
          DiagCapture quiet;
          int n = g_Convert.Convert(exact.get(), out, (int)sizeof out, type, altMode, 0, 0);
          ASSERT_GE(n, 0) << type << " " << last;
        }
      }
    }
  }
}

}  // namespace
