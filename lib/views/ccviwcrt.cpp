// The caret and the scrolling: the caret moves by character, word and line
// over the kept lines, laying out more when it leaves them; the view scrolls
// by line, page and scroll bar; the go-to operations bring a paragraph, a
// position, a word or a label on screen. Every caret move is reported to the
// listeners as a change of paragraph (18) or of word (28).
//
// Left and right are the screen's: in a right-to-left paragraph Left moves
// towards the end of the text.
#include <algorithm>

#include "lib/controls/ccedit.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccsprlst.h"
#include "lib/textview/cclnslot.h"
#include "lib/textview/ccparag.h"
#include "lib/views/ccview.h"

namespace {

const int kEnglish = CCVState::LANGUAGE_ENGLISH;

bool IsBlank(const CCLineSlot& slot) { return slot.ch == ' '; }

}  // namespace

bool CCView::PlaceCaret(int nMode, CPoint pt) {
  const CSize view = ocState.GetViewSize();
  if (SourceCount() == 0) {
    ocCaret.ptPos = CPoint(view.cx - ocState.GetRightMargin() - 2, 2);
    ocCaret.nHeight = 20;
    UpdateSystemCaret();
    return false;
  }
  const int lines = ocData.GetLineCount();
  if (nMode == PLACE_FIRST_VISIBLE && inFirstLine >= 0 && inFirstLine < lines) {
    ocCaret.nParagNo = ocData.GetLine(inFirstLine).nParagNo;
    ocCaret.nLineNo = ocData.GetLine(inFirstLine).nLineNo;
  }
  // A caret on a line that is not laid out stays where it is.
  const int k = ocData.FindLine(ocCaret);
  if (k < 0) return false;
  const CCLineInfo& line = ocData.GetLine(k);
  const CCLineSlot* s = line.pSlots;
  const int n = line.nSlotCount;
  int c = ocCaret.nChNo;
  const int info = ocData.FindParagInfo(ocCaret);
  const bool bEnglish = info >= 0 && ocData.GetParagInfo(info).nLanguage == kEnglish;
  const int left = info >= 0 ? ocData.GetParagInfo(info).nLeftMargin : 0;
  const int right = info >= 0 ? ocData.GetParagInfo(info).nRightMargin : 0;

  switch (nMode) {
    case PLACE_LINE_END:
      c = n;
      break;
    case PLACE_LINE_START:
    case PLACE_FIRST_VISIBLE:
      c = 0;
      break;
    case PLACE_NEXT:
      if (c == n - 1 && s[c].ch == ' ') c = n;
      if (c >= n) return false;
      ++c;
      break;
    case PLACE_PREVIOUS:
      if (c == n && n > 0 && s[n - 1].ch == ' ') c = n - 1;
      if (c <= 0) return false;
      --c;
      break;
    case PLACE_AT_X: {
      c = 0;
      if (bEnglish) {
        while (c < n && left + s[c].nX < pt.x) ++c;
        const int d = pt.x - left;
        if (c > 0 && d - s[c - 1].nX < s[c].nX - d) --c;
      } else {
        while (c < n && view.cx - right - s[c].nX - 2 > pt.x) ++c;
        const int d = view.cx - right - 2 - pt.x;
        if (c > 0 && d - s[c - 1].nX < s[c].nX - d) --c;
      }
      break;
    }
    default:
      break;  // only the pixels are recomputed
  }

  c = std::max(0, std::min(c, n));
  ocCaret.nChNo = c;
  ocCaret.nHeight = line.nHeight - 4;
  const int x = bEnglish ? left + s[c].nX : view.cx - right - s[c].nX - 2;
  int y = 2;
  for (int i = std::max(0, inFirstLine); i < k; ++i) y += ocData.GetLine(i).nHeight;
  ocCaret.ptPos = CPoint(x, y);
  EnsurePosLoaded(ocCaret);
  // Laying out again may have moved the line: take the slot from its copy.
  const int again = ocData.FindLine(ocCaret);
  if (again >= 0 && c <= ocData.GetLine(again).nSlotCount)
    ocCaret.nParagAddr = ocData.GetLine(again).pSlots[c].nTextOffset;
  UpdateSystemCaret();
  return true;
}

void CCView::UpdateSystemCaret() {
  if (!bHasFocus || ocTextWnd.GetSafeHwnd() == nullptr) return;
  ocTextWnd.CreateSolidCaret(2, std::max(1, ocCaret.nHeight));
  ::SetCaretPos(ocCaret.ptPos.x, ocCaret.ptPos.y);
  if (bCaretOn) ocTextWnd.ShowCaret();
}

void CCView::GetCaretPoint(CPoint& pt, int& nHeight) const {
  pt = CPoint(ocCaret.ptPos.x, ocCaret.ptPos.y + ocState.GetTopBorder() - 2);
  nHeight = ocCaret.nHeight + 4;
}

int CCView::GetCaretWordIndex() const { return ocData.GetWordIndex(ocCaret); }

int CCView::GetCaretLineIndex() const { return ocData.FindLine(ocCaret); }

int CCView::LineCharToAbsChar(int nLine, int nChar) {
  if (ocCaret.nParagNo < 0 || ocCaret.nParagNo >= SourceCount()) return -1;
  CCVPos pos(ocCaret.nParagNo, -1);
  pos.nLineNo = nLine;
  pos.nChNo = nChar;
  ResolveWithParagraph(pos, &CCVDataManager::LineCharToAbs);
  return pos.nAbsChNo;
}

CPoint CCView::GetViewOrigin() const {
  if (inFirstLine < 0 || inFirstLine >= ocData.GetLineCount()) return CPoint(0, 0);
  const CCLineInfo& first = ocData.GetLine(inFirstLine);
  return CPoint(first.nParagNo, first.nLineNo);
}

void CCView::RedrawCaretLine(bool bErase) {
  const int top = ocState.GetTopBorder();
  InvalidateTextBand(CRect(0, ocCaret.ptPos.y + top - 2, rcText.right, ocCaret.ptPos.y + ocCaret.nHeight + top + 2),
                     bErase);
}

bool CCView::IsEnglishParagraph(const CCVPos& pos) const { return ocData.GetParagLanguage(pos) == kEnglish; }

void CCView::CaretToLine(int k) {
  const CCLineInfo& line = ocData.GetLine(k);
  ocCaret.nParagNo = line.nParagNo;
  ocCaret.nLineNo = line.nLineNo;
}

void CCView::CaretToLineStart() { PlaceCaret(PLACE_LINE_START, CPoint(0, 0)); }

void CCView::CaretToLineEnd() { PlaceCaret(PLACE_LINE_END, CPoint(0, 0)); }

// Character steps --------------------------------------------------------------

bool CCView::StepForward() {
  if (PlaceCaret(PLACE_NEXT, CPoint(0, 0))) return false;
  const int k = ocData.FindLine(ocCaret);
  if (k < 0) return false;
  if (k == ocData.GetLineCount() - 1 && ocCaret.nParagNo >= SourceCount() - 1) return false;
  const bool redraw = LineDown();
  CaretToLineStart();
  return redraw;
}

bool CCView::StepBackward() {
  if (PlaceCaret(PLACE_PREVIOUS, CPoint(0, 0))) return false;
  const int k = ocData.FindLine(ocCaret);
  if (k < 0) return false;
  if (k == 0 && ocCaret.nParagNo == 0) return false;
  const bool redraw = LineUp();
  CaretToLineEnd();
  return redraw;
}

bool CCView::CaretLeft() { return IsEnglishParagraph(ocCaret) ? StepBackward() : StepForward(); }

bool CCView::CaretRight() { return IsEnglishParagraph(ocCaret) ? StepForward() : StepBackward(); }

// Word moves -----------------------------------------------------------------------

// Each single step either moves within the line or changes the line and ends
// the move; a step that moves nothing ends it as well. The slots are looked
// up again after every step, since a step into another line lays out anew.
bool CCView::WordBackward(bool (CCView::*step)()) {
  if (ocData.FindLine(ocCaret) < 0) return false;
  if (ocCaret.nChNo <= 0) return (this->*step)();
  bool redraw = false;
  auto stepOnce = [&]() {
    const CCViewCaret before = ocCaret;
    redraw |= (this->*step)();
    return ocCaret.nLineNo == before.nLineNo && ocCaret.nParagNo == before.nParagNo && ocCaret.nChNo < before.nChNo;
  };
  auto blankBefore = [&]() {
    const int k = ocData.FindLine(ocCaret);
    return k >= 0 && ocCaret.nChNo > 0 && IsBlank(ocData.GetLine(k).pSlots[ocCaret.nChNo - 1]);
  };
  if (blankBefore() && !stepOnce()) return redraw;
  while (ocCaret.nChNo > 0 && !blankBefore())
    if (!stepOnce()) break;
  return redraw;
}

bool CCView::WordForward(bool (CCView::*step)()) {
  const int k = ocData.FindLine(ocCaret);
  if (k < 0) return false;
  const int n = ocData.GetLine(k).nSlotCount;
  if (ocCaret.nChNo >= n) return (this->*step)();
  bool redraw = false;
  auto stepOnce = [&]() {
    const CCViewCaret before = ocCaret;
    redraw |= (this->*step)();
    return ocCaret.nLineNo == before.nLineNo && ocCaret.nParagNo == before.nParagNo && ocCaret.nChNo > before.nChNo;
  };
  auto blankAt = [&]() {
    const int line = ocData.FindLine(ocCaret);
    return line >= 0 && ocCaret.nChNo < n && IsBlank(ocData.GetLine(line).pSlots[ocCaret.nChNo]);
  };
  if (blankAt() && !stepOnce()) return redraw;
  while (ocCaret.nChNo < n && !blankAt())
    if (!stepOnce()) return redraw;
  if (blankAt()) {
    // The line's trailing blank takes no width: the word ends at the line end.
    if (ocCaret.nChNo == n - 1)
      CaretToLineEnd();
    else
      stepOnce();
  }
  return redraw;
}

bool CCView::WordLeft() {
  return IsEnglishParagraph(ocCaret) ? WordBackward(&CCView::CaretLeft) : WordForward(&CCView::CaretLeft);
}

bool CCView::WordRight() {
  return IsEnglishParagraph(ocCaret) ? WordForward(&CCView::CaretRight) : WordBackward(&CCView::CaretRight);
}

// Line moves -------------------------------------------------------------------------

bool CCView::LineDown() {
  const int k = ocData.FindLine(ocCaret);
  if (k < 0) return false;
  const int oldParag = ocCaret.nParagNo;
  bool redraw = false;
  if (k == ocData.GetLineCount() - 1) {
    if (oldParag >= SourceCount() - 1) return false;
    LoadLines(1, CCLineInfo(oldParag + 1, 0));
    if (inLastLine < 0) return false;
    CaretToLine(inLastLine);
    redraw = true;
  } else if (k == inLastLine) {
    CaretToLine(k + 1);
    FillWindow(1, ocData.GetLine(k + 1));
    redraw = true;
  } else {
    CaretToLine(k + 1);
  }
  // No column memory: the caret keeps the x it has now.
  PlaceCaret(PLACE_AT_X, ocCaret.ptPos);
  if (ocCaret.nParagNo != oldParag && ocState.GetMarkCurrentParagraph()) redraw = true;
  return redraw;
}

bool CCView::LineUp() {
  const int k = ocData.FindLine(ocCaret);
  if (k < 0) return false;
  const int oldParag = ocCaret.nParagNo;
  bool redraw = false;
  if (k == 0) {
    if (oldParag <= 0) return false;
    LoadLines(0, CCLineInfo(oldParag - 1, -1));
    if (inFirstLine < 0) return false;
    CaretToLine(inFirstLine);
    redraw = true;
  } else if (k == inFirstLine) {
    CaretToLine(k - 1);
    FillWindow(0, ocData.GetLine(k - 1));
    redraw = true;
  } else {
    CaretToLine(k - 1);
  }
  PlaceCaret(PLACE_AT_X, ocCaret.ptPos);
  if (ocCaret.nParagNo != oldParag && ocState.GetMarkCurrentParagraph()) redraw = true;
  return redraw;
}

void CCView::CaretLineFromY(int y) {
  if (inFirstLine < 0 || inLastLine >= ocData.GetLineCount()) return;
  int top = 2;
  int i = inFirstLine;
  while (i <= inLastLine && top <= y) top += ocData.GetLine(i++).nHeight;
  i = std::max(0, std::min(i - 1, inLastLine));
  CaretToLine(i);
}

bool CCView::CaretToPoint(int x, int y) {
  const int oldParag = ocCaret.nParagNo;
  ocCaret.ptPos = CPoint(x, y);
  CaretLineFromY(y);
  PlaceCaret(PLACE_AT_X, CPoint(x, y));
  return ocCaret.nParagNo != oldParag && ocState.GetMarkCurrentParagraph();
}

// Scrolling ---------------------------------------------------------------------------

void CCView::ScrollLineDown() {
  const int lines = ocData.GetLineCount();
  if (SourceCount() == 0 || inLastLine < 0 || inLastLine >= lines) return;
  const CCViewCaret old = ocCaret;
  const CCLineInfo& last = ocData.GetLine(inLastLine);
  if (inLastLine == lines - 1) {
    if (last.nParagNo >= SourceCount() - 1) return;
    LoadLines(1, CCLineInfo(last.nParagNo + 1, 0));
  } else {
    const CCLineInfo& next = ocData.GetLine(inLastLine + 1);
    LoadLines(1, CCLineInfo(next.nParagNo, next.nLineNo));
  }
  if (inFirstLine < 0) return;
  CaretToLine(inFirstLine);
  ocCaret.nChNo = 0;
  PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
  if (!InformCaretMove(old)) return;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CCView::ScrollLineUp() {
  const int lines = ocData.GetLineCount();
  if (SourceCount() == 0 || inFirstLine < 0 || inFirstLine >= lines) return;
  const CCViewCaret old = ocCaret;
  const CCLineInfo& first = ocData.GetLine(inFirstLine);
  if (inFirstLine == 0) {
    if (first.nParagNo <= 0) return;
    LoadLines(0, CCLineInfo(first.nParagNo - 1, -1));
  } else {
    const CCLineInfo& previous = ocData.GetLine(inFirstLine - 1);
    LoadLines(0, CCLineInfo(previous.nParagNo, previous.nLineNo));
  }
  if (inFirstLine < 0) return;
  CaretToLine(inFirstLine);
  ocCaret.nChNo = 0;
  PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
  if (!InformCaretMove(old)) return;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

bool CCView::ScrollPageDown() {
  const int lines = ocData.GetLineCount();
  if (SourceCount() == 0 || inLastLine < 0 || inLastLine >= lines) return false;
  const int oldParag = ocCaret.nParagNo;
  bool redraw = false;
  const CCLineInfo& last = ocData.GetLine(inLastLine);
  if (inLastLine == lines - 1 && last.nParagNo >= SourceCount() - 1) {
    // The end of the text is on screen: the caret goes to the last line.
    CaretToLine(inLastLine);
  } else {
    // The old last line becomes the first; the caret keeps its screen row.
    LoadLines(0, CCLineInfo(last.nParagNo, last.nLineNo));
    CaretLineFromY(ocCaret.ptPos.y);
    redraw = true;
  }
  PlaceCaret(PLACE_AT_X, ocCaret.ptPos);
  return redraw || (ocCaret.nParagNo != oldParag && ocState.GetMarkCurrentParagraph());
}

bool CCView::ScrollPageUp() {
  const int lines = ocData.GetLineCount();
  if (SourceCount() == 0 || inFirstLine < 0 || inFirstLine >= lines) return false;
  const int oldParag = ocCaret.nParagNo;
  bool redraw = false;
  if (inFirstLine == 0 && ocData.GetLine(0).nParagNo == 0) {
    CaretToLine(0);
  } else {
    const CCLineInfo& first = ocData.GetLine(inFirstLine);
    LoadLines(1, CCLineInfo(first.nParagNo, first.nLineNo));
    CaretLineFromY(ocCaret.ptPos.y);
    redraw = true;
  }
  PlaceCaret(PLACE_AT_X, ocCaret.ptPos);
  return redraw || (ocCaret.nParagNo != oldParag && ocState.GetMarkCurrentParagraph());
}

LRESULT CCView::OnScrollNotify(WPARAM nCode, LPARAM pBar) {
  const LPARAM own = pItemAttr != nullptr ? pItemAttr->scrollSender : reinterpret_cast<LPARAM>(pScrollBar);
  if (pBar != 0 && pBar == own) OnScroll((int)nCode);
  return 0;
}

void CCView::OnScroll(int nCode) {
  if (bSettingBar || SourceCount() == 0) return;
  if (nCode == SB_ENDSCROLL) return;
  // Taking the focus is reported, and a listener may delete the view then.
  if (nCode != SB_THUMBPOSITION && !bHasFocus && GetSafeHwnd() != nullptr && !TakeFocus()) return;
  const CCViewCaret old = ocCaret;
  const int oldWord = ocData.GetWordIndex(old);
  bool redraw = false;
  switch (nCode) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The bar has moved already; the paragraph at its place goes on top.
      LoadLines(0, CCLineInfo(GetScrollPos(), 0));
      PlaceCaret(PLACE_FIRST_VISIBLE, CPoint(0, 0));
      redraw = true;
      break;
    case SB_PAGEUP:
      redraw = ScrollPageUp();
      SetScrollPos(ocCaret.nParagNo, 1, 1);
      break;
    case SB_PAGEDOWN:
      redraw = ScrollPageDown();
      SetScrollPos(ocCaret.nParagNo, 1, 1);
      break;
    default:
      break;  // top, bottom and unknown codes leave the view as it is
  }
  if (redraw && GetSafeHwnd() != nullptr) Invalidate(FALSE);
  // The reports go last: a listener may delete the view.
  nLastScrollCode = (short)nCode;
  if (ocCaret.nParagNo != old.nParagNo && !Inform(veContentShown)) return;
  if (old.nParagNo >= 0 && ocData.GetWordIndex(ocCaret) != oldWord) Inform(veWordChanged);
}

int CCView::GetScrollPos() { return pScrollBar != nullptr ? pScrollBar->GetPos() : 0; }

void CCView::SetScrollPos(int nPos, int nRedraw, int nNotify) {
  if (pScrollBar == nullptr) return;
  // The bar tells its listeners, the view among them; the flag marks the
  // echo as the view's own doing.
  bSettingBar = 1;
  pScrollBar->SetPos(nPos, nRedraw, nNotify);
  bSettingBar = 0;
}

void CCView::RelayoutFromTop(bool bErase) {
  if (inFirstLine < 0 || inFirstLine >= ocData.GetLineCount()) return;
  const CCLineInfo& first = ocData.GetLine(inFirstLine);
  LoadLines(0, CCLineInfo(first.nParagNo, first.nLineNo));
  PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
  if (GetSafeHwnd() != nullptr) Invalidate(bErase);
}

// Reporting -----------------------------------------------------------------------

bool CCView::InformCaretMove(const CCVPos& old) {
  if (ocCaret.nParagNo != old.nParagNo) {
    SetScrollPos(ocCaret.nParagNo, 1, 1);
    if (!Inform(veContentShown)) return false;
  }
  if (ocCaret.nParagNo >= 0 && old.nParagNo >= 0 && ocData.GetWordIndex(ocCaret) != ocData.GetWordIndex(old))
    return Inform(veWordChanged);
  return true;
}

bool CCView::UpdateHotRect() {
  int kind = CCRectSense::KIND_NONE;
  ocData.HitTest(ocCaret.ptPos.x, ocCaret.ptPos.y, kind, nHotValue);
  if (kind != CCRectSense::KIND_LINK) return false;
  nActiveHotValue = nHotValue;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  return true;
}

// Go-to ---------------------------------------------------------------------------------

bool CCView::CheckParagraphNumber(int nParag) const {
  if (nParag >= 0 && nParag < SourceCount()) return true;
  if (nParag > 0) {
    REPORT_ERROR("Paragraph Error : Paragraph number is out of range\nParagraph number : %d", nParag);
    ASSERT(!"ccview: paragraph out of range");
  }
  return false;
}

bool CCView::ShowMovedCaret(const CCVPos& old, int oldWord, bool bAlways, int nOffScreenMode) {
  const int k = ocData.FindLine(ocCaret);
  if (!bAlways && k >= 0 && k >= inFirstLine && k <= inLastLine) {
    // On screen: nothing scrolls.
    PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
    if (ocCaret.nParagNo != old.nParagNo) {
      if (ocState.GetMarkCurrentParagraph() && GetSafeHwnd() != nullptr) Invalidate(FALSE);
      if (!Inform(veContentShown)) return true;
    }
    if (ocData.GetWordIndex(ocCaret) != oldWord) Inform(veWordChanged);
    return true;
  }
  SetScrollPos(ocCaret.nParagNo, 1, 1);
  LoadLines(0, CCLineInfo(ocCaret.nParagNo, ocCaret.nLineNo));
  PlaceCaret(nOffScreenMode, CPoint(0, 0));
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  // The reports go last: a listener may delete the view.
  if (Inform(veContentShown)) Inform(veWordChanged);
  return true;
}

bool CCView::GotoParagraph(int nParag, int nLine, bool bAlways) {
  if (SourceCount() == 0 || !CheckParagraphNumber(nParag)) return false;
  const CCViewCaret old = ocCaret;
  const int oldWord = ocData.GetWordIndex(old);
  // A go-to is a caret move like a key's: the caret it leaves is the other
  // end of SelectBetweenCarets.
  ocPrevCaret = old;
  ocCaret.nParagNo = nParag;
  ocCaret.nLineNo = nLine;
  ocCaret.nChNo = 0;
  return ShowMovedCaret(old, oldWord, bAlways, PLACE_FIRST_VISIBLE);
}

bool CCView::SetCaretPos(CCViewCaret& pos, bool bAlways) {
  if (SourceCount() == 0 || !CheckParagraphNumber(pos.nParagNo)) return false;
  ResolveLineChar(pos);
  if (pos.nLineNo < 0 || pos.nChNo < 0) {
    REPORT_ERROR("Position Error : The position has no line in its paragraph\nParagraph number : %d", pos.nParagNo);
    return false;
  }
  const CCViewCaret old = ocCaret;
  const int oldWord = ocData.GetWordIndex(old);
  ocPrevCaret = old;
  ocCaret = pos;
  return ShowMovedCaret(old, oldWord, bAlways, PLACE_PIXELS_ONLY);
}

bool CCView::GotoPos(int nParag, int nAbsChar, bool bAlways) {
  CCViewCaret pos;
  pos.nParagNo = nParag;
  pos.nAbsChNo = nAbsChar;
  return SetCaretPos(pos, bAlways);
}

bool CCView::GotoLineCharMode(int nParag, int nLine, int nChar, bool bAlways) {
  if (SourceCount() == 0 || !CheckParagraphNumber(nParag) || nLine < 0 || nChar < 0) return false;
  CCViewCaret pos;
  pos.nParagNo = nParag;
  pos.nLineNo = nLine;
  pos.nChNo = nChar;
  ResolveWithParagraph(pos, &CCVDataManager::LineCharToAbs);
  if (pos.nAbsChNo < 0) return false;
  return SetCaretPos(pos, bAlways);
}

bool CCView::GotoLineChar(int nParag, int nLine, int nChar) { return GotoLineCharMode(nParag, nLine, nChar, true); }

bool CCView::GotoLineCharNoScroll(int nParag, int nLine, int nChar) {
  return GotoLineCharMode(nParag, nLine, nChar, false);
}

bool CCView::GotoWord(int nParag, int nWord, bool bAlways) {
  if (SourceCount() == 0 || !CheckParagraphNumber(nParag)) return false;
  LoadLines(0, CCLineInfo(nParag, 0));
  CCVPos word;
  ocData.GetWordPos(word, nParag, nWord);
  CCViewCaret pos(word);
  return SetCaretPos(pos, bAlways);
}

bool CCView::GotoLabel(int nParag, int nId, bool bAlways, int nContext) {
  if (SourceCount() == 0 || !CheckParagraphNumber(nParag)) return false;
  LoadLines(0, CCLineInfo(nParag, 0));
  CCVPos label;
  if (!ocData.FindLabel(nParag, nId, label)) return false;
  EnsurePosLoaded(label);
  CCViewCaret pos(label);
  if (!SetCaretPos(pos, bAlways)) return false;
  // Some lines before the label stay in sight above it.
  for (int i = 0; i < nContext; ++i) ScrollLineUp();
  for (int i = 0; i < nContext && ocCaret.nParagNo <= label.nParagNo; ++i) LineDown();
  if (ocCaret.nParagNo > label.nParagNo) LineUp();
  return true;
}

int CCView::GetLabelAbsChar(int nParag, int nId) {
  if (SourceCount() == 0 || !CheckParagraphNumber(nParag)) return -1;
  CCLineInfo top;
  const bool bHadLines = GetTopLine(top);
  LoadLines(0, CCLineInfo(nParag, 0));
  CCVPos label;
  const bool found = ocData.FindLabel(nParag, nId, label) != FALSE;
  if (found) EnsurePosLoaded(label);
  RestoreTopLine(bHadLines, top);
  return found ? label.nAbsChNo : -1;
}

bool CCView::GetTopLine(CCLineInfo& line) const {
  if (inFirstLine < 0 || inFirstLine >= ocData.GetLineCount()) {
    line = CCLineInfo(0, 0);
    return false;
  }
  line = CCLineInfo(ocData.GetLine(inFirstLine).nParagNo, ocData.GetLine(inFirstLine).nLineNo);
  return true;
}

void CCView::RestoreTopLine(bool bHadLines, const CCLineInfo& line) {
  if (bHadLines) {
    LoadLines(0, line);
    return;
  }
  ocData.ClearLines();
  inFirstLine = inLastLine = -2;
}

void CCView::ResolveLineChar(CCViewCaret& pos) {
  if (pos.nParagNo < 0 || pos.nParagNo >= SourceCount()) return;
  ResolveWithParagraph(pos, &CCVDataManager::AbsToLineChar);
}

// The go-to field ----------------------------------------------------------------------

// A box that tells this view its changes moves it: to the first entry of the
// list that begins with a typed text, or to the paragraph of a typed number
// (counted from 1). A view with the focus is the one moving the box, which
// follows it, and ignores the echo.
LRESULT CCView::OnEditNotify(WPARAM nEvent, LPARAM pSender) {
  if (bHasFocus) return 0;
  // While hosted, the box is an item's too and sends as its item.
  CCEdit* edit = dynamic_cast<CCEdit*>(SenderWindow(pSender, pItemAttr != nullptr));
  if (edit == nullptr || nEvent != eeChanged) return 0;
  const int mode = edit->GetTextMode();
  if (mode < 0) return 0;
  if (mode < 3) {
    CCSuperList* list = pParagraph != nullptr ? pParagraph->GetList() : nullptr;
    // Only a view over a list can be searched by text.
    ASSERT(list != nullptr);
    if (list == nullptr) return 0;
    int position = -1;
    bFound = list->FindPrefix(edit->GetText(0), &position) ? 1 : 0;
    if (bFound) GotoParagraph(position, 0, true);
    return 0;
  }
  if (mode == 3) {
    const int parag = std::max(0, edit->GetInt() - 1);
    if (parag < SourceCount()) GotoParagraph(parag, 0, false);
  }
  return 0;
}
