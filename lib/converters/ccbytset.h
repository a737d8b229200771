// A converter's set of bytes, given as a NUL-terminated list, with each
// member's place in the list: membership and position in one look-up. The
// byte 0 (the end of the text) belongs to no set, so no rule that asks for
// the next byte's place ever consumes a text's terminating NUL.
#pragma once

#include <initializer_list>

#include "platform/portable/wintypes.h"

// The constructor is constexpr so that a converter's sets are built before
// any other static object can convert a text.
class CCByteSet {
 public:
  explicit constexpr CCByteSet(const BYTE* list) {
    for (int b = 0; b < 256; ++b) m_aIndex[b] = -1;
    for (short i = 0; list[i]; ++i)
      if (m_aIndex[list[i]] < 0) m_aIndex[list[i]] = i;
  }
  constexpr bool Has(BYTE c) const { return m_aIndex[c] >= 0; }
  // The first place of c in the list, or -1.
  constexpr int IndexOf(BYTE c) const { return m_aIndex[c]; }
  constexpr void Remove(BYTE c) { m_aIndex[c] = -1; }

 private:
  short m_aIndex[256] = {};
};

// Writes up to four bytes (a 0 writes nothing) and a NUL; returns used, the
// input bytes that the member consumed.
inline int PutConvOut(char* out, int used, BYTE a, BYTE b = 0, BYTE c = 0, BYTE d = 0) {
  int n = 0;
  for (BYTE x : {a, b, c, d})
    if (x) out[n++] = (char)x;
  out[n] = '\0';
  return used;
}
