// The setup key as a policy or a careful administrator may leave it: there
// and readable, but not writable. The lock is a DACL on the key that grants
// everyone read access only (and the right to change the DACL back, which
// the object uses when it goes). Values written before the lock stay.
#pragma once

#include <windows.h>

#include <string>

#include "tests/setup/setupkey.h"

class CSetupKeyLock {
 public:
  // Locks HKLM\<setup key>\<subkey>, made when missing.
  explicit CSetupKeyLock(const char* subkey = "Setup\\Install")
      : m_path(std::string(SetupKeyPath()) + "\\" + subkey) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    SetAccess(key, KEY_READ | WRITE_DAC | DELETE);
    ::RegCloseKey(key);
  }
  ~CSetupKeyLock() { Unlock(); }
  CSetupKeyLock(const CSetupKeyLock&) = delete;
  CSetupKeyLock& operator=(const CSetupKeyLock&) = delete;

  // Whether a value can no longer be set under the key, as the program
  // would set one.
  bool Locked() const {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return true;
    ::RegCloseKey(key);
    return false;
  }

  void Unlock() {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
    SetAccess(key, KEY_ALL_ACCESS);
    ::RegCloseKey(key);
  }

 private:
  // Gives everyone exactly these rights on the key.
  static void SetAccess(HKEY key, DWORD rights) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) return;
    alignas(ACL) BYTE aclBuffer[256];
    ACL* acl = reinterpret_cast<ACL*>(aclBuffer);
    SECURITY_DESCRIPTOR descriptor;
    if (::InitializeAcl(acl, sizeof aclBuffer, ACL_REVISION) &&
        ::AddAccessAllowedAce(acl, ACL_REVISION, rights, everyone) &&
        ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
        ::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE))
      ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
    ::FreeSid(everyone);
  }

  std::string m_path;
};

// Values for the setup engine as an earlier run left them.
inline void StoreEarlierRun(const char* subkey, const char* name, DWORD number) {
  HKEY key = nullptr;
  const std::string path = std::string(SetupKeyPath()) + "\\" + subkey;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
    return;
  ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  ::RegCloseKey(key);
}

inline void StoreEarlierRun(const char* subkey, const char* name, const char* text) {
  HKEY key = nullptr;
  const std::string path = std::string(SetupKeyPath()) + "\\" + subkey;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
    return;
  ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
  ::RegCloseKey(key);
}
