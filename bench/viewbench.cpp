// Lays out and draws a megabyte of marked-up Persian text with the text view,
// page by page into a memory device context, with the product's fonts. Run
// through bench/viewbench.sh, which times the whole process and compares it
// with pango-view; the corpus recipe below and the one in viewbench.sh must
// stay the same.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/textview/ccstrpar.h"
#include "lib/views/ccview.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "tests/support/winepath.h"

// The setup's font manager finds its data files through the command line.
CSetupArgs g_SetupArgs;
extern const char* const g_apszViewSamples[3];

namespace {

const int kPageWidth = 760;
const int kPageHeight = 1000;
const size_t kCorpusBytes = 1 << 20;

// A view whose pages are laid out and drawn on request, without a window.
class CPageView : public CCView {
 public:
  CPageView(CCParagraph* pSource, CCFontManager* pFonts) : CCView(pSource, nullptr, pFonts, FRAME_NONE) {
    // The text area is the page: no margins beyond the view's own.
    ocState.SetViewSize(kPageWidth, kPageHeight);
  }

  // Lays the page out that begins with first; false past the text's end.
  void LayOutPage(const CCLineInfo& first) { LoadLines(0, first); }
  void Draw(HDC dc) {
    CDC target;
    target.Attach(dc);
    DrawText(&target);
    target.Detach();
  }
  // The line the next page begins with; false when this page ends the text.
  bool NextPage(CCLineInfo& next, int& lines, long& characters) {
    if (inFirstLine < 0) return false;
    for (int i = inFirstLine; i <= inLastLine; ++i) {
      ++lines;
      characters += ocData.GetLine(i).nSlotCount;
    }
    if (inLastLine + 1 < ocData.GetLineCount()) {
      const CCLineInfo& line = ocData.GetLine(inLastLine + 1);
      next = CCLineInfo(line.nParagNo, line.nLineNo);
      return true;
    }
    const int paragraph = ocData.GetLine(inLastLine).nParagNo + 1;
    if (paragraph >= pParagraph->GetCount()) return false;
    next = CCLineInfo(paragraph, 0);
    return true;
  }
};

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
  CSetupFontManager fonts("", "");
  if (!fonts.OpenErabFiles()) {
    fprintf(stderr, "viewbench: the diacritic files of %s cannot be read\n", FONT_DATA_DIR);
    return 1;
  }
  g_pFontManager = &fonts;

  // The corpus: paragraph k is "\F" (justified) and then the sentences
  // k, k + 1, ... (1 + k % 4 of them, taken round the sample list), joined by
  // blanks; as many paragraphs as reach a megabyte of markup.
  std::vector<std::string> sentences;
  for (const char* sample : g_apszViewSamples) {
    std::vector<char> screen(strlen(sample) * 4 + 16);
    g_Convert.Convert(sample, screen.data(), int(screen.size()), 52, 0, 0, 0);
    sentences.push_back(screen.data());
  }
  CCStrParag source;
  size_t bytes = 0;
  int paragraphs = 0;
  while (bytes < kCorpusBytes) {
    std::string text = "\\F";
    for (int j = 0; j < 1 + paragraphs % 4; ++j)
      text += (j ? " " : "") + sentences[size_t(paragraphs + j) % sentences.size()];
    source.Add(text.c_str());
    bytes += text.size();
    ++paragraphs;
  }

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kPageWidth;
  info.bmiHeader.biHeight = -kPageHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dc == nullptr || bitmap == nullptr) {
    fprintf(stderr, "viewbench: no memory device context\n");
    return 1;
  }
  HGDIOBJ old = ::SelectObject(dc, bitmap);

  const auto laidOut = std::chrono::steady_clock::now();
  int pages = 0, lines = 0;
  long characters = 0;
  {
    CPageView view(&source, &fonts);
    CCLineInfo first(0, 0);
    for (;;) {
      view.LayOutPage(first);
      view.Draw(dc);
      ++pages;
      if (!view.NextPage(first, lines, characters)) break;
    }
  }
  ::GdiFlush();
  const auto done = std::chrono::steady_clock::now();

  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  fonts.FreeAllFonts();
  g_pFontManager = nullptr;

  auto ms = [](std::chrono::steady_clock::duration d) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  };
  printf("paragraphs %d\nmarkup bytes %lu\npages %d\nlines %d\ncharacters %ld\n", paragraphs, (unsigned long)bytes,
         pages, lines, characters);
  printf("set-up ms %ld\nlayout and drawing ms %ld\n", ms(laidOut - start), ms(done - laidOut));
  return 0;
}
