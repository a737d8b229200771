// A Linux path of the build as Wine's drive Z sees it, for programs that find
// the build's data files (fonts, diacritic files) from a path CMake gives them.
#pragma once

#include <string>

inline std::string WinePath(const char* path) {
  std::string out = "Z:";
  for (const char* p = path; *p; ++p) out += (*p == '/') ? '\\' : *p;
  return out;
}
