// Every conversion type under bad input: random bytes, runs of NUL bytes and
// texts cut off at every byte, through strings into a guarded destination
// and through files. Nothing may be written past a destination, read past a
// text (the sanitizer tree watches), or fail to end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/ccdoc55.h"
#include "tests/support/convdriver.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

class Random {
 public:
  explicit Random(unsigned seed) : seed_(seed) {}
  int Next(int n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (int)((seed_ >> 16) % (unsigned)n);
  }

 private:
  unsigned seed_;
};

// A text of the kinds of bytes that trouble converters: markers, markup,
// marks, digits, Latin runs, high bytes.
std::string TroubleText(Random& r, size_t length) {
  static const char* const pieces[] = {"/Lat/", "/Far/", "/La", "\\i\x01", "\\E", "\\Y", "\\FA10@",
                                       "\\[", "\\]", "abc ", "123", ")", "((", "\r\n", "&", "ZARNEGAR"};
  std::string text;
  while (text.size() < length) {
    if (r.Next(4) == 0) {
      text += pieces[r.Next((int)(sizeof pieces / sizeof pieces[0]))];
    } else {
      const int b = 1 + r.Next(255);
      text += (char)b;
    }
  }
  text.resize(length);
  return text;
}

TEST(EveryTypeUnderBadInput, StringsStayWithinTheirDestination) {
  Random r(777);
  DiagCapture quiet;
  for (int round = 0; round < 12; ++round) {
    const std::string text = TroubleText(r, 40 + (size_t)r.Next(160));
    for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
      char buffer[600];
      std::memset(buffer, 'Z', sizeof buffer);
      const int size = 1 + r.Next(500);
      const int n = g_Convert.Convert(text.c_str(), buffer, size, type, r.Next(2), r.Next(2), r.Next(2));
      ASSERT_LT(n, size) << type;
      for (size_t i = (size_t)size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'Z') << type;
    }
  }
}

TEST(EveryTypeUnderBadInput, TextsCutAtEveryByte) {
  Random r(4321);
  DiagCapture quiet;
  const std::string text = TroubleText(r, 60);
  for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
    for (size_t cut = 1; cut <= text.size(); ++cut) {
      // Exactly the cut text on the heap: a read past its NUL is seen.
      std::vector<char> exact(text.begin(), text.begin() + (std::ptrdiff_t)cut);
      exact.push_back('\0');
      std::vector<char> out(4096);
      ASSERT_GE(g_Convert.Convert(exact.data(), out.data(), (int)out.size(), type, 0, 0, 0), -1) << type;
    }
  }
}

TEST(EveryTypeUnderBadInput, FilesWithNulRunsAndCutDocuments) {
  Random r(99);
  TempFolder folder;
  DiagCapture quiet;
  std::string mls = "MLS 2.00";
  mls.resize(400, ' ');
  const std::string zarnegar = Doc55Header();
  for (int round = 0; round < 2; ++round) {
    std::string body = TroubleText(r, 1500 + (size_t)r.Next(1500));
    for (int i = 0; i < 40; ++i) body[(size_t)r.Next((int)body.size())] = '\0';
    body.replace((size_t)r.Next(1000), 30, std::string(30, '\0'));
    for (const std::string& head : {std::string(), mls, zarnegar, zarnegar.substr(0, 1100)}) {
      ASSERT_TRUE(folder.Store("in", head + body));
      for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
        // The tag flag also chooses type 55's document form.
        const int result = g_Convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(),
                                                 type, 0, r.Next(2), r.Next(2), r.Next(2), r.Next(2),
                                                 r.Next(2), nullptr);
        ASSERT_TRUE(result == 0 || result == 1) << type;
      }
    }
  }
}

TEST(EveryTypeUnderBadInput, TextsWrittenToFiles) {
  Random r(5);
  TempFolder folder;
  DiagCapture quiet;
  const std::string text = TroubleText(r, 3000);
  for (int type = 0; type < CONV_TYPE_COUNT; ++type)
    ASSERT_TRUE(g_Convert.ConvertTextToFile(text.c_str(), folder.Join("out").c_str(), type, 0, 0)) << type;
}

}  // namespace
