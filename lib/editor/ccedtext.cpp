#include "lib/editor/ccedtext.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/cctmpfil.h"
#include "platform/portable/diag.h"

namespace {

const BYTE CR = 13, LF = 10, PARAGRAPH_MARK = 177;
const BYTE BACKSPACE = 8, TAB = 9, ENTER = 13, DELETE_KEY = 16, ESCAPE = 27;

// The largest text a block may hold: its capacity, rounded up to a whole
// block, must still be an int.
const long long kMaxTextLength = INT_MAX - 2LL * CCEditText::BLOCK_SIZE;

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
  m_Lines.SetWidths(widths);
  m_nLineHeight = std::max(1, lineHeight);
  m_nVisibleLines = m_nClientHeight / m_nLineHeight;
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  PlaceCaret(m_Caret.nBufPtr);
}

void CCEditText::SetClientSize(int width, int height) {
  // A size read back from outside may be anything; no window is larger than
  // this, and the lines' arithmetic stays within an int.
  const int kLargest = 1 << 20;
  width = std::max(0, std::min(width, kLargest));
  height = std::max(0, std::min(height, kLargest));
  m_nClientWidth = width;
  m_nClientHeight = height;
  const bool caretShown = m_Caret.nLineNo >= m_nFirstVisible && m_Caret.nLineNo < m_nFirstVisible + m_nVisibleLines;
  // A caret that stands where a key left it keeps its place as read.
  const bool asRead = Holds(m_ReadingCaret) && !Holds(m_HomeCaret);
  m_nVisibleLines = std::max(0, height) / m_nLineHeight;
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
  if (asRead)
    PlaceCaretAsRead(m_ReadingCaret.place, m_ReadingCaret.inside);
  else
    PlaceCaret(m_Caret.nBufPtr);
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
  m_HomeCaret = ReadingCaret();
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
  m_HomeCaret = ReadingCaret();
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
  m_HomeCaret = ReadingCaret();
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
  m_HomeCaret = ReadingCaret();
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
  if (extra < 0 || needed > kMaxTextLength) {
    REPORT_ERROR("Editor Error : The text cannot take %d more bytes", extra);
    return 0;
  }
  if (!m_pText) {
    if (!AllocateFirstBlock()) return 0;
    if (m_nCapacity >= needed) return 1;
  }
  const long long room = RoomToGrow(needed);
  if (m_nCapacity >= needed && m_nCapacity - BLOCK_SIZE - room < needed) return 1;
  const int capacity = (int)std::min(RoundUpToBlock(needed + room), RoundUpToBlock(kMaxTextLength));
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
  m_HomeCaret = ReadingCaret();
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
  // Drawn at the line's start: the byte kept first may show elsewhere on
  // the line (inside a run turned against the line's direction).
  if (m_pText && line >= 0 && line < GetLineCount())
    PlaceCaretAt(line, ShownLine(line), 0);
  else
    PlaceCaret(LineStart(line));
  // The keys typed there go where the line starts as read, as typed before
  // the line's own keys: also before a run against the line's direction
  // that the line starts with, which shows its last letter as read at the
  // line's start. (A key that left the caret drawn at the same place goes
  // on there no longer.)
  if (m_pText && StartsHardLine(line)) {
    int lo = 0, hi = 0;
    HardLineAround(std::max(0, m_Lines.GetStart(line)), &lo, &hi);
    m_HomeCaret = {lo, m_Caret.nBufPtr, m_nTextLength, m_Caret.nLineNo, m_Caret.nLetterNo, m_Caret.nPosX};
  }
}

void CCEditText::MoveCaretEnd(int line) {
  EndTyping();
  if (!m_pText || line < 0 || line >= GetLineCount()) return;
  PlaceCaretAt(line, ShownLine(line), ShownLine(line).size());
}

void CCEditText::EndTyping() {
  // Where the last key left the caret is kept: a caret brought back there
  // (Left and Right, End, a click) types on as if it had not moved, and
  // anywhere else the record no longer holds (it holds while the caret is
  // drawn where the key drew it and the text length is as it left it). A
  // place Home took as read holds only until the caret moves.
  m_HomeCaret = ReadingCaret();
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
    // wrap broke ends where the next one starts (unless it ends in a run
    // against its direction), and a line's far end leads to the next
    // line's start.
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
  return At(LineEnd(drawnOn));
}

bool CCEditText::FarEndStands(int line) const {
  if (line + 1 >= GetLineCount() || StartsHardLine(line + 1)) return true;
  std::vector<char> turned;
  const std::vector<int> shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
  int last = (int)shown.size() - 1;
  while (last > 0 && CCEditBytes::IsZeroWidth(At(shown[(size_t)last]))) --last;
  return last >= 0 && turned[(size_t)last];
}

void CCEditText::CaretFromX(int x) {
  EndTyping();
  const int line = m_Caret.nLineNo;
  if (m_Lines.GetStart(line) < 0) return;
  const std::vector<int> shown = ShownLine(line);
  const size_t count = shown.size();
  const int sign = m_bLeftToRight ? 1 : -1;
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
  // A line the wrap broke ends where the next one starts: the caret stays
  // in front of its last letter, unless that letter reads against the
  // line's direction (its far edge is in front of it as read).
  if (letter >= shown.size() && !shown.empty() && !FarEndStands(line)) {
    letter = shown.size() - 1;
    while (letter > 0 && CCEditBytes::IsZeroWidth(At(shown[letter]))) --letter;
  }
  const int offset = CaretOffsetAt(line, shown, letter);
  PlaceCaret(offset);
  if (m_Caret.nLineNo == line && (size_t)m_Caret.nLetterNo == letter) return;
  // The offset alone draws the caret elsewhere (behind a hard line's last
  // letter where the line reads it first): the letter the line was met at
  // holds.
  letter = std::min(letter, shown.size());
  const CCEditCaret before = m_Caret;
  m_Caret.nLineNo = line;
  m_Caret.nLetterNo = (int)letter;
  m_Caret.nLinePtr = shown.empty() ? std::max(0, m_Lines.GetStart(line)) : shown.front();
  int width = 0;
  for (size_t k = 0; k < letter; ++k) width += m_Lines.CharWidth(At(shown[k]));
  m_Caret.nPosX = m_bLeftToRight ? width : LineOrigin() - width;
  m_Caret.nPosY = (m_Caret.nLineNo - m_nFirstVisible) * m_nLineHeight;
  if (before.nLineNo != m_Caret.nLineNo) m_nEvents |= EVENT_CARET;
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
  return shown[(size_t)last];
}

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

bool CCEditText::Holds(const ReadingCaret& kept) const {
  // The x too: a caret inside a lam-alef and one in front of it name the
  // same letter.
  return kept.caret == m_Caret.nBufPtr && kept.length == m_nTextLength && kept.line == m_Caret.nLineNo &&
         kept.letter == m_Caret.nLetterNo && kept.x == m_Caret.nPosX;
}

bool CCEditText::CaretInsideLamAlef() const {
  return m_pText && !Holds(m_HomeCaret) && Holds(m_ReadingCaret) && m_ReadingCaret.inside;
}

int CCEditText::CaretReadingPlace() const {
  if (!m_pText) return 0;
  if (Holds(m_HomeCaret)) return m_HomeCaret.place;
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
  const CCEditCaret before = m_Caret;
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
  int half = 0;
  if (inside) {
    // In the middle of the lam-alef's glyph: the one shape shows both.
    line = m_Lines.LineShowing((const BYTE*)m_pText, m_nTextLength, lamAlef);
    shown = m_Lines.ShownBytes((const BYTE*)m_pText, m_nTextLength, line, &turned);
    letter = (size_t)(std::find(shown.begin(), shown.end(), lamAlef) - shown.begin());
    half = m_Lines.CharWidth(CCEditJoiner::LAM_ALEF) / 2;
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
  letter = std::min(letter, shown.size());
  m_Caret.nLineNo = line;
  m_Caret.nLetterNo = (int)letter;
  m_Caret.nLinePtr = shown.empty() ? std::max(0, m_Lines.GetStart(line)) : shown.front();
  m_Caret.nBufPtr = letter < shown.size() ? shown[letter] : CaretOffsetAt(line, shown, letter);
  int width = 0;
  for (size_t k = 0; k < letter; ++k) width += m_Lines.CharWidth((BYTE)m_pText[shown[k]]);
  width += half;
  m_Caret.nPosX = m_bLeftToRight ? width : LineOrigin() - width;
  m_Caret.nPosY = (m_Caret.nLineNo - m_nFirstVisible) * m_nLineHeight;
  m_ReadingCaret = {place, m_Caret.nBufPtr, m_nTextLength, m_Caret.nLineNo, m_Caret.nLetterNo, m_Caret.nPosX, inside};
  // The place given holds, not one Home took where the caret is drawn (an
  // edit that gave back the bytes it took leaves the text as it was).
  m_HomeCaret = ReadingCaret();
  if (before.nBufPtr != m_Caret.nBufPtr || before.nLineNo != m_Caret.nLineNo) m_nEvents |= EVENT_CARET;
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
  m_HomeCaret = ReadingCaret();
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
  if (copy.size() > (size_t)kMaxTextLength) {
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
  if (read.size() > (size_t)kMaxTextLength) {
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

CCEditText::SelectionEnd CCEditText::SelectionAnchorEnd() const {
  if (!HasSelection()) return CaretAsSelectionEnd();
  if (!m_SelAnchorEnd.places.empty()) return m_SelAnchorEnd;
  SelectionEnd end;
  end.places.push_back(m_nSelAnchor);
  return end;
}

void CCEditText::SelectFrom(const SelectionEnd& anchor, bool ownPlace) {
  if (!m_pText || anchor.places.empty()) {
    ClearSelection();
    return;
  }
  SelectionEnd caret = CaretAsSelectionEnd();
  if (ownPlace) caret.places.resize(1);
  // The letters beside the two edges on each other's side, in the order
  // the lines are drawn (line by line, each from its start): those the
  // caret passed over first and last. None where an edge no longer holds
  // or stands at its line's far end.
  int inner[2] = {-1, -1};
  const bool drawn = EdgeHolds(anchor) && EdgeHolds(caret);
  if (drawn && !(anchor.line == caret.line && anchor.letter == caret.letter)) {
    const bool forward = anchor.line < caret.line || (anchor.line == caret.line && anchor.letter < caret.letter);
    inner[0] = PlaceOfShown(anchor.line, forward ? anchor.letter : anchor.letter - 1);
    inner[1] = PlaceOfShown(caret.line, forward ? caret.letter - 1 : caret.letter);
  }
  // An end inside a lam-alef takes the lam-alef.
  if (anchor.lamAlef >= 0) inner[0] = anchor.lamAlef;
  if (caret.lamAlef >= 0) inner[1] = caret.lamAlef;
  int bestFrom = -1, bestTo = -1;
  bool bestOwn = false;
  for (int a : anchor.places) {
    for (size_t c = 0; c < caret.places.size(); ++c) {
      const int from = std::min(a, caret.places[c]), to = std::max(a, caret.places[c]);
      bool holds = true;
      for (int letter : inner)
        if (letter >= 0 && (letter < from || letter >= to)) holds = false;
      if (!holds) continue;
      const bool own = c == 0;
      const int size = to - from, bestSize = bestTo - bestFrom;
      if (bestFrom < 0 || size < bestSize || (size == bestSize && own && !bestOwn)) {
        bestFrom = from;
        bestTo = to;
        bestOwn = own;
        // The end that began the selection.
        m_nSelAnchor = a;
      }
    }
  }
  const int anchorPlace = bestFrom >= 0 ? m_nSelAnchor : anchor.places.front();
  const int caretPlace = bestFrom >= 0 ? (anchorPlace == bestFrom ? bestTo : bestFrom) : caret.places.front();
  SelectAsRead(anchorPlace, caretPlace);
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
  if (!HasSelection() || CaretTouchesSelection()) return 0;
  return MoveSelectionAsRead(CaretReadingPlace());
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

int CCEditText::ReadingPlaceOf(int offset) const {
  if (!m_pText || offset < 0 || offset >= m_nTextLength - 1 || IsLineEndAt(offset)) return offset;
  int lo = 0, hi = 0;
  HardLineAround(offset, &lo, &hi);
  return lo + (int)HardLineReading(lo, hi).Order((size_t)(offset - lo));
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

int CCEditText::FindText(const char* text, int wrap) {
  if (!text || !*text || !m_pText) return 0;
  const char* begin = m_pText;
  const char* end = m_pText + m_nTextLength - 1;
  const size_t length = std::strlen(text);
  const char* found = std::search(begin + m_Caret.nBufPtr, end, text, text + length);
  if (found == end && wrap) found = std::search(begin, end, text, text + length);
  if (found == end) return 0;
  const int row = m_Caret.nLineNo - m_nFirstVisible;
  const int start = (int)(found - begin);
  PlaceCaret(start + (int)length);
  m_chLastTyped = 0;
  SetSelection(start, start + (int)length);
  const int line = m_Caret.nLineNo;
  // A found string out of view comes into it at the caret's old row.
  if (line < m_nFirstVisible || (m_nVisibleLines > 0 && line >= m_nFirstVisible + m_nVisibleLines))
    SetFirstVisibleLine(std::max(0, line - row));
  return 1;
}

int CCEditText::Replace(const char* find, const char* replacement) {
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_HomeCaret = ReadingCaret();
  if (!find || !m_pText || !HasSelection()) return 0;
  const int findLength = (int)std::strlen(find);
  // The selection must be the found bytes: one piece of the text as kept.
  const int selStart = GetSelStart();
  if (GetSelEnd() - selStart != findLength || m_nSelTo - m_nSelFrom != findLength ||
      std::memcmp(m_pText + selStart, find, (size_t)findLength) != 0)
    return 0;
  if (!replacement) replacement = "";
  const size_t newLength = std::strlen(replacement);
  if (newLength > (size_t)kMaxTextLength) return 0;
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
  EditInReadingOrder({{(size_t)start, (size_t)(start + findLength), std::string(replacement), false}});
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
  m_HomeCaret = ReadingCaret();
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
  if (grown > kMaxTextLength || grown + 1 > INT_MAX) {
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
      pieces.push_back({at - (size_t)lo, at + findLength - (size_t)lo, newText, false});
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

void CCEditText::Clear() {
  m_bModified = 0;
  m_TypingCaret = TypingCaret();
  m_ReadingCaret = ReadingCaret();
  m_HomeCaret = ReadingCaret();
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
