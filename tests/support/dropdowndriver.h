// Drives an edit box's history drop-down while its modal loop runs: a
// thread timer waits for the drop-down's window to show and settle and then
// presses the keys it was given, one per tick, as a user would.
#pragma once

#include <windows.h>

#include <vector>

class CCEdit;

class CDropDownDriver {
 public:
  CDropDownDriver(CCEdit* edit, std::vector<WORD> keys);
  ~CDropDownDriver();
  CDropDownDriver(const CDropDownDriver&) = delete;
  CDropDownDriver& operator=(const CDropDownDriver&) = delete;

  // The drop-down was seen open.
  bool SawDropDown() const { return m_sawDropDown; }
  // A tick while the drop-down is open, for a look at it; runs before the
  // first key.
  void (*onOpen)(CCEdit* edit) = nullptr;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Step();

  CCEdit* m_edit;
  std::vector<WORD> m_keys;
  size_t m_next = 0;
  int m_openTicks = 0;
  bool m_sawDropDown = false;
  UINT_PTR m_timer = 0;
};
