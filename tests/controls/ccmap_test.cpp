// The picture map on its own, in a real window with two Windows scroll bars:
// start edges by language, regions and their events, scroll steps, the
// right-button drag, centring and a picture smaller than the window.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccmap.h"
#include "lib/controls/ccscrbar.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/skinpicture.h"

namespace {

// The halves differ in colour, so a single pixel read back from the window tells which part of the
// picture is in view.
const COLORREF kLeftHalf = RGB(0, 120, 0);
const COLORREF kRightHalf = RGB(0, 0, 160);

// A 1000 by 600 picture in a 400 by 300 map: the overhang is 599 pixels
// across (the picture's last column is 999) and 299 down.
class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_picture.reset(MakeSolidImage(1000, 600, kLeftHalf));
    // RGBQUAD lists blue first, so {160, 0, 0, 0} is the same colour as kRightHalf. Columns 0 to
    // 499 keep the left colour.
    for (int y = 0; y < 600; ++y)
      for (int x = 500; x < 1000; ++x) m_picture->SetPixelColor(x, y, RGBQUAD{160, 0, 0, 0});
  }
  // A map with bars of its own: a map registers with its bars for good.
  void MakeMap(int language) {
    // The old map was given raw pointers to the old bars, so it has to go before they are
    // replaced.
    m_map.reset();
    m_hBar.reset(new CCScrollBar(0, 100, 10));
    m_vBar.reset(new CCScrollBar(0, 100, 10));
    ASSERT_TRUE(static_cast<CCSuperScrollBar*>(m_hBar.get())->Create(0, RECT{0, 300, 400, 316}, &m_host, 11));
    ASSERT_TRUE(static_cast<CCSuperScrollBar*>(m_vBar.get())->Create(0, RECT{400, 0, 416, 300}, &m_host, 12));
    m_map.reset(new CCMap(m_picture.get(), m_hBar.get(), m_vBar.get(), -1, language, 0));
    ASSERT_TRUE(m_map->Create(WS_VISIBLE, RECT{0, 0, 400, 300}, &m_host, 10));
    m_map->AddListener(&m_listener, 0x7FFF);
  }
  COLORREF Shown(int x, int y) {
    // Painting directly brings the window up to date before the pixel is read, without waiting for
    // a paint message.
    m_map->Paint();
    HDC dc = ::GetDC(m_map->GetSafeHwnd());
    COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(m_map->GetSafeHwnd(), dc);
    return colour;
  }
  // Plays the part of a bar reporting to the map: the code says what happened and the pointer says
  // which bar it was.
  void Scroll(CCSuperScrollBar* bar, UINT code) {
    m_map->SendMessage(CCWM_SCROLL_NOTIFY, code, reinterpret_cast<LPARAM>(bar));
  }
  bool Invalidated() {
    RECT update;
    return ::GetUpdateRect(m_map->GetSafeHwnd(), &update, FALSE) != FALSE;
  }

  // Members are destroyed in reverse order: the map goes first, then the bars and the picture it
  // points to, and the host window last. Keep the map declared after them.
  CHostWindow m_host{440, 340};
  CListenerWindow m_listener;
  std::unique_ptr<CCImage> m_picture;
  std::unique_ptr<CCScrollBar> m_hBar, m_vBar;
  std::unique_ptr<CCMap> m_map;
};

TEST_F(MapTest, PersianMapOpensAtTheRightEdgeAndEnglishAtTheLeft) {
  MakeMap(0);
  EXPECT_EQ(0, m_map->GetScrollX());
  // In language 0 the scroll value counts from the right edge while the bar and the view origin
  // count from the left: scroll 0 is origin 599. In language 2 it is the other way round, scroll
  // 599 being origin 0.
  EXPECT_EQ(599, m_hBar->GetPos());
  int low = -1, high = -1;
  m_vBar->GetRange(&low, &high);
  EXPECT_EQ(299, high);
  EXPECT_EQ(CPoint(599, 0), m_map->GetViewOrigin());
  EXPECT_EQ(kRightHalf, Shown(10, 10));
  MakeMap(2);
  EXPECT_EQ(599, m_map->GetScrollX());
  EXPECT_EQ(0, m_hBar->GetPos());
  EXPECT_EQ(kLeftHalf, Shown(390, 10));
}

TEST_F(MapTest, RegionsAreHitInMapCoordinatesAndRemovedWithTheirTools) {
  MakeMap(0);  // the view starts at map x 599
  // Less the origin of 599, this region covers window x 301 to 350, so the click at 310 falls on
  // map x 909.
  ASSERT_TRUE(m_map->AddRegion(CCRect(900, 10, 950, 60), "north"));
  ASSERT_TRUE(m_map->AddRegion(CCRect(600, 200, 700, 250), "south"));
  EXPECT_EQ(0, m_map->HitTest(310, 20));
  EXPECT_EQ(1, m_map->HitTest(1, 200));
  EXPECT_EQ(-1, m_map->HitTest(351, 20));  // the right edge is outside
  m_map->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(310, 20));
  m_map->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(310, 20));
  // Window (10, 10) is map (609, 10), which lies in neither region. The four mouse messages give
  // three notifications in all.
  m_map->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
  m_map->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ((std::vector<WPARAM>{1, 4, 2}), m_listener.Codes(CCWM_MAP_NOTIFY));
  EXPECT_EQ(reinterpret_cast<LPARAM>(m_map.get()), m_listener.heard[0].lParam);
  m_map->RemoveAllRegions();
  EXPECT_EQ(0, m_map->GetRegionCount());
  EXPECT_EQ(-1, m_map->HitTest(310, 20));
  // A region added afterwards is region 0 again.
  ASSERT_TRUE(m_map->AddRegion(CCRect(600, 0, 610, 10), "new"));
  EXPECT_EQ(0, m_map->HitTest(2, 2));
}

TEST_F(MapTest, PageStepsMoveFivePixelsAndStopAtTheLimit) {
  MakeMap(0);
  // Clears the update region left over from creation, so that Invalidated() answers for the
  // scrolling below alone.
  m_map->ValidateRect(nullptr);
  Scroll(m_hBar.get(), SB_PAGEDOWN);  // already at the right edge
  EXPECT_EQ(0, m_map->GetScrollX());
  EXPECT_FALSE(Invalidated());
  // The view moves left from 599 to 594, which is 5 when counted from the right edge.
  Scroll(m_hBar.get(), SB_PAGEUP);
  EXPECT_EQ(5, m_map->GetScrollX());
  EXPECT_TRUE(Invalidated());
  Scroll(m_vBar.get(), SB_PAGEDOWN);
  // The line step adds a single pixel to the page step's five.
  Scroll(m_vBar.get(), SB_LINEDOWN);
  EXPECT_EQ(6, m_map->GetScrollY());
  Scroll(m_vBar.get(), SB_BOTTOM);
  EXPECT_EQ(299, m_map->GetScrollY());
  // The message carries no position; the map takes it from the bar, so the bar must be set first.
  m_vBar->SetPos(40, TRUE, FALSE);
  Scroll(m_vBar.get(), SB_THUMBPOSITION);
  EXPECT_EQ(40, m_map->GetScrollY());
  // Reports of a stranger change nothing.
  m_map->SendMessage(CCWM_SCROLL_NOTIFY, SB_TOP, 12345);
  EXPECT_EQ(40, m_map->GetScrollY());
}

TEST_F(MapTest, RightDragMovesThePictureWithThePointerUpToItsEdge) {
  MakeMap(2);  // at the left edge
  m_map->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(200, 150));
  EXPECT_TRUE(m_map->IsPanning());
  m_map->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(170, 150));
  EXPECT_EQ(CPoint(30, 0), m_map->GetViewOrigin());
  EXPECT_EQ(30, m_hBar->GetPos());
  m_map->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(170, 190));  // up is past the top
  EXPECT_EQ(0, m_map->GetScrollY());
  // Each move is measured from the previous pointer position: 190 to 100 gives 90, whereas
  // counting from the press at 150 would give 50.
  m_map->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(170, 100));
  EXPECT_EQ(90, m_map->GetScrollY());
  // The pointer asks for 830 pixels to the left but the origin stops at 0; the vertical position
  // is untouched.
  m_map->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(1000, 100));
  EXPECT_EQ(CPoint(0, 90), m_map->GetViewOrigin());
  m_map->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(1000, 100));
  EXPECT_FALSE(m_map->IsPanning());
  EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(MapTest, CenterOnShowsTheEdgesWithoutEmptySpace) {
  MakeMap(0);
  // Half the view, 200 by 150, is taken off the point: (500, 300) gives (300, 150). (10, 10) would
  // give (-190, -140) and is held at 0; (990, 590) would give (790, 440) and is held at the
  // limits.
  const struct {
    short x, y;
    CPoint origin;
  } cases[] = {{10, 10, CPoint(0, 0)}, {990, 590, CPoint(599, 299)}, {500, 300, CPoint(300, 150)}};
  for (const auto& c : cases) {
    EXPECT_TRUE(m_map->CenterOn(c.x, c.y));
    EXPECT_EQ(c.origin, m_map->GetViewOrigin()) << c.x << "," << c.y;
    EXPECT_EQ(c.origin.x, m_hBar->GetPos());
    EXPECT_EQ(c.origin.y, m_vBar->GetPos());
  }
}

TEST_F(MapTest, ASmallPictureIsCentredAndNothingScrolls) {
  std::unique_ptr<CCImage> small(MakeSolidImage(100, 80, RGB(90, 30, 30)));
  MakeMap(0);
  m_map->SetImage(small.get());
  int low = -1, high = -1;
  m_hBar->GetRange(&low, &high);
  EXPECT_EQ(0, high);
  m_vBar->GetRange(&low, &high);
  EXPECT_EQ(0, high);
  // The halves are rounded down, 301 / 2 = 150 and 221 / 2 = 110, so this is the picture's first
  // pixel and column 149 is still background.
  EXPECT_EQ(RGB(90, 30, 30), Shown(150, 110));  // (400 - 99) / 2, (300 - 79) / 2
  EXPECT_EQ(RGB(255, 255, 255), Shown(149, 110));
  EXPECT_EQ(RGB(255, 255, 255), Shown(10, 10));
  m_map->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(200, 150));
  EXPECT_FALSE(m_map->IsPanning());
  // Centring succeeds even with no room to scroll; the origin simply stays at zero.
  EXPECT_TRUE(m_map->CenterOn(0, 0));
  EXPECT_EQ(CPoint(0, 0), m_map->GetViewOrigin());
  m_map->SetDrawMode(false);  // the background alone
  EXPECT_EQ(RGB(255, 255, 255), Shown(150, 110));
}

}  // namespace
