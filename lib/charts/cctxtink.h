// The pixels a text marks when a context writes it in the font selected
// into it. A value label's room is measured by what it marks: the leading
// and side bearings of its cell are empty and may lie on a line or beside
// another bar.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/gui.h"

class CCTextInk {
 public:
  CCTextInk() = default;
  // Writes text alone in dc's font, black on white, on a surface of its
  // own and keeps every pixel it marks, the antialiased edges too. Marks
  // nothing when no surface can be made.
  CCTextInk(CDC* dc, const std::string& text);
  // The marked pixels' bounds from the text's origin (the top left of its
  // cell, where TextOut puts it); empty when it marks none.
  const CRect& Box() const { return m_box; }
  // Fills in colour every pixel within margin pixels of a marked one, the
  // text's origin at origin: paper round the strokes, so that no line runs
  // by them, and nothing beyond.
  void Surround(CDC* dc, POINT origin, int margin, COLORREF colour) const;

 private:
  // Whether the pixel at x, y from the box's top left is marked.
  bool Marked(int x, int y) const;

  CRect m_box;
  std::vector<bool> m_marks;
};
