// The text model's block, its lines and the caret: where the caret stands,
// drawn and as read, and how the caret keys move it.
#include "lib/editor/ccedtext.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/cctmpfil.h"
#include "platform/portable/diag.h"

namespace {

// The room a text keeps to grow into beyond its last block: a sixteenth of
// its length in whole blocks. Each growth moves the whole text into a new
// block, at a cost that follows its size (the new block's memory is touched
// for the first time), so a large text meets one seldom while it is typed
// in; a text under 256 KB grows and shrinks a block at a time.
long long RoomToGrow(long long length) {
  return length / 16 / CCEditText::BLOCK_SIZE * CCEditText::BLOCK_SIZE;
}

long long RoundUpToBlock(long long size) {
  return (size + CCEditText::BLOCK_SIZE - 1) / CCEditText::BLOCK_SIZE * CCEditText::BLOCK_SIZE;
}

}  // namespace

CCEditText::CCEditText(int singleLine, int leftToRight)
    : m_bSingleLine(singleLine),
      m_bLeftToRight(leftToRight),
      m_nInputLanguage(leftToRight ? INPUT_LATIN : 0) {
  m_Lines.SetWordWrap(!singleLine);
  m_Lines.SetLeftToRight(leftToRight != 0);
  AllocateFirstBlock();
  PlaceCaret(0);
  m_nEvents = 0;
}

CCEditText::~CCEditText() {
  if (m_bOwnsBlock) delete[] m_pText;
}

bool CCEditText::AllocateFirstBlock() {
  const int size = m_bSingleLine ? SINGLE_LINE_BLOCK : BLOCK_SIZE;
  char* block = new (std::nothrow) char[(size_t)size];
  if (!block) {
    REPORT_ERROR("Editor Error : No memory for the text\nBytes : %d", size);
    return false;
  }
  // A lent block is the model's to replace as well: its lender takes back
  // whichever block holds the text.
  delete[] m_pText;
  block[0] = '\0';
  m_pText = block;
  m_nCapacity = size;
  m_nTextLength = 1;
  ++m_nEdits;
  ClearSelection();
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  return true;
}

void CCEditText::SetFontMetrics(const int* widths, int lineHeight) {
  RememberCaret();
  const std::vector<int> startsBefore = m_Lines.GetStarts();
  m_Lines.SetWidths(widths);
  m_nLineHeight = std::max(1, lineHeight);
  m_nVisibleLines = m_nClientHeight / m_nLineHeight;
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  KeepCaretOverLayout(startsBefore);
}

void CCEditText::SetClientSize(int width, int height) {
  // A size read back from outside may be anything; no window is larger than
  // this, and the lines' arithmetic stays within an int.
  const int kLargest = 1 << 20;
  width = std::max(0, std::min(width, kLargest));
  height = std::max(0, std::min(height, kLargest));
  const bool caretShown = m_Caret.nLineNo >= m_nFirstVisible && m_Caret.nLineNo < m_nFirstVisible + m_nVisibleLines;
  RememberCaret();
  const std::vector<int> startsBefore = m_Lines.GetStarts();
  m_nClientWidth = width;
  m_nClientHeight = height;
  m_nVisibleLines = height / m_nLineHeight;
  int first = m_nFirstVisible;
  if (m_Lines.GetLineWidth() != width) {
    // The view keeps showing the text it began with, wherever the new
    // width breaks it.
    const int firstShown = m_Lines.GetStart(m_nFirstVisible);
    m_Lines.SetLineWidth(width);
    if (m_Lines.IsWordWrap()) {
      m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
      if (firstShown >= 0) first = m_Lines.LineOf(firstShown);
    }
  }
  // A new size moves no caret: the next key goes where it went before.
  KeepCaretOverLayout(startsBefore);
  // A window made larger shows as much of the text as it holds, rather
  // than blank rows under the text's last line; and the caret that was in
  // view stays there.
  first = std::min(first, std::max(0, GetLineCount() - m_nVisibleLines));
  if (caretShown && m_nVisibleLines > 0) {
    first = std::min(first, m_Caret.nLineNo);
    first = std::max(first, m_Caret.nLineNo - m_nVisibleLines + 1);
  }
  SetFirstVisibleLine(first);
}

void CCEditText::SetWordWrap(int on) {
  m_Lines.SetWordWrap(on != 0);
  // The caret goes to the start: no caret is kept over this layout.
  m_CaretLaidOut = ReadingCaret();
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  m_nFirstVisible = 0;
  PlaceCaret(0);
}

void CCEditText::SetLeftToRight(int on) {
  m_bLeftToRight = on;
  // The text reads otherwise now.
  ++m_nEdits;
  ClearSelection();
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  m_CaretLaidOut = ReadingCaret();
  // The runs that lie turned, and so where wrapped lines break, follow the
  // direction.
  m_Lines.SetLeftToRight(on != 0);
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  SetFirstVisibleLine(m_nFirstVisible);
  PlaceCaret(m_Caret.nBufPtr);
}

int CCEditText::SetBufferScope(int maxLength) {
  if (maxLength <= 0) return 0;
  m_bScope = 1;
  m_nScopeSize = maxLength;
  return 1;
}

void CCEditText::LendBlock(char* block, int capacity, int length) {
  if (!block || length < 1 || capacity < length) {
    REPORT_ERROR("Editor Error : A text block of %d bytes cannot hold %d", capacity, length);
    return;
  }
  if (m_bOwnsBlock) delete[] m_pText;
  m_pText = block;
  m_bOwnsBlock = 0;
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  m_nCapacity = capacity;
  // The text ends at its first NUL: every operation reads it up to there,
  // so bytes behind one (a stored text that came back damaged) are none of
  // it.
  m_nTextLength = (int)(std::find(block, block + length - 1, '\0') - block) + 1;
  ++m_nEdits;
  m_pText[m_nTextLength - 1] = '\0';
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  if (m_nSelTo > m_nTextLength - 1 || m_nSelFrom > m_nTextLength - 1) ClearSelection();
  SetFirstVisibleLine(m_nFirstVisible);
  PlaceCaret(m_Caret.nBufPtr);
}

char* CCEditText::TakeBlock(int* capacity, int* length) {
  char* block = m_pText;
  if (capacity) *capacity = m_nCapacity;
  if (length) *length = m_nTextLength;
  m_pText = nullptr;
  m_bOwnsBlock = 1;
  m_nCapacity = 0;
  ++m_nEdits;
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  m_nTextLength = 1;
  m_Lines.Recount(nullptr, 1);
  ClearSelection();
  m_Caret = CCEditCaret();
  return block;
}

void CCEditText::ReplaceText(char* block, int capacity, int length) {
  if (!block || length < 1 || capacity < length) {
    REPORT_ERROR("Editor Error : A text block of %d bytes cannot hold %d", capacity, length);
    return;
  }
  delete[] m_pText;
  m_pText = block;
  m_nCapacity = capacity;
  m_nTextLength = length;
  ++m_nEdits;
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  m_pText[length - 1] = '\0';
  m_nDirtyLo = m_nDirtyHi = -1;
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  ClearSelection();
  m_nFirstVisible = 0;
  m_bModified = 0;
  PlaceCaret(0);
  m_nEvents |= EVENT_CARET;
}

int CCEditText::EnsureCapacity(int extra) {
  const long long needed = (long long)m_nTextLength + extra;
  if (extra < 0 || needed > MAX_TEXT_LENGTH) {
    REPORT_ERROR("Editor Error : The text cannot take %d more bytes", extra);
    return 0;
  }
  if (!m_pText) {
    if (!AllocateFirstBlock()) return 0;
    if (m_nCapacity >= needed) return 1;
  }
  const long long room = RoomToGrow(needed);
  if (m_nCapacity >= needed && m_nCapacity - BLOCK_SIZE - room < needed) return 1;
  const int capacity = (int)std::min(RoundUpToBlock(needed + room), RoundUpToBlock(MAX_TEXT_LENGTH));
  char* block = MoveBlockThroughScratch(m_pText, m_nTextLength, capacity);
  if (!block) return 0;
  block[m_nTextLength - 1] = '\0';
  // The lender of a block gave it up while it is lent: it takes back
  // whichever block holds the text then.
  delete[] m_pText;
  m_pText = block;
  m_nCapacity = capacity;
  return 1;
}

BYTE CCEditText::At(int offset) const {
  return m_pText && offset >= 0 && offset < m_nTextLength - 1 ? (BYTE)m_pText[offset] : 0;
}

bool CCEditText::IsLineEndAt(int offset) const {
  const BYTE c = At(offset);
  return c == CR || c == LF;
}

void CCEditText::WriteByte(int offset, BYTE c) {
  // The neighbours of the text's first and last letters lie outside it:
  // they are read as 0 and never written.
  if (offset < 0 || offset >= m_nTextLength - 1 || (BYTE)m_pText[offset] == c) return;
  m_pText[offset] = (char)c;
  ++m_nEdits;
  m_Lines.Forget();
  m_nDirtyLo = m_nDirtyLo < 0 ? offset : std::min(m_nDirtyLo, offset);
  m_nDirtyHi = std::max(m_nDirtyHi, offset + 1);
}

void CCEditText::Splice(int from, int removed, const char* bytes, int count) {
  MendLines(SpliceBytes(from, removed, bytes, count));
}

CCEditText::LinesChange CCEditText::SpliceBytes(int from, int removed, const char* bytes, int count) {
  if (removed == 0 && count == 0 && m_nDirtyLo < 0) return LinesChange();
  // A changed text holds no place a key or Home took; an edit as read
  // takes its caret's place anew after this.
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  ASSERT(m_nTextLength - removed + count <= m_nCapacity);
  ++m_nEdits;
  const int tail = from + removed;
  // A reshape in place only writes bytes: the tail need not move.
  if (count != removed) std::memmove(m_pText + from + count, m_pText + tail, (size_t)(m_nTextLength - tail));
  if (count) std::memcpy(m_pText + from, bytes, (size_t)count);
  m_nTextLength += count - removed;
  int lo = from, hi = from + removed;
  if (m_nDirtyLo >= 0) {
    lo = std::min(lo, m_nDirtyLo);
    hi = std::max(hi, m_nDirtyHi);
  }
  m_nDirtyLo = m_nDirtyHi = -1;
  LinesChange change;
  change.from = lo;
  change.removed = hi - lo;
  change.inserted = hi - lo + count - removed;
  return change;
}

void CCEditText::MendLines(const LinesChange& change) {
  if (change.from < 0) return;
  m_Lines.Update((const BYTE*)m_pText, m_nTextLength, change.from, change.removed, change.inserted);
  KeepFirstVisibleLine();
  Changed();
}

void CCEditText::KeepFirstVisibleLine() {
  // Fewer lines may be left than the view stood at.
  if (m_nFirstVisible > GetLineCount() - 1) SetFirstVisibleLine(m_nFirstVisible);
}

void CCEditText::Changed() {
  if (!m_bModified) m_nEvents |= EVENT_MODIFIED;
  m_bModified = 1;
}

int CCEditText::TakeEvents() {
  const int events = m_nEvents;
  m_nEvents = 0;
  return events;
}

int CCEditText::LineOrigin() const {
  if (m_bLeftToRight) return 0;
  return m_Lines.IsWordWrap() ? m_nClientWidth : m_nClientWidth + UNWRAPPED_EXTRA;
}

int CCEditText::LineStart(int line) const {
  const int start = m_Lines.GetStart(line);
  if (start < 0 || !m_pText) return start;
  const std::vector<int> shown = ShownLine(line);
  return shown.empty() ? start : shown.front();
}

std::vector<int> CCEditText::ShownLine(int line) const {
  return m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line);
}

int CCEditText::LineEnd(int line) const {
  const int next = LineStart(line + 1);
  if (next < 0) return line >= 0 && line < GetLineCount() ? m_nTextLength - 1 : -1;
  int end = next;
  if (At(end - 1) == LF) {
    --end;
    if (At(end - 1) == CR) --end;
  } else if (At(end - 1) == CR) {
    --end;
  }
  return end;
}

void CCEditText::SetFirstVisibleLine(int line) {
  m_nFirstVisible = std::max(0, std::min(line, GetLineCount() - 1));
  m_Caret.nPosY = (m_Caret.nLineNo - m_nFirstVisible) * m_nLineHeight;
}

void CCEditText::PlaceCaret(int offset) {
  const CCEditCaret before = m_Caret;
  offset = std::max(0, std::min(offset, m_nTextLength - 1));
  if (!m_pText) offset = 0;
  // Never between the CR and the LF of one line end.
  if (offset > 0 && At(offset - 1) == CR && At(offset) == LF) --offset;
  m_Caret.nBufPtr = offset;
  // The caret stands in front of the byte at offset, on the line that
  // shows it; at a line end behind the byte before it where its line shows
  // that, else at its line's far end.
  m_Caret.nLineNo = m_pText ? m_Lines.LineShowing((const BYTE*)m_pText, m_nTextLength, offset) : 0;
  const std::vector<int> shown = ShownLine(m_Caret.nLineNo);
  size_t letter = std::find(shown.begin(), shown.end(), offset) - shown.begin();
  if (letter == shown.size() && offset > 0) {
    const size_t before = std::find(shown.begin(), shown.end(), offset - 1) - shown.begin();
    if (before < shown.size()) letter = before + 1;
  }
  m_Caret.nLinePtr = shown.empty() ? std::max(0, m_Lines.GetStart(m_Caret.nLineNo)) : shown.front();
  m_Caret.nLetterNo = (int)letter;
  int width = 0;
  for (size_t k = 0; k < letter; ++k) width += m_Lines.CharWidth((BYTE)m_pText[shown[k]]);
  m_Caret.nPosX = m_bLeftToRight ? width : LineOrigin() - width;
  m_Caret.nPosY = (m_Caret.nLineNo - m_nFirstVisible) * m_nLineHeight;
  if (before.nBufPtr != m_Caret.nBufPtr || before.nLineNo != m_Caret.nLineNo) m_nEvents |= EVENT_CARET;
}

void CCEditText::MoveCaretTo(int offset) {
  EndTyping();
  PlaceCaret(offset);
}

void CCEditText::MoveCaretHome(int line) {
  EndTyping();
  if (!m_pText || line < 0 || line >= GetLineCount()) {
    PlaceCaret(LineStart(line));
    return;
  }
  // Drawn at the line's start: the byte kept first may show elsewhere on
  // the line (inside a run turned against the line's direction), and the
  // letter shown first may be a run's last as read. The keys typed there go
  // where the line starts as read, as typed before the line's own keys.
  PlaceCaretAt(line, ShownLine(line), 0);
  KeepLineEdge(m_Lines.GetStart(line), false);
}

void CCEditText::MoveCaretEnd(int line) {
  EndTyping();
  if (!m_pText || line < 0 || line >= GetLineCount()) return;
  // Drawn at the line's far end, or in front of the blank a line the wrap
  // broke after ends with (PlaceCaretAt); the letter shown last may be the
  // first as read of a run against the line's direction, so the place
  // comes from how the line reads, not from that letter.
  const std::vector<int> shown = ShownLine(line);
  PlaceCaretAt(line, shown, shown.size());
  KeepLineEdge(EndPlace(line, (size_t)m_Caret.nLetterNo), true);
}

size_t CCEditText::EndLetter(int line, const std::vector<int>& shown) const {
  size_t letter = shown.size();
  // A line the wrap broke after a blank ends where the next one starts:
  // the caret stays in front of that blank (FarEndStands).
  if (!shown.empty() && !FarEndStands(line)) {
    letter = shown.size() - 1;
    while (letter > 0 && CCEditBytes::IsZeroWidth(At(shown[letter]))) --letter;
  }
  return letter;
}

int CCEditText::EndPlace(int line, size_t letter) const {
  std::vector<char> turned;
  const std::vector<int> shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
  if (letter < shown.size()) return ReadingPlaceOf(shown[letter]) + (turned[letter] ? 1 : 0);
  if (line + 1 < GetLineCount() && !StartsHardLine(line + 1)) return m_Lines.GetStart(line + 1);
  int lo = 0, hi = 0;
  HardLineAround(shown.empty() ? std::max(0, m_Lines.GetStart(line)) : shown.front(), &lo, &hi);
  return hi;
}

void CCEditText::KeepLineEdge(int place, bool end) {
  m_LineEdgeCaret = CaretKeptAt(place);
  m_LineEdgeCaret.end = end;
}

CCEditText::ReadingCaret CCEditText::CaretKeptAt(int place, bool inside) const {
  ReadingCaret kept;
  kept.place = place;
  kept.caret = m_Caret.nBufPtr;
  kept.length = m_nTextLength;
  kept.line = m_Caret.nLineNo;
  kept.letter = m_Caret.nLetterNo;
  kept.x = m_Caret.nPosX;
  kept.inside = inside;
  return kept;
}

void CCEditText::RememberCaret() {
  // Still where the last layout drew it, at the place it gave it: the
  // caret stands as the user left it before that layout.
  if (m_CaretAsLeft.edits == m_nEdits && Holds(m_CaretLaidOut) && CaretReadingPlace() == m_CaretLaidOut.place) return;
  CaretAsLeft left;
  left.starts = m_Lines.GetStarts();
  left.edits = m_nEdits;
  left.widths = m_Lines.GetWidths();
  left.caret = m_Caret;
  if (Holds(m_ReadingCaret)) left.reading = m_ReadingCaret;
  if (Holds(m_LineEdgeCaret)) left.lineEdge = m_LineEdgeCaret;
  left.place = CaretReadingPlace();
  left.inside = CaretInsideLamAlef();
  if (HasSelection() && !left.inside) {
    // The selection's end the caret made, where a Shift move goes on
    // from, where the caret's edge stands for it as well.
    const int end = m_nSelAnchor == m_nSelFrom ? m_nSelTo : m_nSelFrom;
    const std::vector<int> places = PlacesAtEdge(m_Caret.nLineNo, m_Caret.nLetterNo);
    if (std::find(places.begin(), places.end(), end) != places.end()) left.place = end;
  }
  if (m_pText && m_Caret.nLineNo >= 0 && m_Caret.nLineNo < GetLineCount()) {
    const std::vector<int> shown = ShownLine(m_Caret.nLineNo);
    const size_t letter = std::min((size_t)std::max(0, m_Caret.nLetterNo), shown.size());
    if (letter > 0) left.before = shown[letter - 1];
    if (letter < shown.size()) left.after = shown[letter];
    left.atStart = letter == 0;
    left.atFarEnd = letter == shown.size();
  }
  m_CaretAsLeft = std::move(left);
}

void CCEditText::KeepCaretOverLayout(const std::vector<int>& startsBefore) {
  if (!m_pText) {
    PlaceCaret(0);
    return;
  }
  // A search goes on behind what the last one found, as before.
  const bool found = FoundHolds();
  const CaretAsLeft& left = m_CaretAsLeft;
  const std::vector<int>& starts = m_Lines.GetStarts();
  if (left.edits == m_nEdits && starts == left.starts && left.widths == m_Lines.GetWidths()) {
    // Laid out as when the user left it (a window made as wide as it was,
    // the font as it was): drawn where it was.
    RedrawCaret(left.caret, left.reading, left.lineEdge);
  } else if (starts == startsBefore) {
    // No line changed (the height alone, a width that breaks the lines
    // where they were, the text unwrapped): beside the same letters.
    const CCEditCaret caret = m_Caret;
    const ReadingCaret reading = m_ReadingCaret, lineEdge = m_LineEdgeCaret;
    RedrawCaret(caret, reading, lineEdge);
  } else if (left.inside) {
    PlaceCaretAsRead(left.place, true);
  } else {
    const int place = left.place;
    int line = -1;
    size_t letter = 0;
    // Beside the letter drawn before the caret (behind) or after it (in
    // front), where the edge there stands for the caret's place.
    auto beside = [&](int offset, bool behind) {
      if (offset < 0 || offset >= m_nTextLength - 1) return false;
      const int l = m_Lines.LineShowing((const BYTE*)m_pText, m_nTextLength, offset);
      const std::vector<int> shown = ShownLine(l);
      const size_t k = (size_t)(std::find(shown.begin(), shown.end(), offset) - shown.begin());
      if (k == shown.size()) return false;
      const size_t edge = behind ? k + 1 : k;
      if (edge == shown.size() && !FarEndStands(l)) return false;
      const std::vector<int> places = PlacesAtEdge(l, (int)edge);
      if (std::find(places.begin(), places.end(), place) == places.end()) return false;
      line = l;
      letter = edge;
      return true;
    };
    // Where the new lines break between the two letters, a caret at its
    // line's start, or behind a blank, goes to the start of the next line,
    // where a key typed there joins the word that begins it.
    const bool frontFirst = left.atStart || left.before < 0 || At(left.before) == ' ';
    bool drawn = frontFirst ? beside(left.after, false) || beside(left.before, true)
                            : beside(left.before, true) || beside(left.after, false);
    // Where End left it (the letter beside it may now lie elsewhere, inside
    // a run the wrap cuts otherwise): at the far end of the line whose last
    // place it is.
    if (!drawn && (left.atFarEnd || left.lineEdge.end)) {
      const int l = m_Lines.LineOf(place);
      for (int candidate : {l - 1, l}) {
        if (candidate < 0 || candidate >= GetLineCount()) continue;
        const size_t end = EndLetter(candidate, ShownLine(candidate));
        if (EndPlace(candidate, end) != place) continue;
        line = candidate;
        letter = end;
        drawn = true;
        break;
      }
    }
    // At the start of the line it starts, as Home draws it.
    if (!drawn) {
      const int l = m_Lines.LineOf(place);
      drawn = l >= 0 && m_Lines.GetStart(l) == place;
      line = l;
      letter = 0;
    }
    if (drawn) {
      DrawCaretAt(line, ShownLine(line), letter);
      // The place holds: the edge may stand for another as well.
      const bool lineEdge = left.lineEdge.caret >= 0;
      m_ReadingCaret = lineEdge ? ReadingCaret() : CaretKeptAt(place);
      m_LineEdgeCaret = ReadingCaret();
      if (lineEdge) KeepLineEdge(place, left.lineEdge.end);
    } else {
      // Inside the line: where a key typed there goes.
      PlaceCaretAsRead(place);
    }
  }
  m_CaretLaidOut = CaretKeptAt(CaretReadingPlace());
  if (found) {
    m_Found.caret = m_Caret.nBufPtr;
    m_Found.line = m_Caret.nLineNo;
    m_Found.letter = m_Caret.nLetterNo;
  }
}

void CCEditText::RedrawCaret(const CCEditCaret& caret, const ReadingCaret& reading, const ReadingCaret& lineEdge) {
  const bool readingHeld = HoldsFor(reading, caret), edgeHeld = HoldsFor(lineEdge, caret);
  const ReadingCaret keptReading = reading, keptEdge = lineEdge;
  const int line = std::max(0, std::min(caret.nLineNo, GetLineCount() - 1));
  DrawCaretAt(line, ShownLine(line), (size_t)std::max(0, caret.nLetterNo), readingHeld && reading.inside && !edgeHeld);
  // The offset as it was: a caret at a line's end may name either byte
  // beside it.
  if ((size_t)m_Caret.nLetterNo == (size_t)std::max(0, caret.nLetterNo)) m_Caret.nBufPtr = caret.nBufPtr;
  m_ReadingCaret = readingHeld ? CaretKeptAt(keptReading.place, keptReading.inside) : ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  if (edgeHeld) KeepLineEdge(keptEdge.place, keptEdge.end);
}

void CCEditText::DrawCaretAt(int line, const std::vector<int>& shown, size_t letter, bool half) {
  const CCEditCaret before = m_Caret;
  letter = std::min(letter, shown.size());
  m_Caret.nLineNo = line;
  m_Caret.nLetterNo = (int)letter;
  m_Caret.nLinePtr = shown.empty() ? std::max(0, m_Lines.GetStart(line)) : shown.front();
  m_Caret.nBufPtr = CaretOffsetAt(line, shown, letter);
  int width = 0;
  for (size_t k = 0; k < letter; ++k) width += m_Lines.CharWidth(At(shown[k]));
  if (half && letter < shown.size()) width += m_Lines.CharWidth(At(shown[letter])) / 2;
  m_Caret.nPosX = m_bLeftToRight ? width : LineOrigin() - width;
  m_Caret.nPosY = (m_Caret.nLineNo - m_nFirstVisible) * m_nLineHeight;
  if (before.nBufPtr != m_Caret.nBufPtr || before.nLineNo != m_Caret.nLineNo) m_nEvents |= EVENT_CARET;
}

void CCEditText::EndTyping() {
  // Where the last key left the caret is kept: a caret brought back there
  // (Left and Right, End, a click) types on as if it had not moved, and
  // anywhere else the record no longer holds (it holds while the caret is
  // drawn where the key drew it and the text length is as it left it). A
  // place Home or End took as read holds only until the caret moves.
  m_LineEdgeCaret = ReadingCaret();
}

void CCEditText::FollowCaret() {
  const int line = m_Caret.nLineNo;
  int first = m_nFirstVisible;
  if (line < first) first = line;
  if (m_nVisibleLines > 0 && line >= first + m_nVisibleLines) first = line - m_nVisibleLines + 1;
  SetFirstVisibleLine(first);
}

void CCEditText::ValidateCaret(const CCEditCaret& caret) {
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  m_Caret = caret;
  // Only the offset is taken from outside: the line, letter and position
  // are the model's own, worked out from it (a stored line number may be
  // anything).
  m_nFirstVisible = std::max(0, std::min(m_nFirstVisible, GetLineCount() - 1));
  PlaceCaret(caret.nBufPtr);
  m_nEvents |= EVENT_CARET;
}

bool CCEditText::NextEdge(bool towardEnd, int* line, int* letter) const {
  *line = m_Caret.nLineNo;
  if (!m_pText || *line < 0 || *line >= GetLineCount()) return false;
  const std::vector<int> shown = ShownLine(*line);
  const int count = (int)shown.size();
  const int at = std::max(0, std::min(m_Caret.nLetterNo, count));
  auto isMark = [&](const std::vector<int>& bytes, int k) { return CCEditBytes::IsZeroWidth(At(bytes[(size_t)k])); };
  // Inside a lam-alef the step passes over one of its two letters: to the
  // glyph's edge toward the line's start, or over it and its marks.
  if (!towardEnd && CaretInsideLamAlef()) {
    *letter = at;
    return true;
  }
  if (towardEnd) {
    // Over the letter drawn next and the marks drawn after it; a line the
    // wrap broke after a blank ends where the next one starts (FarEndStands),
    // and a line's far end leads to the next line's start.
    int next = at + 1;
    while (next < count && isMark(shown, next)) ++next;
    if (at < count && (next < count || FarEndStands(*line))) {
      *letter = std::min(next, count);
      return true;
    }
    if (*line + 1 >= GetLineCount()) return false;
    ++*line;
    *letter = 0;
    return true;
  }
  if (at > 0) {
    int previous = at - 1;
    while (previous > 0 && isMark(shown, previous)) --previous;
    *letter = previous;
    return true;
  }
  if (*line == 0) return false;
  // The start of a line the wrap broke is the far end of the one before,
  // where that end is no place of its own: the step passes over that
  // line's last letter.
  --*line;
  const std::vector<int> before = ShownLine(*line);
  int previous = (int)before.size();
  if (!FarEndStands(*line) && previous > 0) {
    --previous;
    while (previous > 0 && isMark(before, previous)) --previous;
  }
  *letter = previous;
  return true;
}

void CCEditText::StepForward() {
  EndTyping();
  int line = 0, letter = 0;
  if (NextEdge(true, &line, &letter)) PlaceCaretAt(line, ShownLine(line), (size_t)letter);
}

void CCEditText::StepBack() {
  EndTyping();
  int line = 0, letter = 0;
  if (NextEdge(false, &line, &letter)) PlaceCaretAt(line, ShownLine(line), (size_t)letter);
}

bool CCEditText::CaretMovedFrom(const CCEditCaret& before) const {
  return m_Caret.nLineNo != before.nLineNo || m_Caret.nLetterNo != before.nLetterNo || m_Caret.nPosX != before.nPosX;
}

void CCEditText::WordForward() {
  bool passedLetter = false;
  for (;;) {
    const BYTE next = ByteToPass(true);
    // In front of the line end that follows a word; a line end or the text's
    // end where the move began is passed as the arrow passes it.
    if (!next || (passedLetter && (next == CR || next == LF))) return;
    const CCEditCaret before = m_Caret;
    StepForward();
    const bool moved = CaretMovedFrom(before);
    // On a new line (over a line end, or where the wrap broke the words) or
    // behind the blank that ends the word, the move is done.
    if (!moved || m_Caret.nLineNo != before.nLineNo || next == ' ') return;
    passedLetter = true;
  }
}

void CCEditText::WordBack() {
  auto isBreak = [](BYTE c) { return c == ' ' || c == CR || c == LF; };
  for (bool first = true;; first = false) {
    const BYTE previous = ByteToPass(false);
    // At least one step; then on while the byte before is a letter of the
    // word and the line has not begun.
    if (!previous || (!first && (isBreak(previous) || m_Caret.nLetterNo == 0))) return;
    const CCEditCaret before = m_Caret;
    StepBack();
    const bool moved = CaretMovedFrom(before);
    // Back over a line's start the move ends at the previous line's end.
    if (!moved || m_Caret.nLineNo != before.nLineNo) return;
  }
}

BYTE CCEditText::ByteToPass(bool towardEnd) const {
  int line = 0, letter = 0;
  if (!NextEdge(towardEnd, &line, &letter)) return 0;
  // The letter passed is drawn on the line where the step ends going
  // toward the start, on the caret's own going toward the end; a step
  // between edges of no letter passes a hard line's end.
  const int drawnOn = towardEnd ? m_Caret.nLineNo : line;
  const int passed = towardEnd ? m_Caret.nLetterNo : letter;
  const std::vector<int> shown = ShownLine(drawnOn);
  if (passed >= 0 && passed < (int)shown.size()) return At(shown[(size_t)passed]);
  // From a wrapped line's far end to the next line: past no letter, but
  // past where the wrap broke the words.
  if (drawnOn + 1 < GetLineCount() && !StartsHardLine(drawnOn + 1)) return ' ';
  // The line end itself, the byte in front of the next line's start as
  // kept (the byte that line shows first may lie elsewhere, in a run
  // turned against its direction).
  return drawnOn + 1 < GetLineCount() ? At(m_Lines.GetStart(drawnOn + 1) - 1) : 0;
}

bool CCEditText::FarEndStands(int line) const {
  if (line + 1 >= GetLineCount() || StartsHardLine(line + 1)) return true;
  std::vector<char> turned;
  const std::vector<int> shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
  int last = (int)shown.size() - 1;
  while (last > 0 && CCEditBytes::IsZeroWidth(At(shown[(size_t)last]))) --last;
  if (last < 0) return false;
  // A line the wrap broke after a blank ends in front of that blank, where
  // the next word begins; one broken inside a word (or whose blank went on
  // to a line of its own) ends behind its last letter, which the caret
  // could not reach otherwise.
  return turned[(size_t)last] || At(shown[(size_t)last]) != ' ';
}

void CCEditText::CaretFromX(int x) {
  EndTyping();
  const int line = m_Caret.nLineNo;
  if (m_Lines.GetStart(line) < 0) return;
  const std::vector<int> shown = ShownLine(line);
  const size_t count = shown.size();
  const int sign = m_bLeftToRight ? 1 : -1;
  // Beside no letter past the line's far end (a click in the empty space
  // there, Up or Down from a longer line): where the keys typed next go
  // behind everything the line reads, as after End.
  int farEdge = LineOrigin();
  for (int at : shown) farEdge += sign * m_Lines.CharWidth(At(at));
  if (m_pText && (x - farEdge) * sign >= 0) {
    MoveCaretEnd(line);
    return;
  }
  size_t letter = 0, previous = 0;
  int caretX = LineOrigin(), previousX = caretX;
  // Letters are passed, each with the marks drawn after it, while the
  // caret lies before x in the line's direction.
  while (letter < count && (caretX - x) * sign < 0) {
    previous = letter;
    previousX = caretX;
    size_t next = letter + 1;
    while (next < count && CCEditBytes::IsZeroWidth(At(shown[next]))) ++next;
    for (size_t k = letter; k < next; ++k) caretX += sign * m_Lines.CharWidth(At(shown[k]));
    letter = next;
  }
  if (letter != previous && std::abs(previousX - x) < std::abs(caretX - x)) letter = previous;
  PlaceCaretAt(line, shown, letter);
}

void CCEditText::PlaceCaretAt(int line, const std::vector<int>& shown, size_t letter) {
  // Not past the far end where the caret cannot stand (EndLetter).
  if (letter >= shown.size()) letter = EndLetter(line, shown);
  const int offset = CaretOffsetAt(line, shown, letter);
  PlaceCaret(offset);
  if (m_Caret.nLineNo == line && (size_t)m_Caret.nLetterNo == letter) return;
  // The offset alone draws the caret elsewhere (behind a hard line's last
  // letter where the line reads it first): the letter the line was met at
  // holds.
  DrawCaretAt(line, shown, letter);
}

int CCEditText::CaretOffsetAt(int line, const std::vector<int>& shown, size_t letter) const {
  if (letter < shown.size()) return shown[letter];
  // Behind the line's last letter: after it where the text goes on there
  // on this line (a hard line's end, or bytes kept in the order shown),
  // else in front of it, where a soft break leaves the caret.
  if (shown.empty()) return std::max(0, m_Lines.GetStart(line));
  const int after = shown.back() + 1;
  if (m_Lines.LineShowing((const BYTE*)m_pText, m_nTextLength, after) == line) return after;
  int last = (int)shown.size() - 1;
  while (last > 0 && CCEditBytes::IsZeroWidth(At(shown[(size_t)last]))) --last;
  // Behind a letter of the line's own direction the text goes on with the
  // next line's first byte as kept; a run turned against the line keeps
  // its far edge in front of the letter drawn last.
  std::vector<char> turned;
  m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
  if ((size_t)last < turned.size() && !turned[(size_t)last] && FarEndStands(line)) return after;
  return shown[(size_t)last];
}

void CCEditText::HardLineAround(int offset, int* lo, int* hi) const {
  int l = offset;
  while (l > 0 && !IsLineEndAt(l - 1)) --l;
  int h = offset;
  while (h < m_nTextLength - 1 && !IsLineEndAt(h)) ++h;
  *lo = l;
  *hi = h;
}

size_t CCEditText::LineReading::Order(size_t k) const {
  // The last run that starts at or before k.
  auto run = std::upper_bound(turned.begin(), turned.end(), CCEditRunOrder::Span(k, SIZE_MAX));
  if (run == turned.begin()) return k;
  --run;
  return k < run->second ? run->first + run->second - 1 - k : k;
}

CCEditText::LineReading CCEditText::HardLineReading(int lo, int hi) const {
  LineReading line;
  line.lo = lo;
  line.hi = hi;
  if (m_pText && hi > lo) CCEditRunOrder::TurnedRuns(m_pText + lo, (size_t)(hi - lo), m_bLeftToRight, &line.turned);
  return line;
}

CCEditText::LineReading CCEditText::ReadingOfLine(int place) const {
  if (!m_pText) return LineReading();
  int lo = 0, hi = 0;
  HardLineAround(std::max(0, std::min(place, m_nTextLength - 1)), &lo, &hi);
  return HardLineReading(lo, hi);
}

BYTE CCEditText::ReadAt(int place, const LineReading& line) const {
  if (!m_pText || place < 0 || place >= m_nTextLength - 1 || IsLineEndAt(place)) return At(place);
  if (place < line.lo || place >= line.hi) return ReadAt(place, ReadingOfLine(place));
  return At(line.lo + (int)line.Order((size_t)(place - line.lo)));
}

bool CCEditText::HoldsFor(const ReadingCaret& kept, const CCEditCaret& caret) const {
  // The x too: a caret inside a lam-alef and one in front of it name the
  // same letter.
  return kept.caret == caret.nBufPtr && kept.length == m_nTextLength && kept.line == caret.nLineNo &&
         kept.letter == caret.nLetterNo && kept.x == caret.nPosX;
}

bool CCEditText::CaretInsideLamAlef() const {
  return m_pText && !Holds(m_LineEdgeCaret) && Holds(m_ReadingCaret) && m_ReadingCaret.inside;
}

int CCEditText::CaretReadingPlace() const {
  if (!m_pText) return 0;
  if (Holds(m_LineEdgeCaret)) return m_LineEdgeCaret.place;
  if (Holds(m_ReadingCaret)) return m_ReadingCaret.place;
  // Where the caret is drawn: behind the letter before it in the line's
  // direction, as read (in front of it where it reads against the line);
  // at the line's start or end the hard line's own start or end, as read,
  // before or after everything it reads.
  const int line = m_Caret.nLineNo;
  std::vector<char> turned;
  const std::vector<int> shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
  const size_t letter = std::min((size_t)std::max(0, m_Caret.nLetterNo), shown.size());
  int lo = 0, hi = 0;
  HardLineAround(shown.empty() ? std::max(0, m_Lines.GetStart(line)) : shown.front(), &lo, &hi);
  const bool firstOfLine = StartsHardLine(line);
  const bool lastOfLine = line + 1 >= GetLineCount() || StartsHardLine(line + 1);
  if (letter == shown.size() && lastOfLine) return hi;
  if (letter == 0 && firstOfLine) return lo;
  const LineReading reading = HardLineReading(lo, hi);
  // The runs turn in place: a byte kept at k is read at Order(k).
  auto placeOf = [&](int at) { return lo + (int)reading.Order((size_t)(at - lo)); };
  if (letter > 0) {
    const int q = placeOf(shown[letter - 1]);
    return turned[letter - 1] ? q : q + 1;
  }
  const int q = placeOf(shown[0]);
  return turned[0] ? q + 1 : q;
}

void CCEditText::PlaceCaretAsRead(int place, bool inside) {
  if (!m_pText) {
    PlaceCaret(0);
    return;
  }
  place = std::max(0, std::min(place, m_nTextLength - 1));
  if (place > 0 && At(place - 1) == CR && At(place) == LF) --place;
  int lo = 0, hi = 0;
  HardLineAround(place, &lo, &hi);
  // Behind the byte read before the place, on the line that shows it (so
  // that it follows the keys typed, also into a run against the line's
  // direction); at the hard line's start in front of everything on its
  // first line.
  int line = 0;
  std::vector<char> turned;
  std::vector<int> shown;
  size_t letter = 0;
  const LineReading reading = HardLineReading(lo, hi);
  const int lamAlef = lo + (place < hi ? (int)reading.Order((size_t)(place - lo)) : 0);
  inside = inside && place < hi && At(lamAlef) == CCEditJoiner::LAM_ALEF;
  if (inside) {
    // In the middle of the lam-alef's glyph: the one shape shows both.
    line = m_Lines.LineShowing((const BYTE*)m_pText, m_nTextLength, lamAlef);
    shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
    letter = (size_t)(std::find(shown.begin(), shown.end(), lamAlef) - shown.begin());
  } else if (place == lo) {
    line = m_Lines.LineShowing((const BYTE*)m_pText, m_nTextLength, lo);
    shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
    // The first line of the hard line (its start may read a turned run).
    while (line > 0 && !StartsHardLine(line)) {
      --line;
      shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
    }
  } else {
    const int at = lo + (int)reading.Order((size_t)(place - 1 - lo));
    line = m_Lines.LineShowing((const BYTE*)m_pText, m_nTextLength, at);
    shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
    const size_t slot = (size_t)(std::find(shown.begin(), shown.end(), at) - shown.begin());
    letter = slot < shown.size() && turned[slot] ? slot : slot + 1;
  }
  DrawCaretAt(line, shown, letter, inside);
  m_ReadingCaret = CaretKeptAt(place, inside);
  // The place given holds, not one Home took where the caret is drawn (an
  // edit that gave back the bytes it took leaves the text as it was).
  m_LineEdgeCaret = ReadingCaret();
}

int CCEditText::ReadingPlaceOf(int offset) const {
  if (!m_pText || offset < 0 || offset >= m_nTextLength - 1 || IsLineEndAt(offset)) return offset;
  int lo = 0, hi = 0;
  HardLineAround(offset, &lo, &hi);
  return lo + (int)HardLineReading(lo, hi).Order((size_t)(offset - lo));
}

int CCEditText::LetterAtX(int line, int x) const {
  if (!m_pText || line < 0 || line >= GetLineCount()) return -1;
  const std::vector<int> shown = ShownLine(line);
  int edge = LineOrigin();
  for (size_t k = 0; k < shown.size(); ++k) {
    const BYTE c = At(shown[k]);
    if (CCEditBytes::IsZeroWidth(c)) continue;
    const int width = m_Lines.CharWidth(c);
    if (m_bLeftToRight) {
      if (x >= edge && x < edge + width) return (int)k;
      edge += width;
    } else {
      if (x <= edge && x > edge - width) return (int)k;
      edge -= width;
    }
  }
  return -1;
}

void CCEditText::Clear() {
  m_bModified = 0;
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_LineEdgeCaret = ReadingCaret();
  m_chLastTyped = 0;
  ClearSelection();
  m_nFirstVisible = 0;
  m_nInputLanguage = m_bLeftToRight ? INPUT_LATIN : 0;
  // A fresh block replaces the old one only once it is there.
  if (!AllocateFirstBlock() && m_pText) {
    m_pText[0] = '\0';
    m_nTextLength = 1;
    m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  }
  PlaceCaret(0);
  m_nEvents |= EVENT_CARET;
}
