// The line model of the editor's text: where each line starts when the text
// is broken at hard line ends and, with word wrap, at the window width, and
// which bytes each line shows in which order.
//
// The editor keeps each hard line as it shows unbroken: the runs against
// the line's direction turned (CCEditRunOrder). A wrapped line is broken in
// the order it reads, so that its lines read one after another as the text
// does, and each line shows its part laid out by itself: a run the wrap cuts
// shows its first part, turned, on the first line and the rest on the next.
// So the lines are counted in reading offsets: the text with each hard line's
// bytes in the order they read, the line ends where they are; a line starts
// at a reading offset, and the bytes it shows are offsets of the text as
// kept, which need not lie together.
//
// The starts are kept in a table and mended after each change from the line
// the change can first affect, until the breaks agree with the old ones
// again, so that typing never walks the whole text. A line holds at least one
// letter with its marks, so a window narrower than a letter still ends.
#pragma once

#include <utility>
#include <vector>

#include "platform/portable/wintypes.h"

class CCEditLines {
 public:
  CCEditLines();

  // The advance width of each byte value; negative widths count as 0.
  void SetWidths(const int* widths);
  // The width lines are broken at (with word wrap).
  void SetLineWidth(int width) { m_nLineWidth = width; }
  void SetWordWrap(bool on) { m_bWordWrap = on; }
  bool IsWordWrap() const { return m_bWordWrap; }
  int GetLineWidth() const { return m_nLineWidth; }
  // The lines' direction, which decides the runs that lie turned. Recount
  // after a change.
  void SetLeftToRight(bool on);

  // The width a byte takes on screen: 0 for the marks drawn over a letter.
  int CharWidth(BYTE c) const;
  // Those of every byte value.
  std::vector<int> GetWidths() const { return std::vector<int>(m_anWidths, m_anWidths + 256); }
  // A letter or a mark: a line break may not fall between two of them.
  static bool IsWordChar(BYTE c);

  // Counts the lines of text (length bytes including the NUL) anew.
  void Recount(const BYTE* text, int length);
  // Mends the table after the old bytes [from, from + removed) were replaced
  // by inserted new bytes; text and length are the new text.
  void Update(const BYTE* text, int length, int from, int removed, int inserted);
  // Bytes of the text were written in place without an Update: what was
  // read of them is read again.
  void Forget() const {
    for (Window& window : m_Windows) window.text = nullptr;
  }

  // The first line that an Update or Recount since the last call walked
  // anew: the lines before it show what they showed.
  int TakeFirstMended() {
    const int line = m_nFirstMended;
    m_nFirstMended = 1 << 30;
    return line;
  }

  int GetCount() const { return (int)m_aStarts.size(); }
  // Where every line starts (GetStart of each): two layouts with the same
  // starts draw every line alike.
  const std::vector<int>& GetStarts() const { return m_aStarts; }
  // The reading offset line starts at; -1 outside 0..count - 1. A line
  // whose bytes show in the order they are kept starts at the same offset
  // of the text as kept.
  int GetStart(int line) const;
  // The line holding a reading offset (the last line whose start is not
  // beyond it).
  int LineOf(int offset) const;
  // The line that shows the byte at offset of the text as kept; a line end
  // and the NUL belong to the line they end.
  int LineShowing(const BYTE* text, int length, int offset) const;
  // The offsets (of the text as kept) of the bytes line shows, in the order
  // they are drawn from the line's start: left to right, or from the right
  // edge in right-to-left lines. Its line end is not among them.
  // *turned, when given, gets for each of them whether it reads against
  // the line's direction (a run turned), so that the place in front of it
  // as read is its far edge.
  std::vector<int> ShownBytes(const BYTE* text, int length, int line, std::vector<char>* turned = nullptr) const;

  // Walks one line from the reading offset start: the next line's start,
  // or -1 when the text ends on this line. *reach, when given, gets the
  // last offset the walk looked at.
  int NextStart(const BYTE* text, int length, int start, int* reach = nullptr) const;

 private:
  // A stretch of the text [start, end) that holds whole runs: it starts at
  // a hard line's start or at a byte no run holds, and ends at a hard
  // line's end or behind such a byte, so its bytes read in an order of
  // their own: each run turned in place, the rest as kept. So the order is
  // its own inverse.
  struct Window {
    const BYTE* text = nullptr;
    int start = -1, end = -1;
    std::vector<std::pair<int, int>> turned;  // the runs, from start
  };
  // The window holding offset (the same in both orders), read anew only
  // when offset lies outside the last one.
  const Window& WindowAt(const BYTE* text, int length, int offset) const {
    const Window& last = m_Windows[m_nLastWindow];
    if (last.text == text && offset >= last.start && offset < last.end) return last;
    return ReadWindow(text, length, offset);
  }
  const Window& ReadWindow(const BYTE* text, int length, int offset) const;
  // Whether no run holds c: a line end, and right to left a Persian letter
  // or mark, left to right a Latin letter or digit.
  bool BreaksRuns(BYTE c) const { return m_abBreaksRuns[c]; }
  // The offset the byte read at a reading offset is kept at.
  int KeptAt(const BYTE* text, int length, int offset) const;
  // Where a line that starts at start and is too wide at i breaks; the
  // word that holds i starts at wordStart when i's byte is a word's.
  int BreakBefore(const BYTE* text, int length, int start, int i, int wordStart, int* reach) const;
  // Where the number that a break at the reading offset at would cut
  // starts, -1 when it cuts none. A number is a stretch without blanks
  // that holds a digit ("10:30", "1,250.75", "(12)", "v2.5", "ISO-9001")
  // and fits on a line: its two pieces would read as other numbers. One
  // wider than a line may be cut.
  int NumberAt(const BYTE* text, int length, int start, int at, int* reach) const;
  // The reading offsets [*begin, *end) around offset that read one after
  // another: a turned run, read from its far end (the byte read at k is
  // kept at *mirror - k), or the bytes between two runs or a line end,
  // read as kept (*mirror -1).
  void StretchAt(const BYTE* text, int length, int offset, int* begin, int* end, int* mirror) const;
  // Reads reading offsets near one another, looking their stretch up only
  // when one lies outside the last.
  class Reader {
   public:
    Reader(const CCEditLines& lines, const BYTE* text, int length) : m_lines(lines), m_text(text), m_length(length) {}
    int KeptAt(int offset) {
      if (offset < m_begin || offset >= m_end) m_lines.StretchAt(m_text, m_length, offset, &m_begin, &m_end, &m_mirror);
      return m_mirror < 0 ? offset : m_mirror - offset;
    }
    BYTE operator()(int offset) { return m_text[KeptAt(offset)]; }

   private:
    const CCEditLines& m_lines;
    const BYTE* m_text;
    int m_length;
    int m_begin = 0, m_end = 0, m_mirror = -1;
  };
  // The turned run holding the reading offset, [*begin, *end); false when
  // none does.
  bool TurnedRunAt(const BYTE* text, int length, int offset, int* begin, int* end) const;
  // The nearest offset before from that no run holds, -1 when there is
  // none: the reading offsets up to it keep what they read when bytes from
  // from on change.
  int StableBefore(const BYTE* text, int from) const;

  std::vector<int> m_aStarts;
  int m_anWidths[256];
  int m_nLineWidth = 0;
  bool m_bWordWrap = true;
  bool m_bLeftToRight = false;
  // BreaksRuns of each byte value in the lines' direction: the window and
  // change searches ask it of every byte of a long run.
  bool m_abBreaksRuns[256];
  // The last two windows read: a line's walk looks back over the start of
  // the window it reaches, and a caret's line may lie in two windows.
  mutable Window m_Windows[2];
  mutable int m_nLastWindow = 0;
  // The runs found for the last window, kept for their room.
  mutable std::vector<std::pair<size_t, size_t>> m_Spans;
  int m_nFirstMended = 0;
};
