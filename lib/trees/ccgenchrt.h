// Where the nodes of a genealogy view stand: the visible nodes of a row
// model laid out as a family-tree chart. Every node that shows no children
// is a leaf of the chart and gets a column of its own; a parent stands half
// way between its first and its last child. Positions are measured from the
// chart's right edge, so the chart reads from right to left. Portable, so
// that the layout is tested natively; the window draws and hit-tests it.
//
// The tables hold every visible node, however many the source has, and the
// totals are 32-bit: a chart of thousands of people is laid out whole.
#pragma once

#include <vector>

#include "lib/trees/cctreerows.h"

class CCGenealogyChart {
 public:
  struct CNode {
    int nRecord;
    int nDepth;
    // The visible index of the parent, 0 for a node of the top row.
    int nParent;
    // Offset of the right edge of the node's icon from the chart's right
    // edge.
    int x;
    bool bHasChildren;
    // Its children are shown below it.
    bool bShowsChildren;
  };

  CCGenealogyChart() : m_nLeaves(0), m_nDeepest(0), m_nTotalWidth(0) {}

  // Lays out the visible nodes of the rows from their start record, with
  // columns nodeWidth apart and the margin added to every position.
  void Layout(const CCTreeRows& rows, int nNodeWidth, int nMargin);
  // Moves every node by dx (a chart narrower than its window is centred).
  void Shift(int dx);

  int GetNodeCount() const { return int(m_nodes.size()) - 1; }
  int GetLeafCount() const { return m_nLeaves; }
  int GetDeepest() const { return m_nDeepest; }
  // (leaves + 1) × node width + margin.
  int GetTotalWidth() const { return m_nTotalWidth; }
  // Index 1..GetNodeCount(); an index outside gives an empty node.
  const CNode& GetNode(int nIndex) const;
  // The visible index of a record, 0 when it is not shown.
  int IndexOfRecord(int nRecord) const;
  // The nearest node of the same row: towards the chart's left (larger x)
  // or its right (smaller x); the node itself when it is the last that way.
  int Neighbour(int nIndex, bool bTowardsLeft) const;

 private:
  std::vector<CNode> m_nodes;  // [0] unused
  // Visible index by record number, 0 for a record not shown.
  std::vector<int> m_indexOfRecord;
  int m_nLeaves;
  int m_nDeepest;
  int m_nTotalWidth;
};
