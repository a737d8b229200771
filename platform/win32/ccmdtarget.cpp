#include "platform/win32/ccmdtarget.h"

namespace {

bool EntryMatches(const AFX_MSGMAP_ENTRY& entry, UINT lookupMessage, UINT code, UINT id) {
  if (entry.pnRegisteredMessage != nullptr) {
    // A registration that failed leaves 0, which must match nothing.
    const UINT registered = *entry.pnRegisteredMessage;
    return registered != 0 && registered == lookupMessage;
  }
  return entry.nMessage == lookupMessage && entry.nCode == code && id >= entry.nID && id <= entry.nLastID;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchMappedMessage(UINT lookupMessage, UINT code, UINT id, UINT message, WPARAM wParam,
                                       LPARAM lParam, LRESULT* result) {
  LRESULT ignored = 0;
  if (result == nullptr) result = &ignored;
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnHandler != nullptr; ++entry) {
      if (!EntryMatches(*entry, lookupMessage, code, id)) continue;
      // The first match decides, as in the class library: an _EX handler that
      // declines passes the message on to the caller (the parent), not to
      // entries further down the chain. After the call this object may be
      // gone (a handler that destroyed the window of a "delete this" class).
      *result = 0;
      return entry->pfnHandler(this, message, wParam, lParam, result);
    }
  }
  return FALSE;
}
