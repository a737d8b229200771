// Paginates and prints a megabyte of tagged text with the page manager into
// page-sized memory bitmaps, with the product's printer fonts. Run through
// bench/printbench.sh, which prepares the Persian lines (Windows-1256, one a
// line), times this whole process and compares it with pango-view.
//
// The document: every line converted as printing converts it (types 1, 52 and
// 78: Windows-1256 to the library's code, to the screen glyphs, to the
// TrueType glyph code), justified, one paragraph each; every seventh an
// English paragraph, every eleventh a poem of two lines, every thirteenth in
// another size and colour; about 60 lines to an A4 page.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "lib/charts/ccpgmng.h"
#include "lib/conversion/ccconvrt.h"
#include "tests/support/winepath.h"

namespace {

const size_t kDocumentBytes = 1 << 20;
const SIZE kA4 = {2100, 2970};

std::string Convert(const std::string& text, int type) {
  std::vector<char> out(text.size() * 4 + 16);
  g_Convert.Convert(text.c_str(), out.data(), (int)out.size(), type, 0, 0, 0);
  return out.data();
}

std::string Document(const std::vector<std::string>& lines) {
  std::vector<std::string> printed;
  for (const std::string& line : lines) printed.push_back(Convert(Convert(Convert(line, 1), 52), 78));
  std::string text = "\\fa0@\\fs3@\\gs43@\\af";
  size_t k = 0;
  while (text.size() < kDocumentBytes) {
    const std::string& line = printed[k % printed.size()];
    if (k % 7 == 3) {
      text += "\\lr\\al\\fa13@The quick brown fox jumps over the lazy dog, " + std::to_string(k) + " times.\\p}";
    } else if (k % 11 == 5) {
      text += "\\pb \\p}" + line.substr(0, 60) + "\\p}" + printed[(k + 1) % printed.size()].substr(0, 60) +
              "\\p}\\pe";
    } else if (k % 13 == 8) {
      text += "\\fs4@\\cf4@" + line + "\\cf0@\\p}";
    } else {
      text += line + "\\p}";
    }
    ++k;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: print_bench LINES_FILE\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  std::ifstream file(argv[1], std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);)
    if (!line.empty()) lines.push_back(line);
  if (lines.empty()) {
    std::fprintf(stderr, "print_bench: no lines in %s\n", argv[1]);
    return 1;
  }
  const std::string folder = WinePath(FONT_DATA_DIR) + "\\";
  for (int i = 0; i < 7; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Er%05d.cdf", 400 + i);
    AddFontResourceA((folder + name).c_str());
  }
  const std::string text = Document(lines);

  // A4 at the screen's resolution, as the 0.1 mm mode maps it, in a 32-bit
  // DIB that is cleared through its bits: a page starts white without a
  // change of map mode around each page.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  const int width = MulDiv(kA4.cx, GetDeviceCaps(screen, LOGPIXELSX), 254);
  const int height = MulDiv(kA4.cy, GetDeviceCaps(screen, LOGPIXELSY), 254);
  ReleaseDC(nullptr, screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP page = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (page == nullptr || bits == nullptr) {
    std::fprintf(stderr, "print_bench: no page bitmap of %d x %d\n", width, height);
    DeleteDC(memory);
    return 1;
  }
  HGDIOBJ old = SelectObject(memory, page);
  const size_t pageBytes = (size_t)width * height * 4;

  const auto begun = Clock::now();
  int pages = 0;
  Clock::time_point paginated;
  {
    CDC dc;
    dc.Attach(memory);
    CCStream stream(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
    CCPageMng manager;
    int margins[4] = {20, 200, 200, 360};
    manager.Begin(&dc, &stream, margins, &kA4);
    manager.Paginate();
    paginated = Clock::now();
    pages = manager.GetPageCount();
    for (int n = 1; n <= pages; ++n) {
      GdiFlush();
      std::memset(bits, 0xFF, pageBytes);
      manager.PrintPage(n);
    }
    GdiFlush();
    dc.Detach();
  }
  const auto printed = Clock::now();
  SelectObject(memory, old);
  DeleteObject(page);
  DeleteDC(memory);

  auto ms = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  std::printf("bytes %zu\npages %d\n", text.size(), pages);
  std::printf("in the process: set-up (lines, fonts, document, page) %.0f ms, paginate %.0f ms, print %.0f ms\n",
              ms(started, begun), ms(begun, paginated), ms(paginated, printed));
  return 0;
}
