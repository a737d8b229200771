/*
 * Reserves a unique temporary name, deletes the file so that the profile starts empty, and
 * redirects the application's profile name there until destruction.
 */
#include "tests/support/scratchprofile.h"

#include "tests/support/testapp.h"

CScratchProfile::CScratchProfile() {
  char folder[MAX_PATH] = "", path[MAX_PATH] = "";
  ::GetTempPathA(MAX_PATH, folder);
  ::GetTempFileNameA(folder, "prf", 0, path);
  m_path = path;
  ::DeleteFileA(path);
  m_previous = g_testApp.m_pszProfileName;
  // The application keeps a bare pointer into m_path, so m_path must not change while this object
  // lives.
  g_testApp.m_pszProfileName = m_path.c_str();
}

CScratchProfile::~CScratchProfile() {
  g_testApp.m_pszProfileName = m_previous;
  ::DeleteFileA(m_path.c_str());
}

void CScratchProfile::Write(const char* section, const char* key, const char* value) {
  ::WritePrivateProfileStringA(section, key, value, m_path.c_str());
}

std::string CScratchProfile::Read(const char* section, const char* key) {
  // A value longer than 255 characters comes back cut.
  char value[256];
  ::GetPrivateProfileStringA(section, key, "<missing>", value, sizeof value, m_path.c_str());
  return value;
}
