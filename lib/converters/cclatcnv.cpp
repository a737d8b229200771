/*
 * Exports library code by first handing a byte that opens a Latin run to GatherLatinRun, then
 * trying each converter's own sets and pairs, and last taking the byte through its map. The run
 * buffer behind GatherLatinRun lives on between calls, so calls must follow the order of the text,
 * each starting where the count returned by the one before ended. MarkedRunAt55 makes type 55's
 * run decision without writing anything, from the same start test and trim list.
 */
#include "lib/converters/cclatcnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/cclatmap.h"
#include "lib/converters/ccltnrun.h"

namespace {

// Types 73 and 55 write CR LF for it; type 61 has no rule for it and uses its map.
const BYTE kParagraphEnd = 0xB1;
const BYTE kConnector = 0xBF;

bool IsLetterOrDigit(BYTE c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Type 73.
constexpr BYTE kBigChar73[] = {0x9A, 0x9C, 0x9E, 0xA1, 0xE2, 0xE3, 0xE6, 0xE7,
                               0xEB, 0xEF, 0xF2, 0xF4, 0xF7, 0xF8, 0xFB, 0xFC, 0};
constexpr CCByteSet kBigChar73Set(kBigChar73);
constexpr BYTE kAlef73[] = {0x8E, 0x8F, 0};
constexpr CCByteSet kAlef73Set(kAlef73);
// Goes by the place in kAlef73: 8E is followed by D5, 8F by C6.
constexpr BYTE kHamza73[] = {0xD5, 0xC6};

// Type 61.
constexpr BYTE kBigHarf61[] = {0x43, 0x44, 0x47, 0x48, 0x4B, 0x4C, 0x4F, 0x50, 0x53, 0x54, 0x57,
                               0x58, 0x5B, 0x5D, 0x60, 0x61, 0x6E, 0x6F, 0x72, 0x73, 0x76, 0x77,
                               0x7A, 0x7B, 0x7E, 0x82, 0x85, 0x86, 0x89, 0x8A, 0x91, 0x92, 0x95,
                               0x96, 0x99, 0x9A, 0x9F, 0xA0, 0xA3, 0xA4, 0xA5, 0xA6, 0xA9, 0xAA,
                               0xAD, 0xAE, 0xB1, 0xB2, 0xB7, 0xB8, 0xBE, 0xBF, 0xC2, 0xC3, 0};
constexpr CCByteSet kBigHarf61Set(kBigHarf61);
constexpr BYTE kDoubled61[] = {0xF7, 0xF8, 0};
constexpr CCByteSet kDoubled61Set(kDoubled61);
constexpr BYTE kRemoved61[] = {0xCB, 0xCC, 0xCD, 0xF0, 0xF1, 0};
constexpr CCByteSet kRemoved61Set(kRemoved61);
constexpr BYTE kShadda61[] = {0xEC, 0xED, 0xEE, 0xEF, 0};
constexpr CCByteSet kShadda61Set(kShadda61);
// Goes by the place in kShadda61: EC and ED add CC, EE and EF add CD.
constexpr BYTE kShaddaMark61[] = {0xCC, 0xCC, 0xCD, 0xCD};

// Type 55.
constexpr BYTE kDoubled55[] = {0x1E, 0x1F, 0};
constexpr CCByteSet kDoubled55Set(kDoubled55);
constexpr BYTE kWithHamza55[] = {0x89, 0xF7, 0x8A, 0x8B, 0};
constexpr CCByteSet kWithHamza55Set(kWithHamza55);
// 8A, 8B and F7 are also in kWithHamza55, which is tested first, so this list does not decide for
// them.
constexpr BYTE kBigHarf55[] = {0x8A, 0x8B, 0x8D, 0x8F, 0x91, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0xA3,
                               0xA5, 0xA7, 0xA9, 0xAD, 0xAE, 0xE3, 0xE4, 0xE7, 0xE9, 0xEB, 0xED,
                               0xEF, 0xF2, 0xF4, 0xF6, 0xF7, 0xFA, 0xFB, 0xFC, 0xFD, 0};
constexpr CCByteSet kBigHarf55Set(kBigHarf55);
constexpr BYTE kAlef55[] = {0x85, 0x86, 0x87, 0x88, 0};
constexpr CCByteSet kAlef55Set(kAlef55);
const BYTE kLam55 = 0xF1;
const BYTE kAlefMadda55 = 0x81;
const BYTE kLamAlefMadda55 = 0xB4;

// k is the place in kAlef55, so 85 and 86 give D5 while 87 and 88 give C3. Reordering that list
// would change the sign written.
BYTE HamzaOf55(int k) { return k < 2 ? 0xD5 : 0xC3; }
bool IsLibDiacritic(BYTE c) { return c >= 0x01 && c <= 0x17; }

// Type 55 also opens a run at the byte right before a Latin word.
bool StartsRun55(BYTE c, BYTE next1) {
  if (StartsLatinRun(c)) return true;
  // An opening parenthesis before "A" thus goes inside the marks with the word. CR and LF must
  // stay out: a run always takes its first byte, so a CR before a letter would miss the line-end
  // rules of ConvertCode55.
  return c != 0 && c < 0x7F && c != '\r' && c != '\n' && IsLetterOrDigit(next1);
}

// Type 55 gives back blanks and a closing parenthesis at a Latin run's end.
const char kRunTrim55[] = " )";

}  // namespace

size_t MarkedRunAt55(const BYTE* pc, bool* latin) {
  *latin = false;
  // At the NUL the byte after it is not read; 0 stands in for it, and no run starts.
  if (!StartsRun55(pc[0], pc[0] ? pc[1] : 0)) return 0;
  // The trim list must be the one ConvertCode55 passes, or the length measured here would differ
  // from the run it writes.
  return MeasureLatinRun(pc, kRunTrim55, latin);
}

int ConvertCode73(const BYTE* pc, BYTE next1, char* out) {
  (void)next1;  // the run reads ahead itself, up to the text's NUL
  const BYTE* map = g_abLatinRunMap73;
  const BYTE c = *pc;
  // Tested first, since letters and digits would otherwise go through the map singly. Blanks and
  // opening parentheses at the run's end are given back: "abc (" before a byte of the upper half
  // uses three bytes and leaves two for later calls.
  if (StartsLatinRun(c)) return GatherLatinRun(pc, out, map, " (");
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  if (c == 0x90 || c == 0xA0) return PutConvOut(out, 1, kConnector);  // tails
  if (kBigChar73Set.Has(c)) return PutConvOut(out, 1, map[c], kConnector);
  const int k = kAlef73Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kHamza73[k]);
  if (c == 0x8A) return PutConvOut(out, 1, map[c], 0xC7);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode61(const BYTE* pc, BYTE next1, char* out) {
  const BYTE* map = g_abLatinRunMap61;
  const BYTE c = *pc;
  if (StartsLatinRun(c)) return GatherLatinRun(pc, out, map, " (");
  if (kBigHarf61Set.Has(c)) return PutConvOut(out, 1, map[c], kConnector);
  if (kDoubled61Set.Has(c)) return PutConvOut(out, 1, map[c], map[c]);
  if (kRemoved61Set.Has(c)) return PutConvOut(out, 1, 0);
  // The CC has to be used up here with the F2; at its own turn it would be dropped by kRemoved61.
  if (c == 0xF2 && next1 == 0xCC) return PutConvOut(out, 2, 0xB4);
  const int k = kShadda61Set.IndexOf(c);
  if (k >= 0) return PutConvOut(out, 1, map[c], kShaddaMark61[k]);
  return PutConvOut(out, 1, map[c]);
}

int ConvertCode55(const BYTE* pc, BYTE next1, char* out) {
  const BYTE* map = g_abLatinRunMap55;
  const BYTE c = *pc;
  if (StartsRun55(c, next1)) return GatherLatinRun(pc, out, map, kRunTrim55);
  if (kDoubled55Set.Has(c)) return PutConvOut(out, 1, map[c], map[c]);
  if (c == 0x14 || c == 0x15) return PutConvOut(out, 1, 0xBE, map[c]);
  if (c == kParagraphEnd) return PutConvOut(out, 1, '\r', '\n');
  // Both bytes are taken together, so the pair stays one line end; a CR without LF goes through
  // the map.
  if (c == '\r' && next1 == '\n') return PutConvOut(out, 2, '\r', '\n');
  // Must come before the kBigHarf55 test, which would leave out the C6. 8A writes map[8A], C6 and
  // BF; 89 ends after C6 with no connector.
  if (kWithHamza55Set.Has(c)) return PutConvOut(out, 1, map[c], 0xC6, c == 0x89 ? 0 : kConnector);
  if (kBigHarf55Set.Has(c)) return PutConvOut(out, 1, map[c], kConnector);
  if (c == kLam55) {
    const int k = kAlef55Set.IndexOf(next1);
    // F1 85 becomes F2 D5 and F1 87 becomes F2 C3, two bytes used each time. A Lam that meets none
    // of these cases falls through to the map.
    if (k >= 0) return PutConvOut(out, 2, 0xF2, HamzaOf55(k));
    if (next1 == kAlefMadda55) return PutConvOut(out, 2, kLamAlefMadda55);
    // next2 is read only when next1 is a diacritic, so never past the NUL.
    if (IsLibDiacritic(next1) && pc[2] == kAlefMadda55)
      return PutConvOut(out, 3, kLamAlefMadda55, map[next1]);
  }
  const int k = kAlef55Set.IndexOf(c);
  // An Alef reaches this only when no Lam right before it has used it up: 85 alone writes map[85]
  // and D5.
  if (k >= 0) return PutConvOut(out, 1, map[c], HamzaOf55(k));
  return PutConvOut(out, 1, map[c]);
}
