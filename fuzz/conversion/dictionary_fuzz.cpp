// Feeds the dictionary converter arbitrary key and record files and an
// arbitrary text, through the string and the file conversion. The input is
// the key file, the record file and the text, each but the last behind a
// two-byte little-endian length; one more byte picks the scale.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzdiag.h"
#include "fuzz/fuzzfiles.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/conversion/ccdict.h"

namespace {

// The next part of the input: a two-byte length, then that many bytes (as
// many as are left when the length runs past the end).
std::vector<uint8_t> TakePart(const uint8_t*& data, size_t& size) {
  if (size < 2) return {};
  size_t length = (size_t)data[0] | ((size_t)data[1] << 8);
  data += 2;
  size -= 2;
  if (length > size) length = size;
  std::vector<uint8_t> part(data, data + length);
  data += length;
  size -= length;
  return part;
}

const float kScales[] = {1.0f, 0.5f, 2.5f, -3.0f, 1e30f, 0.0f};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WatchAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const float scale = kScales[data[0] % (sizeof kScales / sizeof kScales[0])];
  ++data;
  --size;
  const std::vector<uint8_t> keys = TakePart(data, size);
  const std::vector<uint8_t> records = TakePart(data, size);
  const std::string text((const char*)data, size);  // a NUL inside ends the text early

  const std::string keyFile = FuzzScratchPath("dictionary_fuzz", ".keys");
  const std::string recordFile = FuzzScratchPath("dictionary_fuzz", ".records");
  const std::string missingFile = FuzzScratchPath("dictionary_fuzz", ".missing");
  const std::string textFile = FuzzScratchPath("dictionary_fuzz", ".text");
  const std::string outFile = FuzzScratchPath("dictionary_fuzz", ".out");
  if (!FuzzStore(keyFile, keys.data(), keys.size()) || !FuzzStore(recordFile, records.data(), records.size()) ||
      !FuzzStore(textFile, (const uint8_t*)text.data(), text.size()))
    return 0;

  CCConvert convert;
  std::vector<char> output(4096);
  const int length = convert.ConvertByDictionary(text.c_str(), output.data(), (int)output.size(),
                                                 recordFile.c_str(), keyFile.c_str(), scale,
                                                 missingFile.c_str());
  if (length >= (int)output.size()) __builtin_trap();
  if (length >= 0 && output[(size_t)length] != '\0') __builtin_trap();

  FILE* in = std::fopen(textFile.c_str(), "rb");
  FILE* out = std::fopen(outFile.c_str(), "wb");
  if (in && out)
    ConvertFileByDictionary(in, out, recordFile.c_str(), keyFile.c_str(), scale, nullptr, missingFile.c_str());
  if (in) std::fclose(in);
  if (out) std::fclose(out);
  for (const std::string* path : {&keyFile, &recordFile, &missingFile, &textFile, &outFile})
    std::remove(path->c_str());
  return 0;
}
