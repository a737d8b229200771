#include "lib/editor/ccedordr.h"

#include "lib/editor/ccedbyte.h"

namespace {

bool IsAsciiDigit(BYTE c) { return c >= '0' && c <= '9'; }

}  // namespace

bool CCEditRunOrder::IsStretchByte(BYTE c, int leftToRight) {
  if (CCEditBytes::IsPunct(c) || c == ' ') return true;
  return leftToRight ? CCEditBytes::IsFarsiChar(c) : CCEditBytes::IsLatin(c) || CCEditBytes::IsDigit(c);
}

std::vector<CCEditRunOrder::Span> CCEditRunOrder::TurnedSpans(const BYTE* typed, size_t length, int leftToRight) {
  for (size_t i = 0; i < length; ++i) {
    const bool runCore = leftToRight ? CCEditBytes::IsFarsiChar(typed[i]) : CCEditBytes::IsLatin(typed[i]);
    if (runCore) return {{0, length}};
  }
  if (leftToRight) return {};
  return TurnedNumbers(typed, length);
}

std::vector<CCEditRunOrder::Span> CCEditRunOrder::TurnedNumbers(const BYTE* text, size_t length) {
  std::vector<Span> numbers;
  bool inLatinWord = false;
  for (size_t i = 0; i < length;) {
    const BYTE c = text[i];
    if (!inLatinWord && IsAsciiDigit(c)) {
      size_t stop = i;
      bool letter = false;
      for (; stop < length; ++stop) {
        const BYTE b = text[stop];
        if (b == ' ' || b < 0x20 || b >= 0x7F) break;
        letter = letter || CCEditBytes::IsLatin(b);
      }
      if (letter) {
        inLatinWord = true;
        ++i;
        continue;
      }
      while (stop > i && !IsAsciiDigit(text[stop - 1])) --stop;
      numbers.push_back({i, stop});
      i = stop;
      continue;
    }
    if (inLatinWord && (c > 0x7F || c < 0x20)) inLatinWord = false;
    ++i;
  }
  return numbers;
}
