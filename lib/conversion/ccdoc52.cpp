#include "lib/conversion/ccdoc52.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "lib/conversion/ccdocfam.h"
#include "lib/conversion/ccmkctl.h"
#include "lib/converters/cccharts.h"
#include "platform/portable/diag.h"

namespace {

const BYTE kParagraphEnd = 0xB1;

// Letters of L that join the next letter, and the diacritics that the joining
// looks through: together the bytes after which the joining goes on.
const char kJoinsNext[] =
    "\x8c\x8e\x90\x92\x95\x97\x99\x9b\x9d\xa4\xa6\xa8\xaa\xab\xac\xaf"
    "\xe2\xe5\xe6\xe8\xea\xec\xee\xf1\xf3\xf5\xf8\xfe";
const char kTransparent[] = "\x01\x02\x03\x04\x05\x06\x07\x0b\x0c\x0e\x0f\x12\x13\x14\x15\x16\x17";

// The sets as one table of flags, so that each test is one lookup.
enum ByteFlags : BYTE {
  FLAG_JOINS_NEXT = 1,
  FLAG_TRANSPARENT = 2,
  FLAG_JOINS_PREVIOUS = 4,
  FLAG_HAS_JOINED_FORM = 8,
  FLAG_SPECIAL = 16  // a byte that some rule before the plain map looks at
};

bool IsJoinsPreviousByRange(int c);
bool HasJoinedFormByRange(int c);

struct FlagTable {
  FlagTable() {
    for (const char* p = kJoinsNext; *p; ++p) flags[(BYTE)*p] |= FLAG_JOINS_NEXT;
    for (const char* p = kTransparent; *p; ++p) flags[(BYTE)*p] |= FLAG_TRANSPARENT;
    for (int c = 0; c < 256; ++c) {
      if (IsJoinsPreviousByRange(c)) flags[c] |= FLAG_JOINS_PREVIOUS;
      if (HasJoinedFormByRange(c)) flags[c] |= FLAG_HAS_JOINED_FORM;
    }
    const int special[] = {'\\', '\r', '"', 22, 241, 171, 172, 4, 0xB1};
    for (int c : special) flags[c] |= FLAG_SPECIAL;
  }
  BYTE flags[256] = {};
};

const FlagTable kFlags;

bool IsJoinsNext(int c) { return (kFlags.flags[c & 0xFF] & FLAG_JOINS_NEXT) != 0; }
bool IsTransparent(int c) { return (kFlags.flags[c & 0xFF] & FLAG_TRANSPARENT) != 0; }

// Letters that the letter before them can join.
bool IsJoinsPrevious(int c) { return (kFlags.flags[c & 0xFF] & FLAG_JOINS_PREVIOUS) != 0; }
bool IsJoinsPreviousByRange(int c) {
  return c == 129 || c == 131 || c == 134 || c == 136 || c == 137 || (c >= 139 && c <= 172) ||
         c == 174 || c == 226 || c == 228 || (c >= 230 && c <= 249) || (c >= 252 && c <= 254);
}

// Letters whose glyph changes when the letter before joins them.
bool HasJoinedForm(int c) { return (kFlags.flags[c & 0xFF] & FLAG_HAS_JOINED_FORM) != 0; }
bool HasJoinedFormByRange(int c) {
  return c == 137 || (c >= 140 && c <= 170) || (c >= 231 && c <= 249) || c == 254;
}

// Transliteration bytes of a Latin passage and the glyphs 15-31 of the Latin fonts.
const BYTE kLatinBytes[] = {225, 181, 183, 184, 189, 190, 198, 208, 210,
                            211, 212, 213, 214, 220, 221, 222, 224};

struct LatinGlyphTable {
  LatinGlyphTable() {
    for (int c = 0; c < 256; ++c) glyph[c] = (BYTE)c;
    for (size_t i = 0; i < sizeof(kLatinBytes); ++i) glyph[kLatinBytes[i]] = (BYTE)(15 + i);
  }
  BYTE glyph[256];
};
const LatinGlyphTable kLatinGlyphs;

const BYTE kLam = 241;
const BYTE kAlefsAfterLam[] = {129, 131, 134, 136};
const BYTE kLamAlef[] = {138, 136, 140, 142};
const BYTE kLamAlefJoined[] = {139, 137, 141, 143};
const BYTE kMarksInLamAlef[] = {1, 2, 4, 6, 12, 18, 22, 23};
const BYTE kMarkGlyphsInLamAlef[] = {212, 214, 211, 213, 217, 218, 216, 215};

int IndexOf(const BYTE* table, size_t count, int c) {
  for (size_t i = 0; i < count; ++i)
    if (table[i] == c) return (int)i;
  return -1;
}

int Put(char* out, std::initializer_list<int> glyphs) {
  int n = 0;
  for (int g : glyphs)
    if (g) out[n++] = (char)g;
  out[n] = '\0';
  return n;
}

void UpdateJoining(CCDocState52& state, int lastConsumed) {
  if (lastConsumed >= 128) state.joined = IsJoinsNext(lastConsumed) ? 1 : 0;
  else if (!IsTransparent(lastConsumed)) state.joined = 0;
}

// The G control switches the modes by the last digit of its parameter.
void ApplyModeControl(const BYTE* control, int length, int* altMode, int* latinMode) {
  if (length < 6 || control[1] != 'G') return;
  switch (control[5]) {
    case '0': *altMode = 0; *latinMode = 0; break;
    case '1': *altMode = 1; *latinMode = 0; break;
    case '2': *latinMode = 1; break;
    default: break;
  }
}

// The plain positions of a scan outside Latin text and the alternative
// mode, as tables: the glyph by whether the letter before joins, and what
// the byte leaves for the next: joined or not, or the joining as it was (a
// diacritic). A text's letters follow no pattern that a processor could
// guess, so the scan looks these up instead of branching on them, and
// nothing that it looks up waits for the byte before.
struct PlainTables {
  PlainTables() {
    for (int c = 0; c < 256; ++c) {
      const BYTE flags = kFlags.flags[c];
      glyph[0][c] = g_abLibToScreen[c];
      glyph[1][c] = (flags & FLAG_HAS_JOINED_FORM) ? g_abLibToScreenJoined[c] : g_abLibToScreen[c];
      carries[c] = c < 128 && (flags & FLAG_TRANSPARENT);
      leaves[c] = c >= 128 && (flags & FLAG_JOINS_NEXT);
    }
  }
  BYTE glyph[2][256];
  bool carries[256];
  BYTE leaves[256];
};

const PlainTables& Plain() {
  static const PlainTables tables;
  return tables;
}

// A sink receives the converted bytes of a scan: Write(bytes, count) and
// ParagraphEnd() return false to stop it.

// Converts data[begin, end) where data holds length valid bytes; the bytes
// before begin are look-behind only. Returns the position reached (a step may
// end after end, never after length), or SIZE_MAX when the sink refused.
template <class Sink>
size_t Scan(const BYTE* data, size_t begin, size_t end, size_t length, bool indexMode,
            int* altMode, int* latinMode, CCDocState52& state, Sink& sink) {
  // The modes and the joining flag live in locals whose address never
  // escapes, so that writing a byte does not force them to be reloaded.
  int alt = *altMode;
  int latin = *latinMode;
  int joined = state.joined != 0;  // an index of the plain tables
  size_t pos = begin;
  char glyphs[8];
  const PlainTables& plain = Plain();
  bool refused = false;
  while (pos < end && !refused) {
    const BYTE c = data[pos];
    const BYTE flags = kFlags.flags[c];
    // Most positions are a letter, digit or space that only the maps decide;
    // inside a Latin passage only the transliteration bytes change. Both
    // write at most a byte a position, straight into the sink's free space.
    const bool plainPosition = !(flags & FLAG_SPECIAL) && !latin && !alt;
    if (plainPosition || (latin && c != '\\' && !(indexMode && c == kParagraphEnd))) {
      size_t room = 0;
      BYTE* const space = sink.Space(&room);
      BYTE* w = space;
      const size_t stop = pos + std::min(end - pos, room);
      if (plainPosition) {
        for (; pos < stop && !(kFlags.flags[data[pos]] & FLAG_SPECIAL); ++pos) {
          const BYTE here = data[pos];
          const BYTE glyph = plain.glyph[joined][here];
          *w = glyph;
          w += glyph != 0;
          joined = plain.carries[here] ? joined : plain.leaves[here];
        }
      } else {
        for (; pos < stop && data[pos] != '\\' && !(indexMode && data[pos] == kParagraphEnd); ++pos) {
          const BYTE here = data[pos];
          const BYTE glyph = kLatinGlyphs.glyph[here];
          *w = glyph;
          w += glyph != 0;
          joined = plain.carries[here] ? joined : plain.leaves[here];
        }
      }
      sink.Took((size_t)(w - space));
      if (room == 0) {
        // The sink takes nothing more: a position that writes nothing still passes.
        const BYTE glyph = latin ? kLatinGlyphs.glyph[c] : plain.glyph[joined][c];
        if (glyph) {
          refused = true;
          continue;
        }
        joined = plain.carries[c] ? joined : plain.leaves[c];
        ++pos;
      }
      continue;
    }
    if (c == '\\' && pos + 1 < length && data[pos + 1] != 0 && IsMarkupControlLetter(data[pos + 1])) {
      int controlLength = MarkupControlLength(data + pos, length - pos);
      ApplyModeControl(data + pos, controlLength, &alt, &latin);
      if (!sink.Write(data + pos, (size_t)controlLength)) break;
      pos += (size_t)controlLength;
      continue;
    }
    if (indexMode && c == kParagraphEnd) {
      if (!sink.ParagraphEnd()) break;
      joined = 0;
      ++pos;
      continue;
    }
    int prev = pos > 0 ? data[pos - 1] : 0;
    int next1 = pos + 1 < length ? data[pos + 1] : 0;
    int next2 = next1 && pos + 2 < length ? data[pos + 2] : 0;
    const int engineAlt = alt;
    const int engineLatin = latin;
    state.joined = joined;
    int consumed = ConvertDocEngine52(prev, c, next1, next2, glyphs, &engineAlt, &engineLatin, state);
    consumed = std::max(1, std::min(consumed, (int)(length - pos)));
    size_t count = 0;
    while (count < 3 && glyphs[count]) ++count;
    if (!sink.Write((const BYTE*)glyphs, count)) break;
    UpdateJoining(state, data[pos + consumed - 1]);
    joined = state.joined != 0;
    pos += (size_t)consumed;
  }
  *altMode = alt;
  *latinMode = latin;
  state.joined = joined;
  return pos < end ? SIZE_MAX : pos;
}

class BufferSink {
 public:
  BufferSink(char* dst, size_t size) : dst_(dst), size_(size) {}
  bool Write(const BYTE* bytes, size_t count) {
    if (used_ + count + 1 > size_) return false;
    for (size_t i = 0; i < count; ++i) dst_[used_ + i] = (char)bytes[i];
    used_ += count;
    return true;
  }
  bool WriteByte(BYTE b) {
    if (used_ + 2 > size_) return false;
    dst_[used_++] = (char)b;
    return true;
  }
  // Where the next bytes may be written, and how many (the NUL kept); Took
  // then counts what was written there.
  BYTE* Space(size_t* room) {
    *room = size_ - 1 - used_;
    return (BYTE*)dst_ + used_;
  }
  void Took(size_t count) { used_ += count; }
  bool ParagraphEnd() { return true; }
  void Terminate() { dst_[used_] = '\0'; }

 private:
  char* dst_;
  size_t size_;
  size_t used_ = 0;
};

bool WriteLittleEndian(FILE* out, unsigned long value, int bytes) {
  unsigned char buffer[4];
  for (int i = 0; i < bytes; ++i) buffer[i] = (unsigned char)(value >> (8 * i));
  return std::fwrite(buffer, 1, (size_t)bytes, out) == (size_t)bytes;
}

// Writes the converted text to a stream and, in the index mode, the index.
// The text goes out in blocks: a stream write for every byte would cost more
// than converting it.
class FileSink {
 public:
  FileSink(FILE* out, int paragraphs, long textStart)
      : out_(out), block_(kBlock), paragraphs_(paragraphs), start_(textStart) {}

  bool Write(const BYTE* bytes, size_t count) {
    if (failed_) return false;
    if (used_ + count > kBlock) {
      if (!Flush()) return false;
      if (count > kBlock) return WriteThrough(bytes, count);
    }
    std::memcpy(block_.data() + used_, bytes, count);
    used_ += count;
    length_ += (long)count;
    return true;
  }

  bool WriteByte(BYTE b) {
    if (failed_ || (used_ == kBlock && !Flush())) return false;
    block_[used_++] = b;
    ++length_;
    return true;
  }

  // Where the next bytes may be written, and how many; none once a write
  // failed. Took then counts what was written there.
  BYTE* Space(size_t* room) {
    if (used_ == kBlock) Flush();
    *room = failed_ ? 0 : kBlock - used_;
    return block_.data() + used_;
  }
  void Took(size_t count) {
    used_ += count;
    length_ += (long)count;
  }

  // Writes out what the block holds; the conversion's last step.
  bool Flush() {
    const size_t count = used_;
    used_ = 0;
    if (failed_) return false;
    if (count == 0 || std::fwrite(block_.data(), 1, count, out_) == count) return true;
    return Fail("cannot write the output");
  }

  bool ParagraphEnd() {
    if (!Flush()) return false;
    greatest_ = std::max(greatest_, length_);
    long position = std::ftell(out_);
    if (position < 0) return Fail("the output has no position");
    ++index_;
    if (index_ < paragraphs_) {
      if (!WriteEntry(index_, start_, length_)) return false;
    } else {
      // More paragraph ends than the count found: the index has no room for
      // them, and writing one would overwrite the text.
      REPORT_ERROR("type 52: paragraph %d has no index entry", index_ + 1);
    }
    if (std::fseek(out_, position, SEEK_SET) != 0) return Fail("cannot seek the output");
    start_ = position;
    length_ = 0;
    --remaining_;
    return true;
  }

  // Closes the unterminated last paragraph and writes the greatest length.
  bool Finish() {
    if (!Flush()) return false;
    if (remaining_ > 0) {
      greatest_ = std::max(greatest_, length_);
      if (index_ + 1 < paragraphs_ && !WriteEntry(index_ + 1, start_, length_)) return false;
    }
    if (std::fseek(out_, 2, SEEK_SET) != 0 || !WriteLittleEndian(out_, (unsigned long)greatest_, 2))
      return Fail("cannot write the index header");
    return std::fseek(out_, 0, SEEK_END) == 0;
  }

  void SetRemaining(int count) { remaining_ = count; }

 private:
  bool WriteEntry(int index, long offset, long length) {
    if (std::fseek(out_, 4 + 6L * index, SEEK_SET) != 0 ||
        !WriteLittleEndian(out_, (unsigned long)offset, 4) ||
        !WriteLittleEndian(out_, (unsigned long)length, 2))
      return Fail("cannot write the paragraph index");
    return true;
  }

  bool WriteThrough(const BYTE* bytes, size_t count) {
    if (std::fwrite(bytes, 1, count, out_) != count) return Fail("cannot write the output");
    length_ += (long)count;
    return true;
  }

  bool Fail(const char* what) {
    REPORT_ERROR("type 52: %s", what);
    failed_ = true;
    return false;
  }

  static const size_t kBlock = 64 * 1024;
  FILE* out_;
  std::vector<BYTE> block_;
  size_t used_ = 0;
  bool failed_ = false;  // a write failed: nothing more is taken
  int paragraphs_;
  long start_;
  long length_ = 0;
  long greatest_ = 0;
  int index_ = -1;
  int remaining_ = 0;
};

}  // namespace

int ConvertDocEngine52(int prev, int cur, int next1, int next2, char* out, const int* altMode,
                       const int* latinMode, CCDocState52& state) {
  const bool joined = state.joined != 0;
  if (latinMode && *latinMode) {
    int i = IndexOf(kLatinBytes, sizeof(kLatinBytes), cur);
    Put(out, {i >= 0 ? 15 + i : cur});
    return 1;
  }
  if (altMode && *altMode) {
    switch (cur) {
      case '2': Put(out, {25}); return 1;
      case '4': Put(out, {26}); return 1;
      case '5': Put(out, {27}); return 1;
      case '6': Put(out, {28}); return 1;
      case 235: Put(out, {joined ? 127 : 126}); return 1;
      default: break;
    }
  }
  if (cur == '\r' && next1 == '\n') {
    // A line break inside a paragraph is a space; one after the paragraph end vanishes.
    if (prev == kParagraphEnd) Put(out, {});
    else Put(out, {' '});
    return 2;
  }
  if (cur == '"') {
    Put(out, {state.quotes % 2 == 0 ? 187 : 188});
    ++state.quotes;
    return 1;
  }
  if (cur == 22 && next1 == 4) {
    Put(out, {209});
    return 2;
  }
  if (cur == kLam) {
    int alef = IndexOf(kAlefsAfterLam, sizeof(kAlefsAfterLam), next1);
    if (alef >= 0) {
      Put(out, {joined ? kLamAlefJoined[alef] : kLamAlef[alef]});
      return 2;
    }
    int mark = IndexOf(kMarksInLamAlef, sizeof(kMarksInLamAlef), next1);
    alef = IndexOf(kAlefsAfterLam, sizeof(kAlefsAfterLam), next2);
    if (next1 && mark >= 0 && alef >= 0) {
      Put(out, {joined ? kLamAlefJoined[alef] : kLamAlef[alef], kMarkGlyphsInLamAlef[mark]});
      return 3;
    }
  }
  if (cur == 171 || cur == 172) {
    const int first = cur == 171 ? 99 : 103;
    bool nextJoins = IsJoinsPrevious(next1) || (IsTransparent(next1) && IsJoinsPrevious(next2));
    if (nextJoins) {
      Put(out, {joined ? first + 1 : first + 2});
      return 1;
    }
    if (joined) {
      Put(out, {first});
      return 1;
    }
  }
  if (joined && HasJoinedForm(cur)) {
    Put(out, {g_abLibToScreenJoined[cur]});
    return 1;
  }
  if (cur == 4 && next1 == '~') {
    if (joined) Put(out, {175, 192});
    else Put(out, {192});
    return 2;
  }
  Put(out, {g_abLibToScreen[cur & 0xFF]});
  return 1;
}

char* ConvertDocString52(const char* src, char* dst, size_t dstSize, int* altMode, int* latinMode) {
  if (!src || !dst || dstSize == 0 || !altMode || !latinMode) {
    REPORT_ERROR("type 52: missing argument");
    return nullptr;
  }
  dst[0] = '\0';
  CCDocState52 state;
  BufferSink sink(dst, dstSize);
  const size_t length = std::strlen(src);
  size_t reached = Scan((const BYTE*)src, 0, length, length, false, altMode, latinMode, state, sink);
  sink.Terminate();
  if (reached == SIZE_MAX) {
    REPORT_ERROR("type 52: the destination of %u bytes is too small", (unsigned)dstSize);
    return nullptr;
  }
  return dst;
}

bool ConvertDocFile52(FILE* in, FILE* out, int* altMode, int* latinMode, const int* paragraphIndex,
                      CCProgressSink* progress) {
  if (!in || !out || !altMode || !latinMode) {
    REPORT_ERROR("type 52: missing argument");
    return false;
  }
  // Steps never look further ahead than the longest markup control, so a
  // chunk keeps this many bytes for the next one unless the file ends.
  const size_t kChunk = 1000;
  const size_t kReserve = 64;
  const size_t kLookBehind = 10;
  const bool indexMode = paragraphIndex && *paragraphIndex;

  int paragraphs = 0;
  long textStart = 0;
  if (indexMode) {
    paragraphs = CountParagraphs(in);
    if (paragraphs < 0) return false;
    textStart = 4 + 6L * paragraphs;
    // The header and an empty index first, so the text starts where the
    // index says even when the last entry is never written.
    std::vector<unsigned char> header((size_t)textStart, 0);
    header[0] = (unsigned char)paragraphs;
    header[1] = (unsigned char)(paragraphs >> 8);
    if (std::fwrite(header.data(), 1, header.size(), out) != header.size()) {
      REPORT_ERROR("type 52: cannot write the index header");
      return false;
    }
  }

  FileSink sink(out, paragraphs, textStart);
  sink.SetRemaining(paragraphs);
  CCDocState52 state;
  std::vector<BYTE> buffer;
  try {
    buffer.reserve(kChunk + kReserve + kLookBehind + 8);
  } catch (const std::bad_alloc&) {
    REPORT_ERROR("type 52: Insufficient memory for name");
    return false;
  }
  size_t scanFrom = 0;  // bytes of the buffer that are look-behind only
  for (;;) {
    size_t carried = buffer.size();
    buffer.resize(carried + kChunk);
    size_t got = std::fread(buffer.data() + carried, 1, kChunk, in);
    buffer.resize(carried + got);
    if (std::ferror(in)) {
      REPORT_ERROR("type 52: Data reading error");
      return false;
    }
    const bool last = got < kChunk;
    if (progress) progress->OffsetPos(1);
    const size_t length = buffer.size();
    const size_t end = last ? length : (length > kReserve ? length - kReserve : scanFrom);
    size_t reached = scanFrom < end ? Scan(buffer.data(), scanFrom, end, length, indexMode, altMode,
                                           latinMode, state, sink)
                                    : scanFrom;
    if (reached == SIZE_MAX) return false;
    if (last) break;
    // Keep the unscanned rest and a few bytes before it as look-behind.
    size_t keepFrom = reached > kLookBehind ? reached - kLookBehind : 0;
    buffer.erase(buffer.begin(), buffer.begin() + (std::ptrdiff_t)keepFrom);
    scanFrom = reached - keepFrom;
  }
  if (indexMode && !sink.Finish()) return false;
  return sink.Flush();
}
