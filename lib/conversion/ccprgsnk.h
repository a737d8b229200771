// Where a whole-file conversion reports its progress: one step per chunk.
// Portable code cannot name a progress bar's window class, so the bar
// implements this interface and the converters see only the interface.
#pragma once

class CCProgressSink {
 public:
  virtual ~CCProgressSink() = default;
  // Moves the position on by the given steps; answers the previous position.
  virtual int OffsetPos(int steps) = 0;
};
