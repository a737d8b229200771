// Finding the product CD among the drives.
#include <cstring>

#include "setup/setupdlg.h"

CString CSetupDlg::FindDriveByVolumeLabel(const char* label) {
  if (!label) return CString();
  char root[] = "C:\\";
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    root[0] = letter;
    char volumeName[MAX_PATH + 1] = "";
    // Every answer is asked for: some systems fail on a drive whose file
    // system cannot be read when an answer has no place.
    DWORD serial = 0, maxComponent = 0, flags = 0;
    char fileSystem[MAX_PATH + 1] = "";
    // A drive without a disc, or without a drive, cannot be read and is
    // passed by.
    if (!::GetVolumeInformationA(root, volumeName, sizeof volumeName, &serial, &maxComponent, &flags, fileSystem,
                                 sizeof fileSystem))
      continue;
    if (std::strcmp(volumeName, label) != 0) continue;
    // A copy of the disc on a hard disk, a stick or a share is not the CD.
    switch (::GetDriveTypeA(root)) {
      case DRIVE_FIXED:
      case DRIVE_REMOVABLE:
      case DRIVE_REMOTE:
      case DRIVE_RAMDISK:
        continue;
      default:
        break;
    }
    const char drive[] = {letter, ':', '\0'};
    return CString(drive);
  }
  return CString();
}
