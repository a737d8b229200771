/*
 * Turns a Zarnegar document into the output code of types 87 to 93, one position per call. A
 * member first hands its byte to Common, which deals with removed bytes, Latin runs, signs and
 * line ends; only on -1 do the member's own letter-and-mark rules go on, ending in the type's map.
 * The result is the number of input bytes used, and 0 asks the caller to come again with the same
 * byte. Run counts are kept per type, but the run bytes lie in one global buffer, so calls must
 * follow the document's order and end with FlushZarRun.
 */
#include "lib/converters/cczarcnv.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccjoncnv.h"
#include "lib/converters/ccjonmap.h"
#include "lib/converters/cclatcnv.h"

// The order is shared with kSignWordsLib, kSymbols91 and kSymbols93: a key's position here is the
// index there, so a key moved here must move in all of them.
const char g_szSmbKeys[] = "123456789:;<=>()";

namespace {

const int kSignCount = 16;
const int kSignWords = 14;  // the keys before the two brackets stand for words
// A Latin line breaks at the first space after this many bytes.
const int kLatinLineLength = 75;
// The run buffer with room for CR LF after the run.
const int kRunLimit = CONV_RUN_SIZE - 3;

// Neither byte is ever gathered into a Latin run, so a waiting run goes out ahead of the CR LF
// that Common writes for it.
bool IsLineEnd(BYTE c) { return c == 0x13 || c == 0x1A; }

// The index is not checked here: type must lie in the joining types' range, which FlushZarRun
// tests before it asks.
int& RunCount(int type) { return g_anZarRunCount[type - CONV_JOIN_FIRST_TYPE]; }

// The words that the sign keys stand for, in L: blessings and honorifics.
const BYTE kSignWordsLib[kSignWords][16] = {
    {0xAF, 0xF1, 0xFE, 0xF6, 0x20, 0x82, 0xF1, 0xA4, 0xF1, 0x83, 0xF2},
    {0xA8, 0xF1, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xF9, 0x20, 0x80, 0xF1, 0xF6},
    {0xA0, 0x9B, 0xF3, 0xF6, 0x20, 0x82, 0xF1, 0xF1, 0xF6},
    {0xAF, 0x97, 0xEF, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xE8, 0xA0, 0x97, 0xF6},
    {0xA0, 0xAA, 0xFC, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF5, 0xF6},
    {0xA4, 0xF1, 0x83, 0xF2, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF1, 0xFE, 0xF8, 0x83},
    {0xAF, 0xF1, 0xFE, 0xF8, 0xF2, 0x20, 0x82, 0xF1, 0xA4, 0xF1, 0x83, 0xF2},
    {0xEA, 0x9E, 0xA3, 0x20, 0xA4, 0xA0, 0xF6},
    {0x97, 0xEF, 0x20, 0x97, 0xF1, 0x83, 0xF1, 0xF6},
    {0xAF, 0xA1, 0x20, 0xF9, 0x20, 0x97, 0xEF},
    {0x92, 0x8E, 0x83, 0xA0, 0xEB, 0x20, 0xF9, 0x20, 0x92, 0xE2, 0x83, 0xF1, 0xFC},
    {0xAF, 0xF1, 0xFE, 0xF8, 0x83, 0x20, 0x82, 0xF1, 0xA4, 0xF1, 0x83, 0xF2},
    {0xA8, 0xF1, 0xF9, 0x82, 0x91, 0x20, 0x82, 0xF1, 0xF1, 0xF6, 0x20, 0xAF, 0xF1, 0xFE, 0xF6},
    {0x9E, 0x82, 0xF2, 0x20, 0xAC, 0xF1, 0xF6},
};

// A plain converter of F, as its Zarnegar member writes the same code.
typedef int (*PlainMember)(BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, char*);

// text converted position by position with member, which reads pc.
template <class Step>
std::string Walk(const std::string& text, Step step) {
  // Each step writes a zero-ended piece into buffer, and the pieces are joined here. The step sees
  // the neighbours in the source text, not those in what has been written.
  std::string out;
  char buffer[CONV_OUT_SIZE];
  const BYTE* start = (const BYTE*)text.c_str();
  for (size_t at = 0; at < text.size();) {
    const CCConvNeighbours around(start, start + at);
    // Emptied for each step, so that one which writes nothing does not add the last piece again.
    buffer[0] = '\0';
    const int used = step(around, start + at, buffer);
    out += buffer;
    // A step may report 0 bytes used; going on by at least one keeps the loop from standing still
    // for good.
    at += (size_t)std::max(1, used);
  }
  return out;
}

// The sign texts of one member: each word of L as the plain member writes
// it (by way of the plain text of type 55), the brackets after them.
typedef std::array<std::string, kSignCount> SignTexts;

// A word passes through two conversions, first from L to type 55's plain text and then through
// member, so a sign is spelled in the same code as the text around it. A null member leaves the
// word in L.
SignTexts MakeSignTexts(int type, PlainMember member) {
  SignTexts signs;
  // The texts are built when the first sign is met, perhaps in the middle of a document. The
  // type's Latin mode is therefore set to 0 for the building and put back afterwards, so the
  // conversion in progress finds it unchanged.
  const int savedLatin = g_anJoinLatinMode[type - CONV_JOIN_FIRST_TYPE];
  g_anJoinLatinMode[type - CONV_JOIN_FIRST_TYPE] = 0;
  for (int k = 0; k < kSignWords; ++k) {
    // Rows are read up to their first zero. The longest words have 15 bytes in a row of 16, so a
    // longer word needs wider rows to keep its end.
    const std::string lib((const char*)kSignWordsLib[k]);
    if (!member) {
      signs[k] = lib;  // type 90 writes L itself
      continue;
    }
    const std::string plain = Walk(lib, [](const CCConvNeighbours& n, const BYTE* pc, char* out) {
      return ConvertCode55(pc, n.next1, out);
    });
    signs[k] = Walk(plain, [member](const CCConvNeighbours& n, const BYTE* pc, char* out) {
      return member(n.prev3, n.prev2, n.prev1, *pc, n.next1, n.next2, n.next3, out);
    });
  }
  g_anJoinLatinMode[type - CONV_JOIN_FIRST_TYPE] = savedLatin;
  // The brackets skip both conversions. Positions 14 and 15 are those of '(' and ')' in
  // g_szSmbKeys.
  signs[14] = type == 90 ? "\x1F" : "(";
  signs[15] = type == 90 ? "\x1E" : ")";
  return signs;
}

// The first call builds the texts of all five types, whichever type asks, and they stay for the
// rest of the run, so the reference remains valid. Types 91 and 93 never come here, because their
// symbols answer first in Sign.
const std::string& SignText(int type, int k) {
  static const SignTexts signs87 = MakeSignTexts(87, ConvertCode87);
  static const SignTexts signs88 = MakeSignTexts(88, ConvertCode88);
  static const SignTexts signs89 = MakeSignTexts(89, ConvertCode89);
  static const SignTexts signs90 = MakeSignTexts(90, nullptr);
  static const SignTexts signs92 = MakeSignTexts(92, ConvertCode92);
  switch (type) {
    case 87: return signs87[k];
    case 88: return signs88[k];
    case 89: return signs89[k];
    case 92: return signs92[k];
    default: return signs90[k];
  }
}

// The one glyph of each sign in types 91 and 93.
const BYTE kSymbols91[kSignCount] = {0x99, 0x68, 0x89, 0x68, 0x99, 0x76, 0x89, 0x89,
                                     0x76, 0x89, 0x68, 0x68, 0x43, 0x76, 0xF7, 0xF8};
const BYTE kSymbols93[kSignCount] = {0x76, 0x4C, 0x6A, 0x4C, 0x76, 0x5A, 0x6A, 0x6A,
                                     0x5A, 0x6A, 0x4C, 0x4C, 0x28, 0x5A, 0xEC, 0xEB};

// Writes text (bounded by the work buffer) and returns used.
int PutText(char* out, int used, const std::string& text) {
  // Text that does not fit is cut, leaving room for the closing zero. The return value counts
  // input bytes and is passed through untouched, whatever the length of the text.
  const size_t n = std::min(text.size(), (size_t)CONV_OUT_SIZE - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return used;
}

// What every member does before its own rules: removal, the Latin run, the
// signs and the line ends. Returns the bytes used, or -1 when the member's
// rules and map decide.
struct Member {
  int type;
  const CCByteSet* removed;  // the member's lpstrAlamat
  const BYTE* symbols;       // one glyph a sign (types 91 and 93), else null
};

int Sign(const Member& m, BYTE c, int smb, char* out) {
  // The test for 0 is needed because strchr also finds the string's closing zero, which would give
  // position 16, one past the end of the sign tables.
  if (!smb || c == 0) return -1;
  const char* key = std::strchr(g_szSmbKeys, (char)c);
  if (!key) return -1;
  // For example ':' is at position 9, so it takes the tenth word or glyph.
  const int k = (int)(key - g_szSmbKeys);
  if (m.symbols) return PutConvOut(out, 1, m.symbols[k]);
  const std::string& text = SignText(m.type, k);
  // The fourteen words go out whole, a bracket as a single byte.
  return PutText(out, 1, k < kSignWords ? text : text.substr(0, 1));
}

int Common(const Member& m, BYTE prev1, BYTE c, int state, int attribute, int smb, char* out) {
  const int type = m.type;
  // Type 92 looks for signs before anything else, so a sign key is written as a sign even while
  // the state is Latin. In the other types such a key joins the Latin run, or with the attribute
  // flag goes out as it is, and signs are looked up only further down.
  if (type == 92) {
    const int sign = Sign(m, c, smb, out);
    if (sign >= 0) return sign;
  }
  // Type 90 keeps its removable bytes in Latin text, where they belong to the run; the other types
  // drop theirs in either state. A dropped byte returns before the run is looked at, so it does
  // not end a waiting run.
  const bool removedHere = type != 90 || state == 0;
  if ((removedHere && m.removed->Has(c)) || (type == 88 && c >= 0xD0) ||
      (type == 90 && c == 0xC7 && prev1 >= 0x41) ||
      (c < 0x20 && !IsLineEnd(c) && !(type == 90 && (c == 0x10 || c == 0x11))))
    return PutConvOut(out, 1, 0);
  // A reference, so the changes below last from call to call. It tells whether this type has a run
  // waiting and how long its line has grown.
  int& count = RunCount(type);
  const size_t held = strnlen(g_szConvRun, kRunLimit);
  // A byte is gathered while the state is Latin, except for a line end or a space that comes once
  // 75 bytes are held. Those two fall through, so that the waiting run is written first.
  if (!(count >= kLatinLineLength && c == ' ') && state != 0 && !IsLineEnd(c)) {
    // These bytes leave no trace in Latin text, whether it is gathered or written at once.
    if (c == 0xA6 || (c >= 0xC8 && c <= 0xCD)) return PutConvOut(out, 1, 0);
    if (attribute) return PutConvOut(out, 1, c == 0xA8 ? (BYTE)'\'' : c);
    if (held < (size_t)kRunLimit) {
      g_szConvRun[held] = (char)c;
      g_szConvRun[held + 1] = '\0';
      ++count;
      return PutConvOut(out, 1, 0);
    }
    // A run as long as the buffer is written before it takes more.
  }
  // The run goes out before c is converted, and c is left for the next call. With 75 bytes held
  // and a space arriving, the run is written reversed with CR LF after it; the next call finds the
  // count at 0 and, still in Latin, gathers that space as the first byte of the new line.
  if (count > 0 && held > 0) {
    std::string run(g_szConvRun, held);
    std::reverse(run.begin(), run.end());
    // Added after the reversal; put in earlier, the line end would come out in front of the run
    // and back to front.
    if (count >= kLatinLineLength && c == ' ') run += "\r\n";
    // Buffer and count must both be cleared before returning 0, or the repeated call for c would
    // write the same run again without end.
    g_szConvRun[0] = '\0';
    count = 0;
    return PutText(out, 0, run);
  }
  // Reached only when no run is waiting. It also clears a count whose bytes are no longer in the
  // shared buffer.
  count = 0;
  if (type != 92) {
    const int sign = Sign(m, c, smb, out);
    if (sign >= 0) return sign;
  }
  // The two control bytes that the removal above spares for type 90 end here, each as three
  // spaces.
  if (type == 90 && (c == 0x10 || c == 0x11)) return PutText(out, 1, "   ");
  if (IsLineEnd(c)) return PutConvOut(out, 1, '\r', '\n');
  return -1;
}

// Rules below take a following byte only when it is there: 0, the end of
// the input, matches no set and no value.
bool Between(BYTE b, BYTE low, BYTE high) { return b >= low && b <= high; }

// The order matters: a mark's position picks the entry in the tables beside the rules. Hamza below
// is third, so type 89 takes 0xBD from kAlefWith for it. The closing 0 ends the list.
constexpr BYTE kAlefMarks[] = {0xD0, 0xD1, 0xE1, 0};  // madda, hamza above, hamza below
constexpr CCByteSet kAlefMarkSet(kAlefMarks);
constexpr BYTE kYeh[] = {0xBA, 0xBB, 0};
constexpr CCByteSet kYehSet(kYeh);
constexpr BYTE kLamAlef[] = {0xBF, 0xC0, 0};
constexpr CCByteSet kLamAlefSet(kLamAlef);
// The letters written with a tail of types 89 and 92, and which tail.
constexpr BYTE kTailed[] = {0x4A, 0x4B, 0x4E, 0x4F, 0x52, 0x53, 0x56, 0x57, 0x74, 0x75, 0x78, 0x79,
                            0x7C, 0x7D, 0x80, 0x81, 0x94, 0x95, 0x9C, 0x9D, 0xA0, 0xA1, 0xCE, 0xCF, 0};
constexpr CCByteSet kTailedSet(kTailed);
// Positions 8 to 15 of kTailed, the bytes 0x74 to 0x81, take the second tail. Thus 0x7C, at
// position 12, gets 0x8F in type 89 and 0xA0 in type 92.
BYTE TailOf(int k, BYTE first, BYTE second) { return k >= 8 && k < 16 ? second : first; }

// The removed lists hold marks that the rules below also look for as next1. There is no conflict:
// a rule that joins a mark to its letter uses up both bytes, so only a mark that no rule took
// arrives as c and is dropped.
constexpr BYTE kRemoved8993[] = {0x24, 0x27, 0x40, 0xE3, 0xE4, 0xD0, 0xD1, 0xE1, 0};
constexpr BYTE kRemovedRange[] = {0x24, 0x27, 0x40, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7,
                                  0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2,
                                  0xE3, 0xE4, 0};
constexpr BYTE kRemoved90[] = {0x24, 0x27, 0xE3, 0xE4, 0xD0, 0xD1, 0xE1, 0};
// The marks need no place in this list, since Common drops every byte from 0xD0 up for type 88.
constexpr BYTE kRemoved88[] = {0x24, 0x27, 0x40, 0};
constexpr BYTE kRemoved87[] = {0x24, 0x27, 0x40, 0xD0, 0xD1, 0xD7, 0xE1, 0xE2, 0xE3, 0xE4, 0};
constexpr CCByteSet kRemoved9193Set(kRemoved8993);
constexpr CCByteSet kRemoved8992Set(kRemovedRange);
constexpr CCByteSet kRemoved90Set(kRemoved90);
constexpr CCByteSet kRemoved88Set(kRemoved88);
constexpr CCByteSet kRemoved87Set(kRemoved87);

}  // namespace

// The rules that join a letter with what follows stand before the tails and the map. Once a letter
// has gone out alone, its mark comes as a byte of its own and can no longer change the letter's
// form.
int ConvertCode87Zar(BYTE c, BYTE next1, BYTE next2, BYTE next3, int state, int attribute, int smb,
                     char* out) {
  const int common = Common({87, &kRemoved87Set, nullptr}, 0, c, state, attribute, smb, out);
  if (common >= 0) return common;
  const BYTE* map = g_abZarMap87;
  static constexpr BYTE kLamAlefWith[] = {0xEB, 0xED, 0xEE};
  // Lam-alef, a vowel mark, 0xE4 and an alef mark become the ligature chosen by the alef mark,
  // followed by the vowel. For 0xBF 0xD2 0xE4 0xD1 that is 0xED and map[0xD2], with four bytes
  // used.
  if (kLamAlefSet.Has(c) && Between(next1, 0xD2, 0xE0) && next2 == 0xE4 && kAlefMarkSet.Has(next3))
    return PutConvOut(out, 4, kLamAlefWith[kAlefMarkSet.IndexOf(next3)], map[next1]);
  static constexpr BYTE kCarriers[] = {0x41, 0x42, 0xB0, 0xB1, 0xBA, 0xBB, 0xBF, 0xC0, 0};
  static constexpr CCByteSet kCarrierSet(kCarriers);
  // Runs parallel to kCarriers. Where two forms of a letter share one glyph it stands twice, as
  // 0x8A does for 0xB0 and 0xB1.
  static constexpr BYTE kWithHamza[] = {0x85, 0x86, 0x8A, 0x8A, 0x8B, 0x8C, 0xED, 0xED};
  if (kCarrierSet.Has(c) && next1 == 0xD1) return PutConvOut(out, 2, kWithHamza[kCarrierSet.IndexOf(c)]);
  static constexpr BYTE kAlefs[] = {0x41, 0x42, 0xBF, 0xC0, 0};
  static constexpr CCByteSet kAlefSet(kAlefs);
  static constexpr BYTE kWithMadda[] = {0x80, 0x81, 0xEB, 0xEB};
  static constexpr BYTE kWithHamzaBelow[] = {0x87, 0x88, 0xEE, 0xEE};
  if (kAlefSet.Has(c) && next1 == 0xD0) return PutConvOut(out, 2, kWithMadda[kAlefSet.IndexOf(c)]);
  if (kAlefSet.Has(c) && next1 == 0xE1) return PutConvOut(out, 2, kWithHamzaBelow[kAlefSet.IndexOf(c)]);
  if (kYehSet.Has(c) && next1 == 0xE3) return PutConvOut(out, 2, c == 0xBA ? 0xFA : 0xFB);
  static constexpr BYTE kTailedOut[] = {0x8D, 0x8F, 0x93, 0x95, 0xA4, 0xA6, 0xA8, 0xAA, 0xE2, 0xE6, 0xE8, 0};
  static constexpr CCByteSet kTailedOutSet(kTailedOut);
  // Unlike types 89 and 92, the tail is chosen by the output byte, so a change to the map can add
  // or lose tails. Positions 4 to 7 of kTailedOut get 0xD3, the others 0xD2.
  const int tailed = kTailedOutSet.IndexOf(map[c]);
  if (tailed >= 0) return PutConvOut(out, 1, map[c], tailed >= 4 && tailed < 8 ? 0xD3 : 0xD2);
  if (c == '&') return PutConvOut(out, 1, 0xF0, 0xF0, 0x14, 0xF6);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode88Zar(BYTE c, BYTE next1, BYTE /*next2*/, int state, int attribute, int smb, char* out) {
  const int common = Common({88, &kRemoved88Set, nullptr}, 0, c, state, attribute, smb, out);
  if (common >= 0) return common;
  // Only one byte is used although the madda shaped the result: the 0xD0 comes next as c and
  // Common drops it.
  if (c == 'A' && next1 == 0xD0) return PutConvOut(out, 1, 0x8D);
  if (c == '&') return PutConvOut(out, 1, 0xF3, 0xF3, 0xF9);
  return PutConvOut(out, 1, g_abZarMap88[c]);
}

int ConvertCode89Zar(BYTE c, BYTE next1, BYTE /*next2*/, int state, int attribute, int smb, char* out) {
  const int common = Common({89, &kRemoved8992Set, nullptr}, 0, c, state, attribute, smb, out);
  if (common >= 0) return common;
  const BYTE* map = g_abZarMap89;
  if ((c == 0xB0 || c == 0xB1) && next1 == 0xD1) return PutConvOut(out, 2, 0xF6);
  const int tailed = kTailedSet.IndexOf(c);
  if (tailed >= 0) return PutConvOut(out, 1, map[c], TailOf(tailed, 0x8E, 0x8F));
  // Lam-alef joins only with 0xD1 and 0xD0 here. Before 0xE1 it goes out by the map, and the mark
  // is removed at the next call.
  if (kLamAlefSet.Has(c) && (next1 == 0xD1 || next1 == 0xD0)) return PutConvOut(out, 2, next1 == 0xD1 ? 0xB8 : 0xB9);
  static constexpr BYTE kAlefWith[] = {0x91, 0xBE, 0xBD};
  // Only 'A' joins with these marks. A 'B' goes out by the map and loses the mark that follows it.
  if (c == 'A' && kAlefMarkSet.Has(next1)) return PutConvOut(out, 2, kAlefWith[kAlefMarkSet.IndexOf(next1)]);
  if (kYehSet.Has(c) && next1 == 0xE3) return PutConvOut(out, 2, c == 0xBA ? 0xB7 : 0xB6);
  if (c == '&') return PutConvOut(out, 1, 0xEF, 0xEF, 0xFA);
  return PutConvOut(out, 1, map[c]);
}

// Takes a pointer because one rule looks four places ahead, further than the next bytes that are
// passed in.
int ConvertCode90Zar(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, BYTE next3, int state,
                     int attribute, int smb, char* out) {
  const BYTE c = *pc;
  const int common = Common({90, &kRemoved90Set, nullptr}, prev1, c, state, attribute, smb, out);
  if (common >= 0) return common;
  const BYTE* map = g_abZarMap90;
  static constexpr BYTE kVowels[] = {0xD2, 0xD3, 0xD4, 0xD5, 0xD7, 0xDF, 0xE0, 0};
  static constexpr CCByteSet kVowelSet(kVowels);
  static constexpr BYTE kShaddaVowels[] = {0x0C, 0x13, 0x0F, 0x15, 0x12, 0x0E, 0x14};
  static constexpr BYTE kAlefWith[] = {0x81, 0x86, 0x88};
  // A shadda and the vowel after it share one glyph: 0xD8 0xD4 finds position 2 and gives 0x0F,
  // with two bytes used.
  if (c == 0xD8 && kVowelSet.Has(next1)) return PutConvOut(out, 2, kShaddaVowels[kVowelSet.IndexOf(next1)]);
  // A 0xFF behind the mark stops the joining: the lam-alef then goes out by the map and the mark
  // is removed on its own.
  if (kLamAlefSet.Has(c) && kAlefMarkSet.Has(next1) && next2 != 0xFF)
    return PutConvOut(out, 2, 0xF1, kAlefWith[kAlefMarkSet.IndexOf(next1)]);
  if (kLamAlefSet.Has(c) && Between(next1, 0xD2, 0xE0) && next2 == 0xE4) {
    // The byte four places on exists only when next3 does.
    if (kAlefMarkSet.Has(next3) && pc[4] != 0xFF)
      return PutConvOut(out, 4, 0xF1, map[next1], kAlefWith[kAlefMarkSet.IndexOf(next3)]);
    // No alef mark to join, so the plain alef part 0x83 follows the vowel and only three bytes are
    // used; whatever stands in next3 is converted by itself.
    return PutConvOut(out, 3, 0xF1, map[next1], 0x83);
  }
  if ((c == 'A' || c == 'B') && next1 == 0xD0) return PutConvOut(out, 2, 0x80 + (c - 'A'));
  if ((c == 'A' || c == 'B') && next1 == 0xE1 && next2 != 0xFF) return PutConvOut(out, 2, 0x87 + (c - 'A'));
  if (c == 0x47 || c == 0x48 || c == 0xC1 || c == 0xC2) return PutConvOut(out, 1, map[c], 0x06);
  static constexpr BYTE kCarriers[] = {0x41, 0x42, 0xB0, 0xB1, 0xB2, 0xB3, 0xBA, 0xBB, 0};
  static constexpr CCByteSet kCarrierSet(kCarriers);
  static constexpr BYTE kWithHamza[] = {0x85, 0x86, 0x89, 0x89, 0xF7, 0xF7, 0x8A, 0x8B};
  if (kCarrierSet.Has(c) && next1 == 0xD1) return PutConvOut(out, 2, kWithHamza[kCarrierSet.IndexOf(c)]);
  // The 0xE3 that changes the yeh may stand behind one or two marks, which are written after the
  // yeh. Thus 0xBA 0xD8 0xD3 0xE3 gives 0xFB and the joined shadda glyph 0x13, with four bytes
  // used. If no 0xE3 is found, the yeh goes out by the map and its marks follow in later calls.
  if (kYehSet.Has(c)) {
    const BYTE yeh = c == 0xBA ? 0xFB : 0xFD;
    // A 0xD1 directly after the yeh never gets this far, as the hamza rule above has already taken
    // it.
    auto mark = [](BYTE b) { return Between(b, 0xD1, 0xE2); };
    if (next1 == 0xE3) return PutConvOut(out, 2, yeh);
    if (mark(next1) && next2 == 0xE3) return PutConvOut(out, 3, yeh, map[next1]);
    if (mark(next1) && mark(next2) && next3 == 0xE3) {
      if (next1 == 0xD8 && kVowelSet.Has(next2))
        return PutConvOut(out, 4, yeh, kShaddaVowels[kVowelSet.IndexOf(next2)]);
      return PutConvOut(out, 4, yeh, map[next1], map[next2]);
    }
  }
  if (c == '&') return PutConvOut(out, 1, 0xF1, 0xF1, 0x12, 0xF6);
  return PutConvOut(out, 1, map[c]);
}

// This type fits a mark to the letter before it, so prev1 must be the document's byte just before
// c, not a byte already converted.
int ConvertCode91Zar(BYTE prev1, BYTE c, BYTE next1, BYTE /*next2*/, int state, int attribute, int smb,
                     char* out) {
  const int common = Common({91, &kRemoved9193Set, kSymbols91}, prev1, c, state, attribute, smb, out);
  if (common >= 0) return common;
  static constexpr BYTE kUpper[] = {0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0};
  static constexpr CCByteSet kUpperSet(kUpper);
  static constexpr BYTE kUpperRaised[] = {0xD5, 0xDB, 0xD9, 0xDF, 0xE1, 0xE3, 0xE7, 0xE5, 0xE9, 0xEB, 0xED, 0xEF};
  static constexpr BYTE kTall[] = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x84, 0x85,
                                   0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0xA6, 0xA7, 0xBF, 0xC0, 0};
  static constexpr CCByteSet kTallSet(kTall);
  static constexpr BYTE kDescending[] = {0x5A, 0x5B, 0x5E, 0x5F, 0x62, 0x63, 0x66, 0x67, 0x6E, 0x6F,
                                         0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x78, 0x79, 0x7C, 0x7D,
                                         0x80, 0x81, 0x8C, 0x8D, 0x90, 0x91, 0x98, 0x99, 0xA4, 0xA5,
                                         0xAC, 0xAD, 0xB0, 0xB1, 0xBA, 0xBB, 0xC5, 0xC6, 0};
  static constexpr CCByteSet kDescendingSet(kDescending);
  static constexpr BYTE kExtended[] = {0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0xB6, 0xB7, 0xC1, 0xC2, 0xC5, 0xC6, 0};
  static constexpr CCByteSet kExtendedSet(kExtended);
  static constexpr BYTE kSecond[] = {0xCB, 0xCB, 0xD2, 0xD2, 0xDB, 0xDB, 0xF1, 0xD0, 0xD0, 0xDB, 0xDB, 0xD0, 0xD0};
  const BYTE* map = g_abZarMap91;
  // Marks above the letter take a raised glyph after a tall one: 0xD4 after 0x41 is at position 2
  // and becomes 0xD9. After other letters the map's glyph serves.
  if (kUpperSet.Has(c) && kTallSet.Has(prev1)) return PutConvOut(out, 1, kUpperRaised[kUpperSet.IndexOf(c)]);
  if ((c == 0xDF || c == 0xE0) && kDescendingSet.Has(prev1)) return PutConvOut(out, 1, c == 0xDF ? 0xD7 : 0xDD);
  // These letters need two bytes, the map's and the one at the same position in kSecond; 0x49, at
  // position 6, is followed by 0xF1.
  if (kExtendedSet.Has(c)) return PutConvOut(out, 1, map[c], kSecond[kExtendedSet.IndexOf(c)]);
  if (kYehSet.Has(c) && next1 == 0xE3) return PutConvOut(out, 2, c == 0xBA ? 0xC2 : 0xC3);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode92Zar(BYTE c, BYTE next1, BYTE /*next2*/, int state, int attribute, int smb, char* out) {
  const int common = Common({92, &kRemoved8992Set, nullptr}, 0, c, state, attribute, smb, out);
  if (common >= 0) return common;
  const BYTE* map = g_abZarMap92;
  // Type 92 shows 0xD3 only in this pair. Anywhere else it reaches Common as c and is removed.
  if (c == 'A' && next1 == 0xD3) return PutConvOut(out, 2, 0x8A);
  if ((c == 0xB0 || c == 0xB1) && next1 == 0xD1) return PutConvOut(out, 2, 0x8F);
  if (c == 'A' && next1 == 0xD0) return PutConvOut(out, 2, 0x89);
  if (c == 'B' && next1 == 0xD1) return PutConvOut(out, 2, 0x8E);
  const int tailed = kTailedSet.IndexOf(c);
  if (tailed >= 0) return PutConvOut(out, 1, map[c], TailOf(tailed, 0x90, 0xA0));
  if (c == '&') return PutConvOut(out, 1, 0xF1, 0xF1, 0xF8);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode93Zar(BYTE /*prev1*/, BYTE c, BYTE next1, BYTE next2, BYTE next3, int state,
                     int attribute, int smb, char* out) {
  const int common = Common({93, &kRemoved9193Set, kSymbols93}, 0, c, state, attribute, smb, out);
  if (common >= 0) return common;
  const BYTE* map = g_abZarMap93;
  // Lam-alef with fathatan: the glyph and a damma, over three bytes (never
  // more than the input holds).
  if (c == 0xC1 || c == 0xC2) return PutConvOut(out, !next1 ? 1 : !next2 ? 2 : 3, map[c], 0xC4);
  if ((c == 'A' || c == 'B') && next1 == 0xD0) return PutConvOut(out, 2, c == 'A' ? 0x1D : 0x21);
  static constexpr BYTE kCarriers[] = {0x41, 0x42, 0xB0, 0xB1, 0xB2, 0xB3, 0xBA, 0xBB, 0};
  static constexpr CCByteSet kCarrierSet(kCarriers);
  static constexpr BYTE kWithHamza[] = {0x22, 0x23, 0x9A, 0x9B, 0xA0, 0xA1, 0xAA, 0xAB};
  if (kCarrierSet.Has(c) && next1 == 0xD1) return PutConvOut(out, 2, kWithHamza[kCarrierSet.IndexOf(c)]);
  if ((c == 'A' || c == 'B') && next1 == 0xE1) return PutConvOut(out, 2, c == 'A' ? 0x24 : 0x25);
  // The row is the lam-alef's form, c - 0xBF, and the column the alef mark's position: 0xC0 with
  // 0xE1 gives row 1, column 2, which is 0x8F. The subtraction relies on kLamAlef holding just
  // 0xBF and 0xC0.
  static constexpr BYTE kLamAlefWith[2][3] = {{0x8A, 0x8C, 0x8E}, {0x8B, 0x8D, 0x8F}};
  if (kLamAlefSet.Has(c) && kAlefMarkSet.Has(next1))
    return PutConvOut(out, 2, kLamAlefWith[c - 0xBF][kAlefMarkSet.IndexOf(next1)]);
  // The ligature is written ahead of its vowel in both cases. Without an alef mark behind 0xE4 the
  // plain ligature is used and next3 is left for the next call.
  if (kLamAlefSet.Has(c) && Between(next1, 0xD2, 0xE0) && next2 == 0xE4) {
    if (kAlefMarkSet.Has(next3))
      return PutConvOut(out, 4, kLamAlefWith[c - 0xBF][kAlefMarkSet.IndexOf(next3)], map[next1]);
    return PutConvOut(out, 3, c == 0xBF ? 0x88 : 0x89, map[next1]);
  }
  if (kYehSet.Has(c) && next1 == 0xE3) return PutConvOut(out, 2, c == 0xBA ? 0xA8 : 0xA9);
  return PutConvOut(out, 1, map[c]);
}

int FlushZarRun(int type, char* out) {
  // Set first, so that out is an empty string on the paths that return 0 as well.
  out[0] = '\0';
  if (type < CONV_JOIN_FIRST_TYPE || type >= CONV_JOIN_FIRST_TYPE + CONV_JOIN_TYPES) return 0;
  const size_t held = strnlen(g_szConvRun, kRunLimit);
  // Both tests are needed: the buffer is common to all types, and bytes in it while this type's
  // count is 0 were not gathered by this type, so they are left alone.
  if (RunCount(type) == 0 || held == 0) return 0;
  std::string run(g_szConvRun, held);
  std::reverse(run.begin(), run.end());
  // Cleared so that a second flush returns 0 and the next document does not begin with this run.
  g_szConvRun[0] = '\0';
  RunCount(type) = 0;
  PutText(out, 0, run);
  // Counts the output, where the members count input; it is measured on out because PutText may
  // have cut the run.
  return (int)std::strlen(out);
}
