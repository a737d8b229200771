// Other names of a file, given the way other programs give them: a rename or
// a move, a hard link, a symbolic link; and a new file in its place. For the tests of what follows a file
// whatever its name.
//
// Under Wine the links are the host's own: Wine maps the host's file system
// and follows its links. Wine's CreateHardLink makes a host hard link, but
// its CreateSymbolicLink makes nothing (and answers success), so a symbolic
// link is made by the host's ln, which Wine starts as a host program.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

// Renames or moves a file or folder to a name that does not exist yet.
inline bool MoveName(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileA(from.c_str(), to.c_str()) != FALSE;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Puts the file from in the place of the file to, as programs that save
// safely put a new version in place.
inline bool ReplaceByMoving(const std::string& from, const std::string& to) {
#ifdef _WIN32
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

inline bool RemoveFileName(const std::string& path) {
#ifdef _WIN32
  return DeleteFileA(path.c_str()) != FALSE;
#else
  return unlink(path.c_str()) == 0;
#endif
}

inline bool MakeHardLink(const std::string& existing, const std::string& link) {
#ifdef _WIN32
  return CreateHardLinkA(link.c_str(), existing.c_str(), nullptr) != FALSE;
#else
  return ::link(existing.c_str(), link.c_str()) == 0;
#endif
}

#ifdef _WIN32
namespace filelinks_detail {

inline FARPROC Kernel32Function(const char* name) { return GetProcAddress(GetModuleHandleA("kernel32.dll"), name); }

// The host's name of an existing Windows path under Wine; empty elsewhere.
inline std::string HostPathOf(const std::string& path) {
  typedef char*(CDECL * ToHost)(LPCWSTR);
  const ToHost toHost = reinterpret_cast<ToHost>(Kernel32Function("wine_get_unix_file_name"));
  if (!toHost) return std::string();
  const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::string();
  std::vector<WCHAR> wide((size_t)length);
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
  char* host = toHost(wide.data());
  if (!host) return std::string();
  std::string out = host;
  HeapFree(GetProcessHeap(), 0, host);
  return out;
}

// The Windows name of a host path under Wine; empty elsewhere.
inline std::string WindowsPathOf(const char* hostPath) {
  typedef WCHAR*(CDECL * ToWindows)(LPCSTR);
  const ToWindows toWindows = reinterpret_cast<ToWindows>(Kernel32Function("wine_get_dos_file_name"));
  if (!toWindows) return std::string();
  WCHAR* wide = toWindows(hostPath);
  if (!wide) return std::string();
  const int length = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string out;
  if (length > 0) {
    out.resize((size_t)length);
    WideCharToMultiByte(CP_ACP, 0, wide, -1, &out[0], length, nullptr, nullptr);
    out.resize((size_t)length - 1);
  }
  HeapFree(GetProcessHeap(), 0, wide);
  return out;
}

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A host symbolic link at link to target, made by the host's ln. Wine
// starts a host program without a process to wait for: the wait is for
// the link itself to name the file.
inline bool MakeHostSymbolicLink(const std::string& target, const std::string& link) {
  const size_t slash = link.find_last_of('\\');
  if (slash == std::string::npos) return false;
  const std::string hostTarget = HostPathOf(target), hostFolder = HostPathOf(link.substr(0, slash));
  const std::string ln = WindowsPathOf("/bin/ln");
  if (hostTarget.empty() || hostFolder.empty() || ln.empty()) return false;
  std::string command = Quoted(ln) + " -s -- " + Quoted(hostTarget) + " " + Quoted(hostFolder + "/" + link.substr(slash + 1));
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - start > 60000) return false;
    Sleep(5);
  }
  return true;
}

}  // namespace filelinks_detail
#endif

// A symbolic link at link to the existing file target (both full paths).
// false when the system makes none here: Windows itself makes one only for
// a user who may (an administrator, or in developer mode).
inline bool MakeSymbolicLink(const std::string& target, const std::string& link) {
#ifdef _WIN32
  if (filelinks_detail::Kernel32Function("wine_get_unix_file_name"))
    return filelinks_detail::MakeHostSymbolicLink(target, link);
  typedef BOOLEAN(WINAPI * CreateLink)(LPCSTR, LPCSTR, DWORD);
  const CreateLink createLink = reinterpret_cast<CreateLink>(filelinks_detail::Kernel32Function("CreateSymbolicLinkA"));
  const DWORD allowUnprivileged = 0x2;
  return createLink && createLink(link.c_str(), target.c_str(), allowUnprivileged) &&
         GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
  return symlink(target.c_str(), link.c_str()) == 0;
#endif
}
