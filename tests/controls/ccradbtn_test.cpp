// The radio group on its own, in a real window: choosing, switch mode, the
// right-to-left grid, the animated switch and the focus picture.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccradbtn.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"

namespace {

// A picture of five frames that records which frame each draw shows.
class FramedPicture : public CCImage {
 public:
  WORD GetFrameCount() override { return 5; }
  int Draw(HDC, short, short, short, short, short, short, DWORD) override {
    // A frame painted twice in a row is recorded once, so an extra repaint does not disturb the
    // expected list: draws of 1, 1, 2 leave 1, 2.
    if (shown.empty() || shown.back() != GetFrame()) shown.push_back(GetFrame());
    return 1;
  }
  std::vector<long> shown;
};

class RadioTest : public ::testing::Test {
 protected:
  void Click(CCRadioBtn& group, int x, int y) {
    // SendMessage returns only after the group has handled the message, so a test may read the
    // choice straight after a click without pumping.
    group.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    group.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  CHostWindow m_host;
  CListenerWindow m_listener;
};

TEST_F(RadioTest, OnlyANewValidChoiceChangesAndReports) {
  CCRadioBtn group(nullptr, nullptr, 3, 1, 3, false, -1, false, false);
  ASSERT_TRUE(group.Create(0, RECT{0, 0, 300, 30}, &m_host, 4));
  group.AddListener(&m_listener);
  // Choice 0 is already the current one, and -1 and 3 lie just outside the valid 0 to 2. The
  // returned 0 cannot tell a refusal from choice 0, so the listener's silence is the real proof.
  for (short index : {0, -1, 3}) EXPECT_EQ(0, group.SetCurSel(index, true));
  EXPECT_TRUE(m_listener.heard.empty());
  EXPECT_EQ(2, group.SetCurSel(2, true));
  ASSERT_EQ(1u, m_listener.heard.size());
  EXPECT_EQ(CCWM_RADIO_NOTIFY, m_listener.heard[0].message);
  EXPECT_EQ(0u, m_listener.heard[0].wParam);
  EXPECT_EQ(reinterpret_cast<LPARAM>(&group), m_listener.heard[0].lParam);
}

TEST_F(RadioTest, RightToLeftPutsTheFirstChoiceAtTheRight) {
  CCRadioBtn group(nullptr, nullptr, 3, 1, 3, true, -1, false, false);
  ASSERT_TRUE(group.Create(0, RECT{0, 0, 300, 30}, &m_host, 4));
  // Each cell is 300 / 3 = 100 wide, shifted 3 to the right and 1 up, so cell 0 ends 3 pixels
  // beyond the window.
  EXPECT_EQ(CRect(203, -1, 303, 29), group.GetCellRect(0));
  EXPECT_EQ(CRect(3, -1, 103, 29), group.GetCellRect(2));
  // Column 0 lies left of cell 2, which starts at 3, yet the click must still choose it: the hit
  // test has to cover the whole window, not just the cell rectangles.
  Click(group, 0, 10);  // the left edge
  EXPECT_EQ(2, group.GetCurSel());
  Click(group, 299, 10);
  EXPECT_EQ(0, group.GetCurSel());
  Click(group, 150, 10);
  EXPECT_EQ(1, group.GetCurSel());
}

TEST_F(RadioTest, SwitchModeCyclesWithOneReportAClick) {
  CCRadioBtn group(nullptr, nullptr, 3, 1, 3, false, -1, true, false);
  ASSERT_TRUE(group.Create(0, RECT{0, 0, 300, 30}, &m_host, 4));
  group.AddListener(&m_listener);
  std::vector<short> seen;
  // The fourth click shows that the cycle goes on after wrapping from 2 to 0.
  for (int i = 0; i < 4; ++i) {
    Click(group, 5, 5);  // anywhere
    seen.push_back(group.GetCurSel());
  }
  EXPECT_EQ((std::vector<short>{1, 2, 0, 1}), seen);
  EXPECT_EQ(4u, m_listener.heard.size());
}

TEST_F(RadioTest, AnimatedSwitchStepsThroughTheFramesBothWays) {
  FramedPicture picture;
  CCRadioBtn group(&picture, &picture, 7, 1, 2, false, -1, true, true);
  ASSERT_TRUE(group.Create(0, RECT{0, 0, 100, 30}, &m_host, 4));
  // The first paint has to be over before the record is cleared, or frame 0 would head the list.
  PumpPending();
  picture.shown.clear();
  group.SetCurSel(1, true);
  ASSERT_TRUE(PumpUntil([&] { return group.GetFrame() == 4; }));
  PumpUntil([] { return false; }, 100);  // the timer stops at the last frame
  EXPECT_EQ((std::vector<long>{1, 2, 3, 4}), picture.shown);
  group.SetFocus();  // the focus repaints the resting frame first
  PumpPending();
  // This drops the resting frame 4 painted for the focus, so the list begins with the first step
  // back, 3.
  picture.shown.clear();
  Click(group, 5, 5);  // back to choice 0 (a switch has two choices)
  ASSERT_TRUE(PumpUntil([&] { return group.GetFrame() == 0; }));
  EXPECT_EQ((std::vector<long>{3, 2, 1, 0}), picture.shown);
  EXPECT_EQ(0, group.GetCurSel());
}

TEST_F(RadioTest, FocusChangesOnlyThePicture) {
  std::unique_ptr<CCImage> plain(MakeSolidImage(100, 30, RGB(200, 0, 0)));
  std::unique_ptr<CCImage> focused(MakeSolidImage(100, 30, RGB(0, 200, 0)));
  // The group is given bare pointers to the pictures; declared before it, they are destroyed after
  // it.
  CCRadioBtn group(plain.get(), focused.get(), 2, 1, 2, false, -1, false, false);
  ASSERT_TRUE(group.Create(0, RECT{0, 0, 100, 30}, &m_host, 4));
  group.SetCurSel(1, false);
  auto shown = [&] {
    // Any pending paint must be done before the pixel is read, or the old picture's colour would
    // come back.
    PumpPending();
    HDC dc = ::GetDC(group.GetSafeHwnd());
    COLORREF colour = ::GetPixel(dc, 50, 15);
    ::ReleaseDC(group.GetSafeHwnd(), dc);
    return colour;
  };
  EXPECT_EQ(RGB(200, 0, 0), shown());
  group.SetFocus();
  EXPECT_TRUE(group.HasFocus());
  EXPECT_EQ(RGB(0, 200, 0), shown());
  m_host.SetFocus();
  EXPECT_EQ(RGB(200, 0, 0), shown());
  EXPECT_EQ(1, group.GetCurSel());
}

}  // namespace
