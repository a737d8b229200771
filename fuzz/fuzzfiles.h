// Real files for the fuzz targets whose readers open files by name: one
// scratch name a target and purpose, on a memory file system when there is one
// so that the runs stay quick.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

inline std::string FuzzScratchPath(const char* target, const char* suffix) {
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(folder) + "/" + target + "_" + std::to_string((long)getpid()) + suffix;
}

#ifndef _WIN32
// A new folder of the target's own, on a memory file system when there is
// one; empty when none can be made. (The native targets only: the Windows
// runtime has no mkdtemp.)
inline std::string FuzzScratchFolder(const char* target) {
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string pattern = std::string(base) + "/" + target + "-XXXXXX";
    if (mkdtemp(&pattern[0])) return pattern;
  }
  return std::string();
}
#endif

inline bool FuzzStore(const std::string& path, const void* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

// The file's bytes; false when it cannot be opened.
inline bool FuzzLoad(const std::string& path, std::string* content) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  content->clear();
  char block[4096];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) content->append(block, got);
  std::fclose(file);
  return true;
}
