/*
 * Cuts the program's path at its last slash and appends the folder name.
 */
#include "tests/support/shotsfolder.h"

#include <windows.h>

std::string ShotsFolder() {
  char program[MAX_PATH] = "";
  const DWORD length = ::GetModuleFileNameA(nullptr, program, MAX_PATH);
  // A length of MAX_PATH means a truncated path; it is dropped, and the result becomes .\shots.
  std::string folder(program, length < MAX_PATH ? length : 0);
  const size_t slash = folder.find_last_of("\\/");
  folder = (slash == std::string::npos ? std::string(".") : folder.substr(0, slash)) + "\\shots";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}
