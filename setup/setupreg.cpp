// The values that hand the user's choices to the setup engine, which reads
// them under the setup key after the program has ended.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/portable/diag.h"
#include "setup/setupapp.h"
#include "lib/foundation/ccsprlng.h"
#include "lib/tabs/cctabedt.h"
#include "lib/tabs/cctabkyp.h"
#include "setup/setupdlg.h"
#include "setup/setuplang.h"
#include "setup/setupmsgbox.h"

namespace {

const int kKeyPathSize = 145;

// Opens HKLM\Software\Tavo\<program name>\<subkey>, making every missing
// part; null (reported, the system's error in *error) when it cannot.
HKEY OpenSetupKey(const char* subkey, LONG* error) {
  char path[kKeyPathSize] = {};
  const int length = std::snprintf(path, sizeof path, "Software\\Tavo\\%s\\%s", CSetupApp::kAppName,
                                   subkey ? subkey : "");
  if (length < 0 || length >= kKeyPathSize) {
    REPORT_ERROR("Registry Error : The key path is too long\nSubkey : %s", subkey ? subkey : "");
    *error = ERROR_FILENAME_EXCED_RANGE;
    return nullptr;
  }
  HKEY key = nullptr;
  const LONG result = ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) {
    REPORT_ERROR("Registry Error : The setup key cannot be opened\nKey : %s\nError : %ld", path, result);
    *error = result;
    return nullptr;
  }
  return key;
}

// The first value of the run that could not be written, and why; empty
// while every write has landed.
std::string g_failedValue;
LONG g_failedValueError = ERROR_SUCCESS;

bool SetValue(const char* subkey, const char* valueName, DWORD type, const BYTE* data, DWORD size) {
  LONG result = ERROR_SUCCESS;
  HKEY key = OpenSetupKey(subkey, &result);
  if (key) {
    result = ::RegSetValueExA(key, valueName, 0, type, data, size);
    if (result != ERROR_SUCCESS)
      REPORT_ERROR("Registry Error : The value cannot be written\nValue : %s\nError : %ld", valueName, result);
    ::RegCloseKey(key);
  }
  if (result == ERROR_SUCCESS) return true;
  if (g_failedValue.empty()) {
    g_failedValue = valueName ? valueName : "";
    g_failedValueError = result;
  }
  return false;
}

}  // namespace

const char CSetupDlg::kInstallKey[] = "Setup\\Install";

BOOL CSetupDlg::SetRegString(const char* subkey, const char* valueName, const char* text) {
  if (!text) text = "";
  // The stored size counts the terminating zero.
  return SetValue(subkey, valueName, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
}

BOOL CSetupDlg::SetRegDword(const char* subkey, const char* valueName, DWORD value) {
  return SetValue(subkey, valueName, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

bool CSetupDlg::HandBackFailed() { return !g_failedValue.empty(); }

std::string CSetupDlg::HandBackFailure() {
  if (g_failedValue.empty()) return std::string();
  return g_failedValue + " (error " + std::to_string(g_failedValueError) + ")";
}

BOOL CSetupDlg::SetDecidedStatus() {
  // A decision written over values that did not land would have the engine
  // act on what an earlier run left: ProgramStatus then stays undecided.
  if (HandBackFailed()) return FALSE;
  return SetRegDword(kInstallKey, "ProgramStatus", 1);
}

int CSetupDlg::ValidateInstallOptions() {
  const bool toolsChosen = ToolsChosen();
  // The folders in a fixed order; only the first refusal is shown.
  struct FolderCheck {
    CCTabEdit* edit;
    const char* error;
  };
  const FolderCheck checks[] = {
      {m_pInstallPathEdit, g_SetupLang.m_pszInstallFolderError},
      {m_pResearchPathEdit, g_SetupLang.m_pszResearchFolderError},
      {toolsChosen ? m_pToolsPathEdit.get() : nullptr, g_SetupLang.m_pszToolsFolderError},
  };
  // What is checked and handed back is the full path of what was typed
  // ("C:\Tavo\.\Notes." is C:\Tavo\Notes), so that the engine installs
  // where the checks looked; a folder that is not absolute is refused
  // before anything is made.
  std::string fullFolders[3];
  for (int i = 0; i < 3; ++i) {
    const FolderCheck& check = checks[i];
    if (!check.edit) continue;
    fullFolders[i] = FullFolderPath(check.edit->GetText());
    if (!fullFolders[i].empty() && IsFolderWritable(fullFolders[i].c_str())) continue;
    ShowMessage({check.error});
    ShowPage(kOptionsPage);
    check.edit->SetFocus(TRUE);
    return 1;
  }
  if (CheckDiskSpace()) return 1;

  const std::string& installFolder = fullFolders[0];
  SetRegString(kInstallKey, "InstallPath", installFolder.c_str());
  SetRegString(kInstallKey, "GroupName", m_pGroupNameEdit ? m_pGroupNameEdit->GetText() : "");
  SetRegString(kInstallKey, "ResearchPath", fullFolders[1].c_str());
  if (m_pToolsPathEdit) m_pToolsPathEdit->SetText("");
  // Joined as text: a % in a folder name is an ordinary character.
  SetRegString(kInstallKey, "ToolsInstallPath", (installFolder + "\\Utility").c_str());
  SetRegDword(kInstallKey, "Tools", toolsChosen ? 1 : 0);
  SetRegDword(kInstallKey, "SetupType", 2);
  SetRegDword(kInstallKey, "InstallLang", DWORD(g_pCurLang ? g_pCurLang->GetLanguage() : CCSuperLang::kEnglish));
  return 0;
}
