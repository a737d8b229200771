#include "lib/conversion/ccdoc46.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "lib/conversion/ccdocfam.h"
#include "lib/converters/cccharts.h"
#include "platform/portable/diag.h"

// The source letters are those of the library code (lam at 241, the alefs at
// 129, 131, 134 and 136, the paragraph end at 177), so the letter sets below
// are the library code's. The glyphs that the rules name are fixed by the
// documents' own glyph code; every glyph that no rule names is taken from the
// screen glyph code's maps, the code that the display converter writes. The
// letter classes of type 46 (previous-letter forms, the suffix and the pair
// letters) are not known for this code and stay empty: the one place to fill
// them is the class tables below.

namespace {

const int kParagraphEnd = 177;
const int kMarkSign = 241;  // the lam, which takes a carrier (alef) as a ligature

// Letters that join the next letter: the joining flag follows them.
const char kJoinsNext[] =
    "\x8c\x8e\x90\x92\x95\x97\x99\x9b\x9d\xa4\xa6\xa8\xaa\xab\xac\xaf"
    "\xe2\xe5\xe6\xe8\xea\xec\xee\xf1\xf3\xf5\xf8\xfe";

// Letters that the letter before them can join.
bool JoinsPrevious(int c) {
  return c == 129 || c == 131 || c == 134 || c == 136 || c == 137 || (c >= 139 && c <= 172) ||
         c == 174 || c == 226 || c == 228 || (c >= 230 && c <= 249) || (c >= 252 && c <= 254);
}

// Letters whose glyph changes when the letter before joins them.
bool HasJoinedForm(int c) {
  return c == 137 || (c >= 140 && c <= 170) || (c >= 231 && c <= 249) || c == 254;
}

// Marks over a letter, which the lam-alef and the row letters look through.
const char kMarks[] = "\x01\x02\x04\x06\x0c\x12\x16\x17";

// Carriers after the lam, and (type 47) the lam-alef ligature of each, apart
// and joined to the letter before.
const char kCarriers46[] = "\x81\x86\x88\x83";
const char kCarriers47[] = "\x81\x86\x88";
const BYTE kLamAlef47[] = {138, 140, 142};
const BYTE kLamAlefJoined47[] = {139, 141, 143};
const int kCarrierAfterMarkOnly = 136;  // its mark is part of its own glyph

// Lam, lam, superscript alef, heh: the word Allah, apart and joined.
const BYTE kAllah[] = {234, 234};

// Letters with three row forms (joined and joining on, joining on only,
// joined only), the first of each row.
const char kRowLetters[] = "\xab\xac";
const BYTE kRowFirst[] = {99, 103};

// Type 46's letter classes: letters that take a form from the class table
// after one of the class's previous letters. Empty for this code.
struct PreviousLetterClass {
  const char* letters;
  const char* previous;
  const BYTE* forms;
};
const PreviousLetterClass kClasses46[] = {{"", "", nullptr}, {"", "", nullptr}};
// Letters written with glyph 208 after them, and their joined forms.
const char kSuffixLetters[] = "";
const BYTE* const kSuffixJoined = nullptr;
const int kSuffixGlyph = 208;
// Letters written as their map row and a second glyph.
const char kPairLetters[] = "";
const BYTE* const kPairSecond = nullptr;

bool InSet(const char* set, int c) { return c != 0 && FindCharIndex(set, c) >= 0; }
bool IsMark(int c) { return InSet(kMarks, c); }

int MapGlyph(int c) { return g_abLibToScreen[c & 0xFF]; }
int JoinedGlyph(int c) { return g_abLibToScreenJoined[c & 0xFF]; }
// A carrier after the lam is joined to it.
int CarrierGlyph(int c) { return JoinedGlyph(c) ? JoinedGlyph(c) : MapGlyph(c); }

// The step's output, bounded by DOC46_OUT_SIZE.
class StepOutput {
 public:
  explicit StepOutput(char* out) : out_(out) { std::memset(out_, 0, DOC46_OUT_SIZE); }
  void Put(std::initializer_list<int> glyphs) {
    for (int g : glyphs) Byte(g);
  }
  void Byte(int b) {
    if (b == 0 || length_ + 1 >= DOC46_OUT_SIZE) return;  // no rule writes that much
    out_[length_++] = (char)b;
  }
  // A joined glyph that is a backslash is doubled, so that the tagged text
  // keeps a literal backslash rather than starting a tag.
  void Joined(int glyph) {
    Byte(glyph);
    if (glyph == '\\') Byte(glyph);
  }

 private:
  char* out_;
  int length_ = 0;
};

bool NextLetterJoins46(int next1, int next2, int next3) {
  if (JoinsPrevious(next1)) return true;
  if (IsMark(next1) && JoinsPrevious(next2)) return true;
  return IsMark(next1) && IsMark(next2) && JoinsPrevious(next3);
}

// Row letters: true when a row form was written.
bool PutRowForm(StepOutput& o, int cur, bool nextJoins, bool joined) {
  const int row = FindCharIndex(kRowLetters, cur);
  if (cur == 0 || row < 0) return false;
  const int first = kRowFirst[row];
  if (nextJoins) {
    o.Byte(joined ? first + 1 : first + 2);
    return true;
  }
  if (joined) {
    o.Byte(first);
    return true;
  }
  return false;
}

void UpdateJoining(CCDocState46& state, int lastConsumed) {
  if (lastConsumed >= 128) state.joined = InSet(kJoinsNext, lastConsumed) ? 1 : 0;
  else if (lastConsumed == ' ' || lastConsumed == '\r' || lastConsumed == '\n') state.joined = 0;
}

struct ScanOptions {
  int type;  // 46 or 47
  int latinMode;
  int altMode;
  bool fileFrame;
};

// Copies a tagged-text tag at data[pos] (a backslash). Returns the bytes
// copied, 0 when the position is not a tag that this frame copies, or -1
// when the sink refused.
template <class Sink>
int CopyTag(const BYTE* data, size_t pos, size_t length, const ScanOptions& options, Sink& sink) {
  bool known = false;
  const int tag = TaggedTagLength(data, pos, length, &known);
  // Type 47's files take an unknown key as text; everywhere else it is copied.
  if (tag == 0 || (!known && options.type == 47 && options.fileFrame)) return 0;
  return sink.Write(data + pos, (size_t)tag) ? tag : -1;
}

// Converts data[begin, end) where data holds length valid bytes; the bytes
// before begin are look-behind only. Returns the position reached (a step may
// end after end, never after length), or SIZE_MAX when the sink refused.
template <class Sink>
size_t Scan(const BYTE* data, size_t begin, size_t end, size_t length, const ScanOptions& options,
            CCDocState46& state, Sink& sink) {
  size_t pos = begin;
  char glyphs[DOC46_OUT_SIZE];
  while (pos < end) {
    const BYTE c = data[pos];
    if (c == '\\') {
      int copied = CopyTag(data, pos, length, options, sink);
      if (copied < 0) return SIZE_MAX;
      if (copied > 0) {
        pos += (size_t)copied;
        continue;
      }
    }
    if (options.type == 47 && options.fileFrame && pos > 0 &&
        (c >= 128 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) &&
        (data[pos - 1] == 'x' || data[pos - 1] == 'X')) {
      // A letter after "x" is a code the document writes as it is; the
      // engine goes on with the byte after it, in its own context.
      if (!sink.Write(&c, 1)) return SIZE_MAX;
      if (++pos >= length) break;
    }
    const int cur = data[pos];
    const int prev = pos > 0 ? data[pos - 1] : 0;
    const int next1 = pos + 1 < length ? data[pos + 1] : 0;
    const int next2 = next1 && pos + 2 < length ? data[pos + 2] : 0;
    const int next3 = next2 && pos + 3 < length ? data[pos + 3] : 0;
    int consumed = options.type == 46
                       ? ConvertDocEngine46(prev, cur, next1, next2, next3, glyphs,
                                            options.latinMode, options.altMode, state)
                       : ConvertDocEngine47(prev, cur, next1, next2, glyphs, state);
    consumed = std::max(1, std::min(consumed, (int)(length - pos)));
    if (!sink.Write((const BYTE*)glyphs, std::strlen(glyphs))) return SIZE_MAX;
    UpdateJoining(state, data[pos + (size_t)consumed - 1]);
    pos += (size_t)consumed;
  }
  return pos;
}

class BufferSink {
 public:
  BufferSink(char* dst, size_t size) : dst_(dst), size_(size) {}
  bool Write(const BYTE* bytes, size_t count) {
    if (used_ + count + 1 > size_) return false;
    std::memcpy(dst_ + used_, bytes, count);
    used_ += count;
    return true;
  }
  void Terminate() { dst_[used_] = '\0'; }

 private:
  char* dst_;
  size_t size_;
  size_t used_ = 0;
};

class FileSink {
 public:
  explicit FileSink(FILE* out) : out_(out) {}
  bool Write(const BYTE* bytes, size_t count) {
    return count == 0 || std::fwrite(bytes, 1, count, out_) == count;
  }

 private:
  FILE* out_;
};

char* ConvertString(const char* src, char* dst, size_t dstSize, const ScanOptions& options) {
  if (!src || !dst || dstSize == 0) {
    REPORT_ERROR("type %d: missing argument", options.type);
    return nullptr;
  }
  std::memset(dst, 0, std::min<size_t>(dstSize, 4));
  CCDocState46& state = DocState46();
  state.joined = 0;
  BufferSink sink(dst, dstSize);
  const size_t length = std::strlen(src);
  const size_t reached = Scan((const BYTE*)src, 0, length, length, options, state, sink);
  sink.Terminate();
  if (reached == SIZE_MAX) {
    REPORT_ERROR("type %d: the destination of %u bytes is too small", options.type,
                 (unsigned)dstSize);
    return nullptr;
  }
  return dst;
}

bool ConvertFile(FILE* in, FILE* out, const ScanOptions& options) {
  if (!in || !out) {
    REPORT_ERROR("type %d: missing argument", options.type);
    return false;
  }
  // A tag reads up to 28 bytes ahead, so a chunk keeps more than that for
  // the next one unless the file ends: a file converts as its text would.
  const size_t kChunk = 1000;
  const size_t kReserve = 64;
  const size_t kLookBehind = 10;
  CCDocState46& state = DocState46();
  FileSink sink(out);
  std::vector<BYTE> buffer;
  try {
    buffer.reserve(kChunk + kReserve + kLookBehind + 8);
  } catch (const std::bad_alloc&) {
    REPORT_ERROR("type %d: Insufficient memory for the conversion", options.type);
    return false;
  }
  size_t scanFrom = 0;  // bytes of the buffer that are look-behind only
  for (;;) {
    const size_t carried = buffer.size();
    buffer.resize(carried + kChunk);
    const size_t got = std::fread(buffer.data() + carried, 1, kChunk, in);
    buffer.resize(carried + got);
    if (std::ferror(in)) {
      REPORT_ERROR("type %d: Data reading error", options.type);
      return false;
    }
    const bool last = got < kChunk;
    const size_t length = buffer.size();
    const size_t end = last ? length : (length > kReserve ? length - kReserve : scanFrom);
    const size_t reached = scanFrom < end
                               ? Scan(buffer.data(), scanFrom, end, length, options, state, sink)
                               : scanFrom;
    if (reached == SIZE_MAX) {
      REPORT_ERROR("type %d: cannot write the output", options.type);
      return false;
    }
    if (last) break;
    const size_t keepFrom = reached > kLookBehind ? reached - kLookBehind : 0;
    buffer.erase(buffer.begin(), buffer.begin() + (std::ptrdiff_t)keepFrom);
    scanFrom = reached - keepFrom;
  }
  if (std::fflush(out) != 0) {
    REPORT_ERROR("type %d: cannot write the output", options.type);
    return false;
  }
  return true;
}

}  // namespace

CCDocState46& DocState46() {
  static CCDocState46 state;
  return state;
}

int ConvertDocEngine46(int prev, int cur, int next1, int next2, int next3, char* out, int latinMode,
                       int altMode, const CCDocState46& state) {
  StepOutput o(out);
  cur &= 0xFF;
  const bool joined = state.joined != 0;
  if (cur == kParagraphEnd) {
    o.Put({'\r', '\n'});
    return 1;
  }
  if (latinMode) {
    o.Byte(cur);
    return 1;
  }
  if (altMode) {
    switch (cur) {
      case '2': o.Byte(243); return 1;
      case '4': o.Byte(244); return 1;
      case '5': o.Byte(245); return 1;
      case '6': o.Byte(246); return 1;
      case 235: o.Byte(joined ? 164 : 163); return 1;
      default: break;
    }
  }
  for (const PreviousLetterClass& letterClass : kClasses46) {
    const int i = FindCharIndex(letterClass.letters, cur);
    if (cur && i >= 0 && InSet(letterClass.previous, prev)) {
      o.Byte(letterClass.forms[i]);
      return 1;
    }
  }
  if (cur == kMarkSign) {
    const int lam = joined ? 202 : 201;
    if (InSet(kCarriers46, next1)) {
      o.Put({lam, CarrierGlyph(next1)});
      return 2;
    }
    if (next1 == kMarkSign && next2 == 18 && next3 == 246) {
      o.Byte(kAllah[joined ? 1 : 0]);
      return 4;
    }
    if (IsMark(next1) && InSet(kCarriers46, next2)) {
      o.Byte(lam);
      const PreviousLetterClass& first = kClasses46[0];
      if (!InSet(first.letters, next3) && next2 != kCarrierAfterMarkOnly) {
        const int i = FindCharIndex(first.letters, next1);
        o.Byte(i >= 0 && *first.letters ? first.forms[i] : MapGlyph(next1));
      }
      o.Byte(CarrierGlyph(next2));
      return 3;
    }
  }
  if (InSet(kSuffixLetters, cur)) {
    const int i = FindCharIndex(kSuffixLetters, cur);
    o.Put({joined ? kSuffixJoined[i] : MapGlyph(cur), kSuffixGlyph});
    return 1;
  }
  if (InSet(kPairLetters, cur)) {
    o.Put({MapGlyph(cur), kPairSecond[FindCharIndex(kPairLetters, cur)]});
    return 1;
  }
  if (PutRowForm(o, cur, NextLetterJoins46(next1, next2, next3), joined)) return 1;
  if (joined && HasJoinedForm(cur)) {
    o.Joined(JoinedGlyph(cur));
    return 1;
  }
  o.Byte(MapGlyph(cur));
  return 1;
}

int ConvertDocEngine47(int prev, int cur, int next1, int next2, char* out,
                       const CCDocState46& state) {
  (void)prev;
  StepOutput o(out);
  cur &= 0xFF;
  const bool joined = state.joined != 0;
  if (cur == kParagraphEnd) {
    o.Put({'\r', '\n'});
    return 1;
  }
  if (cur == kMarkSign) {
    const int direct = next1 ? FindCharIndex(kCarriers47, next1) : -1;
    if (direct >= 0) {
      o.Byte(joined ? kLamAlefJoined47[direct] : kLamAlef47[direct]);
      return 2;
    }
    const int afterMark = IsMark(next1) && next2 ? FindCharIndex(kCarriers47, next2) : -1;
    if (afterMark >= 0) {
      o.Put({joined ? kLamAlefJoined47[afterMark] : kLamAlef47[afterMark], MapGlyph(next1)});
      return 3;
    }
  }
  const bool nextJoins = JoinsPrevious(next1) || (IsMark(next1) && JoinsPrevious(next2));
  if (PutRowForm(o, cur, nextJoins, joined)) return 1;
  if (joined && HasJoinedForm(cur)) {
    o.Joined(JoinedGlyph(cur));
    return 1;
  }
  o.Byte(MapGlyph(cur));
  return 1;
}

char* ConvertDocString46(const char* src, char* dst, size_t dstSize, int latinMode, int altMode) {
  return ConvertString(src, dst, dstSize, {46, latinMode, altMode, false});
}

char* ConvertDocString47(const char* src, char* dst, size_t dstSize) {
  return ConvertString(src, dst, dstSize, {47, 0, 0, false});
}

bool ConvertDocFile46(FILE* in, FILE* out, int latinMode, int altMode) {
  return ConvertFile(in, out, {46, latinMode, altMode, true});
}

bool ConvertDocFile47(FILE* in, FILE* out) { return ConvertFile(in, out, {47, 0, 0, true}); }
