// The base of the GDI object classes. An object owns the handle it created or
// was given with Attach and deletes it when it goes, unless it was detached.
// FromHandle gives a temporary wrapper that never owns its handle (see
// CHandleMap): what a SelectObject call hands back is such a wrapper.
#pragma once

#include "platform/portable/wintypes.h"
#include "platform/win32/chandlemap.h"

class CGdiObject {
 public:
  HGDIOBJ m_hObject;

  CGdiObject() : m_hObject(nullptr) {}
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const;

  static CGdiObject* FromHandle(HGDIOBJ hObject);
  static void DeleteTempMap();
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();

  int GetObject(int nCount, LPVOID lpObject) const;
  UINT GetObjectType() const;
  // A stock object is never deleted by Windows, so owning one is harmless.
  BOOL CreateStockObject(int nIndex);
  BOOL UnrealizeObject();

 protected:
  // Takes ownership of a freshly created handle; a null one is reported as
  // the failure of what, and leaves the object empty.
  BOOL TakeCreated(HGDIOBJ hObject, const char* what);

  // Temporary wrappers of the GDI classes: T::FromHandle uses this.
  template <class T>
  struct TemporaryTraits {
    typedef T Object;
    typedef HGDIOBJ Handle;
    static void Bind(T& object, HGDIOBJ hObject) { object.m_hObject = hObject; }
    static void Unbind(T& object) { object.m_hObject = nullptr; }
  };
  template <class T>
  static T* TemporaryFor(HGDIOBJ hObject) {
    if (hObject == nullptr) return nullptr;
    CHandleMap* map = CHandleMap::ForCurrentThread();
    return map != nullptr ? map->Temporary<TemporaryTraits<T>>(hObject) : nullptr;
  }
};
