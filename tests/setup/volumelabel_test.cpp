// Finding the product CD by its volume label among the prefix's drives. The
// test's drives are a folder of the build that Wine's mount manager serves as
// a hard disk or a CD-ROM drive with a label, as its configuration tool
// defines drives.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "setup/setupdlg.h"
#include "tests/support/winepath.h"

namespace {

// Wine's own request to its mount manager that defines (or, without a
// mount point, removes) a drive letter over a Linux folder.
const wchar_t kMountManager[] = L"\\\\.\\MountPointManager";
const DWORD kDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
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

bool DefineUnixDrive(char letter, const char* unixFolder, ULONG type, const wchar_t* label) {
  std::vector<char> request(sizeof(UnixDriveRequest) + 2 * MAX_PATH + 8, 0);
  UnixDriveRequest* drive = reinterpret_cast<UnixDriveRequest*>(request.data());
  drive->letter = WCHAR(letter | 0x20);
  drive->type = type;
  size_t used = sizeof(UnixDriveRequest);
  if (unixFolder) {
    drive->mountPointOffset = USHORT(used);
    std::strcpy(request.data() + used, unixFolder);
    used += std::strlen(unixFolder) + 1;
  }
  if (label) {
    used = (used + 1) & ~size_t(1);
    drive->labelOffset = USHORT(used);
    std::memcpy(request.data() + used, label, (wcslen(label) + 1) * sizeof(wchar_t));
    used += (wcslen(label) + 1) * sizeof(wchar_t);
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

// A drive of the type with the label over a folder of the build, for the
// test's time.
class TestDrive {
 public:
  TestDrive(const char* unixFolder, ULONG type, const wchar_t* label) {
    for (char letter = 'M'; letter <= 'Y' && !m_letter; ++letter) {
      const char root[] = {letter, ':', '\\', '\0'};
      if (::GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR) m_letter = letter;
    }
    if (m_letter && !DefineUnixDrive(m_letter, unixFolder, type, label)) m_letter = 0;
  }
  ~TestDrive() {
    if (m_letter) DefineUnixDrive(m_letter, nullptr, 0, nullptr);
  }
  TestDrive(const TestDrive&) = delete;
  TestDrive& operator=(const TestDrive&) = delete;
  char Letter() const { return m_letter; }
  std::string Root() const { return std::string(1, m_letter) + ":\\"; }

 private:
  char m_letter = 0;
};

std::string LabelOf(const char* root) {
  char label[MAX_PATH + 1] = "", fileSystem[MAX_PATH + 1] = "";
  DWORD serial = 0, maxComponent = 0, flags = 0;
  if (!::GetVolumeInformationA(root, label, sizeof label, &serial, &maxComponent, &flags, fileSystem,
                               sizeof fileSystem))
    return "?";
  return label;
}

// The folder that the test's drives show, with the label Wine gives a drive
// that has no disc image to read one from.
std::string PrepareDriveFolder(const char* label) {
  const std::string folder = WinePath(DRIVE_FOLDER);
  ::CreateDirectoryA(folder.c_str(), nullptr);
  if (FILE* labelFile = std::fopen((folder + "\\.windows-label").c_str(), "wb")) {
    std::fputs(label, labelFile);
    std::fclose(labelFile);
  }
  return folder;
}

TEST(VolumeLabelTest, AHardDiskWithTheLabelIsNeverTheCd) {
  PrepareDriveFolder("CorvanelNotes");
  TestDrive disk(DRIVE_FOLDER, DRIVE_FIXED, L"CorvanelNotes");
  if (!disk.Letter()) GTEST_SKIP() << "Wine's mount manager defines no drive here";
  ASSERT_EQ(UINT(DRIVE_FIXED), ::GetDriveTypeA(disk.Root().c_str()));
  // The label is read back, so only the drive's type keeps it out.
  ASSERT_EQ("CorvanelNotes", LabelOf(disk.Root().c_str()));
  EXPECT_STREQ("", CSetupDlg::FindDriveByVolumeLabel("CorvanelNotes"));
}

TEST(VolumeLabelTest, NoDriveWithTheLabelGivesTheEmptyString) {
  EXPECT_STREQ("", CSetupDlg::FindDriveByVolumeLabel("NO SUCH DISC 7F3A"));
  EXPECT_STREQ("", CSetupDlg::FindDriveByVolumeLabel(nullptr));
}

TEST(VolumeLabelTest, TheCdDriveWithExactlyTheLabel) {
  PrepareDriveFolder("CorvanelNotes");
  TestDrive cd(DRIVE_FOLDER, DRIVE_CDROM, L"CorvanelNotes");
  if (!cd.Letter()) GTEST_SKIP() << "Wine's mount manager defines no drive here";
  ASSERT_EQ(UINT(DRIVE_CDROM), ::GetDriveTypeA(cd.Root().c_str()));
  ASSERT_EQ("CorvanelNotes", LabelOf(cd.Root().c_str()));
  const char drive[] = {cd.Letter(), ':', '\0'};
  EXPECT_STREQ(drive, CSetupDlg::FindDriveByVolumeLabel("CorvanelNotes"));
  // Letter case counts, and a label is the whole label.
  EXPECT_STREQ("", CSetupDlg::FindDriveByVolumeLabel("CORVANELNOTES"));
  EXPECT_STREQ("", CSetupDlg::FindDriveByVolumeLabel("Corvanel"));
}

}  // namespace
