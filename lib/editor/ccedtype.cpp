// The text model's edits: typing with the joining of Persian-script
// letters, line ends and deletions made as the text reads, and the layout
// of the lines they touch laid out again as a load lays it out.
#include "lib/editor/ccedtext.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedordr.h"
#include "platform/portable/diag.h"

void CCEditText::SetKeyboardType(int type) {
  m_nKeyboardType = type;
  m_Joiner.LoadKeyboardMap(type);
}

void CCEditText::TypeChar(BYTE ch) {
  // A NUL would end the text early.
  if (!ch || (!m_pText && !AllocateFirstBlock())) return;
  const bool removes = ch == BACKSPACE || ch == DELETE_KEY;
  if (m_bScope && m_nTextLength > m_nScopeSize && !removes && ch != ESCAPE) return;
  const bool types = !removes && ch != TAB && ch != ESCAPE && !(ch == ENTER && m_bSingleLine);
  if (HasSelection() && !types) {
    // A key that types nothing removes the selection first; a deletion key
    // removes the selection only.
    DeleteSelection();
    if (removes) {
      m_nEvents |= EVENT_CHAR;
      return;
    }
  }
  FollowCaret();
  if (HasSelection()) {
    // A key over a selection takes its place in one edit: the letters
    // beside it join, or not, as the text that results reads.
    const int from = m_nSelFrom, to = std::min(m_nSelTo, m_nTextLength - 1);
    ClearSelection();
    TypeAsRead(ch, from, to - from, false);
  } else {
    TypeAsRead(ch, CaretReadingPlace(), 0, CaretInsideLamAlef());
  }
  FollowCaret();
  m_nEvents |= EVENT_CHAR;
}

void CCEditText::TypeAsRead(BYTE ch, int place, int over, bool inside) {
  if (ch == TAB || ch == ESCAPE || (ch == ENTER && m_bSingleLine)) {
    if (ch == ESCAPE) m_nEvents |= EVENT_ESCAPE;
    if (ch == ENTER) m_nEvents |= EVENT_ENTER;
    return;
  }
  const LineReading line = ReadingOfLine(place);
  switch (ch) {
    case ENTER: {
      const char ends[] = {(char)PARAGRAPH_MARK, (char)CR, (char)LF};
      const int count = m_bEndLineChar ? 3 : 2;
      if (EditAsRead(place, 0, over, std::string(ends + 3 - count, (size_t)count), &line, inside))
        m_chLastTyped = ENTER;
      return;
    }
    case BACKSPACE:
    case DELETE_KEY: {
      // One byte as read, or one line end (a CR LF pair together); inside
      // a lam-alef its lam (or the lam's last mark) or its alef.
      const bool back = ch == BACKSPACE;
      if (inside) {
        const BYTE taken = back ? CCEditJoiner::LAM : CCEditJoiner::ALEF;
        if (EditAsRead(place, back ? 1 : 0, back ? 0 : 1, std::string(), &line, true)) m_chLastTyped = taken;
        return;
      }
      const int at = back ? place - 1 : place;
      if (at < 0 || at >= m_nTextLength - 1) return;
      if (ReadAt(at, line) == CCEditJoiner::LAM_ALEF) {
        // Two letters in one byte: Backspace takes the alef and leaves the
        // lam, Delete takes the lam (and its marks) and leaves the alef.
        int marks = 0;
        while (!back && at + 1 + marks < line.hi && CCEditBytes::IsZeroWidth(ReadAt(at + 1 + marks, line))) ++marks;
        const BYTE left = back ? CCEditJoiner::LAM : CCEditJoiner::ALEF;
        if (EditAsRead(place, back ? 1 : 0, back ? 0 : 1 + marks, std::string(1, (char)left), &line, false,
                       back ? 1 : 0))
          m_chLastTyped = back ? CCEditJoiner::ALEF : CCEditJoiner::LAM;
        return;
      }
      int count = 1;
      if (back && At(at) == LF && At(at - 1) == CR) count = 2;
      if (!back && At(at) == CR && At(at + 1) == LF) count = 2;
      const BYTE taken = ReadAt(at, line);
      if (EditAsRead(place, back ? count : 0, back ? 0 : count, std::string(), &line)) m_chLastTyped = taken;
      return;
    }
    default: {
      const bool persianKey = m_nInputLanguage != INPUT_LATIN && !CCEditBytes::IsDigit(ch);
      const BYTE typed = persianKey && ch >= 32 ? m_Joiner.MapKey(ch) : ch;
      // A key the map leaves empty types nothing.
      if (!typed) {
        if (over) EditAsRead(place, 0, over, std::string(), &line);
        return;
      }
      // The letter goes in as it is typed: the edit gives it and its
      // neighbours their forms, and makes a lam and an alef that meet the
      // one lam-alef, the caret between them where the lam was typed.
      if (EditAsRead(place, 0, over, std::string(1, (char)typed), &line, inside)) m_chLastTyped = typed;
      return;
    }
  }
}

bool CCEditText::EditAsRead(int place, int before, int after, const std::string& inserted,
                            const LineReading* line, bool inside, int caretIn) {
  // The hard lines the edit touches, line ends it takes included. Inside a
  // lam-alef the edit takes at most its lam or its alef.
  int lo = 0, hi = 0, unused = 0;
  HardLineAround(place - (inside ? 0 : before), &lo, &unused);
  HardLineAround(place + (inside ? 0 : after), &unused, &hi);
  const int grows = (int)inserted.size() - before - after + (inside ? 1 : 0);
  if (grows > 0) {
    if (!EnsureCapacity(grows)) return false;
  }
  // The lines as read: their turned runs read backwards in place.
  std::string read;
  read.reserve((size_t)(hi - lo) + inserted.size() + 1);
  read.assign(m_pText + lo, (size_t)(hi - lo));
  const bool known = line && line->lo == lo && line->hi == hi;
  const LineReading found = known ? LineReading() : HardLineReading(lo, hi);
  for (const CCEditRunOrder::Span& run : (known ? *line : found).turned)
    std::reverse(read.begin() + (std::ptrdiff_t)run.first, read.begin() + (std::ptrdiff_t)run.second);
  if (inside && place < hi && (BYTE)read[(size_t)(place - lo)] == CCEditJoiner::LAM_ALEF) {
    // The two letters apart again, the lam's marks behind the lam, and the
    // edit made between them.
    size_t alef = (size_t)(place - lo);
    read[alef++] = (char)CCEditJoiner::LAM;
    while (alef < read.size() && CCEditBytes::IsZeroWidth((BYTE)read[alef])) ++alef;
    read.insert(alef, 1, (char)CCEditJoiner::ALEF);
    place = lo + (int)alef;
  }
  read.replace((size_t)(place - before - lo), (size_t)(before + after), inserted);
  int caret = place - before + (caretIn >= 0 ? std::min(caretIn, (int)inserted.size()) : (int)inserted.size());
  bool between = false;
  JoinLamAlef(&read, (size_t)(place - before - lo), inserted.size(), lo, &caret, &between);
  CCEditRunOrder::LayOut(&read, m_bLeftToRight);
  const int length = m_nTextLength;
  ReplaceLaidOut(lo, hi, read);
  if (m_nTextLength < length) EnsureCapacity(0);
  PlaceCaretAsRead(caret, between);
  return true;
}

void CCEditText::JoinLamAlef(std::string* read, size_t at, size_t count, int lo, int* caret, bool* inside) const {
  // Typing a lam and an alef gives the one lam-alef (the lam's marks after
  // it), and a document's reader joins them so: an edit that brings the two
  // side by side, as read, makes them the lam-alef too. Only round the
  // edit: elsewhere the text holds them joined already. A caret between
  // the two stays there, inside the lam-alef.
  auto isLam = [&](BYTE c) { return c == CCEditJoiner::LAM || m_Joiner.Reopened(c) == CCEditJoiner::LAM; };
  std::string& text = *read;
  size_t i = at > 4 ? at - 4 : 0;
  size_t end = std::min(text.size(), at + count + 4);
  for (; i < end; ++i) {
    if (!isLam((BYTE)text[i])) continue;
    size_t alef = i + 1;
    while (alef < text.size() && CCEditBytes::IsZeroWidth((BYTE)text[alef])) ++alef;
    if (alef >= text.size() || ((BYTE)text[alef] != CCEditJoiner::ALEF && (BYTE)text[alef] != CCEditJoiner::ALEF_2))
      continue;
    text[i] = (char)CCEditJoiner::LAM_ALEF;
    text.erase(alef, 1);
    if (lo + (int)alef == *caret) {
      *caret = lo + (int)i;
      *inside = true;
    } else if (lo + (int)alef < *caret) {
      --*caret;
    }
    if (end > 0) --end;
  }
}

void CCEditText::ReplaceLaidOut(int lo, int hi, const std::string& edited) {
  // Only the bytes between what the span keeps at its two ends change.
  const char* old = m_pText + lo;
  const size_t oldSize = (size_t)(hi - lo);
  size_t head = 0;
  while (head < oldSize && head < edited.size() && old[head] == edited[head]) ++head;
  size_t tail = 0;
  while (tail < oldSize - head && tail < edited.size() - head &&
         old[oldSize - 1 - tail] == edited[edited.size() - 1 - tail])
    ++tail;
  const int removed = (int)(oldSize - head - tail), count = (int)(edited.size() - head - tail);
  const int at = lo + (int)head;
  LinesChange change = SpliceBytes(at, removed, edited.data() + head, count);
  ReshapeAround(at, at + count, &change);
}

void CCEditText::LinesAround(int from, int to, int* lo, int* hi) const {
  int l = from;
  while (l > 0 && IsLineEndAt(l - 1)) --l;
  while (l > 0 && !IsLineEndAt(l - 1)) --l;
  int h = to;
  while (IsLineEndAt(h)) ++h;
  while (h < m_nTextLength - 1 && !IsLineEndAt(h)) ++h;
  *lo = l;
  *hi = h;
}

void CCEditText::SwapRunEdges(int from, int to) {
  int caret = m_Caret.nBufPtr;
  CCEditRunOrder::Span moved;
  const bool swapped =
      CCEditRunOrder::SwapRunEdges(m_pText, (size_t)from, (size_t)to, m_bLeftToRight, {&caret}, &moved);
  if (swapped) {
    // Only blanks and signs moved, which join nothing: the letters keep
    // their forms, but a wrapped line may break elsewhere.
    const int count = (int)(moved.second - moved.first);
    m_Lines.Update((const BYTE*)m_pText, m_nTextLength, (int)moved.first, count, count);
    KeepFirstVisibleLine();
  }
  if (caret == m_Caret.nBufPtr && !swapped) return;
  // The caret's place in the text is the same: no caret event.
  const int events = m_nEvents;
  PlaceCaret(caret);
  m_nEvents = events;
}

template <class Edit>
void CCEditText::InTypingLayout(int from, int to, Edit edit) {
  if (!m_pText) {
    edit();
    return;
  }
  int lo = 0, hi = 0;
  LinesAround(from, to, &lo, &hi);
  const int length = m_nTextLength, caret = m_Caret.nBufPtr;
  const TypingCaret kept = m_TypingCaret;
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  if (kept.shown == caret && kept.length == length) {
    SwapRunEdges(lo, hi);
    const int events = m_nEvents;
    PlaceCaret(kept.typing);
    m_nEvents = events;
  } else {
    SwapRunEdges(lo, hi);
  }
  edit();
  if (!m_pText) return;
  int after = hi + (m_nTextLength - length);
  // A letter typed past a run that goes on over line ends went in behind
  // the lines, and joined no run there.
  if (m_Caret.nBufPtr > after) after = hi;
  const int typing = m_Caret.nBufPtr;
  SwapRunEdges(lo, std::min(after, m_nTextLength - 1));
  m_TypingCaret = {m_Caret.nBufPtr, typing, m_nTextLength};
}

int CCEditText::NearestUnmarked(int offset, int step) const {
  while (offset >= 0 && offset < m_nTextLength - 1 && CCEditBytes::IsZeroWidth(At(offset))) offset += step;
  return offset >= 0 && offset < m_nTextLength - 1 ? offset : -1;
}

void CCEditText::ReshapeAround(int from, int to, LinesChange* pending) {
  if (!m_pText) {
    if (pending) MendLines(*pending);
    return;
  }
  // One letter out on each side: its neighbour changed, and with it
  // whether it joins on or is joined.
  const int before = from > 0 ? NearestUnmarked(from - 1, -1) : -1;
  const int after = NearestUnmarked(to, 1);
  const int lo = before >= 0 ? before : std::max(0, from);
  const int hi = after >= 0 ? after + 1 : std::min(to, m_nTextLength - 1);
  if (lo < hi) Reshape(lo, hi);
  if (!pending) {
    if (m_nDirtyLo >= 0) Splice(m_nDirtyLo, 0, nullptr, 0);
    return;
  }
  // The splice and the letters re-formed beside it, in the text as it is
  // now: bytes behind the splice stood inserted - removed bytes earlier.
  LinesChange& change = *pending;
  if (m_nDirtyLo >= 0) {
    if (change.from < 0) {
      change.from = m_nDirtyLo;
      change.removed = change.inserted = m_nDirtyHi - m_nDirtyLo;
    } else {
      const int lo = std::min(change.from, m_nDirtyLo);
      int oldHi = change.from + change.removed, newHi = change.from + change.inserted;
      if (m_nDirtyHi > newHi) {
        oldHi += m_nDirtyHi - newHi;
        newHi = m_nDirtyHi;
      }
      change.from = lo;
      change.removed = oldHi - lo;
      change.inserted = newHi - lo;
    }
    m_nDirtyLo = m_nDirtyHi = -1;
  }
  MendLines(change);
}

void CCEditText::Reshape(int lo, int hi) {
  // Left to right only the Persian input types letters, and it leaves them
  // in the order they show: their reading order runs backwards through the
  // buffer also while the Latin input types a word beside them.
  const int step = m_bLeftToRight ? -1 : 1;
  const int first = step > 0 ? lo : hi - 1;
  int last = step > 0 ? hi - 1 : lo;
  for (int i = first;; i += step) {
    const BYTE c = At(i);
    bool changed = false;
    if (!CCEditBytes::IsZeroWidth(c)) {
      const int previous = NearestUnmarked(i - step, -step);
      const int next = NearestUnmarked(i + step, step);
      const bool joinedBefore = previous >= 0 && m_Joiner.JoinsNext(At(previous));
      const bool joinsNext = next >= 0 && m_Joiner.TakesJoin(At(next));
      const BYTE shaped = m_Joiner.Shaped(c, joinedBefore, joinsNext);
      changed = shaped != c;
      WriteByte(i, shaped);
    }
    if (i == last) {
      // A letter that now joins the next one, or no longer does, changes
      // that letter's form in turn, as a load shapes the whole word.
      const int beyond = changed ? NearestUnmarked(i + step, step) : -1;
      if (beyond < 0) break;
      last = beyond;
    }
  }
}

void CCEditText::ReadingWindow(int from, int to, int* lo, int* hi) const {
  int lineLo = 0, lineHi = 0;
  LinesAround(from, to, &lineLo, &lineHi);
  // A byte no run holds (right to left a Persian letter or mark, left to
  // right a Latin letter or digit, or a line end) ends the runs before it
  // and starts none: what lies beyond it keeps its layout.
  auto breaksRuns = [&](int at) {
    const BYTE c = At(at);
    return m_bLeftToRight ? !CCEditBytes::IsPersianRunByte(c) : !CCEditBytes::IsLatinRunByte(c);
  };
  int before = from - 1;
  while (before >= lineLo && !breaksRuns(before)) --before;
  *lo = before >= lineLo ? before : lineLo;
  int after = to;
  while (after < lineHi && !breaksRuns(after)) ++after;
  *hi = after < lineHi ? after + 1 : lineHi;
}

void CCEditText::EditInReadingOrder(std::vector<CCEditRunOrder::Piece> pieces) {
  // Each piece changes the layout of its own window only; pieces whose
  // windows overlap are made together.
  struct Window {
    int lo, hi;
    std::vector<CCEditRunOrder::Piece> pieces;
  };
  std::vector<Window> windows;
  for (CCEditRunOrder::Piece& piece : pieces) {
    Window window;
    ReadingWindow((int)piece.start, (int)std::max(piece.start, piece.end), &window.lo, &window.hi);
    window.pieces.push_back(std::move(piece));
    windows.push_back(std::move(window));
  }
  std::sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.lo < b.lo; });
  std::vector<Window> merged;
  for (Window& window : windows) {
    if (!merged.empty() && window.lo < merged.back().hi) {
      merged.back().hi = std::max(merged.back().hi, window.hi);
      for (CCEditRunOrder::Piece& piece : window.pieces) merged.back().pieces.push_back(std::move(piece));
    } else {
      merged.push_back(std::move(window));
    }
  }
  // From the last window back, so that the offsets of those before stay.
  for (auto window = merged.rbegin(); window != merged.rend(); ++window) {
    const int lo = window->lo, hi = window->hi;
    std::string shown(m_pText + lo, (size_t)(hi - lo));
    for (CCEditRunOrder::Piece& piece : window->pieces) {
      piece.start -= (size_t)lo;
      piece.end -= (size_t)lo;
    }
    if (window->pieces.size() == 1 && window->pieces[0].end > window->pieces[0].start) {
      // The whole lines a lone piece takes go as they are: no other line
      // reads them, and a text of many lines is not walked for them.
      CCEditRunOrder::Piece& piece = window->pieces[0];
      auto lineEnd = [&](size_t at) { return shown[at] == '\r' || shown[at] == '\n'; };
      size_t first = piece.start;
      while (first < piece.end && !lineEnd(first)) ++first;
      while (first < piece.end && lineEnd(first)) ++first;
      size_t last = piece.end;
      while (last > first && !lineEnd(last - 1)) --last;
      if (first < last) {
        shown.erase(first, last - first);
        piece.end -= last - first;
      }
    }
    ReplaceLaidOut(lo, hi, CCEditRunOrder::EditedInReadingOrder(shown, window->pieces, m_bLeftToRight));
  }
}

bool CCEditText::InsertBytes(const char* bytes, int count) {
  if (!m_pText && !AllocateFirstBlock()) return false;
  if (m_bScope && (long long)m_nScopeSize < (long long)count + m_nTextLength) {
    count = m_nScopeSize - m_nTextLength - 1;
    // The cut keeps a CR LF together.
    if (count > 0 && bytes[count - 1] == (char)CR && bytes[count] == (char)LF) --count;
  }
  if (count < 1 || !EnsureCapacity(count)) return false;
  const int caret = m_Caret.nBufPtr;
  Splice(caret, 0, bytes, count);
  // The inserted text's own letters keep their forms; those at its two
  // ends meet new neighbours.
  ReshapeAround(caret, caret);
  ReshapeAround(caret + count, caret + count);
  ClearSelection();
  PlaceCaret(caret + count);
  FollowCaret();
  return true;
}

int CCEditText::InsertText(const char* text, int reverseLines) {
  if (!text || !*text) return 0;
  std::string copy(text);
  if (copy.size() > (size_t)MAX_TEXT_LENGTH) {
    REPORT_ERROR("Editor Error : The text to insert is too large");
    return 0;
  }
  if (reverseLines && !ReverseLines(&copy[0], m_bEndLineChar)) return 0;
  // The text comes laid out as shown; it goes in as typing lays it out.
  CCEditRunOrder::Span moved;
  CCEditRunOrder::SwapRunEdges(&copy[0], 0, copy.size(), m_bLeftToRight, {}, &moved);
  bool inserted = false;
  InTypingLayout(m_Caret.nBufPtr, m_Caret.nBufPtr,
                 [&] { inserted = InsertBytes(copy.data(), (int)copy.size()); });
  return inserted ? 1 : 0;
}

int CCEditText::ReverseLines(char* text, int endLineChar) {
  if (!text || !*text) return 0;
  if (!endLineChar) return CCEditBuffer::ReverseLines(text);
  char* line = text;
  for (;;) {
    char* end = std::strstr(line, "\xB1\r\n");
    if (!end) {
      std::reverse(line, line + std::strlen(line));
      break;
    }
    std::reverse(line, end);
    line = end + 3;
  }
  return 1;
}
