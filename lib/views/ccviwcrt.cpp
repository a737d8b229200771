// The caret's place and the scroll position, as far as laying out, attaching
// and replacing the source need them: placing the caret on a kept line,
// going to a paragraph, laying the window out again from its first line.
#include <algorithm>

#include "lib/controls/ccsprscr.h"
#include "lib/textview/ccparag.h"
#include "lib/views/ccview.h"

namespace {

// Caret placement modes.
enum {
  PLACE_LINE_END = 0,
  PLACE_LINE_START = 1,
  PLACE_NEXT = 2,
  PLACE_PREVIOUS = 3,
  PLACE_FIRST_VISIBLE = 4,
  PLACE_AT_X = 5,
};

const int kEnglish = CCVState::LANGUAGE_ENGLISH;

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
  PlaceCaret(6, CPoint(0, 0));
  if (GetSafeHwnd() != nullptr) Invalidate(bErase);
}

bool CCView::GotoParagraph(int nParag, int nLine, bool bAlways) {
  const int count = SourceCount();
  if (count == 0) return false;
  if (nParag < 0 || nParag >= count) {
    if (nParag > 0) {
      REPORT_ERROR("Paragraph Error : Paragraph number is out of range\nParagraph number : %d", nParag);
      ASSERT(!"ccview: paragraph out of range");
    }
    return false;
  }
  const int k = ocData.FindLine(nParag, nLine);
  const CCViewCaret old = ocCaret;
  const int oldWord = ocData.GetWordIndex(old);
  if (!bAlways && k >= 0 && k >= inFirstLine && k <= inLastLine) {
    ocCaret.nParagNo = nParag;
    ocCaret.nLineNo = nLine;
    ocCaret.nChNo = 0;
    PlaceCaret(6, CPoint(0, 0));
    if (ocCaret.nParagNo != old.nParagNo) {
      if (ocState.GetMarkCurrentParagraph() && GetSafeHwnd() != nullptr) Invalidate(FALSE);
      Inform(veContentShown);
    }
    if (ocData.GetWordIndex(ocCaret) != oldWord) Inform(veWordChanged);
    return true;
  }
  SetScrollPos(nParag, 1, 1);
  LoadLines(0, CCLineInfo(nParag, nLine));
  PlaceCaret(4, CPoint(0, 0));
  Inform(veContentShown);
  Inform(veWordChanged);
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  return true;
}

void CCView::ResolveLineChar(CCViewCaret& pos) {
  if (pos.nParagNo < 0 || pos.nParagNo >= SourceCount()) return;
  ResolveWithParagraph(pos, &CCVDataManager::AbsToLineChar);
}
