#include "tests/views/viewtest.h"

#include <algorithm>
#include <cstring>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"
#include "tests/support/winepath.h"

// The setup's font manager finds its data files through the command line.
CSetupArgs g_SetupArgs;

void CViewProbe::DrawInto(HDC dc) {
  CDC target;
  target.Attach(dc);
  DrawText(&target);
  target.Detach();
}

std::vector<CCLineInfo> CViewProbe::LinesOf(int n) {
  std::vector<CCLineInfo> lines;
  for (int i = 0; i < ocData.GetLineCount(); ++i)
    if (ocData.GetLine(i).nParagNo == n) lines.push_back(ocData.GetLine(i));
  return lines;
}

int CViewProbe::OriginX(int n) {
  const CCVPos pos(n, 0);
  if (ocData.GetParagLanguage(pos) == CCVState::LANGUAGE_ENGLISH) return ocData.GetParagLeftMargin(pos);
  return ocState.GetViewSize().cx - ocData.GetParagRightMargin(pos);
}

std::string ScreenText(const char* libraryText) {
  std::vector<char> screen(strlen(libraryText) * 4 + 16);
  g_Convert.Convert(libraryText, screen.data(), int(screen.size()), 52, 0, 0, 0);
  return std::string(screen.data());
}

std::string PersianParagraph(int sample, const char* head) {
  return std::string(head) + ScreenText(g_apszViewSamples[sample]);
}

void ViewTest::SetUp() {
  SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
  m_fonts.reset(new CSetupFontManager("", ""));
  ASSERT_TRUE(m_fonts->OpenErabFiles());
  m_previous = g_pFontManager;
  g_pFontManager = m_fonts.get();
}

void ViewTest::TearDown() {
  g_pFontManager = m_previous;
  m_fonts->FreeAllFonts();
  m_fonts.reset();
}

int CountOtherPixels(const CSurface& surface, const CRect& rect, COLORREF colour) {
  int count = 0;
  for (int y = std::max(0L, rect.top); y < std::min<long>(rect.bottom, surface.Height()); ++y)
    for (int x = std::max(0L, rect.left); x < std::min<long>(rect.right, surface.Width()); ++x)
      if (surface.Pixel(x, y) != colour) ++count;
  return count;
}

int CountPixels(const CSurface& surface, const CRect& rect, COLORREF colour) {
  int count = 0;
  for (int y = std::max(0L, rect.top); y < std::min<long>(rect.bottom, surface.Height()); ++y)
    for (int x = std::max(0L, rect.left); x < std::min<long>(rect.right, surface.Width()); ++x)
      if (surface.Pixel(x, y) == colour) ++count;
  return count;
}
