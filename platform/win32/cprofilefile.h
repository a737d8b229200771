// One private profile (INI) file, read and written through the system's
// GetPrivateProfileString/WritePrivateProfileString, with the value forms of
// the application profile (CProfileValue): integers as decimal text, binary
// data as hexadecimal text (two upper-case digits a byte), strings as they
// are.
//
// Strings round trip exactly: a value the system would trim or unquote
// (leading or trailing blanks, or enclosed in quotes) is written inside a
// pair of double quotes, which the system strips again on reading; a value of
// any length is read whole. A value with a line break cannot be stored in the
// file and is refused.
//
// A missing entry and a malformed one (an integer with anything but an
// optional sign and digits, or out of range; binary text of odd length or
// with a non-hexadecimal digit, or empty) read as absent.
#pragma once

#include <string>
#include <vector>

#include "platform/portable/wintypes.h"

class CProfileFile {
 public:
  // A name without a folder lives in the Windows folder, as the system
  // places it.
  explicit CProfileFile(LPCSTR fileName);

  // False (and defaultValue in value) when the entry is missing; a null
  // default reads as "".
  bool ReadString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue, std::string* value) const;
  // A null value removes the entry; a null entry removes the whole section.
  bool WriteString(LPCSTR section, LPCSTR entry, LPCSTR value) const;

  bool ReadInt(LPCSTR section, LPCSTR entry, UINT* value) const;
  bool WriteInt(LPCSTR section, LPCSTR entry, int value) const;

  bool ReadBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>* data) const;
  bool WriteBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes) const;

 private:
  std::string m_fileName;
};
