// What the clipboard and export converters share besides the frame: the
// start of the text, and the run rule: a run of
// digits (or digits and what may stand between them) gathered in the shared
// run buffer and written reversed, so that a number keeps its order in a
// right-to-left line.
#pragma once

#include "platform/portable/wintypes.h"

// The start of the text now being converted, set by the converter object for
// the members that look further back than three bytes (the bracket rules);
// null when a member is called on its own, which then looks back no further
// than prev1.
extern const BYTE* g_pConvTextStart;

struct CCDigitRunRule {
  bool digitsOnly;    // the run takes digits and nothing else
  bool stopAtSpace;   // a space ends the run as well
  bool abortOnLatin;  // a Latin letter in the run hands the position back
  // Further bytes that end the run; null when there are none. An exporting
  // member stops where the member that reads its output back would stop, so
  // that both see the same number.
  bool (*alsoStopsAt)(BYTE c) = nullptr;
};

enum CCDigitRunResult {
  DIGIT_RUN_WRITTEN,  // out holds the run reversed; the result counts its bytes
  DIGIT_RUN_PENDING,  // the input ended before the text did: the run waits
  DIGIT_RUN_ABORTED   // a Latin letter was met: nothing written, result 0
};

// Gathers the run that starts at pc (a digit), writes it reversed into out
// and returns the input bytes used. Taken bytes that are not digits at the
// end of the run are given back. The run never grows past the run buffer;
// a longer one is written in pieces, each reversed.
int GatherDigitRun(const BYTE* pc, char* out, const CCDigitRunRule& rule,
                   CCDigitRunResult* result);
