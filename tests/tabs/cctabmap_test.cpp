// The map item: regions and tooltip lent to the map, scrolling through the
// scroll-bar items, the offsets kept in the profile per showing, and event
// masks.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccmap.h"
#include "lib/controls/cctoltip.h"
#include "lib/tabs/cctabmap.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabscr.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/skinpicture.h"
#include "tests/support/tabitemtest.h"

namespace {

// A 1000 by 600 picture in a 400 by 300 map (language 0: it opens at the
// picture's right edge, map x 599), with its two bars before it on the page.
class TabMapTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    m_picture.reset(MakeSolidImage(1000, 600, RGB(0, 90, 0)));
    m_page.reset(new CCTabPage(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr));
    m_hItem = new CCTabScrollBar(m_bank.get(), nullptr, 0, 300, 399, 315, TRUE, 0, 100, 10, 0, nullptr);
    m_vItem = new CCTabScrollBar(m_bank.get(), nullptr, 400, 0, 415, 299, FALSE, 0, 100, 10, 0, nullptr);
    m_map = new CCTabMap(m_bank.get(), "Map", 0, 0, 399, 299, m_picture.get(), m_hItem, m_vItem, -1, 0, 0);
    m_page->AddItem(m_hItem);
    m_page->AddItem(m_vItem);
    m_page->AddItem(m_map);
  }
  void TearDown() override {
    m_page.reset();
    TabItemTest::TearDown();
  }
  CCMap* Map() { return dynamic_cast<CCMap*>(m_map->GetWnd()); }
  void Click(int x, int y) {
    Map()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    Map()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  std::unique_ptr<CCImage> m_picture;
  std::unique_ptr<CCTabPage> m_page;
  CCTabScrollBar* m_hItem = nullptr;
  CCTabScrollBar* m_vItem = nullptr;
  CCTabMap* m_map = nullptr;
};

TEST_F(TabMapTest, RegionsAreTheItemsAndEventsFollowTheMasks) {
  EXPECT_EQ(ikMap, m_map->GetKind());
  m_map->AddRegion(CCRect(900, 10, 950, 60), "a");
  m_map->AddRegion(CCRect(600, 100, 650, 150), "b");
  m_map->AddRegion(CCRect(700, 100, 750, 150), "c");
  CListenerWindow presses, followUps, all;
  m_map->AddListener(&presses, 1);
  m_map->AddListener(&followUps, 6);
  m_map->AddListener(&all, 7);
  ASSERT_TRUE(m_page->Activate(&m_host));
  ASSERT_NE(nullptr, Map());
  EXPECT_EQ(&m_map->GetAttr(), Map()->GetAttr());
  EXPECT_EQ(3, Map()->GetRegionCount());
  EXPECT_EQ(2, Map()->HitTest(110, 120));
  Click(310, 20);
  Click(5, 5);  // no region
  EXPECT_EQ((std::vector<WPARAM>{1}), presses.Codes(CCWM_MAP_NOTIFY));
  EXPECT_EQ((std::vector<WPARAM>{4, 2}), followUps.Codes(CCWM_MAP_NOTIFY));
  EXPECT_EQ((std::vector<WPARAM>{1, 4, 2}), all.Codes(CCWM_MAP_NOTIFY));
  EXPECT_EQ(reinterpret_cast<LPARAM>(m_map), all.heard[0].lParam);

  // A new picture takes the regions and their tools with it.
  EXPECT_EQ(3, m_map->GetToolTip()->GetToolCount());
  m_map->SetImage(m_picture.get());
  EXPECT_EQ(0, m_map->GetToolTip()->GetToolCount());
  EXPECT_EQ(0, m_map->GetRegionCount());
  EXPECT_EQ(0, Map()->GetRegionCount());
  EXPECT_EQ(-1, Map()->HitTest(310, 20));
  // The map works on the item's own regions and tooltip.
  m_map->AddRegion(CCRect(900, 10, 950, 60), "a");
  m_map->AddRegion(CCRect(600, 100, 650, 150), "b");
  EXPECT_EQ(0, Map()->HitTest(310, 20));
  Map()->RemoveAllRegions();
  EXPECT_EQ(0, m_map->GetRegionCount());
  EXPECT_EQ(0, m_map->GetToolTip()->GetToolCount());
  EXPECT_EQ(-1, Map()->HitTest(310, 20));
  CCMap* map = Map();
  m_page->Deactivate();
  EXPECT_EQ(nullptr, map->GetAttr());
}

TEST_F(TabMapTest, ScrollingThroughTheBarItemsIsKeptInTheProfile) {
  ASSERT_TRUE(m_page->Activate(&m_host));
  m_vItem->SetPos(40, TRUE);
  m_hItem->SetPos(100, TRUE);
  EXPECT_EQ(40, Map()->GetScrollY());
  EXPECT_EQ(499, Map()->GetScrollX());  // the bar's maximum less its position
  EXPECT_EQ(CPoint(100, 40), Map()->GetViewOrigin());
  m_page->Deactivate();
  EXPECT_EQ("40", m_profile.Read("Map", "DeltaV"));
  EXPECT_EQ("499", m_profile.Read("Map", "DeltaH"));
  EXPECT_FALSE(m_map->CenterOn(10, 10));  // hidden: nothing to centre

  // The profile is read at each showing.
  m_profile.Write("Map", "DeltaV", "7");
  ASSERT_TRUE(m_page->Activate(&m_host));
  EXPECT_EQ(7, Map()->GetScrollY());
  EXPECT_EQ(499, Map()->GetScrollX());
  EXPECT_EQ(7, m_vItem->GetPos());
  EXPECT_EQ(100, m_hItem->GetPos());
  EXPECT_TRUE(m_map->CenterOn(500, 300));
  EXPECT_EQ(CPoint(300, 150), Map()->GetViewOrigin());
  m_page->Deactivate();
  EXPECT_EQ("150", m_profile.Read("Map", "DeltaV"));
}

}  // namespace
