// The rule every save of the editor keeps, whatever the text: a save that
// succeeds loads back as the same text, in every format, layout, line order
// and paragraph-mark mode. A save that cannot keep a text must refuse it.
#pragma once

#include <cstdio>
#include <string>

#include "fuzz/fuzzfiles.h"
#include "lib/editor/cceditbf.h"

inline void CheckSaveLoadsBack(const std::string& text, const std::string& path, int format, int reverseLines,
                               int paragraphMarks, int leftToRight) {
  std::string stored;
  if (!CCEditBuffer::EncodeEditorText(text.data(), text.size(), path.c_str(), CCEditBuffer::FormatToConvType(format, 0),
                                      reverseLines, paragraphMarks, leftToRight, &stored))
    return;
  if (!FuzzStore(path, stored.data(), stored.size())) return;
  std::string back;
  const bool read = CCEditBuffer::ReadEditorText(path.c_str(), CCEditBuffer::FormatToConvType(format, 1), reverseLines,
                                                 paragraphMarks, leftToRight, &back);
  std::remove(path.c_str());
  if (!read || back != text) __builtin_trap();
}
