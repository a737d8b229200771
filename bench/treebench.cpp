// The tree view beside Wine's SysTreeView32 over the same 100,000 records
// (100 top-level records, each with 9 children of 10 grandchildren of 10
// great-grandchildren), in windows of the same size, font and row height
// (36 rows a page), in one process under Wine. Run through bench/treebench.sh.
//
// Measured on each: opening to the first painted page (the common control
// is filled first; the tree view asks its source as it paints), the first
// paint with every record open, Page Down a page, a jump of the vertical
// thumb and a Down key, each with the paint it causes. A thumb jump of the
// tree view starts from its bar's notification, the thumb already drawn by
// the bar's own tracking; the control's includes updating its built-in bar. The goals, as
// ratios of one run: opening at least 10 times faster than the control;
// paging, jumps and Down keys no slower (ratio at most 1.0).
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/trees/cctree.h"
#include "lib/trees/cctreesrc.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "tests/support/winepath.h"

// The setup's font manager finds its data files through the command line.
CSetupArgs g_SetupArgs;

namespace {

const int kTopLevel = 100;
const int kRecords = kTopLevel * 1000;
const int kPageRows = 36;
const int kWidth = 420;
const short kLatinFont = 13;
const int kPages = 40;
const int kJumps = 40;
const int kDowns = 200;

// Where a record stands in the regular shape: records are numbered depth
// first, a top-level record's branch holds 1000 records, a child's 111, a
// grandchild's 11.
struct Place {
  int level;
  int index;  // among its siblings
};

Place PlaceOf(int record) {
  const int a = (record - 1) % 1000;
  if (a == 0) return {0, (record - 1) / 1000};
  const int b = a - 1;
  const int c = b % 111;
  if (c == 0) return {1, b / 111};
  const int d = c - 1;
  const int e = d % 11;
  if (e == 0) return {2, d / 11};
  return {3, e - 1};
}

const int kBranch[4] = {1000, 111, 11, 1};
const int kSiblings[4] = {kTopLevel, 9, 10, 10};

// The records computed, not stored, as an application's source may be.
class CShapeSource : public CCTreeSource {
 public:
  int UserOp1(int value) override { return value; }
  int UserOp2() override { return 0; }
  int GetCount() override { return kRecords; }
  int GetNext(int record) override {
    const Place place = PlaceOf(record);
    return place.index + 1 < kSiblings[place.level] ? record + kBranch[place.level] : 0;
  }
  int GetPrev(int record) override {
    const Place place = PlaceOf(record);
    if (place.index > 0) return record - kBranch[place.level];
    return place.level == 0 ? 0 : record - 1;
  }
  int GetFirstChild(int record) override { return PlaceOf(record).level < 3 ? record + 1 : 0; }
  char* GetHint(int record, short value, int language, int flag) override {
    return GetText(record, value, language, flag);
  }
  int GetIconFrame(short, int, int state) override { return state; }
  int GetData(int record) override { return record; }
  int GetCurrent() override { return 1; }
  char* GetText(int record, short, int, int) override {
    snprintf(m_text, sizeof m_text, "Record %d", record);
    return m_text;
  }
  void Reset() override {}
  int UserOp14() override { return 0; }
  int UserOp15() override { return 0; }
  int UserOp16(int, int) override { return 0; }
  int UserOp17() override { return 0; }
  void Search(int, int, bool) override {}
  void GoTo(int, int) override {}

 private:
  char m_text[32];
};

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Key(HWND window, UINT key) {
  ::SendMessage(window, WM_KEYDOWN, key, 0);
  ::SendMessage(window, WM_KEYUP, key, 0xC0000001);
  ::UpdateWindow(window);
}

struct Figures {
  double open = 0, expanded = 0, page = 0, jump = 0, down = 0;
};

// The jump targets, the same for both: rows the thumb can reach in the
// common control's 16-bit position.
std::vector<int> JumpRows() {
  std::mt19937 random(7);
  std::vector<int> rows;
  for (int i = 0; i < kJumps; ++i) rows.push_back(int(random() % 32000));
  return rows;
}

Figures MeasureTree(CWnd* host, int rowHeight) {
  Figures figures;
  CShapeSource source;
  std::unique_ptr<CCTree> tree;
  figures.open = Seconds([&] {
    tree.reset(new CCTree(&source, nullptr, nullptr, nullptr, kLatinFont, 2, 0));
    tree->Create(WS_VISIBLE, RECT{0, 0, kWidth, kPageRows * rowHeight + 5}, host, 1);
    tree->RecalcLayout(TRUE);
    tree->UpdateWindow();
  });
  const HWND window = tree->GetSafeHwnd();
  if (tree->GetPageRows() != kPageRows) fprintf(stderr, "treebench: the tree shows %d rows a page\n", tree->GetPageRows());
  figures.expanded = Seconds([&] {
    tree->ExpandAll();
    tree->UpdateWindow();
  });
  figures.page = Seconds([&] {
                   for (int i = 0; i < kPages; ++i) Key(window, VK_NEXT);
                 }) / kPages;
  CCSuperScrollBar* bar = tree->GetVertBar();
  const std::vector<int> rows = JumpRows();
  figures.jump = Seconds([&] {
                   for (int row : rows) {
                     // The thumb stands where the user let it go; the bar
                     // has drawn it there while tracking.
                     bar->SetPos(row, FALSE, FALSE);
                     tree->SendMessage(CCWM_SCROLL_NOTIFY, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(bar));
                     tree->UpdateWindow();
                   }
                 }) / kJumps;
  figures.down = Seconds([&] {
                   for (int i = 0; i < kDowns; ++i) Key(window, VK_DOWN);
                 }) / kDowns;
  tree->DestroyWindow();
  return figures;
}

// A SysTreeView32 filled with the records; expanded, the parents are opened
// from the deepest up (opening them from the top takes Wine minutes, as
// every opening walks the rows shown below it).
HWND MakeCommonControl(HWND host, HFONT font, int rowHeight, bool expanded) {
  HWND tree = ::CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES |
                                                       TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                0, 0, kWidth, kPageRows * rowHeight, host, nullptr, ::GetModuleHandle(nullptr),
                                nullptr);
  ::SendMessage(tree, WM_SETFONT, WPARAM(font), FALSE);
  ::SendMessage(tree, TVM_SETITEMHEIGHT, rowHeight, 0);
  HTREEITEM ancestors[4] = {TVI_ROOT, nullptr, nullptr, nullptr};
  std::vector<HTREEITEM> parents[3];
  char text[32];
  for (int record = 1; record <= kRecords; ++record) {
    const Place place = PlaceOf(record);
    snprintf(text, sizeof text, "Record %d", record);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = place.level == 0 ? TVI_ROOT : ancestors[place.level];
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text;
    HTREEITEM item = HTREEITEM(::SendMessage(tree, TVM_INSERTITEMA, 0, LPARAM(&insert)));
    if (place.level < 3) {
      ancestors[place.level + 1] = item;
      parents[place.level].push_back(item);
    }
  }
  if (expanded) {
    ::SendMessage(tree, WM_SETREDRAW, FALSE, 0);
    for (int level = 2; level >= 0; --level)
      for (HTREEITEM item : parents[level]) ::SendMessage(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(item));
    ::SendMessage(tree, WM_SETREDRAW, TRUE, 0);
  }
  ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
  return tree;
}

Figures MeasureCommonControl(HWND host, HFONT font, int rowHeight) {
  Figures figures;
  HWND tree = nullptr;
  figures.open = Seconds([&] {
    tree = MakeCommonControl(host, font, rowHeight, false);
    ::UpdateWindow(tree);
  });
  const int shown = int(::SendMessage(tree, TVM_GETVISIBLECOUNT, 0, 0));
  if (shown != kPageRows) fprintf(stderr, "treebench: SysTreeView32 shows %d rows a page\n", shown);
  ::DestroyWindow(tree);
  tree = MakeCommonControl(host, font, rowHeight, true);
  figures.expanded = Seconds([&] {
    ::InvalidateRect(tree, nullptr, TRUE);
    ::UpdateWindow(tree);
  });
  figures.page = Seconds([&] {
                   for (int i = 0; i < kPages; ++i) Key(tree, VK_NEXT);
                 }) / kPages;
  const std::vector<int> rows = JumpRows();
  figures.jump = Seconds([&] {
                   for (int row : rows) {
                     ::SendMessage(tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row), 0);
                     ::UpdateWindow(tree);
                   }
                 }) / kJumps;
  figures.down = Seconds([&] {
                   for (int i = 0; i < kDowns; ++i) Key(tree, VK_DOWN);
                 }) / kDowns;
  ::DestroyWindow(tree);
  return figures;
}

}  // namespace

int main() {
  SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
  CSetupFontManager fonts("", "");
  fonts.OpenErabFiles();
  g_pFontManager = &fonts;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES};
  ::InitCommonControlsEx(&controls);

  CCFontInfo font;
  if (!fonts.AllocateFont(kLatinFont, &font, true, 2) || font.pFont == nullptr) {
    fprintf(stderr, "treebench: the row font cannot be had from %s\n", FONT_DATA_DIR);
    return 1;
  }
  // The tree view's row height, which the common control is given too.
  std::unique_ptr<CCTree> probe(new CCTree(nullptr, nullptr, nullptr, nullptr, kLatinFont, 2, 0));
  const int rowHeight = probe->GetRowHeight();
  probe.reset();
  // The whole of both windows on the screen, so that every row is painted.
  CWnd host;
  if (!host.CreateEx(0, AfxRegisterWndClass(0), "treebench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 20,
                     kPageRows * rowHeight + 20, nullptr, nullptr)) {
    fprintf(stderr, "treebench: no host window\n");
    return 1;
  }

  const Figures ours = MeasureTree(&host, rowHeight);
  const Figures theirs = MeasureCommonControl(host.GetSafeHwnd(), HFONT(font.pFont->GetSafeHandle()), rowHeight);
  host.DestroyWindow();

  printf("records %d, %d rows a page of %d pixels\n", kRecords, kPageRows, rowHeight);
  printf("%-34s %12s %14s %8s\n", "", "tree view", "SysTreeView32", "ratio");
  auto row = [](const char* what, double a, double b, const char* goal) {
    printf("%-34s %9.2f ms %11.2f ms %8.2f  %s\n", what, a * 1000, b * 1000, b > 0 ? a / b : 0.0, goal);
  };
  row("opening to the first painted page", ours.open, theirs.open, "goal: at most 0.1");
  row("first paint, every record open", ours.expanded, theirs.expanded, "");
  row("Page Down, a page", ours.page, theirs.page, "goal: at most 1.0");
  row("thumb jump", ours.jump, theirs.jump, "goal: at most 1.0");
  row("Down key, every record open", ours.down, theirs.down, "goal: at most 1.0");
  const bool met = ours.open <= theirs.open / 10 && ours.page <= theirs.page && ours.jump <= theirs.jump &&
                   ours.down <= theirs.down;
  printf("goals %s\n", met ? "met" : "NOT met");
  return 0;
}
