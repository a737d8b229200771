// The flat list: the grid filled column by column, moving with the keys and
// the pointer, what a press on a cell's edge hits, and that drawing leaves
// the source's texts alone.
#include "lib/controls/ccflatbx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/foundation/ccsprclc.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/screencap.h"

namespace {

const short kLatinFont = 13;

// Hands out its own stored texts, as a source may: a reader that wrote into
// them would change the entries themselves.
class Entries : public CCSuperCollect {
 public:
  explicit Entries(std::vector<std::string> texts) : CCSuperCollect(100), m_texts(std::move(texts)) {
    m_nCount = int(m_texts.size());
  }
  const char* GetItemText(int index) override { return m_texts[size_t(index)].c_str(); }
  int Add(const char*, BOOL) override { return -1; }
  void RemoveAll() override {}
  BOOL MoveToFront(int) override { return FALSE; }

 private:
  std::vector<std::string> m_texts;
};

class FlatBoxTest : public ::testing::Test {
 protected:
  // 3 rows and 2 columns of 60 by 20 pixels.
  void Make(int count, BOOL rightToLeft = FALSE) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("e" + std::to_string(i));
    m_source.reset(new Entries(texts));
    m_box.reset(new CCFlatBox(m_source.get(), kLatinFont, 3, 2, rightToLeft, nullptr, nullptr, 2));
    ASSERT_TRUE(m_box->Create(0, RECT{20, 20, 140, 80}, &m_host, 350));
    m_box->AddInform(&m_listener, 0xFFFF);
    m_box->UpdateWindow();
    PumpPending();
  }
  void Key(UINT key) { m_box->SendMessage(WM_KEYDOWN, key, 0); }
  void Mouse(UINT message, int x, int y) { m_box->SendMessage(message, 0, MAKELPARAM(x, y)); }
  std::vector<WPARAM> Events() { return m_listener.Codes(CCWM_FLATBOX_NOTIFY); }

  CHostWindow m_host;
  CListenerWindow m_listener;
  std::unique_ptr<Entries> m_source;
  std::unique_ptr<CCFlatBox> m_box;
};

TEST_F(FlatBoxTest, TheGridFillsColumnByColumnAndTheKeysWrapAndClamp) {
  Make(5);
  EXPECT_EQ(CCRect(0, 40, 59, 59), m_box->GetCellRect(2));
  EXPECT_EQ(CCRect(60, 0, 119, 19), m_box->GetCellRect(3));
  EXPECT_EQ(CCRect(0, 0, 0, 0), m_box->GetCellRect(6));
  Key(VK_END);
  EXPECT_EQ(4, m_box->GetCurSel());
  m_box->SelectCell(0, 0);
  m_box->SelectCell(1, 2);  // row 2 of column 1 holds nothing: the last item
  EXPECT_EQ(4, m_box->GetCurSel());
  const size_t heard = Events().size();
  Key(VK_DOWN);  // to row 2: clamped to item 4 again
  EXPECT_EQ(4, m_box->GetCurSel());
  EXPECT_EQ(heard, Events().size());
  Key(VK_RIGHT);  // from the last column round to the first
  EXPECT_EQ(1, m_box->GetCurSel());
  Key(VK_HOME);
  EXPECT_EQ(0, m_box->GetCurSel());
  EXPECT_EQ(-1, m_box->SetCurSel(7));
}

TEST_F(FlatBoxTest, RightToLeftPutsTheFirstColumnAtTheRightAndSwapsTheArrows) {
  Make(5, TRUE);
  EXPECT_EQ(CCRect(60, 0, 119, 19), m_box->GetCellRect(0));
  Key(VK_LEFT);  // on to the next column, further left
  EXPECT_EQ(3, m_box->GetCurSel());
}

TEST_F(FlatBoxTest, ThePointerSelectsEachCellItCrossesAndAPressOnAnEdgeHitsNothing) {
  Make(5);
  Mouse(WM_MOUSEMOVE, 10, 30);  // item 1
  Mouse(WM_MOUSEMOVE, 70, 10);  // item 3
  EXPECT_EQ(3, m_box->GetCurSel());
  EXPECT_EQ((std::vector<WPARAM>{8, 8}), Events());
  Mouse(WM_LBUTTONDOWN, 30, 19);  // the last pixel row of item 3's neighbour
  Mouse(WM_LBUTTONUP, 30, 19);
  EXPECT_EQ(3, m_box->GetCurSel());
  EXPECT_EQ((std::vector<WPARAM>{8, 8, 16, 32}), Events());
}

TEST_F(FlatBoxTest, DrawingShowsTheSelectionInItsColourAndLeavesTheSourceInReadingOrder) {
  Make(5);
  m_box->SetCurSel(3);
  m_box->Invalidate(TRUE);
  m_box->UpdateWindow();
  EXPECT_EQ("e3", std::string(m_source->GetItemText(3)));
  EXPECT_EQ("e0", std::string(m_source->GetItemText(0)));
  // Text is smoothed: a red pixel is one far redder than it is green or
  // blue.
  auto RedIn = [](const CScreenCapture& screen, const CCRect& cell) {
    int red = 0;
    for (int y = cell.top + 21; y < cell.bottom + 20; ++y)
      for (int x = cell.left + 21; x < cell.right + 20; ++x) {
        const COLORREF c = screen.Pixel(x, y);
        red += GetRValue(c) > 180 && GetGValue(c) < 140 && GetBValue(c) < 140;
      }
    return red;
  };
  // The drawing reaches the screen a little after the paint: read it until
  // the selected cell shows its colour.
  std::unique_ptr<CScreenCapture> screen;
  EXPECT_TRUE(PumpUntil([&] {
    screen.reset(new CScreenCapture());
    return RedIn(*screen, m_box->GetCellRect(3)) > 0;
  })) << "the selected cell never showed red";
  EXPECT_EQ(0, RedIn(*screen, m_box->GetCellRect(0)));
}

}  // namespace
