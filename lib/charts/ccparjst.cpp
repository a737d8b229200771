#include "lib/charts/ccparjst.h"

#include <cstring>

namespace {

// The initial and medial glyphs of the printer fonts' glyph code, the
// letters that join to the letter after them. Of the 52 such glyphs, yeh
// with hamza (C0, C1), whose hamza sits on the join, and the medial heh
// (B2), whose loops do not stretch, take no elongation.
const unsigned char kJoiningLetters[] = {
    0x45, 0x46, 0x49, 0x4A, 0x4D, 0x4E, 0x51, 0x52, 0x55, 0x56, 0x59, 0x5A, 0x5E, 0x5F, 0x62, 0x63, 0x70,
    0x71, 0x74, 0x75, 0x78, 0x7B, 0x7C, 0x7F, 0x80, 0x83, 0x84, 0x87, 0x88, 0x8B, 0x8C, 0x8F, 0x90, 0x93,
    0x94, 0x97, 0x98, 0x9D, 0x9E, 0xA1, 0xA2, 0xA3, 0xA6, 0xA7, 0xAA, 0xAB, 0xB3, 0xBA, 0xBB};
static_assert(sizeof(kJoiningLetters) == 49, "49 joining letters");

}  // namespace

CCParaJustify::CCParaJustify() : m_nTop(-1), m_nNext(0) {
  std::memset(m_abJoining, 0, sizeof(m_abJoining));
  for (unsigned char c : kJoiningLetters) m_abJoining[c] = true;
  std::memset(m_anCounts, 0, sizeof(m_anCounts));
  // Placements of a long paragraph: measuring makes no allocation per line.
  m_placements.reserve(1024);
}

bool CCParaJustify::IsJoiningLetter(int c) const { return m_abJoining[c & 0xFF]; }

void CCParaJustify::AddCandidate(int nPosition, int nWidth) {
  if (nWidth <= 0 || m_nTop + 1 >= MAX_CANDIDATES) return;
  ++m_nTop;
  m_anPositions[m_nTop] = nPosition;
  m_anWidths[m_nTop] = nWidth;
  m_anCounts[m_nTop] = 0;
}

void CCParaJustify::Distribute(int nRemain, int nLineEnd) {
  if (m_nTop < 0 || m_anPositions[0] > nLineEnd) return;
  while (m_nTop >= 0 && m_anPositions[m_nTop] > nLineEnd) --m_nTop;
  if (nRemain <= 0) return;
  int n = nRemain;
  int i = m_nTop;
  for (;;) {
    n -= m_anWidths[i];
    ++m_anCounts[i];
    if (n <= 0) break;
    if (--i < 0) i = m_nTop;
  }
  // The glyph that made the line overflow is taken back.
  --m_anCounts[i];
  for (int k = 0; k <= m_nTop; ++k)
    if (m_anCounts[k] > 0) m_placements.push_back({m_anPositions[k], (short)m_anCounts[k]});
}

int CCParaJustify::TakeCountAt(int nPosition) {
  while (m_nNext < m_placements.size() && m_placements[m_nNext].nPosition < nPosition) ++m_nNext;
  if (m_nNext < m_placements.size() && m_placements[m_nNext].nPosition == nPosition)
    return m_placements[m_nNext++].nCount;
  return 0;
}

void CCParaJustify::SkipTo(int nPosition) {
  while (m_nNext < m_placements.size() && m_placements[m_nNext].nPosition <= nPosition) ++m_nNext;
}

bool CCParaJustify::HasPlacementIn(int nFrom, int nTo) const {
  for (size_t i = m_nNext; i < m_placements.size() && m_placements[i].nPosition <= nTo; ++i)
    if (m_placements[i].nPosition > nFrom) return true;
  return false;
}
