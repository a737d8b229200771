// One laid-out line. The data manager's copy owns the slot array (slot count
// + 1 records); every other copy only points at it.
#pragma once

struct CCLineSlot;

class CCLineInfo {
 public:
  CCLineInfo() = default;
  CCLineInfo(int nParag, int nLine) : nLineNo(nLine), nParagNo(nParag) {}
  CCLineInfo(const CCLineInfo& other) = default;
  CCLineInfo& operator=(const CCLineInfo& other) = default;
  virtual ~CCLineInfo() = default;

  // Forgets the layout of the line; its place (line, y, paragraph) stays.
  void Clear() {
    pSlots = nullptr;
    nEndOffset = 0;
    nAscent = 0;
    nDescent = 0;
    nHeight = 0;
    nSlotCount = 0;
  }
  // Whether other comes before this line (paragraph, then line number).
  bool IsAfter(const CCLineInfo& other) const {
    return other.nParagNo < nParagNo || (other.nParagNo == nParagNo && other.nLineNo < nLineNo);
  }

  CCLineSlot* pSlots = nullptr;
  int nEndOffset = 0;  // text offset just behind the line's last token
  int nAscent = 0;
  int nDescent = 0;
  int nHeight = 0;
  int nSlotCount = 0;
  int nLineNo = 0;
  int nY = 0;  // top of the line from the top of its paragraph
  int nParagNo = 0;
};
