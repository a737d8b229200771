// The Windows utilities under Wine: the real clipboard with Persian text in
// both directions, frames and triangles read back from a memory DC, screen
// placement, and HTTP over the real WinINet against a small server that the
// test itself runs on 127.0.0.1.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccwinutl.h"
#include "tests/support/clipboard.h"
#include "tests/support/diagcapture.h"
#include "tests/support/persiancorpus.h"
#include "tests/support/surface.h"

namespace {

// "سلام پارس" in code page 1256 and in UTF-16: Persian letters, one of them
// (pe) outside the Arabic alphabet.
const char kPersian1256[] = "\xD3\xE1\xC7\xE3 \x81\xC7\xD1\xD3";
// The same text letter for letter; pe is byte 0x81 in the code page and U+067E here.
const wchar_t kPersianWide[] = L"\x0633\x0644\x0627\x0645 \x067E\x0627\x0631\x0633";

// A window for the clipboard calls to run under. Windows makes the window that opened the
// clipboard its owner when it is emptied, and putting data there after opening it with no window
// fails. The popup is created without WS_VISIBLE, so it does not show.
class OwnerWindow {
 public:
  OwnerWindow() { m_wnd.CreateEx(0, "STATIC", "clipboard owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr); }
  ~OwnerWindow() {
    // Creation may have failed, and then there is no window to destroy.
    if (m_wnd.GetSafeHwnd()) m_wnd.DestroyWindow();
  }
  CWnd* Get() { return &m_wnd; }

 private:
  CWnd m_wnd;
};

// What the clipboard holds, with a failure to open it told apart from an
// empty clipboard.
std::wstring ReadClipboardWide(HWND owner) {
  std::wstring text;
  // The marker text cannot equal any expected clipboard content, so a failed open shows up in the
  // test's message.
  return ReadClipboard(owner, &text) ? text : L"<cannot open>";
}

std::string ConvertType1(const std::string& windowsText) {
  // Four bytes of output for each byte of input, plus 16 so that even an empty text has room for
  // its terminator.
  std::vector<char> out(windowsText.size() * 4 + 16);
  EXPECT_GE(g_Convert.Convert(windowsText.c_str(), out.data(), (int)out.size(), 1, 0, 0, 0), 0);
  return out.data();
}

}  // namespace

// Clipboard -------------------------------------------------------------------

TEST(Clipboard, CopyPutsPersianTextAsUnicode) {
  OwnerWindow owner;
  ASSERT_TRUE(CopyTextToClipboard(owner.Get(), kPersian1256));
  EXPECT_EQ(std::wstring(kPersianWide), ReadClipboardWide(owner.Get()->GetSafeHwnd()));
  // Empty text is a valid copy that leaves an empty string on the clipboard, whereas null is
  // refused.
  ASSERT_TRUE(CopyTextToClipboard(owner.Get(), ""));
  EXPECT_EQ(L"", ReadClipboardWide(owner.Get()->GetSafeHwnd()));
  EXPECT_FALSE(CopyTextToClipboard(owner.Get(), nullptr));
}

TEST(Clipboard, PasteConvertsPersianUnicodeIntoTheLibrarysCode) {
  OwnerWindow owner;
  ASSERT_TRUE(PutOnClipboard(kPersianWide, owner.Get()->GetSafeHwnd()));
  char* pasted = nullptr;
  // The arguments after the pointer are the maximum length, the filter mode and a flag that turns
  // the filter off. The pasted text is allocated for the caller, who frees it with delete[].
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 100, 0, FALSE));
  std::string expected = ConvertType1(kPersian1256);
  // Keeps the comparison below from passing with two empty strings.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(expected, pasted);
  delete[] pasted;

  // And back: what was copied is what the paste reads.
  ASSERT_TRUE(CopyTextToClipboard(owner.Get(), kPersian1256));
  // The pointer still holds the deleted text at this point; the paste simply writes a new one over
  // it, so each result has to be freed before the next call.
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 100, 0, TRUE));
  EXPECT_EQ(expected, pasted);
  delete[] pasted;
}

TEST(Clipboard, PasteCutsToTheMaximumLength) {
  OwnerWindow owner;
  ASSERT_TRUE(PutOnClipboard(L"abcdefghijklmnopqrst", owner.Get()->GetSafeHwnd()));
  char* pasted = nullptr;
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 5, 0, FALSE));
  // The limit of 5 counts characters without the terminator.
  EXPECT_EQ(5u, std::strlen(pasted));
  delete[] pasted;
}

TEST(Clipboard, ModeZeroDropsControlBytesButKeepsLineBreaks) {
  OwnerWindow owner;
  ASSERT_TRUE(PutOnClipboard(L"a\tb\r\nc", owner.Get()->GetSafeHwnd()));
  std::string converted = ConvertType1("a\tb\r\nc");
  // If the conversion itself dropped the tab, the test would prove nothing about the filter in the
  // paste.
  ASSERT_NE(std::string::npos, converted.find('\t')) << "the conversion keeps the tab";

  char* pasted = nullptr;
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 100, 0, FALSE));
  std::string filtered;
  // Rebuilds the filter: bytes from 24 up pass, and below that only CR and LF, so the tab (9)
  // goes. The cast to BYTE matters, because Persian letters lie above 127 and would be negative as
  // signed chars and fail the comparison.
  for (char c : converted)
    if ((BYTE)c >= 24 || c == '\r' || c == '\n') filtered += c;
  EXPECT_EQ(filtered, pasted);
  EXPECT_EQ(nullptr, std::strchr(pasted, '\t'));
  EXPECT_NE(nullptr, std::strstr(pasted, "\r\n"));
  delete[] pasted;

  // With the last argument TRUE the same mode 0 filters nothing, and the tab stays.
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 100, 0, TRUE));
  EXPECT_EQ(converted, pasted);
  delete[] pasted;

  // Any other mode keeps nothing.
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 100, 7, FALSE));
  // The call still succeeds and still allocates, so the empty text has to be freed as well.
  EXPECT_STREQ("", pasted);
  delete[] pasted;
}

// What the library's text becomes on the clipboard: type 38 into code page
// 1256, as the views and edit controls copy, then into Unicode.
std::string CopyType38(const std::string& libraryText) {
  std::vector<char> out(libraryText.size() * 4 + 16);
  EXPECT_GE(g_Convert.Convert(libraryText.c_str(), out.data(), (int)out.size(), 38, 0, 0, 0), 0);
  return out.data();
}

std::wstring Wide1256(const std::string& text) {
  // MultiByteToWideChar reports a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return std::wstring();
  // Windows-1256 has one byte per character, so one wide character per byte is enough room.
  std::wstring wide((size_t)text.size(), L'\0');
  const int n = MultiByteToWideChar(1256, 0, text.data(), (int)text.size(), &wide[0], (int)wide.size());
  // Cuts the string to what was written; a failed conversion gives an empty string.
  wide.resize(n > 0 ? (size_t)n : 0);
  return wide;
}

// Persian text with words that keep a letter from joining the next one with
// a non-joiner: "mi-khahid" and "entekhab-shode" of the setup's messages, in
// the library's code (the letter forms hold the break) and as the Unicode
// text that another program shows: the non-joiner at the break.
const std::string kBrokenWordsLibrary = "\xf3\xfd\x9d\xf9\x82\xf8\xfe\x9e "
                                        "\x82\xf5\x92\x9d\x83\x8d\xa6\x9e\xf6";
const std::wstring kBrokenWordsWide = L"\x0645\x064A\x200C\x062E\x0648\x0627\x0647\x064A\x062F "
                                      L"\x0627\x0646\x062A\x062E\x0627\x0628\x200C\x0634\x062F\x0647";

TEST(Clipboard, CopyAndPasteBackKeepTheTextAndItsNonJoiners) {
  OwnerWindow owner;
  // The views copy with type 38 and paste with type 1, through CF_UNICODETEXT.
  ASSERT_TRUE(CopyTextToClipboard(owner.Get(), CopyType38(kBrokenWordsLibrary).c_str()));
  // Read back before the paste, so that a wrong character can be blamed on the copy or on the
  // paste and not just on the round trip.
  const std::wstring onClipboard = ReadClipboardWide(owner.Get()->GetSafeHwnd());
  // Another program sees zero-width non-joiners, never right-to-left marks
  // (which it would join across).
  EXPECT_EQ(onClipboard, kBrokenWordsWide);
  char* pasted = nullptr;
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 1000, 0, TRUE));
  // The letter forms that hold the breaks must come back byte for byte, so the non-joiners have to
  // survive both conversions.
  EXPECT_EQ(kBrokenWordsLibrary, pasted);
  delete[] pasted;

  // And numbers: a decimal, a date and a version come back in the order
  // that the library's text keeps them.
  const std::string numbers = "51.61 " + kBrokenWordsLibrary + " 21/50/4831 v0.2";
  ASSERT_TRUE(CopyTextToClipboard(owner.Get(), CopyType38(numbers).c_str()));
  const std::wstring numbersShown = ReadClipboardWide(owner.Get()->GetSafeHwnd());
  // The library's text keeps numbers with their characters reversed: "51.61" must show as 16.15,
  // "21/50/4831" as 1384/05/12 and "v0.2" as v2.0. The blanks in the searched pieces make sure
  // that the numbers also stand in the right place.
  for (const wchar_t* shown : {L"16.15 ", L" 1384/05/12 ", L" v2.0"})
    EXPECT_NE(numbersShown.find(shown), std::wstring::npos) << shown;
  ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 1000, 0, TRUE));
  EXPECT_EQ(numbers, pasted);
  delete[] pasted;
}

TEST(Clipboard, RealPersianLinesPastedAndCopiedBack) {
  // Lines of Debian's Persian translations as another program puts them on
  // the clipboard: the paste reads them as the corpus's Windows-1256 bytes
  // (Wine's code page conversion, Farsi yeh and all), and what the library
  // copies back is the converters' round trip, its non-joiners as U+200C.
  OwnerWindow owner;
  HWND hwnd = owner.Get()->GetSafeHwnd();
  int lines = 0, nonJoiners = 0;
  // Takes every fifth line of the corpus, which keeps the number of clipboard round trips down
  // while still reaching all parts of it.
  for (size_t i = 0; i < g_nPersianCorpus; i += 5, ++lines) {
    const PersianCorpusLine& line = g_aPersianCorpus[i];
    std::wstring unicode;
    // Copies unit by unit: wchar_t has 16 bits on Windows, so each UTF-16 unit fits unchanged.
    for (const char16_t* u = line.unicode; *u; ++u) unicode += (wchar_t)*u;
    ASSERT_TRUE(PutOnClipboard(unicode, hwnd));
    char* pasted = nullptr;
    // The high limit and the TRUE flag keep the length cut and the byte filter out of this
    // comparison.
    ASSERT_TRUE(PasteTextFromClipboard(owner.Get(), &pasted, 100000, 0, TRUE));
    const std::string expected = ConvertType1(line.windows1256);
    EXPECT_EQ(expected, pasted) << line.catalogue << " line " << i;
    // Uses the pasted text before it is freed on the next line.
    const std::string copied = CopyType38(pasted);
    delete[] pasted;
    ASSERT_TRUE(CopyTextToClipboard(owner.Get(), copied.c_str()));
    const std::wstring back = ReadClipboardWide(hwnd);
    // The clipboard must hold just what Windows' own conversion makes of the same 1256 bytes.
    EXPECT_EQ(back, Wide1256(copied)) << line.catalogue << " line " << i;
    // U+200F is the right-to-left mark, which must not stand in for a non-joiner.
    EXPECT_EQ(back.find(L'\x200F'), std::wstring::npos) << line.catalogue << " line " << i;
    for (wchar_t c : back) nonJoiners += c == L'\x200C';
  }
  // Guards against a loop that checked little: with a step of 5, more than 500 lines means a
  // corpus of over 2500, and the next check makes sure that non-joiners really occurred in it.
  EXPECT_GT(lines, 500);
  EXPECT_GT(nonJoiners, 100);
}

TEST(Clipboard, PasteWithoutUnicodeTextFails) {
  OwnerWindow owner;
  ASSERT_TRUE(OpenClipboard(owner.Get()->GetSafeHwnd()));
  // Emptying removes all formats, so there is no Unicode text left to paste.
  EmptyClipboard();
  CloseClipboard();
  // A recognisable value that is not null: it shows whether a failed paste writes to the caller's
  // pointer. It must not be deleted.
  char* pasted = reinterpret_cast<char*>(1);
  EXPECT_FALSE(PasteTextFromClipboard(owner.Get(), &pasted, 10, 0, FALSE));
  EXPECT_EQ(reinterpret_cast<char*>(1), pasted);
}

// Drawing ---------------------------------------------------------------------

namespace {

// A colour that none of the frames, triangles or fills below uses, so an untouched pixel can be
// told from a painted one.
const COLORREF kBackground = RGB(10, 20, 30);

// How many pixels of row y have the colour.
int RowCount(const CSurface& surface, int y, COLORREF color) {
  int count = 0;
  for (int x = 0; x < surface.Width(); ++x)
    if (surface.Pixel(x, y) == color) ++count;
  return count;
}

}  // namespace

TEST(Drawing, SunkenFrameShrinksTheCallersRectangle) {
  CSurface canvas(40, 40, kBackground);
  CRect rect(0, 0, 10, 10);
  // The rectangle is passed by reference and comes back with right and bottom reduced by one. The
  // reduced values are the last column and row painted: 9 for a rectangle that ended at 10.
  DrawSunkenFrame(canvas.Cdc(), rect);
  EXPECT_EQ(CRect(0, 0, 9, 9), rect);
  // Outer frame: gray top and left, white right and bottom.
  EXPECT_EQ((COLORREF)g_clrGray, canvas.Pixel(0, 0));
  EXPECT_EQ((COLORREF)g_clrGray, canvas.Pixel(0, 5));
  EXPECT_EQ((COLORREF)g_clrGray, canvas.Pixel(5, 0));
  // The top right corner belongs to the white right edge, not to the gray top.
  EXPECT_EQ((COLORREF)g_clrWhite, canvas.Pixel(9, 0));
  EXPECT_EQ((COLORREF)g_clrWhite, canvas.Pixel(9, 9));
  EXPECT_EQ((COLORREF)g_clrWhite, canvas.Pixel(5, 9));
  // Inner frame one pixel in: black top and left, silver right and bottom.
  EXPECT_EQ((COLORREF)g_clrBlack, canvas.Pixel(1, 1));
  EXPECT_EQ((COLORREF)g_clrSilver, canvas.Pixel(8, 4));
  EXPECT_EQ((COLORREF)g_clrSilver, canvas.Pixel(4, 8));
  EXPECT_EQ(kBackground, canvas.Pixel(4, 4));
  // The old right and bottom, 10, lie outside the frame and stay as they were.
  EXPECT_EQ(kBackground, canvas.Pixel(10, 10));

  // The same rectangle object again: one pixel smaller at right and bottom.
  DrawSunkenFrame(canvas.Cdc(), rect);
  EXPECT_EQ(CRect(0, 0, 8, 8), rect);
  // The right edge now falls on column 8, with the silver line beside it on 7. A caller that draws
  // twice with one rectangle therefore gets two different frames.
  EXPECT_EQ((COLORREF)g_clrWhite, canvas.Pixel(8, 4));
  EXPECT_EQ((COLORREF)g_clrSilver, canvas.Pixel(7, 4));
}

TEST(Drawing, RaisedFrameColours) {
  CSurface canvas(40, 40, kBackground);
  CRect rect(2, 2, 12, 12);
  DrawRaisedFrame(canvas.Cdc(), rect);
  // For a rectangle from 2 to 12 the outer frame lies on columns 2 and 11, and the inner one on 3
  // and 10.
  EXPECT_EQ((COLORREF)g_clrSilver, canvas.Pixel(2, 2));
  EXPECT_EQ((COLORREF)g_clrBlack, canvas.Pixel(11, 5));
  EXPECT_EQ((COLORREF)g_clrWhite, canvas.Pixel(3, 5));
  EXPECT_EQ((COLORREF)g_clrGray, canvas.Pixel(10, 5));
}

TEST(Drawing, Draw3dFrameLeavesTheRectangleAndThePenAlone) {
  CSurface canvas(40, 40, kBackground);
  // The frame is drawn with pens of other colours, so the pen selected before has to be put back.
  // A pen left selected would change later drawing and could not be deleted properly.
  HGDIOBJ penBefore = GetCurrentObject(canvas.Dc(), OBJ_PEN);
  const RECT rect = {1, 1, 6, 6};
  Draw3dFrame(canvas.Cdc(), &rect, RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(penBefore, GetCurrentObject(canvas.Dc(), OBJ_PEN));
  EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(1, 3));
  // The right edge is drawn on column 6, the rectangle's own right value, so this frame reaches
  // one pixel further than a fill of the same RECT.
  EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(6, 3));
  EXPECT_EQ(1, rect.left);
}

TEST(Drawing, DownTriangleRows) {
  // Each list gives the painted pixels per row from the top. The width shrinks by 2 at a time from
  // 10 to 0; at height 10 each width lasts two rows, at height 5 only one.
  struct Case {
    int width, height;
    std::vector<int> rows;
  } cases[] = {
      {10, 10, {10, 10, 8, 8, 6, 6, 4, 4, 2, 2, 0}},
      {10, 5, {10, 8, 6, 4, 2, 0}},
  };
  for (const Case& c : cases) {
    CSurface canvas(40, 40, kBackground);
    DrawDownTriangle(canvas.Cdc(), 3, 2, c.width, c.height, RGB(0, 255, 0));
    for (size_t row = 0; row < c.rows.size(); ++row)
      EXPECT_EQ(c.rows[row], RowCount(canvas, 2 + (int)row, RGB(0, 255, 0)))
          << c.width << "x" << c.height << " row " << row;
    // The row after the last listed one must be empty too, so the triangle does not run on below
    // its height.
    EXPECT_EQ(0, RowCount(canvas, 2 + (int)c.rows.size(), RGB(0, 255, 0)));
    // Rows are centred: each starts one pixel further in on both sides.
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(3, 2));
    // The top row covers columns 3 to 12, which is the full width of 10.
    EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(12, 2));
  }
}

TEST(Drawing, FillRectOpaqueSetsTheBackgroundColour) {
  CSurface canvas(40, 40, kBackground);
  FillRectOpaque(canvas.Cdc(), 5, 5, 15, 10, RGB(200, 100, 50));
  EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(5, 5));
  // Right and bottom are exclusive, as in Windows fills: column 14 is painted and 15 is not.
  EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(14, 9));
  EXPECT_EQ(kBackground, canvas.Pixel(15, 9));
  // The fill leaves its colour behind as the background colour of the device context, and the
  // second fill below depends on that.
  EXPECT_EQ(RGB(200, 100, 50), GetBkColor(canvas.Dc()));
  // Without a colour the current background colour fills.
  RECT second = {20, 20, 25, 25};
  FillRectOpaque(canvas.Cdc(), second);
  EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(22, 22));
}

// Screen and system -----------------------------------------------------------

TEST(Screen, PlacementFollowsTheScreenSize) {
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  // The odd height shows the rounding: on a screen 1080 high the top is (1080 - 51) / 2 = 514 and
  // the bottom 514 + 51 = 565, so the size stays 51.
  EXPECT_EQ(CRect((width - 100) / 2, (height - 51) / 2, (width - 100) / 2 + 100, (height - 51) / 2 + 51),
            CenterRectOnScreen(100, 51));
  CRect rect(width - 100, 0, width + 100, 50);
  CCRect copy = ClampRectToScreen(rect);
  // The rectangle of width 200 moves left by 101 until its right edge is the last screen column,
  // width - 1.
  EXPECT_EQ(CRect(width - 201, 0, width - 1, 50), rect);
  EXPECT_EQ(rect, copy);
  // The point holds two ends of one span, not a position: x is the start and y the end, each with
  // its own offset (1 and 2), and both come from the screen width.
  CPoint span = CenterSpanOnScreen(1, 2, 100);
  EXPECT_EQ(1 + (width - 100) / 2, span.x);
  EXPECT_EQ(2 + (width - 100) / 2 + 100, span.y);

  CRgn region;
  region.CreateRectRgn(100, 100, 200, 200);
  // The region is placed by its rectangle, so the numbers are those of a plain outer rectangle
  // from 100 to 200.
  EXPECT_EQ(CRect(140, 145, 160, 155), CenterRect(&region, CRect(0, 0, 20, 10)));
}

TEST(Screen, FitWindowToScreenPutsTheCaptionOutside) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, "STATIC", "fit", WS_OVERLAPPEDWINDOW, 10, 10, 100, 100, nullptr, nullptr));
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  RECT placed;
  // Without the flag the window covers exactly the screen, whatever its size was before.
  FitWindowToScreen(&window, FALSE);
  GetWindowRect(window.GetSafeHwnd(), &placed);
  EXPECT_EQ(CRect(0, 0, width, height), CRect(placed));
  FitWindowToScreen(&window, TRUE);
  GetWindowRect(window.GetSafeHwnd(), &placed);
  int frameX = GetSystemMetrics(SM_CXDLGFRAME);
  // With the flag the caption and the frame above it are pushed past the top edge, so top is minus
  // the sum of both. The side frames go past the left and right edges by frameX each.
  int top = -(GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME));
  EXPECT_EQ(-frameX, placed.left);
  EXPECT_EQ(top, placed.top);
  EXPECT_EQ(width + frameX, placed.right);
  window.DestroyWindow();
}

TEST(System, ColorCountAndWindowsClass) {
  HDC screen = GetDC(nullptr);
  int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  // Shifting a 32-bit 1 by 32 places is undefined, so depths from 32 bits up are expected as the
  // largest value; 16 bits give 65536.
  EXPECT_EQ(bits >= 32 ? 0xFFFFFFFFu : (1u << bits), GetScreenColorCount());

  CCWinVersion::SetCachedClass();
  OSVERSIONINFOA info = {};
  // Windows uses this size to tell which structure it was given, and the call fails if it is not
  // set.
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  ASSERT_TRUE(GetVersionExA(&info));
#pragma GCC diagnostic pop
  int expected = CCWinVersion::Classify(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
  EXPECT_NE(0, expected);
  // Asked twice so that a repeated call is seen to give the same class as the first.
  EXPECT_EQ(expected, GetOSClass());
  EXPECT_EQ(expected, GetOSClass());
}

TEST(System, OverlongInputsAreRefusedWithAReport) {
  DiagCapture diag;
  std::string longText(400, 'x');
  EXPECT_EQ(E_INVALIDARG, NavigateToUrl(("http://127.0.0.1/" + longText).c_str()));
  EXPECT_EQ(E_INVALIDARG, NavigateToUrl(nullptr));
  // Follows the ShellExecute convention, in which values up to 32 mean failure.
  EXPECT_LE((INT_PTR)OpenMailLink(longText.c_str(), nullptr), 32);
  char* drive = FindDriveByLabel(longText.c_str());
  // A refused label gives an empty string on the heap, not null, so it is freed like any other
  // answer.
  EXPECT_STREQ("", drive);
  delete[] drive;
  EXPECT_EQ(0, QueryRelation("http://127.0.0.1:1/r", longText.c_str(), 1));
  // One report for each of the five calls above.
  EXPECT_EQ(5, diag.Errors());
}

TEST(System, FindDriveByLabelOfAnUnknownLabelIsEmpty) {
  char* drive = FindDriveByLabel("no such volume label");
  ASSERT_NE(nullptr, drive);
  EXPECT_STREQ("", drive);
  delete[] drive;
}

// HTTP ------------------------------------------------------------------------

namespace {

// A one-thread HTTP server on 127.0.0.1 that answers each connection with the
// next queued reply and records what it was asked.
class LocalHttpServer {
 public:
  struct Reply {
    int status;
    std::string body;
  };

  // Port 0 lets the system pick a free port, which getsockname then reads back for Url, so test
  // runs cannot collide on a fixed number. The socket listens before the thread starts; a client
  // that connects straight after construction waits in the backlog until Serve accepts it.
  LocalHttpServer() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    listen(m_listener, 8);
    m_thread = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // Closing the listener makes the waiting accept fail, which is what ends Serve. Without it the
    // join would wait for ever. WSACleanup comes last, when the thread has finished with its
    // sockets.
    closesocket(m_listener);
    m_thread.join();
    WSACleanup();
  }

  void Queue(int status, const std::string& body) {
    // The test thread adds replies while Serve may be taking them. A reply must be queued before
    // the request that should get it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.push_back({status, body});
  }
  std::string Url(const std::string& path) const {
    // Needs no lock, because the port does not change after the constructor.
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, so the caller can look through it while the server goes
    // on.
    return m_requests;
  }

 private:
  void Serve() {
    for (;;) {
      SOCKET client = accept(m_listener, nullptr, nullptr);
      if (client == INVALID_SOCKET) return;
      std::string request;
      char chunk[1024];
      // A request may arrive in several pieces, so reading goes on until the blank line that ends
      // the headers. The size limit stops a client that does not send one.
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        int got = recv(client, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        request.append(chunk, got);
      }
      // The answer when nothing is queued: status 200 with an empty body.
      Reply reply = {200, ""};
      {
        // Held only while the shared lists are used, not during the sending. The request is
        // recorded before the reply goes out, so a test whose call has returned finds it in
        // Requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        if (!m_replies.empty()) {
          reply = m_replies.front();
          m_replies.pop_front();
        }
      }
      std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Type: text/plain\r\n" +
                             "Content-Length: " + std::to_string(reply.body.size()) +
                             "\r\nConnection: close\r\n\r\n" + reply.body;
      send(client, response.data(), (int)response.size(), 0);
      // Ends the sending side and then reads until the client closes. Closing a socket with unread
      // data can reset the connection, and the client could lose the reply.
      shutdown(client, SD_SEND);
      while (recv(client, chunk, sizeof chunk, 0) > 0) {
      }
      closesocket(client);
    }
  }

  SOCKET m_listener;
  int m_port = 0;
  // Declared before the mutex and the lists that it uses, which works because it is started only
  // in the constructor's body, when all members exist.
  std::thread m_thread;
  std::mutex m_mutex;
  std::deque<Reply> m_replies;
  std::vector<std::string> m_requests;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding to port 0 yields a free number. The socket does not listen and is closed again before
  // the number is returned, so a connection to it is refused.
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  closesocket(s);
  WSACleanup();
  return ntohs(address.sin_port);
}

}  // namespace

TEST(Http, QueryRelationReadsTheLeadingNumber) {
  LocalHttpServer server;
  // Only nine bytes of the reply are read, "42abcdefg", and the number ends at the first letter.
  // In the reply of 14 digits below, the same limit gives 123456789.
  server.Queue(200, "42abcdefghij");
  EXPECT_EQ(42, QueryRelation(server.Url("/rel").c_str(), "key", 7));
  server.Queue(200, "");
  EXPECT_EQ(0, QueryRelation(server.Url("/rel").c_str(), "key", 7));
  server.Queue(200, "12345678901234");
  EXPECT_EQ(123456789, QueryRelation(server.Url("/rel").c_str(), "k", -3));

  std::vector<std::string> requests = server.Requests();
  // Stops the test here on a wrong count, because the lines below index into the list.
  ASSERT_EQ(3u, requests.size());
  // A position of 0 means that the request begins with this line.
  EXPECT_EQ(0u, requests[0].find("GET /rel?GetRelation$key$7 HTTP/1.1\r\n")) << requests[0];
  EXPECT_NE(std::string::npos, requests[0].find("Accept: text/*")) << requests[0];
  EXPECT_EQ(0u, requests[2].find("GET /rel?GetRelation$k$-3 ")) << requests[2];
}

TEST(Http, GetToBufferReadsAtMostTheBufferSize) {
  LocalHttpServer server;
  server.Queue(200, std::string(5000, 'b'));
  std::vector<char> buffer(1000, 0);
  // The buffer is filled to its last byte and the return value is the number of bytes read. There
  // is no room for a terminator, so the text is compared by length.
  EXPECT_EQ(1000, HttpGetToBuffer(server.Url("/big").c_str(), buffer.data(), (int)buffer.size()));
  EXPECT_EQ(std::string(1000, 'b'), std::string(buffer.data(), buffer.size()));
  server.Queue(200, "hello");
  EXPECT_TRUE(HttpGet(server.Url("/ping").c_str()));
}

TEST(Http, ErrorStatusesFailWithAReport) {
  LocalHttpServer server;
  for (int status : {400, 404, 500, 600}) {
    // A new capture for each round, so a message from an earlier status cannot satisfy the check.
    DiagCapture diag;
    server.Queue(status, "1234");
    char buffer[16] = "";
    // The reply has a readable body, but the status alone decides: the result is -1.
    EXPECT_EQ(-1, HttpGetToBuffer(server.Url("/err").c_str(), buffer, sizeof buffer)) << status;
    EXPECT_TRUE(diag.Contains("Error, Status Code is : " + std::to_string(status)));
  }
  server.Queue(404, "99");
  // The 99 in the body of an error page must not be taken for a relation; a failure reads as 0.
  EXPECT_EQ(0, QueryRelation(server.Url("/rel").c_str(), "k", 1));
  server.Queue(500, "");
  // Created after the 404 request, so the single error counted belongs to the HttpGet alone.
  DiagCapture diag;
  EXPECT_FALSE(HttpGet(server.Url("/err").c_str()));
  EXPECT_EQ(1, diag.Errors());
}

TEST(Http, NetworkFailuresReturnFailureNotAnException) {
  DiagCapture diag;
  std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
  char buffer[16];
  EXPECT_EQ(-1, HttpGetToBuffer(refused.c_str(), buffer, sizeof buffer));
  EXPECT_FALSE(HttpGet(refused.c_str()));
  // Failure gives 0 here and -1 from HttpGetToBuffer, so a caller of QueryRelation cannot tell it
  // from an empty reply.
  EXPECT_EQ(0, QueryRelation(refused.c_str(), "k", 1));
  EXPECT_EQ(-1, HttpGetToBuffer("not an address", buffer, sizeof buffer));
  // A well-formed address with a scheme other than HTTP fails like one that cannot be parsed.
  EXPECT_EQ(-1, HttpGetToBuffer("ftp://127.0.0.1/x", buffer, sizeof buffer));
  EXPECT_EQ(-1, HttpGetToBuffer(nullptr, buffer, sizeof buffer));
  // Six failing calls, one report each: three to the closed port and three with unusable
  // addresses.
  EXPECT_EQ(6, diag.Errors());
}
