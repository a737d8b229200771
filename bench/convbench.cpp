// Throughput of the display conversion (type 52, library code to screen
// glyphs), of the copy back (type 76) and of the clipboard's copy (type 38,
// library code to Windows-1256) and paste (type 1, back), over 10 MB of mixed
// Persian and Latin text, beside glibc's iconv from CP1256 to UTF-8 over the
// same bytes.
#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"

namespace {

const size_t kTextSize = 10 * 1024 * 1024;
const int kRounds = 7;

// Persian words in the library code and Latin passages in G controls.
std::string MakeText() {
  const std::string pieces[] = {
      "\xa4\xf0\xf2 ",                       // salam
      "\x9e\xf5\xfe\x83\x19 ",               // donya,
      "\x82\xfe\xf4 ",                       // in
      "\xec\x92\x83\x8d ",                   // ketab
      "\xaf\xf3\xef ",                       // amal
      "\x1e\x8e\x01\x8d\x1f ",               // «ba»
      "1384 ",
      "\\G\\002Latin text, 42 words\\G\\000 ",
      "\"\xab\x8e\xf6\" ",
      "\r\n",
  };
  std::string text;
  text.reserve(kTextSize + 64);
  for (size_t i = 0; text.size() < kTextSize; ++i) text += pieces[i % (sizeof pieces / sizeof pieces[0])];
  text.resize(kTextSize);
  // Do not end inside a control.
  size_t cut = text.rfind(' ');
  text.resize(cut + 1);
  return text;
}

template <class F>
double BestSeconds(F run) {
  double best = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

double MegabytesPerSecond(size_t bytes, double seconds) { return bytes / (1024.0 * 1024.0) / seconds; }

}  // namespace

int main() {
  const std::string text = MakeText();
  std::vector<char> screen(text.size() * 3 + 1);
  std::vector<char> back(text.size() * 3 + 1);
  int screenLength = 0;
  double s52 = BestSeconds([&] {
    screenLength = g_Convert.Convert(text.c_str(), screen.data(), (int)screen.size(), 52, 0, 0, 0);
  });
  if (screenLength < 0) {
    std::fprintf(stderr, "type 52 failed\n");
    return 1;
  }
  int backLength = 0;
  double s76 = BestSeconds([&] {
    backLength = g_Convert.Convert(screen.data(), back.data(), (int)back.size(), 76, 0, 0, 0);
  });
  if (backLength < 0) {
    std::fprintf(stderr, "type 76 failed\n");
    return 1;
  }

  std::vector<char> windows(text.size() * 4 + 1);
  int windowsLength = 0;
  double s38 = BestSeconds([&] {
    windowsLength = g_Convert.Convert(text.c_str(), windows.data(), (int)windows.size(), 38, 0, 0, 0);
  });
  if (windowsLength < 0) {
    std::fprintf(stderr, "type 38 failed\n");
    return 1;
  }
  std::vector<char> pasted(text.size() * 3 + 1);
  int pastedLength = 0;
  double s01 = BestSeconds([&] {
    pastedLength = g_Convert.Convert(windows.data(), pasted.data(), (int)pasted.size(), 1, 0, 0, 0);
  });
  if (pastedLength < 0) {
    std::fprintf(stderr, "type 1 failed\n");
    return 1;
  }

  iconv_t cd = iconv_open("UTF-8", "CP1256");
  if (cd == (iconv_t)-1) {
    std::perror("iconv_open");
    return 1;
  }
  std::vector<char> utf8(text.size() * 4);
  double sIconv = BestSeconds([&] {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* out = utf8.data();
    size_t outLeft = utf8.size();
    while (inLeft > 0) {
      if (iconv(cd, &in, &inLeft, &out, &outLeft) == (size_t)-1) {
        // A byte the code page lacks: skip it, as a display would.
        ++in;
        --inLeft;
      }
    }
  });
  iconv_close(cd);

  std::printf("input: %.1f MB of mixed Persian and Latin text\n", text.size() / (1024.0 * 1024.0));
  std::printf("type 52 (L -> S)            %8.1f MB/s\n", MegabytesPerSecond(text.size(), s52));
  std::printf("type 76 (S -> L)            %8.1f MB/s\n", MegabytesPerSecond((size_t)screenLength, s76));
  std::printf("type 38 (L -> W, copy)      %8.1f MB/s\n", MegabytesPerSecond(text.size(), s38));
  std::printf("type 1 (W -> L, paste)      %8.1f MB/s\n", MegabytesPerSecond((size_t)windowsLength, s01));
  std::printf("iconv CP1256 -> UTF-8 (ref) %8.1f MB/s\n", MegabytesPerSecond(text.size(), sIconv));
  return 0;
}
