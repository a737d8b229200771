#include "lib/editor/ccedtext.h"

#include <algorithm>
#include <climits>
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

bool IsLatinRunByte(BYTE c) {
  return CCEditBytes::IsLatin(c) || CCEditBytes::IsDigit(c) || c == ' ';
}

bool IsPersianRunByte(BYTE c) {
  return CCEditBytes::IsFarsiChar(c) || c == ' ';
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
  m_Stretch = TypedStretch();
  m_TypingCaret = TypingCaret();
  m_SteppedOver = SteppedOver();
  m_ReadingTyping = ReadingTyping();
  m_BackspacePlace = ReadingTyping();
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
  m_Stretch = TypedStretch();
  m_TypingCaret = TypingCaret();
  m_SteppedOver = SteppedOver();
  m_ReadingTyping = ReadingTyping();
  m_BackspacePlace = ReadingTyping();
  m_nCapacity = capacity;
  // The text ends at its first NUL: every operation reads it up to there,
  // so bytes behind one (a stored text that came back damaged) are none of
  // it.
  m_nTextLength = (int)(std::find(block, block + length - 1, '\0') - block) + 1;
  m_pText[m_nTextLength - 1] = '\0';
  m_Lines.Recount((const BYTE*)m_pText, m_nTextLength);
  if (m_nSelEnd > m_nTextLength - 1 || m_nSelStart > m_nTextLength - 1) ClearSelection();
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
  m_Stretch = TypedStretch();
  m_TypingCaret = TypingCaret();
  m_SteppedOver = SteppedOver();
  m_ReadingTyping = ReadingTyping();
  m_BackspacePlace = ReadingTyping();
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
  m_Stretch = TypedStretch();
  m_TypingCaret = TypingCaret();
  m_SteppedOver = SteppedOver();
  m_ReadingTyping = ReadingTyping();
  m_BackspacePlace = ReadingTyping();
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
  m_Lines.Forget();
  m_nDirtyLo = m_nDirtyLo < 0 ? offset : std::min(m_nDirtyLo, offset);
  m_nDirtyHi = std::max(m_nDirtyHi, offset + 1);
}

void CCEditText::Splice(int from, int removed, const char* bytes, int count) {
  if (removed == 0 && count == 0 && m_nDirtyLo < 0) return;
  ASSERT(m_nTextLength - removed + count <= m_nCapacity);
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
  m_Lines.Update((const BYTE*)m_pText, m_nTextLength, lo, hi - lo, hi - lo + count - removed);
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
  MoveCaretTo(LineStart(line));
  const int caret = m_Caret.nBufPtr;
  // The keys typed there go where the line starts as read, as typed before
  // the line's own keys: also before a run against the line's direction
  // that the line starts with, which shows its last letter as read at the
  // line's start, and together with the signs and digits the line starts
  // with where they make one run with what is typed.
  if (m_pText && StartsHardLine(line) && m_Lines.GetStart(line) == caret)
    m_ReadingTyping = {caret, m_nTextLength, caret, 0};
}

void CCEditText::EndTyping() {
  // Where the last key left the caret is kept: a caret brought back there
  // (Left and Right, End, a click) types on as if it had not moved, and
  // anywhere else the records no longer hold (they hold while the caret and
  // the text length are as the last key left them). Delete and Backspace
  // after a move take the byte the caret shows beside it, as a selection
  // of it would go, not the key typed last. A place Home took as read
  // holds only until the caret moves.
  m_bCaretMoved = true;
  m_ReadingTyping = ReadingTyping();
  m_BackspacePlace = ReadingTyping();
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

void CCEditText::StepForward() {
  EndTyping();
  int offset = m_Caret.nBufPtr;
  const BYTE c = At(offset);
  if (!c) return;
  if (c == CR && At(offset + 1) == LF) {
    offset += 2;
  } else {
    ++offset;
    while (CCEditBytes::IsZeroWidth(At(offset))) ++offset;
  }
  PlaceCaret(offset);
}

void CCEditText::StepBack() {
  EndTyping();
  int offset = m_Caret.nBufPtr;
  if (offset <= 0) return;
  --offset;
  if (At(offset) == LF && At(offset - 1) == CR) {
    --offset;
  } else {
    // A mark belongs to the letter before it.
    while (offset > 0 && CCEditBytes::IsZeroWidth(At(offset))) --offset;
  }
  PlaceCaret(offset);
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
  PlaceCaret(CaretOffsetAt(line, shown, letter));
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

CCEditText::Context CCEditText::ContextAt(int offset, int step, bool deletion) const {
  Context context{};
  // Typing: offset is the caret and next the byte that will follow the new
  // one; deleting: offset is the byte that goes.
  const int base = deletion ? offset : (step > 0 ? offset : offset - 1);
  context.prev1At = base - step;
  context.prev2At = base - 2 * step;
  context.prev1 = At(context.prev1At);
  context.prev2 = At(context.prev2At);
  context.prev3 = At(base - 3 * step);
  int next = deletion ? offset + step : base;
  while (CCEditBytes::IsZeroWidth(At(next))) next += step;
  context.nextAt = next;
  context.next = At(next);
  return context;
}

void CCEditText::SetKeyboardType(int type) {
  m_nKeyboardType = type;
  m_Joiner.LoadKeyboardMap(type);
}

void CCEditText::TypeChar(BYTE ch) {
  // A NUL would end the text early.
  if (!ch || (!m_pText && !AllocateFirstBlock())) return;
  const bool removes = ch == BACKSPACE || ch == DELETE_KEY;
  if (m_bCaretMoved && removes) {
    m_Stretch = TypedStretch();
    m_TypingCaret = TypingCaret();
  }
  m_bCaretMoved = false;
  if (m_bScope && m_nTextLength > m_nScopeSize && !removes && ch != ESCAPE) return;
  if (HasSelection()) {
    // A deletion key with a selection removes the selection only.
    DeleteSelection();
    if (removes) {
      m_nEvents |= EVENT_CHAR;
      return;
    }
  }
  FollowCaret();
  // A Backspace pressed again takes the byte read before the place the
  // last one took its byte from, however the runs there lie.
  const ReadingTyping backspaced = m_BackspacePlace;
  m_BackspacePlace = ReadingTyping();
  if (ch == BACKSPACE && backspaced.caret == m_Caret.nBufPtr && backspaced.length == m_nTextLength)
    m_ReadingTyping = backspaced;
  if (TypeAtReadingPlace(ch)) {
    FollowCaret();
    m_nEvents |= EVENT_CHAR;
    return;
  }
  // The line as read before a Backspace, to find the place it took from.
  int lineStart = m_Caret.nBufPtr;
  std::string before;
  if (ch == BACKSPACE) {
    while (lineStart > 0 && !IsLineEndAt(lineStart - 1)) --lineStart;
    before = ReadLine(lineStart);
  }
  if (!removes || !DeleteBesideRun(ch == BACKSPACE))
    InTypingLayout(m_Caret.nBufPtr, m_Caret.nBufPtr, [&] { TypeKey(ch); },
                   ch == BACKSPACE ? -1 : ch == DELETE_KEY ? 1 : 0);
  if (ch == BACKSPACE && m_Caret.nBufPtr >= lineStart) {
    // One byte gone from the line as read: the next Backspace takes the
    // one read before it.
    const std::string after = ReadLine(lineStart);
    size_t place = 0;
    while (place < after.size() && after[place] == before[place]) ++place;
    if (after.size() + 1 == before.size() && before.compare(place + 1, std::string::npos, after, place) == 0)
      m_BackspacePlace = {m_Caret.nBufPtr, m_nTextLength, lineStart, (int)place};
  }
  FollowCaret();
  m_nEvents |= EVENT_CHAR;
}

std::string CCEditText::ReadLine(int lineStart) const {
  int hi = lineStart;
  while (hi < m_nTextLength - 1 && !IsLineEndAt(hi)) ++hi;
  // Turning the runs lays a text out and reads it back alike.
  std::string read(m_pText + lineStart, (size_t)(hi - lineStart));
  CCEditRunOrder::LayOut(&read, m_bLeftToRight);
  return read;
}

bool CCEditText::TypeAtReadingPlace(BYTE ch) {
  const int caret = m_Caret.nBufPtr;
  const ReadingTyping record = m_ReadingTyping;
  m_ReadingTyping = ReadingTyping();
  // Every key asks: the line is read only where Home left a place.
  if (record.caret != caret || record.length != m_nTextLength) return false;
  if (ch == ENTER || ch == DELETE_KEY || ch == ESCAPE || ch == TAB) return false;
  int lo = caret, hi = caret;
  while (lo > 0 && !IsLineEndAt(lo - 1)) --lo;
  while (hi < m_nTextLength - 1 && !IsLineEndAt(hi)) ++hi;
  if (record.lineStart != lo) return false;
  const std::string shown(m_pText + lo, (size_t)(hi - lo));
  const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(shown, m_bLeftToRight);
  size_t place = (size_t)record.place;
  std::string read;
  read.reserve(shown.size() + 1);
  for (size_t k : order) read.push_back(shown[k]);
  if (ch == BACKSPACE) {
    if (place == 0) return false;
    read.erase(--place, 1);
  } else {
    const bool persianKey = m_nInputLanguage != INPUT_LATIN && !CCEditBytes::IsDigit(ch);
    const BYTE typed = persianKey && ch >= 32 ? m_Joiner.MapKey(ch) : ch;
    // A key the map leaves empty types nothing and keeps the place.
    if (!typed) {
      m_ReadingTyping = record;
      return true;
    }
    if (!EnsureCapacity(1)) return true;
    read.insert(place++, 1, (char)typed);
    m_chLastTyped = typed;
  }
  m_Stretch = TypedStretch();
  m_TypingCaret = TypingCaret();
  m_SteppedOver = SteppedOver();
  m_ReadingTyping = ReadingTyping();
  std::string laid = read;
  CCEditRunOrder::LayOut(&laid, m_bLeftToRight);
  Splice(lo, hi - lo, laid.data(), (int)laid.size());
  ReshapeAround(lo, lo + (int)laid.size());
  EnsureCapacity(0);
  // The caret behind the byte read last before the place: in front of it
  // where it lies turned; at the line's start before the first.
  int at = lo;
  if (place > 0) {
    const std::string now(m_pText + lo, laid.size());
    const std::vector<size_t> nowOrder = CCEditRunOrder::ReadingOrder(now, m_bLeftToRight);
    const size_t kept = nowOrder[place - 1];
    bool turned = false;
    for (const CCEditRunOrder::Span& run : CCEditRunOrder::TurnedRuns(now, m_bLeftToRight))
      turned = turned || (kept >= run.first && kept < run.second);
    at = lo + (int)kept + (turned ? 0 : 1);
  }
  PlaceCaret(at);
  m_ReadingTyping = {m_Caret.nBufPtr, m_nTextLength, lo, (int)place};
  return true;
}

bool CCEditText::DeleteBesideRun(bool back) {
  const int caret = m_Caret.nBufPtr;
  const int at = back ? caret - 1 : caret;
  if (at < 0 || at >= m_nTextLength - 1) return false;
  // Right after a key the caret stands where typing left it: the key
  // takes back what was typed last (InTypingLayout).
  if (m_TypingCaret.shown == caret && m_TypingCaret.length == m_nTextLength) return false;
  const BYTE c = At(at);
  if (c == CR || c == LF || CCEditBytes::IsFarsiChar(c) || CCEditBytes::IsZeroWidth(c)) return false;
  // A blank, sign, digit or Latin letter goes from the line in the order
  // it reads, as a selection of it would: which blank of a run's two ends
  // the caret stands by, or which digit of a number, is where it shows.
  m_TypingCaret = TypingCaret();
  m_Stretch = TypedStretch();
  EditInReadingOrder({{(size_t)at, (size_t)at + 1, std::string(), false}});
  EnsureCapacity(0);
  m_chLastTyped = c;
  PlaceCaret(at);
  return true;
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

void CCEditText::SwapRunEdges(int from, int to, int caretByte, bool behind) {
  int caret = m_Caret.nBufPtr;
  CCEditRunOrder::Span moved;
  const bool swapped = CCEditRunOrder::SwapRunEdges(m_pText, (size_t)from, (size_t)to, m_bLeftToRight, {&caret},
                                                    &moved, {&caretByte});
  if (caretByte >= 0) caret = caretByte + (behind ? 1 : 0);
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
void CCEditText::InTypingLayout(int from, int to, Edit edit, int deletes) {
  if (!m_pText) {
    edit();
    return;
  }
  int lo = 0, hi = 0;
  LinesAround(from, to, &lo, &hi);
  const int length = m_nTextLength, caret = m_Caret.nBufPtr;
  const TypingCaret kept = m_TypingCaret;
  m_TypingCaret = TypingCaret();
  if (kept.shown == caret && kept.length == length) {
    SwapRunEdges(lo, hi);
    const int events = m_nEvents;
    PlaceCaret(kept.typing);
    m_nEvents = events;
  } else if (deletes < 0 && caret > 0) {
    // A deletion takes the byte the caret shows beside it, wherever the
    // typing layout puts it.
    SwapRunEdges(lo, hi, caret - 1, true);
  } else if (deletes > 0 && caret < m_nTextLength - 1) {
    SwapRunEdges(lo, hi, caret);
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

void CCEditText::TypeKey(BYTE ch) {
  switch (ch) {
    case BACKSPACE:
      // The keys typed after a stretch all taken back, Backspace goes on
      // taking back the stretch's own, the last typed first.
      if (!TypedStretchGoesOn()) ResumeSteppedOverStretch();
      if (!TakeBackFromStretch()) DeleteBack();
      break;
    case TAB:
      break;
    case ENTER:
      if (m_bSingleLine) {
        m_nEvents |= EVENT_ENTER;
      } else {
        // The caret stands in front of the stretch it is typing against the
        // line's direction (left to right the Persian input leaves it so),
        // and the line goes on behind that stretch, as a letter of the
        // line's direction does; stepping over the stretch alone keeps the
        // line end on this line.
        if (!StepOverTypedStretch() && m_bLeftToRight && m_nInputLanguage != INPUT_LATIN &&
            IsPersianRunByte(m_chLastTyped))
          StepOverRunOnItsLine();
        InsertLineEnd();
      }
      break;
    case DELETE_KEY:
      DeleteForward();
      break;
    case ESCAPE:
      m_nEvents |= EVENT_ESCAPE;
      break;
    default: {
      const bool persianKey = m_nInputLanguage != INPUT_LATIN && !CCEditBytes::IsDigit(ch);
      const BYTE typed = persianKey && ch >= 32 ? m_Joiner.MapKey(ch) : ch;
      // A key the map leaves empty types nothing, and the stretch being
      // typed goes on behind it.
      if (!typed) break;
      if (CCEditRunOrder::IsStretchByte(typed, m_bLeftToRight)) {
        TypeIntoStretch(ch, persianKey);
      } else if (persianKey) {
        if (!StepOverTypedStretch() && !m_bLeftToRight && IsLatinRunByte(m_chLastTyped)) SkipRun(false);
        InsertJoined(ch);
      } else {
        if (!StepOverTypedStretch() && m_bLeftToRight && IsPersianRunByte(m_chLastTyped)) SkipRun(true);
        InsertPlain(ch);
      }
      break;
    }
  }
}

bool CCEditText::TakeBackFromStretch() {
  if (!TypedStretchGoesOn() || m_Stretch.to <= m_Stretch.from) return false;
  const int from = m_Stretch.from, to = m_Stretch.to;
  // The stretch in the order typed: its last byte is the key typed last.
  std::vector<BYTE> typed(m_pText + from, m_pText + to);
  for (const CCEditRunOrder::Span& span : CCEditRunOrder::TurnedSpans(typed.data(), typed.size(), m_bLeftToRight))
    std::reverse(typed.begin() + (long)span.first, typed.begin() + (long)span.second);
  const BYTE taken = typed.back();
  typed.pop_back();
  const std::vector<CCEditRunOrder::Span> turned =
      CCEditRunOrder::TurnedSpans(typed.data(), typed.size(), m_bLeftToRight);
  std::vector<BYTE> shown = typed;
  for (const CCEditRunOrder::Span& span : turned)
    std::reverse(shown.begin() + (long)span.first, shown.begin() + (long)span.second);
  m_Stretch = TypedStretch();
  Splice(from, to - from, (const char*)shown.data(), (int)shown.size());
  ReshapeAround(from, from + (int)shown.size());
  EnsureCapacity(0);
  m_chLastTyped = taken;
  if (shown.empty()) {
    PlaceCaret(from);
    return true;
  }
  // The caret goes behind the byte now typed last, as typing it left it.
  const size_t last = typed.size() - 1;
  size_t at = last + 1;
  for (const CCEditRunOrder::Span& span : turned)
    if (last >= span.first && last < span.second) at = span.first + span.second - 1 - last;
  PlaceCaret(from + (int)at);
  m_Stretch = {from, from + (int)shown.size(), m_Caret.nBufPtr, m_nTextLength};
  return true;
}

bool CCEditText::TypedStretchGoesOn() const {
  const TypedStretch& s = m_Stretch;
  if (s.from < 0 || s.caret != m_Caret.nBufPtr || s.length != m_nTextLength || s.from > s.caret || s.caret > s.to ||
      s.to > m_nTextLength - 1)
    return false;
  for (int i = s.from; i < s.to; ++i)
    if (!CCEditRunOrder::IsStretchByte(At(i), m_bLeftToRight)) return false;
  return true;
}

bool CCEditText::StepOverTypedStretch() {
  const bool goesOn = TypedStretchGoesOn();
  if (goesOn) {
    PlaceCaret(m_Stretch.to);
    m_SteppedOver = {m_Stretch, m_Caret.nBufPtr, m_nTextLength};
  }
  m_Stretch = TypedStretch();
  return goesOn;
}

bool CCEditText::ResumeSteppedOverStretch() {
  const SteppedOver& over = m_SteppedOver;
  if (over.stretch.from < 0 || over.caret != m_Caret.nBufPtr || over.length != m_nTextLength) return false;
  m_Stretch = over.stretch;
  m_SteppedOver = SteppedOver();
  if (!TypedStretchGoesOn() && m_Stretch.caret >= 0) {
    // The stretch is typed on from where its last key left the caret.
    const int events = m_nEvents;
    PlaceCaret(m_Stretch.caret);
    m_nEvents = events;
  }
  if (TypedStretchGoesOn()) return true;
  m_Stretch = TypedStretch();
  PlaceCaret(over.caret);
  return false;
}

void CCEditText::TypeIntoStretch(BYTE ch, bool persianKey) {
  int from = m_Caret.nBufPtr, to = from;
  if (TypedStretchGoesOn()) {
    from = m_Stretch.from;
    to = m_Stretch.to;
  } else if (At(from) == 0 || At(from) == CR || At(from) == LF) {
    // At a line's end after a run against the line's direction that the
    // keys did not just type (right to left a Latin word or a number, left
    // to right a Persian word; pasted, or the caret moved there), the key
    // goes on after it as read: the stretch takes it in, as it would have
    // taken the key typed straight after it.
    int start = from;
    bool holdsRun = false;
    while (start > 0 && CCEditRunOrder::IsStretchByte(At(start - 1), m_bLeftToRight)) {
      --start;
      const BYTE c = At(start);
      holdsRun = holdsRun || (m_bLeftToRight ? CCEditBytes::IsFarsiChar(c)
                                             : CCEditBytes::IsLatin(c) || CCEditBytes::IsDigit(c));
    }
    if (holdsRun) {
      from = start;
      // Left to right the run lies turned, its last letter as read at its
      // left end: the key goes in there, beside the letter it follows, as
      // the keys typed straight on left the caret.
      if (m_bLeftToRight) PlaceCaret(start);
    }
  }
  m_Stretch = TypedStretch();
  // The stretch's offsets in the order its bytes were typed: the spans
  // kept turned turn back.
  std::vector<int> typed;
  for (int i = from; i < to; ++i) typed.push_back(i);
  {
    std::vector<BYTE> shown(m_pText + from, m_pText + to);
    for (const CCEditRunOrder::Span& span : CCEditRunOrder::TurnedSpans(shown.data(), shown.size(), m_bLeftToRight))
      std::reverse(typed.begin() + (long)span.first, typed.begin() + (long)span.second);
  }
  const int caret = m_Caret.nBufPtr, length = m_nTextLength;
  if (persianKey)
    InsertJoined(ch);
  else
    InsertPlain(ch);
  if (m_nTextLength == length) {
    // Nothing went in (a key the map leaves empty, a lam-alef made of the
    // letter before, no room): the stretch stays as it was.
    if (m_Caret.nBufPtr == caret && to > from) m_Stretch = {from, to, caret, length};
    return;
  }
  if (m_nTextLength != length + 1) return;
  // The new byte went in at the caret; it is the last typed.
  for (int& at : typed)
    if (at >= caret) ++at;
  typed.push_back(caret);
  ++to;
  std::vector<BYTE> inOrder;
  for (int at : typed) inOrder.push_back((BYTE)m_pText[at]);
  const std::vector<CCEditRunOrder::Span> turned =
      CCEditRunOrder::TurnedSpans(inOrder.data(), inOrder.size(), m_bLeftToRight);
  std::vector<BYTE> shown = inOrder;
  for (const CCEditRunOrder::Span& span : turned)
    std::reverse(shown.begin() + (long)span.first, shown.begin() + (long)span.second);
  // Where the new byte shows: the caret goes behind it in the order it
  // reads, which is in front of it where it lies turned.
  const size_t last = inOrder.size() - 1;
  size_t at = last;
  bool lastTurned = false;
  for (const CCEditRunOrder::Span& span : turned) {
    if (last >= span.first && last < span.second) {
      at = span.first + span.second - 1 - last;
      lastTurned = true;
    }
  }
  if (!std::equal(shown.begin(), shown.end(), (const BYTE*)m_pText + from)) {
    Splice(from, to - from, (const char*)shown.data(), to - from);
    ReshapeAround(from, to);
  }
  PlaceCaret(from + (int)at + (lastTurned ? 0 : 1));
  m_Stretch = {from, to, m_Caret.nBufPtr, m_nTextLength};
}

void CCEditText::StepOverRunOnItsLine() {
  int offset = m_Caret.nBufPtr;
  while (At(offset) && IsPersianRunByte(At(offset))) ++offset;
  PlaceCaret(offset);
}

void CCEditText::SkipRun(bool persianRun) {
  int offset = m_Caret.nBufPtr;
  for (;;) {
    const BYTE c = At(offset);
    if (!c) break;
    if (persianRun ? IsPersianRunByte(c) : IsLatinRunByte(c)) {
      ++offset;
    } else if (!m_bSingleLine && c == CR) {
      offset += At(offset + 1) == LF ? 2 : 1;
    } else if (!m_bSingleLine && c == LF) {
      ++offset;
    } else {
      break;
    }
  }
  PlaceCaret(offset);
}

int CCEditText::NearestUnmarked(int offset, int step) const {
  while (offset >= 0 && offset < m_nTextLength - 1 && CCEditBytes::IsZeroWidth(At(offset))) offset += step;
  return offset >= 0 && offset < m_nTextLength - 1 ? offset : -1;
}

void CCEditText::ReshapeAround(int from, int to) {
  if (!m_pText) return;
  // One letter out on each side: its neighbour changed, and with it
  // whether it joins on or is joined.
  const int before = from > 0 ? NearestUnmarked(from - 1, -1) : -1;
  const int after = NearestUnmarked(to, 1);
  const int lo = before >= 0 ? before : std::max(0, from);
  const int hi = after >= 0 ? after + 1 : std::min(to, m_nTextLength - 1);
  if (lo >= hi) return;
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
  if (m_nDirtyLo >= 0) Splice(m_nDirtyLo, 0, nullptr, 0);
}

void CCEditText::InsertJoined(BYTE typed) {
  const int step = ReadsBackwards() ? -1 : 1;
  const int caret = m_Caret.nBufPtr;
  const Context context = ContextAt(caret, step, false);
  BYTE prev2 = context.prev2, prev1 = context.prev1, next = context.next;
  BYTE ch = typed >= 32 ? m_Joiner.MapKey(typed) : typed;
  // A key the map leaves empty (or a byte beyond it) types nothing.
  if (!ch) return;
  // A letter was closed while nothing that joins it followed; the joining
  // rules take it as typed, open, again when a letter that joins it comes.
  if (m_Joiner.TakesJoin(ch)) {
    if (!CCEditBytes::IsZeroWidth(prev1))
      prev1 = m_Joiner.Reopened(prev1);
    else if (prev2)
      prev2 = m_Joiner.Reopened(prev2);
  }
  const BYTE wasPrev2 = prev2, wasPrev1 = prev1, wasNext = next;
  m_Joiner.Join(context.prev3, prev2, prev1, ch, next);
  prev2 = m_Joiner.YehKept(wasPrev2, prev2);
  prev1 = m_Joiner.YehKept(wasPrev1, prev1);
  next = m_Joiner.YehKept(wasNext, next);
  const bool prev1Mark = CCEditBytes::IsZeroWidth(prev1);
  // A lam and an alef become the one lam-alef in place of the existing
  // letter.
  if (ch == CCEditJoiner::LAM_ALEF) {
    int merge = -1;
    if (prev1 == CCEditJoiner::LAM)
      merge = context.prev1At;
    else if (prev1Mark && prev2 == CCEditJoiner::LAM)
      merge = context.prev2At;
    else if (next == CCEditJoiner::ALEF || next == CCEditJoiner::ALEF_2)
      merge = context.nextAt;
    if (merge >= 0) {
      WriteByte(merge, ch);
      Splice(caret, 0, nullptr, 0);
      ReshapeAround(merge, merge + 1);
      m_chLastTyped = ch;
      PlaceCaret(caret);
      return;
    }
  }
  if (!EnsureCapacity(1)) return;
  WriteByte(context.prev2At, prev2);
  WriteByte(context.prev1At, prev1);
  WriteByte(context.nextAt, next);
  const char byte = (char)ch;
  Splice(caret, 0, &byte, 1);
  ReshapeAround(caret, caret + 1);
  m_chLastTyped = At(caret);
  // Right to left the caret goes past the letter; left to right Persian is
  // kept in display order, so the next letter goes to its left.
  PlaceCaret(step > 0 ? caret + 1 : caret);
}

void CCEditText::InsertPlain(BYTE ch) {
  if (!EnsureCapacity(1)) return;
  const int caret = m_Caret.nBufPtr;
  const char byte = (char)ch;
  Splice(caret, 0, &byte, 1);
  ReshapeAround(caret, caret + 1);
  m_chLastTyped = ch;
  // Right to left the caret stays in front of the byte in buffer order, so
  // a typed Latin run lies reversed, as right-to-left text keeps it.
  PlaceCaret(m_bLeftToRight ? caret + 1 : caret);
}

void CCEditText::InsertLineEnd() {
  const int step = ReadsBackwards() ? -1 : 1;
  const int caret = m_Caret.nBufPtr;
  const Context context = ContextAt(caret, step, false);
  BYTE prev2 = context.prev2, prev1 = context.prev1, ch = ENTER, next = context.next;
  m_Joiner.Join(context.prev3, prev2, prev1, ch, next);
  prev2 = m_Joiner.YehKept(context.prev2, prev2);
  prev1 = m_Joiner.YehKept(context.prev1, prev1);
  next = m_Joiner.YehKept(context.next, next);
  const char pair[] = {(char)PARAGRAPH_MARK, (char)CR, (char)LF};
  const int count = m_bEndLineChar ? 3 : 2;
  if (!EnsureCapacity(count)) return;
  WriteByte(context.prev2At, prev2);
  WriteByte(context.prev1At, prev1);
  WriteByte(context.nextAt, next);
  Splice(caret, 0, pair + 3 - count, count);
  ReshapeAround(caret, caret + count);
  m_chLastTyped = ENTER;
  PlaceCaret(caret + count);
}

void CCEditText::DeleteBack() {
  const int caret = m_Caret.nBufPtr;
  if (caret <= 0) return;
  const BYTE before = At(caret - 1);
  if (before == LF || before == CR) {
    // One line end goes: a CR LF pair, or a lone CR or LF alone.
    const int count = before == LF && At(caret - 2) == CR ? 2 : 1;
    Splice(caret - count, count, nullptr, 0);
    ReshapeAround(caret - count, caret - count);
    m_chLastTyped = before;
    PlaceCaret(caret - count);
  } else {
    const int step = ReadsBackwards() ? -1 : 1;
    const Context context = ContextAt(caret - 1, step, true);
    BYTE prev2 = context.prev2, prev1 = context.prev1, ch = BACKSPACE, next = context.next;
    m_Joiner.Join(context.prev3, prev2, prev1, ch, next);
    next = m_Joiner.YehKept(context.next, next);
    int marks = 0;
    while (CCEditBytes::IsZeroWidth(At(caret + marks))) ++marks;
    WriteByte(context.nextAt, next);
    Splice(caret - 1, 1 + marks, nullptr, 0);
    ReshapeAround(caret - 1, caret - 1);
    m_chLastTyped = before;
    PlaceCaret(caret - 1);
  }
  EnsureCapacity(0);
}

void CCEditText::DeleteForward() {
  const int caret = m_Caret.nBufPtr;
  const BYTE at = At(caret);
  if (!at) return;
  if (at == CR || at == LF) {
    const int count = at == CR && At(caret + 1) == LF ? 2 : 1;
    Splice(caret, count, nullptr, 0);
    ReshapeAround(caret, caret);
  } else {
    const int step = ReadsBackwards() ? -1 : 1;
    const Context context = ContextAt(caret, step, true);
    BYTE prev2 = context.prev2, prev1 = context.prev1, ch = DELETE_KEY, next = context.next;
    m_Joiner.Join(context.prev3, prev2, prev1, ch, next);
    next = m_Joiner.YehKept(context.next, next);
    int marks = 0;
    while (CCEditBytes::IsZeroWidth(At(caret + 1 + marks))) ++marks;
    WriteByte(context.nextAt, next);
    Splice(caret, 1 + marks, nullptr, 0);
    ReshapeAround(caret, caret);
  }
  m_chLastTyped = at;
  PlaceCaret(caret);
  EnsureCapacity(0);
}

int CCEditText::DeleteSelection() {
  if (!m_pText || !HasSelection()) return 0;
  const int start = m_nSelStart, end = std::min(m_nSelEnd, m_nTextLength - 1);
  ClearSelection();
  EditInReadingOrder({{(size_t)start, (size_t)end, std::string(), false}});
  EnsureCapacity(0);
  PlaceCaret(start);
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
    const std::string edited = CCEditRunOrder::EditedInReadingOrder(shown, window->pieces, m_bLeftToRight);
    // Only the bytes between what the window keeps at its two ends change.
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
    Splice(at, removed, edited.data() + head, count);
    ReshapeAround(at, at + count);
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
  const int length = m_nSelEnd - m_nSelStart;
  if (buffer && size > length) {
    std::memcpy(buffer, m_pText + m_nSelStart, (size_t)length);
    buffer[length] = '\0';
  }
  return length + 1;
}

void CCEditText::SelectAll() {
  PlaceCaret(0);
  FollowCaret();
  if (m_nTextLength > 1) {
    m_nSelStart = 0;
    m_nSelEnd = m_nTextLength - 1;
  }
}

void CCEditText::SetSelection(int start, int end) {
  if (end < start) std::swap(start, end);
  start = std::max(0, start);
  end = std::min(end, m_nTextLength - 1);
  if (!m_pText || start >= end) {
    ClearSelection();
    return;
  }
  // Never between the CR and the LF of one line end.
  if (start > 0 && At(start - 1) == CR && At(start) == LF) --start;
  if (At(end - 1) == CR && At(end) == LF) ++end;
  m_nSelStart = start;
  m_nSelEnd = end;
}

int CCEditText::MoveText(int start, int end, int drop) {
  m_TypingCaret = TypingCaret();
  if (!m_pText || start < 0 || end <= start || end > m_nTextLength - 1 || drop < 0 || drop > m_nTextLength - 1 ||
      (drop >= start && drop <= end))
    return 0;
  // The range leaves its place and goes in at the drop point in the order
  // the lines read, as it reads there: the text keeps its length, so the
  // block never has to grow.
  const int length = end - start;
  int lo = 0, hi = 0;
  ReadingWindow(start, end, &lo, &hi);
  const std::string window(m_pText + lo, (size_t)(hi - lo));
  std::string moved;
  for (size_t at : CCEditRunOrder::ReadingOrder(window, m_bLeftToRight))
    if ((int)at >= start - lo && (int)at < end - lo) moved.push_back(window[at]);
  ClearSelection();
  EditInReadingOrder({{(size_t)drop, (size_t)drop, moved, true}, {(size_t)start, (size_t)end, std::string(), true}});
  const int placed = drop > end ? drop - length : drop;
  // The caret is placed, as by SetSel, and nothing is typed there yet.
  m_chLastTyped = 0;
  PlaceCaret(placed + length);
  FollowCaret();
  return 1;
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
  m_nSelStart = start;
  m_nSelEnd = end;
  if (start == end) ClearSelection();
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
  m_nSelStart = start;
  m_nSelEnd = start + (int)length;
  const int line = m_Caret.nLineNo;
  // A found string out of view comes into it at the caret's old row.
  if (line < m_nFirstVisible || (m_nVisibleLines > 0 && line >= m_nFirstVisible + m_nVisibleLines))
    SetFirstVisibleLine(std::max(0, line - row));
  return 1;
}

int CCEditText::Replace(const char* find, const char* replacement) {
  m_TypingCaret = TypingCaret();
  if (!find || !m_pText || !HasSelection()) return 0;
  const int findLength = (int)std::strlen(find);
  if (m_nSelEnd - m_nSelStart != findLength || std::memcmp(m_pText + m_nSelStart, find, (size_t)findLength) != 0)
    return 0;
  if (!replacement) replacement = "";
  const size_t newLength = std::strlen(replacement);
  if (newLength > (size_t)kMaxTextLength) return 0;
  const int difference = (int)newLength - findLength;
  // Room is asked before the change only for growth; a shorter text
  // shrinks its block once changed.
  if (difference > 0 && !EnsureCapacity(difference)) return 0;
  const int start = m_nSelStart;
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
  if (!find || !*find || !m_pText) return 0;
  if (!replacement) replacement = "";
  const std::string findText(find), newText(replacement);
  const std::string old(m_pText, (size_t)m_nTextLength - 1);
  long long count = 0;
  for (size_t at = old.find(findText); at != std::string::npos; at = old.find(findText, at + findText.size()))
    ++count;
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
  const size_t findLength = findText.size();
  size_t copied = 0;
  for (size_t at = old.find(findText); at != std::string::npos;) {
    int lo = 0, hi = 0;
    ReadingWindow((int)at, (int)(at + findLength), &lo, &hi);
    std::vector<CCEditRunOrder::Piece> pieces;
    while (at != std::string::npos) {
      int nextLo = 0, nextHi = 0;
      ReadingWindow((int)at, (int)(at + findLength), &nextLo, &nextHi);
      if (nextLo >= hi && !pieces.empty()) break;
      hi = std::max(hi, nextHi);
      pieces.push_back({at - (size_t)lo, at + findLength - (size_t)lo, newText, false});
      if ((long long)(at + findLength) <= m_Caret.nBufPtr) caret += difference;
      at = old.find(findText, at + findLength);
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
  m_Stretch = TypedStretch();
  m_TypingCaret = TypingCaret();
  m_SteppedOver = SteppedOver();
  m_ReadingTyping = ReadingTyping();
  m_BackspacePlace = ReadingTyping();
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
