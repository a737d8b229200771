// The tree view beside Wine's SysTreeView32 over the same 100,000 records
// (100 top-level records, each with 9 children of 10 grandchildren of 10
// great-grandchildren), in windows of the same size, font and row height
// (36 rows a page), in one process under Wine. Run through bench/treebench.sh.
//
// Measured on each: opening to the first painted page (the common control
// is filled first; the tree view asks its source as it paints), the first
// paint with every record open (the median of several runs, the two taking
// turns so that both meet the same load on the machine: the tree view is
// closed again, untimed, before each, so that each counts and measures every
// row anew; the common control is repainted), Page Down a page, a jump of the vertical
// thumb and a Down key, each with the paint it causes. A thumb jump of the
// tree view starts from its bar's notification, the thumb already drawn by
// the bar's own tracking; the control's includes updating its built-in bar. The goals, as
// ratios of one run: opening at least 10 times faster than the control;
// the first paint with every record open, paging, jumps and Down keys no
// slower (ratio at most 1.0). Then a record with a million children opened
// with Enter, with the product's fonts and with no font manager: under a
// second each.
//
// Then the genealogy view on a chart of 3,280 people (threes of eight
// generations, all open, 140,042 pixels wide at node width 64, labels in the
// same font): a click on a node and each of Left, Up and Down, each to the
// end of its repaint, 41 times. The goal is to answer within the fastest key
// repeat the system offers (keyboard speed 31, about 33 ms), so each median
// is printed as its ratio to 33 ms (at most 1.0).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccsprscr.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/trees/ccgenea.h"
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
const int kExpandRuns = 7;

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

// What both benchmarks' sources answer alike: a label of a format and the
// record's number, and nothing for the application's own operations.
class CNumberedSource : public CCTreeSource {
 public:
  explicit CNumberedSource(const char* labelFormat) : m_pszFormat(labelFormat) {}
  int UserOp1(int value) override { return value; }
  int UserOp2() override { return 0; }
  char* GetHint(int record, short value, int language, int flag) override {
    return GetText(record, value, language, flag);
  }
  int GetIconFrame(short, int, int state) override { return state; }
  int GetData(int record) override { return record; }
  int GetCurrent() override { return 1; }
  char* GetText(int record, short, int, int) override {
    snprintf(m_text, sizeof m_text, m_pszFormat, record);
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
  const char* m_pszFormat;
  char m_text[32] = {};
};

// The records computed, not stored, as an application's source may be.
class CShapeSource : public CNumberedSource {
 public:
  CShapeSource() : CNumberedSource("Record %d") {}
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
};

using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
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

// The tree view opened to its first painted page, timed.
std::unique_ptr<CCTree> OpenTree(CWnd* host, CCTreeSource* source, int rowHeight, Figures* figures) {
  std::unique_ptr<CCTree> tree;
  figures->open = Seconds([&] {
    tree.reset(new CCTree(source, nullptr, nullptr, nullptr, kLatinFont, 2, 0));
    tree->Create(WS_VISIBLE, RECT{0, 0, kWidth, kPageRows * rowHeight + 5}, host, 1);
    tree->RecalcLayout(TRUE);
    tree->UpdateWindow();
  });
  if (tree->GetPageRows() != kPageRows) fprintf(stderr, "treebench: the tree shows %d rows a page\n", tree->GetPageRows());
  return tree;
}

// The first paint with every record open, on each side in turn.
void MeasureExpanded(CCTree* tree, HWND control, Figures* ours, Figures* theirs) {
  std::vector<double> oursTimes, theirsTimes;
  for (int run = 0; run < kExpandRuns; ++run) {
    tree->CollapseAll();
    tree->UpdateWindow();
    oursTimes.push_back(Seconds([&] {
      tree->ExpandAll();
      tree->UpdateWindow();
    }));
    theirsTimes.push_back(Seconds([&] {
      ::InvalidateRect(control, nullptr, TRUE);
      ::UpdateWindow(control);
    }));
  }
  ours->expanded = Median(oursTimes);
  theirs->expanded = Median(theirsTimes);
}

// Page Down, thumb jumps and Down keys on the tree view, every record open.
void MeasureTreeMoves(CCTree* tree, Figures* figures) {
  const HWND window = tree->GetSafeHwnd();
  figures->page = Seconds([&] {
                    for (int i = 0; i < kPages; ++i) Key(window, VK_NEXT);
                  }) / kPages;
  CCSuperScrollBar* bar = tree->GetVertBar();
  const std::vector<int> rows = JumpRows();
  figures->jump = Seconds([&] {
                    for (int row : rows) {
                      // The thumb stands where the user let it go; the bar
                      // has drawn it there while tracking.
                      bar->SetPos(row, FALSE, FALSE);
                      tree->SendMessage(CCWM_SCROLL_NOTIFY, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(bar));
                      tree->UpdateWindow();
                    }
                  }) / kJumps;
  figures->down = Seconds([&] {
                    for (int i = 0; i < kDowns; ++i) Key(window, VK_DOWN);
                  }) / kDowns;
}

// A SysTreeView32 filled with the records; expanded, the parents are opened
// from the deepest up (opening them from the top takes Wine minutes, as
// every opening walks the rows shown below it).
// It stands beside the tree view.
const int kControlLeft = kWidth + 10;

HWND MakeCommonControl(HWND host, HFONT font, int rowHeight, bool expanded) {
  HWND tree = ::CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES |
                                                       TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                kControlLeft, 0, kWidth, kPageRows * rowHeight, host, nullptr,
                                ::GetModuleHandle(nullptr), nullptr);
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

// The common control filled and painted, timed; answers it filled again
// with every record open.
HWND OpenCommonControl(HWND host, HFONT font, int rowHeight, Figures* figures) {
  HWND tree = nullptr;
  figures->open = Seconds([&] {
    tree = MakeCommonControl(host, font, rowHeight, false);
    ::UpdateWindow(tree);
  });
  const int shown = int(::SendMessage(tree, TVM_GETVISIBLECOUNT, 0, 0));
  if (shown != kPageRows) fprintf(stderr, "treebench: SysTreeView32 shows %d rows a page\n", shown);
  ::DestroyWindow(tree);
  tree = MakeCommonControl(host, font, rowHeight, true);
  ::UpdateWindow(tree);
  return tree;
}

void MeasureCommonControlMoves(HWND tree, Figures* figures) {
  figures->page = Seconds([&] {
                    for (int i = 0; i < kPages; ++i) Key(tree, VK_NEXT);
                  }) / kPages;
  const std::vector<int> rows = JumpRows();
  figures->jump = Seconds([&] {
                    for (int row : rows) {
                      ::SendMessage(tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row), 0);
                      ::UpdateWindow(tree);
                    }
                  }) / kJumps;
  figures->down = Seconds([&] {
                    for (int i = 0; i < kDowns; ++i) Key(tree, VK_DOWN);
                  }) / kDowns;
}

// One record with a million children, computed.
class CWideSource : public CNumberedSource {
 public:
  CWideSource() : CNumberedSource("child number %d") {}
  int GetCount() override { return kChildren + 1; }
  int GetNext(int record) override { return record >= 2 && record <= kChildren ? record + 1 : 0; }
  int GetPrev(int record) override { return record >= 2 && record <= kChildren + 1 ? record - 1 : 0; }
  int GetFirstChild(int record) override { return record == 1 ? 2 : 0; }
  static const int kChildren = 1000000;
};

// Enter on the record with a million children opens it: every child is
// counted and measured for the page's width, and the page is painted.
double MeasureWideOpen(CWnd* host, int rowHeight) {
  CWideSource source;
  std::unique_ptr<CCTree> tree(new CCTree(&source, nullptr, nullptr, nullptr, kLatinFont, 2, 0));
  tree->Create(WS_VISIBLE, RECT{0, 0, kWidth, kPageRows * rowHeight + 5}, host, 2);
  tree->UpdateWindow();
  const double seconds = Seconds([&] { Key(tree->GetSafeHwnd(), VK_RETURN); });
  if (tree->Rows().GetRowCount() != CWideSource::kChildren + 1)
    fprintf(stderr, "treebench: the wide record shows %d rows\n", tree->Rows().GetRowCount());
  tree->DestroyWindow();
  return seconds;
}

const double kKeyRepeatMs = 33.0;

// Threes of the given generations, in depth-first numbering.
class CThreesSource : public CNumberedSource {
 public:
  explicit CThreesSource(int generations) : CNumberedSource("person %d") { Add(0, generations); }
  int GetCount() override { return int(m_nodes.size()) - 1; }
  int GetNext(int record) override { return Valid(record) ? m_nodes[record].next : 0; }
  int GetPrev(int record) override { return Valid(record) ? m_nodes[record].prev : 0; }
  int GetFirstChild(int record) override { return Valid(record) ? m_nodes[record].child : 0; }

 private:
  struct Node {
    int next = 0, prev = 0, child = 0;
  };
  bool Valid(int record) const { return record >= 1 && record < int(m_nodes.size()); }
  int Add(int depth, int generations) {
    const int record = int(m_nodes.size());
    m_nodes.push_back(Node());
    if (depth + 1 < generations) {
      int last = 0;
      for (int i = 0; i < 3; ++i) {
        const int child = Add(depth + 1, generations);
        if (last == 0) {
          m_nodes[record].child = child;
          m_nodes[child].prev = record;
        } else {
          m_nodes[last].next = child;
          m_nodes[child].prev = last;
        }
        last = child;
      }
    }
    return record;
  }
  std::vector<Node> m_nodes = std::vector<Node>(1);
};

std::unique_ptr<CCImage> Square(int size) {
  CImageData data;
  data.Create(size, size, 24);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) data.SetPixelColor(x, y, RGBQUAD{0, 150, 200, 0});
  return std::unique_ptr<CCImage>(new CCImage(data));
}

void Pump() {
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessage(&message);
  }
}

// Prints the best and the median of several runs, in milliseconds, and
// the median's ratio to the key repeat; answers the median.
// After each run, undo (untimed) puts the view back where the next run can
// do the same.
double TimeMedian(const char* what, int runs, const std::function<void()>& operation, const std::function<void()>& undo) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    undo();
    Pump();
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  printf("%-34s %9.2f ms %9.2f ms %8.2f  goal: at most 1.0\n", what, times.front(), median, median / kKeyRepeatMs);
  return median;
}

// The genealogy view's answers on the chart of threes; true when every
// median is within the key repeat.
bool MeasureGenealogy() {
  CThreesSource source(8);
  std::unique_ptr<CCImage> icon = Square(12);
  CWnd host;
  if (!host.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                            static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))),
                     "genealogy", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 820, 520, nullptr, nullptr)) {
    fprintf(stderr, "treebench: no host window for the genealogy view\n");
    return false;
  }
  CCGenealogy view(&source, icon.get(), nullptr, nullptr, kLatinFont, 2);
  view.SetNodeWidth(64);
  view.Create(0, RECT{10, 10, 810, 510}, &host, 5);
  view.ExpandAll();
  view.UpdateWindow();
  Pump();
  printf("\ngenealogy view: people %d, nodes %d, chart %d by %d pixels, 41 runs each\n", source.GetCount(),
         view.Chart().GetNodeCount(), view.GetChartWidth(), view.GetChartHeight());
  printf("%-34s %12s %12s  %s\n", "", "best", "median", "median / 33 ms");
  // In the middle of the bottom row, so that every key moves.
  std::vector<int> bottom;
  for (int index = 1; index <= view.Chart().GetNodeCount(); ++index)
    if (view.Chart().GetNode(index).nDepth == view.Chart().GetDeepest()) bottom.push_back(index);
  view.SelectRecord(view.Chart().GetNode(bottom[bottom.size() / 2]).nRecord);
  view.UpdateWindow();
  const int runs = 41;
  auto key = [&](UINT code) {
    view.SendMessage(WM_KEYDOWN, code, 0);
    view.UpdateWindow();
  };
  double slowest = 0;
  slowest = std::max(slowest, TimeMedian("click on the node to the left", runs, [&] {
    // The neighbour on the left of the current node, as a user clicks it.
    const CCRect icon = view.GetIconRect(view.Chart().Neighbour(view.Rows().GetCurrentRow(), true));
    const LPARAM point = MAKELPARAM((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    view.SendMessage(WM_LBUTTONUP, 0, point);
    view.UpdateWindow();
  }, [&] { key(VK_RIGHT); }));
  slowest = std::max(slowest, TimeMedian("Left key", runs, [&] { key(VK_LEFT); }, [&] { key(VK_RIGHT); }));
  slowest = std::max(slowest, TimeMedian("Up key", runs, [&] { key(VK_UP); }, [&] { key(VK_DOWN); }));
  // Down needs a parent: its runs start one row up.
  key(VK_UP);
  slowest = std::max(slowest, TimeMedian("Down key", runs, [&] { key(VK_DOWN); }, [&] { key(VK_UP); }));
  view.DestroyWindow();
  host.DestroyWindow();
  return slowest <= kKeyRepeatMs;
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
  if (!host.CreateEx(0, AfxRegisterWndClass(0), "treebench", WS_POPUP | WS_VISIBLE, 0, 0,
                     kControlLeft + kWidth + 20,
                     kPageRows * rowHeight + 20, nullptr, nullptr)) {
    fprintf(stderr, "treebench: no host window\n");
    return 1;
  }

  Figures ours, theirs;
  {
    CShapeSource source;
    std::unique_ptr<CCTree> tree = OpenTree(&host, &source, rowHeight, &ours);
    HWND control = OpenCommonControl(host.GetSafeHwnd(), HFONT(font.pFont->GetSafeHandle()), rowHeight, &theirs);
    MeasureExpanded(tree.get(), control, &ours, &theirs);
    MeasureTreeMoves(tree.get(), &ours);
    tree->DestroyWindow();
    MeasureCommonControlMoves(control, &theirs);
    ::DestroyWindow(control);
  }
  const double wideWithFonts = MeasureWideOpen(&host, rowHeight);
  // Without a font manager the rows are drawn and measured in the system
  // font.
  g_pFontManager = nullptr;
  const double wideWithout = MeasureWideOpen(&host, rowHeight);
  g_pFontManager = &fonts;
  host.DestroyWindow();

  printf("records %d, %d rows a page of %d pixels\n", kRecords, kPageRows, rowHeight);
  printf("%-34s %12s %14s %8s\n", "", "tree view", "SysTreeView32", "ratio");
  auto row = [](const char* what, double a, double b, const char* goal) {
    printf("%-34s %9.2f ms %11.2f ms %8.2f  %s\n", what, a * 1000, b * 1000, b > 0 ? a / b : 0.0, goal);
  };
  row("opening to the first painted page", ours.open, theirs.open, "goal: at most 0.1");
  row("first paint, every record open *", ours.expanded, theirs.expanded, "goal: at most 1.0");
  row("Page Down, a page", ours.page, theirs.page, "goal: at most 1.0");
  row("thumb jump", ours.jump, theirs.jump, "goal: at most 1.0");
  row("Down key, every record open", ours.down, theirs.down, "goal: at most 1.0");
  const bool met = ours.open <= theirs.open / 10 && ours.expanded <= theirs.expanded && ours.page <= theirs.page &&
                   ours.jump <= theirs.jump && ours.down <= theirs.down && wideWithFonts < 1.0 && wideWithout < 1.0;
  printf("goals %s\n", met ? "met" : "NOT met");
  printf("* the median of %d runs\n", kExpandRuns);
  printf("\na record with %d children, opened with Enter to its painted page:\n", CWideSource::kChildren);
  printf("%-34s %9.2f ms  goal: under 1000 ms\n", "with the product's fonts", wideWithFonts * 1000);
  printf("%-34s %9.2f ms  goal: under 1000 ms\n", "without a font manager", wideWithout * 1000);

  const bool genealogyMet = MeasureGenealogy();
  printf("genealogy goals %s\n", genealogyMet ? "met" : "NOT met");
  return 0;
}
