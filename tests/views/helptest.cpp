#include "tests/views/helptest.h"

#include <algorithm>

#include "tests/support/winepath.h"

std::string SampleHelpFile(const char* language) {
  return WinePath(HELP_DATA_DIR) + "\\" + language + ".hlp";
}

CPoint FindLink(CCHyperText& view, CListenerWindow& linkListener, int value) {
  CRect client;
  view.GetClientRect(&client);
  // From a point off every link, so that the first link reached is reported.
  view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-50, -50));
  for (int y = 2; y < client.bottom; y += 3)
    for (int x = 2; x < client.right; x += 3) {
      linkListener.heard.clear();
      view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
      const auto codes = linkListener.Codes(CCWM_HYPERTEXT_NOTIFY);
      const bool entered = std::find(codes.begin(), codes.end(), (WPARAM)hteLinkEnter) != codes.end();
      if (entered && view.GetHotValue() == value) {
        view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-50, -50));
        linkListener.heard.clear();
        // A little inside the link, where a click surely lands on it.
        return CPoint(x + 2, y + 2);
      }
    }
  view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-50, -50));
  linkListener.heard.clear();
  return CPoint(-1, -1);
}
