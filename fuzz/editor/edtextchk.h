// What the editor's text model must keep whatever it was fed: the NUL ends
// the text, the caret and the selection lie in it, and the line table is the
// one a full count gives. A broken invariant stops the fuzzer on the spot.
#pragma once

#include <cstring>

#include "lib/editor/ccedtext.h"

inline void CheckFuzzed(bool condition) {
  if (!condition) __builtin_trap();
}

inline void CheckTextInvariants(const CCEditText& text) {
  const char* bytes = text.GetText();
  const int length = text.GetTextLength();
  CheckFuzzed(bytes != nullptr && length >= 1 && text.GetCapacity() >= length);
  CheckFuzzed(bytes[length - 1] == '\0' && (int)std::strlen(bytes) == length - 1);
  const CCEditCaret& caret = text.GetCaret();
  CheckFuzzed(caret.nBufPtr >= 0 && caret.nBufPtr <= length - 1);
  CheckFuzzed(!(caret.nBufPtr > 0 && bytes[caret.nBufPtr - 1] == '\r' && bytes[caret.nBufPtr] == '\n'));
  CheckFuzzed(text.LineStart(caret.nLineNo) == caret.nLinePtr);
  CheckFuzzed(caret.nLetterNo >= 0 && caret.nLetterNo <= (int)text.ShownLine(caret.nLineNo).size());
  if (text.HasSelection()) CheckFuzzed(text.GetSelStart() >= 0 && text.GetSelEnd() <= length - 1);
  CheckFuzzed(text.GetFirstVisibleLine() >= 0 && text.GetFirstVisibleLine() < text.GetLineCount());
  // The mended table must be the one a full count gives.
  CCEditLines fresh = text.GetLines();
  fresh.Recount((const BYTE*)bytes, length);
  CheckFuzzed(fresh.GetCount() == text.GetLineCount());
  for (int line = 0; line < fresh.GetCount(); ++line) CheckFuzzed(fresh.GetStart(line) == text.ReadingStart(line));
}
