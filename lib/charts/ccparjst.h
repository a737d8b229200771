// Justification by elongation: while a line is measured, the places after
// joining letters where an elongation glyph may go; when it is done, the
// width left over is shared out among them as counts of elongation glyphs,
// kept as placements {position, count} that drawing replays in order
// without measuring again.
#pragma once

#include <cstddef>
#include <vector>

class CCParaJustify {
 public:
  enum { MAX_CANDIDATES = 100 };
  // The elongation glyph of the printer fonts' glyph code.
  enum { ELONGATION_CODE = 253 };

  CCParaJustify();

  // True for the letters after which an elongation may go: the initial and
  // medial forms of the glyph code that printing draws.
  bool IsJoiningLetter(int c) const;

  void ClearCandidates() { m_nTop = -1; }
  // Ignored beyond MAX_CANDIDATES and for a zero width.
  void AddCandidate(int nPosition, int nWidth);
  int GetCandidateCount() const { return m_nTop + 1; }
  // Shares nRemain out among the candidates before nLineEnd, from the last
  // one back, as whole glyphs, one fewer than would overflow the line, and
  // appends a placement for every candidate that got some.
  void Distribute(int nRemain, int nLineEnd);

  // A new layout starts with no placements; drawing starts at the first.
  void ClearPlacements() { m_placements.clear(); m_nNext = 0; }
  void Rewind() { m_nNext = 0; }
  // The elongations that belong just after the byte that ends at nPosition;
  // the replay moves past them.
  int TakeCountAt(int nPosition);
  // Moves the replay past every placement at or before nPosition.
  void SkipTo(int nPosition);
  // Whether elongations were placed after nFrom and up to nTo.
  bool HasPlacementIn(int nFrom, int nTo) const;
  int GetPlacementCount() const { return (int)m_placements.size(); }

 private:
  struct Placement {
    int nPosition;
    short nCount;
  };

  bool m_abJoining[256];
  int m_anPositions[MAX_CANDIDATES];
  int m_anWidths[MAX_CANDIDATES];
  int m_anCounts[MAX_CANDIDATES];
  int m_nTop;
  std::vector<Placement> m_placements;
  size_t m_nNext;
};
