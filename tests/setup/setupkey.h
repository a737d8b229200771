// The setup engine's view of the registry: the values the program leaves
// under its setup key, read directly from the prefix's registry.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

struct SetupValue {
  bool present = false;
  DWORD type = REG_NONE;
  DWORD number = 0;  // a REG_DWORD's value
  std::string text;  // a REG_SZ's text, without its terminating zero
  DWORD size = 0;    // the stored size in bytes
};

inline const char* SetupKeyPath() { return "Software\\Tavo\\CorvanelNotes Setup"; }

inline SetupValue ReadSetupValue(const char* subkey, const char* name) {
  SetupValue value;
  const std::string path = std::string(SetupKeyPath()) + "\\" + subkey;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  BYTE data[1024] = {};
  DWORD size = sizeof data;
  if (::RegQueryValueExA(key, name, nullptr, &value.type, data, &size) == ERROR_SUCCESS) {
    value.present = true;
    value.size = size;
    if (value.type == REG_DWORD && size == sizeof(DWORD)) value.number = *reinterpret_cast<DWORD*>(data);
    if (value.type == REG_SZ) value.text.assign(reinterpret_cast<const char*>(data), ::strnlen(reinterpret_cast<const char*>(data), size));
  }
  ::RegCloseKey(key);
  return value;
}

inline void DeleteKeyTree(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  std::vector<std::string> children;
  char name[256];
  DWORD length = sizeof name;
  for (DWORD index = 0; ::RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++index, length = sizeof name)
    children.push_back(name);
  for (const std::string& child : children) DeleteKeyTree(key, child);
  ::RegCloseKey(key);
  ::RegDeleteKeyA(parent, path.c_str());
}

// Removes the whole setup key, so that a test sees only what its run wrote.
inline void DeleteSetupKey() { DeleteKeyTree(HKEY_LOCAL_MACHINE, SetupKeyPath()); }
