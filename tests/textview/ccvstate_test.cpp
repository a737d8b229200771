// The view's resource tables and format state (Windows tree: the state's
// fonts come from the font manager).
#include "lib/textview/ccvstate.h"

#include <gtest/gtest.h>

#include "lib/foundation/ccfntman.h"
#include "lib/textview/ccvinfo.h"
#include "tests/support/diagcapture.h"

namespace {

// Gives distinct non-null addresses, 0x1000 for 0 and 0x1010 for 1, with no image behind them. The
// tests compare these pointers and must not use them as images.
CCImage* FakeImage(int n) { return reinterpret_cast<CCImage*>(static_cast<INT_PTR>(0x1000 + 16 * n)); }

TEST(ResourceTables, DefaultsAndCounters) {
  CCVInfo info;
  // The last index is -1 while a table has no rows, so a count is this value plus one. The
  // defaults bring one palette and one font group for languages 0 and 2, but no font colours,
  // bitmaps or icons.
  EXPECT_EQ(info.GetLastPalette(), -1);
  info.SetDefaults(nullptr);
  EXPECT_EQ(info.GetLastPalette(), 0);
  EXPECT_EQ(info.GetLastFontGroup(0), 0);
  EXPECT_EQ(info.GetLastFontGroup(2), 0);
  EXPECT_EQ(info.GetLastFontColor(0), -1);
  EXPECT_EQ(info.GetLastFontColor(2), -1);
  EXPECT_EQ(info.GetLastBitmap(), -1);
  EXPECT_EQ(info.GetLastIcon(), -1);

  CCPaletteRow row;
  ASSERT_TRUE(info.GetPalette(0, row));
  EXPECT_EQ((COLORREF)row[CCPaletteRow::ACTIVE_LINK_TEXT], RGB(0, 128, 0));
  EXPECT_EQ((COLORREF)row[CCPaletteRow::MARKS], RGB(255, 0, 0));
  EXPECT_EQ((COLORREF)row[CCPaletteRow::FIGURES], RGB(128, 128, 128));
  EXPECT_EQ((COLORREF)row[CCPaletteRow::LINK_TEXT], RGB(0, 255, 0));
  EXPECT_EQ((COLORREF)row[CCPaletteRow::SELECTED_TEXT], RGB(255, 255, 255));

  info.ClearPalettes();
  // The twelve colours are the distinct values 1 to 12, so any two that changed places would show.
  // The new row gets number 1, not 0, even straight after ClearPalettes.
  EXPECT_EQ(info.AddPalette(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), 1);
  ASSERT_TRUE(info.GetPalette(1, row));
  // The owner's order maps onto the row's roles.
  const int roles[12] = {6, 4, 5, 3, 1, 2, 11, 9, 10, 8, 7, 0};
  // Argument k + 1 must land in role roles[k]: the first colour, 1, in role 6 and the last, 12, in
  // role 0.
  for (int k = 0; k < 12; ++k) EXPECT_EQ((COLORREF)row[roles[k]], (COLORREF)(k + 1)) << k;
  EXPECT_FALSE(info.ChangePalette(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(info.ChangePalette(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(ResourceTables, FullTablesAndBadNumbersAreRefused) {
  CCVInfo info;
  info.SetDefaults(nullptr);
  DiagCapture diag;
  // The table takes 64 bitmaps, numbered 0 to 63 in the order they are added. The next one gets
  // -1, and row 63 keeps its image.
  for (int k = 0; k < 64; ++k) ASSERT_EQ(info.AddBitmap(FakeImage(k)), k);
  EXPECT_EQ(diag.Failures(), 0);
  EXPECT_EQ(info.AddBitmap(FakeImage(64)), -1);
  EXPECT_TRUE(diag.Contains("Bitmap table is full"));
  EXPECT_EQ(info.GetBitmap(63), FakeImage(63));

  diag.Clear();
  EXPECT_EQ(info.AddIcon(FakeImage(1), FakeImage(2)), 0);
  EXPECT_EQ(info.GetIcon(0, true), FakeImage(2));
  EXPECT_EQ(info.GetIcon(0, false), FakeImage(1));
  EXPECT_EQ(info.GetIcon(1, false), nullptr);
  EXPECT_TRUE(diag.Contains("Icon index not found\nIndex number : 1"));

  diag.Clear();
  EXPECT_EQ(info.AddFontColor(1, 0, 0), -1);  // no Font_Group row 1
  EXPECT_TRUE(diag.Contains("Font_Color table is full"));
  diag.Clear();
  // Font group 0 exists but palette 5 does not, since the defaults made palette 0 alone. The same
  // group with palette 0 is accepted below.
  EXPECT_EQ(info.AddFontColor(0, 5, 0), -1);
  EXPECT_TRUE(diag.Contains("Palette index of Font_Color is out of range"));
  EXPECT_EQ(info.AddFontColor(0, 0, 2), 0);
  EXPECT_EQ(info.AddFontGroup(500, 3, 0), -1);
  EXPECT_TRUE(diag.Contains("one of fonts is not correct"));

  CCFontInfo normal, alternate;
  CCPaletteRow row;
  diag.Clear();
  EXPECT_FALSE(info.SelectFontGroup(3, normal, alternate, 0));
  // The one font colour row was added for language 2. Rows are kept per language, so number 0 is
  // still missing in language 0. This and its two neighbours report one error each.
  EXPECT_FALSE(info.SelectFontColor(0, normal, alternate, row, 0));
  EXPECT_FALSE(info.GetPalette(-1, row));
  EXPECT_EQ(diag.Errors(), 3);
}

// Gives each test a state over default tables and a real font manager. The tables are filled
// before the state receives the manager, so the state's fonts can be resolved from font group row
// 0.
class StateTest : public ::testing::Test {
 protected:
  StateTest() : fonts(".\\", ".\\"), state(&info) {
    info.SetDefaults(&fonts);
    state.SetFontManager(&fonts);
  }
  // The order of these members matters: the state is given the address of info, and both are given
  // that of fonts. Members are destroyed in reverse order, so the state goes first and the manager
  // last.
  CCFontManager fonts;
  CCVInfo info;
  CCVState state;
};

TEST_F(StateTest, DefaultsAndRangeTestedSetters) {
  EXPECT_EQ(state.GetMarkCurrentParagraph(), 1);
  EXPECT_EQ(state.GetPoemMode(), 2);
  EXPECT_EQ(state.GetStaticLineSpace(), 30);
  EXPECT_EQ(state.GetTabLength(), 8);
  EXPECT_EQ((COLORREF)state.GetUnderlinePen().clrColor, RGB(0, 128, 64));
  EXPECT_EQ(state.GetFont(0, false).nFontNumber, 3);  // Font_Group row 0
  EXPECT_EQ(state.GetFont(2, true).nFontNumber, 3);
  EXPECT_GT(state.GetFont(0, false).nHeight, 0);  // metrics from the manager

  DiagCapture diag;
  struct Case {
    BOOL (CCVState::*set)(int);
    int value;
    bool accepted;
  };
  // The cases run in order on one state, so a setter's last accepted value is what remains. They
  // try the edges: static line space takes 10 and 100 but not 9 or 101, and tab length takes 2 but
  // not 1.
  const Case cases[] = {
      {&CCVState::SetStaticLineSpace, 9, false}, {&CCVState::SetStaticLineSpace, 101, false},
      {&CCVState::SetStaticLineSpace, 10, true}, {&CCVState::SetStaticLineSpace, 100, true},
      {&CCVState::SetTabLength, 1, false},       {&CCVState::SetTabLength, 2, true},
      {&CCVState::SetDynamicLineSpace, 51, false}, {&CCVState::SetDynamicLineSpace, 0, true},
      {&CCVState::SetParagraphSpace, -1, false}, {&CCVState::SetParagraphSpace, 100, true},
  };
  // The setters return BOOL, and the comparison with FALSE turns any nonzero result into true
  // before it is matched. Five of the ten cases are refusals, hence the five errors expected
  // below.
  for (const Case& c : cases) EXPECT_EQ((state.*c.set)(c.value) != FALSE, c.accepted) << c.value;
  EXPECT_EQ(state.GetStaticLineSpace(), 100);
  EXPECT_EQ(state.GetTabLength(), 2);
  EXPECT_EQ(diag.Errors(), 5);
  EXPECT_TRUE(diag.Contains("Format Error( 2nd Type) : Tab length is out of range"));

  state.SetLanguage(5);
  EXPECT_EQ(state.GetBaseLanguage(), 0);
  state.SetLanguage(2);
  EXPECT_EQ(state.GetAlign(), 1);
  // An alignment out of range is not refused as the spaces above are: 9 replaces the current 1
  // with 0.
  state.SetAlign(9);
  EXPECT_EQ(state.GetAlign(), 0);
  state.SetUnderlinePen(RGB(1, 2, 3), 7, 0);
  EXPECT_EQ(state.GetUnderlinePen().nWidth, 3);
}

TEST_F(StateTest, WorkingCopyStartsAtTheBaseLanguage) {
  // This becomes row 1 of language 0, after the default row 0, with normal font 5 and alternate
  // font 6.
  info.AddFontGroup(5, 6, 0);
  ASSERT_TRUE(state.SetFontGroup(1, 0));
  state.SetLanguage(0);
  state.SetRunLanguage(2);
  state.SetMargins(7, 9);
  // The copy takes over margins, font group and fonts, but its run language restarts at the base
  // language: 0, although the source is in a run of language 2.
  CCVState copy(&info, state);
  EXPECT_EQ(copy.GetRunLanguage(), 0);
  EXPECT_EQ(copy.GetBaseLanguage(), 0);
  EXPECT_EQ(copy.GetRightMargin(), 7);
  EXPECT_EQ(copy.GetFontGroup(0), 1);
  EXPECT_EQ(copy.GetFont(0, true).nFontNumber, 6);
}

TEST_F(StateTest, GroupsSaveAndRestore) {
  CCCurState cur;
  const COLORREF text = state.GetPalette()[CCPaletteRow::TEXT];
  // SetColor first saves the current palette in cur, which is what RestorePalette puts back. With
  // 1 as the fourth argument both TEXT and OTHER_TEXT take the colour.
  state.SetColor(10, 20, 30, 1, cur);
  EXPECT_EQ((COLORREF)state.GetPalette()[CCPaletteRow::TEXT], RGB(10, 20, 30));
  EXPECT_EQ((COLORREF)state.GetPalette()[CCPaletteRow::OTHER_TEXT], RGB(10, 20, 30));
  state.RestorePalette(cur);
  EXPECT_EQ((COLORREF)state.GetPalette()[CCPaletteRow::TEXT], text);

  // A missing Font_Color row: reported, the state unchanged, the saved copy made.
  state.SetColor(1, 1, 1, 3, cur);
  CCCurState group;
  DiagCapture diag;
  EXPECT_FALSE(state.SelectFontColor(4, group));
  EXPECT_TRUE(diag.Contains("Font_Color index not found"));
  // The colour set just before shows that the group was filled from the state as it stood, even
  // though the selection failed.
  EXPECT_EQ((COLORREF)group.aPalette[CCPaletteRow::OTHER_MARKS], RGB(1, 1, 1));
  EXPECT_EQ(group.osFont.nFontNumber, 3);

  diag.Clear();
  EXPECT_FALSE(state.SetFontNumber(500, CCVState::FONT_KIND_NORMAL, 0));
  EXPECT_TRUE(diag.Contains("Font Error : Font is not correct\nFont number : 500\nLanguage : Farsi"));
  // The kind picks which of a language's two fonts changes; the alternate one is read back with
  // true.
  EXPECT_TRUE(state.SetFontNumber(4, CCVState::FONT_KIND_ALTERNATE, 0));
  EXPECT_EQ(state.GetFont(0, true).nFontNumber, 4);
}

TEST_F(StateTest, BreakSnapshotRestoresLanguageFontAndStack) {
  CCStack<CCCurState> stack;
  CCCurState open;
  // The code marks this entry, so that it can be recognised when the stack comes back.
  open.nCode = 160;
  stack.Push(open);
  state.SetRunLanguage(2);
  state.SetAltFont(1);
  state.SaveBreak(stack);
  state.SetRunLanguage(0);
  state.SetAltFont(0);
  // The snapshot must hold its own copy of the stack: the caller's is emptied here, and
  // RestoreBreak has to refill it with the one entry.
  stack.RemoveAll();
  state.RestoreBreak(stack);
  EXPECT_EQ(state.GetRunLanguage(), 2);
  EXPECT_EQ(state.GetAltFont(), 1);
  ASSERT_EQ(stack.GetCount(), 1);
  EXPECT_EQ(stack.GetAt(0).nCode, 160);
}

}  // namespace
