#include "lib/converters/ccwincnv.h"

#include <cstring>

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccdigrun.h"
#include "lib/converters/ccmaps.h"

namespace {

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }

// The diacritics that the joining tests look through.
constexpr BYTE kErab[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0};
constexpr CCByteSet kErabSet(kErab);

// Letters that the letter before may join, and letters that join the one after.
constexpr BYTE kNextJoinable[] = {0x81, 0x8D, 0x8E, 0x90, 0x98, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,
                              0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2,
                              0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,
                              0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED, 0};
constexpr BYTE kJoinsNext[] = {0x81, 0x8D, 0x90, 0x98, 0xC6, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD,
                           0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC,
                           0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xEC, 0xED, 0};

// Type 2 knows no Keheh at 98: the same sets without it.
constexpr CCByteSet WithoutKeheh(const BYTE* list) {
  CCByteSet set(list);
  set.Remove(0x98);
  return set;
}

struct JoinSets {
  CCByteSet next;
  CCByteSet previous;
};
constexpr JoinSets kJoin01 = {CCByteSet(kNextJoinable), CCByteSet(kJoinsNext)};
constexpr JoinSets kJoin02 = {WithoutKeheh(kNextJoinable), WithoutKeheh(kJoinsNext)};

}  // namespace

bool IsJoinedOnPaste(BYTE w) { return kJoin01.next.Has(w); }

namespace {

bool NextJoins(const JoinSets& sets, BYTE next1, BYTE next2, BYTE next3) {
  if (sets.next.Has(next1)) return true;
  if (!kErabSet.Has(next1)) return false;
  if (sets.next.Has(next2)) return true;
  return kErabSet.Has(next2) && sets.next.Has(next3);
}

bool PreviousJoins(const JoinSets& sets, BYTE prev1, BYTE prev2, BYTE prev3) {
  if (sets.previous.Has(prev1)) return true;
  if (!kErabSet.Has(prev1)) return false;
  if (sets.previous.Has(prev2)) return true;
  return kErabSet.Has(prev2) && sets.previous.Has(prev3);
}

// ---- type 1 ----

constexpr BYTE kDropped01[] = {0x9D, 0xDC, 0xFE, 0};  // ZWNJ, tatweel, right-to-left mark
constexpr CCByteSet kDropped01Set(kDropped01);

// Brackets as the clipboard holds them, and the bytes that face the other
// way in the library's right-to-left text.
constexpr BYTE kBrackets[] = {0xAB, 0xBB, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D, 0};
constexpr CCByteSet kBracketSet(kBrackets);
constexpr BYTE kBracketsLib[] = {0x1E, 0x1F, 0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B};

// Shadda followed by the diacritic at the same place of kErab is one byte.
constexpr BYTE kShaddaWith[] = {0x13, 0x15, 0x14, 0x0C, 0x0F, 0x0E, 0x16, 0x16};

constexpr BYTE kAlefs01[] = {0xC2, 0xC3, 0xC5, 0xC7, 0};
constexpr CCByteSet kAlefs01Set(kAlefs01);
constexpr BYTE kAlefsJoined01[] = {0x81, 0x86, 0x88, 0x83};

// Letters with a separate L byte for their final, medial and initial forms.
constexpr BYTE kFourForm01[] = {0xC6, 0xDA, 0xDB, 0xEC, 0xED, 0};
constexpr CCByteSet kFourForm01Set(kFourForm01);
constexpr BYTE kFourFormForms01[] = {0x8B, 0x8C, 0x8C, 0xAE, 0xE2, 0xAF, 0xE4, 0xE6, 0xE5,
                                 0xFC, 0xFE, 0xFE, 0xFD, 0xFE, 0xFE};

// Letters with one L byte for the forms that join forward.
constexpr BYTE kTwoForm01[] = {0x81, 0x8D, 0x90, 0x98, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD3,
                           0xD4, 0xD5, 0xD6, 0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0};
constexpr CCByteSet kTwoForm01Set(kTwoForm01);
constexpr BYTE kTwoFormJoined01[] = {0x90, 0x99, 0xEE, 0xEC, 0x8E, 0x92, 0x95, 0x97, 0x9B, 0x9D, 0xA4,
                                 0xA6, 0xA8, 0xAA, 0xE8, 0xEA, 0xEC, 0xF1, 0xF3, 0xF5, 0xF8};

constexpr CCDigitRunRule kRun01 = {false, true, true};

// ---- type 0 ----

constexpr CCDigitRunRule kRun00 = {false, false, true};
constexpr BYTE kBracketsNumber00[] = {0x1E, 0x1F, 0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B};
constexpr BYTE kBracketsText00[] = {0x1F, 0x1E, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D};

// Output bytes that end a word.
constexpr BYTE kWordEnds00[] = {0x0A, 0x0D, 0x20, 0x21, 0x22, 0x27, 0x28, 0x29, 0x2C,
                            0x2D, 0x2E, 0x3A, 0x3C, 0x3D, 0x3E, 0x8C, 0x8D, 0x95, 0};
constexpr CCByteSet kWordEndSet00(kWordEnds00);

// The four alefs as T0 writes them, their lam-alef ligatures and their
// forms joined to the letter before.
constexpr BYTE kAlefs00[] = {0x91, 0x92, 0xBD, 0xBE, 0};
constexpr CCByteSet kAlefSet00(kAlefs00);
constexpr BYTE kLamAlef00[] = {0xB9, 0xEE, 0xC1, 0xB8};
constexpr BYTE kAlefsJoined00[] = {0xC2, 0x93, 0xC0, 0xBF};

// Letters written with a separate tail at the end of a word: body and tail.
constexpr BYTE kTailed00[] = {0x81, 0x90, 0x98, 0xC8, 0xCA, 0xCB, 0xD3, 0xD4, 0xD5, 0xD6, 0xDD, 0xDF, 0};
constexpr CCByteSet kTailedSet00(kTailed00);
constexpr BYTE kTailedBody00[] = {0x97, 0xED, 0xEC, 0x96, 0x98, 0x99, 0xA8, 0xAA, 0xAC, 0xAE, 0xE9, 0xEC};
constexpr BYTE kTail00[] = {0x8E, 0x8E, 0x8E, 0x8E, 0x8E, 0x8E, 0x8F, 0x8F, 0x8F, 0x8F, 0x8E, 0x8E};

// Ain, Ghain and Heh: initial, medial and final forms (the isolated one is the map's).
constexpr BYTE kFourForm00[] = {0xDA, 0xDB, 0xE5, 0};
constexpr CCByteSet kFourFormSet00(kFourForm00);
constexpr BYTE kFourFormForms00[] = {0xE1, 0xE5, 0xF7, 0xE2, 0xE6, 0xF8, 0xE4, 0xE8, 0xFA};

constexpr BYTE kYeh00[] = {0xC6, 0xEC, 0xED, 0};
constexpr CCByteSet kYehSet00(kYeh00);
constexpr BYTE kYehEnd00[] = {0xFE, 0xFE, 0xB7, 0xFC, 0xFC, 0xB6};  // unjoined, then joined

constexpr BYTE kTwoForm00[] = {0x8D, 0xCC, 0xCD, 0xCE, 0xD3, 0xD4, 0xD5,
                           0xD6, 0xDE, 0xE1, 0xE3, 0xE4, 0xEC, 0};
constexpr CCByteSet kTwoFormSet00(kTwoForm00);
constexpr BYTE kTwoFormUnjoined00[] = {0x9D, 0x9B, 0x9F, 0xA1, 0xA8, 0xAA, 0xAC,
                                   0xAE, 0xEB, 0xF0, 0xF2, 0xF4, 0xFE};

const BYTE kHeh00 = 0xF9;
const BYTE kAlef00 = 0x92;

bool EndsNumberLook(BYTE c) { return c == 0 || c == '\r' || c == '\n' || c >= 0x7F; }
bool IsLatinLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether a bracket stands in a number: digits beside it, before any Latin
// letter, forward for an opening bracket, backward for a closing one, never
// before the start of the text.
bool BracketInNumber(const BYTE* pc, BYTE prev1, bool forward) {
  bool digit = false;
  if (forward) {
    for (const BYTE* p = pc + 1; !EndsNumberLook(*p); ++p) {
      if (IsLatinLetter(*p)) return false;
      digit = digit || IsDigit(*p);
    }
    return digit;
  }
  if (!g_pConvTextStart || g_pConvTextStart > pc)
    return !EndsNumberLook(prev1) && IsDigit(prev1);  // only the byte before is known
  for (const BYTE* p = pc; p > g_pConvTextStart;) {
    --p;
    if (EndsNumberLook(*p)) break;
    if (IsLatinLetter(*p)) return false;
    digit = digit || IsDigit(*p);
  }
  return digit;
}

bool EndsWord00(BYTE next) {
  const BYTE mapped = g_abWinToT0[next];
  return mapped == 0 || kWordEndSet00.Has(mapped);
}

// ---- type 2 ----

constexpr BYTE kAlefs02[] = {0xC2, 0xC3, 0xC5, 0xC7, 0};
constexpr CCByteSet kAlefs02Set(kAlefs02);
constexpr BYTE kLamAlef02[] = {0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x88, 0x89};  // unjoined, joined

constexpr BYTE kFourForm02[] = {0x81, 0x8D, 0x90, 0xC6, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE,
                            0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDD, 0xDE,
                            0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xEC, 0xED, 0};
constexpr CCByteSet kFourForm02Set(kFourForm02);

constexpr BYTE kRightJoining02[] = {0x8E, 0xC2, 0xC3, 0xC4, 0xC5, 0xC7,
                                0xC9, 0xCF, 0xD0, 0xD1, 0xD2, 0xE6, 0};
constexpr CCByteSet kRightJoining02Set(kRightJoining02);
constexpr BYTE kRightJoiningFinal02[] = {0x51, 0x21, 0x23, 0x9B, 0x25, 0x1F,
                                     0xA3, 0x49, 0x4B, 0x4D, 0x4F, 0x99};

}  // namespace

int ConvertCode00(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state) {
  const BYTE c = *pc;
  const BYTE* map = g_abWinToT0;
  if (kErabSet.Has(c) || c == 0xFE) return PutConvOut(out, 1, 0);
  if (IsDigit(c) && (!state || *state == 0)) {
    CCDigitRunResult result;
    int used = GatherDigitRun(pc, out, kRun00, &result);
    if (result != DIGIT_RUN_ABORTED) return used;
    if (state) {
      *state = 1;
      return 0;
    }
    return PutConvOut(out, 1, c);
  }
  if (state && *state && (c > 0x7F || c < 0x20)) *state = 0;
  int k = kBracketSet.IndexOf(c);
  if (k >= 0) {
    bool number = BracketInNumber(pc, prev1, k % 2 == 0);
    return PutConvOut(out, 1, number ? kBracketsNumber00[k] : kBracketsText00[k]);
  }
  if (c == 0xE1) {
    k = kAlefSet00.IndexOf(map[next1]);
    if (k >= 0) return PutConvOut(out, 2, kLamAlef00[k]);
  }
  const bool previous = PreviousJoins(kJoin01, prev1, prev2, prev3);
  k = kAlefSet00.IndexOf(map[c]);
  if (k >= 0 && previous) return PutConvOut(out, 1, kAlefsJoined00[k]);
  k = kTailedSet00.IndexOf(c);
  if (k >= 0 && EndsWord00(next1)) return PutConvOut(out, 1, kTailedBody00[k], kTail00[k]);
  if (map[c] == kHeh00 && map[next1] == kAlef00 && !previous && !EndsWord00(next2))
    return PutConvOut(out, 2, kHeh00, kAlef00);
  const bool next = NextJoins(kJoin01, next1, next2, next3);
  k = kFourFormSet00.IndexOf(c);
  if (k >= 0 && (next || previous)) {
    int row = next && previous ? 1 : next ? 0 : 2;
    return PutConvOut(out, 1, kFourFormForms00[3 * row + k]);
  }
  if (c == 0xC9 && previous) return PutConvOut(out, 1, 0xB5);
  k = kYehSet00.IndexOf(c);
  if (k >= 0 && EndsWord00(next1)) return PutConvOut(out, 1, kYehEnd00[previous ? k + 3 : k]);
  k = kTwoFormSet00.IndexOf(c);
  if (k >= 0 && !next) return PutConvOut(out, 1, kTwoFormUnjoined00[k]);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode01(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int* state) {
  const BYTE c = *pc;
  int latin = state ? *state : 0;
  if (kDropped01Set.Has(c)) return PutConvOut(out, 1, 0);
  if (IsDigit(c) && latin == 0) {
    CCDigitRunResult result;
    int used = GatherDigitRun(pc, out, kRun01, &result);
    if (result == DIGIT_RUN_ABORTED) {
      if (state) {
        *state = 1;
        return 0;
      }
      // Without a state the position cannot be seen again: take the digit as it is.
      return PutConvOut(out, 1, c);
    }
    return used;
  }
  if (latin && (c > 0x7F || c < 0x20) && state) *state = 0;
  int k = kBracketSet.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, kBracketsLib[k]);
  if (c == 0xE1 && next1 == 0xC7) return PutConvOut(out, 2, 0xF0);
  if (c == 0xF8) {
    k = kErabSet.IndexOf(next1);
    if (k >= 0) return PutConvOut(out, 2, kShaddaWith[k]);
  }
  const bool previous = PreviousJoins(kJoin01, prev1, prev2, prev3);
  k = kAlefs01Set.IndexOf(c);
  if (k >= 0 && previous) return PutConvOut(out, 1, kAlefsJoined01[k]);
  const bool next = NextJoins(kJoin01, next1, next2, next3);
  k = kFourForm01Set.IndexOf(c);
  if (k >= 0 && (next || previous)) {
    int form = next && previous ? 1 : next ? 2 : 0;
    return PutConvOut(out, 1, kFourFormForms01[3 * k + form]);
  }
  k = kTwoForm01Set.IndexOf(c);
  if (k >= 0 && next) return PutConvOut(out, 1, kTwoFormJoined01[k]);
  return PutConvOut(out, 1, g_abWinToLib[c]);
}

namespace {

// The bytes that ConvertCode01 converts by its map alone, with the byte it
// writes; 0 for the rest, which its other rules may take.
struct PasteDirectMap {
  explicit PasteDirectMap(bool latin) {
    for (int b = 1; b < 256; ++b) {
      const BYTE c = (BYTE)b;
      if (kDropped01Set.Has(c)) continue;
      if (IsDigit(c) && !latin) continue;              // a digit run
      if (latin && (c > 0x7F || c < 0x20)) continue;  // ends the Latin mode
      int k = kBracketSet.IndexOf(c);
      if (k >= 0) {
        out[b] = kBracketsLib[k];
        continue;
      }
      if (c == 0xE1 || c == 0xF8 || kAlefs01Set.Has(c) || kFourForm01Set.Has(c) ||
          kTwoForm01Set.Has(c))
        continue;  // pairs and joining forms
      out[b] = g_abWinToLib[c];
    }
  }
  BYTE out[256] = {};
};

}  // namespace

const BYTE* GetPasteDirectMap(int latinMode) {
  static const PasteDirectMap plain(false), latin(true);
  return latinMode ? latin.out : plain.out;
}

namespace {

// What the paste writes for each byte whose conversion follows from the two
// joining tests alone, in each of their four outcomes, made by running
// ConvertCode01 on them: a beh or a space before the byte (the letter before
// joins it or not), a beh or a space after it (it joins the next or not).
// A byte may write nothing (the dropped ones). Digits start a run, and a
// Shadda takes the diacritic after it: those are the converter's own.
//
// The tests look through up to two diacritics on each side. Each byte has a
// two-bit code for each side (whether it joins, whether it is a diacritic);
// the codes of the three bytes on a side make a six-bit window, and the
// outcome of the test for every window is a table.
struct PasteForms {
  enum : BYTE {
    JOINS_NEXT = 1,   // its code for the test of the letter after it
    JOINABLE = 4,     // its code for the test of the letter before it
    DIACRITIC = 2 | 8,
    OWN_RULE = 16
  };
  PasteForms() {
    for (int b = 0; b < 256; ++b) {
      const BYTE c = (BYTE)b;
      code[b] = (kJoin01.previous.Has(c) ? JOINS_NEXT : 0) | (kJoin01.next.Has(c) ? JOINABLE : 0) |
                (kErabSet.Has(c) ? DIACRITIC : 0);
      if (c == 0 || IsDigit(c) || c == 0xF8) {
        code[b] |= OWN_RULE;
        continue;
      }
      for (int joined = 0; joined < 4; ++joined) {
        const BYTE text[] = {c, (joined & 1) ? (BYTE)0xC8 : (BYTE)' ', 0};
        char out[8] = {};
        int state = 0;
        const int used = ConvertCode01(' ', ' ', (joined & 2) ? 0xC8 : ' ', text, text[1], ' ', ' ',
                                       out, &state);
        if (used != 1 || (out[0] && out[1]) || state) code[b] |= OWN_RULE;
        form[b][joined] = (BYTE)out[0];
      }
    }
    // A window holds the nearest byte's code in its low bits: a letter of
    // the set, or a diacritic and then the same test on the next byte out.
    for (int window = 0; window < 64; ++window) {
      const int nearest = window & 3, middle = (window >> 2) & 3, farthest = window >> 4;
      joins[window] = (nearest & 1) || (nearest == 2 && ((middle & 1) || (middle == 2 && (farthest & 1))));
    }
    // Lam and alef make one byte.
    const BYTE lamAlef[] = {0xE1, 0xC7, 0};
    char out[8] = {};
    int state = 0;
    if (ConvertCode01(' ', ' ', ' ', lamAlef, 0xC7, 0, 0, out, &state) == 2) {
      pairedWith[0xE1] = 0xC7;
      ligature[0xE1] = (BYTE)out[0];
    }
  }
  // A byte's code as the letter before the current one (two bits) and as
  // the letter after it (two bits, shifted by two).
  static unsigned AsBefore(BYTE code) { return code & 3; }
  static unsigned AsAfter(BYTE code) { return (code >> 2) & 3; }

  BYTE code[256];
  BYTE form[256][4] = {};     // [previous-joins * 2 + next-joins]; 0 writes nothing
  BYTE joins[64];             // the outcome of a test for each window
  BYTE pairedWith[256] = {};  // the next byte with which this one makes a ligature
  BYTE ligature[256] = {};
};

}  // namespace

size_t ConvertSpan01(const BYTE* start, const BYTE* p, const BYTE* end, char* out, size_t room,
                     int* latinMode, size_t* written) {
  static const PasteForms forms;
  const BYTE* const code = forms.code;
  const BYTE* const latinDirect = GetPasteDirectMap(1);
  const BYTE* const first = p;
  char* w = out;
  char* const stop = out + room;
  int latin = *latinMode;
  while (p < end && w < stop) {
    if (latin) {
      const BYTE c = *p;
      if (const BYTE mapped = latinDirect[c]) {
        *w++ = (char)mapped;
        ++p;
        continue;
      }
      if (kDropped01Set.Has(c)) {  // dropped before the mode is looked at
        ++p;
        continue;
      }
      // Any other byte ends the Latin mode and is converted as outside it,
      // by the joining rules below (it is no digit).
      if (p - start < 3 || p + 3 > end) break;
      latin = 0;
    }
    // The joining tests read three bytes on each side: the first and last
    // three positions of a text are the converter's.
    if (p - start < 3 || p + 3 > end) break;
    const BYTE c = *p;
    if (code[c] & PasteForms::OWN_RULE) {
      // A number: written reversed, or a Latin word, whose digits the Latin
      // mode keeps in order.
      if (!IsDigit(c) || (size_t)(stop - w) < (size_t)CONV_OUT_SIZE) break;
      CCDigitRunResult result;
      const int used = GatherDigitRun(p, w, kRun01, &result);
      if (result == DIGIT_RUN_ABORTED) {
        latin = 1;
        continue;
      }
      w += std::strlen(w);
      p += used;
      continue;
    }
    if (p[1] == forms.pairedWith[c]) {
      *w++ = (char)forms.ligature[c];
      p += 2;
      continue;
    }
    // The windows of both sides, slid along from byte to byte while nothing
    // takes more than one.
    unsigned before = PasteForms::AsBefore(code[p[-1]]) | PasteForms::AsBefore(code[p[-2]]) << 2 |
                      PasteForms::AsBefore(code[p[-3]]) << 4;
    unsigned after = PasteForms::AsAfter(code[p[1]]) | PasteForms::AsAfter(code[p[2]]) << 2 |
                     PasteForms::AsAfter(code[p[3]]) << 4;
    for (;;) {
      const BYTE here = *p;
      const BYTE form = forms.form[here][forms.joins[before] * 2 + forms.joins[after]];
      *w = (char)form;
      w += form != 0;
      ++p;
      if (p + 3 > end || w >= stop) break;
      before = ((before << 2) | PasteForms::AsBefore(code[here])) & 63;
      after = (after >> 2) | PasteForms::AsAfter(code[p[3]]) << 4;
      if ((code[*p] & PasteForms::OWN_RULE) || p[1] == forms.pairedWith[*p]) break;
    }
  }
  *latinMode = latin;
  *written = (size_t)(w - out);
  return (size_t)(p - first);
}

int ConvertCode02(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out) {
  const BYTE c = *pc;
  if (c == 0xFE) return PutConvOut(out, 1, 0);
  if (c == 0xE1) {
    int k = kAlefs02Set.IndexOf(next1);
    if (k >= 0) return PutConvOut(out, 2, kLamAlef02[2 * k + (kJoin02.previous.Has(prev1) ? 1 : 0)]);
  }
  const bool previous = PreviousJoins(kJoin02, prev1, prev2, prev3);
  const bool next = NextJoins(kJoin02, next1, next2, next3);
  if (kFourForm02Set.Has(c) && (next || previous)) {
    BYTE form = next && previous ? g_abWinToScreenMedial[c]
                : next           ? g_abWinToScreenInitial[c]
                                 : g_abWinToScreenFinal[c];
    return PutConvOut(out, 1, form ? form : g_abWinToScreen[c]);
  }
  // A letter that joins only backwards shows its final glyph when the letter
  // before it joins it.
  int k = kRightJoining02Set.IndexOf(c);
  if (k >= 0 && previous) return PutConvOut(out, 1, kRightJoiningFinal02[k]);
  return PutConvOut(out, 1, g_abWinToScreen[c]);
}
