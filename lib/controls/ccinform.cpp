#include "lib/controls/ccinform.h"

#include <climits>

#include "platform/gui.h"
#include "platform/portable/diag.h"

int CCInformList::Add(CWnd* window, WORD flags) {
  if (!window) return 0;
  return Append(window, WORD(flags & ~CC_INFORM_ITEM), window->WatchLife());
}

int CCInformList::Add(CCInformTarget* item, WORD flags) {
  if (!item) return 0;
  return Append(item, WORD(flags | CC_INFORM_ITEM), item->WatchLife());
}

int CCInformList::Append(void* target, WORD flags, const CLifeWatch& life) {
  DropGone();
  if (m_count == SHRT_MAX) {
    REPORT_ERROR("listener list: full");
    return 0;
  }
  m_entries.SetAtGrow(m_count, CCInformData{target, flags, life});
  ++m_count;
  return 1;
}

void CCInformList::DropGone() {
  if (m_sending) return;
  short kept = 0;
  for (short i = 0; i < m_count; ++i) {
    const CCInformData entry = m_entries.GetAt(i);
    if (!entry.life.IsAlive()) continue;
    if (kept != i) m_entries.SetAt(kept, entry);
    ++kept;
  }
  for (short i = kept; i < m_count; ++i) m_entries.SetAt(i, CCInformData{nullptr, 0, CLifeWatch()});
  m_count = kept;
}

void CCInformList::Send(UINT message, WORD event, LPARAM lParam, bool testMask, bool liveOnly) {
  DropGone();
  ++m_sending;
  // The count is read again after every message: a listener may register
  // another while it hears one, and that one hears the rest of the walk.
  for (short i = 0; i < m_count; ++i) {
    // A copy: a registration during the message may move the array.
    const CCInformData entry = m_entries.GetAt(i);
    if (!entry.life.IsAlive()) continue;
    if (testMask && (entry.flags & event) == 0) continue;
    CWnd* window = entry.IsItem() ? entry.Item()->GetInformWnd() : entry.Window();
    HWND handle = window ? window->GetSafeHwnd() : nullptr;
    if (!handle) continue;
    if (liveOnly && !::IsWindow(handle)) continue;
    ::SendMessageA(handle, message, WPARAM(event), lParam);
  }
  --m_sending;
}
