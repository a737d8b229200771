// The Windows scroll bar and the picture scroll bar behind one interface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lib/controls/ccimgscr.h"
#include "lib/controls/ccinform.h"
#include "lib/controls/ccscrbar.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/ownfaults.h"
#include "tests/support/poisoned.h"
#include "tests/support/skinpicture.h"
#include "tests/support/surface.h"

namespace {

class ScrollBarTest : public ::testing::Test {
 protected:
  CHostWindow m_host;
  CListenerWindow m_listener;
};

TEST_F(ScrollBarTest, WindowsBarScalesLargeRanges) {
  CCScrollBar bar(0, 100000, 10);
  ASSERT_TRUE(static_cast<CCSuperScrollBar&>(bar).Create(SBS_VERT, RECT{0, 0, 16, 200}, &m_host, 1));
  bar.AddInform(&m_listener);
  EXPECT_EQ(4, bar.GetScale());
  int low = -1, high = -1;
  bar.GetScrollRange(&low, &high);
  EXPECT_EQ(0, low);
  EXPECT_EQ(25000, high);
  bar.Scroll(SB_THUMBTRACK, 24999);
  EXPECT_EQ(99996, bar.CCSuperScrollBar::GetPos());
  bar.Scroll(SB_THUMBTRACK, 25000);
  EXPECT_EQ(100000, bar.CCSuperScrollBar::GetPos());
  EXPECT_EQ((std::vector<WPARAM>{SB_THUMBTRACK, SB_THUMBTRACK}), m_listener.Codes(CCWM_SCROLL_NOTIFY));
  EXPECT_EQ(reinterpret_cast<LPARAM>(static_cast<CCSuperScrollBar*>(&bar)), m_listener.heard[0].lParam);
}

TEST_F(ScrollBarTest, ScaleTable) {
  struct Case {
    int min, max, scale;
  } cases[] = {{0, 0x7FFF, 1}, {0, 0x8000, 2}, {0, 100000, 4}, {5, 2147483647, 1}, {-2147483647, 2147483646, 131077}};
  for (const Case& c : cases) {
    CCScrollBar bar(0, 10, 1);
    bar.SetRange(c.min, c.max, TRUE);
    EXPECT_EQ(c.scale, bar.GetScale()) << c.min << ".." << c.max;
  }
}

TEST_F(ScrollBarTest, WindowsBarStepsAndRangeChanges) {
  CCScrollBar bar(10, 100, 10);
  ASSERT_TRUE(static_cast<CCSuperScrollBar&>(bar).Create(0, RECT{0, 0, 200, 16}, &m_host, 1));
  bar.AddInform(&m_listener);
  bar.Scroll(SB_LINEUP, 0);  // at min: nothing, no report
  EXPECT_TRUE(m_listener.heard.empty());
  bar.Scroll(SB_PAGEUP, 0);  // reported although nothing moved
  EXPECT_EQ(1u, m_listener.heard.size());
  bar.SetPos(15, TRUE, FALSE);
  bar.Scroll(SB_PAGEUP, 0);
  EXPECT_EQ(10, bar.CCSuperScrollBar::GetPos());
  bar.SetPos(80, TRUE, TRUE);
  EXPECT_EQ(SB_THUMBPOSITION, m_listener.heard.back().wParam);
  bar.SetRange(0, 50, FALSE);
  EXPECT_EQ(0, bar.CCSuperScrollBar::GetPos());
  bar.PageDown();
  EXPECT_EQ(10, bar.CCSuperScrollBar::GetPos());
}

// The control's thumb follows the position through a range change: pulled
// back to the start, reset, or rescaled when the range passes 16 bits.
TEST_F(ScrollBarTest, TheThumbFollowsThePositionThroughARangeChange) {
  struct Case {
    int min, max, pos;        // before
    int newMin, newMax;       // the new range
    BOOL reset;
    int wantPos, wantThumb;   // the position, and the control's thumb value
  } cases[] = {
      {10, 100, 80, 0, 50, FALSE, 0, 0},          // past the new end: back to the start
      {0, 100, 40, 0, 200, TRUE, 0, 0},           // reset
      {0, 100, 60, 0, 100000, FALSE, 60, 15},     // scaled by 4
      {0, 100000, 400, 0, 1000, FALSE, 400, 400}, // scaled back to 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.pos << " to " << c.newMin << ".."
                                    << c.newMax);
    CCScrollBar bar(c.min, c.max, 10);
    ASSERT_TRUE(static_cast<CCSuperScrollBar&>(bar).Create(SBS_VERT, RECT{0, 0, 16, 200}, &m_host, 1));
    bar.SetPos(c.pos, TRUE, FALSE);
    bar.SetRange(c.newMin, c.newMax, c.reset);
    EXPECT_EQ(c.wantPos, bar.CCSuperScrollBar::GetPos());
    EXPECT_EQ(c.wantThumb, bar.GetScrollPos());
    bar.DestroyWindow();
  }
}

// What a bar's window shows, read back from its device context.
std::vector<COLORREF> Drawn(CWnd& bar) {
  CRect client;
  bar.GetClientRect(&client);
  CSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
  HDC dc = ::GetDC(bar.GetSafeHwnd());
  ::BitBlt(surface.Dc(), 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
  ::ReleaseDC(bar.GetSafeHwnd(), dc);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x) pixels.push_back(surface.Pixel(x, y));
  return pixels;
}

// A range change leaves the bar drawn as a whole repaint would draw it,
// whether its thumb moves (the position is a smaller part of the new range)
// or stays (the position is the same part of it, where the bar need not be
// drawn again).
TEST_F(ScrollBarTest, ARangeChangeLeavesTheBarDrawnAsARepaintDrawsIt) {
  struct Case {
    int max, pos, newMax;
    bool moves;
  } cases[] = {{100, 50, 1000, true}, {100, 50, 200000, true}, {100, 50, 200, true}, {64, 0, 99964, false},
               {100, 0, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "0.." << c.max << " at " << c.pos << " to 0.." << c.newMax);
    CCScrollBar bar(0, c.max, 10);
    ASSERT_TRUE(static_cast<CCSuperScrollBar&>(bar).Create(SBS_VERT, RECT{20, 20, 37, 220}, &m_host, 1));
    bar.SetPos(c.pos, TRUE, FALSE);
    bar.UpdateWindow();
    const std::vector<COLORREF> before = Drawn(bar);
    bar.SetRange(0, c.newMax, FALSE);
    const std::vector<COLORREF> after = Drawn(bar);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(after == Drawn(bar));
    EXPECT_EQ(c.moves, before != after);
    bar.DestroyWindow();
  }
}

// A vertical picture bar 16 x 240 with arrows of 10 and a thumb 12 high:
// the track runs from 10 + 6 = 16 to 240 - 10 - 6 = 224.
class PictureBarTest : public ScrollBarTest {
 protected:
  void SetUp() override {
    m_barPicture.reset(MakeSolidImage(16, 240, RGB(60, 60, 60)));
    m_thumbPicture.reset(MakeSolidImage(16, 12, RGB(250, 250, 0)));
    m_bar.reset(new CCImgScrollBar(10, m_barPicture.get(), m_thumbPicture.get(), FALSE, 0, 100, 10, 0));
    ASSERT_TRUE(static_cast<CCSuperScrollBar*>(m_bar.get())->Create(0, RECT{300, 20, 316, 260}, &m_host, 9));
    m_bar->AddInform(&m_listener);
    PumpPending();
  }
  int Pos() { return m_bar->CCSuperScrollBar::GetPos(); }

  std::unique_ptr<CCImage> m_barPicture, m_thumbPicture;
  std::unique_ptr<CCImgScrollBar> m_bar;
};

TEST_F(PictureBarTest, GeometryAndThumbCentre) {
  EXPECT_EQ(16, m_bar->GetTrackStart());
  EXPECT_EQ(224, m_bar->GetTrackEnd());
  m_bar->SetPos(50, TRUE, FALSE);
  EXPECT_EQ(120, m_bar->ThumbCentre());
  EXPECT_EQ(114, m_bar->GetThumbRect().top);
  HDC dc = ::GetDC(m_bar->GetSafeHwnd());
  EXPECT_EQ(RGB(250, 250, 0), ::GetPixel(dc, 8, 120));
  EXPECT_EQ(RGB(60, 60, 60), ::GetPixel(dc, 8, 100));
  ::ReleaseDC(m_bar->GetSafeHwnd(), dc);
}

TEST_F(PictureBarTest, TrackPressPagesTowardThePointerAndStops) {
  const int pointer = m_bar->GetTrackStart() + (m_bar->GetTrackEnd() - m_bar->GetTrackStart()) * 3 / 4;  // 172
  const int target = m_bar->PositionAt(pointer);
  ASSERT_EQ(75, target);
  std::vector<int> positions;
  for (int i = 0; i < 10; ++i) {
    m_bar->Scroll(SB_PAGEDOWN, pointer);
    positions.push_back(Pos());
  }
  EXPECT_EQ((std::vector<int>{10, 20, 30, 40, 50, 60, 70, 75, 75, 75}), positions);
  EXPECT_EQ(8u, m_listener.heard.size());
}

TEST_F(PictureBarTest, LinesIgnoreTheLineStepAndDragEndsWithEndScroll) {
  m_bar->SetLineStep(5);
  m_bar->LineDown();
  EXPECT_EQ(1, Pos());
  m_bar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(8, 17));  // on the thumb
  EXPECT_EQ(CCImgScrollBar::mmThumbDrag, m_bar->GetMouseMode());
  m_bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 400));
  EXPECT_EQ(100, Pos());
  m_bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 400));
  EXPECT_EQ(WPARAM(SB_ENDSCROLL), m_listener.heard.back().wParam);
  EXPECT_EQ(0, m_bar->GetMouseMode());
}

TEST_F(PictureBarTest, ArrowHoldRepeatsAndPausesOffTheArrow) {
  m_bar->SetPos(50, TRUE, FALSE);
  m_bar->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(8, 3));  // first arrow
  EXPECT_EQ(49, Pos());
  PumpUntil([&] { return Pos() <= 40; });
  EXPECT_LE(Pos(), 40);
  m_bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 120));
  EXPECT_EQ(CCImgScrollBar::mmLineUpSuspended, m_bar->GetMouseMode());
  const int paused = Pos();
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(paused, Pos());
  m_bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 120));
}

// The interface's page step must move this bar too, a full page at a time.
TEST_F(PictureBarTest, PageDownAndPageUpOfTheInterfaceMoveAPage) {
  m_bar->PageDown();
  EXPECT_EQ(10, Pos());
  m_bar->PageDown();
  EXPECT_EQ(20, Pos());
  m_bar->PageUp();
  EXPECT_EQ(10, Pos());
  m_bar->HandleKey(VK_NEXT, 1, 0);
  EXPECT_EQ(20, Pos());
  m_bar->HandleKey(VK_LEFT, 1, 0);
  EXPECT_EQ(20, Pos());
}

TEST_F(PictureBarTest, MoveResetsAndEmptyRangeDrawsNoThumb) {
  m_bar->SetPos(40, TRUE, FALSE);
  m_bar->Move(300, 20, 16, 240, TRUE);
  EXPECT_EQ(0, Pos());
  m_bar->SetRange(10, 5, FALSE);
  int low = 0, high = 0;
  m_bar->GetRange(&low, &high);
  EXPECT_EQ(10, low);
  EXPECT_EQ(10, high);
  m_listener.heard.clear();
  m_bar->Scroll(SB_LINEDOWN, 0);
  EXPECT_TRUE(m_listener.heard.empty());
}

// A listener may delete the bar that tells it of a move (a view that
// closes when it is scrolled to its end): the report stops there, the
// listeners after it hear nothing, and the program goes on. A click, a key
// and a programmatic move, on both kinds of bar.
TEST_F(ScrollBarTest, AListenerThatDeletesTheBarEndsTheReportThere) {
  struct Case {
    const char* name;
    bool picture;
    std::function<void(CCSuperScrollBar*, HWND)> act;
  };
  const Case cases[] = {
      {"a click on the Windows bar", false,
       [&](CCSuperScrollBar*, HWND bar) { m_host.SendMessage(WM_VSCROLL, SB_LINEDOWN, LPARAM(bar)); }},
      {"a key on the Windows bar", false,
       [&](CCSuperScrollBar* bar, HWND) { bar->HandleKey(VK_DOWN, 1, 0); }},
      {"a move with a report", false, [&](CCSuperScrollBar* bar, HWND) { bar->SetPos(5, TRUE, TRUE); }},
      {"a click on the picture bar's arrow", true,
       [&](CCSuperScrollBar*, HWND bar) { ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 3 + 230)); }},
      {"a drag of the picture bar's thumb ended", true,
       [&](CCSuperScrollBar*, HWND bar) {
         ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 17));
         ::SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, 17));
       }},
  };
  std::unique_ptr<CCImage> track(MakeSolidImage(16, 240, RGB(60, 60, 60))), thumb(MakeSolidImage(16, 12, RGB(250, 250, 0)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept and poisoned when deleted: a later write shows, a later read
    // faults.
    CCSuperScrollBar* bar =
        c.picture ? static_cast<CCSuperScrollBar*>(
                        new CPoisoned<CCImgScrollBar>(10, track.get(), thumb.get(), FALSE, 0, 100, 10, 0))
                  : new CPoisoned<CCScrollBar>(0, 100, 10);
    ASSERT_TRUE(bar->Create(SBS_VERT, RECT{300, 20, 316, 260}, &m_host, 1));
    const HWND handle = bar->GetSafeHwnd();
    CListenerWindow closer, after;
    bool deleted = false;
    // The thumb's drag reports its end; the arrow and the other acts
    // report at once.
    const WPARAM last = c.picture && std::string(c.name).find("drag") != std::string::npos ? SB_ENDSCROLL : ~WPARAM(0);
    closer.onHeard = [&](const HeardMessage& m) {
      if (deleted || (last != ~WPARAM(0) && m.wParam != last)) return;
      deleted = true;
      delete bar;
    };
    bar->AddInform(&closer);
    bar->AddInform(&after);
    {
      const COwnFaults faults;
      c.act(bar, handle);
      ASSERT_TRUE(PumpUntil([&] { return deleted; }));
      PumpPending();
      EXPECT_EQ(0, faults.Faults()) << "the program faulted after the delete, first at offset 0x" << std::hex
                                    << faults.FirstOffset();
    }
    EXPECT_TRUE(PoisonedBlocksIntact()) << "the deleted bar was written to";
    EXPECT_FALSE(::IsWindow(handle)) << "the bar's window went with it";
    // The listener after it heard every report but the last.
    ASSERT_FALSE(closer.heard.empty());
    EXPECT_EQ(closer.heard.size() - 1, after.heard.size())
        << "a listener after the one that deleted the bar heard the move";
    // The program goes on: a new bar tells its listeners.
    CCScrollBar next(0, 100, 10);
    ASSERT_TRUE(static_cast<CCSuperScrollBar&>(next).Create(SBS_VERT, RECT{300, 20, 316, 260}, &m_host, 2));
    next.AddInform(&after);
    m_host.SendMessage(WM_VSCROLL, SB_LINEDOWN, LPARAM(next.GetSafeHwnd()));
    EXPECT_EQ((std::vector<WPARAM>{SB_LINEDOWN}), after.Codes(CCWM_SCROLL_NOTIFY));
  }
}

}  // namespace
