// A small BMP writer for the tests: any depth, header size, row order and
// compression that the decoder is asked to read, with the raw stored value of
// every pixel given by a function, so a test controls each byte.
#pragma once

#include <functional>
#include <vector>

#include "platform/image/imagetypes.h"

struct BmpSpec {
  int width = 1;
  int height = 1;
  WORD bitsPerPixel = 8;
  bool topDown = false;
  DWORD headerSize = 40;
  DWORD compression = 0;
  std::vector<RGBQUAD> palette;  // written as given; the header's count is palette.size()
  std::vector<DWORD> masks;      // red, green, blue (and alpha) for bit-field files
  std::vector<BYTE> rawBits;     // when not empty, written in place of the rows (run-length data)
};

inline void PutWord(std::vector<BYTE>& bytes, size_t offset, WORD value) {
  bytes[offset] = BYTE(value);
  bytes[offset + 1] = BYTE(value >> 8);
}

inline void PutDword(std::vector<BYTE>& bytes, size_t offset, DWORD value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = BYTE(value >> (8 * i));
}

// pixel(x, y), y from the top, gives the stored value: a palette index, 0xRRGGBB
// for 24 bits, the raw 32-bit word for 32 bits.
inline std::vector<BYTE> BuildBmp(const BmpSpec& spec, const std::function<DWORD(int, int)>& pixel) {
  size_t rowBytes = ((size_t(spec.width) * spec.bitsPerPixel + 31) / 32) * 4;
  size_t masksAfterHeader = (spec.compression == 3 && spec.headerSize == 40) ? 12 : 0;
  size_t paletteOffset = 14 + spec.headerSize + masksAfterHeader;
  size_t pixelOffset = paletteOffset + spec.palette.size() * 4;
  size_t bitsSize = spec.rawBits.empty() ? rowBytes * size_t(spec.height) : spec.rawBits.size();
  std::vector<BYTE> bytes(pixelOffset + bitsSize, 0);

  bytes[0] = 'B';
  bytes[1] = 'M';
  PutDword(bytes, 2, DWORD(bytes.size()));
  PutDword(bytes, 10, DWORD(pixelOffset));
  PutDword(bytes, 14, spec.headerSize);
  PutDword(bytes, 18, DWORD(spec.width));
  PutDword(bytes, 22, DWORD(spec.topDown ? -spec.height : spec.height));
  PutWord(bytes, 26, 1);
  PutWord(bytes, 28, spec.bitsPerPixel);
  PutDword(bytes, 30, spec.compression);
  PutDword(bytes, 34, DWORD(bitsSize));
  PutDword(bytes, 38, 2835);
  PutDword(bytes, 42, 2835);
  PutDword(bytes, 46, DWORD(spec.palette.size()));
  for (size_t i = 0; i < spec.masks.size(); ++i) {
    size_t at = 54 + i * 4;
    if (at + 4 <= paletteOffset) PutDword(bytes, at, spec.masks[i]);
  }
  for (size_t i = 0; i < spec.palette.size(); ++i) {
    bytes[paletteOffset + i * 4] = spec.palette[i].rgbBlue;
    bytes[paletteOffset + i * 4 + 1] = spec.palette[i].rgbGreen;
    bytes[paletteOffset + i * 4 + 2] = spec.palette[i].rgbRed;
  }
  if (!spec.rawBits.empty()) {
    std::copy(spec.rawBits.begin(), spec.rawBits.end(), bytes.begin() + pixelOffset);
    return bytes;
  }
  for (int y = 0; y < spec.height; ++y) {
    int fileRow = spec.topDown ? y : spec.height - 1 - y;
    BYTE* row = &bytes[pixelOffset + size_t(fileRow) * rowBytes];
    for (int x = 0; x < spec.width; ++x) {
      DWORD value = pixel(x, y);
      switch (spec.bitsPerPixel) {
        case 1: row[x / 8] |= BYTE((value & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= BYTE((value & 15) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = BYTE(value); break;
        case 24:
          row[x * 3] = BYTE(value);
          row[x * 3 + 1] = BYTE(value >> 8);
          row[x * 3 + 2] = BYTE(value >> 16);
          break;
        case 32:
          for (int i = 0; i < 4; ++i) row[x * 4 + i] = BYTE(value >> (8 * i));
          break;
      }
    }
  }
  return bytes;
}

// A palette of n distinct colours that a test can recognise by index.
inline std::vector<RGBQUAD> TestPalette(size_t count) {
  std::vector<RGBQUAD> palette(count);
  for (size_t i = 0; i < count; ++i)
    palette[i] = RGBQUAD{BYTE(i * 7 + 1), BYTE(255 - i), BYTE(i * 13 + 5), 0};
  return palette;
}
