// Screenshots of the tree view for a person to look at: the family in both
// directions with check boxes, plus and minus, level colours and a current
// row, and a hover tip; and the search box above the family's tree with its
// drop-down open on a level's matches. A program of its own, because Persian rows need the
// product's fonts: a font face the test fonts realized earlier in the same
// process stays substituted even after the product's file is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "lib/controls/ccautocmp.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccpanwnd.h"
#include "lib/controls/ccsupedt.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccmemclc.h"
#include "lib/trees/cceditree.h"
#include "lib/trees/cctree.h"
#include "tests/support/familyoutline.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/outlinesource.h"
#include "tests/support/productfonts.h"
#include "tests/support/screencap.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/skinpicture.h"
#include "tests/support/userinput.h"
#include "tests/support/windowshot.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;

class TreeShotsTest : public ::testing::Test {
 protected:
  void Paint() {
    m_tree->Invalidate(FALSE);
    m_tree->UpdateWindow();
  }

  // Before the windows, so that it outlives them.
  CProductFonts m_fonts{FONT_DATA_DIR};
  CHostWindow m_host{800, 700};
  std::unique_ptr<CCTree> m_tree;
};

TEST_F(TreeShotsTest, TheFamilyInBothDirectionsAndAHoverTip) {
  COutlineSource family(g_pszFamilyOutline);
  std::unique_ptr<CCImage> open(MakeSolidImage(12, 12, RGB(240, 200, 60)));
  std::unique_ptr<CCImage> plus(MakeSolidImage(9, 9, RGB(90, 90, 90)));
  std::unique_ptr<CCImage> minus(MakeSolidImage(9, 9, RGB(200, 200, 200)));
  std::unique_ptr<CCImage> ticked(MakeSolidImage(11, 11, RGB(0, 0, 0)));
  std::unique_ptr<CCImage> empty(MakeSolidImage(11, 11, RGB(220, 220, 220)));
  for (int language : {0, 2}) {
    SCOPED_TRACE(language);
    CCBitSet checks(family.GetCount() + 1);
    m_tree.reset(new CCTree(&family, nullptr, nullptr, nullptr, language == 2 ? kLatinFont : kPersianFont, language,
                            0));
    ASSERT_TRUE(m_tree->Create(0, RECT{10, 10, 310, 430}, &m_host, 5));
    CCTree& tree = *m_tree;
    tree.SetIcons(open.get(), RECT{0, 0, 11, 11}, RECT{0, 0, 11, 11}, RECT{0, 0, 11, 11});
    tree.SetPlusMinus(minus.get(), plus.get());
    tree.SetChecks(&checks, ticked.get(), empty.get(), TRUE);
    for (COLORREF colour : {RGB(0, 0, 0), RGB(160, 0, 0), RGB(0, 100, 0), RGB(0, 0, 180), RGB(120, 0, 120)})
      tree.AddLevelColor(colour);
    tree.ExpandAll();
    // The second generation's first branch ticked, with its descendants.
    tree.ToggleCheck(family.GetFirstChild(1));
    tree.SetCurRec(12);
    tree.RecalcLayout(TRUE);
    tree.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return tree.HasFocusFlag() != FALSE; }));
    Paint();
    ASSERT_TRUE(SaveWindowBitmap(tree.GetSafeHwnd(),
                                 ShotsFolder() + "\\tree-family-" + std::to_string(language) + ".bmp"));

    // Narrowed, the window cuts rows off; the pointer over one calls its
    // tip, drawn over the host.
    tree.MoveWindow(10, 10, 150, 420, TRUE);
    Paint();
    int cut = -1;
    for (int row = 0; row < tree.GetPageRows() && cut < 0; ++row) {
      const CCRect rect = tree.GetRowRect(row);
      if (!rect.IsRectEmpty() && (rect.left < 0 || rect.right > 130)) cut = row;
    }
    ASSERT_GE(cut, 0);
    const CCRect rect = tree.GetRowRect(cut);
    CPoint over(language == 2 ? std::min(rect.right - 5, 100L) : std::max(rect.left + 5, 10L),
                (rect.top + rect.bottom) / 2);
    tree.ClientToScreen(&over);
    MovePointerTo(over.x, over.y);
    ASSERT_TRUE(PumpUntil([&] { return tree.IsTipShown() != FALSE; }));
    EXPECT_EQ(tree.GetTipText(), family.TextOf(tree.Rows().RecordOfRow(tree.Rows().GetFirstRow() + cut + 1), language));
    ASSERT_TRUE(SaveWindowBitmap(m_host.GetSafeHwnd(),
                                 ShotsFolder() + "\\tree-tip-" + std::to_string(language) + ".bmp"));
    m_tree.reset();
  }
}

// In both directions: the top record's name and a separator (the slash's
// key) typed in Persian, its children listed; in English the name, the
// separator and a P, the one child with it.
TEST_F(TreeShotsTest, TheSearchBoxAboveTheFamilyWithItsMatchesDroppedDown) {
  struct Case {
    int language;
    short font;
    int textMode;
    std::string typed;
    int matches;
  };
  const Case cases[] = {{0, kPersianFont, 1, COutlineSource::KeysOf("بهرام") + "/", 3},
                        {2, kLatinFont, 0, "Bahram/P", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    COutlineSource family(g_pszFamilyOutline);
    m_tree.reset(new CCTree(&family, nullptr, nullptr, nullptr, c.font, c.language, 0));
    ASSERT_TRUE(m_tree->Create(0, RECT{10, 44, 310, 430}, &m_host, 5));
    m_tree->ExpandAll();
    m_tree->RecalcLayout(TRUE);
    CCMemCollect matches(100, 0, nullptr);
    CCEditTree box(m_tree.get(), c.font, 100, c.textMode, c.textMode, 2, 0, c.language);
    box.SetCollection(&matches);
    box.SetAutoDropDown(TRUE);
    box.SetDropDownFrame(1);
    const CCColor white(255, 255, 255), black(0, 0, 0);
    box.SetColors(white, black, black, black, black);
    ASSERT_TRUE(box.Create(0, RECT{10, 10, 310, 38}, &m_host, 6));
    Paint();
    box.GetEdit()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return box.HasFocus() != FALSE; }));
    TypeText(c.typed.c_str());
    ASSERT_TRUE(PumpUntil([&] { return box.IsDropDownOpen() && matches.GetCount() == c.matches; }));
    ASSERT_TRUE(PumpUntil([&] { return box.GetDropDown()->IsWindowVisible() != FALSE; }));
    box.GetDropDown()->UpdateWindow();
    box.GetDropDownList()->UpdateWindow();
    PumpPending();
    CScreenCapture screen;
    ASSERT_TRUE(screen.SaveBmp(ShotsFolder() + "\\search-family-" + std::to_string(c.language) + ".bmp",
                               RECT{0, 0, 330, 440}));
    box.CloseDropDown();
    m_tree.reset();
  }
}

// The panning window over a tree with its mode's icon, and the cursor of
// the direction the pointer stands in, drawn where the pointer is (a screen
// capture leaves the pointer out).
TEST_F(TreeShotsTest, ThePanningCircleAndCursorOverATree) {
  COutlineSource source;
  for (int i = 1; i <= 200; ++i) source.AddRecord(0, "", "");
  for (int i = 1; i <= 200; ++i) source.SetText(i, "record " + std::to_string(i) + std::string(80, '.'));
  m_tree.reset(new CCTree(&source, nullptr, nullptr, nullptr, kLatinFont, 2, 0));
  ASSERT_TRUE(m_tree->Create(0, RECT{10, 10, 310, 430}, &m_host, 5));
  m_tree->RecalcLayout(TRUE);
  Paint();
  CPoint origin(150, 200);
  m_tree->ClientToScreen(&origin);
  MovePointerTo(origin.x, origin.y);
  m_tree->SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(150, 200));
  CCPanning* panning = CCPanning::Running();
  ASSERT_NE(nullptr, panning);
  EXPECT_EQ(3, panning->GetMode());
  // The pointer up and to the left, where the tree cannot scroll further:
  // the north-west arrow, and the page stays as it is.
  const CPoint pointer(origin.x - 45, origin.y - 45);
  MovePointerTo(pointer.x, pointer.y);
  ASSERT_TRUE(PumpUntil([&] { return panning->GetDirection() == CCPanning::dNorthWest; }));
  EXPECT_EQ(panning->GetCursorOf(CCPanning::dNorthWest), ::GetCursor());
  CPoint inTree = pointer;
  m_tree->ScreenToClient(&inTree);
  // The cursor drawn where the pointer is, the round window as it draws
  // itself beside it.
  ASSERT_TRUE(PumpUntil([&] {
    HDC dc = ::GetDC(m_tree->GetSafeHwnd());
    ::DrawIconEx(dc, inTree.x - 15, inTree.y - 15, ::GetCursor(), 32, 32, 0, nullptr, DI_NORMAL);
    ::ReleaseDC(m_tree->GetSafeHwnd(), dc);
    CScreenCapture screen;
    return screen.Pixel(pointer.x, pointer.y) == RGB(0, 0, 0);
  }));
  CScreenCapture screen;
  ASSERT_TRUE(screen.SaveBmp(ShotsFolder() + "\\tree-panning.bmp",
                             RECT{origin.x - 100, origin.y - 100, origin.x + 100, origin.y + 100}));
  panning->UpdateWindow();
  ASSERT_TRUE(SaveWindowBitmap(panning->GetSafeHwnd(), ShotsFolder() + "\\tree-panning-circle.bmp"));
  PressKey(VK_SHIFT);
  ASSERT_TRUE(PumpUntil([] { return CCPanning::Running() == nullptr; }));
}

}  // namespace
