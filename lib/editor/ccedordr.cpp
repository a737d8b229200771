#include "lib/editor/ccedordr.h"

#include "lib/editor/ccedbyte.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool IsAsciiDigit(BYTE c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

// Where a boundary of the run [begin, end) with lead edge bytes at its start
// and trail at its end goes when the two groups swap: the run's
// own ends stay, which a letter of the line's direction typed there keeps
// beside the word it follows; a boundary inside the rest stays beside the
// same letters of the run, and one among the edge bytes of one end goes to the
// other end, as far from the run's edge.
int SwappedBoundary(int at, int begin, int end, int lead, int trail) {
  if (at <= begin || at >= end) return at;
  if (at < begin + lead) return end - (at - begin);
  if (at > end - trail) return begin + (end - at);
  return at - lead + trail;
}

}  // namespace

bool CCEditRunOrder::SwapRunEdges(char* text, size_t from, size_t to, int leftToRight, std::vector<int*> boundaries,
                                  Span* moved) {
  bool any = false;
  auto swap = [&](size_t b, size_t e) {
    const int begin = (int)b, end = (int)e;
    auto edge = [&](int at) { return CCEditBytes::IsRunEdge((BYTE)text[at], leftToRight); };
    int lead = 0, trail = 0;
    while (begin + lead < end && edge(begin + lead)) ++lead;
    while (end - 1 - trail >= begin + lead && edge(end - 1 - trail)) ++trail;
    // Edge bytes alike at both ends still trade places: the blank shown
    // first is read last in the typing layout, and the offsets go with it.
    if ((lead == 0 && trail == 0) || !CCEditBytes::RunMeetsWord(text, from, to, b, e)) return;
    const std::string before(text + begin, text + end);
    const int core = end - begin - lead - trail;
    // Each group goes to the other end turned round, as turning the run
    // whole would lay it.
    std::memmove(text + begin + trail, text + begin + lead, (size_t)core);
    std::reverse_copy(before.end() - trail, before.end(), text + begin);
    std::reverse_copy(before.begin(), before.begin() + lead, text + end - lead);
    for (int* at : boundaries) *at = SwappedBoundary(*at, begin, end, lead, trail);
    if (before.compare(0, before.size(), text + begin, (size_t)(end - begin)) == 0) return;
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

std::vector<CCEditRunOrder::Span> CCEditRunOrder::TurnedNumbers(const BYTE* text, size_t length) {
  std::vector<Span> numbers;
  NumberWalk walk(text, length);
  for (Span number; walk.Next(&number);) numbers.push_back(number);
  return numbers;
}

bool CCEditRunOrder::NumberWalk::Next(Span* number) {
  while (m_at < m_length) {
    const BYTE c = m_text[m_at];
    if (!m_inLatinWord && IsAsciiDigit(c)) {
      size_t stop = m_at;
      bool letter = false;
      for (; stop < m_length; ++stop) {
        const BYTE b = m_text[stop];
        if (b == ' ' || b < 0x20 || b >= 0x7F) break;
        letter = letter || CCEditBytes::IsLatin(b);
      }
      if (letter) {
        m_inLatinWord = true;
        ++m_at;
        continue;
      }
      while (stop > m_at && !IsAsciiDigit(m_text[stop - 1])) --stop;
      *number = {m_at, stop};
      m_at = stop;
      return true;
    }
    if (m_inLatinWord && (c > 0x7F || c < 0x20)) m_inLatinWord = false;
    ++m_at;
  }
  return false;
}

namespace {

// Calls visit(begin, end) for each span of text that lies turned: the runs
// against the line's direction and, right to left, the numbers outside
// them (as typing lays out a stretch without a Latin letter). Turning them
// leaves the same spans to be found.
template <class Visit>
void ForEachTurnedRun(const char* text, size_t size, int leftToRight, Visit visit) {
  if (leftToRight) {
    CCEditBytes::ForEachPersianRun(text, 0, size, visit);
    return;
  }
  size_t gap = 0;
  auto numbersUpTo = [&](size_t end) {
    CCEditRunOrder::NumberWalk numbers((const BYTE*)text + gap, end - gap);
    for (CCEditRunOrder::Span number; numbers.Next(&number);) visit(gap + number.first, gap + number.second);
  };
  CCEditBytes::ForEachLatinRun(text, 0, size, [&](size_t begin, size_t end) {
    numbersUpTo(begin);
    visit(begin, end);
    gap = end;
  });
  numbersUpTo(size);
}

template <class Visit>
void ForEachTurnedRun(const std::string& text, int leftToRight, Visit visit) {
  ForEachTurnedRun(text.data(), text.size(), leftToRight, visit);
}

// Where the boundary at (between the bytes shown at at - 1 and at) lies in
// the reading order, as the number of bytes read before it: between two
// bytes read in the order they show, between them; else beside the one
// that is read where it shows. turned marks the bytes of turned runs.
size_t ReadingPlaceOf(const std::vector<size_t>& rank, const std::vector<char>& turned, size_t at) {
  const size_t count = rank.size();
  if (at > count) at = count;
  if (at > 0 && at < count && rank[at] == rank[at - 1] + 1) return rank[at];  // read in the order shown
  if (at < count && !turned[at]) return rank[at];
  if (at > 0 && !turned[at - 1]) return rank[at - 1] + 1;
  // Beside turned bytes: shown behind one is read before it, and shown in
  // front of one is read behind it.
  if (at > 0) return rank[at - 1];
  if (at < count) return rank[at] + 1;
  return 0;
}

}  // namespace

std::vector<CCEditRunOrder::Span> CCEditRunOrder::TurnedRuns(const std::string& text, int leftToRight) {
  std::vector<Span> spans;
  TurnedRuns(text.data(), text.size(), leftToRight, &spans);
  return spans;
}

void CCEditRunOrder::TurnedRuns(const char* text, size_t size, int leftToRight, std::vector<Span>* spans) {
  spans->clear();
  ForEachTurnedRun(text, size, leftToRight, [&](size_t begin, size_t end) { spans->push_back({begin, end}); });
}

std::vector<size_t> CCEditRunOrder::ReadingOrder(const std::string& shown, int leftToRight) {
  std::vector<size_t> order(shown.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  ForEachTurnedRun(shown, leftToRight, [&](size_t begin, size_t end) {
    std::reverse(order.begin() + (long)begin, order.begin() + (long)end);
  });
  return order;
}

void CCEditRunOrder::LayOut(std::string* text, int leftToRight) {
  ForEachTurnedRun(*text, leftToRight,
                   [&](size_t begin, size_t end) {
                     std::reverse(text->begin() + (long)begin, text->begin() + (long)end);
                   });
}

std::string CCEditRunOrder::EditedInReadingOrder(const std::string& shown, const std::vector<Piece>& pieces,
                                                 int leftToRight) {
  const std::vector<size_t> order = ReadingOrder(shown, leftToRight);
  std::vector<size_t> rank(order.size());
  for (size_t k = 0; k < order.size(); ++k) rank[order[k]] = k;
  std::vector<char> turned(shown.size(), 0);
  ForEachTurnedRun(shown, leftToRight,
                   [&](size_t begin, size_t end) {
                     std::fill(turned.begin() + (long)begin, turned.begin() + (long)end, 1);
                   });
  std::vector<char> gone(shown.size(), 0);
  // What goes in before the byte read k-th (k == size: at the end).
  std::vector<std::pair<size_t, std::string>> insertions;
  for (const Piece& piece : pieces) {
    const size_t end = std::min(piece.end, shown.size());
    size_t place = piece.start < end ? rank[piece.start] : ReadingPlaceOf(rank, turned, piece.start);
    for (size_t i = piece.start; i < end; ++i) {
      gone[i] = 1;
      place = std::min(place, rank[i]);
    }
    if (piece.inserted.empty()) continue;
    std::string read;
    if (piece.insertedRead)
      read = piece.inserted;
    else
      for (size_t i : ReadingOrder(piece.inserted, leftToRight)) read.push_back(piece.inserted[i]);
    insertions.push_back({place, read});
  }
  std::stable_sort(insertions.begin(), insertions.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string read;
  read.reserve(shown.size());
  size_t next = 0;
  for (size_t k = 0; k <= order.size(); ++k) {
    for (; next < insertions.size() && insertions[next].first == k; ++next) read += insertions[next].second;
    if (k < order.size() && !gone[order[k]]) read.push_back(shown[order[k]]);
  }
  LayOut(&read, leftToRight);
  return read;
}
