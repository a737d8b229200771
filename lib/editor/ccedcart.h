// The editor's caret record: where the insertion point is, in the text and
// on the screen. The editing surface keeps one; the frame window and the
// editor tab items copy it while a window is lent to them, and the frame's
// item stores its fields in the profile.
#pragma once

struct CCEditCaret {
  // Letters from the start of the caret's line to the caret.
  int nLetterNo = 0;
  // The caret's line, 0-based, in lines of the current wrapping.
  int nLineNo = 0;
  // Byte offset of the caret in the text.
  int nBufPtr = 0;
  // Byte offset of the start of the caret's line.
  int nLinePtr = 0;
  // Text coordinates of the caret in pixels: x from the line's origin, y
  // from the top of the first visible line.
  int nPosX = 0;
  int nPosY = 0;
};
