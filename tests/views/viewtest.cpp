/*
 * Builds a view over a source of paragraphs, feeds it input through the system's queue and counts
 * the pixels it paints. The fonts are made first, then the view in its host window, while a
 * listener gathers the view's events until a test takes them. Each input call pumps the message
 * loop before it returns, so a test can check the view's state on the next line. MakeView has to
 * run before keys are sent, since it gives the view the focus.
 */
#include "tests/views/viewtest.h"

#include <algorithm>
#include <cstring>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfstrm.h"

void CViewProbe::DrawInto(HDC dc) {
  CDC target;
  target.Attach(dc);
  DrawText(&target);
  // A CDC deletes the handle it still holds when it is destroyed; detaching leaves the DC to the
  // caller.
  target.Detach();
}

std::vector<CCLineInfo> CViewProbe::LinesOf(int n) {
  std::vector<CCLineInfo> lines;
  // Only lines now laid out are searched, so a paragraph outside them gives an empty vector.
  for (int i = 0; i < ocData.GetLineCount(); ++i)
    if (ocData.GetLine(i).nParagNo == n) lines.push_back(ocData.GetLine(i));
  return lines;
}

int CViewProbe::OriginX(int n) {
  const CCVPos pos(n, 0);
  if (ocData.GetParagLanguage(pos) == CCVState::LANGUAGE_ENGLISH) return ocData.GetParagLeftMargin(pos);
  // In a view 400 wide with a right margin of 20 this is 380, and the text runs left from there.
  return ocState.GetViewSize().cx - ocData.GetParagRightMargin(pos);
}

std::string ScreenText(const char* libraryText) {
  // Four bytes for each input byte plus 16: a text of 10 bytes gets 56, and an empty one still has
  // room for its terminator.
  std::vector<char> screen(strlen(libraryText) * 4 + 16);
  g_Convert.Convert(libraryText, screen.data(), int(screen.size()), 52, 0, 0, 0);
  return std::string(screen.data());
}

std::string PersianParagraph(int sample, const char* head) {
  return std::string(head) + ScreenText(g_apszViewSamples[sample]);
}

void ViewTest::SetUp() {
  m_fonts.reset(new CProductFonts(FONT_DATA_DIR));
}

void ViewTest::TearDown() {
  m_fonts.reset();
}

void ViewWindowFixture::TearDown() {
  // The view was given the font manager's pointer, so it goes before the base class frees the
  // fonts.
  view.reset();
  ViewTest::TearDown();
}

CViewProbe& ViewWindowFixture::MakeView(CRect rect) {
  view.reset(new CViewProbe(&source, nullptr, Fonts(), CCView::FRAME_NONE));
  view->Create(rect, &host, 200);
  view->AddListener(&listener, 0xFFFF);
  ::SetForegroundWindow(host.GetSafeHwnd());
  view->SetFocus();
  view->UpdateWindow();
  PumpPending();
  // Drops the events of creation, focus and first paint, so that a test hears only what it causes
  // itself.
  listener.heard.clear();
  return *view;
}

void ViewWindowFixture::AddEnglish(int count) {
  for (int i = 0; i < count; ++i) source.Add(("\\G\\002Paragraph " + std::to_string(i)).c_str());
}

std::vector<WPARAM> ViewWindowFixture::TakeEvents(std::initializer_list<WPARAM> codes) {
  std::vector<WPARAM> events;
  for (WPARAM code : listener.Codes(CCWM_VIEW_NOTIFY))
    if (codes.size() == 0 || std::find(codes.begin(), codes.end(), code) != codes.end()) events.push_back(code);
  // Clears events of every code, including those the filter left out; a later call can't fetch
  // them.
  listener.heard.clear();
  return events;
}

int CountOtherPixels(const CSurface& surface, const CRect& rect, COLORREF colour) {
  int count = 0;
  // The rectangle is clipped to the surface, with right and bottom exclusive: x from -5 to 10
  // checks columns 0 to 9.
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

namespace UserInput {
namespace {

// Hardware input is queued at once but dispatched behind whatever it causes
// (posted focus moves, paints); a short settle lets all of it run.
void SendAndSettle(std::vector<INPUT>& inputs) {
  ::SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpPending();
  // The condition is never true, so the pump runs to its limit of 30.
  PumpUntil([] { return false; }, 30);
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags, DWORD data = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  return input;
}

}  // namespace

void Key(WORD key, std::initializer_list<WORD> modifiers) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  // Modifiers come up only after the key: Ctrl+Shift+End makes six inputs, sent in one batch.
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, true));
  SendAndSettle(inputs);
}

void MoveTo(CWnd& window, CPoint point) {
  ::ClientToScreen(window.GetSafeHwnd(), &point);
  ::SetCursorPos(point.x, point.y);
  // A move by zero, sent after the pointer has been placed, puts a mouse move through the input
  // queue.
  std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_MOVE)};
  SendAndSettle(inputs);
}

void LeftDown() {
  std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_LEFTDOWN)};
  SendAndSettle(inputs);
}

void LeftUp() {
  std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_LEFTUP)};
  SendAndSettle(inputs);
}

void Click(CWnd& window, CPoint point) {
  MoveTo(window, point);
  // Both at once: a control that tracks the press in a loop of its own
  // (a scroll bar's arrow) returns only when the release comes.
  std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
  SendAndSettle(inputs);
}

void RightClick(CWnd& window, CPoint point) {
  MoveTo(window, point);
  std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)};
  SendAndSettle(inputs);
}

void Wheel(int delta) {
  // A negative delta keeps its bits in the cast and is read back as signed.
  std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_WHEEL, DWORD(delta))};
  SendAndSettle(inputs);
}

}  // namespace UserInput
