#include "lib/editor/ccedbyte.h"

bool CCEditBytes::IsZeroWidth(BYTE c) {
  return (c >= 1 && c <= 7) || c == 11 || c == 12 || c == 14 || c == 15 || (c >= 18 && c <= 23) ||
         c == 126;
}

bool CCEditBytes::IsPunct(BYTE c) {
  return (c >= 24 && c <= 31) || (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
         (c >= 123 && c <= 127);
}

bool CCEditBytes::IsFarsiChar(BYTE c) {
  return (c >= 128 && c <= 175) || (c >= 226 && c <= 254) || IsZeroWidth(c);
}
