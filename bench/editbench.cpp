// The editor window beside Wine's rich edit control (RichEdit20W) on ten
// megabytes of mixed Persian and English text in 600-byte paragraphs, right
// to left with wrap, in windows of 760 by 560 pixels. Each key is timed from
// its message until UpdateWindow has painted: 2,000 keys in the middle of the
// text (Enter every 80), 200 Page Downs, and, in the editor only, 200 letters
// and Backspaces in turn at a block boundary, each of which moves the whole
// text through a scratch file. One write and read-back of the text in a
// file is the yardstick of those. Then a megabyte in one unwrapped line,
// in both layouts (RunLongLines). Run through bench/editbench.sh.
#include <windows.h>
#include <richedit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/controls/ccscrbar.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/cceditor.h"
#include "lib/editor/cctabedw.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabscr.h"
#include "lib/editor/cctmpfil.h"
#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"
#include "setup/setupfont.h"
#include "tests/support/persiancorpus.h"
#include "tests/support/winepath.h"

// The setup's font manager finds its data files through the command line.
CSetupArgs g_SetupArgs;

namespace {

const int kWidth = 760, kHeight = 560;
const size_t kTextBytes = 10u << 20;
const size_t kParagraphBytes = 600;
const int kMiddleKeys = 2000, kEnterEvery = 80, kPageDowns = 200, kBoundaryKeys = 200;
// Windows-1256 to the library's code, as a paste converts.
const int kArabicToLibrary = 1;

const char* const kEnglish[] = {
    "The setup copies the notes and the research tools to the folders you chose.",
    "Version 2.5 of 10 MB keeps its index beside the documents.",
    "Press Next to go on, or Back to change a choice.",
};

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Where a long run is, on the error output.
void Progress(const char* what) {
  static const Clock::time_point start = Clock::now();
  fprintf(stderr, "%8.1f s  %s\n", Ms(Clock::now() - start) / 1000, what);
  fflush(stderr);
}

double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The time of each key's message alone, without its paint.
std::vector<double> g_messageTimes;

// One key: the message, then the paint it asked for.
template <typename Send>
double TimeKey(HWND window, Send send) {
  const Clock::time_point start = Clock::now();
  send();
  g_messageTimes.push_back(Ms(Clock::now() - start));
  ::UpdateWindow(window);
  return Ms(Clock::now() - start);
}

// Dispatches what is queued, so that no paint of the set-up is timed.
void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

struct Corpus {
  std::string library;  // the library's code, CR LF between paragraphs
  std::wstring unicode;   // the same paragraphs for the rich edit
};

// Paragraphs of Persian lines of the corpus and English sentences in turn,
// each ending once it holds 600 bytes, up to ten megabytes.
Corpus MakeCorpus() {
  std::vector<std::string> persian;
  std::vector<std::wstring> persianUnicode;
  for (size_t i = 0; i < g_nPersianCorpus; ++i) {
    std::vector<char> converted(std::strlen(g_aPersianCorpus[i].windows1256) * 4 + 16);
    if (g_Convert.Convert(g_aPersianCorpus[i].windows1256, converted.data(), (int)converted.size(),
                          kArabicToLibrary, 0, 0, 0) < 0)
      continue;
    std::wstring unicode;
    for (const char16_t* u = g_aPersianCorpus[i].unicode; *u; ++u) unicode += (wchar_t)*u;
    persian.push_back(converted.data());
    persianUnicode.push_back(unicode);
  }
  Corpus corpus;
  corpus.library.reserve(kTextBytes + 1024);
  size_t next = 0, english = 0;
  while (corpus.library.size() < kTextBytes) {
    size_t paragraph = 0;
    while (paragraph < kParagraphBytes) {
      const std::string& line = persian[next % persian.size()];
      corpus.library += line + " ";
      corpus.unicode += persianUnicode[next % persian.size()] + L" ";
      paragraph += line.size() + 1;
      ++next;
      if (next % 3 == 0) {
        const char* sentence = kEnglish[english++ % 3];
        corpus.library += std::string(sentence) + " ";
        for (const char* c = sentence; *c; ++c) corpus.unicode += (wchar_t)(unsigned char)*c;
        corpus.unicode += L" ";
        paragraph += std::strlen(sentence) + 1;
      }
    }
    corpus.library += "\r\n";
    corpus.unicode += L"\r\n";
  }
  // 100 bytes short of a block boundary, with the NUL.
  const size_t length = (corpus.library.size() / CCEditText::BLOCK_SIZE) * CCEditText::BLOCK_SIZE - 101;
  corpus.library.resize(length);
  if (corpus.library.back() == '\r') corpus.library.back() = ' ';
  return corpus;
}

HWND MakeHost(const char* title, int x) {
  return ::CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE, x, 0, kWidth + 40, kHeight + 40, nullptr,
                           nullptr, nullptr, nullptr);
}

struct Figures {
  std::vector<double> middle, pages, boundary;
  double load = 0;
  double middleMessage = 0;  // the median of the keys' messages alone
  int lineHeight = 0;
  // The whole text from its start selected by Shift+Ctrl+End, and deleted.
  double selectToEnd = 0, deleteSelection = 0;
  int selected = 0;
};

// Holds a key down for the window's key state, as a user holds it.
void HoldKey(int key, bool down) {
  BYTE state[256];
  if (!::GetKeyboardState(state)) return;
  state[key] = down ? 0x80 : 0;
  ::SetKeyboardState(state);
}

Figures RunEditor(const Corpus& corpus, CCFontManager* fonts) {
  Figures figures;
  CWnd host;
  host.Attach(MakeHost("editor", 0));
  CCScrollBar vertical(0, 100, 10), horizontal(0, 100, 10);
  static_cast<CCSuperScrollBar&>(vertical).Create(SBS_VERT, RECT{kWidth, 0, kWidth + 16, kHeight}, &host, 1);
  static_cast<CCSuperScrollBar&>(horizontal).Create(0, RECT{0, kHeight, kWidth, kHeight + 16}, &host, 2);
  CCEditor editor(&vertical, &horizontal, 0, 0, nullptr);
  (void)fonts;
  editor.Create(CRect(0, 0, kWidth, kHeight), &host, 3);
  Pump();
  Clock::time_point start = Clock::now();
  editor.InsertText(corpus.library.c_str(), 0);
  editor.UpdateWindow();
  figures.load = Ms(Clock::now() - start);
  figures.lineHeight = editor.GetLineHeight();
  Progress("editor: text taken");
  if (editor.GetTextLength() != (int)corpus.library.size() + 1) {
    fprintf(stderr, "editbench: the editor took %d of %zu bytes\n", editor.GetTextLength() - 1,
            corpus.library.size());
    return figures;
  }
  HWND window = editor.GetSafeHwnd();
  editor.SetFocus();
  int middle = (int)corpus.library.size() / 2;
  while (corpus.library[(size_t)middle] == '\n') ++middle;
  editor.SetSel(middle, middle);
  Pump();
  g_messageTimes.clear();
  for (int i = 1; i <= kMiddleKeys; ++i) {
    const WPARAM key = i % kEnterEvery == 0 ? 13 : 'f';
    figures.middle.push_back(TimeKey(window, [&] { editor.SendMessage(WM_CHAR, key, 1); }));
    if (i % 500 == 0) Progress("editor: keys in the middle");
  }
  figures.middleMessage = Median(g_messageTimes);
  for (int i = 0; i < kPageDowns; ++i)
    figures.pages.push_back(TimeKey(window, [&] { editor.SendMessage(WM_KEYDOWN, VK_NEXT, 1); }));
  Progress("editor: page downs");
  // Filled up to its block, so that the next letter moves the text into a
  // larger one; the keys after it stay in the room that block keeps to grow
  // into (a sixteenth of the text), as typing does between two moves.
  editor.SetSel(middle, middle);
  const int room = editor.GetCapacity() - editor.GetTextLength();
  editor.InsertText(std::string((size_t)room, 'x').c_str(), 0);
  Pump();
  for (int i = 0; i < kBoundaryKeys; ++i) {
    const WPARAM key = i % 2 == 0 ? 'f' : 8;
    figures.boundary.push_back(TimeKey(window, [&] { editor.SendMessage(WM_CHAR, key, 1); }));
    if (i % 50 == 49) Progress("editor: keys at the boundary");
  }
  // Ctrl+Home, then Shift+Ctrl+End selects the whole text, and Delete.
  HoldKey(VK_CONTROL, true);
  editor.SendMessage(WM_KEYDOWN, VK_HOME, 1);
  HoldKey(VK_SHIFT, true);
  figures.selectToEnd = TimeKey(window, [&] { editor.SendMessage(WM_KEYDOWN, VK_END, 1); });
  HoldKey(VK_SHIFT, false);
  HoldKey(VK_CONTROL, false);
  figures.selected = editor.GetModel().GetSelTo() - editor.GetModel().GetSelFrom();
  figures.deleteSelection = TimeKey(window, [&] { editor.SendMessage(WM_KEYDOWN, VK_DELETE, 1); });
  Progress("editor: the whole text selected and deleted");
  editor.DestroyWindow();
  host.DestroyWindow();
  return figures;
}

Figures RunRichEdit(const Corpus& corpus, int lineHeight) {
  Figures figures;
  HWND host = MakeHost("rich edit", kWidth + 60);
  HWND rich = ::CreateWindowExW(0, L"RichEdit20W", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, kWidth,
                                kHeight, host, nullptr, nullptr, nullptr);
  if (!rich) {
    fprintf(stderr, "editbench: no rich edit control\n");
    return figures;
  }
  ::SendMessageW(rich, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  CHARFORMAT2W format = {};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_SIZE;
  wcscpy(format.szFaceName, L"Noto Naskh Arabic");
  // A Naskh face's line is about 1.5 times its size.
  format.yHeight = LONG(lineHeight * 1440 / 96 * 2 / 3);
  ::SendMessageW(rich, EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&format);
  ::SendMessageW(rich, EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&format);
  PARAFORMAT2 paragraph = {};
  paragraph.cbSize = sizeof paragraph;
  paragraph.dwMask = PFM_RTLPARA | PFM_ALIGNMENT;
  paragraph.wEffects = PFE_RTLPARA;
  paragraph.wAlignment = PFA_RIGHT;
  ::SendMessageW(rich, EM_SETPARAFORMAT, 0, (LPARAM)&paragraph);
  Pump();
  Clock::time_point start = Clock::now();
  ::SendMessageW(rich, WM_SETTEXT, 0, (LPARAM)corpus.unicode.c_str());
  ::UpdateWindow(rich);
  figures.load = Ms(Clock::now() - start);
  Progress("rich edit: text taken");
  POINTL first = {}, second = {};
  const LRESULT secondLine = ::SendMessageW(rich, EM_LINEINDEX, 1, 0);
  ::SendMessageW(rich, EM_POSFROMCHAR, (WPARAM)&first, 0);
  ::SendMessageW(rich, EM_POSFROMCHAR, (WPARAM)&second, secondLine);
  figures.lineHeight = int(second.y - first.y);
  ::SetFocus(rich);
  const LRESULT middle = (LRESULT)corpus.unicode.size() / 2;
  ::SendMessageW(rich, EM_SETSEL, middle, middle);
  Pump();
  g_messageTimes.clear();
  for (int i = 1; i <= kMiddleKeys; ++i) {
    const WPARAM key = i % kEnterEvery == 0 ? 13 : 0x0628;
    figures.middle.push_back(TimeKey(rich, [&] { ::SendMessageW(rich, WM_CHAR, key, 1); }));
    if (i % 500 == 0) Progress("rich edit: keys in the middle");
  }
  figures.middleMessage = Median(g_messageTimes);
  for (int i = 0; i < kPageDowns; ++i)
    figures.pages.push_back(TimeKey(rich, [&] { ::SendMessageW(rich, WM_KEYDOWN, VK_NEXT, 1); }));
  ::DestroyWindow(rich);
  ::DestroyWindow(host);
  return figures;
}

struct OpenFigures {
  double convert = 0;  // ConvertFile of the document by its load type alone
  double open = 0;     // a frame item opening it until painted
};

// The text saved as a Windows Arabic document (format 4100), then timed
// twice: the converter alone turning the file into the library's code, and
// a frame item on a page opening the document until its window has painted.
// The two take turns, five runs each, and each keeps its best, so that a
// moment of load on the machine falls on neither alone and a spell of it
// on both.
const int kOpenRuns = 5;

OpenFigures RunOpen(const Corpus& corpus, const char* folder) {
  OpenFigures figures;
  const std::string document = std::string(folder) + "document-4100.txt";
  const int format = CCEditBuffer::FORMAT_WINDOWS_ARABIC;
  if (!CCEditBuffer::WriteEditorText(corpus.library.data(), corpus.library.size(), document.c_str(),
                                     CCEditBuffer::FormatToConvType(format, 0), 0, 0, 0)) {
    fprintf(stderr, "editbench: the document cannot be saved\n");
    return figures;
  }
  Progress("open: document saved in 4100");
  const std::string converted = std::string(folder) + "converted.tmp";

  CWnd host;
  host.Attach(MakeHost("frame item", 0));
  CCItemBank bank;
  CCTabScrollBar vertical(&bank, nullptr, kWidth, 0, kWidth + 15, kHeight - 1, FALSE, 0, 100, 10, 1, nullptr);
  CCTabScrollBar horizontal(&bank, nullptr, 0, kHeight, kWidth - 1, kHeight + 15, TRUE, 0, 100, 10, 2, nullptr);
  vertical.Activate(&host);
  horizontal.Activate(&host);
  CCTabEditWin item(&bank, CRect(0, 0, kWidth - 1, kHeight - 1), nullptr, &vertical, &horizontal, 2, 0, 0, 3,
                    RGB(255, 255, 255), RGB(0, 0, 0));
  item.Activate(&host);
  Pump();
  for (int run = 0; run < kOpenRuns; ++run) {
    Clock::time_point start = Clock::now();
    const bool convertedOk =
        g_Convert.ConvertFile(document.c_str(), converted.c_str(), CCEditBuffer::FormatToConvType(format, 1), 0, 0,
                              0, 0, 0, 1, nullptr) != 0;
    double ms = Ms(Clock::now() - start);
    remove(converted.c_str());
    if (!convertedOk) {
      figures = OpenFigures();
      break;
    }
    if (run == 0 || ms < figures.convert) figures.convert = ms;
    Progress("open: converter alone");

    start = Clock::now();
    const int opened = item.OpenFile(document.c_str(), format, 0);
    if (item.GetWnd()) item.GetWnd()->UpdateWindow();
    ms = Ms(Clock::now() - start);
    if (!opened) {
      figures = OpenFigures();
      break;
    }
    if (run == 0 || ms < figures.open) figures.open = ms;
    Progress("open: frame item painted");
  }
  item.Deactivate();
  vertical.Deactivate();
  horizontal.Deactivate();
  ::DestroyWindow(host.Detach());
  remove(document.c_str());
  return figures;
}

// Writes the text to a file and reads it back, as growth does once.
double FileRoundTrip(const std::string& text, const char* folder) {
  const std::string name = std::string(folder) + "roundtrip.tmp";
  const Clock::time_point start = Clock::now();
  FILE* out = fopen(name.c_str(), "wb");
  if (!out) return 0;
  fwrite(text.data(), 1, text.size(), out);
  fclose(out);
  std::string back(text.size(), '\0');
  FILE* in = fopen(name.c_str(), "rb");
  if (!in) return 0;
  const size_t read = fread(&back[0], 1, back.size(), in);
  fclose(in);
  const double ms = Ms(Clock::now() - start);
  remove(name.c_str());
  return read == text.size() ? ms : 0;
}

// One paragraph of about a megabyte without a line end, word wrap off, in
// an editor of 600 by 400 pixels: eight-letter Persian words and blanks, as
// the keys type them in the layout. Each act a user may make there is timed
// to the end of its paint, five times, in both layouts; the goal is each
// act right to left at most 1.5 times its time left to right.
const int kLongWidth = 600, kLongHeight = 400;
const size_t kLongLineBytes = 1u << 20;
const int kLongRepeats = 9;
// A font of the editor's larger than its own, for a change of font and back.
const int kLargerFont = 74;

// The bytes the keys type in a new editor text of the layout, from the
// Persian input.
std::string TypedInLayout(int leftToRight, const std::string& keys) {
  CCEditText text(0, leftToRight);
  const std::vector<int> widths(256, 10);
  text.SetFontMetrics(widths.data(), 16);
  text.SetClientSize(100000, 160);
  text.SetWordWrap(0);
  text.SetPersianInput();
  for (char key : keys) text.TypeChar((BYTE)key);
  return std::string(text.GetText(), (size_t)text.GetTextLength() - 1);
}

// A line of eight-letter words typed in the layout, repeated to a megabyte.
// The piece repeated ends with a blank, so that the whole reads as typing
// it all would leave it.
std::string MakeLongLine(int leftToRight) {
  const char* const words[] = {"ksoigfhc", "jhrdljks", "gfhcrdlj", "oiksjhgf", "rdljoiks", "hcgfksoi"};
  std::string keys;
  for (int i = 0; i < 64; ++i) keys += std::string(words[i % 6]) + " ";
  const std::string piece = TypedInLayout(leftToRight, keys);
  std::string line;
  line.reserve(kLongLineBytes + piece.size());
  while (line.size() < kLongLineBytes) line += piece;
  return line;
}

// One layout's editor on the long line, in a host window of its own.
class LongLineEditor {
 public:
  explicit LongLineEditor(int leftToRight)
      : m_vertical(0, 100, 10),
        m_horizontal(0, 100, 10),
        m_editor(&m_vertical, &m_horizontal, 0, leftToRight, nullptr) {
    const std::string line = MakeLongLine(leftToRight);
    m_host.Attach(MakeHost(leftToRight ? "long line, left to right" : "long line, right to left", 0));
    Bar(m_vertical).Create(SBS_VERT, RECT{kLongWidth, 0, kLongWidth + 16, kLongHeight}, &m_host, 1);
    Bar(m_horizontal).Create(0, RECT{0, kLongHeight, kLongWidth, kLongHeight + 16}, &m_host, 2);
    Bar(m_horizontal).SetLineStep(10);
    Bar(m_horizontal).SetPage(50);
    m_editor.Create(CRect(0, 0, kLongWidth, kLongHeight), &m_host, 3);
    m_editor.SetWordWrap(0);
    // The block is the editor's to move while it is lent; the one that
    // holds the text at the end comes back.
    const int capacity = (int)(line.size() / CCEditText::BLOCK_SIZE + 2) * CCEditText::BLOCK_SIZE;
    char* block = new char[(size_t)capacity];
    std::memcpy(block, line.c_str(), line.size() + 1);
    m_editor.LendBlock(block, capacity, (int)line.size() + 1);
    m_nMiddle = (int)line.size() / 2;
  }
  ~LongLineEditor() {
    int capacity = 0, length = 0;
    delete[] m_editor.TakeBlock(&capacity, &length);
    m_editor.DestroyWindow();
    m_host.DestroyWindow();
  }
  LongLineEditor(const LongLineEditor&) = delete;
  LongLineEditor& operator=(const LongLineEditor&) = delete;

  CCEditor& Editor() { return m_editor; }
  CCSuperScrollBar& HorizontalBar() { return m_horizontal; }
  int Middle() const { return m_nMiddle; }
  // Brings the window to the top with the focus and paints what waits,
  // untimed.
  void Raise() {
    m_host.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_editor.SetFocus();
    Pump();
    m_editor.UpdateWindow();
  }

 private:
  static CCSuperScrollBar& Bar(CCScrollBar& bar) { return bar; }

  CWnd m_host;
  CCScrollBar m_vertical, m_horizontal;
  CCEditor m_editor;
  int m_nMiddle = 0;
};

// Each act on the long line, timed to the end of its paint in both layouts,
// the two taking turns, so that a spell of load on the machine falls on
// both.
void RunLongLines() {
  LongLineEditor leftToRight(1), rightToLeft(0);
  LongLineEditor* const layouts[2] = {&leftToRight, &rightToLeft};
  Progress("long line: text taken in both layouts");
  printf("one line of %zu bytes without word wrap, %d by %d pixels, the median of %d each:\n", kLongLineBytes,
         kLongWidth, kLongHeight, kLongRepeats);
  auto time = [&](const char* name, const std::function<void(LongLineEditor&)>& act) {
    std::vector<double> times[2];
    for (int i = 0; i < kLongRepeats; ++i)
      for (int side = 0; side < 2; ++side) {
        LongLineEditor& layout = *layouts[side];
        layout.Raise();
        times[side].push_back(TimeKey(layout.Editor().GetSafeHwnd(), [&] { act(layout); }));
      }
    const double ltr = Median(times[0]), rtl = Median(times[1]);
    printf("  %-42s left to right %7.1f ms, right to left %7.1f ms, ratio %.2f (goal at most 1.5)\n", name, ltr,
           rtl, ltr > 0 ? rtl / ltr : 0.0);
    fflush(stdout);
  };
  auto key = [](LongLineEditor& layout, int code) { layout.Editor().SendMessage(WM_KEYDOWN, (WPARAM)code, 1); };
  time("a repaint of the whole window", [](LongLineEditor& layout) { layout.Editor().Invalidate(FALSE); });
  time("the window 100 pixels narrower and back", [](LongLineEditor& layout) {
    layout.Editor().MoveWindow(0, 0, kLongWidth - 100, kLongHeight, TRUE);
    layout.Editor().UpdateWindow();
    layout.Editor().MoveWindow(0, 0, kLongWidth, kLongHeight, TRUE);
  });
  time("SetSel to the middle",
       [](LongLineEditor& layout) { layout.Editor().SetSel(layout.Middle(), layout.Middle()); });
  time("End", [&](LongLineEditor& layout) { key(layout, VK_END); });
  time("Home", [&](LongLineEditor& layout) { key(layout, VK_HOME); });
  time("a larger font and back", [](LongLineEditor& layout) {
    layout.Editor().SetFont(kLargerFont);
    layout.Editor().UpdateWindow();
    layout.Editor().SetFont(CCEditor::DEFAULT_FONT);
  });
  for (LongLineEditor* layout : layouts) layout->Editor().SetSel(layout->Middle(), layout->Middle());
  time("a letter and Backspace in the middle", [](LongLineEditor& layout) {
    layout.Editor().SendMessage(WM_CHAR, 'f', 1);
    layout.Editor().UpdateWindow();
    layout.Editor().SendMessage(WM_CHAR, 8, 1);
  });
  time("the horizontal bar scrolled", [](LongLineEditor& layout) {
    CCSuperScrollBar& bar = layout.HorizontalBar();
    bar.SetPos(bar.GetPos() > 250 ? 0 : 500, TRUE, FALSE);
    layout.Editor().SendMessage(CCWM_SCROLL_NOTIFY, SB_THUMBPOSITION, (LPARAM)&bar);
  });
  time("a click in the window", [](LongLineEditor& layout) {
    const LPARAM at = MAKELPARAM(kLongWidth / 3, 10);
    layout.Editor().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    layout.Editor().SendMessage(WM_LBUTTONUP, 0, at);
  });
  time("Page Down", [&](LongLineEditor& layout) { key(layout, VK_NEXT); });
}

void PrintOpen(const OpenFigures& open) {
  printf("opening the text saved in 4100 in a frame item until painted: %.1f ms; the converter alone %.1f ms; "
         "ratio %.2f (goal at most 2.5)\n",
         open.open, open.convert, open.convert > 0 ? open.open / open.convert : 0.0);
}

// Every figure: the keys in both controls (the rich edit's left out with
// editorOnly), the file round trip and the open.
void RunAll(const Corpus& corpus, CCFontManager* fonts, const char* folder, bool editorOnly) {
  const Figures editor = RunEditor(corpus, fonts);
  const Figures rich = editorOnly ? Figures() : RunRichEdit(corpus, editor.lineHeight);
  const double roundTrip = FileRoundTrip(corpus.library, folder);
  const OpenFigures open = RunOpen(corpus, folder);

  std::vector<double> allEditorKeys = editor.middle;
  allEditorKeys.insert(allEditorKeys.end(), editor.boundary.begin(), editor.boundary.end());
  printf("line height: editor %d, rich edit %d pixels\n", editor.lineHeight, rich.lineHeight);
  printf("taking the text: editor %.1f ms, rich edit %.1f ms\n", editor.load, rich.load);
  printf("key in the middle, median: editor %.2f ms, rich edit %.2f ms, ratio %.2f (goal at most 1.0)\n",
         Median(editor.middle), Median(rich.middle), Median(editor.middle) / Median(rich.middle));
  printf("  of which the message alone, median: editor %.2f ms, rich edit %.2f ms\n", editor.middleMessage,
         rich.middleMessage);
  printf("page down, median: editor %.2f ms, rich edit %.2f ms, ratio %.2f (goal at most 1.0)\n",
         Median(editor.pages), Median(rich.pages), Median(editor.pages) / Median(rich.pages));
  printf("key at the block boundary, median %.2f ms, slowest %.2f ms\n", Median(editor.boundary),
         Max(editor.boundary));
  printf("slowest editor key %.2f ms; file write and read-back %.2f ms; ratio %.2f (goal at most 2.0)\n",
         Max(allEditorKeys), roundTrip, roundTrip > 0 ? Max(allEditorKeys) / roundTrip : 0.0);
  printf("slowest key in the middle: editor %.2f ms, rich edit %.2f ms, ratio %.2f (goal at most 1.0); slowest "
         "page down: editor %.2f, rich edit %.2f ms\n",
         Max(editor.middle), Max(rich.middle), Max(rich.middle) > 0 ? Max(editor.middle) / Max(rich.middle) : 0.0,
         Max(editor.pages), Max(rich.pages));
  printf("Shift+Ctrl+End over %d bytes %.1f ms, and its Delete %.1f ms (goal under 1000 ms each)\n",
         editor.selected, editor.selectToEnd, editor.deleteSelection);
  PrintOpen(open);
  RunLongLines();
  if (!editorOnly)
    printf("  beside the rich edit taking the text (%.1f ms): ratio %.3f (goal at most 0.1)\n", rich.load,
           rich.load > 0 ? open.open / rich.load : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  // --editor-only leaves the rich edit out (its loading alone takes long);
  // --open-only times the open alone, for profiling it; --long-line-only
  // the acts on a megabyte in one unwrapped line alone.
  const bool editorOnly = argc > 1 && std::strcmp(argv[1], "--editor-only") == 0;
  const bool openOnly = argc > 1 && std::strcmp(argv[1], "--open-only") == 0;
  const bool longLineOnly = argc > 1 && std::strcmp(argv[1], "--long-line-only") == 0;
  SetBaseFolder(WinePath(FONT_DATA_DIR).c_str());
  CSetupFontManager fonts("", "");
  fonts.OpenErabFiles();
  g_pFontManager = &fonts;
  CCTempFiles scratch("edb");
  g_pTempFiles = &scratch;
  if (!::LoadLibraryA("riched20.dll")) {
    fprintf(stderr, "editbench: riched20.dll cannot be loaded\n");
    return 1;
  }

  if (longLineOnly) {
    RunLongLines();
  } else {
    const Corpus corpus = MakeCorpus();
    printf("text: %zu bytes in the library's code, %zu characters for the rich edit\n", corpus.library.size(),
           corpus.unicode.size());
    if (openOnly)
      PrintOpen(RunOpen(corpus, scratch.GetFolder()));
    else
      RunAll(corpus, &fonts, scratch.GetFolder(), editorOnly);
  }
  g_pTempFiles = nullptr;
  fonts.FreeAllFonts();
  g_pFontManager = nullptr;
  return 0;
}
