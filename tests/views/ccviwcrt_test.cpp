// The caret and scrolling in a shown view, worked with the keyboard, the
// mouse and the scroll bar: visual arrows in both directions, letters with
// diacritics, words, lines and pages, the scroll bar's line steps, and the
// go-to operations with the events they send.
#include "lib/controls/ccedit.h"
#include "lib/foundation/ccsprlst.h"
#include "tests/support/diagcapture.h"
#include "tests/views/viewtest.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;

// Sorted English words, each a paragraph of an English view; searched by
// the word itself.
class WordList : public CCSuperList {
 public:
  WordList() { m_nCount = int(kWords.size()); }
  const char* GetAt(int n) override { return GetItemText(n); }
  const char* GetItemText(int n) override {
    m_text = std::string("\\G\\002") + kWords.at(n);
    return m_text.c_str();
  }
  const char* GetItemKey(int n, int) override { return kWords.at(n); }
  static int IndexOf(const char* word) {
    for (size_t i = 0; i < kWords.size(); ++i)
      if (std::string(kWords[i]) == word) return int(i);
    return -1;
  }

 private:
  static const std::vector<const char*> kWords;
  std::string m_text;
};

const std::vector<const char*> WordList::kWords = {
    "alpha", "bravo",    "charlie", "delta",  "echo",   "foxtrot", "golf",   "hotel",   "india",
    "juliet", "kilo",    "lima",    "mikado", "mike",   "november", "oscar", "papa",    "quebec",
    "romeo",  "sierra",  "tango",   "uniform", "victor", "whiskey", "xray",  "yankee",  "zulu"};

// A view with an edit box beside it that tells the view its changes.
class GotoFieldTest : public ViewTest {
 protected:
  void TearDown() override {
    edit.reset();
    view.reset();
    ViewTest::TearDown();
  }
  void Show(CViewProbe* shown, CCEdit* field) {
    view.reset(shown);
    ASSERT_TRUE(view->Create(CRect(0, 60, 400, 300), &host, 200));
    edit.reset(field);
    ASSERT_TRUE(edit->Create(0, RECT{20, 20, 260, 44}, &host, 77));
    edit->AddInform(view.get(), 0xFFFF);
    ::SetForegroundWindow(host.GetSafeHwnd());
    edit->SetFocus();
    PumpPending();
  }
  // Keys typed into the box as a user types them.
  void Type(const char* keys) {
    for (const char* key = keys; *key; ++key) UserInput::Key(WORD(*key));
  }

  CHostWindow host{640, 480};
  std::unique_ptr<CViewProbe> view;
  std::unique_ptr<CCEdit> edit;
};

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

TEST_F(CaretTest, LinesAndCharactersOfAWrappedParagraph) {
  std::string words = "\\G\\002";
  for (int i = 0; i < 60; ++i) words += "word ";
  source.Add(words.c_str());
  AddEnglish(40);
  MakeView();
  const std::vector<CCLineInfo> lines = view->LinesOf(0);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(0, view->GetCaretLineIndex());
  EXPECT_EQ(CPoint(0, 0), view->GetViewOrigin());

  // To a character of the third line, which goes on top.
  ASSERT_TRUE(view->GotoLineChar(0, 2, 3));
  EXPECT_EQ(std::make_pair(0, 2), view->TopLine());
  EXPECT_EQ(2, view->Caret().nLineNo);
  EXPECT_EQ(3, view->Caret().nChNo);
  const int abs = lines[0].nSlotCount + lines[1].nSlotCount + 3;
  EXPECT_EQ(abs, view->Caret().nAbsChNo);
  EXPECT_EQ(abs, view->LineCharToAbsChar(2, 3));
  EXPECT_EQ(0, view->LineCharToAbsChar(0, 0));
  EXPECT_EQ(view->Data().FindLine(0, 2), view->GetCaretLineIndex());
  EXPECT_EQ(CPoint(0, 2), view->GetViewOrigin());

  // Without scrolling: a shown line stays where it is.
  ASSERT_TRUE(view->GotoLineCharNoScroll(0, 3, 1));
  EXPECT_EQ(std::make_pair(0, 2), view->TopLine());
  EXPECT_EQ(3, view->Caret().nLineNo);
  EXPECT_EQ(view->Data().FindLine(0, 3), view->GetCaretLineIndex());
  // A line that is not shown must come on screen all the same.
  ASSERT_TRUE(view->GotoLineCharNoScroll(30, 0, 2));
  EXPECT_EQ(30, view->TopLine().first);
  EXPECT_EQ(2, view->Caret().nAbsChNo);

  view->ScrollLineDown();
  EXPECT_EQ(CPoint(31, 0), view->GetViewOrigin());
  EXPECT_FALSE(view->GotoLineChar(0, -1, 0));
  EXPECT_FALSE(view->GotoLineChar(-1, 0, 0));
}

TEST_F(GotoFieldTest, TypedEnglishTextBringsTheFirstEntryItBeginsOnTop) {
  WordList words;
  Show(new CViewProbe(&words, nullptr, Fonts(), 0), new CCEdit(kLatinFont, 0, 0, 0, 1, 0, 2));
  Type("M");
  EXPECT_EQ(WordList::IndexOf("mikado"), view->TopLine().first);
  Type("IKE");
  EXPECT_EQ("mike", std::string(edit->GetText()));
  EXPECT_EQ(WordList::IndexOf("mike"), view->TopLine().first);
  EXPECT_EQ(WordList::IndexOf("mike"), view->GetCaretParag());
  EXPECT_TRUE(view->IsFound());
  // A text no entry begins with leaves the view where it is.
  Type("X");
  EXPECT_FALSE(view->IsFound());
  EXPECT_EQ(WordList::IndexOf("mike"), view->TopLine().first);
  UserInput::Key(VK_BACK);
  EXPECT_TRUE(view->IsFound());
  view->ClearFoundFlag();
  EXPECT_FALSE(view->IsFound());
}

TEST_F(GotoFieldTest, PersianDigitsTypedGoToThatParagraphCountedFromOne) {
  CCStrParag paragraphs;
  for (int i = 0; i < 40; ++i) paragraphs.Add(PersianParagraph(i % 3).c_str());
  Show(new CViewProbe(&paragraphs, nullptr, Fonts(), 0), new CCEdit(kPersianFont, 0, 3, 1, 1, 0, 0));
  Type("12");
  // The box shows the Persian digits one and two.
  EXPECT_EQ(std::string("\x10\x19"), std::string(edit->GetText()));
  EXPECT_EQ(11, view->GetCaretParag());
  EXPECT_EQ(11, view->TopLine().first);
  // A number past the last paragraph moves nothing.
  Type("9");
  EXPECT_EQ(11, view->GetCaretParag());
}

TEST_F(GotoFieldTest, AViewWithTheFocusIgnoresTheBox) {
  WordList words;
  Show(new CViewProbe(&words, nullptr, Fonts(), 0), new CCEdit(kLatinFont, 0, 0, 0, 1, 0, 2));
  view->SetFocus();
  PumpPending();
  edit->SetText("zulu");
  EXPECT_EQ(0, view->TopLine().first);
}
