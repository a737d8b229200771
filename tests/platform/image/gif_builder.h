// A small GIF writer for the tests: the blocks are written as given and the
// image data from a list of LZW codes, each with its bit width, so a test
// can write any stream, valid or not, code by code.
#pragma once

#include <utility>
#include <vector>

#include "platform/image/imagetypes.h"

struct GifCode {
  unsigned code;
  int bits;
};

struct GifSpec {
  int screenWidth = 1;
  int screenHeight = 1;
  std::vector<RGBQUAD> globalTable;  // size a power of two from 2 to 256, or empty
  BYTE backgroundIndex = 0;
  int transparentIndex = -1;  // -1: no graphic control extension
  int left = 0;
  int top = 0;
  int width = 1;
  int height = 1;
  bool interlaced = false;
  std::vector<RGBQUAD> localTable;
  BYTE minimumCodeSize = 2;
  std::vector<GifCode> codes;
};

inline BYTE TableSizeField(size_t entries) {
  BYTE field = 0;
  while ((size_t(2) << field) < entries) ++field;
  return field;
}

inline void AppendTable(std::vector<BYTE>& bytes, const std::vector<RGBQUAD>& table) {
  size_t padded = size_t(2) << TableSizeField(table.size());
  for (size_t i = 0; i < padded; ++i) {
    RGBQUAD color = i < table.size() ? table[i] : RGBQUAD{0, 0, 0, 0};
    bytes.push_back(color.rgbRed);
    bytes.push_back(color.rgbGreen);
    bytes.push_back(color.rgbBlue);
  }
}

inline void AppendWord(std::vector<BYTE>& bytes, int value) {
  bytes.push_back(BYTE(value));
  bytes.push_back(BYTE(value >> 8));
}

inline std::vector<BYTE> PackCodes(const std::vector<GifCode>& codes) {
  std::vector<BYTE> packed;
  unsigned long long bits = 0;
  int count = 0;
  for (const GifCode& code : codes) {
    bits |= (unsigned long long)code.code << count;
    count += code.bits;
    while (count >= 8) {
      packed.push_back(BYTE(bits));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) packed.push_back(BYTE(bits));
  return packed;
}

inline std::vector<BYTE> BuildGif(const GifSpec& spec) {
  std::vector<BYTE> bytes = {'G', 'I', 'F', '8', '9', 'a'};
  AppendWord(bytes, spec.screenWidth);
  AppendWord(bytes, spec.screenHeight);
  bytes.push_back(BYTE(spec.globalTable.empty() ? 0 : 0x80 | TableSizeField(spec.globalTable.size())));
  bytes.push_back(spec.backgroundIndex);
  bytes.push_back(0);
  if (!spec.globalTable.empty()) AppendTable(bytes, spec.globalTable);
  if (spec.transparentIndex >= 0) {
    BYTE extension[] = {0x21, 0xF9, 4, 1, 0, 0, BYTE(spec.transparentIndex), 0};
    bytes.insert(bytes.end(), extension, extension + sizeof extension);
  }
  bytes.push_back(0x2C);
  AppendWord(bytes, spec.left);
  AppendWord(bytes, spec.top);
  AppendWord(bytes, spec.width);
  AppendWord(bytes, spec.height);
  BYTE packed = BYTE((spec.interlaced ? 0x40 : 0) |
                     (spec.localTable.empty() ? 0 : 0x80 | TableSizeField(spec.localTable.size())));
  bytes.push_back(packed);
  if (!spec.localTable.empty()) AppendTable(bytes, spec.localTable);
  bytes.push_back(spec.minimumCodeSize);
  std::vector<BYTE> data = PackCodes(spec.codes);
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t size = std::min<size_t>(255, data.size() - at);
    bytes.push_back(BYTE(size));
    bytes.insert(bytes.end(), data.begin() + at, data.begin() + at + size);
  }
  bytes.push_back(0);
  bytes.push_back(0x3B);
  return bytes;
}

// The pixels as literal codes only, with a clear code often enough that the
// code width never grows: a valid stream that needs no LZW encoder.
inline std::vector<GifCode> LiteralCodes(BYTE minimumCodeSize, const std::vector<BYTE>& pixels) {
  const unsigned clear = 1u << minimumCodeSize;
  const int bits = minimumCodeSize + 1;
  const size_t run = clear - 2;  // literals after a clear before the width would grow
  std::vector<GifCode> codes;
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i % run == 0) codes.push_back({clear, bits});
    codes.push_back({pixels[i], bits});
  }
  codes.push_back({clear + 1, bits});
  return codes;
}
