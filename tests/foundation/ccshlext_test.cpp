// The shell namespace class: item identifier lists built by hand, and the real
// shell of Wine on a folder, files and a shortcut that the test creates.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/foundation/ccshlext.h"
#include "lib/foundation/ccwinver.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

// Opens the protected list operations to the tests.
class ShellExtProbe : public CCShellExt {
 public:
  using CCShellExt::CopyItemID;
  using CCShellExt::GetItemIDCount;
  using CCShellExt::GetItemIDPos;
  using CCShellExt::GetItemIDSize;
  using CCShellExt::GetNextItemID;
  using CCShellExt::GetParentID;
  using CCShellExt::InitializeEnvironment;
  using CCShellExt::IsInitialized;
};

// A list of items of the given sizes (each count includes itself), item i
// filled with the byte 'a' + i, and its terminator.
std::vector<BYTE> MakeList(const std::vector<USHORT>& sizes) {
  // An item begins with its own size as two bytes, low byte first, and the size counts those two.
  // MakeList({6}) therefore gives 06 00, four times 'a', then the terminator 00 00, eight bytes in
  // all. The list {14, 20} used below takes 14 + 20 + 2 = 36 bytes.
  std::vector<BYTE> bytes;
  for (size_t i = 0; i < sizes.size(); ++i) {
    bytes.push_back(static_cast<BYTE>(sizes[i] & 0xFF));
    bytes.push_back(static_cast<BYTE>(sizes[i] >> 8));
    for (USHORT b = 2; b < sizes[i]; ++b) bytes.push_back(static_cast<BYTE>('a' + i));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

// The result points into the vector and owns nothing: the vector must outlive it, and such a list
// must not go to the shell allocator or to a ListOwner.
LPITEMIDLIST AsList(std::vector<BYTE>& bytes) { return reinterpret_cast<LPITEMIDLIST>(bytes.data()); }

// Frees lists that the class allocated, with its allocator.
class ListOwner {
 public:
  // Holds the shell by reference and frees through it, so an owner is declared after its shell and
  // is destroyed before it.
  explicit ListOwner(CCShellExt& shell) : m_shell(shell) {}
  ~ListOwner() {
    for (LPITEMIDLIST pidl : m_lists) m_shell.GetMalloc()->Free(pidl);
  }
  // Passes the pointer through, so that a call can be wrapped in place. A null is not recorded,
  // and a list must be handed over once only, or it would be freed twice.
  LPITEMIDLIST Keep(LPITEMIDLIST pidl) {
    if (pidl) m_lists.push_back(pidl);
    return pidl;
  }

 private:
  CCShellExt& m_shell;
  std::vector<LPITEMIDLIST> m_lists;
};

// Keeps COM initialised for as long as the object lives. As the first member of the fixture below
// it is made before the test body runs and goes after the body's shells and interfaces.
class ComScope {
 public:
  ComScope() { CoInitialize(nullptr); }
  ~ComScope() { CoUninitialize(); }
};

}  // namespace

// Lists built by hand -----------------------------------------------------------

TEST(ShellLists, SizesCountsAndPositions) {
  ShellExtProbe shell;
  ASSERT_EQ(S_OK, shell.IsInitialized());
  EXPECT_EQ(S_OK, shell.InitializeEnvironment());
  std::vector<BYTE> list = MakeList({14, 20});
  // GetSize counts the terminator, 14 + 20 + 2 = 36, whereas GetItemIDSize leaves it out and gives
  // 34.
  EXPECT_EQ(36u, CCShellExt::GetSize(AsList(list)));
  EXPECT_EQ(34u, shell.GetItemIDSize(AsList(list)));
  EXPECT_EQ(2u, shell.GetItemIDCount(AsList(list)));
  EXPECT_EQ(0u, CCShellExt::GetSize(nullptr));
  EXPECT_EQ(0u, shell.GetItemIDSize(nullptr));
  EXPECT_EQ(0u, shell.GetItemIDCount(nullptr));

  EXPECT_EQ(list.data() + 14, reinterpret_cast<BYTE*>(shell.GetItemIDPos(AsList(list), 1)));
  // Position 2 in a list of two items is the terminator at 14 + 20 = 34, which is still a valid
  // place; position 3 is past it and gives null.
  EXPECT_EQ(list.data() + 34, reinterpret_cast<BYTE*>(shell.GetItemIDPos(AsList(list), 2)));
  EXPECT_EQ(nullptr, shell.GetItemIDPos(AsList(list), 3));
  EXPECT_EQ(nullptr, shell.GetItemIDPos(nullptr, 0));

  EXPECT_EQ(list.data() + 14, reinterpret_cast<BYTE*>(ShellExtProbe::GetNextItemID(AsList(list))));
  std::vector<BYTE> single = MakeList({6});
  std::vector<BYTE> empty = MakeList({});
  // After the last item the answer is null, not a pointer to the terminator, so a walk can stop on
  // null alone.
  EXPECT_EQ(nullptr, ShellExtProbe::GetNextItemID(AsList(single)));
  EXPECT_EQ(nullptr, ShellExtProbe::GetNextItemID(AsList(empty)));
  EXPECT_EQ(nullptr, ShellExtProbe::GetNextItemID(nullptr));
}

TEST(ShellLists, CopiesAndJoins) {
  ShellExtProbe shell;
  ListOwner owner(shell);
  std::vector<BYTE> list = MakeList({14, 20});
  LPITEMIDLIST copy = owner.Keep(shell.MakeCopy(AsList(list)));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0, std::memcmp(copy, list.data(), 36));
  EXPECT_EQ(0, shell.CompareItemID(copy, AsList(list)));

  LPITEMIDLIST relative = owner.Keep(shell.MakeRelativeCopy(AsList(list)));
  // The relative copy holds the last item alone with a terminator: 20 + 2 = 22 bytes.
  std::vector<BYTE> last(list.begin() + 14, list.end());
  EXPECT_EQ(22u, CCShellExt::GetSize(relative));
  EXPECT_EQ(0, std::memcmp(relative, last.data(), 22));
  std::vector<BYTE> empty = MakeList({});
  // An empty list has no last item, and its relative copy is a bare terminator of two bytes, not
  // null.
  EXPECT_EQ(2u, CCShellExt::GetSize(owner.Keep(shell.MakeRelativeCopy(AsList(empty)))));

  // The length given covers the item without a terminator; the copy gets one added, hence 14 + 2 =
  // 16 bytes.
  LPITEMIDLIST firstItem = owner.Keep(shell.CopyItemID(AsList(list), 14));
  EXPECT_EQ(16u, CCShellExt::GetSize(firstItem));
  EXPECT_EQ(1u, shell.GetItemIDCount(firstItem));
  {
    // A copy longer than the list is cut to it and reported.
    DiagCapture diag;
    LPITEMIDLIST clamped = owner.Keep(shell.CopyItemID(AsList(list), 500));
    EXPECT_EQ(36u, CCShellExt::GetSize(clamped));
    EXPECT_EQ(1, diag.Errors());
  }

  // The first list's terminator gives way to the second list, so 16 + 22 - 2 = 36 bytes come out,
  // equal to the original.
  LPITEMIDLIST joined = owner.Keep(shell.Append(firstItem, relative));
  EXPECT_EQ(0, shell.CompareItemID(joined, AsList(list)));
  // With nothing to append, the first list itself comes back and no new one is made. It is not
  // passed to the owner, which already has it and would free it twice.
  EXPECT_EQ(firstItem, shell.Append(firstItem, nullptr));
  EXPECT_EQ(nullptr, shell.Append(nullptr, relative));
}

TEST(ShellLists, CompareAndCutToParent) {
  ShellExtProbe shell;
  std::vector<BYTE> list = MakeList({14, 20});
  std::vector<BYTE> prefix = MakeList({14});
  std::vector<BYTE> other = MakeList({14, 20});
  // Byte 20 lies in the second item, which starts at 14 and has its data from 16 on. The sizes
  // stay equal and only the content differs, 'b' against 'z'.
  other[20] = 'z';
  // Lists of different length give -1 whichever comes first, so the sign orders only lists of the
  // same shape. Such a result tells "not equal" and is no basis for sorting.
  EXPECT_EQ(-1, shell.CompareItemID(AsList(list), AsList(prefix)));
  EXPECT_EQ(-1, shell.CompareItemID(AsList(prefix), AsList(list)));
  EXPECT_EQ(-1, shell.CompareItemID(AsList(list), nullptr));
  EXPECT_EQ(0, shell.CompareItemID(nullptr, nullptr));
  EXPECT_LT(shell.CompareItemID(AsList(list), AsList(other)), 0);
  EXPECT_GT(shell.CompareItemID(AsList(other), AsList(list)), 0);

  // Each call cuts the last item off in place, so the vector's own bytes change: two items become
  // one, then none. An empty list has nothing to cut and yields FALSE, as null does.
  EXPECT_TRUE(shell.GetParentID(AsList(list)));
  EXPECT_EQ(1u, shell.GetItemIDCount(AsList(list)));
  EXPECT_TRUE(shell.GetParentID(AsList(list)));
  EXPECT_FALSE(shell.GetParentID(AsList(list)));
  EXPECT_FALSE(shell.GetParentID(nullptr));
}

TEST(ShellLists, IsRoot) {
  CCShellExt shell;
  struct Case {
    const char* path;
    BOOL expected;
  } cases[] = {{"C:", TRUE}, {"d:\\", TRUE}, {"C", FALSE}, {"C:\\x", FALSE}, {"C:/", FALSE},
               {"", FALSE},  {"abc", FALSE}, {nullptr, FALSE}};
  // A root is a letter and a colon, with at most a backslash behind them. A forward slash does not
  // count, and null is answered with FALSE.
  for (const Case& c : cases) EXPECT_EQ(c.expected, shell.IsRoot(c.path)) << (c.path ? c.path : "(null)");
}

TEST(ShellLists, CopiesHoldTheirOwnReferences) {
  CCShellExt* original = new CCShellExt;
  CCShellExt copy(*original);
  CCShellExt assigned;
  assigned = *original;
  // Assigning an object to itself must not release the references it is about to keep, which the
  // calls after the deletion would show.
  assigned = assigned;
  delete original;
  // Both still own a live allocator and desktop after the original has gone.
  std::vector<BYTE> list = MakeList({6});
  LPITEMIDLIST a = copy.MakeCopy(AsList(list));
  LPITEMIDLIST b = assigned.MakeCopy(AsList(list));
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  copy.GetMalloc()->Free(a);
  assigned.GetMalloc()->Free(b);
  ULONG attributes = 0;
  LPITEMIDLIST pidl = nullptr;
  // An array and not a literal, because ParseDisplayName takes a pointer to writable text.
  wchar_t root[] = L"C:\\";
  EXPECT_EQ(S_OK, copy.GetDesktopFolder()->ParseDisplayName(nullptr, nullptr, root, nullptr, &pidl, &attributes));
  copy.GetMalloc()->Free(pidl);
}

TEST(ShellLists, StrRetForms) {
  CCShellExt shell;
  STRRET cstr = {};
  cstr.uType = STRRET_CSTR;
  std::strcpy(cstr.cStr, "plain");
  LPSTR text = nullptr;
  shell.StrRetToBufA(nullptr, &cstr, &text);
  // This form is not copied: the text is the buffer inside the STRRET, so it must not be freed and
  // lasts only as long as the structure.
  EXPECT_EQ(cstr.cStr, text);

  std::vector<BYTE> list = MakeList({10});
  // The offset counts from the start of the list, size bytes included. The item spans bytes 0 to
  // 9, and the text with its closing zero fills 3 to 7. The result again points into the list.
  std::memcpy(list.data() + 3, "name", 5);
  STRRET offset = {};
  offset.uType = STRRET_OFFSET;
  offset.uOffset = 3;
  shell.StrRetToBufA(AsList(list), &offset, &text);
  EXPECT_STREQ("name", text);

  STRRET wide = {};
  wide.uType = STRRET_WSTR;
  // The wide text has to come from the COM task allocator, because the conversion frees it. The
  // size includes the closing zero.
  wide.pOleStr = static_cast<LPWSTR>(CoTaskMemAlloc(sizeof(L"folder.txt")));
  std::memcpy(wide.pOleStr, L"folder.txt", sizeof(L"folder.txt"));
  shell.StrRetToBufA(nullptr, &wide, &text);
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("folder.txt", text);
  // Only this form produces a new buffer, and the caller returns it to the shell allocator.
  shell.GetMalloc()->Free(text);
  // The wide string is gone; a second call cannot free it again.
  EXPECT_EQ((UINT)STRRET_CSTR, wide.uType);
  shell.StrRetToBufA(nullptr, &wide, &text);
  EXPECT_STREQ("", text);
}

// The real shell ----------------------------------------------------------------

namespace {

// Makes the path absolute, so that it can be compared as text with the paths that the shell gives
// back.
std::string WindowsPath(const std::string& path) {
  char full[MAX_PATH];
  GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return full;
}

// The folder's absolute list from the desktop.
LPITEMIDLIST ParsePath(CCShellExt& shell, const std::string& path) {
  // The caller owns the list returned and gives it to a ListOwner. Null means that the shell could
  // not parse the path, as for a file that does not exist.
  wchar_t wide[MAX_PATH];
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
  LPITEMIDLIST pidl = nullptr;
  if (FAILED(shell.GetDesktopFolder()->ParseDisplayName(nullptr, nullptr, wide, nullptr, &pidl, nullptr)))
    return nullptr;
  return pidl;
}

// A display name as text through the class; a converted copy goes back to
// the shell allocator.
std::string NameText(CCShellExt& shell, LPCITEMIDLIST pidl, STRRET& name) {
  // Must be read before the conversion, which turns a wide name's type into STRRET_CSTR. Asked
  // afterwards, the copy would look like borrowed text and would never be freed.
  bool copied = name.uType == STRRET_WSTR;
  LPSTR text = nullptr;
  shell.StrRetToBufA(pidl, &name, &text);
  std::string result = text ? text : "<null>";
  if (copied && text) shell.GetMalloc()->Free(text);
  return result;
}

// The path starts as an empty string, which is what the caller gets for a list that has no path in
// the file system.
std::string PathOf(LPCITEMIDLIST pidl) {
  char path[MAX_PATH] = "";
  SHGetPathFromIDListA(pidl, path);
  return path;
}

// Gives each test a new folder with two files and a subfolder, and its absolute path in m_path.
// The expected names in the tests below rely on exactly these three items.
class ShellFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.Created());
    ASSERT_TRUE(m_folder.Store("alpha.txt", "first"));
    ASSERT_TRUE(m_folder.Store("beta.txt", "second"));
    ASSERT_TRUE(m_folder.MakeFolder("gamma"));
    m_path = WindowsPath(m_folder.Path());
  }

  ComScope m_com;
  TempFolder m_folder;
  std::string m_path;
};

}  // namespace

TEST_F(ShellFolderTest, EnumeratesComparesAndResolvesTheFoldersItems) {
  CCShellExt shell;
  ListOwner owner(shell);
  LPITEMIDLIST folderList = owner.Keep(ParsePath(shell, m_path));
  ASSERT_NE(nullptr, folderList);
  EXPECT_EQ(m_path, PathOf(folderList));

  // The folder object through the class: bind the parent of the folder's list
  // (a copy, since the call cuts it) and bind the folder from there.
  LPITEMIDLIST work = owner.Keep(shell.MakeCopy(folderList));
  IShellFolder* parent = nullptr;
  LPITEMIDLIST lastItem = nullptr;
  ASSERT_EQ(S_OK, shell.SHBindToParent(work, IID_IShellFolder, reinterpret_cast<void**>(&parent), &lastItem));
  // The last item comes back as a separate list that belongs to the caller.
  owner.Keep(lastItem);
  IShellFolder* folder = nullptr;
  // The item is relative to its parent, so only the parent can bind it. Once the folder is bound
  // it has its own reference, and the parent can be released.
  ASSERT_EQ(S_OK, parent->BindToObject(lastItem, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder)));
  parent->Release();

  IEnumIDList* items = nullptr;
  ASSERT_EQ(S_OK, folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items));
  std::vector<std::string> names;
  std::vector<LPITEMIDLIST> children;
  LPITEMIDLIST child = nullptr;
  // Each round fetches one item, and the null for the number fetched is allowed only because one
  // is asked for. At the end Next returns something other than S_OK and the loop stops.
  while (items->Next(1, &child, nullptr) == S_OK) {
    owner.Keep(child);
    children.push_back(child);
    STRRET name;
    // The two flags together ask for the name relative to the folder in its parsing form, which
    // keeps the extension that a display name may hide.
    ASSERT_EQ(S_OK, folder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &name));
    names.push_back(NameText(shell, child, name));
  }
  items->Release();
  folder->Release();
  std::vector<std::string> sorted = names;
  // The order of enumeration is not relied on. A copy is sorted, because names[i] must go on
  // matching children[i] in the loop below.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ((std::vector<std::string>{"alpha.txt", "beta.txt", "gamma"}), sorted);

  for (size_t i = 0; i < children.size(); ++i) {
    // Compared: each item equals itself and a copy of itself, and no other.
    LPITEMIDLIST same = owner.Keep(shell.MakeCopy(children[i]));
    EXPECT_EQ(0, shell.CompareItemID(children[i], same));
    for (size_t j = 0; j < children.size(); ++j)
      if (j != i) {
        EXPECT_NE(0, shell.CompareItemID(children[i], children[j])) << names[i] << " " << names[j];
      }

    // Resolved: the folder's list joined with the item names the file, and
    // binding its parent hands back the same item and cuts to the folder.
    LPITEMIDLIST absolute = owner.Keep(shell.Append(folderList, children[i]));
    EXPECT_EQ(m_path + "\\" + names[i], PathOf(absolute));
    // Two lists have two terminators and the joined one has a single one, hence the 2 bytes less.
    EXPECT_EQ(shell.GetSize(folderList) + shell.GetSize(children[i]) - 2, shell.GetSize(absolute));
    IShellFolder* itemParent = nullptr;
    LPITEMIDLIST itemLast = nullptr;
    ASSERT_EQ(S_OK, shell.SHBindToParent(absolute, IID_IShellFolder, reinterpret_cast<void**>(&itemParent),
                                         &itemLast));
    owner.Keep(itemLast);
    EXPECT_EQ(0, shell.CompareItemID(itemLast, children[i]));
    // The bind has cut the item off the joined list, which now names the folder.
    EXPECT_EQ(m_path, PathOf(absolute));
    STRRET full;
    ASSERT_EQ(S_OK, itemParent->GetDisplayNameOf(itemLast, SHGDN_FORPARSING, &full));
    EXPECT_EQ(m_path + "\\" + names[i], NameText(shell, itemLast, full));
    itemParent->Release();

    // The file parsed by its path is the same item as the enumerated one.
    LPITEMIDLIST parsed = owner.Keep(ParsePath(shell, m_path + "\\" + names[i]));
    ASSERT_NE(nullptr, parsed);
    LPITEMIDLIST parsedLast = owner.Keep(shell.MakeRelativeCopy(parsed));
    EXPECT_EQ(0, shell.CompareItemID(parsedLast, children[i])) << names[i];

    char displayName[MAX_PATH] = "";
    // Joined anew, because the earlier list was cut by the bind and no longer names the item.
    LPITEMIDLIST absoluteAgain = owner.Keep(shell.Append(folderList, children[i]));
    EXPECT_GE(shell.GetIconIndex(absoluteAgain, 0, displayName, CC_ICON_SMALL), 0);
    // Only the part before the dot is compared, and only as a beginning, since the shell may show
    // names without their extension. "gamma" has no dot and is compared whole.
    EXPECT_EQ(0u, std::string(displayName).find(names[i].substr(0, names[i].find('.')))) << displayName;
  }
}

TEST_F(ShellFolderTest, BindToParentCutsTheCallersList) {
  ShellExtProbe shell;
  ListOwner owner(shell);
  LPITEMIDLIST full = owner.Keep(ParsePath(shell, m_path + "\\alpha.txt"));
  ASSERT_NE(nullptr, full);
  UINT count = shell.GetItemIDCount(full);
  ASSERT_GE(count, 3u);
  // Taken before the bind, which removes this item from the full list.
  LPITEMIDLIST expectedLast = owner.Keep(shell.MakeRelativeCopy(full));

  IShellFolder* parent = nullptr;
  LPITEMIDLIST last = nullptr;
  ASSERT_EQ(S_OK, shell.SHBindToParent(full, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last));
  owner.Keep(last);
  parent->Release();
  EXPECT_EQ(count - 1, shell.GetItemIDCount(full));
  EXPECT_EQ(1u, shell.GetItemIDCount(last));
  EXPECT_EQ(0, shell.CompareItemID(expectedLast, last));

  // One item: the parent is the desktop, and the caller's list becomes empty.
  LPITEMIDLIST single = owner.Keep(shell.CopyItemID(full, full->mkid.cb));
  ASSERT_EQ(1u, shell.GetItemIDCount(single));
  // The bind empties the list, so a copy is kept to compare the returned item with.
  LPITEMIDLIST singleCopy = owner.Keep(shell.MakeCopy(single));
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(S_OK, shell.SHBindToParent(single, IID_IShellFolder, reinterpret_cast<void**>(&desktop), &last));
  owner.Keep(last);
  EXPECT_EQ(0u, shell.GetItemIDCount(single));
  EXPECT_EQ(0, shell.CompareItemID(singleCopy, last));
  EXPECT_EQ(m_path, [&] {
    STRRET name;
    LPITEMIDLIST folder = owner.Keep(ParsePath(shell, m_path));
    if (FAILED(desktop->GetDisplayNameOf(folder, SHGDN_FORPARSING, &name))) return std::string("<none>");
    return NameText(shell, folder, name);
  }());
  desktop->Release();

  // The empty list and missing pointers.
  void* unused = nullptr;
  // The list was emptied by the bind above and has no last item, which is answered like a null
  // list. A null in place of the interface pointer is refused with the same code.
  EXPECT_EQ(E_POINTER, shell.SHBindToParent(single, IID_IShellFolder, &unused, nullptr));
  EXPECT_EQ(E_POINTER, shell.SHBindToParent(nullptr, IID_IShellFolder, &unused, nullptr));
  EXPECT_EQ(E_POINTER, shell.SHBindToParent(full, IID_IShellFolder, nullptr, nullptr));
}

TEST_F(ShellFolderTest, IsCorrectPathTellsFoldersFilesAndNothing) {
  CCShellExt shell;
  // Held as strings of their own because IsCorrectPath takes a writable buffer, and may shorten
  // it, as the next test shows.
  std::string folder = m_path, file = m_path + "\\alpha.txt", sub = m_path + "\\gamma",
              missing = m_path + "\\missing";
  EXPECT_EQ(1, shell.IsCorrectPath(&folder[0]));
  EXPECT_EQ(1, shell.IsCorrectPath(&sub[0]));
  EXPECT_EQ(0, shell.IsCorrectPath(&file[0]));
  EXPECT_EQ(-1, shell.IsCorrectPath(&missing[0]));
  DiagCapture diag;
  std::string overlong = m_path + "\\" + std::string(400, 'x');
  EXPECT_EQ(-1, shell.IsCorrectPath(&overlong[0]));
  EXPECT_EQ(-1, shell.IsCorrectPath(nullptr));
  // The capture starts after the missing path was tried, so the two reports are those of the path
  // longer than MAX_PATH and of the null.
  EXPECT_EQ(2, diag.Errors());
}

TEST_F(ShellFolderTest, IsCorrectPathOnWindows98UsesTheFileFinder) {
  // The class is cached; pretending to be Windows 98 takes the finder's path.
  CCWinVersion::SetCachedClass(CCWinVersion::OS_WIN98);
  CCShellExt shell;
  std::string folder = m_path + "\\", file = m_path + "\\alpha.txt", missing = m_path + "\\missing";
  EXPECT_EQ(1, shell.IsCorrectPath(&folder[0]));
  EXPECT_STREQ(m_path.c_str(), folder.c_str()) << "the trailing backslash is removed in place";
  EXPECT_EQ(0, shell.IsCorrectPath(&file[0]));
  EXPECT_EQ(-1, shell.IsCorrectPath(&missing[0]));
  // A root still goes through the shell and keeps its backslash.
  char root[] = "C:\\";
  EXPECT_EQ(1, shell.IsCorrectPath(root));
  EXPECT_STREQ("C:\\", root);
  // The cached class is shared by the whole program, so the pretence must end here. The checks
  // above are EXPECTs, which go on after a failure, so this line is reached.
  CCWinVersion::SetCachedClass();
}

TEST_F(ShellFolderTest, IconOfAFolderNameThatNeedNotExist) {
  CCShellExt shell;
  // An index is found for a folder name with nothing behind it on the disk.
  EXPECT_GE(shell.GetIconIndex((m_path + "\\no such folder").c_str()), 0);
  EXPECT_GE(shell.GetIconIndex(m_path.c_str()), 0);
}

TEST_F(ShellFolderTest, AShortcutResolvesToItsTarget) {
  const std::string target = m_path + "\\beta.txt";
  const std::string linkPath = m_path + "\\beta.lnk";
  {
    IShellLinkW* link = nullptr;
    // Needs COM to be initialised, which the fixture's m_com has done.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                     reinterpret_cast<void**>(&link)));
    wchar_t wideTarget[MAX_PATH], wideLink[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, wideTarget, MAX_PATH);
    MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wideLink, MAX_PATH);
    link->SetPath(wideTarget);
    link->SetDescription(L"The second file");
    IPersistFile* file = nullptr;
    ASSERT_EQ(S_OK, link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    // The link exists as a file only after this call; until then the target and description are
    // held by the object alone.
    ASSERT_EQ(S_OK, file->Save(wideLink, TRUE));
    file->Release();
    link->Release();
  }
  CCShellExt shell;
  // Both buffers start with text, so that a call which leaves one untouched cannot pass for one
  // that fills or empties it.
  char resolved[MAX_PATH] = "x", description[MAX_PATH] = "x";
  EXPECT_EQ(S_OK, shell.GetLinkInfo(nullptr, linkPath.c_str(), resolved, description));
  EXPECT_STREQ(target.c_str(), resolved);
  EXPECT_STREQ("The second file", description);

  // Not a shortcut: a failure, and both buffers empty.
  std::strcpy(resolved, "x");
  std::strcpy(description, "x");
  EXPECT_TRUE(FAILED(shell.GetLinkInfo(nullptr, (m_path + "\\missing.lnk").c_str(), resolved, description)));
  EXPECT_STREQ("", resolved);
  EXPECT_STREQ("", description);

  DiagCapture diag;
  std::string overlong = m_path + "\\" + std::string(300, 'l') + ".lnk";
  // The 300 letters alone exceed MAX_PATH. Such a path is refused with E_INVALIDARG and one
  // report.
  EXPECT_EQ(E_INVALIDARG, shell.GetLinkInfo(nullptr, overlong.c_str(), resolved, description));
  EXPECT_EQ(1, diag.Errors());
}
