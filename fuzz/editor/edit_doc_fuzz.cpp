// The editor's reader and writer of documents under libFuzzer: random bytes
// on disk loaded as each of the editor's formats, with and without reversed
// lines and paragraph marks, in both layouts. Whatever the bytes, the load
// must stay in bounds and either fail with a report or give a text, and a
// save of that text that succeeds must load back as the same text; a file
// of the library's own code (format 4097) without a NUL must save back
// exactly as it was, whatever the layout, line order and paragraph marks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/editor/edrtripchk.h"
#include "fuzz/fuzzdiag.h"
#include "fuzz/fuzzfiles.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/cctmpfil.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

CCTempFiles* g_pManager = nullptr;
std::string g_folder;

bool Store(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::string Load(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

// The scratch folder goes with the run.
void RemoveScratchFolder() {
  g_pTempFiles = nullptr;
  delete g_pManager;
  g_pManager = nullptr;
  if (!g_folder.empty()) rmdir(g_folder.c_str());
}

const int kFormats[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4106, 4107, 4108, 4109, 4110};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WatchAssertions();
  // Every input goes through files: in a memory file system, where there
  // is one, no run waits for a disk (each save is flushed to it whole).
  g_folder = FuzzScratchFolder("edit-doc-fuzz");
  if (!g_folder.empty()) {
    // The writer's own scratch files go to the system's temporary folder.
    setenv("TMPDIR", g_folder.c_str(), 1);
    g_pManager = new CCTempFiles(g_folder.c_str(), "edd");
  }
  g_pTempFiles = g_pManager;
  std::atexit(RemoveScratchFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || !g_pManager) return 0;
  // The first byte chooses the format and the reading options.
  const uint8_t flags = data[0];
  const int format = kFormats[(flags & 0x0F) % (sizeof kFormats / sizeof kFormats[0])];
  const int reverseLines = (flags >> 4) & 1;
  const int paragraphMarks = (flags >> 5) & 1;
  const int leftToRight = (flags >> 6) & 1;
  const std::string bytes((const char*)data + 1, size - 1);
  const std::string path = g_folder + "/doc";
  Check(Store(path, bytes));

  std::string text;
  if (CCEditBuffer::ReadEditorText(path.c_str(), CCEditBuffer::FormatToConvType(format, 1), reverseLines,
                                   paragraphMarks, leftToRight, &text)) {
    // Whatever came out can be written again, in its own format and in
    // another; what is written comes back as it was, or is refused.
    const std::string saved = g_folder + "/saved";
    CheckSaveLoadsBack(text, saved, format, reverseLines, paragraphMarks, leftToRight);
    const int other = kFormats[(size_t)(flags >> 7 | (size % 8) << 1) % (sizeof kFormats / sizeof kFormats[0])];
    CheckSaveLoadsBack(text, saved, other, reverseLines, paragraphMarks, leftToRight);
  }

  // The library's own code is read and written unchanged, its Latin runs
  // turned for display and back.
  if (bytes.find('\0') == std::string::npos) {
    std::string own;
    Check(CCEditBuffer::ReadEditorText(path.c_str(), CCEditBuffer::CONV_NONE, reverseLines, paragraphMarks,
                                       leftToRight, &own));
    const std::string back = g_folder + "/back";
    Check(CCEditBuffer::WriteEditorText(own.data(), own.size(), back.c_str(), CCEditBuffer::CONV_NONE, reverseLines,
                                        paragraphMarks, leftToRight));
    Check(Load(back) == bytes);
    std::remove(back.c_str());
  }
  std::remove(path.c_str());
  return 0;
}
