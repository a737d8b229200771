// Program groups made in the prefix's Start-menu Programs folders for one
// test and removed when it ends. Only what it made goes again: the prefix's
// own groups stay as they were.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

class StartMenuGroups {
 public:
  enum Folder { kUser, kAllUsers };

  StartMenuGroups() = default;
  StartMenuGroups(const StartMenuGroups&) = delete;
  StartMenuGroups& operator=(const StartMenuGroups&) = delete;
  ~StartMenuGroups() {
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made)
      made->folder ? ::RemoveDirectoryA(made->path.c_str()) : ::DeleteFileA(made->path.c_str());
  }

  static std::string Programs(Folder folder) {
    char path[MAX_PATH] = "";
    if (!::SHGetSpecialFolderPathA(nullptr, path, folder == kUser ? CSIDL_PROGRAMS : CSIDL_COMMON_PROGRAMS, TRUE))
      return std::string();
    return path;
  }

  // False when the group could not be made, or was there already.
  bool AddGroup(Folder folder, const std::string& name) {
    const std::string path = Programs(folder) + "\\" + name;
    if (!::CreateDirectoryA(path.c_str(), nullptr)) return false;
    m_made.push_back({path, true});
    return true;
  }

  // A file that lies in the Programs folder itself, as a shortcut does.
  bool AddFile(Folder folder, const std::string& name) {
    const std::string path = Programs(folder) + "\\" + name;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    m_made.push_back({path, false});
    return true;
  }

 private:
  struct Made {
    std::string path;
    bool folder;
  };
  std::vector<Made> m_made;
};
