#include "lib/controls/ccinform.h"

#include <climits>

#include "platform/gui.h"
#include "platform/portable/diag.h"

int CCInformList::Append(void* target, WORD flags) {
  if (m_count == SHRT_MAX) {
    REPORT_ERROR("listener list: full");
    return 0;
  }
  m_entries.SetAtGrow(m_count, CCInformData{target, flags});
  ++m_count;
  return 1;
}

void CCInformList::Send(UINT message, WORD event, LPARAM lParam, bool testMask, bool liveOnly) const {
  for (short i = 0; i < m_count; ++i) {
    const CCInformData& entry = m_entries.GetAt(i);
    if (testMask && (entry.flags & event) == 0) continue;
    CWnd* window = entry.IsItem() ? (entry.Item() ? entry.Item()->GetInformWnd() : nullptr) : entry.Window();
    HWND handle = window ? window->GetSafeHwnd() : nullptr;
    if (!handle) continue;
    if (liveOnly && !::IsWindow(handle)) continue;
    ::SendMessageA(handle, message, WPARAM(event), lParam);
  }
}
