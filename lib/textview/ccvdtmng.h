// The store behind a text view: the lines and paragraph records of the
// layout, the hot rectangles of the last paint, the labels of the text, and
// the user's three mark lists (A bookmarks, B index entries, C notes) and
// highlights, with the marks file that keeps them between sessions.
//
// Marks and highlights hold absolute paragraph numbers (the source's
// ToAbsolute on the way in, ToLocal on the way out). The mark lists stay
// sorted by position without two marks at one position; the highlights stay
// sorted by their start and may overlap.
//
// Marks file (little-endian): a header of 8 int32 that belongs to the caller
// (the view keeps its next-id counters there), then records to the end of
// the file: document id (int16), type (int16), then for types 1 (list A),
// 16 (list B) and 2 (list C): id, paragraph, absolute character (int32
// each); for type 4 (highlight): id, colour, start paragraph, start absolute
// character, start paragraph address, end paragraph, end absolute character,
// end paragraph address (int32 each). Other types have no body. One file
// holds the marks of many documents.
#pragma once

#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfsm.h"
#include "lib/textview/cchilit.h"
#include "lib/textview/cclninfo.h"
#include "lib/textview/ccprginf.h"
#include "lib/textview/ccrctsns.h"
#include "lib/textview/ccvcaret.h"
#include "lib/textview/ccvposid.h"
#include "platform/core.h"

class CCParagraph;

class CCVDataManager {
 public:
  // Record types of the marks file, and the mask bits that select them.
  enum {
    TYPE_MARK_A = 1,
    TYPE_MARK_C = 2,
    TYPE_HIGHLIGHT = 4,
    TYPE_MARK_B = 16,
    MASK_MARK_A = 0x01,
    MASK_MARK_C = 0x02,
    MASK_HIGHLIGHT = 0x04,
    MASK_MARK_B = 0x10,
    HEADER_VALUES = 8,
    HEADER_SIZE = 32,
    MARK_RECORD_SIZE = 16,
    HIGHLIGHT_RECORD_SIZE = 36,
  };

  CCVDataManager() = default;
  CCVDataManager(const CCVDataManager&) = delete;
  CCVDataManager& operator=(const CCVDataManager&) = delete;
  virtual const CCLineInfo& GetLine(int i) const;
  virtual ~CCVDataManager();

  // Kept lines and paragraph records ----------------------------------------
  // The line is kept (and its slot array owned) from here on.
  int AddLine(const CCLineInfo& line);
  int AddParagInfo(const CCParagInfo& info);
  void SetParagraphSource(CCParagraph* pSource) { m_pSource = pSource; }
  CCParagraph* GetParagraphSource() const { return m_pSource; }
  int GetLineCount() const { return (int)m_aLines.GetSize(); }
  int FindLine(int nParag, int nLine) const;
  int FindLine(const CCLineInfo& line) const { return FindLine(line.nParagNo, line.nLineNo); }
  int FindLine(const CCViewCaret& caret) const { return FindLine(caret.nParagNo, caret.nLineNo); }
  int FindParagLine(int nParag, bool bFirst) const;
  int GetParagLineCount(int nParag) const;
  int FindParagInfo(const CCVPos& pos) const;
  // -1 without a record of the paragraph.
  int GetParagLanguage(const CCVPos& pos) const;
  int GetParagLeftMargin(const CCVPos& pos) const;
  int GetParagRightMargin(const CCVPos& pos) const;
  int GetParagInfoCount() const { return (int)m_aParagInfos.GetSize(); }
  const CCParagInfo& GetParagInfo(int i) const { return m_aParagInfos[i]; }
  // Frees every slot array and forgets lines, paragraph records and labels.
  void ClearLines();

  // Positions, words and labels ---------------------------------------------
  // These need the paragraph laid out; without kept lines the position is
  // left as it is (or -1 is returned).
  void AbsToLineChar(CCVPos& pos) const;
  void LineCharToAbs(CCVPos& pos) const;
  // AbsToLineChar, then the paragraph address of the position's slot.
  void AbsToAddress(CCVPos& pos) const;
  int GetWordIndex(const CCVPos& pos) const;
  void GetWordPos(CCVPos& out, int nParag, int n) const;
  void AddLabel(const CCVPos& pos, int id);
  BOOL FindLabel(int nParag, int id, CCVPos& out) const;
  const CArray<CCVPosId>& GetLabels() const { return m_aLabels; }

  // Marks ------------------------------------------------------------------
  // Adding refuses (FALSE) a second mark at the same position of one list.
  BOOL AddMarkA(const CCViewCaret& caret, int id) { return AddMarkAtCaret(m_aMarksA, caret, id); }
  BOOL AddMarkB(const CCViewCaret& caret, int id) { return AddMarkAtCaret(m_aMarksB, caret, id); }
  BOOL AddMarkC(const CCViewCaret& caret, int id) { return AddMarkAtCaret(m_aMarksC, caret, id); }
  BOOL AddMarkA(const CCVPos& pos, int id) { return AddMarkAtPos(m_aMarksA, pos, id); }
  BOOL AddMarkB(const CCVPos& pos, int id) { return AddMarkAtPos(m_aMarksB, pos, id); }
  BOOL AddMarkC(const CCVPos& pos, int id) { return AddMarkAtPos(m_aMarksC, pos, id); }
  int FindMarkA(const CCVPos& pos) const { return FindMark(m_aMarksA, pos); }
  int FindMarkB(const CCVPos& pos) const { return FindMark(m_aMarksB, pos); }
  int FindMarkC(const CCVPos& pos) const { return FindMark(m_aMarksC, pos); }
  BOOL NextMarkA(int& id, CCViewCaret& caret, bool bForward) const { return NextMark(m_aMarksA, id, caret, bForward); }
  BOOL NextMarkB(int& id, CCViewCaret& caret, bool bForward) const { return NextMark(m_aMarksB, id, caret, bForward); }
  BOOL NextMarkC(int& id, CCViewCaret& caret, bool bForward) const { return NextMark(m_aMarksC, id, caret, bForward); }
  BOOL GotoMarkA(int id, CCViewCaret& caret) const { return GotoMark(m_aMarksA, id, caret); }
  BOOL GotoMarkB(int id, CCViewCaret& caret) const { return GotoMark(m_aMarksB, id, caret); }
  BOOL GotoMarkC(int id, CCViewCaret& caret) const { return GotoMark(m_aMarksC, id, caret); }
  BOOL RemoveMarkA(int id) { return RemoveMark(m_aMarksA, id); }
  BOOL RemoveMarkB(int id) { return RemoveMark(m_aMarksB, id); }
  BOOL RemoveMarkC(int id) { return RemoveMark(m_aMarksC, id); }
  int RemoveMarkAtA(const CCViewCaret& caret) { return RemoveMarkAt(m_aMarksA, caret); }
  int RemoveMarkAtC(const CCViewCaret& caret) { return RemoveMarkAt(m_aMarksC, caret); }
  CArray<CCVPosId>& GetMarksA() { return m_aMarksA; }
  CArray<CCVPosId>& GetMarksB() { return m_aMarksB; }
  CArray<CCVPosId>& GetMarksC() { return m_aMarksC; }

  // Highlights -------------------------------------------------------------
  void AddHighlight(const CCVPos& start, const CCVPos& end, CCColor color, int id);
  static BOOL IsInRange(const CCVPos& pos, const CCVPos& start, const CCVPos& end) {
    return start <= pos && pos < end;
  }
  // One covering highlight gives its colour, two or more white.
  BOOL GetHighlightColorAt(const CCVPos& pos, COLORREF& color) const;
  // Writes at most nMax colours (of the covering highlights, in list order)
  // and returns how many highlights cover pos.
  int GetHighlightColorsAt(const CCVPos& pos, COLORREF* pColors, int nMax) const;
  BOOL NextHighlight(int& id, CCColor color, CCViewCaret& caret, bool bForward) const;
  BOOL GotoHighlight(int id, CCViewCaret& caret) const;
  BOOL RemoveHighlight(int id);
  BOOL RemoveHighlightsAt(const CCVPos& pos);
  void RemoveHighlightsByColor(CCColor color);
  void ReplaceHighlightColor(CCColor oldColor, CCColor newColor);
  CArray<CCHilit>& GetHighlights() { return m_aHighlights; }

  // Hot rectangles ---------------------------------------------------------
  void AddRectSense(const CCRectSense& rect) { m_aRectSenses.Add(rect); }
  void ClearRectSenses() { m_aRectSenses.RemoveAll(); }
  int GetRectSenseCount() const { return (int)m_aRectSenses.GetSize(); }
  // The first rectangle holding the point; kind KIND_NONE and FALSE else.
  BOOL HitTest(int x, int y, int& kind, int& value) const;

  // Text copy --------------------------------------------------------------
  // The part of paragraph nParag inside start..end as plain text, a line
  // break before every line-breaking format and one at the end; returns the
  // bytes written, never more than size - 1 and always terminated. A
  // paragraph address of -1 (a position not yet resolved on screen) stands
  // for the start of start's paragraph and the end of end's.
  int GetRangeText(int nParag, char* buffer, int size, CCParagraph* pSource, const CCVPos& start,
                   const CCVPos& end, bool bKeepZeroWidth, bool bKeepFormats);
  static BOOL IsBreakCode(int code);

  // Marks file -------------------------------------------------------------
  // Reads the header into header[8] and adds the records of document nDocId
  // whose type the mask selects; without bAppend the selected lists are
  // emptied first. A missing file changes nothing and is no error. A file
  // that cannot be read or has no whole header is reported, FALSE, and
  // changes nothing; a record cut short by the end of the file is ignored.
  BOOL ReadMarks(int header[HEADER_VALUES], short nDocId, const char* file, WORD mask, bool bAppend);
  // Writes header and the selected lists as records of nDocId. The records
  // of every other document stay in the file. Without bAppend this
  // document's earlier records of the selected types are replaced; with it
  // they stay and the current ones follow them. FALSE after a report when
  // the file cannot be written.
  BOOL WriteMarks(const int header[HEADER_VALUES], short nDocId, const char* file, WORD mask, bool bAppend);

 private:
  int ToAbsolute(int n) const;
  int ToLocal(int n) const;
  static int InsertMark(CArray<CCVPosId>& list, const CCVPos& pos, int id);
  BOOL AddMarkAtCaret(CArray<CCVPosId>& list, const CCViewCaret& caret, int id);
  BOOL AddMarkAtPos(CArray<CCVPosId>& list, const CCVPos& pos, int id);
  int FindMark(const CArray<CCVPosId>& list, const CCVPos& pos) const;
  BOOL NextMark(const CArray<CCVPosId>& list, int& id, CCViewCaret& caret, bool bForward) const;
  BOOL GotoMark(const CArray<CCVPosId>& list, int id, CCViewCaret& caret) const;
  static BOOL RemoveMark(CArray<CCVPosId>& list, int id);
  int RemoveMarkAt(CArray<CCVPosId>& list, const CCViewCaret& caret);
  void InsertHighlight(const CCHilit& hilit);
  void CaretTo(const CCVPos& pos, CCViewCaret& caret) const;

  CArray<CCVPosId> m_aMarksA;
  CArray<CCVPosId> m_aLabels;
  CArray<CCVPosId> m_aMarksB;
  CArray<CCVPosId> m_aMarksC;
  CArray<CCHilit> m_aHighlights;
  CArray<CCParagInfo> m_aParagInfos;
  CArray<CCLineInfo> m_aLines;
  CArray<CCRectSense> m_aRectSenses;
  CCParagraph* m_pSource = nullptr;
  CCFSM m_ocFSM;
};
