// The search box bound to a tree, timed per keystroke under Wine: a
// top-level record with 300 children, the box holding "top\" and the user
// typing the first letter of a child, so that every child matches and the
// drop-down lists them; then a second letter that leaves a third of them.
// The matches go into the box's history, a most-recently-used list kept in
// the profile (100 entries), emptied and refilled at each keystroke as the
// box keeps it.
//
// Each keystroke is timed from its key messages (down and up, as typing
// queues them; the character comes from the key-down) until the drop-down
// has painted. The goal: the
// slowest keystroke under the fastest key repeat (about 33 ms), so that a
// held key never piles up; printed as a ratio to 33 ms (goal at most 1).
// Run through bench/searchbench.sh.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/ccautocmp.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccsupedt.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/foundation/ccregclc.h"
#include "lib/trees/cceditree.h"
#include "lib/trees/cctree.h"
#include "lib/trees/cctreesrc.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "tests/support/winepath.h"

// The setup's font manager finds its data files through the command line.
CSetupArgs g_SetupArgs;

namespace {

const int kChildren = 300;
const int kKeystrokes = 40;
const double kKeyRepeatMs = 1000.0 / 30;  // SPI_GETKEYBOARDSPEED 31: about 30 a second
const short kFont = 1;

// Record 1 is "top", records 2.. its children "c000", "c001", ...; texts are
// stored turned round, as the tree keeps them.
class CChildrenSource : public CCTreeSource {
 public:
  int UserOp1(int value) override { return value; }
  int UserOp2() override { return 0; }
  int GetCount() override { return kChildren + 1; }
  int GetNext(int record) override { return record >= 2 && record <= kChildren ? record + 1 : 0; }
  int GetPrev(int record) override { return record >= 2 ? record - 1 : 0; }
  int GetFirstChild(int record) override { return record == 1 ? 2 : 0; }
  char* GetHint(int record, short value, int language, int flag) override {
    return GetText(record, value, language, flag);
  }
  int GetIconFrame(short, int, int state) override { return state; }
  int GetData(int record) override { return record; }
  int GetCurrent() override { return 1; }
  char* GetText(int record, short, int, int) override {
    if (record == 1)
      std::snprintf(m_text, sizeof m_text, "pot");
    else
      std::snprintf(m_text, sizeof m_text, "%03dc", Reversed(record - 2));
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
  static int Reversed(int n) { return (n % 10) * 100 + (n / 10 % 10) * 10 + n / 100; }
  char m_text[16];
};

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}

// One keystroke into the box's edit, timed until the drop-down has painted.
double Keystroke(CCEditTree& box, char letter) {
  HWND edit = box.GetEdit()->GetSafeHwnd();
  const auto start = std::chrono::steady_clock::now();
  // The character comes from the key-down, through the loop's translation,
  // before the key comes up.
  ::PostMessageA(edit, WM_KEYDOWN, WPARAM(::VkKeyScanA(letter) & 0xFF), 1);
  Pump();
  ::PostMessageA(edit, WM_KEYUP, WPARAM(::VkKeyScanA(letter) & 0xFF), 0xC0000001);
  Pump();
  if (CCAutoComplete* dropDown = box.GetDropDown()) {
    dropDown->UpdateWindow();
    if (CCListBox* list = box.GetDropDownList()) list->UpdateWindow();
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Figures {
  double median = 0, slowest = 0;
  int listed = 0;
};

Figures Measure(CCEditTree& box, const char* typed) {
  std::vector<double> times;
  int listed = 0;
  for (int i = 0; i < kKeystrokes; ++i) {
    // The drop-down stays open between keystrokes, as it does while the
    // user types; the first keystroke opens it.
    box.SetText("top\\");
    Pump();
    double total = 0;
    for (const char* letter = typed; *letter; ++letter) total = Keystroke(box, *letter);
    times.push_back(total);
    listed = box.GetCollection() ? box.GetCollection()->GetCount() : 0;
    if (!box.IsDropDownOpen()) {
      std::fprintf(stderr, "searchbench: the drop-down did not open for \"%s\" (the box holds \"%s\")\n", typed,
                   box.GetText());
      break;
    }
  }
  std::sort(times.begin(), times.end());
  Figures figures;
  if (!times.empty()) {
    figures.median = times[times.size() / 2];
    figures.slowest = times.back();
  }
  figures.listed = listed;
  return figures;
}

}  // namespace

int main() {
  CWinApp app("searchbench");
  app.m_pszProfileName = "searchbench.INI";
  SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
  CSetupFontManager fonts("", "");
  fonts.OpenErabFiles();
  g_pFontManager = &fonts;

  CWnd host;
  if (!host.CreateEx(0, AfxRegisterWndClass(0), "searchbench", WS_POPUP | WS_VISIBLE, 0, 0, 420, 420, nullptr,
                     nullptr)) {
    std::fprintf(stderr, "searchbench: no host window\n");
    return 1;
  }
  CChildrenSource source;
  std::unique_ptr<CCTree> tree(new CCTree(&source, nullptr, nullptr, nullptr, kFont, 0, 0));
  tree->Create(0, RECT{10, 40, 400, 400}, &host, 5);
  std::unique_ptr<CCRegCollect> history(new CCRegCollect("HistSearch", 100));
  // Latin letters typed as they are (input mode 0, text mode 0): the box's
  // work is the same for any letters.
  std::unique_ptr<CCEditTree> box(new CCEditTree(tree.get(), kFont, 100, 0, 0, 2, 0, 0));
  box->SetCollection(history.get());
  box->SetAutoDropDown(TRUE);
  if (!box->Create(0, RECT{10, 10, 400, 33}, &host, 6)) {
    std::fprintf(stderr, "searchbench: no search box\n");
    return 1;
  }
  box->GetEdit()->SetFocus();
  Pump();

  const Figures every = Measure(*box, "c");
  const Figures third = Measure(*box, "c1");
  std::printf("a record with %d children, history of %d entries in the profile\n", kChildren,
              history->GetCapacity());
  auto row = [](const char* what, const Figures& f) {
    std::printf("%-36s %4d listed  median %7.2f ms  slowest %7.2f ms  ratio %5.2f\n", what, f.listed, f.median,
                f.slowest, f.slowest / kKeyRepeatMs);
  };
  row("first letter: every child matches", every);
  row("second letter: a third of them", third);
  const bool met = every.slowest <= kKeyRepeatMs && third.slowest <= kKeyRepeatMs;
  std::printf("goal (slowest keystroke at most %.1f ms, ratio at most 1) %s\n", kKeyRepeatMs, met ? "met" : "NOT met");
  box.reset();
  history.reset();
  tree.reset();
  host.DestroyWindow();
  return 0;
}
