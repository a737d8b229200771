// The view as a window: its own scroll bar, its listeners, the exchange with
// an item that borrows it, and replacing its source.
#include <set>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccscrbar.h"
#include "lib/foundation/ccsprlst.h"
#include "tests/support/messagepump.h"
#include "tests/views/viewtest.h"

namespace {

class ViewWindowTest : public ViewTest {
 protected:
  void AddParagraphs(int count) {
    for (int i = 0; i < count; ++i) source.Add(("\\G\\002Paragraph " + std::to_string(i)).c_str());
  }
  CCStrParag source;
  CHostWindow host{640, 480};
};

// A list that grows by ten items a step, for the given number of steps.
class StepList : public CCSuperList {
 public:
  explicit StepList(int steps) : m_steps(steps) { m_nCount = 0; }
  const char* GetAt(int n) override { return GetItemText(n); }
  const char* GetItemText(int n) override {
    m_text = "\\G\\002item " + std::to_string(n);
    return m_text.c_str();
  }
  const char* GetItemKey(int n, int) override { return GetItemText(n); }
  void Reload(int) override {
    m_nCount = 0;
    m_done = 0;
  }
  BOOL LoadNext() override {
    if (m_done < m_steps) {
      ++m_done;
      m_nCount += 10;
    }
    return m_done < m_steps;
  }
  int GetProgress() override { return 100 * m_done / m_steps; }

 private:
  int m_steps;
  int m_done = 0;
  std::string m_text;
};

class RecordingSink : public CCEventSink {
 public:
  void Inform(UINT event) override { events.push_back(event); }
  std::vector<UINT> events;
};

}  // namespace

TEST_F(ViewWindowTest, OwnScrollBarStandsAtTheRightEdgeAndRangesOverParagraphs) {
  AddParagraphs(7);
  CViewProbe view(&source, nullptr, Fonts(), CCView::FRAME_SUNKEN);
  ASSERT_TRUE(view.Create(CRect(10, 10, 410, 310), &host, 200));

  HWND bar = ::GetDlgItem(view.GetSafeHwnd(), CCView::SCROLL_BAR_ID);
  ASSERT_NE(nullptr, bar);
  RECT barRect, viewClient;
  ::GetWindowRect(bar, &barRect);
  ::MapWindowPoints(nullptr, view.GetSafeHwnd(), reinterpret_cast<POINT*>(&barRect), 2);
  ::GetClientRect(view.GetSafeHwnd(), &viewClient);
  EXPECT_EQ(16, barRect.right - barRect.left);
  EXPECT_EQ(viewClient.right - 2, barRect.right);  // inside the two-pixel frame
  EXPECT_EQ(2, barRect.top);
  EXPECT_EQ(viewClient.bottom - 2, barRect.bottom);
  int low = -1, high = -1;
  ::GetScrollRange(bar, SB_CTL, &low, &high);
  EXPECT_EQ(0, low);
  EXPECT_EQ(6, high);
  EXPECT_EQ(400 - 4 - 16, view.State().GetViewSize().cx);  // the text leaves the bar its room

  // A given bar: none is made and the text takes the whole width.
  CCScrollBar given(0, 0, 1);
  ASSERT_TRUE(given.Create(SBS_VERT, CRect(500, 10, 516, 300), &host, 300));
  CViewProbe other(&source, &given, Fonts(), CCView::FRAME_NONE);
  ASSERT_TRUE(other.Create(CRect(10, 320, 410, 470), &host, 201));
  EXPECT_EQ(nullptr, ::GetDlgItem(other.GetSafeHwnd(), CCView::SCROLL_BAR_ID));
  EXPECT_EQ(400, other.State().GetViewSize().cx);
  int givenLow = -1, givenHigh = -1;
  given.GetRange(&givenLow, &givenHigh);
  EXPECT_EQ(6, givenHigh);
}

TEST_F(ViewWindowTest, ListenerMaskSelectsEventsByTheirBits) {
  AddParagraphs(1);
  CViewProbe view(&source, nullptr, Fonts(), 0);
  CListenerWindow masked, all;
  view.AddListener(&masked, 0x0002);
  view.AddListener(&all, 0xFFFF);
  for (WORD code = 1; code <= 28; ++code) view.Inform(code);

  std::vector<WPARAM> expected;
  for (WPARAM code = 1; code <= 28; ++code)
    if (code & 0x0002) expected.push_back(code);
  EXPECT_EQ(expected, masked.Codes(CCWM_VIEW_NOTIFY));
  EXPECT_EQ(std::vector<WPARAM>({2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27}), expected);
  EXPECT_EQ(28u, all.Codes(CCWM_VIEW_NOTIFY).size());
  ASSERT_FALSE(masked.heard.empty());
  EXPECT_EQ(reinterpret_cast<LPARAM>(&view), masked.heard.front().lParam);
}

TEST_F(ViewWindowTest, BorrowedViewTakesTheItemsSettingsAndGivesItsStateBack) {
  AddParagraphs(40);
  CCScrollBar itemBar(0, 0, 1);
  ASSERT_TRUE(itemBar.Create(SBS_VERT, CRect(600, 0, 616, 200), &host, 300));
  CViewProbe view;  // as the window pool makes it
  ASSERT_TRUE(view.Create(CRect(-100, -100, 10, 10), &host, 216));
  CListenerWindow ownListener;
  view.AddListener(&ownListener, 0xFFFF);

  RecordingSink sink;
  CCViewAttr attr;
  attr.rect = CCRect(0, 0, 300, 200);
  attr.pScrollBar = &itemBar;
  attr.pSink = &sink;
  attr.pParagraph = &source;
  attr.nFrameStyle = CCView::FRAME_BLACK;
  view.SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&attr));

  // Without saved state: paragraph 0 on top, the bar over the source, and
  // the events go to the item, not to the view's own listeners.
  ASSERT_GE(view.FirstLine(), 0);
  EXPECT_EQ(0, view.Data().GetLine(view.FirstLine()).nParagNo);
  int low = -1, high = -1;
  itemBar.GetRange(&low, &high);
  EXPECT_EQ(39, high);
  EXPECT_NE(sink.events.end(), std::find(sink.events.begin(), sink.events.end(), UINT(veContentShown)));
  EXPECT_TRUE(ownListener.Codes(CCWM_VIEW_NOTIFY).empty());
  EXPECT_EQ(300 - 2, view.State().GetViewSize().cx);

  // Scrolled to paragraph 12, the detach writes the top line and the caret.
  ASSERT_TRUE(view.GotoParagraph(12, 0, true));
  view.SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&attr));
  EXPECT_EQ(12, attr.osFirstLine.nParagNo);
  EXPECT_EQ(nullptr, attr.osFirstLine.pSlots);  // the record names the line, it owns no slots
  EXPECT_EQ(12, attr.osCaret.nParagNo);

  // After the detach the view reports to its own listeners again.
  sink.events.clear();
  view.Inform(veFocusGained);
  EXPECT_TRUE(sink.events.empty());
  EXPECT_EQ(std::vector<WPARAM>({WPARAM(veFocusGained)}), ownListener.Codes(CCWM_VIEW_NOTIFY));

  // Attached again with the saved state: the same line on top, the caret back.
  attr.bHasSavedState = 1;
  view.SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&attr));
  EXPECT_EQ(12, view.Data().GetLine(view.FirstLine()).nParagNo);
  EXPECT_EQ(12, view.Caret().nParagNo);
}

TEST_F(ViewWindowTest, ResetContentOnAFilledWindowOnlyFollowsTheCount) {
  AddParagraphs(60);
  CViewProbe view(&source, nullptr, Fonts(), 0);
  ASSERT_TRUE(view.Create(CRect(0, 0, 300, 200), &host, 200));
  view.Data().AddHighlight(CCVPos(0, 0), CCVPos(0, 3), CCColor(255, 255, 0), 1);
  view.Select(CCVPos(0, 0), CCVPos(0, 2));
  source.Add("\\G\\002one more");
  view.ResetContent();
  int low = -1, high = -1;
  view.Bar()->GetRange(&low, &high);
  EXPECT_EQ(60, high);
  EXPECT_EQ(1, view.Data().GetHighlights().GetSize());  // marks and highlights stay

  // A source without paragraphs: an empty range and a background window.
  CCStrParag empty;
  view.SetSource(&empty, true, true);
  view.Bar()->GetRange(&low, &high);
  EXPECT_EQ(-1, high);
  EXPECT_EQ(0, view.Data().GetLineCount());
  EXPECT_EQ(0, view.Data().GetHighlights().GetSize());
  CSurface surface(300, 200, RGB(1, 2, 3));
  view.DrawInto(surface.Dc());
  EXPECT_EQ(0, CountOtherPixels(surface, CRect(0, 0, 280, 160), RGB(255, 255, 255)));
}

TEST_F(ViewWindowTest, CalcTextSizeGivesOneLinesOwnWidth) {
  source.Add("\\G\\002Short");
  CViewProbe view(&source, nullptr, Fonts(), 0);
  int width = 600, height = 0;
  EXPECT_TRUE(view.CalcTextSize(width, height, 500));
  const CCLineInfo line = view.Data().GetLine(0);
  EXPECT_EQ(line.pSlots[5].nX + 20 + 20 + 16, width);  // the text, both margins and the bar
  EXPECT_EQ(1 + line.nHeight + 20 + 20, height);
  EXPECT_FALSE(view.CalcTextSize(width, height, 10));
}

TEST_F(ViewWindowTest, ListLoadsStepByStepOnItsTimer) {
  struct Case {
    int steps;
    std::vector<WPARAM> events;  // the loading events in order
  } cases[] = {
      {1, {veListLoadStarted, veListLoadFinished, veListLoadStep}},  // done at the first tick
      {3, {veListLoadStarted, veListLoadStep, veListLoadFinished, veListLoadStep}},
  };
  for (const Case& c : cases) {
    StepList list(c.steps);
    CViewProbe view(&list, nullptr, Fonts(), 0);
    ASSERT_TRUE(view.Create(CRect(0, 0, 300, 200), &host, 200));
    CListenerWindow listener;
    view.AddListener(&listener, 0xFFFF);
    EXPECT_TRUE(view.ListLoad(0));
    auto finished = [&] {
      const std::vector<WPARAM> codes = listener.Codes(CCWM_VIEW_NOTIFY);
      return std::find(codes.begin(), codes.end(), WPARAM(veListLoadFinished)) != codes.end();
    };
    ASSERT_TRUE(PumpUntil(finished)) << c.steps;
    PumpPending();
    std::vector<WPARAM> loading;
    for (WPARAM code : listener.Codes(CCWM_VIEW_NOTIFY))
      if (code >= veListLoadStarted && code <= veListLoadStep) loading.push_back(code);
    EXPECT_EQ(c.events, loading) << c.steps;
    int low = -1, high = -1;
    view.Bar()->GetRange(&low, &high);
    EXPECT_EQ(10 * c.steps - 1, high) << c.steps;
    view.DestroyWindow();
  }
}

TEST_F(ViewWindowTest, ListStopEndsALoadWhereItStandsAtItsLastItem) {
  StepList list(1000);
  CViewProbe view(&list, nullptr, Fonts(), 0);
  ASSERT_TRUE(view.Create(CRect(0, 0, 300, 200), &host, 200));
  ASSERT_TRUE(view.ListLoad(0));
  ASSERT_TRUE(PumpUntil([&] { return list.GetCount() >= 40; }));
  view.ListStop();
  const int count = list.GetCount();
  EXPECT_EQ(count - 1, view.GetCaretParag());
  EXPECT_EQ(count - 1, view.TopLine().first);
  int low = -1, high = -1;
  view.Bar()->GetRange(&low, &high);
  EXPECT_EQ(count - 1, high);
  // No step follows: the list stays as far as it got.
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(count, list.GetCount());
  view.DestroyWindow();
}
