// The text model's selection, a stretch of the text as read, and what
// works on it: the clipboard's text, drags of it, finding and replacing.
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

int CCEditText::DeleteSelection() {
  if (!m_pText || !HasSelection()) return 0;
  const int from = m_nSelFrom, to = std::min(m_nSelTo, m_nTextLength - 1);
  ClearSelection();
  // The stretch goes as read; what stood on its two sides meets and is laid
  // out, and shaped, as typing it so would lay it out.
  EditAsRead(from, 0, to - from, std::string());
  FollowCaret();
  return 1;
}

int CCEditText::GetSelText(char* buffer, int size) const {
  if (!m_pText || !HasSelection()) return 0;
  int start = 0, end = 0;
  KeptSpanOf(m_nSelFrom, m_nSelTo, &start, &end);
  const int length = m_nSelTo - m_nSelFrom;
  if (!buffer || size <= length) return length + 1;
  if (end - start == length) {
    std::memcpy(buffer, m_pText + start, (size_t)length);
  } else {
    // Beside a run the stretch leaves bytes out of the span that holds it.
    int copied = 0;
    for (int at = start; at < end; ++at) {
      const int place = ReadingPlaceOf(at);
      if (place >= m_nSelFrom && place < m_nSelTo && copied < length) buffer[copied++] = m_pText[at];
    }
  }
  buffer[length] = '\0';
  return length + 1;
}

std::string CCEditText::SelectedAsRead() const {
  return HasSelection() ? ReadStretch(m_nSelFrom, m_nSelTo) : std::string();
}

std::string CCEditText::CopiedText() const {
  std::string copied = SelectedAsRead();
  if (!copied.empty()) CCEditBuffer::TurnForClipboard(&copied[0], copied.size(), m_bLeftToRight);
  return copied;
}

int CCEditText::PasteCopied(const std::string& copied) {
  if (!m_pText && !AllocateFirstBlock()) return 0;
  // Up to a NUL, which would end the text early.
  std::string read(copied.c_str());
  if (read.empty()) return 0;
  if (read.size() > (size_t)MAX_TEXT_LENGTH) {
    REPORT_ERROR("Editor Error : The text to insert is too large");
    return 0;
  }
  CCEditBuffer::TurnForClipboard(&read[0], read.size(), m_bLeftToRight);
  // Over a selection the paste takes its place in one edit.
  const bool over = HasSelection();
  const int from = over ? m_nSelFrom : CaretReadingPlace();
  const int replaced = over ? std::min(m_nSelTo, m_nTextLength - 1) - from : 0;
  const bool inside = !over && CaretInsideLamAlef();
  int count = (int)read.size();
  const int lengthLeft = m_nTextLength - replaced;
  if (m_bScope && (long long)m_nScopeSize < (long long)count + lengthLeft) {
    count = m_nScopeSize - lengthLeft - 1;
    // The cut keeps a CR LF together.
    if (count > 0 && read[(size_t)count - 1] == (char)CR && read[(size_t)count] == (char)LF) --count;
  }
  if (count < 1) {
    // No room for any of it: the selection goes, as a deletion would.
    if (over) DeleteSelection();
    return 0;
  }
  read.resize((size_t)count);
  if (!EditAsRead(from, 0, replaced, read, nullptr, inside)) return 0;
  ClearSelection();
  // The caret stands behind the paste as a move leaves it.
  m_chLastTyped = 0;
  FollowCaret();
  return 1;
}

void CCEditText::SelectAll() {
  EndTyping();
  PlaceCaret(0);
  FollowCaret();
  ClearSelection();
  if (m_nTextLength > 1) SelectAsRead(m_nTextLength - 1, 0);
}

void CCEditText::SelectAsRead(int anchor, int caret) {
  ClearSelection();
  if (!m_pText) return;
  const int last = m_nTextLength - 1;
  anchor = std::max(0, std::min(anchor, last));
  caret = std::max(0, std::min(caret, last));
  if (anchor == caret) return;
  // A line end is selected whole: an end between its CR and LF takes both.
  auto splitsLineEnd = [&](int place) { return place > 0 && At(place - 1) == CR && At(place) == LF; };
  int from = std::min(anchor, caret), to = std::max(anchor, caret);
  if (splitsLineEnd(from)) --from;
  if (splitsLineEnd(to)) ++to;
  m_nSelFrom = from;
  m_nSelTo = to;
  m_nSelAnchor = anchor < caret ? from : to;
}

std::vector<int> CCEditText::PlacesAtEdge(int line, int letter) const {
  std::vector<int> places;
  if (!m_pText || line < 0 || line >= GetLineCount()) return places;
  std::vector<char> turned;
  const std::vector<int> shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
  const int count = (int)shown.size();
  letter = std::max(0, std::min(letter, count));
  int lo = 0, hi = 0;
  HardLineAround(shown.empty() ? std::max(0, m_Lines.GetStart(line)) : shown.front(), &lo, &hi);
  const LineReading reading = HardLineReading(lo, hi);
  auto placeOf = [&](int at) { return lo + (int)reading.Order((size_t)(at - lo)); };
  // Behind the letter drawn before the edge as it reads (in front of it
  // where it reads against the line), and in front of the one drawn after
  // it (behind it where it reads against the line); a hard line's own
  // start and end at its far edges.
  if (letter > 0) places.push_back(placeOf(shown[(size_t)letter - 1]) + (turned[(size_t)letter - 1] ? 0 : 1));
  if (letter < count) places.push_back(placeOf(shown[(size_t)letter]) + (turned[(size_t)letter] ? 1 : 0));
  if (letter == count && (line + 1 >= GetLineCount() || StartsHardLine(line + 1))) places.push_back(hi);
  if (letter == 0 && StartsHardLine(line)) places.push_back(lo);
  // Where the wrap broke a line: the place between the two lines' text as
  // read, which the far end of the one and the start of the other both
  // stand for, whatever letters are drawn beside them.
  if (letter == count && line + 1 < GetLineCount() && !StartsHardLine(line + 1))
    places.push_back(m_Lines.GetStart(line + 1));
  if (letter == 0 && !StartsHardLine(line)) places.push_back(m_Lines.GetStart(line));
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

int CCEditText::PlaceOfShown(int line, int letter) const {
  const std::vector<int> shown = ShownLine(line);
  if (letter < 0 || letter >= (int)shown.size()) return -1;
  return ReadingPlaceOf(shown[(size_t)letter]);
}

CCEditText::SelectionEnd CCEditText::CaretAsSelectionEnd() const {
  SelectionEnd end;
  if (!m_pText) return end;
  end.line = m_Caret.nLineNo;
  end.letter = m_Caret.nLetterNo;
  if (CaretInsideLamAlef()) {
    // Between the two letters of one glyph: the selection takes the glyph
    // whole, from the edge on the far side of where the caret goes.
    const int lamAlef = CaretReadingPlace();
    int behind = lamAlef + 1;
    const LineReading line = ReadingOfLine(lamAlef);
    while (behind < line.hi && CCEditBytes::IsZeroWidth(ReadAt(behind, line))) ++behind;
    end.places = {lamAlef, behind};
    end.lamAlef = lamAlef;
    end.edits = m_nEdits;
    end.width = m_Lines.GetLineWidth();
    return end;
  }
  end.places = PlacesAtEdge(end.line, end.letter);
  // The caret's own place first: where nothing tells otherwise, the
  // selection ends where the next key would go.
  const int own = CaretReadingPlace();
  end.places.erase(std::remove(end.places.begin(), end.places.end(), own), end.places.end());
  end.places.insert(end.places.begin(), own);
  end.edits = m_nEdits;
  end.width = m_Lines.GetLineWidth();
  return end;
}

bool CCEditText::CaretTouchesSelection() const {
  if (!HasSelection()) return false;
  for (int place : CaretAsSelectionEnd().places)
    if (place >= m_nSelFrom && place <= m_nSelTo) return true;
  return false;
}

bool CCEditText::SelectedLetterAt(int line, int x) const {
  const int letter = LetterAtX(line, x);
  if (letter < 0 || !HasSelection()) return false;
  const std::vector<char> selected = SelectedAmong(ShownLine(line));
  return letter < (int)selected.size() && selected[(size_t)letter];
}

bool CCEditText::PressBeginsDrag(int line, int x) const {
  if (!HasSelection() || (m_nSelFrom <= 0 && m_nSelTo >= m_nTextLength - 1)) return false;
  return SelectedLetterAt(line, x) || CaretTouchesSelection();
}

CCEditText::SelectionEnd CCEditText::SelectionAnchorEnd() const {
  if (!HasSelection()) return CaretAsSelectionEnd();
  if (!m_SelAnchorEnd.places.empty()) return m_SelAnchorEnd;
  SelectionEnd end;
  end.places.push_back(m_nSelAnchor);
  return end;
}

bool CCEditText::PassedBetween(const SelectionEnd& a, const SelectionEnd& b, int* lowest, int* highest) const {
  *lowest = INT_MAX;
  *highest = -1;
  if (!EdgeHolds(a) || !EdgeHolds(b)) return false;
  // The two edges in the order the lines are drawn: line by line, each
  // from its start.
  const bool inOrder = a.line < b.line || (a.line == b.line && a.letter <= b.letter);
  const SelectionEnd& first = inOrder ? a : b;
  const SelectionEnd& last = inOrder ? b : a;
  // The lines' letters lie in the order read, each line's after the last
  // line's: between the first and the last line the lowest place is on the
  // line after the first, the highest on the line before the last.
  auto take = [&](int line, int from, int to) {
    if (line < 0 || line >= GetLineCount()) return;
    const std::vector<int> shown = ShownLine(line);
    to = std::min(to, (int)shown.size());
    if (from >= to) return;
    int lo = 0, hi = 0;
    HardLineAround(shown.front(), &lo, &hi);
    const LineReading reading = HardLineReading(lo, hi);
    for (int k = std::max(0, from); k < to; ++k) {
      const int place = lo + (int)reading.Order((size_t)(shown[(size_t)k] - lo));
      *lowest = std::min(*lowest, place);
      *highest = std::max(*highest, place);
    }
  };
  if (first.line == last.line) {
    take(first.line, first.letter, last.letter);
  } else {
    take(first.line, first.letter, INT_MAX);
    take(last.line, 0, last.letter);
    if (last.line - first.line > 1) {
      take(first.line + 1, 0, INT_MAX);
      take(last.line - 1, 0, INT_MAX);
    }
  }
  return true;
}

void CCEditText::SelectFrom(const SelectionEnd& anchor, bool ownPlace) {
  if (!m_pText || anchor.places.empty()) {
    ClearSelection();
    return;
  }
  SelectionEnd caret = CaretAsSelectionEnd();
  if (ownPlace) caret.places.resize(1);
  // The letters drawn between the two edges are those the caret passed
  // over since the selection began; only their lowest and highest places
  // as read matter to a stretch. An end inside a lam-alef takes the
  // lam-alef whole, to the last of its places.
  int lowest = INT_MAX, highest = -1;
  PassedBetween(anchor, caret, &lowest, &highest);
  const SelectionEnd* const ends[] = {&anchor, &caret};
  for (const SelectionEnd* end : ends) {
    if (end->lamAlef < 0) continue;
    lowest = std::min(lowest, end->lamAlef);
    highest = std::max({highest, end->lamAlef, end->places.back() - 1});
  }
  // Of the places each end stands for, the two whose stretch holds every
  // letter passed over, the shortest (ending at the caret's own place
  // where two are as short).
  long long bestMissed = -1, bestSize = 0;
  int bestFrom = -1, bestTo = -1, bestAnchor = -1;
  bool bestOwn = false;
  for (int a : anchor.places) {
    for (size_t c = 0; c < caret.places.size(); ++c) {
      const int from = std::min(a, caret.places[c]), to = std::max(a, caret.places[c]);
      const long long missed =
          highest < 0 ? 0 : std::max(0LL, (long long)from - lowest) + std::max(0LL, (long long)highest + 1 - to);
      const long long size = to - from;
      const bool own = c == 0;
      if (bestMissed < 0 || missed < bestMissed || (missed == bestMissed && size < bestSize) ||
          (missed == bestMissed && size == bestSize && own && !bestOwn)) {
        bestMissed = missed;
        bestSize = size;
        bestFrom = from;
        bestTo = to;
        bestOwn = own;
        bestAnchor = a;
      }
    }
  }
  // Where no two hold them all (beside runs against the line's direction
  // the letters drawn between two edges may read far apart), the shortest
  // stretch from a place the anchor stands for that holds every letter
  // passed: a selection never leaves out what the caret went over. Home
  // and End keep to the caret's own place, the line's first or last as read.
  bool anchorAtFrom = bestAnchor == bestFrom;
  if (bestMissed > 0 && !ownPlace) {
    bestSize = -1;
    for (int a : anchor.places) {
      const int from = std::min(a, lowest), to = std::max(a, highest + 1);
      if (bestSize < 0 || to - from < bestSize) {
        bestSize = to - from;
        bestFrom = from;
        bestTo = to;
        // The anchor inside the letters passed: the end nearer to it.
        anchorAtFrom = a - from <= to - a;
      }
    }
  }
  if (anchorAtFrom)
    SelectAsRead(bestFrom, bestTo);
  else
    SelectAsRead(bestTo, bestFrom);
  if (HasSelection()) m_SelAnchorEnd = anchor;
}

void CCEditText::SetSelection(int start, int end) {
  if (end < start) std::swap(start, end);
  start = std::max(0, start);
  end = std::min(end, m_nTextLength - 1);
  if (!m_pText || start >= end) {
    ClearSelection();
    return;
  }
  int from = 0, to = 0;
  ReadSpanOf(start, end, &from, &to);
  SelectAsRead(from, to);
}

void CCEditText::SelectWordAt(int line, int x) {
  EndTyping();
  ClearSelection();
  if (!m_pText || line < 0 || line >= GetLineCount()) return;
  const int letter = LetterAtX(line, x);
  const int offset = letter >= 0 ? ShownLine(line)[(size_t)letter] : -1;
  auto isBreak = [](BYTE c) { return c == ' ' || c == CR || c == LF || c == 0; };
  if (offset < 0 || isBreak(At(offset))) {
    MoveCaretTo(LineStart(line));
    CaretFromX(x);
    return;
  }
  // The word as it reads, wherever its letters lie: a Latin word in a
  // right-to-left line reads from its left end.
  int lo = 0, hi = 0;
  HardLineAround(offset, &lo, &hi);
  const LineReading reading = HardLineReading(lo, hi);
  auto readAt = [&](int place) { return At(lo + (int)reading.Order((size_t)(place - lo))); };
  const int place = lo + (int)reading.Order((size_t)(offset - lo));
  int from = place, to = place + 1;
  while (from > lo && !isBreak(readAt(from - 1))) --from;
  while (to < hi && !isBreak(readAt(to))) ++to;
  PlaceCaretAsRead(to);
  m_chLastTyped = 0;
  SelectAsRead(from, to);
}

int CCEditText::MoveSelectionAsRead(int drop) {
  if (!m_pText || !HasSelection()) return 0;
  const int from = m_nSelFrom, to = std::min(m_nSelTo, m_nTextLength - 1);
  if (drop < 0 || drop > m_nTextLength - 1 || (drop >= from && drop <= to)) return 0;
  // The stretch and what lies between it and the drop trade places as
  // read: the text keeps its length, so the block never has to grow.
  const int lo = std::min(from, drop), hi = std::max(to, drop);
  const std::string span = ReadStretch(lo, hi);
  const std::string moved = span.substr((size_t)(from - lo), (size_t)(to - from));
  std::string rest = span;
  rest.erase((size_t)(from - lo), (size_t)(to - from));
  ClearSelection();
  // The caret behind the moved text, which is placed as SetSel places it:
  // nothing is typed there yet.
  EditAsRead(lo, 0, hi - lo, drop < from ? moved + rest : rest + moved, nullptr, false,
             drop < from ? (int)moved.size() : -1);
  m_chLastTyped = 0;
  FollowCaret();
  return 1;
}

int CCEditText::DropSelectionAtCaret() {
  if (!HasSelection()) return 0;
  // MoveSelectionAsRead leaves the text as it is for a place within the
  // selection or at its ends.
  return MoveSelectionAsRead(CaretReadingPlace());
}

int CCEditText::DropSelectionAt(int line, int x) {
  if (SelectedLetterAt(line, x)) return 0;
  return DropSelectionAtCaret();
}

int CCEditText::MoveText(int start, int end, int drop) {
  if (!m_pText || start < 0 || end <= start || end > m_nTextLength - 1 || drop < 0 || drop > m_nTextLength - 1 ||
      (drop >= start && drop <= end))
    return 0;
  int from = 0, to = 0;
  ReadSpanOf(start, end, &from, &to);
  SelectAsRead(from, to);
  // The boundary in front of the byte kept at drop: between two bytes of a
  // run turned against the line, behind the one kept first as read; else
  // in front of the byte at drop as read (at the text's end, the end).
  int place = drop < m_nTextLength - 1 ? ReadingPlaceOf(drop) : drop;
  if (drop > 0 && drop < m_nTextLength - 1 && !IsLineEndAt(drop - 1) && !IsLineEndAt(drop) &&
      ReadingPlaceOf(drop - 1) == place + 1)
    place = place + 1;
  if (MoveSelectionAsRead(place)) return 1;
  ClearSelection();
  return 0;
}

void CCEditText::SetSel(int start, int end) {
  if (!m_pText || start < 0 || end < start || end > m_nTextLength - 1) return;
  EndTyping();
  const int oldLine = m_Caret.nLineNo;
  PlaceCaret(start);
  SetFirstVisibleLine(m_nFirstVisible + m_Caret.nLineNo - oldLine);
  // The caret stands where the arrow keys would have put it, and the next
  // letter goes in there: the byte typed last, which may send a letter
  // past the run it began, was typed elsewhere.
  m_chLastTyped = 0;
  int from = 0, to = 0;
  ClearSelection();
  if (start == end) return;
  ReadSpanOf(start, end, &from, &to);
  // Shift and a key go on from the caret's end.
  SelectAsRead(to, from);
}

int CCEditText::GetSelStart() const {
  if (!HasSelection()) return -1;
  int start = 0, end = 0;
  KeptSpanOf(m_nSelFrom, m_nSelTo, &start, &end);
  return start;
}

int CCEditText::GetSelEnd() const {
  if (!HasSelection()) return -1;
  int start = 0, end = 0;
  KeptSpanOf(m_nSelFrom, m_nSelTo, &start, &end);
  return end;
}

std::string CCEditText::ReadStretch(int from, int to) const {
  from = std::max(0, from);
  to = std::min(to, m_nTextLength - 1);
  if (!m_pText || from >= to) return std::string();
  int lo = from;
  while (lo > 0 && !IsLineEndAt(lo - 1)) --lo;
  int hi = to;
  if (!IsLineEndAt(hi - 1))
    while (hi < m_nTextLength - 1 && !IsLineEndAt(hi)) ++hi;
  // The lines as read: their turned runs read backwards in place.
  std::string read(m_pText + lo, (size_t)(hi - lo));
  for (const CCEditRunOrder::Span& run : HardLineReading(lo, hi).turned)
    std::reverse(read.begin() + (std::ptrdiff_t)run.first, read.begin() + (std::ptrdiff_t)run.second);
  return read.substr((size_t)(from - lo), (size_t)(to - from));
}

void CCEditText::KeptSpanOf(int from, int to, int* start, int* end) const {
  *start = from;
  *end = to;
  if (!m_pText || from >= to) return;
  // Whole lines between the stretch's two ends are the same bytes kept and
  // read; only its first and last hard lines may lie otherwise.
  auto placeIn = [](int lo, int at, const LineReading& reading) { return lo + (int)reading.Order((size_t)(at - lo)); };
  int lo = 0, hi = 0;
  if (!IsLineEndAt(from)) {
    HardLineAround(from, &lo, &hi);
    const LineReading reading = HardLineReading(lo, hi);
    for (int at = lo; at < hi; ++at) {
      const int place = placeIn(lo, at, reading);
      if (place >= from && place < to) {
        *start = at;
        break;
      }
    }
  }
  if (!IsLineEndAt(to - 1)) {
    HardLineAround(to - 1, &lo, &hi);
    const LineReading reading = HardLineReading(lo, hi);
    for (int at = hi - 1; at >= lo; --at) {
      const int place = placeIn(lo, at, reading);
      if (place >= from && place < to) {
        *end = at + 1;
        break;
      }
    }
  }
}

void CCEditText::ReadSpanOf(int start, int end, int* from, int* to) const {
  *from = start;
  *to = end;
  if (!m_pText || start >= end) return;
  // Line ends are read where they are kept; the places of a hard line's
  // other bytes are those of its own bytes.
  int lo = 0, hi = 0;
  if (!IsLineEndAt(start)) {
    HardLineAround(start, &lo, &hi);
    const LineReading reading = HardLineReading(lo, hi);
    *from = INT_MAX;
    for (int at = start; at < std::min(end, hi); ++at)
      *from = std::min(*from, lo + (int)reading.Order((size_t)(at - lo)));
    if (end > hi) *from = std::min(*from, hi);
  }
  if (!IsLineEndAt(end - 1)) {
    HardLineAround(end - 1, &lo, &hi);
    const LineReading reading = HardLineReading(lo, hi);
    *to = -1;
    for (int at = std::max(start, lo); at < end; ++at)
      *to = std::max(*to, lo + (int)reading.Order((size_t)(at - lo)) + 1);
    if (start < lo) *to = std::max(*to, lo);
  }
}

bool CCEditText::ReadsTogether(int start, int end) const {
  if (!m_pText || start >= end) return true;
  // The places of a hard line are its own bytes' places, and hard lines
  // lie apart in the order read: the bytes read together exactly where
  // their places make one stretch as long as they are.
  LineReading line;
  bool known = false;
  int lowest = INT_MAX, highest = -1;
  for (int at = start; at < end; ++at) {
    int place = at;
    if (!IsLineEndAt(at)) {
      if (!known || at < line.lo || at >= line.hi) {
        int lo = 0, hi = 0;
        HardLineAround(at, &lo, &hi);
        line = HardLineReading(lo, hi);
        known = true;
      }
      place = line.lo + (int)line.Order((size_t)(at - line.lo));
    }
    lowest = std::min(lowest, place);
    highest = std::max(highest, place);
  }
  return highest - lowest + 1 == end - start;
}

std::vector<char> CCEditText::SelectedAmong(const std::vector<int>& shown) const {
  std::vector<char> selected(shown.size(), 0);
  if (!m_pText || !HasSelection() || shown.empty()) return selected;
  int lo = 0, hi = 0;
  HardLineAround(shown.front(), &lo, &hi);
  if (m_nSelFrom <= lo && m_nSelTo >= hi) {
    std::fill(selected.begin(), selected.end(), 1);
    return selected;
  }
  if (m_nSelTo <= lo || m_nSelFrom >= hi) return selected;
  if (m_nSelReadingEdit != m_nEdits || m_SelReading.lo != lo || m_SelReading.hi != hi) {
    m_SelReading = HardLineReading(lo, hi);
    m_nSelReadingEdit = m_nEdits;
  }
  for (size_t k = 0; k < shown.size(); ++k) {
    const int at = shown[k];
    const int place = at >= lo && at < hi ? lo + (int)m_SelReading.Order((size_t)(at - lo)) : at;
    selected[k] = place >= m_nSelFrom && place < m_nSelTo;
  }
  return selected;
}

int CCEditText::FindText(const char* text, int wrap) {
  if (!text || !*text || !m_pText) return 0;
  const char* begin = m_pText;
  const char* end = m_pText + m_nTextLength - 1;
  const size_t length = std::strlen(text);
  // On behind the last find where the caret stands as it left it (or as a
  // new size of the window drew it since): the caret cannot stand between
  // a CR and its LF, so a CR found alone would be found again, and a caret
  // drawn anew beside a run may name a byte past the next occurrence.
  int from = m_Caret.nBufPtr;
  if (FoundHolds()) from = std::min(m_Found.end, m_nTextLength - 1);
  const char* found = std::search(begin + from, end, text, text + length);
  if (found == end && wrap) found = std::search(begin, end, text, text + length);
  if (found == end) return 0;
  const int row = m_Caret.nLineNo - m_nFirstVisible;
  const int start = (int)(found - begin);
  PlaceCaret(start + (int)length);
  m_chLastTyped = 0;
  SetSelection(start, start + (int)length);
  m_Found = {start + (int)length, m_Caret.nBufPtr, m_Caret.nLineNo, m_Caret.nLetterNo, m_nEdits};
  const int line = m_Caret.nLineNo;
  // A found string out of view comes into it at the caret's old row.
  if (line < m_nFirstVisible || (m_nVisibleLines > 0 && line >= m_nFirstVisible + m_nVisibleLines))
    SetFirstVisibleLine(std::max(0, line - row));
  return 1;
}

CCEditRunOrder::Piece CCEditText::ReplacementPiece(int start, int end, const std::string& replacement,
                                                   int base) const {
  CCEditRunOrder::Piece piece;
  piece.start = (size_t)(start - base);
  piece.end = (size_t)(end - base);
  piece.inserted = replacement;
  if (replacement.compare(0, std::string::npos, m_pText + start, (size_t)(end - start)) == 0) {
    // The found text by itself goes back as it read: inside a run against
    // the line's direction it may read otherwise than it does alone (a
    // blank beside a number of a Latin run).
    int from = 0, to = 0;
    ReadSpanOf(start, end, &from, &to);
    piece.inserted = ReadStretch(from, to);
    piece.insertedRead = true;
  }
  return piece;
}

int CCEditText::Replace(const char* find, const char* replacement) {
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  if (!find || !m_pText || !HasSelection()) return 0;
  const int findLength = (int)std::strlen(find);
  // The selection must be the found bytes: one piece of the text as kept.
  const int selStart = GetSelStart();
  if (GetSelEnd() - selStart != findLength || m_nSelTo - m_nSelFrom != findLength ||
      std::memcmp(m_pText + selStart, find, (size_t)findLength) != 0)
    return 0;
  if (!replacement) replacement = "";
  const size_t newLength = std::strlen(replacement);
  if (newLength > (size_t)MAX_TEXT_LENGTH) return 0;
  const int difference = (int)newLength - findLength;
  // Room is asked before the change only for growth; a shorter text
  // shrinks its block once changed.
  if (difference > 0 && !EnsureCapacity(difference)) return 0;
  const int start = selStart;
  const int caret = m_Caret.nBufPtr;
  const int row = m_Caret.nLineNo - m_nFirstVisible;
  ClearSelection();
  // The replacement takes the found text's place in the order the line
  // reads: what it sits beside there decides how the line lies.
  EditInReadingOrder({ReplacementPiece(start, start + findLength, replacement, 0)});
  if (difference < 0) EnsureCapacity(0);
  PlaceCaret(caret > start ? std::max(start, caret + difference) : caret);
  m_chLastTyped = 0;
  const int line = m_Caret.nLineNo;
  if (line < m_nFirstVisible || (m_nVisibleLines > 0 && line >= m_nFirstVisible + m_nVisibleLines))
    SetFirstVisibleLine(std::max(0, line - row));
  return 1;
}

int CCEditText::ReplaceAll(const char* find, const char* replacement) {
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  if (!find || !*find || !m_pText) return 0;
  if (!replacement) replacement = "";
  const std::string findText(find), newText(replacement);
  const std::string old(m_pText, (size_t)m_nTextLength - 1);
  // Only what reads as the found text is replaced, as Replace takes only a
  // selection that is the found bytes: where the bytes cross the edge of a
  // run against the line's direction they read as other text, and an edit
  // of them would scramble what lies round them.
  const size_t findLength = findText.size();
  std::vector<size_t> found;
  for (size_t at = old.find(findText); at != std::string::npos;) {
    if (ReadsTogether((int)at, (int)(at + findLength))) {
      found.push_back(at);
      at = old.find(findText, at + findLength);
    } else {
      at = old.find(findText, at + 1);
    }
  }
  const long long count = (long long)found.size();
  if (!count) return 0;
  const long long difference = (long long)newText.size() - (long long)findText.size();
  const long long grown = (long long)old.size() + difference * count;
  if (grown > MAX_TEXT_LENGTH || grown + 1 > INT_MAX) {
    REPORT_ERROR("Editor Error : The replaced text would be too large");
    return 0;
  }
  if (difference > 0 && !EnsureCapacity((int)(difference * count))) return 0;
  // Each replacement takes the found text's place in the order its line
  // reads, as Replace does; the found texts whose windows (ReadingWindow)
  // meet are laid out again together.
  std::string result;
  result.reserve((size_t)grown);
  long long caret = m_Caret.nBufPtr;
  std::vector<std::pair<int, int>> changed;
  size_t copied = 0;
  for (size_t next = 0; next < found.size();) {
    int lo = 0, hi = 0;
    ReadingWindow((int)found[next], (int)(found[next] + findLength), &lo, &hi);
    std::vector<CCEditRunOrder::Piece> pieces;
    for (; next < found.size(); ++next) {
      const size_t at = found[next];
      int nextLo = 0, nextHi = 0;
      ReadingWindow((int)at, (int)(at + findLength), &nextLo, &nextHi);
      if (nextLo >= hi && !pieces.empty()) break;
      hi = std::max(hi, nextHi);
      pieces.push_back(ReplacementPiece((int)at, (int)(at + findLength), newText, lo));
      if ((long long)(at + findLength) <= m_Caret.nBufPtr) caret += difference;
    }
    result.append(old, copied, (size_t)lo - copied);
    const std::string edited =
        CCEditRunOrder::EditedInReadingOrder(old.substr((size_t)lo, (size_t)(hi - lo)), pieces, m_bLeftToRight);
    changed.push_back({(int)result.size(), (int)(result.size() + edited.size())});
    result += edited;
    copied = (size_t)hi;
  }
  result.append(old, copied, std::string::npos);
  const int row = m_Caret.nLineNo - m_nFirstVisible;
  ClearSelection();
  Splice(0, (int)old.size(), result.data(), (int)result.size());
  for (const auto& lines : changed) ReshapeAround(lines.first, lines.second);
  if (difference < 0) EnsureCapacity(0);
  PlaceCaret((int)std::max(0LL, caret));
  m_chLastTyped = 0;
  SetFirstVisibleLine(std::max(0, m_Caret.nLineNo - row));
  return (int)count;
}
