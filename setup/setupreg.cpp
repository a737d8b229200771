// The values that hand the user's choices to the setup engine, which reads
// them under the setup key after the program has ended.
#include <cstdio>
#include <cstring>

#include "platform/portable/diag.h"
#include "setup/setupapp.h"
#include "setup/setupdlg.h"

namespace {

const int kKeyPathSize = 145;

// Opens HKLM\Software\Tavo\<program name>\<subkey>, making every missing
// part; null (reported) when it cannot.
HKEY OpenSetupKey(const char* subkey) {
  char path[kKeyPathSize] = {};
  const int length = std::snprintf(path, sizeof path, "Software\\Tavo\\%s\\%s", CSetupApp::kAppName,
                                   subkey ? subkey : "");
  if (length < 0 || length >= kKeyPathSize) {
    REPORT_ERROR("Registry Error : The key path is too long\nSubkey : %s", subkey ? subkey : "");
    return nullptr;
  }
  HKEY key = nullptr;
  const LONG result = ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) {
    REPORT_ERROR("Registry Error : The setup key cannot be opened\nKey : %s\nError : %ld", path, result);
    return nullptr;
  }
  return key;
}

void SetValue(const char* subkey, const char* valueName, DWORD type, const BYTE* data, DWORD size) {
  HKEY key = OpenSetupKey(subkey);
  if (!key) return;
  const LONG result = ::RegSetValueExA(key, valueName, 0, type, data, size);
  if (result != ERROR_SUCCESS)
    REPORT_ERROR("Registry Error : The value cannot be written\nValue : %s\nError : %ld", valueName, result);
  ::RegCloseKey(key);
}

}  // namespace

void CSetupDlg::SetRegString(const char* subkey, const char* valueName, const char* text) {
  if (!text) text = "";
  // The stored size counts the terminating zero.
  SetValue(subkey, valueName, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
}

void CSetupDlg::SetRegDword(const char* subkey, const char* valueName, DWORD value) {
  SetValue(subkey, valueName, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}
