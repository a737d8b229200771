// Helpers shared by the editor tests: paths in the library's form and back.
#pragma once

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

// The library builds paths with backslashes; the native build's file
// functions take them as '/'. This gives the path the test's own system
// calls understand.
inline std::string NativePath(std::string path) {
#ifndef _WIN32
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  return path;
}

inline bool FileExists(const std::string& path) {
  FILE* file = std::fopen(NativePath(path).c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// Removes a folder; fails while anything is left in it.
inline bool RemoveEmptyFolder(const std::string& path) {
#ifdef _WIN32
  return _rmdir(path.c_str()) == 0;
#else
  return rmdir(NativePath(path).c_str()) == 0;
#endif
}
