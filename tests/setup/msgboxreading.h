// What the setup's message box shows, read from outside it: its buttons and
// the ink of its text, as a user sees them on the screen.
//
// The screen is read while another process draws on it: a box that is not
// yet painted shows black (or whatever stood there before), and one being
// painted shows part of its text. Only a box whose text area shows its white
// ring and whose ink stays the same over two reads counts as drawn.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/setup/wizardprocess.h"
#include "tests/support/screencap.h"

// The box's text area in its client area, and its background.
const RECT kBoxTextArea = {16, 38, 366, 142};
const COLORREF kBoxTextBackground = RGB(255, 255, 255);

// The box's buttons from left to right, by their answers.
inline std::vector<int> ShownButtons(HWND box) {
  std::vector<std::pair<LONG, int>> placed;
  for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE}) {
    HWND button = ::GetDlgItem(box, id);
    RECT rect;
    if (button && ::IsWindowVisible(button) && ::GetWindowRect(button, &rect)) placed.push_back({rect.left, id});
  }
  std::sort(placed.begin(), placed.end());
  std::vector<int> shown;
  for (const auto& button : placed) shown.push_back(button.second);
  return shown;
}

// The ink of the box's text as the screen shows it.
struct TextInk {
  // Whether the text area shows its background all round its edge: the
  // box has been painted there. A black or half-drawn area has not.
  bool painted = false;
  int pixels = 0;
  // Columns of the first line's band (the text area's first 20 rows) that
  // hold ink, in the left and the right half of the area.
  int firstLineLeft = 0, firstLineRight = 0;

  bool operator==(const TextInk& other) const {
    return painted == other.painted && pixels == other.pixels && firstLineLeft == other.firstLineLeft &&
           firstLineRight == other.firstLineRight;
  }
};

// The colour of a point of the box's client area.
using BoxPixels = std::function<COLORREF(int x, int y)>;

// The ink of the text area as the pixels show it. The view keeps a margin
// of its background inside the area, so the area's outermost ring of pixels
// is all background once the box is painted; the text never covers most of
// the area.
inline TextInk TextInkOf(const BoxPixels& pixel) {
  const RECT& area = kBoxTextArea;
  TextInk ink;
  bool ring = true;
  for (int x = area.left; x < area.right && ring; ++x)
    ring = pixel(x, area.top) == kBoxTextBackground && pixel(x, area.bottom - 1) == kBoxTextBackground;
  for (int y = area.top; y < area.bottom && ring; ++y)
    ring = pixel(area.left, y) == kBoxTextBackground && pixel(area.right - 1, y) == kBoxTextBackground;
  const int middle = (area.left + area.right) / 2;
  for (int x = area.left; x < area.right; ++x) {
    bool firstLine = false;
    for (int y = area.top; y < area.bottom; ++y) {
      if (pixel(x, y) == kBoxTextBackground) continue;
      ++ink.pixels;
      if (y < area.top + 20) firstLine = true;
    }
    if (firstLine) ++(x < middle ? ink.firstLineLeft : ink.firstLineRight);
  }
  const int areaPixels = (area.right - area.left) * (area.bottom - area.top);
  ink.painted = ring && ink.pixels < areaPixels / 2;
  return ink;
}

inline TextInk ReadTextInk(HWND box) {
  POINT corner = {0, 0};
  ::ClientToScreen(box, &corner);
  const CScreenCapture screen;
  return TextInkOf([&](int x, int y) { return screen.Pixel(corner.x + x, corner.y + y); });
}

// Waits until the box shows its text whole: the area painted, some ink in
// it, and the same ink on two reads in a row. The time limit is one only a
// fault reaches; the test then fails saying what it waited for.
inline TextInk WaitForText(HWND box, DWORD timeoutMs = 30000) {
  TextInk last, ink;
  const bool drawn = WaitUntil(timeoutMs, [&] {
    last = ink;
    ink = ReadTextInk(box);
    return ink.painted && ink.pixels > 0 && ink == last;
  });
  if (!drawn)
    ADD_FAILURE() << "the message box's text was not drawn within " << timeoutMs
                  << " ms: waited for its text area's white edge and the same ink on two reads (last read: "
                  << (ink.painted ? "painted, " : "not painted, ") << ink.pixels << " pixels of ink)";
  return ink;
}

// The text of one of the system's own message boxes (the program's fixed
// English ones): the texts of its static controls, in order.
inline std::string SystemBoxText(HWND box) {
  std::string text;
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char className[32] = "";
    ::GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") != 0) continue;
    char part[2048] = "";
    ::GetWindowTextA(child, part, sizeof part);
    text += part;
  }
  return text;
}

// One of the program's fixed English boxes, other than except (null: any),
// once its text is there; null when none shows within the time. The
// skinned box has no static texts and is passed over.
inline HWND WaitForSystemBox(CWizardProcess& process, HWND except, std::string* text, DWORD timeoutMs = 30000) {
  HWND box = nullptr;
  const bool shown = WaitUntil(timeoutMs, [&] {
    box = process.WaitForWindow("#32770", except, 100);
    *text = box ? SystemBoxText(box) : "";
    return !text->empty();
  });
  return shown ? box : nullptr;
}
