/*
 * Defines and removes a drive letter by sending Wine's mount manager one packed request. The
 * constructor settles on a free letter and keeps it in m_letter only if the definition succeeds.
 * The destructor reads m_letter to know whether there is a drive to remove.
 */
#include "tests/support/testdrive.h"

#include <winioctl.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Wine's own request to its mount manager that defines (or, without a
// mount point, removes) a drive letter over a Linux folder.
const wchar_t kMountManager[] = L"\\\\.\\MountPointManager";
const DWORD kDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
// The header of the request; the offsets count bytes from its start to the strings packed behind
// it.
struct UnixDriveRequest {
  ULONG size;
  ULONG type;
  ULONG fsType;
  DWORD serial;
  ULONGLONG unixDevice;
  WCHAR letter;
  USHORT mountPointOffset;
  USHORT deviceOffset;
  USHORT labelOffset;
};

// Packs header, folder and label into one buffer; a null folder or label leaves its offset at 0.
bool DefineUnixDrive(char letter, const char* unixFolder, ULONG type, const wchar_t* label) {
  const size_t folderBytes = unixFolder ? std::strlen(unixFolder) + 1 : 0;
  const size_t labelBytes = label ? (std::wcslen(label) + 1) * sizeof(wchar_t) : 0;
  std::vector<char> request(sizeof(UnixDriveRequest) + folderBytes + 1 + labelBytes, 0);
  // The offsets are 16 bits wide, so a larger request could not be described by them.
  if (request.size() > 0xFFFF) return false;
  UnixDriveRequest* drive = reinterpret_cast<UnixDriveRequest*>(request.data());
  // Setting bit 0x20 turns an ASCII capital into its small letter: M (0x4D) becomes m (0x6D).
  drive->letter = WCHAR(letter | 0x20);
  drive->type = type;
  size_t used = sizeof(UnixDriveRequest);
  if (unixFolder) {
    drive->mountPointOffset = USHORT(used);
    std::memcpy(request.data() + used, unixFolder, folderBytes);
    used += folderBytes;
  }
  if (label) {
    // The wide label must start at an even offset: 45 becomes 46, while 46 stays. The extra byte
    // in the buffer's size makes room for this.
    used = (used + 1) & ~size_t(1);
    drive->labelOffset = USHORT(used);
    std::memcpy(request.data() + used, label, labelBytes);
    used += labelBytes;
  }
  drive->size = ULONG(used);
  HANDLE manager = ::CreateFileW(kMountManager, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  if (manager == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const BOOL done = ::DeviceIoControl(manager, kDefineUnixDrive, request.data(), DWORD(used), nullptr, 0, &returned,
                                      nullptr);
  ::CloseHandle(manager);
  return done != FALSE;
}

bool IsFree(char letter) {
  const char root[] = {letter, ':', '\\', '\0'};
  return ::GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR;
}

}  // namespace

CTestDrive::CTestDrive(char letter, const char* unixFolder, ULONG type, const wchar_t* label) {
  if (letter) {
    // A requested letter that is in use leaves m_letter at 0; no other letter is tried.
    if (IsFree(letter)) m_letter = letter;
  } else {
    for (char candidate = 'M'; candidate <= 'Y' && !m_letter; ++candidate)
      if (IsFree(candidate)) m_letter = candidate;
  }
  // Clearing the letter on failure keeps the destructor from removing a drive this object did not
  // define.
  if (m_letter && !DefineUnixDrive(m_letter, unixFolder, type, label)) m_letter = 0;
}

CTestDrive::~CTestDrive() {
  if (m_letter) DefineUnixDrive(m_letter, nullptr, 0, nullptr);
}
