// Shared pieces of the view tests: the product's fonts through the setup's
// font manager, the view with its layout exposed, and texts in the screen
// code the fonts draw.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "lib/textview/ccstrpar.h"
#include "lib/views/ccview.h"
#include "tests/support/productfonts.h"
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
  // Puts the caret on a line by number only, as a stored caret may be.
  void MoveCaretTo(int nParag, int nLine) {
    ocCaret.nParagNo = nParag;
    ocCaret.nLineNo = nLine;
  }
  const CCVPos& SelStart() const { return ocSelStart; }
  const CCVPos& SelEnd() const { return ocSelEnd; }
  // The paragraph and line shown at the top.
  std::pair<int, int> TopLine() const {
    if (inFirstLine < 0 || inFirstLine >= ocData.GetLineCount()) return {-1, -1};
    return {ocData.GetLine(inFirstLine).nParagNo, ocData.GetLine(inFirstLine).nLineNo};
  }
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
  std::unique_ptr<CProductFonts> m_fonts;
};

// A view shown in a window of its own, in the foreground with the focus, for
// the tests that work it as a user would; its events go to listener.
class ViewWindowFixture : public ViewTest {
 protected:
  void TearDown() override;
  // The view over source, with its own scroll bar, created in host.
  CViewProbe& MakeView(CRect rect = CRect(0, 0, 400, 300));
  // English paragraphs "Paragraph n".
  void AddEnglish(int count);
  // The events heard since the last call, only those of the given codes
  // when codes are given.
  std::vector<WPARAM> TakeEvents(std::initializer_list<WPARAM> codes = {});

  CCStrParag source;
  CHostWindow host{640, 480};
  CListenerWindow listener;
  std::unique_ptr<CViewProbe> view;
};

// Input as a user makes it: through the system's input queue to the window
// under the pointer or with the focus, so that it passes the message loop
// (and the view's PreTranslateMessage) with the key states that go with it.
// Each call returns once the input has been dispatched.
namespace UserInput {
// A key pressed and released while the modifiers (VK_CONTROL, VK_SHIFT,
// VK_MENU) are held.
void Key(WORD key, std::initializer_list<WORD> modifiers = {});
// The pointer to a point of the window's client area.
void MoveTo(CWnd& window, CPoint point);
// Left button down or up where the pointer is.
void LeftDown();
void LeftUp();
void Click(CWnd& window, CPoint point);
void RightClick(CWnd& window, CPoint point);
void Wheel(int delta);
}  // namespace UserInput

// Counts the pixels of a rectangle of the surface that differ from colour.
int CountOtherPixels(const CSurface& surface, const CRect& rect, COLORREF colour);
int CountPixels(const CSurface& surface, const CRect& rect, COLORREF colour);
