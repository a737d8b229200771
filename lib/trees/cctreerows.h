// The rows of a tree view over a record source: which records are on the
// screen list and in which order, how rows open and close, the page the
// list is scrolled to and the current row, paths of record texts, the
// levels that keep only one row open, and the check marks. It keeps no copy
// of the tree: every answer is a walk over the source guided by one open
// flag per row, so a row's flag moves with it when rows above it open or
// close. Portable, so that the walks are tested and fuzzed natively; the
// window draws and hit-tests what it answers.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "lib/foundation/ccbitset.h"
#include "lib/trees/cctreesrc.h"

class CCTreeRows {
 public:
  // No walk goes deeper than this many levels: a record at the last level
  // is shown but does not open.
  enum { MAX_DEPTH = 100 };
  // A record text is copied into buffers of this size and cut to fit.
  enum { TEXT_SIZE = 512, MAX_TEXT = TEXT_SIZE - 1 };

  // Where a walk stands: a row, its record and depth, and the records and
  // rows of its ancestors from the top level down.
  struct CWalk {
    int nRow;
    int nRecord;
    int nDepth;
    int aAncestors[MAX_DEPTH];
    int aAncestorRows[MAX_DEPTH];
  };

  CCTreeRows();
  ~CCTreeRows();
  CCTreeRows(const CCTreeRows&) = delete;
  CCTreeRows& operator=(const CCTreeRows&) = delete;

  // Binds a source: new open flags (one per record) and enabled flags (one
  // per record number, all set), the source's Reset unless bReset is FALSE
  // (a view made with its source has nothing to restart yet), and every row
  // closed from record 1. A null source changes nothing.
  void SetDataSource(CCTreeSource* pSource, BOOL bReset = TRUE);
  // Works on a source that its owner (a tab item) has bound already, with
  // the owner's open and enabled flags: no new flags and no Reset, so that a
  // source that keeps a place (a database cursor) keeps it each time a page
  // is shown. Every row closed from record 1.
  void AttachSource(CCTreeSource* pSource, CCBitSet* pOpen, CCBitSet* pEnabled);
  CCTreeSource* GetDataSource() const { return m_pSource; }
  // A source may have grown since it was bound (an empty one filled in):
  // the flags grow to its count, keeping what they hold, so that a restart
  // shows the new records.
  void GrowToSource();

  // 0 and 1 are the Persian-script languages, 2 English; handed to GetText.
  void SetLanguage(int nLanguage) { m_nLanguage = nLanguage; }
  int GetLanguage() const { return m_nLanguage; }

  // Whole rows on a page; at least 1.
  void SetPageRows(int nRows);
  int GetPageRows() const { return m_nPageRows; }

  // 0 when there is nothing to show: no source, a source without records,
  // or a start of 0 (no record).
  int GetRowCount() const { return m_nRowCount; }
  // Rows scrolled off the top (0-based), kept within the rows.
  int GetFirstRow() const { return m_nFirstRow; }
  void SetFirstRow(int nFirstRow);
  // The 1-based row of the bar, kept within the rows; 0 without rows.
  int GetCurrentRow() const { return m_nCurrentRow; }
  void SetCurrentRow(int nRow);
  int GetStartRecord() const { return m_nStartRecord; }

  CCBitSet* GetOpenFlags() const { return m_pOpen; }
  CCBitSet* GetEnabledFlags() const { return m_pEnabled; }
  // Works on another owner's open and enabled flags in place (a tab item's,
  // which outlive the window); null for either goes back to the rows' own.
  // The open flags must hold a bit for every record, the enabled flags one
  // more; the rows are not recounted.
  void UseFlags(CCBitSet* pOpen, CCBitSet* pEnabled);
  // Restores the state a window hands back to its item: the start record,
  // every row closed; nothing checked against the source here.
  void SetStartRecord(int nRecord) { m_nStartRecord = nRecord; }
  // The record opened last on each level below the close level.
  const int* GetLevelRecords() const { return m_aLevelRecords; }
  void SetLevelRecords(const int* pRecords);
  BOOL IsOpen(int nRow) const;
  BOOL IsEnabled(int nRecord) const;
  void SetEnabled(int nRecord, BOOL bEnabled);

  // Walking. NextRow steps from a row to the next one: into the first
  // child when the row is open (or forceOpen) and the depth allows, else to
  // the next sibling of the record or of its nearest ancestor; FALSE at the
  // end. ancestors (and ancestorRows when given) hold MAX_DEPTH entries.
  BOOL NextRow(int nRow, int* pRecord, int* pAncestors, int* pDepth, BOOL bForceOpen,
               int* pAncestorRows = nullptr) const;
  // Stands a walk on a row (1..row count), from the cached walk start when
  // it lies at or above the row; FALSE when the walk does not reach it.
  BOOL SeekRow(int nRow, CWalk* pWalk) const;
  BOOL StepWalk(CWalk* pWalk) const;
  // The record of a row, 0 when there is no such row.
  int RecordOfRow(int nRow) const;

  // Told of every row a count walks over, in order: its record and depth.
  class CRowVisitor {
   public:
    virtual void Visit(int nRecord, int nDepth) = 0;

   protected:
    ~CRowVisitor() = default;
  };

  // The rows from the start record; pVisitor, when given, is told of each.
  int CountRows(BOOL bForceOpen, CRowVisitor* pVisitor = nullptr) const;
  // Rows below a record in its branch, not counting the record, which
  // stands on row nRow at depth nDepth.
  int CountBranchRows(int nRecord, int nRow, int nDepth, BOOL bForceOpen) const;
  // The row that shows a record, 0 when none does.
  int RowOfRecord(int nRecord) const;
  int GetLastDescendant(int nRecord) const;
  int GetChildCount(int nRecord) const;
  // The last child, -1 for a record without children.
  int GetLastChild(int nRecord) const;
  // The steps of a walk over the shown rows that end at the given depth,
  // the walk starting at nFrom (a shown row's record; the start record for
  // 0) as its depth 0 and ending when it leaves nFrom's level: the rows at
  // that depth below nFrom and its next siblings, where the step that ends
  // the walk counts for depth 0 (so depth 0 gives nFrom and its siblings
  // after it). 0 for a record that is not shown.
  int CountAtLevel(int nDepth, int nFrom) const;
  // The parent by the backward links; FALSE and the record unchanged at
  // the top level.
  BOOL FindParent(int* pRecord) const;

  // The record of the current row, 0 when there is none.
  int GetCurRec() const;
  // Opens every closed ancestor of the record, makes its row current and
  // centres it; FALSE (nothing changed) when the record is not in the tree
  // under the start record.
  BOOL SetCurRec(int nRecord);
  // The current record's text, then a backslash and the text of each
  // ancestor up to the top level; grows to hold every level.
  const char* GetCurrentPath();
  // The record named by a path of texts separated by backslashes (the top
  // level first), -1 when a part is not found. A part is typed in reading
  // order; languages 0 and 1 store their texts turned round, so each part
  // is turned round before it is compared, English ones are compared as
  // they stand.
  int FindPath(const char* pszPath) const;
  // The record's display text cut to MAX_TEXT bytes into buffer (TEXT_SIZE).
  const char* GetRecordText(int nRecord, short nValue, char* pszBuffer) const;

  // Opens a closed row (close level applied) or closes an open one; the
  // page scrolls to show the new rows, or, with bCentre, the opened row is
  // centred. The current row keeps its record (or the row that hides it).
  void ToggleRow(int nRow, BOOL bCentre);
  // Closes the open current row, or opens the closed one with every row of
  // its branch open, then centres it. Only an enabled record with children.
  void ToggleBranch();
  // The level of the current record: ExpandLevel opens every closed row of
  // the current row's children (when it is open) or of its own level;
  // ToggleLevel closes or opens every row of its own level as the current
  // row is open or closed; CollapseLevel closes every row of its level (its
  // parent's when it is closed) and makes the first record of that level,
  // or the parent at the top, current. Nothing for a record without
  // children, except CollapseLevel. The rows open with their children
  // closed, and the close level is not applied.
  void ExpandLevel();
  void ToggleLevel();
  void CollapseLevel();
  // Level 0 is the top level from the start record, level 1 the start
  // record's children; other levels do nothing. BranchHead makes current
  // the record of that level whose branch holds the current record,
  // NextBranch the one after it (or it, when it is the last); with
  // bFromStartNode a current record before the level's first record (the
  // start node) counts as that first record. FALSE when nothing was made
  // current.
  BOOL BranchHead(int nLevel);
  BOOL NextBranch(int nLevel, BOOL bFromStartNode = FALSE);
  void CollapseAll();
  // Open every row; pVisitor, when given, is told of every row as they are
  // counted, so that a caller that looks at each row need not walk them again.
  void ExpandAll(CRowVisitor* pVisitor = nullptr);
  void ExpandAllClearEnabled(CRowVisitor* pVisitor = nullptr);
  // Starts the rows at a record (StartRecordFor), every row closed.
  void GoToRecord(int nRecord);
  // The record a view starts at when it is asked for nRecord (the source's
  // current record after a restart, a search or a go-to): nRecord when the
  // source holds it, none (0) for 0 or a source without records, and the
  // first record for any other number, such as a cursor left on a record
  // that has since been deleted. Asks the source its count only.
  static int StartRecordFor(CCTreeSource* pSource, int nRecord);

  // Searches. FindPrefix looks for a row whose text begins with the word
  // (in the library's code for languages 0 and 1, typed order; as typed
  // for language 2) and makes it current: kContinue keeps a current row
  // that still matches, kNext starts after the current row, kStart at the
  // first; the visible rows are searched to the end and once more from the
  // top, and when nothing matches the word is shortened a letter at a time.
  // The record found, -1 for none.
  enum { kPrefixStart = 0, kPrefixNext = 1, kPrefixContinue = 2 };
  int FindPrefix(const char* pszWord, int nLength, int nMode);
  // Whether a text begins with a word of nLength bytes (the word already in
  // the row texts' code), letter forms folded for languages 0 and 1.
  BOOL ComparePrefix(const char* pszText, const char* pszWord, int nLength) const;
  // The first record after the current one (or from the start record with
  // bFromStart) whose text holds the text: FindText walks every record,
  // closed branches too, and compares the bytes as they are in languages 0
  // and 1; FindVisibleText walks the shown rows and folds letter forms. In
  // language 2 both compare upper-cased copies. The record found is made
  // current: 1, else 0.
  int FindText(const char* pszText, BOOL bFromStart);
  int FindVisibleText(const char* pszText, BOOL bFromStart);

  // The first levels that keep at most one row open, 0..MAX_DEPTH.
  void SetCloseLevel(int nLevels);
  int GetCloseLevel() const { return m_nCloseLevel; }

  // The check marks: bit r-1 for record r, owned by the application.
  void SetChecks(CCBitSet* pChecks, BOOL bPropagate);
  CCBitSet* GetChecks() const { return m_pChecks; }
  BOOL IsChecked(int nRecord) const;
  void ToggleCheck(int nRecord);
  void InvertChecks();

 private:
  void SetCheck(int nRecord, BOOL bChecked);
  void InsertBits(int nAfterRow, int nCount, BOOL bValue);
  void RemoveBits(int nAfterRow, int nCount);
  // Opens the row of a record at a depth; returns its row afterwards (the
  // close level may close a row above it). bAllOpen opens its whole branch.
  int OpenRow(int nRow, int nRecord, int nDepth, BOOL bApplyCloseLevel, BOOL bAllOpen);
  void CloseRow(int nRow, int nRecord, int nDepth);
  // Opens (bOpen) or closes every row of the level that starts at nFirst.
  void SetLevelOpen(int nFirst, int nDepth, BOOL bOpen);
  // The record of the level chain from nFirst whose branch holds nRecord.
  int ChainRecordHolding(int nFirst, int nRecord) const;
  void MakeCurrentCentred(int nRecord);
  // The current row after a change of rows: the row of the record, or of
  // its nearest shown ancestor.
  void KeepCurrent(int nRecord);
  void CentreOn(int nRow);
  void ClampFirstRow();
  void InvalidateWalkStart() { m_bWalkStartValid = false; }
  // Whether the start record is one the source holds and the flags hold a
  // bit for: a source without records, a start of 0, or one that a source
  // lost since it was set, has no first row and is never asked about.
  bool HasStart() const {
    return m_pSource != nullptr && m_nStartRecord >= 1 && m_nStartRecord <= m_pOpen->GetSize() &&
           m_nStartRecord <= m_pSource->GetCount();
  }
  // The most records a walk over the source can meet: every record once
  // (the open flags hold one bit a record). A source whose links loop,
  // which it must not, would otherwise hold a walk for ever.
  int RecordLimit() const { return std::max(1, m_pOpen->GetSize()); }
  // Reports a walk cut short by a looping source, once for each binding.
  void ReportLoop(const char* pszWalk, int nRecord) const;
  void StartWalk(CWalk* pWalk) const;
  // The first row from nFrom to nTo (inclusive) whose text begins with the
  // word; 0 for none.
  int FindPrefixRow(int nFrom, int nTo, const char* pszWord, int nLength) const;
  // A text made ready for comparison: cut, upper-cased (language 2) or
  // folded (bFold), into a TEXT_SIZE buffer.
  void Comparable(const char* pszText, BOOL bFold, char* pszBuffer) const;

  CCTreeSource* m_pSource;
  std::unique_ptr<CCBitSet> m_pOwnOpen;
  std::unique_ptr<CCBitSet> m_pOwnEnabled;
  // The flags in use: the rows' own or a borrowed owner's.
  CCBitSet* m_pOpen;
  CCBitSet* m_pEnabled;
  CCBitSet* m_pChecks;
  BOOL m_bPropagateChecks;
  int m_nLanguage;
  int m_nPageRows;
  int m_nRowCount;
  int m_nFirstRow;
  int m_nCurrentRow;
  int m_nStartRecord;
  int m_nCloseLevel;
  // Per level below the close level: the record opened last there, 0 none.
  int m_aLevelRecords[MAX_DEPTH];
  // A known row at or above the first shown row, so that paints and hit
  // tests need not walk from the start record.
  mutable CWalk m_walkStart;
  mutable bool m_bWalkStartValid;
  mutable bool m_bLoopReported;
  std::string m_strPath;
};
