// The editor's state as it comes back from outside, under libFuzzer: what
// the frame item read from the application profile ("EditorBuffer" as a
// string or as bytes, "BufLen", the caret's six values, the selection's two
// offsets and the first visible line, the layout settings), lent to the text
// model as the frame window takes it, and then text pasted from the
// clipboard in Windows-1256, converted as a paste converts it and put in
// place of the selection. Nothing of that may reach outside the text: after
// each step the NUL must end the text, the caret and the selection must lie
// in it and the line table must match it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/editor/edtextchk.h"
#include "fuzz/fuzzdiag.h"
#include "lib/editor/ccedtext.h"
#include "lib/foundation/ccutils.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  // A profile number: small ones most of the time, any int now and then.
  int Number() {
    const uint8_t kind = Byte();
    if (kind < 192) return (int)Byte() - 16;
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (int32_t)(((uint32_t)value << 8) | Byte());
    return value;
  }
  std::string Bytes(size_t most) {
    const size_t length = std::min<size_t>(Byte() * 4 + Byte() % 4, most);
    std::string s;
    while (s.size() < length && at < size) s.push_back((char)data[at++]);
    return s;
  }
  std::string Rest() {
    std::string s((const char*)data + at, size - at);
    at = size;
    return s;
  }
};


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WatchAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  const uint8_t flags = in.Byte();
  const int leftToRight = flags & 1;
  const int wordWrap = (flags >> 1) & 1;
  const int singleLine = (flags >> 2) & 1;
  CCEditText text(singleLine, leftToRight);
  std::vector<int> widths(256);
  for (int c = 0; c < 256; ++c) widths[(size_t)c] = 1 + (c * 7 + in.Byte() % 3) % 12;
  text.SetFontMetrics(widths.data(), 1 + in.Byte() % 30);
  text.SetClientSize(in.Number(), in.Number());
  text.SetWordWrap(wordWrap);
  text.SetEndLineChar((flags >> 3) & 1);
  if ((flags >> 4) & 1)
    text.SetLatinInput();
  else
    text.SetPersianInput();

  // "EditorBuffer": the frame item makes a block of its length + 10 and
  // lends it with the length + 1, or, for a text read from its file, with
  // the length "BufLen" said.
  const std::string stored = in.Bytes(4096);
  const int bufLen = in.Number();
  const int capacity = (int)stored.size() + 10;
  char* block = new char[(size_t)capacity];
  std::memcpy(block, stored.data(), stored.size());
  block[stored.size()] = '\0';
  const int length = (flags >> 5) & 1 ? bufLen : (int)stored.size() + 1;
  text.LendBlock(block, capacity, length);
  const bool lent = text.GetText() == block;
  if (!lent) delete[] block;
  CheckTextInvariants(text);

  // The caret, the first visible line and the selection, in the order the
  // frame window applies them.
  text.SetFirstVisibleLine(in.Number());
  CheckTextInvariants(text);
  CCEditCaret caret;
  caret.nLetterNo = in.Number();
  caret.nLineNo = in.Number();
  caret.nBufPtr = in.Number();
  caret.nLinePtr = in.Number();
  caret.nPosX = in.Number();
  caret.nPosY = in.Number();
  text.ValidateCaret(caret);
  CheckTextInvariants(text);
  const int selStart = in.Number(), selEnd = in.Number();
  if (selStart >= 0 && selEnd > selStart) text.SetSelection(selStart, selEnd);
  CheckTextInvariants(text);

  // A paste: the clipboard's Windows-1256 text in the library's code in
  // place of the selection.
  const std::string pasted = ConvertText(in.Rest(), 1).value_or(std::string());
  text.DeleteSelection();
  CheckTextInvariants(text);
  if (!pasted.empty()) text.InsertText(std::string(pasted.c_str()).c_str(), 0);
  CheckTextInvariants(text);
  text.TypeChar(8);
  CheckTextInvariants(text);

  // The frame item takes back whichever block holds the text now (the
  // model may have moved it) and frees it.
  int takenCapacity = 0, takenLength = 0;
  delete[] text.TakeBlock(&takenCapacity, &takenLength);
  return 0;
}
