#include "lib/editor/ccedline.h"

#include <algorithm>

#include "lib/editor/ccedbyte.h"

namespace {
const BYTE CR = 13, LF = 10;
}

CCEditLines::CCEditLines() : m_aStarts(1, 0) {
  std::fill(m_anWidths, m_anWidths + 256, 0);
}

void CCEditLines::SetWidths(const int* widths) {
  for (int i = 0; i < 256; ++i) m_anWidths[i] = std::max(0, widths[i]);
}

int CCEditLines::CharWidth(BYTE c) const {
  return CCEditBytes::IsZeroWidth(c) ? 0 : m_anWidths[c];
}

bool CCEditLines::IsWordChar(BYTE c) {
  return (c >= 1 && c <= 23) || (c >= 65 && c <= 122) || c >= 128;
}

int CCEditLines::NextStart(const BYTE* text, int length, int start, int* reach) const {
  const int end = length - 1;  // the NUL
  int x = 0;
  for (int i = start; i < end; ++i) {
    const BYTE c = text[i];
    if (c == CR) {
      // A CR ends its line alone or with the LF after it.
      const bool pair = i + 1 < end && text[i + 1] == LF;
      if (reach) *reach = i + 1;
      return pair ? i + 2 : i + 1;
    }
    if (c == LF) {
      if (reach) *reach = i;
      return i + 1;
    }
    if (!m_bWordWrap) continue;
    const int width = CharWidth(c);
    // The first letter stays on the line however wide it is, and marks
    // (width 0) never start a line.
    if (width > 0 && i > start && x + width > m_nLineWidth) {
      if (reach) *reach = i;
      if (IsWordChar(c)) {
        int word = i;
        while (word > start && IsWordChar(text[word - 1])) --word;
        if (word > start) return word;
      }
      return i;
    }
    x += width;
  }
  if (reach) *reach = end;
  return -1;
}

void CCEditLines::Recount(const BYTE* text, int length) {
  m_aStarts.assign(1, 0);
  if (!text) return;
  for (int start = 0;;) {
    start = NextStart(text, length, start);
    if (start < 0) break;
    m_aStarts.push_back(start);
  }
}

void CCEditLines::Update(const BYTE* text, int length, int from, int removed, int inserted) {
  if (!text) {
    m_aStarts.assign(1, 0);
    return;
  }
  // The first line whose break can depend on the changed bytes: the line
  // holding the change, or an earlier one whose walk looked that far (a word
  // carried over, a CR whose LF follows).
  int line = LineOf(from);
  while (line > 0) {
    int reach = 0;
    NextStart(text, length, m_aStarts[line - 1], &reach);
    if (reach < from) break;
    --line;
  }
  const int delta = inserted - removed;
  const int changedEnd = from + inserted;  // new offsets from here are old bytes
  std::vector<int> fresh;
  size_t resume = m_aStarts.size();  // old index from which starts are kept
  for (int start = m_aStarts[line];;) {
    start = NextStart(text, length, start);
    if (start < 0) break;
    if (start >= changedEnd) {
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
