// A position in a view's text. Positions are ordered by paragraph number and
// absolute character number alone; the paragraph address, character number
// and line number only say where the position was last found on screen.
#pragma once

class CCVPos {
 public:
  CCVPos() { Reset(); }
  CCVPos(int nParag, int nAbsChar);
  CCVPos(int nParag, int nLine, int nChar);
  CCVPos(int nParag, int nLine, int nChar, int nAbsChar);
  CCVPos(const CCVPos& other) = default;
  CCVPos& operator=(const CCVPos& other) = default;
  virtual ~CCVPos() = default;

  void Reset();
  // A paragraph and at least one of line, character or absolute character.
  bool IsValid() const;
  bool IsSame(const CCVPos& other) const { return nParagNo == other.nParagNo && nAbsChNo == other.nAbsChNo; }
  bool IsDifferent(const CCVPos& other) const { return !IsSame(other); }

  bool operator<(const CCVPos& other) const;
  bool operator>=(const CCVPos& other) const { return !(*this < other); }
  bool operator>(const CCVPos& other) const { return !IsSame(other) && !(*this < other); }
  bool operator<=(const CCVPos& other) const { return !(*this > other); }

  // -1 = none. The constructors that set only some fields leave the rest -1.
  int nParagAddr;  // byte offset of the position's token in the paragraph text
  int nAbsChNo;    // character index from the paragraph's start
  int nChNo;       // character index within the line
  int nLineNo;     // line within the paragraph
  int nParagNo;
};
