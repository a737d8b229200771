// The page manager: documents cut into pages and printed page by page into
// metafiles, read back. The strongest check is that every text byte of a
// document is drawn exactly once over all its pages, in order, for chosen
// documents and for random tag soup.
#include "lib/charts/ccpgmng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "tests/charts/emfpage.h"
#include "tests/charts/tallgif.h"
#include "tests/support/diagcapture.h"

namespace {

const SIZE kA4 = {2100, 2970};

// The text bytes of a document in order: what the pages must draw.
std::string TextBytes(const std::string& text) {
  CCStream stream(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
  CCParaTagReader reader(&stream);
  std::string bytes;
  for (;;) {
    const int kind = reader.NextToken();
    if (kind == TAGKIND_END_TEXT) break;
    if (kind != TAGKIND_TEXT) continue;
    const int c = reader.Token().nValue & 0xFF;
    if (c == 0) break;
    if (c != 10 && c != 13) bytes += (char)c;
  }
  return bytes;
}

// Paginates the document on a metafile and prints pages into it.
class Printer {
 public:
  explicit Printer(const std::string& text)
      : m_text(text), m_stream(reinterpret_cast<const BYTE*>(m_text.data()), (int)m_text.size()) {}

  int PageCount() {
    emfpage::Recorder recorder;
    const int count = Paginate(recorder);
    Detach();
    return count;
  }
  // One page on its own metafile.
  emfpage::Page Page(int n) {
    emfpage::Recorder recorder;
    Paginate(recorder);
    m_pages.PrintPage(n);
    Detach();
    return recorder.Finish();
  }
  // Every page, one after the other, on one metafile.
  emfpage::Page All(int* pnPages = nullptr) {
    emfpage::Recorder recorder;
    const int count = Paginate(recorder);
    if (pnPages) *pnPages = count;
    for (int n = 1; n <= count; ++n) m_pages.PrintPage(n);
    Detach();
    return recorder.Finish();
  }
  CCPageMng& Pages() { return m_pages; }

 private:
  int Paginate(emfpage::Recorder& recorder) {
    m_dc.Attach(recorder.Dc());
    int margins[4] = {20, 200, 200, 360};
    m_pages.Begin(&m_dc, &m_stream, margins, &kA4);
    m_pages.Paginate();
    return m_pages.GetPageCount();
  }
  void Detach() { m_dc.Detach(); }

  std::string m_text;
  CCStream m_stream;
  CDC m_dc;
  CCPageMng m_pages;
};

std::string Drawn(const emfpage::Page& page) {
  std::string all = page.AllText();
  all.erase(std::remove(all.begin(), all.end(), (char)253), all.end());
  return all;
}

const std::string kLatin = "\\fa15@\\fs4@\\gs60@";

std::string Lines(int count, const char* word = "line") {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(word) + std::to_string(i) + "\\p}";
  return text;
}

TEST(PageManager, EveryTextByteIsDrawnOnceInOrder) {
  const std::string documents[] = {
      kLatin + Lines(120),
      kLatin + "\\af" + std::string(3000, 'x') + " tail\\p}" + Lines(5),
      kLatin + "intro\\p}\\pb one\\p}two\\p}three\\p}\\pe" + Lines(60) + "\\pb a\\p}b\\p}",
      kLatin + "abc\\p}\\pe next\\p}" + Lines(3),
      kLatin + "a\\p}\\ff0@b\\p}\\ff1@c\\p}\\ff2@d",
      kLatin + "\\gs0@" + Lines(50),
  };
  for (const std::string& document : documents) {
    Printer printer(document);
    int pages = 0;
    EXPECT_EQ(Drawn(printer.All(&pages)), TextBytes(document)) << document.substr(0, 80);
    EXPECT_GT(pages, 0);
  }
}

TEST(PageManager, RandomTagSoupIsDrawnOnceInOrder) {
  const char* pieces[] = {"word", "longerword", " ", " ", "\n", "\\p}", "\\pb", "\\pe", "\\fs3@", "\\fs7@",
                          "\\be", "\\bd", "\\uf", "\\of", "\\cf4@", "\\uc", "\\oc", "\\ac", "\\ar", "\\al",
                          "\\af", "\\lr", "\\rl", "\\gs0@", "\\gs90@", "\\pi100@", "\\pt20@", "\\ff0@",
                          "\\ff1@", "\\sh100@", "\\x1", "\\x2", "\\zz", "\\\\", "\\p1", "\\tb", "\\fa", "\\p}\\pe",
                          "\\lm300@", "\\rm500@", "\\ie", "\\id"};
  const int pieceCount = (int)(sizeof(pieces) / sizeof(pieces[0]));
  auto join = [](const std::vector<int>& soup, const char* const* all) {
    std::string text = kLatin;
    for (int i : soup) text += all[i];
    return text;
  };
  auto fails = [&](const std::vector<int>& soup) {
    const std::string text = join(soup, pieces);
    Printer printer(text);
    return Drawn(printer.All()) != TextBytes(text);
  };
  std::mt19937 random(38);
  for (int round = 0; round < 40; ++round) {
    std::vector<int> soup;
    const int length = 50 + (int)(random() % 400);
    for (int i = 0; i < length; ++i) soup.push_back((int)(random() % pieceCount));
    if (!fails(soup)) continue;
    // The smallest soup that still fails tells more than the whole one.
    for (size_t i = 0; i < soup.size();) {
      std::vector<int> smaller = soup;
      smaller.erase(smaller.begin() + i);
      if (fails(smaller)) soup = smaller;
      else ++i;
    }
    const std::string text = join(soup, pieces);
    Printer printer(text);
    ADD_FAILURE() << "drawn \"" << Drawn(printer.All()) << "\" for \"" << text << "\"";
    break;
  }
}

TEST(PageManager, LongParagraphsAndPoemEndsPaginate) {
  std::string tall = kLatin;
  for (int i = 0; i < 2500; ++i) tall += "w\n";
  Printer printer(tall + "\\p}");
  int pages = 0;
  const std::string drawn = Drawn(printer.All(&pages));
  EXPECT_EQ(drawn.size(), 2500u);
  EXPECT_EQ(drawn, std::string(2500, 'w'));

  EXPECT_GT(pages, 40);

  Printer poemEnd(kLatin + "abc\\p}\\pe");
  EXPECT_EQ(Drawn(poemEnd.All()), "abc");
}

// The y of the first text output of exactly these bytes, 0 when none.
int YOf(const emfpage::Page& page, const std::string& text) {
  for (const emfpage::TextOut& t : page.texts)
    if (t.text == text) return t.y;
  return 0;
}

TEST(PageManager, APoemOfShortLinesSharesRowsAndTheTextAfterItGoesBelow) {
  Printer printer(kLatin + "intro\\p}\\pb a\\p}b\\p}c\\p}d\\p}\\pe ZZ\\p}");
  const emfpage::Page page = printer.Page(1);
  auto yOf = [&](const std::string& text) { return YOf(page, text); };
  // Odd lines go right of the gutter, even ones left of it, one row a pair;
  // y is negated in the 0.1 mm mode.
  EXPECT_EQ(yOf("a"), yOf("b"));
  EXPECT_EQ(yOf("c"), yOf("d"));
  EXPECT_EQ(yOf("c"), yOf("a") - 60);
  EXPECT_EQ(yOf("Z"), yOf("c") - 60);
  EXPECT_GT(page.texts.size(), 5u);
}

TEST(PageManager, TheLastLineOfAPoemOfOddLengthTakesARowOfItsOwn) {
  // A poem begun as the converter writes it (PB, a space, P}) has a first
  // line of one space: with a and b it has three, and b has no neighbour.
  Printer printer(kLatin + "intro\\p}\\pb \\p}a\\p}b\\p}\\pe ZZ\\p}");
  const emfpage::Page page = printer.Page(1);
  auto yOf = [&](const std::string& text) { return YOf(page, text); };
  EXPECT_EQ(yOf("b"), yOf("a") - 60);
  EXPECT_EQ(yOf("Z"), yOf("b") - 60);
}

TEST(PageManager, HeaderCarriesThePageNumber) {
  const std::string document = "\\he\\ho% egaP\\@@" + kLatin + Lines(600);
  Printer printer(document);
  ASSERT_GE(printer.PageCount(), 12);
  const emfpage::Page page = printer.Page(12);
  // The header is drawn from right to left at the top margin.
  std::vector<emfpage::TextOut> header;
  for (const emfpage::TextOut& t : page.texts)
    if (t.y == -360) header.push_back(t);
  std::sort(header.begin(), header.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  std::string text;
  for (const auto& t : header) text += t.text;
  EXPECT_EQ(text, "Page 12 ");
}

TEST(PageManager, FormFeedToAnOddPageLeavesABlankPage) {
  Printer printer(kLatin + "a\\p}\\ff0@b\\p}\\ff0@c\\p}\\ff1@d\\p}");
  ASSERT_EQ(printer.PageCount(), 5);
  const char* expected[] = {"a", "b", "c", "", "d"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Drawn(printer.Page(n)), expected[n - 1]) << n;
  EXPECT_EQ(Drawn(printer.Page(0)), "");
  EXPECT_EQ(Drawn(printer.Page(6)), "");
}

TEST(PageManager, APictureTallerThanAPageTakesTwo) {
  // Body height: 2970 - 20 - 360 = 2590 units; the picture is 1.2 of it.
  const std::string path = WriteTallGif(8, 3108);
  ASSERT_FALSE(path.empty());
  Printer printer(kLatin + "before\\p}\\ig" + path + "\\@@after\\p}");
  const int pages = printer.PageCount();
  EXPECT_EQ(pages, 2);
  const emfpage::Page first = printer.Page(1);
  const emfpage::Page second = printer.Page(2);
  ::DeleteFileA(path.c_str());
  ASSERT_EQ(first.pictures.size(), 1u);
  ASSERT_EQ(second.pictures.size(), 1u);
  const int rows = std::abs((int)(first.pictures[0].bottom - first.pictures[0].top)) +
                   std::abs((int)(second.pictures[0].bottom - second.pictures[0].top));
  EXPECT_EQ(rows, 3108);
  // The picture starts at its paragraph's y, below the line before it.
  EXPECT_LT(first.pictures[0].top, -360);
  EXPECT_EQ(second.pictures[0].top, -360);
  EXPECT_EQ(Drawn(first), "before");
  EXPECT_EQ(Drawn(second), "after");
}

// The lowest baseline of each page's texts that are not the footer's.
int LowestBodyBaseline(const emfpage::Page& page, int footerY) {
  int lowest = 0;
  for (const emfpage::TextOut& t : page.texts)
    if (t.y != footerY) lowest = std::max(lowest, -t.y);
  return lowest;
}

TEST(PageManager, TheBodyLeavesRoomForTheFooter) {
  // A footer of 10 mm letters under lines 6 mm apart. Baselines stand at
  // the foot of their lines' room, the letters above them: the body's last
  // baseline must stay a whole footer above the footer's.
  const std::string document = "\\fe\\fo\\ac\\fa15@\\fs10@% egaP\\@@\\fv\\ac\\fa15@\\fs10@% egaP\\@@" + kLatin + Lines(200);
  Printer printer(document);
  ASSERT_GE(printer.PageCount(), 2);
  const int footerBaseline = 2970 - 20;
  const int footerHeight = 150;  // one line at the default spacing
  for (int n = 1; n <= 2; ++n) {
    const emfpage::Page page = printer.Page(n);
    const int lowest = LowestBodyBaseline(page, -footerBaseline);
    EXPECT_GT(lowest, 0) << n;
    EXPECT_LE(lowest, footerBaseline - footerHeight) << n;
    std::string footer;
    for (const emfpage::TextOut& t : page.texts)
      if (t.y == -footerBaseline) footer += t.text;
    EXPECT_NE(footer.find(std::to_string(n)), std::string::npos) << footer;
  }
}

TEST(PageManager, PageNumbersAreWrittenForTheFaceThatPrintsThem) {
  // Latin digits for a Latin face; in a Persian-script face the digits of
  // the printer glyph code, which are the ASCII digits too (the face draws
  // them as Persian digits), never the screen code's.
  struct {
    const char* footer;
    std::string drawn;
  } cases[] = {
      {"\\ac\\fa13@\\fs4@% egaP", "Page 12"},
      {"\\ac\\fa15@\\fs4@%", "12"},
      {"\\ac\\fa0@\\fs4@%", "12"},
      {"\\ac\\uf\\fa15@\\fs4@%\\of", "12"},
  };
  for (const auto& c : cases) {
    const std::string document = std::string("\\fe\\fo") + c.footer + "\\@@\\fv" + c.footer + "\\@@" + kLatin + Lines(600);
    Printer printer(document);
    ASSERT_GE(printer.PageCount(), 12) << c.footer;
    const emfpage::Page page = printer.Page(12);
    std::vector<emfpage::TextOut> footer;
    for (const emfpage::TextOut& t : page.texts)
      if (t.y == -(2970 - 20)) footer.push_back(t);
    std::sort(footer.begin(), footer.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::string text;
    for (const auto& t : footer) text += t.text;
    EXPECT_EQ(text, c.drawn) << c.footer;
  }
}

TEST(PageManager, AHeaderAndFooterThatLeaveNoRoomAreAnError) {
  DiagCapture diag;
  Printer printer("\\he\\fe\\ho\\gs1400@%\\@@\\fo\\gs1400@%\\@@" + kLatin + Lines(10));
  EXPECT_EQ(printer.PageCount(), 0);
  EXPECT_EQ(diag.Errors(), 1);
  EXPECT_TRUE(diag.Contains("no room"));

  emfpage::Recorder recorder;
  CDC dc;
  dc.Attach(recorder.Dc());
  const std::string text = "\\fe\\fo\\gs3000@%\\@@" + kLatin + Lines(3);
  CCStream stream(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
  CCPageMng pages;
  int margins[4] = {20, 200, 200, 360};
  pages.Begin(&dc, &stream, margins, &kA4);
  EXPECT_EQ(pages.Paginate(), CCPageMng::PAGINATE_NO_ROOM);
  dc.Detach();
}

TEST(PageManager, ADocumentBeyondThePageLimitIsCutAndSaysSo) {
  std::string text = kLatin;
  for (int i = 0; i < 1100; ++i) text += "\\ff0@p\\p}";
  emfpage::Recorder recorder;
  CDC dc;
  dc.Attach(recorder.Dc());
  CCStream stream(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
  CCPageMng pages;
  pages.Begin(&dc, &stream, nullptr, &kA4);
  EXPECT_EQ(pages.Paginate(), CCPageMng::PAGINATE_CUT);
  EXPECT_TRUE(pages.IsCut());
  EXPECT_EQ(pages.GetPageCount(), CCPageMng::MAX_PAGES - 1);
  // A document that fits is not cut, by the same manager.
  const std::string shortText = kLatin + "p\\p}\\ff0@p";
  stream.SetBuffer(reinterpret_cast<const BYTE*>(shortText.data()), (int)shortText.size());
  pages.Begin(&dc, &stream, nullptr, &kA4);
  EXPECT_EQ(pages.Paginate(), CCPageMng::PAGINATE_DONE);
  EXPECT_FALSE(pages.IsCut());
  dc.Detach();
}

TEST(PageManager, TenThousandNestedOrRepeatedTagsRaiseNoAssertion) {
  auto repeat = [](const char* piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
  };
  const std::string documents[] = {
      kLatin + repeat("\\uf\\fs5@", 10000) + "deep" + repeat("\\of", 10000) + "out\\p}",
      kLatin + repeat("\\uc\\cf3@", 10000) + "deep" + repeat("\\oc", 10000) + "out\\p}",
      kLatin + repeat("\\uf\\be", 10000) + "x\\p}" + repeat("\\of", 10000),
      kLatin + repeat("\\pb", 10000) + "poem\\p}" + repeat("\\pe", 10000),
      kLatin + repeat("\\p}", 10000) + "end",
      kLatin + repeat("\\pt20@\\gs70@x\\p}", 10000),
      kLatin + repeat("\\x1\\x2\\xx.", 10000) + "\\p}",
  };
  for (const std::string& document : documents) {
    DiagCapture diag;
    Printer printer(document);
    int pages = 0;
    const std::string drawn = Drawn(printer.All(&pages));
    EXPECT_EQ(diag.Asserts(), 0) << document.substr(0, 60);
    EXPECT_GT(pages, 0) << document.substr(0, 60);
  }
}

TEST(PageManager, TheLineAfterAPictureStandsBelowIt) {
  const std::string path = WriteTallGif(8, 300);
  ASSERT_FALSE(path.empty());
  Printer printer(kLatin + "before\\p}\\ig" + path + "\\@@after\\p}");
  const emfpage::Page page = printer.Page(1);
  ::DeleteFileA(path.c_str());
  ASSERT_EQ(page.pictures.size(), 1u);
  const int pictureBottom = -(int)page.pictures[0].bottom;
  int after = 0;
  for (const emfpage::TextOut& t : page.texts)
    if (t.text == "a") after = -t.y;
  // The letters of "after" rise above their baseline by up to a line.
  EXPECT_GE(after - 60, pictureBottom);
}
}  // namespace
