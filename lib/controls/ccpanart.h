// The panning window's own pictures: nine cursors (eight arrows pointing
// away from the press point and the neutral picture of the mode, hot spot
// (15, 15)) and the mode's icon (32 by 32, 16 colours). They are drawn in
// data/panning and built into the program as bit masks and icon images;
// this object makes them when a panning starts and destroys them with it.
#pragma once

#include <windows.h>

enum {
  PAN_CURSOR_COUNT = 11,
  PAN_CURSOR_MASK_BYTES = 128,
  PAN_ICON_COUNT = 3,
  PAN_ICON_BYTES = 744,
  // The table's neutral pictures: the vertical mode's stands among the
  // directions (CCPanning::dNeutral), the other two modes' after them.
  PAN_NEUTRAL_VERTICAL = 4,
  PAN_NEUTRAL_HORIZONTAL = 9,
  PAN_NEUTRAL_BOTH = 10
};

// Generated (data/panning/gen_panning.py): the cursors' AND and XOR masks
// in the order of CCPanning::Direction, then the neutral pictures of the
// horizontal and the two-way modes; the icons of the vertical, horizontal
// and two-way modes.
extern const BYTE g_abPanCursorAnd[PAN_CURSOR_COUNT][PAN_CURSOR_MASK_BYTES];
extern const BYTE g_abPanCursorXor[PAN_CURSOR_COUNT][PAN_CURSOR_MASK_BYTES];
extern const BYTE g_abPanIcons[PAN_ICON_COUNT][PAN_ICON_BYTES];

class CCPanningArt {
 public:
  enum { CURSORS = 9, HOT_SPOT = 15, SIZE = 32 };

  CCPanningArt() = default;
  ~CCPanningArt() { Destroy(); }
  CCPanningArt(const CCPanningArt&) = delete;
  CCPanningArt& operator=(const CCPanningArt&) = delete;

  // Makes the nine cursors and the icon of a mode (1 vertical, 2
  // horizontal, 3 both); FALSE, reported, when one cannot be made.
  BOOL Make(int mode);
  void Destroy();
  // The cursor of a direction (CCPanning::Direction), null before Make.
  HCURSOR Cursor(int direction) const;
  HICON Icon() const { return m_hIcon; }

 private:
  HCURSOR m_hCursors[CURSORS] = {};
  HICON m_hIcon = nullptr;
};
