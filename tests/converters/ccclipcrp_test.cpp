// Paste and copy of real Persian text. Lines of Debian's Persian translations
// (program messages, office-suite strings, a manual: tests/support/data),
// pasted as Windows-1256 (type 1 into the library's code) and copied back
// (type 38), come back byte for byte, apart from what the library's code
// cannot hold; and the project's own texts in the library's code, copied and
// pasted, come back as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "lib/converters/ccbytset.h"
#include "tests/support/convdriver.h"
#include "tests/support/persiancorpus.h"

extern const char* const g_apszClipTextsFa[12];
extern const char* const g_apszClipTextsAr[12];
extern const char* const g_apszClipTextsSample[3];

namespace {

std::string Convert(const std::string& source, int type) { return ConvDriver(type).Convert(source); }

// Windows-1256 bytes of the joining test of the paste: the letters that join
// the letter after them, those that the letter before may join, and the
// diacritics that both tests look through.
constexpr BYTE kJoinsNext[] = {0x81, 0x8D, 0x90, 0x98, 0xC6, 0xC8, 0xCA, 0xCB, 0xCC, 0xCD,
                               0xCE, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC,
                               0xDD, 0xDE, 0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xEC, 0xED, 0};
constexpr BYTE kJoinable[] = {0x81, 0x8D, 0x8E, 0x90, 0x98, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7,
                              0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2,
                              0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,
                              0xDF, 0xE1, 0xE3, 0xE4, 0xE5, 0xE6, 0xEC, 0xED, 0};
constexpr BYTE kDiacritics[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0xF6, 0xF8, 0xFA, 0};
constexpr CCByteSet kJoinsNextSet(kJoinsNext), kJoinableSet(kJoinable), kDiacriticSet(kDiacritics);
const char kNonJoiner = '\x9d';

// Tah and zah join the next letter with the same byte of the library's code
// as they end a word with.
constexpr BYTE kOneFormJoiners[] = {0xD8, 0xD9, 0};
constexpr CCByteSet kOneFormJoinerSet(kOneFormJoiners);

// The library's code keeps each letter's form, not the non-joiners of the
// text: a non-joiner that breaks a join comes back (the form says so), one
// that breaks none (after a letter that never joins forward, before a byte
// that is never joined) cannot. The copy writes one wherever a letter
// follows a form that does not join it. With heldAfterEveryForm false, a
// non-joiner after tah or zah goes too: no form of theirs holds it.
std::string WithoutIdleNonJoiners(const std::string& w, bool heldAfterEveryForm = true) {
  std::string kept;
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i] != kNonJoiner) {
      kept += w[i];
      continue;
    }
    size_t before = kept.size();
    while (before > 0 && kDiacriticSet.Has((BYTE)kept[before - 1])) --before;
    size_t after = i + 1;
    while (after < w.size() && kDiacriticSet.Has((BYTE)w[after])) ++after;
    const BYTE letter = before > 0 ? (BYTE)kept[before - 1] : 0;
    const bool breaksJoin =
        kJoinsNextSet.Has(letter) && after < w.size() && kJoinableSet.Has((BYTE)w[after]);
    if (breaksJoin && (heldAfterEveryForm || !kOneFormJoinerSet.Has(letter))) kept += w[i];
  }
  return kept;
}

// What the library's code cannot hold of a Windows-1256 text, and what a
// paste and a copy therefore make of it.
struct Unheld {
  std::initializer_list<int> bytes;
  const char* becomes;
  const char* why;
};
const Unheld kUnheld[] = {
    {{0xFD, 0xFE}, "", "direction marks: a view lays out the direction itself"},
    {{0x9E}, "", "zero-width joiner: the letter forms say how letters join"},
    {{0xDC}, "", "tatweel: a view stretches letters itself"},
    {{0xAD}, "", "soft hyphen: no line breaking by hyphens"},
    {{0xA0}, " ", "no-break space: the library's code has one space"},
    {{0xDF}, "\x98", "kaf: one kaf, written as the keheh that Persian uses"},
    {{0x91, 0x92}, "'", "curly single quotes: the straight one"},
    {{0x93, 0x94}, "\"", "curly double quotes: the straight one"},
    {{0x85}, ".", "ellipsis: a full stop"},
    {{0x95, 0x96, 0x97, 0x99, 0xA9, 0xAE, 0xB0, 0xB1, 0xBC, 0xBD, 0xBE, 0xD7}, "?",
     "bullet, dashes, trade mark, copyright, registered, degree, plus-minus, fractions, "
     "multiplication sign: no byte in the library's code"},
};

std::string AsTheLibraryHoldsIt(const std::string& w) {
  std::string held;
  for (char c : w) {
    const Unheld* rule = nullptr;
    for (const Unheld& u : kUnheld)
      for (int b : u.bytes)
        if ((BYTE)c == b) rule = &u;
    if (rule) held += rule->becomes;
    else held += c;
  }
  return WithoutIdleNonJoiners(held, false);
}

TEST(ClipboardCorpus, PasteAndCopyGiveTheLinesBack) {
  ASSERT_GT(g_nPersianCorpus, 2000u);
  size_t identical = 0;
  for (size_t i = 0; i < g_nPersianCorpus; ++i) {
    const PersianCorpusLine& line = g_aPersianCorpus[i];
    const std::string w = line.windows1256;
    const std::string back = Convert(Convert(w, 1), 38);
    if (back == w) ++identical;
    EXPECT_EQ(WithoutIdleNonJoiners(back), AsTheLibraryHoldsIt(w))
        << line.catalogue << " line " << i;
  }
  // Most lines hold nothing of the above.
  EXPECT_GT(identical * 2, g_nPersianCorpus);
}

// The corpus's numbers are figure and section numbers, versions next to
// Latin words, sizes and fractions; dates and times with their separators
// are put into real lines here.
TEST(ClipboardCorpus, NumbersPutIntoTheLinesComeBack) {
  const char* const numbers[] = {"1384/05/12", "2009-10-17", "12:30", "10:20:30", "2.6.32-5",
                                 "16.15", "1-2-3", "v2.0", "3D", "Linux 2.6", "1990.", "50%",
                                 "(12)", "+98 21 1234", "1,234,567"};
  for (size_t i = 0; i < g_nPersianCorpus; i += 97) {
    const std::string w = g_aPersianCorpus[i].windows1256;
    const std::string held = AsTheLibraryHoldsIt(w);
    const size_t space = held.find(' ');
    if (space == std::string::npos) continue;
    for (const char* number : numbers) {
      const std::string text = held.substr(0, space + 1) + number + held.substr(space);
      EXPECT_EQ(WithoutIdleNonJoiners(Convert(Convert(text, 1), 38)), text)
          << g_aPersianCorpus[i].catalogue << " line " << i << " with " << number;
    }
  }
}

// A letter that joins on, before a character that ends the join by itself
// (a sign, a digit, a Latin letter, a bracket, the end of the text), needs
// no non-joiner: the copy writes none there, so the line comes back as it
// was, byte for byte. Between two letters the non-joiner is the text's own
// and comes back.
TEST(ClipboardCorpus, NoNonJoinerWhereNothingWouldJoin) {
  struct Line {
    const char* what;
    const char* windows1256;
  };
  const Line lines[] = {
      {"heh before a percent sign", "\xCF\xE4\xC8\xC7\xE1\xE5%NUMBER"},  // دنباله%NUMBER
      {"meem before an underscore", "\xE3_\xCA\xE4"},  // م_تن
      {"theh before an underscore", "\xE3\xCB_\xC8\xCA"},  // مث_بت
      {"feh before a tilde", "\xDD~\xD1\xE3"},  // ف~رم
      {"heh before digits", "\xD5\xDD\xCD\xE5" "12"},  // صفحه12
      {"lam before a digit", "\xDD\xD5\xE1" "3 \xD1\xC7"},  // فصل3 را
      {"meem before a Latin word", "\xE4\xC7\xE3" "file"},  // نامfile
      {"beh before a bracket", "\x98\xCA\xC7\xC8[1]"},  // کتاب[1]
      {"noon before a brace", "\xE3\xCA\xE4{x}"},  // متن{x}
      {"heh before a hash", "\xD4\xE3\xC7\xD1\xE5#"},  // شماره#
      {"yeh before an at sign", "\xDA\xE1\xED@"},  // علي@
      {"heh at the end of the text", "\xE4\xC7\xE3\xE5"},  // نامه
      {"a non-joiner between letters", "\xE3\xED\x9D\xD4\xE6\xCF"},  // مي‌شود
      {"a non-joiner and a percent sign", "\xE4\xE3\xED\x9D\xCE\xE6\xC7\xE5\xE3 %s \xD1\xC7"},  // نمي‌خواهم %s را
  };
  for (const Line& line : lines) {
    const std::string back = Convert(Convert(line.windows1256, 1), 38);
    EXPECT_EQ(back, line.windows1256) << line.what;
  }
  // The corpus's own lines of that kind.
  int found = 0;
  for (size_t i = 0; i < g_nPersianCorpus; ++i) {
    const std::string w = g_aPersianCorpus[i].windows1256;
    if (w.find_first_of("%_~") == std::string::npos || w != AsTheLibraryHoldsIt(w)) continue;
    ++found;
    EXPECT_EQ(Convert(Convert(w, 1), 38), w) << g_aPersianCorpus[i].catalogue << " line " << i;
  }
  EXPECT_GT(found, 20);
}

TEST(ClipboardCorpus, TheLibrarysTextsCopiedAndPastedComeBack) {
  std::string texts[12 + 12 + 3];
  size_t n = 0;
  for (const char* text : g_apszClipTextsFa) texts[n++] = text;
  for (const char* text : g_apszClipTextsAr) texts[n++] = text;
  for (const char* text : g_apszClipTextsSample) texts[n++] = text;
  int checked = 0;
  for (const std::string& lib : texts) {
    // A vowel before a Shadda pair puts three diacritics on a letter in
    // Windows-1256, and the paste's joining test looks through two.
    bool threeDiacritics = false;
    for (size_t i = 0; i + 1 < lib.size(); ++i)
      threeDiacritics = threeDiacritics || (std::strchr("\x01\x02\x03", lib[i]) &&
                                            std::strchr("\x0c\x0e\x0f", lib[i + 1]));
    if (threeDiacritics) continue;
    // Windows-1256 has no hamza-above or madda mark: the copy removes 04 and 05.
    std::string held;
    for (char c : lib)
      if (c != '\x04' && c != '\x05') held += c;
    EXPECT_EQ(Convert(Convert(lib, 38), 1), held) << lib;
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
