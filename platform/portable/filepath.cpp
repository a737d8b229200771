#include "platform/portable/filepath.h"

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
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

}  // namespace filepath
