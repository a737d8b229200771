// The editor's byte classes: what a byte of the library's 8-bit code is to
// the editor's typing, joining, drawing and run turning. One place answers
// for all of them, so that a typed byte is judged the same way all through.
#pragma once

#include "platform/portable/wintypes.h"

class CCEditBytes {
 public:
  // A mark or joining control that takes no room of its own: it sits on the
  // letter before it.
  static bool IsZeroWidth(BYTE c);
  // Punctuation and signs, the guillemets' control bytes among them.
  static bool IsPunct(BYTE c);
  static bool IsLatin(BYTE c) { return (c >= 65 && c <= 90) || (c >= 97 && c <= 122); }
  static bool IsDigit(BYTE c) { return c >= 48 && c <= 57; }
  // A Persian-script letter or a mark.
  static bool IsFarsiChar(BYTE c);
};
