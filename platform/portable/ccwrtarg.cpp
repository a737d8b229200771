#include "platform/portable/ccwrtarg.h"

#include <string>
#include <vector>

#include "platform/portable/filepath.h"

#ifdef _WIN32
#include <windows.h>
#include <winternl.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#endif

namespace {

#ifdef _WIN32

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FARPROC Kernel32Function(const char* name) { return GetProcAddress(GetModuleHandleA("kernel32.dll"), name); }

// Both functions come with Vista, which brought links of files; before it
// only folders have links (junctions), and a name that opens is all there
// is to follow. The headers of a build for XP leave out Vista's names for
// the file information that marks a file to go when its last handle closes.
typedef DWORD(WINAPI* FinalPathFn)(HANDLE, LPSTR, DWORD, DWORD);
typedef BOOL(WINAPI* SetFileInfoFn)(HANDLE, int, LPVOID, DWORD);
const int kFileDispositionInfo = 4;  // FileDispositionInfo of FILE_INFO_BY_HANDLE_CLASS
struct DispositionInfo {
  BOOLEAN deleteFile;
};

FinalPathFn FinalPathFunction() {
  static const FinalPathFn function =
      reinterpret_cast<FinalPathFn>(reinterpret_cast<void*>(Kernel32Function("GetFinalPathNameByHandleA")));
  return function;
}

SetFileInfoFn SetFileInfoFunction() {
  static const SetFileInfoFn function =
      reinterpret_cast<SetFileInfoFn>(reinterpret_cast<void*>(Kernel32Function("SetFileInformationByHandle")));
  return function;
}

// The name, with its drive, of the file on a disk that file holds; empty
// for a device (Wine would name its host file) or when the system cannot
// tell.
std::string FinalNameOf(HANDLE file) {
  const FinalPathFn finalPath = FinalPathFunction();
  if (!finalPath || GetFileType(file) != FILE_TYPE_DISK) return std::string();
  const DWORD flags = 0;  // FILE_NAME_NORMALIZED | VOLUME_NAME_DOS: the name as a path with its drive
  const DWORD needed = finalPath(file, nullptr, 0, flags);
  if (needed == 0) return std::string();
  std::vector<char> buffer((size_t)needed + 1);
  const DWORD written = finalPath(file, buffer.data(), (DWORD)buffer.size(), flags);
  if (written == 0 || written >= buffer.size()) return std::string();
  return std::string(buffer.data(), written);
}

// Whether the name is in its folder though nothing opens by it: a link
// whose file is missing. Windows finds the link itself; Wine finds the
// host's link but not its file, and answers otherwise than for a name
// that is not there.
bool NameIsInItsFolder(const char* path) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(path, &data);
  if (find != INVALID_HANDLE_VALUE) {
    FindClose(find);
    return true;
  }
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

CString SystemError(DWORD error) {
  CString text;
  text.Format("system error %lu", (unsigned long)error);
  return text;
}

typedef NTSTATUS(NTAPI* NtCreateFileFn)(HANDLE*, ACCESS_MASK, OBJECT_ATTRIBUTES*, IO_STATUS_BLOCK*, LARGE_INTEGER*,
                                        ULONG, ULONG, ULONG, ULONG, void*, ULONG);
typedef ULONG(NTAPI* StatusToErrorFn)(NTSTATUS);

// The last step of the name opened from its folder: only the links of
// that step count against the system's limit, not those on the way to the
// folder. Under Wine a drive is itself a host link (the prefix's dosdevices
// folder names every drive by one), so a Windows name holds one link more
// than its host name: a chain of as many links as the host follows would
// fail by the drive's. INVALID_HANDLE_VALUE with *error the system's.
HANDLE OpenFromFolder(const CString& path, bool make, DWORD* error) {
  static const NtCreateFileFn createFile = reinterpret_cast<NtCreateFileFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtCreateFile")));
  static const StatusToErrorFn statusToError = reinterpret_cast<StatusToErrorFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlNtStatusToDosError")));
  const CString full = filepath::FullPath(path);
  const int start = filepath::NameStart(full);
  if (!createFile || !statusToError || start <= 0 || start >= full.GetLength()) return INVALID_HANDLE_VALUE;
  const std::string folderName((const char*)full, (size_t)start), last((const char*)full + start);
  const int length = MultiByteToWideChar(CP_ACP, 0, last.c_str(), (int)last.size(), nullptr, 0);
  // A counted name holds at most 32767 letters.
  if (length <= 0 || length > 32767) return INVALID_HANDLE_VALUE;
  std::vector<WCHAR> wide((size_t)length);
  MultiByteToWideChar(CP_ACP, 0, last.c_str(), (int)last.size(), wide.data(), length);
  HANDLE folder =
      CreateFileA(folderName.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  UNICODE_STRING name;
  name.Buffer = wide.data();
  name.Length = name.MaximumLength = (USHORT)(length * sizeof(WCHAR));
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK status = {};
  HANDLE file = nullptr;
  const NTSTATUS result = createFile(
      &file, SYNCHRONIZE | FILE_READ_ATTRIBUTES | (make ? GENERIC_WRITE | DELETE : 0), &attributes, &status, nullptr,
      FILE_ATTRIBUTE_NORMAL, make ? 0 : kShareAll, make ? FILE_OPEN_IF : FILE_OPEN,
      FILE_SYNCHRONOUS_IO_NONALERT | (make ? FILE_NON_DIRECTORY_FILE : FILE_OPEN_FOR_BACKUP_INTENT), nullptr, 0);
  CloseHandle(folder);
  if (result < 0) {
    *error = statusToError(result);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

// The file a write to the name reaches, opened as it stands (make false)
// or made through the name where it is missing, as a write makes it.
// INVALID_HANDLE_VALUE with *error the system's.
HANDLE OpenReached(const CString& path, bool make, DWORD* error) {
  HANDLE file = make
                    ? CreateFileA(path, GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
                    : CreateFileA(path, 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file != INVALID_HANDLE_VALUE) return file;
  *error = GetLastError();
  if (*error != ERROR_CANT_RESOLVE_FILENAME) return file;
  return OpenFromFolder(path, make, error);
}

// Whether the name reaches the very file held open. Windows drops a dot or
// a blank at the end of a name's steps, so a file whose name ends in one
// (a host's file under Wine) is reached by no Windows name: the system
// names it without them, and that name is another file's, or none's.
bool NameReachesFile(const char* name, HANDLE file) {
  unsigned long long volume = 0, index = 0, namedVolume = 0, namedIndex = 0;
  // Without an identity nothing tells one file from another.
  if (!filepath::ReadOpenFileIdentity(file, &volume, &index)) return true;
  if (filepath::ReadFileIdentity(name, &namedVolume, &namedIndex)) return namedVolume == volume && namedIndex == index;
  // A file there that will not open now (another program holds it) is left
  // to the write, which meets the same.
  return filepath::Exists(name);
}

const char kNoWindowsName[] = "no Windows name reaches the file the links lead to";

#else

// Linux follows at most this many links in one name (MAXSYMLINKS).
const int kMostLinks = 40;

// The text of the link path; false when path is no link.
bool ReadLinkText(const std::string& path, std::string* text) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
  // A link's size is its text's length, but it may change meanwhile: a
  // text that fills the buffer may be cut, so it is read again larger.
  std::vector<char> buffer(info.st_size > 0 ? (size_t)info.st_size + 1 : (size_t)PATH_MAX);
  while (buffer.size() <= (1u << 20)) {
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return false;
    if ((size_t)length < buffer.size()) {
      text->assign(buffer.data(), (size_t)length);
      return !text->empty();
    }
    buffer.resize(buffer.size() * 2);
  }
  return false;
}

// path with its folder as the system finds it (links and ".." steps taken
// on the disk, not by the name), its last step as it is; path as given
// when its folder is missing.
std::string WithFolderResolved(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  char* real = realpath(folder.c_str(), nullptr);
  if (!real) return path;
  std::string resolved = real;
  std::free(real);
  if (resolved.empty() || resolved.back() != '/') resolved += '/';
  return resolved + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

#endif

}  // namespace

#ifdef _WIN32

CCWriteTarget::CCWriteTarget(const char* path) : m_strGiven(path ? path : ""), m_strName(m_strGiven) {
  if (m_strName.IsEmpty()) return;
  DWORD error = 0;
  HANDLE file = OpenReached(m_strName, false, &error);
  if (file != INVALID_HANDLE_VALUE) {
    m_kind = FILE_THERE;
    const std::string reached = FinalNameOf(file);
    if (!reached.empty()) TakeReachedName(reached.c_str());
    if (!reached.empty() && !NameReachesFile(m_strName, file)) Refuse(kNoWindowsName);
    CloseHandle(file);
    return;
  }
  if (error == ERROR_CANT_RESOLVE_FILENAME) {
    m_kind = LEADS_NOWHERE;
    return;
  }
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
    // A file there that will not open now (another program holds it) is
    // left to the write, which meets the same. Anything else is a name the
    // system refuses, or a link it cannot follow (Windows' own, which has
    // attributes of its own, or under Wine the host's, which has none):
    // not a write the name's links lead to, where a plain file would go
    // in the link's place.
    const DWORD attributes = GetFileAttributesA(m_strName);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
      Refuse(SystemError(error));
    else
      m_kind = FILE_THERE;
    return;
  }
  // Not there, or a link whose file is not there.
  if (!NameIsInItsFolder(m_strName)) return;
  const FinalPathFn finalPath = FinalPathFunction();
  const SetFileInfoFn setFileInfo = SetFileInfoFunction();
  if (!finalPath || !setFileInfo) return;
  // The system alone knows where the link leads: the file is made through
  // it, as a write makes it, and named by the system.
  HANDLE made = OpenReached(m_strName, true, &error);
  if (made == INVALID_HANDLE_VALUE) {
    if (error == ERROR_CANT_RESOLVE_FILENAME)
      m_kind = LEADS_NOWHERE;
    else
      Refuse(SystemError(error));
    return;
  }
  const std::string reached = FinalNameOf(made);
  if (!reached.empty()) TakeReachedName(reached.c_str());
  const bool reachable = !reached.empty() && NameReachesFile(m_strName, made);
  // Empty, it is the one just made (under Wine an open through a link
  // answers that the file was there, made or not), and it goes again as it
  // came. A file with bytes came from elsewhere meanwhile and stays. An
  // empty one another program made in the same instant would go too, and
  // lose nothing: the write is about to put its own in its place, as it
  // does over one the system would not take away.
  LARGE_INTEGER size = {};
  bool taken = false;
  if (GetFileSizeEx(made, &size) && size.QuadPart == 0) {
    DispositionInfo gone = {TRUE};
    taken = setFileInfo(made, kFileDispositionInfo, &gone, sizeof gone) != FALSE;
  }
  CloseHandle(made);
  m_kind = taken ? NO_FILE_YET : FILE_THERE;
  if (reached.empty())
    Refuse("the system does not name the file");
  else if (!reachable)
    Refuse(kNoWindowsName);
}

void CCWriteTarget::TakeReachedName(const CString& reached) {
  // The caller's spelling stays where it names the same file.
  const CString resolved = filepath::ResolvedPath(reached);
  if (lstrcmpiA(resolved, filepath::ResolvedPath(m_strName)) != 0) m_strName = resolved;
}

#else

CCWriteTarget::CCWriteTarget(const char* path) : m_strGiven(path ? path : ""), m_strName(m_strGiven) {
  if (m_strName.IsEmpty()) return;
  const std::string native = filepath::ToNative(m_strName);
  struct stat info;
  if (stat(native.c_str(), &info) == 0) {
    m_kind = FILE_THERE;
    if (char* real = realpath(native.c_str(), nullptr)) {
      const CString reached(real);
      std::free(real);
      TakeReachedName(reached);
    }
    return;
  }
  if (errno == ELOOP) {
    m_kind = LEADS_NOWHERE;
    return;
  }
  if (errno != ENOENT) {
    // The system refuses the way: a step that is a file, a name too long,
    // a folder the user may not enter. A write meets the same, and it is
    // no write of a missing file under the link's own name.
    Refuse(std::strerror(errno));
    return;
  }
  // A link whose file is missing, or a chain of them: each link's text
  // read, a relative one taken from the link's own folder, as the system
  // takes it.
  std::string name = native, text;
  int links = 0;
  while (ReadLinkText(name, &text)) {
    if (++links > kMostLinks) {
      m_kind = LEADS_NOWHERE;
      return;
    }
    if (text[0] == '/') {
      name = text;
    } else {
      const std::string here = WithFolderResolved(name);
      name = here.substr(0, here.rfind('/') + 1) + text;
    }
  }
  if (links > 0) TakeReachedName(CString(WithFolderResolved(name).c_str()));
}

void CCWriteTarget::TakeReachedName(const CString& reached) {
  // The caller's spelling stays where it names the same file by its steps
  // alone (ResolvedPath would follow the links).
  const CString resolved = filepath::ResolvedPath(reached);
  if (std::strcmp(resolved, filepath::FullPath(m_strName)) != 0) m_strName = resolved;
}

#endif

void CCWriteTarget::Refuse(const char* cause) {
  // The name as given: no file the write could make or replace.
  m_kind = CANNOT_BE_WRITTEN;
  m_strName = m_strGiven;
  m_strCause = cause;
}
