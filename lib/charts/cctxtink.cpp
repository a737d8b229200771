/*
 * Draws a text on a private surface, records which pixels are no longer white, and can then paint
 * a margin round them. The constructor does all the measuring; Surround only reads the stored
 * marks. Surround fills the marked pixels too, so the text has to be written after it, at the same
 * origin.
 */
#include "lib/charts/cctxtink.h"

#include <algorithm>

#include "lib/controls/ccdibsrf.h"

CCTextInk::CCTextInk(CDC* dc, const std::string& text) : m_box(0, 0, 0, 0) {
  if (!dc || text.empty()) return;
  HFONT font = static_cast<HFONT>(::GetCurrentObject(dc->GetSafeHdc(), OBJ_FONT));
  SIZE extent = {};
  if (!font || !::GetTextExtentPoint32A(dc->GetSafeHdc(), text.c_str(), int(text.size()), &extent)) return;
  // Room round the cell for strokes that reach out of it.
  const int pad = extent.cy / 2 + 2;
  CCDibSurface surface(nullptr, extent.cx + 2 * pad, extent.cy + 2 * pad);
  if (!surface.IsValid()) return;
  HDC memory = surface.Dc();
  ::PatBlt(memory, 0, 0, surface.Width(), surface.Height(), WHITENESS);
  HGDIOBJ old = ::SelectObject(memory, font);
  ::SetBkMode(memory, TRANSPARENT);
  ::SetTextColor(memory, RGB(0, 0, 0));
  ::TextOutA(memory, pad, pad, text.c_str(), int(text.size()));
  ::SelectObject(memory, old);
  ::GdiFlush();
  // The bounds start inverted; right is still -1 if no pixel is marked.
  int left = surface.Width(), top = surface.Height(), right = -1, bottom = -1;
  std::vector<bool> marks(size_t(surface.Width()) * surface.Height(), false);
  for (int y = 0; y < surface.Height(); ++y) {
    const BYTE* row = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      if (row[3 * x] == 255 && row[3 * x + 1] == 255 && row[3 * x + 2] == 255) continue;
      marks[size_t(y) * surface.Width() + x] = true;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return;
  // Taking off pad makes the box relative to the text's origin, and right and bottom are
  // exclusive: marks in columns 12 to 20 with a pad of 10 give 2 to 11.
  m_box.SetRect(left - pad, top - pad, right + 1 - pad, bottom + 1 - pad);
  m_marks.assign(size_t(m_box.Width()) * m_box.Height(), false);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      m_marks[size_t(y - top) * m_box.Width() + (x - left)] = marks[size_t(y) * surface.Width() + x];
}

bool CCTextInk::Marked(int x, int y) const {
  // Surround probes beyond the box, where nothing is marked.
  if (x < 0 || y < 0 || x >= m_box.Width() || y >= m_box.Height()) return false;
  return m_marks[size_t(y) * m_box.Width() + x];
}

void CCTextInk::Surround(CDC* dc, POINT origin, int margin, COLORREF colour) const {
  if (!dc || m_box.IsRectEmpty()) return;
  margin = std::max(0, margin);
  // Each row of the widened marks as runs, filled a run at a time.
  for (int y = -margin; y < m_box.Height() + margin; ++y) {
    int start = -1;
    // One column past the margin is visited, never inked, to close a run that reaches the edge.
    for (int x = -margin; x <= m_box.Width() + margin; ++x) {
      bool inked = false;
      if (x < m_box.Width() + margin)
        for (int dy = -margin; dy <= margin && !inked; ++dy)
          for (int dx = -margin; dx <= margin && !inked; ++dx) inked = Marked(x + dx, y + dy);
      if (inked && start < 0) start = x;
      if (!inked && start >= 0) {
        dc->FillSolidRect(origin.x + m_box.left + start, origin.y + m_box.top + y, x - start, 1, colour);
        start = -1;
      }
    }
  }
}
