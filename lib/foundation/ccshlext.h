// The shell namespace as the library's file dialog uses it: item identifier
// lists (copies, joins, comparison, cutting to the parent), binding a list to
// its parent folder, display names, system icon indexes, shortcut targets and
// the check whether a path names a folder that can be listed.
//
// Lists this class creates come from the shell's allocator (the object's
// m_pMalloc); the caller frees them with it.
//
// The program exports the class with all its members. The names are this
// compiler's decoration: no other compiler's exported names can be matched,
// so a module built with another tool chain cannot link against them.
#pragma once

#include <windows.h>
#include <shlobj.h>

#if defined(_WIN32) && !defined(CC_SHELLEXT_NO_EXPORT)
#define CC_SHELLEXT_API __declspec(dllexport)
#else
#define CC_SHELLEXT_API
#endif

enum CCIconTypes { CC_ICON_SMALL = 0, CC_ICON_LARGE = 1, CC_ICON_OPEN = 2 };

class CC_SHELLEXT_API CCShellExt {
 public:
  CCShellExt();
  CCShellExt(const CCShellExt& other);
  CCShellExt& operator=(const CCShellExt& other);
  virtual ~CCShellExt();

  // Total bytes of the list including its 2-byte terminator; 0 for null.
  static UINT GetSize(LPCITEMIDLIST pidl);

  // A byte copy of the whole list; null for null or when allocation fails.
  LPITEMIDLIST MakeCopy(LPCITEMIDLIST pidl);
  // The last item alone with a terminator (an empty list gives an empty copy).
  LPITEMIDLIST MakeRelativeCopy(LPCITEMIDLIST pidl);
  // A new list of first followed by second; null when first is null; first
  // itself, not a copy, when second is null.
  LPITEMIDLIST Append(LPCITEMIDLIST first, LPCITEMIDLIST second);
  // 0 for the same pointer; the byte comparison of two lists of equal size;
  // -1 otherwise.
  int CompareItemID(LPCITEMIDLIST first, LPCITEMIDLIST second);

  // Binds the parent folder of an absolute list and asks it for riid. On
  // success *ppidlLast (when asked for) receives a copy of the last item and
  // the caller's list is cut to its parent in place. E_POINTER for a null or
  // empty list or a null ppv.
  HRESULT SHBindToParent(LPITEMIDLIST pidl, REFIID riid, void** ppv, LPITEMIDLIST* ppidlLast);
  // A display name as text: STRRET_WSTR is converted with the OEM code page
  // into a new buffer from the shell allocator (its wide string is freed and
  // the STRRET left as an empty STRRET_CSTR, so that a second call cannot
  // free it twice); STRRET_OFFSET points into pidl, STRRET_CSTR into pStrRet.
  void StrRetToBufA(LPCITEMIDLIST pidl, LPSTRRET pStrRet, LPSTR* ppText);
  // System image list index of the item (-1 on failure); its display name goes
  // into displayName (at least MAX_PATH bytes) when given. attributes is not
  // used: the item's own attributes decide.
  int GetIconIndex(LPCITEMIDLIST pidl, UINT attributes, LPSTR displayName, int iconType);
  // The small system icon of a folder of that name, whether or not it exists.
  int GetIconIndex(LPCSTR path);
  // Target (raw path) and description of a shortcut file; each buffer, when
  // given, holds at least MAX_PATH bytes. Returns the HRESULT of the last
  // step done.
  HRESULT GetLinkInfo(HWND owner, LPCSTR linkPath, LPSTR target, LPSTR description);
  // "C:" or "C:\".
  BOOL IsRoot(LPCSTR path);
  // 1 a folder that can be listed; 0 something that is not one (a file, a
  // folder that cannot be opened); -1 a path that does not exist or cannot be
  // parsed. On Windows 98 a trailing backslash is removed in place.
  int IsCorrectPath(LPSTR path);

  IMalloc* GetMalloc() const { return m_pMalloc; }
  IShellFolder* GetDesktopFolder() const { return m_pDesktop; }

 protected:
  HRESULT InitializeEnvironment();
  HRESULT IsInitialized() const;

  UINT GetItemIDSize(LPCITEMIDLIST pidl);
  UINT GetItemIDCount(LPCITEMIDLIST pidl);
  static LPITEMIDLIST GetNextItemID(LPCITEMIDLIST pidl);
  LPITEMIDLIST GetItemIDPos(LPCITEMIDLIST pidl, UINT n);
  // The first byteCount bytes of the list's items (-1 all) and a terminator.
  LPITEMIDLIST CopyItemID(LPCITEMIDLIST pidl, int byteCount = -1);
  BOOL GetParentID(LPITEMIDLIST pidl);

  int m_bInitialized;
  IMalloc* m_pMalloc;
  IShellFolder* m_pDesktop;
};
