// Screenshots of the genealogy view for a person to look at: the family all
// open in language 0 and in English, with level colours, a current node and
// the hover label of another node. In the program of the tree view's
// screenshots, which draws with the product's fonts: the test fonts have no
// glyphs for the Persian labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/trees/ccgenea.h"
#include "tests/support/familyoutline.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/outlinesource.h"
#include "tests/support/productfonts.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/skinpicture.h"
#include "tests/support/userinput.h"
#include "tests/support/windowshot.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;

const char* const kFamily = g_pszSmallFamilyOutline;
const int kG = 7, kH = 8;

class GenealogyShotsTest : public ::testing::Test {
 protected:
  // Before the windows, so that it outlives them.
  CProductFonts m_fonts{FONT_DATA_DIR};
  CHostWindow m_host{820, 320};
  std::unique_ptr<CCGenealogy> m_view;
};

TEST_F(GenealogyShotsTest, TheFamilyInBothLanguagesWithAHoverLabel) {
  COutlineSource family(kFamily);
  std::unique_ptr<CCImage> icon(MakeSolidImage(12, 12, RGB(200, 150, 0)));
  for (int language : {0, 2}) {
    SCOPED_TRACE(language);
    m_view.reset(new CCGenealogy(&family, icon.get(), nullptr, nullptr, language == 2 ? kLatinFont : kPersianFont,
                                 language));
    CCGenealogy& view = *m_view;
    view.SetNodeWidth(90);
    ASSERT_TRUE(view.Create(0, RECT{10, 10, 810, 310}, &m_host, 5));
    for (COLORREF colour : {RGB(0, 0, 0), RGB(160, 0, 0), RGB(0, 100, 0), RGB(0, 0, 180)}) view.AddLevelColor(colour);
    view.ExpandAll();
    view.SelectRecord(kG);
    view.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == view.GetSafeHwnd(); }));
    view.Invalidate(FALSE);
    view.UpdateWindow();
    // Every label fits its node in these fonts: none is cut.
    for (int index = 1; index <= view.Chart().GetNodeCount(); ++index) {
      const int record = view.Chart().GetNode(index).nRecord;
      EXPECT_EQ(family.TextOf(record, language), view.GetShownLabel(index)) << record;
    }
    const CCRect label = view.GetLabelRect(view.Chart().IndexOfRecord(kH));
    CPoint point((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    view.ClientToScreen(&point);
    MovePointerTo(point.x, point.y);
    ASSERT_TRUE(PumpUntil([&] { return view.IsHoverLabelShown() != FALSE; }));
    EXPECT_EQ(family.TextOf(kH, language), view.GetHoverText());
    ASSERT_TRUE(SaveWindowBitmap(m_host.GetSafeHwnd(),
                                 ShotsFolder() + "\\genealogy-family-" + std::to_string(language) + ".bmp"));
    MovePointerTo(0, 0);
    m_view.reset();
  }
}

}  // namespace
