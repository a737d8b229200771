/*
 * Converts one glyph position per call, choosing the output from the source byte and its raw
 * neighbours, and returns the number of source bytes used. Special cases are tested first, and
 * what is left goes through the type's map. Types 66 and 71 also work out whether the letters on
 * either side join, using the sets and parallel form tables built at compile time. Since a tail is
 * a position of its own, a letter only looks ahead at it, and the tail's own call then drops or
 * maps it.
 */
#include "lib/converters/cctljcnv.h"

#include "lib/converters/ccbytset.h"
#include "lib/converters/cctljmap.h"

namespace {

constexpr BYTE kTailed[] = {0xEA, 0xED, 0xEE, 0};
// The index of a letter here picks its entry in each converter's kJoined and kAlone, so the order
// EA, ED, EE is fixed by those tables.
constexpr CCByteSet kTailedSet(kTailed);
bool IsTail(BYTE c) { return c == 0x90 || c == 0xA0; }

constexpr BYTE kJoinsNext[] = {0x83, 0x91, 0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA2, 0xA9,
                               0xAB, 0xAD, 0xAF, 0xE0, 0xE1, 0xE4, 0xE5, 0xE8, 0xE9, 0xEA, 0xEC,
                               0xED, 0xEE, 0xF1, 0xF3, 0xF5, 0xF9, 0xFA, 0xEB, 0xFE, 0};
// Tested against the source byte before, not the form written for it. The tails 90 and A0 are
// absent, so a letter after a tail counts as unjoined.
constexpr CCByteSet kJoinsNextSet(kJoinsNext);

// The letters that accept a join from the letter before them.
struct AcceptSet {
  constexpr explicit AcceptSet(bool withPeh8F) {
    for (BYTE b : {0x83, 0x8C, 0xE0, 0xE1, 0xE3, 0xE4, 0xE7, 0xE8, 0xF8, 0xF9, 0xFA, 0xFC, 0xFD, 0xFE})
      has[b] = true;
    // The ranges leave out 90 and A0: a tail after a letter is no join.
    for (int b = 0x91; b <= 0x9F; ++b) has[b] = true;
    for (int b = 0xA1; b <= 0xAF; ++b) has[b] = true;
    for (int b = 0xEA; b <= 0xF6; ++b) has[b] = true;
    has[0x8F] = withPeh8F;
  }
  bool has[256] = {};
};
constexpr AcceptSet kAccepts71(true);
constexpr AcceptSet kAccepts66(false);

// Letters with a second form when joined to the letter before; the forms
// follow in the order of the letters.
struct DoubleFormSet {
  constexpr explicit DoubleFormSet(bool with89) {
    // Needed because 0 is a valid index, that of the first letter; the zeros from the initialiser
    // would give every other byte that letter's form.
    for (int& i : index) i = -1;
    int k = 0;
    // Shifts all later indexes by one: 8F is 0 in type 71's set but 1 in type 66's, so the two
    // form tables can't be exchanged.
    if (with89) index[0x89] = k++;
    index[0x8F] = k++;
    for (int b = 0x91; b <= 0x9F; ++b) index[b] = k++;
    for (int b = 0xA1; b <= 0xAF; ++b) index[b] = k++;
    for (int b = 0xEA; b <= 0xF6; ++b) index[b] = k++;
    index[0xFD] = k++;
    index[0xFE] = k++;
    // Lets the static_asserts below compare the number of letters with the table's size.
    count = k;
  }
  int index[256] = {};
  int count = 0;
};
constexpr DoubleFormSet kDoubleForms71(false);
constexpr DoubleFormSet kDoubleForms66(true);

// Read by the index from kDoubleForms71: 91 has index 1 and gives C5. The last two entries are
// equal because FD and FE share a joined form.
constexpr BYTE kJoinedForms71[] = {0xB6, 0xC5, 0x44, 0x45, 0x48, 0x49, 0x4C, 0x4D, 0x50, 0x51, 0x54, 0x55,
                                   0x58, 0x59, 0x5D, 0x5E, 0x61, 0x62, 0x65, 0x67, 0x69, 0x6B, 0x6D, 0x6F,
                                   0x70, 0x73, 0x74, 0x77, 0x78, 0x7B, 0x7C, 0x96, 0x9A, 0x9B, 0xA0, 0xA6,
                                   0xAA, 0xCA, 0xAB, 0xAE, 0xAF, 0xB2, 0xB3, 0xB6, 0xC0, 0xC0};
constexpr BYTE kJoinedForms66[] = {0x44, 0xC6, 0xC3, 0x4B, 0x4C, 0x4F, 0x50, 0x53, 0x54, 0x57, 0x58, 0x5B,
                                   0x5C, 0x5F, 0x60, 0x63, 0x64, 0x67, 0x68, 0x6B, 0x6D, 0x6F, 0x71, 0x73,
                                   0x75, 0x76, 0x79, 0x7A, 0x7D, 0x7E, 0xE8, 0x82, 0x96, 0x99, 0x9A, 0xF1,
                                   0xA2, 0xA5, 0xC0, 0xA6, 0xA9, 0xAA, 0xAD, 0xAE, 0xB1, 0xBC, 0xBC};

constexpr BYTE kTahZah[] = {0xE0, 0xE1, 0};
constexpr CCByteSet kTahZahSet(kTahZah);
// Three forms a letter, in the order joined before only, joined on both sides, joined after only.
constexpr BYTE kTahZahForms71[] = {0x82, 0x83, 0x84, 0x86, 0x87, 0x88};
constexpr BYTE kTahZahForms66[] = {0x85, 0x86, 0x87, 0x89, 0x8A, 0x8B};

constexpr BYTE kWithHamza71[] = {0x89, 0x8A, 0x8E, 0x8F, 0};
constexpr CCByteSet kWithHamza71Set(kWithHamza71);
constexpr BYTE kHamza71[] = {0xCB, 0xDB, 0xD2, 0xD0};

// Tah or Zah: the form that its neighbours ask for, or 0 when neither joins.
BYTE TahZahForm(const BYTE* forms, int k, bool joinedBefore, bool joinedAfter) {
  // Both sides must be tested first, since either single test would also hold. Zah (k = 1) joined
  // only after takes entry 5, which is 88 in type 71.
  if (joinedBefore && joinedAfter) return forms[3 * k + 1];
  if (joinedAfter) return forms[3 * k + 2];
  if (joinedBefore) return forms[3 * k];
  return 0;
}

}  // namespace

// Keeps every index inside its table when a range or flag changes. It checks the number of forms,
// not their order.
static_assert(kDoubleForms71.count == sizeof kJoinedForms71, "one joined form for each letter");
static_assert(kDoubleForms66.count == sizeof kJoinedForms66, "one joined form for each letter");

// Each test takes its letters away from the ones after it, so their order is part of the result.
// EA, ED, EE and 8F are also in the double-form set and must be handled before it.
int ConvertCode71(BYTE prev1, const BYTE* pc, BYTE next1, char* out) {
  const BYTE* map = g_abTailJoinMap71;
  const BYTE c = *pc;
  const bool joinedBefore = kJoinsNextSet.Has(prev1);
  const bool joinedAfter = kAccepts71.has[next1] && next1 != 0;
  if (IsTail(c)) return PutConvOut(out, 1, 0);
  int k = kTailedSet.IndexOf(c);
  // Only 90 counts as the tail here, not A0. With it the letter goes on to the double forms: EA
  // after a joining letter and before 90 writes 96.
  if (k >= 0 && next1 != 0x90) {
    static const BYTE kJoined[] = {0x97, 0xA1, 0xA7}, kAlone[] = {0x98, 0xA2, 0xA8};
    // A prev1 of 0 selects the same form as a joining letter.
    return PutConvOut(out, 1, (joinedBefore || prev1 == 0) ? kJoined[k] : kAlone[k]);
  }
  k = kTahZahSet.IndexOf(c);
  if (k >= 0) {
    if (BYTE form = TahZahForm(kTahZahForms71, k, joinedBefore, joinedAfter)) return PutConvOut(out, 1, form);
  }
  k = kWithHamza71Set.IndexOf(c);
  // Writes two bytes. A joined 8F gives B6, D0; the double-form step alone would lose the D0.
  if (k >= 0) return PutConvOut(out, 1, (c == 0x8F && joinedBefore) ? 0xB6 : map[c], kHamza71[k]);
  k = kDoubleForms71.index[c];
  if (k >= 0 && joinedBefore) return PutConvOut(out, 1, kJoinedForms71[k]);
  return PutConvOut(out, 1, map[c]);
}

// Like type 71, but without the two-byte letters, and with the opposite tail rule: here a
// following 90 selects the special forms. EA after a joining letter writes 95 before 90, and 96
// from the double forms otherwise.
int ConvertCode66(BYTE prev1, const BYTE* pc, BYTE next1, char* out) {
  const BYTE* map = g_abTailJoinMap66;
  const BYTE c = *pc;
  const bool joinedBefore = kJoinsNextSet.Has(prev1);
  const bool joinedAfter = kAccepts66.has[next1] && next1 != 0;
  if (IsTail(c)) return PutConvOut(out, 1, 0);
  int k = kTailedSet.IndexOf(c);
  if (k >= 0 && next1 == 0x90) {  // the tail is dropped at its own position
    static const BYTE kJoined[] = {0x95, 0xF0, 0xA1}, kAlone[] = {0x94, 0x9C, 0xF2};
    return PutConvOut(out, 1, (joinedBefore || prev1 == 0) ? kJoined[k] : kAlone[k]);
  }
  k = kTahZahSet.IndexOf(c);
  if (k >= 0) {
    // A result of 0 means that neither side joins, and the letter falls through to the map.
    if (BYTE form = TahZahForm(kTahZahForms66, k, joinedBefore, joinedAfter)) return PutConvOut(out, 1, form);
  }
  k = kDoubleForms66.index[c];
  if (k >= 0 && joinedBefore) return PutConvOut(out, 1, kJoinedForms66[k]);
  return PutConvOut(out, 1, map[c]);
}

// Tails are not dropped but go through the map, even after the letter before them has taken its
// kJoined form.
int ConvertCode65(const BYTE* pc, BYTE next1, char* out) {
  const BYTE c = *pc;
  if (c == 0x8A) return PutConvOut(out, 1, g_abTailJoinMap65[c], 0x0C);
  const int k = kTailedSet.IndexOf(c);
  static const BYTE kJoined[] = {0xE2, 0xE6, 0xE8};
  if (k >= 0 && next1 == 0x90) return PutConvOut(out, 1, kJoined[k]);
  return PutConvOut(out, 1, g_abTailJoinMap65[c]);
}

int ConvertCode67(const BYTE* pc, BYTE next1, char* out) {
  const BYTE c = *pc;
  if (IsTail(c)) return PutConvOut(out, 1, 0);
  const int k = kTailedSet.IndexOf(c);
  static const BYTE kJoined[] = {0xE9, 0xED, 0xEF};
  // Either tail counts, and so does a next1 of 0: EA there writes E9 without having a tail.
  if (k >= 0 && (IsTail(next1) || next1 == 0)) return PutConvOut(out, 1, kJoined[k]);
  return PutConvOut(out, 1, g_abTailJoinMap67[c]);
}

int ConvertCode68(const BYTE* pc, BYTE next1, char* out) {
  const BYTE c = *pc;
  const int k = kTailedSet.IndexOf(c);
  static const BYTE kJoined[] = {0xE4, 0xE8, 0xEA};
  if (k >= 0 && next1 == 0x90) return PutConvOut(out, 1, kJoined[k]);
  return PutConvOut(out, 1, g_abTailJoinMap68[c]);
}

int ConvertCode69(const BYTE* pc, BYTE next1, char* out) {
  // Uses both bytes, so the 8E never gets a call of its own. F1 before anything else is mapped
  // alone.
  if (*pc == 0xF1 && next1 == 0x8E) return PutConvOut(out, 2, 0xB8);  // Lam-Alef
  return PutConvOut(out, 1, g_abTailJoinMap69[*pc]);
}

int ConvertCode70(const BYTE* pc, BYTE next1, char* out) {
  const BYTE c = *pc;
  const int k = kTailedSet.IndexOf(c);
  static const BYTE kJoined[] = {0xE7, 0xEB, 0xED};
  // Only 90 changes the letter; an A0 after it is dropped by the next test and leaves the letter's
  // map entry as it is.
  if (k >= 0 && next1 == 0x90) return PutConvOut(out, 1, kJoined[k]);
  if (IsTail(c) || c == 0x83) return PutConvOut(out, 1, 0);
  if (c == 0x8A) return PutConvOut(out, 1, g_abTailJoinMap70[c], 0x06);
  return PutConvOut(out, 1, g_abTailJoinMap70[c]);
}
