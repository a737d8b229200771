#include "lib/converters/ccexpcnv.h"

#include <array>
#include <cstring>

#include "lib/converters/ccbytset.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccdigrun.h"
#include "lib/converters/ccmaps.h"
#include "lib/converters/ccwincnv.h"

namespace {

bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
bool IsLatinOrDigit(BYTE c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letter forms that do not join the letter after them: a mark after one keeps
// a following letter from being joined to it on paste.
constexpr BYTE kUnjoinedForms[] = {0x8A, 0x8B, 0x8D, 0x8F, 0x91, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0xA3,
                               0xA5, 0xA7, 0xA9, 0xAD, 0xAE, 0xE3, 0xE4, 0xE7, 0xE9, 0xEB, 0xED,
                               0xEF, 0xF2, 0xF4, 0xF6, 0xF7, 0xFA, 0xFB, 0xFC, 0xFD, 0};
constexpr CCByteSet kUnjoinedSet(kUnjoinedForms);
constexpr BYTE kDiacritics[] = {0x01, 0x02, 0x03, 0x06, 0x07, 0x0B, 0x0C, 0x0E,
                            0x0F, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0};
constexpr CCByteSet kDiacriticSet(kDiacritics);
// Space, punctuation and signs: no mark is needed before them.
constexpr BYTE kSeparators[] = {0x19, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x28, 0x29, 0x2A,
                            0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0};
constexpr CCByteSet kSeparatorSet(kSeparators);
// L's diacritics that stand for Shadda with a vowel or Tanvin, and that vowel.
constexpr BYTE kShaddaWith[] = {0x0C, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0};
constexpr CCByteSet kShaddaWithSet(kShaddaWith);
constexpr BYTE kShaddaVowel[] = {0xF3, 0xF6, 0xF5, 0xF3, 0xF0, 0xF2, 0xF1};
constexpr BYTE kPlainVowels[] = {0x01, 0x02, 0x03, 0x06, 0x07, 0x0B, 0};
constexpr CCByteSet kPlainVowelSet(kPlainVowels);

const BYTE kShadda = 0xF8;
// The mark of the editor's exports, which their readers drop.
const BYTE kRightToLeftMark = 0xFE;
// The clipboard's mark: the zero-width non-joiner, which every Unicode
// program reads as a break in the joining (a right-to-left mark is
// transparent to it, and the word would be drawn joined, as another word).
const BYTE kNonJoiner = 0x9D;
const BYTE kLamAlef = 0xF0;
const BYTE kParagraphEnd = 0xB1;

// In these rules the end of the text counts as a member of every set.
bool InOrEnd(const CCByteSet& set, BYTE c) { return c == 0 || set.Has(c); }

// Whether a letter form that does not join on needs the clipboard's mark
// before the byte c: only when the paste would join c to it otherwise. A
// sign, a digit, a Latin letter or the end of the text ends the join by
// itself, and a mark there would come back on the next paste and copy as a
// character the text never had. The lam-alef is written lam first.
bool JoinsOnPasteAfterLetter(BYTE c) {
  if (c == 0) return false;
  return IsJoinedOnPaste(c == kLamAlef ? BYTE(0xE1) : g_abLibToWin[c]);
}

// The diacritic after a letter, written where the letter's rule takes it
// along: a Shadda pair as Shadda and its vowel.
BYTE ShaddaVowelOf(BYTE c) {
  int k = kShaddaWithSet.IndexOf(c);
  return k >= 0 ? kShaddaVowel[k] : 0;
}

// The paste (type 1) reads what the copy writes. So that a number survives
// both ways, the copy gathers the runs that the paste gathers (digits and
// what stands between them, up to a space), judging each byte by the byte it
// writes for it: the paste's run stops at every byte from 7F up.
bool WrittenAboveAscii38(BYTE c) { return g_abLibToWin[c] >= 0x7F; }
constexpr CCDigitRunRule kRun38 = {false, true, true, WrittenAboveAscii38};
// Likewise the paste's Latin mode ends at a byte below 20 or above 7F.
bool EndsLatinMode38(BYTE c) {
  const BYTE written = g_abLibToWin[c];
  return written > 0x7F || written < 0x20;
}

// Type 54's map: type 38's, but the Shadda pairs write the Shadda (their
// vowel comes from kShaddaVowel), the guillemets and a few signs differ, and
// nothing is removed through the map.
std::array<BYTE, 256> MakeMap54() {
  std::array<BYTE, 256> map;
  for (int b = 0; b < 256; ++b) map[(size_t)b] = g_abLibToWin[b];
  map[0x04] = 0x04;
  map[0x05] = 0x05;
  map[0xFF] = 0xFF;
  for (BYTE b : {0x0C, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16}) map[b] = kShadda;
  map[0x1E] = 0xBB;
  map[0x1F] = 0xAB;
  map[0x27] = 0x92;
  map[0x2A] = 0xD7;
  map[0x3C] = 0x8B;
  map[0x3E] = 0x9B;
  return map;
}
const std::array<BYTE, 256>& Map54() {
  static const std::array<BYTE, 256> map = MakeMap54();
  return map;
}

// Type 53's map: type 54's, with 18 unchanged and the letters in Z.
std::array<BYTE, 256> MakeMap53() {
  std::array<BYTE, 256> map = MakeMap54();
  map[0x18] = 0x18;
  for (int b = 0; b < 256; ++b)
    if (g_abLibToZ[b]) map[(size_t)b] = g_abLibToZ[b];
  return map;
}
const std::array<BYTE, 256>& Map53() {
  static const std::array<BYTE, 256> map = MakeMap53();
  return map;
}

// Brackets of type 54: written as they face in Latin context or in Persian.
constexpr BYTE kBrackets54[] = {0x1F, 0x1E, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D, 0};
constexpr CCByteSet kBracketSet54(kBrackets54);
constexpr BYTE kBracketsPersian54[] = {0xAB, 0xBB, 0x28, 0x29, 0x3C, 0x3E, 0x5B, 0x5D, 0x7B, 0x7D};
constexpr BYTE kBracketsLatin54[] = {0xBB, 0xAB, 0x29, 0x28, 0x3E, 0x3C, 0x5D, 0x5B, 0x7D, 0x7B};

bool EndsContextSearch(BYTE c) { return c == 0 || c == '\r' || c == '\n' || c >= 0x7F; }

// Latin context of a bracket: the first letter or digit met before a byte
// that ends the search, forward for a closing bracket, backward for an
// opening one. The backward search never reads before the text.
bool HasLatinContext(BYTE prev1, const BYTE* pc, bool forward) {
  if (forward) {
    for (const BYTE* p = pc + 1; !EndsContextSearch(*p); ++p)
      if (IsLatinOrDigit(*p)) return true;
    return false;
  }
  if (!g_pConvTextStart || g_pConvTextStart > pc) {
    // Called on its own: only the byte before is known.
    return !EndsContextSearch(prev1) && IsLatinOrDigit(prev1);
  }
  for (const BYTE* p = pc; p > g_pConvTextStart;) {
    --p;
    if (EndsContextSearch(*p)) return false;
    if (IsLatinOrDigit(*p)) return true;
  }
  return false;
}

}  // namespace

int ConvertCode38(const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state) {
  const BYTE c = *pc;
  const BYTE* map = g_abLibToWin;
  if (map[c] == 0xFF) return PutConvOut(out, 1, 0);
  if (IsDigit(c) && (!state || *state == 0)) {
    CCDigitRunResult result;
    int used = GatherDigitRun(pc, out, kRun38, &result);
    if (result != DIGIT_RUN_ABORTED) return used;
    // A Latin letter in the run: a Latin word, whose digits keep their order.
    if (state) {
      *state = 1;
      return 0;
    }
    return PutConvOut(out, 1, c);
  }
  if (state && *state && EndsLatinMode38(c)) *state = 0;
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  if (kShaddaWithSet.Has(c)) return PutConvOut(out, 1, kShadda, map[c]);
  if (kUnjoinedSet.Has(c) && JoinsOnPasteAfterLetter(kDiacriticSet.Has(next1) ? next2 : next1)) {
    if (next1 && kDiacriticSet.Has(next1)) {
      // A Shadda pair keeps its Shadda here too.
      if (BYTE vowel = ShaddaVowelOf(next1))
        return PutConvOut(out, 2, map[c], kShadda, vowel, kNonJoiner);
      return PutConvOut(out, 2, map[c], map[next1], kNonJoiner);
    }
    return PutConvOut(out, 1, map[c], kNonJoiner);
  }
  if (c == kLamAlef) return PutConvOut(out, 1, 0xE1, map[kLamAlef]);
  return PutConvOut(out, 1, map[c]);
}

namespace {

// The bytes that ConvertCode38 converts by its map alone, with the byte it
// writes; 0 for the rest, which its other rules may take.
struct CopyDirectMap {
  explicit CopyDirectMap(bool latin) {
    const BYTE* map = g_abLibToWin;
    for (int b = 1; b < 256; ++b) {
      const BYTE c = (BYTE)b;
      if (map[c] == 0xFF) continue;                      // removed
      if (IsDigit(c) && !latin) continue;                // a digit run
      if (latin && EndsLatinMode38(c)) continue;
      if (c == kParagraphEnd || c == kLamAlef || kShaddaWithSet.Has(c) || kUnjoinedSet.Has(c))
        continue;  // more than one byte, or a mark that depends on the next letter
      out[b] = map[c];
    }
  }
  BYTE out[256] = {};
};

}  // namespace

const BYTE* GetCopyDirectMap(int latinMode) {
  static const CopyDirectMap plain(false), latin(true);
  return latinMode ? latin.out : plain.out;
}

namespace {

// What the copy writes outside Latin text for each byte that needs no more
// than the next byte: one or two bytes, the second always (the paragraph
// end, the lam-alef, a Shadda pair) or, after a letter form that does not
// join the next letter, only when the next byte is a letter that the paste
// would join to it. A diacritic after such a form, taken along with it, and the
// bytes of runs and removals are the converter's own.
struct CopyForms {
  enum : BYTE { ONE_BYTE, TWO_BYTES, MARKED, OWN_RULE };
  CopyForms() {
    const BYTE* map = g_abLibToWin;
    for (int b = 0; b < 256; ++b) {
      const BYTE c = (BYTE)b;
      first[b] = map[c];
      marked[b] = JoinsOnPasteAfterLetter(c);
      diacritic[b] = kDiacriticSet.Has(c);
      if (c == 0 || map[c] == 0xFF || IsDigit(c)) {
        kind[b] = OWN_RULE;
      } else if (c == kParagraphEnd) {
        kind[b] = TWO_BYTES, first[b] = '\r', second[b] = '\n';
      } else if (kShaddaWithSet.Has(c)) {
        kind[b] = TWO_BYTES, first[b] = kShadda, second[b] = map[c];
      } else if (kUnjoinedSet.Has(c)) {
        kind[b] = MARKED, second[b] = kNonJoiner;
      } else if (c == kLamAlef) {
        kind[b] = TWO_BYTES, first[b] = 0xE1, second[b] = map[kLamAlef];
      } else if (!map[c]) {
        kind[b] = OWN_RULE;  // writes nothing
      }
    }
  }
  BYTE kind[256] = {};
  BYTE first[256];
  BYTE second[256] = {};
  bool marked[256];     // a mark before it: a letter the paste would join
  bool diacritic[256];
};

}  // namespace

size_t ConvertSpan38(const BYTE*, const BYTE* p, const BYTE* end, char* out, size_t room,
                     int* latinMode, size_t* written) {
  static const CopyForms forms;
  const BYTE* const latinDirect = GetCopyDirectMap(1);
  const BYTE* const first = p;
  char* w = out;
  char* const stop = out + room;
  int latin = *latinMode;
  while (p < end && w + 2 <= stop) {
    const BYTE c = *p;
    if (latin) {
      if (const BYTE mapped = latinDirect[c]) {
        *w++ = (char)mapped;
        ++p;
        continue;
      }
      if (g_abLibToWin[c] == 0xFF) {  // removed before the mode is looked at
        ++p;
        continue;
      }
      if (!EndsLatinMode38(c)) break;
      latin = 0;  // and the byte is converted as outside Latin text (it is no digit)
    }
    const BYTE kind = forms.kind[c], next = p[1];
    if (kind == CopyForms::OWN_RULE) {
      // A number: written reversed, or a Latin word, whose digits the Latin
      // mode keeps in order.
      if (!IsDigit(c) || (size_t)(stop - w) < (size_t)CONV_OUT_SIZE) break;
      CCDigitRunResult result;
      const int used = GatherDigitRun(p, w, kRun38, &result);
      if (result == DIGIT_RUN_ABORTED) {
        latin = 1;
        continue;
      }
      w += std::strlen(w);
      p += used;
      continue;
    }
    if (kind == CopyForms::MARKED && forms.diacritic[next]) break;
    w[0] = (char)forms.first[c];
    w[1] = (char)forms.second[c];
    w += 1 + (kind == CopyForms::TWO_BYTES || (kind == CopyForms::MARKED && forms.marked[next]));
    ++p;
  }
  *latinMode = latin;
  *written = (size_t)(w - out);
  return (size_t)(p - first);
}

namespace {

// The editor reads what the twins write with types 83 (54's Windows-1256)
// and 82 (53's Z), whose digit runs stop at every byte from 7F up and whose
// Latin mode ends at a byte below 20 or above 7F. So that a number comes back
// as it went out, a twin gathers and ends the same runs, judging each byte by
// the byte it writes for it: the map's, or for a bracket an ASCII bracket
// (the guillemets stay above 7F whichever way they face). A removed mark ends
// a run too, or the digits on both sides of it would meet.
BYTE WrittenByTwin(const std::array<BYTE, 256>& map, BYTE c) {
  int j = kBracketSet54.IndexOf(c);
  return j >= 0 ? kBracketsPersian54[j] : map[c];
}
bool IsRemovedMark(BYTE c) { return c == 0x04 || c == 0x05; }
bool StopsRun54(BYTE c) { return IsRemovedMark(c) || WrittenByTwin(Map54(), c) >= 0x7F; }
bool StopsRun53(BYTE c) { return IsRemovedMark(c) || WrittenByTwin(Map53(), c) >= 0x7F; }
bool EndsLatinMode54(BYTE c) {
  const BYTE written = WrittenByTwin(Map54(), c);
  return written > 0x7F || written < 0x20;
}
bool EndsLatinMode53(BYTE c) {
  const BYTE written = WrittenByTwin(Map53(), c);
  return written > 0x7F || written < 0x20;
}

// What tells the twins 54 (Windows-1256) and 53 (Z) apart.
struct ExportTwin {
  const std::array<BYTE, 256>& map;
  const BYTE* persianBrackets;
  const BYTE* latinBrackets;
  BYTE lam;                 // written before the alef of L's lam-alef
  bool removesMarksLate;    // 04 and 05 still end the Latin mode before they go
  CCDigitRunRule run;
  bool (*endsLatinMode)(BYTE c);
};

int ConvertExportTwin(const ExportTwin& twin, BYTE prev1, const BYTE* pc, BYTE next1,
                      BYTE next2, char* out, int* state) {
  const BYTE c = *pc;
  const std::array<BYTE, 256>& map = twin.map;
  const bool removed = IsRemovedMark(c);
  if (removed && !twin.removesMarksLate) return PutConvOut(out, 1, 0);
  if (IsDigit(c) && (!state || *state == 0)) {
    CCDigitRunResult result;
    int used = GatherDigitRun(pc, out, twin.run, &result);
    if (result != DIGIT_RUN_ABORTED) return used;
    if (state) {
      *state = 1;
      return 0;
    }
    return PutConvOut(out, 1, c);  // no state to switch: the digit as it is
  }
  if (state && *state && twin.endsLatinMode(c)) *state = 0;
  int j = kBracketSet54.IndexOf(c);
  if (j >= 0) {
    bool latin = HasLatinContext(prev1, pc, j % 2 == 1);
    return PutConvOut(out, 1, latin ? twin.latinBrackets[j] : twin.persianBrackets[j]);
  }
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  if (removed) return PutConvOut(out, 1, 0);
  if (kPlainVowelSet.Has(c) && next1 == 0x16) return PutConvOut(out, 2, kShadda, map[c]);
  if (BYTE vowel = ShaddaVowelOf(c)) return PutConvOut(out, 1, kShadda, vowel);
  if (kUnjoinedSet.Has(c) &&
      (next1 > 0x7F || (kDiacriticSet.Has(next1) && next2 > 0x7F))) {
    if (kDiacriticSet.Has(next1)) {
      if (BYTE vowel = ShaddaVowelOf(next1))
        return PutConvOut(out, 2, map[c], kShadda, vowel, kRightToLeftMark);
      return PutConvOut(out, 2, map[c], map[next1], kRightToLeftMark);
    }
    return PutConvOut(out, 1, map[c], kRightToLeftMark);
  }
  if (c == kLamAlef) return PutConvOut(out, 1, twin.lam, map[kLamAlef]);
  return PutConvOut(out, 1, map[c]);
}

}  // namespace

int ConvertCode54(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state) {
  static const ExportTwin twin = {Map54(), kBracketsPersian54, kBracketsLatin54, 0xE1, false,
                                  {false, false, true, StopsRun54}, EndsLatinMode54};
  return ConvertExportTwin(twin, prev1, pc, next1, next2, out, state);
}

int ConvertCode53(BYTE prev1, const BYTE* pc, BYTE next1, BYTE next2, char* out, int* state) {
  // Z faces its brackets the other way round.
  static const ExportTwin twin = {Map53(), kBracketsLatin54, kBracketsPersian54, 0xE4, true,
                                  {false, false, true, StopsRun53}, EndsLatinMode53};
  return ConvertExportTwin(twin, prev1, pc, next1, next2, out, state);
}

namespace {

// The older layout of M: Alef with Madda, Gaf, Peh, Tcheh and Jeh at their
// Mac OS Arabic places, and the Heh with yeh above and Waw with Hamza as
// letter and mark.
constexpr BYTE kOlderLayoutLib[] = {0x80, 0x81, 0xED, 0xEE, 0x8F, 0x90, 0x98,
                                    0x99, 0xA2, 0xF7, 0x89, 0};
constexpr CCByteSet kOlderLayoutLibSet(kOlderLayoutLib);
constexpr BYTE kOlderLayoutMac[] = {0xC2, 0xC2, 0xF8, 0xF8, 0xF3, 0xF3,
                                    0xF5, 0xF5, 0xFE, 0xE7, 0xE8};
const BYTE kOlderHamzaMark = 0xEC;

// L's alef forms after a lam, and M's one-byte ligature for each.
constexpr BYTE kAlefsAfterLam[] = {0x81, 0x85, 0x87, 0};
constexpr CCByteSet kAlefsAfterLamSet(kAlefsAfterLam);
constexpr BYTE kLamAlefsMac[] = {0xF4, 0xF5, 0xF7};

const BYTE kLamJoined = 0xF1;
const BYTE kHehYeh = 0xF7;
const BYTE kMacMark = 0x81;      // keeps the next letter from joining
const BYTE kMacMadda = 0xDE;
const BYTE kMacHehMark = 0xC0;
const BYTE kMacLam = 0xE4;

}  // namespace

int ConvertCode39(const BYTE* pc, BYTE next1, BYTE next2, char* out, int option) {
  const BYTE c = *pc;
  const BYTE* map = g_abLibToMac;
  const bool older = option == 0;
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  if (older) {
    int j = kOlderLayoutLibSet.IndexOf(c);
    if (j >= 0) {
      const bool marked = c == kHehYeh || c == 0x89;
      return PutConvOut(out, 1, kOlderLayoutMac[j], marked ? kOlderHamzaMark : 0);
    }
    // Mac OS Arabic has no lam-alef: lam and the alef. L's ligature always
    // holds the plain alef.
    if (c == kLamAlef) return PutConvOut(out, 1, kMacLam, 0xC7);
    if (c == kLamJoined && (next1 == 0x83 || next1 == 0x86))
      return PutConvOut(out, 2, kMacLam, next1 == 0x86 ? 0xC3 : 0xC7);
  }
  if (kUnjoinedSet.Has(c) &&
      ((!InOrEnd(kDiacriticSet, next1) && !InOrEnd(kSeparatorSet, next1)) ||
       (InOrEnd(kDiacriticSet, next1) && !InOrEnd(kSeparatorSet, next2)))) {
    // The heh with yeh above keeps its mark before the separating one.
    const BYTE hehMark = c == kHehYeh ? kMacHehMark : 0;
    if (next1 && kDiacriticSet.Has(next1))
      return PutConvOut(out, 2, map[c], hehMark, map[next1], kMacMark);
    return PutConvOut(out, 1, map[c], hehMark, kMacMark);
  }
  if (c == 0x80 || c == 0x81) return PutConvOut(out, 1, map[c], kMacMadda);
  if (c == kHehYeh) return PutConvOut(out, 1, map[c], kMacHehMark);
  if (c == kLamJoined) {
    int j = kAlefsAfterLamSet.IndexOf(next1);
    if (j >= 0) return PutConvOut(out, 2, kLamAlefsMac[j]);
  }
  return PutConvOut(out, 1, map[c]);
}
