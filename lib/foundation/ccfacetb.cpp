/*
 * Holds the constant metrics of every font in the two scripts and answers questions about them by
 * font number and glyph code: which file a font lives in, which codes take no advance or may be
 * stretched, and how a diacritic mark is placed. A row's index is its font number, and the file,
 * stretching and diacritic rules repeat those numbers as literal ranges, so inserting or moving a
 * row means revising them too. English and Farsi do the bounds checking, and the functions built
 * on them turn a null row into false or -1. GetMarkClass first asks GetErabRecordOf for the
 * diacritic file and then applies that file's own classes. Nothing here changes at run time, so
 * the calls need no particular order.
 */
#include "lib/foundation/ccfacetb.h"

#include <algorithm>

namespace {

// Face name, size, height, overhang A, B (the faces of data/fonts/faces.tsv).
const CCEnglishFaceRow kEnglishRows[CCFaceTable::ENGLISH_FONTS] = {
    {"Tavo Sans Narrow", 11, 13, 0, 0},  // 0
    {"Tavo Sans Narrow", 13, 16, 0, 0},  // 1
    {"Tavo Sans Narrow", 16, 20, 0, 0},  // 2
    {"Tavo Sans Narrow", 19, 24, 0, 0},  // 3
    {"Tavo Sans Narrow", 23, 29, 0, 0},  // 4
    {"Tavo Sans Narrow", 29, 37, 0, 0},  // 5
    {"Tavo Mono", 11, 13, 0, 0},  // 6
    {"Tavo Mono", 13, 16, 0, 0},  // 7
    {"Tavo Mono", 15, 19, 0, 0},  // 8
    {"Tavo Mono", 16, 21, 0, 0},  // 9
    {"Tavo Mono", 21, 27, 0, 0},  // 10
    {"Tavo Mono", 27, 35, 0, 0},  // 11
    {"Tavo Sans", 8, 10, 0, 0},  // 12
    {"Tavo Sans", 11, 14, 0, 0},  // 13
    {"Tavo Sans", 15, 18, 0, 0},  // 14
    {"Tavo Sans", 18, 22, 0, 0},  // 15
    {"Tavo Sans", 23, 27, 0, 0},  // 16
    {"Tavo Sans", 25, 32, 0, 0},  // 17
    {"Tavo Sans", 30, 37, 0, 0},  // 18
    {"Tavo Sans", 34, 43, 0, 0},  // 19
    {"Tavo Sans Bold", 8, 10, 0, 0},  // 20
    {"Tavo Sans Bold", 11, 14, 0, 0},  // 21
    {"Tavo Sans Bold", 15, 18, 0, 0},  // 22
    {"Tavo Sans Bold", 18, 22, 0, 0},  // 23
    {"Tavo Sans Bold", 23, 27, 0, 0},  // 24
    {"Tavo Sans Bold", 25, 32, 0, 0},  // 25
    {"Tavo Sans Bold", 30, 37, 0, 0},  // 26
    {"Tavo Sans Bold", 34, 43, 0, 0},  // 27
    {"Tavo Sans Italic", 10, 12, 1, 2},  // 28
    {"Tavo Sans Italic", 13, 16, 2, 2},  // 29
    {"Tavo Sans Italic", 16, 20, 2, 3},  // 30
    {"Tavo Sans Italic", 20, 25, 2, 3},  // 31
    {"Tavo Sans Bold Italic", 8, 10, 1, 1},  // 32
    {"Tavo Sans Bold Italic", 10, 12, 1, 2},  // 33
    {"Tavo Sans Bold Italic", 13, 16, 2, 2},  // 34
    {"Tavo Sans Bold Italic", 16, 20, 2, 2},  // 35
    {"Tavo Sans Bold Italic", 20, 25, 2, 3},  // 36
    {"Tavo Serif", 8, 10, 0, 0},  // 37
    {"Tavo Serif", 11, 14, 0, 0},  // 38
    {"Tavo Serif", 14, 17, 0, 0},  // 39
    {"Tavo Serif", 18, 22, 0, 0},  // 40
    {"Tavo Serif", 22, 27, 0, 0},  // 41
    {"Tavo Serif", 25, 31, 0, 0},  // 42
    {"Tavo Serif", 30, 37, 0, 0},  // 43
    {"Tavo Serif", 34, 42, 0, 0},  // 44
    {"Tavo Serif Bold", 8, 10, 0, 0},  // 45
    {"Tavo Serif Bold", 11, 14, 0, 0},  // 46
    {"Tavo Serif Bold", 14, 17, 0, 0},  // 47
    {"Tavo Serif Bold", 18, 22, 0, 0},  // 48
    {"Tavo Serif Bold", 21, 26, 0, 0},  // 49
    {"Tavo Serif Bold", 25, 31, 0, 0},  // 50
    {"Tavo Serif Bold", 29, 36, 0, 0},  // 51
    {"Tavo Serif Bold", 34, 42, 0, 0},  // 52
    {"Tavo Serif Italic", 9, 11, 2, 2},  // 53
    {"Tavo Serif Italic", 13, 16, 2, 3},  // 54
    {"Tavo Serif Italic", 16, 20, 3, 4},  // 55
    {"Tavo Serif Italic", 20, 25, 4, 5},  // 56
    {"Tavo Serif Italic", 23, 28, 5, 5},  // 57
    {"Tavo Serif Bold Italic", 8, 10, 1, 2},  // 58
    {"Tavo Serif Bold Italic", 10, 12, 2, 2},  // 59
    {"Tavo Serif Bold Italic", 13, 16, 2, 3},  // 60
    {"Tavo Serif Bold Italic", 16, 20, 3, 3},  // 61
    {"Tavo Serif Bold Italic", 20, 25, 3, 4},  // 62
    {"Tavo Serif Bold Italic", 22, 27, 4, 4},  // 63
    {"Tavo Serif Narrow", 7, 10, 0, 0},  // 64
    {"Tavo Serif Narrow", 9, 12, 0, 0},  // 65
    {"Tavo Serif Narrow", 11, 15, 0, 0},  // 66
    {"Tavo Serif Narrow", 14, 19, 0, 0},  // 67
    {"Tavo Serif Narrow", 18, 25, 0, 0},  // 68
    {"Tavo Serif Narrow Bold", 7, 9, 0, 0},  // 69
    {"Tavo Serif Narrow Bold", 8, 11, 0, 0},  // 70
    {"Tavo Serif Narrow Bold", 10, 14, 0, 0},  // 71
    {"Tavo Serif Narrow Bold", 13, 18, 0, 0},  // 72
    {"Tavo Serif Narrow Bold", 17, 23, 0, 0},  // 73
    {"Tavo Serif Narrow Italic", 10, 14, 0, 1},  // 74
    {"Tavo Serif Narrow Italic", 12, 17, 1, 1},  // 75
    {"Tavo Serif Narrow Italic", 16, 22, 1, 1},  // 76
    {"Tavo Serif Narrow Italic", 19, 26, 1, 2},  // 77
    {"Tavo Serif Narrow Bold Italic", 9, 12, 1, 1},  // 78
    {"Tavo Serif Narrow Bold Italic", 12, 16, 1, 2},  // 79
    {"Tavo Serif Narrow Bold Italic", 15, 20, 1, 2},  // 80
    {"Tavo Serif Narrow Bold Italic", 18, 25, 1, 3},  // 81
};

// Face name, size, height, overhang A, B, first and second zero-width range.
const CCFarsiFaceRow kFarsiRows[CCFaceTable::FARSI_FONTS] = {
    {"Tavo Naskh", 13, 18, 0, 0, 190, 218, -1, -1},  // 0
    {"Tavo Naskh", 16, 22, 0, 0, 190, 218, -1, -1},  // 1
    {"Tavo Naskh", 17, 26, 0, 0, 190, 218, -1, -1},  // 2
    {"Tavo Naskh", 20, 30, 0, 0, 190, 218, -1, -1},  // 3
    {"Tavo Naskh", 20, 32, 0, 0, 190, 218, -1, -1},  // 4
    {"Tavo Naskh", 21, 33, 0, 0, 190, 218, -1, -1},  // 5
    {"Tavo Naskh", 25, 38, 0, 0, 190, 218, -1, -1},  // 6
    {"Tavo Naskh", 27, 43, 0, 0, 190, 218, -1, -1},  // 7
    {"Tavo Naskh", 32, 50, 0, 0, 190, 218, -1, -1},  // 8
    {"Tavo Naskh Text", 14, 20, 0, 0, 190, 218, -1, -1},  // 9
    {"Tavo Naskh Text", 18, 25, 0, 0, 190, 218, -1, -1},  // 10
    {"Tavo Naskh Text", 26, 36, 0, 0, 190, 218, -1, -1},  // 11
    {"Tavo Naskh Text Bold", 18, 31, 0, 0, 190, 218, -1, -1},  // 12
    {"Tavo Naskh Text Bold", 23, 39, 0, 0, 190, 218, -1, -1},  // 13
    {"Tavo Naskh Text Bold", 29, 49, 0, 0, 190, 218, -1, -1},  // 14
    {"Tavo Naskh Text Italic", 18, 25, 0, 5, 190, 218, -1, -1},  // 15
    {"Tavo Naskh Text Italic", 25, 35, 0, 6, 190, 218, -1, -1},  // 16
    {"Tavo Naskh Book", 15, 24, 0, 0, 190, 218, -1, -1},  // 17
    {"Tavo Naskh Book", 17, 27, 0, 0, 190, 218, -1, -1},  // 18
    {"Tavo Naskh Book", 19, 30, 0, 0, 190, 218, -1, -1},  // 19
    {"Tavo Naskh Book", 21, 33, 0, 0, 190, 218, -1, -1},  // 20
    {"Tavo Naskh Book Italic", 15, 24, 0, 4, 190, 218, -1, -1},  // 21
    {"Tavo Naskh Book Italic", 17, 27, 0, 5, 190, 218, -1, -1},  // 22
    {"Tavo Naskh Book Italic", 21, 33, 0, 7, 190, 218, -1, -1},  // 23
    {"Tavo Naskh Title", 19, 29, 0, 0, 190, 218, -1, -1},  // 24
    {"Tavo Naskh Title", 24, 37, 0, 0, 190, 218, -1, -1},  // 25
    {"Tavo Naskh Print", 14, 24, 0, 0, 190, 218, -1, -1},  // 26
    {"Tavo Naskh Print", 18, 31, 0, 0, 190, 218, -1, -1},  // 27
    {"Tavo Naskh Print", 22, 38, 0, 0, 190, 218, -1, -1},  // 28
    {"Tavo Naskh Print Italic", 14, 24, 0, 4, 190, 218, -1, -1},  // 29
    {"Tavo Naskh Print Italic", 18, 31, 0, 5, 190, 218, -1, -1},  // 30
    {"Tavo Naskh Print Italic", 22, 38, 0, 6, 190, 218, -1, -1},  // 31
    {"Tavo Naskh Wide", 18, 27, 0, 0, 190, 218, -1, -1},  // 32
    {"Tavo Naskh Wide", 24, 36, 0, 0, 190, 218, -1, -1},  // 33
    {"Tavo Naskh Heavy", 28, 39, 0, 0, 190, 218, -1, -1},  // 34
    {"Tavo Naskh Heavy Italic", 28, 39, 0, 10, 190, 218, -1, -1},  // 35
    {"Tavo Naskh Slant", 19, 29, 0, 5, 190, 218, -1, -1},  // 36
    {"Tavo Naskh Small", 9, 13, 2, 0, 190, 218, -1, -1},  // 37
    {"Tavo Naskh Small", 12, 18, 2, 0, 190, 218, -1, -1},  // 38
    {"Tavo Naskh Small", 18, 27, 3, 0, 190, 218, -1, -1},  // 39
    {"Tavo Naskh Fine", 17, 25, 2, 1, 190, 218, -1, -1},  // 40
    {"Tavo Naskh Fine", 21, 31, 3, 1, 190, 218, -1, -1},  // 41
    {"Tavo Naskh Fine", 30, 44, 4, 2, 190, 218, -1, -1},  // 42
    {"Tavo Naskh Plain", 15, 23, 0, 0, 190, 218, -1, -1},  // 43
    {"Tavo Naskh Plain", 20, 30, 0, 0, 190, 218, -1, -1},  // 44
    {"Tavo Naskh Plain", 24, 36, 0, 0, 190, 218, -1, -1},  // 45
    {"Tavo Naskh Lean", 15, 22, 0, 3, 190, 218, -1, -1},  // 46
    {"Tavo Naskh Lean", 21, 31, 0, 4, 190, 218, -1, -1},  // 47
    {"Tavo Naskh Light", 13, 19, 0, 0, 190, 218, -1, -1},  // 48
    {"Tavo Naskh Light", 17, 26, 0, 0, 190, 218, -1, -1},  // 49
    {"Tavo Naskh Outline", 19, 30, 6, 0, 190, 218, -1, -1},  // 50
    {"Tavo Naskh Outline", 26, 40, 9, 0, 190, 218, -1, -1},  // 51
    {"Tavo Naskh Round", 15, 22, 0, 0, 190, 218, -1, -1},  // 52
    {"Tavo Naskh Round", 21, 30, 0, 0, 190, 218, -1, -1},  // 53
    {"Tavo Naskh Round", 26, 38, 0, 0, 190, 218, -1, -1},  // 54
    {"Tavo Naskh Hollow", 22, 32, 0, 0, 190, 218, -1, -1},  // 55
    {"Tavo Naskh Hollow", 27, 39, 0, 0, 190, 218, -1, -1},  // 56
    {"Tavo Naskh Outlined", 28, 40, 1, 2, 190, 218, -1, -1},  // 57
    {"Tavo Naskh Note", 13, 20, 0, 0, 190, 218, -1, -1},  // 58
    {"Tavo Naskh Display", 21, 33, 5, 6, 190, 218, -1, -1},  // 59
    {"Tavo Naskh Display", 25, 41, 7, 7, 190, 218, -1, -1},  // 60
    {"Tavo Naskh Classic", 9, 15, 0, 0, 174, 208, 209, 211},  // 61
    {"Tavo Naskh Classic", 12, 21, 0, 0, 174, 208, 209, 211},  // 62
    {"Tavo Naskh Classic", 17, 26, 0, 0, 174, 208, 209, 211},  // 63
    {"Tavo Naskh Classic", 18, 30, 0, 0, 174, 208, 209, 211},  // 64
    {"Tavo Naskh Classic", 20, 32, 0, 0, 174, 208, 209, 211},  // 65
    {"Tavo Naskh Classic", 21, 33, 0, 0, 174, 208, 209, 211},  // 66
    {"Tavo Naskh Classic", 25, 38, 0, 0, 174, 208, 209, 211},  // 67
    {"Tavo Naskh Classic", 27, 43, 0, 0, 174, 208, 209, 211},  // 68
    {"Tavo Naskh Classic", 32, 50, 0, 0, 174, 208, 209, 211},  // 69
    {"Tavo Edit Small", 12, 22, 0, 0, 190, 209, -1, -1},  // 70
    {"Tavo Editor", 17, 28, 0, 0, -2, -2, -1, -1},  // 71
    {"Tavo Editor", 21, 33, 0, 0, -2, -2, -1, -1},  // 72
    {"Tavo Editor", 22, 37, 0, 0, -2, -2, -1, -1},  // 73
    {"Tavo Editor", 27, 43, 0, 0, -2, -2, -1, -1},  // 74
    {"Tavo Editor Large", 21, 34, 0, 0, -2, -2, -1, -1},  // 75
    {"Tavo Editor Large", 25, 41, 0, 0, -2, -2, -1, -1},  // 76
    {"Tavo Editor Cut", 12, 20, 0, 0, -2, -2, -1, -1},  // 77
    {"Tavo Editor Cut", 25, 25, 0, 0, -2, -2, -1, -1},  // 78
    {"Tavo Editor Cut", 26, 27, 0, 0, -2, -2, -1, -1},  // 79
    {"Tavo Editor Cut", 19, 32, 0, 0, -2, -2, -1, -1},  // 80
    {"Tavo Editor Cut Wide", 15, 25, 0, 0, -2, -2, -1, -1},  // 81
    {"Tavo Editor Cut Wide", 18, 29, 0, 0, -2, -2, -1, -1},  // 82
    {"Tavo Key Pad", 15, 0, 0, 0, -1, -1, -1, -1},  // 83
    {"Tavo Line Edit", 12, 18, 0, 0, 190, 208, -1, -1},  // 84
    {"Tavo Line Edit", 14, 22, 0, 0, 190, 208, -1, -1},  // 85
    {"Tavo Line Edit", 16, 25, 0, 0, 190, 208, -1, -1},  // 86
    {"Tavo Line Edit", 17, 26, 0, 0, 190, 208, -1, -1},  // 87
    {"Tavo Line Edit", 18, 27, 0, 0, 190, 208, -1, -1},  // 88
    {"Tavo Static", 12, 18, 0, 0, 190, 209, -1, -1},  // 89
    {"Tavo Hint", 11, 16, 0, 0, -1, -1, -1, -1},  // 90
    {"Tavo Hint", 11, 17, 0, 0, -1, -1, -1, -1},  // 91
    {"Tavo Hint Bold", 10, 15, 0, 0, -1, -1, -1, -1},  // 92
    {"Tavo Hint Bold", 13, 17, 0, 0, -1, -1, -1, -1},  // 93
    {"Tavo Menu", 11, 16, 0, 0, -1, -1, -1, -1},  // 94
    {"Tavo Sign", 16, 22, 0, 0, -1, -1, -1, -1},  // 95
};

// Codes of the library's code after which a line may be stretched: the
// initial and medial forms of the joining letters.
const BYTE kFillCodes[] = {42,  43,  46,  47,  50,  51,  54,  55,  58,  59,  62,  63,  66,
                           67,  70,  71,  84,  85,  88,  89,  93,  96,  97,  100, 101, 104,
                           105, 108, 109, 112, 113, 116, 117, 120, 121, 124, 125, 130, 131,
                           134, 135, 146, 147, 150, 151, 158, 159, 166, 167, 172, 173, 248};

// Both ends are inclusive, so 190..218 accepts 190 and 218. A marker has to fill both ends of an
// unused range: a real first code with -1 as the last would accept everything from that code up to
// 255.
bool InRange(BYTE ch, int first, int last) {
  // Compared as unsigned so that the -1 and -2 markers contain nothing.
  return static_cast<unsigned>(ch) >= static_cast<unsigned>(first) &&
         static_cast<unsigned>(ch) <= static_cast<unsigned>(last);
}

// Consulted only for rows whose first range is marked -2. Codes 0, 8 to 10, 13, 16 and 17 are left
// out on purpose of the test, so they keep their advance in those fonts.
bool IsControlListCode(BYTE ch) {
  return (ch >= 1 && ch <= 7) || ch == 11 || ch == 12 || ch == 14 || ch == 15 || (ch >= 18 && ch <= 23);
}

}  // namespace

// The pointer refers to static storage: it stays valid for the whole run and the caller must not
// free it. Number 81 is the last row and 82 gives null. The array is sized by ENGLISH_FONTS, so
// raising that constant without adding a row would leave a zeroed row with a null face name that
// still passes this check.
const CCEnglishFaceRow* CCFaceTable::English(int nFontNumber) {
  return nFontNumber >= 0 && nFontNumber < ENGLISH_FONTS ? &kEnglishRows[nFontNumber] : nullptr;
}

// Works like English, with 95 as the last row. A row that is found can still hold a height of 0,
// as number 83 does, so check before dividing by it.
const CCFarsiFaceRow* CCFaceTable::Farsi(int nFontNumber) {
  return nFontNumber >= 0 && nFontNumber < FARSI_FONTS ? &kFarsiRows[nFontNumber] : nullptr;
}

// Every language value other than LANGUAGE_ENGLISH is looked up in the Persian-script table.
// Number 90 is therefore valid for language 0 but not for language 2, whose table ends at 81.
bool CCFaceTable::IsValidFontNumber(int nFontNumber, int nLanguage) {
  return nLanguage == LANGUAGE_ENGLISH ? English(nFontNumber) != nullptr : Farsi(nFontNumber) != nullptr;
}

// Equal values match without any check that they name a known language; 0 and 1 match in either
// order, while 1 and 2 do not.
bool CCFaceTable::IsSameFontLanguage(int nFirst, int nSecond) {
  return nFirst == nSecond || (nFirst == 0 && nSecond == 1) || (nFirst == 1 && nSecond == 0);
}

int CCFaceTable::FontFileOf(int nFontNumber, int nLanguage) {
  // Rejecting bad numbers first lets the chains below test upper bounds only and end in a plain
  // return.
  if (!IsValidFontNumber(nFontNumber, nLanguage)) return -1;
  int n = nFontNumber;
  if (nLanguage == LANGUAGE_ENGLISH) {
    // Each test relies on the ones before it having failed. Number 28 passes neither 5 nor 11 but
    // is within 36, so it is in file 2, which holds the regular, bold and italic rows of one
    // family together; 64 to 81 fall through to file 4.
    if (n <= 5) return 0;
    if (n <= 11) return 1;
    if (n <= 36) return 2;
    if (n <= 63) return 3;
    return 4;
  }
  // Numbers 61 to 69 share file 0 with 0 to 8 and have to be taken out here, or the test against
  // 82 further down would put them in file 12.
  if (n <= 8 || (n >= 61 && n <= 69)) return 0;
  if (n <= 23) return 1;
  if (n <= 36) return 2;
  if (n <= 60) return 3;
  // 95 and 94 have files of their own and must be picked out before the final return, which would
  // otherwise answer 15 for both. What then remains is 70 to 82 in file 12, 83 in 13, 84 to 89 in
  // 14 and 90 to 93 in 15.
  if (n == 95) return 4;
  if (n == 94) return 11;
  if (n <= 82) return 12;
  if (n == 83) return 13;
  if (n <= 89) return 14;
  return 15;
}

// Combines the row's two ranges with the fixed control-code list. In font 61 code 210 is found by
// the second range, 209..211; in font 71 both ranges are empty and code 5 is found by the list; in
// font 90 no code qualifies.
bool CCFaceTable::IsZeroWidthChar(BYTE ch, int nFontNumber, int nLanguage) {
  // Font numbers overlap between the scripts, so without this exit English font 0 would pick up
  // the zero-width range of Persian-script font 0.
  if (nLanguage == LANGUAGE_ENGLISH) return false;
  const CCFarsiFaceRow* row = Farsi(nFontNumber);
  if (row == nullptr) return false;
  if (InRange(ch, row->nZeroFirst, row->nZeroLast) || InRange(ch, row->nZero2First, row->nZero2Last))
    return true;
  // The -2 marker matches nothing in InRange, so the two tests above cannot answer for these fonts
  // and the list alone decides.
  return row->nZeroFirst == -2 && IsControlListCode(ch);
}

// The answer depends on the font as well as the code: 42 may be stretched in font 10 but not in
// font 61. The number is compared with literal ranges and not looked up, so an invalid one simply
// gives false.
bool CCFaceTable::IsFillChar(BYTE ch, int nFontNumber, int nLanguage) {
  if (nLanguage == LANGUAGE_ENGLISH) return false;
  if (!((nFontNumber >= 0 && nFontNumber <= 60) || (nFontNumber >= 84 && nFontNumber <= 92))) return false;
  // The codes mostly come in medial and initial pairs, but 93 has no neighbour in the list: the
  // medial form of its letter is 248, which stands at the end.
  for (BYTE code : kFillCodes)
    if (code == ch) return true;
  return false;
}

// Looks at the first range alone, so it is narrower than IsZeroWidthChar: code 210 in font 61
// takes no advance, yet is false here. There is no language argument, so the caller must already
// know that the number is a Persian-script one.
bool CCFaceTable::IsInMarkRange(BYTE ch, int nFontNumber) {
  const CCFarsiFaceRow* row = Farsi(nFontNumber);
  return row != nullptr && InRange(ch, row->nZeroFirst, row->nZeroLast);
}

// The record counts from 0 within its own file: font 60 is record 60 of file 1, and font 61 is
// record 0 of file 2. English fonts, numbers from 70 up and negative numbers give file 0.
int CCFaceTable::GetErabRecordOf(int nFontNumber, int nLanguage, int* pnRecord) {
  int file = 0, record = -1;
  if (nLanguage != LANGUAGE_ENGLISH) {
    if (nFontNumber >= 0 && nFontNumber <= 60) {
      file = 1;
      record = nFontNumber;
    } else if (nFontNumber >= 61 && nFontNumber <= 69) {
      file = 2;
      record = nFontNumber - 61;
    }
  }
  // The record is written on failure too, as -1, so the caller never reads a stale value. Null is
  // accepted from callers that want only the file number.
  if (pnRecord != nullptr) *pnRecord = record;
  return file;
}

// Any file number other than 1 or 2 gives 0, including the 0 that GetErabRecordOf returns for a
// font without diacritic data.
int CCFaceTable::GetErabRecordSize(int nFile) {
  return nFile == 1 ? ERAB_RECORD_SIZE_1 : nFile == 2 ? ERAB_RECORD_SIZE_2 : 0;
}

int CCFaceTable::GetScreenMarkClass(BYTE chGlyph) {
  // This gate is what makes the final return correct: past it, whatever the specific tests leave
  // over is a mark of class 1.
  if (!InRange(chGlyph, SCREEN_MARK_FIRST, SCREEN_MARK_LAST)) return 0;
  // The superscript alef (194) is written above its letter like the other
  // marks of its row: only the kasras and the row's joiner glyph go below.
  if (chGlyph == 191 || chGlyph == 199 || chGlyph == 200) return 2;
  // 214 is cut out of the middle of this run because it is placed below the letter, as class 4,
  // while its neighbours 213 and 215 stand above it.
  if ((chGlyph >= 210 && chGlyph <= 213) || (chGlyph >= 215 && chGlyph <= 218)) return 3;
  if (chGlyph == 214) return 4;
  return 1;
}

// A result of 0 means that the font has no diacritic file, not that the code is no mark; a font
// that has one gives at least 1 for any code.
int CCFaceTable::GetMarkClass(BYTE chMark, int nFontNumber) {
  // The 0 stands for a Persian-script language, so an English font number passed in is read as the
  // Persian-script font of the same number. The record is not needed, hence the null.
  switch (GetErabRecordOf(nFontNumber, 0, nullptr)) {
    case 1:
      // The first file's fonts hold the screen code's marks in that range;
      // a code beyond it is placed as the plain class.
      return std::max(1, GetScreenMarkClass(chMark));
    case 2:
      // The second file's fonts number their marks differently, so the screen classes do not carry
      // over: 199 is class 4 here but class 2 in the first file.
      if (chMark == 176 || chMark == 181 || chMark == 183 || chMark == 188 || chMark == 193) return 2;
      if (chMark == 184 || (chMark >= 195 && chMark <= 198) || (chMark >= 201 && chMark <= 208)) return 3;
      if (chMark == 185 || chMark == 199 || chMark == 200) return 4;
      // No range is checked in this case, so every code not listed above is class 1, letters
      // included; so are 209 to 211, the second zero-width range of these fonts.
      return 1;
    default:
      // Reached for fonts 70 to 95 and for numbers outside the table. For a mark glyph of the
      // screen code in such a font, GetScreenMarkClass gives a class without needing a font
      // number.
      return 0;
  }
}
