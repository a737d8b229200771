// The line model of the editor's text: where each line starts when the text
// is broken at hard line ends and, with word wrap, at the window width.
//
// The starts are kept in a table and mended after each change from the line
// the change can first affect, until the breaks agree with the old ones
// again, so that typing never walks the whole text. A line holds at least one
// letter with its marks, so a window narrower than a letter still ends.
#pragma once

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

  // The width a byte takes on screen: 0 for the marks drawn over a letter.
  int CharWidth(BYTE c) const;
  // Whether a line break may not fall before c when c follows another such
  // byte (letters, digits count not: a number may be cut).
  static bool IsWordChar(BYTE c);

  // Counts the lines of text (length bytes including the NUL) anew.
  void Recount(const BYTE* text, int length);
  // Mends the table after the old bytes [from, from + removed) were replaced
  // by inserted new bytes; text and length are the new text.
  void Update(const BYTE* text, int length, int from, int removed, int inserted);

  int GetCount() const { return (int)m_aStarts.size(); }
  // The offset line starts at; -1 outside 0..count - 1.
  int GetStart(int line) const;
  // The line holding offset (the last line whose start is not beyond it).
  int LineOf(int offset) const;

  // Walks one line from start: the next line's start, or -1 when the text
  // ends on this line. *reach, when given, gets the last offset the walk
  // looked at.
  int NextStart(const BYTE* text, int length, int start, int* reach = nullptr) const;

 private:
  std::vector<int> m_aStarts;
  int m_anWidths[256];
  int m_nLineWidth = 0;
  bool m_bWordWrap = true;
};
