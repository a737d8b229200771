// The editor items as listeners of scroll-bar items they do not own: items
// on one pair of bars are made and deleted one after another, as a program
// builds and tears down its pages, while the bars stay and move. A bar
// never calls an item or a window that has gone, and still reaches every
// listener that lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/editor/cceditbf.h"
#include "lib/editor/cceditor.h"
#include "lib/editor/ccedwin.h"
#include "lib/editor/cctabedr.h"
#include "lib/editor/cctabedw.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/ccstcclc.h"
#include "lib/tabs/cctablbx.h"
#include "lib/tabs/cctabscr.h"
#include "lib/tabs/cctabviw.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/tabitemtest.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const CRect kEditRect(10, 10, 389, 289);

class Rows : public CCStaticCollect {
 public:
  explicit Rows(int count) : CCStaticCollect(1000, 0, nullptr) {
    for (int i = 0; i < count; ++i) AddString(("row " + std::to_string(i)).c_str());
  }
};

// The two bars of a page, shown, with a window that listens to both.
class BarListenersTest : public TabItemTest {
 protected:
  void SetUp() override {
    TabItemTest::SetUp();
    ASSERT_TRUE(m_folder.Created());
    ASSERT_TRUE(m_folder.MakeFolder("scratch"));
    m_temp.reset(new CCTempFiles(m_folder.Join("scratch").c_str(), "edl"));
    g_pTempFiles = m_temp.get();
    m_hBar.reset(new CCTabScrollBar(m_bank.get(), nullptr, 10, 290, 389, 305, TRUE, 0, 100, 10, 11, nullptr));
    m_vBar.reset(new CCTabScrollBar(m_bank.get(), nullptr, 390, 10, 405, 289, FALSE, 0, 100, 10, 12, nullptr));
    ASSERT_TRUE(m_hBar->Activate(&m_host));
    ASSERT_TRUE(m_vBar->Activate(&m_host));
    m_hBar->AddListener(&m_heard);
    m_vBar->AddListener(&m_heard);
  }
  void TearDown() override {
    m_hBar.reset();
    m_vBar.reset();
    TabItemTest::TearDown();
    g_pTempFiles = nullptr;
    m_temp.reset();
  }

  // What the set-up of a next item and the user do to the bars: new ranges
  // and positions, and steps by line and page. Answers how many moves the
  // window that listens to both bars heard.
  size_t MoveBars() {
    m_heard.heard.clear();
    m_vBar->SetRange(0, 200, FALSE);
    m_vBar->SetPos(50, TRUE);
    m_vBar->LineDown();
    m_vBar->PageUp();
    m_hBar->SetRange(0, 300, FALSE);
    m_hBar->SetPos(20, TRUE);
    m_hBar->LineDown();
    m_hBar->PageDown();
    return m_heard.Codes(CCWM_SCROLL_NOTIFY).size();
  }

  TempFolder m_folder;
  std::unique_ptr<CCTempFiles> m_temp;
  CListenerWindow m_heard;
  std::unique_ptr<CCTabScrollBar> m_hBar, m_vBar;
};

// Every kind of listening item goes in turn, some while shown and some after
// their page was left; a window listener goes too. After each, the bars move
// and reach only the listeners that are left: the window that listens to
// them hears each move once, round after round.
TEST_F(BarListenersTest, ItemsThatGoAreNeverCalledAndTheRestHearEveryMove) {
  Rows rows(60);
  const size_t movesHeard = MoveBars();
  ASSERT_GT(movesHeard, 0u);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const bool whileShown = round % 2 == 0;
    {
      CCEditBuffer buffer(nullptr, 0);
      std::unique_ptr<CCTabEditor> item(new CCTabEditor(m_bank.get(), kEditRect, "Letter", &buffer, m_vBar.get(),
                                                        m_hBar.get(), 21, 1, 0, kWhite, kBlack));
      ASSERT_TRUE(item->Activate(&m_host));
      EXPECT_EQ(movesHeard, MoveBars());
      if (!whileShown) item->Deactivate();
    }
    EXPECT_EQ(movesHeard, MoveBars()) << "after the editor item went";
    {
      std::unique_ptr<CCTabEditWin> item(new CCTabEditWin(m_bank.get(), kEditRect, "Notes", m_vBar.get(),
                                                          m_hBar.get(), 2, 0, round % 3 == 0, 20, kWhite, kBlack));
      ASSERT_TRUE(item->Activate(&m_host));
      EXPECT_EQ(movesHeard, MoveBars());
      if (!whileShown) item->Deactivate();
    }
    EXPECT_EQ(movesHeard, MoveBars()) << "after the frame item went";
    {
      // Deleted after their page was left, as a page deletes its items.
      std::unique_ptr<CCTabListBox> list(
          new CCTabListBox(m_bank.get(), 10, 10, 389, 289, "List", &rows, 13, m_vBar.get(), FALSE, 2, 30, 1));
      std::unique_ptr<CCTabView> view(
          new CCTabView(m_bank.get(), 10, 10, 389, 289, nullptr, &rows, m_vBar.get(), 0, 31));
      ASSERT_TRUE(list->Activate(&m_host));
      ASSERT_TRUE(view->Activate(&m_host));
      // A shown list box or view may answer a move by setting the bar
      // itself, which the window hears too.
      EXPECT_GE(MoveBars(), movesHeard);
      list->Deactivate();
      view->Deactivate();
    }
    EXPECT_EQ(movesHeard, MoveBars()) << "after the list box and view items went";
    {
      CListenerWindow gone;
      m_vBar->AddListener(&gone);
      m_hBar->AddListener(&gone);
      MoveBars();
      EXPECT_FALSE(gone.Codes(CCWM_SCROLL_NOTIFY).empty());
    }
    EXPECT_EQ(movesHeard, MoveBars()) << "after a listening window went";
  }

  // A frame item made last still follows its bar, after all that went
  // before it.
  CCTabEditWin item(m_bank.get(), kEditRect, "Notes", m_vBar.get(), m_hBar.get(), 2, 0, 1, 20, kWhite, kBlack);
  ASSERT_TRUE(item.Activate(&m_host));
  std::string text;
  for (int line = 0; line < 80; ++line) text += "line " + std::to_string(line) + "\r\n";
  CCEditWin* frame = dynamic_cast<CCEditWin*>(item.GetWnd());
  ASSERT_NE(nullptr, frame);
  frame->InsertText(text.c_str(), 0);
  CCEditor* editor = frame->GetEditor();
  ASSERT_GT(editor->CountLines(), 40);
  editor->SetFirstVisibleLine(0);
  ASSERT_EQ(0, editor->GetFirstVisibleLine());
  m_vBar->LineDown();
  m_vBar->LineDown();
  EXPECT_EQ(2, editor->GetFirstVisibleLine());
  item.Deactivate();
}

}  // namespace
