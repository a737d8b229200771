// The caret and scrolling in a shown view, worked with the keyboard, the
// mouse and the scroll bar: visual arrows in both directions, letters with
// diacritics, words, lines and pages, the scroll bar's line steps, and the
// go-to operations with the events they send.
#include "tests/support/diagcapture.h"
#include "tests/views/viewtest.h"

namespace {

class CaretTest : public ViewWindowFixture {
 protected:
  // The x at which the caret stands before slot c of the caret's line.
  int SlotX(int c) {
    const CCViewCaret& caret = view->Caret();
    const CCLineInfo line = view->LinesOf(caret.nParagNo).at(caret.nLineNo);
    const CCVPos pos(caret.nParagNo, 0);
    if (view->Data().GetParagLanguage(pos) == CCVState::LANGUAGE_ENGLISH)
      return view->Data().GetParagLeftMargin(pos) + line.pSlots[c].nX;
    return view->State().GetViewSize().cx - view->Data().GetParagRightMargin(pos) - line.pSlots[c].nX - 2;
  }
};

}  // namespace

TEST_F(CaretTest, ArrowsMoveOnScreenInBothDirections) {
  source.Add(PersianParagraph(1).c_str());
  source.Add("\\G\\002one two");
  MakeView();
  ASSERT_EQ(0, view->Caret().nChNo);

  // Right-to-left: Right is towards the start of the text, where it stops;
  // Left goes on towards the end, the caret moving left on screen.
  UserInput::Key(VK_RIGHT);
  EXPECT_EQ(0, view->Caret().nChNo);
  const int startX = view->Caret().ptPos.x;
  UserInput::Key(VK_LEFT);
  UserInput::Key(VK_LEFT);
  EXPECT_EQ(2, view->Caret().nChNo);
  EXPECT_EQ(SlotX(2), view->Caret().ptPos.x);
  EXPECT_LT(view->Caret().ptPos.x, startX);
  UserInput::Key(VK_RIGHT);
  EXPECT_EQ(1, view->Caret().nChNo);

  // Left from the end of the Persian line wraps to the start of the next
  // paragraph, which is English: there Right goes forward and Left back.
  UserInput::Key(VK_END);
  UserInput::Key(VK_LEFT);
  EXPECT_EQ(1, view->Caret().nParagNo);
  EXPECT_EQ(0, view->Caret().nChNo);
  UserInput::Key(VK_RIGHT);
  EXPECT_EQ(1, view->Caret().nChNo);
  EXPECT_EQ(SlotX(1), view->Caret().ptPos.x);
  UserInput::Key(VK_LEFT);
  UserInput::Key(VK_LEFT);
  EXPECT_EQ(0, view->Caret().nParagNo);
  EXPECT_EQ(view->LinesOf(0).back().nSlotCount, view->Caret().nChNo);
}

TEST_F(CaretTest, StepOverALetterWithDiacriticsTakesTheWholeLetter) {
  // The sample opens with a letter that carries a kasra.
  source.Add(PersianParagraph(0).c_str());
  MakeView();
  const CCLineInfo line = view->LinesOf(0).at(0);
  ASSERT_NE(0, line.pSlots[0].chMark1) << "the first letter carries a diacritic";
  const int letterWidth = line.pSlots[1].nX - line.pSlots[0].nX;
  const int startX = view->Caret().ptPos.x;

  UserInput::Key(VK_LEFT);
  EXPECT_EQ(1, view->Caret().nChNo);
  EXPECT_EQ(1, view->Caret().nAbsChNo);
  EXPECT_EQ(startX - letterWidth, view->Caret().ptPos.x);
  // The caret's place in the text is behind the letter and its marks.
  const int marks = (line.pSlots[0].chMark1 != 0) + (line.pSlots[0].chMark2 != 0);
  EXPECT_EQ(line.pSlots[0].nTextOffset + 1 + marks, view->Caret().nParagAddr);
  UserInput::Key(VK_LEFT);
  EXPECT_EQ(2, view->Caret().nChNo);
  EXPECT_EQ(SlotX(2), view->Caret().ptPos.x);
}

TEST_F(CaretTest, CtrlArrowsMoveByWords) {
  source.Add("\\G\\002one two three");
  MakeView();
  UserInput::Key(VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ(4, view->Caret().nChNo);  // the start of "two"
  UserInput::Key(VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ(8, view->Caret().nChNo);
  UserInput::Key(VK_LEFT, {VK_CONTROL});
  EXPECT_EQ(4, view->Caret().nChNo);
  UserInput::Key(VK_RIGHT, {VK_CONTROL});
  UserInput::Key(VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ(13, view->Caret().nChNo);  // the line's end
}

TEST_F(CaretTest, DownKeepsThePixelColumnAndScrollsAtTheBottom) {
  AddEnglish(40);
  MakeView();
  UserInput::Click(*view, CPoint(60, 10));
  const int x = view->Caret().ptPos.x;
  UserInput::Key(VK_DOWN);
  EXPECT_EQ(1, view->Caret().nParagNo);
  EXPECT_NEAR(x, view->Caret().ptPos.x, 6);

  // Down from the last visible line brings the next line in at the bottom.
  const int last = view->Data().GetLine(view->LastLine()).nParagNo;
  for (int i = 1; i < last; ++i) UserInput::Key(VK_DOWN);
  EXPECT_EQ(0, view->TopLine().first);
  UserInput::Key(VK_DOWN);
  EXPECT_EQ(last + 1, view->Caret().nParagNo);
  EXPECT_EQ(1, view->TopLine().first);
  EXPECT_EQ(last + 1, view->Data().GetLine(view->LastLine()).nParagNo);

  // Page Down shows the old last line on top; Ctrl+Home goes back to the start.
  UserInput::Key(VK_NEXT);
  EXPECT_EQ(last + 1, view->TopLine().first);
  UserInput::Key(VK_HOME, {VK_CONTROL});
  EXPECT_EQ(0, view->TopLine().first);
  EXPECT_EQ(0, view->Caret().nParagNo);
  UserInput::Key(VK_END, {VK_CONTROL});
  EXPECT_EQ(39, view->Caret().nParagNo);
  EXPECT_EQ(39, view->Data().GetLine(view->LastLine()).nParagNo);
}

TEST_F(CaretTest, AltArrowsScrollOneLineAndLeaveTheSelection) {
  AddEnglish(40);
  MakeView();
  view->GotoParagraph(10, 0, true);
  view->SetSelection(10, 0, 10, 3);
  UserInput::Key(VK_DOWN, {VK_MENU});
  EXPECT_EQ(11, view->TopLine().first);
  EXPECT_EQ(11, view->Caret().nParagNo);  // the caret goes to the new top line
  UserInput::Key(VK_UP, {VK_MENU, VK_SHIFT});
  EXPECT_EQ(10, view->TopLine().first);
  EXPECT_EQ(3, view->SelEnd().nAbsChNo);
  EXPECT_EQ(0, view->SelStart().nAbsChNo);
  // Ctrl moves the view by a paragraph, the caret to its start.
  UserInput::Key(VK_DOWN, {VK_CONTROL});
  EXPECT_EQ(11, view->TopLine().first);
  EXPECT_EQ(11, view->GetScrollPos());
  UserInput::Key(VK_UP, {VK_CONTROL});
  UserInput::Key(VK_UP, {VK_CONTROL});
  EXPECT_EQ(9, view->TopLine().first);
  EXPECT_EQ(9, view->Caret().nParagNo);
  EXPECT_EQ(0, view->Caret().nChNo);
}

TEST_F(CaretTest, ScrollBarArrowShowsTheNextParagraphOnTop) {
  AddEnglish(40);
  MakeView();
  // The own bar's down arrow, at the bottom right of the view.
  UserInput::Click(*view, CPoint(392, 292));
  EXPECT_EQ(1, view->TopLine().first);
  EXPECT_EQ(1, view->Caret().nParagNo);
  EXPECT_EQ(1, view->GetScrollPos());
}

TEST_F(CaretTest, GotoParagraphScrollsOnlyWhenItMust) {
  AddEnglish(40);
  MakeView();
  DiagCapture diag;
  EXPECT_FALSE(view->GotoParagraph(-1, 0, false));
  EXPECT_EQ(0, diag.Failures());
  EXPECT_FALSE(view->GotoParagraph(40, 0, false));
  EXPECT_TRUE(diag.Contains("Paragraph number is out of range"));
  EXPECT_TRUE(TakeEvents().empty());

  // On screen: the caret moves, nothing scrolls.
  EXPECT_TRUE(view->GotoParagraph(2, 0, false));
  EXPECT_EQ(0, view->TopLine().first);
  EXPECT_EQ(2, view->Caret().nParagNo);
  EXPECT_EQ(std::vector<WPARAM>({veContentShown}), TakeEvents());
  // Always: the paragraph goes on top and both events are sent.
  EXPECT_TRUE(view->GotoParagraph(2, 0, true));
  EXPECT_EQ(2, view->TopLine().first);
  EXPECT_EQ(std::vector<WPARAM>({veContentShown, veWordChanged}), TakeEvents());
  EXPECT_TRUE(view->GotoPos(30, 4, false));
  EXPECT_EQ(30, view->TopLine().first);
  EXPECT_EQ(4, view->Caret().nChNo);
}

TEST_F(CaretTest, CaretOnALineNotLaidOutStaysWhereItWas) {
  AddEnglish(40);
  MakeView();
  UserInput::Click(*view, CPoint(60, 10));
  const CCViewCaret before = view->Caret();
  view->MoveCaretTo(30, 0);  // paragraph 30 is not laid out
  EXPECT_FALSE(view->PlaceCaret(CCView::PLACE_AT_X, CPoint(10, 10)));
  EXPECT_FALSE(view->PlaceCaret(CCView::PLACE_LINE_END, CPoint(0, 0)));
  EXPECT_EQ(before.nChNo, view->Caret().nChNo);
  EXPECT_EQ(before.ptPos, view->Caret().ptPos);
  EXPECT_FALSE(view->LineDown());
  EXPECT_FALSE(view->CaretLeft());
}
