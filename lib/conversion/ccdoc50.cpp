/*
 * Converts type 50 text, from a string or a stream, into glyph bytes with group markup. Scan50
 * walks the input, copies markup controls whole, passes paragraph ends to a callback in index mode
 * and hands the rest, with up to three neighbours on each side, to ConvertDocEngine50. The engine
 * returns glyphs, the bytes it consumed and a back-step over output already written; Output50
 * holds back the newest bytes so that a back-step can still remove them. The joining flag and
 * other carried values sit in one process-wide state, so two conversions must not overlap in time.
 * With an index, the input is read twice, and the output must be seekable.
 */
#include "lib/conversion/ccdoc50.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "lib/conversion/ccmkctl.h"
#include "lib/converters/ccdocmap.h"
#include "platform/portable/diag.h"

namespace {

const int kParagraphEnd = 0xB1;
const int kMarkSign = 241;

// Bytes after which nothing joins: blanks, line ends and the paragraph end.
const char kResetsJoining[] = " \r\n\t\xb1";

// The marks and the glyphs they are drawn with.
const int kMarks[] = {1, 2, 3, 6, 7, 11, 12, 14, 15, 19, 20, 21, 22, 23};
// Parallel to kMarks: the entry at the same place belongs to the same mark, so 6 (place 3) is
// drawn as 213. Change both tables together.
const int kMarkGlyphs[] = {212, 214, 197, 213, 216, 215, 217, 218, 219, 220, 221, 222, 223, 224};
// The marks that stand alone as a group, and their group glyphs.
const int kLoneMarks[] = {6, 7, 11, 19, 20, 21};
// Parallel to kLoneMarks. Marks 7 and 20 share glyph 176; the engine tells them apart by writing
// the mapped byte of 20 after its group.
const int kLoneMarkGlyphs[] = {174, 176, 175, 178, 176, 179};
const int kCarriers[] = {129, 131, 134, 136};
const int kTakesPostSpace[] = {'h', 'i', 'm', 'n', 'o', 'q', 'u', 'x', 'y', 'z', '?', '#'};

template <size_t N>
int IndexOf(const int (&table)[N], int c) {
  for (size_t i = 0; i < N; ++i)
    if (table[i] == c) return (int)i;
  return -1;
}

// Zero is ruled out first because strchr would find the terminator of the set and report it as a
// member.
bool InSet(const char* set, int c) { return c != 0 && std::strchr(set, (char)c) != nullptr; }
// The documents' letters from 128 on are those of the library's code (their
// chart, D50.tsv): the letters that join the next are L's.
bool IsJoiningLetter(int c) { return (g_abDocKind50[c & 0xFF] & DOC50_JOINS_NEXT) != 0; }
bool IsMark(int c) { return IndexOf(kMarks, c) >= 0; }
// A byte that is not a mark comes back unchanged rather than mapped.
int MarkGlyph(int c) {
  int i = IndexOf(kMarks, c);
  return i >= 0 ? kMarkGlyphs[i] : c;
}
// A byte that no rule names: the byte of L that it stands for.
int MapGlyph(int c) { return g_abDocMap50[c & 0xFF]; }

// The step's output, bounded by DOC50_OUT_SIZE.
class StepOutput {
 public:
  // Starts with an empty text, so a step that writes nothing has length 0 for the caller's strlen.
  explicit StepOutput(char* out) : out_(out) { out_[0] = '\0'; }
  void Plain(std::initializer_list<int> glyphs) {
    for (int g : glyphs) Byte(g);
  }
  void Open() { Text("\\i\x01"); }
  void Close() { Text("\\E"); }
  void Group(std::initializer_list<int> glyphs) {
    Open();
    Plain(glyphs);
    Close();
  }
  void Text(const char* text) {
    for (; *text; ++text) Byte((BYTE)*text);
  }
  // Keeps the text terminated after each byte. A glyph of 0 would cut the step short, since Scan50
  // measures the text with strlen.
  void Byte(int b) {
    if (length_ + 1 >= DOC50_OUT_SIZE) return;  // never reached: no rule writes that much
    out_[length_++] = (char)b;
    out_[length_] = '\0';
  }

 private:
  char* out_;
  int length_ = 0;
};

}  // namespace

// Built on first use and kept for the life of the process. Each conversion clears only the joining
// flag; previousPrev3 and parenthesis go on from one conversion to the next.
CCDocState50& DocState50() {
  static CCDocState50 state;
  return state;
}

// The rules are tried from top to bottom and the first that matches ends the step, so special
// sequences must stand above the general letter rule at the bottom. Neighbours are byte values
// from 0 to 255, with 0 for a missing one.
int ConvertDocEngine50(int prev3, int prev2, int prev1, int cur, int next1, int next2, int next3,
                       char* out, int* backStep, CCDocState50& state) {
  int back = 0;
  int consumed = 1;
  StepOutput o(out);
  // The old value is taken before this step's prev3 replaces it; the doubled-mark rule needs the
  // one from the step before.
  const int previousPrev3 = state.previousPrev3;
  state.previousPrev3 = prev3;
  // A snapshot of the flag as earlier steps left it. Rules choose between joined and unjoined
  // glyphs by this copy, while done() sets the state for the next step.
  bool joined = state.joined != 0;
  bool keepFlag = false;  // the rule has set the flag itself

  // Ends each rule and settles the joining flag. Blanks and paragraph ends clear it, 132 leaves it
  // as it was, and otherwise the last consumed byte looked at that is 128 or above decides. Bytes
  // below 128 change nothing: a letter followed by mark 6 consumes two bytes, but the letter still
  // sets the flag.
  auto done = [&]() {
    if (InSet(kResetsJoining, cur)) {
      state.joined = 0;
    } else if (!keepFlag && cur != 132) {
      if (cur >= 128) state.joined = IsJoiningLetter(cur) ? 1 : 0;
      if (consumed == 2 && next1 >= 128) state.joined = IsJoiningLetter(next1) ? 1 : 0;
      if (consumed > 2 && next2 >= 128) state.joined = IsJoiningLetter(next2) ? 1 : 0;
    }
    if (backStep) *backStep = back;
    return consumed;
  };

  // The document's ")" opens a group that stays open over the following steps until "(" writes 238
  // and closes it.
  if (cur == ')') {
    o.Open();
    state.parenthesis = 1;
    return done();
  }
  if (cur == '(') {
    o.Plain({238});
    o.Close();
    state.parenthesis = 0;
    return done();
  }
  // A doubled mark over the letter before.
  if (cur == kMarkSign && next1 == 12 && next2 == 246 &&
      (prev1 == kMarkSign || (prev2 == kMarkSign && prev1 == 2))) {
    // The flag counts as cleared when the byte before the mark sign neither joins nor lies in the
    // range of the marks, which end at 23. If mark 2 stands between, that byte is out of reach of
    // prev2, so previousPrev3 is asked as well.
    if ((prev2 == kMarkSign && !IsJoiningLetter(previousPrev3)) ||
        (!IsJoiningLetter(prev2) && prev2 > 23))
      joined = false;
    state.joined = joined ? 1 : 0;
    if (joined) {
      if (prev1 == 2) o.Group({234, 199, 203});
      else o.Group({234, 203});
    } else {
      // 214 and 217 are the glyphs of marks 2 and 12 in kMarkGlyphs, so the earlier mark is
      // written again along with the new one.
      if (prev1 == 2) o.Plain({234, 214, 217});
      else o.Plain({234, 217});
    }
    // An earlier 241 alone left one byte in the output, and 241 with mark 2 left two; exactly
    // those are replaced.
    back = prev1 == 2 ? -2 : -1;
    consumed = 3;
    return done();
  }
  // 4 is not in kMarks, so the general rule at the bottom would not take it together with its
  // letter.
  if (cur == 130 && next1 == 4) {
    o.Group({249});
    o.Plain({193});
    consumed = 2;
    return done();
  }
  // A mark stands alone when no letter comes before it.
  int lone = IndexOf(kLoneMarks, cur);
  // Scan50 supplies a blank for positions before the start, so a mark that opens the text also
  // counts as standing alone.
  if (lone >= 0 && (prev1 == 0 || InSet(kResetsJoining, prev1))) {
    o.Group({kLoneMarkGlyphs[lone]});
    if (cur == 20) o.Plain({MapGlyph(cur)});
    return done();
  }
  // The "1" has already been written as one byte, which the back-step of 1 replaces. Digits leave
  // the joining flag alone, so it still speaks of what came before the "1".
  if (cur == 236 && prev1 == '1') {
    o.Group({joined ? 166 : 167});
    back = -1;
    if (IsMark(next1)) {
      o.Plain({MapGlyph(next1)});
      if (next1 == 14) o.Plain({199});
      consumed = 2;
    }
    return done();
  }
  if (cur == 242 && prev1 == '2') {
    o.Group({joined ? 142 : 141});
    back = -1;
    return done();
  }
  // The step before wrote two bytes, the mark sign and its mark; both are taken back and the mark
  // is written again after the new base.
  if (cur == '"' && IsMark(prev1) && prev2 == kMarkSign && next1 == 131) {
    o.Plain({joined ? 137 : 136, 195, MarkGlyph(prev1)});
    o.Group({209});
    back = -2;
    consumed = 2;
    return done();
  }
  if (cur == 240 && IsMark(next1)) {
    if (next2 == 'a') {
      o.Group({joined ? 168 : 169});
      consumed = 3;
    } else {
      o.Plain({joined ? 137 : 136});
      consumed = 2;
    }
    o.Plain({MarkGlyph(next1)});
    return done();
  }
  if (IsMark(cur) && prev2 == '2' && prev1 == 236 &&
      (next1 == 240 || (next1 == kMarkSign && IndexOf(kCarriers, next2) >= 0))) {
    const int lead = cur == 6 ? 174 : cur == 19 ? 178 : 156;
    o.Group({lead, MapGlyph(next1 == 240 ? 240 : next2)});
    back = -2;
    consumed = next1 == 240 ? 3 : 4;
    return done();
  }
  // Gives 38 for 130 and 39 for 131, with the "a" consumed.
  if ((cur == 130 || cur == 131) && next1 == 'a') {
    o.Plain({cur - 92});
    consumed = 2;
    return done();
  }
  switch (cur) {
    case '#': o.Plain({175, 193}); return done();
    case '.': o.Group({237}); o.Plain({193}); return done();
    case '[': o.Group({193}); return done();
    case ']': o.Group({194}); return done();
    case '`': o.Group({229}); o.Plain({195}); return done();
    case 'c': o.Group({231}); return done();
    case 'f':
      o.Group({joined ? 170 : 171});
      o.Plain({193});
      // A letter after "f" takes its joined form, although "f" itself is below 128 and would not
      // set the flag in done().
      state.joined = 1;
      keepFlag = true;
      return done();
    case 'j': o.Group({223}); return done();
    case 'k': o.Group({228}); return done();
    case 'l': o.Group({226}); return done();
    case 'm': o.Plain({190}); return done();
    case 'p': o.Group({229}); return done();
    case 'r': o.Group({230}); return done();
    case 's': o.Group({227}); return done();
    case 'v': o.Group({232}); return done();
    case 'w': o.Group({233}); return done();
    case 'u':
      o.Open();
      // The extra glyph goes inside the group, ahead of the main one: 237 when the text is joined
      // and a mark or letter follows, otherwise a blank.
      if (IsMark(prev1) && IndexOf(kTakesPostSpace, prev2) >= 0)
        o.Plain({joined && (IsMark(next1) || std::isalpha(next1)) ? 237 : ' '});
      o.Plain({prev1 == 2 || prev1 == 14 ? 190 : 189});
      o.Close();
      return done();
    case 'z':
      // Only a blank right after breaks the connection; at the end of the text next1 is 0 and the
      // joined form stays.
      if (joined && next1 != ' ') {
        o.Plain({175, 192});
        keepFlag = true;
      } else {
        o.Plain({' ', 192});
        state.joined = 0;
        keepFlag = true;
      }
      return done();
    case 132:
      if (next1 == ';' || (next2 == ';' && IsMark(next1))) {
        o.Group({237, 182});
        consumed = next1 == ';' ? 2 : 3;
        return done();
      }
      if (prev1 == 1 && next1 == 23) {
        o.Plain({joined ? 35 : 34, 201});
        consumed = 2;
        return done();
      }
      // A 132 that fits neither case goes on to the rules below and is converted like other
      // letters.
      break;
    default:
      break;
  }
  switch (cur) {
    case '>': o.Plain({175}); o.Group({186}); o.Plain({199, 202}); return done();
    case '^': o.Plain({175}); o.Group({186}); o.Plain({199}); return done();
    case 'e': o.Plain({175}); o.Group({186}); return done();
    case 'h': o.Group({196}); return done();
    case 'i': o.Group({206}); return done();
    case 'n': o.Group({200}); return done();
    case 'o': o.Group({177}); return done();
    case 'q': o.Group({198}); return done();
    case 'x': o.Group({204}); return done();
    case 'y': o.Plain({202, 200}); return done();
    default: break;
  }
  // Must come before the general rule, which would take 241 and its mark as a pair and leave the
  // 134 or 136 to a step of its own. A 2 right after is consumed without a glyph.
  if (cur == kMarkSign && IsMark(next1) && (next2 == 134 || next2 == 136)) {
    if (next2 == 134) {
      o.Plain({joined ? 141 : 140, MarkGlyph(next1)});
      if (next1 == 14) o.Plain({214});
    } else {
      o.Plain({joined ? 137 : 136, MarkGlyph(next1)});
      o.Group({181});
      if (next1 == 14) o.Plain({214});
    }
    consumed = next3 == 2 ? 4 : 3;
    return done();
  }
  if (state.parenthesis && (std::isdigit(cur) || cur == '(' || cur == ')')) {
    o.Plain({MapGlyph(cur)});
    return done();
  }
  if (cur == 140 && next1 == 2) {
    o.Group({joined ? 170 : 171, 181});
    consumed = 2;
    return done();
  }
  // The general rule takes a 6 together with the letter before it, so this one meets a 6 whose
  // letter an earlier rule has consumed, such as 131 after a quote.
  if (cur == 6 && (prev1 == 130 || prev1 == 131 || prev1 == 250 || prev1 == 252) &&
      prev3 != kMarkSign) {
    o.Group({210});
    return done();
  }
  // A letter followed by a mark takes the mark's glyph with it.
  o.Plain({MapGlyph(cur)});
  // A letter of 128 or above with mark 6 gives two bytes, its map entry and 213. The back-steps of
  // 2 above count on this one-byte-per-glyph form.
  if (cur >= 128 && IsMark(next1)) {
    o.Plain({MarkGlyph(next1)});
    consumed = 2;
  }
  return done();
}

namespace {

// The bytes written so far, with the last few held back so that a back-step
// can take them again; the stream never holds bytes that a step replaced.
class Output50 {
 public:
  virtual ~Output50() = default;
  // Replaces up to -backStep bytes of the current paragraph (never bytes of
  // an earlier one) and writes the step's bytes.
  bool Step(int backStep, const char* bytes, size_t count) {
    // The drop is the smallest of the request, the paragraph's length and the held bytes: a
    // back-step of -2 in a paragraph of one byte removes one. backStep must not be positive, since
    // the negative count would turn into a huge size_t.
    size_t drop = (size_t)std::min<long>(-(long)backStep, std::min<long>(paragraphLength_, (long)tail_.size()));
    tail_.resize(tail_.size() - drop);
    paragraphLength_ -= (long)drop;
    tail_.append(bytes, count);
    paragraphLength_ += (long)count;
    // Passes on only what exceeds the held part: with 11 bytes, 3 go out and 8 stay.
    if (tail_.size() > kHeld) {
      size_t flush = tail_.size() - kHeld;
      if (!Emit(tail_.data(), flush)) return false;
      tail_.erase(0, flush);
    }
    return true;
  }
  // Ends the reach of back-steps, because nothing is held afterwards. It must be called at the end
  // of a conversion, or the last bytes never reach the destination. The paragraph length is left
  // as it is.
  bool Flush() {
    bool ok = Emit(tail_.data(), tail_.size());
    tail_.clear();
    return ok;
  }
  long ParagraphLength() const { return paragraphLength_; }
  void StartParagraph() { paragraphLength_ = 0; }

 protected:
  // Receives bytes in their final order; count may be 0 when Flush finds nothing held.
  virtual bool Emit(const char* bytes, size_t count) = 0;

 private:
  // Must be at least the longest back-step of the engine, which is 2.
  static const size_t kHeld = 8;
  std::string tail_;
  long paragraphLength_ = 0;
};

class StringOutput50 : public Output50 {
 public:
  StringOutput50(char* dst, size_t size) : dst_(dst), size_(size) { dst_[0] = '\0'; }
  bool Failed() const { return failed_; }

 protected:
  bool Emit(const char* bytes, size_t count) override {
    // One byte is kept for the terminator: with 8 of 10 bytes used, a block of 2 is refused. A
    // refused block is not copied in part, and each later one is refused too, so dst keeps an
    // unbroken beginning.
    if (failed_ || used_ + count + 1 > size_) {
      failed_ = true;
      return false;
    }
    std::memcpy(dst_ + used_, bytes, count);
    used_ += count;
    dst_[used_] = '\0';
    return true;
  }

 private:
  char* dst_;
  size_t size_;
  size_t used_ = 0;
  bool failed_ = false;
};

class FileOutput50 : public Output50 {
 public:
  explicit FileOutput50(FILE* out) : out_(out) {}

 protected:
  bool Emit(const char* bytes, size_t count) override {
    if (count && std::fwrite(bytes, 1, count, out_) != count) {
      REPORT_ERROR("type 50: cannot write the output");
      return false;
    }
    return true;
  }

 private:
  FILE* out_;
};

// Writes the lowest byte first, so 0x1234 in 2 bytes becomes 34 12. bytes may be at most 4, the
// size of the buffer; higher bits of value are not written.
bool WriteLittleEndian(FILE* out, unsigned long value, int bytes) {
  unsigned char buffer[4];
  for (int i = 0; i < bytes; ++i) buffer[i] = (unsigned char)(value >> (8 * i));
  return std::fwrite(buffer, 1, (size_t)bytes, out) == (size_t)bytes;
}

// Converts data[begin, end) of length valid bytes; a markup control is
// copied whole. Returns the position reached, or SIZE_MAX when the output
// refused. onParagraphEnd (may be null) handles a 0xB1 in index mode.
template <class ParagraphEnd>
size_t Scan50(const BYTE* data, size_t begin, size_t end, size_t length, Output50& output,
              CCDocState50& state, ParagraphEnd* onParagraphEnd) {
  size_t pos = begin;
  char step[DOC50_OUT_SIZE];
  // Steps start before end but may look at and consume bytes up to length, so the position
  // returned can lie beyond end.
  while (pos < end) {
    const int c = data[pos];
    if (c == '\\' && pos + 1 < length && data[pos + 1] && IsMarkupControlLetter(data[pos + 1])) {
      const int control = MarkupControlLength(data + pos, length - pos);
      if (!output.Step(0, (const char*)data + pos, (size_t)control)) return SIZE_MAX;
      pos += (size_t)control;
      continue;
    }
    // The byte is left out of the output and does not go through the engine; without a callback it
    // is converted like other bytes.
    if (onParagraphEnd && c == kParagraphEnd) {
      if (!(*onParagraphEnd)()) return SIZE_MAX;
      ++pos;
      continue;
    }
    const int prev1 = pos >= 1 ? data[pos - 1] : ' ';
    const int prev2 = pos >= 2 ? data[pos - 2] : ' ';
    const int prev3 = pos >= 3 ? data[pos - 3] : ' ';
    // A 0 stands for a missing byte, and each later neighbour depends on the one before, so no
    // rule sees anything past a NUL or the end of the data.
    const int next1 = pos + 1 < length ? data[pos + 1] : 0;
    const int next2 = next1 && pos + 2 < length ? data[pos + 2] : 0;
    const int next3 = next2 && pos + 3 < length ? data[pos + 3] : 0;
    int backStep = 0;
    int consumed =
        ConvertDocEngine50(prev3, prev2, prev1, c, next1, next2, next3, step, &backStep, state);
    // At least one byte is taken so that the loop always advances, and never more than the data
    // holds.
    consumed = std::max(1, std::min(consumed, (int)(length - pos)));
    if (!output.Step(backStep, step, std::strlen(step))) return SIZE_MAX;
    pos += (size_t)consumed;
  }
  return pos;
}

}  // namespace

// Counts from the current position to the end and then goes back there, so the stream must be
// seekable. Returns -1 on failure.
int CountParagraphs50(FILE* in) {
  if (!in) return -1;
  const long start = std::ftell(in);
  if (start < 0) {
    REPORT_ERROR("paragraph count: the stream has no position");
    return -1;
  }
  long count = 0;
  int c;
  while ((c = std::fgetc(in)) != EOF)
    if (c == kParagraphEnd) ++count;
  // The error must be read before clearerr wipes it. Clearing also removes the end-of-file mark,
  // so the conversion can read the stream again.
  const bool failed = std::ferror(in) != 0;
  std::clearerr(in);
  std::fseek(in, start, SEEK_SET);
  if (failed) {
    REPORT_ERROR("paragraph count: Data reading error");
    return -1;
  }
  // A window program has no console; the count box goes to the trace output.
  TRACE(" \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  TRACE(" \xB3 Paragraphs: %4d   \xB3", (int)count);
  TRACE(" \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  return (int)count;
}

// Returns dst, or nullptr on failure. When dst is too small it still holds a terminated beginning
// of the output, and an empty src gives an empty string.
char* ConvertDocString50(const char* src, char* dst, size_t dstSize) {
  if (!src || !dst || dstSize == 0) {
    REPORT_ERROR("type 50: missing argument");
    return nullptr;
  }
  CCDocState50& state = DocState50();
  state.joined = 0;
  StringOutput50 output(dst, dstSize);
  const size_t length = std::strlen(src);
  // Serves only to name the template's callback type; the pointer passed is null, so a paragraph
  // end goes through the engine.
  struct NoParagraphs {
    bool operator()() { return true; }
  };
  size_t reached =
      Scan50<NoParagraphs>((const BYTE*)src, 0, length, length, output, state, nullptr);
  if (reached == SIZE_MAX || !output.Flush()) {
    REPORT_ERROR("type 50: the destination of %lu bytes is too small", (unsigned long)dstSize);
    return nullptr;
  }
  return dst;
}

// The index, if asked for, is a count and a greatest length of 2 bytes each, then 6 bytes per
// paragraph: a 4-byte offset and a 2-byte length. Offsets count from the start of the file, so out
// must then be empty and at position 0.
bool ConvertDocFile50(FILE* in, FILE* out, int paragraphIndex, CCProgressSink* progress) {
  if (!in || !out) {
    REPORT_ERROR("type 50: missing argument");
    return false;
  }
  const size_t kChunk = 1000;
  const size_t kReserve = 64;  // more than the longest markup control
  const size_t kLookBehind = 10;
  CCDocState50& state = DocState50();
  state.joined = 0;
  FileOutput50 output(out);

  int paragraphs = 0;
  if (paragraphIndex) {
    paragraphs = CountParagraphs50(in);
    if (paragraphs < 0) return false;
    // Reserves the table with zeros, to be filled in as paragraphs end. Three paragraphs take 4 +
    // 18 = 22 bytes, so the first text starts at offset 22.
    std::vector<unsigned char> header((size_t)(4 + 6L * paragraphs), 0);
    header[0] = (unsigned char)paragraphs;
    header[1] = (unsigned char)(paragraphs >> 8);
    if (std::fwrite(header.data(), 1, header.size(), out) != header.size()) {
      REPORT_ERROR("type 50: cannot write the index header");
      return false;
    }
  }
  long paragraphStart = 4 + 6L * paragraphs;
  long greatest = 0;
  int index = -1;
  auto paragraphEnd = [&]() -> bool {
    // The held bytes must go out first, or ftell would give a position short of the paragraph's
    // end.
    if (!output.Flush()) return false;
    greatest = std::max(greatest, output.ParagraphLength());
    const long position = std::ftell(out);
    ++index;
    // The check on index keeps an entry from being written over the text that follows the table.
    if (position < 0 || index >= paragraphs || std::fseek(out, 4 + 6L * index, SEEK_SET) != 0 ||
        !WriteLittleEndian(out, (unsigned long)paragraphStart, 4) ||
        !WriteLittleEndian(out, (unsigned long)output.ParagraphLength(), 2) ||
        std::fseek(out, position, SEEK_SET) != 0) {
      REPORT_ERROR("type 50: cannot write the paragraph index");
      return false;
    }
    // The paragraph end itself is not written, so the next paragraph starts exactly where this one
    // stopped.
    paragraphStart = position;
    output.StartParagraph();
    return true;
  };

  std::vector<BYTE> buffer;
  try {
    // Covers the largest fill, so the resizes in the loop need no new memory: at most 64 + 10
    // carried bytes and 1000 new ones make 1074 of 1082.
    buffer.reserve(kChunk + kReserve + kLookBehind + 8);
  } catch (const std::bad_alloc&) {
    REPORT_ERROR("type 50: Insufficient memory for name");
    return false;
  }
  size_t scanFrom = 0;
  for (;;) {
    const size_t carried = buffer.size();
    buffer.resize(carried + kChunk);
    const size_t got = std::fread(buffer.data() + carried, 1, kChunk, in);
    buffer.resize(carried + got);
    if (std::ferror(in)) {
      REPORT_ERROR("type 50: Data reading error");
      return false;
    }
    // An input of an exact multiple of 1000 bytes needs one more, empty read, and that round
    // converts the bytes still carried.
    const bool last = got < kChunk;
    if (progress) progress->OffsetPos(1);
    const size_t length = buffer.size();
    // Stops 64 bytes early so that a step or markup control near the edge has all its bytes. A
    // first chunk of 1000 ends at 936; if the scan stops there, 74 bytes are carried and the next
    // scan starts at 10.
    const size_t end = last ? length : (length > kReserve ? length - kReserve : scanFrom);
    size_t reached = scanFrom;
    if (scanFrom < end) {
      reached = paragraphIndex
                    ? Scan50(buffer.data(), scanFrom, end, length, output, state, &paragraphEnd)
                    : Scan50<decltype(paragraphEnd)>(buffer.data(), scanFrom, end, length, output,
                                                     state, nullptr);
    }
    if (reached == SIZE_MAX) return false;
    if (last) break;
    // The bytes kept before the scan position give the next round its true prev1 to prev3 instead
    // of the blanks used at the start.
    const size_t keepFrom = reached > kLookBehind ? reached - kLookBehind : 0;
    buffer.erase(buffer.begin(), buffer.begin() + (std::ptrdiff_t)keepFrom);
    scanFrom = reached - keepFrom;
  }
  if (!output.Flush()) return false;
  if (paragraphIndex) {
    // Text after the last paragraph end has no entry and no part in the greatest length.
    if (std::fseek(out, 2, SEEK_SET) != 0 || !WriteLittleEndian(out, (unsigned long)greatest, 2) ||
        std::fseek(out, 0, SEEK_END) != 0) {
      REPORT_ERROR("type 50: cannot write the index header");
      return false;
    }
  }
  return true;
}
