// Paragraph layout: one paragraph of markup becomes kept lines of character
// slots. Every x is a distance from the line's start edge: the right edge of
// a right-to-left paragraph, the left edge of an English one.
#include <algorithm>

#include "lib/controls/ccimage.h"
#include "lib/foundation/ccfntman.h"
#include "lib/textview/ccparag.h"
#include "lib/views/ccfmtcod.h"
#include "lib/views/ccview.h"

namespace {

const int kEnglish = CCVState::LANGUAGE_ENGLISH;

// A character token's code. The markup's escape reads three digits, so a
// text can name codes above 255; they fold into the byte the token text
// holds, never outside the fonts' 256-entry tables.
BYTE CharOf(int value) { return static_cast<BYTE>(value & 0xFF); }

}  // namespace

// Static spacing wins whatever fonts the line holds. Otherwise ocLineInfo must already have its
// ascent and descent: 20 and 6 with a dynamic space of 4 give 30.
int CCView::LineHeight(const CCVState& state) const {
  if (state.GetStaticSpacing()) return state.GetStaticLineSpace();
  return ocLineInfo.nAscent + ocLineInfo.nDescent + state.GetDynamicLineSpace();
}

// The format tokens at the paragraph's head go into a local state first; LayoutLines then turns
// the rest into lines in ocData. The caller stores ocParagInfo, as LoadLines does.
void CCView::LayoutParagraph(int nParag) {
  CCVState state(&ocInfo, ocState);
  ocParagInfo.Clear();
  ocParagInfo.nParagNo = nParag;
  pstrParagText = pParagraph != nullptr ? pParagraph->GetParagraph(nParag) : nullptr;
  if (pstrParagText == nullptr) pstrParagText = "";
  ocFSM.SetText(pstrParagText);
  for (;;) {
    ocFSM.ReadToken(osToken);
    if (osToken.nGroup == CCFSM::GROUP_TEXT) break;
    ApplyFormatToken(state, false, 1);
  }
  // The token that ended the head is already text. Without putting it back, the first line would
  // lose it.
  ocFSM.PutBack();
  LayoutLines(state, nParag);
  ocParagInfo.nLeftMargin = state.GetLeftMargin();
  ocParagInfo.nRightMargin = state.GetRightMargin();
  ocParagInfo.nLanguage = state.GetBaseLanguage();
}

// The reader must stand at the first text token. FormatParagraph builds one line per round, which
// is then kept or dropped. The line number and y grow with kept lines alone, so a dropped line
// leaves no gap.
void CCView::LayoutLines(CCVState& state, int nParag) {
  ocLineInfo = CCLineInfo(nParag, 0);
  state.ActivateFont();
  nLayoutWidth = state.GetViewSize().cx - state.GetRightMargin() - state.GetLeftMargin();
  bInPoem = 0;
  bool bLastLine = false;
  while (!bLastLine) {
    ocLineInfo.Clear();
    bool bCapsulate = true;
    bLastLine = FormatParagraph(state, bCapsulate);
    // An empty line is kept if a line break ended it, or if it is all the paragraph has. So an
    // empty paragraph still gets one line, while an alignment group closing on an empty line adds
    // none.
    const bool bKeep = ocLineInfo.nSlotCount != 0 || !bCapsulate || (bLastLine && ocLineInfo.nLineNo == 0);
    if (!bKeep) {
      delete[] ocLineInfo.pSlots;
      ocLineInfo.pSlots = nullptr;
      continue;
    }
    ocLineInfo.nHeight = LineHeight(state);
    ocData.AddLine(ocLineInfo);  // the data manager owns the slots from here on
    ocLineInfo.pSlots = nullptr;
    ++ocLineInfo.nLineNo;
    // The reader may have gone past the break before the line proved too long, and those tokens
    // are read again. Going back to the saved state and stack keeps their font and group changes
    // from counting twice.
    if (!bLastLine) state.RestoreBreak(ocStack);
    ocLineInfo.nY += ocLineInfo.nHeight;
  }
  // Groups left open end with their paragraph, and figure places are measured within it, so
  // neither may reach the next one.
  ocStack.RemoveAll();
  ocFigureRects.RemoveAll();
}

// Builds one line in aLineSlots and returns true once the text's end is met. Slot inChar is the
// one being filled; the slot at nSlotCount holds the x where the line ends instead of a character.
bool CCView::FormatParagraph(CCVState& state, bool& bCapsulate) {
  bool bLastLine = false, bEnd = false, bNeedAdjust = true;
  bCapsulate = true;
  int inChar = 0, nMaxDescent = 0, nMaxAscent = 0;
  nLineCharBase = 0;
  // No break place is known until a blank is placed. A word wider than the line runs past the
  // width until a blank follows, another token ends the line or the slots run out.
  const char* pstrBreakCh = nullptr;
  int nChXPos = 0;
  GetLineStartX(state, nChXPos);
  ResetLineSlots();

  // Ends the line before slot inChar, which keeps the end x.
  auto endLine = [&]() {
    aLineSlots[inChar].nX = (short)nChXPos;
    ocLineInfo.nSlotCount = inChar;
    bEnd = true;
    state.SaveBreak(ocStack);
  };
  // Slot inChar + 1 exists to end the line behind the next character.
  auto hasRoom = [&]() { return inChar + 1 < LINE_SLOTS; };

  while (!bEnd) {
    // The table holds LINE_SLOTS - 1 characters and the end x: a longer
    // run ends its line here and goes on in the next.
    if (!hasRoom()) {
      endLine();
      break;
    }
    ocFSM.ReadToken(osToken);
    // Groups are pushed as copies of osCurState, so the code noted here is what END_GROUP later
    // decides by.
    osCurState.nCode = osToken.nCode;
    // The first token read for a slot sets its offset, so format tokens before a letter belong to
    // it: a font token at 10 and its letter at 14 give 10.
    if (aLineSlots[inChar].nTextOffset < 0)
      aLineSlots[inChar].nTextOffset = (int)(ocFSM.GetTokenStart() - pstrParagText);
    const CCFontInfo& font = state.GetCurrentFont();
    // A font of height 30 and size 24 counts as ascent 24 and descent 6. This uses the font in
    // force before the token, so a font change counts from the next token on.
    nMaxDescent = std::max(nMaxDescent, font.nHeight - font.nSize);
    nMaxAscent = std::max(nMaxAscent, font.nSize);

    if (osToken.nGroup == CCFSM::GROUP_SETTING) {
      ApplyFormatToken(state, false, 2);
      continue;
    }
    if (osToken.nGroup != CCFSM::GROUP_TEXT) continue;  // paragraph properties count only at the head

    switch (osToken.nCode) {
      case CCFormatCode::CHAR:
        bEnd = PlaceChar(state, pstrBreakCh, inChar, nChXPos, nMaxDescent, nMaxAscent, bLastLine, bNeedAdjust);
        break;
      case CCFormatCode::GROUP_LEFT:
      case CCFormatCode::GROUP_CENTRE:
      case CCFormatCode::GROUP_RIGHT:
      case CCFormatCode::GROUP_JUSTIFY:
        osCurState.nSavedAlign = state.GetAlign();
        ocStack.Push(osCurState);
        state.SetAlign(CCFormatCode::AlignOfGroup(osToken.nCode));
        // An alignment group starts on a line of its own. The text before it stays unadjusted,
        // since the state already holds the group's alignment, which is not meant for that text.
        if (inChar > 0) {
          endLine();
          bNeedAdjust = false;
        }
        break;
      case CCFormatCode::END_GROUP: {
        if (ocStack.IsEmpty()) break;
        // The entry pushed at the group's start tells what to undo. Colour and palette groups
        // match no branch: they change no widths and are popped just to keep the nesting right.
        osCurState = ocStack.Pop();
        const int code = osCurState.nCode;
        if (code == CCFormatCode::LINK) {
          state.SetAltFont(0);
          state.ActivateFont();
        } else if (code == CCFormatCode::FONT_COLOR) {
          state.RestoreGroup(osCurState);
          state.ActivateFont();
        } else if (code == CCFormatCode::FONT_GROUP) {
          state.RestoreFonts(osCurState);
          state.ActivateFont();
        } else if (CCFormatCode::IsAlignGroup(code)) {
          // The group's last line is adjusted while its alignment is still set. Clearing
          // bNeedAdjust then keeps the end of the method from moving the line a second time.
          endLine();
          AdjustLine(state.GetAlign(), 0, inChar - 1, nLayoutWidth - aLineSlots[inChar].nX, state.GetBaseLanguage());
          state.SetAlign(osCurState.nSavedAlign);
          bNeedAdjust = false;
        } else if (code == CCFormatCode::POEM) {
          bInPoem = 0;
          nChXPos = 0;
        }
        break;
      }
      case CCFormatCode::NEW_LINE:
        endLine();
        bCapsulate = false;
        if (osToken.p1 == 0) bNeedAdjust = false;
        break;
      case CCFormatCode::REPEAT:
      case CCFormatCode::LEADER: {
        const BYTE ch = CharOf(osToken.p1);
        int count = osToken.p2;
        // A leader gives a distance or, with absolute positions, the x to reach. At x 120 with p2
        // 305 and a character 9 wide, 185 / 9 gives 20 characters, and the last 5 pixels stay
        // empty.
        if (osToken.nCode == CCFormatCode::LEADER) {
          int distance = osToken.p2;
          if (state.GetAbsolutePositions()) distance -= nChXPos;
          const int advance = state.GetCurrentFont().CharWidth(ch);
          // A character that takes no room cannot fill a distance.
          count = (distance > 0 && advance > 0) ? distance / advance : 0;
        }
        if (ch == 0) count = 0;  // the text's end is no character to repeat
        for (int k = 0; k < count && !bEnd; ++k) {
          // The outer loop checks for room once per token, but one token can place many characters
          // here.
          if (!hasRoom()) {
            endLine();
            break;
          }
          if (aLineSlots[inChar].nTextOffset < 0)
            aLineSlots[inChar].nTextOffset = (int)(ocFSM.GetTokenStart() - pstrParagText);
          osToken.p1 = ch;
          bEnd = PlaceChar(state, pstrBreakCh, inChar, nChXPos, nMaxDescent, nMaxAscent, bLastLine, bNeedAdjust);
          if (bEnd) state.SaveBreak(ocStack);
        }
        break;
      }
      case CCFormatCode::JUMP: {
        int target = osToken.p1;
        if (!state.GetAbsolutePositions()) target += nChXPos;
        // A jump uses up a slot: the current one closes at the old x and the next starts at the
        // target. From x 100, a p1 of 50 leads to 150, or to 50 with absolute positions. Targets
        // outside the line are ignored.
        if (target >= 0 && target <= nLayoutWidth && inChar + 2 < LINE_SLOTS) {
          aLineSlots[inChar].nX = (short)nChXPos;
          ++inChar;
          nChXPos = target;
        }
        break;
      }
      case CCFormatCode::LINK:
        state.SetAltFont(1);
        state.ActivateFont();
        ocStack.Push(osCurState);
        break;
      case CCFormatCode::FONT_COLOR:
        if (state.SelectFontColor(osToken.p1, osCurState)) {
          ocStack.Push(osCurState);
          state.ActivateFont();
        }
        break;
      case CCFormatCode::TEXT_COLOR:
      case CCFormatCode::MARK_COLOR:
      case CCFormatCode::LINK_COLOR:
      case CCFormatCode::FIGURE_COLOR:
      case CCFormatCode::BACK_COLOR:
        aLineSlots[inChar].nX = (short)nChXPos;
        // Colours take no room, but without this entry the group's end would pop the group around
        // it.
        ocStack.Push(osCurState);
        break;
      case CCFormatCode::PALETTE:
        ocStack.Push(osCurState);
        break;
      case CCFormatCode::FONT_GROUP:
        if (state.SelectFontGroup(osToken.p1, osCurState)) {
          ocStack.Push(osCurState);
          state.ActivateFont();
        }
        break;
      case CCFormatCode::BITMAP:
      case CCFormatCode::ICON: {
        const bool bIcon = osToken.nCode == CCFormatCode::ICON;
        CCImage* picture = bIcon ? ocInfo.GetIcon(osToken.p4, false) : ocInfo.GetBitmap(osToken.p3);
        if (picture == nullptr) break;
        // The picture does not move nChXPos. PlaceChar tests later characters against this
        // rectangle, on the following lines too, and steps past it where they meet.
        int x = osToken.p1;
        if (!state.GetAbsolutePositions()) x += nChXPos;
        const int y = osToken.p2 + ocLineInfo.nY;
        // An icon picture holds image and mask side by side; a bitmap is
        // drawn whole, so the text keeps clear of all of it.
        const int width = bIcon ? picture->GetWidth() / 2 : picture->GetWidth();
        ocFigureRects.Add(CRect(x, y, x + width, y + picture->GetHeight()));
        break;
      }
      case CCFormatCode::POEM: {
        if (state.GetBaseLanguage() == kEnglish) {
          REPORT_ERROR("Format Error : Can not use POEM format at english language \nParagraph number : %ld",
                       (long)ocLineInfo.nParagNo);
        }
        MeasurePoem(state);
        if (state.GetPoemMinWidth() > 0) nPoemHalfWidth = std::max(nPoemHalfWidth, state.GetPoemMinWidth());
        // Two halves share a line if they fit in the width less 40. At width 500, halves of 220
        // fit (440 against 460) but halves of 240 do not (480), and then one half goes on a line.
        // Mode 1 asks for that in any case.
        nPoemSplit = (2 * nPoemHalfWidth > nLayoutWidth - 40 || state.GetPoemMode() == 1) ? 1 : 2;
        bInPoem = 1;
        inPoemHalf = 0;
        ocStack.Push(osCurState);
        ocLineInfo.nSlotCount = inChar;
        bNeedAdjust = false;
        // The break is saved after the push, so the next line resumes inside the poem. Text before
        // the poem ends its own line; with none, this line becomes the first verse line and takes
        // the poem's start x.
        state.SaveBreak(ocStack);
        aLineSlots[inChar].nX = (short)nChXPos;
        if (inChar > 0)
          bEnd = true;
        else
          GetLineStartX(state, nChXPos);
        break;
      }
      case CCFormatCode::HALF_VERSE: {
        // inPoemHalf runs parallel to the list MeasurePoem filled. A half of 170 where the widest
        // is 200 has 30 to share out, which brings the halves to one width.
        const int natural = inPoemHalf < (int)ocPoemHalfWidths.GetSize() ? ocPoemHalfWidths[inPoemHalf] : 0;
        const int spare = nPoemHalfWidth - natural;
        if (nPoemSplit == 1) {
          endLine();
          AdjustLine(CCVState::ALIGN_JUSTIFY, 0, inChar - 1, std::min(nPoemHalfWidth, nLayoutWidth) - natural, 0);
          bNeedAdjust = false;
        } else if (inPoemHalf % 2 == 0) {
          if (inChar + 2 < LINE_SLOTS) {
            aLineSlots[inChar].nX = (short)nChXPos;
            ++inChar;
            // With width 600 and halves of 200, the first half starts at 50 and the second at 400
            // - 50 = 350, which leaves margins of 50 and a gap of 100. Stretching stops at slot
            // inChar - 2, the first half's last character, so the second half stays put.
            nChXPos = (nLayoutWidth - nPoemHalfWidth) - (nLayoutWidth - 2 * nPoemHalfWidth) / 4;
            AdjustLine(CCVState::ALIGN_JUSTIFY, 0, inChar - 2, spare, 0);
            inPoemSecondHalf = inChar;
          }
        } else {
          endLine();
          AdjustLine(CCVState::ALIGN_JUSTIFY, inPoemSecondHalf, inChar - 1, spare, 0);
          bNeedAdjust = false;
        }
        ++inPoemHalf;
        break;
      }
      case CCFormatCode::LABEL:
        ocData.AddLabel(CCVPos(ocLineInfo.nParagNo, ocLineInfo.nLineNo, inChar), osToken.p2 * 65536 + osToken.p1);
        break;
      case CCFormatCode::CENTRED_VERSE:
        if (inPoemHalf % 2 != 0) break;
        endLine();
        // The start x is taken off as well as the end x, because the verse begins at an indent.
        // With width 600, start 50 and end 250 the space is 300; half of it moves the verse to 200
        // and 400, the middle.
        AdjustLine(CCVState::ALIGN_CENTER, 0, inChar - 1, nLayoutWidth - nChXPos - aLineSlots[0].nX, 0);
        bNeedAdjust = false;
        break;
      default:
        break;  // figures and the rest draw; they take no room
    }
  }

  ocLineInfo.nEndOffset = (int)(ocFSM.GetPos() - pstrParagText);
  // Zero means that no blank fixed the heights or that the text's end cleared them, so the maxima
  // of the whole line apply. A wrapped line keeps the values of its last blank: a large letter
  // that moved to the next line does not raise it.
  if (ocLineInfo.nAscent == 0) {
    ocLineInfo.nDescent = nMaxDescent;
    ocLineInfo.nAscent = nMaxAscent;
  }
  const int count = ocLineInfo.nSlotCount;
  if (bNeedAdjust)
    AdjustLine(state.GetAlign(), 0, count - 1, nLayoutWidth - aLineSlots[count].nX, state.GetBaseLanguage());
  // The extra slot is for the end x. LayoutLines frees this array or hands it to the data manager.
  ocLineInfo.pSlots = new CCLineSlot[count + 1];
  std::copy(aLineSlots, aLineSlots + count + 1, ocLineInfo.pSlots);
  return bLastLine;
}

// Puts one character into slot inChar and returns true when the line is over, at the text's end or
// past the width. inChar moves on if the character stays; a zero-width mark joins the slot before
// it and leaves inChar alone.
bool CCView::PlaceChar(CCVState& state, const char*& pstrBreakCh, int& inChar, int& nChXPos, int nMaxDescent,
                       int nMaxAscent, bool& bLastLine, bool& bNeedAdjust) {
  const BYTE c = CharOf(osToken.p1);
  int i = inChar;
  aLineSlots[i].nX = (short)nChXPos;
  osCurFont = state.GetCurrentFont();
  const int runLanguage = state.GetRunLanguage();

  if (c != 0 && pFontManager != nullptr && pFontManager->IsZeroWidthChar(c, osCurFont.nFontNumber, runLanguage)) {
    // A mark belongs to the character before it; the first slot of a line
    // has none, and a third mark finds no room.
    if (i > 0) {
      CCLineSlot& previous = aLineSlots[i - 1];
      if (previous.chMark1 == 0)
        previous.chMark1 = c;
      else if (previous.chMark2 == 0)
        previous.chMark2 = c;
    }
    // Nor does the next character's text start at the mark: a caret or a
    // copy that starts there leaves the mark with its letter.
    if (aLineSlots[i].nTextOffset == (int)(ocFSM.GetTokenStart() - pstrParagText)) aLineSlots[i].nTextOffset = -1;
    return false;
  }

  aLineSlots[i].ch = c;
  // Marks are looked up by their place in the paragraph, not in the line: with 78 slots in the
  // lines before, slot 5 is character 83.
  const CCVPos pos(ocLineInfo.nParagNo, nLineCharBase + i);
  struct MarkList {
    CCImage* picture;
    BYTE flag;
    int found;
  } lists[3] = {
      {pMarkPictureA, CCLineSlot::MARK_A, pMarkPictureA ? ocData.FindMarkA(pos) : -1},
      {pMarkPictureB, CCLineSlot::MARK_B, pMarkPictureB ? ocData.FindMarkB(pos) : -1},
      {pMarkPictureC, CCLineSlot::MARK_C, pMarkPictureC ? ocData.FindMarkC(pos) : -1},
  };
  for (const MarkList& list : lists) {
    // A mark's picture stands before the character and pushes it along: pictures of 12 and 10 put
    // it 22 further on. A list without a picture has -1 and is skipped, so the pointer below is
    // not null.
    if (list.found < 0) continue;
    nChXPos += list.picture->GetWidth();
    aLineSlots[i].nX = (short)nChXPos;
    aLineSlots[i].nFlags |= list.flag;
  }

  // The text's end takes no slot of its own; slot i just keeps the end x. The zero ascent makes
  // FormatParagraph use the maxima of the whole line.
  if (c == 0) {
    ocLineInfo.nSlotCount = i;
    ocLineInfo.nAscent = 0;
    ocLineInfo.nDescent = 0;
    if (state.GetAlign() == CCVState::ALIGN_JUSTIFY) bNeedAdjust = false;  // the last line keeps its width
    bLastLine = true;
    return true;
  }

  nChXPos += osCurFont.CharWidth(c);

  CRect figure;
  const CRect rChar(aLineSlots[i].nX, ocLineInfo.nY, nChXPos + 3, ocLineInfo.nY + ocLineInfo.nHeight);
  // The character moves to one more slot behind the figure, hence the check for two. With
  // figure.right at 200 and a width of 10, it starts at 203 and the line goes on at 213.
  if (!ocFigureRects.IsEmpty() && i + 2 < LINE_SLOTS && FindFigure(rChar, figure)) {
    ++i;
    aLineSlots[i].ch = c;
    aLineSlots[i].nX = (short)(figure.right + 3);
    aLineSlots[i].nFlags = CCLineSlot::AFTER_FIGURE;
    nChXPos = figure.right + 3 + osCurFont.CharWidth(c);
    // Text before a figure must not stretch, or justifying would push it into the picture.
    for (int k = 0; k < i; ++k) aLineSlots[k].nExtra = -1;
  }

  if (c == ' ') {
    // A blank may turn out to be the line's end, so the count, state, heights and reader place of
    // this moment are noted together. A later wrap goes back to them.
    ocLineInfo.nSlotCount = i + 1;
    state.SaveBreak(ocStack);
    ocLineInfo.nDescent = nMaxDescent;
    ocLineInfo.nAscent = nMaxAscent;
    ocLineInfo.nHeight = LineHeight(state);
    if (runLanguage != kEnglish) {
      // Marks written after a blank have no letter to sit on.
      CCFormatInfo next;
      ocFSM.ReadToken(next);
      const bool bMark = next.nCode == CCFormatCode::CHAR && next.p1 != 0 && pFontManager != nullptr &&
                         pFontManager->IsZeroWidthChar(CharOf(next.p1), osCurFont.nFontNumber, runLanguage);
      if (!bMark) ocFSM.PutBack();
    }
    pstrBreakCh = ocFSM.GetPos();
  }

  // The line ends at its last blank, and the letters after it are read again on the next line. A
  // blank at x 480 makes 480 the end, so at width 500 justifying has 20 to share out.
  if (nChXPos > nLayoutWidth && pstrBreakCh != nullptr) {
    const int count = ocLineInfo.nSlotCount;
    aLineSlots[count].nX =
        count > 0 ? aLineSlots[count - 1].nX : aLineSlots[0].nX;  // the trailing blank takes no width
    ocFSM.SetText(pstrBreakCh);
    return true;
  }

  const int baseLanguage = state.GetBaseLanguage();
  // Zero or more in nExtra marks a slot that AdjustLine may stretch. English text in an English
  // paragraph stretches at its characters, other text at the font's fill characters; a run in the
  // other kind of language keeps its width.
  if ((baseLanguage == kEnglish && runLanguage == kEnglish) ||
      (baseLanguage != kEnglish && runLanguage != kEnglish && pFontManager != nullptr &&
       pFontManager->IsFillChar(c, osCurFont.nFontNumber, 0)))
    aLineSlots[i].nExtra = 0;

  if (c == CENTRED_MARKS_CHAR && pFontManager != nullptr &&
      pFontManager->GetErabRecordOf(osCurFont.nFontNumber, runLanguage, nullptr) == 2)
    CenterMarksOnBase(state, i, nChXPos);

  inChar = i + 1;
  return false;
}

// Walks back over the marks before slot inChar. The run's first slot keeps its x and the later
// ones move by half the difference in width: 12 for a base of 40 and marks of 16. The line goes on
// at that first x plus 40.
void CCView::CenterMarksOnBase(CCVState& /*state*/, int inChar, int& nChXPos) {
  // At most as many marks as the buffer holds; older ones stay where they are.
  char marks[MAX_GATHERED_MARKS + 1] = {};
  int count = 0;
  int j = inChar - 1;
  while (j >= 0 && count < MAX_GATHERED_MARKS && pFontManager->IsErabMark(aLineSlots[j].ch)) {
    marks[count++] = (char)aLineSlots[j].ch;
    --j;
  }
  const int w = osCurFont.pWidths != nullptr ? osCurFont.pWidths[CENTRED_MARKS_CHAR] : 0;
  const int d = (w - pFontManager->GetTextWidth(marks, osCurFont.nFontNumber, 0)) / 2;
  for (int k = j + 2; k <= j + 1 + count && k < LINE_SLOTS; ++k) aLineSlots[k].nX = (short)(aLineSlots[k].nX + d);
  nChXPos = aLineSlots[j + 1].nX + w;
}

// In a poem with one half to a line, the halves are staggered: width 500 and halves of 260 leave
// 240, so they start at 80 and 160. With two to a line, a quarter of the free space comes first.
void CCView::GetLineStartX(CCVState& state, int& nX) {
  if (!bInPoem) {
    nX = ocLineInfo.nLineNo == 0 ? state.GetFirstLineIndent() : 0;
    return;
  }
  if (nPoemSplit == 1) {
    const int free = nLayoutWidth - nPoemHalfWidth;
    nX = std::max(0, (inPoemHalf % 2 == 0 ? free : 2 * free) / 3);
  } else {
    nX = std::max(0, (nLayoutWidth - 2 * nPoemHalfWidth) / 4);
  }
}

void CCView::ResetLineSlots() {
  std::fill(aLineSlots, aLineSlots + LINE_SLOTS, CCLineSlot());
  for (CCLineSlot& slot : aLineSlots) slot.nX = -1;
  nLineCharBase = 0;
  // Earlier lines must be in ocData by now, since their slots make up the base: lines of 40 and 38
  // give 78. The empty slot of a jump counts too, as it does in GetLaidOutText.
  for (int k = 0; k < ocData.GetLineCount(); ++k) {
    const CCLineInfo& line = ocData.GetLine(k);
    if (line.nParagNo == ocLineInfo.nParagNo && line.nLineNo < ocLineInfo.nLineNo) nLineCharBase += line.nSlotCount;
  }
}

// Spreads nSpace over slots inFirst to inLast; the slot behind them, which holds the end x, moves
// along. A line that is full or too wide stays as it is.
void CCView::AdjustLine(int nType, int inFirst, int inLast, int nSpace, int nBaseLanguage) {
  if (nSpace < 1) return;
  inFirst = std::max(0, inFirst);
  inLast = std::min(inLast, LINE_SLOTS - 2);
  // x grows from the start edge, so the far edge is the left one in a right-to-left paragraph and
  // the right one in an English one. The swap lets one branch serve both.
  if (nBaseLanguage == kEnglish) {
    if (nType == CCVState::ALIGN_RIGHT)
      nType = CCVState::ALIGN_LEFT;
    else if (nType == CCVState::ALIGN_LEFT)
      nType = CCVState::ALIGN_RIGHT;
  }
  switch (nType) {
    case CCVState::ALIGN_LEFT:
    case CCVState::ALIGN_CENTER: {
      const int shift = nType == CCVState::ALIGN_LEFT ? nSpace : nSpace / 2;
      for (int k = inFirst; k <= inLast + 1; ++k) aLineSlots[k].nX = (short)(aLineSlots[k].nX + shift);
      break;
    }
    case CCVState::ALIGN_JUSTIFY: {
      int stretchable = 0;
      for (int k = inFirst; k <= inLast; ++k)
        if (aLineSlots[k].nExtra >= 0) ++stretchable;
      if (stretchable == 0) return;
      // One pixel at a time, in turn: each gets the even share and the
      // first ones one pixel more.
      const int share = nSpace / stretchable;
      // 17 pixels over 5 slots give a share of 3 and a rest of 2, so the slots get 4, 4, 3, 3 and
      // 3.
      int rest = nSpace % stretchable;
      for (int k = inFirst; k <= inLast; ++k) {
        if (aLineSlots[k].nExtra < 0) continue;
        aLineSlots[k].nExtra = (short)(aLineSlots[k].nExtra + share + (rest > 0 ? 1 : 0));
        if (rest > 0) --rest;
      }
      int sum = 0;
      for (int k = inFirst; k <= inLast + 1; ++k) {
        aLineSlots[k].nX = (short)(aLineSlots[k].nX + sum);
        if (aLineSlots[k].nExtra > 0) sum += aLineSlots[k].nExtra;
      }
      break;
    }
    default:
      break;  // the text stays at its start edge
  }
}

bool CCView::FindFigure(const CRect& rChar, CRect& rFigure) const {
  for (INT_PTR k = 0; k < ocFigureRects.GetSize(); ++k) {
    CRect common;
    if (common.IntersectRect(&rChar, &ocFigureRects[k])) {
      rFigure = ocFigureRects[k];
      return true;
    }
  }
  return false;
}

// Collects the width of the half verses up to the poem's end, which the first one needs before it
// is placed. Widths must follow PlaceChar, where marks take no room, or the stretched halves would
// miss their common width.
void CCView::MeasurePoem(CCVState& state) {
  // The measure reads ahead and then leaves reader, state and group stack
  // exactly as it found them.
  const char* const resume = ocFSM.GetPos();
  const CCStack<CCCurState> savedStack = ocStack;
  CCVState saved(state);
  nPoemHalfWidth = 0;
  ocPoemHalfWidths.RemoveAll();
  // The caller pushes its own entry after the measure, so this one is needed to recognise the
  // poem's end.
  CCCurState marker = osCurState;
  marker.nCode = CCFormatCode::POEM;
  ocStack.Push(marker);

  int sum = 0;
  for (bool bDone = false; !bDone;) {
    CCFormatInfo token;
    ocFSM.ReadToken(token);
    CCCurState cur = osCurState;
    cur.nCode = token.nCode;
    switch (token.nCode) {
      case CCFormatCode::CHAR: {
        const BYTE c = CharOf(token.p1);
        if (c == 0) {
          bDone = true;
          break;
        }
        const CCFontInfo& font = state.GetCurrentFont();
        if (pFontManager == nullptr || !pFontManager->IsZeroWidthChar(c, font.nFontNumber, state.GetRunLanguage()))
          sum += font.CharWidth(c);
        break;
      }
      case CCFormatCode::HALF_VERSE:
        ocPoemHalfWidths.Add(sum);
        nPoemHalfWidth = std::max(nPoemHalfWidth, sum);
        sum = 0;
        break;
      case CCFormatCode::CENTRED_VERSE:
        sum = 0;
        break;
      case CCFormatCode::FONT:
      case CCFormatCode::ALT_FONT:
        state.SetFontNumber(
            token.p1, token.nCode == CCFormatCode::FONT ? CCVState::FONT_KIND_NORMAL : CCVState::FONT_KIND_ALTERNATE,
            state.GetRunLanguage());
        state.ActivateFont();
        break;
      case CCFormatCode::LINK:
        state.SetAltFont(1);
        state.ActivateFont();
        ocStack.Push(cur);
        break;
      case CCFormatCode::FONT_COLOR:
        if (state.SelectFontColor(token.p1, cur)) {
          ocStack.Push(cur);
          state.ActivateFont();
        }
        break;
      case CCFormatCode::PALETTE:
        ocStack.Push(cur);
        break;
      case CCFormatCode::FONT_GROUP:
        if (state.SelectFontGroup(token.p1, cur)) {
          ocStack.Push(cur);
          state.ActivateFont();
        }
        break;
      case CCFormatCode::END_GROUP: {
        if (ocStack.IsEmpty()) {
          bDone = true;
          break;
        }
        const CCCurState popped = ocStack.Pop();
        if (popped.nCode == CCFormatCode::LINK) {
          state.SetAltFont(0);
          state.ActivateFont();
        } else if (popped.nCode == CCFormatCode::FONT_COLOR) {
          state.RestoreGroup(popped);
          state.ActivateFont();
        } else if (popped.nCode == CCFormatCode::FONT_GROUP) {
          state.RestoreFonts(popped);
          state.ActivateFont();
        } else if (popped.nCode == CCFormatCode::POEM) {
          bDone = true;
        } else {
          ocStack.Push(popped);
        }
        break;
      }
      default:
        break;
    }
  }

  ocStack = savedStack;
  state.CopyFormat(saved);
  state.ActivateFont();
  ocFSM.SetText(resume);
}

// nKind is 1 at the paragraph's head and 2 within the text. In the text the next width depends on
// a new font, so it goes active at once; after the head, LayoutLines activates it.
void CCView::ApplyFormatToken(CCVState& state, bool bSelectIntoDc, int nKind) {
  switch (osToken.nCode) {
    case CCFormatCode::LEFT:
      state.SetAlign(CCVState::ALIGN_LEFT);
      break;
    case CCFormatCode::RIGHT:
      state.SetAlign(CCVState::ALIGN_RIGHT);
      break;
    case CCFormatCode::CENTRE:
      state.SetAlign(CCVState::ALIGN_CENTER);
      break;
    case CCFormatCode::JUSTIFY:
      state.SetAlign(CCVState::ALIGN_JUSTIFY);
      break;
    case CCFormatCode::MARGINS:
      state.SetMargins(osToken.p1, osToken.p2);
      break;
    case CCFormatCode::INDENT:
      state.SetFirstLineIndent(osToken.p1);
      break;
    case CCFormatCode::DYNAMIC_SPACE:
      state.SetDynamicLineSpace(osToken.p1);
      break;
    case CCFormatCode::STATIC_SPACE:
      state.SetStaticLineSpace(osToken.p1);
      break;
    case CCFormatCode::STATIC_ON:
      state.SetStaticSpacing(osToken.p1 != 0);
      break;
    case CCFormatCode::UNDERLINE:
      state.SetUnderline(osToken.p1 != 0);
      break;
    case CCFormatCode::LANGUAGE:
      if (nKind == 1) {
        state.SetLanguage(osToken.p1);
      } else {
        state.SetRunLanguage(osToken.p1);
        state.ActivateFont();
        if (bSelectIntoDc) SelectCurrentFont(state);
      }
      break;
    case CCFormatCode::ABSOLUTE_POSITIONS:
      state.SetAbsolutePositions(osToken.p1 != 0);
      break;
    case CCFormatCode::TAB_LENGTH:
      state.SetTabLength(osToken.p1);
      break;
    case CCFormatCode::FONT:
      if (!state.SetFontNumber(osToken.p1, CCVState::FONT_KIND_NORMAL, state.GetRunLanguage())) break;
      if (nKind == 2) {
        state.ActivateFont();
        if (bSelectIntoDc) SelectCurrentFont(state);
      }
      break;
    case CCFormatCode::ALT_FONT:
      state.SetFontNumber(osToken.p1, CCVState::FONT_KIND_ALTERNATE, state.GetRunLanguage());
      break;
    case CCFormatCode::FIGURE_PEN:
      state.SetFigurePen(osToken.p1, osToken.p2);
      break;
    case CCFormatCode::POEM_MODE:
      state.SetPoemMode(osToken.p1);
      break;
    default:
      break;
  }
}

// Lines on demand --------------------------------------------------------------

void CCView::LoadLines(int nDirection, CCLineInfo line) {
  // Direction 0 puts the line at the window's top and loads the paragraphs after it; direction 1
  // puts it at the bottom and loads those before. Old lines are cleared, so indexes and references
  // taken from ocData do not outlive a call.
  const int count = SourceCount();
  if (count == 0) {
    // Lines of an earlier source must not outlive it.
    ocData.ClearLines();
    inFirstLine = inLastLine = -2;
    bWindowFilled = 0;
    return;
  }
  ocData.ClearLines();
  // A paragraph the source does not have is never asked for.
  int n = std::max(0, std::min(line.nParagNo, count - 1));
  if (n != line.nParagNo) line = CCLineInfo(n, 0);
  LayoutParagraph(n);
  ocData.AddParagInfo(ocParagInfo);
  if (line.nLineNo == -1) {
    const int last = ocData.FindParagLine(n, false);
    if (last >= 0) line.nLineNo = ocData.GetLine(last).nLineNo;
  }
  for (;;) {
    bWindowFilled = FillWindow(nDirection, line) ? 1 : 0;
    if (bWindowFilled) break;
    n += nDirection == 0 ? 1 : -1;
    if (n < 0 || n >= count) break;
    LayoutParagraph(n);
    ocData.AddParagInfo(ocParagInfo);
  }
  // Going up met the text's start with room left, so the window is filled again from the top down.
  // Direction 0 cannot come back here, so the call nests once.
  if (nDirection == 1 && !bWindowFilled && inFirstLine == 0 && ocData.GetLine(0).nParagNo == 0)
    LoadLines(0, CCLineInfo(0, 0));
}

// Returns false while the loaded lines do not reach the view's height, and LoadLines then adds a
// paragraph. With lines of 30 and a view of 100, the fourth line reaches the bottom and three are
// shown.
bool CCView::FillWindow(int nDirection, CCLineInfo line) {
  const int lines = ocData.GetLineCount();
  if (lines == 0) {
    inFirstLine = inLastLine = -2;
    return false;
  }
  int k = ocData.FindLine(line);
  if (k < 0) k = ocData.FindParagLine(line.nParagNo, false);
  if (k < 0) k = 0;
  const int height = ocState.GetViewSize().cy;
  int sum = 0;
  if (nDirection == 0) {
    inFirstLine = k;
    int j = k;
    while (j < lines && sum < height) sum += ocData.GetLine(j++).nHeight;
    if (sum < height) {
      inLastLine = lines - 1;
      return false;
    }
    // The line that reaches the bottom is not shown; the first one always is.
    inLastLine = std::max(k, j - 2);
    return true;
  }
  inLastLine = k;
  int j = k;
  while (j >= 0 && sum < height) sum += ocData.GetLine(j--).nHeight;
  if (sum < height) {
    inFirstLine = 0;
    return false;
  }
  inFirstLine = std::min(j + 2, k);
  return true;
}

void CCView::EnsurePosLoaded(CCVPos& pos) { ResolveWithParagraph(pos, &CCVDataManager::LineCharToAbs); }

// Resolving needs the lines of pos's paragraph. Loaded paragraphs follow one another, so the first
// and last line tell whether it is among them.
void CCView::ResolveWithParagraph(CCVPos& pos, void (CCVDataManager::*resolve)(CCVPos&) const) {
  const int lines = ocData.GetLineCount();
  if (lines > 0 && pos.nParagNo >= ocData.GetLine(0).nParagNo &&
      pos.nParagNo <= ocData.GetLine(lines - 1).nParagNo) {
    (ocData.*resolve)(pos);
    return;
  }
  // The paragraph is laid out for the moment; the window then shows again
  // what it showed.
  if (lines > 0) {
    const int first = std::max(0, std::min(inFirstLine, lines - 1));
    // The numbers are copied, as LoadLines clears the lines they come from.
    const CCLineInfo remembered(ocData.GetLine(first).nParagNo, ocData.GetLine(first).nLineNo);
    LoadLines(0, CCLineInfo(pos.nParagNo, 0));
    (ocData.*resolve)(pos);
    LoadLines(0, remembered);
    return;
  }
  LoadLines(0, CCLineInfo(pos.nParagNo, 0));
  (ocData.*resolve)(pos);
  ocData.ClearLines();
}
