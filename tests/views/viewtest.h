// Shared pieces of the view tests: the product's fonts through the setup's
// font manager, the view with its layout exposed, and texts in the screen
// code the fonts draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/textview/ccstrpar.h"
#include "lib/views/ccview.h"
#include "setup/setupfont.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/skinpicture.h"
#include "tests/support/surface.h"
#include "tests/support/windowshot.h"

// Texts of samples.txt in the library's code.
extern const char* const g_apszViewSamples[3];

// The view with its kept lines, state and drawing open to the tests.
class CViewProbe : public CCView {
 public:
  using CCView::CCView;
  CCVDataManager& Data() { return ocData; }
  int FirstLine() const { return inFirstLine; }
  int LastLine() const { return inLastLine; }
  CCSuperScrollBar* Bar() const { return pScrollBar; }
  CWnd& TextWindow() { return ocTextWnd; }
  CCVState& State() { return ocState; }
  const CCViewCaret& Caret() const { return ocCaret; }
  void Select(const CCVPos& start, const CCVPos& end) {
    ocSelStart = start;
    ocSelEnd = end;
  }
  // Lays the window out from paragraph 0 for a text area of that size,
  // without a window.
  void LayOut(int width, int height) {
    ocState.SetViewSize(width, height);
    LoadLines(0, CCLineInfo(0, 0));
  }
  void DrawInto(HDC dc);
  // The kept lines of paragraph n, in order.
  std::vector<CCLineInfo> LinesOf(int n);
  // Where the text starts on the text window: the right edge less the right
  // margin for a right-to-left paragraph, the left margin for English.
  int OriginX(int n);
};

// Library code to the screen code of the product's fonts.
std::string ScreenText(const char* libraryText);
// A Persian sample as screen code, behind the given markup head.
std::string PersianParagraph(int sample, const char* head = "");

// The product's fonts for the whole test, published as the global font
// manager.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  CCFontManager* Fonts() { return m_fonts.get(); }

 private:
  std::unique_ptr<CSetupFontManager> m_fonts;
  CCFontManager* m_previous = nullptr;
};

// Counts the pixels of a rectangle of the surface that differ from colour.
int CountOtherPixels(const CSurface& surface, const CRect& rect, COLORREF colour);
int CountPixels(const CSurface& surface, const CRect& rect, COLORREF colour);
