// The fast walk of the string conversion (direct tables, the converters' own
// fast walks, steps written in place) against the plain walk that calls the
// converter at every position: every type of the table, over random bytes,
// real mixed text, texts with NULs in them and texts cut at every byte, in
// both Latin modes and alternative modes and into destinations of every size
// down to too small, gives the same bytes and the same result. The
// conversion of a whole text that a save writes takes the converters' own
// fast walks too, with the same bytes as its plain walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/ccdirtab.h"
#include "tests/support/convdriver.h"
#include "tests/support/diagcapture.h"
#include "tests/support/persiancorpus.h"

namespace {

struct Outcome {
  int result;
  std::string bytes;
  bool operator==(const Outcome& o) const { return result == o.result && bytes == o.bytes; }
};

class WalkComparison {
 public:
  WalkComparison() { plain_.UsePlainWalk(true); }

  // Converts text (which may hold NULs: the conversion stops at the first)
  // with both walks and reports any difference.
  void Compare(const std::string& text, int type, int altMode, int latinMode, size_t size,
               const char* what) {
    // Types 48 and 49 keep their state for the whole process, so a second
    // conversion of the same text is not the first one again; both walks
    // hand these documents to the same string converter anyway.
    if (type == 48 || type == 49) return;
    const Outcome fast = Run(fast_, text, type, altMode, latinMode, size);
    const Outcome plain = Run(plain_, text, type, altMode, latinMode, size);
    ++compared_;
    if (fast == plain) return;
    ADD_FAILURE() << what << ": type " << type << " alt " << altMode << " latin " << latinMode
                  << " size " << size << " text " << ::testing::PrintToString(text) << "\n fast "
                  << fast.result << " " << ::testing::PrintToString(fast.bytes) << "\nplain "
                  << plain.result << " " << ::testing::PrintToString(plain.bytes);
  }
  // Every mode and a destination that holds any output, and one cut short.
  void CompareAllWays(const std::string& text, int type, const char* what) {
    for (int altMode : {0, 1})
      for (int latinMode : {0, 1, 2}) {
        Compare(text, type, altMode, latinMode, text.size() * 64 + 4096, what);
        Compare(text, type, altMode, latinMode, 1 + text.size() / 2, what);
      }
  }
  // The bytes a save writes of text, in memory, with both walks.
  void CompareSaved(const std::string& text, int type, int altMode, int latinMode, const char* what) {
    std::string fast, plain;
    DiagCapture quiet;
    const bool fastOk = fast_.ConvertTextToString(text.c_str(), &fast, type, altMode, latinMode);
    const bool plainOk = plain_.ConvertTextToString(text.c_str(), &plain, type, altMode, latinMode);
    ++compared_;
    if (fastOk == plainOk && fast == plain) return;
    ADD_FAILURE() << what << ": saved, type " << type << " alt " << altMode << " latin " << latinMode
                  << " text " << ::testing::PrintToString(text) << "\n fast " << fastOk << " "
                  << ::testing::PrintToString(fast) << "\nplain " << plainOk << " "
                  << ::testing::PrintToString(plain);
  }
  int Compared() const { return compared_; }

 private:
  static Outcome Run(CCConvert& convert, const std::string& text, int type, int altMode,
                     int latinMode, size_t size) {
    std::vector<char> destination(size, 'Z');
    DiagCapture quiet;
    const int result = convert.ConvertString(text.c_str(), destination.data(), (int)size, type,
                                             altMode, latinMode, 0);
    return {result, destination.data()};
  }
  CCConvert fast_, plain_;
  int compared_ = 0;
};

// A reproducible stream of bytes drawn from an alphabet.
class TextMaker {
 public:
  std::string Make(const std::string& alphabet, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += alphabet[Next() % alphabet.size()];
    return text;
  }
  unsigned Next() {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 16) & 0x7FFF;
  }

 private:
  unsigned seed_ = 20240611;
};

std::string AllBytes() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += (char)b;
  return bytes;
}

// Alphabets that make the converters' rules meet: letters of Windows-1256 and
// of the library's code with diacritics, digits with separators and Latin
// letters (runs, their aborts and the Latin mode), brackets, markup controls.
std::vector<std::string> Alphabets() {
  std::string windows = "\xc7\xc8\xca\xcc\xcd\xcf\xd1\xd3\xd8\xd9\xda\xdb\xdf\xe1\xe3\xe4\xe5\xe6"
                        "\xec\xed\xc2\xc3\xc5\xc6\xc9\x81\x8d\x8e\x90\x98\x9d\xdc\xfe\xf0\xf3\xf6\xf8"
                        "\xfa\xa1\xab\xbb  ";
  std::string library = "\x80\x82\x83\x8d\x8e\x8f\x90\xa4\xa5\xec\xed\xee\xef\xf0\xf1\xf2\xf3\xf4"
                        "\xfa\xfb\xfc\xfd\xfe\x01\x02\x0c\x13\x16\x04\x19\x1e\x1f\xb1  ";
  std::string numbers = "0123456789.-/:, abcXYZ()[]<>";
  std::string markup = "\\GLERsz\x02\x30";
  return {AllBytes(),          windows,          library,           windows + numbers,
          library + numbers,   numbers,          library + markup,  windows + library + numbers};
}

TEST(FastWalk, EveryTypeGivesThePlainWalksBytesOnRandomText) {
  WalkComparison walks;
  TextMaker maker;
  for (const std::string& alphabet : Alphabets()) {
    for (int round = 0; round < 6; ++round) {
      const std::string text = maker.Make(alphabet, 1 + maker.Next() % 120);
      for (int type = 0; type < CONV_TYPE_COUNT; ++type) walks.CompareAllWays(text, type, "random");
    }
  }
  EXPECT_GT(walks.Compared(), 10000);
}

TEST(FastWalk, EveryTypeGivesThePlainWalksBytesOnRealText) {
  WalkComparison walks;
  // Real lines in Windows-1256 and, pasted, in the library's code, ten at a
  // time so that the fast walks run long.
  std::string windows, library;
  for (size_t i = 0; i < g_nPersianCorpus; i += 7) {
    windows += g_aPersianCorpus[i].windows1256;
    windows += "\r\n";
    if (i % 70 == 63) {
      library = ConvertThrough(windows, 1);
      for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
        walks.Compare(windows, type, 0, 0, windows.size() * 64 + 4096, "Windows-1256 lines");
        walks.Compare(library, type, 0, 0, library.size() * 64 + 4096, "library lines");
        walks.Compare(library, type, 1, 1, library.size() * 64 + 4096, "library lines");
      }
      windows.clear();
    }
  }
}

TEST(FastWalk, TextsWithNulsAndTextsCutAtEveryByte) {
  WalkComparison walks;
  TextMaker maker;
  const std::string line = std::string(g_aPersianCorpus[5].windows1256) + " 16.15 v2.0 3D 1384/05/12";
  const std::string texts[] = {
      line,
      ConvertThrough(line, 1),
      maker.Make(Alphabets()[7], 90),
  };
  for (const std::string& text : texts) {
    for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
      for (size_t cut = 1; cut <= text.size(); ++cut) {
        walks.Compare(text.substr(0, cut), type, 0, 0, cut * 64 + 4096, "cut");
        // The destination cut short at every size: the same bytes kept.
        if (cut == text.size())
          for (size_t size = 1; size < cut * 3; size += 3)
            walks.Compare(text, type, 0, 0, size, "small destination");
      }
      // A NUL ends the text: what lies behind it is never read.
      std::string nuls = text;
      for (size_t i = text.size() / 3; i < text.size() / 3 + 4; ++i) nuls[i] = '\0';
      walks.CompareAllWays(nuls, type, "NUL run");
    }
  }
}

// The types with a fast walk of their own, which the save's conversion takes.
std::vector<int> TypesWithAFastWalk() {
  std::vector<int> types;
  for (int type = 0; type < CONV_TYPE_COUNT; ++type)
    if (GetConvTypeInfo(type).span) types.push_back(type);
  return types;
}

TEST(FastWalk, TheSavesConversionGivesThePlainWalksBytes) {
  WalkComparison walks;
  TextMaker maker;
  const std::vector<int> types = TypesWithAFastWalk();
  for (const std::string& alphabet : Alphabets())
    for (int round = 0; round < 20; ++round) {
      const std::string text = maker.Make(alphabet, 1 + maker.Next() % 400);
      for (int type : types)
        for (int latinMode : {0, 1}) walks.CompareSaved(text, type, 0, latinMode, "random");
    }
  // Real lines, pasted, as a document of many lines, and cut at every byte.
  std::string windows;
  for (size_t i = 0; i < g_nPersianCorpus; i += 3) windows += std::string(g_aPersianCorpus[i].windows1256) + "\r\n";
  const std::string library = ConvertThrough(windows, 1);
  for (int type : types) {
    walks.CompareSaved(windows, type, 0, 0, "Windows-1256 document");
    walks.CompareSaved(library, type, 0, 0, "library document");
  }
  const std::string line =
      ConvertThrough(std::string(g_aPersianCorpus[5].windows1256) + " 16.15 v2.0 3D 1384/05/12", 1);
  for (int type : types)
    for (size_t cut = 1; cut <= line.size(); ++cut) walks.CompareSaved(line.substr(0, cut), type, 0, 0, "cut");
  EXPECT_GT(walks.Compared(), 500);
}

TEST(FastWalk, TheComparisonsAboveMeetTheFastWalk) {
  // Without tables and fast walks the two walks would be one.
  int tables = 0;
  for (int type = 0; type < CONV_TYPE_COUNT; ++type)
    if (GetConvDirectTable(GetConvTypeInfo(type), 0) && GetConvDirectTable(GetConvTypeInfo(type), 1))
      ++tables;
  EXPECT_GE(tables, 20);
  EXPECT_NE(GetConvTypeInfo(1).span, nullptr);
  EXPECT_NE(GetConvTypeInfo(38).span, nullptr);
}

}  // namespace
