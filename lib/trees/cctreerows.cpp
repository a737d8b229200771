/*
 * Works out the rows of an open tree on demand, without storing a list of them. The source's
 * first-child, next and previous links give the shape, and one open bit per row says which
 * branches show. NextRow takes one step in row order; seeks, counts and searches use it or follow
 * the same rule. Opening or closing a row shifts the open bits behind it, corrects the row count
 * and drops the cached walk to the top of the page. Row numbers held across such a change must be
 * looked up again by record.
 */
#include "lib/trees/cctreerows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccscrfld.h"
#include "platform/portable/diag.h"

namespace {
// Typed letters reach the rows in the library's code; the rows are drawn in
// the screen glyph code, into which this conversion shapes them.
const CCConvType kLibraryToScreen = 52;

void UpperCase(char* pszText) {
  for (; *pszText != '\0'; ++pszText)
    if (*pszText >= 'a' && *pszText <= 'z') *pszText = char(*pszText - 'a' + 'A');
}

void Fold(char* pszText) {
  for (; *pszText != '\0'; ++pszText) *pszText = char(FoldScreenGlyph(BYTE(*pszText)));
}
}  // namespace

// Members are initialised in the order the class declares them, so the two owned sets must be
// declared before the pointers taken from them here. The single enabled flag is that of record 0.
CCTreeRows::CCTreeRows()
    : m_pSource(nullptr),
      m_pOwnOpen(new CCBitSet(0)),
      m_pOwnEnabled(new CCBitSet(1)),
      m_pOpen(m_pOwnOpen.get()),
      m_pEnabled(m_pOwnEnabled.get()),
      m_pChecks(nullptr),
      m_bPropagateChecks(FALSE),
      m_nLanguage(0),
      m_nPageRows(1),
      m_nRowCount(0),
      m_nFirstRow(0),
      m_nCurrentRow(0),
      m_nStartRecord(1),
      m_nCloseLevel(0),
      m_aLevelRecords(),
      m_walkStart(),
      m_bWalkStartValid(false),
      m_bLoopReported(false) {
  m_pEnabled->SetAll();
}

CCTreeRows::~CCTreeRows() {}

void CCTreeRows::SetDataSource(CCTreeSource* pSource, BOOL bReset) {
  if (pSource == nullptr) return;
  m_pSource = pSource;
  m_bLoopReported = false;
  const int nCount = std::max(0, pSource->GetCount());
  m_pOwnOpen.reset(new CCBitSet(nCount));
  // Enabled flags are indexed by the record number itself, and records count from 1, so there is
  // one more flag than records.
  m_pOwnEnabled.reset(new CCBitSet(nCount + 1));
  m_pOwnEnabled->SetAll();
  m_pOpen = m_pOwnOpen.get();
  m_pEnabled = m_pOwnEnabled.get();
  if (bReset) pSource->Reset();
  m_nStartRecord = 1;
  CollapseAll();
}

// The enabled flags stay as handed in, where SetDataSource sets them all, but CollapseAll clears
// the open bits, the caller's set included. Only pointers are kept, so the caller's sets must live
// as long as they are used here.
void CCTreeRows::AttachSource(CCTreeSource* pSource, CCBitSet* pOpen, CCBitSet* pEnabled) {
  if (pSource == nullptr) return;
  m_pSource = pSource;
  m_bLoopReported = false;
  UseFlags(pOpen, pEnabled);
  m_nStartRecord = 1;
  CollapseAll();
}

void CCTreeRows::GrowToSource() {
  if (m_pSource == nullptr) return;
  const int nCount = m_pSource->GetCount();
  m_pOpen->Grow(nCount, FALSE);
  m_pEnabled->Grow(nCount + 1, TRUE);
}

// Reports once per source: the flag falls again when a source is set or attached, so a looping
// source does not repeat the message at every walk.
void CCTreeRows::ReportLoop(const char* pszWalk, int nRecord) const {
  if (m_bLoopReported) return;
  m_bLoopReported = true;
  REPORT_ERROR("tree rows: the source's links loop; %s stopped after %d records\nRecord : %d", pszWalk,
               RecordLimit(), nRecord);
}

// The row count is not renewed here, so it must already fit the new open bits or be counted
// afterwards, as AttachSource does through CollapseAll.
void CCTreeRows::UseFlags(CCBitSet* pOpen, CCBitSet* pEnabled) {
  m_pOpen = pOpen != nullptr ? pOpen : m_pOwnOpen.get();
  m_pEnabled = pEnabled != nullptr ? pEnabled : m_pOwnEnabled.get();
  InvalidateWalkStart();
}

void CCTreeRows::SetLevelRecords(const int* pRecords) {
  std::copy(pRecords, pRecords + MAX_DEPTH, m_aLevelRecords);
}

void CCTreeRows::SetPageRows(int nRows) {
  m_nPageRows = std::max(1, nRows);
  ClampFirstRow();
}

void CCTreeRows::SetFirstRow(int nFirstRow) {
  m_nFirstRow = nFirstRow;
  ClampFirstRow();
}

// The lower bound comes last because a page longer than the rows gives a negative limit: 5 rows on
// a page of 10 give -5, then 0. The cached walk belongs to the old first row and is dropped.
void CCTreeRows::ClampFirstRow() {
  m_nFirstRow = std::min(m_nFirstRow, m_nRowCount - m_nPageRows);
  m_nFirstRow = std::max(m_nFirstRow, 0);
  InvalidateWalkStart();
}

void CCTreeRows::SetCurrentRow(int nRow) {
  m_nCurrentRow = m_nRowCount > 0 ? std::max(1, std::min(nRow, m_nRowCount)) : 0;
}

// Open bits belong to rows, not records: bit nRow - 1 describes whatever record stands at nRow
// now.
BOOL CCTreeRows::IsOpen(int nRow) const { return nRow >= 1 && nRow <= m_pOpen->GetSize() && m_pOpen->IsSet(nRow - 1); }

BOOL CCTreeRows::IsEnabled(int nRecord) const {
  return nRecord >= 0 && nRecord < m_pEnabled->GetSize() && m_pEnabled->IsSet(nRecord);
}

void CCTreeRows::SetEnabled(int nRecord, BOOL bEnabled) {
  if (nRecord < 0 || nRecord >= m_pEnabled->GetSize()) {
    REPORT_ERROR("tree rows: no enabled flag for record %d", nRecord);
    return;
  }
  m_pEnabled->Set(nRecord, bEnabled);
}

// One step in row order: into the first child of an open row, else to the next sibling, else up
// until an ancestor has one. If 1 is open with children 2 and 3 and is followed by 4, the steps
// give 2, 3, 4. The arrays hold the chain of ancestors, as many as the depth, and bForceOpen
// treats rows as open whatever their bits say.
BOOL CCTreeRows::NextRow(int nRow, int* pRecord, int* pAncestors, int* pDepth, BOOL bForceOpen,
                         int* pAncestorRows) const {
  const int nRecord = *pRecord;
  // A record at depth MAX_DEPTH - 1 never shows children, which keeps the ancestor arrays within
  // bounds.
  if (*pDepth + 1 < MAX_DEPTH && (bForceOpen || IsOpen(nRow))) {
    const int nChild = m_pSource->GetFirstChild(nRecord);
    if (nChild != 0) {
      pAncestors[*pDepth] = nRecord;
      if (pAncestorRows != nullptr) pAncestorRows[*pDepth] = nRow;
      ++*pDepth;
      *pRecord = nChild;
      return TRUE;
    }
  }
  int nNext = m_pSource->GetNext(nRecord);
  while (nNext == 0) {
    if (*pDepth == 0) return FALSE;
    --*pDepth;
    nNext = m_pSource->GetNext(pAncestors[*pDepth]);
  }
  *pRecord = nNext;
  return TRUE;
}

void CCTreeRows::StartWalk(CWalk* pWalk) const {
  pWalk->nRow = 1;
  pWalk->nRecord = m_nStartRecord;
  pWalk->nDepth = 0;
}

// The row count ends the walk even if the links loop, and nRow moves only when the step succeeded.
BOOL CCTreeRows::StepWalk(CWalk* pWalk) const {
  if (pWalk->nRow >= m_nRowCount) return FALSE;
  if (!NextRow(pWalk->nRow, &pWalk->nRecord, pWalk->aAncestors, &pWalk->nDepth, FALSE,
               pWalk->aAncestorRows))
    return FALSE;
  ++pWalk->nRow;
  return TRUE;
}

// Starts from a cached walk to the top row of the page when it can: with first row 500, reaching
// row 512 takes 11 steps from row 501 instead of 511 from row 1. Rows above the page are reached
// from the start record.
BOOL CCTreeRows::SeekRow(int nRow, CWalk* pWalk) const {
  if (m_pSource == nullptr || nRow < 1 || nRow > m_nRowCount) return FALSE;
  const int nCacheRow = m_nFirstRow + 1;
  if (!m_bWalkStartValid && nRow >= nCacheRow) {
    StartWalk(&m_walkStart);
    while (m_walkStart.nRow < nCacheRow)
      if (!StepWalk(&m_walkStart)) return FALSE;
    m_bWalkStartValid = true;
  }
  if (m_bWalkStartValid && m_walkStart.nRow <= nRow) {
    pWalk->nRow = m_walkStart.nRow;
    pWalk->nRecord = m_walkStart.nRecord;
    pWalk->nDepth = m_walkStart.nDepth;
    std::copy(m_walkStart.aAncestors, m_walkStart.aAncestors + m_walkStart.nDepth, pWalk->aAncestors);
    std::copy(m_walkStart.aAncestorRows, m_walkStart.aAncestorRows + m_walkStart.nDepth,
              pWalk->aAncestorRows);
  } else {
    StartWalk(pWalk);
  }
  while (pWalk->nRow < nRow)
    if (!StepWalk(pWalk)) return FALSE;
  return TRUE;
}

int CCTreeRows::RecordOfRow(int nRow) const {
  CWalk walk;
  return SeekRow(nRow, &walk) ? walk.nRecord : 0;
}

// Calls NextRow directly because StepWalk stops at m_nRowCount, the very number the callers work
// out here. The visitor gets the counted records in row order with their depths.
int CCTreeRows::CountRows(BOOL bForceOpen, CRowVisitor* pVisitor) const {
  if (!HasStart()) return 0;
  int aAncestors[MAX_DEPTH];
  int nRecord = m_nStartRecord, nDepth = 0, nRow = 1;
  if (pVisitor != nullptr) pVisitor->Visit(nRecord, nDepth);
  // More rows than records means a record shows twice: its links loop.
  const int nLimit = RecordLimit();
  while (NextRow(nRow, &nRecord, aAncestors, &nDepth, bForceOpen)) {
    if (nRow >= nLimit) {
      ReportLoop("counting the rows", nRecord);
      break;
    }
    ++nRow;
    if (pVisitor != nullptr) pVisitor->Visit(nRecord, nDepth);
  }
  return nRow;
}

// Counts the rows below nRecord without nRecord itself, and gives 0 when its row is closed and
// bForceOpen is FALSE. nRow matters because the open bits are read by row; a forced count ignores
// them.
int CCTreeRows::CountBranchRows(int nRecord, int nRow, int nDepth, BOOL bForceOpen) const {
  if (m_pSource == nullptr || nDepth < 0 || nDepth >= MAX_DEPTH) return 0;
  // The walk runs at the record's own depth so that the depth limit holds,
  // and ends when it climbs back to that depth.
  int aAncestors[MAX_DEPTH];
  int nDepthNow = nDepth, nRecordNow = nRecord, nRowNow = nRow, nRows = 0;
  const int nLimit = RecordLimit();
  while (true) {
    if (nRows >= nLimit) {
      ReportLoop("counting a branch", nRecord);
      return nRows;
    }
    const int nChild = (nDepthNow + 1 < MAX_DEPTH && (bForceOpen || IsOpen(nRowNow)))
                           ? m_pSource->GetFirstChild(nRecordNow)
                           : 0;
    if (nChild != 0) {
      aAncestors[nDepthNow++] = nRecordNow;
      nRecordNow = nChild;
    } else {
      if (nDepthNow == nDepth) break;
      int nNext = m_pSource->GetNext(nRecordNow);
      while (nNext == 0) {
        // Back at nRecord's own depth the branch is done; its next sibling is not part of it.
        if (--nDepthNow == nDepth) return nRows;
        nNext = m_pSource->GetNext(aAncestors[nDepthNow]);
      }
      nRecordNow = nNext;
    }
    ++nRowNow;
    ++nRows;
  }
  return nRows;
}

// Walks from row 1, so the cost grows with the row. 0 means the record is not shown, perhaps
// because a branch above it is closed.
int CCTreeRows::RowOfRecord(int nRecord) const {
  if (m_pSource == nullptr || nRecord <= 0 || m_nRowCount <= 0) return 0;
  CWalk walk;
  StartWalk(&walk);
  while (walk.nRecord != nRecord)
    if (!StepWalk(&walk)) return 0;
  return walk.nRow;
}

// Takes the last sibling on each level and goes down into its children, so the result is the final
// record of the branch, shown or not. Without children it is 0.
int CCTreeRows::GetLastDescendant(int nRecord) const {
  if (m_pSource == nullptr) return 0;
  int nLast = 0, nSteps = RecordLimit();
  int nChild = m_pSource->GetFirstChild(nRecord);
  while (nChild != 0) {
    for (int nNext = m_pSource->GetNext(nChild); nNext != 0; nNext = m_pSource->GetNext(nChild)) {
      if (--nSteps < 0) {
        ReportLoop("looking for the last descendant", nRecord);
        return nLast;
      }
      nChild = nNext;
    }
    nLast = nChild;
    if (--nSteps < 0) {
      ReportLoop("looking for the last descendant", nRecord);
      return nLast;
    }
    nChild = m_pSource->GetFirstChild(nChild);
  }
  return nLast;
}

int CCTreeRows::GetChildCount(int nRecord) const {
  if (m_pSource == nullptr) return 0;
  int nCount = 0;
  for (int nChild = m_pSource->GetFirstChild(nRecord); nChild != 0; nChild = m_pSource->GetNext(nChild)) {
    if (nCount >= RecordLimit()) {
      ReportLoop("counting children", nRecord);
      break;
    }
    ++nCount;
  }
  return nCount;
}

int CCTreeRows::GetLastChild(int nRecord) const {
  if (m_pSource == nullptr) return -1;
  int nLast = -1, nSteps = RecordLimit();
  for (int nChild = m_pSource->GetFirstChild(nRecord); nChild != 0; nChild = m_pSource->GetNext(nChild)) {
    if (--nSteps < 0) {
      ReportLoop("looking for the last child", nRecord);
      break;
    }
    nLast = nChild;
  }
  return nLast;
}

// Counts shown rows nDepth levels below nFrom's own, from nFrom to the end of its sibling chain,
// the later siblings' branches included. With two later siblings, depth 0 gives 3; earlier
// siblings are left out.
int CCTreeRows::CountAtLevel(int nDepth, int nFrom) const {
  if (m_pSource == nullptr || nDepth < 0) return 0;
  CWalk walk;
  const int nRow = nFrom == 0 ? 1 : RowOfRecord(nFrom);
  if (nRow == 0 || !SeekRow(nRow, &walk)) return 0;
  const int nBase = walk.nDepth;
  int nCount = 0;
  while (true) {
    // The step that leaves nFrom's level (or ends the rows) ends the walk
    // at its depth 0.
    if (!StepWalk(&walk) || walk.nDepth < nBase) return nCount + (nDepth == 0 ? 1 : 0);
    if (walk.nDepth - nBase == nDepth) ++nCount;
  }
}

// The previous link of a first child leads to its parent, that of another child to the sibling
// before. If 4 has children 5 and 7, then 7 goes back to 5, whose first child is not 7, and 5 goes
// back to 4, whose first child is 5, so 4 is the parent. On FALSE *pRecord is unchanged.
BOOL CCTreeRows::FindParent(int* pRecord) const {
  if (m_pSource == nullptr) return FALSE;
  int nFrom = *pRecord;
  // A source whose backward links loop would hold the walk forever: no
  // chain is longer than the records.
  for (int nSteps = m_pSource->GetCount(); nSteps >= 0; --nSteps) {
    const int nPrev = m_pSource->GetPrev(nFrom);
    if (nPrev == 0) return FALSE;
    if (m_pSource->GetFirstChild(nPrev) == nFrom) {
      *pRecord = nPrev;
      return TRUE;
    }
    nFrom = nPrev;
  }
  REPORT_ERROR("tree rows: the backward links of record %d loop", *pRecord);
  return FALSE;
}

int CCTreeRows::GetCurRec() const { return RecordOfRow(m_nCurrentRow); }

void CCTreeRows::CentreOn(int nRow) {
  // Row 50 on a page of 11 gives first row 44, so rows 45 to 55 show with row 50 in the middle.
  m_nFirstRow = nRow - m_nPageRows / 2 - 1;
  ClampFirstRow();
}

// Relies on record numbers rising in row order, so a next sibling numbered above nRecord shows
// that the record lies in the branch before it. Say 1 has children 2 and 3, 4 has children 5 and
// 6, and both are closed. For record 6 the search passes 1, opens 4 at row 2, passes 5 at row 3
// and ends at row 4.
BOOL CCTreeRows::SetCurRec(int nRecord) {
  if (m_nRowCount <= 0 || nRecord <= 0) return FALSE;
  int nNow = m_nStartRecord, nRow = 1, nDepth = 0;
  for (int nSteps = RecordLimit(); nNow < nRecord; --nSteps) {
    if (nSteps < 0) {
      ReportLoop("looking for a record", nRecord);
      return FALSE;
    }
    const int nNext = m_pSource->GetNext(nNow);
    if (nNext != 0 && nNext <= nRecord) {
      nRow += 1 + CountBranchRows(nNow, nRow, nDepth, FALSE);
      nNow = nNext;
      continue;
    }
    // The record lies in this branch.
    const int nChild = m_pSource->GetFirstChild(nNow);
    if (nChild == 0 || nDepth + 1 >= MAX_DEPTH) return FALSE;
    // OpenRow may close another branch higher up, so its result replaces nRow.
    if (!IsOpen(nRow)) nRow = OpenRow(nRow, nNow, nDepth, TRUE, FALSE);
    nNow = nChild;
    ++nRow;
    ++nDepth;
  }
  if (nNow != nRecord) return FALSE;
  m_nCurrentRow = nRow;
  CentreOn(nRow);
  return TRUE;
}

// pszBuffer must have room for MAX_TEXT characters and the closing zero; it holds a terminated
// string on every return.
const char* CCTreeRows::GetRecordText(int nRecord, short nValue, char* pszBuffer) const {
  pszBuffer[0] = '\0';
  // A record the source does not hold has no text to ask for.
  if (m_pSource == nullptr || nRecord < 1 || nRecord > m_pSource->GetCount()) return pszBuffer;
  const char* pszText = m_pSource->GetText(nRecord, nValue, m_nLanguage, 1);
  if (pszText == nullptr) return pszBuffer;
  // The source may hand any length; a text is cut where the buffer ends.
  size_t nLength = strnlen(pszText, MAX_TEXT);
  memcpy(pszBuffer, pszText, nLength);
  pszBuffer[nLength] = '\0';
  return pszBuffer;
}

// The current record comes first and its topmost ancestor last, the reverse of the order FindPath
// reads. The returned text lives in m_strPath and lasts until the next call.
const char* CCTreeRows::GetCurrentPath() {
  m_strPath.clear();
  CWalk walk;
  if (!SeekRow(m_nCurrentRow, &walk)) return m_strPath.c_str();
  char szText[TEXT_SIZE];
  m_strPath = GetRecordText(walk.nRecord, 0, szText);
  for (int nLevel = walk.nDepth - 1; nLevel >= 0; --nLevel) {
    m_strPath += '\\';
    m_strPath += GetRecordText(walk.aAncestors[nLevel], 0, szText);
  }
  return m_strPath.c_str();
}

// Matches one part per level, topmost first: siblings are compared until one fits, then its
// children take the next part. It starts at record 1, whatever the start record is, and reads the
// source, so records in closed branches are found too.
int CCTreeRows::FindPath(const char* pszPath) const {
  // Without records no text names one, not even the empty one.
  if (m_pSource == nullptr || pszPath == nullptr || m_pSource->GetCount() < 1) return -1;
  char szText[TEXT_SIZE];
  int nCandidate = 1, nFound = -1;
  const char* pszPart = pszPath;
  while (true) {
    const char* pszEnd = strchr(pszPart, '\\');
    const size_t nLength = pszEnd != nullptr ? (size_t)(pszEnd - pszPart) : strlen(pszPart);
    std::string strPart(pszPart, nLength);
    if (m_nLanguage != 2) std::reverse(strPart.begin(), strPart.end());
    nFound = -1;
    int nSteps = RecordLimit();
    for (int nRecord = nCandidate; nRecord != 0 && nSteps-- > 0; nRecord = m_pSource->GetNext(nRecord)) {
      if (strPart == GetRecordText(nRecord, 512, szText)) {
        nFound = nRecord;
        break;
      }
    }
    if (nFound < 0 || pszEnd == nullptr) return nFound;
    nCandidate = m_pSource->GetFirstChild(nFound);
    if (nCandidate == 0) return -1;
    pszPart = pszEnd + 1;
  }
}

void CCTreeRows::InsertBits(int nAfterRow, int nCount, BOOL bValue) {
  // Bits nAfterRow.. move nCount places up; the caller raises the row count.
  for (int nBit = m_nRowCount - 1; nBit >= nAfterRow; --nBit)
    m_pOpen->Set(nBit + nCount, m_pOpen->IsSet(nBit));
  for (int nBit = nAfterRow; nBit < nAfterRow + nCount; ++nBit) m_pOpen->Set(nBit, bValue);
}

void CCTreeRows::RemoveBits(int nAfterRow, int nCount) {
  // Runs forward for the same reason, and needs m_nRowCount to be still the old count. Removing 2
  // of 7 rows after row 2 moves bits 4 to 6 down to 2 to 4, then clears 5 and 6.
  for (int nBit = nAfterRow; nBit + nCount < m_nRowCount; ++nBit)
    m_pOpen->Set(nBit, m_pOpen->IsSet(nBit + nCount));
  for (int nBit = std::max(nAfterRow, m_nRowCount - nCount); nBit < m_nRowCount; ++nBit)
    m_pOpen->Set(nBit, FALSE);
}

void CCTreeRows::CloseRow(int nRow, int nRecord, int nDepth) {
  // The count reads the open bits, so it comes before they change. Which rows were open inside the
  // branch is not remembered.
  const int nRows = CountBranchRows(nRecord, nRow, nDepth, FALSE);
  RemoveBits(nRow, nRows);
  m_pOpen->Set(nRow - 1, FALSE);
  m_nRowCount -= nRows;
  for (int nLevel = nDepth; nLevel < MAX_DEPTH; ++nLevel) m_aLevelRecords[nLevel] = 0;
  InvalidateWalkStart();
}

// Returns the row at which nRecord stands afterwards. At depths less than m_nCloseLevel, when
// bApplyCloseLevel is set, the record remembered as last opened at that depth is closed first.
int CCTreeRows::OpenRow(int nRow, int nRecord, int nDepth, BOOL bApplyCloseLevel, BOOL bAllOpen) {
  if (bApplyCloseLevel && nDepth < m_nCloseLevel) {
    const int nOther = m_aLevelRecords[nDepth];
    if (nOther != 0 && nOther != nRecord) {
      const int nOtherRow = RowOfRecord(nOther);
      if (nOtherRow > 0 && IsOpen(nOtherRow)) {
        const int nRowsBefore = m_nRowCount;
        CloseRow(nOtherRow, nOther, nDepth);
        // Closing a branch above pulls this row up: if row 3 loses 4 rows, row 10 becomes row 6.
        if (nOtherRow < nRow) nRow -= nRowsBefore - m_nRowCount;
      }
    }
    for (int nLevel = nDepth; nLevel < MAX_DEPTH; ++nLevel) m_aLevelRecords[nLevel] = 0;
    m_aLevelRecords[nDepth] = nRecord;
  }
  const int nRows = bAllOpen ? CountBranchRows(nRecord, nRow, nDepth, TRUE) : GetChildCount(nRecord);
  // Every record shows at most once, so the rows never outnumber the flags;
  // a source that breaks that gets no rows it cannot hold.
  if (m_nRowCount + nRows > m_pOpen->GetSize()) {
    REPORT_ERROR("tree rows: record %d would make %d rows of %d", nRecord, m_nRowCount + nRows,
                 m_pOpen->GetSize());
    return nRow;
  }
  // With bAllOpen the rows without children get an open bit too; it does not affect a walk, since
  // NextRow still finds no child.
  InsertBits(nRow, nRows, bAllOpen);
  m_pOpen->Set(nRow - 1, TRUE);
  m_nRowCount += nRows;
  InvalidateWalkStart();
  return nRow;
}

// A record hidden by a closed branch hands over to its nearest shown ancestor. If none is found,
// the old row number is kept within the rows.
void CCTreeRows::KeepCurrent(int nRecord) {
  for (int nSteps = MAX_DEPTH; nRecord > 0 && nSteps > 0; --nSteps) {
    const int nRow = RowOfRecord(nRecord);
    if (nRow > 0) {
      m_nCurrentRow = nRow;
      return;
    }
    if (!FindParent(&nRecord)) break;
  }
  SetCurrentRow(m_nCurrentRow);
}

void CCTreeRows::ToggleRow(int nRow, BOOL bCentre) {
  CWalk walk;
  if (!SeekRow(nRow, &walk)) return;
  if (walk.nDepth + 1 >= MAX_DEPTH || m_pSource->GetFirstChild(walk.nRecord) == 0) return;
  // Taken as a record before the rows shift, since the row number may mean another record
  // afterwards.
  const int nCurrent = GetCurRec();
  if (IsOpen(nRow)) {
    CloseRow(nRow, walk.nRecord, walk.nDepth);
    KeepCurrent(nCurrent);
    ClampFirstRow();
    return;
  }
  nRow = OpenRow(nRow, walk.nRecord, walk.nDepth, TRUE, FALSE);
  KeepCurrent(nCurrent);
  if (bCentre) {
    CentreOn(nRow);
    return;
  }
  const int nChildren = GetChildCount(walk.nRecord);
  // Scrolls just far enough to show the new children. With first row 10, a page of 10 and row 18
  // opened, 2 rows are left below; 5 children need 3 more, so first becomes 13. If the children
  // cannot all fit below the row, it goes to the top of the page.
  const int nBelow = m_nFirstRow + m_nPageRows - nRow;
  if (nBelow < nChildren) {
    if (nChildren > m_nPageRows - 1)
      m_nFirstRow = nRow - 1;
    else
      m_nFirstRow += nChildren - nBelow;
  }
  ClampFirstRow();
}

void CCTreeRows::ToggleBranch() {
  CWalk walk;
  if (!SeekRow(m_nCurrentRow, &walk)) return;
  if (!IsEnabled(walk.nRecord) || m_pSource->GetFirstChild(walk.nRecord) == 0) return;
  if (walk.nDepth + 1 >= MAX_DEPTH) return;
  if (IsOpen(m_nCurrentRow)) {
    CloseRow(m_nCurrentRow, walk.nRecord, walk.nDepth);
  } else {
    m_nCurrentRow = OpenRow(m_nCurrentRow, walk.nRecord, walk.nDepth, TRUE, TRUE);
  }
  CentreOn(m_nCurrentRow);
}

void CCTreeRows::SetLevelOpen(int nFirst, int nDepth, BOOL bOpen) {
  if (nDepth + 1 >= MAX_DEPTH) return;
  int nSteps = RecordLimit();
  for (int nRecord = nFirst; nRecord != 0 && nSteps-- > 0; nRecord = m_pSource->GetNext(nRecord)) {
    if (m_pSource->GetFirstChild(nRecord) == 0) continue;
    // Looked up anew for each sibling, because the one before may have moved the rows. The
    // comparison needs bOpen to be 0 or 1.
    const int nRow = RowOfRecord(nRecord);
    if (nRow == 0 || IsOpen(nRow) == bOpen) continue;
    // The close level is not applied: with it, opening one sibling could close the one opened
    // before.
    if (bOpen)
      OpenRow(nRow, nRecord, nDepth, FALSE, FALSE);
    else
      CloseRow(nRow, nRecord, nDepth);
  }
}

void CCTreeRows::MakeCurrentCentred(int nRecord) {
  KeepCurrent(nRecord);
  CentreOn(m_nCurrentRow);
}

// On an open row this opens its children and moves to the first of them; on a closed one it opens
// the row and its siblings and stays there.
void CCTreeRows::ExpandLevel() {
  CWalk walk;
  if (!SeekRow(m_nCurrentRow, &walk)) return;
  const int nChild = m_pSource->GetFirstChild(walk.nRecord);
  if (nChild == 0) return;
  if (IsOpen(m_nCurrentRow) && walk.nDepth + 1 < MAX_DEPTH) {
    SetLevelOpen(nChild, walk.nDepth + 1, TRUE);
    MakeCurrentCentred(nChild);
    return;
  }
  const int nFirst = walk.nDepth > 0 ? m_pSource->GetFirstChild(walk.aAncestors[walk.nDepth - 1]) : m_nStartRecord;
  SetLevelOpen(nFirst, walk.nDepth, TRUE);
  MakeCurrentCentred(walk.nRecord);
}

void CCTreeRows::ToggleLevel() {
  CWalk walk;
  if (!SeekRow(m_nCurrentRow, &walk)) return;
  if (m_pSource->GetFirstChild(walk.nRecord) == 0) return;
  const int nFirst = walk.nDepth > 0 ? m_pSource->GetFirstChild(walk.aAncestors[walk.nDepth - 1]) : m_nStartRecord;
  SetLevelOpen(nFirst, walk.nDepth, !IsOpen(m_nCurrentRow));
  MakeCurrentCentred(walk.nRecord);
}

// An open current row closes its own level; a closed one or a leaf closes its parent's level, or
// the top level at depth 0. From a leaf at depth 2 the parent and its siblings are closed, and the
// first of them becomes current.
void CCTreeRows::CollapseLevel() {
  CWalk walk;
  if (!SeekRow(m_nCurrentRow, &walk)) return;
  int nFirst, nDepth, nKept;
  if (IsOpen(m_nCurrentRow) && m_pSource->GetFirstChild(walk.nRecord) != 0) {
    nDepth = walk.nDepth;
    nFirst = nDepth > 0 ? m_pSource->GetFirstChild(walk.aAncestors[nDepth - 1]) : m_nStartRecord;
    nKept = nDepth > 0 ? nFirst : walk.nRecord;
  } else if (walk.nDepth == 0) {
    nDepth = 0;
    nFirst = m_nStartRecord;
    nKept = walk.nRecord;
  } else {
    nDepth = walk.nDepth - 1;
    nFirst = nDepth > 0 ? m_pSource->GetFirstChild(walk.aAncestors[nDepth - 1]) : m_nStartRecord;
    nKept = nDepth > 0 ? nFirst : walk.aAncestors[0];
  }
  if (nKept < m_nStartRecord) nKept = m_nStartRecord;
  SetLevelOpen(nFirst, nDepth, FALSE);
  MakeCurrentCentred(nKept);
}

// Finds the sibling whose branch holds nRecord, again by rising numbers. In a chain 1, 4, 9,
// record 6 belongs to 4 and record 12 to 9; a record before the chain gives 0.
int CCTreeRows::ChainRecordHolding(int nFirst, int nRecord) const {
  int nSteps = RecordLimit();
  for (int nNow = nFirst; nNow != 0 && nSteps-- > 0;) {
    const int nNext = m_pSource->GetNext(nNow);
    if (nNow <= nRecord && (nNext == 0 || nNext > nRecord)) return nNow;
    nNow = nNext;
  }
  return 0;
}

BOOL CCTreeRows::BranchHead(int nLevel) {
  if (m_pSource == nullptr || (nLevel != 0 && nLevel != 1)) return FALSE;
  CWalk walk;
  if (!SeekRow(m_nCurrentRow, &walk)) return FALSE;
  if (nLevel == 1 && walk.nDepth == 0) return FALSE;
  const int nFirst = nLevel == 0 ? m_nStartRecord : m_pSource->GetFirstChild(m_nStartRecord);
  const int nHead = nFirst != 0 ? ChainRecordHolding(nFirst, walk.nRecord) : 0;
  return nHead != 0 && SetCurRec(nHead);
}

BOOL CCTreeRows::NextBranch(int nLevel, BOOL bFromStartNode) {
  if (m_nRowCount <= 0 || (nLevel != 0 && nLevel != 1)) return FALSE;
  const int nFirst = nLevel == 0 ? m_nStartRecord : m_pSource->GetFirstChild(m_nStartRecord);
  if (nFirst == 0) return FALSE;
  int nCurrent = GetCurRec();
  // On the start record, nCurrent lies before the level 1 chain and no head would hold it, so it
  // is taken as the chain's first record.
  if (bFromStartNode && nCurrent != 0 && nCurrent < nFirst) nCurrent = nFirst;
  const int nHead = ChainRecordHolding(nFirst, nCurrent);
  if (nHead == 0) return FALSE;
  const int nNext = m_pSource->GetNext(nHead);
  return SetCurRec(nNext != 0 ? nNext : nHead);
}

void CCTreeRows::CollapseAll() {
  m_nFirstRow = 0;
  // The bits must be clear before CountRows reads them. What remains is the start record and the
  // siblings after it.
  m_pOpen->ClearAll();
  for (int& nRecord : m_aLevelRecords) nRecord = 0;
  m_nRowCount = CountRows(FALSE);
  m_nCurrentRow = m_nRowCount > 0 ? 1 : 0;
  InvalidateWalkStart();
}

void CCTreeRows::ExpandAll(CRowVisitor* pVisitor) {
  m_nFirstRow = 0;
  m_pOpen->SetAll();
  m_nRowCount = CountRows(TRUE, pVisitor);
  m_nCurrentRow = m_nRowCount > 0 ? 1 : 0;
  InvalidateWalkStart();
}

void CCTreeRows::ExpandAllClearEnabled(CRowVisitor* pVisitor) {
  m_pEnabled->ClearAll();
  ExpandAll(pVisitor);
}

// The rows begin at this record and go on with its later siblings; its ancestors and earlier
// siblings are not shown.
void CCTreeRows::GoToRecord(int nRecord) {
  m_nStartRecord = StartRecordFor(m_pSource, nRecord);
  CollapseAll();
}

int CCTreeRows::StartRecordFor(CCTreeSource* pSource, int nRecord) {
  if (pSource == nullptr || nRecord == 0) return nRecord;
  const int nCount = pSource->GetCount();
  if (nCount <= 0) return 0;
  return nRecord >= 1 && nRecord <= nCount ? nRecord : 1;
}

void CCTreeRows::SetCloseLevel(int nLevels) {
  m_nCloseLevel = std::max(0, std::min(nLevels, (int)MAX_DEPTH));
}

// The set is the caller's and must outlive its use here; a null set turns the checks off.
void CCTreeRows::SetChecks(CCBitSet* pChecks, BOOL bPropagate) {
  m_pChecks = pChecks;
  m_bPropagateChecks = bPropagate;
}

BOOL CCTreeRows::IsChecked(int nRecord) const {
  return m_pChecks != nullptr && nRecord >= 1 && nRecord <= m_pChecks->GetSize() &&
         m_pChecks->IsSet(nRecord - 1);
}

void CCTreeRows::SetCheck(int nRecord, BOOL bChecked) {
  if (m_pChecks != nullptr && nRecord >= 1 && nRecord <= m_pChecks->GetSize())
    m_pChecks->Set(nRecord - 1, bChecked);
}

// With propagation, the new state covers the whole branch, and an ancestor is then checked if
// anything below it is.
void CCTreeRows::ToggleCheck(int nRecord) {
  if (m_pChecks == nullptr || m_pSource == nullptr) return;
  const BOOL bChecked = !IsChecked(nRecord);
  SetCheck(nRecord, bChecked);
  if (!m_bPropagateChecks) return;
  // A branch is the numbers from the first child to the last descendant.
  const int nFirst = m_pSource->GetFirstChild(nRecord);
  if (nFirst != 0)
    for (int n = nFirst, nLast = GetLastDescendant(nRecord); n <= nLast; ++n) SetCheck(n, bChecked);
  int nAncestor = nRecord;
  // Goes from the nearest ancestor outward, because an outer range includes the inner ancestors,
  // whose checks must be settled first.
  for (int nSteps = MAX_DEPTH; nSteps > 0 && FindParent(&nAncestor); --nSteps) {
    BOOL bAny = FALSE;
    const int nLast = GetLastDescendant(nAncestor);
    for (int n = m_pSource->GetFirstChild(nAncestor); n != 0 && n <= nLast && !bAny; ++n)
      bAny = IsChecked(n);
    SetCheck(nAncestor, bAny);
  }
}

void CCTreeRows::InvertChecks() {
  if (m_pChecks == nullptr || m_pSource == nullptr) return;
  m_pChecks->Invert();
  for (int nRecord = 1; nRecord <= m_pChecks->GetSize(); ++nRecord) {
    if (!IsChecked(nRecord)) continue;
    int nAncestor = nRecord;
    // Stops at the first checked ancestor: those above it are set in its own turn or by the pass
    // that checked it.
    for (int nSteps = MAX_DEPTH; nSteps > 0 && FindParent(&nAncestor) && !IsChecked(nAncestor); --nSteps)
      SetCheck(nAncestor, TRUE);
  }
}

void CCTreeRows::Comparable(const char* pszText, BOOL bFold, char* pszBuffer) const {
  const size_t nLength = strnlen(pszText, MAX_TEXT);
  memcpy(pszBuffer, pszText, nLength);
  pszBuffer[nLength] = '\0';
  if (m_nLanguage == 2)
    UpperCase(pszBuffer);
  else if (bFold)
    Fold(pszBuffer);
}

// Only the text is prepared here; pszWord must already be upper-cased or folded, as FindPrefix
// does.
BOOL CCTreeRows::ComparePrefix(const char* pszText, const char* pszWord, int nLength) const {
  if (nLength <= 0) return FALSE;
  char szText[TEXT_SIZE];
  Comparable(pszText, TRUE, szText);
  // Right-to-left texts are stored end first; a word is typed from its
  // beginning, so it is held against the text in typed order.
  if (m_nLanguage != 2) std::reverse(szText, szText + strlen(szText));
  return strlen(szText) >= (size_t)nLength && memcmp(szText, pszWord, nLength) == 0;
}

int CCTreeRows::FindPrefixRow(int nFrom, int nTo, const char* pszWord, int nLength) const {
  CWalk walk;
  if (nFrom > nTo || !SeekRow(nFrom, &walk)) return 0;
  char szText[TEXT_SIZE];
  while (true) {
    if (ComparePrefix(GetRecordText(walk.nRecord, 0, szText), pszWord, nLength)) return walk.nRow;
    if (walk.nRow >= nTo || !StepWalk(&walk)) return 0;
  }
}

// Looks for the longest beginning of the word that a row starts with: if no row starts with CAT,
// CA is tried, then C. Gives the record found, which is then current, or -1.
int CCTreeRows::FindPrefix(const char* pszWord, int nLength, int nMode) {
  if (m_nRowCount <= 0 || pszWord == nullptr) return -1;
  nLength = std::min(nLength, (int)strnlen(pszWord, MAX_TEXT));
  while (nLength > 0) {
    char szTyped[TEXT_SIZE], szWord[TEXT_SIZE];
    memcpy(szTyped, pszWord, nLength);
    szTyped[nLength] = '\0';
    int nWordLength = nLength;
    if (m_nLanguage == 2) {
      strcpy(szWord, szTyped);
      UpperCase(szWord);
    } else {
      nWordLength = g_Convert.Convert(szTyped, szWord, TEXT_SIZE, kLibraryToScreen, 0, 0, 0);
      if (nWordLength < 0) return -1;
      Fold(szWord);
    }
    if (nMode == kPrefixContinue) {
      char szText[TEXT_SIZE];
      const int nCurrent = GetCurRec();
      if (nCurrent != 0 && ComparePrefix(GetRecordText(nCurrent, 0, szText), szWord, nWordLength)) return nCurrent;
    }
    const int nFrom = nMode == kPrefixStart ? 1 : m_nCurrentRow + 1;
    int nRow = FindPrefixRow(nFrom, m_nRowCount, szWord, nWordLength);
    if (nRow == 0) nRow = FindPrefixRow(1, m_nRowCount, szWord, nWordLength);
    if (nRow != 0) {
      const int nRecord = RecordOfRow(nRow);
      SetCurRec(nRecord);
      return nRecord;
    }
    // A shortened word may still fit the current row, so that is tried first, except on the last
    // row, from where the search goes round to row 1.
    nMode = m_nCurrentRow >= m_nRowCount ? kPrefixNext : kPrefixContinue;
    --nLength;
  }
  return -1;
}

// Searches closed branches too by forcing NextRow open, so walk.nRow no longer tells a row and
// SetCurRec has to open the way to the match. The search ends at the last record without wrapping
// round.
int CCTreeRows::FindText(const char* pszText, BOOL bFromStart) {
  if (m_nRowCount <= 0 || pszText == nullptr) return 0;
  // A private copy: the caller's text is never changed.
  char szNeedle[TEXT_SIZE], szText[TEXT_SIZE], szComparable[TEXT_SIZE];
  Comparable(pszText, FALSE, szNeedle);
  CWalk walk;
  if (bFromStart) {
    StartWalk(&walk);
  } else {
    if (!SeekRow(m_nCurrentRow, &walk)) return 0;
    if (!NextRow(walk.nRow, &walk.nRecord, walk.aAncestors, &walk.nDepth, TRUE)) return 0;
  }
  for (int nSteps = RecordLimit(); nSteps > 0; --nSteps) {
    Comparable(GetRecordText(walk.nRecord, 0, szText), FALSE, szComparable);
    if (strstr(szComparable, szNeedle) != nullptr) return SetCurRec(walk.nRecord) ? 1 : 0;
    if (!NextRow(walk.nRow, &walk.nRecord, walk.aAncestors, &walk.nDepth, TRUE)) return 0;
  }
  ReportLoop("searching every record", walk.nRecord);
  return 0;
}

// Stays within the shown rows and folds glyphs, which FindText does not. The row count in StepWalk
// ends the loop.
int CCTreeRows::FindVisibleText(const char* pszText, BOOL bFromStart) {
  if (m_nRowCount <= 0 || pszText == nullptr) return 0;
  char szNeedle[TEXT_SIZE], szText[TEXT_SIZE], szComparable[TEXT_SIZE];
  Comparable(pszText, TRUE, szNeedle);
  CWalk walk;
  if (!SeekRow(bFromStart ? 1 : m_nCurrentRow, &walk)) return 0;
  if (!bFromStart && !StepWalk(&walk)) return 0;
  while (true) {
    Comparable(GetRecordText(walk.nRecord, 0, szText), TRUE, szComparable);
    if (strstr(szComparable, szNeedle) != nullptr) return SetCurRec(walk.nRecord) ? 1 : 0;
    if (!StepWalk(&walk)) return 0;
  }
}
