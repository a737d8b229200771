// The genealogy view and its item in real windows under Wine: the layout of
// a small family against positions worked out by hand, opening and closing,
// the events of presses and keys, the hover label's colours, typed letters
// on the keyboard, the label fitting, the picture reuse of horizontal
// scrolls, the item's profile, charts far past 256 nodes, and screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccsprscr.h"
#include "lib/tabs/cctabscr.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctabgen.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/outlinesource.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/userinput.h"
#include "tests/support/windowshot.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;

// A with children B, D, G; B with C; D with E, F; G with H, K, L; H with I,
// J; A's sibling M with N.
const char* const kFamily =
    "آرش|Arash\n"
    "\tبهرام|Bahram\n"
    "\t\tکاوه|Kaveh\n"
    "\tداریوش|Dariush\n"
    "\t\tالهام|Elham\n"
    "\t\tفرهاد|Farhad\n"
    "\tگلناز|Golnaz\n"
    "\t\tهوشنگ|Hushang\n"
    "\t\t\tایرج|Iraj\n"
    "\t\t\tجمشید|Jamshid\n"
    "\t\tکیان|Kian\n"
    "\t\tلیلا|Leila\n"
    "مهرداد|Mehrdad\n"
    "\tنسرین|Nasrin\n";
enum { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N };

std::unique_ptr<CCImage> Square(int size, COLORREF colour) {
  CImageData data;
  data.Create(size, size, 24);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      RGBQUAD quad = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
      data.SetPixelColor(x, y, quad);
    }
  return std::unique_ptr<CCImage>(new CCImage(data));
}

void AddThrees(COutlineSource* source, int depth, int generations) {
  source->AddRecord(depth, "p" + std::to_string(depth), "p" + std::to_string(depth));
  if (depth + 1 < generations)
    for (int i = 0; i < 3; ++i) AddThrees(source, depth + 1, generations);
}

CPoint Middle(const CCRect& rect) { return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

class GenealogyTest : public ::testing::Test {
 protected:
  CCGenealogy& Make(COutlineSource* source, int language, int width = 800, int height = 400, short nodeWidth = 64) {
    m_view.reset(new CCGenealogy(source, m_icon.get(), nullptr, nullptr, language == 2 ? kLatinFont : kPersianFont,
                                 language));
    m_view->SetNodeWidth(nodeWidth);
    EXPECT_TRUE(m_view->Create(0, RECT{10, 10, 10 + width, 10 + height}, &m_host, 5));
    m_view->AddInform(&m_listener, 0x7FFF);
    m_view->RecalcLayout();
    PumpPending();
    Paint();
    return *m_view;
  }
  void Key(UINT key) { m_view->SendMessage(WM_KEYDOWN, key, 0); }
  void Mouse(UINT message, CPoint point) { m_view->SendMessage(message, 0, MAKELPARAM(point.x, point.y)); }
  std::vector<WPARAM> Heard() {
    std::vector<WPARAM> codes = m_listener.Codes(CCWM_TREE_NOTIFY);
    m_listener.heard.clear();
    return codes;
  }
  void Paint() {
    m_view->Invalidate(FALSE);
    m_view->UpdateWindow();
  }
  void Focus() {
    m_view->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == m_view->GetSafeHwnd(); }));
    PumpPending();
    Heard();
  }
  int Index(int record) const { return m_view->Chart().IndexOfRecord(record); }
  int Current() const { return m_view->GetCurrentRecord(nullptr); }
  CPoint LabelPoint(int record) { return Middle(m_view->GetLabelRect(Index(record))); }
  CPoint IconPoint(int record) { return Middle(m_view->GetIconRect(Index(record))); }
  bool InView(int record) {
    const CCRect icon = m_view->GetIconRect(Index(record));
    CRect client;
    m_view->GetClientRect(&client);
    return icon.left >= 0 && icon.right <= client.right && icon.top >= 0 && icon.bottom <= client.bottom;
  }
  // What the host shows at a point, over its children too.
  COLORREF HostPixel(int x, int y) {
    HDC dc = ::GetDCEx(m_host.GetSafeHwnd(), nullptr, DCX_CACHE);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(m_host.GetSafeHwnd(), dc);
    return colour;
  }

  CHostWindow m_host{860, 700};
  CListenerWindow m_listener;
  std::unique_ptr<CCImage> m_icon = Square(12, RGB(200, 150, 0));
  std::unique_ptr<CCGenealogy> m_view;
};

TEST_F(GenealogyTest, TheFamilyStandsInItsColumns) {
  COutlineSource family(kFamily);
  struct Case {
    short nodeWidth;
    std::vector<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {64, {{A, 400}, {B, 248}, {C, 248}, {D, 344}, {E, 312}, {F, 376}, {G, 552}, {H, 472}, {K, 568}, {L, 632}}},
      {65, {{D, 343}, {E, 311}, {F, 376}}},
  };
  for (const Case& c : cases) {
    CCGenealogy& view = Make(&family, 2, 800, 400, c.nodeWidth);
    view.ExpandAll();
    ASSERT_EQ(14, view.Chart().GetNodeCount());
    for (const auto& e : c.expected)
      EXPECT_EQ(e.second, view.Chart().GetNode(Index(e.first)).x) << "record " << e.first << " width " << c.nodeWidth;
  }
  // The right edge of A's icon at the window's middle.
  EXPECT_EQ(400, m_view->GetIconRect(Index(A)).right);
  // Narrower than the chart: no shift, and the bar at its right end.
  CCGenealogy& narrow = Make(&family, 2, 400, 300);
  narrow.ExpandAll();
  EXPECT_EQ(162, narrow.Chart().GetNode(1).x);
  int low = -1, high = -1;
  narrow.GetHorzBar()->GetRange(&low, &high);
  EXPECT_EQ(0, low);
  EXPECT_EQ(186, high);
  EXPECT_EQ(186, narrow.GetHorzBar()->GetPos());
  EXPECT_EQ(0, narrow.GetDeltaH());
}

TEST_F(GenealogyTest, OpeningClosingAndSelecting) {
  COutlineSource family(kFamily);
  CCGenealogy& view = Make(&family, 2);
  ASSERT_EQ(2, view.Rows().GetRowCount());
  // M open, then A: M moves down and stays open.
  view.SelectRecord(M);
  Key(VK_RETURN);
  view.SelectRecord(A);
  Key(VK_RETURN);
  EXPECT_EQ(6, view.Rows().GetRowCount());
  EXPECT_TRUE(view.Rows().IsOpen(Index(M)));
  EXPECT_EQ(5, Index(M));
  // Only G and H open below A: closing A hides eight nodes.
  view.CollapseAll();
  view.SelectRecord(I);
  const int before = view.Rows().GetRowCount();
  view.SelectRecord(A);
  Key(VK_RETURN);
  EXPECT_EQ(before - 8, view.Rows().GetRowCount());
  // One open node a depth at close level 1.
  view.CollapseAll();
  view.SetCloseLevel(1);
  Key(VK_RETURN);
  view.SelectRecord(M);
  Key(VK_RETURN);
  EXPECT_FALSE(view.Rows().IsOpen(Index(A)));
  EXPECT_TRUE(view.Rows().IsOpen(Index(M)));
  view.SetCloseLevel(0);
  // Selecting I opens its path; the branch head of level 1 is G.
  view.CollapseAll();
  view.SelectRecord(I);
  EXPECT_EQ(I, Current());
  for (int record : {A, G, H}) EXPECT_TRUE(view.Rows().IsOpen(Index(record))) << record;
  view.GoToBranch(1);
  EXPECT_EQ(G, Current());
  // Locked: Enter, double clicks and plus open and close nothing; minus
  // still closes.
  view.ExpandAllLocked();
  const int all = view.Rows().GetRowCount();
  ASSERT_EQ(14, all);
  view.SelectRecord(G);
  Key(VK_RETURN);
  Key(VK_ADD);
  Mouse(WM_LBUTTONDBLCLK, IconPoint(G));
  EXPECT_EQ(all, view.Rows().GetRowCount());
  Key(VK_SUBTRACT);
  EXPECT_EQ(all - 5, view.Rows().GetRowCount());
  Key(VK_OEM_PLUS);
  EXPECT_EQ(all - 5, view.Rows().GetRowCount());
}

TEST_F(GenealogyTest, PressesReleasesAndKeysSendTheirEvents) {
  COutlineSource family(kFamily);
  // Then a window of two rows and a half, so that the chart scrolls
  // vertically too.
  for (bool scrolled : {false, true}) {
    CCGenealogy& view = Make(&family, 2);
    const int height = scrolled ? 2 * view.GetRowPitch() + view.GetContentHeight() + 4 : 400;
    view.MoveWindow(10, 10, 800, height, TRUE);
    view.ExpandAll();
    view.SelectRecord(I);
    Focus();
    if (height < view.GetChartHeight()) {
      ASSERT_GT(view.GetDeltaV(), 0);
    }
    ASSERT_TRUE(InView(H)) << height;
    Mouse(WM_LBUTTONDOWN, LabelPoint(H));
    EXPECT_EQ((std::vector<WPARAM>{16, 1024}), Heard()) << height;
    Mouse(WM_LBUTTONUP, LabelPoint(H));
    EXPECT_EQ((std::vector<WPARAM>{64}), Heard());
    Mouse(WM_LBUTTONDOWN, IconPoint(H));
    EXPECT_EQ((std::vector<WPARAM>{32, 1024}), Heard());
    Mouse(WM_LBUTTONUP, IconPoint(H));
    EXPECT_EQ((std::vector<WPARAM>{128}), Heard());
    ASSERT_TRUE(InView(I));
    Mouse(WM_LBUTTONDOWN, LabelPoint(I));
    EXPECT_EQ((std::vector<WPARAM>{4096, 1024}), Heard());
    EXPECT_EQ(I, Current());
    Mouse(WM_LBUTTONUP, IconPoint(I));
    EXPECT_EQ((std::vector<WPARAM>{8192}), Heard());
  }
  // Left on the leftmost node of its row (M's child N) keeps it and still
  // tells.
  ASSERT_GT(m_view->GetDeltaV(), 0);
  m_view->SelectRecord(N);
  Heard();
  Key(VK_LEFT);
  EXPECT_EQ(N, Current());
  EXPECT_EQ((std::vector<WPARAM>{1024}), Heard());
  Key(VK_RIGHT);
  EXPECT_EQ(G, Current());
  // Up on M, a node of the top row: it stays, and the view goes to the top.
  m_view->SelectRecord(M);
  m_view->SendMessage(CCWM_SCROLL_NOTIFY, SB_BOTTOM, reinterpret_cast<LPARAM>(m_view->GetVertBar()));
  ASSERT_GT(m_view->GetDeltaV(), 0);
  Heard();
  Key(VK_UP);
  EXPECT_EQ(M, Current());
  EXPECT_EQ(0, m_view->GetDeltaV());
  EXPECT_EQ((std::vector<WPARAM>{1024}), Heard());
  Key(VK_ESCAPE);
  Key(VK_F1);
  Key(VK_F5);
  EXPECT_EQ((std::vector<WPARAM>{2, 4, 8}), Heard());
}

TEST_F(GenealogyTest, TheCurrentNodesHoverLabelHasTheSelectionColoursAndAYellowDottedFrame) {
  COutlineSource family(kFamily);
  CCGenealogy& view = Make(&family, 2);
  view.ExpandAll();
  view.SelectRecord(D);
  Focus();
  CPoint point = LabelPoint(D);
  view.ClientToScreen(&point);
  MovePointerTo(point.x, point.y);
  ASSERT_TRUE(PumpUntil([&] { return view.IsHoverLabelShown() != FALSE; }));
  EXPECT_EQ("Dariush", view.GetHoverText());
  const CCRect box = view.GetHoverRect();
  EXPECT_EQ(RGB(255, 255, 0), HostPixel(box.left, box.top));
  EXPECT_EQ(RGB(0, 0, 128), HostPixel(box.left + 1, box.top));
  EXPECT_EQ(RGB(255, 255, 0), HostPixel(box.left + 2, box.top));
  EXPECT_EQ(RGB(0, 0, 128), HostPixel(box.left + 1, box.top + 1));
  MovePointerTo(0, 0);
}

TEST_F(GenealogyTest, TheSameLetterTwiceGoesToTheNextNodeWithIt) {
  COutlineSource family(kFamily);
  struct Case {
    int language;
    std::string key;
  };
  for (const Case& c : {Case{2, "k"}, Case{0, COutlineSource::KeysOf("ک")}}) {
    ASSERT_FALSE(c.key.empty());
    CCGenealogy& view = Make(&family, c.language);
    view.ExpandAll();
    ClickWindow(view.GetSafeHwnd());
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == view.GetSafeHwnd(); }));
    view.SelectRecord(A);
    TypeText(c.key.c_str());
    ASSERT_TRUE(PumpUntil([&] { return Current() == C; })) << c.language << " " << Current();
    TypeText(c.key.c_str());
    ASSERT_TRUE(PumpUntil([&] { return Current() == K; })) << c.language << " " << Current();
  }
}

TEST_F(GenealogyTest, ALongLabelKeepsItsRightEndBehindTheEllipsis) {
  COutlineSource family(kFamily);
  family.SetText(E, "abcdefghijklmnopqrstuvwxyz0123456789");
  for (int language : {2, 0}) {
    CCGenealogy& view = Make(&family, language);
    view.ExpandAll();
    const std::string shown = view.GetShownLabel(Index(E));
    const std::string ellipsis = CCGenealogy::Ellipsis(language);
    ASSERT_GT(shown.size(), ellipsis.size());
    EXPECT_EQ(ellipsis, shown.substr(0, ellipsis.size())) << language;
    EXPECT_EQ("789", shown.substr(shown.size() - 3));
    EXPECT_LE(view.GetLabelRect(Index(E)).Width(), 64 - 12 - 3);
  }
  // A line feed shows as a blank.
  family.SetText(F, "a\nb");
  EXPECT_EQ("a b", m_view->GetShownLabel(Index(F)));
}

TEST_F(GenealogyTest, AHorizontalScrollRedrawsLabelsOnlyUnderABackground) {
  COutlineSource family(kFamily);
  std::unique_ptr<CCImage> back = Square(40, RGB(230, 240, 255));
  for (bool withBackground : {true, false}) {
    CCGenealogy& view = Make(&family, 2, 400, 300);
    view.ExpandAll();
    view.SetBackImage(withBackground ? back.get() : nullptr);
    Paint();
    const long long before = family.TextCalls();
    view.SendMessage(CCWM_SCROLL_NOTIFY, SB_PAGEUP, reinterpret_cast<LPARAM>(view.GetHorzBar()));
    ASSERT_EQ(64, view.GetDeltaH());
    Paint();
    if (withBackground)
      EXPECT_GE(family.TextCalls() - before, 14);
    else
      EXPECT_EQ(0, family.TextCalls() - before);
  }
}

TEST_F(GenealogyTest, ThousandsOfNodesAreLaidOutDrawnAndWalked) {
  COutlineSource threes;
  AddThrees(&threes, 0, 6);
  ASSERT_EQ(364, threes.GetCount());
  CCGenealogy& view = Make(&threes, 2, 800, 400, 200);
  view.ExpandAll();
  ASSERT_EQ(364, view.Chart().GetNodeCount());
  EXPECT_EQ(48810, view.GetChartWidth());
  // Left walks the whole bottom row, each node brought into view and drawn.
  view.SelectRecord(6);
  for (int step = 0; step < 242; ++step) {
    const int before = Current();
    Key(VK_LEFT);
    ASSERT_NE(before, Current()) << step;
    ASSERT_TRUE(InView(Current())) << step;
  }
  EXPECT_EQ(364, Current());
  CRect client;
  view.GetClientRect(&client);
  HDC dc = ::GetDC(view.GetSafeHwnd());
  const CPoint icon = IconPoint(364);
  EXPECT_EQ(RGB(200, 150, 0), ::GetPixel(dc, icon.x, icon.y));
  ::ReleaseDC(view.GetSafeHwnd(), dc);
  view.CollapseAll();
  view.SelectRecord(364);
  EXPECT_EQ(364, Current());
  EXPECT_TRUE(InView(364));
  // A chain deeper than a hundred levels shows a hundred rows.
  COutlineSource chain;
  for (int i = 0; i < 150; ++i) chain.AddRecord(i, "c", "c");
  CCGenealogy& deep = Make(&chain, 2);
  deep.ExpandAll();
  EXPECT_EQ(100, deep.Rows().GetRowCount());
  EXPECT_EQ(100 * deep.GetRowPitch(), deep.GetChartHeight());
}

TEST_F(GenealogyTest, A400ByteHintShowsWhole) {
  COutlineSource family(kFamily);
  const std::string hint(400, 'h');
  family.SetText(N, hint);
  CCGenealogy& view = Make(&family, 2);
  view.ExpandAll();
  Focus();
  CPoint point = LabelPoint(N);
  view.ClientToScreen(&point);
  MovePointerTo(point.x, point.y);
  ASSERT_TRUE(PumpUntil([&] { return view.IsHoverLabelShown() != FALSE; }));
  EXPECT_EQ(hint, view.GetHoverText());
  MovePointerTo(0, 0);
}

TEST_F(GenealogyTest, ScreenshotsOfTheFamily) {
  COutlineSource family(kFamily);
  for (int language : {0, 2}) {
    CCGenealogy& view = Make(&family, language, 800, 300, 90);
    view.AddLevelColor(RGB(0, 0, 0));
    view.AddLevelColor(RGB(160, 0, 0));
    view.AddLevelColor(RGB(0, 100, 0));
    view.AddLevelColor(RGB(0, 0, 180));
    view.ExpandAll();
    view.SelectRecord(G);
    Focus();
    Paint();
    CPoint point = LabelPoint(H);
    view.ClientToScreen(&point);
    MovePointerTo(point.x, point.y);
    ASSERT_TRUE(PumpUntil([&] { return view.IsHoverLabelShown() != FALSE; }));
    // The label's black frame, around a node that is not the current one.
    EXPECT_EQ(RGB(0, 0, 0), HostPixel(view.GetHoverRect().left, view.GetHoverRect().top));
    ASSERT_TRUE(SaveWindowBitmap(m_host.GetSafeHwnd(),
                                 ShotsFolder() + "\\genealogy-family-" + std::to_string(language) + ".bmp"));
    MovePointerTo(0, 0);
  }
}

class GenealogyItemTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    m_horz.reset(new CCTabScrollBar(m_bank.get(), "GenH", 0, 281, 399, 299, TRUE, 0, 100, 10, 3, nullptr));
    m_vert.reset(new CCTabScrollBar(m_bank.get(), "GenV", 381, 0, 399, 280, FALSE, 0, 100, 10, 4, nullptr));
    m_item.reset(new CCTabGenealogy(m_bank.get(), "Gen", 0, 0, 380, 280, &m_family, m_icon.get(), m_horz.get(),
                                    m_vert.get(), kLatinFont, 2, 7));
  }
  void TearDown() override {
    if (m_item->GetWnd()) m_item->ReleaseWnd();
    if (m_horz->GetWnd()) m_horz->ReleaseWnd();
    if (m_vert->GetWnd()) m_vert->ReleaseWnd();
    m_item.reset();
    m_horz.reset();
    m_vert.reset();
    TabItemTest::TearDown();
  }
  CCGenealogy* Attach() {
    m_horz->CreateWnd(&m_host);
    m_vert->CreateWnd(&m_host);
    EXPECT_TRUE(m_item->CreateWnd(&m_host));
    PumpPending();
    return m_item->View();
  }

  COutlineSource m_family{kFamily};
  std::unique_ptr<CCImage> m_icon = Square(12, RGB(200, 150, 0));
  std::unique_ptr<CCTabScrollBar> m_horz, m_vert;
  std::unique_ptr<CCTabGenealogy> m_item;
};

TEST_F(GenealogyItemTest, AStartSetWhileDetachedIsWrittenAndShownAtTheNextAttach) {
  m_item->SetStartRecord(M);
  EXPECT_EQ("13", m_profile.Read("Gen", "Start"));
  EXPECT_EQ("13", m_profile.Read("Gen", "CurRec"));
  CCGenealogy* view = Attach();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(M, view->Rows().GetStartRecord());
  EXPECT_EQ(M, view->GetCurrentRecord(nullptr));
  EXPECT_EQ(1, view->Rows().GetRowCount());
}

TEST_F(GenealogyItemTest, CollapseThenExpandWhileDetachedLeavesEveryNodeOpen) {
  m_item->CollapseAll();
  m_item->ExpandAll();
  CCGenealogy* view = Attach();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(14, view->Rows().GetRowCount());
  // The state comes back to the item and the profile on release.
  view->SelectRecord(J);
  m_item->ReleaseWnd();
  EXPECT_EQ("10", m_profile.Read("Gen", "CurRec"));
  view = Attach();
  EXPECT_EQ(J, view->GetCurrentRecord(nullptr));
}

TEST_F(GenealogyItemTest, ProfileValuesThatNameNothingAttachAtTheStart) {
  m_profile.Write("Gen", "Start", "99999");
  m_profile.Write("Gen", "CurRec", "-5");
  m_profile.Write("Gen", "Rbn", "70000");
  m_profile.Write("Gen", "CloseLevel", "5000");
  CCGenealogy* view = Attach();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(1, view->Rows().GetStartRecord());
  EXPECT_EQ(1, view->Rows().GetCurrentRow());
  EXPECT_EQ(2, view->Rows().GetRowCount());
  EXPECT_EQ(0, view->Rows().GetCloseLevel());
}

TEST_F(GenealogyItemTest, EventsReachTheItemsListenersWithTheItem) {
  CListenerWindow listener;
  m_item->AddInform(&listener, genCurrent);
  CCGenealogy* view = Attach();
  ASSERT_NE(nullptr, view);
  view->SelectRecord(M);
  view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_EQ((std::vector<WPARAM>{1024}), listener.Codes(CCWM_TREE_NOTIFY));
  for (const HeardMessage& heard : listener.heard) {
    if (heard.message == CCWM_TREE_NOTIFY) {
      EXPECT_EQ(reinterpret_cast<LPARAM>(m_item.get()), heard.lParam);
    }
  }
}

}  // namespace
