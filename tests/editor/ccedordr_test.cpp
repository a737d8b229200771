// Persian typed with numbers and Latin words keeps the order of its keys:
// keys typed through the editor's own key handling in both layouts, saved
// as a Windows Arabic document (whose code page holds text in reading
// order), give the keys' own characters in the order they were pressed;
// copied, they give the same text from both layouts, and pasted and copied
// again, the same once more.
//
// A key's own character is learnt by typing that key alone and saving it.
// Key strings start in the Persian input; '`' switches to the Latin input,
// '~' back, '\n' is Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/ccedtext.h"
#include "lib/foundation/ccutils.h"
#include "tests/editor/edtestutl.h"

namespace {

// The keys that switch the input, as TypedKeys takes them.
const char kToLatin = '`', kToPersian = '~';
// The clipboard's conversions: the library's code to the Windows Arabic
// code page and back.
const int kCopyType = 38, kPasteType = 1;

struct Layout {
  const char* name;
  int leftToRight;
};
const Layout kLayouts[] = {{"right to left", 0}, {"left to right", 1}};

class TypedOrderTest : public TempFilesTestBase {
 protected:
  std::string Saved(const Layout& layout, const std::string& text) const {
    return TempFilesTestBase::Saved(layout.leftToRight, text);
  }

  // The character a key types alone, in the Persian or the Latin input.
  const std::string& KeyCharacter(const Layout& layout, bool latin, char key) {
    std::string& known = m_keyCharacters[{layout.leftToRight, latin, key}];
    if (known.empty()) {
      std::string keys(1, key);
      if (latin) keys = kToLatin + keys;
      known = Saved(layout, TypedKeys(layout.leftToRight, keys));
    }
    return known;
  }

  // The keys' own characters in key order.
  std::string InKeyOrder(const Layout& layout, const std::string& keys) {
    std::string characters;
    bool latin = false;
    for (char key : keys) {
      if (key == kToLatin || key == kToPersian)
        latin = key == kToLatin;
      else
        characters += KeyCharacter(layout, latin, key);
    }
    return characters;
  }

  // What Copy of the whole text puts on the clipboard, in the code page.
  static std::string Copied(const Layout& layout, const std::string& text) {
    std::unique_ptr<CCEditText> editor = EditorTextHolding(layout.leftToRight, text);
    editor->SelectAll();
    return ConvertText(editor->CopiedText(), kCopyType).value_or("(not converted)");
  }
  // What Paste of the clipboard's text inserts into an empty editor.
  static std::string Pasted(const Layout& layout, const std::string& clipboard) {
    std::unique_ptr<CCEditText> editor = NewEditorText(layout.leftToRight);
    editor->PasteCopied(ConvertText(clipboard, kPasteType).value_or("(not converted)"));
    return TextOf(*editor);
  }

  std::map<std::tuple<int, bool, char>, std::string> m_keyCharacters;
};

// Numbers with a point, a slash, a colon, a dash and (in the Latin input) a
// comma between their digits; Latin words with points, dashes, colons,
// slashes and commas: abbreviations, addresses, versions, times.
const char* const kNumbersAndWords[] = {
    // numbers typed with the Persian input
    "12.5", "0.75", "12/5", "3622/6", "1399/12/29", "12:30", "12-5", "1.2.3", "12.", "5/", "1,250",
    // numbers typed with the Latin input
    "`12.5~", "`1,250.75~", "`12/5~", "`3622/6~",
    // Latin words
    "`v2.5~", "`re-use~", "`x-ray~", "`10:30~", "`a:b~", "`and/or~", "`a, b~", "`Hello, world~", "`ISO-9001~",
    "`abc~",
    // addresses
    "`www.example.com~", "`http://www.example.com/a/b~", "`user@example.com~", "`C:/dir/file.txt~",
    "`example.com/index.html~",
    // abbreviations
    "`e.g.~", "`i.e.~", "`U.S.A.~", "`etc.~", "`Ph.D.~", "`Mr.~"};

// Each of them between Persian words, before Enter, at a line's start, and
// twice on a line. The word holds no yeh: the code page writes a final yeh
// as another letter than the yeh typed alone.
std::vector<std::string> PlacesOf(const std::string& item) {
  const std::string w = "gf";
  return {w + " " + item + " " + w + "\n", w + " " + item + "\n" + w + "\n", item + " " + w + "\n",
          w + " " + item + " " + w + " " + item + "\n", w + " " + item};
}

TEST_F(TypedOrderTest, NumbersAndLatinWordsAreSavedInTheOrderOfTheKeys) {
  int cases = 0, failed = 0;
  for (const Layout& layout : kLayouts) {
    for (const char* item : kNumbersAndWords) {
      const std::vector<std::string> places = PlacesOf(item);
      for (size_t place = 0; place < places.size(); ++place) {
        const std::string& keys = places[place];
        ++cases;
        const std::string text = TypedKeys(layout.leftToRight, keys);
        const std::string saved = Saved(layout, text);
        const std::string expected = InKeyOrder(layout, keys);
        if (saved == expected) continue;
        ++failed;
        ADD_FAILURE() << layout.name << ", keys \"" << keys << "\": saved " << Hex(saved) << "\n  typed order "
                      << Hex(expected) << "\n  text " << Hex(text);
      }
    }
  }
  std::printf("%d of %d typed cases saved in another order\n", failed, cases);
}


// Lines of Persian words, numbers with separators, Latin words with
// punctuation, each ended by Enter.
std::string RandomLine(std::mt19937& random) {
  auto pick = [&](const char* from) { return from[random() % std::char_traits<char>::length(from)]; };
  auto some = [&](const char* from, int most) {
    std::string part;
    for (int n = 1 + (int)(random() % most); n > 0; --n) part += pick(from);
    return part;
  };
  std::string line;
  for (int tokens = 1 + (int)(random() % 6); tokens > 0; --tokens) {
    if (!line.empty()) {
      // Mostly a blank between them, now and then none, two, or a sign.
      static const char* const kBetween[] = {" ", " ", " ", " ", "", "  ", ". ", " - ", ": "};
      line += kBetween[random() % (sizeof kBetween / sizeof kBetween[0])];
    }
    switch (random() % 3) {
      case 0:  // a Persian word (no yeh: see above)
        line += some("abcefghijklmnopqrstuvwxyz", 4);
        break;
      case 1: {  // a number in the Persian input
        line += some("0123456789", 4);
        for (int groups = (int)(random() % 3); groups > 0; --groups) line += pick("./:-/.") + some("0123456789", 4);
        if (random() % 6 == 0) line += '.';
        break;
      }
      default: {  // a Latin word or phrase in the Latin input
        static const char* const kJoins[] = {".", "-", ":", "/", ", ", "@", "."};
        line += kToLatin + some("abcxyzABC0123", 5);
        for (int parts = (int)(random() % 3); parts > 0; --parts)
          line += kJoins[random() % (sizeof kJoins / sizeof kJoins[0])] + some("abcxyzABC0123", 5);
        if (random() % 5 == 0) line += '.';
        line += kToPersian;
        break;
      }
    }
  }
  return line + '\n';
}

// The lines of a saved text, each without its line end.
std::vector<std::string> LinesOf(const std::string& saved) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = saved.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(saved.substr(from, end - from));
  lines.push_back(saved.substr(from));
  return lines;
}

TEST_F(TypedOrderTest, RandomLinesAreSavedInTheOrderOfTheKeys) {
  const int kTexts = 400, kLinesPerText = 5;
  for (const Layout& layout : kLayouts) {
    std::mt19937 random(61u);
    int failed = 0;
    bool reported = false;
    for (int n = 0; n < kTexts; ++n) {
      std::vector<std::string> keyLines;
      std::string keys;
      for (int i = 0; i < kLinesPerText; ++i) {
        keyLines.push_back(RandomLine(random));
        keys += keyLines.back();
      }
      const std::string text = TypedKeys(layout.leftToRight, keys);
      const std::vector<std::string> saved = LinesOf(Saved(layout, text));
      const std::vector<std::string> expected = LinesOf(InKeyOrder(layout, keys));
      for (size_t i = 0; i < keyLines.size(); ++i) {
        if (i < saved.size() && i < expected.size() && saved[i] == expected[i]) continue;
        ++failed;
        if (reported) continue;
        reported = true;
        ADD_FAILURE() << layout.name << ", text " << n << " line " << i << " keys \"" << keyLines[i]
                      << "\" is not saved in the order typed: saved "
                      << Hex(i < saved.size() ? saved[i] : std::string("(none)")) << "\n  typed order "
                      << Hex(i < expected.size() ? expected[i] : std::string("(none)"));
      }
    }
    std::printf("%s: %d of %d random lines saved in another order\n", layout.name, failed, kTexts * kLinesPerText);
  }
}

// Copy gives the reading order of what the screen shows: the keys in order,
// the same from both layouts. Pasted into either layout it lies as the same
// keys typed lie, and copied again it is the same text.
TEST_F(TypedOrderTest, CopyGivesTheKeysInOrderFromBothLayoutsAndPasteGivesItBack) {
  std::vector<std::string> keyStrings;
  for (const char* item : kNumbersAndWords)
    for (const std::string& keys : PlacesOf(item)) keyStrings.push_back(keys);
  std::mt19937 random(62u);
  for (int n = 0; n < 500; ++n) keyStrings.push_back(RandomLine(random) + RandomLine(random));
  int differ = 0;
  for (const std::string& keys : keyStrings) {
    SCOPED_TRACE("keys \"" + keys + "\"");
    std::string first;
    for (const Layout& layout : kLayouts) {
      const std::string text = TypedKeys(layout.leftToRight, keys);
      const std::string copied = Copied(layout, text);
      if (copied != InKeyOrder(layout, keys) || (!first.empty() && copied != first)) {
        if (++differ <= 3)
          ADD_FAILURE() << layout.name << " copies " << Hex(copied) << "\n  typed order "
                        << Hex(InKeyOrder(layout, keys));
        continue;
      }
      first = copied;
      const std::string pasted = Pasted(layout, copied);
      EXPECT_EQ(Hex(text), Hex(pasted)) << layout.name;
      EXPECT_EQ(Hex(copied), Hex(Copied(layout, pasted))) << layout.name;
    }
  }
  std::printf("%d of %d key strings copied in another order\n", differ, (int)keyStrings.size() * 2);
}

// A blank typed between a Persian word and a number or a Latin word shows
// between them in both layouts, also where a sign ends the word or the
// number: no Persian letter lies beside a Latin letter or a digit where a
// blank was typed between them.
TEST_F(TypedOrderTest, ABlankTypedBetweenAWordAndARunShowsBetweenThem) {
  std::mt19937 random(63u);
  for (const Layout& layout : kLayouts) {
    for (int n = 0; n < 300; ++n) {
      std::string keys;
      for (int tokens = 2 + (int)(random() % 4); tokens > 0; --tokens) {
        if (!keys.empty()) keys += ' ';
        // The brackets last: the Persian input types them mirrored in a
        // right-to-left line, so a Latin run they fall into right to left
        // holds other characters than the keys typed alone.
        static const char* const kTokens[] = {"gf",  "ksoi",   "12.5",    "7",   "`v2.5~", "`www.example.com~",
                                              "`ab~", "`e.g.~", "`ab,~", "12.", "(12)"};
        const int kinds = (int)(sizeof kTokens / sizeof kTokens[0]) - (layout.leftToRight ? 0 : 1);
        keys += kTokens[random() % kinds];
      }
      const std::string text = TypedKeys(layout.leftToRight, keys);
      for (size_t i = 1; i < text.size(); ++i) {
        const BYTE a = (BYTE)text[i - 1], b = (BYTE)text[i];
        auto ascii = [](BYTE c) { return CCEditBytes::IsLatin(c) || CCEditBytes::IsDigit(c); };
        if ((CCEditBytes::IsFarsiChar(a) && ascii(b)) || (ascii(a) && CCEditBytes::IsFarsiChar(b))) {
          ADD_FAILURE() << layout.name << ", keys \"" << keys << "\" show two words glued: " << Hex(text);
          break;
        }
      }
      ASSERT_EQ(Hex(InKeyOrder(layout, keys)), Hex(Saved(layout, text))) << layout.name << ", keys \"" << keys << "\"";
    }
  }
}

// A letter deleted beside a blank at a run's end leaves that blank where
// the same text typed afresh shows it, and the text is saved as those keys.
TEST_F(TypedOrderTest, ADeletionBesideARunsBlankLeavesTheTextAsTypedAfresh) {
  struct Case {
    int leftToRight;
    const char* keys;
    char deleted;  // the first byte of this value goes; 0: the first byte outside ASCII
    bool backspace;
    const char* afresh;
  };
  const Case cases[] = {
      {0, "gf `ab c~", 'c', false, "gf `ab ~"},      {0, "gf `ab c~ gf", 'c', true, "gf `ab ~ gf"},
      {0, "gf `c ab~", 'c', false, "gf ` ab~"},      {0, "`ab c~ gf", 'c', true, "`ab ~ gf"},
      {1, "`ab~ g", 0, false, "`ab~ "},             {1, "g `ab~", 0, true, " `ab~"},
  };
  for (const Case& c : cases) {
    const Layout& layout = kLayouts[c.leftToRight];
    SCOPED_TRACE(std::string(layout.name) + ", keys \"" + c.keys + "\"");
    CCEditText text(0, c.leftToRight);
    const std::vector<int> widths(256, 10);
    text.SetFontMetrics(widths.data(), 16);
    text.SetClientSize(4000, 160);
    text.SetPersianInput();
    for (char key : std::string(c.keys)) {
      if (key == kToLatin)
        text.SetLatinInput();
      else if (key == kToPersian)
        text.SetPersianInput();
      else
        text.TypeChar((BYTE)key);
    }
    const std::string typed(text.GetText(), (size_t)text.GetTextLength() - 1);
    size_t at = 0;
    while (at < typed.size() && (c.deleted ? typed[at] != c.deleted : (BYTE)typed[at] < 0x80)) ++at;
    ASSERT_LT(at, typed.size()) << Hex(typed);
    // In front of the byte as read for Delete, behind it for Backspace.
    const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(typed, c.leftToRight);
    const int place = (int)(std::find(order.begin(), order.end(), at) - order.begin());
    text.PlaceCaretAsRead(c.backspace ? place + 1 : place);
    text.TypeChar(c.backspace ? 8 : 16);
    const std::string edited(text.GetText(), (size_t)text.GetTextLength() - 1);
    EXPECT_EQ(Hex(TypedKeys(c.leftToRight, c.afresh)), Hex(edited)) << "typed " << Hex(typed);
    EXPECT_EQ(Hex(InKeyOrder(layout, c.afresh)), Hex(Saved(layout, edited)));
  }
}

// Replacing every one of a word, deleting a word, and deleting one byte by
// its key, beside numbers and Latin words, leave the text as the keys of
// the result typed afresh show it, and it is saved in their order: what a
// word sits beside decides how a run lies and where its blanks show, and
// that changes with the edit.
TEST_F(TypedOrderTest, EditsBesideRunsLeaveTheTextAsTheirKeysTypedAfresh) {
  // The brackets last, left to right only (see above).
  static const char* const kTokens[] = {"gf",   "ksoi",   "12.5",  "7",   "`v2.5~", "`www.example.com~",
                                        "`ab~", "`e.g.~", "`ab,~", "12.", "(12)"};
  std::mt19937 random(61u);
  int cases = 0, failed = 0;
  auto joined = [](const std::vector<std::string>& tokens) {
    std::string keys;
    for (size_t i = 0; i < tokens.size(); ++i) keys += (i ? " " : "") + tokens[i];
    return keys;
  };
  auto occurrences = [](const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  };
  for (const Layout& layout : kLayouts) {
    const int kinds = (int)(sizeof kTokens / sizeof kTokens[0]) - (layout.leftToRight ? 0 : 1);
    for (int n = 0; n < (400); ++n) {
      std::vector<std::string> tokens;
      for (int count = 2 + (int)(random() % 4); count > 0; --count) tokens.push_back(kTokens[random() % kinds]);
      const std::string keys = joined(tokens);
      // Checks what an edit left against the keys of the result.
      auto check = [&](const std::string& what, const std::string& edited, const std::string& afreshKeys) {
        ++cases;
        const std::string afresh = TypedKeys(layout.leftToRight, afreshKeys);
        const std::string saved = Saved(layout, edited), expected = InKeyOrder(layout, afreshKeys);
        if (edited == afresh && saved == expected) return;
        if (++failed <= 5)
          ADD_FAILURE() << layout.name << ", keys \"" << keys << "\", " << what << ": shows " << Hex(edited)
                        << ", typed afresh \"" << afreshKeys << "\" " << Hex(afresh) << "; saved " << Hex(saved)
                        << ", keys " << Hex(expected);
      };
      const std::string typed = TypedKeys(layout.leftToRight, keys);

      // Every one of a word replaced by another, where it is found only as
      // those words.
      const std::string from = tokens[random() % tokens.size()], to = kTokens[random() % kinds];
      const std::string found = TypedKeys(layout.leftToRight, from), put = TypedKeys(layout.leftToRight, to);
      if (from != to && occurrences(typed, found) == (int)std::count(tokens.begin(), tokens.end(), from)) {
        std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
        TypeKeys(text.get(), keys);
        text->ReplaceAll(found.c_str(), put.c_str());
        std::vector<std::string> replaced = tokens;
        std::replace(replaced.begin(), replaced.end(), from, to);
        check("every \"" + from + "\" replaced by \"" + to + "\"", TextOf(*text), joined(replaced));
      }

      // A word found once selected and deleted: the blanks round it stay.
      // The word is found as read, and its bytes as the line shows them:
      // how a word shows depends on its neighbours (a sign at its end may
      // stand outside the run it is in), so a search of the shown line for
      // the word shown alone may find another word's bytes.
      const size_t gone = random() % tokens.size();
      const std::string word = TypedKeys(layout.leftToRight, tokens[gone]);
      const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(typed, layout.leftToRight);
      std::string read, wordRead;
      for (size_t i : order) read.push_back(typed[i]);
      for (size_t i : CCEditRunOrder::ReadingOrder(word, layout.leftToRight)) wordRead.push_back(word[i]);
      int at = -1;
      if (occurrences(read, wordRead) == 1 && std::count(tokens.begin(), tokens.end(), tokens[gone]) == 1) {
        const size_t first = read.find(wordRead);
        const auto shown = std::minmax_element(order.begin() + (long)first,
                                               order.begin() + (long)(first + wordRead.size()));
        // Skipped where the word's bytes do not lie together on the line.
        if (*shown.second - *shown.first + 1 == wordRead.size()) at = (int)*shown.first;
      }
      if (at >= 0) {
        std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
        TypeKeys(text.get(), keys);
        text->SetSel(at, at + (int)word.size());
        text->DeleteSelection();
        std::vector<std::string> left = tokens;
        left[gone].clear();
        check("\"" + tokens[gone] + "\" deleted", TextOf(*text), joined(left));
      }

      // A word found once dragged to the end of a right-to-left line that
      // ends in a Persian word: it goes behind that word as read.
      const std::string last = tokens.back();
      if (!layout.leftToRight && (last == "gf" || last == "ksoi") && gone + 1 < tokens.size() && at >= 0) {
        std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
        TypeKeys(text.get(), keys);
        text->MoveText(at, at + (int)word.size(), (int)typed.size());
        std::vector<std::string> moved = tokens;
        moved[gone].clear();
        check("\"" + tokens[gone] + "\" dragged to the line's end", TextOf(*text), joined(moved) + tokens[gone]);
      }

      // Each byte deleted by Delete in front of it as read and by Backspace
      // behind it leaves what selecting it and deleting the selection
      // leaves.
      std::vector<size_t> rank(order.size());
      for (size_t k = 0; k < order.size(); ++k) rank[order[k]] = k;
      for (size_t at = 0; at < typed.size(); ++at) {
        std::unique_ptr<CCEditText> selected = NewEditorText(layout.leftToRight);
        TypeKeys(selected.get(), keys);
        selected->SetSel((int)at, (int)at + 1);
        selected->DeleteSelection();
        for (bool backspace : {false, true}) {
          std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
          TypeKeys(text.get(), keys);
          text->PlaceCaretAsRead((int)rank[at] + (backspace ? 1 : 0));
          text->TypeChar(backspace ? 8 : 16);
          ++cases;
          if (TextOf(*text) != TextOf(*selected) && ++failed <= 5)
            ADD_FAILURE() << layout.name << ", keys \"" << keys << "\", byte " << at << " deleted by "
                          << (backspace ? "Backspace" : "Delete") << " in " << Hex(typed) << ": "
                          << Hex(TextOf(*text)) << ", deleted as a selection " << Hex(TextOf(*selected));
        }
      }
    }
  }
  std::printf("%d of %d edits left another text than their keys typed afresh\n", failed, cases);
  EXPECT_EQ(0, failed);
}

// A selection (a stretch as read) deleted and dragged, across lines,
// changes only the windows round it: the text equals the same edit made on
// the whole text read in order and laid out again, letter for letter (the
// forms the letters take are the edit-shaping test's).
TEST_F(TypedOrderTest, EditsAcrossLinesEqualTheSameEditOfTheWholeText) {
  auto layoutOf = [](std::string text) {
    for (char& c : text)
      if (CCEditBytes::IsFarsiChar((BYTE)c)) c = 'P';
    return text;
  };
  static const char* const kTokens[] = {"gf", "ksoi", "12.5", "`v2.5~", "`www.example.com~", "`e.g.~", "\n"};
  const int kinds = (int)(sizeof kTokens / sizeof kTokens[0]);
  std::mt19937 random(62u);
  int failed = 0;
  for (const Layout& layout : kLayouts) {
    for (int n = 0; n < (300); ++n) {
      std::string keys;
      for (int count = 4 + (int)(random() % 12); count > 0; --count) keys += std::string(kTokens[random() % kinds]) + " ";
      const std::string typed = TypedKeys(layout.leftToRight, keys);
      std::string read;
      for (size_t at : CCEditRunOrder::ReadingOrder(typed, layout.leftToRight)) read.push_back(typed[at]);
      auto laidOut = [&](std::string text) {
        CCEditRunOrder::LayOut(&text, layout.leftToRight);
        return text;
      };
      int from = (int)(random() % read.size()), to = (int)(random() % read.size());
      if (from > to) std::swap(from, to);
      auto lineEndAt = [&](int at) { return at > 0 && at < (int)read.size() && read[at] == '\n' && read[at - 1] == '\r'; };
      if (lineEndAt(from)) --from;
      if (lineEndAt(to)) ++to;
      if (from == to) continue;
      {
        std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
        TypeKeys(text.get(), keys);
        text->SelectAsRead(from, to);
        text->DeleteSelection();
        const std::string whole = laidOut(std::string(read).erase((size_t)from, (size_t)(to - from)));
        if (layoutOf(TextOf(*text)) != layoutOf(whole) && ++failed <= 5)
          ADD_FAILURE() << layout.name << ", keys \"" << keys << "\", [" << from << ", " << to << ") as read deleted: "
                        << Hex(TextOf(*text)) << ", on the whole text " << Hex(whole);
      }
      int drop = (int)(random() % (read.size() + 1));
      if ((drop >= from && drop <= to) || lineEndAt(drop)) continue;
      {
        std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
        TypeKeys(text.get(), keys);
        text->SelectAsRead(from, to);
        text->MoveSelectionAsRead(drop);
        const std::string moved = read.substr((size_t)from, (size_t)(to - from));
        std::string rest = std::string(read).erase((size_t)from, (size_t)(to - from));
        rest.insert((size_t)(drop > to ? drop - (to - from) : drop), moved);
        const std::string whole = laidOut(rest);
        if (layoutOf(TextOf(*text)) != layoutOf(whole) && ++failed <= 5)
          ADD_FAILURE() << layout.name << ", keys \"" << keys << "\", [" << from << ", " << to << ") as read dragged to "
                        << drop << ": " << Hex(TextOf(*text)) << ", on the whole text " << Hex(whole);
      }
    }
  }
  EXPECT_EQ(0, failed);
}

// Keys typed at a line's end after the caret was moved there go on after
// what the line ends in as read, as the same keys typed straight on do.
TEST_F(TypedOrderTest, KeysTypedAtALinesEndAfterTheCaretMovedGoOnAsRead) {
  const char* const kKeys[][2] = {
      {"gf `ab~", "` cd~"}, {"gf 12", "3"}, {"gf `ab, ", "` cd~"}, {"gf `v2.5~", "` beta~"}, {"gf 12.", "5"},
      {"gf `ab~", " gf"},
  };
  for (const Layout& layout : kLayouts) {
    for (const auto& keys : kKeys) {
      SCOPED_TRACE(std::string(layout.name) + ", keys \"" + keys[0] + "\" then \"" + keys[1] + "\"");
      std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
      TypeKeys(text.get(), keys[0]);
      text->MoveCaretTo(text->GetTextLength() - 1);
      TypeKeys(text.get(), keys[1]);
      const std::string all = std::string(keys[0]) + keys[1];
      EXPECT_EQ(Hex(TypedKeys(layout.leftToRight, all)), Hex(TextOf(*text)));
      EXPECT_EQ(Hex(InKeyOrder(layout, all)), Hex(Saved(layout, TextOf(*text))));
    }
  }
}

// A key mistyped in a number or a Latin word and taken back with Backspace
// leaves the text the keys without it type.
TEST_F(TypedOrderTest, ABackspaceInsideANumberOrALatinWordTakesBackTheLastKey) {
  const char* const kCorrected[][2] = {
      {"gf 12.6\b5 gf", "gf 12.5 gf"},
      {"gf `www.exz\bample.com~ gf", "gf `www.example.com~ gf"},
      {"gf `v2.6\b5~ gf\ngf", "gf `v2.5~ gf\ngf"},
      {"gf `ab \b\bc~ gf", "gf `ac~ gf"},
      {"gf 1399/12/2\b10 gf", "gf 1399/12/10 gf"},
  };
  for (const Layout& layout : kLayouts) {
    for (const auto& keys : kCorrected) {
      SCOPED_TRACE(std::string(layout.name) + ", keys \"" + keys[0] + "\"");
      const std::string text = TypedKeys(layout.leftToRight, keys[0]);
      EXPECT_EQ(Hex(TypedKeys(layout.leftToRight, keys[1])), Hex(text));
      EXPECT_EQ(Hex(InKeyOrder(layout, keys[1])), Hex(Saved(layout, text)));
    }
  }
}

// English typed into the middle of a left-to-right line: a blank and the
// word after it go where the caret is, never over the blank or the Persian
// letters that follow the caret.
TEST_F(TypedOrderTest, EnglishTypedIntoALeftToRightLineGoesWhereTheCaretIs) {
  CCEditText text(0, 1);
  const std::vector<int> widths(256, 10);
  text.SetFontMetrics(widths.data(), 16);
  text.SetClientSize(4000, 160);
  for (char key : std::string("ab cd")) text.TypeChar((BYTE)key);
  for (int i = 0; i < 3; ++i) text.StepBack();
  for (char key : std::string(" x,")) text.TypeChar((BYTE)key);
  EXPECT_EQ("ab x, cd", std::string(text.GetText()));
}

}  // namespace

namespace {

// Lines of Persian words, numbers, Latin words and addresses, typed into
// windows 8 to 20 letters wide: the lines a wrapped line shows hold what
// the whole line reads, each the piece after the one above. A run the wrap
// cuts shows its first part on the first line.
TEST(WrappedLinesTest, TheLinesOfAWrappedLineReadOneAfterAnotherAsTheLineReads) {
  static const char* const kTokens[] = {"gf",     "ksoi",          "hc",           "12.5",     "7",
                                        "1,000",  "`v2.5~",        "`www.example.com~", "`Version 2 of 10 MB~",
                                        "`ab~",   ":",             "!",            "-"};
  std::mt19937 random(68u);
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    int failed = 0, lines = 0;
    for (int n = 0; n < 1000; ++n) {
      std::string keys;
      for (int count = 2 + (int)(random() % 6); count > 0; --count) {
        if (!keys.empty()) keys += random() % 4 ? " " : "";
        keys += kTokens[random() % (sizeof kTokens / sizeof kTokens[0])];
      }
      std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
      const int letters = 8 + (int)(random() % 13);
      text->SetClientSize(letters * 10, 160);
      TypeKeys(text.get(), keys);
      const std::string kept = TextOf(*text);
      std::string whole, shown;
      const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(kept, leftToRight);
      std::vector<size_t> rank(order.size());
      for (size_t k = 0; k < order.size(); ++k) {
        whole.push_back(kept[order[k]]);
        rank[order[k]] = k;
      }
      // Each line shows a piece of the line as it reads (how it draws the
      // piece the native tree's bidirectional test checks), the pieces one
      // after another.
      for (int line = 0; line < text->GetLineCount(); ++line) {
        std::vector<size_t> places;
        for (int at : text->ShownLine(line)) places.push_back(rank[(size_t)at]);
        std::sort(places.begin(), places.end());
        for (size_t k : places) shown.push_back(whole[k]);
        ++lines;
      }
      if (shown != whole && ++failed <= 5)
        ADD_FAILURE() << (leftToRight ? "left to right" : "right to left") << ", " << letters << " letters wide, keys \""
                      << keys << "\": the lines read " << Hex(shown) << ", the line " << Hex(whole);
    }
    std::printf("%s: %d of 1000 wrapped lines (%d lines shown) read otherwise than whole\n",
                leftToRight ? "left to right" : "right to left", failed, lines);
    EXPECT_EQ(0, failed);
  }
}

}  // namespace

namespace {

// In a wrapped line whose Latin run the wrap cuts, the caret follows what
// each line shows: a click at any letter's edge puts the caret there, on
// that line; Home puts it at the line's start; Up and Down keep its place
// across the lines.
TEST(WrappedLinesTest, TheCaretFollowsWhatEachWrappedLineShows) {
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    SCOPED_TRACE(leftToRight ? "left to right" : "right to left");
    std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
    text->SetClientSize(110, 160);
    TypeKeys(text.get(), leftToRight ? "`see~ ksoi hc fh rdlj gf `and the www.example.com site~"
                                     : "ksoi hc `www.example.com and Version 2 of 10 MB~ fh");
    ASSERT_GE(text->GetLineCount(), 4);
    const int sign = leftToRight ? 1 : -1;
    for (int line = 0; line < text->GetLineCount(); ++line) {
      const std::vector<int> shown = text->ShownLine(line);
      text->MoveCaretTo(text->LineStart(line));
      EXPECT_EQ(line, text->GetCaret().nLineNo) << "Home";
      EXPECT_EQ(text->LineOrigin(), text->GetCaret().nPosX) << "Home";
      const bool farEnd = text->FarEndStands(line);
      int x = text->LineOrigin();
      for (size_t k = 0; k <= shown.size(); ++k) {
        const bool mark = k < shown.size() && CCEditBytes::IsZeroWidth((BYTE)text->GetText()[shown[k]]);
        if (!mark && !(!farEnd && k == shown.size())) {
          text->MoveCaretTo(text->LineStart(line));
          text->CaretFromX(x);
          EXPECT_EQ(line, text->GetCaret().nLineNo) << "a click at letter " << k;
          EXPECT_EQ(x, text->GetCaret().nPosX) << "a click at letter " << k << " of line " << line;
          if (line + 1 < text->GetLineCount()) {
            // Down: the line below, as near the same place as it has.
            text->MoveCaretTo(text->LineStart(line + 1));
            text->CaretFromX(x);
            EXPECT_EQ(line + 1, text->GetCaret().nLineNo) << "Down from letter " << k << " of line " << line;
          }
        }
        if (k < shown.size()) x += sign * 10 * !CCEditBytes::IsZeroWidth((BYTE)text->GetText()[shown[k]]);
      }
    }
  }
}

}  // namespace

namespace {

// Keys typed, the caret moved away and brought back where they left it by
// Left and Right, End, a click or SetSel, or to the line's start by Home,
// more keys: the text is what the keys typed straight on in the order the
// caret implies give, saved in 4100, in both layouts and both keyboards.
TEST_F(TypedOrderTest, KeysTypedAfterTheCaretCameBackGoOnAsTypedStraightOn) {
  static const char* const kTokens[] = {"gf", "ksoi", "12.5", "1,000", "7", "`v2.5~", "`www.example.com~",
                                        "`ab~", "`e.g.~", "`ab,~", "12.", "gd.", ":", "!"};
  enum Move { LEFT_RIGHT, END, CLICK, SET_SEL, HOME, MOVES };
  static const char* const kMoveNames[] = {"Left and back", "End", "a click", "SetSel", "Home"};
  std::mt19937 random(69u);
  int cases = 0;
  int failed[MOVES] = {}, shownFailures[2][MOVES] = {};
  for (const Layout& layout : kLayouts) {
    for (int keyboard = 0; keyboard < 2; ++keyboard) {
      // At least a thousand lines a layout and keyboard come back.
      for (int back = 0; back < (1000);) {
        auto tokens = [&](int count) {
          std::string keys = "~";
          for (int i = 0; i < count; ++i) keys += std::string(i ? " " : "") + kTokens[random() % 14];
          return keys;
        };
        const std::string first = tokens(1 + (int)(random() % 3));
        const std::string second = "~ " + tokens(1 + (int)(random() % 2)).substr(1);
        const Move move = (Move)(random() % MOVES);
        std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
        text->SetKeyboardType(keyboard);
        TypeKeys(text.get(), first);
        const int caret = text->GetCaret().nBufPtr;
        switch (move) {
          case LEFT_RIGHT:
            text->StepBack();
            text->StepForward();
            break;
          case END:
            text->MoveCaretTo(0);
            text->MoveCaretTo(text->LineEnd(text->GetLineCount() - 1));
            break;
          case CLICK: {
            const int x = text->GetCaret().nPosX;
            text->MoveCaretTo(text->LineStart(text->GetCaret().nLineNo));
            text->CaretFromX(x);
            break;
          }
          case SET_SEL:
            text->SetSel(caret, caret);
            break;
          default:
            text->MoveCaretHome(text->GetCaret().nLineNo);
            break;
        }
        if (move != HOME && text->GetCaret().nBufPtr != caret) continue;  // not back where it was
        // Home: the keys, then a blank before the line's old start.
        const std::string typedAfter = move == HOME ? "~" + second.substr(2) + " " : second;
        TypeKeys(text.get(), typedAfter);
        std::unique_ptr<CCEditText> straight = NewEditorText(layout.leftToRight);
        straight->SetKeyboardType(keyboard);
        const std::string afresh = move == HOME ? typedAfter + first : first + second;
        TypeKeys(straight.get(), afresh);
        ++cases;
        ++back;
        const std::string saved = Saved(layout, TextOf(*text)), expected = Saved(layout, TextOf(*straight));
        if (saved != expected && ++failed[move] && ++shownFailures[layout.leftToRight][move] <= 3)
          ADD_FAILURE() << layout.name << ", keyboard " << keyboard << ", \"" << first << "\", " << kMoveNames[move]
                        << ", \"" << typedAfter << "\": saved " << Hex(saved) << ", typed straight on \"" << afresh
                        << "\" " << Hex(expected);
      }
    }
  }
  int total = 0;
  for (int move = 0; move < MOVES; ++move) {
    std::printf("%s: %d wrong\n", kMoveNames[move], failed[move]);
    total += failed[move];
  }
  std::printf("%d of %d lines typed after the caret moved saved otherwise than typed straight on\n", total, cases);
  EXPECT_EQ(0, total);
}

}  // namespace

namespace {

// The keys of a line, a caret move, and more keys: the text is what the
// keys typed straight on in the order the caret implies give, saved in
// 4100. Left is the arrow key as the window takes it (right to left a step
// on in the text, left to right a step back); End goes behind the line's
// last letter.
TEST_F(TypedOrderTest, KeysTypedAfterLeftAndEndGoOnAsTypedStraightOn) {
  struct Case {
    int leftToRight;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {0, "~gd.", "` ab~"},   {0, "~gd)", "` ab~"},     {0, "~gd+$", "` ab~"}, {0, "~gd@", "` ab~"},
      {0, "~(gd)", "` ab~"},  {0, "~gf `ab~", " cd"},   {0, "~gf 12", "3"},    {1, "`e.g.~", " ~gd"},
      {1, "`ab,~", " ~gd"},   {1, "`(beta)~", " ~gd"},  {1, "~gd", " `ab~"},
  };
  for (const Case& c : cases) {
    const Layout& layout = kLayouts[c.leftToRight];
    SCOPED_TRACE(std::string(layout.name) + ", \"" + c.before + "\", Left, End, \"" + c.after + "\"");
    std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
    TypeKeys(text.get(), c.before);
    if (layout.leftToRight)
      text->StepBack();
    else
      text->StepForward();
    const int line = text->GetCaret().nLineNo;
    const std::vector<int> shown = text->ShownLine(line);
    text->MoveCaretTo(text->CaretOffsetAt(line, shown, shown.size()));
    TypeKeys(text.get(), c.after);
    EXPECT_EQ(Hex(Saved(layout, TypedKeys(layout.leftToRight, std::string(c.before) + c.after))),
              Hex(Saved(layout, TextOf(*text))));
  }
}

}  // namespace

namespace {

// Backspace right after typing takes back the keys typed last, one a
// press: the text is what the keys before them typed straight on give.
TEST_F(TypedOrderTest, BackspacesRightAfterTypingTakeBackTheKeysTypedLast) {
  struct Case {
    int leftToRight;
    const char* keys;
    int backspaces;
  };
  const Case cases[] = {
      {0, "~gf ~12.5 ~1/2 ~pC", 4},
      {0, "~gf `v2.5~ ab", 3},
      {1, "~vu ~qc[ ~,As[ ~inzyC[ `abc~", 5},
      {1, "~gd `e.g.~ gf", 3},
  };
  for (const Case& c : cases) {
    const Layout& layout = kLayouts[c.leftToRight];
    SCOPED_TRACE(std::string(layout.name) + ", \"" + c.keys + "\", Backspace " + std::to_string(c.backspaces));
    std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
    TypeKeys(text.get(), c.keys);
    for (int i = 0; i < c.backspaces; ++i) text->TypeChar(8);
    // The keys less the last ones that typed a character.
    std::string kept = c.keys;
    for (int taken = 0; taken < c.backspaces && !kept.empty();) {
      const char key = kept.back();
      kept.pop_back();
      if (key != kToLatin && key != kToPersian) ++taken;
    }
    EXPECT_EQ(Hex(Saved(layout, TypedKeys(layout.leftToRight, kept))), Hex(Saved(layout, TextOf(*text))));
  }
}

}  // namespace

namespace {

// Random lines of Persian words, numbers, Latin words, signs and brackets,
// then Backspace pressed a random number of times right after them: the
// text is what the keys before those taken back give typed straight on,
// saved in 4100, in both layouts and both keyboards.
TEST_F(TypedOrderTest, RandomBackspacesRightAfterTypingTakeBackTheKeysTypedLast) {
  static const char* const kTokens[] = {"gf",  "ksoi",   "12.5", "1,000",  "7",          "(tfo)",
                                        "1/2", "`v2.5~", "`ab~", "`(beta)~", "`www.example.com~", "`e.g.~",
                                        "gd.", ":",      "!",    "-"};
  const int kTokenCount = sizeof kTokens / sizeof kTokens[0];
  std::mt19937 random(6908u);
  int failed = 0, cases = 0;
  for (const Layout& layout : kLayouts) {
    for (int keyboard = 0; keyboard < 2; ++keyboard) {
      for (int n = 0; n < (1000); ++n) {
        std::string keys = "~";
        for (int count = 1 + (int)(random() % 4), i = 0; i < count; ++i)
          keys += std::string(i ? " " : "") + kTokens[random() % kTokenCount];
        const int characters =
            (int)std::count_if(keys.begin(), keys.end(), [](char k) { return k != kToLatin && k != kToPersian; });
        const int backspaces = 1 + (int)(random() % characters);
        std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
        text->SetKeyboardType(keyboard);
        TypeKeys(text.get(), keys);
        for (int i = 0; i < backspaces; ++i) text->TypeChar(8);
        std::string kept = keys;
        for (int taken = 0; taken < backspaces && !kept.empty();) {
          const char key = kept.back();
          kept.pop_back();
          if (key != kToLatin && key != kToPersian) ++taken;
        }
        std::unique_ptr<CCEditText> straight = NewEditorText(layout.leftToRight);
        straight->SetKeyboardType(keyboard);
        TypeKeys(straight.get(), kept);
        ++cases;
        const std::string saved = Saved(layout, TextOf(*text)), expected = Saved(layout, TextOf(*straight));
        if (saved != expected && ++failed <= 5)
          ADD_FAILURE() << layout.name << ", keyboard " << keyboard << ", \"" << keys << "\", Backspace "
                        << backspaces << ": saved " << Hex(saved) << ", typed straight on \"" << kept << "\" "
                        << Hex(expected);
      }
    }
  }
  std::printf("%d of %d lines with Backspaces saved otherwise than typed straight on\n", failed, cases);
  EXPECT_EQ(0, failed);
}

}  // namespace

namespace {

// Home, then keys: they go in where the line starts as read, before a
// bracket, a number or a Latin word the line starts with, as the same keys
// typed before the line's own give.
TEST_F(TypedOrderTest, KeysTypedAfterHomeGoWhereTheLineStartsAsRead) {
  struct Case {
    int leftToRight;
    const char* line;
    const char* home;
  };
  const Case cases[] = {
      {0, "~1,000 ~gd", "`x-y~ "},   {0, "~(Dk)", "`[ab]~ "},   {0, "~`v2.5~ gf", "~gd "},
      {0, "~`ab~ 7 gf", ": `ab~ "},  {1, "`(beta)...~", "~gf ksoi "}, {1, "~gf ksoi", "`ab~ "},
      {1, "~: 12.", "~ksoi "},
  };
  for (const Case& c : cases) {
    const Layout& layout = kLayouts[c.leftToRight];
    SCOPED_TRACE(std::string(layout.name) + ", \"" + c.line + "\", Home, \"" + c.home + "\"");
    std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
    TypeKeys(text.get(), c.line);
    text->MoveCaretHome(text->GetCaret().nLineNo);
    TypeKeys(text.get(), c.home);
    EXPECT_EQ(Hex(Saved(layout, TypedKeys(layout.leftToRight, std::string("~") + c.home + c.line))),
              Hex(Saved(layout, TextOf(*text))));
  }
}

}  // namespace
namespace {

// Random keys of the Persian input, its letters, marks, signs, brackets,
// quotes and blanks, typed in either layout: copied in the order typed, the
// same text from both. A key that types nothing leaves the stretch being
// typed going on. A line with a bracket and a digit or no Persian letter is
// left out: left to right a bracket beside digits or outside a Persian run
// is the key's own, by the keyboard's convention (README).
TEST_F(TypedOrderTest, PersianKeysCopyInTheOrderTypedFromBothLayouts) {
  std::string alphabet;
  for (int c = 33; c < 127; ++c)
    if (!std::strchr("`~", c)) alphabet.push_back((char)c);
  std::mt19937 random(6969u);
  int differ = 0, count = 0;
  for (int n = 0; n < (1000); ++n) {
    std::string keys;
    for (int length = 4 + (int)(random() % 24); length > 0; --length)
      keys.push_back(random() % 5 ? alphabet[random() % alphabet.size()] : ' ');
    const std::string typed = TypedKeys(0, keys);
    const bool bracket = keys.find_first_of("()[]{}<>") != std::string::npos;
    if (bracket && (keys.find_first_of("0123456789") != std::string::npos ||
                    std::none_of(typed.begin(), typed.end(), [](char c) { return CCEditBytes::IsFarsiChar((BYTE)c); })))
      continue;
    ++count;
    const std::string rightToLeft = Copied(kLayouts[0], typed);
    const std::string leftToRight = Copied(kLayouts[1], TypedKeys(1, keys));
    if (rightToLeft != leftToRight && ++differ <= 5)
      ADD_FAILURE() << "keys \"" << keys << "\": right to left copies " << Hex(rightToLeft) << ", left to right "
                    << Hex(leftToRight);
  }
  std::printf("%d of %d Persian key strings copied in another order\n", differ, count);
  EXPECT_EQ(0, differ);
}

}  // namespace

namespace {

// Backspace behind a line's first key, the caret moved there: the rest
// takes the forms the rest typed afresh gives, in both layouts.
TEST_F(TypedOrderTest, ABackspaceBehindTheFirstKeyLeavesTheRestAsTypedAfresh) {
  const std::string keys = "DMk\\DMk\\F'\\F'k\\v;F']dHb";
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    std::unique_ptr<CCEditText> text = NewEditorText(layout.leftToRight);
    TypeKeys(text.get(), keys);
    // A click behind the first key's letter as read: it shows first right
    // to left, last left to right, and reads from right to left.
    const std::vector<int> shown = text->ShownLine(0);
    const size_t edge = layout.leftToRight ? shown.size() - 1 : 1;
    int x = text->LineOrigin();
    for (size_t k = 0; k < edge; ++k)
      x += (layout.leftToRight ? 1 : -1) * text->GetLines().CharWidth((BYTE)text->GetText()[shown[k]]);
    text->MoveCaretTo(text->LineStart(0));
    text->CaretFromX(x);
    text->TypeChar(8);
    EXPECT_EQ(Hex(TypedKeys(layout.leftToRight, keys.substr(1))), Hex(TextOf(*text)));
  }
}

}  // namespace
