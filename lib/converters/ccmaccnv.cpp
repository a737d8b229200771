#include "lib/converters/ccmaccnv.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccdigrun.h"
#include "lib/converters/ccltnrun.h"
#include "lib/converters/ccmaps.h"

namespace {

// Diacritics and marks that the joining tests look through.
constexpr BYTE kErab[] = {0x94, 0x95, 0x96, 0x97, 0x99, 0x9D, 0x9F, 0xEB, 0xEC, 0xED,
                          0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF8, 0xF9, 0xFA, 0xFE, 0xFF, 0};
constexpr CCByteSet kErabSet(kErab);

// Letters that the letter before may join.
constexpr BYTE kNextJoinable[] = {
    0x87, 0x88, 0x89, 0x8A, 0x8B, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC,
    0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDF, 0xE0,
    0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xFC, 0};
constexpr CCByteSet kNextJoinableSet(kNextJoinable);

// Places of Alef with Madda, Gaf, Peh, Tcheh and Jeh in the older layout.
constexpr BYTE kOlderLayout[] = {0xC2, 0xF8, 0xF3, 0xF5, 0xFE, 0};
constexpr CCByteSet kOlderLayoutSet(kOlderLayout);
// The older layout's letters that join in both directions: Peh, Tcheh and
// Gaf. Jeh (FE) joins only the letter before it, as at its place 8B of the
// newer layout, so it lets no letter after it join.
constexpr BYTE kOlderJoins[] = {0xF3, 0xF5, 0xF8, 0};
constexpr CCByteSet kOlderJoinsSet(kOlderJoins);

// A mark that the joining tests look through. Gaf (F8) and Jeh (FE) of the
// older layout sit where the newer one has marks; there they are letters.
bool IsMark(BYTE c, bool older) { return kErabSet.Has(c) && !(older && (c == 0xF8 || c == 0xFE)); }

// Symbol bytes that stand for a word outside Latin text: X Y Z ~ } | { [ 8F.
constexpr BYTE kSymbols[] = {0x58, 0x59, 0x5A, 0x7E, 0x7D, 0x7C, 0x7B, 0x5B, 0x8F, 0};
constexpr CCByteSet kSymbolSet(kSymbols);

const BYTE kTab = 0x09;
const BYTE kAlef = 0xC7;
const BYTE kLam = 0xE4;
const BYTE kHeh = 0xE7;
const BYTE kWaw = 0xE8;
const BYTE kYeh = 0xEA;
const BYTE kMaddaSign = 0xDE;
const BYTE kOlderHamzaMark = 0xEC;
const BYTE kHehMark = 0xC0;
const BYTE kAllah = 0xFC;
const BYTE kEllipsis = 0x93;
const BYTE kShadda = 0xF1;

bool EndsSymbolLook(BYTE c) { return c < 0x20 || c > 0x7F; }
bool IsLatinTextByte(BYTE c) { return c >= 0x30 && c <= 0x7E; }

// Whether a symbol byte stands in Latin text: a byte from 30 to 7E within
// nine bytes after it or, failing that, nine before it, each look ending at
// a control or a byte of the upper half. The look back never passes the
// start of the text; a member called on its own sees only the bytes it is
// given.
bool SymbolInLatinText(const BYTE* pc, BYTE prev1, BYTE prev2, BYTE prev3) {
  for (int i = 1; i <= 9 && !EndsSymbolLook(pc[i]); ++i)
    if (IsLatinTextByte(pc[i])) return true;
  if (g_pConvTextStart && g_pConvTextStart <= pc) {
    const ptrdiff_t before = pc - g_pConvTextStart;
    for (ptrdiff_t i = 1; i <= 9 && i <= before; ++i) {
      if (EndsSymbolLook(pc[-i])) break;
      if (IsLatinTextByte(pc[-i])) return true;
    }
    return false;
  }
  for (BYTE b : {prev1, prev2, prev3}) {
    if (EndsSymbolLook(b)) break;
    if (IsLatinTextByte(b)) return true;
  }
  return false;
}

int WriteWord(char* out, const BYTE* word) {
  size_t n = strnlen((const char*)word, 34);
  WriteConvOut(out, word, (int)n);
  return 1;
}

// ---- type 3 ----

constexpr BYTE kJoinsNext03[] = {0x87, 0x88, 0x89, 0x8A, 0xC6, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD,
                                 0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDF,
                                 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE9, 0xEA, 0};
constexpr CCByteSet kJoinsNext03Set(kJoinsNext03);

// The L forms of the older layout's letters, unjoined and joined, for each
// place of kOlderLayout.
constexpr BYTE kOlderLayoutLib[] = {0x80, 0x81, 0xED, 0xEE, 0x8F, 0x90, 0x98, 0x99, 0xA2, 0xA2};

constexpr BYTE kHamzaMarks03[] = {0x9D, 0xF8, 0xF9, 0xFA, 0};
constexpr CCByteSet kHamzaMarks03Set(kHamzaMarks03);

// Lam-Alef with Madda, with Hamza above and with Hamza below: the lam in its
// joining form, then the alef through the map.
constexpr BYTE kLamAlefs03[] = {0xF4, 0xF5, 0xF7, 0};
constexpr CCByteSet kLamAlefs03Set(kLamAlefs03);
const BYTE kLamJoinedLib = 0xF1;

constexpr BYTE kAlefs03[] = {0xC2, 0xC3, 0xC5, 0xC7, 0};
constexpr CCByteSet kAlefs03Set(kAlefs03);
constexpr BYTE kAlefsJoined03[] = {0x83, 0x86, 0x88, 0x83};

constexpr BYTE kFourForm03[] = {0xC6, 0xD9, 0xDA, 0xE9, 0xEA, 0};
constexpr CCByteSet kFourForm03Set(kFourForm03);
constexpr BYTE kFourFormForms03[] = {0x8B, 0x8C, 0x8C, 0xAE, 0xE2, 0xAF, 0xE4, 0xE6,
                                     0xE5, 0xFC, 0xFE, 0xFE, 0xFD, 0xFE, 0xFE};

constexpr BYTE kTwoForm03[] = {0x87, 0x88, 0x89, 0x8A, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xD3,
                               0xD4, 0xD5, 0xD6, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0};
constexpr CCByteSet kTwoForm03Set(kTwoForm03);
constexpr BYTE kTwoFormJoined03[] = {0x90, 0xEE, 0x99, 0xE8, 0x8E, 0x92, 0x95, 0x97, 0x9B, 0x9D, 0xA4,
                                     0xA6, 0xA8, 0xAA, 0xE8, 0xEA, 0xEC, 0xF1, 0xF3, 0xF5, 0xF8};

bool Dropped03(BYTE c) { return c == kTab || c == 0xDF || c == 0xE0 || c == 0x81 || c == 0x83; }

bool NextJoins03(BYTE next1, BYTE next2, BYTE next3, bool older) {
  auto joinable = [older](BYTE c) {
    return kNextJoinableSet.Has(c) || (older && kOlderLayoutSet.Has(c) && c != 0xC2);
  };
  if (joinable(next1)) return true;
  if (!IsMark(next1, older)) return false;
  if (joinable(next2)) return true;
  return IsMark(next2, older) && joinable(next3);
}

bool PreviousJoins03(BYTE prev1, BYTE prev2, BYTE prev3, bool older) {
  auto joins = [older](BYTE c) { return kJoinsNext03Set.Has(c) || (older && kOlderJoinsSet.Has(c)); };
  if (joins(prev1)) return true;
  if (!IsMark(prev1, older)) return false;
  if (joins(prev2)) return true;
  return IsMark(prev2, older) && joins(prev3);
}

BYTE MapToLib(BYTE c) { return c < 0x82 ? c : g_abMacToLib[c]; }

// ---- type 4 ----

constexpr BYTE kOlderLayoutT4[] = {0x8D, 0xEF, 0x94, 0x9C, 0xA6};
constexpr BYTE kHamzaMarksT4[] = {0xD5, 0xC3, 0xC6};
constexpr BYTE kHamzaCarriers04[] = {0xC3, 0xC5, 0xC4, 0};  // alef or waw with a hamza
constexpr CCByteSet kHamzaCarriers04Set(kHamzaCarriers04);
constexpr BYTE kAlefs04[] = {0xC3, 0xC5, 0xC7, 0};
constexpr CCByteSet kAlefs04Set(kAlefs04);
constexpr BYTE kHamzaAlefs04[] = {0xC3, 0xC5, 0};
constexpr CCByteSet kHamzaAlefs04Set(kHamzaAlefs04);
constexpr BYTE kLamAlefs04[] = {0xF5, 0xF6, 0xF7, 0};
constexpr CCByteSet kLamAlefs04Set(kLamAlefs04);
// Guillemets and the like, which T4 writes as a doubled sign.
constexpr BYTE kDoubled04[] = {0x8C, 0x98, 0xFB, 0xFD, 0};
constexpr CCByteSet kDoubled04Set(kDoubled04);

const BYTE kLamAlefT4 = 0xF2;
const BYTE kLamAlefMaddaT4 = 0xB4;
const BYTE kFinalYehT4 = 0xB0;
const BYTE kAlefMaddaT4 = 0x8D;
const BYTE kHamzaMarkT4 = 0xD5;
const BYTE kShaddaT4 = 0xBE;
const BYTE kFathaT4 = 0xB2;
const BYTE kKasraT4 = 0xCB;



// The run of type 4: from a Latin letter, digit or bracket up to a line end
// or a byte of the upper half. One with a Latin letter or bracket (or one
// that an earlier chunk began) is written between the Latin marks; one of
// digits and signs alone through the map, its digits as T4's digits.
int LatinRun04(const BYTE* pc, char* out) {
  // The Macintosh-to-T4 map with the ASCII digits in the places of the
  // Arabic-Indic ones (B0-B9), which T4 writes as its own digits.
  static const std::array<BYTE, 256> runMap = [] {
    std::array<BYTE, 256> map;
    for (int i = 0; i < 256; ++i) map[i] = g_abMacToT4[i];
    for (int d = 0; d < 10; ++d) map['0' + d] = g_abMacToT4[0xB0 + d];
    return map;
  }();
  return GatherLatinRun(pc, out, runMap.data(), " (");
}

}  // namespace

int ConvertCode03(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2,
                  BYTE next3, char* out, int option) {
  const BYTE c = *pc;
  const bool older = option == 0;
  if (Dropped03(c)) return PutConvOut(out, 1, 0);
  const bool previous = PreviousJoins03(prev1, prev2, prev3, older);
  const bool next = NextJoins03(next1, next2, next3, older);
  if (older) {
    if (c == kOlderHamzaMark) return PutConvOut(out, 1, 0);
    if (c == kHeh && next1 == kOlderHamzaMark) return PutConvOut(out, 2, 0xF7);
    if (c == kWaw && next1 == kOlderHamzaMark) return PutConvOut(out, 2, 0x89);
    int k = kOlderLayoutSet.IndexOf(c);
    if (k == 0) return PutConvOut(out, 1, kOlderLayoutLib[previous ? 1 : 0]);
    if (k > 0) return PutConvOut(out, 1, kOlderLayoutLib[2 * k + (next ? 1 : 0)]);
  }
  int k = kSymbolSet.IndexOf(c);
  if (k >= 0 && !SymbolInLatinText(pc, prev1, prev2, prev3))
    return WriteWord(out, g_aachMacSymbolLib[k]);
  if (c == '\r' && next1 != '\n') return PutConvOut(out, 1, '\r', '\n');
  if (!older && c == kAlef) {
    const bool tab = next1 == kTab;
    k = kHamzaMarks03Set.IndexOf(tab ? next2 : next1);
    if (k >= 0) {
      const BYTE mark = tab ? next2 : next1;
      const BYTE alef = (BYTE)((k == 2 ? 0x87 : 0x85) + (previous ? 1 : 0));
      return PutConvOut(out, tab ? 3 : 2, alef, MapToLib(mark));
    }
  }
  if (c == kAlef && next1 == kMaddaSign) return PutConvOut(out, 2, previous ? 0x81 : 0x80);
  if (c == kLam && next1 == kAlef) return PutConvOut(out, 2, 0xF0);
  if (c == kHeh && next1 == kHehMark) return PutConvOut(out, 2, 0xF7);
  if (c == kAllah) return WriteWord(out, g_abMacAllahLib);
  if (c == kEllipsis) return PutConvOut(out, 1, '.', '.', '.');
  if (c == 0xF6) return PutConvOut(out, 1, 0xF0, 0x17);
  // The lam of L, not M's lam byte E4, starts these ligatures.
  if (kLamAlefs03Set.Has(c)) return PutConvOut(out, 1, kLamJoinedLib, MapToLib(c));
  k = kAlefs03Set.IndexOf(c);
  if (k >= 0 && previous) return PutConvOut(out, 1, kAlefsJoined03[k]);
  k = kFourForm03Set.IndexOf(c);
  if (k >= 0 && (next || previous)) {
    const int form = next && previous ? 1 : next ? 2 : 0;
    return PutConvOut(out, 1, kFourFormForms03[3 * k + form]);
  }
  k = kTwoForm03Set.IndexOf(c);
  if (k >= 0 && next) return PutConvOut(out, 1, kTwoFormJoined03[k]);
  return PutConvOut(out, 1, MapToLib(c));
}

int ConvertCode04(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out, int option) {
  const BYTE c = *pc;
  const BYTE* map = g_abMacToT4;
  if (c == kTab) return PutConvOut(out, 1, 0);
  int k = kSymbolSet.IndexOf(c);
  if (k >= 0 && !SymbolInLatinText(pc, prev1, ' ', ' ')) return WriteWord(out, g_aachMacSymbolT4[k]);
  if (StartsLatinRun(c)) return LatinRun04(pc, out);
  if (option == 0) {
    if (c == kOlderHamzaMark) return PutConvOut(out, 1, kHamzaMarkT4);
    k = kOlderLayoutSet.IndexOf(c);
    if (k >= 0) return PutConvOut(out, 1, kOlderLayoutT4[k]);
  }
  if (c == '\r' && next1 != '\n') return PutConvOut(out, 1, '\r', '\n');
  if (c == kAllah) {
    return PutConvOut(out, 1, g_abMacAllahT4[0], g_abMacAllahT4[0], g_abMacAllahT4[1],
                      g_abMacAllahT4[2]);
  }
  if (c == kEllipsis) return PutConvOut(out, 1, '.', '.', '.');
  if (c == 0x99 || c == 0xFF) return PutConvOut(out, 1, kShaddaT4, map[c]);
  if (c == 0x9D) return PutConvOut(out, 1, map[c], kFathaT4);
  if (c == 0xF9) return PutConvOut(out, 1, map[c], kKasraT4);
  if (c == 0x97 && next1 == kShadda) return PutConvOut(out, 2, map[kShadda], map[c]);
  const bool older = option == 0;
  auto joinable = [older](BYTE b) {
    return kNextJoinableSet.Has(b) || (older && kOlderLayoutSet.Has(b) && b != 0xC2);
  };
  if (c == kYeh && !joinable(next1) &&
      (!IsMark(next1, older) || (!joinable(next2) && !IsMark(next2, older))))
    return PutConvOut(out, 1, kFinalYehT4);
  if (c == kLam) {
    if (next1 == kMaddaSign && kAlefs04Set.Has(next2)) return PutConvOut(out, 3, kLamAlefMaddaT4);
    if (IsMark(next1, older) && kAlefs04Set.Has(next2))
      return PutConvOut(out, 3, kLamAlefT4, map[next1]);
    k = kHamzaAlefs04Set.IndexOf(next1);
    if (k >= 0) return PutConvOut(out, 2, kLamAlefT4, kHamzaMarksT4[k]);
    if (next1 == kAlef) {
      if (next2 == kMaddaSign) return PutConvOut(out, 3, kLamAlefMaddaT4);
      return PutConvOut(out, 2, kLamAlefT4);
    }
  }
  if (kLamAlefs04Set.Has(c)) return PutConvOut(out, 1, kLamAlefT4, map[c]);
  if (kDoubled04Set.Has(c)) return PutConvOut(out, 1, map[c], map[c]);
  k = kHamzaCarriers04Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kHamzaMarksT4[k]);
  if (c == kAlef && next1 == kMaddaSign) return PutConvOut(out, 2, kAlefMaddaT4);
  return PutConvOut(out, 1, map[c]);
}
