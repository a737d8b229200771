// The list box in the product's own fonts, where a Persian-script face draws
// the screen glyph code: the ellipsis of a cut cell in the face of the run
// it ends, on the screen and in the tip's text, and a screenshot of a
// Persian list. A program of its own: a face that the test fonts realized
// earlier in a process stays substituted even after the product's file is
// added.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/cclstbox.h"
#include "lib/foundation/ccstcclc.h"
#include "tests/controls/listcellreader.h"
#include "tests/support/diagcapture.h"
#include "tests/support/hostwindow.h"
#include "tests/support/inkgroups.h"
#include "tests/support/messagepump.h"
#include "tests/support/productfonts.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/windowshot.h"

namespace {

const short kLatinFont = 13;
const short kPersianFont = 1;
const short kRowHeight = 24;
const COLORREF kBack = RGB(255, 255, 255);
// Two words in the screen glyph code, in the order they are drawn from
// the right: beh, seen, teh; seen, alef, reh.
const std::string kPersianLetters = "\x2B\x54\x31 \x55\x1F\x4C ";

class Rows : public CCStaticCollect {
 public:
  explicit Rows(const std::vector<std::string>& rows) : CCStaticCollect(100, 0, nullptr) {
    for (const std::string& row : rows) AddString(row.c_str());
  }
};

class ListBoxFontsTest : public ::testing::Test {
 protected:
  // A right-to-left list of two right-aligned columns, the first width wide.
  void Make(Rows* rows, short width) {
    m_list.reset(new CCListBox(rows, kPersianFont, nullptr, FALSE, 0, 0, kLatinFont));
    m_list->SetItemHeight(kRowHeight);
    for (short columnWidth : {width, short(200)})
      m_list->AddColumn(CCListColumn::kRight, columnWidth, kPersianFont, 0, kBack, RGB(0, 0, 0), RGB(200, 0, 0),
                        RGB(200, 200, 200), RGB(0, 0, 0), RGB(200, 0, 0), RGB(0, 0, 160), kBack, kBack,
                        RGB(15, 95, 15), kBack, kBack, kLatinFont);
    ASSERT_TRUE(m_list->Create(0, RECT{10, 10, 410, 250}, &m_host, 7));
    PumpPending();
  }

  // Before the windows, so that it outlives them.
  CProductFonts m_fonts{FONT_DATA_DIR};
  CHostWindow m_host{640, 480};
  std::unique_ptr<CCListBox> m_list;
};

// Read back at every width, a cut cell's glyphs at one end of its ink are
// the full stops of the face its last run is drawn in: 0xB4 of the display
// face after a Persian run, "." of the Latin face after an English one.
TEST_F(ListBoxFontsTest, ACutCellEndsInTheEllipsisOfItsRunsFace) {
  std::string persianRun;
  for (int i = 0; i < 8; ++i) persianRun += kPersianLetters;
  const std::string cases[] = {
      persianRun,                                  // a Persian run at the cut
      "\\G\\002ab\\G\\000" + persianRun,           // the same after an English run
      "\\G\\002" + std::string(40, 'M'),           // an English run at the cut
      "\\G\\002MM\\G\\000" + persianRun,           // cut where the Persian run begins
  };
  // The first row is the current one, in the selection's colours; then the
  // full stops alone in each face.
  std::vector<std::string> lines = {"", "\xB4\xB4\xB4\\C", "\\G\\002...\\C"};
  for (const std::string& text : cases) lines.push_back(text + "\\C");
  Rows rows(lines);
  Make(&rows, 300);
  DiagCapture quiet;
  ListCellReader cells(*m_list, kRowHeight, kBack);
  cells.Take();
  const std::vector<std::vector<InkGroup>> faces = {cells.GlyphsOf(1), cells.GlyphsOf(2)};
  for (const std::vector<InkGroup>& stops : faces) {
    ASSERT_EQ(3u, stops.size());
    ASSERT_TRUE(stops[1] == stops[0] && stops[2] == stops[0]);
  }
  // The two faces' full stops differ, so that each is told by its own.
  ASSERT_FALSE(faces[0][0] == faces[1][0]);
  const int wholeEllipses = cells.WholeEllipsesAcrossWidths(faces, sizeof cases / sizeof cases[0], 40, 8, 120);
  EXPECT_GE(wholeEllipses, 4 * 6);
  EXPECT_EQ(0, quiet.Failures());
}

// The tip's text is rebuilt with the codes it keeps: cut anywhere, its
// ellipsis is the one of the run that its kept text ends in, full stops
// 0xB4 in a Persian run and "." in an English one, never the other's.
TEST_F(ListBoxFontsTest, ATipTextCutAnywhereEndsInItsLastRunsEllipsis) {
  Rows rows({"a"});
  Make(&rows, 300);
  const std::string text = "\\G\\002MMMM\\G\\000" + kPersianLetters + kPersianLetters + "\\G\\002MMMM";
  int cuts = 0;
  for (short width = 0; width <= 300; ++width) {
    CCFitResult fitted;
    m_list->FitText(text.c_str(), width, 1, 0, kPersianFont, kLatinFont, fitted);
    if (!fitted.bCut) continue;
    ++cuts;
    // Read the runs: each full stop in the face of its own run.
    bool english = false;
    for (size_t i = 0; i < fitted.text.size(); ++i) {
      if (fitted.text.compare(i, 3, "\\G\\") == 0) {
        english = fitted.text.compare(i + 3, 3, "002") == 0;
        i += 5;
        continue;
      }
      const char ch = fitted.text[i];
      EXPECT_FALSE(english && ch == '\xB4') << "width " << width << ": '" << fitted.text << "'";
      EXPECT_FALSE(!english && ch == '.') << "width " << width << ": '" << fitted.text << "'";
    }
  }
  EXPECT_GT(cuts, 100);
}

// A Persian list whose last three rows are cut short, after a Persian run
// and after an English one, for a person to look at: listbox-persian.bmp
// in the shots folder.
TEST_F(ListBoxFontsTest, ScreenshotOfAPersianListWithACutRow) {
  Rows rows({"\\G\\0021\\C" + kPersianLetters, "\\G\\00212\\C" + kPersianLetters + kPersianLetters + kPersianLetters,
             "\\G\\0023\\C" + kPersianLetters + "\\G\\002Notes and more notes",
             "\\G\\0024\\C\\G\\002Notes\\G\\000 " + kPersianLetters + kPersianLetters + kPersianLetters});
  Make(&rows, 260);
  m_list->UpdateWindow();
  ASSERT_TRUE(SaveWindowBitmap(m_host.GetSafeHwnd(), ShotsFolder() + "\\listbox-persian.bmp"));
}

}  // namespace
