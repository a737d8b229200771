/*
 * Wraps the GDI bitmap calls. Each method that loads or creates a bitmap passes the resulting
 * handle, null included, to TakeCreated with a short description and returns its answer. The
 * methods that work on the bits or the dimension check for a bitmap first and give zero without
 * one.
 */
#include "platform/win32/cbitmap.h"

#include "platform/win32/cdc.h"
#include "platform/win32/cwinapp.h"

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return TemporaryFor<CBitmap>(hBitmap); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  return TakeCreated(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName), "bitmap from resources");
}

// The number travels inside the pointer argument, which the overload above hands on untouched.
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap) {
  // Without a module handle the system looks among its own predefined bitmaps.
  return TakeCreated(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap)), "system bitmap");
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  return TakeCreated(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits), "bitmap");
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) {
  // A missing description takes the same path as a failed creation.
  if (lpBitmap == nullptr) return TakeCreated(nullptr, "bitmap (no description given)");
  return TakeCreated(::CreateBitmapIndirect(lpBitmap), "bitmap");
}

// The colour format comes from what the context holds: a fresh memory context has a monochrome
// bitmap selected, and so yields a monochrome one.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  if (pDC == nullptr || pDC->m_hDC == nullptr) return TakeCreated(nullptr, "compatible bitmap (no device context)");
  return TakeCreated(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight), "compatible bitmap");
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) {
  return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
  if (m_hObject == nullptr || lpBits == nullptr) return 0;
  return (DWORD)::GetBitmapBits(static_cast<HBITMAP>(m_hObject), (LONG)dwCount, lpBits);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
  if (m_hObject == nullptr || lpBits == nullptr) return 0;
  return (DWORD)::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits);
}

// This is a size noted beside the bitmap in tenths of a millimetre; the pixels do not change.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight) {
  SIZE previous = {0, 0};
  if (m_hObject != nullptr) ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &previous);
  return CSize(previous);
}

CSize CBitmap::GetBitmapDimension() const {
  SIZE size = {0, 0};
  if (m_hObject != nullptr) ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
  return CSize(size);
}
