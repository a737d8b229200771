/*
 * Measures, copies, joins and cuts the shell's item identifier lists and asks the shell about the
 * items they name. The constructor fetches the allocator and the desktop folder, which the object
 * holds as counted references and shares with its copies. Lists are walked by the byte count at
 * the head of each item, and CopyItemID makes the whole and partial copies for the other methods.
 * SHBindToParent and IsCorrectPath bind folders starting from the desktop, so they depend on that
 * setup; the icon lookups and GetLinkInfo do not.
 */
#include "lib/foundation/ccshlext.h"

#include <shellapi.h>

#include <cstring>

#include "lib/foundation/ccwinver.h"
#include "platform/core.h"
#include "platform/portable/diag.h"

namespace {

// The item at the byte offset from the list's start.
inline LPITEMIDLIST ItemAt(LPCITEMIDLIST pidl, UINT offset) {
  // Items vary in length, so the offset is counted in bytes and not in ITEMIDLIST elements.
  return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE*>(reinterpret_cast<const BYTE*>(pidl) + offset));
}

// An item's count includes the count itself; anything smaller than the count
// would loop in place, so it ends the list like the terminator does.
inline bool IsEnd(LPCITEMIDLIST item) { return item->mkid.cb < sizeof(USHORT); }

// Text in the ANSI code page as UTF-16 in a MAX_PATH buffer; false (reported)
// when it does not fit.
bool ToWidePath(LPCSTR text, WCHAR (&wide)[MAX_PATH], const char* what) {
  // With a length of -1 the terminator is converted and counted too, which leaves room for
  // MAX_PATH - 1 characters; a result of 0 means failure.
  if (!text || !MultiByteToWideChar(CP_ACP, 0, text, -1, wide, MAX_PATH)) {
    REPORT_ERROR("Shell: %s %s", what, text ? "is longer than MAX_PATH" : "is null");
    return false;
  }
  return true;
}

}  // namespace

// A constructor cannot return the HRESULT. After a failed setup the members stay null, and the
// methods that need them test for that.
CCShellExt::CCShellExt() : m_bInitialized(0), m_pMalloc(nullptr), m_pDesktop(nullptr) {
  InitializeEnvironment();
}

// The copy shares the same COM objects but owns its own references, so either object may be
// destroyed first.
CCShellExt::CCShellExt(const CCShellExt& other)
    : m_bInitialized(other.m_bInitialized), m_pMalloc(other.m_pMalloc), m_pDesktop(other.m_pDesktop) {
  if (m_pMalloc) m_pMalloc->AddRef();
  if (m_pDesktop) m_pDesktop->AddRef();
}

CCShellExt& CCShellExt::operator=(const CCShellExt& other) {
  if (this == &other) return *this;
  // Take the new references before dropping ours: they may be the same objects.
  if (other.m_pMalloc) other.m_pMalloc->AddRef();
  if (other.m_pDesktop) other.m_pDesktop->AddRef();
  if (m_pMalloc) m_pMalloc->Release();
  if (m_pDesktop) m_pDesktop->Release();
  m_bInitialized = other.m_bInitialized;
  m_pMalloc = other.m_pMalloc;
  m_pDesktop = other.m_pDesktop;
  return *this;
}

CCShellExt::~CCShellExt() {
  if (m_pMalloc) m_pMalloc->Release();
  if (m_pDesktop) m_pDesktop->Release();
}

// Both S_FALSE and S_OK mean success: the first for the call that completes the setup, the second
// for a repeated call. An interface already fetched is kept, so a call after a failure asks only
// for what is still missing.
HRESULT CCShellExt::InitializeEnvironment() {
  if (m_bInitialized) return S_OK;
  HRESULT hr;
  if (!m_pMalloc && FAILED(hr = SHGetMalloc(&m_pMalloc))) {
    m_pMalloc = nullptr;
    REPORT_ERROR("Shell: no shell allocator (0x%08lX)", static_cast<unsigned long>(hr));
    return hr;
  }
  if (!m_pDesktop && FAILED(hr = SHGetDesktopFolder(&m_pDesktop))) {
    m_pDesktop = nullptr;
    REPORT_ERROR("Shell: no desktop folder (0x%08lX)", static_cast<unsigned long>(hr));
    return hr;
  }
  m_bInitialized = 1;
  return S_FALSE;
}

HRESULT CCShellExt::IsInitialized() const {
  return (m_bInitialized && m_pMalloc && m_pDesktop) ? S_OK : E_FAIL;
}

// Item identifier lists -------------------------------------------------------

UINT CCShellExt::GetSize(LPCITEMIDLIST pidl) {
  if (!pidl) return 0;
  UINT size = 0;
  // Items of 20 and 30 bytes add up to 50, and the terminator makes the result 52. An empty list
  // gives 2, which keeps it apart from null.
  for (LPCITEMIDLIST item = pidl; !IsEnd(item); item = ItemAt(item, item->mkid.cb)) size += item->mkid.cb;
  return size + sizeof(USHORT);
}

UINT CCShellExt::GetItemIDSize(LPCITEMIDLIST pidl) { return pidl ? GetSize(pidl) - sizeof(USHORT) : 0; }

UINT CCShellExt::GetItemIDCount(LPCITEMIDLIST pidl) {
  if (!pidl) return 0;
  UINT count = 0;
  for (LPCITEMIDLIST item = pidl; !IsEnd(item); item = ItemAt(item, item->mkid.cb)) ++count;
  return count;
}

// Gives null once the last item is passed, where GetItemIDPos would still give the terminator.
LPITEMIDLIST CCShellExt::GetNextItemID(LPCITEMIDLIST pidl) {
  if (!pidl || IsEnd(pidl)) return nullptr;
  LPITEMIDLIST next = ItemAt(pidl, pidl->mkid.cb);
  return IsEnd(next) ? nullptr : next;
}

// n counts from 0 and may reach the terminator: in a list of two items, 1 is the last item, 2 the
// terminator and 3 gives null.
LPITEMIDLIST CCShellExt::GetItemIDPos(LPCITEMIDLIST pidl, UINT n) {
  if (!pidl) return nullptr;
  LPCITEMIDLIST item = pidl;
  for (UINT i = 0; i < n; ++i) {
    if (IsEnd(item)) return nullptr;
    item = ItemAt(item, item->mkid.cb);
  }
  return const_cast<LPITEMIDLIST>(item);
}

// byteCount has to end on an item boundary. A cut inside an item would keep that item's full
// count, and the next walk would step over the new terminator and out of the buffer.
LPITEMIDLIST CCShellExt::CopyItemID(LPCITEMIDLIST pidl, int byteCount) {
  if (!m_pMalloc) {
    REPORT_ERROR("Shell: no allocator for a copy");
    return nullptr;
  }
  // The size is limited to what the list holds, so too large a count shortens the copy instead of
  // reading past the source.
  UINT available = GetItemIDSize(pidl);
  UINT size = byteCount < 0 ? available : static_cast<UINT>(byteCount);
  if (size > available) {
    REPORT_ERROR("Shell: a copy of %u bytes from a list of %u", size, available);
    size = available;
  }
  BYTE* copy = static_cast<BYTE*>(m_pMalloc->Alloc(size + sizeof(USHORT)));
  if (!copy) {
    REPORT_ERROR("Shell: cannot allocate a list of %u bytes", size + static_cast<UINT>(sizeof(USHORT)));
    return nullptr;
  }
  // For a null list the size is 0, and pidl must not be read then.
  if (size) std::memcpy(copy, pidl, size);
  copy[size] = 0;
  copy[size + 1] = 0;
  return reinterpret_cast<LPITEMIDLIST>(copy);
}

LPITEMIDLIST CCShellExt::MakeCopy(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  return CopyItemID(pidl, -1);
}

LPITEMIDLIST CCShellExt::MakeRelativeCopy(LPCITEMIDLIST pidl) {
  if (!pidl) {
    REPORT_ERROR("Shell: relative copy of a null list");
    return nullptr;
  }
  UINT count = GetItemIDCount(pidl);
  // With no items, count - 1 would wrap around to the largest UINT.
  if (count == 0) return CopyItemID(pidl, 0);
  return CopyItemID(GetItemIDPos(pidl, count - 1), -1);
}

LPITEMIDLIST CCShellExt::Append(LPCITEMIDLIST first, LPCITEMIDLIST second) {
  if (!first) return nullptr;
  if (!second) return const_cast<LPITEMIDLIST>(first);
  if (!m_pMalloc) {
    REPORT_ERROR("Shell: no allocator to join lists");
    return nullptr;
  }
  // The first list goes in without its terminator and the second with it, so the result has just
  // one, at the end: lists of 52 and 22 bytes join to 50 + 22 = 72.
  UINT firstSize = GetItemIDSize(first);
  UINT secondSize = GetSize(second);
  BYTE* joined = static_cast<BYTE*>(m_pMalloc->Alloc(firstSize + secondSize));
  if (!joined) {
    REPORT_ERROR("Shell: cannot allocate a list of %u bytes", firstSize + secondSize);
    return nullptr;
  }
  std::memcpy(joined, first, firstSize);
  std::memcpy(joined + firstSize, second, secondSize);
  return reinterpret_cast<LPITEMIDLIST>(joined);
}

int CCShellExt::CompareItemID(LPCITEMIDLIST first, LPCITEMIDLIST second) {
  if (first == second) return 0;
  if (!first || !second) return -1;
  UINT size = GetItemIDSize(first);
  // memcmp reads the same number of bytes from both lists, so the sizes must agree first. The -1
  // for unequal sizes means different, not smaller, and comes out in either argument order.
  if (size != GetItemIDSize(second)) return -1;
  return std::memcmp(first, second, size);
}

BOOL CCShellExt::GetParentID(LPITEMIDLIST pidl) {
  if (!pidl || IsEnd(pidl)) return FALSE;
  UINT count = GetItemIDCount(pidl);
  // A count of 0 turns the last item into the terminator. The memory block keeps its size, and a
  // list of one item becomes empty.
  GetItemIDPos(pidl, count - 1)->mkid.cb = 0;
  return TRUE;
}

// Shell services --------------------------------------------------------------

HRESULT CCShellExt::SHBindToParent(LPITEMIDLIST pidl, REFIID riid, void** ppv, LPITEMIDLIST* ppidlLast) {
  if (!pidl || !ppv || IsEnd(pidl)) return E_POINTER;
  *ppv = nullptr;
  if (ppidlLast) *ppidlLast = nullptr;
  if (IsInitialized() != S_OK) return E_FAIL;

  UINT count = GetItemIDCount(pidl);
  LPITEMIDLIST last = GetItemIDPos(pidl, count - 1);
  HRESULT hr;
  // A single item lies directly on the desktop, so the desktop folder itself is the parent and
  // nothing has to be bound.
  if (count == 1) {
    hr = m_pDesktop->QueryInterface(riid, ppv);
  } else {
    // The last item's size is taken off the whole: with items of 20 and 30 bytes, 50 - 30 leaves
    // the first 20 for the parent.
    LPITEMIDLIST parent = CopyItemID(pidl, static_cast<int>(GetItemIDSize(pidl) - GetItemIDSize(last)));
    if (!parent) return E_OUTOFMEMORY;
    IShellFolder* folder = nullptr;
    hr = m_pDesktop->BindToObject(parent, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder));
    m_pMalloc->Free(parent);
    if (FAILED(hr)) return hr;
    hr = folder->QueryInterface(riid, ppv);
    folder->Release();
  }
  if (FAILED(hr)) {
    *ppv = nullptr;
    return hr;
  }
  if (ppidlLast) {
    *ppidlLast = CopyItemID(last, -1);
    if (!*ppidlLast) {
      // Without the copy the caller could not find the item again: undo.
      static_cast<IUnknown*>(*ppv)->Release();
      *ppv = nullptr;
      return E_OUTOFMEMORY;
    }
  }
  // The cut comes last because the copy above needs the item's count, and because every failure
  // before it leaves the caller's list whole.
  last->mkid.cb = 0;
  return hr;
}

void CCShellExt::StrRetToBufA(LPCITEMIDLIST pidl, LPSTRRET pStrRet, LPSTR* ppText) {
  if (!ppText) return;
  *ppText = nullptr;
  if (!pStrRet) {
    REPORT_ERROR("Shell: no STRRET");
    return;
  }
  switch (pStrRet->uType) {
    case STRRET_WSTR: {
      LPWSTR wide = pStrRet->pOleStr;
      if (!wide || !m_pMalloc) break;
      // The first conversion only measures; its result includes the terminator because the input
      // length is -1.
      int bytes = WideCharToMultiByte(CP_OEMCP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
      if (bytes > 0) {
        LPSTR text = static_cast<LPSTR>(m_pMalloc->Alloc(static_cast<SIZE_T>(bytes)));
        if (text) {
          WideCharToMultiByte(CP_OEMCP, 0, wide, -1, text, bytes, nullptr, nullptr);
          *ppText = text;
        } else {
          REPORT_ERROR("Shell: cannot allocate a name of %d bytes", bytes);
        }
      }
      // The wide string is released even when no text could be made from it, so the STRRET must be
      // reset below in every case.
      CoTaskMemFree(wide);
      pStrRet->uType = STRRET_CSTR;
      pStrRet->cStr[0] = '\0';
      break;
    }
    case STRRET_OFFSET:
      // No copy is made: the text lies inside the item list and lasts only as long as that list.
      if (pidl) *ppText = reinterpret_cast<LPSTR>(const_cast<BYTE*>(reinterpret_cast<const BYTE*>(pidl))) + pStrRet->uOffset;
      break;
    case STRRET_CSTR:
      *ppText = pStrRet->cStr;
      break;
    default:
      REPORT_ERROR("Shell: unknown STRRET type %u", pStrRet->uType);
      break;
  }
}

int CCShellExt::GetIconIndex(LPCITEMIDLIST pidl, UINT /*attributes*/, LPSTR displayName, int iconType) {
  if (!pidl) {
    REPORT_ERROR("Shell: icon of a null list");
    return -1;
  }
  UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME;
  // CC_ICON_LARGE needs no flag of its own, since the large icon is the shell's default.
  if (iconType == CC_ICON_SMALL) flags |= SHGFI_SMALLICON;
  else if (iconType == CC_ICON_OPEN) flags |= SHGFI_OPENICON;
  SHFILEINFOA info = {};
  // SHGFI_PIDL makes the shell read the first argument as an item list, hence the cast to a string
  // pointer.
  if (!SHGetFileInfoA(reinterpret_cast<LPCSTR>(pidl), FILE_ATTRIBUTE_NORMAL, &info, sizeof info, flags)) {
    if (displayName) displayName[0] = '\0';
    return -1;
  }
  if (displayName) lstrcpynA(displayName, info.szDisplayName, MAX_PATH);
  return info.iIcon;
}

int CCShellExt::GetIconIndex(LPCSTR path) {
  if (!path) {
    REPORT_ERROR("Shell: icon of a null path");
    return -1;
  }
  SHFILEINFOA info = {};
  // SHGFI_USEFILEATTRIBUTES makes the shell go by the given directory attribute instead of looking
  // the path up on disk.
  if (!SHGetFileInfoA(path, FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                      SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON))
    return -1;
  return info.iIcon;
}

namespace {

// COM for the length of one call; an apartment the thread already has is
// kept, and only our own initialisation is undone.
class ComScope {
 public:
  ComScope() : m_hr(CoInitialize(nullptr)) {}
  ~ComScope() {
    // S_FALSE, for a thread already initialised in the same mode, also counts as success and needs
    // its own CoUninitialize; a failed call must not be balanced.
    if (SUCCEEDED(m_hr)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT m_hr;
};

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (m_p) m_p->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* operator->() const { return m_p; }
  T* Get() const { return m_p; }
  // Meant for an empty pointer: the callee overwrites m_p, and a reference already held would be
  // lost without a Release.
  void** Out() { return reinterpret_cast<void**>(&m_p); }

 private:
  T* m_p = nullptr;
};

}  // namespace

HRESULT CCShellExt::GetLinkInfo(HWND owner, LPCSTR linkPath, LPSTR target, LPSTR description) {
  // Both buffers are emptied first, so an early return leaves empty strings in them.
  if (target) target[0] = '\0';
  if (description) description[0] = '\0';
  WCHAR widePath[MAX_PATH];
  if (!ToWidePath(linkPath, widePath, "shortcut path")) return E_INVALIDARG;

  // Declared before the interface pointers so that it is destroyed after them: they must be
  // released while COM is still initialised.
  ComScope com;
  ComPtr<IShellLinkA> link;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.Out());
  if (FAILED(hr)) return hr;
  ComPtr<IPersistFile> file;
  hr = link->QueryInterface(IID_IPersistFile, file.Out());
  if (FAILED(hr)) return hr;
  hr = file->Load(widePath, STGM_READ);
  if (FAILED(hr)) return hr;
  hr = link->Resolve(owner, SLR_NO_UI | SLR_ANY_MATCH);
  if (FAILED(hr)) return hr;
  if (target) {
    hr = link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    if (FAILED(hr)) return hr;
  }
  if (description) hr = link->GetDescription(description, MAX_PATH);
  return hr;
}

BOOL CCShellExt::IsRoot(LPCSTR path) {
  if (!path) return FALSE;
  size_t length = std::strlen(path);
  if (length == 2) return path[1] == ':' ? TRUE : FALSE;
  if (length == 3) return (path[1] == ':' && path[2] == '\\') ? TRUE : FALSE;
  return FALSE;
}

int CCShellExt::IsCorrectPath(LPSTR path) {
  if (!path) {
    REPORT_ERROR("Shell: null path");
    return -1;
  }
  // A root goes to the shell branch below, because a file search finds no entry for a root
  // directory.
  if (GetOSClass() == CCWinVersion::OS_WIN98 && !IsRoot(path)) {
    size_t length = std::strlen(path);
    if (length > 0 && path[length - 1] == '\\') path[length - 1] = '\0';
    CFileFind finder;
    if (!finder.FindFile(path)) return -1;
    // CFileFind fills in the attributes of the found file only with FindNextFile, so IsDirectory
    // must wait for it.
    finder.FindNextFile();
    return finder.IsDirectory() ? 1 : 0;
  }
  if (IsInitialized() != S_OK) return -1;
  WCHAR widePath[MAX_PATH];
  if (!ToWidePath(path, widePath, "path")) return -1;
  LPITEMIDLIST pidl = nullptr;
  HRESULT hr = m_pDesktop->ParseDisplayName(nullptr, nullptr, widePath, nullptr, &pidl, nullptr);
  if (FAILED(hr) || !pidl) return -1;
  IShellFolder* folder = nullptr;
  hr = m_pDesktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder));
  m_pMalloc->Free(pidl);
  // The path was parsed, so it names something; failing to bind it as a folder gives 0 and not -1.
  if (FAILED(hr) || !folder) return 0;
  IEnumIDList* enumerator = nullptr;
  hr = folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &enumerator);
  // EnumObjects can succeed without giving an enumerator, so the pointer is tested separately and
  // the result comes from hr alone.
  if (enumerator) enumerator->Release();
  folder->Release();
  return SUCCEEDED(hr) ? 1 : 0;
}
