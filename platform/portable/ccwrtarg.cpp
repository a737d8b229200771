#include "platform/portable/ccwrtarg.h"

#include <string>
#include <vector>

#include "platform/portable/filepath.h"

#ifdef _WIN32
#include <windows.h>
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

CCWriteTarget::CCWriteTarget(const char* path) : m_strName(path ? path : "") {
  if (m_strName.IsEmpty()) return;
  HANDLE file = CreateFileA(m_strName, 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    m_kind = FILE_THERE;
    const std::string reached = FinalNameOf(file);
    CloseHandle(file);
    if (!reached.empty()) TakeReachedName(reached.c_str());
    return;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_CANT_RESOLVE_FILENAME) {
    m_kind = LEADS_NOWHERE;
    return;
  }
  if (error != ERROR_FILE_NOT_FOUND || !NameIsInItsFolder(m_strName)) {
    // No file yet, or one that does not open (the system refuses): a
    // write to the name meets the same.
    m_kind = GetFileAttributesA(m_strName) != INVALID_FILE_ATTRIBUTES ? FILE_THERE : NO_FILE_YET;
    return;
  }
  const FinalPathFn finalPath = FinalPathFunction();
  const SetFileInfoFn setFileInfo = SetFileInfoFunction();
  if (!finalPath || !setFileInfo) return;
  // The system alone knows where the link leads: the file is made through
  // it, as a write makes it, and named by the system.
  HANDLE made = CreateFileA(m_strName, GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (made == INVALID_HANDLE_VALUE) {
    const DWORD cause = GetLastError();
    m_kind = cause == ERROR_CANT_RESOLVE_FILENAME ? LEADS_NOWHERE : CANNOT_BE_MADE;
    m_strCause = SystemError(cause);
    return;
  }
  const std::string reached = FinalNameOf(made);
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
  if (reached.empty()) {
    m_kind = CANNOT_BE_MADE;
    m_strCause = "the system does not name the file";
    return;
  }
  TakeReachedName(reached.c_str());
}

void CCWriteTarget::TakeReachedName(const CString& reached) {
  // The caller's spelling stays where it names the same file.
  const CString resolved = filepath::ResolvedPath(reached);
  if (lstrcmpiA(resolved, filepath::ResolvedPath(m_strName)) != 0) m_strName = resolved;
}

#else

CCWriteTarget::CCWriteTarget(const char* path) : m_strName(path ? path : "") {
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
  if (errno != ENOENT) return;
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
