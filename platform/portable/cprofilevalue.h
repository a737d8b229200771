// The value forms of the application profile, apart from its file: integers
// as decimal text, binary data as hexadecimal text (two upper-case digits a
// byte), strings as they are, quoted where the system would trim or unquote
// them. Every value read back from a profile file passes through here, so
// the forms are portable and fuzzed in the native tree.
//
// A malformed value (an integer with anything but an optional sign and
// digits, or out of range; binary text of odd length or with a
// non-hexadecimal digit, or empty) is refused.
#pragma once

#include <string>
#include <vector>

#include "platform/portable/wintypes.h"

class CProfileValue {
 public:
  static bool ParseInt(const std::string& text, UINT* value);
  static std::string EncodeBinary(const BYTE* data, UINT bytes);
  static bool DecodeBinary(const std::string& text, std::vector<BYTE>* data);
  // The text to store so that reading gives value back exactly.
  static std::string QuoteForFile(const std::string& value);
};
