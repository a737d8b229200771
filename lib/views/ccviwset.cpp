// Settings of a view: its resource tables, the format defaults of its state,
// its options, and the source it shows, with the step-by-step loading of a
// view over a sorted list.
#include <algorithm>

#include "lib/controls/ccprogrs.h"
#include "lib/controls/ccscrbar.h"
#include "lib/foundation/ccsprlst.h"
#include "lib/textview/ccparag.h"
#include "lib/views/ccview.h"

// Resource tables -------------------------------------------------------------------

int CCView::AddBitmap(CCImage* pPicture) { return ocInfo.AddBitmap(pPicture); }

int CCView::AddIcon(CCImage* pPicture, CCImage* pPressed) { return ocInfo.AddIcon(pPicture, pPressed); }

int CCView::AddPalette(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5, COLORREF c6,
                       COLORREF c7, COLORREF c8, COLORREF c9, COLORREF c10, COLORREF c11) {
  return ocInfo.AddPalette(c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11);
}

// A successful change also selects the row through SetPalette, so changing a row that was not
// current makes it current. The return value tells only whether the table took the new colours:
// the result of SetPalette is dropped, and the repaint is requested either way.
bool CCView::ChangePalette(int nRow, COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5,
                           COLORREF c6, COLORREF c7, COLORREF c8, COLORREF c9, COLORREF c10, COLORREF c11) {
  const bool bChanged = ocInfo.ChangePalette(nRow, c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11) != FALSE;
  if (bChanged) SetPalette(nRow);
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  return bChanged;
}

int CCView::AddFontGroup(int nFont1, int nFont2, int nGroup) { return ocInfo.AddFontGroup(nFont1, nFont2, nGroup); }

int CCView::AddFontColor(int nFontGroupRow, int nPaletteRow, int nGroup) {
  return ocInfo.AddFontColor(nFontGroupRow, nPaletteRow, nGroup);
}

void CCView::ClearBitmaps() { ocInfo.ClearBitmaps(); }
void CCView::ClearIcons() { ocInfo.ClearIcons(); }
void CCView::ClearPalettes() { ocInfo.ClearPalettes(); }
void CCView::ClearFontGroups(int nGroup) { ocInfo.ClearFontGroups(nGroup); }
void CCView::ClearFontColors(int nGroup) { ocInfo.ClearFontColors(nGroup); }

// Format defaults --------------------------------------------------------------------

void CCView::SetLanguage(int nLanguage) { ocState.SetLanguage(nLanguage); }
// The setters that merely pass a value to ocState neither lay out lines nor ask for a repaint. The
// ones for margins, first line indent and borders do lay out again, once a window exists.
void CCView::SetAlign(int nAlign) { ocState.SetAlign(nAlign); }
bool CCView::SetTabLength(int nLength) { return ocState.SetTabLength(nLength) != FALSE; }
void CCView::SetPoemMinWidth(int nWidth) { ocState.SetPoemMinWidth(nWidth); }
bool CCView::SetParagraphSpace(int nSpace) { return ocState.SetParagraphSpace(nSpace) != FALSE; }
bool CCView::SetStaticLineSpace(int nHeight) { return ocState.SetStaticLineSpace(nHeight) != FALSE; }
bool CCView::SetDynamicLineSpace(int nSpace) { return ocState.SetDynamicLineSpace(nSpace) != FALSE; }
bool CCView::SetPalette(int nRow) { return ocState.SetPalette(nRow) != FALSE; }

// Groups from 0 to LANGUAGE_ENGLISH go to the state. For any other group the call is a pure check
// that changes nothing: if the last row of that group is 2, rows 0 to 2 give true, while -1 and 3
// give false.
bool CCView::SetFontGroup(int nRow, int nGroup) {
  if (nGroup >= 0 && nGroup <= CCVState::LANGUAGE_ENGLISH) return ocState.SetFontGroup(nRow, nGroup) != FALSE;
  // A group that names no language selects nothing; the row must exist.
  return nRow >= 0 && nRow <= ocInfo.GetLastFontGroup(nGroup);
}

// Without a window the values are just stored, so margins can be set before the view is created.
// The result is true in both cases.
bool CCView::SetMargins(int nRight, int nLeft) {
  ocState.SetMargins(nRight, nLeft);
  if (GetSafeHwnd() != nullptr) RelayoutFromTop(false);
  return true;
}

bool CCView::SetFirstLineIndent(int nIndent) {
  ocState.SetFirstLineIndent(nIndent);
  if (GetSafeHwnd() != nullptr) RelayoutFromTop(false);
  return true;
}

bool CCView::SetBorders(int nTop, int nBottom) {
  ocState.SetBorders(nTop, nBottom);
  if (GetSafeHwnd() != nullptr) {
    // Borders change the text area itself, so the rectangle is recalculated first, the text window
    // is placed by it, and the lines are laid out last.
    RecalcTextRect();
    PositionTextWindow();
    RelayoutFromTop(false);
  }
  return true;
}

void CCView::SetFigurePen(int nWidth, int nStyle) { ocState.SetFigurePen(nWidth, nStyle); }
void CCView::SetUnderlinePen(COLORREF color, int nWidth, int nStyle) { ocState.SetUnderlinePen(color, nWidth, nStyle); }

// Sets the same pen as SetUnderlinePen and no distance; what it adds is the new layout when there
// is a window.
void CCView::SetIndent(COLORREF color, int nWidth, int nStyle) {
  SetUnderlinePen(color, nWidth, nStyle);
  if (GetSafeHwnd() != nullptr) RelayoutFromTop(false);
}
void CCView::SetPoemMode(int nMode) { ocState.SetPoemMode(nMode); }
void CCView::SetAbsolutePositions(bool b) { ocState.SetAbsolutePositions(b); }
void CCView::SetMarkCurrentParagraph(bool b) { ocState.SetMarkCurrentParagraph(b); }
void CCView::SetUnderline(bool b) { ocState.SetUnderline(b); }
void CCView::SetDoubleClickSelect(bool b) { ocState.SetDoubleClickSelect(b); }
void CCView::SetStaticSpacing(bool b) { ocState.SetStaticSpacing(b); }

// Options -----------------------------------------------------------------------------

void CCView::EnableCaret(bool b) {
  bCaretOn = b;
  // Selecting depends on the caret, so it goes off with it. Turning the caret on again does not
  // bring it back: EnableSelection(true) has to follow.
  if (!b) bSelectionOn = 0;
}

// The flag gates ExtendSelection, SelectBetweenCarets and SelectOnDoubleClick. A range already
// selected stays, and SelectAll and CopySelection work without the flag.
void CCView::EnableSelection(bool b) { bSelectionOn = b; }

void CCView::SetFrameStyle(int nStyle) {
  nFrameStyle = nStyle;
  if (GetSafeHwnd() == nullptr) return;
  RecalcTextRect();
  PositionTextWindow();
  RelayoutFromTop(true);
}

// The view keeps the pointer and makes no copy, so the picture must outlive its use here. No
// repaint is requested.
void CCView::SetBackground(CCImage* pPicture, int x, int y, bool bSolidCurrent, bool bSolidGroups) {
  pBackPicture = pPicture;
  ptBackOrigin = CPoint(x, y);
  bSolidCurrentParag = bSolidCurrent;
  bSolidColorGroups = bSolidGroups;
}

void CCView::SetScrollBarColor(COLORREF color) {
  clrScrollBar = color;
  // The colour is remembered even if there is no bar or it is of another class; the cast then
  // gives null and nothing is painted differently.
  if (CCScrollBar* bar = dynamic_cast<CCScrollBar*>(pScrollBar)) bar->SetBrushColor(clrScrollBar);
}

// Source and list ---------------------------------------------------------------

void CCView::SetSource(CCParagraph* pSource, bool bFromTop, bool bClearMarks) {
  bWindowFilled = 0;
  // A search of the old text found nothing in the new one.
  ClearFoundFlag();
  // A null source keeps the present one, yet the selection, scroll range and lines below are still
  // renewed.
  if (pSource != nullptr) {
    pParagraph = pSource;
    ocData.SetParagraphSource(pParagraph);
  }
  ocSelStart.Reset();
  ocSelEnd.Reset();
  if (bClearMarks) {
    bAnchored = 0;
    ocData.GetMarksA().RemoveAll();
    ocData.GetHighlights().RemoveAll();
    ocData.GetMarksB().RemoveAll();
    ocData.GetMarksC().RemoveAll();
  }
  // The range and position come before LoadLines, which takes its first paragraph from
  // GetScrollPos.
  SetScrollRange(0, SourceCount() - 1, bFromTop);
  if (bFromTop) SetScrollPos(0, 1, 1);
  LoadLines(0, CCLineInfo(GetScrollPos(), 0));
  PlaceCaret(4, CPoint(0, 0));
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  Inform(veContentShown);
}

void CCView::ResetContent() {
  SetScrollRange(0, SourceCount() - 1, 0);
  // With the window already filled, a change of content alters only the scroll range: the
  // selection, marks and shown lines stay, and veContentShown is not sent.
  if (bWindowFilled) return;
  ocSelStart.Reset();
  ocSelEnd.Reset();
  bAnchored = 0;
  ocData.GetMarksA().RemoveAll();
  ocData.GetHighlights().RemoveAll();
  ocData.GetMarksB().RemoveAll();
  ocData.GetMarksC().RemoveAll();
  LoadLines(0, CCLineInfo(GetScrollPos(), 0));
  PlaceCaret(4, CPoint(0, 0));
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  Inform(veContentShown);
}

bool CCView::ListLoad(int nValue) {
  ASSERT(pList != nullptr);
  if (pList == nullptr) return false;
  pList->Reload(nValue);
  return BeginListLoad();
}

bool CCView::ListReload(bool bOption) {
  if (pList == nullptr) return false;
  pList->SetReloadOption(bOption);
  return BeginListLoad();
}

// Callers check pList first, as it is used here unchecked. The timer drives the later steps, so
// without a window only the one step below is loaded.
bool CCView::BeginListLoad() {
  if (GetSafeHwnd() != nullptr) SetTimer(TIMER_LIST_LOAD, 1, nullptr);
  if (!Inform(veListLoadStarted)) return false;
  if (CCProgress* progress = dynamic_cast<CCProgress*>(pProgress)) {
    progress->SetRange(0, 100);
    progress->SetPos(0);
  }
  // One step runs at once, giving GotoParagraph something to show. Its result is ignored because
  // ListLoadStep detects the end of the list.
  pList->LoadNext();
  SetScrollRange(0, std::max(pList->GetCount() - 1, 0), 1);
  return GotoParagraph(0, 0, true);
}

void CCView::ListStop() {
  if (pList == nullptr) return;
  // The loading steps come from the timer only: without it the list stays
  // as far as it got.
  if (GetSafeHwnd() != nullptr) KillTimer(TIMER_LIST_LOAD);
  // With 250 entries loaded the last is 249; an empty list gives 0, not -1.
  const int last = std::max(pList->GetCount() - 1, 0);
  SetScrollRange(0, last, 0);
  GotoParagraph(last, 0, true);
}

void CCView::ListRefresh() {
  ASSERT(pList != nullptr);
  if (pList == nullptr) return;
  pList->Refresh();
  SetScrollRange(0, std::max(pList->GetCount() - 1, 0), 1);
  GotoParagraph(0, 0, true);
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CCView::ListLoadStep() {
  if (pList == nullptr) {
    KillTimer(TIMER_LIST_LOAD);
    return;
  }
  const bool bFinished = !pList->LoadNext();
  if (bFinished) {
    // The timer stops before the owner is told, so a load that the owner starts from that notice
    // keeps its own timer.
    KillTimer(TIMER_LIST_LOAD);
    if (!Inform(veListLoadFinished)) return;
  }
  SetScrollRange(0, std::max(pList->GetCount() - 1, 0), 0);
  if (!bFinished) {
    if (CCProgress* progress = dynamic_cast<CCProgress*>(pProgress)) progress->SetPos((short)pList->GetProgress());
  }
  // On the last step this follows veListLoadFinished, unless Inform returned false there.
  Inform(veListLoadStep);
}
