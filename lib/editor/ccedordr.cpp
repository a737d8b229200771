#include "lib/editor/ccedordr.h"

#include "lib/editor/ccedbyte.h"

#include <cstring>

namespace {

bool IsAsciiDigit(BYTE c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

// Where a boundary of the run [begin, end) with lead blanks at its start
// and trail at its end goes when the two groups of blanks swap: the run's
// own ends stay, which a letter of the line's direction typed there keeps
// beside the word it follows; a boundary inside the rest stays beside the
// same letters of the run, and one among the blanks of one end goes to the
// other end, as far from the run's edge.
int SwappedBoundary(int at, int begin, int end, int lead, int trail) {
  if (at <= begin || at >= end) return at;
  if (at < begin + lead) return end - (at - begin);
  if (at > end - trail) return begin + (end - at);
  return at - lead + trail;
}

// Where the byte at goes: a blank of one end to the other end, as far from
// the run's edge, a letter of the run as far from the next.
int SwappedByte(int at, int begin, int end, int lead, int trail) {
  if (at < begin || at >= end) return at;
  if (at < begin + lead) return end - 1 - (at - begin);
  if (at >= end - trail) return begin + (end - 1 - at);
  return at - lead + trail;
}

}  // namespace

bool CCEditRunOrder::SwapEndBlanks(char* text, size_t from, size_t to, int leftToRight, std::vector<int*> boundaries,
                                   Span* moved, std::vector<int*> bytes) {
  bool any = false;
  auto swap = [&](size_t b, size_t e) {
    const int begin = (int)b, end = (int)e;
    int lead = 0, trail = 0;
    while (text[begin + lead] == ' ') ++lead;
    while (text[end - 1 - trail] == ' ') ++trail;
    if (lead == trail || !CCEditBytes::RunMeetsWord(text, from, to, b, e))
      return;
    const int core = end - begin - lead - trail;
    std::memmove(text + begin + trail, text + begin + lead, (size_t)core);
    std::memset(text + begin, ' ', (size_t)trail);
    std::memset(text + end - lead, ' ', (size_t)lead);
    for (int* at : boundaries) *at = SwappedBoundary(*at, begin, end, lead, trail);
    for (int* at : bytes) *at = SwappedByte(*at, begin, end, lead, trail);
    if (!any) moved->first = b;
    moved->second = e;
    any = true;
  };
  if (leftToRight)
    CCEditBytes::ForEachWholePersianRun(text, from, to, swap);
  else
    CCEditBytes::ForEachWholeLatinRun(text, from, to, swap);
  return any;
}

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
