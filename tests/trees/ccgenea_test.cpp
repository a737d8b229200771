// The genealogy view and its item in real windows under Wine: the layout of
// a small family against positions worked out by hand, opening and closing,
// the events of presses and keys, the hover label's colours, typed letters
// on the keyboard, dragging, the wheel, panning, cursors and borders, the
// sibling, subtree and branch commands, text search, the label fitting, the
// picture reuse of horizontal scrolls, the item's profile, and charts far
// past 256 nodes. The screenshots are a program of their own
// (ccgenshots_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccpanwnd.h"
#include "lib/controls/ccsprscr.h"
#include "lib/tabs/cctabscr.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctabgen.h"
#include "tests/support/closecase.h"
#include "tests/support/diagcapture.h"
#include "tests/support/familyoutline.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/outlinesource.h"
#include "tests/support/tabitemtest.h"
#include "tests/support/userinput.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;

const char* const kFamily = g_pszSmallFamilyOutline;
// Its people, numbered in the outline's order.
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
  // Whole in the window, beside the view's own bars.
  bool InView(int record) {
    const CCRect icon = m_view->GetIconRect(Index(record));
    const CCRect& area = m_view->GetChartArea();
    return icon.left >= 0 && icon.right <= area.right && icon.top >= 0 && icon.bottom <= area.bottom;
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

// The view's own bars show only while the chart needs them, and stand
// beside it: at either end of its ranges the chart's right edge (the start
// node's side) and its bottom row are on the screen.
TEST_F(GenealogyTest, TheOwnBarsStandBesideTheChart) {
  COutlineSource family(kFamily);
  CCGenealogy& roomy = Make(&family, 2);
  roomy.ExpandAll();
  EXPECT_FALSE(roomy.GetHorzBar()->GetWnd()->IsWindowVisible());
  EXPECT_FALSE(roomy.GetVertBar()->GetWnd()->IsWindowVisible());
  CCGenealogy& view = Make(&family, 2, 400, 100);
  view.ExpandAll();
  ASSERT_TRUE(view.GetHorzBar()->GetWnd()->IsWindowVisible());
  ASSERT_TRUE(view.GetVertBar()->GetWnd()->IsWindowVisible());
  CRect client, horz, vert;
  view.GetClientRect(&client);
  view.GetHorzBar()->GetWnd()->GetWindowRect(&horz);
  view.GetVertBar()->GetWnd()->GetWindowRect(&vert);
  view.ScreenToClient(&horz);
  view.ScreenToClient(&vert);
  EXPECT_EQ(client.bottom, horz.bottom);
  EXPECT_EQ(client.right, vert.right);
  EXPECT_EQ(CCRect(0, 0, vert.left, horz.top), view.GetChartArea());
  // The picture on the screen: C, below B at the right edge, and I in the bottom
  // row at the bottom of the range.
  view.SendMessage(CCWM_SCROLL_NOTIFY, SB_BOTTOM, reinterpret_cast<LPARAM>(view.GetVertBar()));
  ASSERT_EQ(0, view.GetDeltaH());
  Paint();
  for (int record : {C, I}) {
    ASSERT_TRUE(InView(record)) << record;
    CPoint point = IconPoint(record);
    view.MapWindowPoints(&m_host, &point, 1);
    EXPECT_EQ(RGB(200, 150, 0), HostPixel(point.x, point.y)) << record;
  }
  // Grown to hold the chart, the view puts its bars away.
  view.MoveWindow(10, 10, 800, 400, TRUE);
  EXPECT_FALSE(view.GetHorzBar()->GetWnd()->IsWindowVisible());
  EXPECT_FALSE(view.GetVertBar()->GetWnd()->IsWindowVisible());
  EXPECT_EQ(400, view.GetIconRect(Index(A)).right);
}

// Dragging with the right button: the chart follows the pointer, within
// the bars' ranges, with the drag cursor, and stops at the release.
TEST_F(GenealogyTest, TheRightButtonDragsTheChartUnderThePointer) {
  COutlineSource family(kFamily);
  const HCURSOR node = ::LoadCursor(nullptr, IDC_HAND), drag = ::LoadCursor(nullptr, IDC_SIZEALL);
  CCGenealogy& view = Make(&family, 2, 400, 100);
  view.SetCursors(node, drag);
  view.ExpandAll();
  Paint();
  ASSERT_EQ(0, view.GetDeltaH());
  ASSERT_EQ(0, view.GetDeltaV());
  const CCRect before = view.GetIconRect(Index(A));
  Mouse(WM_RBUTTONDOWN, CPoint(200, 60));
  EXPECT_EQ(view.GetSafeHwnd(), ::GetCapture());
  EXPECT_EQ(drag, ::GetCursor());
  Mouse(WM_MOUSEMOVE, CPoint(230, 40));
  EXPECT_EQ(30, view.GetDeltaH());
  EXPECT_EQ(20, view.GetDeltaV());
  const CCRect after = view.GetIconRect(Index(A));
  EXPECT_EQ(before.left + 30, after.left);
  EXPECT_EQ(before.top - 20, after.top);
  // Past the ends the offsets stop at the bars' ranges.
  Mouse(WM_MOUSEMOVE, CPoint(2000, -3000));
  int low = 0, highH = 0, highV = 0;
  view.GetHorzBar()->GetRange(&low, &highH);
  view.GetVertBar()->GetRange(&low, &highV);
  EXPECT_EQ(highH, view.GetDeltaH());
  EXPECT_EQ(highV, view.GetDeltaV());
  EXPECT_EQ(0, view.GetHorzBar()->GetPos());
  EXPECT_EQ(highV, view.GetVertBar()->GetPos());
  Mouse(WM_RBUTTONUP, CPoint(2000, -3000));
  EXPECT_EQ(nullptr, ::GetCapture());
  EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());
  Mouse(WM_MOUSEMOVE, CPoint(100, 90));
  EXPECT_EQ(highH, view.GetDeltaH());
  // With nothing to scroll the right button starts no drag.
  CCGenealogy& wide = Make(&family, 2);
  wide.SetCursors(node, drag);
  Mouse(WM_RBUTTONDOWN, CPoint(200, 60));
  EXPECT_EQ(nullptr, ::GetCapture());
  Mouse(WM_MOUSEMOVE, CPoint(260, 20));
  EXPECT_EQ(0, wide.GetDeltaH());
  Mouse(WM_RBUTTONUP, CPoint(260, 20));
}

// The pointer over a node shows the node cursor, elsewhere the arrow;
// WM_SETCURSOR keeps the one in use.
TEST_F(GenealogyTest, TheNodeCursorShowsOverNodesOnly) {
  COutlineSource family(kFamily);
  const HCURSOR node = ::LoadCursor(nullptr, IDC_HAND), drag = ::LoadCursor(nullptr, IDC_SIZEALL);
  CCGenealogy& view = Make(&family, 2);
  view.SetCursors(node, drag);
  view.ExpandAll();
  Focus();
  for (int record : {D, I}) {
    for (CPoint point : {LabelPoint(record), IconPoint(record)}) {
      view.ClientToScreen(&point);
      MovePointerTo(point.x, point.y);
      ASSERT_TRUE(PumpUntil([&] { return ::GetCursor() == node; })) << record;
      EXPECT_TRUE(view.SendMessage(WM_SETCURSOR, WPARAM(view.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
      EXPECT_EQ(node, ::GetCursor());
      CPoint empty(5, 300);  // below the chart, above the view's own bar
      view.ClientToScreen(&empty);
      MovePointerTo(empty.x, empty.y);
      ASSERT_TRUE(PumpUntil([&] { return ::GetCursor() != node; })) << record;
      EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());
    }
  }
  MovePointerTo(0, 0);
}

// Wheel turns as the user makes them, with the modifier keys held: rows
// without Ctrl (or with Alt or Shift besides), node widths with Ctrl alone.
TEST_F(GenealogyTest, TheWheelScrollsRowsAndWithCtrlNodeWidths) {
  COutlineSource family(kFamily);
  struct Case {
    int delta;
    std::vector<WORD> modifiers;
    int rows, nodes;  // the change of DeltaV in row pitches, of DeltaH in node widths
  };
  const Case cases[] = {
      {120, {}, -1, 0},
      {-120, {}, 1, 0},
      {60, {}, -1, 0},  // less than a notch counts as a notch up
      {120, {VK_CONTROL}, 0, -1},
      {-120, {VK_CONTROL}, 0, 1},
      {120, {VK_CONTROL, VK_SHIFT}, -1, 0},
      {-120, {VK_CONTROL, VK_MENU}, 1, 0},
      {120, {VK_SHIFT}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    SCOPED_TRACE(c.modifiers.size());
    CCGenealogy& view = Make(&family, 2, 400, 100);
    view.MoveWindow(10, 10, 400, 2 * view.GetRowPitch(), TRUE);
    view.ExpandAll();
    view.SendMessage(CCWM_SCROLL_NOTIFY, SB_PAGEDOWN, reinterpret_cast<LPARAM>(view.GetVertBar()));
    view.SendMessage(CCWM_SCROLL_NOTIFY, SB_PAGEUP, reinterpret_cast<LPARAM>(view.GetHorzBar()));
    ASSERT_EQ(view.GetRowPitch(), view.GetDeltaV());
    ASSERT_EQ(64, view.GetDeltaH());
    Focus();
    CPoint over(5, 5);
    view.ClientToScreen(&over);
    MovePointerTo(over.x, over.y);
    std::vector<INPUT> input;
    auto key = [&](WORD code, DWORD flags) {
      INPUT one = {};
      one.type = INPUT_KEYBOARD;
      one.ki.wVk = code;
      one.ki.dwFlags = flags;
      input.push_back(one);
    };
    for (WORD code : c.modifiers) key(code, 0);
    INPUT wheel = {};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = DWORD(c.delta);
    input.push_back(wheel);
    for (auto code = c.modifiers.rbegin(); code != c.modifiers.rend(); ++code) key(*code, KEYEVENTF_KEYUP);
    ASSERT_EQ(input.size(), ::SendInput(UINT(input.size()), input.data(), sizeof(INPUT)));
    const int deltaV = view.GetRowPitch() * (1 + c.rows), deltaH = 64 * (1 + c.nodes);
    EXPECT_TRUE(PumpUntil([&] { return view.GetDeltaV() == deltaV && view.GetDeltaH() == deltaH; }))
        << view.GetDeltaV() << " " << view.GetDeltaH();
    // No key stays down for the next case.
    ASSERT_TRUE(PumpUntil([] {
      return (::GetKeyState(VK_CONTROL) & 0x8000) == 0 && (::GetKeyState(VK_SHIFT) & 0x8000) == 0 &&
             (::GetKeyState(VK_MENU) & 0x8000) == 0;
    }));
  }
  MovePointerTo(0, 0);
}

// The middle button starts a panning that scrolls the chart both ways
// through its bars, the horizontal one mirrored.
TEST_F(GenealogyTest, TheMiddleButtonPansBothWays) {
  COutlineSource family(kFamily);
  CCGenealogy& view = Make(&family, 2, 400, 100);
  view.MoveWindow(10, 10, 400, 2 * view.GetRowPitch(), TRUE);
  view.ExpandAll();
  CPoint origin(100, 30);
  view.ClientToScreen(&origin);
  MovePointerTo(origin.x, origin.y);
  view.SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(100, 30));
  CCPanning* panning = CCPanning::Running();
  ASSERT_NE(nullptr, panning);
  EXPECT_EQ(3, panning->GetMode());
  panning->UpdateDirection(origin + CPoint(0, 40));
  ASSERT_GT(panning->GetVertSpeed(), 0);
  const int down = panning->GetVertSpeed();
  panning->Step();
  EXPECT_EQ(down, view.GetDeltaV());
  EXPECT_EQ(0, view.GetDeltaH());
  // The pointer west of the press: the chart's left part comes in.
  panning->UpdateDirection(origin + CPoint(-40, 0));
  ASSERT_LT(panning->GetHorzSpeed(), 0);
  const int west = -panning->GetHorzSpeed();
  panning->Step();
  EXPECT_EQ(west, view.GetDeltaH());
  EXPECT_EQ(down, view.GetDeltaV());
  // What the window shows follows: D's icon where the view puts it.
  Paint();
  ASSERT_TRUE(InView(D));
  HDC dc = ::GetDC(view.GetSafeHwnd());
  EXPECT_EQ(RGB(200, 150, 0), ::GetPixel(dc, IconPoint(D).x, IconPoint(D).y));
  ::ReleaseDC(view.GetSafeHwnd(), dc);
  PressKey(VK_SHIFT);
  ASSERT_TRUE(PumpUntil([] { return CCPanning::Running() == nullptr; }));
  MovePointerTo(0, 0);
}

// A right double click closes the parent of the node under the pointer,
// which becomes current and comes into view; no event is sent.
TEST_F(GenealogyTest, ARightDoubleClickClosesTheParent) {
  COutlineSource family(kFamily);
  struct Case {
    int clicked;
    BOOL expandable;
    int current, nodes;
  };
  const Case cases[] = {
      {E, TRUE, D, 12},    // D's children E and F go
      {I, TRUE, H, 12},    // I and J go
      {E, FALSE, E, 14},   // a record the user may not open or close
      {M, TRUE, M, 14},    // the top row has no parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    CCGenealogy& view = Make(&family, 2);
    view.MoveWindow(10, 10, 800, 2 * view.GetRowPitch(), TRUE);
    view.ExpandAll();
    view.SetExpandable(c.clicked, c.expandable);
    view.SelectRecord(c.clicked);
    ASSERT_TRUE(InView(c.clicked));
    // The bottom of the chart, so that a parent's row lies above the window.
    if (c.clicked != M) view.SendMessage(CCWM_SCROLL_NOTIFY, SB_BOTTOM, reinterpret_cast<LPARAM>(view.GetVertBar()));
    ASSERT_TRUE(InView(c.clicked));
    Heard();
    const CPoint point = IconPoint(c.clicked);
    Mouse(WM_RBUTTONDOWN, point);
    Mouse(WM_RBUTTONUP, point);
    Mouse(WM_RBUTTONDBLCLK, point);
    Mouse(WM_RBUTTONUP, point);
    EXPECT_EQ(c.current, Current());
    EXPECT_EQ(c.nodes, view.Rows().GetRowCount());
    EXPECT_TRUE(InView(c.current));
    EXPECT_EQ(std::vector<WPARAM>{}, Heard());
    EXPECT_EQ(nullptr, ::GetCapture());
  }
}

// Border styles: none, a black frame, a sunken frame of two; they stay at
// the window's edges while the chart scrolls under them.
TEST_F(GenealogyTest, TheBorderStaysAtTheWindowsEdges) {
  COutlineSource family(kFamily);
  struct Case {
    int style;
    COLORREF outer, inner;
  };
  const COLORREF white = RGB(255, 255, 255);
  const Case cases[] = {{0, white, white}, {1, RGB(0, 0, 0), white}, {2, RGB(128, 128, 128), RGB(0, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CCGenealogy& view = Make(&family, 2, 400, 300);
    view.ExpandAll();
    view.SetBorder(c.style);
    for (bool scrolled : {false, true}) {
      if (scrolled) {
        view.SendMessage(CCWM_SCROLL_NOTIFY, SB_PAGEUP, reinterpret_cast<LPARAM>(view.GetHorzBar()));
        ASSERT_EQ(64, view.GetDeltaH());
      }
      Paint();
      HDC dc = ::GetDC(view.GetSafeHwnd());
      // The left edge low in the window, the top edge at its left end:
      // away from the nodes and the view's own bars.
      EXPECT_EQ(c.outer, ::GetPixel(dc, 0, 225)) << scrolled;
      EXPECT_EQ(c.inner, ::GetPixel(dc, 1, 225)) << scrolled;
      EXPECT_EQ(white, ::GetPixel(dc, 20, 0)) << scrolled;
      EXPECT_EQ(c.outer, ::GetPixel(dc, 20, 1)) << scrolled;
      EXPECT_EQ(c.inner, ::GetPixel(dc, 20, 2)) << scrolled;
      ::ReleaseDC(view.GetSafeHwnd(), dc);
    }
  }
}

// The commands over a row of siblings and a subtree: which nodes open and
// close, which stays current, and that it is in view afterwards.
TEST_F(GenealogyTest, SiblingAndSubtreeCommands) {
  COutlineSource family(kFamily);
  enum Command { openSiblings, toggleSiblings, toggleSubtree };
  struct Case {
    const char* name;
    std::vector<int> selected;  // in order, after every node was closed
    Command command;
    int current, nodes;
    std::vector<int> open, closed;
  };
  const Case cases[] = {
      {"open H's row", {H}, openSiblings, H, 10, {A, G, H}, {}},
      {"G open: open its children's row", {H, G}, openSiblings, H, 10, {G, H}, {}},
      {"a leaf's row", {K}, openSiblings, K, 8, {G}, {H}},
      {"D closed: open B, D and G", {H, D}, toggleSiblings, D, 11, {B, D, G}, {H}},
      {"G open: close the row", {H, G}, toggleSiblings, G, 5, {A}, {B, D, G}},
      {"open H's subtree", {H}, toggleSubtree, H, 10, {H}, {}},
      {"open A's subtree", {A}, toggleSubtree, A, 13, {A, B, D, G, H}, {M}},
      {"close G", {H, G}, toggleSubtree, G, 5, {A}, {G}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCGenealogy& view = Make(&family, 2);
    // Two rows tall: the current node's row is out of view at the top.
    view.MoveWindow(10, 10, 800, 2 * view.GetRowPitch(), TRUE);
    for (int record : c.selected) view.SelectRecord(record);
    view.SendMessage(CCWM_SCROLL_NOTIFY, SB_TOP, reinterpret_cast<LPARAM>(view.GetVertBar()));
    Heard();
    switch (c.command) {
      case openSiblings: view.OpenSiblings(); break;
      case toggleSiblings: view.ToggleSiblings(); break;
      case toggleSubtree: view.ToggleSubtree(); break;
    }
    EXPECT_EQ(c.current, Current());
    EXPECT_EQ(c.nodes, view.Rows().GetRowCount());
    EXPECT_EQ(c.nodes, view.Chart().GetNodeCount());
    for (int record : c.open) EXPECT_TRUE(view.Rows().IsOpen(Index(record))) << record;
    for (int record : c.closed) {
      if (Index(record)) {
        EXPECT_FALSE(view.Rows().IsOpen(Index(record))) << record;
      }
    }
    EXPECT_TRUE(InView(c.current));
    EXPECT_EQ(std::vector<WPARAM>{}, Heard());
  }
  // A record the user may not open: its subtree stays as it is.
  CCGenealogy& view = Make(&family, 2);
  view.SetExpandable(H, FALSE);
  view.SelectRecord(H);
  view.ToggleSubtree();
  EXPECT_FALSE(view.Rows().IsOpen(Index(H)));
  EXPECT_EQ(8, view.Rows().GetRowCount());
}

TEST_F(GenealogyTest, GoToNextBranchSelectsTheBranchAfterTheCurrentOnes) {
  COutlineSource family(kFamily);
  struct Case {
    int from, level, to;
  };
  const Case cases[] = {
      {C, 1, D}, {E, 1, G}, {I, 1, G},  // G is the last branch of A
      {A, 1, D},                        // from the start node: after its first child
      {C, 0, M}, {N, 0, M}, {J, 0, M},
      {C, 2, C}, {C, -1, C},            // no such level
  };
  CCGenealogy& view = Make(&family, 2);
  for (const Case& c : cases) {
    view.CollapseAll();
    view.SelectRecord(c.from);
    Heard();
    view.GoToNextBranch(c.level);
    EXPECT_EQ(c.to, Current()) << c.from << " level " << c.level;
    EXPECT_TRUE(InView(c.to));
    EXPECT_EQ(c.to != c.from ? std::vector<WPARAM>{1024} : std::vector<WPARAM>{}, Heard())
        << c.from << " level " << c.level;
  }
}

TEST_F(GenealogyTest, LastChildAndCountAtLevelOnTheFamily) {
  COutlineSource family(kFamily);
  CCGenealogy& view = Make(&family, 2);
  const int lastChildren[][2] = {{A, G}, {B, C}, {D, F}, {G, L}, {H, J}, {M, N}, {C, -1}, {N, -1}};
  for (const auto& c : lastChildren) EXPECT_EQ(c[1], view.LastChild(c[0])) << c[0];
  struct Case {
    bool open;
    int depth, from, count;
  };
  const Case cases[] = {
      {false, 0, 0, 2}, {false, 1, 0, 0},                                   // A and M, closed
      {true, 0, 0, 2},  {true, 1, 0, 4},  {true, 2, 0, 6}, {true, 3, 0, 2},  // B D G N; C E F H K L; I J
      {true, 4, 0, 0},  {true, 0, D, 2},  {true, 1, D, 5}, {true, 0, G, 1},  // D and G; E F H K L
      {true, 1, G, 3},  {true, 2, G, 2},  {true, 0, N, 1}, {true, -1, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.open)
      view.ExpandAll();
    else
      view.CollapseAll();
    EXPECT_EQ(c.count, view.CountAtLevel(c.depth, c.from)) << "depth " << c.depth << " from " << c.from;
  }
}

TEST_F(GenealogyTest, FindTextSelectsTheFirstRecordHoldingTheText) {
  COutlineSource family(kFamily);
  struct Case {
    int language;
    std::string text;
    BOOL fromStart;
    int current;  // before
    int found, selected;
  };
  const Case cases[] = {
      {2, "far", TRUE, A, 1, F},
      {2, "a", TRUE, M, 1, A},         // from the start, whatever is current
      {2, "a", FALSE, A, 1, B},        // after the current record
      {2, "SHID", FALSE, A, 1, J},     // in a closed branch: its path opens
      {2, "rda", FALSE, C, 1, M},
      {2, "zz", TRUE, D, 0, D},
      {2, "arash", FALSE, B, 0, B},    // nothing after it
      {0, family.TextOf(J, 0), TRUE, A, 1, J},
      {0, family.TextOf(J, 0), FALSE, J, 0, J},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CCGenealogy& view = Make(&family, c.language);
    view.SelectRecord(c.current);
    // The text is the caller's: the search leaves it as it was.
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back('\0');
    EXPECT_EQ(c.found, view.FindText(text.data(), c.fromStart));
    EXPECT_EQ(c.text, std::string(text.data()));
    EXPECT_EQ(c.selected, Current());
    EXPECT_TRUE(InView(c.selected));
  }
}

// A source that moves its current record where a search or a reset puts it.
class CSearchingSource : public COutlineSource {
 public:
  explicit CSearchingSource(const std::string& outline) : COutlineSource(outline) {}
  void Search(int first, int second, bool flag) override {
    searched = {first, second, flag ? 1 : 0};
    SetCurrent(first);
  }
  void Reset() override {
    COutlineSource::Reset();
    SetCurrent(resetTo);
  }
  std::vector<int> searched;
  int resetTo = 1;
};

TEST_F(GenealogyTest, RestartSearchAndTheTreeCommand) {
  CSearchingSource family(kFamily);
  CCGenealogy& view = Make(&family, 2);
  view.ExpandAll();
  view.SelectRecord(J);
  // The command answers the current record's data.
  EXPECT_EQ(J * 10, view.SendMessage(CCWM_TREE_COMMAND, 0, 0));
  // A search starts the chart at the source's current record, all closed.
  EXPECT_EQ(0, view.Search(M, 7, TRUE));
  EXPECT_EQ((std::vector<int>{M, 7, 1}), family.searched);
  EXPECT_EQ(M, view.Rows().GetStartRecord());
  EXPECT_EQ(M, Current());
  EXPECT_EQ(1, view.Rows().GetRowCount());
  EXPECT_EQ(0, view.GetDeltaV());
  EXPECT_EQ(M * 10, view.SendMessage(CCWM_TREE_COMMAND, 0, 0));
  // A restart resets the source and starts where it then stands.
  family.resetTo = A;
  view.ExpandAll();
  view.SelectRecord(N);
  const int resets = family.ResetCalls();
  view.Restart();
  EXPECT_EQ(resets + 1, family.ResetCalls());
  EXPECT_EQ(A, view.Rows().GetStartRecord());
  EXPECT_EQ(A, Current());
  EXPECT_EQ(2, view.Rows().GetRowCount());
  EXPECT_EQ(A * 10, view.SendMessage(CCWM_TREE_COMMAND, 0, 0));
  // Without a current node the command answers 0.
  CCGenealogy empty(nullptr, m_icon.get(), nullptr, nullptr, kLatinFont, 2);
  ASSERT_TRUE(empty.Create(0, RECT{10, 10, 200, 200}, &m_host, 6));
  EXPECT_EQ(0, empty.SendMessage(CCWM_TREE_COMMAND, 0, 0));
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

// An item made over a source without records shows no node; filled while
// its page is hidden and restarted there, it shows the records next time.
TEST_F(GenealogyItemTest, AnEmptySourceFilledAndRestartedWhileHiddenShowsItsNodes) {
  COutlineSource source;
  source.SetCurrent(0);
  DiagCapture quiet;
  m_item->SetDataSource(&source);
  CCGenealogy* view = Attach();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(0, view->Rows().GetRowCount());
  EXPECT_EQ(-1, m_item->GetCurrentRecord(nullptr));
  view->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  m_item->ReleaseWnd();
  m_horz->ReleaseWnd();
  m_vert->ReleaseWnd();
  EXPECT_EQ(0, m_item->GetCurrentRecord(nullptr));
  source.AddOutline("a\n\ta1\nb\n");
  source.SetCurrent(1);
  m_item->Restart();
  view = Attach();
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(2, view->Rows().GetRowCount());
  EXPECT_EQ(1, m_item->GetCurrentRecord(nullptr));
  view->SelectRecord(2);
  EXPECT_EQ(2, m_item->GetCurrentRecord(nullptr));
  for (const DiagCapture::Report& report : quiet.Reports()) EXPECT_EQ(DIAG_TRACE, report.level) << report.text;
  m_item->ReleaseWnd();
  m_item->SetDataSource(&m_family);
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

// A listener may delete the view that tells it of the user's act (a dialog
// that closes on the choice of a person): the report stops there and the
// program goes on.
TEST_F(GenealogyTest, AListenerThatDeletesTheViewEndsItsReportThere) {
  COutlineSource family(kFamily);
  // Where H's label and icon are, in every view made alike.
  Make(&family, 2).ExpandAll();
  const CPoint label = LabelPoint(H), icon = IconPoint(H);
  m_view.reset();
  auto make = [&](const std::vector<CWnd*>& listeners) -> CWnd* {
    auto* view = new CPoisoned<CCGenealogy>(&family, m_icon.get(), nullptr, nullptr, kLatinFont, 2);
    view->SetNodeWidth(64);
    EXPECT_TRUE(view->Create(0, RECT{10, 10, 810, 410}, &m_host, 5));
    view->RecalcLayout();
    view->ExpandAll();
    view->SelectRecord(I);
    ::SetForegroundWindow(m_host.GetSafeHwnd());
    view->SetFocus();
    PumpPending();
    for (CWnd* listener : listeners) view->AddInform(listener, 0x7FFF);
    return view;
  };
  auto press = [](CPoint point, UINT down) {
    return [point, down](HWND view) {
      SendPoint(view, down, point.x, point.y);
      SendPoint(view, WM_LBUTTONUP, point.x, point.y);
    };
  };
  const CCloseCase cases[] = {
      {"a label pressed", CCWM_TREE_NOTIFY, kAnyEvent, make, press(label, WM_LBUTTONDOWN)},
      {"an icon pressed", CCWM_TREE_NOTIFY, genCurrent, make, press(icon, WM_LBUTTONDOWN)},
      {"an icon double-clicked", CCWM_TREE_NOTIFY, kAnyEvent, make, press(icon, WM_LBUTTONDBLCLK)},
      {"Enter", CCWM_TREE_NOTIFY, genEnter, make, [](HWND view) { ::SendMessageA(view, WM_KEYDOWN, VK_RETURN, 1); }},
      {"the Left key", CCWM_TREE_NOTIFY, kAnyEvent, make,
       [](HWND view) { ::SendMessageA(view, WM_KEYDOWN, VK_LEFT, 1); }},
  };
  for (const CCloseCase& c : cases) ExpectAListenerMayDelete(c);
}

}  // namespace
