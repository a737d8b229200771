#include "lib/converters/ccruncnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccdigrun.h"
#include "lib/converters/ccltnrun.h"
#include "lib/converters/ccrunmap.h"

namespace {

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
bool IsLatinOrDigit(BYTE c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool EndsContextSearch(BYTE c) { return c == 0 || c == '\r' || c == '\n' || c >= 0x7F; }

// Type 10: a digit run that holds a Latin letter belongs to a Latin token.
constexpr CCDigitRunRule kRun10 = {false, false, true};

constexpr BYTE kErab10[] = {0x01, 0x05, 0x06, 0x0B, 0x0C, 0x0E, 0x13, 0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D, 0};
constexpr CCByteSet kErab10Set(kErab10);
constexpr BYTE kBrackets10[] = {0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D, 0};
constexpr CCByteSet kBrackets10Set(kBrackets10);
constexpr BYTE kBracketsPersian10[] = {0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D};
constexpr BYTE kBracketsLatin10[] = {0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B};
// Shadda pairs: the Shadda, then the vowel.
constexpr BYTE kShaddaPair10[] = {0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D, 0};
constexpr CCByteSet kShaddaPair10Set(kShaddaPair10);
constexpr BYTE kShaddaVowel10[] = {0xF3, 0xF6, 0xF5, 0xF0, 0xF2, 0xF1};
// Lam-Alef codes written as Lam and their Alef (and, for three, a vowel).
constexpr BYTE kLamAlef10[] = {0xEB, 0xEC, 0};
constexpr CCByteSet kLamAlef10Set(kLamAlef10);
constexpr BYTE kAlefOf10[] = {0xC1, 0xC2};
constexpr BYTE kLamHamzaAlef10[] = {0xED, 0xEE, 0xEF, 0};
constexpr CCByteSet kLamHamzaAlef10Set(kLamHamzaAlef10);
constexpr BYTE kHamzaAlefOf10[] = {0xC4, 0xC6, 0xC4};
const BYTE kRightToLeftMark = 0xFE;

bool IsTail(BYTE c) { return c == 0xD2 || c == 0xD3; }

// Whether a bracket stands by Latin text: the first letter or digit before
// a byte that ends the search, after it for a closing bracket, before it for
// an opening one (never before the text's start; without a known start the
// backward search finds nothing).
bool HasLatinContext(const BYTE* pc, bool forward) {
  if (forward) {
    for (const BYTE* p = pc + 1; !EndsContextSearch(*p); ++p)
      if (IsLatinOrDigit(*p)) return true;
    return false;
  }
  if (!g_pConvTextStart || g_pConvTextStart > pc) return false;
  for (const BYTE* p = pc; p > g_pConvTextStart;) {
    --p;
    if (EndsContextSearch(*p)) return false;
    if (IsLatinOrDigit(*p)) return true;
  }
  return false;
}

// Type 11.
constexpr BYTE kJoined11[] = {0x7B, 0x8B, 0x8C, 0x91, 0x92, 0x97, 0x99, 0x9B, 0x9D, 0xAE, 0xAF, 0xDE,
                              0xDF, 0xE4, 0xEA, 0xF1, 0xF3, 0xF5, 0xF6, 0xFA, 0xFB, 0xFC, 0xFE, 0};
constexpr CCByteSet kJoined11Set(kJoined11);
const BYTE kConnector11 = 0xBF;
constexpr BYTE kHamzaAlef11[] = {0x85, 0x86, 0x87, 0x88, 0};
constexpr CCByteSet kHamzaAlef11Set(kHamzaAlef11);
constexpr BYTE kLamAlef11[] = {0xED, 0xEE, 0xEF, 0};
constexpr CCByteSet kLamAlef11Set(kLamAlef11);
constexpr BYTE kLamAlefMark11[] = {0xC8, 0xCB, 0xC9};
constexpr BYTE kYehHamza11[] = {0x8A, 0x8B, 0x8C, 0};
constexpr CCByteSet kYehHamza11Set(kYehHamza11);
const BYTE kHamza11 = 0xC6;
const BYTE kParagraphEnd = 0xB1;

}  // namespace

int ConvertCode10(const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state) {
  const BYTE* map = g_abRunMap10;
  const BYTE c = *pc;
  if (IsDigit(c) && (!state || *state == 0)) {
    CCDigitRunResult result;
    const int used = GatherDigitRun(pc, out, kRun10, &result);
    if (result != DIGIT_RUN_ABORTED) return used;
    // Part of a Latin token: see the position again in the Latin mode. With
    // no state to change, returning 0 would never end; the byte is mapped.
    if (state) {
      *state = 1;
      return 0;
    }
  }
  if (state && *state == 1 && (c > 0x7F || c < 0x20)) *state = 0;
  int k = kBrackets10Set.IndexOf(c);
  if (k >= 0) {
    const bool latin = HasLatinContext(pc, k % 2 == 1);
    return PutConvOut(out, 1, latin ? kBracketsLatin10[k] : kBracketsPersian10[k]);
  }
  if (IsTail(c)) {
    // A tail before a letter becomes the mark that keeps the letter apart.
    if (next1 > 0x7B && !kErab10Set.Has(next1)) return PutConvOut(out, 1, kRightToLeftMark);
    if (kErab10Set.Has(next1) && next2 > 0x7B)
      return PutConvOut(out, 2, map[next1], kRightToLeftMark);
    return PutConvOut(out, 1, 0);
  }
  k = kShaddaPair10Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kShaddaVowel10[k]);
  k = kLamAlef10Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kAlefOf10[k]);
  k = kLamHamzaAlef10Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kHamzaAlefOf10[k], kShaddaVowel10[k]);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode11(const BYTE* pc, BYTE next1, char* out) {
  (void)next1;  // the run reads ahead itself, up to the text's NUL
  const BYTE* map = g_abRunMap11;
  const BYTE c = *pc;
  if (StartsLatinRun(c)) return GatherLatinRun(pc, out, map, " (");
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  if (IsTail(c)) return PutConvOut(out, 1, kConnector11);
  if (kJoined11Set.Has(c)) return PutConvOut(out, 1, map[c], kConnector11);
  int k = kHamzaAlef11Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], k < 2 ? 0xD5 : 0xC3);
  k = kLamAlef11Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kHamza11, kLamAlefMark11[k]);
  if (kYehHamza11Set.Has(c)) return PutConvOut(out, 1, map[c], kHamza11);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode72(const BYTE* pc, BYTE next1, char* out, int* state) {
  const BYTE* map = g_abRunMap72;
  const BYTE c = *pc;
  if (IsDigit(c) && (!state || *state == 0)) {
    CCDigitRunResult result;
    const int used = GatherDigitRun(pc, out, kRun10, &result);
    if (result != DIGIT_RUN_ABORTED) return used;
    if (state) {  // see the position again in the Latin mode
      *state = 1;
      return 0;
    }
  }
  if (state && *state == 1 && (c > 0x7F || c < 0x20)) *state = 0;
  const int k = kBrackets10Set.IndexOf(c);
  if (k >= 0) {
    const bool latin = HasLatinContext(pc, k % 2 == 1);
    return PutConvOut(out, 1, latin ? kBracketsLatin10[k] : kBracketsPersian10[k]);
  }
  if (c == 0x90 || c == 0xA0) return PutConvOut(out, 1, next1 > 0x88 ? kRightToLeftMark : 0);
  if (c == 0xF0) return PutConvOut(out, 1, map[c], 0xC2);
  if (c == 0x8A) return PutConvOut(out, 1, map[c], 0xF0);
  return PutConvOut(out, 1, map[c]);
}

bool BracketHasLatinContext(const BYTE* pc, bool forward) { return HasLatinContext(pc, forward); }
