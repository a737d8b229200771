// What the editor shows of a typed line against what a reader's own
// bidirectional display (the Unicode algorithm, as FriBidi runs it) shows of
// the text the editor saves. Native only: the Windows tree has no FriBidi.
#include <gtest/gtest.h>
#include <fribidi/fribidi.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/editor/ccedbyte.h"
#include "lib/editor/ccedordr.h"
#include "lib/editor/ccedtext.h"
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
