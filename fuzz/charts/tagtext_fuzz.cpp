// Reads arbitrary bytes as tagged text: every step must consume at least one
// byte or end the text, the token's string must stay terminated within its
// buffer, and the look-ahead operations must leave the position where the
// reader expects it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "lib/charts/ccptgrdr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  CCStream stream(data, (int)size);
  CCParaTagReader reader(&stream);
  int before = stream.GetPos();
  if (reader.ScanBlockKind() < 0 || stream.GetPos() != before) std::abort();
  for (size_t steps = 0; steps <= size + 1; ++steps) {
    before = stream.GetPos();
    int kind = reader.NextToken();
    if (stream.GetPos() > (int)size) std::abort();
    if (std::memchr(reader.Token().szText, 0, CCFormatParam::TEXT_SIZE) == nullptr) std::abort();
    if (kind == TAGKIND_TEXT && reader.Token().nValue == 0) return 0;
    if (stream.GetPos() <= before) std::abort();
    if (steps % 7 == 0) reader.SkipTags();
  }
  std::abort();  // more steps than bytes: a step consumed nothing
}
