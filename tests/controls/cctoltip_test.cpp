// The tooltip's tools, timers and hiding, and the fade window's steps.
#include <gtest/gtest.h>

#include "lib/controls/ccfadwnd.h"
#include "lib/controls/cctoltip.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"

namespace {

// Only hwnd, message and pt are filled; wParam and lParam stay zero. The host is borderless at the
// screen origin, so these screen points are also its client points and compare directly with a
// tool's rectangle.
MSG MouseMove(HWND window, int screenX, int screenY) {
  MSG msg = {};
  msg.hwnd = window;
  msg.message = WM_MOUSEMOVE;
  msg.pt = POINT{screenX, screenY};
  return msg;
}

TEST(ToolTipTest, ShowsAfterTheDelayOnceAndHidesOnAClick) {
  CHostWindow host;
  CCToolTip tip(94, 0, 0, FALSE);
  ASSERT_TRUE(tip.Create(&host, 0));
  tip.AddTool(&host, "Hello", nullptr, 101);
  EXPECT_EQ(1, tip.GetToolCount());
  MSG move = MouseMove(host.GetSafeHwnd(), 50, 50);
  // Relaying the move picks the tool and its text at once; the window itself appears only while
  // messages are pumped.
  tip.RelayEvent(&move);
  EXPECT_EQ(101u, tip.GetLastId());
  EXPECT_STREQ("Hello", tip.GetCurrentText());
  EXPECT_TRUE(PumpUntil([&] { return tip.IsTipVisible() != FALSE; }));
  EXPECT_TRUE(tip.IsWindowVisible());
  MSG click = move;
  click.message = WM_LBUTTONDOWN;
  tip.RelayEvent(&click);
  EXPECT_FALSE(tip.IsTipVisible());
  click.message = WM_LBUTTONUP;
  tip.RelayEvent(&click);
  // The same tool does not show again until the pointer changes tools.
  tip.RelayEvent(&move);
  // The condition never holds, so this pumps for the whole wait and gives a wrongly started show
  // timer the time to fire.
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(tip.IsTipVisible());
}

TEST(ToolTipTest, AToolWithoutTextShowsNothing) {
  CHostWindow host;
  CCToolTip tip(94, 0, 0, FALSE);
  ASSERT_TRUE(tip.Create(&host, 0));
  // A tool with null text is still found under the pointer, so its id is recorded although no tip
  // appears.
  tip.AddTool(&host, nullptr, nullptr, 101);
  MSG move = MouseMove(host.GetSafeHwnd(), 50, 50);
  tip.RelayEvent(&move);
  EXPECT_EQ(101u, tip.GetLastId());
  EXPECT_EQ(nullptr, tip.GetCurrentText());
  PumpUntil([] { return false; }, 300);  // six times the show delay
  EXPECT_FALSE(tip.IsTipVisible());
}

TEST(ToolTipTest, RectangleToolsAndDelays) {
  CHostWindow host;
  CCToolTip tip(94, 0, 0, FALSE);
  ASSERT_TRUE(tip.Create(&host, 0));
  RECT rect = {10, 10, 20, 20};
  tip.AddTool(&host, "A", &rect, 101);
  MSG outside = MouseMove(host.GetSafeHwnd(), 30, 30);
  tip.RelayEvent(&outside);
  EXPECT_EQ(0u, tip.GetLastId());
  MSG inside = MouseMove(host.GetSafeHwnd(), 15, 15);
  tip.RelayEvent(&inside);
  EXPECT_EQ(101u, tip.GetLastId());
  tip.DelTool(&host, 101);
  EXPECT_EQ(0, tip.GetToolCount());
  // Index 4 names no delay: setting it leaves the three delays at 50, 3000 and 1000, and reading
  // it answers -1.
  tip.SetDelayTime(4, 100);
  EXPECT_EQ(50, tip.GetDelayTime(1));
  EXPECT_EQ(3000, tip.GetDelayTime(2));
  EXPECT_EQ(1000, tip.GetDelayTime(3));
  EXPECT_EQ(-1, tip.GetDelayTime(4));
}

TEST(ToolTipTest, TipNearTheRightEdgeMovesLeft) {
  CHostWindow host;
  CCToolTip tip(94, 0, 0, FALSE);
  ASSERT_TRUE(tip.Create(&host, 0));
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  tip.ShowTipAt("Edge", screenWidth - 5, 100);
  // Measured in the tip's own font, so the expected place holds for whatever face is substituted.
  // On a screen 1920 wide with a text 30 wide, the tip moves from 1915 to 1920 - 30 - 28 = 1862.
  CSize extent = tip.GetFirstFont().Extent("Edge");
  EXPECT_EQ(screenWidth - extent.cx - 28, tip.GetTipPosition().x);
  tip.Pop();
  EXPECT_FALSE(tip.IsTipVisible());
}

TEST(ToolTipTest, FontsFollowTheLanguage) {
  CHostWindow host;
  CCToolTip tip(94, 3, 0, FALSE);
  ASSERT_TRUE(tip.Create(&host, 0));
  EXPECT_EQ(94, tip.GetFirstFont().GetNumber());
  EXPECT_EQ(0, tip.GetFirstFont().GetLanguage());
  EXPECT_EQ(3, tip.GetSecondFont().GetNumber());
  EXPECT_EQ(2, tip.GetSecondFont().GetLanguage());
  // Language 2 swaps the two fonts, numbers and languages together, without creating the tip
  // again.
  tip.SetLanguage(2);
  EXPECT_EQ(3, tip.GetFirstFont().GetNumber());
  EXPECT_EQ(2, tip.GetFirstFont().GetLanguage());
  EXPECT_EQ(94, tip.GetSecondFont().GetNumber());
  EXPECT_EQ(0, tip.GetSecondFont().GetLanguage());
  tip.ShowTipAt("ab\\cd", 100, 100);  // two segments, drawn side by side
  EXPECT_TRUE(tip.IsTipVisible());
  tip.Pop();
}

TEST(FaderTest, StepPeriods) {
  // The results fit steps of 5 levels with whole-number division: 255 / 5 = 51 steps and 1000 / 51
  // = 19; 7 / 5 = 1 step takes all 1000; 4 / 5 = 0 steps gives 0 instead of a division by zero.
  EXPECT_EQ(19u, CCFaderWnd::StepPeriod(1000, 255));
  EXPECT_EQ(25u, CCFaderWnd::StepPeriod(1000, 200));
  EXPECT_EQ(1000u, CCFaderWnd::StepPeriod(1000, 7));
  EXPECT_EQ(0u, CCFaderWnd::StepPeriod(1000, 4));
}

TEST(FaderTest, FadesOutAndDeletesItself) {
  CHostWindow host(200, 100);
  // The count covers all faders, so one left over from elsewhere would spoil the wait below.
  ASSERT_EQ(0, CCFaderWnd::GetLiveCount());
  new CCFaderWnd(&host, 100, 30);  // owns itself
  EXPECT_TRUE(PumpUntil([] { return CCFaderWnd::GetLiveCount() == 0; }));
}

}  // namespace
