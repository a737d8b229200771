// Other names of a file, given the way other programs give them: a rename or
// a move, a hard link, a symbolic link; and a new file in its place. For the
// tests of what follows a file whatever its name.
//
// Under Wine the links are the host's own: Wine maps the host's file system
// and follows its links. Wine's CreateHardLink makes a host hard link, but
// its CreateSymbolicLink makes nothing (and answers success), so a symbolic
// link is made by the host's ln, which Wine starts as a host program when
// asked to start one.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/tempfolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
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

inline bool UnderWine() { return Kernel32Function("wine_get_unix_file_name") != nullptr; }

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

// The host's name of a Windows path whose folder exists.
inline std::string HostPathOfNew(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return std::string();
  const std::string folder = HostPathOf(path.substr(0, slash));
  return folder.empty() ? folder : folder + "/" + path.substr(slash + 1);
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

// One argument of a command line as Wine splits it for a host program.
inline std::string Argument(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Runs a host program under Wine (the arguments: its name, found on the
// host's path, then its arguments) and answers its exit status; -1 when it
// cannot be run. Wine starts a host program without a process to wait
// for, so a host shell runs it and then puts its status in a file that
// appears whole: the wait is for that file.
inline int RunOnHost(const std::vector<std::string>& arguments) {
  static int serial = 0;
  char folder[MAX_PATH + 1] = "";
  const DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return -1;
  const std::string status =
      std::string(folder) + "host-run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
  const std::string shell = WindowsPathOf("/bin/sh"), hostStatus = HostPathOfNew(status);
  if (shell.empty() || hostStatus.empty()) return -1;
  std::string command = Argument(shell) + " -c " +
                        Argument("\"$@\"; s=$?; echo $s > \"$0.part\" && mv \"$0.part\" \"$0\"") + " " +
                        Argument(hostStatus);
  for (const std::string& argument : arguments) command += " " + Argument(argument);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(status.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - start > 60000) return -1;
    Sleep(5);
  }
  int code = -1;
  if (FILE* file = std::fopen(status.c_str(), "rb")) {
    if (std::fscanf(file, "%d", &code) != 1) code = -1;
    std::fclose(file);
  }
  DeleteFileA(status.c_str());
  return code;
}

// Runs the host program for the items, as many to a run as one command
// line holds (Windows takes 32767 letters): command, then a share of the
// items, a group of step items never split. 0 when every run answers 0.
inline int RunOnHostInShares(const std::vector<std::string>& command, const std::vector<std::string>& items,
                             size_t step) {
  // Room for the host shell and the status file's name besides.
  const size_t kMostLetters = 30000;
  size_t letters = 0;
  for (const std::string& argument : command) letters += Argument(argument).size() + 1;
  size_t from = 0;
  while (from < items.size()) {
    std::vector<std::string> run = command;
    size_t used = letters;
    size_t to = from;
    while (to < items.size()) {
      size_t group = 0;
      for (size_t i = to; i < to + step && i < items.size(); ++i) group += Argument(items[i]).size() + 1;
      if (to > from && used + group > kMostLetters) break;
      for (size_t i = to; i < to + step && i < items.size(); ++i) run.push_back(items[i]);
      used += group;
      to += step;
    }
    if (RunOnHost(run) != 0) return 1;
    from = to;
  }
  return 0;
}

}  // namespace filelinks_detail
#endif

// Whether path itself is a symbolic link (not the file it names); under
// Wine, whether the host's name is one.
inline bool IsSymbolicLink(const std::string& path) {
#ifdef _WIN32
  if (filelinks_detail::UnderWine()) {
    const std::string host = filelinks_detail::HostPathOf(path);
    return !host.empty() && filelinks_detail::RunOnHost({"test", "-L", host}) == 0;
  }
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
#endif
}

// The symbolic links a test makes, removed when this goes: declared after
// the test's folder, so before the folder goes. Under Wine a link outlives
// its file otherwise: Wine neither lists nor removes a link whose file is
// gone.
class SymbolicLinks {
 public:
  SymbolicLinks() = default;
  SymbolicLinks(const SymbolicLinks&) = delete;
  SymbolicLinks& operator=(const SymbolicLinks&) = delete;
  ~SymbolicLinks() {
#ifdef _WIN32
    if (filelinks_detail::UnderWine()) {
      filelinks_detail::RunOnHostInShares({"rm", "-f", "--"}, m_links, 1);
      return;
    }
#endif
    for (const std::string& link : m_links) {
#ifdef _WIN32
      if (!DeleteFileA(link.c_str())) RemoveDirectoryA(link.c_str());
#else
      unlink(link.c_str());
#endif
    }
  }

  // A symbolic link at link to target (both full paths), a host's link
  // under Wine. false when the system makes none here: Windows itself makes
  // one only for a user who may (an administrator, or in developer mode).
  bool Make(const std::string& target, const std::string& link) {
#ifdef _WIN32
    if (filelinks_detail::UnderWine()) {
      const std::string hostTarget = filelinks_detail::HostPathOf(target);
      const std::string hostLink = filelinks_detail::HostPathOfNew(link);
      if (hostTarget.empty() || hostLink.empty()) return false;
      if (filelinks_detail::RunOnHost({"ln", "-s", "--", hostTarget, hostLink}) != 0) return false;
      m_links.push_back(hostLink);
      return true;
    }
    typedef BOOLEAN(WINAPI * CreateLink)(LPCSTR, LPCSTR, DWORD);
    const CreateLink createLink =
        reinterpret_cast<CreateLink>(filelinks_detail::Kernel32Function("CreateSymbolicLinkA"));
    const DWORD allowUnprivileged = 0x2;
    const DWORD isFolder = (GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY) ? 0x1 : 0;
    if (!createLink || !createLink(link.c_str(), target.c_str(), allowUnprivileged | isFolder)) return false;
#else
    if (symlink(target.c_str(), link.c_str()) != 0) return false;
#endif
    m_links.push_back(link);
    return true;
  }

  // Links whose text is written as given, each {text, link}: a relative
  // text ('/' between its steps) is taken from the link's folder, an
  // absolute one is the host's name of a file (see HostNameOf); the file
  // need not exist. Made in one go: under Wine, one host program for all.
  bool MakeAsWritten(const std::vector<std::pair<std::string, std::string>>& links) {
#ifdef _WIN32
    if (filelinks_detail::UnderWine()) {
      const std::vector<std::string> command = {
          "sh", "-c", "while [ $# -gt 1 ]; do ln -s -- \"$1\" \"$2\" || exit 1; shift 2; done", "sh"};
      std::vector<std::string> pairs, made;
      for (const auto& link : links) {
        const std::string hostLink = filelinks_detail::HostPathOfNew(link.second);
        if (hostLink.empty()) return false;
        pairs.push_back(link.first);
        pairs.push_back(hostLink);
        made.push_back(hostLink);
      }
      // Those made are removed, whatever the answer.
      m_links.insert(m_links.end(), made.begin(), made.end());
      return filelinks_detail::RunOnHostInShares(command, pairs, 2) == 0;
    }
    typedef BOOLEAN(WINAPI * CreateLink)(LPCSTR, LPCSTR, DWORD);
    const CreateLink createLink =
        reinterpret_cast<CreateLink>(filelinks_detail::Kernel32Function("CreateSymbolicLinkA"));
    if (!createLink) return false;
    for (const auto& link : links) {
      std::string text = link.first;
      std::replace(text.begin(), text.end(), '/', '\\');
      const DWORD allowUnprivileged = 0x2;
      if (!createLink(link.second.c_str(), text.c_str(), allowUnprivileged)) return false;
      m_links.push_back(link.second);
    }
#else
    for (const auto& link : links) {
      if (symlink(link.first.c_str(), link.second.c_str()) != 0) return false;
      m_links.push_back(link.second);
    }
#endif
    return true;
  }

 private:
  std::vector<std::string> m_links;
};

// The name a link's text gives an existing file by its full name: under
// Wine the host's (links are the host's), elsewhere the name itself.
inline std::string HostNameOf(const std::string& path) {
#ifdef _WIN32
  if (filelinks_detail::UnderWine()) return filelinks_detail::HostPathOf(path);
#endif
  return path;
}

// Under Wine, a folder for temporary files outside the prefix, on the
// host's own drive (Z:); empty elsewhere, where there is no such drive.
inline std::string HostDriveTempRoot() {
#ifdef _WIN32
  if (filelinks_detail::UnderWine()) {
    std::string root = filelinks_detail::WindowsPathOf("/tmp");
    if (root.compare(0, 4, "\\\\?\\") == 0) root.erase(0, 4);
    return root;
  }
#endif
  return std::string();
}

// The text of each link as it stands ('/' between steps), or "<no link>"
// for a name that is not a link (a plain file put in its place, or none).
// Under Wine one host program reads them all.
inline std::vector<std::string> LinkTexts(const std::vector<std::string>& links) {
  const std::string kNoLink = "<no link>";
  std::vector<std::string> texts;
#ifdef _WIN32
  if (filelinks_detail::UnderWine()) {
    char folder[MAX_PATH + 1] = "";
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder) return texts;
    const std::string out = std::string(folder) + "link-texts-" + std::to_string(GetCurrentProcessId());
    const std::string hostOut = filelinks_detail::HostPathOfNew(out);
    // One find for them all (a readlink each takes a process each): each
    // name as given and its text, empty for a name that is no link, none
    // for a name that is not there; NUL after each.
    const std::vector<std::string> command = {
        "sh", "-c", "out=$1; shift; find \"$@\" -maxdepth 0 -printf '%p\\0%l\\0' >> \"$out\" 2>/dev/null; exit 0", "sh",
        hostOut};
    std::vector<std::string> hostLinks;
    for (const std::string& link : links) hostLinks.push_back(filelinks_detail::HostPathOfNew(link));
    DeleteFileA(out.c_str());
    if (hostOut.empty() || filelinks_detail::RunOnHostInShares(command, hostLinks, 1) != 0) return texts;
    const std::string found = TempFolder::LoadBytes(out);
    DeleteFileA(out.c_str());
    std::vector<std::pair<std::string, std::string>> named;
    for (size_t at = 0; at < found.size();) {
      const size_t nameEnd = found.find('\0', at);
      const size_t textEnd = nameEnd == std::string::npos ? nameEnd : found.find('\0', nameEnd + 1);
      if (textEnd == std::string::npos) break;
      named.push_back({found.substr(at, nameEnd - at), found.substr(nameEnd + 1, textEnd - nameEnd - 1)});
      at = textEnd + 1;
    }
    for (const std::string& hostLink : hostLinks) {
      std::string text = kNoLink;
      for (const auto& entry : named)
        if (entry.first == hostLink && !entry.second.empty()) text = entry.second;
      texts.push_back(text);
    }
    return texts;
  }
  for (const std::string& link : links) {
    // The link itself, not the file it names: its reparse data holds the
    // text (a symbolic link's print name, after the header's 20 bytes).
    HANDLE file = CreateFileA(link.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    std::string text = kNoLink;
    if (file != INVALID_HANDLE_VALUE) {
      std::vector<BYTE> data(16 * 1024);
      DWORD got = 0;
      const DWORD kGetReparsePoint = 0x000900A8, kSymbolicLinkTag = 0xA000000C;
      if (DeviceIoControl(file, kGetReparsePoint, nullptr, 0, data.data(), (DWORD)data.size(), &got, nullptr) &&
          got >= 20 && *reinterpret_cast<DWORD*>(data.data()) == kSymbolicLinkTag) {
        const USHORT* names = reinterpret_cast<const USHORT*>(data.data() + 8);
        const size_t offset = 20 + names[2], bytes = names[3];
        if (offset + bytes <= got) {
          const std::wstring wide(reinterpret_cast<const wchar_t*>(data.data() + offset), bytes / 2);
          text.assign(wide.begin(), wide.end());
          std::replace(text.begin(), text.end(), '\\', '/');
        }
      }
      CloseHandle(file);
    }
    texts.push_back(text);
  }
#else
  for (const std::string& link : links) {
    char text[4096];
    const ssize_t length = readlink(link.c_str(), text, sizeof text);
    texts.push_back(length >= 0 && (size_t)length < sizeof text ? std::string(text, (size_t)length) : kNoLink);
  }
#endif
  return texts;
}

// A chain of links one after another, each {text, link} as MakeAsWritten
// takes them: folder/<stem>0.txt leads to <stem>1.txt beside it, and so on,
// the last of them to end (taken from the folder).
inline std::vector<std::pair<std::string, std::string>> ChainOfLinks(int count, const std::string& folder,
                                                                     const std::string& stem, const std::string& end) {
  std::vector<std::pair<std::string, std::string>> links;
  for (int i = 0; i < count; ++i)
    links.push_back({i + 1 < count ? stem + std::to_string(i + 1) + ".txt" : end,
                     folder + "/" + stem + std::to_string(i) + ".txt"});
  return links;
}

// The bytes of the file of that exact full name ("<missing>" for none),
// and a new file of bytes there.
inline std::string LoadExact(const std::string& full) { return TempFolder::LoadBytes(ExactName(full)); }
inline bool StoreExact(const std::string& full, const std::string& bytes) {
  return TempFolder::StoreBytes(ExactName(full), bytes);
}
