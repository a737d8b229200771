#include "tests/support/modalsteps.h"

#include <utility>

namespace {

std::vector<std::function<void()>> g_steps;
size_t g_next = 0;

void CALLBACK RunNextStep(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  if (g_next >= g_steps.size()) return;
  const std::function<void()> step = g_steps[g_next++];
  // Scheduled first: a step that opens a loop of its own still lets the
  // next one run.
  if (g_next < g_steps.size()) ::SetTimer(nullptr, 0, 50, RunNextStep);
  step();
}

}  // namespace

INT_PTR RunModalSteps(CDialog& dialog, std::vector<std::function<void()>> steps) {
  g_steps = std::move(steps);
  g_next = 0;
  if (!g_steps.empty()) ::SetTimer(nullptr, 0, 50, RunNextStep);
  const INT_PTR result = dialog.DoModal();
  g_steps.clear();
  g_next = 0;
  return result;
}
