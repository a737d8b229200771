// Texts typed through the editor's own key handling, saved in every format
// and loaded into a new editor: they come back byte for byte, or the save is
// refused, naming the letter, where the format's fixed rows cannot hold a
// key's letter. The keys the table below lists are the ones README names;
// the test fails when a format refuses another key or no longer refuses a
// listed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedjoin.h"
#include "lib/editor/ccedtext.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/diagcapture.h"

namespace {

// Keys as the key handling takes them, besides the typed characters: '\n'
// is Enter, and these switch the input language or move the caret.
const char kLatinInput = '\x01', kPersianInput = '\x02', kBackspace = '\b', kCaretBack = '\x03',
           kCaretOn = '\x04';

struct Keyboard {
  const char* name;
  int leftToRight;
  int keyboardType;
  const char* keys;  // the keys that type a letter, a mark or a sign
  const char* word;  // a letter of the language to stand beside them
  int persianInput;  // the input is switched to Persian before the keys
};

// Every printable key but the digits, which type the same digits in every
// language and stand among the neutrals. The Persian map gives some keys a
// letter, a mark or a sign, and leaves others typing their own ASCII sign.
std::string PrintableKeys() {
  std::string keys;
  for (char key = 33; key <= 126; ++key)
    if (key < '0' || key > '9') keys += key;
  return keys;
}
const std::string kPrintableKeys = PrintableKeys();
const char* const kPersianKeys = kPrintableKeys.c_str();
const char* const kEnglishKeys = kPrintableKeys.c_str();

// Persian and Arabic type right to left with the two keyboard types, and left
// to right with the input switched to Persian, where a joined letter goes in
// at the caret and the caret stays; English types left to right with Latin
// input.
const Keyboard kPersian = {"Persian", 0, 0, kPersianKeys, "f", 1};
const Keyboard kArabic = {"Arabic", 0, 1, kPersianKeys, "f", 1};
const Keyboard kPersianLeftToRight = {"Persian left to right", 1, 0, kPersianKeys, "f", 1};
const Keyboard kArabicLeftToRight = {"Arabic left to right", 1, 1, kPersianKeys, "f", 1};
const Keyboard kEnglish = {"English", 1, 0, kEnglishKeys, "f", 0};

// Each save and load goes through the converter's scratch files, which it
// flushes to the disk whole: in a memory file system, where there is one,
// the thousands of them wait for no disk. (The test command gives every
// native test a folder of its own there.)
class MemoryFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    struct stat folder;
    if (!std::getenv("TMPDIR") && stat("/dev/shm", &folder) == 0 && S_ISDIR(folder.st_mode) &&
        access("/dev/shm", W_OK) == 0)
      setenv("TMPDIR", "/dev/shm", 1);
  }
};
const ::testing::Environment* const kMemoryFolder = ::testing::AddGlobalTestEnvironment(new MemoryFolderEnvironment);

std::string Typed(const Keyboard& keyboard, const std::string& keys) {
  CCEditText text(0, keyboard.leftToRight);
  const std::vector<int> widths(256, 10);
  text.SetFontMetrics(widths.data(), 16);
  text.SetClientSize(4000, 160);
  text.SetWordWrap(1);
  text.SetKeyboardType(keyboard.keyboardType);
  if (keyboard.persianInput) text.SetPersianInput();
  for (char key : keys) {
    switch (key) {
      case kLatinInput: text.SetLatinInput(); break;
      case kPersianInput: text.SetPersianInput(); break;
      case kCaretBack: text.StepBack(); break;
      case kCaretOn: text.StepForward(); break;
      case '\n': text.TypeChar(13); break;
      default: text.TypeChar((BYTE)key); break;
    }
  }
  return std::string(text.GetText(), (size_t)text.GetTextLength() - 1);
}

// The neutral characters the keyboards type beside letters: a digit and a
// number, the space, signs, brackets, the guillemets, the Persian comma and
// question mark, and a Latin word typed with Latin input.
const char* const kPersianNeutrals[] = {"5", "12", " ", ".", "!", "-", "%", "(", ")", "{", "}",
                                        "K", "L", "<", "?", "\x01" "ab\x02"};
const char* const kEnglishNeutrals[] = {"5", "12", " ", ".", "!", "-", "%", "(", ")", "[", "]", "{", "}", ","};

// One text for a key beside a neutral: the key begins the text and a line,
// stands after the neutral and before a letter, before the neutral after a
// letter, and ends the text.
std::string KeysBeside(const Keyboard& keyboard, char key, const std::string& neutral) {
  const std::string k(1, key), w = keyboard.word;
  return k + neutral + k + w + " " + neutral + "\n" + k + w + neutral + w + k + neutral + "\n" + neutral + k;
}

// What each format cannot hold, as README lists it: keys whose letters are
// refused wherever they stand, keys refused only beside some neutrals, and
// the signs a left-to-right English text is refused with, as keys or as
// neutrals.
struct NeighbourLimit {
  const char* keys;
  std::vector<std::string> neutrals;
};
struct FormatLimits {
  int format;
  const char* unheldKeys;
  std::vector<NeighbourLimit> besideNeutrals;
  std::vector<std::string> unheldInEnglish;
};

const std::string kLatinWord = "\x01" "ab\x02";
const std::vector<std::string> kNumbers = {"5", "12"};

const FormatLimits kLimits[] = {
    {4097, "", {}, {}},
    // No diacritics, and no yeh with hamza but the joining one.
    {4098, "EINQRSTUVWY", {}, {}},
    // No hamza above or superscript alef, no Persian comma, no asterisk
    // (written as the multiplication sign) and in English no semicolon
    // (read as the Persian one).
    {4099, "*<NV", {}, {"*", ";"}},
    // Windows Arabic has no hamza above and no superscript alef.
    {4100, "NV", {}, {}},
    // No diacritics; the reader gives no yeh with hamza, alef maksura
    // alone, alef with hamza, final alef-madda or teh marbuta.
    {4101, "DEFGHIJNQRSTUVWY", {}, {}},
    {4102, "EINQRTUVWY", {}, {}},
    // No diacritics, and final alef-madda shares its byte with final alef.
    {4103, "EHINQRTUVWY", {}, {}},
    {4104, "NV", {}, {}},
    // Outside a Latin word, the signs '<' and '>', whose bytes are the
    // format's guillemets.
    {4105, ">", {}, {"<", ">"}},
    // The superscript alef: the cells give it the shadda's mark code. (A
    // second mark in a row, which no case here types, is dropped too: a
    // cell carries one mark.)
    {4108, "V", {}, {}},
    // No hamza above or superscript alef, no asterisk (written as the
    // multiplication sign).
    {4109, "*NV", {}, {"*"}},
};

// Signs a format cannot hold side by side, whatever stands around them:
// format 4105's reader takes two parentheses in a row for a guillemet. The
// texts above meet them left to right, where Enter goes in before the run
// the Persian input is typing, so that a line's last sign comes to stand
// beside the next line's first.
struct UnheldPairs {
  int format;
  std::vector<std::string> pairs;
};
const UnheldPairs kUnheldPairs[] = {{4105, {"((", "))"}}};

bool HoldsUnheldPair(int format, const std::string& text) {
  for (const UnheldPairs& row : kUnheldPairs)
    for (const std::string& pair : row.pairs)
      if (row.format == format && text.find(pair) != std::string::npos) return true;
  return false;
}

// What a random text may be refused for besides the keys and neighbours
// above: what only several keys together make. A format's reader decides a
// byte from a few neighbours, so the cause lies within a few bytes of the
// letter the save names; each cause is on README's list.
const BYTE kShadda = 0x16, kTilde = 0x7E;

bool IsLetter(BYTE c) { return CCEditBuffer::IsFarsiChar(c) && !CCEditBuffer::IsZeroWidth(c); }
bool IsMark(BYTE c) { return CCEditBuffer::IsZeroWidth(c) && c != kTilde; }

// The bytes round offset i, 0 outside the text.
struct Around {
  const std::string& text;
  int i;
  BYTE operator()(int d) const {
    const int at = i + d;
    return at >= 0 && at < (int)text.size() ? (BYTE)text[(size_t)at] : 0;
  }
};

struct RefusalCause {
  const char* name;
  std::vector<int> formats;
  bool (*startsAt)(const Around& at);
  // Keys typed right to left that show it: each format refuses one of
  // them for this cause.
  std::vector<const char*> examples;
};

const RefusalCause kRefusalCauses[] = {
    // The '~' key types the editor's zero-width 126, across which letters
    // join as across a mark; the converters take it for the tilde sign,
    // which ends a word, and give the letter before it its closing form.
    {"the tilde between two letters", {4099, 4100, 4105, 4108, 4109},
     [](const Around& at) {
       if (at(0) != kTilde) return false;
       int before = -1, after = 1;
       while (CCEditBuffer::IsZeroWidth(at(before))) --before;
       while (CCEditBuffer::IsZeroWidth(at(after))) ++after;
       return IsLetter(at(before)) && IsLetter(at(after));
     },
     {"f~f"}},
    // Typed as two marks, a shadda and the mark beside it are written as the
    // library's one combined mark is, and read back as it.
    {"a shadda beside another mark", {4099, 4100, 4105, 4109},
     [](const Around& at) { return at(0) == kShadda && (IsMark(at(-1)) || IsMark(at(1))); },
     {"fIU", "fIYf"}},
    // The readers look past two marks only when they shape the letters
    // round them.
    {"three marks on a letter", {4099, 4100, 4105, 4109},
     [](const Around& at) {
       return CCEditBuffer::IsZeroWidth(at(0)) && CCEditBuffer::IsZeroWidth(at(1)) &&
              CCEditBuffer::IsZeroWidth(at(2));
     },
     {"fRYEf"}},
    // The writer tells a letter that does not join the next one by a byte
    // after it, and sees only two bytes ahead: past two marks the reader
    // joins it on.
    {"two marks between a letter and the next that it does not join", {4099, 4100, 4109},
     [](const Around& at) {
       static const CCEditJoiner joiner;
       return IsLetter(at(0)) && !joiner.JoinsNext(at(0)) && IsMark(at(1)) && IsMark(at(2)) &&
              joiner.TakesJoin(at(3));
     },
     {"DRU,"}},
    // A cell carries one mark.
    {"a second mark on a letter", {4108}, [](const Around& at) { return IsMark(at(0)) && IsMark(at(1)); },
     {"fUY"}},
    // The code has one byte for the yeh and the alef maksura joined to the
    // letter before them, which a save writes as the alef maksura: an edit
    // that leaves it alone keeps the alef maksura the document read, and
    // the reader gives no alef maksura alone.
    {"the alef maksura left alone by an edit", {4101},
     [](const Around& at) { return at(0) == CCEditJoiner::ALEF_MAKSURA; }, {"d\x03k3"}},
};

// Left to right a Persian run lies in the order it shows, and a save turns
// it into reading order for the converters: the causes are told in that
// order. The refused byte is followed through the turn by an unused byte
// of its kind, which makes the same runs.
std::string InReadingOrder(const std::string& text, int* offset) {
  const auto kind = [](BYTE c) { return CCEditBuffer::IsFarsiChar(c) ? 1 : CCEditBuffer::IsPunct(c) || c == ' ' ? 2 : 0; };
  std::string turned = text;
  const bool inside = *offset >= 0 && *offset < (int)text.size();
  const BYTE refused = inside ? (BYTE)text[(size_t)*offset] : 0;
  BYTE marker = 0;
  for (int c = 33; inside && kind(refused) && c < 256 && !marker; ++c)
    if (kind((BYTE)c) == kind(refused) && text.find((char)c) == std::string::npos) marker = (BYTE)c;
  if (marker) turned[(size_t)*offset] = (char)marker;
  CCEditBuffer::ReversePersianRunsInPlace(&turned[0], turned.size());
  if (marker) {
    *offset = (int)turned.find((char)marker);
    turned[(size_t)*offset] = (char)refused;
  }
  return turned;
}

// The cause that explains a refusal at offset, or null.
const char* RefusalCauseOf(int format, int leftToRight, std::string text, int offset) {
  if (HoldsUnheldPair(format, text)) return "two parentheses side by side";
  if (leftToRight) text = InReadingOrder(text, &offset);
  const int kReach = 5;
  for (const RefusalCause& cause : kRefusalCauses) {
    if (std::find(cause.formats.begin(), cause.formats.end(), format) == cause.formats.end()) continue;
    for (int i = std::max(0, offset - kReach); i <= offset + kReach && i < (int)text.size(); ++i)
      if (cause.startsAt(Around{text, i})) return cause.name;
  }
  return nullptr;
}

bool Listed(const std::string& keys, char key) { return key && keys.find(key) != std::string::npos; }

bool MayBeRefused(const FormatLimits& limits, bool persian, char key, const std::string& neutral) {
  if (!persian) {
    for (const std::string& n : limits.unheldInEnglish)
      if (n == neutral || n == std::string(1, key)) return true;
    return false;
  }
  if (Listed(limits.unheldKeys, key)) return true;
  for (char n : neutral)
    if (Listed(limits.unheldKeys, n)) return true;
  for (const NeighbourLimit& group : limits.besideNeutrals) {
    if (!Listed(group.keys, key)) continue;
    for (const std::string& n : group.neutrals)
      if (n == neutral) return true;
  }
  return false;
}

// length keys typed at random from keys; a Latin input key among them
// switches to Latin input, which types latinKeys and switches back now and
// then.
std::string RandomKeys(std::mt19937& random, const std::string& keys, const std::string& latinKeys, int length) {
  std::string typed;
  bool latin = false;
  for (int i = 0; i < length; ++i) {
    const char key = latin ? latinKeys[random() % latinKeys.size()] : keys[random() % keys.size()];
    if (key == kLatinInput || (latin && random() % 4 == 0)) {
      latin = !latin;
      typed += latin ? kLatinInput : kPersianInput;
      continue;
    }
    typed += key;
  }
  return typed;
}

class EditorRoundTripTest : public TempFilesTestBase {
 protected:
  // Saves text as the editor saves it and loads it as a new editor would.
  // 1 when it came back, 0 when the save refused it (unheld receives the
  // letter's offset), -1 when it came back changed (back receives it).
  int RoundTrip(const FormatLimits& limits, int leftToRight, const std::string& text, int* unheld,
                std::string* back) {
    const int saveType = CCEditBuffer::FormatToConvType(limits.format, 0);
    const int loadType = CCEditBuffer::FormatToConvType(limits.format, 1);
    DiagCapture diag;
    std::string stored;
    // The bytes a save writes; the file's replacement in one step, which
    // only waits for the disk, is the document tests' part.
    if (!CCEditBuffer::EncodeEditorText(text.data(), text.size(), Path("doc").c_str(), saveType, 0, 0,
                                        leftToRight, &stored, unheld)) {
      EXPECT_TRUE(diag.Contains("cannot hold a letter")) << Hex(text);
      return 0;
    }
    EXPECT_EQ(-1, *unheld);
    EXPECT_TRUE(m_folder.Store("doc", stored));
    back->clear();
    EXPECT_TRUE(CCEditBuffer::ReadEditorText(Path("doc").c_str(), loadType, 0, 0, leftToRight, back));
    return *back == text ? 1 : -1;
  }

  // Why the keys' text is refused: the listed cause, "" when it comes back,
  // null when nothing on the list explains the refusal.
  const char* Refusal(const FormatLimits& limits, const Keyboard& keyboard, const std::string& keys) {
    const std::string text = Typed(keyboard, keys);
    int unheld = -2;
    std::string back;
    if (RoundTrip(limits, keyboard.leftToRight, text, &unheld, &back) != 0) return "";
    return RefusalCauseOf(limits.format, keyboard.leftToRight, text, unheld);
  }

  // The fewest keys, dropping one at a time, whose text is still refused
  // for nothing on the list: the cause that the list misses.
  std::string Shrunk(const FormatLimits& limits, const Keyboard& keyboard, std::string keys) {
    for (size_t i = 0; i < keys.size();) {
      const std::string fewer = keys.substr(0, i) + keys.substr(i + 1);
      if (!Refusal(limits, keyboard, fewer))
        keys = fewer;
      else
        ++i;
    }
    return keys;
  }
};

TEST_F(EditorRoundTripTest, EveryKeyBesideEveryNeutralComesBackOrIsRefusedAsListed) {
  // The Arabic keyboard types what the Persian one does, key for key, in
  // both layouts.
  for (const char* key = kPersianKeys; *key; ++key) {
    for (const char* neutral : kPersianNeutrals) {
      ASSERT_EQ(Typed(kPersian, KeysBeside(kPersian, *key, neutral)),
                Typed(kArabic, KeysBeside(kArabic, *key, neutral)));
      ASSERT_EQ(Typed(kPersianLeftToRight, KeysBeside(kPersianLeftToRight, *key, neutral)),
                Typed(kArabicLeftToRight, KeysBeside(kArabicLeftToRight, *key, neutral)));
    }
  }

  for (const FormatLimits& limits : kLimits) {
    std::set<char> refusedKeys;
    std::set<std::string> refusedInEnglish;
    for (const Keyboard* keyboard : {&kPersian, &kPersianLeftToRight, &kEnglish}) {
      const bool persian = keyboard != &kEnglish;
      std::vector<std::string> neutrals;
      if (persian)
        neutrals.assign(std::begin(kPersianNeutrals), std::end(kPersianNeutrals));
      else
        neutrals.assign(std::begin(kEnglishNeutrals), std::end(kEnglishNeutrals));
      for (const char* key = keyboard->keys; *key; ++key) {
        for (const std::string& neutral : neutrals) {
          const std::string keys = KeysBeside(*keyboard, *key, neutral);
          const std::string text = Typed(*keyboard, keys);
          SCOPED_TRACE(testing::Message() << "format " << limits.format << ", " << keyboard->name << " key '" << *key
                                          << "' beside [" << Hex(neutral) << "], typed " << Hex(text));
          int unheld = -2;
          std::string back;
          const int result = RoundTrip(limits, keyboard->leftToRight, text, &unheld, &back);
          if (result == 0) {
            EXPECT_TRUE(MayBeRefused(limits, persian, *key, neutral) || HoldsUnheldPair(limits.format, text))
                << "refused at " << unheld;
            EXPECT_GE(unheld, 0);
            EXPECT_LT(unheld, (int)text.size());
            if (persian) {
              refusedKeys.insert(*key);
            } else {
              refusedInEnglish.insert(std::string(1, *key));
              refusedInEnglish.insert(neutral);
            }
          } else {
            EXPECT_EQ(1, result) << "came back as " << Hex(back);
          }
        }
      }
    }
    // The list is the format's: every key it names is refused somewhere.
    std::string listed = limits.unheldKeys;
    for (const NeighbourLimit& group : limits.besideNeutrals) listed += group.keys;
    for (char key : listed)
      EXPECT_EQ(1u, refusedKeys.count(key)) << "format " << limits.format << " holds key '" << key << "'";
    for (const std::string& sign : limits.unheldInEnglish)
      EXPECT_EQ(1u, refusedInEnglish.count(sign)) << "format " << limits.format << " holds English '" << sign << "'";
  }
}

// Random texts of the Persian keyboard with Latin words, numbers, signs, line
// ends, deletions and caret moves, each saved and loaded in every format:
// a save that succeeds gives the text back byte for byte. The keys a format
// cannot hold anywhere are left out; a text is refused only for a cause of
// the list above, which the failure names when none explains a refusal,
// with as few of the keys as still make it. Right to left and, in a share
// of their own, left to right with the input switched to Persian.
TEST_F(EditorRoundTripTest, RandomTypedTextsComeBackInEveryFormat) {
  struct Layout {
    const Keyboard* keyboard;
    int texts;
    unsigned seed;
  };
  const Layout layouts[] = {{&kPersian, 3000, 20261214u},
                            {&kPersianLeftToRight, 1000, 20261215u}};
  std::string common = std::string(kPersianKeys) + "0123456789     .!-%(){}\n\n" + kLatinInput + kBackspace +
                       kCaretBack + kCaretOn;
  const std::string latinKeys = "abcXYZ 0123.,-()";
  bool unexplainedReported = false;
  for (const FormatLimits& limits : kLimits) {
    std::string keys;
    for (char key : common)
      if (!Listed(limits.unheldKeys, key)) keys += key;
    for (const Layout& layout : layouts) {
      std::mt19937 random(layout.seed + (unsigned)limits.format);
      int refused = 0;
      for (int n = 0; n < layout.texts; ++n) {
        const int length = 1 + (int)(random() % 24);
        const std::string typed = RandomKeys(random, keys, latinKeys, length);
        const std::string text = Typed(*layout.keyboard, typed);
        int unheld = -2;
        std::string back;
        const int result = RoundTrip(limits, layout.keyboard->leftToRight, text, &unheld, &back);
        if (result == 0) {
          ++refused;
          EXPECT_GE(unheld, 0);
          const char* cause = RefusalCauseOf(limits.format, layout.keyboard->leftToRight, text, unheld);
          if (!cause && !unexplainedReported) {
            unexplainedReported = true;
            const std::string shrunk = Shrunk(limits, *layout.keyboard, typed);
            ADD_FAILURE() << "format " << limits.format << ", " << layout.keyboard->name << " text " << n
                          << " is refused for nothing on the list: keys " << Hex(typed) << "typed " << Hex(text)
                          << "refused at " << unheld << "; as few keys as refuse it: " << Hex(shrunk) << "typed "
                          << Hex(Typed(*layout.keyboard, shrunk));
          }
          continue;
        }
        ASSERT_EQ(1, result) << "format " << limits.format << ", " << layout.keyboard->name << " text " << n
                             << ": keys " << Hex(typed) << "typed " << Hex(text) << "came back as " << Hex(back);
      }
      // Most texts are kept.
      EXPECT_LT(refused, layout.texts / 5) << "format " << limits.format << ", " << layout.keyboard->name;
      std::printf("format %d, %s: %d of %d random texts refused\n", limits.format, layout.keyboard->name, refused,
                  layout.texts);
    }
  }
}

// The causes are the formats': each format a cause names refuses one of
// its examples for it.
TEST_F(EditorRoundTripTest, EveryListedCauseRefusesItsExampleInItsFormats) {
  for (const RefusalCause& cause : kRefusalCauses) {
    for (int format : cause.formats) {
      const FormatLimits limits = {format, "", {}, {}};
      bool shown = false;
      for (const char* keys : cause.examples) {
        const char* why = Refusal(limits, kPersian, keys);
        shown = shown || (why && std::string(why) == cause.name);
      }
      EXPECT_TRUE(shown) << "format " << format << " refuses no example of " << cause.name;
    }
  }
}

// Formats 4099 and 4109 face their brackets and guillemets by the
// neighbours, and their writer and reader look at different ones; the
// editor faces them itself. Random texts of nothing but brackets,
// guillemets, numbers, blanks, Latin words, a letter and line ends, nested
// and side by side, typed in Persian in both layouts and in English left
// to right: every one comes back, none is refused.
TEST_F(EditorRoundTripTest, BracketsAndGuillemetsComeBackBesideAnyNeighbour) {
  const int kTexts = 2000;
  const std::string persianKeys = std::string("fKLKL(){}(){}0125  \n") + kLatinInput;
  const std::string latinKeys = "ab()[]{}<>()05  ";
  const std::string englishKeys = "abKL()[]{}<>()[]0125  \n";
  for (int format : {4099, 4109}) {
    const FormatLimits limits = {format, "", {}, {}};
    std::mt19937 random(77u + (unsigned)format);
    for (const Keyboard* keyboard : {&kPersian, &kPersianLeftToRight, &kEnglish}) {
      const bool english = keyboard == &kEnglish;
      for (int n = 0; n < kTexts; ++n) {
        const int length = 1 + (int)(random() % 20);
        const std::string typed = RandomKeys(random, english ? englishKeys : persianKeys, latinKeys, length);
        const std::string text = Typed(*keyboard, typed);
        int unheld = -2;
        std::string back;
        ASSERT_EQ(1, RoundTrip(limits, keyboard->leftToRight, text, &unheld, &back))
            << "format " << format << ", " << keyboard->name << " keys " << Hex(typed) << "typed " << Hex(text)
            << "refused at " << unheld << ", came back as " << Hex(back);
      }
    }
  }
}

// A letter typed or deleted beside others shapes them as a load does: the
// yeh keeps the Persian yeh's forms (but for the joined one it shares with
// the alef maksura), and a letter that comes to join the
// next one, or stops joining it, changes the form of the letter after
// that in turn. Keys: a caret move, a backspace, letters either side.
TEST_F(EditorRoundTripTest, EditsBesideLettersShapeThemAsALoadDoes) {
  const struct {
    const Keyboard* keyboard;
    const char* keys;
    const char* text;
  } cases[] = {{&kPersian, "d\x03x", "\xAB\xFC"},
               // the yeh joined to the letter before reads as the alef
               // maksura (the code's one byte for the two); left alone it
               // stays the alef maksura
               {&kPersian, "jd\x03v", "\x92\xA0\xFB"},
               // the digit taken back, the letter goes on the word as typed
               // straight on ("Sdi")
               {&kPersianLeftToRight, "Sd5\bi", "\xF6\xFE\x8C"},
               {&kPersianLeftToRight, "Dy9\x03\\", "\xE4\xFE\x90\x39"}};
  for (const auto& c : cases) {
    const std::string text = Typed(*c.keyboard, c.keys);
    EXPECT_EQ(Hex(c.text), Hex(text)) << c.keys;
    for (int format : {4099, 4100, 4103, 4109}) {
      const FormatLimits limits = {format, "", {}, {}};
      int unheld = -2;
      std::string back;
      EXPECT_EQ(1, RoundTrip(limits, c.keyboard->leftToRight, text, &unheld, &back))
          << format << " " << Hex(text) << "came back as " << Hex(back);
    }
  }
}

// The keys of the report: a letter, a digit, a space, a letter and Enter.
// The letter before the digit ends its word as typed, and every format gives
// the text back.
TEST_F(EditorRoundTripTest, LetterBeforeADigitEndsItsWord) {
  const std::string text = Typed(kPersian, "fq5 f\n");
  EXPECT_EQ("\x8E\xA9\x35 \x8D\r\n", text);
  for (const FormatLimits& limits : kLimits) {
    SCOPED_TRACE(limits.format);
    int unheld = -2;
    std::string back;
    EXPECT_EQ(1, RoundTrip(limits, 0, text, &unheld, &back)) << Hex(back);
  }
}

// Format 4105's conversion writes a guillemet as two parentheses, or as one
// among digits and signs, and its reader takes any two parentheses for one:
// the save keeps each guillemet on the format's own byte instead, in every
// place a typed guillemet can stand. The signs '<' and '>', whose bytes
// those are, and two parentheses side by side have no byte of their own
// there outside a Latin word, and are refused.
TEST_F(EditorRoundTripTest, GuillemetsComeBackBesideNumbersAndBracketsInFormat4105) {
  const FormatLimits limits = {CCEditBuffer::FORMAT_4105, "", {}, {}};
  const int saveType = CCEditBuffer::FormatToConvType(limits.format, 0);
  std::string stored;
  int unheld = -2;
  const std::string quoted = Typed(kPersian, "L5K");
  ASSERT_EQ("\x1E\x35\x1F", quoted);
  ASSERT_TRUE(CCEditBuffer::EncodeEditorText(quoted.data(), quoted.size(), Path("doc").c_str(), saveType, 0, 0, 0,
                                             &stored, &unheld));
  EXPECT_EQ("/Far/>\x85<", stored);

  // Keys typed: L and K are the two guillemets.
  const char* const kept[] = {"L5K", "L12K", "5L", "K5", "(L5K)", "{LK}", "[L]", "LLKK", "5LL5", "KKf5",
                              "fL\x01" "ab 12\x02Kf", "\x01" "ab\x02L5", "L(f)K", "K\nL", "\nK\n", "L f5 K",
                              "\x01" "a<b>\x02", "\x01" "a((b\x02"};
  for (const char* keys : kept) {
    const std::string text = Typed(kPersian, keys);
    std::string back;
    EXPECT_EQ(1, RoundTrip(limits, 0, text, &unheld, &back)) << Hex(text) << "came back as " << Hex(back);
  }
  // The first byte the format cannot hold, and its offset in the text.
  const struct {
    const char* keys;
    int offset;
  } refused[] = {{"f>5", 1}, {"\x01<\x02", 0}, {"f((f", 1}, {"5))L", 1}};
  for (const auto& c : refused) {
    const std::string text = Typed(kPersian, c.keys);
    std::string back;
    EXPECT_EQ(0, RoundTrip(limits, 0, text, &unheld, &back)) << Hex(text);
    EXPECT_EQ(c.offset, unheld) << Hex(text);
  }
}

// The MLS format's cells beside what the table above does not type there:
// a Latin line that ends in a letter whose code joins on, a mark after it, an
// ASCII comma outside a Latin word, a lam-alef after a joining letter.
TEST_F(EditorRoundTripTest, MlsCellsKeepWhatTheTableDoesNotType) {
  const FormatLimits* mls = nullptr;
  for (const FormatLimits& limits : kLimits)
    if (limits.format == 4108) mls = &limits;
  ASSERT_NE(nullptr, mls);
  const struct {
    const Keyboard* keyboard;
    const char* keys;
  } kTexts[] = {
      {&kPersian, "\x01" "ba\x02\x04\x04\nd"}, {&kPersian, "\x01" "ba\x02\x04\x04\nUh"},
      {&kPersian, "f\x01" "ba\x02" "Df"},     {&kPersian, "\x01" "a, \x02" "df"},
      {&kPersian, "f\x01" "a,\x02" "d<"},     {&kPersian, "f<U\n" "IfU"},
      {&kPersian, "fgH yjgH fgHU"},            {&kEnglish, "1, 2 ,\n, a,"},
  };
  for (const auto& typed : kTexts) {
    const std::string text = Typed(*typed.keyboard, typed.keys);
    int unheld = -2;
    std::string back;
    EXPECT_EQ(1, RoundTrip(*mls, typed.keyboard->leftToRight, text, &unheld, &back))
        << Hex(text) << "refused at " << unheld << ", came back as " << Hex(back);
  }
}

// Lam before an alef form, the ligature of nearly every Persian sentence,
// with a mark between them or after them, at a word's start and end, beside
// a joining letter, a digit and a line end; and a lam and an alef that a
// deletion brings side by side, which it joins as typing them does. The key
// table above types each key
// beside neutrals only, so lam and alef never meet there. A format refuses
// them only for a mark it cannot hold at all.
TEST_F(EditorRoundTripTest, LamBeforeAlefComesBackInEveryFormat) {
  // Their readers join a lam and a plain alef into lam-alef whatever the
  // file holds: a deletion leaves the two joined, so nothing is refused for
  // them.
  bool typedUnjoined = false;
  const char alefs[] = "hHGF";
  const char* const between[] = {"", "U", "I", "Y"};
  // '%' stands for the lam, the mark and the alef; '@' for the lam, the
  // mark, a letter and the alef with the letter then deleted.
  const char* const places[] = {"%", "f%f", "f% f", "%\n%", "f%5", "%U f", "5%", "@", "f@ f"};
  for (const FormatLimits& limits : kLimits) {
    for (const Keyboard* keyboard : {&kPersian, &kPersianLeftToRight}) {
      for (const char* alef = alefs; *alef; ++alef) {
        for (size_t m = 0; m < sizeof between / sizeof between[0]; ++m) {
          const char* const mark = between[m];
          for (const char* place : places) {
            // A second mark on the letter is a case of stacked marks.
            if (*mark && std::string(place).find('U') != std::string::npos) continue;
            std::string keys;
            for (const char* p = place; *p; ++p)
              keys += *p == '%'   ? std::string("g") + mark + *alef
                      : *p == '@' ? std::string("g") + mark + "f" + *alef + kCaretBack + kBackspace
                                  : std::string(1, *p);
            const std::string text = Typed(*keyboard, keys);
            typedUnjoined = typedUnjoined || text.find("\xF1\x83") != std::string::npos ||
                            text.find("\x83\xF1") != std::string::npos;
            SCOPED_TRACE(testing::Message() << "format " << limits.format << ", " << keyboard->name << " keys "
                                            << Hex(keys) << "typed " << Hex(text));
            int unheld = -2;
            std::string back;
            const int result = RoundTrip(limits, keyboard->leftToRight, text, &unheld, &back);
            if (result == 0) {
              bool listed = false;
              for (char key : keys) listed = listed || Listed(limits.unheldKeys, key);
              EXPECT_TRUE(listed) << "refused at " << unheld;
              continue;
            }
            EXPECT_EQ(1, result) << "came back as " << Hex(back);
          }
        }
      }
    }
  }
  EXPECT_FALSE(typedUnjoined) << "a deletion left a lam and an alef side by side, unjoined";
}

}  // namespace
