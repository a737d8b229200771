#include "platform/portable/filepath.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#endif

namespace filepath {

std::string ToNative(const char* path) {
  std::string native(path ? path : "");
#ifndef _WIN32
  for (char& ch : native)
    if (ch == '\\') ch = '/';
#endif
  return native;
}

#ifdef _WIN32

CString FullPath(const char* path) {
  if (!path || !*path) return CString();
  DWORD needed = GetFullPathNameA(path, 0, nullptr, nullptr);
  if (needed == 0) return CString(path);
  CString full;
  // The size may change between the calls only if the current directory does;
  // a result that does not fit is not trusted.
  DWORD written = GetFullPathNameA(path, needed, full.GetBuffer((int)needed), nullptr);
  if (written == 0 || written >= needed) {
    full.ReleaseBuffer(0);
    return CString(path);
  }
  full.ReleaseBuffer((int)written);
  return full;
}

#else

namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (buffer.size() <= 65536) {
    if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
    if (errno != ERANGE) break;
    buffer.resize(buffer.size() * 2);
  }
  return std::string();
}

}  // namespace

CString FullPath(const char* path) {
  std::string native = ToNative(path);
  if (native.empty()) return CString();
  if (native[0] != '/') {
    std::string cwd = CurrentDirectory();
    if (cwd.empty()) return CString(native.c_str());
    native = cwd + "/" + native;
  }
  // Resolved by name only, as Windows does: "." vanishes, ".." drops the
  // component before it, and links are not followed.
  std::vector<std::string> parts;
  size_t from = 1;
  while (from <= native.size()) {
    size_t slash = native.find('/', from);
    if (slash == std::string::npos) slash = native.size();
    std::string part = native.substr(from, slash - from);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    from = slash + 1;
  }
  std::string full;
  for (const std::string& part : parts) full += "/" + part;
  if (full.empty() || native.back() == '/') full += "/";
  return CString(full.c_str());
}

#endif

int NameStart(const char* path) {
  if (!path) return 0;
  int start = 0;
  for (int i = 0; path[i]; ++i) {
    if (path[i] == '\\' || path[i] == '/') start = i + 1;
#ifdef _WIN32
    if (path[i] == ':' && i == 1) start = i + 1;
#endif
  }
  return start;
}

CString NameOf(const char* path) {
  if (!path) return CString();
  return CString(path + NameStart(path));
}

CString TitleOf(const char* path) {
  CString name = NameOf(path);
  int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

#ifdef _WIN32

bool CreateUniqueFile(const char* folder, const char* prefix, char* name, int size) {
  if (!name || size <= 0) return false;
  name[0] = '\0';
  // The platform writes up to its path limit, whatever the caller's size.
  char made[MAX_PATH + 1] = "";
  if (GetTempFileNameA(folder ? folder : "", prefix ? prefix : "", 0, made) == 0) return false;
  const size_t length = std::strlen(made);
  if (length >= (size_t)size) {
    DeleteFileA(made);
    return false;
  }
  std::memcpy(name, made, length + 1);
  return true;
}

bool ReadOpenFileIdentity(HANDLE file, unsigned long long* volume, unsigned long long* index) {
  if (!file || file == INVALID_HANDLE_VALUE || !volume || !index) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return false;
  const unsigned long long number = ((unsigned long long)info.nFileIndexHigh << 32) | info.nFileIndexLow;
  // A file system that numbers no files (some network ones) gives 0 for
  // every file: that tells no file from another.
  if (number == 0) return false;
  *volume = info.dwVolumeSerialNumber;
  *index = number;
  return true;
}

bool ReadFileIdentity(const char* path, unsigned long long* volume, unsigned long long* index) {
  if (!path || !*path) return false;
  // Opened for no access at all, which also works on files that another
  // program holds open; a folder opens only with backup semantics.
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool read = ReadOpenFileIdentity(file, volume, index);
  CloseHandle(file);
  return read;
}

bool Exists(const char* path) { return path && *path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool IsSameFile(const char* first, const char* second) {
  if (!Exists(first) || !Exists(second)) return false;
  unsigned long long volumeA, indexA, volumeB, indexB;
  if (ReadFileIdentity(first, &volumeA, &indexA) && ReadFileIdentity(second, &volumeB, &indexB))
    return volumeA == volumeB && indexA == indexB;
  // A file system that gives no identity: the resolved names decide.
  return lstrcmpiA(FullPath(first), FullPath(second)) == 0;
}

namespace {

// The long name of an existing path; empty when the system gives none.
std::string LongPathOf(const std::string& path) {
  const DWORD needed = GetLongPathNameA(path.c_str(), nullptr, 0);
  if (needed == 0) return std::string();
  std::vector<char> buffer(needed + 1);
  const DWORD written = GetLongPathNameA(path.c_str(), buffer.data(), (DWORD)buffer.size());
  if (written == 0 || written >= buffer.size()) return std::string();
  return std::string(buffer.data(), written);
}

}  // namespace

CString ResolvedPath(const char* path) {
  if (!path || !*path) return CString();
  // Behind the prefix the system takes a name as it stands; resolved
  // without it, the name is the one the same file has without it.
  std::string name = path;
  if (name.compare(0, 8, "\\\\?\\UNC\\") == 0)
    name = "\\\\" + name.substr(8);
  else if (name.compare(0, 4, "\\\\?\\") == 0)
    name = name.substr(4);
  // Absolute, "." and ".." resolved, '/' turned into '\\', and the dots and
  // blanks the system ignores at the end dropped.
  const std::string full = (const char*)FullPath(name.c_str());
  // The longest part of it that exists, under its long names; the steps
  // behind it do not exist, so they have no short names to undo.
  size_t end = full.size();
  while (end > 0) {
    const std::string head = full.substr(0, end);
    const std::string longHead = LongPathOf(head);
    if (!longHead.empty()) return CString((longHead + full.substr(end)).c_str());
    // A drive's root ("C:\\") keeps its separator: "C:" alone names the
    // drive's current folder.
    const size_t slash = head.find_last_of('\\');
    if (slash == std::string::npos || slash == 0) break;
    end = slash == 2 && head[1] == ':' ? slash + 1 : slash;
    if (end == head.size()) break;
  }
  return CString(full.c_str());
}

bool NamesSameFile(const char* first, const char* second) {
  if (!first || !*first || !second || !*second) return false;
  if (Exists(first) && Exists(second)) return IsSameFile(first, second);
  return lstrcmpiA(ResolvedPath(first), ResolvedPath(second)) == 0;
}

#else

bool CreateUniqueFile(const char* folder, const char* prefix, char* name, int size) {
  if (!name || size <= 0) return false;
  name[0] = '\0';
  static unsigned counter = ((unsigned)getpid() ^ (unsigned)std::time(nullptr)) & 0xFFFF;
  char shortPrefix[4] = "";
  std::snprintf(shortPrefix, sizeof shortPrefix, "%s", prefix ? prefix : "");
  for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
    counter = (counter + 1) & 0xFFFF;
    if (counter == 0) continue;
    const int length = std::snprintf(name, (size_t)size, "%s%s%04X.TMP", folder ? folder : "", shortPrefix, counter);
    if (length < 0 || length >= size) {
      name[0] = '\0';
      return false;
    }
    const int fd = open(ToNative(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      close(fd);
      return true;
    }
    if (errno != EEXIST) break;
  }
  name[0] = '\0';
  return false;
}

namespace {

bool IdentityOfStat(const struct stat& info, unsigned long long* volume, unsigned long long* index) {
  if (info.st_ino == 0) return false;
  *volume = (unsigned long long)info.st_dev;
  *index = (unsigned long long)info.st_ino;
  return true;
}

}  // namespace

bool ReadOpenFileIdentity(HANDLE file, unsigned long long* volume, unsigned long long* index) {
  // A CFile's handle is its descriptor.
  const intptr_t descriptor = (intptr_t)file;
  if (descriptor < 0 || descriptor > INT_MAX || !volume || !index) return false;
  struct stat info;
  return fstat((int)descriptor, &info) == 0 && IdentityOfStat(info, volume, index);
}

bool ReadFileIdentity(const char* path, unsigned long long* volume, unsigned long long* index) {
  if (!path || !*path || !volume || !index) return false;
  struct stat info;
  return stat(ToNative(path).c_str(), &info) == 0 && IdentityOfStat(info, volume, index);
}

bool Exists(const char* path) {
  struct stat info;
  return path && *path && stat(ToNative(path).c_str(), &info) == 0;
}

bool IsSameFile(const char* first, const char* second) {
  unsigned long long volumeA, indexA, volumeB, indexB;
  return ReadFileIdentity(first, &volumeA, &indexA) && ReadFileIdentity(second, &volumeB, &indexB) &&
         volumeA == volumeB && indexA == indexB;
}

CString ResolvedPath(const char* path) {
  if (!path || !*path) return CString();
  const std::string full = (const char*)FullPath(path);
  // The longest part of it that exists, links followed; the steps behind
  // it do not exist.
  size_t end = full.size();
  while (end > 0) {
    char* resolved = realpath(full.substr(0, end).c_str(), nullptr);
    if (resolved) {
      std::string head = resolved;
      std::free(resolved);
      const std::string tail = full.substr(end);
      if (!head.empty() && head.back() == '/' && !tail.empty()) head.pop_back();
      return CString((head + tail).c_str());
    }
    const size_t slash = full.rfind('/', end - 1);
    if (slash == std::string::npos || slash == 0) break;
    end = slash;
  }
  return CString(full.c_str());
}

bool NamesSameFile(const char* first, const char* second) {
  if (!first || !*first || !second || !*second) return false;
  if (Exists(first) && Exists(second)) return IsSameFile(first, second);
  return std::strcmp(ResolvedPath(first), ResolvedPath(second)) == 0;
}

#endif

}  // namespace filepath
