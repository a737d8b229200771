// Converts arbitrary bytes as a document file with every conversion type: the
// Zarnegar font table and control records, the inputs of the whole-file
// converters (the tags of types 46 and 47, the documents of types 50 and 52),
// the "/Far/" and MLS headers, the reversed-lines path. The first byte picks
// the type, the second the modes; the rest is the file. A conversion that
// fails must leave the old destination as it was, and none may leave the
// destination's name without a file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzzdiag.h"
#include "fuzz/fuzzfiles.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/cctyptab.h"

namespace {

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
  const std::string source = FuzzScratchPath("convfile_fuzz", ".in");
  const std::string destination = FuzzScratchPath("convfile_fuzz", ".out");
  if (!FuzzStore(source, data + 2, size - 2) || !FuzzStore(destination, kOldDestination, sizeof kOldDestination - 1))
    return 0;

  CCConvert convert;
  const int converted = convert.ConvertFile(source.c_str(), destination.c_str(), type, modes & 1,
                                            (modes >> 1) & 1, (modes >> 2) & 1, (modes >> 3) & 3,
                                            (modes >> 5) & 1, (modes >> 6) & 1, nullptr);
  std::string left;
  if (!FuzzLoad(destination, &left)) __builtin_trap();
  if (!converted && left != kOldDestination) __builtin_trap();
  std::remove(source.c_str());
  std::remove(destination.c_str());
  return 0;
}
