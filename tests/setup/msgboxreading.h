// What the setup's message box shows, read from outside it: its buttons and
// the ink of its text, as a user sees them on the screen.
#pragma once

#include <windows.h>

#include <algorithm>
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
  int pixels = 0;
  // Columns of the first line's band (the text area's first 20 rows) that
  // hold ink, in the left and the right half of the area.
  int firstLineLeft = 0, firstLineRight = 0;
};

inline TextInk ReadTextInk(HWND box) {
  POINT corner = {0, 0};
  ::ClientToScreen(box, &corner);
  const CScreenCapture screen;
  TextInk ink;
  const RECT& area = kBoxTextArea;
  const int middle = (area.left + area.right) / 2;
  for (int x = area.left; x < area.right; ++x) {
    bool firstLine = false;
    for (int y = area.top; y < area.bottom; ++y) {
      if (screen.Pixel(corner.x + x, corner.y + y) == kBoxTextBackground) continue;
      ++ink.pixels;
      if (y < area.top + 20) firstLine = true;
    }
    if (firstLine) ++(x < middle ? ink.firstLineLeft : ink.firstLineRight);
  }
  return ink;
}

// Waits a while for the text to be drawn.
inline TextInk WaitForText(HWND box) {
  TextInk ink;
  WaitUntil(5000, [&] {
    ink = ReadTextInk(box);
    return ink.pixels > 100;
  });
  return ink;
}
