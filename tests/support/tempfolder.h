// A fresh folder for one test, in the system's temporary directory or in a
// folder the test names (under Wine, one on the host's own drive, Z:),
// removed with everything in it when the test ends. It uses the system calls directly,
// not the classes under test, so that a faulty class cannot leave litter.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/portable/wintypes.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// A full name as the system takes it letter for letter: on Windows behind
// the long-path prefix, which keeps the dots and blanks at a name's end
// that an ordinary name loses ("new." names "new" there).
inline std::string ExactName(const std::string& full) {
#ifdef _WIN32
  return "\\\\?\\" + full;
#else
  return full;
#endif
}

class TempFolder {
 public:
  // In the system's temporary directory (under Wine, the prefix's).
  TempFolder() : TempFolder(SystemTempRoot()) {}
  // In the folder root, which exists.
  // A name another run left (Wine gives a fresh server's processes the
  // same ids run after run, and a test stopped short leaves its folder) is
  // passed over for the next.
  explicit TempFolder(const std::string& root) {
    static int serial = 0;
    char name[64];
    std::string base = root.empty() ? std::string(1, '.') : root;
    if (base.back() != Separator()) base += Separator();
    for (int tries = 0; tries < 1000 && !m_created; ++tries) {
#ifdef _WIN32
      std::snprintf(name, sizeof name, "pp-test-%lu-%d", (unsigned long)GetCurrentProcessId(), ++serial);
      m_path = base + name;
      m_created = CreateDirectoryA(m_path.c_str(), nullptr) != FALSE;
      if (!m_created && GetLastError() != ERROR_ALREADY_EXISTS) break;
#else
      std::snprintf(name, sizeof name, "pp-test-%ld-%d", (long)getpid(), ++serial);
      m_path = base + name;
      m_created = mkdir(m_path.c_str(), 0700) == 0;
      if (!m_created && errno != EEXIST) break;
#endif
    }
  }
  ~TempFolder() {
    if (m_created) RemoveTree(m_path);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Created() const { return m_created; }
  const std::string& Path() const { return m_path; }
  // A path inside the folder, with this system's separator.
  std::string Join(const std::string& name) const { return m_path + Separator() + name; }
  static std::string SystemTempRoot() {
#ifdef _WIN32
    char base[MAX_PATH + 1] = "";
    const DWORD length = GetTempPathA(sizeof base, base);
    return (length > 0 && length < sizeof base) ? base : ".\\";
#else
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
#endif
  }
  static char Separator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
  }

  bool MakeFolder(const std::string& name) const {
#ifdef _WIN32
    return CreateDirectoryA(Join(name).c_str(), nullptr) != FALSE;
#else
    return mkdir(Join(name).c_str(), 0700) == 0;
#endif
  }

  bool Store(const std::string& name, const std::string& content) const { return StoreBytes(Join(name), content); }

  std::string Load(const std::string& name) const { return LoadBytes(Join(name)); }

  // The bytes of the file path names, and a new file of bytes there:
  // through the run-time, not the classes under test. "<missing>" for no
  // file.
  static bool StoreBytes(const std::string& path, const std::string& content) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && written;
  }
  static std::string LoadBytes(const std::string& path) {
    std::string content;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return "<missing>";
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    std::fclose(file);
    return content;
  }

  bool Exists(const std::string& name) const {
#ifdef _WIN32
    return GetFileAttributesA(Join(name).c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    struct stat info;
    return stat(Join(name).c_str(), &info) == 0;
#endif
  }

  bool MakeReadOnly(const std::string& name) const {
#ifdef _WIN32
    return SetFileAttributesA(Join(name).c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
#else
    return chmod(Join(name).c_str(), 0444) == 0;
#endif
  }

 private:
  static void RemoveTree(const std::string& path) {
#ifdef _WIN32
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        std::string child = path + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(child);
        } else {
          // A name ending in a dot or a blank (a host's file, under Wine) is
          // reached only by its exact name, behind the long-path prefix.
          if (name.back() == '.' || name.back() == ' ') child = ExactName(child);
          SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
          DeleteFileA(child.c_str());
        }
      } while (FindNextFileA(find, &data));
      FindClose(find);
    }
    RemoveDirectoryA(path.c_str());
#else
    if (DIR* folder = opendir(path.c_str())) {
      while (dirent* item = readdir(folder)) {
        std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        std::string child = path + "/" + name;
        struct stat info;
        if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
          RemoveTree(child);
        else
          unlink(child.c_str());
      }
      closedir(folder);
    }
    rmdir(path.c_str());
#endif
  }

  std::string m_path;
  bool m_created = false;
};

// The names of the files in a folder, sorted.
inline std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
#ifdef _WIN32
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
#else
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* item = readdir(dir)) {
      const std::string name = item->d_name;
      if (name != "." && name != ".." && item->d_type != DT_DIR) names.push_back(name);
    }
    closedir(dir);
  }
#endif
  std::sort(names.begin(), names.end());
  return names;
}

// Takes the right to enter a folder away from the user while it lives, and
// gives it back. Only natively: a Windows program cannot take it here.
class FolderClosed {
 public:
  explicit FolderClosed(const std::string& folder) : m_folder(folder) {
#ifndef _WIN32
    m_closed = chmod(folder.c_str(), 0) == 0;
#endif
  }
  ~FolderClosed() {
#ifndef _WIN32
    if (m_closed) chmod(m_folder.c_str(), 0700);
#endif
  }
  FolderClosed(const FolderClosed&) = delete;
  FolderClosed& operator=(const FolderClosed&) = delete;

  // Whether the system now refuses the user the file name in the folder:
  // it lets some users in anyway (root), whatever the folder's rights.
  bool Refuses(const std::string& name) const {
#ifdef _WIN32
    (void)name;
    return false;
#else
    struct stat info;
    return m_closed && stat((m_folder + "/" + name).c_str(), &info) != 0 && errno == EACCES;
#endif
  }

 private:
  std::string m_folder;
  bool m_closed = false;
};

// Says that a case which needs a folder closed to the user did not run.
inline void NoteRightNotTaken(const char* what) {
  std::printf("[  SKIPPED ] %s: the system lets this user into a folder without the right (root), or the test "
              "cannot take the right away here\n",
              what);
}
