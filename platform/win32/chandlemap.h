// The objects of one thread that stand for Windows handles.
//
// Permanent entries map a window handle to the CWnd that owns it, from the
// moment the window is attached (during its creation, or by Attach/Subclass)
// until WM_NCDESTROY. FromHandle serves them first.
//
// Temporary objects are thin wrappers that FromHandle makes for handles that
// no object of ours owns (a foreign window, the device context of a paint
// message, the pen a SelectObject call replaced). A wrapper never owns its
// handle. There is one wrapper per handle and type, so the same foreign handle
// gives the same pointer while it lives, and the number of wrappers is bounded
// by the number of distinct handles seen. They are deleted only when nobody can
// still hold one: when the application's message loop is idle (CWinApp::OnIdle)
// and when the thread ends; never inside a message handler or a modal loop,
// where a caller further up the stack may still use one.
#pragma once

#include <map>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/portable/wintypes.h"

class CWnd;

class CHandleMap {
 public:
  // The map of the calling thread; null once the thread's map has been torn
  // down (objects destroyed at process exit may still ask).
  static CHandleMap* ForCurrentThread();

  CWnd* LookupPermanent(HWND hWnd) const;
  void SetPermanent(HWND hWnd, CWnd* wnd);
  void RemovePermanent(HWND hWnd);
  size_t PermanentCount() const { return m_permanent.size(); }

  // A Traits class names the wrapper type (Object), its handle type (Handle)
  // and how a handle is put into (Bind) and taken out of (Unbind) a wrapper;
  // a wrapper is unbound before it is deleted, so its destructor never
  // releases the handle.
  template <class Traits>
  typename Traits::Object* Temporary(typename Traits::Handle handle) {
    typedef typename Traits::Object Object;
    if (void* found = LookupTemporary(typeid(Object), handle)) return static_cast<Object*>(found);
    Object* object = new Object();
    Traits::Bind(*object, handle);
    AddTemporary(typeid(Object), handle, object, [](void* doomed) {
      Object* wrapper = static_cast<Object*>(doomed);
      Traits::Unbind(*wrapper);
      delete wrapper;
    });
    return object;
  }

  void DeleteTemporaries();
  size_t TemporaryCount() const { return m_temporary.size(); }

  CHandleMap() = default;
  ~CHandleMap();
  CHandleMap(const CHandleMap&) = delete;
  CHandleMap& operator=(const CHandleMap&) = delete;

 private:
  typedef void (*DestroyFunction)(void* object);
  struct TemporaryEntry {
    void* object;
    DestroyFunction destroy;
  };
  typedef std::pair<std::type_index, const void*> TemporaryKey;

  void* LookupTemporary(const std::type_info& type, const void* handle) const;
  void AddTemporary(const std::type_info& type, const void* handle, void* object, DestroyFunction destroy);

  std::unordered_map<HWND, CWnd*> m_permanent;
  std::map<TemporaryKey, TemporaryEntry> m_temporary;
};

// Deletes the temporary wrappers of the calling thread (see CHandleMap).
void AfxDeleteTemporaryObjects();
