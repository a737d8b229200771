#include "lib/editor/ccedline.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/ccedordr.h"

namespace {
const BYTE CR = 13, LF = 10;

bool IsLineEnd(BYTE c) { return c == CR || c == LF; }

// A window holds at least this many bytes where the text lets it, so that
// a walk over the text reads a window anew seldom.
const int kWindowBytes = 4096;
}  // namespace

CCEditLines::CCEditLines() : m_aStarts(1, 0) {
  std::fill(m_anWidths, m_anWidths + 256, 0);
  SetLeftToRight(false);
}

void CCEditLines::SetWidths(const int* widths) {
  // The marks drawn over a letter take no room, whatever the font says.
  for (int i = 0; i < 256; ++i) m_anWidths[i] = CCEditBytes::IsZeroWidth((BYTE)i) ? 0 : std::max(0, widths[i]);
}

int CCEditLines::CharWidth(BYTE c) const { return m_anWidths[c]; }

bool CCEditLines::IsWordChar(BYTE c) {
  return (c >= 1 && c <= 23) || (c >= 65 && c <= 122) || c >= 128;
}


void CCEditLines::SetLeftToRight(bool on) {
  m_bLeftToRight = on;
  for (int c = 0; c < 256; ++c)
    m_abBreaksRuns[c] =
        IsLineEnd((BYTE)c) || (on ? !CCEditBytes::IsPersianRunByte((BYTE)c) : !CCEditBytes::IsLatinRunByte((BYTE)c));
}

const CCEditLines::Window& CCEditLines::ReadWindow(const BYTE* text, int length, int offset) const {
  const int other = 1 - m_nLastWindow;
  if (m_Windows[other].text == text && offset >= m_Windows[other].start && offset < m_Windows[other].end) {
    m_nLastWindow = other;
    return m_Windows[other];
  }
  const int last = length - 1;  // the NUL
  // From a byte no run holds, taken in, so that the runs behind it meet it
  // as they meet it in the whole line; else from the line's start.
  int start = offset;
  while (start > 0 && !BreaksRuns(text[start - 1])) --start;
  if (start > 0 && !IsLineEnd(text[start - 1])) --start;
  // To such a byte, taken in, or the line's end.
  int end = offset + 1;
  while (end < last && (end - start < kWindowBytes ? !IsLineEnd(text[end]) : !BreaksRuns(text[end]))) ++end;
  if (end < last && !IsLineEnd(text[end])) ++end;
  // The older of the two gives way.
  m_nLastWindow = other;
  Window& window = m_Windows[other];
  window.text = text;
  window.start = start;
  window.end = end;
  window.turned.clear();
  CCEditRunOrder::TurnedRuns(reinterpret_cast<const char*>(text) + start, (size_t)(end - start), m_bLeftToRight,
                             &m_Spans);
  for (const CCEditRunOrder::Span& run : m_Spans) window.turned.push_back({(int)run.first, (int)run.second});
  return window;
}

void CCEditLines::StretchAt(const BYTE* text, int length, int offset, int* begin, int* end, int* mirror) const {
  *mirror = -1;
  if (!m_bWordWrap || offset < 0 || offset >= length - 1 || IsLineEnd(text[offset])) {
    *begin = offset;
    *end = offset + 1;
    return;
  }
  const Window& window = WindowAt(text, length, offset);
  const int at = offset - window.start;
  auto run = std::upper_bound(window.turned.begin(), window.turned.end(), std::make_pair(at, 1 << 30));
  if (run != window.turned.begin() && at < std::prev(run)->second) {
    --run;
    *begin = window.start + run->first;
    *end = window.start + run->second;
    *mirror = *begin + *end - 1;
    return;
  }
  *begin = run == window.turned.begin() ? window.start : window.start + std::prev(run)->second;
  *end = run == window.turned.end() ? window.end : window.start + run->first;
}

int CCEditLines::KeptAt(const BYTE* text, int length, int offset) const {
  return Reader(*this, text, length).KeptAt(offset);
}

bool CCEditLines::TurnedRunAt(const BYTE* text, int length, int offset, int* begin, int* end) const {
  if (offset < 0 || offset >= length - 1 || IsLineEnd(text[offset])) return false;
  const Window& window = WindowAt(text, length, offset);
  const int at = offset - window.start;
  auto run = std::upper_bound(window.turned.begin(), window.turned.end(), std::make_pair(at, 1 << 30));
  if (run == window.turned.begin()) return false;
  --run;
  if (at < run->first || at >= run->second) return false;
  *begin = window.start + run->first;
  *end = window.start + run->second;
  return true;
}

int CCEditLines::StableBefore(const BYTE* text, int from) const {
  int at = from - 1;
  while (at >= 0 && !BreaksRuns(text[at])) --at;
  return at;
}

int CCEditLines::NextStart(const BYTE* text, int length, int start, int* reach) const {
  const int end = length - 1;  // the NUL
  int x = 0;
  // Where the word read last starts: a break in it goes there.
  int wordStart = start;
  for (int i = start; i < end;) {
    const BYTE raw = text[i];
    // Line ends lie where they are in both orders.
    if (raw == CR) {
      // A CR ends its line alone or with the LF after it.
      const bool pair = i + 1 < end && text[i + 1] == LF;
      if (reach) *reach = i + 1;
      return pair ? i + 2 : i + 1;
    }
    if (raw == LF) {
      if (reach) *reach = i;
      return i + 1;
    }
    if (!m_bWordWrap) {
      ++i;
      continue;
    }
    // The bytes from i that read one after another.
    int stretchBegin = 0, stretchEnd = 0, mirror = -1;
    StretchAt(text, length, i, &stretchBegin, &stretchEnd, &mirror);
    for (; i < stretchEnd; ++i) {
      const BYTE c = text[mirror < 0 ? i : mirror - i];
      const int width = CharWidth(c);
      // The first letter stays on the line however wide it is, and marks
      // (width 0) never start a line.
      if (width > 0 && i > start && x + width > m_nLineWidth)
        return BreakBefore(text, length, start, i, wordStart, reach);
      if (!IsWordChar(c)) wordStart = i + 1;
      x += width;
    }
  }
  if (reach) *reach = end;
  return -1;
}

int CCEditLines::BreakBefore(const BYTE* text, int length, int start, int i, int wordStart, int* reach) const {
  Reader read(*this, text, length);
  if (reach) *reach = i;
  // A run against the line's direction that fits on a line of its own
  // goes to the next line whole, rather than read in two pieces.
  int next = i, runBegin = 0, runEnd = 0;
  if (TurnedRunAt(text, length, i, &runBegin, &runEnd) && runBegin > start) {
    // The run's width was looked at to its end.
    if (reach) *reach = runEnd - 1;
    int runWidth = 0;
    for (int k = runBegin; k < runEnd && runWidth <= m_nLineWidth; ++k) runWidth += CharWidth(read(k));
    if (runWidth <= m_nLineWidth && CharWidth(read(runBegin)) > 0) next = runBegin;
  }
  // Nor is a word cut where it need not be, nor a number: a run moved
  // whole that would cut the number before it stays where it is.
  auto place = [&](int from) {
    int at = from;
    if (IsWordChar(read(from))) {
      int word = from;
      if (from == i)
        word = wordStart;
      else
        while (word > start && IsWordChar(read(word - 1))) --word;
      if (word > start) at = word;
    }
    const int number = NumberAt(text, length, start, at, reach);
    return number < 0 ? at : number;
  };
  if (next != i) {
    const int at = place(next);
    if (at > start) return at;
  }
  const int at = place(i);
  return at > start ? at : i;
}

int CCEditLines::NumberAt(const BYTE* text, int length, int start, int at, int* reach) const {
  Reader read(*this, text, length);
  const int last = length - 1;  // the NUL
  auto apart = [](BYTE c) { return c == ' ' || c == 0 || IsLineEnd(c); };
  if (at <= start || at >= last || apart(read(at - 1)) || apart(read(at))) return -1;
  int begin = at;
  while (begin > start && !apart(read(begin - 1))) --begin;
  int end = begin, width = 0;
  bool digit = false;
  for (; end < last && !apart(read(end)) && width <= m_nLineWidth; ++end) {
    width += CharWidth(read(end));
    digit = digit || CCEditBytes::IsDigit(read(end));
  }
  if (reach) *reach = std::max(*reach, end);
  return digit && width <= m_nLineWidth ? begin : -1;
}

void CCEditLines::Recount(const BYTE* text, int length) {
  Forget();
  m_nFirstMended = 0;
  m_aStarts.assign(1, 0);
  if (!text) return;
  for (int start = 0;;) {
    start = NextStart(text, length, start);
    if (start < 0) break;
    m_aStarts.push_back(start);
  }
}

void CCEditLines::Update(const BYTE* text, int length, int from, int removed, int inserted) {
  Forget();
  if (!text) {
    m_nFirstMended = 0;
    m_aStarts.assign(1, 0);
    return;
  }
  // The reading offsets up to the nearest byte before the change that no
  // run holds read what they read before. The first line whose break can
  // depend on the change: the one holding that byte, or an earlier one
  // whose walk looked that far (a word carried over, a CR whose LF
  // follows).
  const int stable = StableBefore(text, from);
  int line = stable < 0 ? 0 : LineOf(stable);
  while (line > 0) {
    int reach = 0;
    NextStart(text, length, m_aStarts[(size_t)line - 1], &reach);
    if (reach <= stable) break;
    --line;
  }
  m_nFirstMended = std::min(m_nFirstMended, line);
  // Behind the nearest byte after the change that no run holds, the text
  // reads the old bytes in the old order.
  int changedEnd = from + inserted;
  while (changedEnd < length - 1 && !BreaksRuns(text[changedEnd])) ++changedEnd;
  const int delta = inserted - removed;
  std::vector<int> fresh;
  size_t resume = m_aStarts.size();  // old index from which starts are kept
  for (int start = m_aStarts[(size_t)line];;) {
    start = NextStart(text, length, start);
    if (start < 0) break;
    if (start > changedEnd) {
      // Behind the change the walk agrees with the old table as soon as it
      // meets one of its starts: every later break follows from the same
      // bytes.
      const int old = start - delta;
      auto it = std::lower_bound(m_aStarts.begin() + line + 1, m_aStarts.end(), old);
      if (it != m_aStarts.end() && *it == old && old >= from + removed) {
        resume = (size_t)(it - m_aStarts.begin());
        break;
      }
    }
    fresh.push_back(start);
  }
  std::vector<int> tail(m_aStarts.begin() + (std::ptrdiff_t)resume, m_aStarts.end());
  for (int& start : tail) start += delta;
  m_aStarts.resize((size_t)line + 1);
  m_aStarts.insert(m_aStarts.end(), fresh.begin(), fresh.end());
  m_aStarts.insert(m_aStarts.end(), tail.begin(), tail.end());
}

int CCEditLines::GetStart(int line) const {
  return line >= 0 && line < GetCount() ? m_aStarts[(size_t)line] : -1;
}

int CCEditLines::LineOf(int offset) const {
  auto it = std::upper_bound(m_aStarts.begin(), m_aStarts.end(), offset);
  return std::max(0, (int)(it - m_aStarts.begin()) - 1);
}

int CCEditLines::LineShowing(const BYTE* text, int length, int offset) const {
  // A run turns in place, so the reading offset of the byte kept at offset
  // is the offset kept at that reading offset.
  if (!text) return 0;
  return LineOf(KeptAt(text, length, offset));
}

std::vector<int> CCEditLines::ShownBytes(const BYTE* text, int length, int line, std::vector<char>* turned) const {
  std::vector<int> shown;
  if (turned) turned->clear();
  const int start = GetStart(line);
  if (!text || start < 0) return shown;
  int end = line + 1 < GetCount() ? m_aStarts[(size_t)line + 1] : length - 1;
  while (end > start && IsLineEnd(text[end - 1])) --end;
  shown.reserve((size_t)std::max(0, end - start));
  // A whole line shows as it is kept.
  const bool whole = (start == 0 || IsLineEnd(text[start - 1])) && (end >= length - 1 || IsLineEnd(text[end]));
  if (!m_bWordWrap || whole) {
    for (int at = start; at < end; ++at) shown.push_back(at);
    if (turned) {
      int runBegin = 0, runEnd = 0;
      for (int at = start; at < end; ++at)
        turned->push_back(TurnedRunAt(text, length, at, &runBegin, &runEnd) ? 1 : 0);
    }
    return shown;
  }
  // A part of a line shows what it reads in the order the whole line lays
  // it out: the bytes of a run against the line's direction stay in that
  // run, however few of them the line holds (digits and signs of a Latin
  // run cut by the wrap read on as the run does), and each run's part shows
  // turned. Blanks that end the part go to the line's own direction, to its
  // far end, as a reader's display puts them at a line's end.
  Reader read(*this, text, length);
  int trailing = end;
  while (trailing > start && read(trailing - 1) == ' ') --trailing;
  for (int at = start; at < trailing;) {
    int begin = 0, stretchEnd = 0, mirror = -1;
    StretchAt(text, length, at, &begin, &stretchEnd, &mirror);
    const int stop = std::min(stretchEnd, trailing);
    if (mirror < 0) {
      for (; at < stop; ++at) shown.push_back(at);
    } else {
      // The run's part [at, stop) reads from its far end: shown turned, it
      // is kept in order.
      for (int k = stop - 1; k >= at; --k) shown.push_back(mirror - k);
      at = stop;
    }
    if (turned) turned->resize(shown.size(), mirror < 0 ? 0 : 1);
  }
  for (int at = trailing; at < end; ++at) shown.push_back(read.KeptAt(at));
  if (turned) turned->resize(shown.size(), 0);
  return shown;
}
