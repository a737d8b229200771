// Reads arbitrary text as the values that the profile-backed collections keep
// in the application profile: the binary "MRUList" order and the "%05ld" item
// strings, with the integer form beside them. The first byte is the list's
// capacity, the next two the pad width; the rest is the values, one a line
// (a stored value holds no line break). Every value must decode to what
// encodes back to it, or be refused; an item must pad into the collection's
// buffer without passing its end.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccmemclc.h"
#include "platform/portable/cprofilevalue.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') lines.emplace_back();
    else lines.back() += (char)data[i];
  }
  return lines;
}

void CheckBinary(const std::string& text, int capacity) {
  std::vector<BYTE> bytes;
  if (!CProfileValue::DecodeBinary(text, &bytes)) {
    Check(bytes.empty());
    return;
  }
  std::string upper = text;
  for (char& c : upper) c = (char)std::toupper((unsigned char)c);
  Check(CProfileValue::EncodeBinary(bytes.data(), (UINT)bytes.size()) == upper);
  // The order as a collection reads it: two bytes a slot, no more than fit.
  const size_t slots = std::min(bytes.size() / 2, (size_t)capacity);
  for (size_t i = 0; i < slots; ++i) (void)(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

void CheckInteger(const std::string& text) {
  UINT value = 12345;
  if (!CProfileValue::ParseInt(text, &value)) return;
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
  Check(errno == 0 && (UINT)parsed == value);
}

void CheckQuoting(const std::string& value) {
  const std::string stored = CProfileValue::QuoteForFile(value);
  Check(stored == value || stored == "\"" + value + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int capacity = 1 + data[0] % 64;
  const short padWidth = (short)(data[1] | (data[2] << 8));
  const std::vector<std::string> values = Lines(data + 3, size - 3);

  CheckBinary(values[0], capacity);
  int widths[256];
  for (int i = 0; i < 256; ++i) widths[i] = 1 + (i * 7) % 13;
  CCFontInfo font;
  font.pWidths = widths;
  font.nRangeFirst = 1;
  font.nRangeLast = 7;
  CCMemCollect collection(capacity, padWidth, &font);
  char padded[256];  // the item buffer of the profile-backed list
  for (size_t i = 1; i < values.size(); ++i) {
    CheckInteger(values[i]);
    CheckQuoting(values[i]);
    // An item is read into the list's buffer, cut to fit, then padded there.
    std::string item = values[i].substr(0, sizeof padded - 1);
    item.resize(std::strlen(item.c_str()));
    font.PadToWidth(padWidth, item.c_str(), padded, (int)sizeof padded);
    Check(std::memchr(padded, 0, sizeof padded) != nullptr);
    collection.Add(item.c_str(), TRUE);
  }
  // A padded item is in the collection's output buffer; an unpadded one is
  // the stored string itself, of any length.
  for (int i = 0; i < collection.GetCount(); ++i) {
    const char* text = collection.GetItemText(i);
    Check(text != nullptr && (padWidth <= 0 || std::strlen(text) < CCMemCollect::OUTPUT_SIZE));
  }
  return 0;
}
