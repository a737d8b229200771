/*
 * Gives each visible node of a row model a column and a depth, and answers position queries from
 * the result. Layout walks the rows once into a 1-based node table, hands successive columns to
 * the leaves and then centres the parents, with a second table leading from record number to
 * index. The other methods read or move those tables, so they describe the rows as they stood at
 * the last Layout.
 */
#include "lib/trees/ccgenchrt.h"

#include <algorithm>
#include <climits>

namespace {
const CCGenealogyChart::CNode kNoNode = {0, 0, 0, 0, false, false};
}  // namespace

void CCGenealogyChart::Layout(const CCTreeRows& rows, int nNodeWidth, int nMargin) {
  m_nodes.assign(1, kNoNode);
  m_nLeaves = 0;
  m_nDeepest = 0;
  m_nTotalWidth = 0;
  CCTreeSource* pSource = rows.GetDataSource();
  const int nNodes = rows.GetRowCount();
  // The extra slot lets record numbers from 0 up to the count index the table directly.
  m_indexOfRecord.assign(pSource != nullptr ? std::max(0, pSource->GetCount()) + 1 : 1, 0);
  if (pSource == nullptr || nNodes <= 0) return;
  m_nodes.reserve(nNodes + 1);
  // One walk in visible order; the last child seen of each parent.
  std::vector<int> lastChild(nNodes + 1, 0);
  int aAncestors[CCTreeRows::MAX_DEPTH], aAncestorRows[CCTreeRows::MAX_DEPTH];
  int nRecord = rows.GetStartRecord(), nDepth = 0, nIndex = 1;
  while (true) {
    CNode node = kNoNode;
    node.nRecord = nRecord;
    node.nDepth = nDepth;
    // The walk keeps the visible index of the ancestor at each depth, so the entry one level up is
    // the parent.
    node.nParent = nDepth > 0 ? aAncestorRows[nDepth - 1] : 0;
    node.bHasChildren = pSource->GetFirstChild(nRecord) != 0;
    m_nodes.push_back(node);
    if (nRecord >= 0 && nRecord < int(m_indexOfRecord.size())) m_indexOfRecord[nRecord] = nIndex;
    if (node.nParent > 0) {
      lastChild[node.nParent] = nIndex;
      m_nodes[node.nParent].bShowsChildren = true;
    }
    m_nDeepest = std::max(m_nDeepest, nDepth);
    if (nIndex >= nNodes || !rows.NextRow(nIndex, &nRecord, aAncestors, &nDepth, FALSE, aAncestorRows)) break;
    ++nIndex;
  }
  // With a node width of 100, three leaves under one parent take 0, 100 and 200, and the parent
  // then gets (0 + 200) / 2 = 100.
  for (int i = 1; i < int(m_nodes.size()); ++i) {
    if (m_nodes[i].bShowsChildren) continue;
    // Multiplied in 64 bits and capped well below INT_MAX, which leaves headroom for the margin
    // added later.
    m_nodes[i].x = int(std::min<long long>((long long)m_nLeaves * nNodeWidth, INT_MAX / 4));
    ++m_nLeaves;
  }
  // Children come after their parent, so going backwards every parent
  // finds its children placed.
  for (int i = int(m_nodes.size()) - 1; i >= 1; --i)
    if (m_nodes[i].bShowsChildren)
      m_nodes[i].x = int(((long long)m_nodes[i + 1].x + m_nodes[lastChild[i]].x) / 2);
  for (int i = 1; i < int(m_nodes.size()); ++i) m_nodes[i].x += nMargin;
  m_nTotalWidth = int(std::min<long long>((long long)(m_nLeaves + 1) * nNodeWidth + nMargin, INT_MAX / 4));
}

void CCGenealogyChart::Shift(int dx) {
  for (int i = 1; i < int(m_nodes.size()); ++i) m_nodes[i].x += dx;
}

const CCGenealogyChart::CNode& CCGenealogyChart::GetNode(int nIndex) const {
  return nIndex >= 1 && nIndex < int(m_nodes.size()) ? m_nodes[nIndex] : kNoNode;
}

int CCGenealogyChart::IndexOfRecord(int nRecord) const {
  return nRecord >= 0 && nRecord < int(m_indexOfRecord.size()) ? m_indexOfRecord[nRecord] : 0;
}

// nBest == nIndex means that no candidate has been found yet.
int CCGenealogyChart::Neighbour(int nIndex, bool bTowardsLeft) const {
  if (nIndex < 1 || nIndex >= int(m_nodes.size())) return nIndex;
  const CNode& from = m_nodes[nIndex];
  int nBest = nIndex;
  for (int i = 1; i < int(m_nodes.size()); ++i) {
    const CNode& node = m_nodes[i];
    if (node.nDepth != from.nDepth) continue;
    if (bTowardsLeft ? node.x > from.x && (nBest == nIndex || node.x < m_nodes[nBest].x)
                     : node.x < from.x && (nBest == nIndex || node.x > m_nodes[nBest].x))
      nBest = i;
  }
  return nBest;
}
