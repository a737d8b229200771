// Which file a document was read from: what the file system knows the file
// by whatever name reaches it (filepath::ReadFileIdentity), with the name it
// was opened by. The file renamed, moved within its volume, its folder
// renamed, or reached by another hard link, a symbolic link or a junction
// keeps it; a new file at the old name has another one.
//
// Where the file system gives no identity, only the name tells the file:
// the name its links lead to, as filepath::NamesSameFile compares names.
#pragma once

#include <string>

#include "platform/portable/cfile.h"
#include "platform/portable/cstring.h"

class CCFileIdentity {
 public:
  // No file.
  CCFileIdentity() = default;
  // The file that file holds open, which was opened by the name path: read
  // from the handle, so that it is the file whose bytes were read even when
  // another program puts another file at that name meanwhile.
  static CCFileIdentity OfOpenFile(const CFile& file, const char* path);

  bool IsNone() const { return m_strPath.IsEmpty(); }
  // The file system gave the file's identity.
  bool IsKnown() const { return m_bKnown; }
  // The name it was opened by, resolved (filepath::ResolvedPath).
  const char* GetPath() const { return m_strPath; }

  // Whether a write to path would reach this file: the file path opens now,
  // links followed, is this one. A name where no file is reaches none (a
  // write there makes a new file), unless the file has no identity: then
  // the names decide, each taken where its links lead (CCWriteTarget). They
  // decide too, beside the identity, for one read back while another file
  // was at its name (FromStored).
  bool IsReachedBy(const char* path) const;

  // The identity as one line of text, kept beside the name (empty when it
  // is not known): two hexadecimal numbers and a blank between. And the
  // file those two give back; any other line (a sign, a blank more, more
  // digits than the numbers have, a value no file system gives, anything
  // after them) is damaged and gives the name alone. When another file is
  // at the name as they are read back, both the name and the identity
  // reach the file: a write over either is refused.
  std::string IdentityToStored() const;
  static CCFileIdentity FromStored(const char* path, const std::string& identity);

 private:
  CString m_strPath;
  bool m_bKnown = false;
  // The name reaches the file as well as the identity (FromStored).
  bool m_bNameToo = false;
  unsigned long long m_nVolume = 0;
  unsigned long long m_nIndex = 0;
};
