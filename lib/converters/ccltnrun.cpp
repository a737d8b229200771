#include "lib/converters/ccltnrun.h"

#include <cstring>

#include "lib/converters/ccconvfm.h"

namespace {

bool IsAsciiLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsRunBracket(BYTE c) { return c == '[' || c == ']' || c == '{' || c == '}'; }
bool EndsRun(BYTE c) { return c == 0 || c == '\r' || c == '\n' || c >= 0x7F; }

const char kLatinOpen[] = "/Lat/";
const char kLatinClose[] = "/Far/";
const size_t kOpenLength = sizeof kLatinOpen - 1;
const size_t kCloseLength = sizeof kLatinClose - 1;

}  // namespace

bool StartsLatinRun(BYTE c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || IsRunBracket(c);
}

int GatherLatinRun(const BYTE* pc, char* out, const BYTE* map, const char* trim) {
  // The run, its marks and the NUL must fit both the run buffer and the output.
  const size_t limit = CONV_OUT_SIZE - kOpenLength - kCloseLength - 1;
  size_t pending = strnlen(g_szConvRun, limit - 1);
  g_szConvRun[pending] = '\0';
  bool latin = pending > 0;
  size_t taken = 0;
  while (pending + taken < limit && !EndsRun(pc[taken])) {
    latin = latin || IsAsciiLetter(pc[taken]) || IsRunBracket(pc[taken]);
    ++taken;
  }
  if (taken == 0) taken = 1;  // the start byte always belongs to the run
  if (pc[taken] == 0 && !g_bConvFinal && pending + taken < limit - 1) {
    std::memcpy(g_szConvRun + pending, pc, taken);
    g_szConvRun[pending + taken] = '\0';
    out[0] = '\0';
    return (int)taken;
  }
  size_t kept = taken;
  while (kept > 1 && std::strchr(trim, (char)pc[kept - 1])) --kept;  // only this call's bytes go back
  size_t n = 0;
  if (latin) {
    std::memcpy(out, kLatinOpen, kOpenLength);
    n = kOpenLength;
    std::memcpy(out + n, g_szConvRun, pending);
    n += pending;
    std::memcpy(out + n, pc, kept);
    n += kept;
    std::memcpy(out + n, kLatinClose, kCloseLength);
    n += kCloseLength;
  } else {
    for (size_t i = 0; i < kept; ++i)
      if (map[pc[i]]) out[n++] = (char)map[pc[i]];
  }
  out[n] = '\0';
  g_szConvRun[0] = '\0';
  return (int)kept;
}
