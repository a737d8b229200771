// A new version of a file, written beside it under a scratch name and put in
// its place in one step once it is whole. A save that fails half way (a full
// disk, a failed conversion, a locked target) therefore never leaves the
// document cut short: the old file stays exactly as it was.
//
//   CCReplacementFile file(target);
//   if (!file.Create()) return 0;            // refused or no scratch file
//   ... write the whole new version to file.GetScratchName() ...
//   if (!file.Commit()) return 0;            // the target is left untouched
//
// Every failure is reported. A replacement that is never committed takes its
// scratch file with it.
#pragma once

#include <memory>

#include "platform/portable/cstring.h"

class CCTempFiles;

class CCReplacementFile {
 public:
  explicit CCReplacementFile(const char* target);
  ~CCReplacementFile();
  CCReplacementFile(const CCReplacementFile&) = delete;
  CCReplacementFile& operator=(const CCReplacementFile&) = delete;

  // Makes the empty scratch file in the target's folder. false when the
  // target is read-only or a folder, or no file can be made beside it.
  bool Create();
  // The scratch file's name in the library's path form (valid after Create).
  const char* GetScratchName() const { return m_strScratch; }
  // Replaces the target (or creates it) with the scratch file in one step.
  // false when the system refuses; the target is then as it was.
  bool Commit();

 private:
  CString m_strTarget;
  CString m_strScratch;
  // Makes the scratch name in the target's folder and removes the file when
  // it has not become the target.
  std::unique_ptr<CCTempFiles> m_pScratchFiles;
  bool m_bCommitted = false;
};
