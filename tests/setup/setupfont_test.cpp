// The setup's language texts and font manager over the generated font and
// diacritic files: face names, width tables against the generated advances,
// diacritic placement, and a screenshot of Persian and English text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfstrm.h"
#include "platform/win32/cfont.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "setup/setuplang.h"
#include "tests/support/diagcapture.h"
#include "tests/support/surface.h"

extern const char* const g_apszSetupTexts0[CSetupLang::TEXT_COUNT];
extern const char* const g_apszSetupTexts1[CSetupLang::TEXT_COUNT];
extern const char* const g_apszFontSamples[3];

CSetupArgs g_SetupArgs;

namespace {

// A Linux build path as Wine's drive Z sees it.
std::string WinePath(const char* path) {
  std::string out = "Z:";
  for (const char* p = path; *p; ++p) out += (*p == '/') ? '\\' : *p;
  return out;
}

class SetupFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
    manager.reset(new CSetupFontManager("", ""));
    ASSERT_TRUE(manager->OpenErabFiles());
  }
  void TearDown() override {
    manager->FreeAllFonts();
    manager.reset();
  }
  std::unique_ptr<CSetupFontManager> manager;
};

std::string FaceOf(CFont* font) {
  CSurface surface(1, 1, RGB(255, 255, 255));
  HDC dc = surface.Dc();
  HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(*font));
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  return face;
}

struct FaceMetrics {
  int unitsPerEm = 0;
  std::map<int, int> ppemOfHeight;
  std::vector<int> advances;
};

std::map<std::string, FaceMetrics> ReadMetrics() {
  std::map<std::string, FaceMetrics> faces;
  std::ifstream in(FONT_METRICS_FILE);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream cols(line);
    std::string name, rest;
    std::getline(cols, name, '\t');
    FaceMetrics m;
    std::string ppems;
    cols >> m.unitsPerEm >> ppems;
    std::istringstream pairs(ppems);
    std::string pair;
    while (std::getline(pairs, pair, ',')) {
      size_t colon = pair.find(':');
      if (colon != std::string::npos) m.ppemOfHeight[std::stoi(pair.substr(0, colon))] = std::stoi(pair.substr(colon + 1));
    }
    int v;
    while (cols >> v) m.advances.push_back(v);
    faces[name] = m;
  }
  return faces;
}

}  // namespace

TEST(SetupLangTest, TextsFollowTheLanguage) {
  CSetupLang lang;
  EXPECT_EQ(CCSuperLang::kNotSet, lang.GetLanguage());
  EXPECT_EQ(nullptr, lang.m_pszExitQuestion);
  EXPECT_EQ(nullptr, lang.m_pszCdNotNeededNote);

  lang.SetLanguage(2);
  EXPECT_STREQ("Do you want to exit setup?", lang.m_pszExitQuestion);
  EXPECT_STREQ("Screen area must be at least \r\n 800*600 pixels", lang.m_pszSmallScreenText);
  EXPECT_STREQ("\\G\\002You must keep the CD into the drive as long as the Program is running",
               lang.m_pszCdNeededNote);
  EXPECT_EQ(' ', lang.m_pszToolsSpaceShortage[strlen(lang.m_pszToolsSpaceShortage) - 1]);

  lang.SetLanguage(0);
  EXPECT_EQ(g_apszSetupTexts0[0], lang.m_pszExitQuestion);
  EXPECT_EQ(g_apszSetupTexts0[11], lang.m_pszCdNotNeededNote);
  lang.SetLanguage(3);  // not a language: nothing changes
  EXPECT_EQ(0, lang.GetLanguage());
  EXPECT_EQ(g_apszSetupTexts0[7], lang.m_pszRemoveQuestion);
  lang.SetLanguage(1);
  EXPECT_EQ(g_apszSetupTexts1[7], lang.m_pszRemoveQuestion);
}

TEST(SetupLangTest, PersianTextsAreInTheLibraryCode) {
  // Converted from UTF-8 at build time: letters lie in the library's upper
  // half, the labels end with the blank their English ones end with, and the
  // small-screen text keeps its line break.
  for (const char* const* texts : {g_apszSetupTexts0, g_apszSetupTexts1}) {
    for (int i = 0; i < CSetupLang::TEXT_COUNT; ++i) {
      ASSERT_NE(nullptr, texts[i]);
      EXPECT_GE(static_cast<unsigned char>(texts[i][0]), 0x80u) << i;
    }
    EXPECT_EQ(' ', texts[4][strlen(texts[4]) - 1]);
    EXPECT_NE(nullptr, strstr(texts[9], "\r\n"));
  }
  // "آیا" starts with alef-madda (isolated) and then yeh joined to the alef
  // after it: bytes 80, FE (yeh initial/medial), 83 (alef final).
  EXPECT_EQ(0, memcmp(g_apszSetupTexts0[0], "\x80\xFE\x83 ", 4));
}

TEST(SetupFontManagerTest, MapsLibraryFilesToDataFiles) {
  SetBaseFolder("C:\\Setup");
  CSetupFontManager manager("", "");
  DiagCapture diag;
  struct Case {
    const char* (CSetupFontManager::*function)(int);
    int file;
    const char* expected;
  } cases[] = {
      {&CSetupFontManager::GetEnglishFontFile, 0, "C:\\Setup\\Er00296.cdf"},
      {&CSetupFontManager::GetEnglishFontFile, 11, "C:\\Setup\\Er00300.cdf"},
      {&CSetupFontManager::GetFarsiFontFile, 3, "C:\\Setup\\Er00304.cdf"},
      {&CSetupFontManager::GetFarsiFontFile, 11, "C:\\Setup\\Er00305.cdf"},
      {&CSetupFontManager::GetFarsiFontFile, 15, "C:\\Setup\\Er00309.cdf"},
      {&CSetupFontManager::GetErabFile, 1, "C:\\Setup\\Er00311.cdf"},
      {&CSetupFontManager::GetEnglishFontFile, 4, nullptr},
      {&CSetupFontManager::GetFarsiFontFile, 4, nullptr},
      {&CSetupFontManager::GetErabFile, 2, nullptr},
  };
  for (const Case& c : cases) {
    const char* path = (manager.*c.function)(c.file);
    if (c.expected == nullptr)
      EXPECT_EQ(nullptr, path) << c.file;
    else
      EXPECT_STREQ(c.expected, path) << c.file;
  }
}

TEST(SetupFontManagerTest, UnmappedFileIsNeverAdded) {
  SetBaseFolder("C:\\Setup");
  CSetupFontManager manager("", "");
  DiagCapture diag;
  CCFontInfo info;
  EXPECT_TRUE(manager.AllocateFont(95, &info, false, 0));  // Persian-script file 4
  EXPECT_TRUE(diag.Contains("There is no font file for this font"));
  diag.Clear();
  manager.FreeAllFonts();
  EXPECT_EQ(0, diag.Errors());  // nothing was added, so nothing is removed
}

TEST_F(SetupFontTest, FontsCarryTheirFaceNames) {
  struct Case {
    int number, language;
  } cases[] = {{0, 0}, {12, 0}, {40, 0}, {61, 0}, {70, 0}, {83, 0}, {84, 0}, {90, 0}, {94, 0},
               {0, 2}, {6, 2}, {20, 2}, {45, 2}};
  DiagCapture diag;
  for (const Case& c : cases) {
    CCFontInfo info;
    ASSERT_TRUE(manager->AllocateFont(c.number, &info, false, c.language));
    const char* face = c.language == 2 ? CCFaceTable::English(c.number)->pszFace
                                       : CCFaceTable::Farsi(c.number)->pszFace;
    EXPECT_EQ(face, FaceOf(info.pFont)) << c.number << "/" << c.language;
  }
  EXPECT_EQ(0, diag.Failures());
}

TEST_F(SetupFontTest, WidthTablesEqualTheGeneratedAdvances) {
  std::map<std::string, FaceMetrics> metrics = ReadMetrics();
  ASSERT_FALSE(metrics.empty());
  struct Case {
    int number, language;
  } cases[] = {{0, 0}, {8, 0}, {13, 0}, {86, 0}, {12, 2}, {15, 2}, {40, 2}};
  for (const Case& c : cases) {
    CCFontInfo info;
    ASSERT_TRUE(manager->AllocateFont(c.number, &info, true, c.language));
    const char* face = c.language == 2 ? CCFaceTable::English(c.number)->pszFace
                                       : CCFaceTable::Farsi(c.number)->pszFace;
    const FaceMetrics& m = metrics[face];
    ASSERT_EQ(256u, m.advances.size()) << face;
    for (int code = 0; code < 256; ++code) {
      const int ppem = m.ppemOfHeight.at(info.nHeight);
      double expected = static_cast<double>(m.advances[code]) * ppem / m.unitsPerEm;
      EXPECT_NEAR(expected, info.pWidths[code], 1.0) << face << " code " << code;
    }
  }
}

TEST(SetupFontDataTest, DiacriticFilesHoldWholeRecords) {
  struct Case {
    int dataFile;
    long size;
  } cases[] = {{310, 61L * 2106}, {311, 9L * 2118}};
  for (const Case& c : cases) {
    char path[300];
    snprintf(path, sizeof path, "%s/Er%05d.cdf", FONT_DATA_DIR, c.dataFile);
    std::ifstream file(WinePath(path), std::ios::binary | std::ios::ate);
    ASSERT_TRUE(file.is_open()) << path;
    EXPECT_EQ(c.size, static_cast<long>(file.tellg())) << path;
  }
}

TEST_F(SetupFontTest, MarksSitOnTheirLetters) {
  CCFontInfo info;
  ASSERT_TRUE(manager->AllocateFont(8, &info, false, 0));
  int width = 0, height = 0, markClass = 0, dx = -1, dy = -1;
  // fatha (C3) over beh initial (2B): above, centred on the letter's ink
  manager->GetMarkOffsets(8, 8, 0xC3, 0x2B, &width, &height, &markClass, &dx, &dy);
  EXPECT_EQ(1, markClass);
  EXPECT_GT(width, 2);
  EXPECT_GT(height, 0);
  EXPECT_GT(dx, 0);
  EXPECT_LE(dx, info.pWidths[0x2B]);
  EXPECT_GT(dy, 0);
  // kasra (C7) goes under
  manager->GetMarkOffsets(8, 8, 0xC7, 0x2B, &width, &height, &markClass, &dx, &dy);
  EXPECT_EQ(2, markClass);
  EXPECT_GT(width, 2);
  // alef (1E) is taller than beh, so a mark above it sits higher
  int dyAlef = 0, dyBeh = 0;
  manager->GetMarkOffsets(8, 8, 0xC3, 0x1E, &width, &height, &markClass, &dx, &dyAlef);
  manager->GetMarkOffsets(8, 8, 0xC3, 0x2B, &width, &height, &markClass, &dx, &dyBeh);
  EXPECT_GT(dyAlef, dyBeh);
}

namespace {

// Draws a line of screen-code text right to left as the text view does: each
// base glyph at the far boundary of its cell, each mark placed by the
// diacritic data, marks in red.
void DrawPersianLine(HDC dc, CCFontManager& manager, int font, const char* screenText, int right, int top) {
  CCFontInfo info;
  manager.AllocateFont(font, &info, true, 0);
  HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(*info.pFont));
  int x = right, penX = right;
  BYTE lastBase = ' ';
  for (const BYTE* p = reinterpret_cast<const BYTE*>(screenText); *p; ++p) {
    char ch = static_cast<char>(*p);
    if (manager.IsZeroWidthChar(*p, font, 0)) {
      int w = 0, h = 0, type = 0, dx = 0, dy = 0;
      int mx = penX, my = top;
      if (manager.IsInMarkRange(*p, font)) {
        manager.GetMarkOffsets(font, font, *p, lastBase, &w, &h, &type, &dx, &dy);
        mx = penX + dx - w / 2;
        my = (type == 1 || type == 3) ? top + info.nSize - dy - h : top + info.nSize + dy;
      }
      SetTextColor(dc, RGB(255, 0, 0));
      TextOutA(dc, mx, my, &ch, 1);
      continue;
    }
    x -= info.CharWidth(*p);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, top, &ch, 1);
    penX = x;
    lastBase = *p;
  }
  SelectObject(dc, old);
}

}  // namespace

TEST_F(SetupFontTest, ScreenshotOfPersianAndEnglishText) {
  const int width = 640, height = 220;
  HWND window = CreateWindowExA(0, "STATIC", "Fonts", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                GetModuleHandle(nullptr), nullptr);
  ASSERT_NE(nullptr, window);
  CSurface surface(width, height, RGB(255, 255, 255));
  HDC dc = surface.Dc();
  ASSERT_NE(nullptr, dc);
  SetBkMode(dc, TRANSPARENT);

  char screen[512];
  ASSERT_GT(g_Convert.Convert(g_apszFontSamples[0], screen, 52), 0);
  const int firstTop = 20;
  DrawPersianLine(dc, *manager, 8, screen, width - 20, firstTop);
  ASSERT_GT(g_Convert.Convert(g_apszFontSamples[1], screen, 52), 0);
  DrawPersianLine(dc, *manager, 5, screen, width - 20, 90);

  CCFontInfo english;
  ASSERT_TRUE(manager->AllocateFont(15, &english, true, 2));
  HGDIOBJ oldFont = SelectObject(dc, static_cast<HFONT>(*english.pFont));
  const char* sentence = "The quick brown fox jumps over the lazy dog.";
  SetTextColor(dc, RGB(0, 0, 128));
  TextOutA(dc, 20, 150, sentence, static_cast<int>(strlen(sentence)));
  SelectObject(dc, oldFont);
  HDC windowDc = GetDC(window);
  BitBlt(windowDc, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, windowDc);

  EXPECT_TRUE(surface.SaveBmp("font_screenshot.bmp"));

  // Marks (red) lie both above and below the first line's baseline, and the
  // letters (black) fill the line's right part.
  const int baseline = firstTop + CCFaceTable::Farsi(8)->nSize;
  int redAbove = 0, redBelow = 0, black = 0;
  for (int y = 0; y < 85; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF px = surface.Pixel(x, y);
      bool red = GetRValue(px) > 200 && GetGValue(px) < 80 && GetBValue(px) < 80;
      if (red) (y < baseline ? redAbove : redBelow)++;
      if (GetBValue(px) < 60 && GetGValue(px) < 60 && GetRValue(px) < 60) ++black;
    }
  }
  EXPECT_GT(redAbove, 10);
  EXPECT_GT(redBelow, 5);
  EXPECT_GT(black, 500);

  DestroyWindow(window);
}

namespace {

// The ink of what was drawn on a white surface: its box, empty when none.
RECT InkBox(const CSurface& surface, int width, int height) {
  RECT box = {width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (surface.Pixel(x, y) != RGB(255, 255, 255)) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x);
        box.bottom = std::max<LONG>(box.bottom, y);
      }
  return box;
}

// The ink box of one glyph of the font at (x, 10) on a fresh surface.
RECT GlyphInk(CCFontManager& manager, int font, int language, BYTE glyph, int x = 20) {
  CSurface surface(80, 60, RGB(255, 255, 255));
  CCFontInfo info;
  manager.AllocateFont(font, &info, false, language);
  HGDIOBJ old = SelectObject(surface.Dc(), static_cast<HFONT>(*info.pFont));
  SetBkMode(surface.Dc(), TRANSPARENT);
  const char ch = char(glyph);
  TextOutA(surface.Dc(), x, 10, &ch, 1);
  SelectObject(surface.Dc(), old);
  return InkBox(surface, 80, 60);
}

}  // namespace

// The message box's Persian-script font stands as large as the English one
// beside it: a short letter (heh) about as high as an English "o".
TEST_F(SetupFontTest, TheMessageBoxFontIsAsLargeAsTheEnglishOne) {
  const RECT heh = GlyphInk(*manager, 94, 0, 0x9C);
  const RECT o = GlyphInk(*manager, 1, 2, 'o');
  ASSERT_GE(heh.bottom, heh.top);
  ASSERT_GE(o.bottom, o.top);
  EXPECT_GE(10 * (heh.bottom - heh.top + 1), 8 * (o.bottom - o.top + 1));
}

// Font 94 has no zero-width range: the view lays a mark out as a character
// of its own. Its glyph takes no width and its ink stands over the letter
// before it, which the view has drawn at the same pen position.
TEST_F(SetupFontTest, AMarkOfTheMessageBoxFontSitsOnTheLetterBeforeIt) {
  CCFontInfo info;
  ASSERT_TRUE(manager->AllocateFont(94, &info, false, 0));
  EXPECT_FALSE(manager->IsZeroWidthChar(0xC1, 94, 0));
  EXPECT_EQ(0, info.CharWidth(0xC1));
  const RECT heh = GlyphInk(*manager, 94, 0, 0x9D);  // final heh, the ezafe's letter
  const RECT hamza = GlyphInk(*manager, 94, 0, 0xC1);
  ASSERT_GE(hamza.bottom, hamza.top);
  const int pen = 20, width = info.CharWidth(0x9D);
  EXPECT_GE(hamza.left, pen);
  EXPECT_LE(hamza.right, pen + width);
  EXPECT_LT(hamza.bottom, heh.top + 2);
  EXPECT_GT(hamza.bottom, heh.top - 5);
}

TEST_F(SetupFontTest, FontsHaveTheRowsSizeAndHeight) {
  // Every font that a data file holds: English 0..63 (file 4 has none) and
  // Persian-script 0..94 but 83, whose height is the platform's default.
  CSurface surface(1, 1, RGB(255, 255, 255));
  HDC dc = surface.Dc();
  for (int language : {0, 2}) {
    const int count = language == 2 ? 64 : 95;
    for (int n = 0; n < count; ++n) {
      if (language == 0 && n == 83) continue;
      CCFontInfo info;
      ASSERT_TRUE(manager->AllocateFont(n, &info, false, language));
      HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(*info.pFont));
      TEXTMETRICA metrics = {};
      GetTextMetricsA(dc, &metrics);
      SelectObject(dc, old);
      EXPECT_EQ(info.nSize, metrics.tmAscent) << n << "/" << language;
      EXPECT_EQ(info.nHeight, metrics.tmHeight) << n << "/" << language;
    }
  }
}
