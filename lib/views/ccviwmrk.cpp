// The reader's marks and highlights: added at the word under the caret or
// over the selection, found, walked and removed through the data manager,
// saved to and read from the marks file; and the readers of the text of a
// paragraph, a range, the selection and a highlight.
//
// The data manager keeps absolute paragraph numbers; everything the view
// hands out or takes in is in the source's local numbers.
#include <algorithm>
#include <cstring>

#include "lib/foundation/ccfntman.h"
#include "lib/textview/cclnslot.h"
#include "lib/textview/ccparag.h"
#include "lib/views/ccview.h"

namespace {

// The id counters of the marks file's header.
enum { NEXT_ID_A = 0, NEXT_ID_C = 1, NEXT_ID_HIGHLIGHT = 2, NEXT_ID_B = 3 };

// What a highlight's paragraphs are separated by in its text: the markup's
// line break, then the escape of character 0.
const char kHighlightBreak[] = "\\n\\000";
// Backslash, n, backslash and three zeros make 6, without the terminator. GetHighlightText copies
// one byte more to take it along.
const int kHighlightBreakLength = 6;

CCColor ColorOf(COLORREF value) {
  CCColor color;
  color = value;
  return color;
}

}  // namespace

// Adding --------------------------------------------------------------------------

int CCView::AddMarkA() {
  if (SourceCount() == 0) return 0;
  const CCVPos start = GetMotionTarget(0);
  // The counter moves on only if the data manager took the mark: with 7 as the next id, success
  // returns 7 and leaves 8, while a refusal returns 0 and leaves 7. The picture takes room in its
  // line, hence the new layout.
  if (!ocData.AddMarkA(start, aNextId[NEXT_ID_A])) return 0;
  RelayoutFromTop(false);
  return aNextId[NEXT_ID_A]++;
}

int CCView::AddMarkB() {
  if (SourceCount() == 0) return 0;
  const CCVPos start = GetMotionTarget(0);
  // The mark kinds count their ids separately. aNextId goes to WriteMarks and ReadMarks together
  // with the lists, so the counters travel with the marks.
  if (!ocData.AddMarkB(start, aNextId[NEXT_ID_B])) return 0;
  RelayoutFromTop(false);
  return aNextId[NEXT_ID_B]++;
}

int CCView::AddMarkC() {
  if (SourceCount() == 0) return 0;
  const CCVPos start = GetMotionTarget(0);
  if (!ocData.AddMarkC(start, aNextId[NEXT_ID_C])) return 0;
  RelayoutFromTop(false);
  return aNextId[NEXT_ID_C]++;
}

// Turns the selection into a highlight and clears it; without a selection it returns 0. The ends
// are stored before they are reset. The counter has already moved on at the return, hence the - 1.
int CCView::AddHighlight(COLORREF color) {
  if (!ocSelStart.IsValid()) return 0;
  ocData.AddHighlight(ocSelStart, ocSelEnd, ColorOf(color), aNextId[NEXT_ID_HIGHLIGHT]++);
  osHilit = CCHilit(ocSelStart, ocSelEnd, ColorOf(color), 0);
  ocSelStart.Reset();
  ocSelEnd.Reset();
  RedrawSelection(true);
  osHilit.osStart.Reset();
  osHilit.osEnd.Reset();
  bAnchored = 0;
  return aNextId[NEXT_ID_HIGHLIGHT] - 1;
}

int CCView::GetMarkAtCaret(WORD nType) {
  CArray<CCVPosId>* list = nullptr;
  if (nType == CCVDataManager::TYPE_MARK_A)
    list = &ocData.GetMarksA();
  else if (nType == CCVDataManager::TYPE_MARK_B)
    list = &ocData.GetMarksB();
  else if (nType == CCVDataManager::TYPE_MARK_C)
    list = &ocData.GetMarksC();
  if (list == nullptr || pParagraph == nullptr) return 0;
  // The lists hold absolute paragraph numbers, so the caret's is converted before comparing. The
  // caret's own character counts here, not the start of its word as in MoveToMarkAtCaret.
  const CCVPos at(pParagraph->ToAbsolute(ocCaret.nParagNo), ocCaret.nAbsChNo);
  for (INT_PTR i = 0; i < list->GetSize(); ++i)
    if ((*list)[i].IsSame(at)) return (*list)[i].nId;
  return 0;
}

int CCView::GetHighlightColorsAtCaret(COLORREF* pColors) {
  const int count = (int)ocData.GetHighlights().GetSize();
  // The limit is the number of stored highlights, since no more than that can cover one place;
  // pColors needs room for as many.
  return ocData.GetHighlightColorsAt(ToStoredPos(ocCaret), pColors, count);
}

// Navigation ----------------------------------------------------------------------

void CCView::ShowFoundCaret(const CCVPos& old) {
  // The line number has to be resolved first, because FindLine looks for it. A caret in the window
  // is just placed; for one outside, its line is loaded at the top. The move is reported last,
  // when the caret has its new place.
  ResolveLineChar(ocCaret);
  const int k = ocData.FindLine(ocCaret);
  if (k < inFirstLine || k > inLastLine) {
    LoadLines(0, CCLineInfo(ocCaret.nParagNo, ocCaret.nLineNo));
    PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
    if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  } else {
    PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
  }
  InformCaretMove(old);
}

// Shared by the mark kinds and highlights through the finder passed in. The search works on a
// copy, so a missing id or a paragraph the source does not have leaves the caret where it was.
bool CCView::GotoMarkById(BOOL (CCVDataManager::*find)(int, CCViewCaret&) const, int nId) {
  if (SourceCount() == 0) return false;
  const CCViewCaret old = ocCaret;
  CCViewCaret found = ocCaret;
  if (!(ocData.*find)(nId, found)) return false;
  if (!CheckParagraphNumber(found.nParagNo)) return false;
  ocCaret = found;
  ShowFoundCaret(old);
  return true;
}

// Walks from the caret to a neighbouring mark and returns its id, or 0 with the caret unmoved.
int CCView::MoveToMark(BOOL (CCVDataManager::*next)(int&, CCViewCaret&, bool) const, bool bForward) {
  if (SourceCount() == 0) return 0;
  const CCViewCaret old = ocCaret;
  CCViewCaret found = ocCaret;
  int id = 0;
  if (!(ocData.*next)(id, found, bForward)) return 0;
  if (!CheckParagraphNumber(found.nParagNo)) return 0;
  ocCaret = found;
  ShowFoundCaret(old);
  return id;
}

// The mark of the caret's own word counts: a mark stands at the start of
// its word, which the caret may be past.
int CCView::MoveToMarkAtCaret(const CArray<CCVPosId>& marks, BOOL (CCVDataManager::*find)(int, CCViewCaret&) const,
                              BOOL (CCVDataManager::*next)(int&, CCViewCaret&, bool) const) {
  if (SourceCount() == 0) return 0;
  // With a mark on the caret's word, the caret goes to that mark, and a repeated call stays there.
  // MoveToMark finds the next one only when the word has none.
  const CCVPos word = ToStoredPos(GetMotionTarget(0));
  for (INT_PTR i = 0; i < marks.GetSize(); ++i)
    if (marks[i].IsSame(word)) return GotoMarkById(find, marks[i].nId) ? marks[i].nId : 0;
  return MoveToMark(next, true);
}

// These three take an id and go to that very mark; the walk to a neighbour is in the functions
// without an id.
bool CCView::NextMarkA(int nId) { return GotoMarkById(&CCVDataManager::GotoMarkA, nId); }
bool CCView::NextMarkB(int nId) { return GotoMarkB(nId); }
bool CCView::NextMarkC(int nId) { return GotoMarkC(nId); }

int CCView::NextMarkAtCaretA() {
  return MoveToMarkAtCaret(ocData.GetMarksA(), &CCVDataManager::GotoMarkA, &CCVDataManager::NextMarkA);
}

int CCView::NextMarkAtCaretB() {
  return MoveToMarkAtCaret(ocData.GetMarksB(), &CCVDataManager::GotoMarkB, &CCVDataManager::NextMarkB);
}

bool CCView::GotoHighlight(int nId) { return GotoMarkById(&CCVDataManager::GotoHighlight, nId); }
bool CCView::GotoMarkB(int nId) { return GotoMarkById(&CCVDataManager::GotoMarkB, nId); }
bool CCView::GotoMarkC(int nId) { return GotoMarkById(&CCVDataManager::GotoMarkC, nId); }
int CCView::NextMarkForwardA() { return MoveToMark(&CCVDataManager::NextMarkA, true); }
int CCView::NextMarkForwardB() { return MoveToMark(&CCVDataManager::NextMarkB, true); }
int CCView::NextMarkForwardC() { return MoveToMark(&CCVDataManager::NextMarkC, true); }
int CCView::PrevMarkA() { return MoveToMark(&CCVDataManager::NextMarkA, false); }
int CCView::PrevMarkB() { return MoveToMark(&CCVDataManager::NextMarkB, false); }
int CCView::PrevMarkC() { return MoveToMark(&CCVDataManager::NextMarkC, false); }

int CCView::NextHighlightForward(COLORREF color) {
  if (SourceCount() == 0) return 0;
  const CCViewCaret old = ocCaret;
  CCViewCaret found = ocCaret;
  int id = 0;
  // The paragraph check reads what the search wrote into found, so it must come second. The colour
  // argument keeps this search from going through MoveToMark.
  if (!ocData.NextHighlight(id, ColorOf(color), found, true) || !CheckParagraphNumber(found.nParagNo)) return 0;
  ocCaret = found;
  ShowFoundCaret(old);
  return id;
}

int CCView::PrevHighlight(COLORREF color) {
  if (SourceCount() == 0) return 0;
  const CCViewCaret old = ocCaret;
  CCViewCaret found = ocCaret;
  int id = 0;
  if (!ocData.NextHighlight(id, ColorOf(color), found, false) || !CheckParagraphNumber(found.nParagNo)) return 0;
  ocCaret = found;
  ShowFoundCaret(old);
  return id;
}

// Removing ----------------------------------------------------------------------------

bool CCView::RemoveHighlight(int nId) {
  // A highlight takes no room in its line, so a repaint is enough where a mark needs a new layout.
  if (!ocData.RemoveHighlight(nId)) return false;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  return true;
}

// A mark picture takes room in its line: the lines are laid out again.
bool CCView::RemoveMarkA(int nId) {
  if (!ocData.RemoveMarkA(nId)) return false;
  RelayoutFromTop(false);
  return true;
}

bool CCView::RemoveMarkB(int nId) {
  if (!ocData.RemoveMarkB(nId)) return false;
  RelayoutFromTop(false);
  return true;
}

bool CCView::RemoveMarkC(int nId) {
  if (!ocData.RemoveMarkC(nId)) return false;
  RelayoutFromTop(false);
  return true;
}

int CCView::RemoveMarkAtCaretA() {
  if (SourceCount() == 0) return 0;
  // Looks at the start of the caret's word, where AddMarkA puts its marks. Zero means nothing was
  // removed, and the lines stay as they are.
  const int id = ocData.RemoveMarkAtA(GetMotionTarget(0));
  if (id != 0) RelayoutFromTop(false);
  return id;
}

int CCView::RemoveMarkAtCaretC() {
  if (SourceCount() == 0) return 0;
  const int id = ocData.RemoveMarkAtC(GetMotionTarget(0));
  if (id != 0) RelayoutFromTop(false);
  return id;
}

void CCView::RemoveHighlightsAtCaret() {
  if (ocData.RemoveHighlightsAt(ToStoredPos(ocCaret)) && GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CCView::RemoveHighlightsByColor(COLORREF color) {
  ocData.RemoveHighlightsByColor(ColorOf(color));
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CCView::SetHighlightColor(COLORREF from, COLORREF to) {
  ocData.ReplaceHighlightColor(ColorOf(from), ColorOf(to));
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

// Changes just the paragraph number, from the source's local count to the absolute one the lists
// keep. A negative number marks no place and passes through.
CCVPos CCView::ToStoredPos(const CCVPos& pos) const {
  CCVPos stored(pos);
  if (pParagraph != nullptr && pos.nParagNo >= 0) stored.nParagNo = pParagraph->ToAbsolute(pos.nParagNo);
  return stored;
}

// Marks file ------------------------------------------------------------------------

bool CCView::LoadMarks(WORD nDocId, const char* pszFile, WORD nTypeMask, bool bAppend) {
  if (!ocData.ReadMarks(aNextId, (short)nDocId, pszFile, nTypeMask, bAppend)) return false;
  // Without a window the marks are read and nothing more: resolving and laying out are left
  // undone, and the call still succeeds.
  if (GetSafeHwnd() == nullptr) return true;
  ResolveMarks(nTypeMask);
  // The pictures of the marks read take room in their lines.
  RelayoutFromTop(false);
  return true;
}

bool CCView::SaveMarks(WORD nDocId, const char* pszFile, WORD nTypeMask, bool bAppend) {
  return ocData.WriteMarks(aNextId, (short)nDocId, pszFile, nTypeMask, bAppend) != FALSE;
}

void CCView::ResolveMarks(WORD nTypeMask) {
  if (pParagraph == nullptr) return;
  // A stored position gets its line and character again; its paragraph
  // number stays the stored (absolute) one.
  auto resolve = [this](CCVPos& stored) {
    CCViewCaret local(stored);
    // The layout knows local numbers, so the work is done on a copy. A place in a paragraph
    // outside the source keeps the line and character it had.
    local.nParagNo = pParagraph->ToLocal(stored.nParagNo);
    if (local.nParagNo < 0 || local.nParagNo >= SourceCount()) return;
    ResolveLineChar(local);
    stored.nLineNo = local.nLineNo;
    stored.nChNo = local.nChNo;
  };
  auto resolveList = [&](CArray<CCVPosId>& list) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i) resolve(list[i]);
  };
  if (nTypeMask & CCVDataManager::MASK_MARK_A) resolveList(ocData.GetMarksA());
  if (nTypeMask & CCVDataManager::MASK_MARK_B) resolveList(ocData.GetMarksB());
  if (nTypeMask & CCVDataManager::MASK_MARK_C) resolveList(ocData.GetMarksC());
  if (nTypeMask & CCVDataManager::MASK_HIGHLIGHT) {
    CArray<CCHilit>& highlights = ocData.GetHighlights();
    for (INT_PTR i = 0; i < highlights.GetSize(); ++i) {
      resolve(highlights[i].osStart);
      resolve(highlights[i].osEnd);
    }
  }
}

// Without bAll or bRedrawAll, ocPrevCaret must still hold the place the caret came from, as the
// band is built from both.
void CCView::RedrawSelection(bool bAll) {
  if (GetSafeHwnd() == nullptr) return;
  if (bAll || bRedrawAll) {
    Invalidate(FALSE);
    return;
  }
  // The band between the caret's old and new places.
  const CCViewCaret& a = ocPrevCaret;
  const CCViewCaret& b = ocCaret;
  const int top = ocState.GetTopBorder();
  CRect band;
  // On one line the band spans the two carets with 2 pixels to spare: x 100 and 160 give 98 to
  // 162. Across lines it takes the full width, because the lines between change from edge to edge.
  if (a.ptPos.y == b.ptPos.y) {
    band.left = std::min(a.ptPos.x, b.ptPos.x) - 2;
    band.right = std::max(a.ptPos.x, b.ptPos.x) + 2;
  } else {
    band.left = 0;
    band.right = rcText.right;
  }
  band.top = std::min(a.ptPos.y, b.ptPos.y) + top - 2;
  band.bottom = std::max(a.ptPos.y + a.nHeight, b.ptPos.y + b.nHeight) + top + 2;
  InvalidateTextBand(band, false);
}

void CCView::InvalidateTextBand(CRect band, bool bErase) {
  if (GetSafeHwnd() == nullptr) return;
  InvalidateRect(&band, bErase);
  // The text is painted by the text window, whose origin is below the top
  // border.
  if (ocTextWnd.GetSafeHwnd() != nullptr) {
    // The band comes in the view's coordinates. With rcText.top at 10 and a top border of 20, y 50
    // in the view is y 20 in the text window.
    band.OffsetRect(-rcText.left, -rcText.top - ocState.GetTopBorder());
    ocTextWnd.InvalidateRect(&band, bErase);
  }
}

// Highlight walk ---------------------------------------------------------------------

bool CCView::FindHighlightByColor(COLORREF color) {
  // Starts the walk that GetCurrentHighlightText continues: the index and colour set here are what
  // it goes by. The first match in list order wins, which need not be the first in the text.
  const CArray<CCHilit>& highlights = ocData.GetHighlights();
  inFindHilit = -1;
  for (INT_PTR i = 0; i < highlights.GetSize() && inFindHilit < 0; ++i)
    if ((COLORREF)highlights[i].clrColor == color) inFindHilit = (int)i;
  if (inFindHilit < 0) return false;
  clrFindHilit = ColorOf(color);
  return true;
}

bool CCView::FindHighlightAtCaret(COLORREF color) {
  const CArray<CCHilit>& highlights = ocData.GetHighlights();
  // Starts at a highlight that covers the caret; the walk then goes on through later ones of the
  // same colour, wherever they stand.
  const CCVPos caret = ToStoredPos(ocCaret);
  inFindHilit = -1;
  for (INT_PTR i = 0; i < highlights.GetSize() && inFindHilit < 0; ++i)
    if ((COLORREF)highlights[i].clrColor == color &&
        CCVDataManager::IsInRange(caret, highlights[i].osStart, highlights[i].osEnd))
      inFindHilit = (int)i;
  if (inFindHilit < 0) return false;
  clrFindHilit = ColorOf(color);
  return true;
}

bool CCView::GetCurrentHighlightText(char* pOut, int nMax, bool bDiacritics, bool bLaidOut) {
  CArray<CCHilit>& highlights = ocData.GetHighlights();
  if (inFindHilit < 0 || inFindHilit >= highlights.GetSize()) return false;
  // The current text is read before the index moves on, so a call returns one highlight. After the
  // last one the index is -1 and the next call returns false. The list should not change during a
  // walk, as the index is a plain position in it.
  const bool found = GetHighlightText(highlights[inFindHilit].nId, pOut, nMax, bDiacritics, bLaidOut, false);
  int next = -1;
  for (INT_PTR i = inFindHilit + 1; i < highlights.GetSize() && next < 0; ++i)
    if ((COLORREF)highlights[i].clrColor == (COLORREF)clrFindHilit) next = (int)i;
  inFindHilit = next;
  return found;
}

bool CCView::GetHighlightText(int nId, char* pOut, int nMax, bool bDiacritics, bool bLaidOut, bool bMarkup) {
  const CArray<CCHilit>& highlights = ocData.GetHighlights();
  const CCHilit* hilit = nullptr;
  for (INT_PTR i = 0; i < highlights.GetSize() && hilit == nullptr; ++i)
    if (highlights[i].nId == nId) hilit = &highlights[i];
  if (hilit == nullptr || pParagraph == nullptr) return false;
  CCVPos start(hilit->osStart), end(hilit->osEnd);
  start.nParagNo = pParagraph->ToLocal(start.nParagNo);
  end.nParagNo = pParagraph->ToLocal(end.nParagNo);
  // A known id returns true even without a buffer, so a null pOut can be used to ask whether the
  // highlight exists.
  if (pOut == nullptr || nMax <= 0) return true;
  pOut[0] = 0;
  if (!RangeToParag(start, end)) return true;
  for (;;) {
    // GetRangeText gives one paragraph per call, and zero ends the loop. The layout's own line end
    // is taken off, so just the markup's break stands between paragraphs.
    int n = GetRangeText(pOut, nMax, start, end, bDiacritics, bLaidOut, bMarkup);
    if (n <= 0) break;
    if (n >= 2 && pOut[n - 2] == '\r' && pOut[n - 1] == '\n') n -= 2;
    // Each paragraph ends in the markup's line break; what does not fit ends
    // the text.
    if (nMax - n < kHighlightBreakLength + 1) {
      pOut[n] = 0;
      break;
    }
    memcpy(pOut + n, kHighlightBreak, kHighlightBreakLength + 1);
    // With 100 bytes left and a paragraph of 60, the break goes in at 60, pOut moves on by 66 and
    // 34 bytes remain. The next paragraph overwrites the terminator.
    nMax -= n + kHighlightBreakLength;
    pOut += n + kHighlightBreakLength;
  }
  return true;
}

// Paragraph-by-paragraph reads --------------------------------------------------------

bool CCView::RangeToParag(const CCVPos& start, const CCVPos& end) {
  // Sets inTextParag, the place from which GetRangeText reads on. Selection and highlight reads
  // share it, so one must be finished before another starts. An empty range sets nothing.
  if (!start.IsValid() || start.IsSame(end)) return false;
  inTextParag = start.nParagNo;
  return true;
}

bool CCView::SelectionToParag() { return RangeToParag(ocSelStart, ocSelEnd); }

int CCView::GetRangeText(char* pOut, int nMax, const CCVPos& start, const CCVPos& end, bool bDiacritics,
                         bool bLaidOut, bool bMarkup) {
  const int n = inTextParag;
  // A range over paragraphs 3 to 5 gives three texts, one per call. After the last one inTextParag
  // is -1 and further calls return 0 until RangeToParag sets it again.
  if (n < 0 || n < start.nParagNo || n > end.nParagNo) return 0;
  inTextParag = n + 1;
  const int length = bLaidOut ? GetLaidOutText(n, pOut, nMax, start, end, bDiacritics, bLaidOut, bMarkup)
                              : GetParagraphText(n, pOut, nMax, start, end, bDiacritics, bLaidOut, bMarkup);
  if (inTextParag > end.nParagNo) inTextParag = -1;
  return length;
}

int CCView::GetSelectionText(char* pOut, int nMax, bool bDiacritics, bool bLaidOut, bool bMarkup) {
  return GetRangeText(pOut, nMax, ocSelStart, ocSelEnd, bDiacritics, bLaidOut, bMarkup);
}

int CCView::GetParagraphText(int nParag, char* pOut, int nMax, const CCVPos& start, const CCVPos& end,
                             bool bDiacritics, bool /*bLaidOut*/, bool bMarkup) {
  if (nParag < 0 || nParag >= SourceCount()) return 0;
  // Ends set by number only (SetSelection, a marks file) get the place of
  // their character in the text first.
  CCVPos from(start), to(end);
  // An end is resolved just for the paragraph it lies in. The work is done on copies, so the
  // caller's range stays as it was given.
  if (nParag == from.nParagNo && from.nParagAddr < 0 && from.nAbsChNo >= 0)
    ResolveWithParagraph(from, &CCVDataManager::AbsToAddress);
  if (nParag == to.nParagNo && to.nParagAddr < 0 && to.nAbsChNo >= 0)
    ResolveWithParagraph(to, &CCVDataManager::AbsToAddress);
  return ocData.GetRangeText(nParag, pOut, nMax, pParagraph, from, to, bDiacritics, bMarkup);
}

int CCView::GetSelectionParagraphText(int nParag, char* pOut, int nMax, bool bDiacritics, bool bLaidOut,
                                      bool bMarkup) {
  return GetParagraphText(nParag, pOut, nMax, ocSelStart, ocSelEnd, bDiacritics, bLaidOut, bMarkup);
}

// Reads the text from laid-out lines, so with bLaidOut it can break where the view does. It
// borrows the view's own lines: the top line is remembered before LoadLines and restored at the
// end.
int CCView::GetLaidOutText(int nParag, char* pOut, int nMax, const CCVPos& start, const CCVPos& end,
                           bool bDiacritics, bool bLaidOut, bool /*bMarkup*/) {
  if (nParag < start.nParagNo || nParag > end.nParagNo || nParag < 0 || nParag >= SourceCount()) return 0;
  if (pOut == nullptr || nMax <= 8) return 0;
  CCLineInfo top;
  const bool bHadLines = GetTopLine(top);
  LoadLines(0, CCLineInfo(nParag, 0));

  int w = 0;
  int c = 0;
  const int first = ocData.FindParagLine(nParag, true);
  // The 8 bytes held back cover the last slot. With nMax 100 it may start at 91, its letter and
  // two marks bring w to 94, a line end brings it to 96, and the zero still fits.
  for (int k = first; k >= 0 && k < ocData.GetLineCount() && w < nMax - 8; ++k) {
    const CCLineInfo& line = ocData.GetLine(k);
    if (line.nParagNo != nParag) break;
    if (line.nLineNo == 0) c = 0;
    bool lastInRange = false;
    // c counts slots outside the range too, since it has to match the character numbers in start
    // and end, which run through the whole paragraph.
    for (int i = 0; i < line.nSlotCount && w < nMax - 8; ++i, ++c) {
      const CCVPos pos(nParag, c);
      lastInRange = CCVDataManager::IsInRange(pos, start, end) != FALSE;
      if (!lastInRange) continue;
      const CCLineSlot& slot = line.pSlots[i];
      pOut[w++] = (char)slot.ch;
      if (bDiacritics && slot.chMark1 != 0) pOut[w++] = (char)slot.chMark1;
      if (bDiacritics && slot.chMark2 != 0) pOut[w++] = (char)slot.chMark2;
    }
    // lastInRange now tells about the line's last slot, so a line end is written only where the
    // range reaches past the line.
    if (bLaidOut && lastInRange) {
      pOut[w++] = '\r';
      pOut[w++] = '\n';
    }
  }
  if (w > 2 && pOut[w - 2] == '\r' && pOut[w - 1] == '\n') w -= 2;
  pOut[w] = 0;

  RestoreTopLine(bHadLines, top);
  // A text that reached the limit counts as cut.
  return w < nMax - 5 ? w : 0;
}

// Selection set by the owner ----------------------------------------------------------

bool CCView::SetSelection(int nStartParag, int nStartAbsChar, int nEndParag, int nEndAbsChar) {
  // These ends carry numbers but no place in the text; GetParagraphText finds that when it is
  // needed. A negative number is refused before the old selection is touched.
  const CCVPos start(nStartParag, nStartAbsChar), end(nEndParag, nEndAbsChar);
  if (nStartParag < 0 || nStartAbsChar < 0 || nEndParag < 0 || nEndAbsChar < 0) return false;
  // The ends are taken as given, in that order.
  ocSelStart = start;
  ocSelEnd = end;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  return true;
}
