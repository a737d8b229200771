// Drawing: the kept lines are walked token by token again, as the layout
// walked them, and every character is drawn with TextOut at its slot. A
// right-to-left glyph stands at the far (left) boundary of its cell, so its
// justification space lies between the cell's left edge and the glyph.
#include <algorithm>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccrgn.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccwinutl.h"
#include "lib/textview/ccparag.h"
#include "lib/views/cctrnstn.h"
#include "lib/views/ccfmtcod.h"
#include "lib/views/ccview.h"

namespace {

const int kEnglish = CCVState::LANGUAGE_ENGLISH;

// Which text colour is selected into the DC.
enum { MODE_NONE = 0, MODE_TEXT = 1, MODE_MARK = 3, MODE_LINK = 4, MODE_SELECTED = 6 };

// This is a range test, so it holds as long as the colour codes stay numbered together, with
// TEXT_COLOR lowest and BACK_COLOR highest.
bool IsColorGroup(int code) { return code >= CCFormatCode::TEXT_COLOR && code <= CCFormatCode::BACK_COLOR; }

// The palette entries a colour token sets, as the format state numbers them.
int ColorKindOf(int code) {
  switch (code) {
    case CCFormatCode::TEXT_COLOR:
      return 1;
    case CCFormatCode::BACK_COLOR:
      return 2;
    case CCFormatCode::MARK_COLOR:
      return 3;
    case CCFormatCode::LINK_COLOR:
      return 4;
    default:
      return 5;
  }
}

// The index is not checked, so callers must pass one of the CCPaletteRow entries.
COLORREF Palette(const CCVState& state, int index) { return state.GetPalette()[index]; }

}  // namespace

void CCView::OnPaint() {
  // The view's own area is the frame and the margins, drawn when it is
  // erased; the text window paints the text. Whatever made the view paint
  // made the text stale too.
  if (ocTextWnd.GetSafeHwnd() != nullptr) ocTextWnd.Invalidate(FALSE);
  // The base handler validates the view's own update region. Without it Windows would keep sending
  // WM_PAINT.
  CWnd::OnPaint();
}

void CCView::PaintTextWindow() {
  // The paint DC is needed even when the transition does the drawing, because constructing it
  // validates the text window. Otherwise the same paint message would come back without end.
  CPaintDC dc(&ocTextWnd);
  if (!bTransition || SourceCount() == 0) {
    DrawText(&dc);
    return;
  }
  // The text is drawn into the transition's picture, which then replaces
  // what the window shows now.
  CRect client(0, 0, 0, 0);
  ocTextWnd.GetClientRect(&client);
  CCTransition transition(client.Width(), client.Height());
  CDC* picture = transition.Begin(&ocTextWnd);
  // Without a picture to draw into, the text is painted straight to the window and the transition
  // is skipped.
  if (picture == nullptr) {
    DrawText(&dc);
    return;
  }
  DrawText(picture);
  transition.RunRandom(TRANSITION_MS, TRANSITION_STRIPS);
}

// Draws the whole text window onto pTarget. pDC is set just for the length of this call, and the
// helpers below draw through it. nLineTop is the running y: visible lines and paragraph gaps move
// it down, and whatever is left under it at the end is filled as plain background.
void CCView::DrawText(CDC* pTarget) {
  pDC = pTarget;
  const CSize view = ocState.GetViewSize();
  if (SourceCount() == 0) {
    FillBackground(CRect(0, 0, view.cx, view.cy), false, ocState);
    pDC = nullptr;
    return;
  }
  // Each cell's background is filled before its glyph, so TextOut must leave the background alone.
  // An opaque text mode would paint boxes over neighbouring glyphs and the back picture.
  pDC->SetBkMode(TRANSPARENT);
  // Figures and sensitive rectangles are collected anew by each drawing. Left in place, the old
  // ones would pile up and HitTest would answer for places where nothing stands any more.
  ocFigureInfo.RemoveAll();
  ocData.ClearRectSenses();
  if (bHasFocus) ocTextWnd.HideCaret();
  nLineTop = 0;
  const int space = ocState.GetParagraphSpace();
  for (int i = 0; i < ocData.GetParagInfoCount(); ++i) {
    ocParagInfo = ocData.GetParagInfo(i);
    pstrParagText = pParagraph->GetParagraph(ocParagInfo.nParagNo);
    // A paragraph without text is drawn as an empty one, so the token reader has a valid string to
    // walk.
    if (pstrParagText == nullptr) pstrParagText = "";
    ocFSM.SetText(pstrParagText);
    DrawParagraph();
    // Paragraphs wholly above the window take no room on it.
    const int last = ocData.FindParagLine(ocParagInfo.nParagNo, false);
    if (space > 0 && i < ocData.GetLineCount() - 1 && last >= inFirstLine && nLineTop < view.cy) {
      FillBackground(CRect(0, nLineTop, view.cx, nLineTop + space), IsCurrentParagraph(true), ocState);
      nLineTop += space;
    }
  }
  if (nLineTop < view.cy) FillBackground(CRect(0, nLineTop, view.cx, view.cy), false, ocState);
  // Figures go last because the background fills of later cells and lines would otherwise cover
  // them.
  DrawFigures();
  if (bHasFocus && bCaretOn) ocTextWnd.ShowCaret();
  pDC = nullptr;
}

// Applies the settings that lead the paragraph, then draws its lines. The state is built from
// ocState for this paragraph alone, so its settings do not reach the next one. The loop also ends
// on an empty paragraph, since the end of the text comes as a text token (CHAR with p1 0).
void CCView::DrawParagraph() {
  CCVState state(&ocInfo, ocState);
  for (;;) {
    ocFSM.ReadToken(osToken);
    if (osToken.nGroup == CCFSM::GROUP_TEXT) break;
    ApplyFormatToken(state, true, 1);
  }
  // The token that ended the loop belongs to the first line, so DrawLine must read it again.
  ocFSM.PutBack();
  DrawParagraphLines(ocParagInfo.nParagNo, state);
}

// Selects the state's current font into the DC. m_hOldFont keeps the first font displaced, not the
// later ones, so that DrawParagraphLines can put the DC's own font back at the end. A state
// without a font leaves the selection as it is.
void CCView::SelectCurrentFont(CCVState& state) {
  if (pDC == nullptr) return;
  const CCFontInfo& font = state.GetCurrentFont();
  if (font.pFont == nullptr) return;
  HGDIOBJ old = ::SelectObject(pDC->GetSafeHdc(), static_cast<HFONT>(*font.pFont));
  if (m_hOldFont == nullptr) m_hOldFont = old;
}

// TextOut places the top of the glyph, so the font size is taken off to keep fonts of different
// sizes on one baseline. With nLineTop 40, ascent 30 and nScrollY 0, size 24 gives 46 and size 16
// gives 54, and both reach down to 70. It must run again after each change of font or line.
void CCView::RecomputePenY(CCVState& state) {
  nPenY = nLineTop + ocLineInfo.nAscent + nScrollY - state.GetCurrentFont().nSize;
}

// Walks the kept lines of one paragraph in order, with one state and one token position carried
// from line to line. The pen and font selected here are taken out of the DC again before
// returning.
void CCView::DrawParagraphLines(int nParag, CCVState& state) {
  CPen linePen;
  HGDIOBJ oldPen = nullptr;
  if (state.GetUnderline()) {
    const CCPenInfo& pen = state.GetUnderlinePen();
    if (linePen.CreatePen(pen.nStyle, pen.nWidth, pen.clrColor)) {
      pLinePen = &linePen;
      oldPen = ::SelectObject(pDC->GetSafeHdc(), static_cast<HPEN>(linePen));
    }
  }
  const int viewWidth = state.GetViewSize().cx;
  // Slot positions are distances from this origin: added to it in an English paragraph, subtracted
  // in a right-to-left one. With a view 400 wide and a right margin of 10 the origin is 390, and a
  // slot at 25 lies at x 365.
  nOriginX = state.GetBaseLanguage() == kEnglish ? state.GetLeftMargin() : viewWidth - state.GetRightMargin();
  // Forces the first character to set its text colour, since the DC may still hold the colour of
  // the previous paragraph.
  nColorMode = MODE_NONE;
  m_hOldFont = nullptr;
  state.ActivateFont();
  SelectCurrentFont(state);
  inPoemHalf = 0;

  const int lines = std::min(inLastLine + 1, ocData.GetLineCount());
  for (int i = 0; i < lines; ++i) {
    if (ocData.GetLine(i).nParagNo != nParag) continue;
    ocLineInfo = ocData.GetLine(i);
    const bool bVisible = i >= inFirstLine;
    // Lines above the window are walked too, without painting. Their tokens open and close groups
    // and move the reader to where the first visible line begins.
    DrawLine(state, bVisible);
    if (bVisible) nLineTop += ocLineInfo.nHeight;
  }

  // The pen must leave the DC before linePen is destroyed at the end of this method, because GDI
  // does not properly delete an object that is still selected.
  if (oldPen != nullptr) ::SelectObject(pDC->GetSafeHdc(), oldPen);
  pLinePen = nullptr;
  if (m_hOldFont != nullptr) ::SelectObject(pDC->GetSafeHdc(), m_hOldFont);
  m_hOldFont = nullptr;
  // Groups the paragraph left open end here. FillBackground also looks through this stack, so
  // leftovers would change the next paragraph's background.
  ocStack.RemoveAll();
}

// Reads the tokens of one line and draws them at the slots the layout made. inChar is the slot
// index and must advance just as the layout did, or the following characters land in the wrong
// cells. nCellX is the edge up to which the line's background has been painted.
void CCView::DrawLine(CCVState& state, bool bVisible) {
  const CCLineSlot* slots = ocLineInfo.pSlots;
  const int count = ocLineInfo.nSlotCount;
  const int viewWidth = state.GetViewSize().cx;
  const bool bEnglish = state.GetBaseLanguage() == kEnglish;

  nLineShift = 0;
  if (pRegion != nullptr) {
    int x1 = 0, x2 = 0;
    pRegion->GetLineExtent(nLineTop - ocLineInfo.nHeight / 2 + state.GetTopBorder(), &x1, &x2);
    // The shift moves the line inside the region. In a right-to-left line with view width 400, x2
    // 350 and a first slot at 10 it is 400 - 350 - 10 = 40, and it is held at 0 or above. nCellX
    // below starts unshifted, so the first cell's background covers the shifted gap as well.
    nLineShift = bEnglish ? x1 : std::max(0, viewWidth - x2 - slots[0].nX);
  }

  nPenX = nOriginX;
  RecomputePenY(state);
  const CCFontInfo& font = state.GetCurrentFont();
  const int lineBottom = nLineTop + ocLineInfo.nHeight;
  if (bEnglish) {
    nCellX = nOriginX + slots[0].nX + font.nOverhangB;
    if (bVisible) FillBackground(CRect(0, nLineTop, nCellX, lineBottom), IsCurrentParagraph(true), state);
    // A link still open from the line before starts afresh at this line's edge, so each line gets
    // its own rectangle.
    if (state.GetAltFont()) m_ptLinkStart = CPoint(nCellX, nLineTop);
  } else {
    nCellX = nOriginX - slots[0].nX - font.nOverhangA;
    if (bVisible) FillBackground(CRect(nCellX, nLineTop, viewWidth, lineBottom), IsCurrentParagraph(true), state);
    if (state.GetAltFont()) m_ptLinkStart = CPoint(nPenX, lineBottom);
  }

  CCVPos start(ocLineInfo.nParagNo, ocLineInfo.nLineNo, 0);
  ocData.LineCharToAbs(start);
  // The absolute number of the line's first character. DrawChar adds the slot index to it, so a
  // base of 120 and slot 3 give 123. A negative result counts as 0.
  nLineCharBase = std::max(0, start.nAbsChNo);
  int inChar = 0;

  // nEndOffset is counted from the start of the paragraph's text, not of the line. The reader
  // keeps its position, so the next line goes on where this one stops.
  while (ocFSM.GetPos() - pstrParagText < ocLineInfo.nEndOffset) {
    ocFSM.ReadToken(osToken);
    osCurState.nCode = osToken.nCode;
    if (osToken.nGroup == CCFSM::GROUP_SETTING) {
      ApplyFormatToken(state, true, 2);
      // Passes the token on to the state. A new language or font can change the glyph height, so
      // the pen's y is worked out again for those two.
      if (osToken.nCode == CCFormatCode::LANGUAGE || osToken.nCode == CCFormatCode::FONT) RecomputePenY(state);
      continue;
    }
    if (osToken.nGroup != CCFSM::GROUP_TEXT) continue;
    if (osToken.nCode == CCFormatCode::CHAR && osToken.p1 == 0) break;  // the text's end: nothing lies behind it
    // When the next slot is flagged AFTER_FIGURE, the current slot holds no character, so it is
    // passed over.
    if (inChar + 1 <= count && (slots[inChar + 1].nFlags & CCLineSlot::AFTER_FIGURE)) ++inChar;

    switch (osToken.nCode) {
      case CCFormatCode::CHAR:
        DrawChar(state, bVisible, inChar);
        break;
      case CCFormatCode::GROUP_LEFT:
      case CCFormatCode::GROUP_CENTRE:
      case CCFormatCode::GROUP_RIGHT:
      case CCFormatCode::GROUP_JUSTIFY:
        // The alignment in force travels in the pushed record, and CloseDrawGroup puts it back
        // from there. Nested groups thus unwind in order.
        osCurState.nSavedAlign = state.GetAlign();
        ocStack.Push(osCurState);
        state.SetAlign(CCFormatCode::AlignOfGroup(osToken.nCode));
        break;
      case CCFormatCode::END_GROUP:
        CloseDrawGroup(state, bVisible);
        break;
      case CCFormatCode::REPEAT:
      case CCFormatCode::LEADER: {
        int times = osToken.p2;
        if (osToken.nCode == CCFormatCode::LEADER) {
          int distance = osToken.p2;
          // With absolute positions p2 is measured from the line's start, so the part already used
          // is taken off. A p2 of 100 at a slot with nX 30 leaves 70, and a 7 pixel character then
          // fits 10 times. A distance below 1 draws nothing.
          if (state.GetAbsolutePositions()) distance -= slots[std::min(inChar, count)].nX;
          const int advance = state.GetCurrentFont().CharWidth((BYTE)osToken.p1);
          times = (distance >= 1 && advance > 0) ? distance / advance : 0;
        }
        // Never more than the line has slots left: the rest were not laid out.
        times = std::min(times, count - inChar + 1);
        // No token is read inside the loop, so DrawChar repeats the character in osToken.p1. It
        // also moves inChar on by itself.
        for (int k = 0; k < times; ++k) DrawChar(state, bVisible, inChar);
        break;
      }
      case CCFormatCode::JUMP:
        // A jump takes a slot but draws nothing. nCellX stays put, so the next cell's background,
        // or the fill at the line's end, covers the gap.
        ++inChar;
        break;
      case CCFormatCode::LINK:
        // The order matters: the alternate font is switched on, activated and selected before the
        // pen's y is computed from it.
        state.SetAltFont(1);
        ocStack.Push(osCurState);
        state.ActivateFont();
        SelectCurrentFont(state);
        RecomputePenY(state);
        m_ptLinkStart = bEnglish ? CPoint(nCellX, nLineTop) : CPoint(nPenX, lineBottom);
        // A high word from 0x8000 up makes the value negative (an external
        // link), which the arithmetic must reach without overflowing.
        nLinkId = (int)(((DWORD)osToken.p2 << 16) | ((DWORD)osToken.p1 & 0xFFFF));
        nColorMode = MODE_NONE;
        break;
      case CCFormatCode::FONT_COLOR:
        if (state.SelectFontColor(osToken.p1, osCurState)) {
          ocStack.Push(osCurState);
          state.ActivateFont();
          SelectCurrentFont(state);
          RecomputePenY(state);
          nColorMode = MODE_NONE;
        }
        break;
      case CCFormatCode::TEXT_COLOR:
      case CCFormatCode::MARK_COLOR:
      case CCFormatCode::LINK_COLOR:
      case CCFormatCode::FIGURE_COLOR:
      case CCFormatCode::BACK_COLOR:
        state.SetColor(osToken.p1, osToken.p2, osToken.p3, ColorKindOf(osToken.nCode), osCurState);
        if (osToken.nCode == CCFormatCode::TEXT_COLOR && nColorMode == MODE_TEXT) nColorMode = MODE_NONE;
        // The record goes to SetColor first and on the stack afterwards, so that CloseDrawGroup
        // hands RestorePalette the record as SetColor left it.
        ocStack.Push(osCurState);
        break;
      case CCFormatCode::PALETTE:
        if (state.SelectPalette(osToken.p1, osCurState)) {
          ocStack.Push(osCurState);
          nColorMode = MODE_NONE;
        }
        break;
      case CCFormatCode::FONT_GROUP:
        if (state.SelectFontGroup(osToken.p1, osCurState)) {
          ocStack.Push(osCurState);
          state.ActivateFont();
          SelectCurrentFont(state);
          RecomputePenY(state);
        }
        break;
      case CCFormatCode::FRAME:
      case CCFormatCode::CIRCLE:
      case CCFormatCode::LINE:
      case CCFormatCode::AREA:
      case CCFormatCode::FILL:
      case CCFormatCode::BITMAP:
      case CCFormatCode::ICON:
        // Figures are just noted here and painted by DrawFigures after the text. Lines above the
        // window contribute none.
        if (bVisible)
          AddFigureInfo(CPoint(nOriginX, GetParagraphTop(ocLineInfo.nParagNo)), CPoint(nPenX, nPenY), state);
        break;
      case CCFormatCode::POEM:
        inPoemHalf = 0;
        osCurState.nSavedAlign = state.GetAlign();
        ocStack.Push(osCurState);
        state.SetAlign(CCVState::ALIGN_JUSTIFY);
        break;
      case CCFormatCode::HALF_VERSE:
        // The first, third and fifth half-verse marks take a slot, the second and fourth do not.
        // The count runs on over line ends until the next POEM token or paragraph.
        if (inPoemHalf % 2 == 0) ++inChar;
        ++inPoemHalf;
        break;
      default:
        break;
    }
  }

  if (bVisible) {
    if (bEnglish)
      FillBackground(CRect(nCellX, nLineTop, viewWidth, lineBottom), IsCurrentParagraph(true), state);
    else
      FillBackground(CRect(0, nLineTop, nCellX, lineBottom), IsCurrentParagraph(true), state);
    // A link that runs past the line's end gets a rectangle for the part on this line. The next
    // line adds another with the same nLinkId.
    if (state.GetAltFont()) AddLinkRect();
  }
}

// Makes the stretch from the link's start to the last drawn position sensitive. An English link
// ends at nCellX, a right-to-left one at nPenX, so both must still hold the last character's
// values when this is called.
void CCView::AddLinkRect() {
  const int lineBottom = nLineTop + ocLineInfo.nHeight;
  CRect rect = ocParagInfo.nLanguage == kEnglish ? CRect(m_ptLinkStart.x, nLineTop, nCellX, lineBottom)
                                                 : CRect(nPenX, nLineTop, m_ptLinkStart.x, lineBottom);
  rect.NormalizeRect();
  ocData.AddRectSense(CCRectSense(CCRectSense::KIND_LINK, rect.left, rect.top, rect.right, rect.bottom, nLinkId));
}

// Undoes the innermost open group, and the popped code tells which kind it was. A closing token
// with no open group is ignored. Branches that change the font must activate and select it and
// recompute the pen's y; those that change colours reset nColorMode so that the next character
// sets its colour again.
void CCView::CloseDrawGroup(CCVState& state, bool bVisible) {
  if (ocStack.IsEmpty()) return;
  const CCCurState popped = ocStack.Pop();
  const int code = popped.nCode;
  if (CCFormatCode::IsAlignGroup(code) || code == CCFormatCode::POEM) {
    state.SetAlign(popped.nSavedAlign);
  } else if (code == CCFormatCode::FONT_COLOR) {
    state.RestoreGroup(popped);
    state.ActivateFont();
    SelectCurrentFont(state);
    RecomputePenY(state);
    nColorMode = MODE_NONE;
  } else if (code == CCFormatCode::FONT_GROUP) {
    state.RestoreFonts(popped);
    state.ActivateFont();
    SelectCurrentFont(state);
    RecomputePenY(state);
  } else if (code == CCFormatCode::PALETTE || IsColorGroup(code)) {
    state.RestorePalette(popped);
    nColorMode = MODE_NONE;
  } else if (code == CCFormatCode::LINK) {
    state.SetAltFont(0);
    state.ActivateFont();
    SelectCurrentFont(state);
    RecomputePenY(state);
    if (bVisible) AddLinkRect();
    nColorMode = MODE_NONE;
  }
}

// Draws one character of the current token and moves inChar on if the character has a width. A
// zero-width mark takes no slot: it is drawn over the last letter at the pen position that letter
// left behind.
void CCView::DrawChar(CCVState& state, bool bVisible, int& inChar) {
  const BYTE c = static_cast<BYTE>(osToken.p1 & 0xFF);
  osCurFont = state.GetCurrentFont();
  const int runLanguage = state.GetRunLanguage();
  const bool bZero = pFontManager != nullptr && pFontManager->IsZeroWidthChar(c, osCurFont.nFontNumber, runLanguage);
  const int count = ocLineInfo.nSlotCount;
  if (c == 0) return;
  // A zero-width mark belongs to the letter before it. With inChar 5 it is tested against the
  // selection at slot 4, so it is coloured with its letter.
  const int k = bZero ? std::max(0, inChar - 1) : inChar;
  // Characters for which the layout made no slot are passed over without drawing.
  if (k >= count) {
    if (!bZero) ++inChar;
    return;
  }

  const CCVPos pos(ocLineInfo.nParagNo, ocLineInfo.nLineNo, k, nLineCharBase + k);
  const bool bSelected = CCVDataManager::IsInRange(pos, ocSelStart, ocSelEnd) != FALSE;
  bool bHighlighted = false;
  bool bMarkA = false;
  // An id of 0 means no mark here, and DrawCellBackground draws nothing for it.
  int nMarkB = 0, nMarkC = 0;
  const CCLineSlot& slot = ocLineInfo.pSlots[k];
  if (!bZero) {
    COLORREF color = 0;
    bHighlighted = ocData.GetHighlightColorAt(pos, color) != FALSE;
    if (bHighlighted) osHilit.clrColor = color;
    bMarkA = (slot.nFlags & CCLineSlot::MARK_A) != 0;
    if (slot.nFlags & CCLineSlot::MARK_B) {
      const int found = ocData.FindMarkB(pos);
      if (found >= 0) nMarkB = ocData.GetMarksB()[found].nId;
    }
    if (slot.nFlags & CCLineSlot::MARK_C) {
      const int found = ocData.FindMarkC(pos);
      if (found >= 0) nMarkC = ocData.GetMarksC()[found].nId;
    }
  }

  SelectColors(state, bZero, bSelected);
  if (bZero) {
    // A mark after a blank has no letter: the layout dropped it too.
    if (bVisible && !(chLastBase == ' ' && runLanguage != kEnglish)) DrawErabMark(state);
    return;
  }

  // DrawErabMark places the next mark by this letter and its font, so both are noted before any
  // early return below.
  chLastBase = c;
  nLastBaseFont = osCurFont.nFontNumber;
  int nNextX = 0;
  // An invisible line skips GetCellX, and a true result from it means the glyph would lie beyond
  // the margin. nCellX then stays where it is, so the fill at the line's end covers that space.
  if (!bVisible || GetCellX(state, inChar, nNextX)) {
    ++inChar;
    return;
  }
  DrawCellBackground(state, bSelected, bHighlighted, bMarkA, nMarkB, nMarkC, nNextX);
  DrawGlyph(state, inChar);
  // Moved on after the background is drawn, because DrawCellBackground still needs the old edge as
  // the near side of the cell.
  nCellX = nNextX;
  ++inChar;
}

// Sets nPenX for the glyph and nNextX for the cell's far edge, and returns true when the glyph
// falls outside the margin. It reads the slot after inChar, so the slot array needs an entry
// behind the last character.
bool CCView::GetCellX(CCVState& state, int inChar, int& nNextX) {
  const CCLineSlot* slots = ocLineInfo.pSlots;
  if (state.GetBaseLanguage() == kEnglish) {
    nPenX = slots[inChar].nX + nOriginX + nLineShift - osCurFont.nOverhangA;
    if (nPenX > state.GetViewSize().cx - state.GetRightMargin()) return true;
    nNextX = slots[inChar + 1].nX + nOriginX + osCurFont.nOverhangB + nLineShift;
    return false;
  }
  nNextX = nOriginX - slots[inChar + 1].nX - osCurFont.nOverhangA - nLineShift;
  // In a right-to-left cell the extra space lies left of the glyph. With origin 390, next slot at
  // 62, overhang 2, no shift and nExtra 4, the cell ends at 326 and the glyph stands at 330.
  nPenX = nNextX + std::max<int>(0, slots[inChar].nExtra);
  // A mark picture before the next character stands at the far end of
  // this cell.
  const BYTE next = slots[inChar + 1].nFlags;
  if ((next & CCLineSlot::MARK_A) && pMarkPictureA != nullptr)
    nPenX += pMarkPictureA->GetWidth();
  else if ((next & CCLineSlot::MARK_B) && pMarkPictureB != nullptr)
    nPenX += pMarkPictureB->GetWidth();
  else if ((next & CCLineSlot::MARK_C) && pMarkPictureC != nullptr)
    nPenX += pMarkPictureC->GetWidth();
  return nPenX + osCurFont.nOverhangA < state.GetLeftMargin();
}

// Paints what lies behind the glyph. Selection wins over highlight and highlight over the plain
// background; then come the rule at the baseline and the mark pictures, which the fill would
// otherwise wipe out.
void CCView::DrawCellBackground(CCVState& state, bool bSelected, bool bHighlighted, bool bMarkA, int nMarkB, int nMarkC,
                                int nNextX) {
  const bool bEnglish = state.GetBaseLanguage() == kEnglish;
  const int bottom = nLineTop + ocLineInfo.nHeight;
  CRect cell = bEnglish ? CRect(nCellX, nLineTop, nNextX, bottom) : CRect(nNextX, nLineTop, nCellX, bottom);
  cell.NormalizeRect();
  if (bSelected)
    pDC->FillSolidRect(&cell, Palette(state, CCPaletteRow::SELECTION_BACKGROUND));
  else if (bHighlighted)
    pDC->FillSolidRect(&cell, osHilit.clrColor);
  else
    FillBackground(cell, IsCurrentParagraph(true), state);
  if (state.GetUnderline() && pLinePen != nullptr) {
    const int y = nLineTop + ocLineInfo.nAscent;
    ::MoveToEx(pDC->GetSafeHdc(), cell.left, y, nullptr);
    ::LineTo(pDC->GetSafeHdc(), cell.right, y);
  }
  const int language = state.GetBaseLanguage();
  // The B picture starts where the A picture ended, so the two stand side by side. Without an A
  // picture afterA is still nCellX and B stands at the cell's edge.
  int afterA = nCellX;
  if (bMarkA) DrawMarkPicture(nCellX, nLineTop, language, afterA);
  if (nMarkB != 0) {
    int afterB = afterA;
    DrawMarkPictureB(afterA, nLineTop, nMarkB, language, afterB);
  }
  if (nMarkC != 0) DrawMarkPictureC(nCellX, nLineTop, nMarkC, language);
}

void CCView::DrawGlyph(CCVState& state, int inChar) {
  const char ch = static_cast<char>(osToken.p1 & 0xFF);
  pDC->TextOut(nPenX, nPenY, &ch, 1);
  // The strokes are drawn just in justified right-to-left text; English justification leaves its
  // spaces blank.
  if (state.GetAlign() != CCVState::ALIGN_JUSTIFY || state.GetBaseLanguage() == kEnglish) return;
  // The connecting stroke fills the stretch space, one pixel step at a
  // time from the glyph toward the cell's far edge.
  const char stroke = static_cast<char>(STRETCH_CHAR);
  const int extra = ocLineInfo.pSlots[inChar].nExtra;
  // With the pen at 330 and extra 4 the strokes go to 329, 328, 327 and 326, which is the cell's
  // left edge when no mark picture takes room there.
  for (int k = 1; k <= extra; ++k) pDC->TextOut(nPenX - k, nPenY, &stroke, 1);
}

// Places a mark relative to the last letter, whose pen position is still in nPenX. If the font
// manager does not count the character as a mark of this font, it is drawn at the pen without any
// offset.
void CCView::DrawErabMark(CCVState& /*state*/) {
  const BYTE mark = static_cast<BYTE>(osToken.p1 & 0xFF);
  const int markFont = osCurFont.nFontNumber;
  int x = nPenX, y = nPenY;
  if (pFontManager != nullptr && pFontManager->IsInMarkRange(mark, markFont)) {
    int width = 0, height = 0, type = 0, dx = 0, dy = 0;
    pFontManager->GetMarkOffsets(markFont, nLastBaseFont, mark, chLastBase, &width, &height, &type, &dx, &dy);
    // The mark is centred on the offset: pen 330, dx 8 and width 6 give x 335. For types 1 and 3
    // its bottom then lies dy above the baseline, for types 2 and 4 its top lies dy below it.
    x += dx - width / 2;
    if (type == 1 || type == 3)
      y += osCurFont.nSize - dy - height;
    else if (type == 2 || type == 4)
      y += osCurFont.nSize + dy;
  }
  const char ch = static_cast<char>(mark);
  pDC->TextOut(x, y, &ch, 1);
}

// Picks the text colour and sets it when the mode differs from the one in the DC. Code that
// changes a colour without changing the mode must therefore set nColorMode to MODE_NONE, or the
// old colour stays.
void CCView::SelectColors(CCVState& state, bool bMark, bool bSelected) {
  int mode;
  int color;
  if (bMark) {
    mode = MODE_MARK;
    color = bSelected                   ? CCPaletteRow::SELECTED_MARKS
            : IsCurrentParagraph(false) ? CCPaletteRow::MARKS
                                        : CCPaletteRow::OTHER_MARKS;
  } else if (bSelected) {
    mode = MODE_SELECTED;
    color = CCPaletteRow::SELECTED_TEXT;
  } else if (!state.GetAltFont()) {
    mode = MODE_TEXT;
    color = IsCurrentParagraph(false) ? CCPaletteRow::TEXT : CCPaletteRow::OTHER_TEXT;
  } else {
    mode = MODE_LINK;
    color = nLinkId == nActiveHotValue ? CCPaletteRow::ACTIVE_LINK_TEXT : CCPaletteRow::LINK_TEXT;
  }
  if (mode == nColorMode) return;
  nColorMode = mode;
  pDC->SetTextColor(Palette(state, color));
}

// bStrict decides the answer when the current paragraph is not to be marked. Backgrounds ask
// strictly and get false, so none stands out; text colours ask loosely and get true, so all text
// takes the normal colour.
bool CCView::IsCurrentParagraph(bool bStrict) const {
  if (ocState.GetMarkCurrentParagraph()) return ocParagInfo.nParagNo == ocCaret.nParagNo;
  return !bStrict;
}

void CCView::FillBackground(const CRect& rect, bool bCurrent, CCVState& state) {
  // Callers pass what remains of a line without testing it, so a rectangle with no width or height
  // can arrive here and is dropped.
  if (rect.IsRectEmpty() || pDC == nullptr) return;
  bool bSolid = pBackPicture == nullptr || (bSolidCurrentParag && bCurrent);
  if (!bSolid && bSolidColorGroups) {
    // The whole stack is searched, since the colour group may enclose other groups opened after
    // it.
    for (int k = 0; k < ocStack.GetCount(); ++k) {
      const int code = ocStack.GetAt(k).nCode;
      if (code == CCFormatCode::FONT_COLOR || code == CCFormatCode::PALETTE) {
        bSolid = true;
        break;
      }
    }
  }
  if (!bSolid) {
    // The source position follows the rectangle, so cells painted one by one join into one
    // unbroken picture. With ptBackOrigin.x 0, a cell at x 50 takes the picture from column 50.
    // The top border is added because the picture begins in the band above the text.
    pBackPicture->Draw(pDC->GetSafeHdc(), (short)rect.left, (short)rect.top, (short)rect.Width(), (short)rect.Height(),
                       (short)(rect.left + ptBackOrigin.x), (short)(rect.top + ptBackOrigin.y + state.GetTopBorder()),
                       SRCCOPY);
    return;
  }
  pDC->FillSolidRect(&rect, Palette(state, bCurrent ? CCPaletteRow::CURRENT_BACKGROUND : CCPaletteRow::BACKGROUND));
}

void CCView::AddFigureInfo(CPoint origin, CPoint pen, CCVState& state) {
  // Horizontal offsets are mirrored in right-to-left text. With p1 40 an English origin of 10
  // gives x 50, while a right-to-left origin of 390 gives 350.
  const int d = state.GetBaseLanguage() == kEnglish ? 1 : -1;
  const CPoint base = state.GetAbsolutePositions() ? origin : pen;
  CCFigureInfo figure;
  figure.nLanguage = state.GetBaseLanguage();
  figure.ptFirst = CPoint(base.x + d * osToken.p1, base.y + osToken.p2);
  // Colours and pen are copied now, because the figure is painted after the paragraph's state is
  // gone.
  figure.clrBorder = state.GetPalette()[CCPaletteRow::FIGURES];
  figure.nPenStyle = state.GetFigurePen().nStyle;
  figure.nThickness = state.GetFigurePen().nWidth;
  switch (osToken.nCode) {
    case CCFormatCode::FRAME:
    case CCFormatCode::CIRCLE:
      figure.nKind = osToken.nCode == CCFormatCode::FRAME ? CCFigureInfo::KIND_FRAME : CCFigureInfo::KIND_CIRCLE;
      figure.clrFigure = figure.clrBorder;
      figure.nWidth = osToken.p3;
      figure.nHeight = osToken.p4;
      break;
    case CCFormatCode::LINE:
      figure.nKind = CCFigureInfo::KIND_LINE;
      figure.clrFigure = figure.clrBorder;
      figure.ptSecond = CPoint(base.x + d * osToken.p3, base.y + osToken.p4);
      break;
    case CCFormatCode::AREA:
      figure.nKind = CCFigureInfo::KIND_AREA;
      figure.nAreaP3 = osToken.p3;
      figure.nAreaP4 = osToken.p4;
      figure.nAreaP5 = osToken.p5;
      break;
    case CCFormatCode::FILL:
      figure.nKind = CCFigureInfo::KIND_FILL;
      figure.clrFigure = CCColor((BYTE)osToken.p3, (BYTE)osToken.p4, (BYTE)osToken.p5);
      figure.nFillP6 = osToken.p6;
      break;
    case CCFormatCode::BITMAP:
      figure.nKind = CCFigureInfo::KIND_BITMAP;
      figure.nBitmap = osToken.p3;
      break;
    case CCFormatCode::ICON:
      figure.nKind = CCFigureInfo::KIND_ICON;
      figure.nIconId = osToken.p3;
      figure.nIconNumber = osToken.p4;
      break;
    default:
      return;
  }
  ocFigureInfo.Add(figure);
}

// Gives the y of the paragraph's first line relative to the top of the window. At most one of the
// two loops runs. A paragraph that begins two lines of 20 pixels above the first visible line
// gives -40, so its figures can still reach into view.
int CCView::GetParagraphTop(int nParag) const {
  const int first = ocData.FindParagLine(nParag, true);
  if (first < 0 || inFirstLine < 0 || inFirstLine >= ocData.GetLineCount()) return 0;
  int y = 0;
  for (int k = inFirstLine; k < first; ++k) y += ocData.GetLine(k).nHeight;
  for (int k = first; k < inFirstLine; ++k) y -= ocData.GetLine(k).nHeight;
  return y;
}

void CCView::DrawFigures() {
  HDC hdc = pDC->GetSafeHdc();
  for (INT_PTR i = 0; i < ocFigureInfo.GetSize(); ++i) {
    const CCFigureInfo& figure = ocFigureInfo[i];
    if (figure.nKind == CCFigureInfo::KIND_BITMAP) {
      CCImage* picture = ocInfo.GetBitmap(figure.nBitmap);
      if (picture == nullptr) continue;
      // The point is the picture's top right corner, so the picture extends to the left of it in
      // both languages.
      picture->Draw(hdc, (short)(figure.ptFirst.x - picture->GetWidth()), (short)figure.ptFirst.y, 0, 0, 0, 0, SRCCOPY);
      continue;
    }
    if (figure.nKind == CCFigureInfo::KIND_ICON) {
      CCImage* picture = ocInfo.GetIcon(figure.nIconNumber, bIconPressed != 0);
      if (picture == nullptr) continue;
      // The icon's picture holds two halves side by side. The right half is ANDed first to cut out
      // the shape, then the left half is ORed into the hole. In the reverse order the AND would
      // damage the image just drawn.
      const int w = picture->GetWidth() / 2, h = picture->GetHeight();
      const int x = figure.nLanguage == kEnglish ? figure.ptFirst.x : figure.ptFirst.x - w;
      picture->Draw(hdc, (short)x, (short)figure.ptFirst.y, (short)w, (short)h, (short)w, 0, SRCAND);
      picture->Draw(hdc, (short)x, (short)figure.ptFirst.y, (short)w, (short)h, 0, 0, SRCPAINT);
      ocData.AddRectSense(CCRectSense(CCRectSense::KIND_ICON, figure.ptFirst.x, figure.ptFirst.y,
                                      figure.ptFirst.x + picture->GetWidth(), figure.ptFirst.y + h, figure.nIconId));
      continue;
    }
    if (figure.nKind == CCFigureInfo::KIND_AREA || figure.nKind == CCFigureInfo::KIND_NONE) continue;
    CPen pen;
    if (!pen.CreatePen(figure.nPenStyle, 1, figure.clrFigure)) continue;
    HGDIOBJ oldPen = ::SelectObject(hdc, static_cast<HPEN>(pen));
    // An empty brush keeps Rectangle from filling the frame and covering the text already drawn
    // inside it.
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    // Thickness is built from one-pixel outlines, each a pixel further in. At thickness 3 a frame
    // from 0 to 100 is drawn at 0 to 100, 1 to 99 and 2 to 98. A line is repeated a pixel lower
    // each time.
    for (int j = 0; j < figure.nThickness; ++j) {
      const CRect box(figure.ptFirst.x + j, figure.ptFirst.y + j, figure.ptFirst.x + figure.nWidth - j,
                      figure.ptFirst.y + figure.nHeight - j);
      if (figure.nKind == CCFigureInfo::KIND_FRAME) {
        ::Rectangle(hdc, box.left, box.top, box.right, box.bottom);
      } else if (figure.nKind == CCFigureInfo::KIND_CIRCLE) {
        ::Arc(hdc, box.left, box.top, box.right, box.bottom, box.left, box.top, box.left, box.top);
      } else if (figure.nKind == CCFigureInfo::KIND_FILL) {
        // The flood spreads from the point until it meets clrBorder, so the outline that holds it
        // must come earlier in the text. One pass is enough, hence the break.
        HBRUSH brush = ::CreateSolidBrush(figure.clrFigure);
        HGDIOBJ old = ::SelectObject(hdc, brush);
        ::ExtFloodFill(hdc, figure.ptFirst.x, figure.ptFirst.y, figure.clrBorder, FLOODFILLBORDER);
        ::SelectObject(hdc, old);
        ::DeleteObject(brush);
        break;
      } else if (figure.nKind == CCFigureInfo::KIND_LINE) {
        ::MoveToEx(hdc, figure.ptFirst.x, figure.ptFirst.y + j, nullptr);
        ::LineTo(hdc, figure.ptSecond.x, figure.ptSecond.y + j);
      }
    }
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
  }
}

namespace {

// Where a mark picture stands beside x, centred in the line: before x in an
// English line, after it in a right-to-left one.
CRect MarkPictureRect(CCImage* picture, int x, int lineTop, int lineHeight, int language) {
  const int w = picture->GetWidth(), h = picture->GetHeight();
  // Centres the picture in the line: line top 40, line height 30 and picture height 10 give 50. A
  // picture taller than the line sticks out equally above and below.
  const int top = lineTop + (lineHeight - h) / 2;
  return language == CCVState::LANGUAGE_ENGLISH ? CRect(x - w, top, x, top + h) : CRect(x, top, x + w, top + h);
}

}  // namespace

void CCView::DrawMarkPicture(int x, int y, int nLanguage, int& nEndX) {
  // Without a picture the end is the start, so what follows takes no room for it.
  nEndX = x;
  if (pMarkPictureA == nullptr) return;
  const CRect r = MarkPictureRect(pMarkPictureA, x, y, ocLineInfo.nHeight, nLanguage);
  pMarkPictureA->Draw(pDC->GetSafeHdc(), (short)r.left, (short)r.top, 0, 0, 0, 0, SRCCOPY);
  nEndX = nLanguage == kEnglish ? r.left : r.right;
}

void CCView::DrawMarkPictureB(int x, int y, int nId, int nLanguage, int& nEndX) {
  nEndX = x;
  if (pMarkPictureB == nullptr) return;
  const CRect r = MarkPictureRect(pMarkPictureB, x, y, ocLineInfo.nHeight, nLanguage);
  pMarkPictureB->Draw(pDC->GetSafeHdc(), (short)r.left, (short)r.top, 0, 0, 0, 0, SRCCOPY);
  // The rectangle carries the mark's id, so a hit on the picture leads back to its mark.
  ocData.AddRectSense(CCRectSense(CCRectSense::KIND_MARK_B, r.left, r.top, r.right, r.bottom, nId));
  nEndX = nLanguage == kEnglish ? r.left : r.right;
}

void CCView::DrawMarkPictureC(int x, int y, int nId, int nLanguage) {
  if (pMarkPictureC == nullptr) return;
  const CRect r = MarkPictureRect(pMarkPictureC, x, y, ocLineInfo.nHeight, nLanguage);
  pMarkPictureC->Draw(pDC->GetSafeHdc(), (short)r.left, (short)r.top, 0, 0, 0, 0, SRCCOPY);
  ocData.AddRectSense(CCRectSense(CCRectSense::KIND_MARK_C, r.left, r.top, r.right, r.bottom, nId));
}

BOOL CCView::OnEraseBkgnd(CDC* pEraseDC) {
  CWnd::OnEraseBkgnd(pEraseDC);
  CRect r;
  GetClientRect(&r);
  r.right -= 1;
  r.bottom -= 1;
  // The frame is drawn after the base class has erased the window, which would otherwise wipe it
  // out. The sunken style uses two nested frames, the second one pixel further in.
  if (nFrameStyle == FRAME_BLACK) {
    CClientDC dc(this);
    Draw3dFrame(&dc, r, RGB(0, 0, 0), RGB(0, 0, 0));
  } else if (nFrameStyle == FRAME_SUNKEN) {
    Draw3dFrame(pEraseDC, r, RGB(128, 128, 128), RGB(255, 255, 255));
    r.DeflateRect(1, 1);
    Draw3dFrame(pEraseDC, r, RGB(0, 0, 0), RGB(192, 192, 192));
  }
  EraseMargins();
  // Tells Windows that the background is done, so that it does not mark the window for erasing
  // again.
  return TRUE;
}

// Paints the bands above and below the text window's area, which DrawText does not reach.
void CCView::EraseMargins() {
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  const int top = ocState.GetTopBorder(), bottom = ocState.GetBottomBorder();
  const CSize view = ocState.GetViewSize();
  const CRect bands[2] = {CRect(rcText.left, rcText.top, rcText.left + view.cx, rcText.top + top),
                          CRect(rcText.left, rcText.bottom - bottom, rcText.left + view.cx, rcText.bottom)};
  // The lower band continues the picture where the text area ends. With origin 0, top border 5 and
  // view height 300 it starts at picture row 305, so no seam shows.
  const int sourceY[2] = {ptBackOrigin.y, ptBackOrigin.y + top + view.cy};
  for (int k = 0; k < 2; ++k) {
    if ((k == 0 ? top : bottom) <= 0 || bands[k].IsRectEmpty()) continue;
    if (pBackPicture != nullptr)
      pBackPicture->Draw(dc.GetSafeHdc(), (short)bands[k].left, (short)bands[k].top, (short)bands[k].Width(),
                         (short)bands[k].Height(), (short)ptBackOrigin.x, (short)sourceY[k], SRCCOPY);
    else
      dc.FillSolidRect(&bands[k], ocState.GetPalette()[CCPaletteRow::BACKGROUND]);
  }
}
