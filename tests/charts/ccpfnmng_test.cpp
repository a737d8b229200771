// The paragraph font manager on a memory DC: the cache of ten fonts with
// least-recently-used replacement, the saved keys, and the fonts it leaves
// selected.
#include "lib/charts/ccpfnmng.h"

#include <gtest/gtest.h>

#include "platform/gui.h"
#include "tests/support/diagcapture.h"
#include "tests/support/surface.h"

namespace {

class ParaFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_surface.Dc(), nullptr);
    m_fonts.Attach(m_surface.Cdc());
  }
  // The Latin faces exist on every system (Wine substitutes them).
  static CCParaFontKey Key(int size, int face = 15, int style = 0) { return {face, size, style}; }

  CSurface m_surface{16, 16, RGB(255, 255, 255)};
  CCParaFontMng m_fonts;
};

TEST_F(ParaFontTest, MeasuresTheSelectedFont) {
  ASSERT_TRUE(m_fonts.SelectFont(Key(10)));
  EXPECT_EQ(GetMapMode(m_surface.Dc()), MM_LOMETRIC);
  EXPECT_EQ(m_fonts.GetKey(), Key(10));
  const int small = m_fonts.GetCharWidth('W');
  EXPECT_GT(small, 0);
  EXPECT_GT(m_fonts.GetAscent(), 0);
  EXPECT_GT(m_fonts.GetAscent() + m_fonts.GetDescent(), 50);  // size 10: a 10 mm cell at most
  EXPECT_LE(m_fonts.GetAscent() + m_fonts.GetDescent(), 110);
  // Signed characters and codes below 32 have widths too.
  EXPECT_EQ(m_fonts.GetCharWidth(-31), m_fonts.GetCharWidth(0xE1));
  ASSERT_TRUE(m_fonts.SelectFont(Key(40)));
  EXPECT_GT(m_fonts.GetCharWidth('W'), small * 3);
  EXPECT_FALSE(m_fonts.IsElongatingFace());
  ASSERT_TRUE(m_fonts.SelectFont(Key(10, 0)));
  EXPECT_TRUE(m_fonts.IsElongatingFace());
}

TEST_F(ParaFontTest, ElevenKeysReplaceTheOldestSlot) {
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(m_fonts.SelectFont(Key(10 + i)));
  EXPECT_EQ(m_fonts.GetCacheCount(), 10);
  ASSERT_TRUE(m_fonts.SelectFont(Key(30)));
  EXPECT_EQ(m_fonts.GetCurrentSlot(), 0);  // the first key's slot
  ASSERT_TRUE(m_fonts.SelectFont(Key(10)));
  EXPECT_EQ(m_fonts.GetCurrentSlot(), 1);  // replaces the second key
  ASSERT_TRUE(m_fonts.SelectFont(Key(12)));
  EXPECT_EQ(m_fonts.GetCurrentSlot(), 2);  // still cached
  ASSERT_TRUE(m_fonts.SelectFont(Key(30)));
  EXPECT_EQ(m_fonts.GetCurrentSlot(), 0);
  EXPECT_EQ(m_fonts.GetCacheCount(), 10);
}

TEST_F(ParaFontTest, ScaleAndStyleMakeOtherEntries) {
  ASSERT_TRUE(m_fonts.SelectFont(Key(10)));
  const int normal = m_fonts.GetCharWidth('W');
  m_fonts.SetBaseScale(200);
  m_fonts.ApplyBaseScale();
  EXPECT_EQ(m_fonts.GetScale(), 200);
  ASSERT_TRUE(m_fonts.SelectFont(Key(10)));
  EXPECT_EQ(m_fonts.GetCurrentSlot(), 1);
  EXPECT_GT(m_fonts.GetCharWidth('W'), normal * 3 / 2);
  m_fonts.ResetScale();
  ASSERT_TRUE(m_fonts.SelectFont(Key(10)));
  EXPECT_EQ(m_fonts.GetCurrentSlot(), 0);
  ASSERT_TRUE(m_fonts.SelectFont(Key(10, 15, CCParaFontKey::STYLE_BOLD)));
  EXPECT_EQ(m_fonts.GetCurrentSlot(), 2);
}

TEST_F(ParaFontTest, SavedKeysRestoreTheFont) {
  DiagCapture diag;
  ASSERT_TRUE(m_fonts.SelectFont(Key(10)));
  m_fonts.RestoreFont(1);  // nothing saved: the font stays
  EXPECT_EQ(m_fonts.GetKey(), Key(10));
  m_fonts.SaveFont(1);
  m_fonts.SaveFont(3);     // no such stack
  ASSERT_TRUE(m_fonts.SelectFont(Key(20)));
  m_fonts.SaveFont(2);
  ASSERT_TRUE(m_fonts.SelectFont(Key(30)));
  m_fonts.RestoreFont(0);  // no such stack
  EXPECT_EQ(m_fonts.GetKey(), Key(30));
  m_fonts.RestoreFont(1);
  EXPECT_EQ(m_fonts.GetKey(), Key(10));
  m_fonts.RestoreFont(2);
  EXPECT_EQ(m_fonts.GetKey(), Key(20));
  EXPECT_EQ(diag.Failures(), 0);

  // Text may nest fonts deeper than the fifty the stack keeps: the pushes
  // beyond it are dropped without a report, and so are the pops that answer
  // them, so that the outer fonts still come back in order.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(m_fonts.SelectFont(Key(10 + i)));
    m_fonts.SaveFont(1);
  }
  for (int i = 0; i < 10; ++i) m_fonts.RestoreFont(1);
  EXPECT_EQ(m_fonts.GetKey(), Key(69));
  for (int i = 49; i >= 0; --i) {
    m_fonts.RestoreFont(1);
    ASSERT_EQ(m_fonts.GetKey(), Key(10 + i)) << i;
  }
  EXPECT_EQ(diag.Failures(), 0);
}

TEST_F(ParaFontTest, RefusedKeysKeepTheCurrentFont) {
  DiagCapture diag;
  ASSERT_TRUE(m_fonts.SelectFont(Key(10)));
  EXPECT_FALSE(m_fonts.SelectFont(Key(10, -1)));
  EXPECT_EQ(diag.Failures(), 0);
  // A face number from a document that the table lacks is bad input.
  EXPECT_FALSE(m_fonts.SelectFont(Key(10, 16)));
  EXPECT_FALSE(m_fonts.SelectFont(Key(10, 1000)));
  EXPECT_EQ(diag.Errors(), 2);
  EXPECT_EQ(m_fonts.GetKey(), Key(10));

  CCParaFontMng detached;
  EXPECT_FALSE(detached.SelectFont(Key(10)));
  EXPECT_EQ(detached.GetCharWidth('a'), 0);
  EXPECT_EQ(detached.GetKey(), Key(-1, -1, -1));
  EXPECT_EQ(diag.Asserts(), 1);
}

TEST_F(ParaFontTest, SelectModeLeavesTheFontInTheContext) {
  m_fonts.SetSelectMode(CCParaFontMng::SELECT_AND_USE);
  ASSERT_TRUE(m_fonts.SelectFont(Key(25)));
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(m_surface.Dc(), &metrics));
  EXPECT_EQ(metrics.tmAscent, m_fonts.GetAscent());
  HGDIOBJ selected = GetCurrentObject(m_surface.Dc(), OBJ_FONT);
  // Clearing deletes the fonts; the context is not left holding one of them.
  m_fonts.Clear();
  EXPECT_EQ(m_fonts.GetCacheCount(), 0);
  EXPECT_NE(GetCurrentObject(m_surface.Dc(), OBJ_FONT), selected);
  EXPECT_EQ(GetObjectType(selected), 0u);  // deleted

  // In measure mode the context keeps its own font.
  m_fonts.Attach(m_surface.Cdc());
  HGDIOBJ before = GetCurrentObject(m_surface.Dc(), OBJ_FONT);
  ASSERT_TRUE(m_fonts.SelectFont(Key(25)));
  EXPECT_EQ(GetCurrentObject(m_surface.Dc(), OBJ_FONT), before);
}

TEST(ParaFontFaces, TableRows) {
  EXPECT_STREQ(CCParaFontMng::GetFaceRow(14)->pszFace, "Courier New");
  EXPECT_STREQ(CCParaFontMng::GetFaceRow(15)->pszFace, "Times New Roman");
  EXPECT_STREQ(CCParaFontMng::GetFaceRow(7)->pszFace, "Reserved");
  const int elongating[] = {1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CCParaFontMng::GetFaceRow(i)->bElongating, elongating[i]) << i;
  EXPECT_EQ(CCParaFontMng::GetFaceRow(16), nullptr);
  EXPECT_EQ(CCParaFontMng::GetFaceRow(-1), nullptr);
}

}  // namespace
