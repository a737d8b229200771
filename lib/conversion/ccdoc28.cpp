#include "lib/conversion/ccdoc28.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccmaps.h"
#include "lib/converters/ccmlscnv.h"
#include "lib/converters/ccmlsmap.h"
#include "platform/portable/diag.h"

namespace {

const int kLatinCell = 0x00;
const int kPersianCell = 0x01;
const int kCellWithMark = 0x81;
const int kLineEnd = 0x80;
const int kLam = 0xF1;
const char kSignature[] = "MLS 2.00";
const long kHeaderSize = 400;

// Codes that stand for no character: separators that keep two letters apart.
bool IsDropped(int code) { return code == 0x63 || code == 0x7E || code == 0xF9; }
// Codes of a Lam and an Alef: the Alef is the code's own glyph.
bool IsLamAlef(int code) { return code == 0x41 || code == 0x42 || code == 0x45 || code == 0xA1; }

// The word Allah, and the blessing written after the Prophet's name, in L.
const BYTE kAllah[] = {0xF1, 0xF1, 0x12, 0xF6};
const BYTE kBlessing[] = {0xA8, 0xF1, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0x12, 0xF6, 0x20, 0xAF, 0xF1, 0xFE,
                          0xF6, 0x20, 0xF9, 0x20, 0x80, 0xF1, 0xF6, 0x20, 0xF9, 0x20, 0xA4, 0xF1, 0xF2};
static_assert(sizeof kBlessing == 26, "the blessing is 26 glyphs");
const int kAllahCode = 0x60;
const int kBlessingCode = 0x5A;

bool JoinsNext(int code) { return (g_abMlsKind28[code & 0xFF] & MLS_JOINS_NEXT) != 0; }
bool JoinsPrevious(int code) { return code != 0 && (g_abMlsKind28[code & 0xFF] & MLS_JOINS_PREVIOUS) != 0; }
bool IsMark(int code) { return code != 0 && g_abMlsMarks28[code & 0xFF] != 0; }

// One step's output, bounded by DOC28_OUT_SIZE; a 0 glyph writes nothing.
class StepOutput {
 public:
  explicit StepOutput(char* out) : out_(out) { out_[0] = '\0'; }
  void Byte(int b) {
    if (b == 0 || length_ + 1 >= DOC28_OUT_SIZE) return;
    out_[length_++] = (char)b;
    out_[length_] = '\0';
  }
  template <size_t N>
  void Bytes(const BYTE (&bytes)[N]) {
    for (BYTE b : bytes) Byte(b);
  }

 private:
  char* out_;
  int length_ = 0;
};

// The glyphs of a Persian letter: its form chosen from whether the letter
// before joins it (prev2, or prev4 across a diacritic cell) and whether the
// character after accepts the join.
void WriteLetter(int prev4, int prev2, int prev1, int cur, int following, StepOutput& o) {
  if (cur == kAllahCode) {
    o.Bytes(kAllah);
    return;
  }
  if (IsLamAlef(cur)) {
    o.Byte(kLam);
    o.Byte(g_abMlsMap28[cur]);
    return;
  }
  const bool previousJoins = JoinsNext(prev2) || (IsMark(prev1) && JoinsNext(prev4));
  const bool nextJoins = JoinsPrevious(following);
  int glyph = g_abMlsMap28[cur];
  if (g_abMlsJoined28[cur] && previousJoins) glyph = g_abMlsJoined28[cur];
  else if (g_abMlsInitial28[cur] && nextJoins) glyph = g_abMlsInitial28[cur];
  else if (g_abMlsBoth28[cur] && previousJoins) glyph = nextJoins ? g_abMlsBoth28[cur] : g_abMlsBefore28[cur];
  else if (g_abMlsAfter28[cur] && nextJoins) glyph = g_abMlsAfter28[cur];
  o.Byte(glyph);
}

}  // namespace

int ConvertDocChar28(int prev4, int prev2, int prev1, int cur, int next1, int next2, int next3,
                     int next4, char* out) {
  StepOutput o(out);
  cur &= 0xFF;
  switch (next1 & 0xFF & ~0x40) {
    case kLatinCell:
      if (cur == kLineEnd) {
        o.Byte('\r');
        o.Byte('\n');
      } else {
        o.Byte(cur);
      }
      return 2;
    case kPersianCell:
      if (g_szConvRun[0]) {
        // A Latin run that an earlier conversion left: written first, in
        // reading order, and the cell converted by the next call.
        const size_t length = strnlen(g_szConvRun, sizeof g_szConvRun - 1);
        g_szConvRun[length] = '\0';
        ReverseText(g_szConvRun);
        for (size_t i = 0; i < length; ++i) o.Byte((BYTE)g_szConvRun[i]);
        g_szConvRun[0] = '\0';
        return 0;
      }
      if (cur == kLineEnd) {
        o.Byte('\r');
        o.Byte('\n');
      } else if (cur == kBlessingCode) {
        o.Bytes(kBlessing);
      } else if (g_abMlsSecond28[cur]) {
        o.Byte(g_abMlsMap28[cur]);
        o.Byte(g_abMlsSecond28[cur]);
      } else if (!IsDropped(cur)) {
        WriteLetter(prev4, prev2, prev1, cur, next2, o);
      }
      return 2;
    case kCellWithMark:
      WriteLetter(prev4, prev2, prev1, cur, next4, o);
      if (IsMark(next3)) o.Byte(g_abMlsMarks28[next3 & 0xFF]);
      return 4;
    default:
      return 1;  // no cell: the pairing moves on by one byte
  }
}

char* ConvertDocString28(const char* src, char* dst, size_t dstSize) {
  if (!src || !dst || dstSize == 0) {
    REPORT_ERROR("MLS document: missing argument");
    return nullptr;
  }
  dst[0] = '\0';
  const BYTE* text = (const BYTE*)src;
  const size_t length = std::strlen(src);
  size_t used = 0;
  std::vector<char> step(DOC28_OUT_SIZE);
  for (size_t pos = 0; pos < length;) {
    auto before = [&](size_t k) { return pos >= k ? (int)text[pos - k] : 0; };
    int next[5] = {0, 0, 0, 0, 0};
    for (size_t k = 1; k <= 4 && pos + k <= length && (k == 1 || next[k - 1]); ++k)
      next[k] = text[pos + k];
    int consumed = ConvertDocChar28(before(4), before(2), before(1), text[pos], next[1], next[2],
                                    next[3], next[4], step.data());
    const size_t n = std::strlen(step.data());
    if (used + n + 1 > dstSize) {
      REPORT_ERROR("MLS document: the destination of %lu bytes is too small", (unsigned long)dstSize);
      return nullptr;
    }
    std::memcpy(dst + used, step.data(), n + 1);
    used += n;
    // A cell cut off by the text's end takes only the bytes that are left.
    if (consumed > 0) pos += std::min((size_t)consumed, length - pos);
  }
  return dst;
}

bool ConvertDocFile28(FILE* in, FILE* out, CCProgressSink* progress) {
  if (!in || !out) {
    REPORT_ERROR("MLS document: missing stream");
    return false;
  }
  auto write = [out](const char* bytes, size_t n) {
    if (n && std::fwrite(bytes, 1, n, out) != n) {
      REPORT_ERROR("MLS document: cannot write the output");
      return false;
    }
    return true;
  };
  char signature[sizeof kSignature - 1];
  if (std::fread(signature, 1, sizeof signature, in) != sizeof signature ||
      std::memcmp(signature, kSignature, sizeof signature) != 0) {
    // A file of another kind is refused whole: the message that once stood
    // in for its text became the document of whoever opened it, and a save
    // then replaced the user's file with it.
    REPORT_ERROR("MLS document: the source is not an MLS document (no \"%s\" at its start)", kSignature);
    return false;
  }
  if (std::fseek(in, kHeaderSize, SEEK_SET) != 0) {
    REPORT_ERROR("MLS document: cannot pass the header");
    return false;
  }
  // A window of the cells: four bytes of look-behind are kept when it moves
  // on, and at least eight bytes ahead of the position unless the file ends.
  const size_t kChunk = 1000;
  const size_t kBehind = 4;
  const size_t kAhead = 8;
  std::vector<BYTE> window;
  std::vector<char> step(DOC28_OUT_SIZE);
  size_t pos = 0;
  bool ended = false;
  for (;;) {
    if (!ended && window.size() - pos < kAhead) {
      const size_t keepFrom = pos > kBehind ? pos - kBehind : 0;
      window.erase(window.begin(), window.begin() + (std::ptrdiff_t)keepFrom);
      pos -= keepFrom;
      const size_t had = window.size();
      window.resize(had + kChunk);
      const size_t got = std::fread(window.data() + had, 1, kChunk, in);
      window.resize(had + got);
      if (std::ferror(in)) {
        REPORT_ERROR("MLS document: Data reading error");
        return false;
      }
      ended = got < kChunk;
      if (progress && got) progress->OffsetPos(1);
    }
    if (pos >= window.size()) break;
    // A blank stands before the first cell and zeros after the last.
    auto before = [&](size_t k) { return pos >= k ? (int)window[pos - k] : ' '; };
    auto after = [&](size_t k) { return pos + k < window.size() ? (int)window[pos + k] : 0; };
    int consumed = ConvertDocChar28(before(4), before(2), before(1), window[pos], after(1), after(2),
                                    after(3), after(4), step.data());
    if (!write(step.data(), std::strlen(step.data()))) return false;
    if (consumed > 0) pos += std::min((size_t)consumed, window.size() - pos);
  }
  return true;
}
