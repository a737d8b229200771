// Feeds arbitrary bytes to the help file's paragraph source as a help file,
// then browses it: the first byte says how many moves follow it, each move
// byte chooses a history move or a topic of the file to show; every
// paragraph of every topic reached is read. Besides the sanitizers' checks:
// a text always fits its buffer, and a refused topic changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzzfiles.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/textview/cchptpar.h"

namespace {

void ReadTopic(CCHprTxtParag& help) {
  const int count = help.GetCount();
  for (int n = 0; n < count && n < 64; ++n) {
    const char* text = help.GetParagraph(n);
    if (text == nullptr || std::strlen(text) >= CCHprTxtParag::TEXT_BUFFER_SIZE) __builtin_trap();
  }
  if (*help.GetParagraph(count) != 0) __builtin_trap();
}

void Browse(CCHprTxtParag& help, const uint8_t* moves, size_t count) {
  ReadTopic(help);
  for (size_t i = 0; i < count; ++i) {
    const int before = help.GetCurrentTopic();
    switch (moves[i] & 7) {
      case 0: help.GoBack(); break;
      case 1: help.GoForward(); break;
      case 2: help.GoNext(); break;
      case 3: help.GoPrevious(); break;
      case 4: help.GoHome(); break;
      default: {
        // A topic of small number, which files and damaged files alike may
        // or may not hold.
        const int topic = (int)(moves[i] >> 3) - 2;
        if (!help.ShowTopic(topic, (moves[i] & 1) != 0) && help.GetCurrentTopic() != before) __builtin_trap();
        break;
      }
    }
    ReadTopic(help);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t moves = data[0] % 16 < size - 1 ? data[0] % 16 : size - 1;
  const std::string path = FuzzScratchPath("help_file_fuzz", ".hlp");
  if (!FuzzStore(path, data + 1 + moves, size - 1 - moves)) return 0;
  {
    CCFileStream file(path.c_str(), CCFileStream::kRead | CCFileStream::kNameUnchanged);
    CCHprTxtParag help(&file);
    Browse(help, data + 1, moves);
    // Read again through the same source, as a viewer does when it opens
    // another file.
    help.Reopen(&file);
    Browse(help, data + 1, moves);
  }
  std::remove(path.c_str());
  return 0;
}
