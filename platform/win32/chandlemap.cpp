#include "platform/win32/chandlemap.h"

namespace {

// Objects destroyed during process exit (a global dialog, the application)
// may ask for the map after the thread's storage has been torn down. The flag
// is trivially destructible, so reading it stays valid while the thread runs.
thread_local bool t_mapGone = false;

struct ThreadMapHolder {
  CHandleMap map;
  ~ThreadMapHolder() { t_mapGone = true; }
};

thread_local ThreadMapHolder t_holder;

}  // namespace

CHandleMap* CHandleMap::ForCurrentThread() {
  if (t_mapGone) return nullptr;
  return &t_holder.map;
}

CHandleMap::~CHandleMap() { DeleteTemporaries(); }

CWnd* CHandleMap::LookupPermanent(HWND hWnd) const {
  auto found = m_permanent.find(hWnd);
  return found != m_permanent.end() ? found->second : nullptr;
}

void CHandleMap::SetPermanent(HWND hWnd, CWnd* wnd) { m_permanent[hWnd] = wnd; }

void CHandleMap::RemovePermanent(HWND hWnd) { m_permanent.erase(hWnd); }

void* CHandleMap::LookupTemporary(const std::type_info& type, const void* handle) const {
  auto found = m_temporary.find(TemporaryKey(std::type_index(type), handle));
  return found != m_temporary.end() ? found->second.object : nullptr;
}

void CHandleMap::AddTemporary(const std::type_info& type, const void* handle, void* object, DestroyFunction destroy) {
  m_temporary[TemporaryKey(std::type_index(type), handle)] = TemporaryEntry{object, destroy};
}

void CHandleMap::DeleteTemporaries() {
  // Taken out first: a wrapper's destructor must find a consistent map.
  std::map<TemporaryKey, TemporaryEntry> doomed;
  doomed.swap(m_temporary);
  for (auto& entry : doomed) entry.second.destroy(entry.second.object);
}

void AfxDeleteTemporaryObjects() {
  if (CHandleMap* map = CHandleMap::ForCurrentThread()) map->DeleteTemporaries();
}
