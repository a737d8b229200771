// The selection: the text between an anchor and the caret while the left
// button drags or Shift is held with a caret key; a double click selects a
// word and a second one within a second the line; the owner can select
// everything, read the ends, copy the text to the clipboard and read the word
// at the caret.
#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/textview/cclnslot.h"
#include "lib/views/ccview.h"

namespace {

const int kEnglish = CCVState::LANGUAGE_ENGLISH;

// The copy reads at most this much text; its work buffers leave room for
// what the conversions add to it.
const int kCopyBudget = 20000;
const int kCopyBufferSize = 80000;
// Screen code with markup to the library's plain text, and the library's
// code to Windows-1256, which the clipboard helper takes.
const int kMarkupToPlain = 76;
const int kLibraryToArabicCodePage = 38;

const int kWordLimit = 39;
const DWORD kLineSelectMs = 1000;

bool IsBlank(const CCLineSlot& slot) { return slot.ch == ' '; }

}  // namespace

void CCView::ExtendSelection(const CCVPos& prev) {
  if (!bSelectionOn) return;
  const CCVPos c(ocCaret);
  if (!bAnchored) {
    // A new selection between the caret's old and new places.
    if (c > prev) {
      ocSelStart = prev;
      ocSelEnd = c;
    } else {
      ocSelStart = c;
      ocSelEnd = ocSelStart.IsSame(prev) ? c : prev;
    }
    bAnchored = 1;
  } else {
    // The end that stood where the caret was follows it.
    const bool empty = ocSelStart.IsSame(ocSelEnd);
    if (c > prev) {
      if (ocSelEnd.IsSame(prev) || empty)
        ocSelEnd = c;
      else if (ocSelStart.IsSame(prev))
        ocSelStart = c;
    } else {
      if (ocSelStart.IsSame(prev) || empty)
        ocSelStart = c;
      else if (ocSelEnd.IsSame(prev))
        ocSelEnd = c;
    }
  }
  if (ocSelStart > ocSelEnd) std::swap(ocSelStart, ocSelEnd);
}

int CCView::GetSelParagraphs(int& nStart, int& nEnd) const {
  if (!ocSelStart.IsValid() || ocSelStart.IsSame(ocSelEnd)) return 0;
  nStart = ocSelStart.nParagNo;
  nEnd = ocSelEnd.nParagNo;
  return 1;
}

bool CCView::GetSelection(int& nStartParag, int& nStartChar, int& nEndParag, int& nEndChar) const {
  if (!ocSelStart.IsValid() || ocSelStart.IsSame(ocSelEnd)) return false;
  nStartParag = ocSelStart.nParagNo;
  nStartChar = ocSelStart.nAbsChNo;
  nEndParag = ocSelEnd.nParagNo;
  nEndChar = ocSelEnd.nAbsChNo;
  return true;
}

void CCView::SelectAll(bool bSelect) {
  if (!bSelect || SourceCount() == 0) {
    ocSelStart.Reset();
    ocSelEnd.Reset();
    if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
    return;
  }
  CCLineInfo top;
  const bool bHadLines = GetTopLine(top);
  const CCViewCaret caret = ocCaret;

  CCVPos start(0, 0, 0, 0);
  LoadLines(1, CCLineInfo(0, 0));
  const int first = ocData.FindLine(0, 0);
  if (first >= 0) start.nParagAddr = ocData.GetLine(first).pSlots[0].nTextOffset;

  const int last = SourceCount() - 1;
  LoadLines(1, CCLineInfo(last, -1));
  if (inLastLine >= 0) CaretToLine(inLastLine);
  CaretToLineEnd();
  CCVPos end(ocCaret);
  const int k = ocData.FindLine(ocCaret);
  if (k >= 0 && end.nChNo >= 0 && end.nChNo <= ocData.GetLine(k).nSlotCount)
    end.nParagAddr = ocData.GetLine(k).pSlots[end.nChNo].nTextOffset;

  RestoreTopLine(bHadLines, top);
  ocCaret = caret;
  PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
  ocSelStart = start;
  ocSelEnd = end;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

bool CCView::SelectBetweenCarets() {
  if (!bSelectionOn || !ocPrevCaret.IsValid() || !ocCaret.IsValid() || ocPrevCaret.IsSame(ocCaret)) return false;
  const CCVPos prev(ocPrevCaret), caret(ocCaret);
  ocSelStart = std::min(prev, caret);
  ocSelEnd = std::max(prev, caret);
  bAnchored = 0;
  RedrawSelection(true);
  return true;
}

void CCView::CopySelection() {
  if (!ocSelStart.IsValid() || ocSelStart.IsSame(ocSelEnd) || !SelectionToParag()) return;
  std::vector<char> out(kCopyBufferSize), chunk(kCopyBufferSize), plain(kCopyBufferSize);
  const bool english = ocState.GetBaseLanguage() == kEnglish;
  int written = 0;
  int budget = kCopyBudget;
  // Every write is measured against what is left of the budget before it
  // is made, so the copy never outgrows its buffers, whatever the
  // conversion makes of the text.
  auto append = [&](const char* text, int length) {
    const int taken = std::min(length, budget);
    memcpy(out.data() + written, text, (size_t)taken);
    written += taken;
    budget -= taken;
    return taken == length;
  };
  while (budget > 0) {
    const int n = GetSelectionText(chunk.data(), budget, true, false, !english);
    if (n <= 0) break;
    const char* text = chunk.data();
    int length = n;
    if (!english) {
      length = g_Convert.Convert(chunk.data(), plain.data(), (int)plain.size(), kMarkupToPlain, 0, 0, 0);
      if (length < 0) break;  // reported by the converter
      text = plain.data();
    }
    if (!append(text, length) || !append("\r\n", 2)) break;
  }
  // The last line break goes; a copy too short to hold one keeps what it has.
  if (written >= 2) written -= 2;
  out[written] = 0;
  if (g_Convert.Convert(out.data(), chunk.data(), (int)chunk.size(), kLibraryToArabicCodePage, 1, 0, 0) < 0) return;
  CopyTextToClipboard(this, chunk.data());
}

CCViewCaret CCView::GetMotionTarget(int nKind) {
  const CCViewCaret remembered = ocCaret;
  const int k = ocData.FindLine(ocCaret);
  if (k < 0) return ocCaret;
  const CCLineInfo rememberedTop =
      inFirstLine >= 0 && inFirstLine < ocData.GetLineCount() ? ocData.GetLine(inFirstLine) : CCLineInfo(-1, -1);
  const bool english = IsEnglishParagraph(ocCaret);
  const CCLineInfo& line = ocData.GetLine(k);
  const int n = line.nSlotCount;
  const int c = ocCaret.nChNo;
  switch (nKind) {
    case 0:  // the start of the caret's word: the backward word move
      if ((c > 0 && c <= n && !IsBlank(line.pSlots[c - 1])) || c >= n) {
        if (english)
          WordLeft();
        else
          WordRight();
      }
      break;
    case 1:  // the end of the caret's word, without a blank that follows it
      if (c >= 0 && c < n && !IsBlank(line.pSlots[c])) {
        if (english)
          WordRight();
        else
          WordLeft();
        const int now = ocData.FindLine(ocCaret);
        if (now >= 0 && ocCaret.nChNo > 0 && IsBlank(ocData.GetLine(now).pSlots[ocCaret.nChNo - 1])) {
          if (ocCaret.nChNo < ocData.GetLine(now).nSlotCount) {
            if (english)
              CaretLeft();
            else
              CaretRight();
          } else {
            // At the line end the caret stays; only its number leaves the
            // blank out.
            --ocCaret.nAbsChNo;
          }
        }
      }
      break;
    case 2:
      CaretToLineStart();
      break;
    case 3:
      CaretToLineEnd();
      break;
    default:
      break;
  }
  const CCViewCaret target = ocCaret;
  // A move into another line may have scrolled the window: it shows again
  // what it showed.
  if (rememberedTop.nParagNo >= 0 && inFirstLine >= 0 && inFirstLine < ocData.GetLineCount()) {
    const CCLineInfo& top = ocData.GetLine(inFirstLine);
    if (top.nParagNo != rememberedTop.nParagNo || top.nLineNo != rememberedTop.nLineNo)
      LoadLines(0, CCLineInfo(rememberedTop.nParagNo, rememberedTop.nLineNo));
  }
  ocCaret = remembered;
  PlaceCaret(PLACE_PIXELS_ONLY, CPoint(0, 0));
  return target;
}

char* CCView::GetWordAtCaret(bool bDiacritics, bool bMarkup) {
  szWord[0] = 0;
  if (SourceCount() == 0) return szWord;
  const CCViewCaret end = GetMotionTarget(1);
  const CCViewCaret start = GetMotionTarget(0);
  const int n = GetParagraphText(ocCaret.nParagNo, szWord, kWordLimit, start, end, bDiacritics, false, bMarkup);
  // The reader ends its text with a line break, which the word leaves out.
  if (n >= 2 && n <= kWordLimit)
    szWord[n - 2] = 0;
  else
    szWord[0] = 0;
  return szWord;
}

void CCView::SelectOnDoubleClick() {
  if (!ocState.GetDoubleClickSelect() || !bSelectionOn || SourceCount() == 0) return;
  const DWORD now = ::GetTickCount();
  if (dwLastDblClk != 0 && now - dwLastDblClk < kLineSelectMs) {
    ocSelStart = GetMotionTarget(2);
    ocSelEnd = GetMotionTarget(3);
  } else {
    ocSelStart = GetMotionTarget(0);
    ocSelEnd = GetMotionTarget(1);
  }
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  dwLastDblClk = now;
}
