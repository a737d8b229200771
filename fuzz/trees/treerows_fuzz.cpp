// Builds a forest from the first bytes (each a depth of at most one more
// than the record before, so the records are numbered depth first, some
// chains deeper than the walks go) and runs the rest as steps on the rows:
// toggles, branch toggles, level operations, branch moves, SetCurRec, expand and collapse, close levels,
// pages and start records. After every step the rows must agree with the
// source: a walk gives as many rows as the count, in rising record order, an
// open row with children is followed by its first child, every row's record
// leads back to its row, and the current and first rows stay on the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzzdiag.h"
#include "lib/trees/cctreerows.h"

namespace {

class ByteForest : public CCTreeSource {
 public:
  struct Record {
    int parent = 0, firstChild = 0, next = 0, prev = 0, depth = 0;
  };

  void Add(int depth) {
    const int record = (int)m_records.size();
    Record added;
    if (record == 1) depth = 0;
    depth = depth > m_records.back().depth + 1 ? m_records.back().depth + 1 : depth;
    added.depth = depth;
    if (depth > 0) added.parent = m_last[depth - 1];
    if ((int)m_last.size() > depth && m_last[depth] != 0 && m_records[m_last[depth]].parent == added.parent) {
      added.prev = m_last[depth];
      m_records[added.prev].next = record;
    } else if (added.parent != 0) {
      added.prev = added.parent;
      m_records[added.parent].firstChild = record;
    }
    m_records.push_back(added);
    m_last.resize(depth + 1);
    m_last[depth] = record;
  }
  int Records() const { return (int)m_records.size() - 1; }
  int Depth(int record) const { return m_records[record].depth; }

  int UserOp1(int value) override { return value; }
  int UserOp2() override { return 0; }
  int GetCount() override { return Records(); }
  int GetNext(int record) override { return Valid(record) ? m_records[record].next : Fail(); }
  int GetPrev(int record) override { return Valid(record) ? m_records[record].prev : Fail(); }
  int GetFirstChild(int record) override { return Valid(record) ? m_records[record].firstChild : Fail(); }
  char* GetHint(int record, short value, int language, int flag) override {
    return GetText(record, value, language, flag);
  }
  int GetIconFrame(short, int, int) override { return 0; }
  int GetData(int record) override { return record; }
  int GetCurrent() override { return 1; }
  // Texts of every length up to past the view's buffer, some with the path
  // separator, so that paths and look-ups meet both.
  char* GetText(int record, short, int, int) override {
    if (!Valid(record)) Fail();
    const size_t length = (size_t)(record * 37) % 700;
    m_text.assign(length, (char)('a' + record % 26));
    if (record % 11 == 0 && length > 3) m_text[length / 2] = '\\';
    m_text.push_back('\0');
    return m_text.data();
  }
  void Reset() override {}
  int UserOp14() override { return 0; }
  int UserOp15() override { return 0; }
  int UserOp16(int, int) override { return 0; }
  int UserOp17() override { return 0; }
  void Search(int, int, bool) override {}
  void GoTo(int, int) override {}

 private:
  bool Valid(int record) const { return record >= 1 && record < (int)m_records.size(); }
  // The views promise to ask only about records the source gave them.
  static int Fail() { std::abort(); }

  std::vector<Record> m_records = std::vector<Record>(1);
  std::vector<int> m_last;
  std::vector<char> m_text;
};

void CheckRows(ByteForest& forest, CCTreeRows& rows) {
  const int count = rows.GetRowCount();
  if (count < 1 || count > forest.Records()) std::abort();
  CCTreeRows::CWalk walk;
  if (!rows.SeekRow(1, &walk)) std::abort();
  int walked = 1, previous = walk.nRecord;
  if (previous != rows.GetStartRecord()) std::abort();
  while (true) {
    const int row = walk.nRow, record = walk.nRecord, depth = walk.nDepth;
    if (forest.Depth(record) - forest.Depth(rows.GetStartRecord()) != depth) std::abort();
    const bool descends = rows.IsOpen(row) && forest.GetFirstChild(record) != 0 &&
                          depth + 1 < CCTreeRows::MAX_DEPTH;
    if (!rows.StepWalk(&walk)) break;
    ++walked;
    if (walk.nRecord <= previous) std::abort();
    if (descends != (walk.nRecord == forest.GetFirstChild(record))) std::abort();
    previous = walk.nRecord;
  }
  if (walked != count) std::abort();
  if (rows.GetCurrentRow() < 1 || rows.GetCurrentRow() > count) std::abort();
  if (rows.GetFirstRow() < 0 || rows.GetFirstRow() > (count > rows.GetPageRows() ? count - rows.GetPageRows() : 0))
    std::abort();
  const int current = rows.GetCurRec();
  if (rows.RowOfRecord(current) != rows.GetCurrentRow()) std::abort();
  const char* path = rows.GetCurrentPath();
  if (path == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WatchAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte says how many records follow as depth bytes; depths run
  // up past the hundred levels the walks go.
  const size_t records = 1 + data[0] % 200 + (data[0] >= 250 ? 100 : 0);
  ByteForest forest;
  size_t at = 1;
  int depth = 0;
  for (size_t i = 0; i < records; ++i) {
    if (at < size) {
      const uint8_t b = data[at++];
      depth = b >= 200 ? depth + 1 : b % 8 == 0 ? 0 : depth + 1 - b % 4;
      if (depth < 0) depth = 0;
    } else {
      ++depth;  // out of bytes: a chain
    }
    forest.Add(depth);
  }
  CCTreeRows rows;
  rows.SetDataSource(&forest);
  CheckRows(forest, rows);
  CCBitSet checks(forest.Records());
  rows.SetChecks(&checks, TRUE);
  while (at + 1 < size) {
    const uint8_t op = data[at++];
    const int value = data[at++];
    const int count = rows.GetRowCount();
    switch (op % 16) {
      case 0: case 1: case 2: rows.ToggleRow(1 + value % count, op & 16); break;
      case 3: rows.SetCurRec(1 + (value * 7) % forest.Records()); break;
      case 4: rows.ToggleBranch(); break;
      case 5: if (op & 32) rows.ExpandAll(); else rows.CollapseAll(); break;
      case 6: rows.SetCloseLevel(value % 4); break;
      case 7: rows.SetPageRows(value % 40); break;
      case 8: rows.SetCurrentRow(1 + value % count); rows.SetFirstRow(value - 20); break;
      case 9: rows.GoToRecord(forest.GetFirstChild(1) != 0 && (op & 64) ? forest.GetFirstChild(1) : 1); break;
      case 10: rows.ToggleCheck(1 + value % forest.Records()); if (op & 128) rows.InvertChecks(); break;
      case 12: rows.ExpandLevel(); break;
      case 13: rows.ToggleLevel(); break;
      case 14: rows.CollapseLevel(); break;
      case 15: if (op & 16) rows.BranchHead(value % 3); else rows.NextBranch(value % 3); break;
      case 11: {
        std::vector<char> path(rows.GetCurrentPath(), rows.GetCurrentPath() + strlen(rows.GetCurrentPath()));
        path.push_back('\0');
        rows.FindPath(path.data());
        break;
      }
    }
    CheckRows(forest, rows);
  }
  return 0;
}
