/*
 * Shows one shell folder in a list control and lets the user walk the namespace, choose files, and
 * rename, delete or create entries. The shown folder is held as a pair, m_pFolder and the absolute
 * list m_pidlCurrent, while the items' records hold lists relative to it, so the records only make
 * sense until the pair changes. A move binds the new folder, may push the old one on the history,
 * swaps the pair and refills through FillList. Listeners are told of changes through Inform and
 * may delete the pane there, so members must not be touched after a report unless the pane is
 * known to live.
 */
#include "lib/controls/ccfdlist.h"

#include <cstdio>
#include <cstring>

#include "lib/controls/ccedit.h"
#include "lib/controls/ccfdcomb.h"
#include "lib/controls/ccsprscr.h"
#include "platform/portable/diag.h"

namespace {

// GetAttributesOf takes this as the set of bits to look up and hands back those that hold, so a
// test in FillList or OpenItem on a bit not named here would mean nothing.
const ULONG kItemAttributes = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_BROWSABLE | SFGAO_LINK;

// The text from position up to the next backslash or the end, with a
// backslash appended; position then skips the separator. Empty at the end.
std::string NextPathSegment(const char* path, size_t& position) {
  // "C:\Docs" gives "C:\", then "Docs\", then an empty string. Two backslashes in a row give a
  // lone "\" for the gap, so an empty result can only mean the end of the path.
  if (!path[position]) return std::string();
  const char* start = path + position;
  const char* stop = std::strchr(start, '\\');
  const size_t length = stop ? size_t(stop - start) : std::strlen(start);
  position += length + (stop ? 1 : 0);
  return std::string(start, length) + '\\';
}

// The text as the shell takes it; empty on a failed conversion.
std::wstring Wide(const std::string& text) {
  // With a length of -1 the count includes the closing NUL, so empty text gives 1 and not 0. The
  // resize below takes that NUL off again: "abc" counts 4 and ends as 3 characters.
  const int count = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(size_t(count), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], count);
  wide.resize(size_t(count - 1));
  return wide;
}

// The wait cursor for the length of a fill.
class WaitCursor {
 public:
  // The displaced cursor is kept and put back by the destructor, so every way out of the scope
  // restores it, an early return included.
  WaitCursor() : m_previous(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(m_previous); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR m_previous;
};

}  // namespace

// The list control is a child of the pane, so its notifications arrive here as the parent, under
// kListId.
BEGIN_MESSAGE_MAP(CCFDList, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_NOTIFY(NM_DBLCLK, CCFDList::kListId, OnDblClk)
  ON_NOTIFY(LVN_ITEMCHANGED, CCFDList::kListId, OnItemChanged)
  ON_NOTIFY(LVN_BEGINLABELEDITA, CCFDList::kListId, OnBeginLabelEdit)
  ON_NOTIFY(LVN_ENDLABELEDITA, CCFDList::kListId, OnEndLabelEdit)
  ON_NOTIFY(NM_RCLICK, CCFDList::kListId, OnRClick)
  ON_NOTIFY(LVN_KEYDOWN, CCFDList::kListId, OnKeyDown)
END_MESSAGE_MAP()

CCFDList::CCFDList(int showFiles, int viewMode, CCSuperScrollBar* hBar, CCSuperScrollBar* vBar, COLORREF backColour,
                   COLORREF textColour)
    : m_bShowFiles(showFiles),
      m_nViewMode(viewMode),
      m_pList(new CListCtrl()),
      m_pHBar(hBar),
      m_pVBar(vBar),
      m_nVScrollWidth(::GetSystemMetrics(SM_CXVSCROLL)),
      m_nHScrollHeight(::GetSystemMetrics(SM_CYHSCROLL)) {
  // Both scroll bars are given or neither is; OnCreate relies on this when it tests the horizontal
  // one alone to choose the border.
  ASSERT((hBar == nullptr) == (vBar == nullptr));
  ASSERT(viewMode >= vmList && viewMode <= vmSmallIcons);
  m_clrBack = backColour;
  m_clrText = textColour;
  // A constructor cannot refuse, so each failure here leaves a null pointer, and FillList does
  // nothing while one of the three is null.
  if (FAILED(::SHGetMalloc(&m_pMalloc))) {
    m_pMalloc = nullptr;
    REPORT_ERROR("File list: no shell allocator");
  }
  if (FAILED(::SHGetDesktopFolder(&m_pFolder))) {
    m_pFolder = nullptr;
    REPORT_ERROR("File list: no desktop folder");
  }
  // The pane starts at the desktop, with the folder object and its absolute list naming the same
  // place from the outset.
  if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &m_pidlCurrent))) {
    m_pidlCurrent = nullptr;
    REPORT_ERROR("File list: no desktop list");
  }
}

// The allocator is released last among the shell objects, because freeing the history and the
// current list goes through it. The history may already be empty after OnDestroy, and freeing it
// twice does no harm.
CCFDList::~CCFDList() {
  if (m_pList->GetSafeHwnd()) m_pList->DestroyWindow();
  delete m_pList;
  FreeHistory();
  if (m_pFolder) m_pFolder->Release();
  if (m_pidlCurrent && m_pMalloc) m_pMalloc->Free(m_pidlCurrent);
  if (m_pMalloc) m_pMalloc->Release();
  // The system image lists belong to the shell.
  m_smallImages.Detach();
  m_largeImages.Detach();
}

BOOL CCFDList::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCFDList", style, rect, parent, id);
}

int CCFDList::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // The size is read before the list exists, since the list's own rectangle is derived from it.
  GetClientRect(&m_paneRect);
  CRect listRect = m_paneRect;
  if (m_pHBar && m_pVBar) {
    m_pHBar->AddInform(this);
    m_pVBar->AddInform(this);
    // With outside scroll bars the list is made larger than the pane by the thickness of the
    // system bars, so that its own bars fall beyond the pane's client area and are clipped. A 200
    // by 100 pane with 17-pixel bars holds a 217 by 117 list.
    listRect.right += m_nVScrollWidth;
    listRect.bottom += m_nHScrollHeight;
  }
  // Indexed by the view mode, so the order must match the vm values from vmList to vmSmallIcons.
  // The range is checked again on the next line because the constructor's ASSERT does not stop a
  // release build.
  static const DWORD kViewStyles[] = {LVS_LIST, LVS_REPORT, LVS_ICON, LVS_SMALLICON};
  const int mode = m_nViewMode >= vmList && m_nViewMode <= vmSmallIcons ? m_nViewMode : vmList;
  // The system image lists are the shell's: the control must not destroy
  // them when it goes.
  const DWORD style = WS_CHILD | WS_VISIBLE | LVS_SINGLESEL | LVS_AUTOARRANGE | LVS_EDITLABELS | LVS_NOCOLUMNHEADER |
                      LVS_SHAREIMAGELISTS | kViewStyles[mode];
  if (!m_pList->Create(style, listRect, this, kListId)) {
    REPORT_ERROR("File list: the list control could not be created");
    return -1;
  }
  // Without outside bars the list draws its own sunken edge; SWP_FRAMECHANGED makes the window
  // work out its frame again for the new style.
  if (!m_pHBar) m_pList->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  m_pList->SetBkColor(m_clrBack);
  m_pList->SetTextBkColor(m_clrBack);
  m_pList->SetTextColor(m_clrText);
  // The history is empty at this point, so listeners are told that there is nothing to go back to.
  Inform(fdBackOff);
  return 0;
}

// A parent gets WM_DESTROY before its children are destroyed, so the list still has its items here
// and ClearItems can reach their records. Later the records could no longer be found.
void CCFDList::OnDestroy() {
  ClearItems();
  FreeHistory();
  CWnd::OnDestroy();
}

void CCFDList::OnSetFocus(CWnd*) {
  if (m_pList->GetSafeHwnd()) m_pList->SetFocus();
}

// A false result means that a listener deleted the pane during the report. The caller may then use
// only its locals.
bool CCFDList::Inform(UINT event) {
  return m_listeners.Send(CCWM_FDLIST_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), false);
}

// The caller's buffer must hold kPathSize characters; the copy is cut to that size and always
// ended by a NUL.
void CCFDList::GetCurrentPath(char* out) const {
  if (out) lstrcpynA(out, m_currentPath, kPathSize);
}

void CCFDList::GetChosenPath(char* out) const {
  if (out) lstrcpynA(out, m_chosenPath, kPathSize);
}

void CCFDList::GetChosenFileName(char* out) const {
  if (!out) return;
  // "C:\Docs\a.txt" gives "a.txt"; a path without a backslash is handed out whole.
  const char* slash = std::strrchr(m_chosenPath, '\\');
  lstrcpynA(out, slash ? slash + 1 : m_chosenPath, kPathSize);
}

// The buffer must have room for kPathSize characters. The longest text that fits is kPathSize - 1,
// plus its NUL; a longer one is reported and leaves the buffer's old content untouched instead of
// a cut path.
bool CCFDList::StorePath(char* buffer, const std::string& text, const char* what) {
  if (text.size() >= size_t(kPathSize)) {
    REPORT_ERROR("File list: %s too long\nPath : %s", what, text.c_str());
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::string CCFDList::NameOf(IShellFolder* folder, LPCITEMIDLIST idList, DWORD flags) {
  STRRET name = {};
  if (!folder || FAILED(folder->GetDisplayNameOf(idList, flags, &name))) return std::string();
  // The kind is noted first because the conversion gets the structure by address, and the kind
  // decides afterwards whether the text has to be freed. A null folder or a failed query gives an
  // empty string.
  const UINT kind = name.uType;
  LPSTR text = nullptr;
  m_shell.StrRetToBufA(idList, &name, &text);
  std::string result = text ? text : "";
  if (kind == STRRET_WSTR && text) m_shell.GetMalloc()->Free(text);
  return result;
}

// An index below zero gives null, so the result of SelectedItem can be passed straight in when
// nothing is selected.
CCFDItemData* CCFDList::RecordOf(int item) const {
  return item < 0 ? nullptr : reinterpret_cast<CCFDItemData*>(m_pList->GetItemData(item));
}

int CCFDList::SelectedItem() const {
  // The last of the selection.
  int selected = -1;
  for (int item = m_pList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pList->GetNextItem(item, LVNI_SELECTED))
    selected = item;
  return selected;
}

bool CCFDList::IsEditingLabel() const { return m_pList->GetSafeHwnd() && m_pList->GetEditControl() != nullptr; }

void CCFDList::ClearItems() {
  if (!m_pList->GetSafeHwnd()) return;
  // The items go before their records, so that nothing the control says
  // while it empties can reach a freed record.
  std::vector<CCFDItemData*> records;
  // The record pointers live only in the items' data, so they must be collected before the items
  // go. Each record owns its relative list, and both are freed below.
  for (int item = 0; item < m_pList->GetItemCount(); ++item) records.push_back(RecordOf(item));
  m_pList->DeleteAllItems();
  for (CCFDItemData* record : records) {
    if (!record) continue;
    if (record->idList && m_pMalloc) m_pMalloc->Free(record->idList);
    delete record;
  }
}

void CCFDList::FreeHistory() {
  // Each entry owns one reference to its folder and one absolute list.
  while (!m_history.empty()) {
    CCFDHistoryEntry& entry = m_history.back();
    if (entry.folder) entry.folder->Release();
    if (entry.idList && m_pMalloc) m_pMalloc->Free(entry.idList);
    m_history.pop_back();
  }
}

// Takes over the caller's folder reference and list, and gives up the old pair. The arguments must
// not be the members themselves without a further reference or copy, or they would be freed while
// in use. The items still belong to the old folder until the next fill.
void CCFDList::ReplaceCurrent(IShellFolder* folder, LPITEMIDLIST idList) {
  if (m_pFolder) m_pFolder->Release();
  m_pFolder = folder;
  if (m_pidlCurrent && m_pMalloc) m_pMalloc->Free(m_pidlCurrent);
  m_pidlCurrent = idList;
}

// ---------------------------------------------------------------------------
// Filling

int CCFDList::FillList(int showFiles) {
  // Gives 1 only if the enumeration was started and no attribute query failed. The old items go
  // first, so a later failure leaves the list empty or partly filled, and in that case nothing is
  // sorted or reported.
  ASSERT(m_pList->GetSafeHwnd());
  if (!m_pList->GetSafeHwnd() || !m_pFolder || !m_pidlCurrent || !m_pMalloc) return 0;
  ClearItems();
  char path[kPathSize] = "";
  // A folder outside the file system has no path, so m_currentPath ends up empty. Otherwise the
  // path gets a closing backslash: "C:\Docs" becomes "C:\Docs\", while the root "C:\" already has
  // one and stays.
  if (::SHGetPathFromIDListA(m_pidlCurrent, path)) {
    const size_t length = std::strlen(path);
    if (length > 0 && path[length - 1] != '\\') {
      if (length + 1 < size_t(kPathSize))
        std::strcat(path, "\\");
      else
        REPORT_ERROR("File list: no room for the folder's backslash\nPath : %s", path);
    }
  }
  lstrcpynA(m_currentPath, path, kPathSize);
  m_bShowFiles = showFiles;

  // Done once per pane. SHGetFileInfo returns the system image list itself, whatever path is asked
  // about, and the icon numbers set on items later are indexes into that list, which the combo
  // shares.
  if (!m_bImageListsSet) {
    SHFILEINFOA info = {};
    HIMAGELIST small = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    HIMAGELIST large = reinterpret_cast<HIMAGELIST>(::SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX));
    if (small) m_smallImages.Attach(small);
    if (large) m_largeImages.Attach(large);
    m_pList->SetImageList(&m_smallImages, LVSIL_SMALL);
    m_pList->SetImageList(&m_largeImages, LVSIL_NORMAL);
    if (m_pCombo) m_pCombo->SetImageList(&m_smallImages);
    m_bImageListsSet = 1;
  }

  {
    // SHBindToParent cuts the list it is given, so it works on a copy here. E_POINTER is how it
    // answers for the desktop, which has no parent; the flag set from it steers the listing rule
    // below and stops GoUp.
    LPITEMIDLIST probe = m_shell.MakeCopy(m_pidlCurrent);
    IShellFolder* parent = nullptr;
    LPITEMIDLIST last = nullptr;
    const HRESULT bound = m_shell.SHBindToParent(probe, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last);
    m_bAtDesktop = bound == E_POINTER ? 1 : 0;
    if (parent) parent->Release();
    if (last) m_pMalloc->Free(last);
    if (probe) m_pMalloc->Free(probe);
  }

  IEnumIDList* enumerator = nullptr;
  // Only the value 1 brings in files; any other value lists folders alone.
  const DWORD flags = SHCONTF_FOLDERS | (showFiles == 1 ? SHCONTF_NONFOLDERS : 0);
  if (FAILED(m_pFolder->EnumObjects(GetSafeHwnd(), flags, &enumerator)) || !enumerator) return 0;
  WaitCursor wait;
  LPITEMIDLIST relative = nullptr;
  ULONG fetched = 0;
  int result = 1;
  bool inserted = false;
  // Each relative list handed out by the enumerator is ours: it either passes to an item's record
  // or is freed within the same round.
  while (enumerator->Next(1, &relative, &fetched) == S_OK && fetched == 1 && relative) {
    LPITEMIDLIST absolute = m_shell.Append(m_pidlCurrent, relative);
    const std::string parsingName = NameOf(m_pFolder, relative, SHGDN_INFOLDER | SHGDN_FORPARSING);
    ULONG attributes = kItemAttributes;
    LPCITEMIDLIST asked = relative;
    if (FAILED(m_pFolder->GetAttributesOf(1, &asked, &attributes))) {
      if (absolute) m_pMalloc->Free(absolute);
      m_pMalloc->Free(relative);
      result = 0;
      break;
    }
    const bool isFolder = (attributes & SFGAO_FOLDER) != 0;
    bool listed;
    // On the desktop only entries that can lead to the file system are listed. Elsewhere an entry
    // must be a folder that is in the file system, is a link or leads to one.
    if (m_bAtDesktop)
      listed = (attributes & SFGAO_FILESYSANCESTOR) != 0;
    else
      listed = isFolder && (attributes & (SFGAO_FILESYSTEM | SFGAO_LINK | SFGAO_FILESYSANCESTOR)) != 0;
    // Only files go through the filter, never folders. The parsing name is matched because the
    // display name may lack the extension, and "*.txt" would then miss "notes.txt" shown as
    // "notes".
    if (!listed && (attributes & SFGAO_FILESYSTEM) && !isFolder && MatchFilter(parsingName.c_str())) listed = true;
    if (listed && absolute) {
      CCFDItemData* record = new CCFDItemData{relative, isFolder ? 0 : 1};
      char displayName[MAX_PATH] = "";
      // One call supplies both the icon index and the label text. It needs the absolute list,
      // which is freed at the end of the round, while the record keeps the relative one.
      const int icon = m_shell.GetIconIndex(absolute, 0, displayName, CC_ICON_SMALL);
      LVITEMA item = {};
      item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
      item.iItem = m_pList->GetItemCount();
      item.pszText = displayName;
      item.iImage = icon;
      item.lParam = reinterpret_cast<LPARAM>(record);
      // A refused item never takes over its record, so the record and its list are freed here;
      // ClearItems could not find them.
      if (m_pList->InsertItem(&item) < 0) {
        m_pMalloc->Free(relative);
        delete record;
      } else {
        inserted = true;
      }
    } else {
      m_pMalloc->Free(relative);
    }
    if (absolute) m_pMalloc->Free(absolute);
    relative = nullptr;
  }
  enumerator->Release();
  if (inserted) LayoutBars();
  if (!result) return 0;

  if (m_pCombo) {
    // BuildFolderList gives back the entry of the current folder, which is then shown as the
    // combo's selection.
    int index = 0;
    m_pCombo->BuildFolderList(m_pidlCurrent, &index);
    m_pCombo->SetCurSel(index);
  }
  // Items were appended in the enumerator's order, so sorting waits until all are in. The pane is
  // passed along because the comparison needs its folder.
  m_pList->SortItems(&CCFDList::CompareItems, reinterpret_cast<DWORD_PTR>(this));
  if (m_pList->GetItemCount() > 0) {
    m_pList->SetFocus();
    // The first item gets the focus but is not selected.
    m_pList->SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  }
  Invalidate();
  // The report goes last: a listener may delete the pane.
  Inform(m_bAtDesktop ? fdUpOff : fdUpOn);
  return 1;
}

int CALLBACK CCFDList::CompareItems(LPARAM first, LPARAM second, LPARAM pane) {
  CCFDList* self = reinterpret_cast<CCFDList*>(pane);
  const CCFDItemData* a = reinterpret_cast<const CCFDItemData*>(first);
  const CCFDItemData* b = reinterpret_cast<const CCFDItemData*>(second);
  if (!self || !self->m_pFolder || !a || !b) return 0;
  const HRESULT hr = self->m_pFolder->CompareIDs(0, a->idList, b->idList);
  if (FAILED(hr)) return 0;
  // CompareIDs packs a signed 16-bit order into the low half of its result. A code of 0xFFFF is
  // 65535 until the cast to short turns it back into -1; without the cast "less" would read as
  // "greater". Failures count as equal.
  const short order = short(HRESULT_CODE(hr));
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Navigation

int CCFDList::GoToPath(const char* path, BOOL refill) {
  // Walks down from the desktop one path segment at a time, holding the folder reached and its
  // absolute list. The pane's own pair is replaced only after the walk, so a return of 0 leaves it
  // as it was.
  if (!path || !m_pMalloc) return 0;
  if (std::strlen(path) >= size_t(kPathSize)) {
    REPORT_ERROR("File list: path too long\nPath : %.80s...", path);
    return 0;
  }
  IShellFolder* desktop = m_shell.GetDesktopFolder();
  if (!desktop) return 0;
  IShellFolder* folder = desktop;
  // The loop releases each folder as it moves on, and the desktop pointer belongs to m_shell, so
  // the walk needs a reference of its own.
  folder->AddRef();
  LPITEMIDLIST accumulated = nullptr;
  bool anyParsed = false;
  size_t position = 0;
  for (std::string segment = NextPathSegment(path, position); !segment.empty();
       segment = NextPathSegment(path, position)) {
    const std::wstring wide = Wide(segment);
    LPITEMIDLIST parsed = nullptr;
    // A segment that does not parse ends the walk and keeps what was reached: if "C:\Docs\x" fails
    // at "x", the pane goes to C:\Docs. A segment that parses but cannot be bound gives up the
    // whole move instead.
    if (wide.empty() ||
        FAILED(folder->ParseDisplayName(GetSafeHwnd(), nullptr, const_cast<LPWSTR>(wide.c_str()), nullptr, &parsed,
                                        nullptr)) ||
        !parsed)
      break;
    // The first segment is copied, not taken over, because parsed is freed below in every round.
    // Binding uses parsed, which is relative to the folder above, so it has to come before that
    // release.
    LPITEMIDLIST joined = accumulated ? m_shell.Append(accumulated, parsed) : m_shell.MakeCopy(parsed);
    IShellFolder* next = nullptr;
    const HRESULT bound = folder->BindToObject(parsed, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&next));
    m_pMalloc->Free(parsed);
    if (accumulated) m_pMalloc->Free(accumulated);
    accumulated = joined;
    if (FAILED(bound) || !next || !accumulated) {
      if (next) next->Release();
      folder->Release();
      if (accumulated) m_pMalloc->Free(accumulated);
      return 0;
    }
    folder->Release();
    folder = next;
    anyParsed = true;
  }
  if (!anyParsed) {
    folder->Release();
    if (accumulated) m_pMalloc->Free(accumulated);
    return 0;
  }
  // The pair takes over both the reference and the list. No history is written here; a caller that
  // wants a way back calls PushHistory first, as OpenSelectedFolder does.
  ReplaceCurrent(folder, accumulated);
  lstrcpynA(m_currentPath, path, kPathSize);
  return refill ? FillList(m_bShowFiles) : 1;
}

int CCFDList::SetFolder(LPCITEMIDLIST idList) {
  if (!idList || !m_pMalloc) return 0;
  LPITEMIDLIST copy = m_shell.MakeCopy(idList);
  if (!copy) return 0;
  IShellFolder* folder = nullptr;
  // A list whose first entry has size zero is empty and names the desktop itself, which cannot be
  // reached through a parent.
  if (copy->mkid.cb == 0) {
    folder = m_shell.GetDesktopFolder();
    if (folder) folder->AddRef();
  } else {
    // Bound on a scratch copy: the caller's list stays as it was.
    LPITEMIDLIST scratch = m_shell.MakeCopy(idList);
    IShellFolder* parent = nullptr;
    LPITEMIDLIST last = nullptr;
    if (scratch && SUCCEEDED(m_shell.SHBindToParent(scratch, IID_IShellFolder, reinterpret_cast<void**>(&parent),
                                                    &last))) {
      if (FAILED(parent->BindToObject(last, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder))))
        folder = nullptr;
    }
    if (parent) parent->Release();
    if (last) m_pMalloc->Free(last);
    if (scratch) m_pMalloc->Free(scratch);
  }
  if (!folder) {
    m_pMalloc->Free(copy);
    return 0;
  }
  // The old folder is recorded only once the new one is bound, so a failed move leaves no entry
  // behind.
  if (!PushHistory()) {
    // The pane is gone; the shell's allocator is the task allocator.
    folder->Release();
    ::CoTaskMemFree(copy);
    return 0;
  }
  ReplaceCurrent(folder, copy);
  return FillList(m_bShowFiles);
}

// False only if the pane was deleted during the report. When the folder cannot be recorded the
// result is still true, so the move goes on without a way back.
bool CCFDList::PushHistory() {
  LPITEMIDLIST copy = m_shell.MakeCopy(m_pidlCurrent);
  if (!copy || !m_pFolder) {
    if (copy) m_pMalloc->Free(copy);
    REPORT_ERROR("File list: the history cannot take the folder");
    return true;
  }
  // The entry needs its own reference, because ReplaceCurrent releases the pane's one right after.
  m_pFolder->AddRef();
  m_history.push_back(CCFDHistoryEntry{copy, m_pFolder});
  return Inform(fdBackOn);
}

int CCFDList::GoBack() {
  if (m_history.empty()) return 0;
  CCFDHistoryEntry entry = m_history.back();
  m_history.pop_back();
  // The popped entry's reference and list pass to the pane as they are, so nothing is added,
  // copied or freed.
  ReplaceCurrent(entry.folder, entry.idList);
  // The refill reports, and a listener may delete the pane then.
  const CLifeWatch life = WatchLife();
  FillList(m_bShowFiles);
  // The life check must come first, as reading m_history of a deleted pane is not allowed. The
  // report is sent only when the last entry has been used up.
  if (life.IsAlive() && m_history.empty()) Inform(fdBackOff);
  return 1;
}

void CCFDList::GoUp() {
  if (m_bAtDesktop || !m_pidlCurrent) return;
  IShellFolder* parent = nullptr;
  LPITEMIDLIST last = nullptr;
  // Cuts the current list to the parent's in place.
  if (FAILED(m_shell.SHBindToParent(m_pidlCurrent, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last)))
    return;
  if (last) m_pMalloc->Free(last);
  if (m_pFolder) m_pFolder->Release();
  m_pFolder = parent;
  FillList(m_bShowFiles);
}

void CCFDList::OpenItem() {
  const int item = SelectedItem();
  CCFDItemData* record = RecordOf(item);
  if (!record) return;
  ULONG attributes = kItemAttributes;
  LPCITEMIDLIST asked = record->idList;
  m_pFolder->GetAttributesOf(1, &asked, &attributes);
  // A file does not move the pane: its full path is stored and reported. A path too long to store
  // is not reported as chosen.
  if (record->isFile) {
    if (StorePath(m_chosenPath, NameOf(m_pFolder, record->idList, SHGDN_FORPARSING), "chosen file"))
      Inform(fdFileChosen);
    return;
  }
  if (!(attributes & SFGAO_FOLDER)) return;
  IShellFolder* folder = nullptr;
  if (FAILED(m_pFolder->BindToObject(record->idList, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder))) ||
      !folder)
    return;
  // The record's list is relative, so it is joined to the current one to make the new absolute
  // list. This has to happen before the swap and the refill, which free both parts.
  LPITEMIDLIST joined = m_shell.Append(m_pidlCurrent, record->idList);
  if (!joined) {
    folder->Release();
    return;
  }
  if (!PushHistory()) {
    folder->Release();
    ::CoTaskMemFree(joined);
    return;
  }
  ReplaceCurrent(folder, joined);
  FillList(m_bShowFiles);
}

int CCFDList::OpenSelectedFolder() {
  CCFDItemData* record = RecordOf(SelectedItem());
  if (!record || record->isFile) return 0;
  // The path is copied out because the record does not survive the refill.
  const std::string path = NameOf(m_pFolder, record->idList, SHGDN_FORPARSING);
  if (path.size() >= size_t(kPathSize)) {
    REPORT_ERROR("File list: folder path too long\nPath : %s", path.c_str());
    return 0;
  }
  if (!PushHistory()) return 0;
  GoToPath(path.c_str(), TRUE);
  return 1;
}

// Gives 0 for a file, 1 for a folder and 2 if nothing was found or the path does not fit. out must
// hold kPathSize characters and is written only on 0 or 1.
short CCFDList::FindByName(const char* name, char* out) {
  if (!name || !out) return 2;
  // Labels may be shown without their extension, so the search uses the part before the first dot
  // as a prefix: "report.old.txt" looks for labels starting with "report". For files the full name
  // from the parsing path then decides, ignoring case.
  const char* dot = std::strchr(name, '.');
  const std::string stem = dot ? std::string(name, size_t(dot - name)) : std::string(name);
  LVFINDINFOA find = {};
  find.flags = LVFI_STRING | LVFI_PARTIAL;
  find.psz = stem.c_str();
  for (int item = m_pList->FindItem(&find, -1); item >= 0; item = m_pList->FindItem(&find, item)) {
    CCFDItemData* record = RecordOf(item);
    if (!record) continue;
    const std::string path = NameOf(m_pFolder, record->idList, SHGDN_FORPARSING);
    if (!record->isFile) {
      if (!StorePath(out, path, "found folder")) return 2;
      return 1;
    }
    const size_t slash = path.rfind('\\');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (lstrcmpiA(fileName.c_str(), name) == 0) {
      if (!StorePath(out, path, "found file")) return 2;
      return 0;
    }
  }
  return 2;
}

// ---------------------------------------------------------------------------
// The user's actions

void CCFDList::OnDblClk(NMHDR*, LRESULT* result) {
  OpenItem();
  *result = 0;
}

void CCFDList::OnItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
  CCFDItemData* record = reinterpret_cast<CCFDItemData*>(change->lParam);
  if (!record) record = RecordOf(change->iItem);
  // A folder leaves the chosen path and the name edit as they are, so the last file name stays
  // while the user moves across folders.
  if (!record || !record->isFile) return;
  if (!StorePath(m_chosenPath, NameOf(m_pFolder, record->idList, SHGDN_FORPARSING), "chosen file")) return;
  if (m_pNameEdit && m_pNameEdit->GetSafeHwnd()) {
    char name[kPathSize];
    GetChosenFileName(name);
    m_pNameEdit->SetText(name);
  }
}

void CCFDList::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  const NMLVDISPINFOA* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
  CCFDItemData* record = RecordOf(info->item.iItem);
  // Names the one bit to ask for; the folder clears it if the entry cannot be renamed. An item
  // without a record or a failed query also cancels the edit.
  ULONG attributes = SFGAO_CANRENAME;
  LPCITEMIDLIST asked = record ? record->idList : nullptr;
  const bool renamable =
      record && SUCCEEDED(m_pFolder->GetAttributesOf(1, &asked, &attributes)) && (attributes & SFGAO_CANRENAME);
  *result = renamable ? FALSE : TRUE;  // TRUE cancels the edit
}

void CCFDList::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = FALSE;
  const NMLVDISPINFOA* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
  if (!info->item.pszText) return;  // cancelled
  CCFDItemData* record = RecordOf(info->item.iItem);
  if (!record) return;
  const std::wstring wide = Wide(info->item.pszText);
  LPITEMIDLIST renamed = nullptr;
  // An empty name or a refusal by the folder leaves the result FALSE, so the control puts the old
  // label back.
  if (wide.empty() ||
      FAILED(m_pFolder->SetNameOf(GetSafeHwnd(), record->idList, wide.c_str(), SHGDN_INFOLDER, &renamed)))
    return;
  m_pList->SetItemText(info->item.iItem, 0, info->item.pszText);
  ::SHChangeNotify(record->isFile ? SHCNE_RENAMEITEM : SHCNE_RENAMEFOLDER, SHCNF_IDLIST, record->idList, renamed);
  // Later calls ask the folder about this entry by its list, so the record must take the one for
  // the new name. If no copy can be made it keeps the old list, so that it is never left without
  // one.
  if (renamed) {
    LPITEMIDLIST copy = m_shell.MakeCopy(renamed);
    m_pMalloc->Free(renamed);
    if (copy) {
      m_pMalloc->Free(record->idList);
      record->idList = copy;
    }
  }
  *result = TRUE;
}

void CCFDList::OnRClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int item = reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem;
  CCFDItemData* record = RecordOf(item);
  if (!record) return;
  IContextMenu* menu = nullptr;
  LPCITEMIDLIST asked = record->idList;
  if (FAILED(m_pFolder->GetUIObjectOf(GetSafeHwnd(), 1, &asked, IID_IContextMenu, nullptr,
                                      reinterpret_cast<void**>(&menu))) ||
      !menu)
    return;
  // Command ids start at 1 because TrackPopupMenu returns 0 when the menu is dismissed. The verb
  // is an offset from that first id, so command 1 is passed on as 0.
  HMENU popup = ::CreatePopupMenu();
  if (popup && SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_EXPLORE))) {
    CRect bounds;
    m_pList->GetItemRect(item, &bounds, LVIR_BOUNDS);
    m_pList->ClientToScreen(&bounds);
    const int command = ::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, bounds.CenterPoint().x,
                                         bounds.CenterPoint().y, 0, GetSafeHwnd(), nullptr);
    if (command > 0) {
      CMINVOKECOMMANDINFO invoke = {};
      invoke.cbSize = sizeof invoke;
      invoke.hwnd = GetSafeHwnd();
      invoke.lpVerb = MAKEINTRESOURCEA(command - 1);
      invoke.nShow = SW_SHOWNORMAL;
      menu->InvokeCommand(&invoke);
      // The commands that change the folder's contents (delete, rename).
      if (command == 17 || command == 18) FillList(m_bShowFiles);
    }
  }
  // Only locals are used from here on, since a refill above may have led a listener to delete the
  // pane.
  if (popup) ::DestroyMenu(popup);
  menu->Release();
}

void CCFDList::DeleteSelected() {
  CCFDItemData* record = RecordOf(SelectedItem());
  if (!record) return;
  const std::string path = NameOf(m_pFolder, record->idList, SHGDN_FORPARSING);
  if (path.empty()) return;
  const bool isFile = record->isFile != 0;  // the refill frees the record
  std::string doubleEnded = path;
  doubleEnded.push_back('\0');  // the operation reads a list ended by two NULs
  SHFILEOPSTRUCTA operation = {};
  operation.hwnd = GetSafeHwnd();
  operation.wFunc = FO_DELETE;
  operation.pFrom = doubleEnded.c_str();
  operation.fFlags = FOF_ALLOWUNDO;
  operation.lpszProgressTitle = "Deleting file or directory";
  if (::SHFileOperationA(&operation) == 0) {
    // A listener may delete the pane during the refill, so the notification after it uses only the
    // local path and flag.
    FillList(m_bShowFiles);
    ::SHChangeNotify(isFile ? SHCNE_DELETE : SHCNE_RMDIR, SHCNF_PATHA, path.c_str(), nullptr);
  }
}

BOOL CCFDList::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || !m_pList->GetSafeHwnd()) return CWnd::PreTranslateMessage(msg);
  // While a label is edited the keys belong to the edit control, so Backspace and Delete must not
  // move up or delete the selected entry.
  const bool editing = IsEditingLabel();
  if (editing && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    // Enter and Escape end the label edit; a dialog around the pane must
    // not take them for its own buttons.
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
  }
  // Going up, opening and deleting can all end in a refill that reports to listeners, so these
  // cases return at once without touching a member.
  switch (msg->wParam) {
    case VK_BACK:
      // While a label is edited the key is the edit's.
      if (editing) return FALSE;
      GoUp();
      return TRUE;
    case VK_RETURN:
      OpenItem();
      return TRUE;
    case VK_DELETE:
      if (editing) return CWnd::PreTranslateMessage(msg);
      DeleteSelected();
      return TRUE;
    case VK_F2: {
      const int item = SelectedItem();
      if (item >= 0) {
        m_pList->SetFocus();
        m_pList->EditLabel(item);
      }
      return TRUE;
    }
    default:
      return CWnd::PreTranslateMessage(msg);
  }
}

int CCFDList::NewFolder() {
  if (!m_pList->GetSafeHwnd() || !m_pFolder) return 0;
  std::string name = "New Folder";
  LVFINDINFOA find = {};
  find.flags = LVFI_STRING;
  find.psz = name.c_str();
  if (m_pList->FindItem(&find, -1) >= 0) {
    char numbered[32] = "";
    // Takes the first free number: with "New Folder" and "New Folder (1)" listed the name is "New
    // Folder (2)". If all 255 are taken the last one is kept, and creating the directory then
    // fails and gives 0.
    for (int n = 1; n <= 255; ++n) {
      std::snprintf(numbered, sizeof numbered, "New Folder (%d)", n);
      find.psz = numbered;
      if (m_pList->FindItem(&find, -1) < 0) break;
    }
    name = numbered;
  }
  // The current list is absolute, so the desktop is asked for its path. The backslash of a root is
  // taken off before one is added: "C:\" becomes "C:\New Folder" and not "C:\\New Folder".
  std::string parent = NameOf(m_shell.GetDesktopFolder(), m_pidlCurrent, SHGDN_FORPARSING);
  if (!parent.empty() && parent.back() == '\\') parent.pop_back();
  const std::string fullPath = parent + "\\" + name;
  if (fullPath.size() >= size_t(kPathSize)) {
    REPORT_ERROR("File list: no room for a new folder\nPath : %s", fullPath.c_str());
    return 0;
  }
  if (!::CreateDirectoryA(fullPath.c_str(), nullptr)) return 0;
  ::SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHA, fullPath.c_str(), nullptr);
  const std::wstring wide = Wide(name);
  LPITEMIDLIST parsed = nullptr;
  // Parsed by the current folder and not by the desktop, since records hold lists relative to that
  // folder.
  if (FAILED(m_pFolder->ParseDisplayName(GetSafeHwnd(), nullptr, const_cast<LPWSTR>(wide.c_str()), nullptr, &parsed,
                                         nullptr)) ||
      !parsed)
    return 0;
  CCFDItemData* record = new CCFDItemData{parsed, 0};
  LVITEMA item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  // The new entry goes to the end, out of order, and is sorted in by the next fill.
  item.iItem = m_pList->GetItemCount();
  item.pszText = const_cast<LPSTR>(name.c_str());
  item.iImage = m_shell.GetIconIndex(fullPath.c_str());
  item.lParam = reinterpret_cast<LPARAM>(record);
  const int index = m_pList->InsertItem(&item);
  if (index < 0) {
    m_pMalloc->Free(parsed);
    delete record;
    return 0;
  }
  LayoutBars();
  // EditLabel needs the list to have the focus. The directory already exists by now, so cancelling
  // the edit keeps it under the name made above, and a typed name goes through OnEndLabelEdit as a
  // rename.
  m_pList->SetFocus();
  m_pList->EditLabel(index);
  return 1;
}
