// The progress that a whole-file conversion reports: one step per chunk.
// Portable code cannot name the window class of a progress bar; the caller
// that owns one adapts it to this interface.
#pragma once

class CCProgress {
 public:
  virtual ~CCProgress() = default;
  virtual void OffsetPos(int steps) = 0;
};
