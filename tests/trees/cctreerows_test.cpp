/*
 * Checks the row model of CCTreeRows: which records of an outline are shown, which one is current,
 * where the page starts and what the searches find. The random tests feed the same operations to
 * CCTreeRows and to ReferenceTree, a plain set of open flags with a recursive walk, and compare
 * both after every step. The remaining tests use small outlines whose record and row numbers can
 * be counted by hand. Records and rows are numbered from 1, with 0 for none, and record numbers
 * run depth first, so a branch is one unbroken range of numbers.
 */
#include "lib/trees/cctreerows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/diagcapture.h"
#include "tests/support/familyoutline.h"
#include "tests/support/folderoutline.h"
#include "tests/support/outlinesource.h"

namespace {

// 100 top-level records, each with 9 children of 10 grandchildren of 10
// great-grandchildren: 100,000 records.
void AddGeneratedRecords(COutlineSource* source) {
  // One top record brings 1 + 9 * (1 + 10 * (1 + 10)) = 1000 records, so the loop ends at the
  // 100,000 that the large test asserts.
  for (int a = 0; a < 100; ++a) {
    source->AddRecord(0, "top " + std::to_string(a), "top " + std::to_string(a));
    for (int b = 0; b < 9; ++b) {
      source->AddRecord(1, "child " + std::to_string(b), "child " + std::to_string(b));
      for (int c = 0; c < 10; ++c) {
        source->AddRecord(2, "grandchild " + std::to_string(c), "grandchild " + std::to_string(c));
        for (int d = 0; d < 10; ++d) source->AddRecord(3, "leaf " + std::to_string(d), "leaf");
      }
    }
  }
}

// Builds an outline whose depth rises by at most one from a record to the next, though it may fall
// by any amount. That keeps a parent in front of each nested record. maxDepth is itself a possible
// depth.
void AddRandomShape(COutlineSource* source, unsigned seed, int records, int maxDepth) {
  std::mt19937 random(seed);
  int depth = 0;
  for (int i = 0; i < records; ++i) {
    // The first record stays at depth 0, since it has nothing to hang under.
    if (i > 0) depth = std::uniform_int_distribution<int>(0, std::min(depth + 1, maxDepth))(random);
    source->AddRecord(depth, "r" + std::to_string(i + 1), "r" + std::to_string(i + 1));
  }
}

// The reference: which records are open, kept by the test's own rules, and
// the rows a plain recursive walk shows for them.
class ReferenceTree {
 public:
  // Slot 0 belongs to no record, hence the extra element. The flags are sized once, so the source
  // has to be filled before the reference is built.
  explicit ReferenceTree(COutlineSource* source) : m_source(source), m_open(source->GetCount() + 1) {}

  // Needs a source with at least one record, because the walk begins at record 1 without asking
  // for the count.
  std::vector<int> Rows() const {
    std::vector<int> rows;
    for (int record = 1; record != 0; record = m_source->GetNext(record)) Walk(record, 0, &rows);
    return rows;
  }
  bool IsOpen(int record) const { return m_open[record] != 0; }
  void Open(int record) { m_open[record] = 1; }
  // Closing a row drops the flags of every row in its branch.
  void Close(int record) {
    // The branch is the range from the record to its last descendant. The flags below have to go
    // too, or opening the row again would bring back grandchildren that the model no longer shows.
    for (int r = record, last = LastInBranch(record); r <= last; ++r) m_open[r] = 0;
  }
  void OpenBranch(int record) {
    for (int r = record, last = LastInBranch(record); r <= last; ++r) m_open[r] = 1;
  }
  // Leaves get the flag as well. It changes no rows, since Walk finds no child under them, but
  // callers have to test for children before they read IsOpen as "shows something below".
  void SetAll(bool open) { std::fill(m_open.begin(), m_open.end(), open ? 1 : 0); }
  // Counts forward while the records are deeper than the given one. With depths 0, 1, 2, 1, 0 the
  // branch of record 1 ends at record 4, and that of record 2 at record 3.
  int LastInBranch(int record) const {
    int last = record;
    while (last + 1 <= m_source->GetCount() && m_source->DepthOf(last + 1) > m_source->DepthOf(record))
      ++last;
    return last;
  }
  // The record itself when shown, else its nearest shown ancestor.
  int Shown(int record, const std::vector<int>& rows) const {
    // Top-level records are always among the rows, so the climb ends at one of them at the latest.
    while (record != 0 && std::find(rows.begin(), rows.end(), record) == rows.end())
      record = m_source->ParentOf(record);
    return record;
  }

 private:
  void Walk(int record, int depth, std::vector<int>* rows) const {
    rows->push_back(record);
    // The deepest row stands at depth MAX_DEPTH - 1; an open flag there shows nothing.
    if (!m_open[record] || depth + 1 >= CCTreeRows::MAX_DEPTH) return;
    for (int child = m_source->GetFirstChild(record); child != 0; child = m_source->GetNext(child))
      Walk(child, depth + 1, rows);
  }
  // Borrowed from the caller, and it has to outlive the reference.
  COutlineSource* m_source;
  std::vector<char> m_open;
};

// Collects the model's rows through its own walk. SeekRow already stands on the first record, so
// that one is stored before the first StepWalk; without rows SeekRow fails and the list stays
// empty.
std::vector<int> ModelRows(const CCTreeRows& rows) {
  std::vector<int> records;
  CCTreeRows::CWalk walk;
  if (!rows.SeekRow(1, &walk)) return records;
  do records.push_back(walk.nRecord);
  while (rows.StepWalk(&walk));
  return records;
}

// Joins the texts from the record up to its top-level ancestor, so a1 under a gives "a1\a".
std::string ReferencePath(COutlineSource& source, int record) {
  std::string path = source.TextOf(record, 0);
  for (int parent = source.ParentOf(record); parent != 0; parent = source.ParentOf(parent))
    path += "\\" + source.TextOf(parent, 0);
  return path;
}

// Random toggles, branch toggles, expansions and SetCurRec, each checked
// against the reference after every step: the rows, their count, the
// current record, the page and walks that start at the cached walk start.
void RunRandomSteps(COutlineSource* source, unsigned seed, int steps, int closeLevel, int pageRows) {
  // The ASSERT macros below leave only this function, so a caller's loop goes on with its next
  // run. The trace tells which run a failure belongs to.
  SCOPED_TRACE("seed " + std::to_string(seed) + ", close level " + std::to_string(closeLevel));
  CCTreeRows rows;
  rows.SetDataSource(source);
  rows.SetPageRows(pageRows);
  rows.SetCloseLevel(closeLevel);
  ReferenceTree reference(source);
  std::mt19937 random(seed);
  int current = 1;
  const int count = source->GetCount();
  for (int step = 0; step < steps; ++step) {
    // The rows before the step. Toggles pick from them, and the close level rule needs them as
    // they were before anything opened.
    std::vector<int> shown = reference.Rows();
    const int before = current;
    // 0 to 4 toggle a row, 5 to 7 set the current record, 8 toggles a branch, 9 expands or
    // collapses everything, 10 to 12 are the level operations. With a close level the last three
    // are not drawn, and 8 does nothing but repeat the checks.
    const int operation = std::uniform_int_distribution<int>(0, closeLevel == 0 ? 12 : 9)(random);
    if (operation <= 4) {
      const int row = std::uniform_int_distribution<int>(1, (int)shown.size())(random);
      const int record = shown[row - 1];
      const bool opens = !reference.IsOpen(record);
      // The second argument is true for operation 4 alone; the reference expects the same rows and
      // current record either way.
      rows.ToggleRow(row, operation == 4);
      // A leaf, or a row at the last depth a walk reaches, must come out of the toggle unchanged.
      if (source->GetFirstChild(record) != 0 && source->DepthOf(record) + 1 < CCTreeRows::MAX_DEPTH) {
        if (!opens) {
          reference.Close(record);
        } else {
          // Opening a row above the close level first closes every other open row of the same
          // depth, under whatever parent it stands. Close level 1 covers depth 0 only, close level
          // 2 covers depths 0 and 1.
          if (source->DepthOf(record) < closeLevel)
            for (int other : shown)
              if (other != record && reference.IsOpen(other) &&
                  source->DepthOf(other) == source->DepthOf(record))
                reference.Close(other);
          reference.Open(record);
        }
      }
      // A toggle leaves the current record alone unless a closing hid it; then the nearest
      // ancestor still shown takes over.
      current = reference.Shown(current, reference.Rows());
    } else if (operation <= 7) {
      // Drawn from all records, shown or hidden. Success is demanded for each, so the source may
      // hold no record at depth MAX_DEPTH or below it.
      const int record = std::uniform_int_distribution<int>(1, count)(random);
      ASSERT_TRUE(rows.SetCurRec(record)) << record;
      std::vector<int> ancestors;
      for (int parent = source->ParentOf(record); parent != 0; parent = source->ParentOf(parent))
        ancestors.insert(ancestors.begin(), parent);
      // The ancestors are opened from the top down, and the rows are read again for each one,
      // because every opening can change which rows are shown and therefore which ones the close
      // level closes.
      for (int ancestor : ancestors) {
        // An ancestor that is already open closes nothing, even when others of its depth are open.
        if (reference.IsOpen(ancestor)) continue;
        if (source->DepthOf(ancestor) < closeLevel)
          for (int other : reference.Rows())
            if (other != ancestor && reference.IsOpen(other) &&
                source->DepthOf(other) == source->DepthOf(ancestor))
              reference.Close(other);
        reference.Open(ancestor);
      }
      current = record;
    } else if (operation == 8 && closeLevel == 0) {
      // The current record heads the branch, so it stays shown and current whether the branch
      // opens or closes.
      const int record = current;
      rows.ToggleBranch();
      if (source->GetFirstChild(record) != 0) {
        if (reference.IsOpen(record))
          reference.Close(record);
        else
          reference.OpenBranch(record);
      }
    } else if (operation >= 10) {
      // The level operations, which open without the close level.
      const int depth = source->DepthOf(current);
      const int parent = source->ParentOf(current);
      // The level is the chain of siblings around the current record; at the top it starts at
      // record 1.
      const int levelFirst = parent != 0 ? source->GetFirstChild(parent) : 1;
      // Sets one chain of siblings. Leaves are skipped, opening leaves the flags further down as
      // they are, and closing clears the whole branch of each sibling.
      auto setLevel = [&](int first, bool open) {
        if (source->DepthOf(first) + 1 >= CCTreeRows::MAX_DEPTH) return;
        for (int x = first; x != 0; x = source->GetNext(x)) {
          if (source->GetFirstChild(x) == 0) continue;
          if (open)
            reference.Open(x);
          else
            reference.Close(x);
        }
      };
      const bool hasChildren = source->GetFirstChild(current) != 0;
      const bool open = reference.IsOpen(current) && depth + 1 < CCTreeRows::MAX_DEPTH;
      if (operation == 10) {
        rows.ExpandLevel();
        // On an open row ExpandLevel goes one level down: the children open and the first of them
        // becomes current. On a closed row it opens the row's own level and the current record
        // stays.
        if (hasChildren && open) {
          setLevel(source->GetFirstChild(current), true);
          current = source->GetFirstChild(current);
        } else if (hasChildren) {
          setLevel(levelFirst, true);
        }
      } else if (operation == 11) {
        rows.ToggleLevel();
        // The whole level takes the opposite of the current record's state, so siblings that
        // differed before end up alike. The state is read once, before setLevel changes any flag.
        if (hasChildren) setLevel(levelFirst, !reference.IsOpen(current));
      } else {
        rows.CollapseLevel();
        // An open row closes its own level, and the first row of that level becomes current,
        // except at the top, where the current record stays.
        if (hasChildren && reference.IsOpen(current)) {
          setLevel(levelFirst, false);
          current = depth > 0 ? levelFirst : current;
        } else if (depth > 0) {
          // A closed row or a leaf closes the level of its parent instead. From depth 2 or more
          // the first child of the grandparent becomes current; from depth 1 it is the parent
          // itself.
          const int grandparent = source->ParentOf(parent);
          const int first = grandparent != 0 ? source->GetFirstChild(grandparent) : 1;
          setLevel(first, false);
          current = grandparent != 0 ? first : parent;
        } else {
          setLevel(1, false);
        }
      }
    } else if (operation == 9) {
      // Expanding everything would leave several rows of one depth open, so it is tried only
      // without a close level.
      if (closeLevel == 0 && random() % 2 == 0) {
        rows.ExpandAll();
        reference.SetAll(true);
      } else {
        rows.CollapseAll();
        reference.SetAll(false);
      }
      current = 1;
    }
    shown = reference.Rows();
    ASSERT_EQ(shown, ModelRows(rows)) << "step " << step << " operation " << operation
                                      << " from record " << before;
    ASSERT_EQ((int)shown.size(), rows.GetRowCount()) << "step " << step;
    ASSERT_EQ(current, rows.GetCurRec()) << "step " << step << " operation " << operation;
    ASSERT_GE(rows.GetFirstRow(), 0);
    // The first row counts the rows above the page: 100 rows and a page of 10 allow at most 90,
    // and fewer rows than a page allow only 0.
    ASSERT_LE(rows.GetFirstRow(), std::max(0, rows.GetRowCount() - pageRows));
    // The probes jump up and down at random, so a lookup that worked only for increasing rows
    // would be caught.
    for (int probe = 0; probe < 3; ++probe) {
      const int row = std::uniform_int_distribution<int>(1, (int)shown.size())(random);
      ASSERT_EQ(shown[row - 1], rows.RecordOfRow(row)) << "row " << row;
    }
    ASSERT_EQ(ReferencePath(*source, current), rows.GetCurrentPath());
  }
}

TEST(TreeRows, RandomStepsOverTheFamilyMatchARecursiveWalk) {
  COutlineSource family(g_pszFamilyOutline);
  for (int closeLevel = 0; closeLevel <= 2; ++closeLevel)
    RunRandomSteps(&family, 1 + closeLevel, 400, closeLevel, 10);
}

TEST(TreeRows, RandomStepsOverTheProjectFoldersMatchARecursiveWalk) {
  COutlineSource folders;
  ASSERT_GT(AddFolderOutline(&folders, ProjectFolder("lib")), 0);
  ASSERT_GT(AddFolderOutline(&folders, ProjectFolder("tests")), 0);
  for (int closeLevel = 0; closeLevel <= 2; ++closeLevel)
    RunRandomSteps(&folders, 11 + closeLevel, 300, closeLevel, 12);
}

TEST(TreeRows, RandomStepsOverRandomShapesMatchARecursiveWalk) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    COutlineSource shape;
    // The shapes grow from 60 to 280 records. Every third seed may go down to depth 30, and since
    // the close level is also seed % 3, those deep shapes run with close level 0, where all
    // operations are drawn.
    AddRandomShape(&shape, seed, 40 + (int)seed * 20, seed % 3 == 0 ? 30 : 6);
    RunRandomSteps(&shape, seed, 200, (int)seed % 3, 3 + (int)seed % 7);
  }
}

TEST(TreeRows, RandomStepsOverAHundredThousandRecords) {
  COutlineSource generated;
  AddGeneratedRecords(&generated);
  ASSERT_EQ(100000, generated.GetCount());
  // Each step rebuilds the reference rows, up to 100,000 of them after ExpandAll, so the step
  // count is what sets the running time.
  RunRandomSteps(&generated, 7, 40, 0, 36);
}

// 100 top-level records, the tenth with children.
COutlineSource HundredRows(int childrenOfTenth) {
  // The children follow the tenth record directly and take numbers 11 and up, which shifts the
  // later top-level records by childrenOfTenth.
  COutlineSource source;
  for (int i = 1; i <= 100; ++i) {
    source.AddRecord(0, "row", "row");
    if (i == 10)
      for (int c = 0; c < childrenOfTenth; ++c) source.AddRecord(1, "child", "child");
  }
  return source;
}

TEST(TreeRows, SetCurRecCentresTheRow) {
  COutlineSource source = HundredRows(0);
  CCTreeRows rows;
  rows.SetDataSource(&source);
  rows.SetPageRows(10);
  ASSERT_TRUE(rows.SetCurRec(50));
  EXPECT_EQ(50, rows.GetCurrentRow());
  // A first row of 44 shows rows 45 to 54, with five rows above row 50 and four below it. Near the
  // ends the page stops at 90 and at 0 instead of centring.
  EXPECT_EQ(44, rows.GetFirstRow());
  ASSERT_TRUE(rows.SetCurRec(100));
  EXPECT_EQ(90, rows.GetFirstRow());
  ASSERT_TRUE(rows.SetCurRec(2));
  EXPECT_EQ(0, rows.GetFirstRow());
}

TEST(TreeRows, OpeningTheLastRowOfThePageScrollsItsChildrenIn) {
  // Row 10 is the last line of the page. Three children scroll it by 3, to rows 4 to 13. Nine
  // children and their parent fill the page exactly, with 9 rows above it. Twelve do not fit, and
  // the scroll still stops at 9 so that the opened row stays on the page.
  const struct {
    int children, firstRow;
  } cases[] = {{3, 3}, {12, 9}, {9, 9}};
  for (const auto& c : cases) {
    COutlineSource source = HundredRows(c.children);
    CCTreeRows rows;
    rows.SetDataSource(&source);
    rows.SetPageRows(10);
    rows.SetCurrentRow(10);
    rows.ToggleRow(10, FALSE);
    EXPECT_EQ(c.firstRow, rows.GetFirstRow()) << c.children << " children";
    EXPECT_EQ(10, rows.GetCurrentRow());
    EXPECT_EQ(100 + c.children, rows.GetRowCount());
  }
}

TEST(TreeRows, CloseLevelOneKeepsOneTopLevelRowOpen) {
  // Records: a 1, a1 2, a2 3, b 4, b1 5, c 6 and its children 7 to 9.
  COutlineSource source("a\n\ta1\n\ta2\nb\n\tb1\nc\n\tc1\n\tc2\n\tc3\n");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  rows.SetPageRows(5);
  rows.SetCloseLevel(1);
  rows.ToggleRow(1, FALSE);  // a
  ASSERT_EQ(5, rows.GetRowCount());
  rows.SetCurrentRow(5);  // c, below a's children
  rows.ToggleRow(5, FALSE);
  // a closed, so c moved up to row 3 and stays current.
  EXPECT_FALSE(rows.IsOpen(1));
  EXPECT_EQ(6, rows.GetRowCount());
  EXPECT_EQ(3, rows.GetCurrentRow());
  EXPECT_EQ(6, rows.GetCurRec());
  // IsOpen takes a row, not a record: row 3 is c, while record 3 is the leaf a2.
  EXPECT_TRUE(rows.IsOpen(3));
}

TEST(TreeRows, FindPathGivesBackEveryRecordOfTheFamily) {
  COutlineSource family(g_pszFamilyOutline);
  CCTreeRows rows;
  rows.SetDataSource(&family);
  rows.SetLanguage(0);
  for (int record = 1; record <= family.GetCount(); ++record) {
    ASSERT_TRUE(rows.SetCurRec(record));
    std::string path = rows.GetCurrentPath();
    // FindPath reads from the top-level record down, with the bytes of each text reversed: a1
    // under a comes as "a1\a" and is looked up as "a\1a".
    std::reverse(path.begin(), path.end());
    // Each record must come back from its own path, so no two records of the family may share one.
    EXPECT_EQ(record, rows.FindPath(path.c_str())) << record;
  }
  EXPECT_EQ(-1, rows.FindPath("nobody"));
}

TEST(TreeRows, FamilyTextsAreInTheScreenCodeReversed) {
  COutlineSource family(g_pszFamilyOutline);
  const std::string persian = family.TextOf(1, 0);
  ASSERT_FALSE(persian.empty());
  // Every letter had a place in code page 1256 and a glyph in the screen
  // code; a name left in UTF-8 would show as garbage.
  EXPECT_EQ(std::string::npos, persian.find('?'));
  // The outline literal holds the name before conversion; finding the converted bytes in it would
  // mean the name went through unchanged.
  EXPECT_EQ(std::string::npos, std::string(g_pszFamilyOutline).find(persian));
  EXPECT_EQ("Bahram", family.TextOf(1, 2));
  EXPECT_EQ(60, family.GetCount());
}

TEST(TreeRows, LongTextsAreCutAt511Bytes) {
  COutlineSource source;
  source.AddRecord(0, std::string(600, 'x'), "");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  char buffer[CCTreeRows::TEXT_SIZE];
  EXPECT_EQ(std::string(511, 'x'), rows.GetRecordText(1, 0, buffer));
  EXPECT_EQ(std::string(511, 'x'), rows.GetCurrentPath());
  // The search compares with the cut text, so 511 bytes match a record whose source text has 600.
  EXPECT_EQ(1, rows.FindPath(std::string(511, 'x').c_str()));
}

TEST(TreeRows, NoWalkPassesAHundredLevels) {
  COutlineSource chain;
  for (int depth = 0; depth < 150; ++depth) chain.AddRecord(depth, "level", "level");
  CCTreeRows rows;
  rows.SetDataSource(&chain);
  rows.ExpandAll();
  EXPECT_EQ(100, rows.GetRowCount());
  EXPECT_EQ(100, (int)ModelRows(rows).size());
  rows.CollapseAll();
  // Record 100 stands at depth 99: it is shown and current, it does not open.
  EXPECT_TRUE(rows.SetCurRec(100));
  EXPECT_EQ(100, rows.GetCurrentRow());
  rows.ToggleRow(100, FALSE);
  EXPECT_EQ(100, rows.GetRowCount());
  // Record 101 stands at depth 100, which no walk reaches, so it is refused and the current record
  // stays.
  EXPECT_FALSE(rows.SetCurRec(101));
  EXPECT_EQ(100, rows.GetCurRec());
}

TEST(TreeRows, ADeepPathOfLongTextsComesBackWhole) {
  COutlineSource chain;
  std::vector<std::string> texts;
  for (int depth = 0; depth < 90; ++depth) {
    // 299 letters and a digit make 300 bytes. Letter and digit repeat together only after 130
    // depths, so all 90 texts differ and a swapped or lost level shows. The path has 90 * 300 + 89
    // = 27,089 bytes, far more than one text may hold.
    texts.push_back(std::string(299, (char)('a' + depth % 26)) + std::to_string(depth % 10));
    chain.AddRecord(depth, texts.back(), texts.back());
  }
  CCTreeRows rows;
  rows.SetDataSource(&chain);
  ASSERT_TRUE(rows.SetCurRec(90));
  std::string expected;
  for (int depth = 89; depth >= 0; --depth) expected += (depth < 89 ? "\\" : "") + texts[depth];
  const std::string path = rows.GetCurrentPath();
  EXPECT_EQ(expected.size(), path.size());
  EXPECT_EQ(expected, path);
  std::string reversed(path.rbegin(), path.rend());
  EXPECT_EQ(90, rows.FindPath(reversed.c_str()));
}

TEST(TreeRows, BranchMovesFindTheBranchThatHoldsTheCurrentRecord) {
  // Records: a 1, a1 2, a11 3, a2 4, a21 5, b 6, b1 7, c 8.
  COutlineSource source("a\n\ta1\n\t\ta11\n\ta2\n\t\ta21\nb\n\tb1\nc\n");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  ASSERT_TRUE(rows.SetCurRec(5));  // a21
  // The argument is a depth. BranchHead goes to the ancestor at that depth, NextBranch to the
  // sibling after it.
  rows.BranchHead(1);
  EXPECT_EQ(4, rows.GetCurRec());  // a2
  ASSERT_TRUE(rows.SetCurRec(3));  // a11
  rows.NextBranch(0);
  EXPECT_EQ(6, rows.GetCurRec());  // b
  rows.NextBranch(0);
  EXPECT_EQ(8, rows.GetCurRec());  // c
  rows.NextBranch(0);
  EXPECT_EQ(8, rows.GetCurRec());  // the last stays
  rows.BranchHead(1);  // at the top level: nothing
  EXPECT_EQ(8, rows.GetCurRec());
  ASSERT_TRUE(rows.SetCurRec(7));  // b1
  rows.BranchHead(0);
  EXPECT_EQ(6, rows.GetCurRec());
  // b stands at depth 0 and has no ancestor at depth 2, so nothing moves.
  rows.NextBranch(2);
  EXPECT_EQ(6, rows.GetCurRec());
}

TEST(TreeRows, SetCurRecOutsideTheTreeChangesNothing) {
  COutlineSource source("a\n\ta1\nb\n\tb1\n");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  // The tree now starts at b. Record 2 lies before the start and record 9 past the end of the
  // source, and both are refused; b1 is inside, and reaching it opens b.
  rows.GoToRecord(3);
  EXPECT_EQ(1, rows.GetRowCount());
  EXPECT_FALSE(rows.SetCurRec(2));
  EXPECT_FALSE(rows.SetCurRec(9));
  EXPECT_EQ(3, rows.GetCurRec());
  EXPECT_TRUE(rows.SetCurRec(4));
  EXPECT_EQ(2, rows.GetCurrentRow());
}

TEST(TreeRows, OneRecordShowsOneRow) {
  COutlineSource source("alone\n");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  EXPECT_EQ(1, source.ResetCalls());
  rows.ExpandAll();
  EXPECT_EQ(1, rows.GetRowCount());
  rows.ToggleRow(1, FALSE);
  rows.CollapseAll();
  EXPECT_EQ(1, rows.GetRowCount());
  EXPECT_EQ(1, rows.GetCurRec());
}

// A source without records, or a start of 0 (no record), has no row and no
// current record, and no walk asks the source about record 1; the flags
// grown to the source once it is filled show its records.
TEST(TreeRows, NoRecordsNoRowsUntilTheFlagsGrowToTheFilledSource) {
  COutlineSource source;
  CCTreeRows rows;
  DiagCapture quiet;
  rows.SetDataSource(&source);
  rows.ExpandAll();
  EXPECT_EQ(0, rows.GetRowCount());
  EXPECT_EQ(0, rows.GetCurrentRow());
  EXPECT_EQ(0, rows.GetCurRec());
  EXPECT_EQ(-1, rows.FindPath(""));
  EXPECT_FALSE(rows.SetCurRec(1));
  // FindText reports no match as 0, FindPath and FindPrefix as -1.
  EXPECT_EQ(0, rows.FindText("", TRUE));
  EXPECT_EQ(-1, rows.FindPrefix("a", 1, CCTreeRows::kPrefixStart));
  rows.SetCurrentRow(1);
  rows.ToggleBranch();
  rows.CollapseLevel();
  EXPECT_FALSE(rows.NextBranch(0));
  EXPECT_EQ(0, rows.GetCurrentRow());
  EXPECT_EQ(0, source.LinkCalls() + source.TextCalls());

  source.AddOutline("a\n\ta1\nb\n");
  // The source has records now, but the flags still have the size for none, so the restart shows
  // no row. Growing them is not enough either: GoToRecord has to follow GrowToSource.
  rows.GoToRecord(1);
  EXPECT_EQ(0, rows.GetRowCount());
  rows.GrowToSource();
  rows.GoToRecord(1);
  EXPECT_EQ(2, rows.GetRowCount());
  EXPECT_EQ(1, rows.GetCurRec());
  EXPECT_TRUE(rows.SetCurRec(2));
  EXPECT_EQ(3, rows.GetRowCount());
  rows.GoToRecord(0);
  EXPECT_EQ(0, rows.GetRowCount());
  EXPECT_EQ(0, rows.GetCurRec());
  EXPECT_EQ(0, quiet.Failures());
}

// A start the source does not hold (its cursor left on a deleted record,
// or a number past its end) is its first record, and none for a source
// without records: no blank row, and no question about a record the source
// does not hold, through restarts, walks, searches and a source that
// loses records while the rows stand on them.
TEST(TreeRows, AStartOutsideTheSourceIsItsFirstRecordAndNeverAskedAbout) {
  struct Case {
    const char* name;
    const char* outline;
    int keep;  // records left after the rows were opened on all of them; -1 keeps them all
    int current;
    int rows;
    int start;
  };
  const char* const kTen = "a\n\ta1\n\ta2\n\t\ta21\nb\n\tb1\nc\nd\n\td1\ne\n";
  // Starting at record 7 of ten leaves c, d and e, three rows. Cut to three records, the source
  // holds a, a1 and a2, so a start of 5 falls back to record 1 and one closed row. A current
  // record of 0 means no start, not the first record.
  const Case cases[] = {
      {"no records, current 5", "", -1, 5, 0, 0},
      {"three records, current 60", "a\n\ta1\nb\n", -1, 60, 2, 1},
      {"three records, current -4", "a\n\ta1\nb\n", -1, -4, 2, 1},
      {"three records, current 0", "a\n\ta1\nb\n", -1, 0, 0, 0},
      {"ten records, current 7", kTen, -1, 7, 3, 7},
      {"ten shrunk to three, current 5", kTen, 3, 5, 1, 1},
      {"ten shrunk to none, current 5", kTen, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COutlineSource source(c.outline);
    CCTreeRows rows;
    DiagCapture quiet;
    rows.SetDataSource(&source);
    rows.SetPageRows(4);
    if (c.keep >= 0) {
      // The rows stand deep in the records the source is about to lose.
      rows.ExpandAll();
      ASSERT_TRUE(rows.SetCurRec(source.GetCount()));
      source.Truncate(c.keep);
    }
    source.SetCurrent(c.current);
    // A restart: the source's Reset, then its current record.
    source.Reset();
    // The flags are fitted to the source before the start is set, the order that the empty source
    // test shows to be needed.
    rows.GrowToSource();
    rows.GoToRecord(source.GetCurrent());
    EXPECT_EQ(c.rows, rows.GetRowCount());
    EXPECT_EQ(c.start, rows.GetStartRecord());
    EXPECT_EQ(c.rows > 0 ? c.start : 0, rows.GetCurRec());
    // Walks, searches and moves over what is left.
    char text[CCTreeRows::TEXT_SIZE];
    // Row 0 and the row after the last are asked for on purpose. The results of these calls are
    // dropped; what counts is that no call strays outside the source and no diagnostic fires.
    for (int row = 0; row <= c.rows + 1; ++row) rows.RecordOfRow(row);
    rows.FindPrefix("b", 1, CCTreeRows::kPrefixStart);
    rows.FindText("1", TRUE);
    rows.FindVisibleText("1", TRUE);
    rows.FindPath("a\\a1");
    rows.ToggleBranch();
    rows.ExpandLevel();
    rows.NextBranch(0);
    rows.BranchHead(0);
    rows.CollapseLevel();
    rows.SetCurRec(c.current);
    rows.GetRecordText(rows.GetCurRec(), 0, text);
    rows.GetCurrentPath();
    rows.ExpandAll();
    rows.SetCurrentRow(rows.GetRowCount());
    rows.CollapseAll();
    EXPECT_EQ(0, source.StrayCalls());
    EXPECT_EQ(0, quiet.Failures());
  }
}

TEST(TreeRows, ParentSearchFollowsTheBackwardLinks) {
  COutlineSource source("a\n\ta1\n\ta2\n\t\ta21\n");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  int record = 4;
  // The record is replaced by its parent in place. At the top level the search returns false and
  // leaves it as it was.
  ASSERT_TRUE(rows.FindParent(&record));
  EXPECT_EQ(3, record);
  ASSERT_TRUE(rows.FindParent(&record));
  EXPECT_EQ(1, record);
  EXPECT_FALSE(rows.FindParent(&record));
  EXPECT_EQ(1, record);
  EXPECT_EQ(4, rows.GetLastDescendant(1));
  // Only direct children count; a21 is a grandchild.
  EXPECT_EQ(2, rows.GetChildCount(1));
}

TEST(TreeRows, ChecksPropagateToTheBranchAndTheAncestors) {
  COutlineSource source("a\n\ta1\n\t\ta11\n\t\ta12\n\ta2\nb\n");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  CCBitSet checks(source.GetCount());
  rows.SetChecks(&checks, TRUE);
  auto ticked = [&] {
    std::string s;
    for (int r = 1; r <= source.GetCount(); ++r) s += rows.IsChecked(r) ? '1' : '0';
    return s;
  };
  // Ticking a1 ticks its branch, records 3 and 4, and its ancestor a. Clearing it later leaves a
  // ticked as long as a2 is, and a goes out with its last ticked child.
  rows.ToggleCheck(2);
  EXPECT_EQ("111100", ticked());
  rows.ToggleCheck(5);
  EXPECT_EQ("111110", ticked());
  rows.ToggleCheck(2);
  EXPECT_EQ("100010", ticked());
  rows.ToggleCheck(5);
  EXPECT_EQ("000000", ticked());
  rows.ToggleCheck(4);
  EXPECT_EQ("110100", ticked());
  // Inverted: a11, a2 and b ticked, and a11's and a2's ancestors with them.
  rows.InvertChecks();
  EXPECT_EQ("111011", ticked());
  // Without propagation a toggle changes that one record and nothing above or below it.
  rows.SetChecks(&checks, FALSE);
  rows.ToggleCheck(1);
  EXPECT_EQ("011011", ticked());
}

TEST(TreeRows, ToggleBranchOpensTheWholeBranchOfAnEnabledRecord) {
  COutlineSource source("a\n\ta1\n\t\ta11\n\ta2\nb\n");
  CCTreeRows rows;
  rows.SetDataSource(&source);
  rows.SetPageRows(3);
  rows.SetEnabled(1, FALSE);
  // Record 1 is disabled, so its branch stays closed and only a and b show.
  rows.ToggleBranch();
  EXPECT_EQ(2, rows.GetRowCount());
  rows.SetEnabled(1, TRUE);
  rows.ToggleBranch();
  EXPECT_EQ(5, rows.GetRowCount());
  rows.ToggleBranch();
  EXPECT_EQ(2, rows.GetRowCount());
}

}  // namespace
