// A drive letter over a Linux folder for the time of a test, defined through
// Wine's mount manager as its configuration tool defines drives: a hard disk
// or a CD-ROM drive, with a label.
#pragma once

#include <windows.h>

#include <string>

class CTestDrive {
 public:
  // On the letter asked for, or with letter 0 on the first free one from M:
  // on; Letter() is 0 when the drive could not be defined (the letter is in
  // use, or the mount manager refuses).
  CTestDrive(char letter, const char* unixFolder, ULONG type, const wchar_t* label = nullptr);
  ~CTestDrive();
  CTestDrive(const CTestDrive&) = delete;
  CTestDrive& operator=(const CTestDrive&) = delete;

  char Letter() const { return m_letter; }
  // "D:\".
  std::string Root() const { return std::string(1, m_letter) + ":\\"; }

 private:
  char m_letter = 0;
};
