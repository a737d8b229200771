// How soon the setup wizard shows its first page, and how much memory it
// takes, beside a peer installer with the same languages and pages (NSIS
// Modern UI 2, peer.nsi). Whole processes, started alternately in one run:
// the time runs from just before the process is created until the screen
// shows the first page's picture; the memory is the process's peak until the
// page has settled. Run by run.sh, not by the tests.
//
// usage: wizard_bench SETUP_EXE MAIN_SKIN PEER_EXE [RUNS]
// MAIN_SKIN is the English main skin (Er00324.cdf) the wizard's welcome page
// is cut from; the peer's welcome bitmap is one colour, kPeerMark.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/launch/childprocess.h"

namespace {

const COLORREF kPeerMark = RGB(12, 200, 34);
// The welcome page picture's corner in the main skin, and the page's corner
// in the 800 by 600 wizard area (data/skin/pictures.tsv, spWelcomePage).
const POINT kWelcomeInSkin = {1, 2081};
const POINT kPageInWizard = {153, 161};
// Points of the page, and of the peer's bitmap, that tell the page is up.
const POINT kWizardProbes[] = {{40, 40}, {150, 62}, {300, 200}, {200, 280}};
const POINT kPeerProbes[] = {{20, 20}, {80, 150}, {150, 300}};
const DWORD kPageTimeoutMs = 30000;

struct Probe {
  POINT point;  // on the screen, or in the window's client area
  COLORREF colour;
};

struct RunResult {
  bool ok = false;
  double firstPageMs = 0;
  SIZE_T peakWorkingSet = 0;
  SIZE_T peakPrivate = 0;
};

// Wine answers the peak working set as the system keeps it (shared library
// pages included), but the private bytes only as they are now: their peak
// is the largest value seen while the program starts.
void SampleMemory(HANDLE process, RunResult& result) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (!::GetProcessMemoryInfo(process, &counters, sizeof counters)) return;
  result.peakWorkingSet = std::max(result.peakWorkingSet, counters.PeakWorkingSetSize);
  result.peakPrivate = std::max(result.peakPrivate, std::max(counters.PagefileUsage, counters.PeakPagefileUsage));
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  static LARGE_INTEGER frequency = {};
  if (!frequency.QuadPart) ::QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// The probes of the wizard's welcome page: the skin's colours where the page
// stands on this screen.
std::vector<Probe> WizardProbes(const char* mainSkin) {
  std::vector<Probe> probes;
  HBITMAP skin = static_cast<HBITMAP>(::LoadImageA(nullptr, mainSkin, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!skin) return probes;
  HDC memory = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(memory, skin);
  const int left = (::GetSystemMetrics(SM_CXSCREEN) - 800) / 2 + kPageInWizard.x;
  const int top = (::GetSystemMetrics(SM_CYSCREEN) - 600) / 2 + kPageInWizard.y;
  for (const POINT& p : kWizardProbes)
    probes.push_back({{left + p.x, top + p.y}, ::GetPixel(memory, kWelcomeInSkin.x + p.x, kWelcomeInSkin.y + p.y)});
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(skin);
  return probes;
}

struct WindowSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindShownDialog(HWND window, LPARAM lParam) {
  WindowSearch* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  char className[16] = "";
  ::GetClassNameA(window, className, sizeof className);
  if (owner == search->processId && ::IsWindowVisible(window) && std::string(className) == "#32770") {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND ShownDialogOf(DWORD processId) {
  WindowSearch search = {processId, nullptr};
  ::EnumWindows(FindShownDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool ProbesShown(HDC screen, const std::vector<Probe>& probes, POINT origin) {
  for (const Probe& probe : probes)
    if (::GetPixel(screen, origin.x + probe.point.x, origin.y + probe.point.y) != probe.colour) return false;
  return true;
}

// Starts the program and waits for its first page: screenProbes are fixed on
// the screen; windowProbes lie in the client area of the program's window.
RunResult Measure(const std::string& commandLine, const std::vector<Probe>& screenProbes,
                  const std::vector<Probe>& windowProbes) {
  RunResult result;
  HDC screen = ::GetDC(nullptr);
  LARGE_INTEGER start, now;
  ::QueryPerformanceCounter(&start);
  PROCESS_INFORMATION process;
  DWORD error = 0;
  if (!StartWithCommandLine(commandLine, &process, &error)) {
    std::fprintf(stderr, "cannot start %s (error %lu)\n", commandLine.c_str(), (unsigned long)error);
    ::ReleaseDC(nullptr, screen);
    return result;
  }
  HWND window = nullptr;
  for (;;) {
    ::QueryPerformanceCounter(&now);
    if (Milliseconds(start, now) > kPageTimeoutMs) break;
    SampleMemory(process.hProcess, result);
    if (!windowProbes.empty()) {
      window = window ? window : ShownDialogOf(process.dwProcessId);
      POINT origin = {0, 0};
      if (window && ::ClientToScreen(window, &origin) && ProbesShown(screen, windowProbes, origin)) {
        result.ok = true;
        break;
      }
    } else if (ProbesShown(screen, screenProbes, POINT{0, 0})) {
      result.ok = true;
      break;
    }
    ::Sleep(1);
  }
  result.firstPageMs = Milliseconds(start, now);
  ::ReleaseDC(nullptr, screen);

  // Let the page settle while the memory is watched, then close the program
  // as a user would close its window.
  for (int i = 0; i < 30; ++i) {
    SampleMemory(process.hProcess, result);
    ::Sleep(10);
  }
  if (!window) window = ShownDialogOf(process.dwProcessId);
  if (window) ::PostMessageA(window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.hProcess, 1);
    ::WaitForSingleObject(process.hProcess, INFINITE);
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return result;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Megabytes(SIZE_T bytes) { return double(bytes) / (1024.0 * 1024.0); }

struct Series {
  const char* name;
  std::vector<double> ms, workingSet, privateBytes;
  void Add(const RunResult& run) {
    ms.push_back(run.firstPageMs);
    workingSet.push_back(Megabytes(run.peakWorkingSet));
    privateBytes.push_back(Megabytes(run.peakPrivate));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: wizard_bench SETUP_EXE MAIN_SKIN PEER_EXE [RUNS]\n");
    return 2;
  }
  const std::string wizardLine = std::string("\"") + argv[1] + "\" 2, 1";
  const std::string peerLine = std::string("\"") + argv[3] + "\"";
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 9;
  const std::vector<Probe> wizardProbes = WizardProbes(argv[2]);
  if (wizardProbes.empty()) {
    std::fprintf(stderr, "cannot read the main skin %s\n", argv[2]);
    return 2;
  }
  std::vector<Probe> peerProbes;
  for (const POINT& p : kPeerProbes) peerProbes.push_back({p, kPeerMark});

  // A window of the driver's own keeps Wine's desktop process up for the
  // whole run; without one every program would wait for it to start anew.
  HWND keeper = ::CreateWindowExA(0, "STATIC", "wizard_bench", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
  // One run of each first, so that both find the server, the fonts and the
  // files warm; it is not counted.
  Measure(wizardLine, wizardProbes, {});
  Measure(peerLine, {}, peerProbes);

  Series wizard = {"setup wizard"}, peer = {"NSIS MUI2 peer"};
  for (int i = 0; i < runs; ++i) {
    const RunResult ours = Measure(wizardLine, wizardProbes, {});
    const RunResult theirs = Measure(peerLine, {}, peerProbes);
    if (!ours.ok || !theirs.ok) {
      std::fprintf(stderr, "run %d: a first page did not show (wizard %s, peer %s)\n", i + 1,
                   ours.ok ? "ok" : "missing", theirs.ok ? "ok" : "missing");
      return 1;
    }
    wizard.Add(ours);
    peer.Add(theirs);
    std::printf("run %d: wizard %.1f ms, %.1f MB peak working set, %.1f MB peak private; "
                "peer %.1f ms, %.1f MB, %.1f MB\n",
                i + 1, ours.firstPageMs, Megabytes(ours.peakWorkingSet), Megabytes(ours.peakPrivate),
                theirs.firstPageMs, Megabytes(theirs.peakWorkingSet), Megabytes(theirs.peakPrivate));
  }
  std::printf("\nmedians of %d runs          first page   peak working set   peak private\n", runs);
  for (const Series* s : {&wizard, &peer})
    std::printf("  %-24s %8.1f ms %13.1f MB %13.1f MB\n", s->name, Median(s->ms), Median(s->workingSet),
                Median(s->privateBytes));
  std::printf("\nfirst-page ratio wizard / peer: %.2f (goal: at most 1.00)\n", Median(wizard.ms) / Median(peer.ms));
  std::printf("wizard's peak private memory: %.1f MB (goal: under 20 MB)\n", Median(wizard.privateBytes));
  std::fflush(stdout);
  if (keeper) ::DestroyWindow(keeper);
  return 0;
}
