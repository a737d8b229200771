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

namespace {

// The run that starts at pc: the bytes taken from this call's input, whether
// it holds a Latin letter (or continues one from an earlier chunk), and how
// many bytes an earlier chunk left pending. Returns false when the run waits
// for the next chunk (nothing to write yet).
struct Gathered {
  size_t pending, taken, kept;
  bool latin;
};

// The run's bytes from pc, at most room of them; latin becomes true at a
// Latin letter or bracket. The start byte always belongs to the run.
size_t TakeRunBytes(const BYTE* pc, size_t room, bool* latin) {
  size_t taken = 0;
  while (taken < room && !EndsRun(pc[taken])) {
    *latin = *latin || IsAsciiLetter(pc[taken]) || IsRunBracket(pc[taken]);
    ++taken;
  }
  return taken ? taken : 1;
}

// The taken bytes less the trailing ones of trim, which go back to be
// converted one by one (only this call's bytes go back).
size_t KeptRunBytes(const BYTE* pc, size_t taken, const char* trim) {
  size_t kept = taken;
  while (kept > 1 && std::strchr(trim, (char)pc[kept - 1])) --kept;
  return kept;
}

// The room for a run of GatherLatinRun: the run, its marks and the NUL must
// fit both the run buffer and the output.
const size_t kMarkedRunLimit = CONV_OUT_SIZE - kOpenLength - kCloseLength - 1;

bool Gather(const BYTE* pc, size_t limit, const char* trim, Gathered& run) {
  run.pending = strnlen(g_szConvRun, limit - 1);
  g_szConvRun[run.pending] = '\0';
  run.latin = run.pending > 0;
  run.taken = TakeRunBytes(pc, limit - run.pending, &run.latin);
  if (pc[run.taken] == 0 && !g_bConvFinal && run.pending + run.taken < limit - 1) {
    std::memcpy(g_szConvRun + run.pending, pc, run.taken);
    g_szConvRun[run.pending + run.taken] = '\0';
    return false;
  }
  run.kept = KeptRunBytes(pc, run.taken, trim);
  return true;
}

size_t WriteMapped(const BYTE* pc, size_t count, const BYTE* map, char* out) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i)
    if (map[pc[i]]) out[n++] = (char)map[pc[i]];
  return n;
}

}  // namespace

size_t MeasureLatinRun(const BYTE* pc, const char* trim, bool* latin) {
  *latin = false;
  return KeptRunBytes(pc, TakeRunBytes(pc, kMarkedRunLimit, latin), trim);
}

int GatherLatinRun(const BYTE* pc, char* out, const BYTE* map, const char* trim) {
  const size_t limit = kMarkedRunLimit;
  Gathered run;
  if (!Gather(pc, limit, trim, run)) {
    out[0] = '\0';
    return (int)run.taken;
  }
  size_t n = 0;
  if (run.latin) {
    std::memcpy(out, kLatinOpen, kOpenLength);
    n = kOpenLength;
    std::memcpy(out + n, g_szConvRun, run.pending);
    n += run.pending;
    std::memcpy(out + n, pc, run.kept);
    n += run.kept;
    std::memcpy(out + n, kLatinClose, kCloseLength);
    n += kCloseLength;
  } else {
    n = WriteMapped(pc, run.kept, map, out);
  }
  out[n] = '\0';
  g_szConvRun[0] = '\0';
  return (int)run.kept;
}

int GatherLatinRunReversed(const BYTE* pc, char* out, const BYTE* map, const char* trim) {
  const BYTE kSwitch = 0x1C, kLatin = 0x17, kPersian = 0x12;
  const size_t limit = CONV_OUT_SIZE - 5;
  Gathered run;
  if (!Gather(pc, limit, trim, run)) {
    out[0] = '\0';
    return (int)run.taken;
  }
  size_t n = 0;
  if (run.latin) {
    out[n++] = (char)kSwitch;
    out[n++] = (char)kLatin;
    for (size_t i = run.kept; i > 0; --i) out[n++] = (char)pc[i - 1];
    for (size_t i = run.pending; i > 0; --i) out[n++] = g_szConvRun[i - 1];
    const BYTE after = pc[run.kept];
    if (after != 0xB1 && after != '\r') {
      out[n++] = (char)kSwitch;
      out[n++] = (char)kPersian;
    }
  } else {
    n = WriteMapped(pc, run.kept, map, out);
  }
  out[n] = '\0';
  g_szConvRun[0] = '\0';
  return (int)run.kept;
}
