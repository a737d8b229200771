// Marks and highlights of a shown view: added at the caret's word and over
// the selection, drawn, kept in the marks file and read back, walked, and
// read as text.
#include <memory>

#include "lib/controls/ccscrbar.h"
#include "tests/support/tempfolder.h"
#include "tests/views/viewtest.h"

namespace {

const COLORREF kMarkRed = RGB(220, 0, 0);
const COLORREF kHighlight = RGB(255, 230, 0);

// The bounding box of the pixels of one colour; empty when there are none.
CRect BoxOf(const CSurface& surface, COLORREF colour) {
  CRect box(0, 0, 0, 0);
  bool any = false;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) != colour) continue;
      if (!any) box = CRect(x, y, x + 1, y + 1);
      box.left = std::min<long>(box.left, x);
      box.top = std::min<long>(box.top, y);
      box.right = std::max<long>(box.right, x + 1);
      box.bottom = std::max<long>(box.bottom, y + 1);
      any = true;
    }
  return box;
}

class MarksTest : public ViewWindowFixture {
 protected:
  CRect Drawn(COLORREF colour) {
    CSurface surface(400, 300, RGB(9, 9, 9));
    view->DrawInto(surface.Dc());
    return BoxOf(surface, colour);
  }
};

}  // namespace

TEST_F(MarksTest, BookmarkAndHighlightComeBackFromTheMarksFile) {
  source.Add("\\G\\002First line of text");
  source.Add("\\G\\002Second paragraph with words");
  MakeView();
  std::unique_ptr<CCImage> picture(MakeSolidImage(6, 12, kMarkRed));
  view->SetMarkPictureA(picture.get());

  // A bookmark stands at the start of the caret's word, once.
  ASSERT_TRUE(view->GotoPos(1, 10, false));
  EXPECT_EQ(1, view->AddMarkA());
  EXPECT_EQ(0, view->AddMarkA());
  EXPECT_EQ(0, view->GetMarkAtCaret(CCVDataManager::TYPE_MARK_A));
  ASSERT_TRUE(view->GotoPos(1, 7, false));
  EXPECT_EQ(1, view->GetMarkAtCaret(CCVDataManager::TYPE_MARK_A));
  ASSERT_TRUE(view->SetSelection(0, 6, 0, 10));
  EXPECT_EQ(1, view->AddHighlight(kHighlight));
  EXPECT_FALSE(view->SelStart().IsValid());

  const CRect mark = Drawn(kMarkRed), highlight = Drawn(kHighlight);
  ASSERT_FALSE(mark.IsRectEmpty());
  ASSERT_FALSE(highlight.IsRectEmpty());

  TempFolder folder;
  const std::string file = folder.Join("marks.dat");
  ASSERT_TRUE(view->SaveMarks(3, file.c_str(), 0xFFFF, false));
  view->SetSource(&source, true, true);
  EXPECT_TRUE(Drawn(kMarkRed).IsRectEmpty());
  EXPECT_TRUE(Drawn(kHighlight).IsRectEmpty());

  ASSERT_TRUE(view->LoadMarks(3, file.c_str(), 0xFFFF, false));
  EXPECT_EQ(mark, Drawn(kMarkRed));
  EXPECT_EQ(highlight, Drawn(kHighlight));
  // The ids go on from the file's counters.
  ASSERT_TRUE(view->GotoPos(0, 0, false));
  EXPECT_EQ(2, view->AddMarkA());
  // Another document's marks are not this one's.
  view->SetSource(&source, true, true);
  ASSERT_TRUE(view->LoadMarks(4, file.c_str(), 0xFFFF, false));
  EXPECT_FALSE(view->HasMarksA());
}

TEST_F(MarksTest, NavigationBringsTheMarkOnScreen) {
  AddEnglish(60);
  MakeView();
  for (int parag : {5, 40, 50}) {
    ASSERT_TRUE(view->GotoPos(parag, 2, false));
    view->AddMarkA();
  }
  view->GotoParagraph(0, 0, true);
  TakeEvents();
  EXPECT_EQ(1, view->NextMarkForwardA());
  EXPECT_EQ(5, view->Caret().nParagNo);
  EXPECT_EQ(0, view->TopLine().first);  // on screen: only the caret moves
  EXPECT_EQ(2, view->NextMarkForwardA());
  EXPECT_EQ(40, view->Caret().nParagNo);
  EXPECT_EQ(40, view->TopLine().first);
  EXPECT_EQ(std::vector<WPARAM>({veContentShown, veContentShown}), TakeEvents({veContentShown}));
  EXPECT_EQ(3, view->NextMarkForwardA());
  EXPECT_EQ(0, view->NextMarkForwardA());  // none after the last
  EXPECT_EQ(2, view->PrevMarkA());
  EXPECT_EQ(40, view->Caret().nParagNo);
}

TEST_F(MarksTest, HighlightTextAndWalk) {
  source.Add("\\G\\002alpha beta");
  source.Add("\\G\\002gamma delta");
  MakeView();
  ASSERT_TRUE(view->SetSelection(0, 6, 1, 5));
  const int across = view->AddHighlight(kHighlight);
  ASSERT_TRUE(view->SetSelection(1, 6, 1, 11));
  view->AddHighlight(kHighlight);
  ASSERT_TRUE(view->SetSelection(0, 0, 0, 5));
  view->AddHighlight(RGB(0, 200, 0));

  char text[200];
  ASSERT_TRUE(view->GetHighlightText(across, text, sizeof text, false, false, false));
  EXPECT_EQ(std::string("beta\\n\\000gamma\\n\\000"), std::string(text));
  EXPECT_FALSE(view->GetHighlightText(99, text, sizeof text, false, false, false));

  ASSERT_TRUE(view->FindHighlightByColor(kHighlight));
  ASSERT_TRUE(view->GetCurrentHighlightText(text, sizeof text, false, false));
  ASSERT_TRUE(view->GetCurrentHighlightText(text, sizeof text, false, false));
  EXPECT_EQ(std::string("delta\\n\\000"), std::string(text));
  EXPECT_FALSE(view->GetCurrentHighlightText(text, sizeof text, false, false));

  // A highlight ends before its end position.
  ASSERT_TRUE(view->GotoPos(0, 5, false));
  view->RemoveHighlightsAtCaret();
  EXPECT_EQ(3, view->Data().GetHighlights().GetSize());
  ASSERT_TRUE(view->GotoPos(0, 0, false));
  view->RemoveHighlightsAtCaret();
  EXPECT_EQ(2, view->Data().GetHighlights().GetSize());
}

TEST_F(MarksTest, AttachedViewFindsTheLinesOfTheItemsMarks) {
  AddEnglish(20);
  CCScrollBar itemBar(0, 0, 1);
  ASSERT_TRUE(itemBar.Create(SBS_VERT, CRect(600, 0, 616, 200), &host, 300));
  CViewProbe pooled;
  ASSERT_TRUE(pooled.Create(CRect(-100, -100, 10, 10), &host, 216));
  CCVDataManager itemMarks;
  itemMarks.AddMarkA(CCVPos(12, 3), 1);  // paragraph and character only
  CCViewAttr attr;
  attr.rect = CCRect(0, 0, 300, 200);
  attr.pScrollBar = &itemBar;
  attr.pParagraph = &source;
  attr.pMarks = &itemMarks;
  attr.bHasSavedState = 1;
  attr.osFirstLine = CCLineInfo(0, 0);
  pooled.SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&attr));
  ASSERT_EQ(1, pooled.Data().GetMarksA().GetSize());
  EXPECT_EQ(0, pooled.Data().GetMarksA()[0].nLineNo);
  EXPECT_EQ(3, pooled.Data().GetMarksA()[0].nChNo);
  pooled.SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&attr));
}

TEST_F(MarksTest, BookmarksAreWalkedInOrderAndReachedByIdFromFarAway) {
  AddEnglish(300);
  MakeView();
  // Three bookmarks (list A) and two notes (list C), at word starts.
  for (int parag : {20, 40, 60}) {
    ASSERT_TRUE(view->GotoPos(parag, 0, true));
    ASSERT_NE(0, view->AddMarkA());
  }
  for (int parag : {30, 50}) {
    ASSERT_TRUE(view->GotoPos(parag, 0, true));
    ASSERT_NE(0, view->AddMarkC());
  }

  ASSERT_TRUE(view->GotoParagraph(0, 0, true));
  std::vector<int> visited;
  for (int step = 0; step < 5 && view->NextMarkForwardA() != 0; ++step) visited.push_back(view->GetCaretParag());
  EXPECT_EQ((std::vector<int>{20, 40, 60}), visited);
  EXPECT_EQ(0, view->NextMarkForwardA());
  EXPECT_EQ(60, view->GetCaretParag());

  // By id, from 200 lines below: the caret on the second bookmark, its line
  // on top and the bar at its paragraph.
  ASSERT_TRUE(view->GotoParagraph(240, 0, true));
  TakeEvents();
  EXPECT_TRUE(view->NextMarkA(2));
  EXPECT_EQ(40, view->GetCaretParag());
  EXPECT_EQ(0, view->Caret().nAbsChNo);
  EXPECT_EQ(std::make_pair(40, 0), view->TopLine());
  EXPECT_EQ(40, view->Bar()->GetPos());
  EXPECT_EQ(std::vector<WPARAM>{veContentShown}, TakeEvents({veContentShown}));
  EXPECT_FALSE(view->NextMarkA(9));
  EXPECT_EQ(40, view->GetCaretParag());
  EXPECT_TRUE(view->NextMarkC(2));
  EXPECT_EQ(50, view->GetCaretParag());

  // Inside a bookmarked word the mark at the caret is its own word's; the
  // next one forward is the following bookmark.
  ASSERT_TRUE(view->GotoPos(20, 4, false));
  EXPECT_EQ(1, view->NextMarkAtCaretA());
  EXPECT_EQ(0, view->Caret().nAbsChNo);
  ASSERT_TRUE(view->GotoPos(20, 4, false));
  EXPECT_EQ(2, view->NextMarkForwardA());
  ASSERT_TRUE(view->GotoPos(45, 4, false));
  EXPECT_EQ(3, view->NextMarkAtCaretA());  // no mark in its word: the next
  EXPECT_EQ(0, view->NextMarkAtCaretB());  // list B is empty
}

TEST_F(MarksTest, AHighlightWalkCanStartAtTheCaret) {
  source.Add("\\G\\002one two three four");
  MakeView();
  ASSERT_TRUE(view->SetSelection(0, 0, 0, 3));
  view->AddHighlight(kHighlight);
  ASSERT_TRUE(view->SetSelection(0, 8, 0, 13));
  view->AddHighlight(kHighlight);
  ASSERT_TRUE(view->GotoPos(0, 9, false));
  EXPECT_FALSE(view->FindHighlightAtCaret(kMarkRed));
  ASSERT_TRUE(view->FindHighlightAtCaret(kHighlight));
  char text[64];
  ASSERT_TRUE(view->GetCurrentHighlightText(text, sizeof text, false, false));
  EXPECT_EQ(std::string("three"), std::string(text).substr(0, 5));
  EXPECT_FALSE(view->GetCurrentHighlightText(text, sizeof text, false, false));
}
