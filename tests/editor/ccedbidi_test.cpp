// What the editor shows of a typed line against what a reader's own
// bidirectional display (the Unicode algorithm, as FriBidi runs it) shows of
// the text the editor saves. Native only: the Windows tree has no FriBidi.
#include <gtest/gtest.h>
#include <fribidi/fribidi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/ccedtext.h"
#include "tests/editor/edbidi.h"
#include "tests/editor/edtestutl.h"

namespace {

// A character of the byte's bidirectional class: a Persian letter, a mark,
// a Latin letter; digits are Latin left to right, as the editor lays them
// out there; signs and blanks as they are.
FriBidiChar ClassCharacter(BYTE c, int leftToRight) {
  if (CCEditBytes::IsZeroWidth(c)) return 0x064E;
  if (CCEditBytes::IsFarsiChar(c)) return 0x0628;
  if (CCEditBytes::IsLatin(c)) return 'a';
  if (CCEditBytes::IsDigit(c)) return leftToRight ? 'a' : c;
  if (c >= 32 && c < 127) return c;
  return 0x0628;
}

// The bytes of read (a line in reading order) in the order the algorithm
// draws them from the line's start: left to right, or from the right edge.
std::string DrawnByTheAlgorithm(const std::string& read, int leftToRight) {
  std::vector<FriBidiChar> logical, visual(read.size() + 1);
  for (char c : read) logical.push_back(ClassCharacter((BYTE)c, leftToRight));
  std::vector<FriBidiStrIndex> visualToLogical(read.size() + 1);
  FriBidiParType base = leftToRight ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_RTL;
  fribidi_log2vis(logical.data(), (FriBidiStrIndex)logical.size(), &base, visual.data(), nullptr,
                  visualToLogical.data(), nullptr);
  std::string drawn;
  for (size_t k = 0; k < read.size(); ++k) drawn.push_back(read[(size_t)visualToLogical[k]]);
  if (!leftToRight) drawn.assign(drawn.rbegin(), drawn.rend());
  return drawn;
}

// Lines of Persian words, numbers, Latin words and addresses, with ':',
// '!' and '-' typed with the Persian input between a Persian word and the
// number or Latin word after it, show as the algorithm shows the text
// saved. Two shapes are left out, where the editor keeps the order the
// Windows Arabic conversions keep: a number followed by a Latin word with
// no Persian word between them (right to left "12 MB" is one Latin run,
// where the algorithm reads the number apart), and a sign between two
// numbers with no blank (one number to the conversions).
TEST(EditorBidiTest, TypedLinesShowAsTheBidirectionalAlgorithmShowsTheirText) {
  static const char* const kPersian[] = {"gf", "ksoi", "hc"};
  static const char* const kNumbers[] = {"12.5", "7", "1,000"};
  static const char* const kLatin[] = {"`v2.5~", "`www.example.com~", "`ab~", "`Version 2 of~"};
  static const char* const kSigns[] = {":", "!", "-"};
  std::mt19937 random(6868u);
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    int failed = 0;
    for (int n = 0; n < 1000; ++n) {
      std::string keys = kPersian[random() % 3];
      bool afterNumber = false, afterPersian = true;
      for (int count = 1 + (int)(random() % 5); count > 0; --count) {
        const int kind = (int)(random() % 3);
        const char* token = kind == 0 ? kPersian[random() % 3] : kind == 1 ? kNumbers[random() % 3] : kLatin[random() % 4];
        if (kind == 2 && afterNumber) token = kPersian[random() % 3];
        afterNumber = kind == 1;
        const bool persian = token[0] == 'g' || token[0] == 'k' || token[0] == 'h';
        if (afterPersian && !persian && random() % 2) {
          keys += kSigns[random() % 3];
          if (random() % 2) keys += " ";
        } else {
          keys += " ";
        }
        keys += token;
        if (persian) afterNumber = false;
        afterPersian = persian;
      }
      std::unique_ptr<CCEditText> text = NewEditorText(leftToRight);
      TypeKeys(text.get(), keys);
      const std::string kept = TextOf(*text);
      std::string read, shown;
      for (size_t k : CCEditRunOrder::ReadingOrder(kept, leftToRight)) read.push_back(kept[k]);
      for (int at : text->ShownLine(0)) shown.push_back(kept[(size_t)at]);
      const std::string expected = DrawnByTheAlgorithm(read, leftToRight);
      if (shown != expected && ++failed <= 5)
        ADD_FAILURE() << (leftToRight ? "left to right" : "right to left") << ", keys \"" << keys << "\": shows "
                      << Hex(shown) << ", the algorithm " << Hex(expected);
    }
    std::printf("%s: %d of 1000 typed lines show otherwise than the algorithm\n",
                leftToRight ? "left to right" : "right to left", failed);
    EXPECT_EQ(0, failed);
  }
}

}  // namespace

namespace {

// Wrapped lines, as a reader reads them: the document a save writes in
// Windows Arabic, its paragraph's levels resolved whole by the algorithm,
// and each line the wrap made reordered by itself (the algorithm's rules
// for a line, trailing blanks among them).
class WrappedBidiTest : public TempFilesTestBase {};

// Persian words ("shuj" types a word of four letters), numbers with the
// signs inside them, Latin words, addresses, and Latin runs with numbers in
// them, which the wrap cuts in windows 7 to 20 letters wide.
const char* const kWrapTokens[] = {
    "gf", "ksoi", "hc", "shuj", "jh", "12.5", "7", "1,000", "10:30", "12:45", "13,829", "3:96", "`1,250.75~",
    "`v2.5~", "`www.example.com~", "`Version 2 of~", "`ab~", "`VXSKDj, 02 6002~",
    "`bEOVWpKVvqOq 4260 2435 4799 8230~", "`at 10:30 to 12:45~"};
const int kPersianTokens = 5, kNumberTokens = 8;

// One random line of tokens; the two shapes where the editor keeps the
// Windows Arabic conversions' order rather than the algorithm's are left
// out, as in the typed lines above: right to left a number directly before
// a Latin word, and a sign between two numbers with no blank.
std::string RandomWrappedLine(std::mt19937& random) {
  static const char* const kSigns[] = {":", "!", "-"};
  const int tokens = (int)(sizeof kWrapTokens / sizeof kWrapTokens[0]);
  std::string keys = kWrapTokens[random() % kPersianTokens];
  int before = 0;  // 0 Persian, 1 number, 2 Latin
  for (int count = 2 + (int)(random() % 7); count > 0; --count) {
    int pick = (int)(random() % tokens);
    int kind = pick < kPersianTokens ? 0 : pick < kPersianTokens + kNumberTokens ? 1 : 2;
    if (kind == 2 && before == 1) pick = (int)(random() % kPersianTokens), kind = 0;
    if (before == 0 && kind != 0 && random() % 3 == 0) {
      keys += kSigns[random() % 3];
      if (random() % 2) keys += " ";
    } else {
      keys += " ";
    }
    keys += kWrapTokens[pick];
    before = kind;
  }
  return keys;
}

struct WrappedLine {
  std::string keys;
  int letters = 0;
  std::unique_ptr<CCEditText> text;
  std::string kept, read;
  std::vector<size_t> rank;  // the reading place of each byte kept
};

WrappedLine TypeWrappedLine(std::mt19937& random, int leftToRight) {
  WrappedLine line;
  line.keys = RandomWrappedLine(random);
  line.letters = 7 + (int)(random() % 14);
  line.text = NewEditorText(leftToRight);
  line.text->SetClientSize(line.letters * 10, 400);
  TypeKeys(line.text.get(), line.keys);
  line.kept = TextOf(*line.text);
  const std::vector<size_t> order = CCEditRunOrder::ReadingOrder(line.kept, leftToRight);
  line.rank.assign(order.size(), 0);
  for (size_t k = 0; k < order.size(); ++k) {
    line.rank[order[k]] = k;
    line.read.push_back(line.kept[order[k]]);
  }
  return line;
}

TEST_F(WrappedBidiTest, EachWrappedLineShowsWhatTheAlgorithmShowsOfItsPartOfTheDocument) {
  std::mt19937 random(7474u);
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    int failed = 0, cases = 0, lines = 0;
    for (int n = 0; n < 1000; ++n) {
      const WrappedLine line = TypeWrappedLine(random, leftToRight);
      auto fail = [&](const std::string& what) {
        if (++failed <= 5)
          ADD_FAILURE() << (leftToRight ? "left to right" : "right to left") << ", " << line.letters
                        << " letters wide, keys \"" << line.keys << "\": " << what;
      };
      // The document holds the line as the editor reads it, a character a
      // byte.
      const std::string document = Saved(leftToRight, line.kept);
      const size_t count = document.size();
      bool same = count == line.read.size();
      for (size_t k = 0; same && k < count; ++k)
        same = (BYTE)document[k] >= 0x80 ? (BYTE)line.read[k] >= 0x80 : document[k] == line.read[k];
      if (!same) {
        fail("the document " + Hex(document) + " holds another text than the line reads, " + Hex(line.read));
        continue;
      }
      ++cases;
      const ResolvedDocument resolved(document, leftToRight);
      for (int row = 0; row < line.text->GetLineCount(); ++row, ++lines) {
        // The reading places the row shows, in the order it draws them
        // from its start.
        std::vector<FriBidiStrIndex> shown;
        for (int at : line.text->ShownLine(row)) shown.push_back((FriBidiStrIndex)line.rank[(size_t)at]);
        if (shown.empty()) continue;
        const FriBidiStrIndex first = *std::min_element(shown.begin(), shown.end());
        const FriBidiStrIndex length = (FriBidiStrIndex)shown.size();
        if (*std::max_element(shown.begin(), shown.end()) != first + length - 1) {
          fail("line " + std::to_string(row) + " shows places of the document that do not follow one another");
          break;
        }
        const std::vector<FriBidiStrIndex> drawn = resolved.Drawn(first, length, leftToRight);
        if (shown != drawn) {
          std::string shownText, drawnText;
          for (FriBidiStrIndex k : shown) shownText.push_back(line.read[(size_t)k]);
          for (FriBidiStrIndex k : drawn) drawnText.push_back(line.read[(size_t)k]);
          fail("line " + std::to_string(row) + " shows \"" + shownText + "\" where the algorithm draws \"" +
               drawnText + "\" (from the line's start)");
          break;
        }
      }
      EXPECT_TRUE(resolved.ok) << "FriBidi refused the document";
    }
    std::printf("%s: %d of %d wrapped lines (%d lines shown) show otherwise than the algorithm\n",
                leftToRight ? "left to right" : "right to left", failed, cases, lines);
    EXPECT_GE(cases, 1000 - failed);
    EXPECT_EQ(0, failed);
  }
}

// Over the same lines: no line ends inside a number (a stretch without
// blanks that holds a digit) that fits whole on a line.
TEST_F(WrappedBidiTest, TheWrapCutsNoNumberThatFitsOnALine) {
  std::mt19937 random(7474u);
  for (int leftToRight = 0; leftToRight < 2; ++leftToRight) {
    int failed = 0, cut = 0;
    for (int n = 0; n < 1000; ++n) {
      const WrappedLine line = TypeWrappedLine(random, leftToRight);
      for (int row = 1; row < line.text->GetLineCount(); ++row) {
        std::vector<int> shown = line.text->ShownLine(row);
        if (shown.empty()) continue;
        size_t start = line.read.size();
        for (int at : shown) start = std::min(start, line.rank[(size_t)at]);
        auto apart = [&](size_t k) { return k >= line.read.size() || line.read[k] == ' '; };
        if (start == 0 || apart(start - 1) || apart(start)) continue;
        size_t begin = start, end = start;
        while (begin > 0 && !apart(begin - 1)) --begin;
        while (!apart(end)) ++end;
        const std::string stretch = line.read.substr(begin, end - begin);
        if (stretch.find_first_of("0123456789") == std::string::npos) continue;
        if ((int)stretch.size() > line.letters) {
          ++cut;  // longer than a line: may be cut
          continue;
        }
        if (++failed <= 5)
          ADD_FAILURE() << (leftToRight ? "left to right" : "right to left") << ", " << line.letters
                        << " letters wide, keys \"" << line.keys << "\": line " << row << " starts inside \""
                        << stretch << "\"";
      }
    }
    std::printf("%s: %d numbers cut that fit on a line, %d longer than a line cut\n",
                leftToRight ? "left to right" : "right to left", failed, cut);
    EXPECT_EQ(0, failed);
  }
}

}  // namespace
