// Finding the product CD by its volume label among the prefix's drives. The
// test's drives are a folder of the build that Wine's mount manager serves as
// a hard disk or a CD-ROM drive with a label, as its configuration tool
// defines drives.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "setup/setupdlg.h"
#include "tests/support/testdrive.h"
#include "tests/support/winepath.h"

namespace {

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
  CTestDrive disk(0, DRIVE_FOLDER, DRIVE_FIXED, L"CorvanelNotes");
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
  CTestDrive cd(0, DRIVE_FOLDER, DRIVE_CDROM, L"CorvanelNotes");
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
