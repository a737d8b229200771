/*
 * Wraps the common-control image list functions around one HIMAGELIST. Create and Attach fill an
 * empty object and refuse one that already holds a list; Detach and DeleteImageList empty it
 * again, and the destructor deletes what is left. The drawing, adding and query methods check for
 * a missing list first and return a failure value or 0. Wrappers from FromHandle live in the
 * thread's CHandleMap and are unbound before deletion, so their destructor finds nothing to
 * destroy.
 */
#include "platform/win32/cimagelist.h"

#include "platform/portable/diag.h"
#include "platform/win32/afxfunc.h"
#include "platform/win32/cbitmap.h"
#include "platform/win32/cdc.h"
#include "platform/win32/chandlemap.h"
#include "platform/win32/cwinapp.h"

namespace {

// Tells CHandleMap::Temporary how to put a list handle into a wrapper and take it out. Without
// Unbind, deleting the wrapper would destroy a list that belongs to someone else.
struct ImageListWrapperTraits {
  typedef CImageList Object;
  typedef HIMAGELIST Handle;
  static void Bind(CImageList& list, HIMAGELIST hImageList) { list.m_hImageList = hImageList; }
  static void Unbind(CImageList& list) { list.m_hImageList = nullptr; }
};

// Maps a null CBitmap pointer to a null handle, so the Add overloads can test both cases at once
// and pass on an absent mask.
HBITMAP BitmapOf(const CBitmap* bitmap) {
  return bitmap != nullptr ? static_cast<HBITMAP>(bitmap->m_hObject) : nullptr;
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

// A null object pointer gives a null handle; the attribute keeps the compiler from removing that
// test.
__attribute__((optimize("no-delete-null-pointer-checks"))) HIMAGELIST CImageList::GetSafeHandle() const {
  const CImageList* self = this;
  return self == nullptr ? nullptr : m_hImageList;
}

// Returns null for a null handle, and also once the thread's map has been torn down at exit.
CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
  if (hImageList == nullptr) return nullptr;
  CHandleMap* map = CHandleMap::ForCurrentThread();
  return map != nullptr ? map->Temporary<ImageListWrapperTraits>(hImageList) : nullptr;
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  if (hImageList == nullptr) return FALSE;
  if (m_hImageList != nullptr) {
    REPORT_ERROR("CImageList::Attach: the object already owns image list %p", static_cast<void*>(m_hImageList));
    return FALSE;
  }
  m_hImageList = hImageList;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST hImageList = m_hImageList;
  m_hImageList = nullptr;
  return hImageList;
}

BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) return FALSE;
  // Detaching first leaves the object empty whatever ImageList_Destroy returns, so the list is not
  // destroyed twice.
  return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  // Tested before anything is created, so a refused call leaves the existing list untouched and
  // has nothing to clean up.
  if (m_hImageList != nullptr) {
    REPORT_ERROR("CImageList::Create: the object already owns image list %p", static_cast<void*>(m_hImageList));
    return FALSE;
  }
  AfxInitCommonControls();
  m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
  if (m_hImageList == nullptr) REPORT_ERROR("CImageList::Create failed for %d x %d images", cx, cy);
  return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  if (m_hImageList != nullptr) {
    REPORT_ERROR("CImageList::Create: the object already owns image list %p", static_cast<void*>(m_hImageList));
    return FALSE;
  }
  AfxInitCommonControls();
  // The number of images follows from the bitmap's width: one 64 pixels wide with cx 16 gives four
  // images.
  m_hImageList = ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask,
                                      IMAGE_BITMAP, LR_CREATEDIBSECTION);
  if (m_hImageList == nullptr) REPORT_ERROR("CImageList::Create: bitmap resource %u not loaded", nBitmapID);
  return m_hImageList != nullptr;
}

int CImageList::GetImageCount() const { return m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0; }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  if (m_hImageList == nullptr || BitmapOf(pbmImage) == nullptr) return -1;
  // The mask may be null, but the image bitmap may not, as the test above shows.
  return ImageList_Add(m_hImageList, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  if (m_hImageList == nullptr || BitmapOf(pbmImage) == nullptr) return -1;
  return ImageList_AddMasked(m_hImageList, BitmapOf(pbmImage), crMask);
}

int CImageList::Add(HICON hIcon) {
  if (m_hImageList == nullptr || hIcon == nullptr) return -1;
  // Index -1 makes ImageList_ReplaceIcon append the icon instead of replacing an image.
  return ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
}

BOOL CImageList::Remove(int nImage) { return m_hImageList != nullptr && ImageList_Remove(m_hImageList, nImage); }

HICON CImageList::ExtractIcon(int nImage) {
  return m_hImageList != nullptr ? ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  if (m_hImageList == nullptr || pDC == nullptr || pDC->m_hDC == nullptr) return FALSE;
  return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
  // CLR_NONE is also a valid previous colour, meaning a transparent background, so it does not by
  // itself show that the list is missing.
  return m_hImageList != nullptr ? ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE;
}

COLORREF CImageList::GetBkColor() const {
  return m_hImageList != nullptr ? ImageList_GetBkColor(m_hImageList) : CLR_NONE;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
  return m_hImageList != nullptr && pImageInfo != nullptr && ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}
