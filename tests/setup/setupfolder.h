// The build's program folder (Setup.exe and its data files) as a Windows
// path; SETUP_DIR comes from the test's build definition.
#pragma once

#include <string>

inline std::string SetupFolder() {
  std::string folder = SETUP_DIR;
  for (char& c : folder)
    if (c == '/') c = '\\';
  return folder;
}

// The build's setup program.
inline std::string SetupExe() { return SetupFolder() + "\\Setup.exe"; }
