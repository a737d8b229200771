#include "tests/support/dropdowndriver.h"

#include "lib/controls/ccedit.h"
#include "lib/controls/cchstdlg.h"
#include "tests/support/userinput.h"

namespace {
CDropDownDriver* g_driver = nullptr;
const UINT kPeriod = 40;
const int kSettleTicks = 3;
}  // namespace

CDropDownDriver::CDropDownDriver(CCEdit* edit, std::vector<WORD> keys) : m_edit(edit), m_keys(std::move(keys)) {
  g_driver = this;
  m_timer = ::SetTimer(nullptr, 0, kPeriod, &CDropDownDriver::Tick);
}

CDropDownDriver::~CDropDownDriver() {
  if (m_timer) ::KillTimer(nullptr, m_timer);
  g_driver = nullptr;
}

void CALLBACK CDropDownDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_driver) g_driver->Step();
}

void CDropDownDriver::Step() {
  CCHistDlg* dropDown = m_edit->GetDropDown();
  if (!dropDown || !dropDown->GetSafeHwnd() || !::IsWindowVisible(dropDown->GetSafeHwnd())) return;
  if (!m_sawDropDown) {
    // A list fills its rows from timers of its own once it shows: a look
    // waits a few ticks for them.
    if (++m_openTicks < kSettleTicks) return;
    m_sawDropDown = true;
    if (onOpen) onOpen(m_edit);
    return;
  }
  if (m_next < m_keys.size()) PressKey(m_keys[m_next++]);
}
