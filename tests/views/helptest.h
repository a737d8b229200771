// Shared pieces of the hypertext and help viewer tests: link markup, the
// sample help files, and finding a link on screen the way a user does, by
// moving the pointer until the view reports it.
#pragma once

#include <string>

#include "lib/views/cchyptxt.h"
#include "tests/support/listenerwindow.h"

// A link group of the markup around text: value p2 × 65536 + p1, every
// parameter byte an escape so that no byte of the value ends the text.
inline std::string LinkTo(int value, const std::string& text) {
  const unsigned v = (unsigned)value;
  char escapes[32];
  snprintf(escapes, sizeof escapes, "\\%03u\\%03u\\%03u\\%03u", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF,
           (v >> 24) & 0xFF);
  return std::string("\\k") + escapes + text + "\\E";
}

// The sample help file of a language: "en", "fa" or "ar".
std::string SampleHelpFile(const char* language);

// A point of the view's client area on a link of that value, found by moving
// the pointer over the view (window messages, not the system's pointer);
// (-1, -1) when there is none. linkListener must listen to the view's link
// events (hteLinkEnter at least) and outlive it.
CPoint FindLink(CCHyperText& view, CListenerWindow& linkListener, int value);
