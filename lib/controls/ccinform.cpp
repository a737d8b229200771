/*
 * Fills a sender's listener list and delivers messages to it: both Add overloads pair a target
 * with a watch on its life and pass the entry to Append, and Send later turns each entry into the
 * window handle that gets the message.
 */
#include "lib/controls/ccinform.h"

#include "platform/gui.h"
#include "platform/portable/diag.h"

int CCInformList::Add(CWnd* window, WORD flags) {
  if (!window) return 0;
  return Append(CCInformData{window, WORD(flags & ~CC_INFORM_ITEM), window->WatchLife()});
}

int CCInformList::Add(CCInformTarget* item, WORD flags) {
  if (!item) return 0;
  return Append(CCInformData{item, WORD(flags | CC_INFORM_ITEM), item->WatchLife()});
}

int CCInformList::Append(const CCInformData& entry) {
  if (!m_entries.Add(entry)) {
    REPORT_ERROR("listener list: full");
    return 0;
  }
  return 1;
}

bool CCInformList::Send(UINT message, WORD event, LPARAM lParam, bool testMask, bool liveOnly) {
  return m_entries.ForEach([&](const CCInformData& entry) {
    // Event 4 passes over an entry with flags 0x8003, as 0x8003 & 4 is 0.
    if (testMask && (entry.flags & event) == 0) return;
    CWnd* window = entry.IsItem() ? entry.Item()->GetInformWnd() : entry.Window();
    HWND handle = window ? window->GetSafeHwnd() : nullptr;
    if (!handle) return;
    if (liveOnly && !::IsWindow(handle)) return;
    ::SendMessageA(handle, message, WPARAM(event), lParam);
  });
}
