// The list box on its own, in real windows: the export of rows as text, the
// column layout, the window of visible rows and its scroll bar, keyboard,
// type-ahead through a linked edit, the selection styles, check boxes,
// events, drawing, tips, loading and a screenshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccimgpart.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccstcclc.h"
#include "tests/support/diagcapture.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"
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

void SetKey(int key, bool down) {
  BYTE state[256];
  ::GetKeyboardState(state);
  state[key] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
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
