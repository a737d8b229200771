// Throughput of measuring marked-up Persian text, the work of the font
// manager's GetTextWidth once its font is cached: 1 MB of screen-code text
// with diacritics, escapes and format instructions read through the markup
// reader and summed on a width table.
#include <chrono>
#include <cstdio>
#include <string>

#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/cctxtmsr.h"

namespace {

const size_t kTextSize = 1024 * 1024;
const int kRounds = 9;

std::string MakeText() {
  const std::string pieces[] = {
      "\x2b\xc7\x1f\x38\xc3\x48 ",      // a word with kasra and fatha
      "\x55\x94\x1e\x29 ",               // joined letters
      "\x9f\x70\xd8\x6a\xcb ",           // marks of both rows
      "\\G\\002Latin words\\G\\000 ",    // format instructions
      "\\\\ \\065 ",                     // a backslash and an escape
      "\x13\x12\x0f ",                   // digits
  };
  std::string text;
  text.reserve(kTextSize + 64);
  for (size_t i = 0; text.size() < kTextSize; ++i) text += pieces[i % (sizeof pieces / sizeof pieces[0])];
  text.resize(kTextSize);
  text.resize(text.rfind(' ') + 1);  // never end inside an instruction
  return text;
}

}  // namespace

int main() {
#ifdef BENCH_INSTRUMENTED
  std::printf("note: built with the sanitizers; take figures from scripts/bench.sh (build/bench)\n");
#endif
  int widths[256];
  for (int i = 0; i < 256; ++i) widths[i] = 5 + i % 9;
  CCFontInfo info;
  info.pWidths = widths;
  info.nFontNumber = 5;
  const std::string text = MakeText();
  CCTextMeasure measure;
  double best = 1e30;
  long long checksum = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    checksum += measure.GetMarkupWidth(text.c_str(), info, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds < best) best = seconds;
  }
  printf("GetTextWidth (markup, Persian-script font 5): %.1f MB/s, %.0f characters/s (best of %d, checksum %lld)\n",
         text.size() / best / 1e6, text.size() / best, kRounds, checksum);
  return 0;
}
