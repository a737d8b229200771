// The genealogy chart's layout, natively: the columns of a small family
// against positions worked out by hand, a recursive layout of random
// forests, the depth limit, and charts far beyond 256 nodes and 32,767
// pixels.
#include "lib/trees/ccgenchrt.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/outlinesource.h"

namespace {

// A with children B, D, G; B with C; D with E, F; G with H, K, L; H with I,
// J; A's sibling M with N. Records 1..14 in that order.
const char* const kFamily =
    "A\n\tB\n\t\tC\n\tD\n\t\tE\n\t\tF\n\tG\n\t\tH\n\t\t\tI\n\t\t\tJ\n\t\tK\n\t\tL\nM\n\tN\n";
enum { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N };

// Threes of the given generations: each person has three children.
void AddThrees(COutlineSource* source, int depth, int generations) {
  source->AddRecord(depth, "p", "p");
  if (depth + 1 < generations)
    for (int i = 0; i < 3; ++i) AddThrees(source, depth + 1, generations);
}

struct Laid {
  COutlineSource source;
  CCTreeRows rows;
  CCGenealogyChart chart;
  explicit Laid(const std::string& outline) : source(outline) { rows.SetDataSource(&source); }
  void ExpandAndLay(int width) {
    rows.ExpandAll();
    chart.Layout(rows, width, 10);
  }
  int X(int record) const { return chart.GetNode(chart.IndexOfRecord(record)).x; }
};

TEST(GenealogyChartTest, FamilyColumnsAsWorkedOutByHand) {
  struct Case {
    int width;
    std::vector<std::pair<int, int>> expected;  // record, x before centring
  };
  const Case cases[] = {
      {64, {{A, 162}, {B, 10}, {C, 10}, {D, 106}, {E, 74}, {F, 138}, {G, 314}, {H, 234}, {K, 330}, {L, 394},
            {M, 458}, {N, 458}}},
      // Halves are truncated: D (65 + 130) / 2 = 97.
      {65, {{A, 164}, {D, 107}, {E, 75}, {F, 140}, {H, 237}, {G, 318}}},
  };
  for (const Case& c : cases) {
    Laid laid(kFamily);
    laid.ExpandAndLay(c.width);
    EXPECT_EQ(14, laid.chart.GetNodeCount());
    EXPECT_EQ(8, laid.chart.GetLeafCount());
    EXPECT_EQ(3, laid.chart.GetDeepest());
    EXPECT_EQ(9 * c.width + 10, laid.chart.GetTotalWidth());
    for (const auto& e : c.expected) EXPECT_EQ(e.second, laid.X(e.first)) << "record " << e.first << " width " << c.width;
  }
}

TEST(GenealogyChartTest, ClosedNodesAreLeavesAndParentsKnowTheirRow) {
  Laid laid(kFamily);
  laid.rows.CollapseAll();
  laid.rows.ToggleRow(1, FALSE);  // A open: A B D G M
  laid.chart.Layout(laid.rows, 64, 10);
  ASSERT_EQ(5, laid.chart.GetNodeCount());
  EXPECT_EQ(4, laid.chart.GetLeafCount());
  EXPECT_TRUE(laid.chart.GetNode(1).bShowsChildren);
  EXPECT_TRUE(laid.chart.GetNode(2).bHasChildren);
  EXPECT_FALSE(laid.chart.GetNode(2).bShowsChildren);
  EXPECT_EQ(1, laid.chart.GetNode(4).nParent);
  EXPECT_EQ(0, laid.chart.GetNode(5).nParent);
  // One child straight below, two half-way: A over B..G.
  EXPECT_EQ((laid.X(B) + laid.X(G)) / 2, laid.X(A));
  EXPECT_EQ(0, laid.chart.IndexOfRecord(C));
}

// Each parent is halfway (truncated) between its first and last shown child,
// the leaves are node-width apart in visible order, on random forests.
TEST(GenealogyChartTest, RandomForestsMatchARecursiveLayout) {
  std::mt19937 random(34);
  for (int round = 0; round < 40; ++round) {
    COutlineSource source;
    int depth = 0;
    const int records = std::uniform_int_distribution<int>(1, 120)(random);
    for (int i = 0; i < records; ++i) {
      if (i > 0) depth = std::uniform_int_distribution<int>(0, std::min(depth + 1, 6))(random);
      source.AddRecord(depth, "r", "r");
    }
    CCTreeRows rows;
    rows.SetDataSource(&source);
    rows.ExpandAll();
    // Close a few at random from the bottom so that the flags stay in step.
    for (int row = rows.GetRowCount(); row >= 1; --row)
      if (random() % 4 == 0 && rows.IsOpen(row)) rows.ToggleRow(row, FALSE);
    CCGenealogyChart chart;
    const int width = std::uniform_int_distribution<int>(20, 90)(random);
    chart.Layout(rows, width, 10);
    ASSERT_EQ(rows.GetRowCount(), chart.GetNodeCount());
    int leaves = 0;
    std::function<int(int)> place = [&](int index) -> int {
      const CCGenealogyChart::CNode& node = chart.GetNode(index);
      if (!node.bShowsChildren) return 10 + width * leaves++;
      int first = -1, last = -1;
      for (int i = index + 1; i <= chart.GetNodeCount() && chart.GetNode(i).nDepth > node.nDepth; ++i)
        if (chart.GetNode(i).nParent == index) {
          const int x = place(i);
          if (first < 0) first = x;
          last = x;
        }
      return 10 + ((first - 10) + (last - 10)) / 2;
    };
    for (int i = 1; i <= chart.GetNodeCount(); ++i)
      if (chart.GetNode(i).nDepth == 0) {
        ASSERT_EQ(place(i), chart.GetNode(i).x) << "round " << round << " node " << i;
      }
    EXPECT_EQ(leaves, chart.GetLeafCount());
  }
}

TEST(GenealogyChartTest, NoWalkPassesAHundredLevels) {
  COutlineSource source;
  for (int i = 0; i < 150; ++i) source.AddRecord(i, "c", "c");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  rows.ExpandAll();
  CCGenealogyChart chart;
  chart.Layout(rows, 64, 10);
  EXPECT_EQ(100, chart.GetNodeCount());
  EXPECT_EQ(99, chart.GetDeepest());
  EXPECT_TRUE(chart.GetNode(100).bHasChildren);
  EXPECT_FALSE(chart.GetNode(100).bShowsChildren);
}

// Far past the 256 entries and the 16-bit totals of a small chart.
TEST(GenealogyChartTest, HugeChartsAreLaidOutWhole) {
  struct Case {
    int generations, width, nodes, total;
  };
  for (const Case& c : {Case{6, 200, 364, 48810}, Case{8, 64, 3280, 140042}}) {
    COutlineSource source;
    AddThrees(&source, 0, c.generations);
    CCTreeRows rows;
    rows.SetDataSource(&source);
    rows.ExpandAll();
    CCGenealogyChart chart;
    chart.Layout(rows, c.width, 10);
    ASSERT_EQ(c.nodes, chart.GetNodeCount());
    EXPECT_EQ(c.total, chart.GetTotalWidth());
    EXPECT_EQ(c.nodes, chart.IndexOfRecord(c.nodes));
    // From the bottom row's rightmost node, Left reaches every node of it.
    int index = chart.IndexOfRecord(c.nodes), steps = 0;
    for (int next = chart.Neighbour(index, false); next != index; next = chart.Neighbour(index, false)) index = next;
    for (int next = chart.Neighbour(index, true); next != index; next = chart.Neighbour(index, true), ++steps)
      index = next;
    int bottom = 1;
    for (int g = 1; g < c.generations; ++g) bottom *= 3;
    EXPECT_EQ(bottom - 1, steps);
  }
}

}  // namespace
