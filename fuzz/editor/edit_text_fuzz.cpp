// Drives the editor's text model with random operations read from the input:
// typing (any byte, both input languages, both layouts), inserting and
// deleting strings, selecting, finding and replacing, moving the caret,
// resizing and rewrapping. After each operation the NUL must end the text,
// the caret and the selection must lie in it, and the line table must match
// the text. Half of the inputs run with a temporary-file manager, so that
// the block grows and shrinks through scratch files; the rest are refused
// growth. At the end the text is saved in one of the editor's formats: a
// save that succeeds must load back as the same text.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/editor/edrtripchk.h"
#include "fuzz/editor/edtextchk.h"
#include "fuzz/fuzzdiag.h"
#include "fuzz/fuzzfiles.h"
#include "lib/editor/ccedtext.h"
#include "lib/editor/cctmpfil.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string String() {
    std::string s;
    for (int length = Byte() % 24; length > 0 && More(); --length) {
      const char c = (char)Byte();
      if (c) s.push_back(c);
    }
    return s;
  }
};


CCTempFiles* g_pManager = nullptr;
std::string g_folder;

const int kFormats[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4108, 4109};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WatchAssertions();
  // The saves go through files: in a memory file system where there is one.
  g_folder = FuzzScratchFolder("edit-text-fuzz");
  if (!g_folder.empty()) {
    setenv("TMPDIR", g_folder.c_str(), 1);
    g_pManager = new CCTempFiles(g_folder.c_str(), "edf");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  const uint8_t flags = in.Byte();
  g_pTempFiles = (flags & 1) ? g_pManager : nullptr;
  CCEditText text((flags >> 1) & 1, (flags >> 2) & 1);
  std::vector<int> widths(256);
  for (int i = 0; i < 256; ++i) widths[(size_t)i] = (i * 7 + flags) % 23;
  text.SetFontMetrics(widths.data(), (flags >> 3) % 20);
  text.SetClientSize(in.Byte(), 200);
  while (in.More()) {
    const int length = text.GetTextLength();
    switch (in.Byte() % 16) {
      case 0:
      case 1:
      case 2:
        text.TypeChar(in.Byte());
        break;
      case 3: {
        const int reverse = in.Byte() & 1;
        text.InsertText(in.String().c_str(), reverse);
        break;
      }
      case 4: {
        const int start = in.Byte() * length / 256, end = in.Byte() * (length + 1) / 256;
        text.SetSel(start, end);
        break;
      }
      case 5:
        text.DeleteSelection();
        break;
      case 6:
        text.MoveCaretTo((int)in.Byte() * (length + 4) / 256 - 2);
        break;
      case 7:
        text.SetClientSize(in.Byte(), in.Byte());
        break;
      case 8:
        text.SetWordWrap(in.Byte() & 1);
        break;
      case 9:
        if (in.Byte() & 1) text.StepForward(); else text.StepBack();
        break;
      case 10: {
        const std::string find = in.String(), replacement = in.String();
        switch (in.Byte() % 3) {
          case 0: text.FindText(find.c_str(), 1); break;
          case 1: text.Replace(find.c_str(), replacement.c_str()); break;
          default: text.ReplaceAll(find.c_str(), replacement.c_str()); break;
        }
        break;
      }
      case 11: {
        const uint8_t which = in.Byte();
        if (which & 1) text.SetLatinInput(); else text.SetPersianInput();
        text.SetEndLineChar((which >> 1) & 1);
        if (which & 4) text.SetBufferScope(1 + in.Byte() * 4); else text.ClearBufferScope();
        break;
      }
      case 12: {
        CCEditCaret caret;
        caret.nBufPtr = (int)in.Byte() * (length + 8) / 256 - 4;
        caret.nLineNo = in.Byte();
        text.ValidateCaret(caret);
        break;
      }
      case 14: {
        const int start = in.Byte() * length / 256, end = in.Byte() * length / 256;
        text.SetSelection(start, end);
        break;
      }
      case 15: {
        // A drag of the selection dropped anywhere, inside it too.
        const int drop = in.Byte() * length / 256;
        const std::string before(text.GetText(), (size_t)length);
        const int start = text.GetSelStart(), end = text.GetSelEnd();
        if (text.MoveText(start, end, drop)) {
          // The same letters, only in another order: the letters that meet
          // new neighbours may take other forms. Byte 252 is both the yeh
          // after a joined letter and the alef maksura's joined form, so an
          // alef maksura that meets one comes away as a yeh: here the two
          // letters are one. A lam-alef is its lam and its alef, which a
          // move may bring together or take apart.
          std::string after(text.GetText(), (size_t)text.GetTextLength());
          static const CCEditJoiner joiner;
          const BYTE kAlefMaksura = 251;
          auto letters = [&](const std::string& bytes) {
            std::string alone;
            for (char c : bytes) {
              if ((BYTE)c == CCEditJoiner::LAM_ALEF) {
                alone.push_back((char)joiner.Shaped(CCEditJoiner::LAM, false, false));
                alone.push_back((char)joiner.Shaped(CCEditJoiner::ALEF, false, false));
                continue;
              }
              const BYTE letter = joiner.Shaped((BYTE)c, false, false);
              alone.push_back((char)(letter == kAlefMaksura ? CCEditJoiner::YEH_FINAL : letter));
            }
            return alone;
          };
          std::string a = letters(before), b = letters(after);
          std::sort(a.begin(), a.end());
          std::sort(b.begin(), b.end());
          CheckFuzzed(a == b);
        }
        break;
      }
      default:
        if (in.Byte() & 1) text.SelectAll(); else text.CaretFromX((int)in.Byte() * 2 - 100);
        break;
    }
    CheckTextInvariants(text);
  }
  if (g_pManager) {
    g_pTempFiles = g_pManager;
    const int format = kFormats[(size_t)(flags >> 4) % (sizeof kFormats / sizeof kFormats[0])];
    CheckSaveLoadsBack(std::string(text.GetText(), (size_t)text.GetTextLength() - 1), g_folder + "/saved", format, 0,
                       text.GetEndLineChar(), text.IsLeftToRight());
  }
  return 0;
}
