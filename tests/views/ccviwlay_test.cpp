// Paragraph layout: lines and slots of English and Persian paragraphs, line
// breaking, alignment and justification, and damaged input.
#include <cstdio>
#include <fstream>

#include "lib/foundation/ccfntman.h"
#include "lib/textview/ccviwpar.h"
#include "tests/support/diagcapture.h"
#include "tests/views/viewtest.h"

namespace {

const int kWidth = 400;  // text area; the default margins leave 360 for text
const int kLayoutWidth = kWidth - 40;

std::string Words(int count) {
  static const char* const words[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(i ? " " : "") + words[i % 8];
  return text;
}

struct LayoutCase {
  const char* what;
  std::string text;
  int lines;       // kept lines of the paragraph
  int firstSlots;  // slots of its first line
  bool overflows;  // the first line ends beyond the layout width
};

class LayoutTest : public ViewTest {};

}  // namespace

TEST_F(LayoutTest, EdgeCases) {
  const LayoutCase cases[] = {
      {"empty paragraph: one line of no slots", "", 1, 0, false},
      {"a \\n ends its line and leaves no empty one behind", "\\G\\002abc\\n\\001", 1, 3, false},
      {"an empty line ended by \\n is kept", "\\G\\002\\n\\001abc", 2, 0, false},
      {"a word wider than the view overflows", "\\G\\002" + std::string(70, 'm'), 1, 70, true},
      {"a run longer than the slot table ends at its end", "\\G\\002" + std::string(400, 'i'), 2, 299, true},
      {"a repeat count beyond the table is bounded", "\\G\\002\\m.\\377\\377", 1, 299, true},
      {"a leader fill with a character of no advance places nothing", "\\G\\002a\\p\\000\\200\\000b", 1, 2, false},
  };
  for (const LayoutCase& c : cases) {
    CCStrParag source;
    source.Add(c.text.c_str());
    CViewProbe view(&source, nullptr, Fonts(), 0);
    view.LayOut(kWidth, 300);
    const std::vector<CCLineInfo> lines = view.LinesOf(0);
    ASSERT_EQ(size_t(c.lines), lines.size()) << c.what;
    EXPECT_EQ(c.firstSlots, lines[0].nSlotCount) << c.what;
    EXPECT_EQ(c.overflows, lines[0].pSlots[lines[0].nSlotCount].nX > kLayoutWidth) << c.what;
  }
}

TEST_F(LayoutTest, JustifiedEnglishFillsEveryLineButTheLast) {
  CCStrParag source;
  source.Add(("\\G\\002\\F" + Words(40)).c_str());
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(kWidth, 600);
  const std::vector<CCLineInfo> lines = view.LinesOf(0);
  ASSERT_GE(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const CCLineInfo& line = lines[i];
    const int end = line.pSlots[line.nSlotCount].nX;
    if (i + 1 < lines.size()) {
      EXPECT_EQ(kLayoutWidth, end) << "line " << i;
      EXPECT_EQ(' ', line.pSlots[line.nSlotCount - 1].ch) << "line " << i;  // broken at a blank
    } else {
      EXPECT_LT(end, kLayoutWidth - 20) << "the last line keeps its natural width";
      for (int k = 0; k < line.nSlotCount; ++k) EXPECT_LE(line.pSlots[k].nExtra, 0);
    }
  }
}

TEST_F(LayoutTest, JustifiedPersianStretchesOnlyLettersThatMayStretch) {
  CCStrParag source;
  source.Add(PersianParagraph(0, "\\F").c_str());
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(kWidth, 600);
  const std::vector<CCLineInfo> lines = view.LinesOf(0);
  ASSERT_GE(lines.size(), 2u);
  const int font = view.State().GetFont(0, false).nFontNumber;
  int stretched = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const CCLineInfo& line = lines[i];
    for (int k = 0; k < line.nSlotCount; ++k) {
      if (line.pSlots[k].nExtra <= 0) continue;
      ++stretched;
      EXPECT_TRUE(Fonts()->IsFillChar(line.pSlots[k].ch, font, 0)) << "line " << i << " slot " << k;
    }
    EXPECT_EQ(kLayoutWidth, line.pSlots[line.nSlotCount].nX) << "line " << i;
  }
  EXPECT_GT(stretched, 0);
  const CCLineInfo& last = lines.back();
  for (int k = 0; k < last.nSlotCount; ++k) EXPECT_LE(last.pSlots[k].nExtra, 0);
}

TEST_F(LayoutTest, LongPersianParagraphWrapsAtBlanksOnlyAndLosesNoLetter) {
  const std::string text = PersianParagraph(0) + " " + ScreenText(g_apszViewSamples[2]);
  CCStrParag source;
  source.Add(text.c_str());
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(260, 2000);
  const std::vector<CCLineInfo> lines = view.LinesOf(0);
  ASSERT_GE(lines.size(), 5u);

  const int font = view.State().GetFont(0, false).nFontNumber;
  std::string laidOut;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CCLineInfo& line = lines[i];
    if (i + 1 < lines.size()) {
      EXPECT_EQ(' ', line.pSlots[line.nSlotCount - 1].ch) << "line " << i;
    }
    for (int k = 0; k < line.nSlotCount; ++k) laidOut += char(line.pSlots[k].ch);
    EXPECT_EQ(int(i), line.nLineNo);
  }
  std::string letters;
  for (unsigned char c : text)
    if (!Fonts()->IsZeroWidthChar(c, font, 0)) letters += char(c);
  EXPECT_EQ(letters, laidOut);
}

TEST_F(LayoutTest, PersianCountsFromTheRightEdgeAndEnglishFromTheLeft) {
  CCStrParag source;
  source.Add(PersianParagraph(1).c_str());
  source.Add("\\G\\002Plain words");
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(kWidth, 300);
  ASSERT_EQ(2, view.Data().GetParagInfoCount());
  EXPECT_EQ(0, view.Data().GetParagInfo(0).nLanguage);
  EXPECT_EQ(CCVState::LANGUAGE_ENGLISH, view.Data().GetParagInfo(1).nLanguage);
  EXPECT_EQ(kWidth - 20, view.OriginX(0));  // the right edge less the right margin
  EXPECT_EQ(20, view.OriginX(1));

  // Both start at their own start edge and run inwards, unstretched.
  for (int n = 0; n < 2; ++n) {
    const CCLineInfo line = view.LinesOf(n).at(0);
    EXPECT_EQ(0, line.pSlots[0].nX);
    for (int k = 0; k < line.nSlotCount; ++k) EXPECT_LE(line.pSlots[k].nX, line.pSlots[k + 1].nX);
    EXPECT_LT(line.pSlots[line.nSlotCount].nX, kLayoutWidth - 50);
  }
}

TEST_F(LayoutTest, AlignmentGroupEndsItsLinesAndAlignsTheLast) {
  // "\J" opens a left-aligned group in a right-to-left paragraph: the line
  // before it ends unadjusted, the group's own line goes to the far edge.
  CCStrParag source;
  source.Add((PersianParagraph(1) + "\\J" + ScreenText(g_apszViewSamples[1]) + "\\E").c_str());
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(kWidth, 300);
  const std::vector<CCLineInfo> lines = view.LinesOf(0);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(0, lines[0].pSlots[0].nX);
  EXPECT_EQ(kLayoutWidth, lines[1].pSlots[lines[1].nSlotCount].nX);
}

TEST_F(LayoutTest, AtMostFourMarksAreCentredOnCharacter238) {
  // Font 61 reads its diacritics from the second file and draws the marks
  // 239..248 with widths of their own; seven of them stand before a 238.
  CCStrParag source;
  source.Add(("\\T\\061" + std::string(7, '\xF0') + "\xEE").c_str());
  CViewProbe view(&source, nullptr, Fonts(), 0);
  view.LayOut(kWidth, 300);
  CCFontInfo font;
  ASSERT_TRUE(Fonts()->AllocateFont(61, &font, false, 0));
  const CCLineInfo line = view.LinesOf(0).at(0);
  ASSERT_EQ(8, line.nSlotCount);
  const int advance = font.CharWidth(0xF0);
  ASSERT_GT(advance, 0);
  // The marks before the last four keep their places, and so does the
  // first of the four; the 238 spans its whole width from there.
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(k * advance, line.pSlots[k].nX) << k;
  EXPECT_EQ(line.pSlots[3].nX + font.pWidths[0xEE], line.pSlots[8].nX);
}

TEST_F(LayoutTest, DamagedParagraphFileShowsWhatCanBeRead) {
  // Four entries: a good English paragraph, one that points past the end of
  // the file, one that claims more than the greatest length, and one whose
  // markup is cut inside a format.
  const std::string good = "\\G\\002Readable text";
  const std::string cut = "\\G\\002cut \\#bad \\999 \\M\\001";
  std::vector<BYTE> file(4 + 4 * 6);
  auto put16 = [&](size_t at, int v) {
    file[at] = BYTE(v);
    file[at + 1] = BYTE(v >> 8);
  };
  auto put32 = [&](size_t at, long v) {
    for (int i = 0; i < 4; ++i) file[at + i] = BYTE(v >> (8 * i));
  };
  put16(0, 4);
  put16(2, 40);
  const long textAt = long(file.size());
  put32(4, textAt);
  put16(8, int(good.size()));
  put32(10, 100000);
  put16(14, 10);
  put32(16, textAt);
  put16(20, 3000);
  put32(22, textAt + long(good.size()));
  put16(26, int(cut.size()));
  file.insert(file.end(), good.begin(), good.end());
  file.insert(file.end(), cut.begin(), cut.end());
  const std::string path = WriteTempFile("vw", file);

  DiagCapture diag;
  CCViewParag paragraphs(path.c_str());
  ASSERT_EQ(4, paragraphs.GetCount());
  CHostWindow host(500, 300);
  CViewProbe view(&paragraphs, nullptr, Fonts(), 0);
  ASSERT_TRUE(view.Create(CRect(0, 0, 480, 280), &host, 200));
  view.UpdateWindow();
  CSurface surface(480, 280, RGB(255, 255, 255));
  view.DrawInto(surface.Dc());

  EXPECT_GT(diag.Errors(), 0);  // the damage was reported
  ASSERT_EQ(4, view.Data().GetParagInfoCount());
  EXPECT_EQ(int(strlen("Readable text")), view.LinesOf(0).at(0).nSlotCount);
  EXPECT_GT(CountOtherPixels(surface, CRect(0, 0, 200, 30), RGB(255, 255, 255)), 20);
  ::DeleteFileA(path.c_str());
}
