// The tree view in real windows under Wine: random steps against a plain
// recursive walk (rows, hit tests, current record, scroll ranges), the page
// keys, events of presses and keys, the bar's colours, typed letters on the
// keyboard, panning and the mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccpanart.h"
#include "lib/controls/ccpanwnd.h"
#include "lib/foundation/ccfntman.h"
#include "lib/controls/ccsprscr.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctree.h"
#include "tests/support/closecase.h"
#include "tests/support/diagcapture.h"
#include "tests/support/familyoutline.h"
#include "tests/support/folderoutline.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/outlinesource.h"
#include "tests/support/screencap.h"
#include "tests/support/userinput.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;

// A small picture of one colour, for icons, boxes and plus/minus signs.
std::unique_ptr<CCImage> Square(int size, COLORREF colour) {
  CImageData data;
  data.Create(size, size, 24);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      RGBQUAD quad = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
      data.SetPixelColor(x, y, quad);
    }
  return std::unique_ptr<CCImage>(new CCImage(data));
}

std::string Numbered(int count, int children) {
  std::string outline;
  for (int i = 1; i <= count; ++i) {
    outline += "row " + std::to_string(i) + "\n";
    if (i == 10)
      for (int c = 0; c < children; ++c) outline += "\tchild " + std::to_string(c) + "\n";
  }
  return outline;
}

class TreeTest : public ::testing::Test {
 protected:
  // A tree of its own in the host at (10, 10), width by height.
  CCTree& Make(COutlineSource* source, int language, int width = 300, int height = 205) {
    m_tree.reset(new CCTree(source, nullptr, nullptr, nullptr, language == 2 ? kLatinFont : kPersianFont,
                            language, 0));
    EXPECT_TRUE(m_tree->Create(0, RECT{10, 10, 10 + width, 10 + height}, &m_host, 5));
    m_tree->AddListener(&m_listener, 0x7FFF);
    m_tree->RecalcLayout(TRUE);
    PumpPending();
    Paint();
    return *m_tree;
  }
  // A tree whose page holds exactly the given number of rows.
  CCTree& MakePaged(COutlineSource* source, int language, int pageRows) {
    Make(source, language);
    m_tree->MoveWindow(10, 10, 300, 5 + pageRows * m_tree->GetRowHeight() + 1, TRUE);
    Paint();
    return *m_tree;
  }
  void Key(UINT key) { m_tree->SendMessage(WM_KEYDOWN, key, 0); }
  std::vector<WPARAM> Heard() {
    std::vector<WPARAM> codes = m_listener.Codes(CCWM_TREE_NOTIFY);
    m_listener.heard.clear();
    return codes;
  }
  // The middle of a shown row's text (page row index), in client points.
  CPoint TextPoint(int pageRow) {
    Paint();
    CCRect rect = m_tree->GetRowRect(pageRow);
    return m_tree->Rows().GetLanguage() == 2 ? CPoint(rect.right - 2, (rect.top + rect.bottom) / 2)
                                               : CPoint(rect.left + 2, (rect.top + rect.bottom) / 2);
  }
  CPoint IconPoint(int pageRow) {
    Paint();
    CCRect rect = m_tree->GetRowRect(pageRow);
    return m_tree->Rows().GetLanguage() == 2 ? CPoint(rect.left + 1, (rect.top + rect.bottom) / 2)
                                               : CPoint(rect.right - 2, (rect.top + rect.bottom) / 2);
  }
  void Mouse(UINT message, CPoint point) { m_tree->SendMessage(message, 0, MAKELPARAM(point.x, point.y)); }
  void Paint() {
    m_tree->Invalidate(FALSE);
    m_tree->UpdateWindow();
  }
  COLORREF Shown(CPoint point) {
    Paint();
    HDC dc = ::GetDC(m_tree->GetSafeHwnd());
    const COLORREF colour = ::GetPixel(dc, point.x, point.y);
    ::ReleaseDC(m_tree->GetSafeHwnd(), dc);
    return colour;
  }

  CHostWindow m_host{800, 700};
  CListenerWindow m_listener;
  std::unique_ptr<CCTree> m_tree;
};

// The rows a plain recursive walk shows for the open records.
void Walk(COutlineSource& source, int record, int depth, const std::vector<char>& open, std::vector<int>* rows) {
  rows->push_back(record);
  if (!open[record] || depth + 1 >= CCTreeRows::MAX_DEPTH) return;
  for (int child = source.GetFirstChild(record); child != 0; child = source.GetNext(child))
    Walk(source, child, depth + 1, open, rows);
}

// Checks the page against a recursive walk: every drawn row hit-tests to
// itself, the row count, and the vertical range.
void CheckPage(CCTree& tree, COutlineSource& source, const std::string& where) {
  const CCTreeRows& rows = tree.Rows();
  std::vector<char> open(source.GetCount() + 1, 0);
  {
    CCTreeRows::CWalk walk;
    if (rows.SeekRow(1, &walk)) do
        open[walk.nRecord] = rows.IsOpen(walk.nRow) ? 1 : 0;
      while (rows.StepWalk(&walk));
  }
  std::vector<int> expected;
  for (int record = 1; record != 0; record = source.GetNext(record)) Walk(source, record, 0, open, &expected);
  ASSERT_EQ((int)expected.size(), rows.GetRowCount()) << where;
  tree.Invalidate(FALSE);
  tree.UpdateWindow();
  const int shown = std::min(rows.GetPageRows(), rows.GetRowCount() - rows.GetFirstRow());
  for (int pageRow = 0; pageRow < shown; ++pageRow) {
    const CCRect rect = tree.GetRowRect(pageRow);
    ASSERT_FALSE(rect.IsRectEmpty()) << where << " page row " << pageRow;
    const CPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    if (middle.x < 0 || middle.x >= 300) continue;
    ASSERT_EQ(pageRow, tree.HitRow(middle)) << where;
    ASSERT_EQ(expected[rows.GetFirstRow() + pageRow], rows.RecordOfRow(rows.GetFirstRow() + pageRow + 1)) << where;
  }
  int low = 0, high = 0;
  tree.GetVertBar()->GetRange(&low, &high);
  ASSERT_EQ(std::max(0, rows.GetRowCount() - rows.GetPageRows()), high) << where;
  ASSERT_EQ(expected[rows.GetCurrentRow() - 1], rows.GetCurRec()) << where;
}

void RandomSteps(TreeTest* test, CCTree& tree, COutlineSource& source, unsigned seed, int steps) {
  std::mt19937 random(seed);
  const UINT keys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_RETURN};
  for (int step = 0; step < steps; ++step) {
    const int what = std::uniform_int_distribution<int>(0, 9)(random);
    const int page = std::min(tree.GetPageRows(), tree.Rows().GetRowCount() - tree.Rows().GetFirstRow());
    const int pageRow = std::uniform_int_distribution<int>(0, std::max(0, page - 1))(random);
    if (what <= 4) {
      tree.SendMessage(WM_KEYDOWN, keys[random() % 9], 0);
    } else if (what == 5) {
      CCRect rect = tree.GetRowRect(pageRow);
      tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM((rect.left + rect.right) / 2, rect.top + 2));
    } else if (what == 6) {
      tree.SetCurRec(std::uniform_int_distribution<int>(1, source.GetCount())(random));
    } else if (what == 7) {
      const int op = random() % 4;
      if (op == 0) tree.ExpandLevel();
      if (op == 1) tree.ToggleLevel();
      if (op == 2) tree.CollapseLevel();
      if (op == 3) tree.NextBranch(random() % 2);
    } else if (what == 8) {
      tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (random() % 2) ? 120 : -120), 0);
    } else {
      CCRect rect = tree.GetRowRect(pageRow);
      tree.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM((rect.left + rect.right) / 2, rect.top + 2));
    }
    CheckPage(tree, source, "seed " + std::to_string(seed) + " step " + std::to_string(step));
    if (::testing::Test::HasFatalFailure()) return;
  }
  (void)test;
}

TEST_F(TreeTest, RandomStepsOverTheFamilyTheFoldersAndRandomShapesMatchARecursiveWalk) {
  COutlineSource family(g_pszFamilyOutline);
  for (int closeLevel = 0; closeLevel <= 2; ++closeLevel) {
    for (int language : {0, 2}) {
      CCTree& tree = Make(&family, language);
      tree.SetCloseLevel(closeLevel);
      RandomSteps(this, tree, family, 7 + closeLevel, 60);
      if (HasFatalFailure()) return;
    }
  }
  COutlineSource folders;
  ASSERT_GT(AddFolderOutline(&folders, ProjectFolder("lib")), 0);
  RandomSteps(this, Make(&folders, 2), folders, 21, 80);
  std::mt19937 random(5);
  COutlineSource shape;
  int depth = 0;
  for (int i = 0; i < 300; ++i) {
    if (i > 0) depth = std::uniform_int_distribution<int>(0, std::min(depth + 1, 6))(random);
    shape.AddRecord(depth, "r" + std::to_string(i + 1), "r" + std::to_string(i + 1));
  }
  RandomSteps(this, Make(&shape, 0), shape, 33, 80);
}

TEST_F(TreeTest, PageKeysMoveThePageAndTheCurrentRow) {
  COutlineSource source(Numbered(100, 0));
  CCTree& tree = MakePaged(&source, 2, 10);
  ASSERT_EQ(10, tree.GetPageRows()) << "row height " << tree.GetRowHeight();
  const std::pair<int, int> expected[] = {{0, 10}, {9, 19}, {18, 28}, {18, 19}, {9, 10}};
  const UINT keys[] = {VK_NEXT, VK_NEXT, VK_NEXT, VK_PRIOR, VK_PRIOR};
  for (int i = 0; i < 5; ++i) {
    Key(keys[i]);
    EXPECT_EQ(expected[i], std::make_pair(tree.Rows().GetFirstRow(), tree.Rows().GetCurrentRow())) << i;
  }
  Key(VK_END);
  EXPECT_EQ(std::make_pair(90, 100), std::make_pair(tree.Rows().GetFirstRow(), tree.Rows().GetCurrentRow()));
  tree.SetCurRec(50);
  EXPECT_EQ(44, tree.Rows().GetFirstRow());
}

TEST_F(TreeTest, EnterOnTheLastRowOfThePageScrollsItsChildrenIn) {
  for (const auto& c : {std::make_pair(3, 3), std::make_pair(12, 9)}) {
    COutlineSource source(Numbered(30, c.first));
    CCTree& tree = MakePaged(&source, 2, 10);
    ASSERT_EQ(10, tree.GetPageRows());
    for (int i = 1; i < 10; ++i) Key(VK_DOWN);
    ASSERT_EQ(10, tree.GetCurRec());
    Heard();
    Key(VK_RETURN);
    EXPECT_EQ(c.second, tree.Rows().GetFirstRow()) << c.first << " children";
    EXPECT_EQ((std::vector<WPARAM>{1, 1024}), Heard());
  }
}

TEST_F(TreeTest, PressesReleasesAndKeysSendTheirEvents) {
  COutlineSource family(g_pszFamilyOutline);
  CCTree& tree = Make(&family, 2);
  std::unique_ptr<CCImage> icon = Square(12, RGB(200, 150, 0));
  tree.SetIcons(icon.get(), RECT{0, 0, 11, 11}, RECT{0, 0, 11, 11}, RECT{0, 0, 11, 11});
  tree.RecalcLayout(TRUE);
  Mouse(WM_LBUTTONDOWN, IconPoint(0));
  EXPECT_EQ((std::vector<WPARAM>{1024, 16, 1024}), Heard());  // the focus comes first
  Mouse(WM_LBUTTONUP, IconPoint(0));
  EXPECT_EQ((std::vector<WPARAM>{64}), Heard());
  Mouse(WM_LBUTTONDOWN, TextPoint(0));
  EXPECT_EQ((std::vector<WPARAM>{32, 1024}), Heard());
  Mouse(WM_LBUTTONUP, TextPoint(0));
  EXPECT_EQ((std::vector<WPARAM>{128}), Heard());
  tree.SetCurRec(5);  // a leaf
  Heard();
  const int leafRow = tree.Rows().GetCurrentRow() - tree.Rows().GetFirstRow() - 1;
  Mouse(WM_LBUTTONDOWN, TextPoint(leafRow));
  EXPECT_EQ((std::vector<WPARAM>{4096, 1024}), Heard());
  Mouse(WM_LBUTTONUP, TextPoint(leafRow));
  EXPECT_EQ((std::vector<WPARAM>{8192}), Heard());
  Key(VK_RETURN);
  EXPECT_EQ((std::vector<WPARAM>{1, 1024}), Heard());
  Key(VK_ESCAPE);
  Key(VK_F1);
  Key(VK_F5);
  EXPECT_EQ((std::vector<WPARAM>{2, 4, 8}), Heard());
  // A disabled row becomes current, and nothing more.
  tree.SetCurRec(1);
  tree.SetEnabled(2, FALSE);
  Heard();
  const int rows = tree.Rows().GetRowCount();
  Mouse(WM_LBUTTONDOWN, IconPoint(1));
  Mouse(WM_LBUTTONUP, IconPoint(1));
  Mouse(WM_LBUTTONDBLCLK, IconPoint(1));
  EXPECT_EQ(2, tree.GetCurRec());
  EXPECT_EQ(rows, tree.Rows().GetRowCount());
  EXPECT_TRUE(Heard().empty());
}

TEST_F(TreeTest, TheBarIsNavyWithTheFocusAndGrayWithout) {
  COutlineSource family(g_pszFamilyOutline);
  CCTree& tree = Make(&family, 2);
  const CCRect row = tree.GetRowRect(0);
  const CPoint inBar(row.right, (row.top + row.bottom) / 2);  // the bar reaches 2 pixels past the text
  tree.SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return tree.HasFocusFlag() != FALSE; }));
  EXPECT_EQ(RGB(0, 0, 128), Shown(inBar));
  m_host.SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return tree.HasFocusFlag() == FALSE; }));
  EXPECT_EQ(RGB(128, 128, 128), Shown(inBar));
}

TEST_F(TreeTest, TypedLettersOnTheKeyboardFindRows) {
  COutlineSource family(g_pszFamilyOutline);
  CCTree& tree = Make(&family, 2);
  tree.ExpandAll();
  ClickWindow(tree.GetSafeHwnd());
  ASSERT_TRUE(PumpUntil([&] { return tree.HasFocusFlag() != FALSE; }));
  tree.SetCurRec(1);
  // Shirin (6) and Siavash (10) begin with S.
  TypeText("s");
  ASSERT_TRUE(PumpUntil([&] { return tree.GetCurRec() == 6; }));
  TypeText("s");
  ASSERT_TRUE(PumpUntil([&] { return tree.GetCurRec() == 10; }));
  // In Persian, a name typed letter by letter finds its row of joined forms.
  CCTree& persian = Make(&family, 0);
  persian.ExpandAll();
  ClickWindow(persian.GetSafeHwnd());
  ASSERT_TRUE(PumpUntil([&] { return persian.HasFocusFlag() != FALSE; }));
  ASSERT_TRUE(PumpUntil([&] { return persian.Rows().GetCurrentRow() > 0; }));
  const std::string keys = COutlineSource::KeysOf("فریدون");
  ASSERT_FALSE(keys.empty());
  TypeText(keys.c_str());
  ASSERT_TRUE(PumpUntil([&] { return persian.GetCurRec() == 7; })) << persian.GetCurRec();
}

// A Persian keyboard layout sends its letters to the window as bytes of the
// Windows Arabic code page, above 127; they search as the keys of the US
// layout that type the same letters do, lam then alef as the one lam-alef.
// English rows are searched by the bytes as typed, above 127 too.
TEST_F(TreeTest, TypedCodePageLettersFindRowsInBothDirections) {
  COutlineSource persian("لاله|Laleh\nلیلا|Leila\nسالار|Salar\nپریا|Parya\nگلی|Goli\nچکاوک|Chakavak\n");
  COutlineSource english;
  for (const char* name : {"Emma", "\xC9mile", "Olga", "\xD8sten"}) english.AddRecord(0, name, name);
  struct Case {
    int language;
    std::string typed;  // UTF-8 Persian, or the bytes themselves in English
    int record;
  };
  const Case cases[] = {
      {0, "پ", 4}, {1, "پ", 4}, {0, "گ", 5}, {1, "چک", 6},  // letters only the code page's upper half has
      {0, "لی", 2}, {1, "لی", 2},                          // lam, then yeh
      {0, "لا", 1}, {1, "لا", 1},                          // lam and alef meet as the lam-alef
      {0, "سا", 3}, {2, "\xC9", 2}, {2, "\xD8s", 4}, {2, "o", 3},
  };
  for (const Case& c : cases) {
    COutlineSource* source = c.language == 2 ? &english : &persian;
    CCTree& tree = Make(source, c.language);
    const std::string bytes = c.language == 2 ? c.typed : COutlineSource::CodePageBytesOf(c.typed);
    for (char byte : bytes) {
      ASSERT_GT(BYTE(byte), c.language == 2 ? 0 : 127) << c.typed;
      tree.SendMessage(WM_CHAR, BYTE(byte), 1);
    }
    EXPECT_EQ(c.record, tree.GetCurRec()) << "language " << c.language << " typed " << c.typed;
  }
}

TEST_F(TreeTest, CloseLevelOneKeepsOneTopLevelRowOpenAndPathsComeBack) {
  COutlineSource two("a\n\tb\nc\n\td\n");
  CCTree& first = Make(&two, 2);
  first.SetCloseLevel(1);
  Key(VK_RETURN);
  ASSERT_EQ(3, first.Rows().GetRowCount());
  first.SetCurRec(3);
  Key(VK_RETURN);
  EXPECT_FALSE(first.Rows().IsOpen(1));
  EXPECT_EQ(3, first.GetCurRec());
  EXPECT_EQ(3, first.Rows().GetRowCount());
  COutlineSource family(g_pszFamilyOutline);
  CCTree& tree = Make(&family, 0);
  for (int record = 1; record <= family.GetCount(); ++record) {
    ASSERT_TRUE(tree.SetCurRec(record));
    std::string path = tree.GetCurrentPath();
    std::string reversed(path.rbegin(), path.rend());
    EXPECT_EQ(record, tree.FindPath(reversed.c_str())) << record;
  }
}

TEST_F(TreeTest, ALongTextIsDrawnTippedAndSearchedByItsFirst511Bytes) {
  COutlineSource source("short\nlong\n");
  const std::string text = std::string(506, 'w') + "abcdef" + std::string(88, 'z');
  source.SetText(2, text);
  CCTree& tree = Make(&source, 2);
  tree.SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return tree.HasFocusFlag() != FALSE; }));
  Paint();
  EXPECT_GT(tree.GetContentWidth(), 300);
  CPoint over(40, tree.GetRowRect(1).top + 3);
  tree.ClientToScreen(&over);
  MovePointerTo(over.x, over.y);
  ASSERT_TRUE(PumpUntil([&] { return tree.IsTipShown() != FALSE; }));
  EXPECT_EQ(text.substr(0, 511), tree.GetTipText());
  EXPECT_EQ(1, tree.FindText("abcde", TRUE));
  EXPECT_EQ(0, tree.FindText("abcdef", TRUE));
}

// The paints a window is sent, counted on their way to its own procedure.
WNDPROC g_pCountedProc = nullptr;
int g_nPaintsCounted = 0;
LRESULT CALLBACK CountingPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++g_nPaintsCounted;
  return ::CallWindowProc(g_pCountedProc, window, message, wParam, lParam);
}

// Keys that move the current row within the page, and a whole repaint of
// the rows, leave the bars as they are drawn: their drawing is the costlier
// part.
TEST_F(TreeTest, RepaintingTheRowsLeavesTheBarsAlone) {
  COutlineSource source(Numbered(40, 0));
  CCTree& tree = Make(&source, 2);
  const HWND bar = tree.GetVertBar()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(bar));
  g_nPaintsCounted = 0;
  g_pCountedProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtr(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingPaints)));
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_UP);
  Paint();
  EXPECT_EQ(2, tree.Rows().GetCurrentRow());
  EXPECT_EQ(0, g_nPaintsCounted);
  // The count does see the bar's own paints.
  tree.GetVertBar()->Redraw(FALSE);
  ::UpdateWindow(bar);
  EXPECT_EQ(1, g_nPaintsCounted);
  ::SetWindowLongPtr(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pCountedProc));
}

// Opening every row counts and measures the rows in one walk: the page is
// as wide, and the horizontal range as long, as a layout that measures them
// afresh makes them, wherever the widest row stands (the first row, a row
// deep in a closed branch, the last row), in both directions.
TEST_F(TreeTest, OpeningEveryRowMeasuresThemAsTheLayoutDoes) {
  const std::string wide(60, 'W');
  for (int language : {0, 2}) {
    for (int widest : {1, 4, 6}) {
      for (bool clearEnabled : {false, true}) {
        SCOPED_TRACE(testing::Message() << "language " << language << ", widest record " << widest
                                        << (clearEnabled ? ", enabled flags cleared" : ""));
        COutlineSource source("top\n\tmiddle\n\t\tdeep\n\t\t\tdeepest\nlast\n\tlast child\n");
        source.SetText(widest, wide);
        CCTree& tree = Make(&source, language);
        const int closed = tree.GetContentWidth();
        if (clearEnabled)
          tree.ExpandAllClearEnabled();
        else
          tree.ExpandAll();
        ASSERT_EQ(6, tree.Rows().GetRowCount());
        const int opened = tree.GetContentWidth();
        int low = 0, openedRange = 0, measuredRange = 0;
        tree.GetHorzBar()->GetRange(&low, &openedRange);
        tree.RecalcLayout(TRUE);
        tree.GetHorzBar()->GetRange(&low, &measuredRange);
        EXPECT_EQ(tree.GetContentWidth(), opened);
        EXPECT_EQ(measuredRange, openedRange);
        EXPECT_GT(openedRange, 0);
        if (widest != 1) {
          EXPECT_GT(opened, closed);
        }
      }
    }
  }
}

// A row's text may carry markup: the tip reads it (a colour token turns the
// rest red and takes no room; a font the manager refuses leaves the font
// as it was), and it stands over the view, not behind it.
TEST_F(TreeTest, TheTipReadsTheRowsMarkup) {
  const std::string letters(50, 'W');
  COutlineSource source("short\nred\nrefused font\n");
  source.SetText(2, "\\f\\255\\000\\000" + letters);
  source.SetText(3, "\\T\\255" + letters);
  CCTree& tree = Make(&source, 2);
  tree.SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return tree.HasFocusFlag() != FALSE; }));
  Paint();
  const int plain = g_pFontManager->GetTextWidth(letters.c_str(), kLatinFont, 2);
  ASSERT_GT(plain, 300);
  for (int pageRow : {1, 2}) {
    SCOPED_TRACE(pageRow);
    DiagCapture diag;
    CPoint over(40, tree.GetRowRect(pageRow).top + 3);
    tree.ClientToScreen(&over);
    MovePointerTo(over.x, over.y);
    ASSERT_TRUE(PumpUntil([&] { return tree.IsTipShown() != FALSE && tree.GetTipText() == source.TextOf(pageRow + 1, 2); }));
    const CCRect tip = tree.GetTipRect();
    EXPECT_EQ(plain + 4, tip.Width());
    // Letters red, or black in the row font; none of the row below shows
    // through the tip.
    HDC dc = ::GetDC(m_host.GetSafeHwnd());
    int red = 0, dark = 0;
    for (int x = tip.left + 2; x < tip.right - 2; ++x)
      for (int y = tip.top + 1; y < tip.bottom - 1; ++y) {
        const COLORREF c = ::GetPixel(dc, x, y);
        if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) ++red;
        if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++dark;
      }
    ::ReleaseDC(m_host.GetSafeHwnd(), dc);
    if (pageRow == 1) {
      EXPECT_GT(red, 50);
      EXPECT_EQ(dark, 0);
    } else {
      EXPECT_EQ(red, 0);
      EXPECT_GT(dark, 50);
      EXPECT_GE(diag.Errors(), 1);
    }
  }
}

// The tip shows a cut row's text whole and keeps clear of the row's icon,
// in both directions and with the view at either edge of its window: over
// the row's text from its leading edge on where the window leaves room for
// that, else off the row. Read back from the window: the icon's pixels are
// the same with the tip shown.
TEST_F(TreeTest, TheTipKeepsClearOfTheRowsIconAtEitherEdgeOfTheWindow) {
  const std::string letters(45, 'W');
  COutlineSource source("short\nlong\n");
  source.SetText(2, letters);
  std::unique_ptr<CCImage> icon = Square(12, RGB(200, 150, 0));
  CRect host;
  m_host.GetClientRect(&host);
  for (int language : {0, 2})
    for (bool atLeft : {true, false}) {
      SCOPED_TRACE(std::string(language == 2 ? "English" : "Persian") + (atLeft ? ", left edge" : ", right edge"));
      CCTree& tree = Make(&source, language);
      const int width = 200, left = atLeft ? 0 : host.right - width;
      tree.MoveWindow(left, 10, width, 205, TRUE);
      tree.SetIcons(icon.get(), RECT{0, 0, 11, 11}, RECT{0, 0, 11, 11}, RECT{0, 0, 11, 11});
      tree.RecalcLayout(TRUE);
      tree.SetFocus();
      ASSERT_TRUE(PumpUntil([&] { return tree.HasFocusFlag() != FALSE; }));
      Paint();
      const CCRect row = tree.GetRowRect(1);
      ASSERT_TRUE(row.left < 0 || row.right > width);
      // The icon, 11 pixels wide, at the row's leading end, in the host's
      // points.
      CRect iconArea = language == 2 ? CRect(row.left, row.top, row.left + 11, row.bottom)
                                     : CRect(row.right - 11, row.top, row.right, row.bottom);
      iconArea.OffsetRect(left, 10);
      auto iconPixels = [&] {
        std::vector<COLORREF> pixels;
        HDC dc = ::GetDC(m_host.GetSafeHwnd());
        for (int y = iconArea.top; y < iconArea.bottom; ++y)
          for (int x = iconArea.left; x < iconArea.right; ++x) pixels.push_back(::GetPixel(dc, x, y));
        ::ReleaseDC(m_host.GetSafeHwnd(), dc);
        return pixels;
      };
      m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      const std::vector<COLORREF> before = iconPixels();
      ASSERT_GT(std::count(before.begin(), before.end(), RGB(200, 150, 0)), 100);
      CPoint over(width / 2, (row.top + row.bottom) / 2);
      tree.ClientToScreen(&over);
      MovePointerTo(over.x, over.y);
      ASSERT_TRUE(PumpUntil([&] { return tree.IsTipShown() != FALSE && tree.GetTipText() == letters; }));
      const CCRect tip = tree.GetTipRect();
      CRect overlap;
      EXPECT_FALSE(overlap.IntersectRect(&tip, &iconArea))
          << "tip " << tip.left << "," << tip.top << ".." << tip.right << "," << tip.bottom << ", icon "
          << iconArea.left << "," << iconArea.top << ".." << iconArea.right << "," << iconArea.bottom;
      EXPECT_EQ(before, iconPixels());
      EXPECT_EQ(g_pFontManager->GetTextWidth(letters.c_str(), language == 2 ? kLatinFont : kPersianFont, language) + 4,
                tip.Width());
      // Where the text has room on its side, the tip stands over it from
      // its leading edge; else it is off the row.
      const bool room = (language == 2) == atLeft;
      if (room) {
        EXPECT_EQ(iconArea.top - 1, tip.top);
        EXPECT_EQ(language == 2 ? iconArea.right + 3 : iconArea.left - 3, language == 2 ? tip.left : tip.right);
      } else {
        EXPECT_TRUE(tip.top >= iconArea.bottom || tip.bottom <= iconArea.top);
      }
      MovePointerTo(0, 0);
      PumpUntil([&] { return tree.IsTipShown() == FALSE; });
      m_tree.reset();
    }
}

TEST_F(TreeTest, AChainOf150RecordsShows100RowsExpanded) {
  COutlineSource chain;
  for (int i = 0; i < 150; ++i) chain.AddRecord(i, "level " + std::to_string(i), "level " + std::to_string(i));
  CCTree& tree = Make(&chain, 2);
  tree.ExpandAll();
  EXPECT_EQ(100, tree.Rows().GetRowCount());
  CheckPage(tree, chain, "chain");
}

TEST_F(TreeTest, ADeepPathOfLongTextsComesBackWhole) {
  COutlineSource chain;
  for (int i = 0; i < 90; ++i) chain.AddRecord(i, std::string(297, 'a' + i % 26) + std::to_string(i % 100), "");
  for (int i = 1; i <= 90; ++i) chain.SetText(i, std::string(297, char('a' + i % 26)) + std::to_string(100 + i));
  CCTree& tree = Make(&chain, 0);
  ASSERT_TRUE(tree.SetCurRec(90));
  const std::string path = tree.GetCurrentPath();
  EXPECT_EQ(90u * 300u + 89u, path.size());
  EXPECT_EQ(90, tree.FindPath(std::string(path.rbegin(), path.rend()).c_str()));
}

TEST_F(TreeTest, AWindow120RowsTallDrawsAndHitTests120Rows) {
  COutlineSource source(Numbered(300, 0));
  CCTree& tree = Make(&source, 2, 300, 200);
  const int rowHeight = tree.GetRowHeight();
  tree.MoveWindow(10, 10, 300, 5 + 120 * rowHeight + 1, TRUE);
  ASSERT_EQ(120, tree.GetPageRows());
  CheckPage(tree, source, "tall");
}

TEST_F(TreeTest, ARefusedFontStillGivesRowsAHeight) {
  COutlineSource source(Numbered(5, 0));
  DiagCapture diag;
  m_tree.reset(new CCTree(&source, nullptr, nullptr, nullptr, 9999, 2, 0));
  ASSERT_TRUE(m_tree->Create(0, RECT{10, 10, 200, 100}, &m_host, 5));
  EXPECT_GE(m_tree->GetRowHeight(), 1);
  Paint();
}

TEST_F(TreeTest, TheMiddleButtonPansTheTreeAndAWheelTurnEndsIt) {
  COutlineSource source(Numbered(300, 0));
  CCTree& tree = Make(&source, 2);
  CPoint origin(100, 100);
  tree.ClientToScreen(&origin);
  MovePointerTo(origin.x, origin.y);
  tree.SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(100, 100));
  CCPanning* panning = CCPanning::Running();
  ASSERT_NE(nullptr, panning);
  EXPECT_EQ(1, panning->GetMode());  // nothing to scroll sideways
  panning->UpdateDirection(origin + CPoint(0, 100));
  EXPECT_EQ(6, panning->GetVertSpeed());
  panning->UpdateDirection(origin + CPoint(0, 16));
  EXPECT_EQ(0, panning->GetVertSpeed());
  EXPECT_EQ(CCPanning::dNeutral, panning->GetDirection());
  panning->UpdateDirection(origin + CPoint(0, 100));
  const int before = tree.Rows().GetFirstRow();
  panning->Step();
  EXPECT_EQ(before + 6, tree.Rows().GetFirstRow());
  // A wheel turn ends it, and the tree does not scroll by it.
  const int now = tree.Rows().GetFirstRow();
  INPUT wheel = {};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  wheel.mi.mouseData = DWORD(-120);
  ::SendInput(1, &wheel, sizeof wheel);
  ASSERT_TRUE(PumpUntil([] { return CCPanning::Running() == nullptr; }));
  PumpPending();
  EXPECT_EQ(now, tree.Rows().GetFirstRow());
}

TEST_F(TreeTest, PanningBothWaysShowsItsOwnCursorForEachDirectionAndItsModesIcon) {
  COutlineSource source;
  for (int i = 0; i < 200; ++i) source.AddRecord(0, std::string(80, 'x') + std::to_string(i), "");
  for (int i = 1; i <= 200; ++i) source.SetText(i, std::string(80, 'x') + std::to_string(i));
  CCTree& tree = Make(&source, 2);
  CPoint origin(100, 100);
  tree.ClientToScreen(&origin);
  MovePointerTo(origin.x, origin.y);
  tree.SendMessage(WM_MBUTTONDOWN, 0, MAKELPARAM(100, 100));
  CCPanning* panning = CCPanning::Running();
  ASSERT_NE(nullptr, panning);
  EXPECT_EQ(3, panning->GetMode());
  panning->UpdateDirection(origin + CPoint(40, -40));
  EXPECT_EQ(CCPanning::dNorthEast, panning->GetDirection());
  EXPECT_EQ(2, panning->GetHorzSpeed());
  EXPECT_EQ(-2, panning->GetVertSpeed());
  // The panning's own pictures: the cursor of each direction is the one it
  // made from its masks (hot spot 15, 15), the neutral one its mode's, and
  // its mode's icon stands in the round window.
  struct Case {
    CPoint offset;
    CCPanning::Direction direction;
    int picture;  // in the generated table
  };
  const Case cases[] = {
      {{0, 40}, CCPanning::dSouth, 0},       {{-40, 40}, CCPanning::dSouthWest, 1},
      {{40, 40}, CCPanning::dSouthEast, 2},  {{-40, 0}, CCPanning::dWest, 3},
      {{5, -5}, CCPanning::dNeutral, PAN_NEUTRAL_BOTH}, {{40, 0}, CCPanning::dEast, 5},
      {{0, -40}, CCPanning::dNorth, 6},      {{-40, -40}, CCPanning::dNorthWest, 7},
      {{40, -40}, CCPanning::dNorthEast, 8},
  };
  for (const Case& c : cases) {
    panning->UpdateDirection(origin + c.offset);
    ASSERT_EQ(c.direction, panning->GetDirection());
    const HCURSOR made = panning->GetCursorOf(c.direction);
    ASSERT_NE(nullptr, made) << c.direction;
    EXPECT_EQ(made, ::GetCursor()) << c.direction;
    // Read back: the hot spot and the AND mask of its picture.
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(made, &info)) << c.direction;
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(15u, info.xHotspot);
    EXPECT_EQ(15u, info.yHotspot);
    BYTE mask[256] = {};
    EXPECT_EQ(256, ::GetBitmapBits(info.hbmMask, sizeof mask, mask)) << c.direction;
    EXPECT_EQ(0, memcmp(mask, g_abPanCursorAnd[c.picture], PAN_CURSOR_MASK_BYTES)) << c.direction;
    EXPECT_EQ(0, memcmp(mask + 128, g_abPanCursorXor[c.picture], PAN_CURSOR_MASK_BYTES)) << c.direction;
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
  }
  // The two-way icon in the circle: navy arrow heads round a blue dot,
  // drawn at (1, 1) of the panning window. Its own pixels are read, not
  // the screen's, where another program's window may stand over it.
  ASSERT_NE(nullptr, panning->GetIcon());
  const HWND window = panning->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(window));
  auto shows = [&](int x, int y, COLORREF colour) {
    HDC dc = ::GetDC(window);
    const COLORREF pixel = ::GetPixel(dc, 1 + x, 1 + y);
    ::ReleaseDC(window, dc);
    return pixel == colour;
  };
  EXPECT_TRUE(PumpUntil([&] { return shows(15, 5, RGB(0, 0, 128)); }));
  EXPECT_TRUE(shows(5, 15, RGB(0, 0, 128)));
  EXPECT_TRUE(shows(15, 15, RGB(0, 0, 255)));
  PressKey(VK_SHIFT);
  ASSERT_TRUE(PumpUntil([] { return CCPanning::Running() == nullptr; }));
}

// Right to left the check box ends at the indentation with its gap towards
// the icon, and a click in the middle of the box as drawn ticks it.
TEST_F(TreeTest, TheRightToLeftCheckBoxTogglesWhereItIsDrawn) {
  COutlineSource source("a\nb\n\tc\n");
  std::unique_ptr<CCImage> ticked = Square(11, RGB(0, 160, 0)), empty = Square(11, RGB(200, 0, 0));
  for (int language : {0, 2}) {
    CCTree& tree = Make(&source, language);
    CCBitSet checks(source.GetCount());
    EXPECT_EQ(16, tree.SetChecks(&checks, ticked.get(), empty.get(), FALSE));
    tree.ExpandAll();
    Paint();
    // The red box of the second row, found in what the window shows.
    const CCRect row = tree.GetRowRect(1);
    const int y = (row.top + row.bottom) / 2;
    CRect client;
    tree.GetClientRect(&client);
    HDC dc = ::GetDC(tree.GetSafeHwnd());
    int first = -1, last = -1;
    for (int x = 0; x < client.Width(); ++x)
      if (::GetPixel(dc, x, y) == RGB(200, 0, 0)) {
        if (first < 0) first = x;
        last = x;
      }
    ::ReleaseDC(tree.GetSafeHwnd(), dc);
    ASSERT_GE(first, 0) << "language " << language;
    EXPECT_EQ(10, last - first) << "language " << language;
    const int boxLeft = first;
    // Five pixels of gap between the box and the icon, the icon on the
    // inner side.
    if (language == 2)
      EXPECT_EQ(boxLeft + 16, row.left) << "the icon starts after the box and its gap";
    else
      EXPECT_EQ(boxLeft - 5, row.right) << "the icon ends before the gap and the box";
    Mouse(WM_LBUTTONDOWN, CPoint(boxLeft + 5, row.top + row.Height() / 2));
    Mouse(WM_LBUTTONUP, CPoint(boxLeft + 5, row.top + row.Height() / 2));
    EXPECT_TRUE(tree.Rows().IsChecked(2)) << "language " << language;
    EXPECT_EQ(RGB(0, 160, 0), Shown(CPoint(boxLeft + 5, row.top + row.Height() / 2))) << "language " << language;
  }
}

// A source whose links loop, which it must not have, cannot hold the view:
// every walk ends after as many records as the source has, and the broken
// source is reported.
class CLoopingSource : public COutlineSource {
 public:
  explicit CLoopingSource(const std::string& outline) : COutlineSource(outline) {}
  // The last top-level record goes back to the first, the last child of
  // record 2 to its first.
  int GetNext(int record) override {
    if (record == 5) return 1;
    if (record == 4) return 3;
    return COutlineSource::GetNext(record);
  }
};

// A source whose current record it does not hold (a cursor left on a
// deleted record, a number past its end) restarts the tree at its first
// record, or at none without records: no blank row, and nothing asks the
// source about a record it does not hold, through the restart, rounds of
// keys, typed letters, the pointer over the rows, searches and a source
// that loses the records the tree stands on.
TEST_F(TreeTest, ACurrentRecordTheSourceDoesNotHoldIsNeverAskedAbout) {
  struct Case {
    const char* name;
    std::string outline;
    int keep;  // records left after the tree was opened on all of them; -1 keeps them all
    int current;
    int rows;
    int currentRecord;
  };
  const std::string ten = "a\n\ta1\n\ta2\n\t\ta21\nb\n\tb1\nc\nd\n\td1\ne\n";
  const Case cases[] = {
      {"no records, current 5", "", -1, 5, 0, 0},
      {"three records, current 60", "a\n\ta1\nb\n", -1, 60, 2, 1},
      {"ten shrunk to three, current 5", ten, 3, 5, 1, 1},
      {"ten shrunk to none, current 5", ten, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COutlineSource source(c.outline);
    DiagCapture quiet;
    CCTree& tree = Make(&source, 2);
    if (c.keep >= 0) {
      tree.ExpandAll();
      ASSERT_TRUE(tree.SetCurRec(source.GetCount()));
      Paint();
      source.Truncate(c.keep);
    }
    source.SetCurrent(c.current);
    tree.Restart();
    Paint();
    EXPECT_EQ(c.rows, tree.Rows().GetRowCount());
    EXPECT_EQ(c.currentRecord, tree.GetCurRec());
    EXPECT_EQ(0, source.StrayCalls()) << "asked by the restart";
    tree.SetFocus();
    for (int round = 0; round < 2; ++round) {
      for (UINT key : {VK_DOWN, VK_END, VK_UP, VK_HOME, VK_NEXT, VK_PRIOR, VK_LEFT, VK_RIGHT, VK_RETURN, VK_SPACE,
                       VK_ADD, VK_SUBTRACT, VK_MULTIPLY})
        Key(key);
      for (char letter : {'a', 'b', 'e'}) tree.SendMessage(WM_CHAR, WPARAM(letter), 1);
      for (int y = 2; y < 60; y += 7) Mouse(WM_MOUSEMOVE, CPoint(40, y));
      Paint();
      EXPECT_EQ(0, source.StrayCalls()) << "asked in round " << round << " of keys";
    }
    tree.FindText("1", TRUE);
    tree.FindVisibleText("1", TRUE);
    tree.FindPrefix("b", 1, CCTreeRows::kPrefixStart);
    tree.FindPath("a\\a1");
    tree.Search(0, 0, TRUE);
    tree.GoTo(c.current, 0);
    tree.SendMessage(CCWM_TREE_COMMAND, 0, 0);
    Paint();
    EXPECT_EQ(c.rows, tree.Rows().GetRowCount());
    EXPECT_EQ(0, source.StrayCalls()) << "asked by the searches";
    // The genealogy view restarts on the same rows.
    CCGenealogy genealogy(&source, nullptr, nullptr, nullptr, kLatinFont, 2);
    ASSERT_TRUE(genealogy.Create(0, RECT{340, 10, 630, 215}, &m_host, 30));
    genealogy.Restart();
    genealogy.UpdateWindow();
    EXPECT_EQ(c.rows, genealogy.Rows().GetRowCount());
    EXPECT_EQ(c.currentRecord != 0 ? c.currentRecord : -1, genealogy.GetCurrentRecord(nullptr));
    for (UINT key : {VK_DOWN, VK_END, VK_UP, VK_HOME, VK_LEFT, VK_RIGHT, VK_RETURN, VK_ADD, VK_SUBTRACT})
      genealogy.SendMessage(WM_KEYDOWN, key, 0);
    genealogy.Search(0, 0, TRUE);
    genealogy.FindText("1", TRUE);
    genealogy.Invalidate(FALSE);
    genealogy.UpdateWindow();
    EXPECT_EQ(0, source.StrayCalls()) << "asked by the genealogy view";
    EXPECT_EQ(0, quiet.Failures());
  }
}

TEST_F(TreeTest, ALoopingSourceIsDrawnWalkedAndReported) {
  CLoopingSource source("a\nb\n\tc\n\td\nlast\n\tx\n\ty\n");
  DiagCapture diag;
  CCTree& tree = Make(&source, 2);
  EXPECT_LE(tree.Rows().GetRowCount(), source.GetCount());
  EXPECT_TRUE(diag.Contains("loop")) << "the broken source is reported";
  tree.ExpandAll();
  Paint();
  EXPECT_LE(tree.Rows().GetRowCount(), source.GetCount());
  for (UINT key : {VK_END, VK_HOME, VK_DOWN, VK_NEXT, VK_RETURN, VK_LEFT, VK_RIGHT}) Key(key);
  EXPECT_EQ(0, tree.FindText("nobody", TRUE));
  tree.SetCurRec(7);
  tree.ExpandLevel();
  tree.ToggleLevel();
  tree.CollapseLevel();
  tree.NextBranch(0);
  tree.GetChildCount(4);
  EXPECT_EQ(-1, tree.FindPath("nobody"));
  tree.SendMessage(WM_CHAR, 'z', 1);
  Paint();
}

// A listener may delete the tree that tells it of the user's act (a dialog
// that closes on the choice of a record): the report stops there and the
// program goes on.
TEST_F(TreeTest, AListenerThatDeletesTheTreeEndsItsReportThere) {
  COutlineSource source(Numbered(30, 3));
  // Where the second row's text is, in every tree made alike.
  Make(&source, 2);
  const CPoint text = TextPoint(1);
  m_tree.reset();
  auto make = [&](bool focused) {
    return [&, focused](const std::vector<CWnd*>& listeners) -> CWnd* {
      auto* tree = new CPoisoned<CCTree>(&source, nullptr, nullptr, nullptr, kLatinFont, 2, 0);
      EXPECT_TRUE(tree->Create(0, RECT{10, 10, 310, 215}, &m_host, 5));
      tree->RecalcLayout(TRUE);
      if (focused) {
        ::SetForegroundWindow(m_host.GetSafeHwnd());
        tree->SetFocus();
        PumpPending();
      }
      for (CWnd* listener : listeners) tree->AddListener(listener, 0x7FFF);
      return tree;
    };
  };
  auto press = [text](UINT down) {
    return [text, down](HWND tree) {
      SendPoint(tree, down, text.x, text.y);
      SendPoint(tree, WM_LBUTTONUP, text.x, text.y);
    };
  };
  const CCloseCase cases[] = {
      {"a row pressed", CCWM_TREE_NOTIFY, kAnyEvent, make(true), press(WM_LBUTTONDOWN)},
      {"a row pressed without the focus", CCWM_TREE_NOTIFY, kAnyEvent, make(false), press(WM_LBUTTONDOWN)},
      {"a row double-clicked", CCWM_TREE_NOTIFY, kAnyEvent, make(true), press(WM_LBUTTONDBLCLK)},
      {"Enter", CCWM_TREE_NOTIFY, treEnter, make(true),
       [](HWND tree) { ::SendMessageA(tree, WM_KEYDOWN, VK_RETURN, 1); }},
      {"the Down key", CCWM_TREE_NOTIFY, kAnyEvent, make(true),
       [](HWND tree) { ::SendMessageA(tree, WM_KEYDOWN, VK_DOWN, 1); }},
      {"a typed letter", CCWM_TREE_NOTIFY, kAnyEvent, make(true),
       [](HWND tree) { ::SendMessageA(tree, WM_CHAR, 'r', 1); }},
  };
  for (const CCloseCase& c : cases) ExpectAListenerMayDelete(c);
}

}  // namespace
