// Checks that the user's destinations can work before anything is handed to
// the setup engine: the folder must be a usable path in which the program
// can create folders and files, and its drive must have room. The checks
// leave the disk as they found it.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/portable/diag.h"
#include "lib/tabs/cctabedt.h"
#include "lib/tabs/cctabkyp.h"
#include "setup/setupargs.h"
#include "setup/setupdlg.h"
#include "setup/setuplang.h"
#include "setup/setupmsgbox.h"

namespace {

// Prefixes of a folder path and the name of the test file are built in
// buffers of these sizes; a longer path is refused.
const size_t kPrefixBufferSize = 260;
const size_t kTestFileBufferSize = 200;
// Names tried for the test file when one of them already exists: a file of
// the user's is never opened, let alone deleted.
const int kTestFileNameTries = 100;

bool IsFolder(const char* path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ExistsAsOtherThanFolder(const char* path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A drive prefix ("C:") names the current folder of that drive; whether the
// drive is there is asked of its root.
bool PrefixIsFolder(const std::string& prefix) {
  if (prefix.size() == 2 && prefix[1] == ':') return IsFolder((prefix + "\\").c_str());
  return IsFolder(prefix.c_str());
}

// Creates the test file in the folder under a name that did not exist, and
// deletes it again. A folder path that ends with a backslash gives a doubled
// backslash, which the file system takes as one.
bool CanCreateFileIn(const char* folder) {
  for (int attempt = 0; attempt < kTestFileNameTries; ++attempt) {
    char name[kTestFileBufferSize];
    const int length = attempt == 0 ? std::snprintf(name, sizeof name, "%s\\AAA.dat", folder)
                                    : std::snprintf(name, sizeof name, "%s\\AAA%d.dat", folder, attempt);
    if (length < 0 || size_t(length) >= sizeof name) return false;
    HANDLE file = ::CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file);
      ::DeleteFileA(name);
      return true;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

// The root of a UNC path: "\\server\share\", or empty when the path is not
// one (the servers "?" and "." are device paths, not shares).
std::string UncRoot(const char* path) {
  if (!path || path[0] != '\\' || path[1] != '\\') return std::string();
  const char* server = path + 2;
  const char* serverEnd = std::strchr(server, '\\');
  if (!serverEnd || serverEnd == server) return std::string();
  const std::string serverName(server, serverEnd);
  if (serverName == "?" || serverName == ".") return std::string();
  const char* share = serverEnd + 1;
  const char* shareEnd = std::strchr(share, '\\');
  if (!shareEnd) shareEnd = share + std::strlen(share);
  if (shareEnd == share) return std::string();
  return std::string(path, shareEnd) + "\\";
}

bool IsDriveRooted(const char* path) {
  return path && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\';
}

}  // namespace

bool CSetupDlg::IsAbsoluteFolderPath(const char* path) { return IsDriveRooted(path) || !UncRoot(path).empty(); }

std::string CSetupDlg::FullFolderPath(const char* typed) {
  if (!IsAbsoluteFolderPath(typed)) return std::string();
  char full[kPrefixBufferSize] = {};
  const DWORD length = ::GetFullPathNameA(typed, sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return std::string();
  std::string folder(full, length);
  // "C:\A\" names the folder C:\A; what is handed back is joined with more
  // names ("\Utility"), so it keeps no backslash of its own at the end. A
  // root keeps it, and the folder check refuses it.
  if (folder.size() > 3 && folder.back() == '\\' && folder != UncRoot(folder.c_str())) folder.pop_back();
  // A typed name that the system reads as a device (CON, NUL) is no folder.
  return IsAbsoluteFolderPath(folder.c_str()) ? folder : std::string();
}

BOOL CSetupDlg::IsFolderWritable(const char* path) {
  if (!path) return FALSE;
  // A relative or drive-relative path names a folder under whatever the
  // current folder is: nothing is made for it.
  if (!IsAbsoluteFolderPath(path)) return FALSE;
  const size_t length = std::strlen(path);
  // The first backslash must stand before something: "C:" and "C:\" are
  // refused, "C:\A" is taken.
  const char* firstBackslash = std::strchr(path, '\\');
  if (length == 0 || !firstBackslash || firstBackslash[1] == '\0') return FALSE;
  if (length + 1 >= kPrefixBufferSize) {
    REPORT_ERROR("Setup Error : The folder path is too long\nPath : %.80s...", path);
    return FALSE;
  }

  // Folder path with a trailing backslash; every prefix that ends just
  // before one of its backslashes is a folder along the way.
  std::string folder(path);
  if (folder.back() != '\\') folder += '\\';
  std::vector<std::string> prefixes;
  for (size_t at = folder.find('\\'); at != std::string::npos; at = folder.find('\\', at + 1))
    prefixes.push_back(folder.substr(0, at));

  // Nothing on the way may be a file: C:\boot.ini\X is refused before
  // anything is made.
  for (size_t i = 1; i < prefixes.size(); ++i)
    if (ExistsAsOtherThanFolder(prefixes[i].c_str())) return FALSE;

  // Make what is missing, shortest first, remembering what was made so that
  // it can be removed again, deepest first, whatever the outcome.
  std::vector<std::string> made;
  auto removeMade = [&made]() {
    for (auto it = made.rbegin(); it != made.rend(); ++it) ::RemoveDirectoryA(it->c_str());
  };
  for (const std::string& prefix : prefixes) {
    if (prefix.empty() || PrefixIsFolder(prefix)) continue;
    if (!::CreateDirectoryA(prefix.c_str(), nullptr)) {
      removeMade();
      return FALSE;
    }
    made.push_back(prefix);
  }

  const bool writable = CanCreateFileIn(path);
  removeMade();
  return writable ? TRUE : FALSE;
}

ULONGLONG CSetupDlg::GetFreeBytesOfDrive(const char* folder) {
  // The drive is the folder's first two characters: "C:" gives "C:\"; a
  // folder on a share is asked by the share's root.
  std::string root = UncRoot(folder);
  if (root.empty()) {
    size_t length = 0;
    while (folder && length < 2 && folder[length]) root += folder[length++];
    root += '\\';
  }
  ULARGE_INTEGER available = {};
  if (!::GetDiskFreeSpaceExA(root.c_str(), &available, nullptr, nullptr)) {
    // A drive that cannot be asked counts as a full one.
    REPORT_ERROR("Setup Error : The free space of a drive cannot be read\nDrive : %s\nError : %lu", root.c_str(),
                 ::GetLastError());
    return 0;
  }
  return available.QuadPart;
}

CString CSetupDlg::FormatDecimal(double value) {
  if (value > -0.00001 && value < 0.00001) return CString("0.000");
  char text[64];
  std::snprintf(text, sizeof text, "%s%.1f", value < 0 ? "-" : "", std::fabs(value));
  return CString(text);
}

namespace {

const ULONGLONG kBytesPerMegabyte = 1048576;

// Digits behind the markup that lays them out as English in any language.
std::string EnglishLine(long long value, const char* unit) {
  char line[48];
  std::snprintf(line, sizeof line, "%s%lld%s", CRelayCatalogue::kEnglishMarkup, value, unit);
  return line;
}

}  // namespace

bool CSetupDlg::ToolsChosen() const { return m_pToolsPad && m_pToolsPad->IsKeyChecked(0); }

ULONGLONG CSetupDlg::GetDriveFreeSpace(int which) {
  const bool tools = which == kToolsDrive;
  if (g_SetupArgs.m_cMode == '1') {
    CCTabEdit* edit = tools ? m_pToolsPathEdit.get() : m_pInstallPathEdit;
    return GetFreeBytesOfDrive(edit ? edit->GetText() : "");
  }
  // Outside the install road the folders are those of the earlier install.
  CWinApp* app = AfxGetApp();
  const CString folder =
      app ? app->GetProfileString(kInstallKey, tools ? "ToolsInstallPath" : "InstallPath", "") : CString();
  return GetFreeBytesOfDrive(folder);
}

int CSetupDlg::GetStoredInstallInt(const char* valueName) {
  CWinApp* app = AfxGetApp();
  return app ? int(app->GetProfileInt(kInstallKey, valueName, 0)) : 0;
}

void CSetupDlg::ComputeRequiredSpace() {
  m_nRequiredSpace = 0;
  const bool toolsChosen = ToolsChosen();
  if (g_SetupArgs.m_cMode == '1') {
    m_nRequiredSpace = kProductSpaceMb + (toolsChosen ? kToolsSpaceMb : 0);
    return;
  }
  if (g_SetupArgs.m_cMode != '2') return;
  // Maintenance: only what changes against the earlier install counts.
  const int storedType = GetStoredInstallInt("SetupType");
  const int storedTools = GetStoredInstallInt("Tools");
  CCTabKeyPad* typePad = m_pSetupTypePad;
  if (storedType == 1 && typePad && typePad->IsKeyChecked(1))
    m_nRequiredSpace = -kSetupTypeChangeMb;
  else if (storedType == 2 && typePad && typePad->IsKeyChecked(0))
    m_nRequiredSpace = kSetupTypeChangeMb;
  if (storedTools == 0 && toolsChosen)
    m_nRequiredSpace += kToolsSpaceMb;
  else if (storedTools == 1 && !toolsChosen)
    m_nRequiredSpace -= kToolsSpaceMb;
  // The setup-type page's Next is offered only when something would change.
  OfferButton(m_pSetupTypeNextButton, m_nRequiredSpace != 0, spTypeNextNormal, spTypeNextFocus, spTypeNextDown,
              spTypeNextOff);
}

int CSetupDlg::CheckDiskSpace() {
  const long long freeMegabytes = (long long)(double(GetDriveFreeSpace(kInstallDrive)) / double(kBytesPerMegabyte));
  if (freeMegabytes < m_nRequiredSpace) {
    const std::string available = EnglishLine(freeMegabytes, " MB");
    const std::string required = EnglishLine(m_nRequiredSpace, " MB");
    ShowMessage({g_SetupLang.m_pszProgramSpaceShortage, g_SetupLang.m_pszAvailableSpaceLabel, available.c_str(),
                 g_SetupLang.m_pszRequiredSpaceLabel, required.c_str()});
    return 1;
  }
  const bool toolsChosen = ToolsChosen();
  const bool toolsAreNew =
      g_SetupArgs.m_cMode == '1' || (g_SetupArgs.m_cMode == '2' && GetStoredInstallInt("Tools") == 0);
  if (toolsChosen && toolsAreNew && GetDriveFreeSpace(kToolsDrive) < kToolsDriveBytes) {
    ShowMessage({g_SetupLang.m_pszToolsSpaceShortage});
    return 1;
  }
  return 0;
}

int CSetupDlg::CheckFolderAndReport(const char* path, int which) {
  if (IsFolderWritable(path)) return 0;
  // Each backslash doubled and followed by a blank, so that the markup shows
  // it and a long path can break after it.
  std::string shown = CRelayCatalogue::kEnglishMarkup;
  for (const char* at = path ? path : ""; *at; ++at) shown += *at == '\\' ? std::string("\\\\ ") : std::string(1, *at);
  ShowMessage({which == 1 ? g_SetupLang.m_pszInstallFolderError : g_SetupLang.m_pszResearchFolderError,
               shown.c_str()});
  return 1;
}
