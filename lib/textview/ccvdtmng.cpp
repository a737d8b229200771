/*
 * Holds what a text view remembers between drawings: laid-out lines with their slots, paragraph
 * records, labels, three kinds of marks, highlights and hot rectangles. Lines and paragraph
 * records use the view's local paragraph numbers, while labels, marks and highlights are stored
 * under absolute ones, which m_pSource converts. Lines, marks and highlights are inserted in
 * sorted order, and the methods that walk or step through them rely on it. Position conversions
 * and word counts work on the kept lines, so the paragraph must have been laid out and added
 * first. Marks and highlights are also saved to a file that several documents share.
 */
#include "lib/textview/ccvdtmng.h"

#include <cstring>
#include <vector>

#include "lib/foundation/ccfacetb.h"
#include "lib/textview/cclnslot.h"
#include "lib/textview/ccparag.h"
#include "platform/portable/ccrplfil.h"

namespace {

const int kLineBreakCode = 170;  // n

void PutInt16(std::vector<BYTE>& out, int value) {
  out.push_back((BYTE)(value & 0xFF));
  out.push_back((BYTE)((value >> 8) & 0xFF));
}

void PutInt32(std::vector<BYTE>& out, long value) {
  // Shifting an unsigned value keeps negative numbers well defined: -1 is stored as four bytes of
  // 0xFF.
  const DWORD v = (DWORD)value;
  for (int shift = 0; shift < 32; shift += 8) out.push_back((BYTE)((v >> shift) & 0xFF));
}

// The cast to short restores the sign, so the bytes FF FF give -1 and not 65535.
int GetInt16(const BYTE* p) { return (short)(WORD)(p[0] | (p[1] << 8)); }

int GetInt32(const BYTE* p) {
  return (int)((DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24));
}

// One whole record of a marks file: where it lies in the file's bytes.
struct MarkRecord {
  short nDocId;
  short nType;
  // Start of the whole record; the body begins four bytes later, behind document id and type. The
  // length counts those four bytes too.
  size_t nOffset;
  size_t nLength;
};

// Size of what follows the document id and type. An unknown type counts as having no body, so
// SplitRecords goes on right behind its four bytes.
int BodySize(int type) {
  switch (type) {
    case CCVDataManager::TYPE_MARK_A:
    case CCVDataManager::TYPE_MARK_B:
    case CCVDataManager::TYPE_MARK_C:
      return CCVDataManager::MARK_RECORD_SIZE - 4;
    case CCVDataManager::TYPE_HIGHLIGHT:
      return CCVDataManager::HIGHLIGHT_RECORD_SIZE - 4;
    default:
      return 0;
  }
}

// The type codes serve as mask bits as well. The type is first compared with the four known codes,
// because an unknown value could share a bit with the mask.
bool IsSelected(int type, WORD mask) {
  return (type == CCVDataManager::TYPE_MARK_A || type == CCVDataManager::TYPE_MARK_B ||
          type == CCVDataManager::TYPE_MARK_C || type == CCVDataManager::TYPE_HIGHLIGHT) &&
         (mask & type) != 0;
}

// The whole records after the header; a record cut short by the end of the
// file is reported and left out, so that it never lends its missing fields
// the values of another.
std::vector<MarkRecord> SplitRecords(const std::vector<BYTE>& data) {
  std::vector<MarkRecord> records;
  size_t pos = CCVDataManager::HEADER_SIZE;
  while (pos < data.size()) {
    // pos is below the size here, so the unsigned subtraction cannot wrap. Id and type must be
    // present before they can be read.
    if (data.size() - pos < 4) {
      REPORT_ERROR("Marks File Error : The last record is cut short\nOffset : %ld", (long)pos);
      break;
    }
    MarkRecord record;
    record.nDocId = (short)GetInt16(&data[pos]);
    record.nType = (short)GetInt16(&data[pos + 2]);
    record.nOffset = pos;
    record.nLength = 4 + (size_t)BodySize(record.nType);
    if (data.size() - pos < record.nLength) {
      REPORT_ERROR("Marks File Error : The last record is cut short\nOffset : %ld", (long)pos);
      break;
    }
    records.push_back(record);
    pos += record.nLength;
  }
  return records;
}

// A missing file is kept apart from a failed read: ReadMarks takes it as success and WriteMarks
// starts a new file, whereas a failure stops both.
enum ReadResult { READ_OK, READ_MISSING, READ_FAILED };

ReadResult ReadWholeFile(const char* file, std::vector<BYTE>& data) {
  data.clear();
  {
    // A file that is not there yet is the normal case of a first session.
    CFileFind finder;
    if (!finder.FindFile(file)) return READ_MISSING;
  }
  CFile input;
  if (!input.Open(file, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
    REPORT_ERROR("Marks File Error : Can not open the marks file\nFile : %s", file);
    return READ_FAILED;
  }
  try {
    const ULONGLONG length = input.GetLength();
    // The length is passed to Read as a UINT, and this cap keeps the cast from losing bits.
    if (length > 0x7FFFFFFF) {
      REPORT_ERROR("Marks File Error : The marks file is too large\nFile : %s", file);
      return READ_FAILED;
    }
    data.resize((size_t)length);
    const UINT got = length > 0 ? input.Read(data.data(), (UINT)length) : 0;
    // Read may deliver fewer bytes than asked for; cutting the buffer to that count keeps its zero
    // filling from being parsed as records.
    data.resize(got);
    return READ_OK;
  } catch (const CFileException& e) {
    REPORT_ERROR("Marks File Error : Can not read the marks file\nFile : %s\nCause : %d", file, (int)e.m_cause);
    return READ_FAILED;
  }
}

}  // namespace

// The slot arrays must be freed by hand, since destroying a CCLineInfo leaves its slots alone.
CCVDataManager::~CCVDataManager() { ClearLines(); }

// Without a source, local and absolute numbers are the same. With the default conversion and a
// base of 100, local paragraph 3 is absolute 103.
int CCVDataManager::ToAbsolute(int n) const { return m_pSource != nullptr ? m_pSource->ToAbsolute(n) : n; }

int CCVDataManager::ToLocal(int n) const { return m_pSource != nullptr ? m_pSource->ToLocal(n) : n; }

// Kept lines and paragraph records ------------------------------------------

const CCLineInfo& CCVDataManager::GetLine(int i) const { return m_aLines[i]; }

// Inserts by paragraph, then line number, so that a paragraph's lines lie side by side; the loops
// that stop at the first line of another paragraph need this. The stored copy takes over the slot
// array, which ClearLines frees later, so the caller must not free it.
int CCVDataManager::AddLine(const CCLineInfo& line) {
  int i = 0;
  const int count = GetLineCount();
  while (i < count && line.IsAfter(m_aLines[i])) ++i;
  m_aLines.InsertAt(i, line);
  return i;
}

// A record for a paragraph that already has one goes in front of it, so FindParagInfo, which
// returns the first match, finds the newer one.
int CCVDataManager::AddParagInfo(const CCParagInfo& info) {
  int i = 0;
  const int count = (int)m_aParagInfos.GetSize();
  while (i < count && m_aParagInfos[i].nParagNo < info.nParagNo) ++i;
  m_aParagInfos.InsertAt(i, info);
  return i;
}

int CCVDataManager::FindLine(int nParag, int nLine) const {
  for (int i = 0; i < GetLineCount(); ++i) {
    if (m_aLines[i].nParagNo == nParag && m_aLines[i].nLineNo == nLine) return i;
  }
  return -1;
}

// Gives the index of the paragraph's first or last line, or -1 when none of its lines is kept.
int CCVDataManager::FindParagLine(int nParag, bool bFirst) const {
  int found = -1;
  for (int i = 0; i < GetLineCount(); ++i) {
    if (m_aLines[i].nParagNo != nParag) continue;
    if (bFirst) return i;
    found = i;
  }
  return found;
}

int CCVDataManager::GetParagLineCount(int nParag) const {
  int count = 0;
  for (int i = 0; i < GetLineCount(); ++i) {
    if (m_aLines[i].nParagNo == nParag) ++count;
  }
  return count;
}

int CCVDataManager::FindParagInfo(const CCVPos& pos) const {
  for (int i = 0; i < (int)m_aParagInfos.GetSize(); ++i) {
    if (m_aParagInfos[i].nParagNo == pos.nParagNo) return i;
  }
  return -1;
}

// Like the two margin getters below, uses only the paragraph number of pos and returns -1 when
// there is no record.
int CCVDataManager::GetParagLanguage(const CCVPos& pos) const {
  const int i = FindParagInfo(pos);
  return i >= 0 ? m_aParagInfos[i].nLanguage : -1;
}

int CCVDataManager::GetParagLeftMargin(const CCVPos& pos) const {
  const int i = FindParagInfo(pos);
  return i >= 0 ? m_aParagInfos[i].nLeftMargin : -1;
}

int CCVDataManager::GetParagRightMargin(const CCVPos& pos) const {
  const int i = FindParagInfo(pos);
  return i >= 0 ? m_aParagInfos[i].nRightMargin : -1;
}

// Slot arrays are freed while the lines still point at them. Copies of a line taken earlier hold
// dangling slot pointers afterwards. Labels and paragraph records go too, but marks, highlights
// and hot rectangles stay.
void CCVDataManager::ClearLines() {
  for (int i = 0; i < GetLineCount(); ++i) delete[] m_aLines[i].pSlots;
  m_aLines.RemoveAll();
  m_aLabels.RemoveAll();
  m_aParagInfos.RemoveAll();
}

// Positions, words and labels -------------------------------------------------

void CCVDataManager::AbsToLineChar(CCVPos& pos) const {
  // Without kept lines pos stays unchanged. A number of zero or less starts from character 0 of
  // the first line.
  const int first = FindParagLine(pos.nParagNo, true);
  if (first < 0) return;
  int last = first;
  int ch = 0;
  if (pos.nAbsChNo > 0) {
    int remaining = pos.nAbsChNo;
    int i = first;
    // Takes the slots of one line after another off the number. With lines of 10 and 8 slots, 13
    // leaves 3 after the first line and gives character 3 of the second. The number 10 stops at
    // the end slot of the first line and is moved further down to character 0 of the second.
    while (remaining > 0 && i < GetLineCount() && m_aLines[i].nParagNo == pos.nParagNo) {
      ch = remaining;
      remaining -= m_aLines[i].nSlotCount;
      last = i;
      ++i;
    }
    // A number past the paragraph's end stands at the end of its last line.
    if (ch > m_aLines[last].nSlotCount) ch = m_aLines[last].nSlotCount;
  }
  pos.nLineNo = m_aLines[last].nLineNo;
  pos.nChNo = ch;
  // The end of a line is shown as the start of the next one.
  const int next = last + 1;
  if (ch == m_aLines[last].nSlotCount && next < GetLineCount() && m_aLines[next].nParagNo == pos.nParagNo) {
    pos.nLineNo = m_aLines[next].nLineNo;
    pos.nChNo = 0;
    // The old text address may not fit the new place, so it is reset; AbsToAddress reads the right
    // one from the slot afterwards.
    pos.nParagAddr = -1;
  }
}

void CCVDataManager::AbsToAddress(CCVPos& pos) const {
  AbsToLineChar(pos);
  const int k = FindLine(pos.nParagNo, pos.nLineNo);
  // nChNo may equal nSlotCount, because a line has one slot record more than it has characters.
  // When no slot can be read, the address is left as it is.
  if (k < 0 || pos.nChNo < 0 || pos.nChNo > m_aLines[k].nSlotCount || m_aLines[k].pSlots == nullptr) return;
  pos.nParagAddr = m_aLines[k].pSlots[pos.nChNo].nTextOffset;
}

void CCVDataManager::LineCharToAbs(CCVPos& pos) const {
  const int first = FindParagLine(pos.nParagNo, true);
  if (first < 0) return;
  int abs = pos.nChNo;
  // Adds up the slots of the paragraph's earlier lines. Behind lines of 10 and 8 slots, character
  // 3 of the third line gives 21. The end of one line and the start of the next give the same
  // number.
  for (int i = first; i < GetLineCount() && m_aLines[i].nParagNo == pos.nParagNo; ++i) {
    if (m_aLines[i].nLineNo < pos.nLineNo) abs += m_aLines[i].nSlotCount;
  }
  pos.nAbsChNo = abs;
}

// The word index is the number of blanks before the position, counted over the paragraph's lines.
// In "ab cd" character 3 gives 1, while character 2, the blank itself, still gives 0, because the
// position is compared before the slot is counted.
int CCVDataManager::GetWordIndex(const CCVPos& pos) const {
  const int first = FindParagLine(pos.nParagNo, true);
  if (first < 0) return -1;
  int blanks = 0;
  for (int i = first; i < GetLineCount() && m_aLines[i].nParagNo == pos.nParagNo; ++i) {
    const CCLineInfo& line = m_aLines[i];
    for (int j = 0; j <= line.nSlotCount; ++j) {
      if (line.nLineNo == pos.nLineNo && j == pos.nChNo) return blanks;
      // Slot nSlotCount only holds the line's end x.
      if (j < line.nSlotCount && line.pSlots != nullptr && line.pSlots[j].ch == ' ') ++blanks;
    }
  }
  // The position was not met in the kept lines, so the count of the whole paragraph is returned.
  return blanks;
}

// Counterpart of GetWordIndex: finds the place just behind the n-th blank. In "ab cd" n = 1 gives
// character 3, and n = 0 gives the start of the paragraph. A blank in the last slot of a line
// leads to that line's end slot, not to the next line. Without kept lines out is not changed.
void CCVDataManager::GetWordPos(CCVPos& out, int nParag, int n) const {
  const int first = FindParagLine(nParag, true);
  if (first < 0) return;
  int blanks = 0;
  // Declared outside the loop because it is needed behind it: if no place was returned, i - 1 is
  // the paragraph's last line.
  int i = first;
  for (; i < GetLineCount() && m_aLines[i].nParagNo == nParag; ++i) {
    const CCLineInfo& line = m_aLines[i];
    for (int j = 0; j <= line.nSlotCount; ++j) {
      if (blanks >= n) {
        out = CCVPos(nParag, line.nLineNo, j);
        LineCharToAbs(out);
        return;
      }
      if (j < line.nSlotCount && line.pSlots != nullptr && line.pSlots[j].ch == ' ') ++blanks;
    }
  }
  // Fewer blanks than asked for: the paragraph's last position.
  const CCLineInfo& last = m_aLines[i - 1];
  out = CCVPos(nParag, last.nLineNo, last.nSlotCount);
  LineCharToAbs(out);
}

// Labels are appended without a check for duplicates; for the same paragraph and id, FindLabel
// returns the one added first.
void CCVDataManager::AddLabel(const CCVPos& pos, int id) {
  CCVPos stored(pos);
  stored.nParagNo = ToAbsolute(pos.nParagNo);
  m_aLabels.Add(CCVPosId(stored, id));
}

BOOL CCVDataManager::FindLabel(int nParag, int id, CCVPos& out) const {
  const int absolute = ToAbsolute(nParag);
  for (int i = 0; i < (int)m_aLabels.GetSize(); ++i) {
    const CCVPosId& label = m_aLabels[i];
    if (label.nParagNo == absolute && label.nId == id) {
      // Only the position part of the label is copied, and its paragraph number is then turned
      // back into a local one. When nothing matches, out keeps its value.
      out = label;
      out.nParagNo = ToLocal(label.nParagNo);
      return TRUE;
    }
  }
  return FALSE;
}

// Marks -------------------------------------------------------------------------

int CCVDataManager::InsertMark(CArray<CCVPosId>& list, const CCVPos& pos, int id) {
  // Keeps the list ordered by position, as NextMark requires. pos must already carry an absolute
  // paragraph number.
  int i = 0;
  const int count = (int)list.GetSize();
  while (i < count && pos > list[i]) ++i;
  // The loop stopped at the first mark that pos does not exceed, so one comparison is enough to
  // find an occupied place. The mark there keeps its id.
  if (i < count && list[i].IsSame(pos)) return -1;
  list.InsertAt(i, CCVPosId(pos, id));
  return i;
}

BOOL CCVDataManager::AddMarkAtCaret(CArray<CCVPosId>& list, const CCViewCaret& caret, int id) {
  // Unlike AddMarkAtPos, which copies the whole position, this does not pass the caret's text
  // address on to the mark.
  CCVPos pos(ToAbsolute(caret.nParagNo), caret.nLineNo, caret.nChNo, caret.nAbsChNo);
  return InsertMark(list, pos, id) >= 0 ? TRUE : FALSE;
}

BOOL CCVDataManager::AddMarkAtPos(CArray<CCVPosId>& list, const CCVPos& pos, int id) {
  CCVPos stored(pos);
  stored.nParagNo = ToAbsolute(pos.nParagNo);
  return InsertMark(list, stored, id) >= 0 ? TRUE : FALSE;
}

// Takes a local position and returns an index into the list, not a mark id; -1 means no mark
// stands there.
int CCVDataManager::FindMark(const CArray<CCVPosId>& list, const CCVPos& pos) const {
  CCVPos wanted(pos);
  wanted.nParagNo = ToAbsolute(pos.nParagNo);
  for (int i = 0; i < (int)list.GetSize(); ++i) {
    if (list[i].IsSame(wanted)) return i;
  }
  return -1;
}

void CCVDataManager::CaretTo(const CCVPos& pos, CCViewCaret& caret) const {
  CCVPos local(pos);
  local.nParagNo = ToLocal(pos.nParagNo);
  // The detour through a new caret drops the stored text address. Only the place is copied below,
  // so the caller's caret keeps its old height and pixel point until the view recomputes them.
  const CCViewCaret moved(local);
  caret.nParagAddr = moved.nParagAddr;
  caret.nAbsChNo = moved.nAbsChNo;
  caret.nChNo = moved.nChNo;
  caret.nLineNo = moved.nLineNo;
  caret.nParagNo = moved.nParagNo;
}

BOOL CCVDataManager::NextMark(const CArray<CCVPosId>& list, int& id, CCViewCaret& caret, bool bForward) const {
  const int count = (int)list.GetSize();
  if (count == 0) return FALSE;
  CCVPos p(caret);
  p.nParagNo = ToAbsolute(caret.nParagNo);
  // Stepping does not wrap round: a caret on or behind the last mark cannot go forward, and one on
  // or before the first cannot go back.
  if (bForward ? p >= list[count - 1] : p <= list[0]) return FALSE;
  // Counts the marks before the caret. With marks at 10, 20 and 30 and the caret on 20, i is 1:
  // forward skips the mark under the caret and takes 30, backward takes 10. From 25, i is 2, which
  // gives 30 forward and 20 backward.
  int i = 0;
  while (i < count && p > list[i]) ++i;
  int target;
  if (bForward) {
    if (i < count && list[i].IsSame(p)) ++i;
    target = i < count ? i : count - 1;
  } else {
    target = i - 1 > 0 ? i - 1 : 0;
  }
  id = list[target].nId;
  CaretTo(list[target], caret);
  return TRUE;
}

// Inserting does not check ids for duplicates; when several marks share one, the first by position
// is taken, here and in RemoveMark.
BOOL CCVDataManager::GotoMark(const CArray<CCVPosId>& list, int id, CCViewCaret& caret) const {
  for (int i = 0; i < (int)list.GetSize(); ++i) {
    if (list[i].nId == id) {
      CaretTo(list[i], caret);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CCVDataManager::RemoveMark(CArray<CCVPosId>& list, int id) {
  for (int i = 0; i < (int)list.GetSize(); ++i) {
    if (list[i].nId == id) {
      list.RemoveAt(i);
      return TRUE;
    }
  }
  return FALSE;
}

// Returns the removed mark's id, or 0 when there was none, so ids need to differ from 0 for the
// caller to tell the two apart.
int CCVDataManager::RemoveMarkAt(CArray<CCVPosId>& list, const CCViewCaret& caret) {
  const int i = FindMark(list, caret);
  if (i < 0) return 0;
  const int id = list[i].nId;
  list.RemoveAt(i);
  return id;
}

// Highlights --------------------------------------------------------------------

void CCVDataManager::InsertHighlight(const CCHilit& hilit) {
  // Ordered by start position, which NextHighlight relies on. Unlike marks, several highlights may
  // share a start; the newest then stands in front.
  int i = 0;
  const int count = (int)m_aHighlights.GetSize();
  while (i < count && hilit.osStart > m_aHighlights[i].osStart) ++i;
  m_aHighlights.InsertAt(i, hilit);
}

void CCVDataManager::AddHighlight(const CCVPos& start, const CCVPos& end, CCColor color, int id) {
  // A highlight with an invalid end is dropped without a report.
  if (!start.IsValid() || !end.IsValid()) return;
  CCVPos from(start);
  CCVPos to(end);
  from.nParagNo = ToAbsolute(start.nParagNo);
  to.nParagNo = ToAbsolute(end.nParagNo);
  InsertHighlight(CCHilit(from, to, color, id));
}

// pos is compared as given, without ToAbsolute, so it must already carry an absolute paragraph
// number. The same holds for GetHighlightColorsAt and RemoveHighlightsAt.
BOOL CCVDataManager::GetHighlightColorAt(const CCVPos& pos, COLORREF& color) const {
  int covering = 0;
  COLORREF found = 0;
  // Two hits settle the answer, so the search stops there: a single highlight gives its own
  // colour, overlapping ones give white even if their colours are equal.
  for (int i = 0; i < (int)m_aHighlights.GetSize() && covering < 2; ++i) {
    if (m_aHighlights[i].Covers(pos)) {
      ++covering;
      found = m_aHighlights[i].clrColor;
    }
  }
  if (covering == 0) return FALSE;
  color = covering == 1 ? found : RGB(255, 255, 255);
  return TRUE;
}

int CCVDataManager::GetHighlightColorsAt(const CCVPos& pos, COLORREF* pColors, int nMax) const {
  int covering = 0;
  for (int i = 0; i < (int)m_aHighlights.GetSize(); ++i) {
    if (!m_aHighlights[i].Covers(pos)) continue;
    // Colours beyond nMax are counted but not stored. The result may therefore exceed nMax, and a
    // call with a null array just counts.
    if (pColors != nullptr && covering < nMax) pColors[covering] = m_aHighlights[i].clrColor;
    ++covering;
  }
  return covering;
}

BOOL CCVDataManager::NextHighlight(int& id, CCColor color, CCViewCaret& caret, bool bForward) const {
  const int count = (int)m_aHighlights.GetSize();
  if (count == 0) return FALSE;
  CCVPos p(caret);
  p.nParagNo = ToAbsolute(caret.nParagNo);
  int found = -1;
  if (bForward) {
    if (p >= m_aHighlights[count - 1].osStart) return FALSE;
    // Skips highlights that start at or before the caret, then looks for the wanted colour. With
    // starts at 10 red, 20 blue and 30 red, a caret on 10 looking for red lands on 30.
    int i = 0;
    while (i < count && !(p < m_aHighlights[i].osStart)) ++i;
    for (; i < count && found < 0; ++i) {
      if ((COLORREF)m_aHighlights[i].clrColor == (COLORREF)color) found = i;
    }
  } else {
    if (p <= m_aHighlights[0].osStart) return FALSE;
    // The mirror image: from the end, skips highlights that start at or behind the caret, then
    // takes the nearest one of the colour.
    int i = count - 1;
    while (i >= 0 && !(m_aHighlights[i].osStart < p)) --i;
    for (; i >= 0 && found < 0; --i) {
      if ((COLORREF)m_aHighlights[i].clrColor == (COLORREF)color) found = i;
    }
  }
  // id and caret are written only after a hit, so a search that fails leaves both as they were.
  if (found < 0) return FALSE;
  CaretTo(m_aHighlights[found].osStart, caret);
  id = m_aHighlights[found].nId;
  return TRUE;
}

BOOL CCVDataManager::GotoHighlight(int id, CCViewCaret& caret) const {
  for (int i = 0; i < (int)m_aHighlights.GetSize(); ++i) {
    if (m_aHighlights[i].nId == id) {
      CaretTo(m_aHighlights[i].osStart, caret);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CCVDataManager::RemoveHighlight(int id) {
  for (int i = 0; i < (int)m_aHighlights.GetSize(); ++i) {
    if (m_aHighlights[i].nId == id) {
      m_aHighlights.RemoveAt(i);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CCVDataManager::RemoveHighlightsAt(const CCVPos& pos) {
  BOOL removed = FALSE;
  // Runs from the end, so that a removal does not shift elements still to be visited.
  // RemoveHighlightsByColor does the same.
  for (int i = (int)m_aHighlights.GetSize() - 1; i >= 0; --i) {
    if (m_aHighlights[i].Covers(pos)) {
      m_aHighlights.RemoveAt(i);
      removed = TRUE;
    }
  }
  return removed;
}

void CCVDataManager::RemoveHighlightsByColor(CCColor color) {
  for (int i = (int)m_aHighlights.GetSize() - 1; i >= 0; --i) {
    if ((COLORREF)m_aHighlights[i].clrColor == (COLORREF)color) m_aHighlights.RemoveAt(i);
  }
}

void CCVDataManager::ReplaceHighlightColor(CCColor oldColor, CCColor newColor) {
  for (int i = 0; i < (int)m_aHighlights.GetSize(); ++i) {
    // The order depends on the start alone, so a colour can be changed in place.
    if ((COLORREF)m_aHighlights[i].clrColor == (COLORREF)oldColor) m_aHighlights[i].clrColor = newColor;
  }
}

// Hot rectangles ------------------------------------------------------------------

BOOL CCVDataManager::HitTest(int x, int y, int& kind, int& value) const {
  // Where rectangles overlap, the one earlier in the list wins. PtInRect leaves out the right and
  // bottom edges, so neighbours that share an edge do not both match.
  for (int i = 0; i < (int)m_aRectSenses.GetSize(); ++i) {
    const CCRectSense& sense = m_aRectSenses[i];
    if (sense.rcRect.PtInRect(CPoint(x, y))) {
      kind = sense.nKind;
      value = sense.nValue;
      return TRUE;
    }
  }
  // On a miss kind is set but value is left alone, so callers should look at value only after
  // TRUE.
  kind = CCRectSense::KIND_NONE;
  return FALSE;
}

// Text copy -------------------------------------------------------------------------

BOOL CCVDataManager::IsBreakCode(int code) {
  // Tokens with these codes start a new line in GetRangeText once some text has been written.
  return code == 150 || code == 170 || code == 240 || code == 550 || code == 580 || code == 590;
}

int CCVDataManager::GetRangeText(int nParag, char* buffer, int size, CCParagraph* pSource, const CCVPos& start,
                                 const CCVPos& end, bool bKeepZeroWidth, bool bKeepFormats) {
  // One call copies one paragraph's share of the range, so a longer range takes a call for each
  // paragraph. A paragraph outside the range returns 0 and leaves the buffer untouched, not even
  // terminated.
  if (nParag < start.nParagNo || nParag > end.nParagNo) return 0;
  // Room for at least the closing line break and the terminator.
  if (buffer == nullptr || size < 3 || pSource == nullptr) {
    if (buffer != nullptr && size > 0) buffer[0] = 0;
    return 0;
  }
  const char* text = pSource->GetParagraph(nParag);
  if (text == nullptr) text = "";
  const int textLength = (int)strlen(text);
  // The start address matters only in the first paragraph and the end address only in the last.
  // Negative addresses open the range on their side, and textLength + 1 lies behind any token of
  // the text.
  int from = nParag == start.nParagNo ? start.nParagAddr : 0;
  int to = nParag == end.nParagNo ? end.nParagAddr : textLength + 1;
  if (from < 0) from = 0;
  if (from > textLength) from = textLength;
  if (to < 0) to = textLength + 1;

  int written = 0;
  buffer[0] = 0;
  // Everything but the closing "\r\n" and the terminator.
  const int limit = size - 3;
  // With a size of 100 the limit is 97: 97 copied bytes, the line break and the terminator fill
  // the buffer exactly.
  auto fits = [&](int count) { return written + count <= limit; };
  m_ocFSM.SetText(text + from);
  CCFormatInfo token;
  // Stops as soon as 20 bytes or fewer are left, so a buffer of 20 bytes or less receives only the
  // closing line break. Longer tokens are still checked by fits.
  while (size - written > 20) {
    int length = 0;
    m_ocFSM.ReadToken(token, length);
    if (length == 0) break;  // the end of the text
    // Measured from the start of the paragraph, not from the start of the copy, so that it can be
    // compared with to.
    const int tokenStart = (int)(m_ocFSM.GetTokenStart() - text);
    const int code = token.nCode;
    const bool isChar = code == 0;
    // Closing tokens just behind the range still close its groups.
    if (tokenStart >= to && code != 160 && code != 560 && code != 610) break;
    // The line break token passes even when formats are dropped, because it still has to produce
    // the "\r\n" below.
    if (!bKeepFormats && !isChar && code != kLineBreakCode) continue;
    if (!bKeepZeroWidth && isChar && CCFaceTable::IsZeroWidthChar((BYTE)token.p1, 0, 0)) continue;
    if (written > 0 && IsBreakCode(code)) {
      if (!fits(2)) break;
      buffer[written++] = '\r';
      buffer[written++] = '\n';
    }
    // Its line break has just been written, if one was due; the token itself belongs only in a
    // copy with formats.
    if (code == kLineBreakCode && !bKeepFormats) continue;
    if (isChar) {
      if (token.p1 == 0) continue;  // an escaped zero would end the copy
      // A character that took two bytes in the markup is written twice when formats are kept, so
      // it takes as many bytes in the copy as in the source.
      const bool doubled = length == 2 && bKeepFormats;
      if (!fits(doubled ? 2 : 1)) break;
      buffer[written++] = (char)token.p1;
      if (doubled) buffer[written++] = (char)token.p1;
    } else {
      // The token's own bytes, which lie inside the paragraph's text.
      if (!fits(length)) break;
      memcpy(buffer + written, text + tokenStart, (size_t)length);
      written += length;
    }
  }
  // A copy that already ends in a line break gets no second one. An empty share still yields
  // "\r\n" and the result 2; the terminator is not counted.
  if (written == 0 || buffer[written - 1] != '\n') {
    buffer[written++] = '\r';
    buffer[written++] = '\n';
  }
  buffer[written] = 0;
  return written;
}

// Marks file --------------------------------------------------------------------------

BOOL CCVDataManager::ReadMarks(int header[HEADER_VALUES], short nDocId, const char* file, WORD mask, bool bAppend) {
  if (file == nullptr || header == nullptr) {
    REPORT_ERROR("Marks File Error : No marks file or header given");
    return FALSE;
  }
  std::vector<BYTE> data;
  switch (ReadWholeFile(file, data)) {
    case READ_MISSING:
      // Nothing has been touched yet: header and lists keep their contents, even when bAppend is
      // false.
      return TRUE;
    case READ_FAILED:
      return FALSE;
    case READ_OK:
      break;
  }
  if (data.size() < (size_t)HEADER_SIZE) {
    REPORT_ERROR("Marks File Error : The marks file has no whole header\nFile : %s", file);
    return FALSE;
  }
  const std::vector<MarkRecord> records = SplitRecords(data);

  // No failure is returned from here on, so a file that could not be read or lacks a header leaves
  // the old marks in place.
  if (!bAppend) {
    if (mask & MASK_MARK_A) m_aMarksA.RemoveAll();
    if (mask & MASK_MARK_B) m_aMarksB.RemoveAll();
    if (mask & MASK_MARK_C) m_aMarksC.RemoveAll();
    if (mask & MASK_HIGHLIGHT) m_aHighlights.RemoveAll();
  }
  for (int i = 0; i < HEADER_VALUES; ++i) header[i] = GetInt32(&data[4 * i]);

  for (const MarkRecord& record : records) {
    if (record.nDocId != nDocId || !IsSelected(record.nType, mask)) continue;
    // Offsets into the body count from behind the document id and type and must follow the order
    // in which WriteMarks puts the fields.
    const BYTE* body = &data[record.nOffset + 4];
    const int id = GetInt32(body);
    if (record.nType == TYPE_HIGHLIGHT) {
      CCVPos start(GetInt32(body + 8), GetInt32(body + 12));
      start.nParagAddr = GetInt32(body + 16);
      CCVPos end(GetInt32(body + 20), GetInt32(body + 24));
      end.nParagAddr = GetInt32(body + 28);
      // The file holds absolute paragraph numbers already.
      if (start.IsValid() && end.IsValid()) {
        CCColor color;
        color = (COLORREF)GetInt32(body + 4);
        InsertHighlight(CCHilit(start, end, color, id));
      }
      continue;
    }
    // The file holds only the paragraph and the absolute character number. Line numbers change
    // with the layout; AbsToLineChar finds them once the lines are kept.
    const CCVPos pos(GetInt32(body + 4), GetInt32(body + 8));
    // IsSelected let only the four known types through and highlights are done above, so what is
    // left here is the third kind of mark.
    CArray<CCVPosId>& list =
        record.nType == TYPE_MARK_A ? m_aMarksA : record.nType == TYPE_MARK_B ? m_aMarksB : m_aMarksC;
    InsertMark(list, pos, id);  // a mark at an occupied position is dropped
  }
  return TRUE;
}

BOOL CCVDataManager::WriteMarks(const int header[HEADER_VALUES], short nDocId, const char* file, WORD mask,
                                bool bAppend) {
  if (file == nullptr || header == nullptr) {
    REPORT_ERROR("Marks File Error : No marks file or header given");
    return FALSE;
  }
  std::vector<BYTE> existing;
  // Going on after a failed read would lose the other documents' records, which are carried over
  // from the old content. A missing file just leaves that content empty.
  if (ReadWholeFile(file, existing) == READ_FAILED) return FALSE;

  std::vector<BYTE> out;
  for (int i = 0; i < HEADER_VALUES; ++i) PutInt32(out, header[i]);
  // The old header gives way to the new one, and content too short for a header contributes no
  // records.
  if (existing.size() >= (size_t)HEADER_SIZE) {
    for (const MarkRecord& record : SplitRecords(existing)) {
      // Only this document's records of the selected types are left out, as they are written anew
      // below. With bAppend they stay, and the current ones are added behind them.
      const bool replaced = !bAppend && record.nDocId == nDocId && IsSelected(record.nType, mask);
      if (!replaced) {
        out.insert(out.end(), existing.begin() + (long)record.nOffset,
                   existing.begin() + (long)(record.nOffset + record.nLength));
      }
    }
  }

  // Each mark takes 2 + 2 + 4 + 4 + 4 = 16 bytes. A change here must be matched in ReadMarks and
  // in the record size that BodySize uses.
  auto putMarks = [&](const CArray<CCVPosId>& list, int type) {
    for (int i = 0; i < (int)list.GetSize(); ++i) {
      PutInt16(out, nDocId);
      PutInt16(out, type);
      PutInt32(out, list[i].nId);
      PutInt32(out, list[i].nParagNo);
      PutInt32(out, list[i].nAbsChNo);
    }
  };
  if (mask & MASK_MARK_A) putMarks(m_aMarksA, TYPE_MARK_A);
  if (mask & MASK_MARK_B) putMarks(m_aMarksB, TYPE_MARK_B);
  if (mask & MASK_MARK_C) putMarks(m_aMarksC, TYPE_MARK_C);
  if (mask & MASK_HIGHLIGHT) {
    for (int i = 0; i < (int)m_aHighlights.GetSize(); ++i) {
      // A highlight takes 4 bytes for document id and type plus eight 4-byte values, 36 in all.
      // Paragraph numbers go out as stored, that is absolute.
      const CCHilit& h = m_aHighlights[i];
      PutInt16(out, nDocId);
      PutInt16(out, TYPE_HIGHLIGHT);
      PutInt32(out, h.nId);
      PutInt32(out, (long)(COLORREF)h.clrColor);
      PutInt32(out, h.osStart.nParagNo);
      PutInt32(out, h.osStart.nAbsChNo);
      PutInt32(out, h.osStart.nParagAddr);
      PutInt32(out, h.osEnd.nParagNo);
      PutInt32(out, h.osEnd.nAbsChNo);
      PutInt32(out, h.osEnd.nParagAddr);
    }
  }

  // Other documents' marks live in the same file: the new content replaces
  // the old one whole or not at all.
  CCReplacementFile output(file);
  // Commit is reached only when opening and writing have both succeeded, so partly written content
  // does not replace the old file.
  if (!output.Open("wb") || !output.Write(out.data(), out.size()) || !output.Commit()) {
    REPORT_ERROR("Marks File Error : Can not write the marks file\nFile : %s", file);
    return FALSE;
  }
  return TRUE;
}
