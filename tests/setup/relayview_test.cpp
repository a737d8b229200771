// A relayed message drawn as the setup's message box draws its text: a text
// view in the box's text area with the product's fonts, the Persian-script
// lines brought into the fonts' screen code by the display conversion. The
// pictures are saved beside the test program for a person to read.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/textview/ccstrpar.h"
#include "lib/views/ccview.h"
#include "setup/relaycat.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/windowshot.h"
#include "tests/support/winepath.h"

// The setup's font manager finds its data files through the argument record.
CSetupArgs g_SetupArgs;

namespace {

const std::string kMark = "\\G\\002";
// The box's text area.
const int kTextWidth = 350, kTextHeight = 104;
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kLink = RGB(0, 50, 220);

int IndexOf(const char* name) {
  for (int i = 0; i < CRelayCatalogue::kMessageCount; ++i)
    if (std::string(CRelayCatalogue::GetName(i)) == name) return i;
  return -1;
}

// A right-to-left paragraph in the fonts' screen code; English ones as they
// are.
std::string ScreenParagraph(const std::string& paragraph, int language) {
  if (paragraph.compare(0, kMark.size(), kMark) == 0) return paragraph;
  std::vector<char> screen(paragraph.size() * 4 + 16);
  g_Convert.Convert(paragraph.c_str(), screen.data(), int(screen.size()), 52, language == 1, 0, 0);
  return screen.data();
}

// The share of the columns of a band that hold ink, left half and right half.
std::pair<int, int> InkColumns(HWND window, int top, int bottom) {
  HDC dc = ::GetDC(window);
  int left = 0, right = 0;
  for (int x = 0; x < kTextWidth; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (::GetPixel(dc, x, y) == kWhite) continue;
      (x < kTextWidth / 2 ? left : right)++;
      break;
    }
  }
  ::ReleaseDC(window, dc);
  return {left, right};
}

TEST(RelayViewTest, EachLanguageReadsFromItsOwnSide) {
  SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
  CSetupFontManager fonts("", "");
  fonts.OpenErabFiles();
  CCFontManager* previous = g_pFontManager;
  g_pFontManager = &fonts;

  const struct {
    const char* name;
    const char* arguments[3];
  } messages[] = {{"IDS_ERROR_100", {"C:\\Users\\App.lnk", "", ""}},
                  {"IDS_ERROR_64", {"D:", "512000", "20480"}}};
  for (const auto& message : messages) {
    for (int language = 0; language < 3; ++language) {
      SCOPED_TRACE(std::string(message.name) + " " + std::to_string(language));
      CCStrParag source;
      for (const std::string& paragraph : CRelayCatalogue::Compose(IndexOf(message.name), language, message.arguments))
        source.Add(ScreenParagraph(paragraph, language).c_str());
      source.Add("");

      CHostWindow host(kTextWidth, kTextHeight + 100);
      CCView view(&source, nullptr, &fonts, 0);
      view.SetBorders(5, 5);
      view.SetLanguage(language);
      view.SetAlign(language == 2 ? 1 : 0);
      const int palette = view.AddPalette(kBlack, kWhite, kBlack, kBlack, kWhite, kBlack, kBlack, kWhite, kBlack,
                                          kLink, kLink, kLink);
      view.SetPalette(palette);
      view.SetFontGroup(view.AddFontGroup(94, 94, 0), 0);
      view.SetFontGroup(view.AddFontGroup(1, 1, 2), 2);
      ASSERT_TRUE(view.Create(CRect(0, 0, kTextWidth, kTextHeight + 100), &host, 100));
      view.Invalidate(TRUE);
      PumpPending();
      ASSERT_TRUE(SaveWindowBitmap(host.GetSafeHwnd(), ProgramFolder() + "\\relay-view-" + message.name + "-" +
                                                           std::to_string(language) + ".bmp"));
      // The first line, a text of the language, starts at the right edge in
      // languages 0 and 1 and at the left in English.
      const std::pair<int, int> first = InkColumns(host.GetSafeHwnd(), 5, 25);
      if (language == 2)
        EXPECT_GT(first.first, first.second);
      else
        EXPECT_GT(first.second, first.first);
    }
  }
  g_pFontManager = previous;
  fonts.FreeAllFonts();
}

}  // namespace
