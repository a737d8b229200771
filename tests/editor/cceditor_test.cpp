// The editor window under Wine with the product's fonts: keys, characters,
// the wheel and the clipboard keys as one table of cases; typing Persian
// through the keyboard map beside a paste of the same prose; what the
// window draws; selecting by dragging past its edge; moving a long
// selection by dragging it; random edits against the same text typed
// afresh; and the mended faults that a window shows.
#include "lib/editor/cceditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccscrbar.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/ccfstrm.h"
#include "lib/foundation/cctwoshp.h"
#include "lib/textview/ccstrpar.h"
#include "lib/views/ccview.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/clipboard.h"
#include "tests/support/hostwindow.h"
#include "tests/support/listenerwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/persiancorpus.h"
#include "tests/support/productfonts.h"
#include "tests/support/screencap.h"
#include "tests/support/shotsfolder.h"
#include "tests/support/skinpicture.h"
#include "tests/support/surface.h"
#include "tests/support/tempfolder.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The product's fonts and a temporary-file manager for the whole program:
// texts longer than one block grow through scratch files.
class EditorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_fonts.reset(new CProductFonts(FONT_DATA_DIR));
    m_temp.reset(new CCTempFiles("edw"));
    g_pTempFiles = m_temp.get();
  }
  void TearDown() override {
    g_pTempFiles = nullptr;
    m_temp.reset();
    m_fonts.reset();
  }

 private:
  std::unique_ptr<CProductFonts> m_fonts;
  std::unique_ptr<CCTempFiles> m_temp;
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

// An editor with its own two bars in a host window, in the foreground with
// the focus; its events go to the listener.
class EditorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetKey(VK_SHIFT, false);
    SetKey(VK_CONTROL, false);
    m_editor.reset();
    m_vBar.reset();
    m_hBar.reset();
  }

  CCEditor& Make(int singleLine, int leftToRight, CRect rect = CRect(0, 0, 400, 200)) {
    m_vBar.reset(new CCScrollBar(0, 100, 10));
    m_hBar.reset(new CCScrollBar(0, 100, 10));
    static_cast<CCSuperScrollBar*>(m_vBar.get())->Create(SBS_VERT, RECT{600, 0, 616, 200}, &m_host, 11);
    static_cast<CCSuperScrollBar*>(m_hBar.get())->Create(0, RECT{0, 440, 400, 456}, &m_host, 12);
    m_hBar->SetLineStep(10);
    m_hBar->SetPage(50);
    m_editor.reset(new CCEditor(m_vBar.get(), m_hBar.get(), singleLine, leftToRight, nullptr));
    EXPECT_TRUE(m_editor->Create(rect, &m_host, 100));
    m_editor->AddInform(&m_listener);
    ::SetForegroundWindow(m_host.GetSafeHwnd());
    m_editor->SetFocus();
    m_editor->UpdateWindow();
    PumpPending();
    return *m_editor;
  }

  std::string Text() const {
    std::string text((size_t)m_editor->GetTextLength(), '\0');
    m_editor->GetText(&text[0], (int)text.size());
    text.pop_back();
    return text;
  }
  // The events heard since the last call, without the focus event.
  std::vector<WPARAM> TakeEvents() {
    std::vector<WPARAM> events;
    for (WPARAM code : m_listener.Codes(CCWM_EDITOR_NOTIFY))
      if (code != CCEditor::EVENT_FOCUS) events.push_back(code);
    m_listener.heard.clear();
    return events;
  }
  // What the editor draws, read back from a memory surface.
  std::unique_ptr<CSurface> Draw() {
    CRect client;
    m_editor->GetClientRect(&client);
    std::unique_ptr<CSurface> surface(new CSurface(client.Width(), client.Height(), RGB(1, 2, 3)));
    m_editor->SendMessage(WM_PRINTCLIENT, WPARAM(surface->Dc()), PRF_CLIENT);
    return surface;
  }
  // What the editor draws, width by height, copied into shot at left (and
  // top), with the caret as a red bar where it stands.
  void DrawWithCaret(CSurface& shot, int left, int width, int height, int top = 0) {
    std::unique_ptr<CSurface> drawn = Draw();
    ::BitBlt(shot.Dc(), left, top, width, height, drawn->Dc(), 0, 0, SRCCOPY);
    const CCEditCaret& caret = m_editor->GetCaret();
    const RECT bar = {left + caret.nPosX - 1, top + caret.nPosY + 2, left + caret.nPosX + 1,
                      top + caret.nPosY + m_editor->GetLineHeight() + 4};
    ::FillRect(shot.Dc(), &bar, CBrush(RGB(220, 0, 0)));
  }

  // An editor of the layout and keyboard for a random sequence: wide one
  // time in three, else 70 to 220 pixels wide, on either input.
  CCEditor& MakeRandom(std::mt19937& random, int leftToRight, int keyboard, int* width, bool* latin) {
    const bool wide = random() % 3 == 0;
    *width = wide ? 600 : 70 + (int)(random() % 150);
    CCEditor& editor = Make(0, leftToRight, CRect(0, 0, *width, 200));
    editor.SetKeyboardType(keyboard);
    *latin = random() % 2 == 0;
    if (*latin)
      editor.SetLatinInput();
    else
      editor.SetPersianInput();
    return editor;
  }
  // The keys typed into an editor of the layout (TypeInEitherInput), saved
  // as a Windows Arabic document and opened in a new editor: the same
  // bytes, drawn in the same ink. Gives what the two editors drew.
  void TypeSaveAndOpen(int leftToRight, const CRect& rect, const std::string& keys,
                       std::unique_ptr<CSurface>* typedShot, std::unique_ptr<CSurface>* openedShot);

  CHostWindow m_host{640, 460};
  CListenerWindow m_listener;
  std::unique_ptr<CCScrollBar> m_vBar, m_hBar;
  std::unique_ptr<CCEditor> m_editor;
};

// One input as a user makes it: a key with its modifier held, a character,
// or a wheel step.
struct Input {
  enum Kind { KEY, CHAR, WHEEL, PASTE_TEXT } kind;
  int code;
  int modifier = 0;
  const wchar_t* clipboard = nullptr;
};
Input Key(int key, int modifier = 0) { return {Input::KEY, key, modifier}; }
Input Char(int c) { return {Input::CHAR, c}; }
Input Wheel(int delta) { return {Input::WHEEL, delta}; }
// Puts text on the clipboard and pastes it with Shift+Insert.
Input PasteOf(const wchar_t* text) { return {Input::PASTE_TEXT, VK_INSERT, VK_SHIFT, text}; }

struct Case {
  const char* name;
  int singleLine, leftToRight;
  const char* text;  // inserted as it stands
  int selStart, selEnd;  // the caret at selStart
  std::vector<Input> inputs;
  const char* expected;
  int caret;
  int expectedSelStart, expectedSelEnd;
  std::vector<WPARAM> events;
  int firstVisible = -1;  // -1: not checked
  const wchar_t* clipboard = nullptr;  // nullptr: not checked
  int scope = 0;
};

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(EditorTest, CasesOfKeysCharactersWheelAndClipboard) {
  const std::string twenty = Lines(20);
  const Case cases[] = {
      {"shift+right right to left selects the byte before the caret", 0, 0, "abc", 2, 2, {Key(VK_RIGHT, VK_SHIFT)},
       "abc", 1, 1, 2, {512, 4}},
      {"shift+right left to right selects the byte after it", 0, 1, "abc", 1, 1, {Key(VK_RIGHT, VK_SHIFT)}, "abc",
       2, 1, 2, {512, 4}},
      {"escape: any key, then escape from the key and from the character", 0, 0, "", 0, 0,
       {Key(VK_ESCAPE), Char(27)}, "", 0, -1, -1, {512, 32, 32}},
      {"up on line 0 goes to the start", 0, 0, "ab\r\ncd", 1, 1, {Key(VK_UP)}, "ab\r\ncd", 0, -1, -1, {512, 4}},
      {"down on the last line goes to the end", 0, 0, "ab\r\ncd", 4, 4, {Key(VK_DOWN)}, "ab\r\ncd", 6, -1, -1,
       {512, 4}},
      {"down keeps x on the next line", 0, 1, "abcd\r\nefgh", 2, 2, {Key(VK_DOWN)}, "abcd\r\nefgh", 8, -1, -1,
       {512, 4}},
      {"delete without a selection deletes forward", 0, 1, "abc", 1, 1, {Key(VK_DELETE)}, "ac", 1, -1, -1,
       {512, 8, 1024}},
      {"delete with a selection deletes the selection", 0, 1, "abcd", 1, 3, {Key(VK_DELETE)}, "ad", 1, -1, -1,
       {512, 8}},
      {"ctrl+insert copies and keeps the selection", 0, 1, "abcd", 1, 3, {Key(VK_INSERT, VK_CONTROL)}, "abcd", 1, 1,
       3, {512}, -1, L"bc"},
      {"shift+delete cuts", 0, 1, "abcd", 1, 3, {Key(VK_DELETE, VK_SHIFT)}, "ad", 1, -1, -1, {512, 8}, -1, L"bc"},
      {"shift+insert pastes at the caret", 0, 1, "ad", 1, 1, {PasteOf(L"xy")}, "axyd", 3, -1, -1, {512, 8, 4}},
      {"a pasted lone LF is one line end: backspace takes only it", 0, 1, "", 0, 0,
       {PasteOf(L"a\nb"), Key(VK_LEFT), Char(8)}, "ab", 1, -1, -1, {512, 8, 4, 512, 4, 1024, 4}},
      {"typing beyond the scope does nothing but mark the text changed", 0, 1, "abc", 3, 3, {Char('x')}, "abc", 3,
       -1, -1, {8}, -1, nullptr, 2},
      {"enter in a single line inserts nothing and notifies", 1, 1, "ab", 1, 1, {Char(13)}, "ab", 1, -1, -1,
       {8, 16, 1024}},
      {"tab notifies", 0, 0, "", 0, 0, {Key(VK_TAB)}, "", 0, -1, -1, {512, 256}},
      {"a wheel step short of a notch towards the user scrolls a line up", 0, 0, twenty.c_str(), 0, 0,
       {Wheel(-120), Wheel(-120), Wheel(-60)}, twenty.c_str(), 0, -1, -1, {}, 1},
      {"a wheel step in a single line does nothing", 1, 0, "ab", 0, 0, {Wheel(-120)}, "ab", 0, -1, -1, {}, 0},
      // The 200 pixels show five whole lines below the room kept over the
      // first one for its marks.
      {"page down moves the view and the caret by the lines shown less one", 0, 1, twenty.c_str(), 0, 0,
       {Key(VK_NEXT)}, twenty.c_str(), 32, -1, -1, {512, 4}, 4},
      {"ctrl+end goes to the end of the text", 0, 1, twenty.c_str(), 0, 0, {Key(VK_END, VK_CONTROL)},
       twenty.c_str(), (int)twenty.size(), -1, -1, {512, 4}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCEditor& editor = Make(c.singleLine, c.leftToRight);
    editor.SetLatinInput();
    if (*c.text) editor.InsertText(c.text, 0);
    if (c.scope) editor.SetBufferScope(c.scope);
    editor.SetSel(c.selStart, c.selEnd);
    editor.SetModified(0);
    // The view starts at the top whatever the insertion did.
    while (editor.GetFirstVisibleLine() > 0) editor.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    PutOnClipboard(L"untouched");
    TakeEvents();
    for (const Input& input : c.inputs) {
      if (input.kind == Input::PASTE_TEXT) {
        ASSERT_TRUE(PutOnClipboard(input.clipboard));
      }
      if (input.modifier) SetKey(input.modifier, true);
      switch (input.kind) {
        case Input::KEY:
        case Input::PASTE_TEXT:
          editor.SendMessage(WM_KEYDOWN, WPARAM(input.code), 1);
          break;
        case Input::CHAR:
          editor.SendMessage(WM_CHAR, WPARAM(input.code), 1);
          break;
        case Input::WHEEL:
          editor.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)input.code), 0);
          break;
      }
      if (input.modifier) SetKey(input.modifier, false);
    }
    EXPECT_EQ(std::string(c.expected), Text());
    EXPECT_EQ(c.caret, editor.GetCaret().nBufPtr);
    EXPECT_EQ(c.expectedSelStart, editor.GetModel().HasSelection() ? editor.GetSelStart() : -1);
    EXPECT_EQ(c.expectedSelEnd, editor.GetModel().HasSelection() ? editor.GetSelEnd() : -1);
    EXPECT_EQ(c.events, TakeEvents());
    if (c.firstVisible >= 0) {
      EXPECT_EQ(c.firstVisible, editor.GetFirstVisibleLine());
    }
    if (c.clipboard) {
      EXPECT_EQ(std::wstring(c.clipboard), ClipboardText());
    }
  }
}

// The partner of a two-shape code: the same letter's other code.
BYTE Partner(BYTE c) {
  for (int i = 0; i < 26; ++i) {
    if (g_abTwoShapeA[i] == c) return g_abTwoShapeB[i];
    if (g_abTwoShapeB[i] == c) return g_abTwoShapeA[i];
  }
  for (int i = 0; i < 11; ++i) {
    if (g_abTwoShapeC[i] == c) return g_abTwoShapeD[i];
    if (g_abTwoShapeD[i] == c) return g_abTwoShapeC[i];
  }
  return c;
}

// The key whose code is the letter's, in either of its shapes; 0 for none.
char KeyOf(BYTE c) {
  for (int i = 0; i < 95; ++i)
    if (g_abTwoShapeKeys[i] && (g_abTwoShapeKeys[i] == c || g_abTwoShapeKeys[i] == Partner(c))) return char(32 + i);
  return 0;
}

TEST_F(EditorTest, PersianTypedKeyByKeyHoldsThePastedLettersInTheirJoinedShapes) {
  CCEditor& pasted = Make(0, 0, CRect(0, 0, 600, 400));
  // The first line of real prose that the keyboard can type whole.
  std::string paste, keys;
  const PersianCorpusLine* chosen = nullptr;
  for (size_t i = 0; i < g_nPersianCorpus && !chosen; ++i) {
    std::wstring unicode;
    for (const char16_t* u = g_aPersianCorpus[i].unicode; *u; ++u) unicode += (wchar_t)*u;
    if (unicode.size() < 30) continue;
    ASSERT_TRUE(PutOnClipboard(unicode));
    pasted.Clear();
    ASSERT_EQ(1, pasted.Paste());
    paste = Text();
    keys.clear();
    bool typeable = true;
    for (char c : paste) {
      const char key = KeyOf((BYTE)c);
      if (!key) typeable = false;
      keys.push_back(key);
    }
    if (typeable) chosen = &g_aPersianCorpus[i];
  }
  ASSERT_NE(nullptr, chosen) << "no line of the corpus can be typed";
  CCEditor& typed = Make(0, 0, CRect(0, 0, 600, 400));
  for (char key : keys) typed.SendMessage(WM_CHAR, WPARAM((BYTE)key), 1);
  const std::string result = Text();
  ASSERT_EQ(paste.size(), result.size()) << chosen->catalogue;
  // Typing joins as it goes; a paste takes each letter unjoined. The two
  // agree letter by letter; where they differ it is only in the shape.
  int shapes = 0;
  std::string differences;
  for (size_t i = 0; i < paste.size(); ++i) {
    const BYTE p = (BYTE)paste[i], t = (BYTE)result[i];
    EXPECT_TRUE(p == t || Partner(p) == t) << "letter " << i << ": pasted " << int(p) << ", typed " << int(t);
    if (p != t) {
      ++shapes;
      differences += " " + std::to_string(i) + ":" + std::to_string(p) + "->" + std::to_string(t) + " (before " +
                     std::to_string((BYTE)paste[i ? i - 1 : 0]) + ", after " +
                     std::to_string(i + 1 < paste.size() ? (BYTE)paste[i + 1] : 0) + ")";
    }
  }
  RecordProperty("shape_differences", shapes);
  std::printf("typed %zu letters of %s; %d in another shape:%s\n", paste.size(), chosen->catalogue, shapes,
              differences.c_str());
}

// The columns that hold ink (dark pixels), from the first to the last.
std::vector<int> InkProfile(CSurface& surface, int top, int bottom) {
  std::vector<int> columns;
  for (int x = 0; x < surface.Width(); ++x) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
      const COLORREF c = surface.Pixel(x, y);
      ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
    }
    columns.push_back(ink);
  }
  while (!columns.empty() && columns.back() == 0) columns.pop_back();
  size_t first = 0;
  while (first < columns.size() && columns[first] == 0) ++first;
  return std::vector<int>(columns.begin() + (long)first, columns.end());
}

int LastInkColumn(CSurface& surface, int top, int bottom) {
  for (int x = surface.Width() - 1; x >= 0; --x)
    for (int y = top; y < bottom; ++y) {
      const COLORREF c = surface.Pixel(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) return x;
    }
  return -1;
}

// The lowest row with ink in columns [left, right) of the first line, -1
// for none.
int LowestInkRow(CSurface& surface, int left, int right, int height) {
  for (int y = height - 1; y >= 0; --y)
    for (int x = std::max(0, left); x < std::min(right, surface.Width()); ++x) {
      const COLORREF c = surface.Pixel(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300) return y;
    }
  return -1;
}

// A comma typed in English text is the Latin comma, which hangs below the
// line the letters stand on; the screen font's comma, which Persian text
// shows, is the raised Arabic one. Both directions.
TEST_F(EditorTest, ACommaInEnglishTextIsTheLatinComma) {
  for (int leftToRight : {1, 0}) {
    SCOPED_TRACE(leftToRight ? "left to right" : "right to left");
    CCEditor& editor = Make(0, leftToRight);
    editor.SetLatinInput();
    for (char c : std::string("xx,xx")) editor.SendMessage(WM_CHAR, WPARAM((BYTE)c), 1);
    const int height = editor.GetLineHeight();
    // The comma's cell: between the caret before it and the one after it.
    const int at = leftToRight ? 2 : 2;
    editor.SetSel(at, at);
    const int before = editor.GetCaret().nPosX;
    editor.SetSel(at + 1, at + 1);
    const int after = editor.GetCaret().nPosX;
    const int left = std::min(before, after), right = std::max(before, after);
    ASSERT_LT(left, right);
    std::unique_ptr<CSurface> surface = Draw();
    const int letterBottom = LowestInkRow(*surface, right + 1, right + 4, height);
    const int commaBottom = LowestInkRow(*surface, left, right, height);
    ASSERT_GE(letterBottom, 0);
    ASSERT_GE(commaBottom, 0) << "no comma drawn";
    EXPECT_GT(commaBottom, letterBottom) << "the comma does not hang below the letters' line";
  }
  // Between Persian letters the same byte keeps the screen font's comma.
  EXPECT_EQ(std::vector<bool>({false, false, false}),
            CCEditor::LatinPunctuation(reinterpret_cast<const BYTE*>("\x8E,\x8E"), 0, 3));
  EXPECT_EQ(std::vector<bool>({false, true, false, false, true}),
            CCEditor::LatinPunctuation(reinterpret_cast<const BYTE*>("a, b!"), 0, 5));
}

// The first letter of a right-to-left line stands as far from the right
// edge, where the bar is, as the last letter of a full left-to-right line
// at most reaches: neither touches the bar.
TEST_F(EditorTest, BothDirectionsKeepTheSameMarginFromTheBar) {
  const int kMargin = 4;
  CCEditor& rtl = Make(0, 0);
  rtl.InsertText("\x8E\x8E\x8D \xA4\xF0\xF2", 0);
  std::unique_ptr<CSurface> rightToLeft = Draw();
  const int height = rtl.GetLineHeight();
  const int rtlInk = LastInkColumn(*rightToLeft, 0, height);
  EXPECT_LE(rtlInk, rightToLeft->Width() - 1 - kMargin) << "the first letter touches the bar";
  EXPECT_GE(rtlInk, rightToLeft->Width() - 1 - kMargin - 3);

  CCEditor& ltr = Make(0, 1);
  ltr.SetLatinInput();
  std::string many;
  for (int i = 0; i < 400; ++i) many += 'l';
  ltr.InsertText(many.c_str(), 0);
  ASSERT_GT(ltr.CountLines(), 1);
  std::unique_ptr<CSurface> leftToRight = Draw();
  for (int line = 0; line + 1 < ltr.CountLines(); ++line)
    EXPECT_LE(LastInkColumn(*leftToRight, line * height, (line + 1) * height), leftToRight->Width() - 1 - kMargin)
        << "line " << line;
  // The caret after the last letter of a full line stays in the window.
  ltr.SetSel(ltr.GetModel().LineEnd(0), ltr.GetModel().LineEnd(0));
  EXPECT_LE(ltr.GetCaret().nPosX + 2, leftToRight->Width());
}

TEST_F(EditorTest, LatinTypedRightToLeftLiesReversedAndReadsLeftToRight) {
  const std::string sentence = "Version 2.5 of 10 MB.";
  CCEditor& ltr = Make(0, 1);
  for (char c : sentence) ltr.SendMessage(WM_CHAR, WPARAM((BYTE)c), 1);
  ASSERT_EQ(sentence, Text());
  std::unique_ptr<CSurface> leftToRight = Draw();
  CCEditor& rtl = Make(0, 0);
  rtl.SetLatinInput();
  for (char c : sentence) rtl.SendMessage(WM_CHAR, WPARAM((BYTE)c), 1);
  EXPECT_EQ(std::string(sentence.rbegin(), sentence.rend()), Text());
  std::unique_ptr<CSurface> rightToLeft = Draw();
  const int height = rtl.GetLineHeight();
  const std::vector<int> expected = InkProfile(*leftToRight, 0, height);
  ASSERT_GT(expected.size(), 50u);
  EXPECT_EQ(expected, InkProfile(*rightToLeft, 0, height));
  // Right to left the line ends at the right edge.
  EXPECT_GE(LastInkColumn(*rightToLeft, 0, height), rightToLeft->Width() - 8);
}

// Text from another program comes in reading order: pasted right to left,
// a Latin run lies as the same words typed lie and reads left to right; and
// what is copied out goes in reading order again, Persian and Latin alike.
TEST_F(EditorTest, LatinPastedRightToLeftReadsAsTypedAndCopiesInReadingOrder) {
  const std::string sentence = "Version 2.5 (beta) of 10 MB.";
  CCEditor& typed = Make(0, 0);
  typed.SetLatinInput();
  for (char c : sentence) typed.SendMessage(WM_CHAR, WPARAM((BYTE)c), 1);
  const std::string typedText = Text();
  std::unique_ptr<CSurface> typedShot = Draw();

  CCEditor& pasted = Make(0, 0);
  ASSERT_TRUE(PutOnClipboard(std::wstring(sentence.begin(), sentence.end())));
  SetKey(VK_SHIFT, true);
  pasted.SendMessage(WM_KEYDOWN, VK_INSERT, 1);
  SetKey(VK_SHIFT, false);
  EXPECT_EQ(typedText, Text());
  std::unique_ptr<CSurface> pastedShot = Draw();
  const int height = pasted.GetLineHeight();
  EXPECT_EQ(InkProfile(*typedShot, 0, height), InkProfile(*pastedShot, 0, height));

  // Persian words round Latin ones and numbers: out as they came in.
  const std::wstring mixed =
      L"\u067E\u0631\u0648\u0646\u062F\u0647 PATH.txt (v2) \u00ABok\u00BB \u062F\u0631 10 \u0628\u062E\u0634 x86 2024";
  pasted.Clear();
  ASSERT_TRUE(PutOnClipboard(mixed));
  ASSERT_EQ(1, pasted.Paste());
  EXPECT_NE(std::string::npos, Text().find(" txt.HTAP ")) << "the Latin run lies turned for drawing";
  pasted.SelectAll();
  SetKey(VK_CONTROL, true);
  pasted.SendMessage(WM_KEYDOWN, VK_INSERT, 1);
  SetKey(VK_CONTROL, false);
  EXPECT_EQ(mixed, ClipboardText());
  // A part that cuts the run reads as the run does.
  const int run = (int)Text().find("txt.HTAP");
  pasted.SetSel(run + 4, run + 7);
  ASSERT_EQ(1, pasted.Copy());
  EXPECT_EQ(L"ATH", ClipboardText());
}

// Left to right, numbers and brackets lie as they read and Persian words as
// they show: the clipboard takes and gives all of them in reading order.
TEST_F(EditorTest, LeftToRightTextCopiesAndPastesInReadingOrder) {
  const std::string sentence = "Version 2.5 (beta) of [10] MB.";
  CCEditor& editor = Make(0, 1);
  for (char c : sentence) editor.SendMessage(WM_CHAR, WPARAM((BYTE)c), 1);
  ASSERT_EQ(sentence, Text());
  editor.SelectAll();
  ASSERT_EQ(1, editor.Copy());
  EXPECT_EQ(std::wstring(sentence.begin(), sentence.end()), ClipboardText());
  editor.Clear();
  ASSERT_EQ(1, editor.Paste());
  EXPECT_EQ(sentence, Text());

  // Two Persian letters typed: the clipboard has the first typed first, and
  // pasted they lie as typed.
  auto copiedKeys = [&](const char* keys) {
    editor.Clear();
    editor.SetPersianInput();
    for (const char* key = keys; *key; ++key) editor.SendMessage(WM_CHAR, WPARAM((BYTE)*key), 1);
    editor.SelectAll();
    EXPECT_EQ(1, editor.Copy());
    return ClipboardText();
  };
  const std::wstring first = copiedKeys("f"), second = copiedKeys("q");
  const std::wstring word = copiedKeys("fq 12");
  const std::string typedWord = Text();
  EXPECT_EQ(first + second + L" 12", word);
  editor.Clear();
  ASSERT_EQ(1, editor.Paste());
  EXPECT_EQ(typedWord, Text());

  // Persian words round Latin ones and numbers: out as they came in, whole
  // or a part that cuts a Persian run.
  const std::wstring mixed =
      L"\u067E\u0631\u0648\u0646\u062F\u0647 PATH.txt (v2) \u00ABok\u00BB \u062F\u0631 10 \u0628\u062E\u0634 x86 2024";
  editor.Clear();
  ASSERT_TRUE(PutOnClipboard(mixed));
  ASSERT_EQ(1, editor.Paste());
  EXPECT_EQ(6u, Text().find(" ")) << "the first Persian run lies as it shows, the blank after it at its right, "
                                       "between it and the Latin word";
  editor.SelectAll();
  ASSERT_EQ(1, editor.Copy());
  EXPECT_EQ(mixed, ClipboardText());
  editor.SetSel(0, 2);
  ASSERT_EQ(1, editor.Copy());
  EXPECT_EQ(mixed.substr(4, 2), ClipboardText());
}

TEST_F(EditorTest, TheSelectionHasItsBackgroundAndThePictureShowsBetweenOtherLetters) {
  CCEditor& editor = Make(0, 1);
  std::unique_ptr<CCImage> picture(MakeSolidImage(400, 200, RGB(0, 160, 0)));
  editor.SetBackImage(picture.get(), 0, 0);
  editor.SetSelColors(kWhite, RGB(0, 0, 200));
  editor.InsertText("mmmm mmmm", 0);
  editor.SetSel(0, 4);
  std::unique_ptr<CSurface> surface = Draw();
  const int height = editor.GetLineHeight();
  int blue = 0, green = 0, white = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF c = surface->Pixel(x, y);
      blue += c == RGB(0, 0, 200);
      green += c == RGB(0, 160, 0);
      white += c == kWhite;
    }
  EXPECT_GT(blue, 0) << "the selected letters have no background of their own";
  EXPECT_GT(green, 0) << "the picture does not show beside the unselected letters";
  // Below the text only the picture.
  EXPECT_EQ(RGB(0, 160, 0), surface->Pixel(10, 2 * height + 5));
  EXPECT_EQ(RGB(0, 160, 0), surface->Pixel(300, height / 2));
}

int CountPixels(CSurface& surface, int top, int bottom, bool (*test)(COLORREF)) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < surface.Width(); ++x) count += test(surface.Pixel(x, y));
  return count;
}

TEST_F(EditorTest, AMarkIsDrawnRedOverItsLetterOrInTheTextColourOnRed) {
  CCEditor& editor = Make(0, 1);
  const int height = editor.GetLineHeight();
  const std::string mark(1, '\x01');  // a diacritic: no width of its own
  ASSERT_TRUE(CCEditBuffer::IsZeroWidth(1));
  editor.InsertText(("\xA8" + mark).c_str(), 0);
  std::unique_ptr<CSurface> surface = Draw();
  // The mark is thin and smoothed: its pixels are red mixed with white.
  auto red = [](COLORREF c) { return GetRValue(c) > GetGValue(c) + 40 && GetRValue(c) > GetBValue(c) + 40; };
  EXPECT_GT(CountPixels(*surface, 0, height, red), 0);
  // On a red background the mark takes the text colour.
  editor.SetColors(RGB(0, 0, 0), RGB(255, 0, 0));
  surface = Draw();
  auto ink = [](COLORREF c) { return c != RGB(255, 0, 0); };
  const int withMark = CountPixels(*surface, 0, height, ink);
  editor.Clear();
  editor.InsertText("\xA8", 0);
  surface = Draw();
  EXPECT_GT(withMark, CountPixels(*surface, 0, height, ink));
}

// The box of some ink on a surface; empty until a pixel is added.
struct InkBox {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1, pixels = 0;
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    ++pixels;
  }
  int CentreX() const { return (left + right) / 2; }
};

// The marks are red, thin and smoothed: reddish rather than pure red. The
// letters are black.
bool IsMarkInk(COLORREF c) { return GetRValue(c) > GetGValue(c) + 40 && GetRValue(c) > GetBValue(c) + 40; }
bool IsLetterInk(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300 && !IsMarkInk(c); }
// Anything drawn on the white editor, however faint.
bool IsAnyInk(COLORREF c) { return c != kWhite; }

// The ink of the columns [left, right] that passes the test.
InkBox InkIn(CSurface& surface, int left, int right, bool (*test)(COLORREF)) {
  InkBox box;
  for (int x = std::max(0, left); x <= std::min(right, surface.Width() - 1); ++x)
    for (int y = 0; y < surface.Height(); ++y)
      if (test(surface.Pixel(x, y))) box.Add(x, y);
  return box;
}

// The marks' ink, one box to each group of columns with mark ink, from left
// to right; groups two or more columns apart are two marks.
std::vector<InkBox> MarkInks(CSurface& surface) {
  std::vector<InkBox> marks;
  int lastColumn = -10;
  for (int x = 0; x < surface.Width(); ++x) {
    bool any = false;
    for (int y = 0; y < surface.Height(); ++y)
      if (IsMarkInk(surface.Pixel(x, y))) {
        if (!any && x > lastColumn + 2) marks.emplace_back();
        any = true;
        marks.back().Add(x, y);
      }
    if (any) lastColumn = x;
  }
  return marks;
}

// Whether a mark stands on the letter ink of its columns as it should: over
// the letter's top or under its foot, centred within the letter, and whole
// inside the window (ink on the window's top row would be a mark cut by
// its edge).
void ExpectMarkOnLetter(const InkBox& mark, const InkBox& letter, bool below, const std::string& what) {
  ASSERT_GE(letter.pixels, 3) << what << ": no letter under the mark";
  ASSERT_GE(mark.pixels, 3) << what << ": the mark is not drawn";
  if (below)
    EXPECT_GT(mark.top, letter.bottom) << what << ": the mark is not under its letter";
  else
    EXPECT_LT(mark.bottom, letter.top) << what << ": the mark is not over its letter";
  EXPECT_GT(mark.top, 0) << what << ": the window's top edge cuts the mark";
  EXPECT_GE(mark.CentreX(), letter.left - 1) << what;
  EXPECT_LE(mark.CentreX(), letter.right + 1) << what;
}

// Every mark a key types, on a short letter, a tall one and one with a
// tail, in the first line, in both Persian-script languages and their
// keyboards; the kasras go under the letter, every other mark over it.
TEST_F(EditorTest, EachMarkTheKeyboardTypesStandsOverOrUnderItsLetter) {
  struct MarkKey {
    char key;
    const char* name;
    bool below;
  } const marks[] = {{'U', "fatha", false},    {'Y', "kasra", true},     {'T', "damma", false},
                     {'R', "fathatan", false}, {'E', "kasratan", true},  {'W', "dammatan", false},
                     {'I', "shadda", false},   {'Q', "sukun", false},    {'V', "superscript alef", false},
                     {'N', "hamza", false}};
  // The table holds every key that types a diacritic (the code's 1 to 23).
  for (int typed = 32; typed < 127; ++typed) {
    const BYTE c = g_abTwoShapeKeys[typed - 32];
    if (c == 0 || c > 23 || !CCEditBuffer::IsZeroWidth(c)) continue;
    bool listed = false;
    for (const MarkKey& mark : marks) listed |= mark.key == typed;
    EXPECT_TRUE(listed) << "key " << char(typed) << " types a mark the test does not look at";
  }
  // Beh, lam, reh.
  const char letters[] = {'f', 'g', 'v'};
  CCEditor& editor = Make(0, 0);
  for (int language : {0, 1}) {
    editor.NewText(language);
    editor.SetKeyboardType(language);
    for (char letter : letters)
      for (const MarkKey& mark : marks) {
        const std::string what = std::string(mark.name) + " on key " + letter + ", language " +
                                 std::to_string(language);
        editor.Clear();
        editor.SendMessage(WM_CHAR, WPARAM((BYTE)letter), 1);
        editor.SendMessage(WM_CHAR, WPARAM((BYTE)mark.key), 1);
        ASSERT_EQ(2u, Text().size()) << what;
        std::unique_ptr<CSurface> surface = Draw();
        const InkBox letterInk = InkIn(*surface, 0, surface->Width() - 1, IsLetterInk);
        const InkBox markInk = InkIn(*surface, 0, surface->Width() - 1, IsMarkInk);
        ExpectMarkOnLetter(markInk, letterInk, mark.below, what);
        EXPECT_GT(InkIn(*surface, 0, surface->Width() - 1, IsAnyInk).top, 0) << what << ": ink on the top row";
      }
  }
}

// The line of the report as keys type it: three kasras under their letters
// and a fatha over its own, in the first line, each judged against the
// letters' ink in its columns as the line draws without its marks. Both
// languages right to left, and left to right, where Persian is kept in the
// order it shows.
TEST_F(EditorTest, KasrasStandUnderAndTheFathaOverTheirLettersInTheFirstLine) {
  // kaf kasra teh alef beh kasra, khah waw beh kasra, meem fatha noon
  const std::string withMarks = ";YjhfY o,fY lUk", without = ";jhf o,f lk";
  const bool below[] = {false, true, true, true};  // left to right: meem, then the three from the left
  struct Setting {
    int leftToRight, language;
  } const settings[] = {{0, 0}, {0, 1}, {1, 0}};
  for (const Setting& setting : settings) {
    SCOPED_TRACE("left to right " + std::to_string(setting.leftToRight) + ", language " +
                 std::to_string(setting.language));
    CCEditor& editor = Make(0, setting.leftToRight);
    if (!setting.leftToRight) editor.NewText(setting.language);
    editor.SetKeyboardType(setting.language);
    auto type = [&](const std::string& keys) {
      editor.Clear();
      editor.SetPersianInput();
      for (char key : keys) editor.SendMessage(WM_CHAR, WPARAM((BYTE)key), 1);
    };
    type(without);
    std::unique_ptr<CSurface> plain = Draw();
    type(withMarks);
    int kasras = 0, fathas = 0;
    for (char c : Text()) {
      kasras += c == '\x02';
      fathas += c == '\x01';
    }
    ASSERT_EQ(3, kasras);
    ASSERT_EQ(1, fathas);
    std::unique_ptr<CSurface> marked = Draw();
    EXPECT_GT(InkIn(*marked, 0, marked->Width() - 1, IsAnyInk).top, 0) << "ink on the top row";
    const std::vector<InkBox> marks = MarkInks(*marked);
    ASSERT_EQ(4u, marks.size());
    for (size_t i = 0; i < marks.size(); ++i)
      ExpectMarkOnLetter(marks[i], InkIn(*plain, marks[i].left, marks[i].right, IsLetterInk), below[i],
                         "mark " + std::to_string(i) + " from the left");
  }
}

// A fathatan is wider than the lam that joins the next letter. Selected,
// it takes the selection's text colour on its letter's cell and shows, in
// red, where it stands out of it, rather than white on white.
TEST_F(EditorTest, ASelectedMarkWiderThanItsLetterShowsWhereItLeavesTheSelection) {
  CCEditor& editor = Make(0, 0);
  editor.SetSelColors(kWhite, RGB(0, 0, 0));
  // The beh keeps the lam joined; the lam and its mark are selected, and
  // the beh's ink is not the selection's black.
  editor.SetColors(RGB(0, 0, 160), kWhite);
  for (char key : std::string("gRf")) editor.SendMessage(WM_CHAR, WPARAM((BYTE)key), 1);
  editor.SetSel(0, 2);
  std::unique_ptr<CSurface> surface = Draw();
  const InkBox selection =
      InkIn(*surface, 0, surface->Width() - 1, [](COLORREF c) { return c == RGB(0, 0, 0); });
  ASSERT_GT(selection.pixels, 0) << "the selection is not drawn";
  const InkBox red = InkIn(*surface, 0, surface->Width() - 1, IsMarkInk);
  ASSERT_GT(red.pixels, 0) << "the part of the mark outside the selection does not show";
  EXPECT_TRUE(red.left < selection.left || red.right > selection.right || red.top < selection.top)
      << "red ink on the selection";
}

TEST_F(EditorTest, AWindowNarrowerThanALetterShowsALetterALine) {
  CCEditor& editor = Make(0, 1, CRect(0, 0, 10, 200));
  editor.InsertText("MMM", 0);
  EXPECT_EQ(3, editor.CountLines());
  std::unique_ptr<CSurface> surface = Draw();
  const int height = editor.GetLineHeight();
  auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
  for (int line = 0; line < 3; ++line) EXPECT_GT(CountPixels(*surface, line * height, (line + 1) * height, dark), 0);
}

TEST_F(EditorTest, AFontTheManagerCannotGiveKeepsTheFont) {
  CCEditor& editor = Make(0, 0);
  const int height = editor.GetLineHeight();
  EXPECT_EQ(0, editor.SetFont(120));
  EXPECT_EQ(CCEditor::DEFAULT_FONT, editor.GetFontNumber());
  EXPECT_EQ(height, editor.GetLineHeight());
  EXPECT_GT(height, 1);
}

TEST_F(EditorTest, ValidateCaretKeepsTheCaretInTheTextAndOffALineEnd) {
  CCEditor& editor = Make(0, 0);
  editor.InsertText("ab\r\ncd", 0);
  const struct {
    int offset, expected;
  } cases[] = {{7, 6}, {-5, 0}, {3, 2}};
  for (const auto& c : cases) {
    CCEditCaret caret;
    caret.nBufPtr = c.offset;
    TakeEvents();
    editor.ValidateCaret(caret);
    EXPECT_EQ(c.expected, editor.GetCaret().nBufPtr) << c.offset;
    EXPECT_EQ(std::vector<WPARAM>{4}, TakeEvents());
  }
}

TEST_F(EditorTest, ShiftDeleteWhileTheClipboardIsHeldKeepsTheText) {
  CCEditor& editor = Make(0, 1);
  editor.InsertText("abcd", 0);
  editor.SetSel(1, 3);
  ASSERT_TRUE(::OpenClipboard(m_host.GetSafeHwnd()));
  SetKey(VK_SHIFT, true);
  editor.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
  SetKey(VK_SHIFT, false);
  EXPECT_EQ(0, editor.Cut());
  ::CloseClipboard();
  EXPECT_EQ("abcd", Text());
  EXPECT_EQ(1, editor.GetSelStart());
  EXPECT_EQ(3, editor.GetSelEnd());
}

TEST_F(EditorTest, APressDraggedBelowTheWindowScrollsAndExtendsTheSelection) {
  CCEditor& editor = Make(0, 1, CRect(0, 0, 300, 100));
  editor.InsertText(Lines(40).c_str(), 0);
  editor.SetSel(0, 0);
  ASSERT_EQ(0, editor.GetFirstVisibleLine());
  const int visible = editor.GetModel().GetVisibleLines();
  editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 3));
  editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 130));
  // Each tick of the scroll timer takes the caret a line down.
  EXPECT_TRUE(PumpUntil([&] { return editor.GetFirstVisibleLine() >= 6; }));
  editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 130));
  const int caretLine = editor.GetCaret().nLineNo;
  EXPECT_GE(caretLine, 6 + visible - 1);
  EXPECT_EQ(0, editor.GetSelStart());
  EXPECT_EQ(editor.GetCaret().nBufPtr, editor.GetSelEnd());
  // Released, the view stays where it is.
  const int first = editor.GetFirstVisibleLine();
  editor.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 130));
  PumpPending();
  EXPECT_EQ(first, editor.GetFirstVisibleLine());
}

TEST_F(EditorTest, ALongSelectionDraggedToAnotherLineMovesWholeWithoutTheClipboard) {
  CCEditor& editor = Make(0, 1, CRect(0, 0, 400, 200));
  const std::string head = "keep this line\r\n";
  std::string body;
  for (int i = 0; body.size() < 30000; ++i) body += "moved line " + std::to_string(i) + " of the long selection\r\n";
  body.resize(30000);
  editor.InsertText((head + body).c_str(), 0);
  ASSERT_EQ(head + body, Text()) << "the text did not grow through the scratch files";
  editor.SetSel((int)head.size(), (int)(head.size() + body.size()));
  while (editor.GetFirstVisibleLine() > 0) editor.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  ASSERT_TRUE(PutOnClipboard(L"the clipboard's own"));
  const int lineHeight = editor.GetLineHeight();
  // Pressed on the second line, inside the selection, and held.
  editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, lineHeight + lineHeight / 2));
  ASSERT_TRUE(PumpUntil([&] { return editor.IsDragging() != 0; }));
  // Dropped at the start of the first line.
  editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, lineHeight / 2));
  editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, lineHeight / 2));
  EXPECT_EQ(0, editor.IsDragging());
  EXPECT_EQ(body + head, Text());
  EXPECT_EQ((int)body.size(), editor.GetCaret().nBufPtr);
  EXPECT_FALSE(editor.GetModel().HasSelection());
  EXPECT_EQ(L"the clipboard's own", ClipboardText());
}

TEST_F(EditorTest, ResizingReWrapsAndKeepsTheCaretOnItsByte) {
  CCEditor& editor = Make(0, 0, CRect(0, 0, 400, 200));
  editor.SetLatinInput();
  editor.InsertText("one two three four five six seven eight nine ten eleven twelve", 0);
  editor.SetSel(30, 30);
  const int lines = editor.CountLines();
  editor.MoveWindow(0, 0, 150, 200);
  EXPECT_GT(editor.CountLines(), lines);
  EXPECT_EQ(30, editor.GetCaret().nBufPtr);
  EXPECT_EQ(editor.GetModel().GetLines().LineOf(30), editor.GetCaret().nLineNo);
}

TEST_F(EditorTest, UnwrappedRightToLeftLinesStartAtTheRightEdge) {
  CCEditor& editor = Make(0, 0);
  editor.SetWordWrap(0);
  editor.InsertText("MMMM", 0);
  EXPECT_EQ(CCEditText::UNWRAPPED_EXTRA, m_hBar->GetPos());
  std::unique_ptr<CSurface> surface = Draw();
  EXPECT_GE(LastInkColumn(*surface, 0, editor.GetLineHeight()), surface->Width() - 8);
}

// The letters the editor hands to the drawing calls, counted in a metafile
// of what it draws.
int CALLBACK CountTextRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM count) {
  if (record->iType == EMR_EXTTEXTOUTW)
    *reinterpret_cast<int*>(count) += (int)reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext.nChars;
  return 1;
}

int LettersHandedToDrawing(CCEditor& editor) {
  HDC metafile = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  editor.SendMessage(WM_PRINTCLIENT, WPARAM(metafile), PRF_CLIENT);
  HENHMETAFILE recorded = ::CloseEnhMetaFile(metafile);
  int letters = 0;
  ::EnumEnhMetaFile(nullptr, recorded, CountTextRecord, &letters, nullptr);
  ::DeleteEnhMetaFile(recorded);
  return letters;
}

// A paragraph without a line end, word wrap off, of 64 and 256 KB: in both
// layouts only the letters the window shows (and a few beyond its edges)
// go to the drawing calls, wherever the line is scrolled and the caret or
// a selection stands, so drawing costs the same for any length. The views
// that show the line's start (the longer line's end lies beyond the
// strip the bar scrolls) draw alike for both lengths, ink across the
// whole width (saved for a person to look at).
TEST_F(EditorTest, AnUnwrappedLongLineDrawsOnlyWhatTheWindowShows) {
  for (int leftToRight : {0, 1}) {
    SCOPED_TRACE(leftToRight);
    std::string piece = TypedKeys(leftToRight, "ksoigfhc jhrdljks gfhcrdlj oiksjhgf ");
    std::vector<std::unique_ptr<CSurface>> startViews;
    for (size_t bytes : {size_t(64) << 10, size_t(256) << 10}) {
      SCOPED_TRACE(bytes);
      std::string line;
      while (line.size() < bytes) line += piece;
      CCEditor& editor = Make(0, leftToRight, CRect(0, 0, 400, 200));
      editor.SetWordWrap(0);
      const int capacity = (int)(line.size() / CCEditText::BLOCK_SIZE + 2) * CCEditText::BLOCK_SIZE;
      // The lender gives the block up while it is lent and takes back
      // whichever holds the text at the end.
      char* lent = new char[(size_t)capacity];
      std::memcpy(lent, line.c_str(), line.size() + 1);
      editor.LendBlock(lent, capacity, (int)line.size() + 1);
      // The window's width in letters is far below either length.
      const int most = 400 + 2 * editor.GetLineHeight();
      auto check = [&](const char* view) {
        SCOPED_TRACE(view);
        const int letters = LettersHandedToDrawing(editor);
        EXPECT_GT(letters, 10);
        EXPECT_LT(letters, most);
      };
      check("as lent");
      std::unique_ptr<CSurface> start = Draw();
      for (int x = 0; x + 40 <= 400; x += 40) {
        bool ink = false;
        for (int px = x; px < x + 40 && !ink; ++px)
          for (int y = 0; y < editor.GetLineHeight() && !ink; ++y) {
            const COLORREF c = start->Pixel(px, y);
            ink = GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
          }
        EXPECT_TRUE(ink) << "no letter drawn in columns " << x << " to " << x + 40;
      }
      startViews.push_back(std::move(start));
      const int middle = (int)line.size() / 2;
      editor.SetSel(middle - 40, middle + 40);
      check("a selection in the middle");
      editor.SendMessage(WM_KEYDOWN, VK_END, 1);
      check("End");
      CCSuperScrollBar* bar = m_hBar.get();
      for (int position : {0, 250, 500}) {
        bar->SetPos(position, TRUE, FALSE);
        editor.SendMessage(CCWM_SCROLL_NOTIFY, SB_THUMBPOSITION, (LPARAM)bar);
        check(("the bar at " + std::to_string(position)).c_str());
      }
      editor.SendMessage(WM_KEYDOWN, VK_HOME, 1);
      check("Home");
      int capacityBack = 0, lengthBack = 0;
      delete[] editor.TakeBlock(&capacityBack, &lengthBack);
    }
    ASSERT_EQ(2u, startViews.size());
    EXPECT_TRUE(startViews[1]->SaveBmp(ShotsFolder() + "\\editor-long-unwrapped-line-" +
                                       (leftToRight ? "left-to-right" : "right-to-left") + ".bmp"));
    const CSurface &shorter = *startViews[0], &longer = *startViews[1];
    int differing = 0;
    for (int y = 0; y < shorter.Height(); ++y)
      for (int x = 0; x < shorter.Width(); ++x) differing += shorter.Pixel(x, y) != longer.Pixel(x, y);
    EXPECT_EQ(0, differing);
  }
}

TEST_F(EditorTest, TheBarsLineDownAtTheLastLineDoesNothing) {
  CCEditor& editor = Make(0, 1);
  editor.InsertText(Lines(3).c_str(), 0);  // three lines and an empty fourth
  for (int i = 0; i < 5; ++i) editor.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
  ASSERT_EQ(editor.CountLines() - 1, editor.GetFirstVisibleLine());
  // As the bar tells of a press on its down arrow.
  editor.SendMessage(CCWM_SCROLL_NOTIFY, SB_LINEDOWN, LPARAM(static_cast<CCSuperScrollBar*>(m_vBar.get())));
  EXPECT_EQ(editor.CountLines() - 1, editor.GetFirstVisibleLine());
}

TEST_F(EditorTest, ADoubleClickSelectsTheWordAndItsCaptureEndsAtTheRelease) {
  CCEditor& editor = Make(0, 1);
  editor.InsertText("one two three", 0);
  const int lineHeight = editor.GetLineHeight();
  CRect client;
  editor.GetClientRect(&client);
  // The middle of "two": after "one " and one more letter.
  editor.SetSel(5, 5);
  const int x = editor.GetCaret().nPosX;
  editor.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, lineHeight / 2));
  EXPECT_EQ(4, editor.GetSelStart());
  EXPECT_EQ(7, editor.GetSelEnd());
  EXPECT_EQ(editor.GetSafeHwnd(), ::GetCapture());
  editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, lineHeight / 2));
  EXPECT_NE(editor.GetSafeHwnd(), ::GetCapture());
}

}  // namespace

namespace {

// The line of the report and every mark the keyboard types, on a short, a
// tall and a tailed letter, in the editor (right) and in a text view (left)
// in the view's face of the same size, from the same text; saved for a
// person to compare.
TEST_F(EditorTest, ScreenshotOfTheMarksBesideATextView) {
  CHostWindow host(820, 200);
  CCEditor editor(nullptr, nullptr, 0, 0, nullptr);
  ASSERT_TRUE(editor.Create(CRect(415, 10, 810, 190), &host, 31));
  editor.NewText(0);
  editor.SetKeyboardType(0);
  const std::string keys = ";YjhfY o,fY lUk\rfU gU vU fY gY vY fT gT fR gR fE gE vE fW gW fI gI fQ gQ fV gV fN gN";
  for (char key : keys) editor.SendMessage(WM_CHAR, WPARAM((BYTE)key), 1);
  // The view takes the text in the screen code, a paragraph a line.
  CCStrParag source;
  std::string text((size_t)editor.GetTextLength(), '\0');
  editor.GetText(&text[0], (int)text.size());
  text.pop_back();
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::vector<char> screen((end - start) * 4 + 16);
    g_Convert.Convert(text.substr(start, end - start).c_str(), screen.data(), (int)screen.size(), 52, 0, 0, 0);
    // Tavo Naskh at the editor face's size and line height.
    source.Add(("\\T\\005" + std::string(screen.data())).c_str());
    start = end + 2;
  }
  CCView view(&source, nullptr, g_pFontManager, CCView::FRAME_BLACK);
  ASSERT_TRUE(view.Create(CRect(10, 10, 405, 190), &host, 32));
  ::SetForegroundWindow(host.GetSafeHwnd());
  host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Wait until both show their marks.
  std::unique_ptr<CScreenCapture> screen;
  auto redIn = [&](int left, int right) {
    int red = 0;
    for (int y = 10; y < 190; ++y)
      for (int x = left; x < right; ++x) red += IsMarkInk(screen->Pixel(x, y));
    return red;
  };
  ASSERT_TRUE(PumpUntil([&] {
    screen.reset(new CScreenCapture());
    return redIn(10, 405) > 20 && redIn(415, 810) > 20;
  }));
  EXPECT_TRUE(screen->SaveBmp(ShotsFolder() + "\\editor_marks.bmp", RECT{0, 0, 820, 200}));
}

// A right-to-left editor with wrap, a picture under the text, Persian prose
// with its marks, English and a selection, beside a left-to-right one
// without wrap scrolled sideways; saved for a person to look at.
TEST_F(EditorTest, ScreenshotOfBothDirections) {
  CHostWindow host(820, 320);
  CCScrollBar rightBar(0, 100, 10), rightHBar(0, 100, 10), leftBar(0, 100, 10), leftHBar(0, 100, 10);
  static_cast<CCSuperScrollBar&>(rightBar).Create(SBS_VERT, RECT{390, 10, 406, 300}, &host, 21);
  static_cast<CCSuperScrollBar&>(rightHBar).Create(0, RECT{10, 300, 390, 316}, &host, 22);
  static_cast<CCSuperScrollBar&>(leftBar).Create(SBS_VERT, RECT{800, 10, 816, 300}, &host, 23);
  static_cast<CCSuperScrollBar&>(leftHBar).Create(0, RECT{420, 300, 800, 316}, &host, 24);
  rightHBar.SetLineStep(10);
  leftHBar.SetLineStep(10);
  CCEditor persian(&rightBar, &rightHBar, 0, 0, nullptr);
  ASSERT_TRUE(persian.Create(CRect(10, 10, 390, 300), &host, 31));
  std::unique_ptr<CCImage> picture(MakeSolidImage(380, 290, RGB(250, 244, 220)));
  persian.SetBackImage(picture.get(), 0, 0);
  persian.SetSelColors(RGB(255, 255, 255), RGB(40, 80, 160));
  std::wstring prose = L"\u06A9\u0650\u062A\u0627\u0628\u0650 \u062E\u0648\u0628\u0650 \u0645\u064E\u0646 ";
  for (size_t i = 0; i < 3 && i < g_nPersianCorpus; ++i) {
    for (const char16_t* u = g_aPersianCorpus[i].unicode; *u; ++u) prose += (wchar_t)*u;
    prose += L" ";
  }
  ASSERT_TRUE(PutOnClipboard(prose));
  ASSERT_EQ(1, persian.Paste());
  persian.SetLatinInput();
  for (char c : std::string(" Version 2.5 of 10 MB.")) persian.SendMessage(WM_CHAR, WPARAM((BYTE)c), 1);
  persian.SetPersianInput();
  persian.SetSel(20, 60);

  CCEditor english(&leftBar, &leftHBar, 0, 1, nullptr);
  ASSERT_TRUE(english.Create(CRect(420, 10, 800, 300), &host, 32));
  english.SetWordWrap(0);
  english.SetLatinInput();
  english.InsertText(
      "A line of the editor without wrap runs on past the window's right edge, so the bar moves it.\r\n"
      "Each line keeps its own length; the horizontal bar scrolls all of them together by pixels.\r\n"
      "0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n",
      0);
  english.SetSel(0, 0);
  static_cast<CCSuperScrollBar&>(leftHBar).SetPos(120, TRUE, TRUE);
  ::SetForegroundWindow(host.GetSafeHwnd());
  host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Wait until the screen shows the picture under the right-to-left text.
  std::unique_ptr<CScreenCapture> screen;
  ASSERT_TRUE(PumpUntil([&] {
    screen.reset(new CScreenCapture());
    return screen->Pixel(12, 295) == RGB(250, 244, 220);
  }));
  EXPECT_EQ(120, leftHBar.GetPos());
  EXPECT_TRUE(screen->SaveBmp(ShotsFolder() + "\\editor.bmp", RECT{0, 0, 820, 320}));
}

// Keys as a user types them into the editor: they start in the Persian
// input, '`' switches to the Latin input and '~' back, '\n' is Enter.
void TypeInEitherInput(CCEditor& editor, const std::string& keys) {
  editor.SetPersianInput();
  for (char key : keys) {
    if (key == '`')
      editor.SetLatinInput();
    else if (key == '~')
      editor.SetPersianInput();
    else
      editor.SendMessage(WM_CHAR, WPARAM(key == '\n' ? 13 : (BYTE)key), 1);
  }
}

void EditorTest::TypeSaveAndOpen(int leftToRight, const CRect& rect, const std::string& keys,
                                 std::unique_ptr<CSurface>* typedShot, std::unique_ptr<CSurface>* openedShot) {
  CCEditor& typed = Make(0, leftToRight, rect);
  TypeInEitherInput(typed, keys);
  const std::string text = Text();
  *typedShot = Draw();
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  const std::string path = folder.Join("line.txt");
  ASSERT_EQ(1, typed.SaveFile(path.c_str(), 38, 0));

  CCEditor& opened = Make(0, leftToRight, rect);
  ASSERT_EQ(1, opened.OpenFile(path.c_str(), 1, 0));
  EXPECT_EQ(text, Text());
  *openedShot = Draw();
  const int height = opened.GetLineHeight();
  const std::vector<int> expected = InkProfile(**typedShot, 0, height);
  ASSERT_GT(expected.size(), 50u);
  EXPECT_EQ(expected, InkProfile(**openedShot, 0, height));
}

// A Persian line typed with letters beside digits, signs, brackets and a
// Latin word, and with marks, saved as a Windows Arabic document and opened
// in a new editor: the same bytes, drawn in the same shapes. Right to left,
// and left to right with the Persian input, where the line lies in the order
// it shows. Each shot shows the typed line on the left and the opened one on
// the right.
TEST_F(EditorTest, TypedPersianLineOpensAgainInTheSameShapes) {
  const std::string keys = ";Yjhf oY,fY lUk fq5 th12 d(fd) ir! `ab~ fKgL";
  const struct {
    int leftToRight;
    const char* shot;
  } layouts[] = {{0, "editor-saved-and-opened.bmp"}, {1, "editor-saved-and-opened-left-to-right.bmp"}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.shot);
    std::unique_ptr<CSurface> typedShot, openedShot;
    ASSERT_NO_FATAL_FAILURE(
        TypeSaveAndOpen(layout.leftToRight, CRect(0, 0, 400, 60), keys, &typedShot, &openedShot));

    CSurface both(typedShot->Width() * 2 + 8, typedShot->Height(), RGB(128, 128, 128));
    ::BitBlt(both.Dc(), 0, 0, typedShot->Width(), typedShot->Height(), typedShot->Dc(), 0, 0, SRCCOPY);
    ::BitBlt(both.Dc(), typedShot->Width() + 8, 0, openedShot->Width(), openedShot->Height(), openedShot->Dc(), 0,
             0, SRCCOPY);
    EXPECT_TRUE(both.SaveBmp(ShotsFolder() + "\\" + layout.shot));
  }
}

// Edits against typing ------------------------------------------------------------

// A second editor beside the fixture's, for the same text typed afresh.
struct SideEditor {
  SideEditor(CWnd* host, int leftToRight, int top) {
    vBar.reset(new CCScrollBar(0, 100, 10));
    hBar.reset(new CCScrollBar(0, 100, 10));
    static_cast<CCSuperScrollBar*>(vBar.get())->Create(SBS_VERT, RECT{620, top, 636, top + 60}, host, 21);
    static_cast<CCSuperScrollBar*>(hBar.get())->Create(0, RECT{0, top + 60, 600, top + 76}, host, 22);
    editor.reset(new CCEditor(vBar.get(), hBar.get(), 0, leftToRight, nullptr));
    EXPECT_TRUE(editor->Create(CRect(0, top, 600, top + 60), host, 101));
  }
  std::unique_ptr<CCScrollBar> vBar, hBar;
  std::unique_ptr<CCEditor> editor;
};

std::string TextOf(const CCEditor& editor) {
  std::string text((size_t)editor.GetTextLength(), '\0');
  editor.GetText(&text[0], (int)text.size());
  text.pop_back();
  return text;
}

// The model's text as read: each byte at its reading place.
std::string TextAsRead(const CCEditText& model) {
  std::string text((size_t)model.GetTextLength() - 1, ' ');
  for (int at = 0; at < model.GetTextLength() - 1; ++at) text[(size_t)model.ReadingPlaceOf(at)] = model.GetText()[at];
  return text;
}

// The line that holds a reading place.
int LineOfPlace(const CCEditText& model, int place) {
  int line = 0;
  while (line + 1 < model.GetLineCount() && model.ReadingStart(line + 1) <= place) ++line;
  return line;
}

// Where End leaves the caret on line, as read: in front of the line end
// where the hard line ends, in front of the blank a line the wrap broke
// after ends with, else behind its last letter.
int LastPlaceOfLine(const CCEditText& model, int line) {
  const std::string text = TextAsRead(model);
  const int next = line + 1 < model.GetLineCount() ? model.ReadingStart(line + 1) : (int)text.size();
  if (line + 1 < model.GetLineCount() && model.StartsHardLine(line + 1)) {
    int end = next;
    while (end > model.ReadingStart(line) && (text[(size_t)end - 1] == '\r' || text[(size_t)end - 1] == '\n')) --end;
    return end;
  }
  return next > 0 && text[(size_t)next - 1] == ' ' && line + 1 < model.GetLineCount() ? next - 1 : next;
}

// Keys typed one by one, as the character handler takes them.
void TypeKeys(CCEditor& editor, const std::string& keys) {
  for (char key : keys) editor.SendMessage(WM_CHAR, WPARAM((BYTE)key), 1);
}

void PressKey(CCEditor& editor, int key, int modifier = 0) {
  if (modifier) SetKey(modifier, true);
  editor.SendMessage(WM_KEYDOWN, WPARAM(key), 1);
  if (modifier) SetKey(modifier, false);
}

// The caret to offset with the keys: Ctrl+Home, then the arrow that goes
// forward in the buffer (left in right-to-left layout), Shift held for the
// steps when selecting from the caret's place.
void CaretByKeys(CCEditor& editor, int offset) {
  PressKey(editor, VK_HOME, VK_CONTROL);
  // Home leaves the caret where the line starts as read, before a run the
  // line starts with; a step on and back leaves it as the arrows do.
  const int forward = editor.GetModel().IsLeftToRight() ? VK_RIGHT : VK_LEFT;
  const int back = editor.GetModel().IsLeftToRight() ? VK_LEFT : VK_RIGHT;
  PressKey(editor, forward);
  PressKey(editor, back);
  for (int i = 0; i < offset; ++i) PressKey(editor, forward);
}
void SelectByKeys(CCEditor& editor, int start, int end) {
  CaretByKeys(editor, start);
  const int forward = editor.GetModel().IsLeftToRight() ? VK_RIGHT : VK_LEFT;
  for (int i = start; i < end; ++i) PressKey(editor, forward, VK_SHIFT);
}

std::string HexOf(const std::string& bytes) {
  std::string hex;
  char cell[4];
  for (char c : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", (BYTE)c);
    hex += cell;
  }
  return hex;
}

// The letter a byte is a form of, named by the key that types it. A
// letter's codes are paired in the two-shape lists, a letter of four forms
// through two pairs; the yeh's forms and the alef maksura, which share
// codes, are one letter. A byte of no letter stands for itself.
char LetterOf(BYTE c) {
  if (CCEditJoiner::IsYeh(c) || c == CCEditJoiner::ALEF_MAKSURA) return 'd';
  static const std::vector<BYTE> family = [] {
    std::vector<BYTE> lowest(256);
    for (int code = 0; code < 256; ++code) lowest[(size_t)code] = (BYTE)code;
    const std::pair<const BYTE*, const BYTE*> lists[] = {
        {g_abTwoShapeA, g_abTwoShapeB}, {g_abTwoShapeC, g_abTwoShapeD}, {g_abTwoShapeE, g_abTwoShapeF}};
    const size_t sizes[] = {sizeof g_abTwoShapeA, sizeof g_abTwoShapeC, sizeof g_abTwoShapeE};
    for (bool changed = true; changed;) {
      changed = false;
      for (int list = 0; list < 3; ++list) {
        for (size_t i = 0; i < sizes[list]; ++i) {
          BYTE& a = lowest[lists[list].first[i]];
          BYTE& b = lowest[lists[list].second[i]];
          if (a != b) {
            a = b = std::min(a, b);
            changed = true;
          }
        }
      }
    }
    return lowest;
  }();
  for (int i = 0; i < 95; ++i)
    if (g_abTwoShapeKeys[i] && family[g_abTwoShapeKeys[i]] == family[c]) return char(32 + i);
  return (char)c;
}

// The offset of edited at which one key typed into kept went: the one byte
// that, taken out, leaves kept letter for letter (the letters beside it may
// take other forms), and is the key's letter; where the key's letter stands
// twice in a row, the first of them, which gives the same keys. -1 where
// no offset does.
int OffsetTypedInto(const std::string& kept, const std::string& edited, char key) {
  if (edited.size() != kept.size() + 1) return -1;
  const char letter = LetterOf(g_abTwoShapeKeys[(BYTE)key - 32]);
  for (size_t at = 0; at < edited.size(); ++at) {
    if (LetterOf((BYTE)edited[at]) != letter) continue;
    bool rest = true;
    for (size_t i = 0; i < kept.size() && rest; ++i)
      rest = LetterOf((BYTE)kept[i]) == LetterOf((BYTE)edited[i < at ? i : i + 1]);
    if (rest) return (int)at;
  }
  return -1;
}

// The offset of kept whose one byte a Delete or Backspace took: the byte
// that, taken out, leaves edited letter for letter (the letters beside it
// may take other forms). -1 where no offset does.
int OffsetTakenFrom(const std::string& kept, const std::string& edited) {
  if (edited.size() + 1 != kept.size()) return -1;
  for (size_t at = 0; at < kept.size(); ++at) {
    bool rest = true;
    for (size_t i = 0; i < edited.size() && rest; ++i)
      rest = LetterOf((BYTE)edited[i]) == LetterOf((BYTE)kept[i < at ? i : i + 1]);
    if (rest) return (int)at;
  }
  return -1;
}

// The keys that type the letters of the text a random edit works on: the
// Persian keyboard's letters and the space. The alef is left out, so that
// no lam and alef become one lam-alef (a letter of two keys), and so are
// the marks, which the keys step over with their letter.
std::string LetterKeys() {
  std::string keys = " ";
  for (int key = 33; key <= 126; ++key) {
    const BYTE code = g_abTwoShapeKeys[key - 32];
    if (code >= 128 && key != 'h') keys += (char)key;
  }
  return keys;
}

// A random text of those keys is typed, then edited with the keys, the
// clipboard and the mouse: a Delete or a Backspace anywhere, a letter typed
// anywhere or over a selection, a selection copied and pasted anywhere,
// deleted, dragged elsewhere with the mouse or replaced by Replace. The test
// keeps the keys that type the text as it should stand after each edit; the
// same keys typed afresh into a second editor must give the edited text
// byte for byte, every letter in the same form. One byte holds two
// letters: the alef maksura joined to the letter before it is the yeh's
// final form, which typing opens to the yeh's when a letter follows, so an
// alef maksura that the text holds in either of those yeh's codes is a yeh
// from then on, as a load reads it.
TEST_F(EditorTest, EveryEditShapesTheLettersAsTypingTheTextAfreshDoes) {
  const std::string letters = LetterKeys();
  const int kEditsPerLayout = 1000, kEditsPerRound = 20, kMaxLength = 24;
  int edits = 0, failures = 0;
  std::string firstFailure;
  for (int leftToRight = 0; leftToRight <= 1; ++leftToRight) {
    std::mt19937 random(1234 + leftToRight);
    auto below = [&](int n) { return n > 0 ? (int)(random() % (unsigned)n) : 0; };
    auto letter = [&] { return letters[(size_t)below((int)letters.size())]; };
    CCEditor& editor = Make(0, leftToRight, CRect(0, 0, 600, 60));
    SideEditor side(&m_host, leftToRight, 100);
    CCEditor& fresh = *side.editor;
    // The keys in the order their letters lie in the buffer; the Persian
    // input left to right types each letter in front of the last.
    auto typeAfresh = [&](CCEditor& target, const std::string& keys) {
      target.Clear();
      target.SetPersianInput();
      std::string order = keys;
      if (leftToRight) std::reverse(order.begin(), order.end());
      TypeKeys(target, order);
      return TextOf(target);
    };
    // The code has one byte for the yeh and the alef maksura joined to the
    // letter before them, which reads (and saves) as the alef maksura: the
    // key of either letter where the text holds it becomes the alef
    // maksura's. Where the text holds the yeh's code that joins the next
    // letter, the alef maksura's key becomes the yeh's.
    auto settle = [](std::string& keys, const std::string& text) {
      if (text.size() != keys.size()) return;
      for (size_t i = 0; i < keys.size(); ++i) {
        if ((keys[i] == 'D' || keys[i] == 'd') && (BYTE)text[i] == CCEditJoiner::YEH_DOTLESS) keys[i] = 'D';
        if (keys[i] == 'D' && (BYTE)text[i] == CCEditJoiner::YEH) keys[i] = 'd';
      }
    };
    for (const int start = edits; edits - start < kEditsPerLayout;) {
      std::string keys;
      for (int n = 3 + below(10); n > 0; --n) keys += letter();
      settle(keys, typeAfresh(editor, keys));
      std::string log = "typed \"" + keys + "\"";
      for (int step = 0; step < kEditsPerRound; ++step) {
        const int length = (int)keys.size();
        const std::string before = TextOf(editor);
        ASSERT_EQ((size_t)length, before.size()) << log;
        int kind = below(9);
        if (length >= kMaxLength && kind >= 2 && kind <= 4) kind = 0;
        if (length < 2 && kind != 2) kind = 2;
        std::string edit;
        switch (kind) {
          case 0:
          case 1: {  // Delete or Backspace
            // Which byte goes is read from the text: the keys take the one
            // read after or before the caret, which inside a run against
            // the line's direction is not the byte kept at its offset.
            const bool backspace = kind == 1;
            const int at = backspace ? 1 + below(length) : below(length);
            CaretByKeys(editor, at);
            // One line: where the caret reads at the line's end (or start)
            // Delete (or Backspace) has nothing to take.
            const int place = editor.GetModel().CaretReadingPlace();
            if (backspace)
              TypeKeys(editor, "\b");
            else
              PressKey(editor, VK_DELETE);
            if (place == (backspace ? 0 : length)) {
              ASSERT_EQ(before, TextOf(editor)) << log << (backspace ? ", Backspace" : ", Delete") << " at " << at;
              edit = std::string(backspace ? "Backspace" : "Delete") + " at " + std::to_string(at) + " (nothing)";
              break;
            }
            const int taken = OffsetTakenFrom(before, TextOf(editor));
            ASSERT_GE(taken, 0) << log << (backspace ? ", Backspace at " : ", Delete at ") << at << "\n  before "
                                << HexOf(before) << "\n  edited " << HexOf(TextOf(editor));
            keys.erase((size_t)taken, 1);
            edit = std::string(backspace ? "Backspace at " : "Delete at ") + std::to_string(at) + " (took " +
                   std::to_string(taken) + ")";
            break;
          }
          case 2:
          case 3: {  // a letter typed anywhere, or over a selection
            const char key = letter();
            const int at = below(length + 1);
            int end = at;
            if (kind == 3 && at < length) {
              end = at + 1 + below(std::min(3, length - at));
              SelectByKeys(editor, at, end);
            } else {
              CaretByKeys(editor, at);
            }
            TypeKeys(editor, std::string(1, key));
            // Where the key went is read from the text, not the caret: left
            // to right a space typed alone leaves the caret behind it, and
            // one typed after a Persian letter leaves it in front.
            std::string kept = before;
            kept.erase((size_t)at, (size_t)(end - at));
            const int placed = OffsetTypedInto(kept, TextOf(editor), key);
            ASSERT_GE(placed, 0) << log << ", '" << key << "' typed at " << at << " over " << end - at << "\n  before "
                                 << HexOf(before) << "\n  edited " << HexOf(TextOf(editor));
            keys.erase((size_t)at, (size_t)(end - at));
            keys.insert((size_t)placed, 1, key);
            edit = std::string("'") + key + "' typed at " + std::to_string(at) +
                   (end > at ? " over " + std::to_string(end - at) : "") + " (went to " + std::to_string(placed) + ")";
            break;
          }
          case 4: {  // a copied selection pasted anywhere
            const int start = below(length), end = start + 1 + below(std::min(4, length - start));
            SelectByKeys(editor, start, end);
            PressKey(editor, VK_INSERT, VK_CONTROL);
            // The copy and the paste as read, where the next key would go:
            // the keys read backwards through a left-to-right line of
            // Persian letters.
            std::string read = keys;
            if (leftToRight) std::reverse(read.begin(), read.end());
            const int from = editor.GetModel().GetSelFrom(), to = editor.GetModel().GetSelTo();
            const std::string copied = read.substr((size_t)from, (size_t)(to - from));
            const int at = below(length + 1);
            CaretByKeys(editor, at);
            const int place = editor.GetModel().CaretReadingPlace();
            PressKey(editor, VK_INSERT, VK_SHIFT);
            read.insert((size_t)place, copied);
            if (leftToRight) std::reverse(read.begin(), read.end());
            keys = read;
            edit = "copy " + std::to_string(start) + ".." + std::to_string(end) + " pasted at " + std::to_string(at);
            break;
          }
          case 5: {  // a selection deleted or cut
            const int start = below(length), end = start + 1 + below(std::min(4, length - start));
            SelectByKeys(editor, start, end);
            const bool cut = below(2) == 0;
            PressKey(editor, VK_DELETE, cut ? VK_SHIFT : 0);
            keys.erase((size_t)start, (size_t)(end - start));
            edit = std::string(cut ? "cut " : "delete ") + std::to_string(start) + ".." + std::to_string(end);
            break;
          }
          case 6:
          case 7: {  // a selection dragged with the mouse
            const int start = below(length), end = start + 1 + below(std::min(4, length - start));
            SelectByKeys(editor, start, end);
            // The selection and the drop are places as read: the keys read
            // backwards through a left-to-right line of Persian letters.
            const int from = editor.GetModel().GetSelFrom(), to = editor.GetModel().GetSelTo();
            // Pressed where the caret stands, at the selection's end, and
            // held until the drag starts; moved to any point of the line.
            const int y = editor.GetLineHeight() / 2;
            editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(editor.GetCaret().nPosX, y));
            ASSERT_EQ(end, editor.GetCaret().nBufPtr) << log;
            editor.SendMessage(WM_TIMER, CCEditor::DRAG_TIMER, 0);
            if (from <= 0 && to >= length) {
              // The whole text selected has nowhere to go: the press drags
              // nothing, and its release clears the selection.
              ASSERT_FALSE(editor.IsDragging()) << log;
              editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(editor.GetCaret().nPosX, y));
              ASSERT_FALSE(editor.GetModel().HasSelection()) << log;
              edit = "a press on the whole text selected";
              break;
            }
            ASSERT_TRUE(editor.IsDragging()) << log;
            const int x = below(600);
            editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
            const int drop = editor.GetModel().CaretReadingPlace();
            // Let go over a selected letter the text stays; elsewhere it goes
            // in where the caret shows (the text stays where that lies on
            // the selection or at its edge).
            const bool stays = editor.GetModel().SelectedLetterAt(editor.GetFirstVisibleLine(), x);
            editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            edit = "drag " + std::to_string(start) + ".." + std::to_string(end) + " to " + std::to_string(drop) +
                   " as read";
            if (!stays && (drop < from || drop > to)) {
              std::string read = keys;
              if (leftToRight) std::reverse(read.begin(), read.end());
              const std::string moved = read.substr((size_t)from, (size_t)(to - from));
              read.erase((size_t)from, (size_t)(to - from));
              read.insert((size_t)(drop < from ? drop : drop - (to - from)), moved);
              if (leftToRight) std::reverse(read.begin(), read.end());
              keys = read;
            }
            break;
          }
          default: {  // Replace of the selection by a text typed alone
            const int start = below(length), end = start + 1 + below(std::min(3, length - start));
            SelectByKeys(editor, start, end);
            std::string replacementKeys;
            for (int n = below(3); n > 0; --n) replacementKeys += letter();
            const std::string replacement = replacementKeys.empty() ? "" : typeAfresh(fresh, replacementKeys);
            ASSERT_EQ(1, editor.Replace(before.substr((size_t)start, (size_t)(end - start)).c_str(),
                                        replacement.c_str()))
                << log;
            keys.replace((size_t)start, (size_t)(end - start), replacementKeys);
            edit = "replace " + std::to_string(start) + ".." + std::to_string(end) + " by \"" + replacementKeys + "\"";
            break;
          }
        }
        ++edits;
        log += ", " + edit;
        const std::string edited = TextOf(editor);
        settle(keys, edited);
        const std::string typed = typeAfresh(fresh, keys);
        if (edited != typed) {
          ++failures;
          if (firstFailure.empty())
            firstFailure = std::string(leftToRight ? "left to right: " : "right to left: ") + log + "\n  before " +
                           HexOf(before) + "\n  edited " + HexOf(edited) + "\n  typed  " + HexOf(typed) +
                           " (keys \"" + keys + "\")";
          break;  // the next round starts afresh
        }
      }
    }
  }
  std::printf("%d edits, %d left a letter in another form than typing gives\n", edits, failures);
  EXPECT_GE(edits, 2000);
  EXPECT_EQ(0, failures) << "first: " << firstFailure;
}

// An editor's text saved as a Windows Arabic document in a folder of the
// test's, and read back; "(not saved)" where the save fails.
struct SavedDocuments {
  TempFolder folder;
  std::string Saved(CCEditor& editor) {
    const std::string path = folder.Join("doc.txt");
    return editor.SaveFile(path.c_str(), 38, 0) == 1 ? folder.Load("doc.txt") : std::string("(not saved)");
  }
};

// The character each key types alone in a layout and keyboard, from a side
// editor's save.
class KeyCharacters {
 public:
  KeyCharacters(CWnd* host, int leftToRight, int keyboard, SavedDocuments* documents)
      : m_side(host, leftToRight, 260), m_keyboard(keyboard), m_documents(documents) {}
  const std::string& Of(bool latin, char key) {
    std::string& known = m_typedAlone[{latin, key}];
    if (known.empty()) {
      CCEditor& alone = *m_side.editor;
      alone.Clear();
      alone.SetKeyboardType(m_keyboard);
      if (latin)
        alone.SetLatinInput();
      else
        alone.SetPersianInput();
      TypeKeys(alone, std::string(1, key));
      known = m_documents->Saved(alone);
    }
    return known;
  }

 private:
  SideEditor m_side;
  int m_keyboard;
  SavedDocuments* m_documents;
  std::map<std::pair<bool, char>, std::string> m_typedAlone;
};

// A user's model of what they type, through the window's own messages:
// the document's characters in reading order and the caret's place among
// them. Random keys of both inputs, Backspace, Delete, Enter, the arrows,
// Home, End, Up, Down and clicks, in wide and wrapped windows of both
// layouts and keyboards. After every edit the saved document is the
// model's text and the caret reads back where the model's next key goes;
// after a move or a click the model takes the place the caret reads back
// (the native model test holds that place against a reader's display of
// the line), a click leaves the caret on the line clicked, and each
// sequence ends in Backspace to the empty document.
TEST_F(EditorTest, KeysAndClicksByMessagesGoWhereTheCaretShows) {
  const std::string persianKeys = "skojrlfcu0123456789 .:-/, ";
  const std::string latinKeys = "abcxyzVX0123456789 .:-/, ";
  const int kSequences = 12, kActs = 40;
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  auto saved = [&](CCEditor& editor) { return documents.Saved(editor); };
  int sequencesRun = 0;
  for (int leftToRight = 0; leftToRight <= 1; ++leftToRight) {
    for (int keyboard = 0; keyboard <= 1; ++keyboard) {
      KeyCharacters characters(&m_host, leftToRight, keyboard, &documents);
      auto character = [&](bool latin, char key) -> const std::string& { return characters.Of(latin, key); };
      std::mt19937 random(7700u + (unsigned)(leftToRight * 2 + keyboard));
      for (int n = 0; n < kSequences; ++n, ++sequencesRun) {
        int width = 0;
        bool latin = false;
        CCEditor& editor = MakeRandom(random, leftToRight, keyboard, &width, &latin);
        std::string text, log;
        size_t caret = 0;
        const std::string where = std::string(leftToRight ? "left to right" : "right to left") + ", keyboard " +
                                  std::to_string(keyboard) + ", " + std::to_string(width) + " pixels wide, sequence " +
                                  std::to_string(n);
        // After an edit: the file holds the model's text, and the caret
        // reads back at the model's caret.
        auto edited = [&](const std::string& inserted, int removed) {
          if (removed < 0 && caret > 0) {
            const size_t count = caret >= 2 && text.compare(caret - 2, 2, "\r\n") == 0 ? 2 : 1;
            text.erase(caret - count, count);
            caret -= count;
          } else if (removed > 0 && caret < text.size()) {
            text.erase(caret, text.compare(caret, 2, "\r\n") == 0 ? 2 : 1);
          }
          text.insert(caret, inserted);
          caret += inserted.size();
          const std::string document = saved(editor);
          ASSERT_EQ(HexOf(text), HexOf(document)) << where << "\n  acts: " << log;
          ASSERT_EQ((int)caret, editor.GetModel().CaretReadingPlace()) << where << "\n  acts: " << log;
        };
        auto moved = [&] { caret = (size_t)editor.GetModel().CaretReadingPlace(); };
        for (int step = 0; step < kActs; ++step) {
          const int roll = (int)(random() % 100);
          if (roll < 50) {
            const std::string& keys = latin ? latinKeys : persianKeys;
            const char key = keys[random() % keys.size()];
            const std::string typed = character(latin, key);
            if (typed.size() != 1) continue;
            log += (latin ? "`" : "~") + std::string(1, key);
            TypeKeys(editor, std::string(1, key));
            ASSERT_NO_FATAL_FAILURE(edited(typed, 0));
          } else if (roll < 62) {
            log += " <BS>";
            TypeKeys(editor, "\b");
            ASSERT_NO_FATAL_FAILURE(edited("", -1));
          } else if (roll < 66) {
            log += " <Del>";
            PressKey(editor, VK_DELETE);
            ASSERT_NO_FATAL_FAILURE(edited("", 1));
          } else if (roll < 69) {
            log += " <Enter>";
            TypeKeys(editor, "\r");
            ASSERT_NO_FATAL_FAILURE(edited("\r\n", 0));
          } else if (roll < 87) {
            const int keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_UP, VK_DOWN};
            const char* const names[] = {" <Left>", " <Right>", " <Home>", " <End>", " <Up>", " <Down>"};
            const int k = (int)(random() % 6);
            log += names[k];
            PressKey(editor, keys[k]);
            moved();
          } else if (roll < 97) {
            // A click at any point of a line in view.
            const int height = editor.GetLineHeight();
            const int first = editor.GetFirstVisibleLine();
            const int lines = std::min(editor.GetModel().GetLineCount() - first, 200 / height);
            if (lines <= 0) continue;
            const int line = first + (int)(random() % (unsigned)lines);
            const int x = 2 + (int)(random() % (unsigned)(width - 4));
            const int y = (line - first) * height + height / 2;
            log += " <click " + std::to_string(x) + "," + std::to_string(y) + ">";
            editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            ASSERT_EQ(line, editor.GetCaret().nLineNo) << where << "\n  acts: " << log;
            moved();
          } else {
            latin = !latin;
            log += latin ? " <Latin>" : " <Persian>";
            if (latin)
              editor.SetLatinInput();
            else
              editor.SetPersianInput();
          }
        }
        // Backspace from the text's end takes it all back.
        log += " <Ctrl+End>";
        PressKey(editor, VK_END, VK_CONTROL);
        moved();
        ASSERT_EQ(text.size(), caret) << where << "\n  acts: " << log << "\n  document " << HexOf(text);
        for (int guard = 0; !text.empty() && guard < 1000; ++guard) {
          log += " <BS>";
          TypeKeys(editor, "\b");
          ASSERT_NO_FATAL_FAILURE(edited("", -1));
        }
        EXPECT_EQ("", saved(editor)) << where;
      }
    }
  }
  EXPECT_EQ(4 * kSequences, sequencesRun);
}

// The clipboard's Unicode text in the Windows Arabic code page, as a
// document holds it.
std::string ClipboardInArabicCodePage() {
  const std::wstring text = ClipboardText();
  if (text.empty()) return std::string();
  const int size = ::WideCharToMultiByte(1256, 0, text.c_str(), (int)text.size(), nullptr, 0, nullptr, nullptr);
  std::string bytes((size_t)std::max(0, size), '\0');
  if (size > 0) ::WideCharToMultiByte(1256, 0, text.c_str(), (int)text.size(), &bytes[0], size, nullptr, nullptr);
  return bytes;
}

// Selections made by messages as a user makes them (Shift and the caret
// keys, a click and Shift with a click, a drag, a double click, Ctrl+A),
// and what takes and gives back the selected text (Copy, Cut, Paste,
// Delete, Backspace, a key typed over it, a drag of it), against a model of
// the document as read, the caret's place and the selection's stretch:
// after every act the file saved is the model's text, the caret and the
// selection read back at the model's, and what Copy put on the clipboard
// reads as the stretch.
TEST_F(EditorTest, SelectionsByMessagesTakeAndGiveBackTheStretchAsRead) {
  // The lam ('g') and the alef ('h') among the Persian letters: the model
  // holds a lam-alef as two letters of the document.
  const std::string persianKeys = "skojrlfcughgh0123456789 .:-/, ";
  const std::string latinKeys = "abcxyzVX0123456789 .:-/, ";
  const int kSequences = 6, kActs = 40;
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  auto saved = [&](CCEditor& editor) { return documents.Saved(editor); };
  int sequencesRun = 0, selections = 0, lamAlefs = 0, inside = 0;
  for (int leftToRight = 0; leftToRight <= 1; ++leftToRight) {
    for (int keyboard = 0; keyboard <= 1; ++keyboard) {
      KeyCharacters characters(&m_host, leftToRight, keyboard, &documents);
      auto character = [&](bool latin, char key) -> const std::string& { return characters.Of(latin, key); };
      std::mt19937 random(8100u + (unsigned)(leftToRight * 2 + keyboard));
      for (int n = 0; n < kSequences; ++n, ++sequencesRun) {
        int width = 0;
        bool latin = false;
        CCEditor& editor = MakeRandom(random, leftToRight, keyboard, &width, &latin);
        std::string text, clip, log;
        size_t caret = 0;
        long anchor = -1, end = -1;  // the selection: where it began and ends
        const std::string where = std::string(leftToRight ? "left to right" : "right to left") + ", keyboard " +
                                  std::to_string(keyboard) + ", " + std::to_string(width) + " pixels wide, sequence " +
                                  std::to_string(n);
        auto selects = [&] { return anchor >= 0 && end >= 0 && anchor != end; };
        // A place the editor reads as a place of the document: each lam-alef
        // read before it is two letters.
        auto inDocument = [&](int place) {
          const CCEditText& model = editor.GetModel();
          int letters = place;
          for (int at = 0; at < model.GetTextLength() - 1; ++at)
            if ((BYTE)model.GetText()[at] == CCEditJoiner::LAM_ALEF && model.ReadingPlaceOf(at) < place) ++letters;
          return letters;
        };
        auto caretInDocument = [&] {
          const CCEditText& model = editor.GetModel();
          return inDocument(model.CaretReadingPlace()) + (model.CaretInsideLamAlef() ? 1 : 0);
        };
        auto from = [&] { return (size_t)std::min(anchor, end); };
        auto to = [&] { return (size_t)std::max(anchor, end); };
        auto takeSelection = [&] {
          if (selects()) {
            text.erase(from(), to() - from());
            caret = from();
          }
          anchor = end = -1;
        };
        // The selection read back is the model's.
        auto checkSelection = [&] {
          const CCEditText& model = editor.GetModel();
          if (!selects()) {
            ASSERT_FALSE(model.HasSelection()) << where << "\n  acts: " << log;
            return;
          }
          ++selections;
          ASSERT_EQ((int)from(), inDocument(model.GetSelFrom())) << where << "\n  acts: " << log;
          ASSERT_EQ((int)to(), inDocument(model.GetSelTo())) << where << "\n  acts: " << log;
        };
        // After an edit: the file holds the model's text, and the caret
        // reads back at the model's caret.
        auto edited = [&] {
          const std::string kept = TextOf(editor);
          if (kept.find((char)CCEditJoiner::LAM_ALEF) != std::string::npos) ++lamAlefs;
          if (editor.GetModel().CaretInsideLamAlef()) ++inside;
          ASSERT_EQ(HexOf(text), HexOf(saved(editor))) << where << "\n  acts: " << log;
          ASSERT_EQ((int)caret, caretInDocument()) << where << "\n  acts: " << log;
          checkSelection();
        };
        // After a move: the caret where it reads back; with Shift a
        // selection of the places the edges stand for, which the native
        // model test holds against a reader's display: here it is read back
        // and taken, and what follows must take and give back that stretch.
        auto moved = [&](bool shift) {
          const CCEditText& model = editor.GetModel();
          caret = (size_t)caretInDocument();
          anchor = end = -1;
          if (shift && model.HasSelection()) {
            anchor = inDocument(model.GetSelAnchor());
            end = model.GetSelAnchor() == model.GetSelFrom() ? inDocument(model.GetSelTo()) : inDocument(model.GetSelFrom());
            ASSERT_LE((size_t)to(), text.size()) << where << "\n  acts: " << log;
          }
          checkSelection();
        };
        // A point in the middle of a line in view: at random x, or on the
        // letter at random.
        auto randomPoint = [&](CPoint* point, int* line) {
          const int height = editor.GetLineHeight();
          const int first = editor.GetFirstVisibleLine();
          const int lines = std::min(editor.GetModel().GetLineCount() - first, 200 / height);
          if (lines <= 0) return false;
          *line = first + (int)(random() % (unsigned)lines);
          *point = CPoint(2 + (int)(random() % (unsigned)(width - 4)), (*line - first) * height + height / 2);
          return true;
        };
        for (int step = 0; step < kActs; ++step) {
          const int roll = (int)(random() % 100);
          CPoint point;
          int line = 0;
          if (roll < 35) {
            const std::string& keys = latin ? latinKeys : persianKeys;
            // A lam is followed by an alef half the time, which makes the
            // two one lam-alef.
            std::string pressed(1, keys[random() % keys.size()]);
            if (pressed == "g" && random() % 2 == 0) pressed += "h";
            for (char key : pressed) {
              const std::string typed = character(latin, key);
              if (typed.size() != 1) continue;
              log += (latin ? "`" : "~") + std::string(1, key);
              TypeKeys(editor, std::string(1, key));
              takeSelection();
              text.insert(caret, typed);
              caret += typed.size();
              ASSERT_NO_FATAL_FAILURE(edited());
            }
          } else if (roll < 46) {
            const bool back = roll < 43;
            log += back ? " <BS>" : " <Del>";
            if (back)
              TypeKeys(editor, "\b");
            else
              PressKey(editor, VK_DELETE);
            if (selects()) {
              takeSelection();
            } else if (back && caret > 0) {
              const size_t count = caret >= 2 && text.compare(caret - 2, 2, "\r\n") == 0 ? 2 : 1;
              text.erase(caret - count, count);
              caret -= count;
            } else if (!back && caret < text.size()) {
              text.erase(caret, text.compare(caret, 2, "\r\n") == 0 ? 2 : 1);
            }
            ASSERT_NO_FATAL_FAILURE(edited());
          } else if (roll < 49) {
            log += " <Enter>";
            TypeKeys(editor, "\r");
            takeSelection();
            text.insert(caret, "\r\n");
            caret += 2;
            ASSERT_NO_FATAL_FAILURE(edited());
          } else if (roll < 63) {
            const int keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_UP, VK_DOWN};
            const char* const names[] = {"Left", "Right", "Home", "End", "Up", "Down"};
            const int k = (int)(random() % 6);
            const bool shift = random() % 3 != 0;
            const bool control = (keys[k] == VK_HOME || keys[k] == VK_END) && random() % 3 == 0;
            log += std::string(" <") + (shift ? "Shift+" : "") + (control ? "Ctrl+" : "") + names[k] + ">";
            if (shift) SetKey(VK_SHIFT, true);
            PressKey(editor, keys[k], control ? VK_CONTROL : 0);
            if (shift) SetKey(VK_SHIFT, false);
            ASSERT_NO_FATAL_FAILURE(moved(shift));
          } else if (roll < 71) {
            // A click, or Shift and a click.
            if (!randomPoint(&point, &line)) continue;
            const bool shift = roll >= 67;
            log += std::string(shift ? " <Shift+click " : " <click ") + std::to_string(point.x) + "," +
                   std::to_string(point.y) + ">";
            editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | (shift ? MK_SHIFT : 0), MAKELPARAM(point.x, point.y));
            editor.SendMessage(WM_LBUTTONUP, shift ? MK_SHIFT : 0, MAKELPARAM(point.x, point.y));
            ASSERT_EQ(line, editor.GetCaret().nLineNo) << where << "\n  acts: " << log;
            ASSERT_NO_FATAL_FAILURE(moved(shift));
          } else if (roll < 76) {
            // A drag from one point to another.
            CPoint to;
            int toLine = 0;
            if (!randomPoint(&point, &line) || !randomPoint(&to, &toLine)) continue;
            log += " <drag " + std::to_string(point.x) + "," + std::to_string(point.y) + " to " +
                   std::to_string(to.x) + "," + std::to_string(to.y) + ">";
            editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
            if (editor.GetModel().HasSelection()) {
              // Pressed on the selection: a release at once clears it.
              editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
              ASSERT_NO_FATAL_FAILURE(moved(false));
              continue;
            }
            ASSERT_NO_FATAL_FAILURE(moved(false));
            editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
            editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
            ASSERT_EQ(toLine, editor.GetCaret().nLineNo) << where << "\n  acts: " << log;
            ASSERT_NO_FATAL_FAILURE(moved(true));
          } else if (roll < 80) {
            // A double click selects the word as read whose letter it is on.
            if (!randomPoint(&point, &line)) continue;
            log += " <double click " + std::to_string(point.x) + "," + std::to_string(point.y) + ">";
            const CCEditText& model = editor.GetModel();
            const int letter = model.LetterAtX(line, point.x);
            editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
            editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
            ASSERT_NO_FATAL_FAILURE(moved(false));
            editor.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
            editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
            auto isBreak = [&](size_t at) { return text[at] == ' ' || text[at] == '\r' || text[at] == '\n'; };
            const size_t place =
                letter >= 0 ? (size_t)inDocument(model.ReadingPlaceOf(model.ShownLine(line)[(size_t)letter])) : 0;
            if (letter < 0 || isBreak(place)) {
              ASSERT_NO_FATAL_FAILURE(moved(false));
              continue;
            }
            size_t first = place, last = place + 1;
            while (first > 0 && !isBreak(first - 1)) --first;
            while (last < text.size() && !isBreak(last)) ++last;
            anchor = (long)first;
            end = (long)last;
            caret = last;
            ASSERT_EQ((int)caret, caretInDocument()) << where << "\n  acts: " << log;
            ASSERT_NO_FATAL_FAILURE(checkSelection());
          } else if (roll < 81) {
            log += " <Ctrl+A>";
            PressKey(editor, 'A', VK_CONTROL);
            if (!text.empty()) {
              anchor = (long)text.size();
              end = 0;
            }
            caret = 0;
            ASSERT_NO_FATAL_FAILURE(checkSelection());
          } else if (roll < 87) {
            // Copy, or Cut.
            if (!selects()) continue;
            const bool cut = roll >= 84;
            log += cut ? " <Shift+Delete>" : " <Ctrl+Insert>";
            ASSERT_TRUE(PutOnClipboard(L""));
            if (cut)
              PressKey(editor, VK_DELETE, VK_SHIFT);
            else
              PressKey(editor, VK_INSERT, VK_CONTROL);
            clip = text.substr(from(), to() - from());
            ASSERT_EQ(HexOf(clip), HexOf(ClipboardInArabicCodePage())) << where << "\n  acts: " << log;
            if (cut) {
              takeSelection();
              ASSERT_NO_FATAL_FAILURE(edited());
            } else {
              ASSERT_NO_FATAL_FAILURE(checkSelection());
            }
          } else if (roll < 91) {
            if (clip.empty()) continue;
            log += " <Shift+Insert>";
            PressKey(editor, VK_INSERT, VK_SHIFT);
            takeSelection();
            text.insert(caret, clip);
            caret += clip.size();
            ASSERT_NO_FATAL_FAILURE(edited());
          } else if (roll < 95) {
            // A press held on a selected letter drags the selection to a
            // point, where the caret shows the drop.
            // (The whole text selected is never dragged.)
            if (!selects() || to() - from() == text.size() || !randomPoint(&point, &line)) continue;
            const CCEditText& model = editor.GetModel();
            const int first = editor.GetFirstVisibleLine();
            const int height = editor.GetLineHeight();
            CPoint press(-1, -1);
            for (int l = first; l < std::min(model.GetLineCount(), first + 200 / height) && press.x < 0; ++l) {
              const std::vector<char> selected = model.SelectedAmong(model.ShownLine(l));
              for (size_t k = 0; k < selected.size() && press.x < 0; ++k) {
                if (!selected[k]) continue;
                // The middle of the k-th letter's cell: its two edges.
                for (int x = 1; x < width - 1; ++x)
                  if (model.LetterAtX(l, x) == (int)k) {
                    press = CPoint(x + 2, (l - first) * height + height / 2);
                    break;
                  }
              }
            }
            if (press.x < 0) continue;
            log += " <drag the selection from " + std::to_string(press.x) + "," + std::to_string(press.y) + " to " +
                   std::to_string(point.x) + "," + std::to_string(point.y) + ">";
            editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
            ASSERT_TRUE(PumpUntil([&] { return editor.IsDragging() != 0; })) << where << "\n  acts: " << log;
            editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
            const size_t drop = (size_t)caretInDocument();
            const bool stays = model.SelectedLetterAt(line, point.x);
            editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
            if (!stays && (drop < from() || drop > to())) {
              const std::string stretch = text.substr(from(), to() - from());
              const size_t at = drop > to() ? drop - stretch.size() : drop;
              takeSelection();
              text.insert(at, stretch);
              caret = at + stretch.size();
              ASSERT_NO_FATAL_FAILURE(edited());
            } else {
              // Dropped on the selection: nothing moves, the selection
              // stays and the caret stands at the drop point.
              caret = drop;
              ASSERT_EQ(HexOf(text), HexOf(saved(editor))) << where << "\n  acts: " << log;
              ASSERT_NO_FATAL_FAILURE(checkSelection());
            }
          } else {
            latin = !latin;
            log += latin ? " <Latin>" : " <Persian>";
            if (latin)
              editor.SetLatinInput();
            else
              editor.SetPersianInput();
          }
        }
        // Everything selected and deleted leaves an empty file.
        log += " <Ctrl+A> <Del>";
        PressKey(editor, 'A', VK_CONTROL);
        PressKey(editor, VK_DELETE);
        EXPECT_EQ("", saved(editor)) << where << "\n  acts: " << log;
      }
    }
  }
  EXPECT_EQ(4 * kSequences, sequencesRun);
  std::printf("%d acts left a selection; %d edits left a lam-alef in the text, %d the caret inside one\n", selections,
              lamAlefs, inside);
}

// The mouse and FindText leave the caret as the arrow keys leave it at the
// same offset, as SetSel does: a click at each offset, a selection pulled
// with the mouse, a double click on a word and each string FindText finds,
// then typing, against the keys that place the caret or select the same
// bytes, then the same typing. The text is typed first, so that the byte
// typed last would send a letter elsewhere if the caret kept it.
TEST_F(EditorTest, TheMouseAndFindTextPlaceTheCaretAsTheArrowKeysDo) {
  enum Placement { kClick, kPulled, kDoubleClick, kFindText };
  const char* const names[] = {"a click", "a selection pulled with the mouse", "a double click", "FindText"};
  const char* const texts[] = {"G ", "' ", "fd 5 gs", "k 12 m ", "lj d", "ab 5"};
  const char* const typedAfter[] = {"J", "7", " J", "Jk"};
  for (int leftToRight = 0; leftToRight <= 1; ++leftToRight) {
    CCEditor& byMouse = Make(0, leftToRight, CRect(0, 0, 600, 60));
    SideEditor side(&m_host, leftToRight, 100);
    CCEditor& byKeys = *side.editor;
    const int y = byMouse.GetLineHeight() / 2;
    for (const Placement placement : {kClick, kPulled, kDoubleClick, kFindText}) {
      for (const char* text : texts) {
        for (const char* after : typedAfter) {
          for (int offset = 0;; ++offset) {
            for (CCEditor* editor : {&byMouse, &byKeys}) {
              editor->Clear();
              editor->SetPersianInput();
              TypeKeys(*editor, text);
            }
            const std::string typed = TextOf(byKeys);
            const int length = (int)typed.size();
            if (offset > length) break;
            const std::string where = std::string(leftToRight ? "left to right" : "right to left") + ", \"" + text +
                                      "\" (" + HexOf(typed) + "), " + names[placement] + " at " +
                                      std::to_string(offset) + ", then \"" + after + "\"";
            // Where the offset and the one after it show, from the keys.
            CaretByKeys(byKeys, std::min(offset + 1, length));
            const int nextX = byKeys.GetCaret().nPosX;
            CaretByKeys(byKeys, offset);
            const int x = byKeys.GetCaret().nPosX;
            int start = offset, end = offset;
            switch (placement) {
              case kClick:
                byMouse.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                byMouse.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                break;
              case kPulled:
                if (offset == length) continue;
                end = offset + 1;
                byMouse.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                byMouse.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(nextX, y));
                byMouse.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(nextX, y));
                break;
              case kDoubleClick: {
                // The word under the pointer, between blanks; on a blank or
                // at the end, the caret alone.
                if (offset < length && typed[(size_t)offset] != ' ') {
                  while (start > 0 && typed[(size_t)start - 1] != ' ') --start;
                  while (end < length && typed[(size_t)end] != ' ') ++end;
                }
                byMouse.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
                byMouse.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                break;
              }
              case kFindText: {
                // The shortest string from the offset that the text holds
                // once.
                end = offset + 1;
                while (end <= length && typed.find(typed.substr((size_t)offset, (size_t)(end - offset)), 0) !=
                                            typed.rfind(typed.substr((size_t)offset, (size_t)(end - offset))))
                  ++end;
                if (end > length) continue;
                ASSERT_EQ(1, byMouse.FindText(typed.substr((size_t)offset, (size_t)(end - offset)).c_str(), 1))
                    << where;
                // Bytes that do not read together (a blank and one digit of
                // a number) are selected as the stretch that holds them.
                if (byMouse.GetModel().GetSelTo() - byMouse.GetModel().GetSelFrom() != end - offset) continue;
                break;
              }
            }
            // A double-clicked word leaves the caret at its end as read.
            if (placement == kDoubleClick && end > start)
              ASSERT_EQ(byMouse.GetModel().GetSelTo(), byMouse.GetModel().CaretReadingPlace()) << where;
            else
              ASSERT_EQ(end, byMouse.GetCaret().nBufPtr) << where;
            if (end > start) {
              ASSERT_EQ(start, byMouse.GetSelStart()) << where;
              ASSERT_EQ(end, byMouse.GetSelEnd()) << where;
              SelectByKeys(byKeys, start, end);
            }
            TypeKeys(byMouse, after);
            TypeKeys(byKeys, after);
            EXPECT_EQ(HexOf(TextOf(byKeys)), HexOf(TextOf(byMouse))) << where;
          }
        }
      }
    }
  }
}

// SetSel leaves the caret as the arrow keys leave it at the same offset:
// typing after it goes where it goes after the keys, also when a space, a
// digit or a Latin letter was typed last. And a selection made with SetSel
// is typed over as one made with Shift and the arrows.
TEST_F(EditorTest, SetSelThenTypingEqualsTheArrowKeysThenTyping) {
  const char* const texts[] = {"G ", "' ", "fd 5 gs", "k 12 m ", "lj d"};
  const char* const typedAfter[] = {"J", "7", " J", "Jk"};
  for (int leftToRight = 0; leftToRight <= 1; ++leftToRight) {
    CCEditor& bySetSel = Make(0, leftToRight, CRect(0, 0, 600, 60));
    SideEditor side(&m_host, leftToRight, 100);
    CCEditor& byKeys = *side.editor;
    for (const char* text : texts) {
      for (const char* after : typedAfter) {
        for (int selected = 0; selected <= 1; ++selected) {
          for (int offset = 0;; ++offset) {
            for (CCEditor* editor : {&bySetSel, &byKeys}) {
              editor->Clear();
              editor->SetPersianInput();
              TypeKeys(*editor, text);
            }
            const int length = bySetSel.GetTextLength() - 1;
            if (offset + selected > length) break;
            bySetSel.SetSel(offset, offset + selected);
            SelectByKeys(byKeys, offset, offset + selected);
            TypeKeys(bySetSel, after);
            TypeKeys(byKeys, after);
            EXPECT_EQ(HexOf(TextOf(byKeys)), HexOf(TextOf(bySetSel)))
                << (leftToRight ? "left to right" : "right to left") << ", \"" << text << "\" with " << offset
                << ".." << offset + selected << " selected, then \"" << after << "\"";
          }
        }
      }
    }
  }
}

// Persian typed with numbers and Latin words that hold signs, in both
// layouts: Copy gives the keys' own characters (each learnt by copying the
// key typed alone) in the order typed, the same text from both layouts;
// pasted into either it lies as the keys left it, and copied again it is
// the same text.
TEST_F(EditorTest, NumbersAndLatinWordsCopyInTheOrderTypedFromBothLayouts) {
  auto copyAll = [&](CCEditor& editor) {
    editor.SelectAll();
    EXPECT_EQ(1, editor.Copy());
    return ClipboardText();
  };
  const char* const lines[] = {"gf 12.5 gf", "gf `v2.5~ gf\n", "gf 3622/6\ngf", "`www.example.com~ gf",
                               "gf `e.g.~\ngf `a, b~ 1399/12/29"};
  for (const char* keys : lines) {
    SCOPED_TRACE(keys);
    std::wstring copied[2];
    for (int leftToRight : {0, 1}) {
      CCEditor& editor = Make(0, leftToRight);
      std::wstring inOrder;
      bool latin = false;
      for (const char* key = keys; *key; ++key) {
        if (*key == '`' || *key == '~') {
          latin = *key == '`';
          continue;
        }
        editor.Clear();
        TypeInEitherInput(editor, std::string(latin ? "`" : "") + *key);
        inOrder += copyAll(editor);
      }
      editor.Clear();
      TypeInEitherInput(editor, keys);
      const std::string typed = Text();
      copied[leftToRight] = copyAll(editor);
      EXPECT_EQ(inOrder, copied[leftToRight]) << leftToRight;
      editor.Clear();
      ASSERT_EQ(1, editor.Paste());
      EXPECT_EQ(typed, Text()) << leftToRight;
      EXPECT_EQ(copied[leftToRight], copyAll(editor)) << leftToRight;
    }
    EXPECT_EQ(copied[0], copied[1]);
  }
}

// Guillemets and brackets copied alone or with the text round them, from
// either layout, and pasted into an empty editor of the same layout: the
// paste reads as the selection read, byte for byte (a sign cut from a run
// against the line's direction lies there as it reads alone). The selection is the
// keys' whole text, or the stretch from its first sign to its last ('K' and
// 'L' type the guillemets).
TEST_F(EditorTest, SignsCopiedAndPastedKeepTheirOrder) {
  const struct {
    const char* keys;
    bool signsOnly;
  } cases[] = {
      {"KL", true},         {"LK", true},          {"K", true},          {"gd KL gd", true},  {"KgdL", true},
      {"Lgd Kgd", true},    {"12 KL 34", true},    {"`ab~ KL", true},    {"K L", true},       {"gd () gd", true},
      {"gd (gd", true},     {"`ab (~ gd", true},   {"`ab~ K(L gd", true}, {"KgdL", false},   {"gd K12L gd", false},
      {"K`ab~L gd", false}, {"gd KL", false},      {"KL", false},        {"Lgf gfK", false}, {"gd (12) gd", false},
  };
  for (int leftToRight : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(leftToRight ? "left to right, \"" : "right to left, \"") + c.keys + "\"" +
                   (c.signsOnly ? " signs" : ""));
      CCEditor& typed = Make(0, leftToRight);
      TypeInEitherInput(typed, c.keys);
      const std::string text = Text();
      size_t start = 0, end = text.size();
      if (c.signsOnly) {
        start = text.find_first_of("\x1E\x1F()");
        end = text.find_last_of("\x1E\x1F()") + 1;
        ASSERT_NE(std::string::npos, start);
      }
      typed.SetSel((int)start, (int)end);
      const std::string selected = typed.GetModel().SelectedAsRead();
      ASSERT_EQ(1, typed.Copy());
      CCEditor& pasted = Make(0, leftToRight);
      ASSERT_EQ(1, pasted.Paste());
      pasted.SelectAll();
      EXPECT_EQ(HexOf(selected), HexOf(pasted.GetModel().SelectedAsRead())) << "held " << HexOf(text);
    }
  }
}

// A Persian line with a decimal number, a version and a web address typed
// in it, saved as a Windows Arabic document and opened again: the same bytes
// in the same ink. The shot has the right-to-left line above the
// left-to-right one, each typed on the left and opened on the right.
TEST_F(EditorTest, ScreenshotOfNumbersAndAddressesTypedAndOpenedAgain) {
  // Each line typed (left) and opened again (right), right to left above,
  // left to right below; the second shot holds words ended by signs.
  // The third and fourth hold signs typed after a Persian word before a
  // version and an address; the last two lines wrapped in a window some
  // thirteen letters wide, a Latin run and a Persian phrase cut by the wrap.
  const struct {
    const char* keys;
    const char* name;
    int width, height;
  } shots[] = {{"ksoi `v2.5~ fh rdlj 12.5 hc `www.example.com~", "editor-numbers-and-addresses.bmp", 420, 40},
               {"ksoi `e.g.~ fh `ab,~ rdlj (12) hc 12. gf", "editor-signs-beside-words.bmp", 420, 40},
               {"ksoi: `v2.5~ fh", "editor-sign-before-a-version.bmp", 420, 40},
               {"hdldg: `www.example.com~", "editor-sign-before-an-address.bmp", 420, 40},
               {"ksoi `v2.5~ fh rdlj 12.5 hc `www.example.com~", "editor-wrapped-numbers-and-addresses.bmp", 110, 200},
               {"`Version 2 of~ ksoi rdlj fh `10 MB~", "editor-wrapped-phrase-between-latin-words.bmp", 110, 200}};
  const int gap = 8;
  for (const auto& each : shots) {
    SCOPED_TRACE(each.keys);
    const CRect rect(0, 0, each.width, each.height);
    CSurface shot(rect.Width() * 2 + gap, rect.Height() * 2 + gap, RGB(128, 128, 128));
    for (int leftToRight : {0, 1}) {
      SCOPED_TRACE(leftToRight);
      std::unique_ptr<CSurface> typedShot, openedShot;
      ASSERT_NO_FATAL_FAILURE(TypeSaveAndOpen(leftToRight, rect, each.keys, &typedShot, &openedShot));
      const int top = leftToRight * (rect.Height() + gap);
      ::BitBlt(shot.Dc(), 0, top, rect.Width(), rect.Height(), typedShot->Dc(), 0, 0, SRCCOPY);
      ::BitBlt(shot.Dc(), rect.Width() + gap, top, rect.Width(), rect.Height(), openedShot->Dc(), 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\" + each.name));
  }
}

// Thirty lines typed in a narrow window scroll it to their end. Made wider,
// the window shows as many of the lines as it holds, its bar at its first
// line, the caret's line among them; made narrow again, the caret's line
// stays in view. (What it draws follows the first line, whose rows the
// model's test checks.)
TEST_F(EditorTest, AWidenedScrolledWindowShowsTheTextAndTheCaret) {
  for (int leftToRight : {0, 1}) {
    SCOPED_TRACE(leftToRight);
    CCEditor& editor = Make(0, leftToRight, CRect(0, 0, 90, 200));
    for (int line = 0; line < 30; ++line) TypeInEitherInput(editor, "ksoi gf hc jh rdlj\n");
    ASSERT_GT(editor.GetFirstVisibleLine(), 0);
    auto check = [&]() {
      const int first = editor.GetFirstVisibleLine(), visible = editor.GetModel().GetVisibleLines();
      const int count = editor.CountLines(), caret = editor.GetCaret().nLineNo;
      EXPECT_EQ(std::min(visible, count), std::min(visible, count - first)) << count << " lines, first " << first;
      EXPECT_GE(caret, first);
      EXPECT_LT(caret, first + visible);
      EXPECT_EQ(first, static_cast<CCSuperScrollBar*>(m_vBar.get())->GetPos());
    };
    editor.MoveWindow(0, 0, 600, 200);
    check();
    editor.MoveWindow(0, 0, 90, 200);
    check();
  }
}

// Times, a version, a price and an address, and a Latin run of four
// numbers, in Persian lines wrapped in windows about 7, 13 and 20 letters
// wide: each line reads on from the line above, and no number is cut. The
// shot has a row a layout (right to left above), a column a width.
TEST_F(EditorTest, ScreenshotOfNumbersInNarrowWrappedWindows) {
  const struct {
    const char* keys;
    const char* name;
  } shots[] = {{"shuj 10:30 jh 12:45", "editor-wrapped-times.bmp"},
               {"ksoi: `v2.5~ fh rdlj 12.5 hc `www.example.com~", "editor-wrapped-version-price-address.bmp"},
               {"gf `bEOVWpKVvqOq 4260 2435 4799 8230~ ksoi rdlj", "editor-wrapped-latin-run-of-numbers.bmp"}};
  const int widths[] = {62, 112, 172}, height = 180, gap = 8;
  for (const auto& each : shots) {
    SCOPED_TRACE(each.keys);
    CSurface shot(widths[0] + widths[1] + widths[2] + 2 * gap, 2 * height + gap, RGB(128, 128, 128));
    for (int leftToRight : {0, 1}) {
      int left = 0;
      for (int width : widths) {
        CCEditor& editor = Make(0, leftToRight, CRect(0, 0, width, height));
        TypeInEitherInput(editor, each.keys);
        std::unique_ptr<CSurface> drawn = Draw();
        ::BitBlt(shot.Dc(), left, leftToRight * (height + gap), width, height, drawn->Dc(), 0, 0, SRCCOPY);
        left += width + gap;
      }
    }
    EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\" + each.name));
  }
}

// A version, a price and an address; a Persian paragraph with a Latin
// phrase; "No. 3-4" ending a line above a Persian line: typed, then after
// a click on the first line and a word typed there, then after Backspace
// back to the text's start, in windows about 7, 13 and 20 letters wide.
// The shot has a column a width and a row a stage, right to left above.
TEST_F(EditorTest, ScreenshotOfAWordTypedAtAClickAndBackspaceToTheStart) {
  const struct {
    const char* keys;
    const char* name;
  } shots[] = {{"ksoi: `v2.5~ fh rdlj 12.5 hc `www.example.com~", "editor-click-version-price-address.bmp"},
               {"hdk ksoi vh `Setup Wizard~ fvhd kwf fvkhli fi ;hv ld fvn", "editor-click-paragraph-latin-phrase.bmp"},
               {"gd `No. 3-4~\nfd sp", "editor-click-number-above-persian.bmp"}};
  const int widths[] = {62, 112, 172}, height = 180, gap = 6;
  for (const auto& each : shots) {
    SCOPED_TRACE(each.keys);
    CSurface shot(widths[0] + widths[1] + widths[2] + 2 * gap, 6 * (height + gap), RGB(128, 128, 128));
    for (int leftToRight : {0, 1}) {
      int left = 0;
      for (int width : widths) {
        CCEditor& editor = Make(0, leftToRight, CRect(0, 0, width, height));
        TypeInEitherInput(editor, each.keys);
        const int top = leftToRight * 3 * (height + gap);
        auto take = [&](int stage) {
          std::unique_ptr<CSurface> drawn = Draw();
          ::BitBlt(shot.Dc(), left, top + stage * (height + gap), width, height, drawn->Dc(), 0, 0, SRCCOPY);
        };
        take(0);
        const int y = editor.GetLineHeight() / 2, x = width / 2;
        editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        TypeInEitherInput(editor, "`XY~");
        take(1);
        for (int guard = 0; editor.GetModel().CaretReadingPlace() > 0 && guard < 200; ++guard) TypeKeys(editor, "\b");
        EXPECT_EQ(0, editor.GetModel().CaretReadingPlace());
        take(2);
        left += width + gap;
      }
    }
    EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\" + each.name));
  }
}

// Selections that cross a run against the line's direction and a wrapped
// line's end, in both layouts and two widths: rows of the text typed, a
// drag from the middle of the first line to the middle of the second, the
// same stretch cut, and pasted back (the document as it was). Saved for a
// person to look at: each selected letter is drawn selected where it shows.
TEST_F(EditorTest, ScreenshotOfSelectionsAcrossRunsAndWrappedLines) {
  const char* const keys = "ksoi: `www.example.com/a-b~ fh rdlj 12.5 hc `Tehran, Iran~ ldv";
  const int widths[] = {112, 250}, height = 120, gap = 6;
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  const std::string path = folder.Join("doc.txt");
  auto saved = [&](CCEditor& editor) {
    return editor.SaveFile(path.c_str(), 38, 0) == 1 ? folder.Load("doc.txt") : std::string("(not saved)");
  };
  CSurface shot(widths[0] + widths[1] + gap, 8 * (height + gap), RGB(128, 128, 128));
  for (int leftToRight : {0, 1}) {
    int left = 0;
    for (int width : widths) {
      SCOPED_TRACE(std::string(leftToRight ? "left to right, " : "right to left, ") + std::to_string(width));
      CCEditor& editor = Make(0, leftToRight, CRect(0, 0, width, height));
      TypeInEitherInput(editor, keys);
      const std::string document = saved(editor);
      const int top = leftToRight * 4 * (height + gap);
      auto take = [&](int stage) {
        std::unique_ptr<CSurface> drawn = Draw();
        ::BitBlt(shot.Dc(), left, top + stage * (height + gap), width, height, drawn->Dc(), 0, 0, SRCCOPY);
      };
      take(0);
      const int lineHeight = editor.GetLineHeight();
      editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width / 2, lineHeight / 2));
      editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(width / 2, lineHeight + lineHeight / 2));
      editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(width / 2, lineHeight + lineHeight / 2));
      ASSERT_TRUE(editor.GetModel().HasSelection());
      take(1);
      PressKey(editor, VK_DELETE, VK_SHIFT);
      EXPECT_NE(document, saved(editor));
      take(2);
      PressKey(editor, VK_INSERT, VK_SHIFT);
      EXPECT_EQ(HexOf(document), HexOf(saved(editor)));
      take(3);
      left += width + gap;
    }
  }
  EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\editor-selections-across-runs.bmp"));
}

}  // namespace

namespace {

// Keys of the Persian input with marks the clipboard's code page has no
// character for, or writes as one combined mark: copied from either layout
// and pasted into either, the text lies as the same keys typed there.
TEST_F(EditorTest, APasteKeepsEveryByteTheSameKeysTypedKeep) {
  const char* const keys[] = {"N T -", "JYm8DUE N'4", "6 IU= V q*7S", "gf ksoi `v2.5~ hc"};
  for (const char* each : keys) {
    for (int from : {0, 1}) {
      for (int to : {0, 1}) {
        SCOPED_TRACE(std::string("keys \"") + each + "\", " + (from ? "left to right" : "right to left") +
                     " into " + (to ? "left to right" : "right to left"));
        CCEditor& typedThere = Make(0, to);
        TypeInEitherInput(typedThere, each);
        const std::string expected = Text();
        CCEditor& copiedFrom = Make(0, from);
        TypeInEitherInput(copiedFrom, each);
        copiedFrom.SetSel(0, copiedFrom.GetTextLength() - 1);
        ASSERT_EQ(1, copiedFrom.Copy());
        CCEditor& pastedInto = Make(0, to);
        ASSERT_EQ(1, pastedInto.Paste());
        EXPECT_EQ(HexOf(expected), HexOf(Text()));
      }
    }
  }
}

}  // namespace

namespace {

// A press held on the selection past the drag timer and let go where it
// was changes nothing; dragged to any point of a wrapped window, the text
// goes in at the place as read the caret stands for there, with the caret
// drawn at the edge nearest the pointer, and lies as an open of the saved
// document lays it out.
// The bytes an editor holds, put back in place of what it holds then, as a
// block of the test's lent to it: the editor laid out as it was without its
// keys typed again, the caret at the end and the view at the top as typing
// them left it. The block lent last goes back at the end.
class HeldText {
 public:
  explicit HeldText(CCEditor& editor) : m_editor(editor), m_bytes(TextOf(editor)) {}
  ~HeldText() {
    if (m_lent) delete[] m_editor.TakeBlock(nullptr, nullptr);
  }
  HeldText(const HeldText&) = delete;
  HeldText& operator=(const HeldText&) = delete;
  void PutBack() {
    // The editor's own block, or the one lent last, whichever holds its text.
    delete[] m_editor.TakeBlock(nullptr, nullptr);
    const int length = (int)m_bytes.size() + 1;
    const int capacity = (length / CCEditText::BLOCK_SIZE + 1) * CCEditText::BLOCK_SIZE;
    char* block = new char[(size_t)capacity];
    std::memcpy(block, m_bytes.c_str(), (size_t)length);
    m_editor.LendBlock(block, capacity, length);
    m_lent = true;
    // The caret at the end, where typing left it, and the first line at
    // the top.
    m_editor.SetSel(length - 1, length - 1);
    m_editor.SetFirstVisibleLine(0);
  }

 private:
  CCEditor& m_editor;
  const std::string m_bytes;
  bool m_lent = false;
};

TEST_F(EditorTest, ADragLetGoWhereItBeganChangesNothingAndElsewhereGoesInUnderThePointer) {
  const struct {
    int leftToRight, width;
    const char* keys;
    const char* selectedKeys;  // the keys that type the phrase selected
  } cases[] = {
      {0, 127, "r,eFr `Tehran, Iran~ ,c]H 0.25 `Version 2.5~", "`Tehran, Iran"},
      // (Dropped elsewhere, a bracket may come to show its shape with the
      // other character, which the document then holds.)
      {0, 122, "`e.g.~ `C:/x/y~ xa (won)", "`C:/x/y"},
      {0, 122, "`e.g.~ `C:/x/y~ xa won", "`C:/x/y"},
      {1, 68, "`Tehran, Iran ~r,eFr ksoi `Version 2.5", "ksoi"},
      {1, 90, "`see ~ksoi hc fh rdlj gf `and the www.example.com site", "`www.example.com"},
      // Persian words of several letters, dropped between them.
      {0, 63, "fvhd kwf fvkhli v,d `the setup~ vhdhki o,n", "`setup"},
      // Narrow windows that users met: a word dragged along its own line,
      // and part of an address the wrap cut.
      {0, 75, "`the setup wizard copies all files to C:\\Program Files in 1402", "`files"},
      {1, 75, "`press ~fvkhli kwf ili mv,kni ih vh ;md ld ;kn` and then", "mv,kni"},
      {1, 96, "`see the address www.example.com/a-b", "`xampl"},
  };
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  SideEditor side(&m_host, 0, 260), sideLeftToRight(&m_host, 1, 340);
  int drops = 0;
  for (const auto& c : cases) {
    const std::string where = std::string(c.leftToRight ? "left to right, " : "right to left, ") +
                              std::to_string(c.width) + " pixels wide, \"" + c.keys + "\"";
    side.editor->Clear();
    TypeInEitherInput(*side.editor, c.selectedKeys);
    const std::string selectedText = documents.Saved(*side.editor);
    CCEditor& editor = Make(0, c.leftToRight, CRect(0, 0, c.width, 300));
    const CCEditText& model = editor.GetModel();
    // The editor typed and the phrase selected; the document and the
    // phrase's places as read. The keys are typed once; before each drop
    // the editor gets the bytes they typed back.
    TypeInEitherInput(editor, c.keys);
    const std::string document = documents.Saved(editor);
    const size_t from = document.find(selectedText);
    ASSERT_NE(std::string::npos, from) << where;
    const size_t to = from + selectedText.size();
    int start = INT_MAX, end = -1;
    for (int at = 0; at < model.GetTextLength() - 1; ++at) {
      const int place = model.ReadingPlaceOf(at);
      if (place >= (int)from && place < (int)to) {
        start = std::min(start, at);
        end = std::max(end, at + 1);
      }
    }
    HeldText keysTyped(editor);
    auto prepare = [&] {
      keysTyped.PutBack();
      editor.SetSel(start, end);
      ASSERT_EQ((int)from, model.GetSelFrom()) << where;
      ASSERT_EQ((int)to, model.GetSelTo()) << where;
    };
    ASSERT_NO_FATAL_FAILURE(prepare());
    ASSERT_GE(model.GetLineCount(), 2) << where;
    const int height = editor.GetLineHeight();
    // Each selected letter pressed in the middle of its cell and held.
    std::vector<CPoint> onSelection;
    for (int line = 0; line < model.GetLineCount(); ++line) {
      const std::vector<char> selected = model.SelectedAmong(model.ShownLine(line));
      for (size_t k = 0; k < selected.size(); ++k) {
        if (!selected[k]) continue;
        int first = -1, last = -1;
        for (int x = 0; x < c.width; ++x)
          if (model.LetterAtX(line, x) == (int)k) {
            if (first < 0) first = x;
            last = x;
          }
        if (first >= 0) onSelection.push_back(CPoint((first + last) / 2, line * height + height / 2));
      }
    }
    ASSERT_FALSE(onSelection.empty()) << where;
    for (const CPoint& point : onSelection) {
      editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
      ASSERT_TRUE(PumpUntil([&] { return editor.IsDragging() != 0; })) << where;
      editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
      editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
      EXPECT_EQ(HexOf(document), HexOf(documents.Saved(editor))) << where << ", let go at " << point.x << "," << point.y;
      EXPECT_EQ((int)from, model.GetSelFrom()) << where;
      EXPECT_EQ((int)to, model.GetSelTo()) << where;
    }
    // Dropped at points across every line.
    const std::string phrase = document.substr(from, to - from);
    const bool brackets = std::strchr(c.keys, '(') != nullptr;
    const int lines = std::min(model.GetLineCount(), model.GetVisibleLines());
    for (int line = 0; line < lines && !brackets; ++line) {
      for (int x = 1; x < c.width - 1; x += 13) {
        // (A yeh that comes to end a word after a letter that joins it
        // saves as the alef maksura: the code's one byte for both.)
        auto folded = [](std::string text) {
          std::replace(text.begin(), text.end(), '\xEC', '\xED');
          return text;
        };
        const CPoint press = onSelection.front(), point(x, line * height + height / 2);
        // First a click at the point and a key typed there, in the same
        // editor as it will be: the drop must put the phrase where the key
        // went.
        ASSERT_NO_FATAL_FAILURE(prepare());
        editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        TypeInEitherInput(editor, "`x");
        const std::string typed = documents.Saved(editor);
        std::vector<size_t> keyPlaces;
        for (size_t at = 0; at <= document.size(); ++at)
          if (folded(std::string(document).insert(at, "x")) == folded(typed)) keyPlaces.push_back(at);
        ASSERT_FALSE(keyPlaces.empty()) << where << ": the key went in as " << HexOf(typed);
        ASSERT_NO_FATAL_FAILURE(prepare());
        editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        editor.SendMessage(WM_TIMER, CCEditor::DRAG_TIMER, 0);
        ASSERT_TRUE(editor.IsDragging()) << where;
        editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        // The caret at the edge nearest the pointer (the far end of a line
        // the wrap broke, unless it stands, is the next line's start).
        const CCEditCaret caret = editor.GetCaret();
        EXPECT_EQ(line, caret.nLineNo) << where;
        // On a letter, the caret stands at one of its two edges.
        const int letter = model.LetterAtX(line, x);
        const bool farEndAway = !model.FarEndStands(line) && letter + 1 >= (int)model.ShownLine(line).size();
        if (letter >= 0 && !farEndAway) {
          int first = x, last = x;
          while (first > 0 && model.LetterAtX(line, first - 1) == letter) --first;
          while (last + 1 < c.width && model.LetterAtX(line, last + 1) == letter) ++last;
          EXPECT_TRUE(caret.nPosX >= first - 1 && caret.nPosX <= last + 2)
              << where << ", dropped at " << x << " on line " << line << " on a letter from " << first << " to "
              << last << ", the caret at " << caret.nPosX;
        }
        const bool overSelected = model.SelectedLetterAt(line, x);
        editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        const std::string after = folded(documents.Saved(editor));
        // Over a selected letter nothing moves; elsewhere the phrase goes
        // where a key typed at a click there went, and stays where that
        // lies within the phrase or at its ends.
        bool underTheKey = false;
        for (size_t place : keyPlaces) {
          std::string expected = document;
          if (!overSelected && (place < from || place > to)) {
            expected.erase(from, to - from);
            expected.insert(place > to ? place - phrase.size() : place, phrase);
          }
          underTheKey = underTheKey || folded(expected) == after;
        }
        EXPECT_TRUE(underTheKey) << where << ", dropped at " << x << " on line " << line
                                 << (overSelected ? " over a selected letter" : "") << ": not where a key typed at a click there goes ("
                                 << keyPlaces.front() << "), the caret drawn at letter " << caret.nLetterNo << ": "
                                 << HexOf(after);
        // Laid out as an open of the document lays it out.
        const std::string path = documents.folder.Join("doc.txt");
        CCEditor& opened = *(c.leftToRight ? sideLeftToRight : side).editor;
        ASSERT_EQ(1, opened.OpenFile(path.c_str(), 1, 0));
        EXPECT_EQ(HexOf(TextOf(opened)), HexOf(TextOf(editor))) << where << ", dropped at " << x;
        ++drops;
      }
    }
  }
  std::printf("%d drops\n", drops);
}

}  // namespace

namespace {

// Another program's text is taken up to 20000 bytes; a line end the limit
// falls in goes whole, with the rest, and leaves no lone CR.
TEST_F(EditorTest, ThePasteLimitTakesALineEndWholeOrNotAtAll) {
  const int kLimit = 20000;
  const struct {
    int crAt;  // where the CR of the CR LF stands in the clipboard's text
    int taken;
  } cases[] = {
      {kLimit - 3, kLimit},      // the line end well inside
      {kLimit - 2, kLimit},      // its LF the last byte taken
      {kLimit - 1, kLimit - 1},  // the limit between the CR and the LF
      {kLimit, kLimit},          // the line end just outside
      {kLimit + 5, kLimit},
  };
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  for (const auto& c : cases) {
    SCOPED_TRACE("the CR at " + std::to_string(c.crAt));
    std::wstring text((size_t)kLimit + 40, L'a');
    text[(size_t)c.crAt] = L'\r';
    text[(size_t)c.crAt + 1] = L'\n';
    CCEditor& editor = Make(0, 1, CRect(0, 0, 400, 200));
    ASSERT_TRUE(PutOnClipboard(text));
    PressKey(editor, VK_INSERT, VK_SHIFT);
    const std::string saved = documents.Saved(editor);
    std::string expected(text.begin(), text.begin() + c.taken);
    EXPECT_EQ((size_t)c.taken, saved.size());
    EXPECT_TRUE(saved == expected) << "the text ends in " << HexOf(saved.substr(saved.size() - 4));
    EXPECT_EQ(std::string::npos, saved.find("\r", saved.size() - 1));
  }
}

}  // namespace

namespace {

// "mil aman": the blank between the lam and the alef selected, cut (the two
// become the lam-alef, the caret drawn in its middle) and pasted back; and
// a phrase wrapped over many lines beside a number, selected letter by
// letter with Shift and the arrow toward the line's start: each press takes
// the next letter on the screen. Both layouts.
TEST_F(EditorTest, ScreenshotOfALamAndAnAlefCutApartAndAWrappedPhraseSelectedByArrows) {
  const int width = 150, narrow = 84, height = 110, gap = 6;
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  CSurface shot(4 * (width + gap) + 2 * (narrow + gap), 2 * (height + gap), RGB(128, 128, 128));
  for (int leftToRight : {0, 1}) {
    SCOPED_TRACE(leftToRight ? "left to right" : "right to left");
    const int top = leftToRight * (height + gap);
    int left = 0;
    // What the editor draws, with the caret (which a print of the window
    // leaves out) as a red bar where it stands.
    auto take = [&](int w) {
      std::unique_ptr<CSurface> drawn = Draw();
      ::BitBlt(shot.Dc(), left, top, w, height, drawn->Dc(), 0, 0, SRCCOPY);
      const CCEditCaret& caret = m_editor->GetCaret();
      const int lineHeight = m_editor->GetLineHeight();
      const int y = top + caret.nPosY;
      const RECT bar = {left + caret.nPosX - 1, y + 2, left + caret.nPosX + 1, y + lineHeight + 4};
      ::FillRect(shot.Dc(), &bar, CBrush(RGB(220, 0, 0)));
      left += w + gap;
    };
    {
      CCEditor& editor = Make(0, leftToRight, CRect(0, 0, width, height));
      TypeInEitherInput(editor, "ldg hlhk");
      const std::string document = documents.Saved(editor);
      const CCEditText& model = editor.GetModel();
      take(width);
      // The blank, as read the fourth character.
      for (int at = 0; at < model.GetTextLength() - 1; ++at)
        if (model.ReadingPlaceOf(at) == 3) editor.SetSel(at, at + 1);
      ASSERT_EQ(3, model.GetSelFrom());
      take(width);
      PressKey(editor, VK_DELETE, VK_SHIFT);
      EXPECT_TRUE(model.CaretInsideLamAlef());
      take(width);
      PressKey(editor, VK_INSERT, VK_SHIFT);
      EXPECT_EQ(HexOf(document), HexOf(documents.Saved(editor)));
      take(width);
    }
    {
      CCEditor& editor = Make(0, leftToRight, CRect(0, 0, narrow, height));
      TypeInEitherInput(editor, leftToRight ? "`see the ~ksoi hc fh rdlj gf ksoi hc fh~ `1402 and 3.75"
                                            : "ksoi `the setup wizard copies all files~ 1402 hdk 3.75 fh");
      const CCEditText& model = editor.GetModel();
      ASSERT_GE(model.GetLineCount(), 4);
      const std::string document = documents.Saved(editor);
      // Left to right the caret behind the Persian phrase as read, where
      // " 1402" begins.
      // Right to left the caret goes to the right of the "f" of "files", and
      // each press passes one more of the word's letters on the screen.
      const size_t start = leftToRight ? document.find(" 1402") : document.find("files");
      ASSERT_NE(std::string::npos, start);
      for (int at = 0; at < model.GetTextLength() - 1; ++at)
        if (model.ReadingPlaceOf(at) == (int)start) editor.SetSel(at, at);
      const int backKey = leftToRight ? VK_LEFT : VK_RIGHT;
      int previousLine = editor.GetCaret().nLineNo, previousSize = 0;
      for (int press = 1; press <= 4; ++press) {
        SetKey(VK_SHIFT, true);
        PressKey(editor, backKey);
        SetKey(VK_SHIFT, false);
        // The caret no more than a line away, the selection larger; right
        // to left, inside the Latin phrase, one letter more each press.
        const int size = model.GetSelTo() - model.GetSelFrom();
        EXPECT_LE(std::abs(editor.GetCaret().nLineNo - previousLine), 1) << "press " << press;
        EXPECT_GT(size, previousSize) << "press " << press;
        if (!leftToRight) {
          EXPECT_EQ(press, size) << "press " << press;
        }
        previousLine = editor.GetCaret().nLineNo;
        previousSize = size;
      }
      take(narrow);
      // A key typed over them replaces those letters alone.
      const size_t from = (size_t)model.GetSelFrom(), count = (size_t)(model.GetSelTo() - model.GetSelFrom());
      TypeKeys(editor, "5");
      std::string expected = document;
      expected.replace(from, count, "5");
      EXPECT_EQ(HexOf(expected), HexOf(documents.Saved(editor)));
      take(narrow);
    }
  }
  EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\editor-lam-alef-and-wrapped-arrows.bmp"));
}

// Right to left, a paragraph whose Latin phrase begins its second line at
// 900 pixels: a click right of "1402" (the line's right end) and one
// Shift+Right pass no letter but the blank the first line ends with, and
// select no more; in a window some 8 letters wide, Shift+Right from behind
// "1402" goes up the lines and selects the blank the line above ends with,
// no press selects any of "in 1402", and the third selects the "m" it
// passed. Ctrl with the
// arrow toward the lines' ends walks the text to its end, line by line,
// and the other arrow back to its start.
TEST_F(EditorTest, ScreenshotOfShiftPressesBesideAWrappedPhraseAndWordsWalkedAcrossLines) {
  const char* const keys =
      "fvhd kwf fvkhli v,d vhdhki o,n hdk ;hv vh f;kdn , wfv ;kdn jh `the setup wizard copies all files to "
      "C:\\Program Files in 1402~ , ms hc Hk mdhl mhdhk vh o,hidn ndn , fvkhli Hlhni hsj";
  const int wide = 900, narrow = 76, height = 150, gap = 6;
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  CSurface shot(wide + gap + narrow, height, RGB(128, 128, 128));
  int left = 0;
  auto take = [&](int w) {
    DrawWithCaret(shot, left, w, height);
    left += w + gap;
  };
  {
    CCEditor& editor = Make(0, 0, CRect(0, 0, wide, height));
    TypeInEitherInput(editor, keys);
    const CCEditText& model = editor.GetModel();
    ASSERT_GE(model.GetLineCount(), 2);
    // The second line starts with the phrase's "the".
    const std::vector<int> second = model.ShownLine(1);
    ASSERT_FALSE(second.empty());
    const int y = editor.GetLineHeight() + editor.GetLineHeight() / 2;
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(wide - 2, y));
    editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(wide - 2, y));
    ASSERT_EQ(1, editor.GetCaret().nLineNo);
    PressKey(editor, VK_RIGHT, VK_SHIFT);
    EXPECT_EQ(0, editor.GetCaret().nLineNo);
    EXPECT_LE(model.GetSelTo() - model.GetSelFrom(), 1) << model.GetSelFrom() << ".." << model.GetSelTo();
    take(wide);
  }
  {
    CCEditor& editor = Make(0, 0, CRect(0, 0, narrow, height));
    TypeInEitherInput(editor, keys);
    const CCEditText& model = editor.GetModel();
    // The text as read, to find "1402" in.
    const std::string read = TextAsRead(model);
    const size_t behind = read.find("1402") + 4;
    ASSERT_NE(std::string::npos, read.find("1402"));
    // A click on a letter behind it: each line brought to the top row and
    // clicked along its letters until the caret stands there.
    const int row = editor.GetLineHeight() / 2;
    for (int line = 0; line < model.GetLineCount() && model.CaretReadingPlace() != (int)behind; ++line) {
      editor.SetFirstVisibleLine(line);
      for (int x = 0; x < narrow && model.CaretReadingPlace() != (int)behind; ++x) {
        if (model.LetterAtX(line, x) < 0) continue;
        editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, row));
        editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, row));
      }
    }
    ASSERT_EQ((int)behind, model.CaretReadingPlace());
    // The presses go up the lines, away from "in 1402": none of it is
    // selected; the first passes the blank the line above ends with alone.
    const int phraseEnd = (int)read.find("in 1402");
    for (int press = 1; press <= 3; ++press) {
      PressKey(editor, VK_RIGHT, VK_SHIFT);
      EXPECT_TRUE(model.HasSelection()) << "press " << press;
      EXPECT_LE(model.GetSelTo(), phraseEnd) << "press " << press << ": " << model.GetSelFrom() << ".."
                                             << model.GetSelTo();
      if (press == 1) {
        EXPECT_EQ(" ", read.substr((size_t)model.GetSelFrom(), 1));
        EXPECT_EQ(1, model.GetSelTo() - model.GetSelFrom());
      }
    }
    // The third press has passed the "m" the wrap left at the start of the
    // line above: it is selected with all between it and the anchor as
    // read, though no edge of the caret's ends such a stretch.
    const int m = (int)read.find("Program") + 6;
    EXPECT_TRUE(model.GetSelFrom() <= m && m < model.GetSelTo()) << model.GetSelFrom() << ".." << model.GetSelTo();
    // Show the lines round the caret.
    editor.SetFirstVisibleLine(std::max(0, editor.GetCaret().nLineNo - 3));
    take(narrow);
    // Ctrl+Left (toward the lines' ends right to left) to the text's end,
    // Ctrl+Right back to its start, never stuck on the way.
    for (int key : {VK_LEFT, VK_RIGHT}) {
      int presses = 0;
      auto where = [&] {
        const CCEditCaret& caret = editor.GetCaret();
        return std::make_tuple(caret.nBufPtr, caret.nLineNo, caret.nPosX);
      };
      for (auto before = std::make_tuple(-1, -1, -1); before != where() && presses < 200; ++presses) {
        before = where();
        PressKey(editor, key, VK_CONTROL);
      }
      EXPECT_EQ(key == VK_LEFT ? model.GetTextLength() - 1 : 0, model.CaretReadingPlace())
          << (key == VK_LEFT ? "Ctrl+Left" : "Ctrl+Right") << " after " << presses << " presses";
    }
  }
  EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\editor-shift-beside-a-wrapped-phrase.bmp"));
}

}  // namespace

namespace {

// Right to left, some 8 letters wide: "files" pressed, dragged to the left
// of "all" on its line and let go goes in there, where a click at that
// point and a key would go. Left to right, 13 letters wide, with words the
// wrap cuts and a blank it sends on to a line of its own: End on each line
// that ends in a letter puts the caret behind it, at the line's far end,
// where a key goes behind the letter.
TEST_F(EditorTest, ScreenshotOfAWordDroppedLeftOfAnotherAndEndOnWrappedLines) {
  const int narrow = 76, thirteen = 123, height = 230, gap = 6;
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  CSurface shot(narrow + gap + thirteen, height, RGB(128, 128, 128));
  int left = 0;
  auto take = [&](int w) {
    DrawWithCaret(shot, left, w, height);
    left += w + gap;
  };
  {
    const char* const keys =
        "fvhd kwf fvkhli v,d vhdhki o,n hdk ;hv vh f;kdn , wfv ;kdn jh `the setup wizard copies all files to "
        "C:\\Program Files in 1402~ , ms hc Hk mdhl mhdhk vh o,hidn ndn , fvkhli Hlhni hsj";
    CCEditor& editor = Make(0, 0, CRect(0, 0, narrow, height));
    TypeInEitherInput(editor, keys);
    const CCEditText& model = editor.GetModel();
    const std::string before = documents.Saved(editor);
    const std::string text = TextAsRead(model);
    const size_t all = text.find("all "), files = text.find("files");
    ASSERT_NE(std::string::npos, all);
    const int rowHeight = editor.GetLineHeight();
    // The point left of "all": where a click puts the caret in front of
    // it, on the line that shows "files" where one does.
    int filesLine = -1;
    for (int line = 0; line < model.GetLineCount(); ++line)
      for (int at : model.ShownLine(line))
        if (model.ReadingPlaceOf(at) == (int)files) filesLine = line;
    ASSERT_GE(filesLine, 0);
    // The rows round that line.
    const int first = std::max(0, filesLine - 4);
    editor.SetFirstVisibleLine(first);
    auto rowOf = [&](int line) { return (line - first) * rowHeight + rowHeight / 2; };
    CPoint point(-1, -1);
    for (int line = first; line < model.GetLineCount() && rowOf(line) < height - rowHeight; ++line)
      for (int x = 0; x < narrow; ++x) {
        const int y = rowOf(line);
        editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        if (model.CaretReadingPlace() == (int)all && (point.x < 0 || line == filesLine)) point = CPoint(x, y);
      }
    ASSERT_GE(point.x, 0) << "no click puts the caret in front of \"all\"";
    // "files" selected as a double click selects it, pressed in the middle
    // of a letter and held, moved there and let go.
    int start = INT_MAX, end = -1;
    for (int at = 0; at < model.GetTextLength() - 1; ++at) {
      const int place = model.ReadingPlaceOf(at);
      if (place >= (int)files && place < (int)files + 5) {
        start = std::min(start, at);
        end = std::max(end, at + 1);
      }
    }
    editor.SetSel(start, end);
    ASSERT_EQ((int)files, model.GetSelFrom());
    // SetSel scrolls with the caret: the view as it was for the point.
    editor.SetFirstVisibleLine(first);
    CPoint press(-1, -1);
    for (int line = first; line < model.GetLineCount() && rowOf(line) < height - rowHeight && press.x < 0; ++line)
      for (int x = 0; x < narrow && press.x < 0; ++x)
        if (model.SelectedLetterAt(line, x)) press = CPoint(x + 2, rowOf(line));
    ASSERT_GE(press.x, 0);
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(PumpUntil([&] { return editor.IsDragging() != 0; }));
    editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    std::string expected = before;
    const size_t inBefore = before.find("all "), filesBefore = before.find("files");
    expected.erase(filesBefore, 5);
    expected.insert(inBefore, "files");
    EXPECT_EQ(expected, documents.Saved(editor));
    EXPECT_FALSE(model.HasSelection());
    editor.SetFirstVisibleLine(std::max(0, editor.GetCaret().nLineNo - 3));
    take(narrow);
  }
  {
    const char* const keys =
        "`the setup wizard copies supercalifragilistic files to C:/Program/Files/Setup/Folder in 1402 now";
    CCEditor& editor = Make(0, 1, CRect(0, 0, thirteen, height));
    TypeInEitherInput(editor, keys);
    const CCEditText& model = editor.GetModel();
    const std::string text = TextAsRead(model);
    int lettersEnded = 0, copiesLine = -1;
    for (int line = 0; line + 1 < model.GetLineCount(); ++line) {
      const std::vector<int> shown = model.ShownLine(line);
      if (model.StartsHardLine(line + 1) || shown.empty()) continue;
      const char last = model.GetText()[shown.back()];
      const int lastPlace = model.ReadingPlaceOf(shown.back());
      editor.SetFirstVisibleLine(line);
      // A click at the line's start, then End.
      editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, editor.GetLineHeight() / 2));
      editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, editor.GetLineHeight() / 2));
      ASSERT_EQ(line, editor.GetCaret().nLineNo);
      PressKey(editor, VK_END);
      EXPECT_EQ(line, editor.GetCaret().nLineNo) << "End on line " << line;
      if (last == ' ') {
        // In front of the blank, where the next line's word begins.
        EXPECT_EQ(lastPlace, model.CaretReadingPlace()) << "End on line " << line;
        continue;
      }
      ++lettersEnded;
      EXPECT_EQ(lastPlace + 1, model.CaretReadingPlace()) << "End on line " << line;
      // Shift+Home back and Shift+End select the line's letters, the last
      // one too.
      PressKey(editor, VK_HOME);
      PressKey(editor, VK_END, VK_SHIFT);
      EXPECT_EQ(lastPlace + 1, model.GetSelTo()) << "Shift+End on line " << line;
      PressKey(editor, VK_END);
      // Left from the next line's start stops behind the letter first.
      editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, editor.GetLineHeight() + editor.GetLineHeight() / 2));
      editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, editor.GetLineHeight() + editor.GetLineHeight() / 2));
      ASSERT_EQ(line + 1, editor.GetCaret().nLineNo);
      PressKey(editor, VK_LEFT);
      EXPECT_EQ(line, editor.GetCaret().nLineNo) << "Left from the start of line " << line + 1;
      EXPECT_EQ(lastPlace + 1, model.CaretReadingPlace()) << "Left from the start of line " << line + 1;
      PressKey(editor, VK_LEFT);
      EXPECT_EQ(lastPlace, model.CaretReadingPlace()) << "a second Left from the start of line " << line + 1;
      // A key typed after End goes behind the letter, and Backspace takes
      // it back.
      PressKey(editor, VK_END);
      const std::string saved = documents.Saved(editor);
      TypeInEitherInput(editor, "`Q");
      std::string expected = saved;
      expected.insert((size_t)lastPlace + 1, "Q");
      EXPECT_EQ(expected, documents.Saved(editor)) << "End and a key on line " << line;
      TypeInEitherInput(editor, "\b");
      EXPECT_EQ(saved, documents.Saved(editor));
      const std::string lineText = text.substr((size_t)model.ReadingStart(line), (size_t)(lastPlace + 1 - model.ReadingStart(line)));
      if (lineText.find("copies") != std::string::npos) copiesLine = line;
    }
    EXPECT_GE(lettersEnded, 3);
    ASSERT_GE(copiesLine, 0) << "no line ends in \"copies\"";
    editor.SetFirstVisibleLine(std::max(0, copiesLine - 1));
    const int y = (copiesLine - editor.GetFirstVisibleLine()) * editor.GetLineHeight() + editor.GetLineHeight() / 2;
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, y));
    editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, y));
    PressKey(editor, VK_END);
    ASSERT_EQ(copiesLine, editor.GetCaret().nLineNo);
    take(thirteen);
  }
  EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\editor-drop-left-of-a-word-and-end-on-wrapped-lines.bmp"));
}

// End on the wrapped line "start: <a Persian word>" left to right, 121
// pixels wide, and Q: Q goes behind the Persian word as read, drawn beside
// the caret at the line's right end. End and Shift+Home on the second line
// of the right-to-left paragraph 900 pixels wide, which starts with a Latin
// phrase: the whole line is selected, the phrase too, and Delete takes it.
TEST_F(EditorTest, ScreenshotOfAKeyAfterEndAndALineSelectedFromItsEndToItsStart) {
  const int narrow = 121, wide = 900, height = 150, gap = 6;
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  CSurface shot(narrow + gap + wide, height, RGB(128, 128, 128));
  auto clickOn = [&](CCEditor& editor, int line) {
    editor.SetFirstVisibleLine(std::max(0, line - 2));
    const int y = (line - editor.GetFirstVisibleLine()) * editor.GetLineHeight() + editor.GetLineHeight() / 2;
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    ASSERT_EQ(line, editor.GetCaret().nLineNo);
  };
  {
    CCEditor& editor = Make(0, 1, CRect(0, 0, narrow, height));
    TypeInEitherInput(editor,
                      "`Please read these notes before you start: ~fvkhli kwf ili mv,kni ih vh ;md ld ;kn` and then "
                      "press the Finish button to close the window when it is done");
    const CCEditText& model = editor.GetModel();
    const std::string text = TextAsRead(model);
    const int start = (int)text.find("start:");
    ASSERT_GE(start, 0);
    const int line = LineOfPlace(model, start);
    const int end = LastPlaceOfLine(model, line);
    // The line ends in the Persian phrase, whose first word reads last.
    ASSERT_GE((BYTE)text[(size_t)end - 1], 0x80) << "the line of \"start:\" ends in a Latin letter";
    clickOn(editor, line);
    PressKey(editor, VK_END);
    EXPECT_EQ(end, model.CaretReadingPlace());
    const int caretX = editor.GetCaret().nPosX;
    const std::string saved = documents.Saved(editor);
    ASSERT_EQ(text.size(), saved.size()) << "a letter of two characters";
    TypeInEitherInput(editor, "`Q");
    std::string expected = saved;
    expected.insert((size_t)end, "Q");
    EXPECT_EQ(expected, documents.Saved(editor));
    // Drawn beside where the caret was, at the line's right end.
    ASSERT_EQ(line, editor.GetCaret().nLineNo);
    const int letter = model.LetterAtX(line, caretX + 1);
    ASSERT_GE(letter, 0);
    EXPECT_EQ('Q', model.GetText()[model.ShownLine(line)[(size_t)letter]]);
    editor.SetFirstVisibleLine(std::max(0, line - 2));
    DrawWithCaret(shot, 0, narrow, height);
  }
  {
    CCEditor& editor = Make(0, 0, CRect(0, 0, wide, height));
    TypeInEitherInput(editor,
                      "fvhd kwf fvkhli v,d vhdhki o,n hdk ;hv vh f;kdn , wfv ;kdn jh `the setup wizard copies all files "
                      "to C:\\Program Files in 1402~ , ms hc Hk mdhl mhdhk vh o,hidn ndn , fvkhli Hlhni hsj");
    const CCEditText& model = editor.GetModel();
    const std::string text = TextAsRead(model);
    const int phrase = (int)text.find("the setup wizard");
    ASSERT_GE(phrase, 0);
    const int line = LineOfPlace(model, (int)text.find("1402"));
    ASSERT_EQ(line, LineOfPlace(model, phrase)) << "the phrase is cut";
    ASSERT_LT(0, line) << "the phrase is on the first line";
    const int from = model.ReadingStart(line), to = LastPlaceOfLine(model, line);
    clickOn(editor, line);
    PressKey(editor, VK_END);
    PressKey(editor, VK_HOME, VK_SHIFT);
    EXPECT_EQ(from, model.GetSelFrom());
    EXPECT_EQ(to, model.GetSelTo());
    EXPECT_EQ(text.substr((size_t)from, (size_t)(to - from)), model.SelectedAsRead());
    editor.SetFirstVisibleLine(0);
    DrawWithCaret(shot, narrow + gap, wide, height);
    const std::string saved = documents.Saved(editor);
    ASSERT_EQ(text.size(), saved.size()) << "a letter of two characters";
    PressKey(editor, VK_DELETE);
    std::string expected = saved;
    expected.erase((size_t)from, (size_t)(to - from));
    EXPECT_EQ(expected, documents.Saved(editor));
  }
  EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\editor-key-after-end-and-a-line-selected-from-its-end.bmp"));
}


// A new size of the window moves no caret. Home or End on a line that
// starts or ends with a run against the layout, 121 pixels wide ("to close
// <a Persian word>" left to right, End; "Press Finish" right to left,
// Home; "The files are" right to left, End), then the window three lines
// lower: the caret stays beside the same letters; two letters narrower and
// back: drawn where it was; narrower again and a key: the key goes where
// Home or End put the caret. Saved for a person to look at, a row a case:
// after Home or End, narrower, and the key.
TEST_F(EditorTest, ANewSizeOfTheWindowKeepsTheCaretWhereHomeOrEndPutIt) {
  const int width = 121, height = 150, twoLetters = 14, gap = 6, rows = 3;
  // The window three lines lower, whole (lines of the product's font are
  // less than 40 pixels high).
  const int panel = height + 3 * 40;
  SavedDocuments documents;
  ASSERT_TRUE(documents.folder.Created());
  CSurface shot(3 * width + 2 * gap, rows * (panel + gap), RGB(128, 128, 128));
  int row = 0;
  const char* const keys = "`Press Finish to close ~fvkhli` now\n\nThe files are in the folder named ~m,ai` today";
  struct Case {
    int leftToRight;
    bool end;
    const char* word;  // on the line
  };
  const Case cases[] = {{1, true, "close"}, {0, false, "Press"}, {0, true, "files"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.leftToRight ? "left to right, " : "right to left, ") + (test.end ? "End" : "Home") +
                 " on the line of \"" + test.word + "\"");
    CCEditor& editor = Make(0, test.leftToRight, CRect(0, 0, width, height));
    TypeInEitherInput(editor, keys);
    const CCEditText& model = editor.GetModel();
    const std::string text = TextAsRead(model);
    ASSERT_NE(std::string::npos, text.find(test.word));
    const int line = LineOfPlace(model, (int)text.find(test.word));
    const int place = test.end ? LastPlaceOfLine(model, line) : model.ReadingStart(line);
    // The letter read last (End) or first (Home) on the line reads against
    // the layout.
    const BYTE edgeLetter = (BYTE)text[(size_t)(test.end ? place - 1 : place)];
    ASSERT_EQ(test.leftToRight != 0, edgeLetter >= 0x80) << "the line's edge is no run against the layout";
    editor.SetFirstVisibleLine(std::max(0, line - 1));
    const int y = (line - editor.GetFirstVisibleLine()) * editor.GetLineHeight() + editor.GetLineHeight() / 2;
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width / 2, y));
    editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(width / 2, y));
    ASSERT_EQ(line, editor.GetCaret().nLineNo);
    PressKey(editor, test.end ? VK_END : VK_HOME);
    const CCEditCaret was = editor.GetCaret();
    ASSERT_EQ(line, was.nLineNo);
    const int top = row++ * (panel + gap);
    DrawWithCaret(shot, 0, width, height, top);
    const int lower = height + 3 * editor.GetLineHeight();
    editor.MoveWindow(0, 0, width, lower);
    EXPECT_EQ(line, editor.GetCaret().nLineNo) << "the window lower";
    EXPECT_EQ(was.nPosX, editor.GetCaret().nPosX) << "the window lower";
    editor.MoveWindow(0, 0, width - twoLetters, lower);
    editor.MoveWindow(0, 0, width, lower);
    EXPECT_EQ(line, editor.GetCaret().nLineNo) << "the window narrower and back";
    EXPECT_EQ(was.nPosX, editor.GetCaret().nPosX) << "the window narrower and back";
    editor.MoveWindow(0, 0, width - twoLetters, lower);
    DrawWithCaret(shot, width + gap, width - twoLetters, lower, top);
    const std::string saved = documents.Saved(editor);
    ASSERT_EQ(text.size(), saved.size()) << "a letter of two characters";
    TypeInEitherInput(editor, "`Q");
    std::string expected = saved;
    expected.insert((size_t)place, "Q");
    EXPECT_EQ(expected, documents.Saved(editor)) << "the window narrower and a key";
    DrawWithCaret(shot, 2 * (width + gap), width - twoLetters, lower, top);
  }
  EXPECT_TRUE(shot.SaveBmp(ShotsFolder() + "\\editor-home-and-end-kept-over-a-new-size.bmp"));
}

}  // namespace

namespace {

// A drag whose mouse another window takes (a menu, a message box) ends
// there: nothing moves, the selection stays, and the next press held on a
// selected letter drags it again, to where it is let go.
TEST_F(EditorTest, ADragWhoseMouseAnotherWindowTakesEndsAndTheNextPressDragsAgain) {
  CCEditor& editor = Make(0, 1, CRect(0, 0, 300, 100));
  TypeInEitherInput(editor, "`one two three");
  const CCEditText& model = editor.GetModel();
  editor.SetSel(4, 7);
  ASSERT_EQ("two", std::string(model.GetText() + model.GetSelStart(), 3));
  const int y = editor.GetLineHeight() / 2;
  int x = 0;
  while (x < 300 && !model.SelectedLetterAt(0, x)) ++x;
  ASSERT_LT(x, 300);
  x += 2;
  editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ASSERT_TRUE(PumpUntil([&] { return editor.IsDragging() != 0; }));
  ASSERT_EQ(editor.GetSafeHwnd(), ::GetCapture());
  m_host.SetCapture();
  EXPECT_EQ(0, editor.IsDragging());
  ::ReleaseCapture();
  EXPECT_EQ("one two three", Text());
  EXPECT_EQ(4, model.GetSelStart());
  EXPECT_EQ(7, model.GetSelEnd());
  // A move without the button selects nothing.
  editor.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, y));
  EXPECT_EQ(4, model.GetSelStart());
  EXPECT_EQ(7, model.GetSelEnd());
  editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ASSERT_TRUE(PumpUntil([&] { return editor.IsDragging() != 0; }));
  editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, y));
  editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, y));
  EXPECT_EQ("twoone  three", Text());
  EXPECT_EQ(0, editor.IsDragging());
}

// A press on the selection holds the mouse as any press does, so its
// release is seen wherever it comes, and only that press, still held,
// becomes a drag: let go over another window, or with the mouse taken by
// another window before half a second, it drags nothing later, and a press
// and a drag elsewhere after it select as they would have.
TEST_F(EditorTest, APressOnTheSelectionLetGoElsewhereOrTakenAwayNeverDragsLater) {
  CCEditor& editor = Make(0, 1, CRect(0, 0, 300, 100));
  TypeInEitherInput(editor, "`one two three four");
  const CCEditText& model = editor.GetModel();
  const int y = editor.GetLineHeight() / 2;
  // The text x of the left edge of the letter kept at offset.
  auto leftOf = [&](int offset) {
    int x = 0;
    while (x < 300 && (model.LetterAtX(0, x) < 0 || model.ShownLine(0)[(size_t)model.LetterAtX(0, x)] != offset)) ++x;
    return x;
  };
  const int four = leftOf(14), behindFour = leftOf(17) + 9;
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "the mouse taken by another window" : "let go over another window");
    editor.SetSel(4, 7);
    ASSERT_EQ("two", std::string(model.GetText() + model.GetSelStart(), 3));
    const int two = leftOf(5) + 2;
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(two, y));
    EXPECT_EQ(editor.GetSafeHwnd(), ::GetCapture()) << "the press holds the mouse";
    if (taken) {
      m_host.SetCapture();
      ::ReleaseCapture();
    } else {
      // Held by the editor, the release over the host comes to it, at a
      // point outside it.
      editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(two, 150));
    }
    EXPECT_NE(editor.GetSafeHwnd(), ::GetCapture());
    // What the press's timer would send had it been left running: nothing.
    editor.SendMessage(WM_TIMER, CCEditor::DRAG_TIMER, 0);
    EXPECT_EQ(0, editor.IsDragging());
    EXPECT_NE(editor.GetSafeHwnd(), ::GetCapture());
    // A press off the selection and a drag over "four" select it; the
    // timer, arriving while that press is held, drags nothing.
    editor.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(four + 1, y));
    editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(behindFour, y));
    editor.SendMessage(WM_TIMER, CCEditor::DRAG_TIMER, 0);
    EXPECT_EQ(0, editor.IsDragging());
    editor.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(behindFour, y));
    editor.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(behindFour, y));
    EXPECT_EQ("one two three four", Text());
    EXPECT_EQ(14, model.GetSelStart());
    EXPECT_EQ(18, model.GetSelEnd());
    EXPECT_EQ(0, editor.IsDragging());
  }
  // A timer message with no press under way does nothing either.
  editor.SendMessage(WM_TIMER, CCEditor::DRAG_TIMER, 0);
  EXPECT_EQ(0, editor.IsDragging());
  EXPECT_EQ(14, model.GetSelStart());
  EXPECT_EQ(18, model.GetSelEnd());
}

}  // namespace
