// Where a write to a name lands: the file that opening the name to write
// reaches, its links followed as the system follows them (a link, a chain
// of links, a linked folder on the way), whether that file is there yet or
// not. A write through a link whose file is missing (a dangling link) makes
// that file and leaves the link as it is; so the replacement writer puts
// its new version there, and the refusal of a save over a file decides on
// the file found here.
//
// A name may also lead to no file at all: its links go round in a loop, or
// are more, one after another, than the system follows (40 on Linux, and
// under Wine too, though its drives are host links themselves). Or the
// system refuses the way the links lead (a step that is a file, a name too
// long, a folder the user may not enter), or the file they lead to has a
// name no Windows name reaches (one ending in a dot or a blank, which
// Windows drops). Every write there fails; it must not put a plain file in
// a link's place, nor write a file of another name.
//
// Under Wine the host's links are followed as Windows' own are, but no
// Windows call says that a name is one or where it points. Where a name
// opens, the system names the file it reached; where it does not, but is
// there in its folder (a dangling link), the file is made through the name,
// as a write would make it, its name read from the system, and the empty
// file taken away again at once. The same holds on Windows.
#pragma once

#include "platform/portable/cstring.h"

class CCWriteTarget {
 public:
  enum Kind {
    // A file (or a folder, or a device) opens by the name.
    FILE_THERE,
    // Nothing is there yet: a write makes the file GetName names (when its
    // folder exists).
    NO_FILE_YET,
    // The links go round in a loop or are too many to follow.
    LEADS_NOWHERE,
    // No write reaches the file: a link whose file cannot be made (its
    // folder is missing), a way the system refuses, a file no Windows name
    // reaches (GetCause says why).
    CANNOT_BE_WRITTEN,
  };

  explicit CCWriteTarget(const char* path);

  Kind GetKind() const { return m_kind; }
  // The file's name: the name as given where no link is on the way to it,
  // else the name the links lead to, absolute. The name as given when the
  // name leads nowhere or its file cannot be written.
  const char* GetName() const { return m_strName; }
  // Why the file cannot be written: the system's error, as a report says
  // it.
  const char* GetCause() const { return m_strCause; }

 private:
  // The name the links lead to, where it is not the given one.
  void TakeReachedName(const CString& reached);
  // No write reaches the file, for the cause given.
  void Refuse(const char* cause);

  Kind m_kind = NO_FILE_YET;
  CString m_strGiven;
  CString m_strName;
  CString m_strCause;
};
