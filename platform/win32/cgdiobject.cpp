/*
 * Keeps at most one GDI handle per object and deletes it on destruction. Handles come in through
 * Attach or TakeCreated, both of which refuse to replace one already held, and leave through
 * Detach or DeleteObject. An empty object answers the queries with 0 or null without calling GDI.
 */
#include "platform/win32/cgdiobject.h"

#include "platform/portable/diag.h"

CGdiObject::~CGdiObject() { DeleteObject(); }

// Callable through a null pointer, which gives null. The attribute stops the compiler from
// assuming that this is non-null and dropping the test.
__attribute__((optimize("no-delete-null-pointer-checks"))) HGDIOBJ CGdiObject::GetSafeHandle() const {
  const CGdiObject* self = this;
  return self == nullptr ? nullptr : m_hObject;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return TemporaryFor<CGdiObject>(hObject); }

void CGdiObject::DeleteTempMap() { AfxDeleteTemporaryObjects(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (hObject == nullptr) return FALSE;
  if (m_hObject != nullptr) {
    REPORT_ERROR("CGdiObject::Attach: the object already owns handle %p", m_hObject);
    return FALSE;
  }
  m_hObject = hObject;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  m_hObject = nullptr;
  return hObject;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detach clears the member first, so the object is empty even if GDI refuses the deletion, and
  // the destructor won't try again.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
  if (m_hObject == nullptr || lpObject == nullptr || nCount <= 0) return 0;
  return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const { return m_hObject != nullptr ? (UINT)::GetObjectType(m_hObject) : 0; }

BOOL CGdiObject::CreateStockObject(int nIndex) { return TakeCreated(::GetStockObject(nIndex), "stock object"); }

BOOL CGdiObject::UnrealizeObject() { return m_hObject != nullptr && ::UnrealizeObject(m_hObject); }

BOOL CGdiObject::TakeCreated(HGDIOBJ hObject, const char* what) {
  if (m_hObject != nullptr) {
    REPORT_ERROR("GDI: cannot create a %s: the object already owns handle %p", what, m_hObject);
    // The caller has already created the handle and keeps no copy, so it would leak if not deleted
    // here.
    if (hObject != nullptr) ::DeleteObject(hObject);
    return FALSE;
  }
  if (hObject == nullptr) {
    REPORT_ERROR("GDI: %s not created (error %lu)", what, ::GetLastError());
    return FALSE;
  }
  m_hObject = hObject;
  return TRUE;
}
