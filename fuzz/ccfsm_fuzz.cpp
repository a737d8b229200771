// Feeds arbitrary bytes to the markup reader as one zero-terminated text and
// checks what every consumer relies on: reading ends at the end-of-text
// token, never touches a byte beyond the terminator (the sanitizers watch the
// exact-length buffer), every token moves the position forward, a token's
// length never exceeds the bytes it took, and PutBack gives the same token.
// The same bytes written as literal markup read back as exactly themselves,
// one character token each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "lib/foundation/ccfsm.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

bool SameToken(const CCFormatInfo& a, const CCFormatInfo& b) { return memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<char[]> text(new char[size + 1]);
  memcpy(text.get(), data, size);
  text[size] = 0;
  const char* terminator = text.get() + strlen(text.get());

  CCFSM reader;
  reader.SetText(text.get());
  for (size_t tokens = 0;; ++tokens) {
    Check(tokens <= size + 1);
    const char* before = reader.GetPos();
    CCFormatInfo info;
    int length = -1;
    reader.ReadToken(info, length);
    const char* after = reader.GetPos();
    Check(reader.GetTokenStart() == before);
    Check(after > before && after <= terminator + 1);
    Check(length >= 0 && length <= after - before);

    // An escaped zero is an end-of-text token too, but the text goes on
    // behind it; reading on must stay as safe there.
    const bool end = info.nCode == 0 && info.nGroup == 2 && info.p1 == 0 && after == terminator + 1;
    if (!end) {
      reader.PutBack();
      CCFormatInfo again;
      int againLength = -1;
      reader.ReadToken(again, againLength);
      Check(SameToken(info, again) && againLength == length && reader.GetPos() == after);
      continue;
    }
    // Reading on after the end stays at the end.
    reader.ReadToken(info, length);
    Check(info.nCode == 0 && info.nGroup == 2 && info.p1 == 0 && length == 0);
    Check(reader.GetPos() <= terminator + 1);
    break;
  }

  // Text from outside put into markup reads back byte for byte.
  const std::string literal = CCFSM::Literal(text.get());
  reader.SetText(literal.c_str());
  for (const char* expected = text.get();; ++expected) {
    CCFormatInfo info;
    reader.ReadToken(info);
    Check(info.nCode == 0 && info.nGroup == 2 && info.p1 == static_cast<unsigned char>(*expected));
    if (*expected == 0) break;
  }
  return 0;
}
