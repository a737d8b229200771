/*
 * Converts the letters, marks and signs of document types 48 and 49 into glyph text with font
 * tags. Scanner48 walks the source, copies known tags and file blocks through, and hands other
 * bytes with their neighbours to ConvertDocEngine48 or ConvertDocEngine49, which write one step
 * and report how many bytes they consumed. A step can also ask to take back output already
 * written, so HeldOutput keeps the latest bytes until it is flushed. The joining and number flags
 * live in one static state shared by both types: a string conversion clears only the joining flag
 * at its start, a file conversion clears nothing.
 */
#include "lib/conversion/ccdoc48.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "lib/conversion/ccdocfam.h"
#include "lib/converters/ccdocmap.h"
#include "platform/portable/diag.h"

// The documents' letters from 128 on are those of the library's code (chart
// D50): lam 241, lam-alef 240, the alefs 129-136, tah and zah 171 and 172,
// the paragraph end 177, the diacritics 1-23. The glyphs that the rules name
// belong to the documents' fonts; a byte that no rule names is written as
// the byte of L it stands for. The classes of letters that the engines name
// without giving them (the ligature classes, the classes whose letters take
// a form of their own after certain letters) are not known for this code:
// their letters are written through the map.

namespace {

const int kParagraphEnd = 177;
const int kLam = 241;
const int kLamAlef = 240;
const char kFont10[] = "\\FA10@";
const char kFont9[] = "\\FA9@";

// The diacritics and marks of the documents: L's, at 1-7, 11, 12, 14, 15, 18-23.
bool IsMark(int c) { return (c >= 1 && c <= 7) || c == 11 || c == 12 || c == 14 || c == 15 || (c >= 18 && c <= 23); }
// The position in kMarkGlyphs48, one less than the code; -1 means no mark, and ComposeMarks48
// reads it that way.
int MarkIndex(int c) { return IsMark(c) ? c - 1 : -1; }
// Indexed by code minus one. The codes that IsMark refuses (8, 9, 10, 13, 16, 17) keep their slots
// so that the later marks stay in place.
const BYTE kMarkGlyphs48[23] = {230, 231, 232, 228, 229, 245, 246, 247, 239, 238, 241, 248,
                                238, 250, 238, 236, 226, 233, 234, 235, 242, 238, 244};
int MarkGlyph48(int c) { return IsMark(c) ? kMarkGlyphs48[c - 1] : 0; }

bool IsJoiningLetter(int c) { return (g_abDocKind50[c & 0xFF] & DOC50_JOINS_NEXT) != 0; }
// Zero stands for a neighbour beyond the end of the text, so it must never count as a letter that
// can be joined.
bool JoinsPrevious(int c) { return c && (g_abDocKind50[c & 0xFF] & DOC50_JOINS_PREVIOUS) != 0; }
int MapGlyph(int c) { return g_abDocMap50[c & 0xFF]; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The 65 bytes after which the joining flag stays set: the marks, the signs
// that sit inside a word and the joining letters.
bool InJoiningSet(int c) {
  // strchr finds the terminating NUL when asked for 0, so 0 has to be turned away first.
  if (c == 0) return false;
  return IsMark(c) || IsJoiningLetter(c) || std::strchr("#.<>^efhimnoquxyz;", c) != nullptr;
}

// Carriers after the lam: the alef forms that it makes a lam-alef with.
int CarrierIndex(int c) { return c == 129 ? 0 : c == 134 ? 1 : c == 136 ? 2 : -1; }

// A step's output, bounded by DOC48_OUT_SIZE; a byte 0 may be part of it.
class StepOutput {
 public:
  // Clearing the whole buffer is what terminates the output: Byte never fills the last position.
  explicit StepOutput(char* out) : out_(out) { std::memset(out_, 0, DOC48_OUT_SIZE); }
  void Byte(int b) {
    if (length_ + 1 < DOC48_OUT_SIZE) out_[length_++] = (char)b;
  }
  void Plain(std::initializer_list<int> glyphs) {
    // A zero glyph means "nothing here", so callers can pass a form that may be absent. Byte does
    // write zeros, which the number record needs.
    for (int g : glyphs)
      if (g) Byte(g);
  }
  void Text(const char* text) {
    for (; *text; ++text) Byte((BYTE)*text);
  }
  // One glyph takes 12 bytes here: six for the font 10 tag, one for the glyph, five for the return
  // to font 9. The back-steps of ConvertDocEngine49 count on these lengths.
  void Font10(std::initializer_list<int> glyphs) {
    Text(kFont10);
    Plain(glyphs);
    Text(kFont9);
  }
  int Length() const { return length_; }

 private:
  char* out_;
  int length_ = 0;
};

// Tah and zah: three forms each (joined on and joining on, joining on only,
// joined only), as the display documents have them.
bool PutRowForm(StepOutput& o, int cur, int next1, int next2, bool joined) {
  // For 171 the forms are 99 joined only, 100 joined and joining on, 101 joining on only; for 172
  // they are 103 to 105. A letter standing alone gets false with nothing written, and PutLetter
  // then uses the map.
  if (cur != 171 && cur != 172) return false;
  const int first = cur == 171 ? 99 : 103;
  const bool nextJoins = JoinsPrevious(next1) || (IsMark(next1) && JoinsPrevious(next2));
  if (nextJoins) o.Plain({joined ? first + 1 : first + 2});
  else if (joined) o.Plain({first});
  else return false;
  return true;
}

// The signs that type 48 writes as one glyph of font 10, and the glyphs.
const char kSigns48[] = "bcejklprstuvw$.`?&@!\\^<>[]";
// Parallel to kSigns48: the position of the sign picks the glyph, so "b" gives 160 and "$" gives
// 173. The assertion below catches a wrong count but not a wrong order.
const BYTE kSignGlyphs48[] = {160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172,
                              173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185};
static_assert(sizeof kSignGlyphs48 == sizeof kSigns48 - 1, "one glyph a sign");
// The signs that type 49 writes in font 10, and their glyphs.
const char kSigns49[] = "bcdehijklnopqrsuvwtxy$&@.`?\\^<>";
const BYTE kSignGlyphs49[] = {190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200,
                              201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211,
                              212, 213, 214, 215, 216, 217, 218, 219, 220};
static_assert(sizeof kSignGlyphs49 == sizeof kSigns49 - 1, "one glyph a sign");

int SignIndex(const char* signs, int c) {
  if (c == 0) return -1;
  const char* hit = std::strchr(signs, c);
  return hit ? (int)(hit - signs) : -1;
}

// The letter sub-engine of both types: what no rule of the engine takes.
void PutLetter(StepOutput& o, int cur, int next1, int next2, bool joined, bool type49) {
  // A paragraph end produces no output here, yet the engine still consumes it and the scanner
  // still passes it to UpdateJoining.
  if (cur == kParagraphEnd) return;
  if (!type49 && cur == 18) {
    o.Plain({228, MapGlyph(cur)});
    return;
  }
  if (!type49 && (cur == 128 || cur == 129)) {
    o.Plain({MapGlyph(cur), 226});
    return;
  }
  if (PutRowForm(o, cur, next1, next2, joined)) return;
  const int glyph = MapGlyph(cur);
  o.Byte(glyph);
  if (glyph == '\\') o.Byte(glyph);  // a literal backslash of the tagged text
}

// The doubled mark over the lam of the word Allah: lam, shadda-fatha, heh
// after a lam (and its mark).
bool IsDoubledMark(int prev2, int prev1, int cur, int next1, int next2) {
  // Matches 241, 241, 12, 246 at the second lam, or the same with 2 or 14 between the lams. By
  // then the first lam has been written, which is why both engines answer with a back-step.
  return cur == kLam && next1 == 12 && next2 == 246 &&
         (prev1 == kLam || (prev2 == kLam && (prev1 == 2 || prev1 == 14)));
}
// Whether the word stands apart from the letter before it.
bool BreaksDoubledMark(int prev2, int previousPrev3) {
  // When the two lams are adjacent, prev2 is the byte before the word: above 23 and not joining
  // on, it sets the word apart, while a mark leaves the flag as it was. previousPrev3 is the prev3
  // of the engine call before this one.
  return (prev2 == kLam && !IsJoiningLetter(previousPrev3)) || (!IsJoiningLetter(prev2) && prev2 > 23) ||
         prev2 == 'm';
}

// The number record of type 48: the digits (up to three) in glyphs from 240.
void PutNumberRecord(StepOutput& o, const int* digits, int count) {
  // count must be 1 to 3, as it indexes both tables. The digits "25" give the opening tags, then
  // 12, 3, 0, 0, 242, 245 and the closing tags. Because of the two zero bytes the step's length
  // has to be reported and cannot be found with strlen.
  static const int kForm[] = {178, 12, 100};
  static const int kCount[] = {2, 3, 3};
  o.Text("\\PP\\LM");
  o.Byte(kForm[count - 1]);
  o.Byte(kCount[count - 1]);
  o.Byte(0);
  o.Byte(0);
  for (int i = 0; i < count; ++i) o.Byte(240 + (digits[i] - '0'));
  o.Text("\\PP\\FA9@");
}

}  // namespace

// One instance serves every caller, so two conversions running in turns would change each other's
// flags.
CCDocState48& DocState48() {
  static CCDocState48 state;
  return state;
}

// Takes mark indexes (code minus one), not codes, and fills five bytes. Index 1 followed by 21
// gives 231, 238, 253, 234: the second mark needs two glyphs, and 253 fills the place beside the
// second of them. A lone second mark of index 1 gives 253, 231. Unused places are 0 and the caller
// skips them. With both indexes negative out[0] is left untouched, so the buffer must be cleared
// beforehand.
void ComposeMarks48(int first, int second, char* out) {
  auto glyph = [](int i) { return (char)(i >= 0 && i < 23 ? kMarkGlyphs48[i] : 0); };
  if (first >= 0) out[0] = glyph(first);
  else if (second >= 0) out[0] = (char)253;
  out[1] = second >= 0 ? glyph(second) : first == 9 ? (char)253 : 0;
  out[2] = first == 9 ? (char)231 : (second == 9 || second == 12 || second == 21) ? (char)253 : 0;
  out[3] = second == 9 ? (char)231 : second == 12 ? (char)246 : second == 21 ? (char)234 : 0;
  out[4] = 0;
}

// The rules are tried from top to bottom and the first that matches ends the step, so a special
// sequence must stand above the general rule for its first byte. backStep and outLength may be
// null.
int ConvertDocEngine48(int prev3, int prev2, int prev1, int cur, int next1, int next2, int next3,
                       char* out, int* backStep, int* outLength, CCDocState48& state) {
  StepOutput o(out);
  int back = 0;
  int consumed = 1;
  // The value from the call before is read and then replaced ahead of every return, so that even a
  // step that writes nothing keeps the chain intact. Type 48 uses slot 0, type 49 slot 1.
  const int previousPrev3 = state.previousPrev3[0];
  state.previousPrev3[0] = prev3;
  bool joined = state.joined != 0;
  // The lambda captures by reference: back and consumed must be set before it is called, and it
  // reports whatever they hold then.
  auto done = [&]() {
    if (backStep) *backStep = back;
    if (outLength) *outLength = o.Length();
    return consumed;
  };
  auto putMarks = [&](int first, int second) {
    char marks[5] = {0, 0, 0, 0, 0};
    ComposeMarks48(first, second, marks);
    for (char m : marks)
      if (m) o.Byte((BYTE)m);
  };

  // The bracket is consumed without output.
  if (cur == '(') return done();
  if (cur == 130 && next1 == 4) {
    o.Plain({64, 228});
    consumed = 2;
    return done();
  }
  if (IsDoubledMark(prev2, prev1, cur, next1, next2)) {
    joined = joined && !BreaksDoubledMark(prev2, previousPrev3);
    state.joined = joined ? 1 : 0;
    o.Plain({joined ? 222 : 221});
    const int before = prev1 == 2 || prev1 == 14 ? MarkIndex(prev1) : -1;
    const int after = MarkIndex(next3);
    if (before >= 0 || after >= 0) putMarks(before, after);
    // The back-step removes the first lam, already written, because the single glyph 221 or 222
    // replaces the whole word. With mark 2 between the lams two bytes go, and putMarks has written
    // that mark again after the word.
    back = prev1 == 2 ? -2 : prev1 == 14 ? -3 : -1;
    // The lam, 12 and 246 make three bytes; a mark after the 246 has been composed into this step
    // and makes the fourth.
    consumed = after >= 0 ? 4 : 3;
    return done();
  }
  // The lam and its mark were written by earlier steps. Two output bytes are taken back, and the
  // ligature, the mark and 230 replace them; the quote and the 131 are consumed together.
  if (cur == '"' && IsMark(prev1) && prev2 == kLam && next1 == 131) {
    o.Plain({joined ? 224 : 223, MarkGlyph48(prev1), 230});
    back = -2;
    consumed = 2;
    return done();
  }
  if (cur == 131 && IsMark(prev1) && prev2 == kLam && next1 == 'a') {
    o.Plain({joined ? 216 : 215, MarkGlyph48(prev1), 225});
    back = -2;
    consumed = 2;
    return done();
  }
  if (cur == kLam || cur == kLamAlef) {
    // The lam and its alef, directly or across a mark, and the marks.
    const bool direct = CarrierIndex(next1) >= 0;
    const bool acrossMark = !direct && IsMark(next1) && CarrierIndex(next2) >= 0;
    if (cur == kLamAlef || direct || acrossMark) {
      const int carrier = cur == kLamAlef ? -1 : direct ? next1 : next2;
      const int markBetween = acrossMark ? MarkIndex(next1) : -1;
      // The byte just behind the ligature, wherever the ligature ends; a mark there joins this
      // step so that both marks are composed together.
      const int afterByte = cur == kLamAlef ? next1 : direct ? next2 : next3;
      const int markAfter = MarkIndex(afterByte);
      // Each carrier has a pair of glyphs, apart and joined: 134 has index 1, so it gives 217 or
      // 218. The ready-made lam-alef shares 215 and 216 with carrier 129, which is told apart by
      // the 226 added after the marks.
      o.Plain({carrier < 0 ? (joined ? 216 : 215) : 215 + 2 * CarrierIndex(carrier) + (joined ? 1 : 0)});
      if (markBetween >= 0 || markAfter >= 0) putMarks(markBetween, markAfter);
      if (carrier == 129) o.Plain({226});
      // The bytes 241, 2, 134, 1 standing apart write 217, 231, 230 and consume four: three for
      // the ligature with its inner mark and one for the mark after it.
      consumed = (cur == kLamAlef ? 1 : direct ? 2 : 3) + (markAfter >= 0 ? 1 : 0);
      return done();
    }
  }
  if (cur == 6 && (prev1 == 130 || prev1 == 131)) {
    o.Plain({21, 245});
    return done();
  }
  if (cur == ')') {
    o.Text(kFont10);
    o.Plain({217});
    // The flag stays set across other bytes until a digit comes. Font 10 is left open here; the
    // last tag of the number record returns to font 9.
    state.number[0] = 1;
    return done();
  }
  if (IsDigit(cur) && state.number[0]) {
    // Clearing the flag limits the record to the first digits after the bracket: of ")1234" the
    // record takes 1, 2 and 3, and the 4 goes through the map.
    state.number[0] = 0;
    int digits[3] = {cur, 0, 0};
    int count = 1;
    if (IsDigit(next1)) {
      digits[count++] = next1;
      if (IsDigit(next2)) digits[count++] = next2;
    }
    PutNumberRecord(o, digits, count);
    consumed = count;
    return done();
  }
  switch (cur) {
    case '#': o.Plain({254, 228}); return done();
    case '*': o.Plain({35}); return done();
    case 'a': o.Plain({225}); return done();
    case 'd': o.Plain({229}); return done();
    case 'h': o.Plain({233}); return done();
    case 'i': o.Plain({244}); return done();
    case 'm': o.Plain({226}); return done();
    case 'n': o.Plain({234}); return done();
    case 'o': o.Plain({251}); return done();
    case 'q': o.Plain({235}); return done();
    case 'x': o.Plain({242}); return done();
    case 'f': o.Plain({joined ? 210 : 211, 228}); return done();
    case 'y': o.Plain({238, 234}); return done();
    case 'z':
      // The third glyph, 254, is added only before 131, 134 or the lam-alef; otherwise it is 0 and
      // Plain drops it.
      if (joined) o.Plain({254, 227, next1 == 131 || next1 == 134 || next1 == kLamAlef ? 254 : 0});
      else o.Plain({227});
      return done();
    // Only with ";" following, directly or across one mark, is this a single sign; otherwise the
    // break lets the letter reach PutLetter.
    case 132:
      if (next1 == ';') {
        o.Plain({213});
        consumed = 2;
        return done();
      }
      if (IsMark(next1) && next2 == ';') {
        o.Plain({213, MarkGlyph48(next1)});
        consumed = 3;
        return done();
      }
      break;
    case '.': o.Font10({254}); o.Plain({228}); return done();
    case '>': o.Font10({218}); o.Plain({238, 231}); return done();
    case '[': o.Font10({213}); o.Plain({joined ? 254 : 64}); return done();
    case ']': o.Font10({212}); o.Plain({joined ? 254 : 64}); return done();
    case '^': o.Font10({218}); o.Plain({231}); return done();
    case '`': o.Font10({219}); o.Plain({230}); return done();
    case 'u': {
      // A digit 1 or 2 may stand between the sign and its mark and is looked through. A joined
      // sign with a mark coming gives 228, other cases 229; mark 2 before it raises either by two.
      const bool markNext = IsMark(next1) || ((next1 == '1' || next1 == '2') && IsMark(next2));
      if (joined && markNext) o.Font10({prev1 == 2 ? 230 : 228});
      else o.Font10({prev1 == 2 ? 231 : 229});
      return done();
    }
    case 'w': o.Font10({IsMark(next1) ? 223 : 222}); return done();
    default: break;
  }
  // Signs with a case of their own above have already returned, so the table decides only for the
  // rest.
  const int sign = SignIndex(kSigns48, cur);
  if (sign >= 0) {
    o.Font10({kSignGlyphs48[sign]});
    return done();
  }
  if (prev2 == '2' && prev1 == 236 && (cur == kLamAlef || (cur == kLam && CarrierIndex(next1) >= 0))) {
    o.Font10({194});
    o.Plain({MapGlyph(cur)});
    back = -2;
    consumed = cur == kLam ? 2 : 1;
    return done();
  }
  PutLetter(o, cur, next1, next2, joined, false);
  return done();
}

// There is no length output: the scanner measures this step with strlen, so a rule here must not
// put a zero byte inside its output.
int ConvertDocEngine49(int prev3, int prev2, int prev1, int cur, int next1, int next2, int next3,
                       char* out, int* backStep, CCDocState48& state) {
  (void)next3;
  StepOutput o(out);
  int back = 0;
  int consumed = 1;
  const int previousPrev3 = state.previousPrev3[1];
  state.previousPrev3[1] = prev3;
  bool joined = state.joined != 0;
  auto done = [&]() {
    if (backStep) *backStep = back;
    return consumed;
  };
  // Writes only the font tag and consumes nothing; the scanner then calls again with the same
  // byte. The flag must be cleared first, or the second call would do the same.
  if (state.fontReturn49) {
    state.fontReturn49 = 0;
    o.Text(kFont9);
    consumed = 0;
    return done();
  }
  if (cur == '(') return done();
  if (cur == ')') {
    o.Font10({250});
    state.number[1] = 1;
    return done();
  }
  // Up to three digits share one font 10 group that ends in a space: "25" gives 242, 245 and a
  // blank between the two font tags, and consumes two bytes.
  if (IsDigit(cur) && state.number[1]) {
    state.number[1] = 0;
    o.Text(kFont10);
    o.Plain({240 + (cur - '0')});
    if (IsDigit(next1)) {
      o.Plain({240 + (next1 - '0')});
      ++consumed;
      if (IsDigit(next2)) {
        o.Plain({240 + (next2 - '0')});
        ++consumed;
      }
    }
    o.Plain({' '});
    o.Text(kFont9);
    return done();
  }
  const bool afterLetter = prev1 >= 128 && (g_abDocKind50[prev1 & 0xFF] != 0);
  if (cur == 6 && afterLetter) {
    o.Font10({187});
    return done();
  }
  if ((cur == 2 || cur == 7 || cur == 14 || cur == 20) && afterLetter) {
    const int glyph = cur == 2 || cur == 14 ? 241 : 168;
    // Marks 14 and 20 need a second glyph, inside the group after a joining letter and behind it
    // otherwise. Both ways come to 13 bytes, which the back-step of 14 below depends on.
    if (cur == 14 || cur == 20) {
      if (IsJoiningLetter(prev1)) {
        o.Font10({glyph, 244});
      } else {
        o.Font10({glyph});
        o.Plain({cur == 14 ? 226 : 227});
      }
    } else {
      o.Font10({glyph});
    }
    return done();
  }
  if (IsDoubledMark(prev2, prev1, cur, next1, next2)) {
    joined = joined && !BreaksDoubledMark(prev2, previousPrev3);
    state.joined = joined ? 1 : 0;
    o.Plain({joined ? 222 : 221});
    if (prev1 == 2) {
      // The 13 bytes to take back are the 12 of the font 10 group that mark 2 wrote and the one
      // glyph of the first lam. For mark 14 the group is one byte longer, hence 14. Changing a
      // font tag or a mark rule means changing these numbers.
      o.Font10({153});
      back = -13;  // the mark's font-10 group of the step before
    } else if (prev1 == 14 && prev2 == kLam) {
      o.Font10({153, 156});
      back = -14;
    } else {
      back = -1;
    }
    // A mark after the 246 is left for the next step, unlike in type 48.
    consumed = 3;
    return done();
  }
  if (cur == kLam && (CarrierIndex(next1) >= 0 || (IsMark(next1) && CarrierIndex(next2) >= 0))) {
    const bool direct = CarrierIndex(next1) >= 0;
    const int carrier = direct ? next1 : next2;
    // The same numbering as in type 48: carrier 136 has index 2 and gives 219 apart, 220 joined.
    o.Plain({215 + 2 * CarrierIndex(carrier) + (joined ? 1 : 0)});
    if (!direct) o.Plain({MapGlyph(next1)});
    consumed = direct ? 2 : 3;
    return done();
  }
  switch (cur) {
    case '#': o.Plain({253, 206}); return done();
    case '[': o.Font10({191}); return done();
    case ']': o.Font10({252}); return done();
    case 'a': o.Plain({241}); return done();
    case 'f': o.Plain({joined ? 199 : 200, 206}); return done();
    case 'm': {
      // Looks past one byte below 128, such as a mark, to find the letter that decides the form.
      const int before = prev1 >= 128 ? prev1 : prev2;
      o.Plain({IsJoiningLetter(before) ? 203 : 205});
      return done();
    }
    case 'z':
      if (joined) {
        o.Plain({253});
        o.Font10({192});
        o.Plain({253});
      } else {
        o.Font10({254, 192});
      }
      return done();
    case 132:
      if (next1 == ';') {
        o.Plain({253});
        o.Font10({178});
        consumed = 2;
        return done();
      }
      if (IsMark(next1) && next2 == ';') {
        o.Plain({253});
        o.Font10({178, MapGlyph(next1)});
        consumed = 3;
        return done();
      }
      break;
    case '.': o.Font10({253}); o.Plain({206}); return done();
    case '>': o.Font10({253, 180}); o.Plain({226, 214}); return done();
    case '^': o.Font10({253, 180}); o.Plain({214}); return done();
    case '`': o.Font10({232}); o.Plain({212}); return done();
    case 'e': o.Font10({253, 180}); return done();
    case 'h': o.Font10({prev1 == 130 || prev1 == 131 ? 188 : 164}); return done();
    case 'n': o.Plain({IsJoiningLetter(prev1) && prev2 != '2' ? 221 : 220}); return done();
    case 'o': o.Font10({IsJoiningLetter(prev1) ? 166 : 165}); return done();
    // A mark 2 before the sign outranks the joining flag: 186 is chosen whether or not the flag is
    // set.
    case 'u': o.Font10({prev1 == 2 ? 186 : joined ? 185 : 228}); return done();
    case 'w':
      if (IsMark(next1)) o.Font10({253, 251});
      else o.Font10({236});
      return done();
    case 'i': o.Plain({IsJoiningLetter(prev1) ? 239 : 238}); return done();
    case 'q': o.Plain({IsJoiningLetter(prev1) ? 223 : 222}); return done();
    case 'x': o.Plain({IsJoiningLetter(prev1) ? 235 : 234}); return done();
    case 'y': o.Plain({IsJoiningLetter(prev1) ? 237 : 236}); return done();
    default: break;
  }
  const int sign = SignIndex(kSigns49, cur);
  if (sign >= 0) {
    o.Font10({kSignGlyphs49[sign]});
    return done();
  }
  // The last argument switches off the rules of type 48 for 18, 128 and 129, so here they are
  // written through the map.
  PutLetter(o, cur, next1, next2, joined, true);
  return done();
}

namespace {

// The joining flag after a step, from every byte it consumed.
void UpdateJoining(CCDocState48& state, const BYTE* consumed, int count) {
  for (int i = 0; i < count; ++i) {
    const int b = consumed[i];
    // Marks and other low bytes leave the flag alone, so a letter still joins across its mark:
    // after 241 and 2 the flag is the one 241 set. When a step consumed several bytes, the last
    // one that counts decides.
    if (b >= 128 || (b && std::strchr("<>^ef#;.", b))) state.joined = InJoiningSet(b) ? 1 : 0;
  }
  if (count > 0 && (consumed[count - 1] == ' ' || consumed[count - 1] == 'a')) state.joined = 0;
}

// The output of a conversion: the last bytes are held back, so that a
// step's back-step can take back bytes written before it.
class HeldOutput {
 public:
  virtual ~HeldOutput() = default;
  bool Step(int backStep, const char* bytes, size_t count) {
    // A back-step can remove no more than is still held. With 60 bytes held, a back-step of -2 and
    // 12 new bytes, 70 remain, of which six are emitted and 64 kept.
    const size_t drop = std::min((size_t)std::max(0, -backStep), held_.size());
    held_.resize(held_.size() - drop);
    held_.append(bytes, count);
    if (held_.size() > kHeld) {
      const size_t n = held_.size() - kHeld;
      if (!Emit(held_.data(), n)) return false;
      held_.erase(0, n);
    }
    return true;
  }
  bool Write(const char* bytes, size_t count) { return Step(0, bytes, count); }
  // Must be called once at the end of a conversion, or the last bytes, up to 64, never reach the
  // destination.
  bool Flush() {
    const bool ok = Emit(held_.data(), held_.size());
    held_.clear();
    return ok;
  }

 protected:
  virtual bool Emit(const char* bytes, size_t count) = 0;

 private:
  // Has to be at least the longest back-step of the engines, which is 14 in type 49.
  static const size_t kHeld = 64;
  std::string held_;
};

class StringOutput : public HeldOutput {
 public:
  StringOutput(char* dst, size_t size) : dst_(dst), size_(size) { dst_[0] = '\0'; }
  size_t Used() const { return used_; }

 protected:
  bool Emit(const char* bytes, size_t count) override {
    // One byte is kept for the NUL. A refused piece is not written in part, so dst stays
    // terminated after the last piece that fitted.
    if (used_ + count + 1 > size_) return false;
    std::memcpy(dst_ + used_, bytes, count);
    used_ += count;
    dst_[used_] = '\0';
    return true;
  }

 private:
  char* dst_;
  size_t size_;
  size_t used_ = 0;
};

class FileOutput : public HeldOutput {
 public:
  FileOutput(FILE* out, int type) : out_(out), type_(type) {}

 protected:
  bool Emit(const char* bytes, size_t count) override {
    if (count && std::fwrite(bytes, 1, count, out_) != count) {
      // A write failure is reported here, so the file converter returns false without a report of
      // its own; for strings the caller reports.
      REPORT_ERROR("type %d: cannot write the output", type_);
      return false;
    }
    return true;
  }

 private:
  FILE* out_;
  int type_;
};

// One conversion of type 48 or 49 over bytes that arrive in chunks.
class Scanner48 {
 public:
  Scanner48(int type, bool file, HeldOutput& out, CCDocState48& state)
      : type_(type), file_(file), out_(out), state_(state) {}

  // Converts data[begin, end) of length bytes. Returns the position reached
  // (never beyond length), or SIZE_MAX when the output refused.
  size_t Scan(const BYTE* data, size_t begin, size_t end, size_t length) {
    size_t pos = begin;
    char step[DOC48_OUT_SIZE];
    int retries = 0;
    while (pos < end) {
      const BYTE c = data[pos];
      if (file_ && inBlock_) {
        // A copied block: its bytes as they are, up to "\]" (or, in a chunk
        // that goes on with it, a lone "]").
        if (c == '\\' && pos + 1 < length && data[pos + 1] == ']') {
          if (!CloseBlock()) return SIZE_MAX;
          pos += 2;
        } else if (c == ']' && continued_) {
          if (!CloseBlock()) return SIZE_MAX;
          pos += 1;
        } else {
          // The block is gathered and written in one piece when it closes. Its bytes still pass
          // through the context and the joining flag, so the text after it is shaped by them.
          block_ += (char)c;
          Shift(&c, 1);
          ++pos;
        }
        continue;
      }
      // The two bytes that open a block are neither written nor added to the context.
      if (c == '\\' && file_ && pos + 1 < length && data[pos + 1] == '[') {
        inBlock_ = true;
        block_.clear();
        pos += 2;
        continue;
      }
      if (c == '\\') {
        bool known = false;
        const int tag = TaggedTagLength(data, pos, length, &known);
        if (known) {
          if (!out_.Write((const char*)data + pos, (size_t)tag)) return SIZE_MAX;
          Shift(data + pos, tag);
          pos += (size_t)tag;
          continue;
        }
        const BYTE after = pos + 1 < length ? data[pos + 1] : 0;
        if (after == 'Y') {
          if (!out_.Write("\\ac", 3)) return SIZE_MAX;
          centring_ = true;
          pos += 2;
          continue;
        }
        // Only a centring begun by "\Y" is ended here; without one the backslash goes on to the
        // engine as a sign.
        if (after == 'E' && centring_) {
          centring_ = false;
          if (!file_ && !(pos + 3 < length && data[pos + 3] == kParagraphEnd) && !out_.Write("\r\n", 2))
            return SIZE_MAX;
          pos += 2;
          continue;
        }
      }
      if (type_ == 49 && !file_ && pos > 0 && (std::isalpha(c) || c >= 128) &&
          (data[pos - 1] == 'x' || data[pos - 1] == 'X')) {
        // A letter after "x" is a code the text writes as it is.
        if (!out_.Write((const char*)&c, 1)) return SIZE_MAX;
        Shift(&c, 1);
        ++pos;
        continue;
      }
      const int prev1 = Before(data, pos, 1), prev2 = Before(data, pos, 2), prev3 = Before(data, pos, 3);
      const int next1 = pos + 1 < length ? data[pos + 1] : 0;
      // Once a following byte is missing or 0, the ones after it are given as 0 too, so the
      // engines never look across a NUL.
      const int next2 = next1 && pos + 2 < length ? data[pos + 2] : 0;
      const int next3 = next2 && pos + 3 < length ? data[pos + 3] : 0;
      int backStep = 0, outLength = 0;
      int consumed = type_ == 48 ? ConvertDocEngine48(prev3, prev2, prev1, c, next1, next2, next3, step,
                                                      &backStep, &outLength, state_)
                                 : ConvertDocEngine49(prev3, prev2, prev1, c, next1, next2, next3, step,
                                                      &backStep, state_);
      // A reported length wins because the number record holds zero bytes; type 49 reports none
      // and is measured as a string.
      const size_t count = outLength ? (size_t)outLength : std::strlen(step);
      if (!out_.Step(backStep, step, count)) return SIZE_MAX;
      // One repeat is allowed for a step that consumed nothing. If the next one consumes nothing
      // either, the minimum of one byte below moves the scan on, so it cannot loop forever.
      if (consumed == 0 && retries++ == 0) continue;  // the step wrote and looks again
      retries = 0;
      consumed = std::max(1, std::min(consumed, (int)(length - pos)));
      // Runs after the engine, which must see the flag as the bytes before left it.
      UpdateJoining(state_, data + pos, consumed);
      Shift(data + pos, consumed);
      pos += (size_t)consumed;
    }
    return pos;
  }

  // A chunk that goes on with an open block at its start.
  void Continue() { continued_ = inBlock_; }
  // A block still open at the end of the file is written out rather than lost.
  bool Finish() { return !inBlock_ || CloseBlock(); }

 private:
  // The bytes before pos: in a file the bytes last consumed (blanks at the
  // start), in a string the source's (blanks before its start).
  int Before(const BYTE* data, size_t pos, int k) const {
    // A file's buffer is cut between chunks, so the bytes before pos may be gone and the context
    // holds the last three, the newest in slot 2.
    if (file_) return context_[3 - k];
    return pos >= (size_t)k ? data[pos - k] : ' ';
  }
  void Shift(const BYTE* bytes, int count) {
    for (int i = 0; i < count; ++i) {
      context_[0] = context_[1];
      context_[1] = context_[2];
      context_[2] = bytes[i];
    }
    UpdateJoiningOfBlock(bytes, count);
  }
  void UpdateJoiningOfBlock(const BYTE* bytes, int count) {
    // Outside a block the scan updates the flag itself after an engine step, and a copied tag must
    // not change it; updating here as well would break both.
    if (inBlock_) UpdateJoining(state_, bytes, count);
  }
  bool CloseBlock() {
    inBlock_ = false;
    continued_ = false;
    return out_.Write(block_.data(), block_.size());
  }

  int type_;
  bool file_;
  HeldOutput& out_;
  CCDocState48& state_;
  int context_[3] = {' ', ' ', ' '};
  bool centring_ = false;
  bool inBlock_ = false;
  // Set when a new chunk begins inside an open block; from then on a lone "]" closes it too.
  bool continued_ = false;
  std::string block_;
};

int ConvertString48(int type, const char* src, char* dst, size_t dstSize) {
  if (!src || !dst || dstSize == 0) {
    REPORT_ERROR("type %d: missing argument", type);
    return -1;
  }
  std::memset(dst, 0, std::min<size_t>(dstSize, 4));
  CCDocState48& state = DocState48();
  state.joined = 0;
  StringOutput output(dst, dstSize);
  Scanner48 scanner(type, false, output, state);
  const size_t length = std::strlen(src);
  // The flush runs only if the scan succeeded. On failure dst keeps what was emitted, without the
  // bytes still held.
  if (scanner.Scan((const BYTE*)src, 0, length, length) == SIZE_MAX || !output.Flush()) {
    REPORT_ERROR("type %d: the destination of %lu bytes is too small", type, (unsigned long)dstSize);
    return -1;
  }
  // The length leaves out the NUL. Callers need it for type 48, whose number records put zero
  // bytes inside the text.
  return (int)output.Used();
}

bool ConvertFile48(int type, FILE* in, FILE* out, CCProgressSink* progress) {
  if (!in || !out) {
    REPORT_ERROR("type %d: missing argument", type);
    return false;
  }
  const size_t kChunk = 1000;
  const size_t kReserve = 64;  // more than a tag and its parameters
  FileOutput output(out, type);
  if (type == 48 && !output.Write("\\FA0@", 5)) return false;
  Scanner48 scanner(type, true, output, DocState48());
  std::vector<BYTE> buffer;
  for (;;) {
    const size_t carried = buffer.size();
    buffer.resize(carried + kChunk);
    const size_t got = std::fread(buffer.data() + carried, 1, kChunk, in);
    // A short read marks the last chunk, unless the stream reports an error.
    buffer.resize(carried + got);
    if (std::ferror(in)) {
      REPORT_ERROR("type %d: Data reading error", type);
      return false;
    }
    const bool last = got < kChunk;
    if (progress) progress->OffsetPos(1);
    const size_t length = buffer.size();
    // Unless the file ends, the last 64 bytes wait for the next chunk, so tags and look-ahead are
    // not cut. A first full chunk is scanned to 936; a step may run somewhat past that, and with
    // 64 carried over the next buffer of 1064 is scanned to 1000.
    const size_t end = last ? length : (length > kReserve ? length - kReserve : 0);
    const size_t reached = scanner.Scan(buffer.data(), 0, end, length);
    if (reached == SIZE_MAX) return false;
    if (last) break;
    // Everything before the position reached can go, because the scanner keeps its own
    // look-behind.
    buffer.erase(buffer.begin(), buffer.begin() + (std::ptrdiff_t)std::min(reached, length));
    scanner.Continue();
  }
  // The order matters: Finish may still write an open block into the held output, which Flush then
  // empties.
  return scanner.Finish() && output.Flush();
}

}  // namespace

int ConvertDocString48(const char* src, char* dst, size_t dstSize) { return ConvertString48(48, src, dst, dstSize); }

int ConvertDocString49(const char* src, char* dst, size_t dstSize) { return ConvertString48(49, src, dst, dstSize); }

bool ConvertDocFile48(FILE* in, FILE* out, CCProgressSink* progress) { return ConvertFile48(48, in, out, progress); }

bool ConvertDocFile49(FILE* in, FILE* out) { return ConvertFile48(49, in, out, nullptr); }
