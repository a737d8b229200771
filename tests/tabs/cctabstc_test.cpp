// The label item: the label it borrows takes its settings and text, the
// reversed tooltip, and a page never gives it the focus.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccstatic.h"
#include "lib/controls/cctoltip.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabbtn.h"
#include "lib/tabs/cctabpag.h"
#include "lib/tabs/cctabstc.h"
#include "tests/support/messagepump.h"
#include "tests/support/tabitemtest.h"

namespace {

// Drives a label item on its own for its settings, fonts, text and tooltip, and on a page for the
// focus. CreateWnd lends the item a CCStatic that reads the item's own attributes, and ReleaseWnd
// detaches it again, so the item is where state is read once the label is gone. A unique_ptr owns
// the items in most tests; in the focus test the page does.
class TabStaticTest : public TabItemTest {
 protected:
  // The font numbers 1 and 13 are fixed, so a test that changes only the language sees how the
  // item shares them out.
  CCTabStatic* NewStatic(const char* text, int language, BOOL reversed = FALSE) {
    return new CCTabStatic(m_bank.get(), 20, 30, 219, 49, text, 1, language, RGB(255, 255, 255), RGB(0, 0, 0),
                           CCStatic::kLeft, nullptr, 0, 0, 7, reversed, 13);
  }
};

TEST_F(TabStaticTest, BorrowedLabelTakesTheItemsSettingsAndDropsThemOnReturn) {
  std::unique_ptr<CCTabStatic> item(NewStatic("Options", 0));
  EXPECT_EQ(ikStatic, item->GetKind());
  ASSERT_TRUE(item->CreateWnd(&m_host));
  CCStatic* label = dynamic_cast<CCStatic*>(item->GetWnd());
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(&item->GetAttr(), label->GetAttr());
  EXPECT_STREQ("Options", label->GetText());
  EXPECT_EQ(1, label->GetPersianFont());
  EXPECT_EQ(13, label->GetEnglishFont());
  EXPECT_EQ(0, label->GetLanguage());
  CRect placed;
  label->GetWindowRect(&placed);
  m_host.ScreenToClient(&placed);
  // The item's right and bottom edges are inclusive, CRect's are not: (20, 30)-(219, 49) gives a
  // window of 200 by 20 that ends at (220, 50).
  EXPECT_EQ(CRect(20, 30, 220, 50), placed);

  ASSERT_TRUE(item->ReleaseWnd());
  EXPECT_EQ(nullptr, item->GetWnd());
  // Giving the label back does not delete it, so the pointer taken earlier can still be asked; it
  // has only lost its source of text.
  EXPECT_EQ(nullptr, label->GetText());
  EXPECT_STREQ("Options", item->GetText());  // the label writes nothing back
}

TEST_F(TabStaticTest, LanguageChoosesWhichFontIsPersian) {
  // Language 0 takes the first number, 1, as the Persian font and the last, 13, as the English
  // one; language 2 swaps them.
  std::unique_ptr<CCTabStatic> persian(NewStatic("a", 0));
  EXPECT_EQ(1, persian->GetPersianFont());
  EXPECT_EQ(13, persian->GetEnglishFont());
  std::unique_ptr<CCTabStatic> english(NewStatic("a", 2));
  EXPECT_EQ(13, english->GetPersianFont());
  EXPECT_EQ(1, english->GetEnglishFont());
}

TEST_F(TabStaticTest, ReversedToolTipFollowsTheText) {
  std::unique_ptr<CCTabStatic> item(NewStatic("abc", 2, TRUE));
  EXPECT_STREQ("cba", item->GetToolTip());  // reversed at construction whatever the language
  item->SetText("xyz");
  EXPECT_STREQ("xyz", item->GetToolTip());  // an English text keeps its order afterwards

  // With language 0 each new text is reversed again, so "xyz" gives "zyx" where the item above
  // kept it.
  std::unique_ptr<CCTabStatic> persian(NewStatic("abc", 0, TRUE));
  persian->SetText("xyz");
  EXPECT_STREQ("zyx", persian->GetToolTip());

  std::unique_ptr<CCTabStatic> plain(NewStatic("abc", 0, FALSE));
  EXPECT_EQ(nullptr, plain->GetToolTip());
}

TEST_F(TabStaticTest, TextChangedWhileHiddenShowsOnTheNextAttach) {
  std::unique_ptr<CCTabStatic> item(NewStatic("Before", 2));
  item->SetText("After");
  ASSERT_TRUE(item->CreateWnd(&m_host));
  CCStatic* label = dynamic_cast<CCStatic*>(item->GetWnd());
  ASSERT_NE(nullptr, label);
  EXPECT_STREQ("After", label->GetText());
  item->SetText("Again");  // while attached the label follows at once
  EXPECT_STREQ("Again", label->GetText());
  // The first number becomes the English font and the last the Persian one, and the attached label
  // shows both without being lent again.
  item->SetFonts(3, 1, 4);
  EXPECT_EQ(4, label->GetPersianFont());
  EXPECT_EQ(3, label->GetEnglishFont());
  item->ReleaseWnd();

  // An item built without a text stays without one: SetText stores nothing.
  std::unique_ptr<CCTabStatic> none(NewStatic(nullptr, 2));
  none->SetText("ignored");
  EXPECT_EQ(nullptr, none->GetText());
}

TEST_F(TabStaticTest, PageNeverGivesALabelTheFocus) {
  CCTabPage page(0, 0, 0, 0, static_cast<CCImage*>(nullptr), nullptr, 1, nullptr);
  // The label is added first, so a page that simply focused its first item would fail here.
  CCTabItem* label = page.GetItem(page.AddItem(NewStatic("Caption", 2)));
  CCTabItem* button = page.GetItem(page.AddItem(new CCTabButton(m_bank.get(), 10, 60, 59, 79, nullptr, nullptr,
                                                                nullptr, 1, 1, nullptr, FALSE, 0)));
  ASSERT_TRUE(page.Activate(&m_host));
  EXPECT_TRUE(button->HasFocus());
  EXPECT_FALSE(label->HasFocus());
  page.MoveFocus(TRUE, TRUE);
  EXPECT_FALSE(label->HasFocus());
  EXPECT_TRUE(button->HasFocus());
  page.Deactivate();
}

}  // namespace
