#include "tests/support/modalsteps.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// How long a dialog may stay open after its last step has returned.
const DWORD kGiveUpMs = 3000;

class CModalStepsDriver {
 public:
  CModalStepsDriver(CDialog& dialog, std::vector<std::function<void()>> steps)
      : m_dialog(dialog), m_steps(std::move(steps)) {}

  INT_PTR Run(const std::function<INT_PTR()>& open, UINT tickMs) {
    CModalStepsDriver* const outer = s_current;
    s_current = this;
    m_lastStepDone = ::GetTickCount();
    m_timer = ::SetTimer(nullptr, 0, tickMs, &CModalStepsDriver::OnTick);
    const INT_PTR result = open();
    // Killed here, not by a step: a step that ends the dialog early leaves
    // no tick behind for whatever the test runs next.
    ::KillTimer(nullptr, m_timer);
    s_current = outer;
    if (m_gaveUp) ADD_FAILURE() << "the dialog was still open " << kGiveUpMs << " ms after its last step";
    return result;
  }

 private:
  static void CALLBACK OnTick(HWND, UINT, UINT_PTR timer, DWORD) {
    if (s_current != nullptr && s_current->m_timer == timer) s_current->Tick();
  }

  void Tick() {
    const HWND shown = m_dialog.GetSafeHwnd();
    if (shown == nullptr || !::IsWindowVisible(shown)) return;
    if (m_next < m_steps.size()) {
      // Counted before the step runs: a tick inside a loop the step opens
      // runs the next step, not this one again.
      const std::function<void()>& step = m_steps[m_next++];
      ++m_running;
      step();
      --m_running;
      m_lastStepDone = ::GetTickCount();
      return;
    }
    if (m_running == 0 && !m_gaveUp && ::GetTickCount() - m_lastStepDone > kGiveUpMs) {
      m_gaveUp = true;
      m_dialog.EndDialog((int)kModalStepsGaveUp);
    }
  }

  static CModalStepsDriver* s_current;
  CDialog& m_dialog;
  std::vector<std::function<void()>> m_steps;
  UINT_PTR m_timer = 0;
  size_t m_next = 0;
  int m_running = 0;
  DWORD m_lastStepDone = 0;
  bool m_gaveUp = false;
};

CModalStepsDriver* CModalStepsDriver::s_current = nullptr;

}  // namespace

INT_PTR RunModalSteps(CDialog& dialog, std::vector<std::function<void()>> steps) {
  return RunModalSteps(dialog, [&dialog] { return dialog.DoModal(); }, std::move(steps));
}

INT_PTR RunModalSteps(CDialog& dialog, const std::function<INT_PTR()>& open,
                      std::vector<std::function<void()>> steps, UINT tickMs) {
  CModalStepsDriver driver(dialog, std::move(steps));
  return driver.Run(open, tickMs);
}
