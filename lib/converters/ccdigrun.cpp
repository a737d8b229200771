#include "lib/converters/ccdigrun.h"

#include <algorithm>
#include <cstring>

#include "lib/converters/ccconvfm.h"

const BYTE* g_pConvTextStart = nullptr;

namespace {

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
bool IsLatinLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool EndsRun(BYTE c, const CCDigitRunRule& rule) {
  if (c == 0 || c == '\r' || c == '\n' || c >= 0x7F) return true;
  if (rule.stopAtSpace && c == ' ') return true;
  if (rule.alsoStopsAt && rule.alsoStopsAt(c)) return true;
  return rule.digitsOnly && !IsDigit(c);
}

}  // namespace

int GatherDigitRun(const BYTE* pc, char* out, const CCDigitRunRule& rule,
                   CCDigitRunResult* result) {
  out[0] = '\0';
  // Room for the run and its NUL in both the run buffer and the output. A
  // pending run is kept one byte short of it, so this call can always take one.
  const size_t limit = std::min<size_t>(CONV_RUN_SIZE, CONV_OUT_SIZE) - 1;
  size_t pending = strnlen(g_szConvRun, limit - 1);
  g_szConvRun[pending] = '\0';
  const size_t room = limit - pending;
  size_t taken = 0;
  bool latin = false;
  for (; taken < room; ++taken) {
    const BYTE c = pc[taken];
    if (IsDigit(c)) continue;  // most of a run: no further test
    if (EndsRun(c, rule)) break;
    latin = latin || IsLatinLetter(c);
  }
  if (taken == 0) taken = 1;  // the start byte is a digit: never return 0
  if (rule.abortOnLatin && latin) {
    // The earlier chunk's bytes of this run are dropped with it, as the run
    // rule has it; strings never leave a run pending.
    g_szConvRun[0] = '\0';
    *result = DIGIT_RUN_ABORTED;
    return 0;
  }
  if (pc[taken] == 0 && !g_bConvFinal && pending + taken < limit - 1) {
    std::memcpy(g_szConvRun + pending, pc, taken);
    g_szConvRun[pending + taken] = '\0';
    *result = DIGIT_RUN_PENDING;
    return (int)taken;
  }
  size_t kept = taken;
  while (kept > 1 && !IsDigit(pc[kept - 1])) --kept;  // only bytes of this call go back
  // Reversed: this call's bytes, then those that an earlier chunk left.
  for (size_t i = 0; i < kept; ++i) out[i] = (char)pc[kept - 1 - i];
  for (size_t i = 0; i < pending; ++i) out[kept + i] = g_szConvRun[pending - 1 - i];
  const size_t length = pending + kept;
  out[length] = '\0';
  g_szConvRun[0] = '\0';
  *result = DIGIT_RUN_WRITTEN;
  return (int)kept;
}
