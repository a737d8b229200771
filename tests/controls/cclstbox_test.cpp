// The list box on its own, in real windows: the export of rows as text, the
// column layout, the window of visible rows and its scroll bar, keyboard,
// type-ahead through a linked edit, the selection styles, check boxes,
// events, drawing, tips, loading and a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccimgpart.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccrgn.h"
#include "lib/controls/ccsprscr.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccstcclc.h"
#include "tests/controls/listcellreader.h"
#include "tests/support/clipboard.h"
#include "tests/support/diagcapture.h"
#include "tests/support/hostwindow.h"
#include "tests/support/inkgroups.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"
#include "tests/support/surface.h"
#include "tests/support/windowshot.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;
const short kRowHeight = 20;
using Codes = std::vector<WPARAM>;

// Rows for a list box: each string is one row, cells separated by "\C".
class Rows : public CCStaticCollect {
 public:
  Rows() : CCStaticCollect(5000, 0, nullptr) {}
  explicit Rows(const std::vector<std::string>& rows) : Rows() {
    for (const std::string& row : rows) AddString(row.c_str());
  }
  static std::unique_ptr<Rows> Numbered(int count) {
    std::unique_ptr<Rows> rows(new Rows());
    for (int i = 0; i < count; ++i) rows->AddString(("row " + std::to_string(i)).c_str());
    return rows;
  }
};

// The colours of the columns the tests add: four sets of background, text
// and diacritic colour.
struct ColumnColors {
  COLORREF c[12];
};
const ColumnColors kColumnColors = {{RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 0),         // unselected
                                     RGB(200, 200, 200), RGB(0, 0, 0), RGB(255, 255, 0),       // selected, no focus
                                     RGB(0, 0, 160), RGB(255, 255, 255), RGB(255, 255, 0),     // selected, focus
                                     RGB(15, 95, 15), RGB(255, 255, 255), RGB(255, 255, 255)}};  // alternative

BOOL AddColumn(CCListBox& list, int alignment, short width, int language, const ColumnColors& colors = kColumnColors) {
  const COLORREF* c = colors.c;
  return list.AddColumn(alignment, width, language == 2 ? kLatinFont : kPersianFont, language, c[0], c[1], c[2],
                        c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                        language == 2 ? kPersianFont : kLatinFont);
}

// A list box of its own over rows, 300 by 200 (ten rows of 20) at (10, 10)
// of the host, with its own Windows scroll bar.
class ListBoxTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetKey(VK_SHIFT, false);
    SetKey(VK_CONTROL, false);
  }
  // Columns are added by the caller before Create when it wants some.
  CCListBox& Make(CCSuperList* rows, int language = 2, int columns = 1) {
    m_list.reset(new CCListBox(rows, kLatinFont, nullptr, FALSE, language, 0, kPersianFont));
    m_list->SetItemHeight(kRowHeight);
    for (int i = 0; i < columns; ++i) AddColumn(*m_list, 1, 150, language);
    return *m_list;
  }
  void Create(int width = 300, int height = 200) {
    ASSERT_TRUE(m_list->Create(0, RECT{10, 10, 10 + width, 10 + height}, &m_host, 7));
    m_list->AddInform(&m_listener, 0x7FFF);
    PumpPending();
  }
  // Row indices the Windows list holds, in order.
  std::vector<int> Entries() {
    std::vector<int> rows;
    for (int i = 0; i < m_list->GetCount(); ++i) rows.push_back(int(m_list->GetItemData(i)));
    return rows;
  }
  void Key(UINT key) { m_list->SendMessage(WM_KEYDOWN, key, 0); }
  void Mouse(UINT message, int x, int y) { m_list->SendMessage(message, 0, MAKELPARAM(x, y)); }
  void Click(int row, int x = 60) {
    Mouse(WM_LBUTTONDOWN, x, (row - m_list->GetTopIndex()) * kRowHeight + 5);
    Mouse(WM_LBUTTONUP, x, (row - m_list->GetTopIndex()) * kRowHeight + 5);
  }
  Codes Heard() { return m_listener.Codes(CCWM_LISTBOX_NOTIFY); }
  COLORREF Shown(int x, int y) {
    m_list->UpdateWindow();
    HDC dc = ::GetDC(m_list->GetSafeHwnd());
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(m_list->GetSafeHwnd(), dc);
    return colour;
  }
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (int row = 0; row < m_list->GetRowCount(); ++row)
      if (m_list->IsSelected(row)) rows.push_back(row);
    return rows;
  }

  CHostWindow m_host{640, 480};
  CListenerWindow m_listener;
  std::unique_ptr<CCListBox> m_list;
};

// ---------------------------------------------------------------------------
// Rows as text

TEST_F(ListBoxTest, ExportJoinsCellsInReadingOrderAndCutsWithAnEllipsis) {
  struct Case {
    int language;
    const char* row;
    int size;
    const char* expected;
  };
  const Case cases[] = {
      {2, "a\\Cb", 20, "a|b"},
      {0, "a\\Cb", 20, "b|a"},
      {1, "a\\Cb", 20, "b|a"},
      {2, "abcdef\\Cb", 6, "ab..."},
      {2, "abc\\Cdefgh", 8, "abc|..."},  // the separator fits, the cell does not
      {2, "\\Cb", 20, "b"},              // empty cells add no separator
      {2, "a", 20, "a"},                 // missing cells are empty
  };
  for (const Case& c : cases) {
    Rows rows({c.row});
    Make(&rows, c.language, 2);
    Create();
    char buffer[20];
    memset(buffer, 'x', sizeof buffer);
    m_list->GetItemText(0, buffer, c.size, "|");
    EXPECT_STREQ(c.expected, buffer) << c.row << " in language " << c.language << ", size " << c.size;
    m_list.reset();
  }
}

TEST_F(ListBoxTest, ExportRefusesRowsOutsideAndBuffersTooSmall) {
  Rows rows({"abc"});
  Make(&rows);
  Create();
  char buffer[8] = "keep";
  m_list->GetItemText(1, buffer, sizeof buffer, "|");
  EXPECT_STREQ("keep", buffer);
  DiagCapture diag;
  m_list->GetItemText(0, buffer, 3, "|");
  EXPECT_STREQ("", buffer);
  EXPECT_EQ(1, diag.Errors());
}

// The clipboard's text as Windows-1256 bytes.
std::string ClipboardText1256(HWND owner) {
  const std::wstring wide = ClipboardText(owner);
  std::string text;
  const int bytes = ::WideCharToMultiByte(1256, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes > 1) {
    text.resize(size_t(bytes));
    ::WideCharToMultiByte(1256, 0, wide.c_str(), -1, &text[0], bytes, nullptr, nullptr);
    text.resize(size_t(bytes - 1));
  }
  return text;
}

std::string Converted(const std::string& text, int type) {
  std::vector<char> out(text.size() * 16 + 16);
  g_Convert.Convert(text.c_str(), out.data(), int(out.size()), type, 0, 0, 0);
  return out.data();
}

TEST_F(ListBoxTest, CtrlCCopiesTheSelectedRowsWithTheirSeparators) {
  Rows rows({"a\\Cb", "middle\\Cx", "c\\Cd"});
  Make(&rows, 2, 2);
  Create();
  m_list->SetCopyOptions(1, ";", "|");
  m_list->SetSelectStyle(CCListBox::ssMultiple, 0);
  m_list->SetSel(2, 1);
  SetKey(VK_CONTROL, true);
  Key('C');
  EXPECT_EQ("a|b;c|d", ClipboardText1256(m_list->GetSafeHwnd()));
  m_list->SetCopyOptions(0, ";", "|");
  m_list->SetSel(1, 1);
  Key(VK_INSERT);
  EXPECT_EQ("a|b;c|d", ClipboardText1256(m_list->GetSafeHwnd()));  // copying is off
}

TEST_F(ListBoxTest, ACopyThatGrowsInConversionArrivesWhole) {
  // Screen codes of a Persian-script row whose clipboard text is twice as
  // long in Windows-1256 as in the library's code.
  const std::string row = "\x88\x89\xC2\xCB\xCC\xCD";
  const std::string library = Converted(row, 76);
  const std::string expected = Converted(library, 38);
  ASSERT_GE(expected.size(), 2 * library.size());
  Rows rows({row});
  Make(&rows, 0);
  Create();
  DiagCapture diag;
  SetKey(VK_CONTROL, true);
  Key('C');
  EXPECT_EQ(expected, ClipboardText1256(m_list->GetSafeHwnd()));
  EXPECT_EQ(0, diag.Failures());
}

// ---------------------------------------------------------------------------
// Columns

TEST_F(ListBoxTest, AListWithoutColumnsGetsOneAsWideAsItself) {
  for (int language : {0, 1, 2}) {
    Rows rows({"a"});
    Make(&rows, language, 0);
    Create(240, 100);
    ASSERT_EQ(1, m_list->GetColumnCount());
    const CCListColumn& column = m_list->GetColumn(0);
    EXPECT_EQ(language == 2 ? CCListColumn::kLeft : CCListColumn::kRight, column.nAlignment) << language;
    EXPECT_EQ(240, column.nWidth);
    EXPECT_EQ(language, column.nLanguage);
    EXPECT_EQ(RGB(255, 255, 0), COLORREF(column.colors[2].clrDiacritic));
    EXPECT_EQ(0, m_list->GetColumnRect(0).left);
    EXPECT_EQ(240, m_list->GetColumnRect(0).right);
    m_list.reset();
  }
}

TEST_F(ListBoxTest, ColumnsRunLeftToRightAndTheLastReachesTheRightEdge) {
  Rows rows({"a"});
  Make(&rows, 2, 0);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(AddColumn(*m_list, 1, 20, 2));
  EXPECT_FALSE(AddColumn(*m_list, 1, 20, 2));
  EXPECT_EQ(9, m_list->GetColumnCount());
  Create(300, 100);
  EXPECT_EQ(160, m_list->GetColumnRect(8).left);
  EXPECT_EQ(300, m_list->GetColumnRect(8).right);
  // A negative font number stands for the list's own.
  const CCListColumn& column = m_list->GetColumn(0);
  EXPECT_EQ(kLatinFont, column.englishFont.nFontNumber);
  EXPECT_EQ(kPersianFont, column.persianFont.nFontNumber);
  const COLORREF* c = kColumnColors.c;
  EXPECT_TRUE(m_list->SetColumn(8, 1, 0, -1, short(0x8000), c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8],
                                c[9], c[10], c[11], short(0x8000)));
  EXPECT_EQ(kLatinFont, m_list->GetColumn(8).persianFont.nFontNumber);  // the list's font number, in language 0
  EXPECT_EQ(kPersianFont, m_list->GetColumn(8).englishFont.nFontNumber);
  EXPECT_EQ(20, m_list->GetColumn(8).nWidth);
  EXPECT_FALSE(m_list->SetColumn(9, 1, 0, 5, 1, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
                                 c[11], 1));
}

TEST_F(ListBoxTest, CheckCellsTakeTheirPlaceInTheCheckColumn) {
  std::unique_ptr<CCImage> sheet(MakeSolidImage(26, 13, RGB(0, 0, 0)));
  CCImagePart checked(sheet.get(), 0, 0, 12, 12);
  CCImagePart unchecked(sheet.get(), 13, 0, 25, 12);
  struct Case {
    short checkColumn;
    int checkOnLeft;
    int cellLeft, cellRight;  // the check cell
    int textColumn, textLeft, textRight;
  };
  const Case cases[] = {
      {1, 1, 100, 117, 1, 117, 217},  // before the text, adding its width
      {1, 0, 183, 200, 1, 100, 183},  // at the end of the column's own width
      {5, 1, 200, 217, 2, 217, 300},  // forced into the last column
      {-1, 1, 0, 17, 0, 17, 117},     // forced into the first
      {2, 0, 283, 300, 2, 200, 283},  // the last column: against the right edge
  };
  for (const Case& c : cases) {
    Rows rows({"a"});
    Make(&rows, 2, 3);
    m_list->SetColumnWidth(0, 100);  // before the window: stored only
    m_list->SetCheckBoxLayout(&checked, &unchecked, 2, c.checkColumn, c.checkOnLeft, 0, 0);
    Create(300, 100);
    m_list->SetColumnWidth(0, 100);
    m_list->SetColumnWidth(1, 100);
    m_list->EnableChecks(1, nullptr);
    EXPECT_EQ(c.cellLeft, m_list->GetCheckCell().left) << c.checkColumn << "/" << c.checkOnLeft;
    EXPECT_EQ(c.cellRight, m_list->GetCheckCell().right) << c.checkColumn << "/" << c.checkOnLeft;
    const CCRect& text = m_list->GetColumnRect(short(c.textColumn));
    EXPECT_EQ(c.textLeft, text.left) << c.checkColumn << "/" << c.checkOnLeft;
    EXPECT_EQ(c.textRight, text.right) << c.checkColumn << "/" << c.checkOnLeft;
    m_list.reset();
  }
}

TEST_F(ListBoxTest, RowsWithoutAFontAreOnePixelHigh) {
  std::unique_ptr<Rows> rows = Rows::Numbered(500);
  DiagCapture fontsMissing;
  m_list.reset(new CCListBox(rows.get(), 999, nullptr, FALSE, 2, 0, 999));
  Create(300, 200);
  EXPECT_GT(fontsMissing.Errors(), 0);
  EXPECT_EQ(1, m_list->GetItemHeight());
  EXPECT_EQ(200, m_list->GetVisibleRows());
  Key(VK_NEXT);
  EXPECT_EQ(199, m_list->GetCurSel());
}

// ---------------------------------------------------------------------------
// The window of visible rows

TEST_F(ListBoxTest, TheWindowsListHoldsOnlyTheVisibleRows) {
  std::unique_ptr<Rows> rows = Rows::Numbered(1000);
  Make(rows.get());
  Create(300, 200);
  EXPECT_EQ(10, m_list->GetVisibleRows());
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), Entries());
  m_list->SetTopIndex(3);
  EXPECT_EQ((std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), Entries());
  m_list->FillRows(1, FALSE);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Entries());
  m_list->FillRows(500, FALSE);  // more than a page: rebuilt
  EXPECT_EQ(500, Entries().front());
  EXPECT_EQ(10u, Entries().size());
  m_list->SetTopIndex(995);  // cannot be the top row
  EXPECT_EQ(500, m_list->GetTopIndex());
  m_list->SetTopIndex(990);
  EXPECT_EQ(990, Entries().front());
  EXPECT_EQ(999, Entries().back());
  EXPECT_EQ(990, m_list->GetScrollBar()->GetPos());
  EXPECT_FALSE(m_list->FillRows(1000, TRUE));  // outside the rows: emptied, top row kept
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(990, m_list->GetTopIndex());
}

TEST_F(ListBoxTest, ItsOwnScrollBarStandsAtItsRightEdge) {
  std::unique_ptr<Rows> rows = Rows::Numbered(25);
  Make(rows.get());
  Create(300, 200);
  CCSuperScrollBar* bar = m_list->GetScrollBar();
  ASSERT_NE(nullptr, bar);
  CRect place;
  ::GetWindowRect(bar->GetSafeHwnd(), &place);
  m_host.ScreenToClient(&place);
  EXPECT_EQ(CRect(310, 10, 328, 210), place);
  EXPECT_EQ(CCListBox::kScrollBarId, ::GetDlgCtrlID(bar->GetSafeHwnd()));
  int min = -1, max = -1;
  bar->GetRange(&min, &max);
  EXPECT_EQ(0, min);
  EXPECT_EQ(15, max);
  EXPECT_EQ(10, bar->GetPage());
  // The bar moves the rows; a code other than the thumb position takes the
  // focus as well.
  bar->SetPos(7, TRUE, TRUE);
  EXPECT_EQ(7, m_list->GetTopIndex());
  EXPECT_NE(m_list->GetSafeHwnd(), ::GetFocus());
  bar->LineDown();
  EXPECT_EQ(8, m_list->GetTopIndex());
  EXPECT_EQ(m_list->GetSafeHwnd(), ::GetFocus());
  // A source of fewer rows than fit has nothing to scroll.
  Rows few({"a", "b"});
  m_list->SetCollection(&few);
  bar->GetRange(&min, &max);
  EXPECT_EQ(0, max);
  EXPECT_EQ(0, bar->GetPos());
}

// ---------------------------------------------------------------------------
// Keyboard and type-ahead

// A list sorted without regard to case, searched the same way.
class SortedRows : public Rows {
 public:
  explicit SortedRows(const std::vector<std::string>& rows) : Rows(rows) {
    for (int i = 0; i < 256; ++i) m_fold[i] = char(i == 0 ? 1 : (i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i));
    SetCollation(m_fold);
  }

 private:
  char m_fold[257] = {};
};

TEST_F(ListBoxTest, KeysMoveTheCurrentRowAndTypingFindsTheFirstMatch) {
  std::vector<std::string> names = {"Accessories", "adobe", "Galaxy", "games", "Gimp", "Mail", "Maps",
                                    "Office", "Paint", "Startup", "Tools", "utilities", "Video", "zip tools"};
  SortedRows rows(names);
  Make(&rows);
  Create(300, 100);  // five rows show
  CEdit search;
  ASSERT_TRUE(search.Create(WS_CHILD | WS_VISIBLE, RECT{10, 300, 200, 320}, &m_host, 8));
  m_list->SetSearchEditKind(0);
  auto type = [&](const char* text) {
    search.SetWindowText(text);
    m_list->SendMessage(CCWM_EDIT_NOTIFY, 1, reinterpret_cast<LPARAM>(&search));
  };

  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(2, m_list->GetCurSel());
  Key(VK_NEXT);  // the row a page further becomes the bottom row
  EXPECT_EQ(6, m_list->GetCurSel());
  EXPECT_EQ(2, m_list->GetTopIndex());
  Key(VK_PRIOR);  // and back: the new current row becomes the top row
  EXPECT_EQ(2, m_list->GetCurSel());
  EXPECT_EQ(2, m_list->GetTopIndex());
  Key(VK_END);
  EXPECT_EQ(13, m_list->GetCurSel());
  EXPECT_EQ(9, m_list->GetTopIndex());
  m_listener.heard.clear();
  Key(VK_DOWN);  // the last row stays
  EXPECT_EQ(13, m_list->GetCurSel());
  EXPECT_TRUE(Heard().empty());
  Key(VK_HOME);
  EXPECT_EQ(0, m_list->GetTopIndex());
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  EXPECT_EQ((Codes{lbeChanged, lbeEnter, lbeEscape}), Heard());

  type("ga");
  EXPECT_EQ(2, m_list->GetCurSel());  // Galaxy, the first of the "ga" rows whatever its case
  EXPECT_EQ(2, m_list->GetTopIndex());
  EXPECT_STREQ("Galaxy", m_list->GetCurText());
  type("GAM");
  EXPECT_STREQ("games", m_list->GetCurText());
  type("zip");
  EXPECT_EQ(13, m_list->GetCurSel());
  EXPECT_EQ(9, m_list->GetTopIndex());  // as far as the rows go
  type("xylophone");  // no such row: a beep, nothing moves
  EXPECT_EQ(13, m_list->GetCurSel());
  // Only a change of the text searches, and not while the list has the focus.
  search.SetWindowText("ac");
  m_list->SendMessage(CCWM_EDIT_NOTIFY, 2, reinterpret_cast<LPARAM>(&search));
  EXPECT_EQ(13, m_list->GetCurSel());
  m_list->SetFocus();
  type("ac");
  EXPECT_EQ(13, m_list->GetCurSel());
}

TEST_F(ListBoxTest, CentringKeepsTheCurrentRowInTheMiddle) {
  for (int count : {8, 100}) {
    std::unique_ptr<Rows> rows = Rows::Numbered(count);
    m_list.reset(new CCListBox(rows.get(), kLatinFont, nullptr, TRUE, 2, 0, kPersianFont));
    m_list->SetItemHeight(kRowHeight);
    Create(300, 200);
    m_list->SetCurSel(count == 8 ? 7 : 50, 1, 0);
    EXPECT_EQ(count == 8 ? 0 : 45, m_list->GetTopIndex()) << count;
    m_list.reset();
  }
}

// ---------------------------------------------------------------------------
// Selection and check boxes

TEST_F(ListBoxTest, CtrlAndShiftSelectRangesAndKeepTheLastRow) {
  std::unique_ptr<Rows> rows = Rows::Numbered(20);
  Make(rows.get());
  Create(300, 200);
  m_list->SetSelectStyle(CCListBox::ssMultiple, 0);
  EXPECT_EQ((std::vector<int>{0}), SelectedRows());  // the current row, as empty is not allowed
  Click(2);
  SetKey(VK_SHIFT, true);
  Click(5);
  EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), SelectedRows());
  Click(3);
  EXPECT_EQ((std::vector<int>{2, 3}), SelectedRows());
  SetKey(VK_SHIFT, false);
  SetKey(VK_CONTROL, true);
  Click(7);
  EXPECT_EQ((std::vector<int>{2, 3, 7}), SelectedRows());
  Click(2);
  Click(3);
  Click(7);  // the last selected row stays
  EXPECT_EQ((std::vector<int>{7}), SelectedRows());
  SetKey(VK_CONTROL, false);
  // A plain click starts again.
  Click(9);
  EXPECT_EQ((std::vector<int>{9}), SelectedRows());
  DiagCapture diag;
  m_list->SetAutoSelect(1);
  EXPECT_TRUE(diag.Contains("AutoSelect when Select Style is not ssSingle"));
}

TEST_F(ListBoxTest, ToggleStyleClicksAndDragsWithoutChangingTheSelection) {
  std::unique_ptr<Rows> rows = Rows::Numbered(20);
  Make(rows.get());
  Create(300, 200);
  m_list->SetSelectStyle(CCListBox::ssToggle, 1);
  EXPECT_TRUE(SelectedRows().empty());
  Click(1);
  Click(4);
  Click(1);
  EXPECT_EQ((std::vector<int>{4}), SelectedRows());
  Mouse(WM_LBUTTONDOWN, 60, 6 * kRowHeight + 5);
  Mouse(WM_MOUSEMOVE, 60, 8 * kRowHeight + 5);
  Mouse(WM_LBUTTONUP, 60, 8 * kRowHeight + 5);
  EXPECT_EQ(8, m_list->GetCurSel());
  EXPECT_EQ((std::vector<int>{4, 6}), SelectedRows());
  m_list->SelectRange(3, 2, 4);
  EXPECT_EQ((std::vector<int>{2, 3, 6}), SelectedRows());
  m_list->SelectRange(3, -1, -1);
  EXPECT_EQ(17, m_list->GetSelCount());
  CCBitSet bits(20);
  m_list->GetSelection(bits);
  EXPECT_FALSE(bits.IsSet(2));
  EXPECT_TRUE(bits.IsSet(4));
}

TEST_F(ListBoxTest, DraggingBelowTheRowsScrollsUntilTheLastRow) {
  std::unique_ptr<Rows> rows = Rows::Numbered(30);
  Make(rows.get());
  Create(300, 200);
  Mouse(WM_LBUTTONDOWN, 60, 5);
  Mouse(WM_MOUSEMOVE, 60, 250);
  EXPECT_TRUE(PumpUntil([&] { return m_list->GetCurSel() == 29; }));
  EXPECT_EQ(20, m_list->GetTopIndex());
  Mouse(WM_MOUSEMOVE, 60, 5 * kRowHeight + 5);  // back inside: the scrolling stops
  EXPECT_EQ(25, m_list->GetCurSel());
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(25, m_list->GetCurSel());
  Mouse(WM_LBUTTONUP, 60, 5 * kRowHeight + 5);
  EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ListBoxTest, ChecksFollowClicksSpaceAndTheSelection) {
  std::unique_ptr<Rows> rows = Rows::Numbered(20);
  Make(rows.get());
  Create(300, 200);
  EXPECT_EQ(0, m_list->GetCheckCount());
  EXPECT_EQ(1, m_list->EnableChecks(1, nullptr));
  EXPECT_EQ(20, m_list->GetCheckCount());  // every row starts checked
  const int box = m_list->GetCheckCell().left + 3;
  m_list->CheckAll(0);
  m_list->SetSelectStyle(CCListBox::ssMultiple, 0);
  SetKey(VK_CONTROL, true);
  Click(1);
  Click(2);
  Click(3);
  SetKey(VK_CONTROL, false);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), SelectedRows());
  m_list->SetSel(0, 0);
  m_listener.heard.clear();
  Click(2, box);  // a selected, unchecked row: all three get checked
  for (int row : {1, 2, 3}) EXPECT_TRUE(m_list->IsChecked(row)) << row;
  EXPECT_EQ(3, m_list->GetCheckCount());
  EXPECT_EQ((Codes{lbeChecks, lbeChanged, lbeMouseDown, lbeMouseUp}), Heard());
  Click(6, box);  // an unselected row: that row alone
  EXPECT_TRUE(m_list->IsChecked(6));
  EXPECT_EQ(4, m_list->GetCheckCount());
  m_list->SetCurSel(8, 1, 0);
  Key(VK_SPACE);
  EXPECT_TRUE(m_list->IsChecked(8));
  Key(VK_SPACE);
  EXPECT_FALSE(m_list->IsChecked(8));
  CCBitSet initial(20);
  initial.Set(19, TRUE);
  m_list->EnableChecks(0, nullptr);
  EXPECT_EQ(0, m_list->GetCheckCount());
  DiagCapture diag;
  CCBitSet out(1);
  m_list->GetChecks(out);
  EXPECT_TRUE(diag.Contains("Check Box is not active"));
  m_list->EnableChecks(1, &initial);
  EXPECT_EQ(1, m_list->GetCheckCount());  // the given bits over a new, all-checked set
}

TEST_F(ListBoxTest, ANewSourceStartsAtTheTopAndAResyncKeepsTheMarks) {
  Rows rows({"a", "b", "c", "d", "e", "f"});
  Make(&rows);
  Create(300, 200);
  m_list->EnableChecks(1, nullptr);
  m_list->SetCheck(1, 0);
  m_list->SetCurSel(5, 1, 0);
  rows.SetCapacity(4);  // shrinks below the current row
  m_listener.heard.clear();
  m_list->SyncWithCollection();
  EXPECT_EQ(0, m_list->GetCurSel());
  EXPECT_EQ((Codes{lbeChanged}), Heard());
  EXPECT_FALSE(m_list->IsChecked(1));
  EXPECT_TRUE(m_list->IsChecked(2));
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), Entries());
  rows.SetCapacity(10);
  rows.AddString("g");
  m_list->SyncWithCollection();
  EXPECT_TRUE(m_list->IsChecked(4));  // added rows come checked
  EXPECT_FALSE(m_list->IsChecked(1));
  m_list->SetCurSel(3, 1, 0);
  m_list->SetCollection(&rows);
  EXPECT_EQ(0, m_list->GetCurSel());
  EXPECT_EQ(5, m_list->GetCheckCount());
}

// ---------------------------------------------------------------------------
// Events

TEST_F(ListBoxTest, ListenersHearTheEventsOfTheirMaskAndNothingNested) {
  std::unique_ptr<Rows> rows = Rows::Numbered(20);
  Make(rows.get());
  Create(300, 200);
  CListenerWindow checksOnly;
  m_list->AddInform(&checksOnly, lbeChecks);
  m_list->EnableChecks(1, nullptr);
  Click(3);
  m_list->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(60, 3 * kRowHeight + 5));
  Mouse(WM_LBUTTONUP, 60, 3 * kRowHeight + 5);
  EXPECT_EQ((Codes{lbeFocus, lbeChanged, lbeMouseDown, lbeMouseUp, lbeDblClick}), Heard());
  m_list->SetCheck(3, 3);
  EXPECT_EQ((Codes{lbeChecks}), checksOnly.Codes(CCWM_LISTBOX_NOTIFY));
  EXPECT_EQ(LPARAM(m_list.get()), checksOnly.heard[0].lParam);
  // What a listener causes while it hears an event is not reported.
  m_listener.heard.clear();
  m_listener.onHeard = [&](const HeardMessage& message) {
    if (message.wParam == lbeChecks) m_list->SetCurSel(5, 1, 0);
  };
  m_list->SetCheck(4, 3);
  EXPECT_EQ((Codes{lbeChecks}), Heard());
  EXPECT_EQ(5, m_list->GetCurSel());
}

TEST_F(ListBoxTest, LoadingStepsReportStartDoneAndStep) {
  // A source that takes three steps to fill.
  class SteppedRows : public Rows {
   public:
    BOOL LoadNext() override {
      if (m_steps == 3) return FALSE;
      ++m_steps;
      AddString("loaded");
      return TRUE;
    }
    int GetProgress() override { return m_steps * 33; }
    int m_steps = 0;
  };
  SteppedRows stepped;
  Make(&stepped);
  Create(300, 200);
  m_list->ApplyCollectOption(1);
  EXPECT_EQ((Codes{lbeLoadStart, lbeChanged}), Heard());
  EXPECT_EQ(1, m_list->GetRowCount());
  EXPECT_TRUE(PumpUntil([&] { return Heard().size() >= 9; }));
  PumpUntil([] { return false; }, 30);
  EXPECT_EQ((Codes{lbeLoadStart, lbeChanged, lbeChanged, lbeLoadStep, lbeChanged, lbeLoadStep, lbeLoadDone,
                   lbeChanged, lbeLoadStep}),
            Heard());
  EXPECT_EQ(3, m_list->GetRowCount());
  // The base source has nothing to load: done at the first tick.
  Rows plain({"a"});
  m_list->SetCollection(&plain);
  m_listener.heard.clear();
  m_list->ApplyCollectValue(4);
  EXPECT_TRUE(PumpUntil([&] { return Heard().size() >= 5; }));
  EXPECT_EQ((Codes{lbeLoadStart, lbeChanged, lbeLoadDone, lbeChanged, lbeLoadStep}), Heard());
}

// ---------------------------------------------------------------------------
// Wheel

TEST_F(ListBoxTest, AWheelNotchMovesTheRowWithAutoSelectAndTheBarWithout) {
  std::unique_ptr<Rows> rows = Rows::Numbered(30);
  Make(rows.get());
  Create(300, 200);
  CPoint inside(60, 50);
  m_list->ClientToScreen(&inside);
  auto notch = [&](int delta) {
    m_list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(inside.x, inside.y));
  };
  notch(-120);  // towards the user: the bar steps by a line
  EXPECT_TRUE(PumpUntil([&] { return m_list->GetTopIndex() == 1; }));
  EXPECT_EQ(0, m_list->GetCurSel());
  m_list->SetAutoSelect(1);
  notch(-240);
  EXPECT_EQ(2, m_list->GetCurSel());
  EXPECT_EQ(3, m_list->GetTopIndex());
  notch(120);
  EXPECT_EQ(1, m_list->GetCurSel());
  EXPECT_EQ(2, m_list->GetTopIndex());
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(ListBoxTest, ACellTooNarrowKeepsItsLeadingPartAndAnEllipsis) {
  Rows rows({"a"});
  Make(&rows);
  Create();
  const char* text = "A name far too long for the width it is given";
  CCFitResult cut;
  m_list->FitText(text, 120, 0, 2, kPersianFont, kLatinFont, cut);
  EXPECT_TRUE(cut.bCut);
  ASSERT_GT(cut.text.size(), 5u);
  const std::string kept = cut.text.substr(0, cut.text.size() - 5);
  EXPECT_EQ(" ... ", cut.text.substr(cut.text.size() - 5));
  EXPECT_EQ(0u, std::string(text).find(kept));
  EXPECT_GT(kept.size(), 3u);
  EXPECT_LE(cut.nWidth, 120);
  CCFitResult whole;
  m_list->FitText("A name", 120, 0, 2, kPersianFont, kLatinFont, whole);
  EXPECT_FALSE(whole.bCut);
  EXPECT_EQ("A name", whole.text);
  // The tip's rebuilt text keeps the colour codes around what fits.
  CCFitResult rebuilt;
  m_list->FitText("\\f\\255\\000\\000red\\E plain", 500, 1, 2, kPersianFont, kLatinFont, rebuilt);
  EXPECT_EQ("\\f\\255\\000\\000red\\E plain", rebuilt.text);
  // Narrower than the ellipsis: as much of it as fits, in either mode and
  // language, and nothing at all below its first character. This program
  // has no Persian font files: the Persian faces are drawn in a Latin face,
  // whose ellipsis is the Latin one.
  for (short width = -6; width <= 14; ++width)
    for (int rebuild : {0, 1})
      for (int language : {0, 2}) {
        CCFitResult narrow;
        m_list->FitText(text, width, rebuild, language, kPersianFont, kLatinFont, narrow);
        const std::string ellipsis = " ... ";
        EXPECT_TRUE(narrow.bCut);
        EXPECT_LE(narrow.nWidth, std::max<short>(width, 0)) << width;
        EXPECT_EQ(0u, ellipsis.find(narrow.text)) << width << " '" << narrow.text << "'";
        if (width <= 0) {
          EXPECT_EQ("", narrow.text) << width;
        }
      }
  DiagCapture diag;
  m_list->FitText("stray\\E", 500, 0, 2, kPersianFont, kLatinFont, whole);
  EXPECT_TRUE(diag.Contains("Format Error : Format is not correct"));
}

TEST_F(ListBoxTest, ATextColourCodeColoursItsCharactersOnly) {
  Rows rows({"\\f\\255\\000\\000MMMM\\EMMMM"});
  Make(&rows);
  Create();
  DiagCapture quiet;
  m_list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  int redLeft = 0, redRight = 0, blackRight = 0;
  HDC dc = ::GetDC(m_list->GetSafeHwnd());
  for (int x = 0; x < 150; ++x) {
    for (int y = 0; y < kRowHeight; ++y) {
      const COLORREF colour = ::GetPixel(dc, x, y);
      if (colour == RGB(255, 0, 0)) ++(x < 40 ? redLeft : redRight);
      if (colour == RGB(0, 0, 0) && x >= 40) ++blackRight;
    }
  }
  ::ReleaseDC(m_list->GetSafeHwnd(), dc);
  EXPECT_GT(redLeft, 10);
  EXPECT_EQ(0, redRight);
  EXPECT_GT(blackRight, 10);
  EXPECT_EQ(0, quiet.Failures());
}

// An English run in a right-to-left cell reads from its left and takes its
// place at the pen, so a right-aligned cell's text ends at the cell's right
// and stays inside it, and the Persian text read after it goes on at its left.
TEST_F(ListBoxTest, AnEnglishRunInARightToLeftCellStaysInItsPlace) {
  // The second row: the first is the current one, in the selection's colours.
  Rows rows({"", "\\G\\002MMMM", "\\G\\002MMMM\\G\\000\x88\x89\xC2\xCB\xCC\xCD"});
  Make(&rows, 0, 0);
  for (int i = 0; i < 2; ++i) AddColumn(*m_list, CCListColumn::kRight, 150, 0);
  Create();
  DiagCapture quiet;
  m_list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The inked columns of a row's first cell and of the cell beside it.
  auto inkColumns = [&](int row, int& left, int& right, int& beside) {
    left = INT_MAX, right = -1, beside = 0;
    HDC dc = ::GetDC(m_list->GetSafeHwnd());
    for (int x = 0; x < 300; ++x)
      for (int y = row * kRowHeight + 1; y < (row + 1) * kRowHeight - 1; ++y) {
        const COLORREF c = ::GetPixel(dc, x, y);
        if (c == RGB(255, 255, 255)) continue;
        if (x >= 150) {
          ++beside;
        } else {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    ::ReleaseDC(m_list->GetSafeHwnd(), dc);
  };
  int englishLeft, englishRight, beside;
  inkColumns(1, englishLeft, englishRight, beside);
  EXPECT_EQ(0, beside);
  EXPECT_GE(englishRight, 150 - 3 - 4);
  int mixedLeft, mixedRight;
  inkColumns(2, mixedLeft, mixedRight, beside);
  EXPECT_EQ(0, beside);
  // The English run stands where it stood alone; the Persian letters left of it.
  EXPECT_EQ(englishRight, mixedRight);
  EXPECT_LT(mixedLeft, englishLeft - 4);
  EXPECT_EQ(0, quiet.Failures());
}

// A cell never draws outside its own rectangle, however narrow its column:
// when not even the ellipsis fits, what shows of it stays in the cell. The
// middle column of a table takes every width from 0 to 40 pixels in each
// alignment; its empty neighbours must keep their background, read back
// from the screen.
TEST_F(ListBoxTest, ACellDrawsNothingOutsideItselfAtAnyColumnWidth) {
  const std::string persian = "\x88\x89\xC2\xCB\xCC\xCD";
  struct Table {
    int language;
    std::vector<std::string> cells;
  };
  const Table tables[] = {
      {0,
       {"\\G\\002MMMM", "\\G\\002Mab\\G\\000" + persian + "\\G\\002cd", persian, persian + "\\G\\002MMMM",
        "\\G\\002MMMM\\G\\000" + persian}},
      {2, {"MMMM", "Mab\\G\\000" + persian + "\\G\\002cd", "a"}},
  };
  const COLORREF background = kColumnColors.c[0];
  for (const Table& table : tables) {
    // The first row is the current one, drawn in the selection's colours.
    std::vector<std::string> lines = {""};
    for (const std::string& cell : table.cells) lines.push_back("\\C" + cell + "\\C");
    Rows rows(lines);
    for (int alignment : {CCListColumn::kLeft, CCListColumn::kCentre, CCListColumn::kRight}) {
      SCOPED_TRACE("language " + std::to_string(table.language) + ", alignment " + std::to_string(alignment));
      Make(&rows, table.language, 0);
      for (short width : {60, 0, 150}) AddColumn(*m_list, alignment, width, table.language);
      Create();
      DiagCapture quiet;
      const HWND window = m_list->GetSafeHwnd();
      CRect client;
      ::GetClientRect(window, &client);
      CSurface shot(client.Width(), client.Height(), RGB(1, 2, 3));
      for (short width = 0; width <= 40; ++width) {
        m_list->SetColumnWidth(1, width);
        m_list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = ::GetDC(window);
        ::BitBlt(shot.Dc(), 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
        ::ReleaseDC(window, dc);
        const CCRect& cell = m_list->GetColumnRect(1);
        ASSERT_EQ(width, cell.Width());
        for (int row = 1; row <= int(table.cells.size()); ++row) {
          int outside = 0, leftmost = INT_MAX, rightmost = INT_MIN;
          for (int y = row * kRowHeight + 1; y < (row + 1) * kRowHeight - 1; ++y)
            for (int x = 0; x < client.Width(); ++x) {
              if ((x >= cell.left && x < cell.right) || shot.Pixel(x, y) == background) continue;
              ++outside;
              leftmost = std::min(leftmost, x);
              rightmost = std::max(rightmost, x);
            }
          EXPECT_EQ(0, outside) << "width " << width << ", row " << row << ": ink from x " << leftmost << " to "
                                << rightmost << ", the cell " << cell.left << ".." << cell.right;
        }
      }
      EXPECT_EQ(0, quiet.Failures());
    }
  }
}

// A right-to-left cell cut short ends in the ellipsis of the face its last
// run is drawn in, whether that run is Persian or English: read back at
// every width from nothing to wider than the text, the glyphs at one end
// of its ink (the cell's left end after a Persian run, the English run's
// right end after an English one) are the full stops that the run's face
// draws for "..." alone, as many as fit, or there is no ink at all; never
// an accent or a letter. This program has no Persian font files, so its
// Persian faces are drawn in a Latin face, whose ellipsis is the Latin one.
TEST_F(ListBoxTest, ACutRightToLeftCellEndsInItsFacesOwnEllipsis) {
  const std::string persianRun(40, 'n');
  const std::string cases[] = {
      persianRun,                          // a Persian run at the cut
      "\\G\\002ab\\G\\000" + persianRun,   // the same after an English run
      "\\G\\002" + std::string(40, 'M'),   // an English run at the cut
  };
  // The first row is the current one, in the selection's colours; then
  // "..." alone in each face.
  std::vector<std::string> lines = {"", "...\\C", "\\G\\002...\\C"};
  for (const std::string& text : cases) lines.push_back(text + "\\C");
  Rows rows(lines);
  Make(&rows, 0, 0);
  for (int i = 0; i < 2; ++i) AddColumn(*m_list, CCListColumn::kRight, 200, 0);
  Create();
  DiagCapture quiet;
  ListCellReader cells(*m_list, kRowHeight, kColumnColors.c[0]);
  cells.Take();
  const std::vector<std::vector<InkGroup>> faces = {cells.GlyphsOf(1), cells.GlyphsOf(2)};
  for (const std::vector<InkGroup>& stops : faces) {
    ASSERT_EQ(3u, stops.size());
    ASSERT_TRUE(stops[1] == stops[0] && stops[2] == stops[0]);
  }
  const int wholeEllipses = cells.WholeEllipsesAcrossWidths(faces, sizeof cases / sizeof cases[0], 30, 6, 90);
  // Not only parts: most widths keep letters and the whole ellipsis.
  EXPECT_GE(wholeEllipses, 3 * 6);
  EXPECT_EQ(0, quiet.Failures());
}

TEST_F(ListBoxTest, TheCurrentRowHasADottedFrameInTheFocusColours) {
  std::unique_ptr<Rows> rows = Rows::Numbered(5);
  Make(rows.get());
  Create();
  m_list->SetCurSel(1, 1, 0);
  EXPECT_EQ(RGB(250, 250, 250), Shown(0, kRowHeight));  // even x: colour B
  EXPECT_EQ(RGB(80, 80, 80), Shown(1, kRowHeight));     // odd x: colour A
  EXPECT_EQ(kColumnColors.c[3], Shown(60, kRowHeight + 10));
  m_list->SetFocus();
  EXPECT_EQ(RGB(220, 30, 240), Shown(0, kRowHeight));
  EXPECT_EQ(RGB(20, 230, 240), Shown(1, kRowHeight));
  EXPECT_EQ(RGB(20, 230, 240), Shown(299, kRowHeight + 1));  // the right edge, odd y
  EXPECT_EQ(kColumnColors.c[6], Shown(60, kRowHeight + 10));
  EXPECT_EQ(kColumnColors.c[0], Shown(60, 10));
}

TEST_F(ListBoxTest, AnEmptyListShowsItsColumnsAsStrips) {
  Rows none;
  Make(&none, 2, 0);
  ColumnColors colours = kColumnColors;
  for (COLORREF back : {RGB(250, 0, 0), RGB(0, 250, 0), RGB(0, 0, 250)}) {
    colours.c[0] = back;
    AddColumn(*m_list, 1, 50, 2, colours);
  }
  Create();
  EXPECT_EQ(RGB(250, 0, 0), Shown(10, 150));
  EXPECT_EQ(RGB(0, 250, 0), Shown(60, 150));
  EXPECT_EQ(RGB(0, 0, 250), Shown(110, 150));
  EXPECT_EQ(RGB(0, 0, 250), Shown(299, 150));
}

TEST_F(ListBoxTest, DefaultCheckBoxesAreTheSystemsPictures) {
  Rows rows({"a", "b"});
  Make(&rows);
  Create();
  m_list->EnableChecks(1, nullptr);
  m_list->SetCheck(1, 0);
  HBITMAP system = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(32759));
  ASSERT_NE(nullptr, system);
  BITMAP info = {};
  ::GetObject(system, sizeof info, &info);
  HDC memory = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(memory, system);
  const int boxWidth = info.bmWidth / 4, boxHeight = info.bmHeight / 3;
  const int left = m_list->GetCheckCell().left + 2, top = (kRowHeight - boxHeight) / 2;
  m_list->UpdateWindow();
  HDC dc = ::GetDC(m_list->GetSafeHwnd());
  int differences = 0;
  for (int y = 0; y < boxHeight; ++y) {
    for (int x = 0; x < boxWidth; ++x) {
      differences += ::GetPixel(dc, left + x, top + y) != ::GetPixel(memory, boxWidth + x, y);  // checked
      differences += ::GetPixel(dc, left + x, kRowHeight + top + y) != ::GetPixel(memory, x, y);  // unchecked
    }
  }
  ::ReleaseDC(m_list->GetSafeHwnd(), dc);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(system);
  EXPECT_EQ(0, differences);
}

TEST_F(ListBoxTest, ARegionNarrowsTheCells) {
  Rows rows({"a"});
  Make(&rows);
  CCRgn region;
  ASSERT_TRUE(region.CreateRectRgn(20, 0, 200, 400));
  m_list->SetRegion(&region);
  Create();
  const CRect cell = m_list->GetCellRect(1, 0);
  EXPECT_EQ(20, cell.left);
  EXPECT_EQ(199, cell.right);
  EXPECT_EQ(kRowHeight, cell.top);
}

// ---------------------------------------------------------------------------
// Tips

TEST_F(ListBoxTest, ATipShowsACutCellWholeInsideTheWindowAbove) {
  Rows rows({"A name that is far too long for a narrow list near the edge of the window", "short"});
  m_list.reset(new CCListBox(&rows, kLatinFont, nullptr, FALSE, 2, 0, kPersianFont));
  m_list->SetItemHeight(kRowHeight);
  ASSERT_TRUE(m_list->Create(0, RECT{420, 10, 620, 210}, &m_host, 7));
  m_list->SetFocus();
  // The pointer itself stays over the cell: a move elsewhere would end the
  // tip.
  auto pointAt = [&](int x, int y) {
    CPoint point(x, y);
    m_list->ClientToScreen(&point);
    ::SetCursorPos(point.x, point.y);
    PumpPending();
    Mouse(WM_MOUSEMOVE, x, y);
  };
  pointAt(50, kRowHeight + 5);  // the short row fits: no tip
  EXPECT_FALSE(m_list->IsTipPending());
  pointAt(50, 5);
  EXPECT_TRUE(m_list->IsTipPending());
  EXPECT_EQ(m_list->GetSafeHwnd(), ::GetCapture());
  EXPECT_TRUE(PumpUntil([&] { return m_list->IsTipShown(); }));
  EXPECT_TRUE(m_list->GetTipWnd()->IsWindowVisible());
  // Too wide to start at the cell: it ends at the host's right edge.
  CRect host;
  m_host.GetWindowRect(&host);
  EXPECT_EQ(host.right, m_list->GetTipRect().right);
  EXPECT_LT(m_list->GetTipRect().left, 420 + host.left);
  pointAt(50, kRowHeight + 5);  // another row: the tip goes
  EXPECT_FALSE(m_list->IsTipShown());
  EXPECT_FALSE(m_list->GetTipWnd()->IsWindowVisible());
  EXPECT_EQ(nullptr, ::GetCapture());
}

// ---------------------------------------------------------------------------
// A look

// An English list and a mirrored Persian-script one (columns added right to
// left, texts reversed as callers hand them over), each with check boxes,
// one row selected and one checked, written out as listbox_screenshot.bmp
// beside the test program.
TEST_F(ListBoxTest, ScreenshotOfAnEnglishAndAMirroredList) {
  Rows english({"Accessories\\C12\\CFolder", "Games\\C3\\CFolder", "A very long name that is cut short\\C7\\CFolder",
                "Startup\\C0\\CFolder"});
  // Display order: each cell reversed, the cells last column first.
  Rows persian({"redloF\\C21\\Cseirossecca", "redloF\\C3\\Csemag", "redloF\\C7\\Ctrohs tuc si taht eman gnol yrev A",
                "redloF\\C0\\Cputrats"});
  CCListBox left(&english, kLatinFont, nullptr, FALSE, 2, 0, kPersianFont);
  CCListBox right(&persian, kPersianFont, nullptr, FALSE, 0, 0, kLatinFont);
  for (CCListBox* list : {&left, &right}) list->SetItemHeight(kRowHeight);
  AddColumn(left, 1, 150, 2);
  AddColumn(left, 2, 40, 2);
  AddColumn(left, 1, 60, 2);
  AddColumn(right, 2, 60, 0);
  AddColumn(right, 1, 40, 0);
  AddColumn(right, 2, 150, 0);
  right.SetCheckBoxLayout(nullptr, nullptr, 2, 2, 0, 0, 0);
  left.SetDrawOptions(0, 0, 0, 0, 1, 0, 0);
  right.SetDrawOptions(0, 0, 0, 0, 1, 0, 0);
  ASSERT_TRUE(left.Create(0, RECT{10, 10, 300, 130}, &m_host, 11));
  ASSERT_TRUE(right.Create(0, RECT{330, 10, 620, 130}, &m_host, 12));
  for (CCListBox* list : {&left, &right}) {
    list->EnableChecks(1, nullptr);
    list->CheckAll(0);
    list->SetCheck(2, 1);
    list->SetCurSel(1, 1, 0);
  }
  left.SetFocus();
  PumpUntil([] { return false; }, 300);
  left.UpdateWindow();
  right.UpdateWindow();

  const std::string shot = ProgramFolder() + "\\listbox_screenshot.bmp";
  ASSERT_TRUE(SaveWindowBitmap(m_host.GetSafeHwnd(), shot));
  HDC dc = ::GetDC(left.GetSafeHwnd());
  EXPECT_EQ(kColumnColors.c[6], ::GetPixel(dc, 120, kRowHeight + 10));  // the selected row, with the focus
  EXPECT_EQ(kColumnColors.c[0], ::GetPixel(dc, 120, 10));               // an unselected row
  ::ReleaseDC(left.GetSafeHwnd(), dc);
  dc = ::GetDC(right.GetSafeHwnd());
  EXPECT_EQ(kColumnColors.c[3], ::GetPixel(dc, 120, kRowHeight + 10));  // selected, without the focus
  ::ReleaseDC(right.GetSafeHwnd(), dc);
}

}  // namespace
