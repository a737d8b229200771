// Times the genealogy view's answer to a click and to the arrow keys on a
// chart of 3,280 people (threes of eight generations, all open, 140,042
// pixels wide at node width 64): each operation runs to the end of its
// repaint. The goal is to answer within the fastest key repeat the system
// offers (keyboard speed 31, about 33 ms), so every figure is printed with
// its ratio to 33 ms. Run through bench/genbench.sh under Wine.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lib/controls/ccimage.h"
#include "lib/trees/ccgenea.h"
#include "lib/trees/cctreesrc.h"

namespace {
const double kKeyRepeatMs = 33.0;

// Threes of the given generations, in depth-first numbering.
class CThreesSource : public CCTreeSource {
 public:
  explicit CThreesSource(int generations) { Add(0, 0, generations); }
  int UserOp1(int value) override { return value; }
  int UserOp2() override { return 0; }
  int GetCount() override { return int(m_nodes.size()) - 1; }
  int GetNext(int record) override { return Valid(record) ? m_nodes[record].next : 0; }
  int GetPrev(int record) override { return Valid(record) ? m_nodes[record].prev : 0; }
  int GetFirstChild(int record) override { return Valid(record) ? m_nodes[record].child : 0; }
  char* GetHint(int record, short value, int language, int flag) override {
    return GetText(record, value, language, flag);
  }
  int GetIconFrame(short, int, int state) override { return state; }
  int GetData(int record) override { return record; }
  int GetCurrent() override { return 1; }
  char* GetText(int record, short, int, int) override {
    snprintf(m_text, sizeof m_text, "person %d", record);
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
  struct Node {
    int next = 0, prev = 0, child = 0;
  };
  bool Valid(int record) const { return record >= 1 && record < int(m_nodes.size()); }
  int Add(int parent, int depth, int generations) {
    const int record = int(m_nodes.size());
    m_nodes.push_back(Node());
    if (depth + 1 < generations) {
      int last = 0;
      for (int i = 0; i < 3; ++i) {
        const int child = Add(record, depth + 1, generations);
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
    (void)parent;
    return record;
  }
  std::vector<Node> m_nodes = std::vector<Node>(1);
  char m_text[32] = {};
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

// The best and the median of several runs, in milliseconds.
// After each run, undo (untimed) puts the view back where the next run can
// do the same.
void Time(const char* what, int runs, const std::function<void()>& operation, const std::function<void()>& undo) {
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
  printf("%-6s best %7.2f ms  median %7.2f ms  ratio to %.0f ms %.2f\n", what, times.front(), median, kKeyRepeatMs,
         median / kKeyRepeatMs);
}
}  // namespace

int main() {
  CThreesSource source(8);
  std::unique_ptr<CCImage> icon = Square(12);
  LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                            static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  CWnd host;
  host.CreateEx(0, windowClass, "genbench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 820, 520, nullptr,
                nullptr);
  CCGenealogy view(&source, icon.get(), nullptr, nullptr, -1, 2);
  view.SetNodeWidth(64);
  view.Create(0, RECT{10, 10, 810, 510}, &host, 5);
  view.ExpandAll();
  view.UpdateWindow();
  Pump();
  printf("people %d, nodes %d, chart %d by %d pixels\n", source.GetCount(), view.Chart().GetNodeCount(),
         view.GetChartWidth(), view.GetChartHeight());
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
  const std::function<void()> nothing = [] {};
  Time("click", runs, [&] {
    // The neighbour on the left of the current node, as a user clicks it.
    const CCRect icon = view.GetIconRect(view.Chart().Neighbour(view.Rows().GetCurrentRow(), true));
    const LPARAM point = MAKELPARAM((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    view.SendMessage(WM_LBUTTONUP, 0, point);
    view.UpdateWindow();
  }, [&] { key(VK_RIGHT); });
  Time("left", runs, [&] { key(VK_LEFT); }, [&] { key(VK_RIGHT); });
  Time("up", runs, [&] { key(VK_UP); }, [&] { key(VK_DOWN); });
  // Down needs a parent: its runs start one row up.
  key(VK_UP);
  Time("down", runs, [&] { key(VK_DOWN); }, [&] { key(VK_UP); });
  view.DestroyWindow();
  host.DestroyWindow();
  return 0;
}
