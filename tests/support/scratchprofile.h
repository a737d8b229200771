// A fresh, empty profile file for the test application object while it
// lives; the file is removed and the previous profile restored at the end.
#pragma once

#include <string>

#include "platform/gui.h"

class CScratchProfile {
 public:
  CScratchProfile();
  ~CScratchProfile();
  CScratchProfile(const CScratchProfile&) = delete;
  CScratchProfile& operator=(const CScratchProfile&) = delete;

  const std::string& Path() const { return m_path; }
  void Write(const char* section, const char* key, const char* value);
  // The stored value, or "<missing>".
  std::string Read(const char* section, const char* key);

 private:
  std::string m_path;
  LPCTSTR m_previous;
};
