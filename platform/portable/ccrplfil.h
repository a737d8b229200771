// A new version of a file, written beside it under a scratch name and put in
// its place in one step once it is whole. Every file the library writes goes
// through one of these, so that a write that fails half way (a full disk, a
// size limit, a killed process, a failed conversion, a locked target) never
// leaves the file cut short: the old file stays exactly as it was.
//
//   CCReplacementFile file(target);
//   FILE* out = file.Open("wb");             // null: refused or no scratch file
//   if (!out) return 0;
//   ... write to out, or through file.Write ...
//   if (!file.Commit()) return 0;            // the target is left untouched
//
// A writer that writes by name (another writer of the library, a platform
// call) calls Create and writes to GetScratchName instead of opening.
//
// A target that is a symbolic link (under Wine, the host's), or is reached
// through links, is the file the links lead to (CCWriteTarget): that file
// gets the new version, beside it, and every link stays. That file need not
// be there yet: a link whose file is missing gets it. A name whose links
// lead to no file (a loop, a chain longer than the system follows), or
// where the system refuses the way, cannot be written: the save fails and
// every link stays as it was.
//
// A target that is not a regular file (a device such as /dev/full or NUL, a
// pipe) cannot be replaced: renaming over it would put a plain file in the
// device's place. It is written in place instead, and the checks of every
// write and of the final flush still tell whether everything reached it.
//
// Every failure is reported. A replacement that is never committed takes its
// scratch file with it.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/portable/ccwrtarg.h"
#include "platform/portable/cstring.h"

class CCReplacementFile {
 public:
  explicit CCReplacementFile(const char* target);
  ~CCReplacementFile();
  CCReplacementFile(const CCReplacementFile&) = delete;
  CCReplacementFile& operator=(const CCReplacementFile&) = delete;

  // Makes the empty scratch file in the target's folder (nothing for a
  // target that is written in place). false when there is no target name,
  // it leads to no file, the target is read-only or a folder, or no file
  // can be made beside it.
  // A second call does nothing more.
  bool Create();
  // The name that the new version is written under (valid after Create): the
  // scratch file, or the target itself when it is written in place.
  const char* GetScratchName() const { return m_strScratch; }
  bool IsInPlace() const { return m_bInPlace; }

  // Opens the new version as a byte stream of the run-time with mode ("wb",
  // "w+b", "a+", ...), after Create when that has not run yet. A stream that
  // this object opened before is closed first, with every check of Commit,
  // so that a writer may reopen its output in another mode. The stream
  // belongs to this object. Null after a report.
  FILE* Open(const char* mode);
  // Writes count bytes to the stream that Open gave; false, reported once,
  // when they do not all go.
  bool Write(const void* data, size_t count);

  // Closes the stream (every byte must reach the file: the last buffer's
  // flush and the close are checked), then replaces the target (or creates
  // it) with the scratch file in one step. false after a report when a write
  // failed or the system refuses; the target is then as it was.
  bool Commit();

 private:
  bool CloseStream();
  bool ReplaceTarget();
  void RemoveScratch();

  // The file the name given leads to, and what the system said of it.
  CString m_strTarget;
  CCWriteTarget::Kind m_nReached = CCWriteTarget::NO_FILE_YET;
  CString m_strReachedCause;
  CString m_strScratch;
  FILE* m_pStream = nullptr;
  bool m_bCreated = false;
  bool m_bInPlace = false;
  bool m_bScratchMade = false;
  bool m_bFailed = false;
  bool m_bCommitted = false;
};
