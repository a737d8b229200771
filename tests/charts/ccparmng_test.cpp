// The paragraph engine: line layout read back from the lines it records,
// and drawing read back from pages recorded as metafiles.
#include "lib/charts/ccparmng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "tests/charts/emfpage.h"
#include "tests/support/diagcapture.h"
#include "tests/support/surface.h"

namespace {

const int kPageWidth = 2100, kPageHeight = 2970;

// An engine attached to a context and a stream over its own copy of a text.
class Engine {
 public:
  Engine(HDC dc, const std::string& text) : m_text(text), m_stream(Bytes(), (int)m_text.size()) {
    m_dc.Attach(dc);
    m_engine.Attach(&m_dc, &m_stream, 20, 200, 200, 360, kPageWidth, kPageHeight, nullptr);
    m_engine.ResetState();
  }
  ~Engine() { m_dc.Detach(); }
  CCParaManager& operator*() { return m_engine; }
  CCParaManager* operator->() { return &m_engine; }
  CCStream& Stream() { return m_stream; }

 private:
  const BYTE* Bytes() const { return reinterpret_cast<const BYTE*>(m_text.data()); }
  std::string m_text;
  CCStream m_stream;
  CDC m_dc;
  CCParaManager m_engine;
};

// Latin text in a face every system has, left aligned, so that no
// elongation is drawn.
const std::string kLatin = "\\fa15@\\fs4@\\gs50@\\al";

TEST(ParaLayout, LinesAndBreakKinds) {
  CSurface surface(8, 8, RGB(255, 255, 255));
  struct {
    std::string text;
    int lines;
    int flags;
  } cases[] = {
      {"\\pb \\p}", 1, 3},           // PB marks the line, P} ends it
      {"abc def", 1, 7},             // text ending without P}
      {"abc\ndef\\p}", 2, 3},        // a line feed is a hard break
      {"abc\\p}\\pe", 1, 19},        // P} before PE
      {"abc\\S}rest", 1, 7},
      {"abc\\S@rest", 1, 7},
      {"abc\\pe", 1, 19},
      {"", 1, 7},
  };
  for (const auto& c : cases) {
    Engine engine(surface.Dc(), kLatin + c.text);
    engine->ResetState();
    engine->LayoutParagraph(1700);
    EXPECT_EQ(engine->GetLineCount(), c.lines) << c.text;
    EXPECT_EQ(engine->GetLayoutFlags(), c.flags) << c.text;
  }
}

TEST(ParaLayout, AWordWiderThanTheLineBreaksBeforeTheByteThatOverflows) {
  CSurface surface(8, 8, RGB(255, 255, 255));
  Engine engine(surface.Dc(), "aaaaaaaaaa\\p}");
  engine->ResetState();
  const int w = engine->Fonts().GetCharWidth('a');
  ASSERT_GT(w, 0);
  engine->LayoutParagraph(w * 3 + w / 2);
  const int start = 0;
  ASSERT_EQ(engine->GetLineCount(), 4);
  EXPECT_EQ(engine->GetLine(0).nEnd, start + 3);
  EXPECT_EQ(engine->GetLine(0).nRemain, 0);
  EXPECT_EQ(engine->GetLine(1).nEnd, start + 6);
  EXPECT_EQ(engine->GetLine(2).nEnd, start + 9);
}

TEST(ParaLayout, ColourDevicesGetTheColourPalette) {
  // Memory contexts answer -1 colours under Wine, as printers do.
  CSurface surface(8, 8, RGB(255, 255, 255));
  Engine engine(surface.Dc(), "x");
  EXPECT_EQ(engine->Colors().GetPalette(), CCColorMng::PALETTE_COLOR);
}

TEST(ParaLayout, ZeroSpacingAndMissingPicturesMeasure) {
  CSurface surface(8, 8, RGB(255, 255, 255));
  DiagCapture diag;
  Engine spacing(surface.Dc(), kLatin + "\\gs0@abc\\p}");
  spacing->MeasureUnit();
  EXPECT_EQ(spacing->LineHeight(), 1.0);
  EXPECT_GE(spacing->LinesForHeight(100), 100);
  int lines = 0, leftover = 0;
  spacing->SplitHeight(50, &lines, &leftover);
  EXPECT_EQ(lines, 51);

  Engine missing(surface.Dc(), "\\igno-such-picture.gif\\@@\\p}");
  SIZE size = missing->MeasureUnit();
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  EXPECT_EQ(missing->GetParagraphKind(), CCParaManager::KIND_PICTURE);
  EXPECT_EQ(missing->GetUnitHeight(1, 1000, true), 0);

  // A name longer than the format's field loads no picture, and says so.
  Engine longName(surface.Dc(), "\\ig" + std::string(300, 'n') + "\\@@text\\p}");
  longName->MeasureUnit();
  EXPECT_EQ(longName->GetParagraphKind(), CCParaManager::KIND_TEXT);
  EXPECT_TRUE(diag.Contains("picture name"));
}

TEST(ParaLayout, APoemIsMeasuredTwiceAtOneWidth) {
  CSurface surface(8, 8, RGB(255, 255, 255));
  Engine engine(surface.Dc(), kLatin + "intro\\p}\\pb one\\p}two two\\p}three\\p}\\pe after\\p}");
  std::vector<CCParaInf> drawn;
  std::vector<int> heights;
  for (int i = 0; i < 20 && !(engine->GetLayoutFlags() & CCParaManager::LAYOUT_TEXT_ENDED); ++i) {
    engine->MeasureUnit();
    heights.push_back(engine->GetUnitHeight(1, 1000, true));
    if (engine->GetUnitInfo()) drawn.push_back(*engine->GetUnitInfo());
  }
  ASSERT_EQ(drawn.size(), 5u);  // intro, three poem lines, after
  EXPECT_EQ(drawn[0].nPoemLine, 0);
  EXPECT_EQ(drawn[1].nPoemLine, 1);
  EXPECT_EQ(drawn[2].nPoemLine, 2);
  EXPECT_EQ(drawn[3].nPoemLine, 3);
  EXPECT_EQ(drawn[4].nPoemLine, 0);
  EXPECT_EQ(drawn[1].nColumnWidth, drawn[2].nColumnWidth);
  EXPECT_EQ(drawn[2].nColumnWidth, drawn[3].nColumnWidth);
  EXPECT_LT(drawn[1].nColumnWidth, 1700);
}

TEST(ParaLayout, PEDirectlyAfterPEndsTheUnitAndTheNextStepsOver) {
  CSurface surface(8, 8, RGB(255, 255, 255));
  Engine engine(surface.Dc(), kLatin + "abc\\p}\\pe next\\p}");
  int units = 0;
  for (int i = 0; i < 10 && !(engine->GetLayoutFlags() & CCParaManager::LAYOUT_TEXT_ENDED); ++i) {
    engine->MeasureUnit();
    if (engine->GetUnitInfo()) ++units;
  }
  EXPECT_TRUE(engine->GetLayoutFlags() & CCParaManager::LAYOUT_TEXT_ENDED);
  EXPECT_EQ(units, 2);
}

TEST(ParaLayout, AParagraphCutAtTheLineLimitEndsItsUnit) {
  CSurface surface(8, 8, RGB(255, 255, 255));
  DiagCapture diag;
  std::string text = kLatin;
  for (int i = 0; i < 2500; ++i) text += "w\n";
  text += "\\p}";
  Engine engine(surface.Dc(), text);
  std::vector<int> counts;
  int nextStart = 0;
  for (int i = 0; i < 10 && !(engine->GetLayoutFlags() & CCParaManager::LAYOUT_TEXT_ENDED); ++i) {
    engine->MeasureUnit();
    if (i > 0) {
      EXPECT_EQ(engine->GetUnitStart(), nextStart);  // nothing lost, nothing twice
    }
    counts.push_back(engine->GetLineCount());
    nextStart = engine->GetLine(engine->GetLineCount() - 1).nEnd;
    EXPECT_EQ(engine.Stream().GetPos(), nextStart);
  }
  // The last unit is the empty line at the end of the text.
  EXPECT_EQ(counts, (std::vector<int>{1000, 1000, 501, 1}));
  EXPECT_EQ(diag.Errors(), 1);  // reported once
}

// --- Drawing, read back from a metafile

emfpage::Page DrawWhole(const std::string& text, int width = 1700) {
  emfpage::Recorder recorder;
  {
    Engine engine(recorder.Dc(), text);
    engine->MeasureUnit();
    engine.Stream().Seek(0);
    engine->DrawParagraph(0, 500, 1, 1000, true, width);
  }
  return recorder.Finish();
}

TEST(ParaDrawing, JustifiedLinesStretchAllButTheLast) {
  // Face 0 elongates; E, F, I and J are joining letters of the glyph code.
  // Words of three lengths, so that no line happens to end flush.
  const char* const kWords[] = {"EFIJa ", "EFa ", "IJEFIJa "};
  std::string words;
  for (int i = 0; i < 40; ++i) words += kWords[i % 3];
  const emfpage::Page page = DrawWhole("\\fa0@\\fs4@\\gs60@\\af" + words + "\\p}", 1200);
  std::map<int, int> elongations, characters;
  for (const emfpage::TextOut& t : page.texts) {
    for (char c : t.text) {
      if ((BYTE)c == 253) ++elongations[t.y];
      else ++characters[t.y];
    }
  }
  ASSERT_GE(characters.size(), 3u);
  // Lines go down the page: y is negated in the 0.1 mm mode.
  auto line = characters.begin();
  const int lastY = line->first;
  EXPECT_EQ(elongations.count(lastY), 0u) << "the last line gets no elongation";
  EXPECT_GE(elongations.size(), 1u);
}

TEST(ParaDrawing, ColoursFillsAndShading) {
  const emfpage::Page red = DrawWhole(kLatin + "\\cf4@r\\p}");
  ASSERT_EQ(red.AllText(), "r");
  EXPECT_EQ(red.texts[0].color, RGB(255, 0, 0));

  // XX fills only between the X1 and X2 met in its own line.
  EXPECT_EQ(DrawWhole(kLatin + "a\\xx-b\\p}").AllText(), "ab");
  const std::string fill = DrawWhole(kLatin + "\\lra\\x1       \\x2\\xx-b\\p}").AllText();
  EXPECT_NE(fill.find("--"), std::string::npos) << fill;
}

TEST(ParaDrawing, CentredRightToLeftLineStartsHalfItsSlackIn) {
  emfpage::Recorder recorder;
  {
    Engine engine(recorder.Dc(), kLatin + "\\ac\\rlx\\p}");
    engine->MeasureUnit();
    engine.Stream().Seek(0);
    engine->DrawParagraph(0, 500, 1, 1000, true, 1700);
    const int w = engine->Fonts().GetCharWidth('x');
    const int remain = engine->GetLine(0).nRemain;
    const emfpage::Page page = recorder.Finish();
    ASSERT_EQ(page.AllText(), "x");
    EXPECT_EQ(page.texts[0].x, 200 + 1700 - remain / 2 - w);
  }
}

TEST(ParaDrawing, JustifiedLatinLinesReachBothEdges) {
  std::string words;
  const char* const kWords[] = {"a", "justified", "line", "of", "Latin", "words", "reaches", "both", "edges"};
  for (int i = 0; i < 60; ++i) words += std::string(kWords[i % 9]) + " ";
  for (const char* direction : {"\\lr", "\\rl"}) {
    emfpage::Recorder recorder;
    std::map<int, std::pair<int, int>> extents;  // y: leftmost, rightmost
    {
      Engine engine(recorder.Dc(), "\\fa15@\\fs4@\\gs50@\\af" + std::string(direction) + words + "\\p}");
      engine->MeasureUnit();
      engine.Stream().Seek(0);
      engine->DrawParagraph(0, 500, 1, 1000, true, 1000);
      const emfpage::Page page = recorder.Finish();
      for (const emfpage::TextOut& t : page.texts) {
        if (t.text == " ") continue;
        const int right = t.x + engine->Fonts().GetCharWidth(t.text[0]);
        auto found = extents.find(t.y);
        if (found == extents.end()) extents[t.y] = {t.x, right};
        else found->second = {std::min(found->second.first, t.x), std::max(found->second.second, right)};
      }
    }
    ASSERT_GE(extents.size(), 3u) << direction;
    // Lines go down the page with y negated: the last line is the first here.
    for (auto line = std::next(extents.begin()); line != extents.end(); ++line) {
      EXPECT_EQ(line->second.first, 200) << direction << " line at " << line->first;
      EXPECT_EQ(line->second.second, 1200) << direction << " line at " << line->first;
    }
  }
}

TEST(ParaDrawing, AMarginNoteIsSetInWholeWordsInsideTheMargin) {
  // At sizes whose longest word is narrower than the column, as wide as the
  // margin allows, and wider than the margin.
  const std::string note = "A note beside the text";
  for (int size : {4, 6, 8, 10, 14, 20}) {
    emfpage::Recorder recorder;
    std::map<int, std::vector<std::pair<int, std::string>>> lines;  // y: (x, text)
    {
      Engine engine(recorder.Dc(), kLatin + "body\\pm\\lr\\al\\fa15@\\fs" + std::to_string(size) + "@" + note +
                                       "\\@@ text\\p}");
      engine->MeasureUnit();
      engine.Stream().Seek(0);
      engine->DrawParagraph(0, 500, 1, 1000, true, 1700);
      const emfpage::Page page = recorder.Finish();
      for (const emfpage::TextOut& t : page.texts) {
        if (t.x >= 200) continue;  // the body
        EXPECT_GE(t.x, 0) << size;
        lines[t.y].push_back({t.x, t.text});
      }
    }
    ASSERT_GE(lines.size(), 1u) << size;
    // Lines go down the page with y negated: the first line is the last here.
    std::string ordered;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      std::sort(line->second.begin(), line->second.end());
      std::string text;
      for (const auto& piece : line->second) text += piece.second;
      while (!text.empty() && text.back() == ' ') text.pop_back();
      // Every line holds whole words of the note.
      std::istringstream words(text);
      for (std::string word; words >> word;)
        EXPECT_NE((" " + note + " ").find(" " + word + " "), std::string::npos) << size << ": \"" << word << "\"";
      ordered += (ordered.empty() ? "" : " ") + text;
    }
    EXPECT_EQ(ordered, note) << size;
  }
}
}  // namespace
