// Converts arbitrary bytes as a document file with every conversion type: the
// Zarnegar font table and control records, the inputs of the whole-file
// converters (the tags of types 46 and 47, the documents of types 50 and 52),
// the "/Far/" and MLS headers, the reversed-lines path. The first byte picks
// the type, the second the modes; the rest is the file. A conversion that
// reports success must leave the whole destination; one that fails must
// leave the old destination as it was.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "fuzz/fuzzdiag.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/cctyptab.h"

namespace {

// Real files, on a memory file system when there is one.
std::string ScratchPath(const char* suffix) {
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(folder) + "/convfile_fuzz_" + std::to_string((long)getpid()) + suffix;
}

bool Store(const std::string& path, const void* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

std::string Load(const std::string& path) {
  std::string content;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "<missing>";
  char block[4096];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, got);
  std::fclose(file);
  return content;
}

const char kOldDestination[] = "old destination";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WatchAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int type = data[0] % CONV_TYPE_COUNT;
  const uint8_t modes = data[1];
  const std::string source = ScratchPath(".in");
  const std::string destination = ScratchPath(".out");
  if (!Store(source, data + 2, size - 2) || !Store(destination, kOldDestination, sizeof kOldDestination - 1))
    return 0;

  CCConvert convert;
  const int converted = convert.ConvertFile(source.c_str(), destination.c_str(), type, modes & 1,
                                            (modes >> 1) & 1, (modes >> 2) & 1, (modes >> 3) & 3,
                                            (modes >> 5) & 1, (modes >> 6) & 1, nullptr);
  // Success and failure alike leave one whole file: never the old name gone.
  const std::string left = Load(destination);
  if (left == "<missing>") __builtin_trap();
  if (!converted && left != kOldDestination) __builtin_trap();
  std::remove(source.c_str());
  std::remove(destination.c_str());
  return 0;
}
