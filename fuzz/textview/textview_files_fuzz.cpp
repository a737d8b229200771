// Feeds arbitrary bytes to the paragraph-file reader and the marks-file
// reader. The first byte chooses the reader; the rest is the file. Besides
// the sanitizers' checks, a marks file read back after it was saved must
// give the same lists.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzzfiles.h"
#include "lib/textview/ccvdtmng.h"
#include "lib/textview/ccviwpar.h"

namespace {

void ReadParagraphFile(const std::string& path) {
  CCViewParag source(path.c_str());
  const int count = source.GetCount();
  for (int n = 0; n < count && n < 64; ++n) {
    const char* text = source.GetParagraph(n);
    if (text == nullptr) __builtin_trap();
    source.GetTextLength(n);
  }
  source.GetParagraph(count);  // one past the end is refused, not read
}

bool SameMarks(CArray<CCVPosId>& a, CArray<CCVPosId>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    if (!a[i].IsSame(b[i]) || a[i].nId != b[i].nId) return false;
  }
  return true;
}

void ReadMarksFile(const std::string& path, short docId) {
  int header[8] = {0};
  CCVDataManager data;
  if (!data.ReadMarks(header, docId, path.c_str(), 0x17, false)) return;
  data.ReadMarks(header, (short)(docId + 1), path.c_str(), 0x05, true);

  const std::string copy = FuzzScratchPath("textview_files_fuzz", ".copy");
  std::remove(copy.c_str());
  if (!data.WriteMarks(header, docId, copy.c_str(), 0x17, false)) __builtin_trap();
  int back[8] = {0};
  CCVDataManager reread;
  if (!reread.ReadMarks(back, docId, copy.c_str(), 0x17, false)) __builtin_trap();
  for (int i = 0; i < 8; ++i) {
    if (back[i] != header[i]) __builtin_trap();
  }
  if (!SameMarks(data.GetMarksA(), reread.GetMarksA()) || !SameMarks(data.GetMarksB(), reread.GetMarksB()) ||
      !SameMarks(data.GetMarksC(), reread.GetMarksC()) ||
      data.GetHighlights().GetSize() != reread.GetHighlights().GetSize()) {
    __builtin_trap();
  }
  std::remove(copy.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string path = FuzzScratchPath("textview_files_fuzz", ".in");
  if (!FuzzStore(path, data + 1, size - 1)) return 0;
  if (data[0] & 1) {
    ReadMarksFile(path, (short)(data[0] >> 1));
  } else {
    ReadParagraphFile(path);
  }
  std::remove(path.c_str());
  return 0;
}
