// BMP files built in memory, 8 bits with a palette or 24 bits, for tests that
// hand pictures to code that reads files and for tests that save what they
// drew. Header-only, so that a drawing test needs no library to save its
// surface.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bmpfile {

inline void Put16(std::vector<BYTE>& b, size_t at, WORD v) {
  b[at] = BYTE(v);
  b[at + 1] = BYTE(v >> 8);
}

inline void Put32(std::vector<BYTE>& b, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = BYTE(v >> (8 * i));
}

// The file and information headers, a palette of colors entries left black,
// and room for the pixels, rows bottom-up.
inline std::vector<BYTE> Header(int width, int height, int bpp, int colors, size_t pixelBytes) {
  const size_t offset = 14 + 40 + size_t(colors) * 4;
  std::vector<BYTE> b(offset + pixelBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, DWORD(b.size()));
  Put32(b, 10, DWORD(offset));
  Put32(b, 14, 40);
  Put32(b, 18, DWORD(width));
  Put32(b, 22, DWORD(height));
  Put16(b, 26, 1);
  Put16(b, 28, WORD(bpp));
  Put32(b, 34, DWORD(pixelBytes));
  Put32(b, 46, DWORD(colors));
  return b;
}

}  // namespace bmpfile

// Pixels are given top-down, row after row: palette indexes for 8 bits (the
// palette has up to 256 colours), colours for 24 bits; missing ones are 0.
inline std::vector<BYTE> MakeBmp8(int width, int height, const std::vector<COLORREF>& palette,
                                  const std::vector<BYTE>& pixels) {
  const size_t row = (size_t(width) + 3) & ~size_t(3);
  std::vector<BYTE> b = bmpfile::Header(width, height, 8, 256, row * height);
  for (size_t i = 0; i < palette.size() && i < 256; ++i) {
    b[54 + i * 4] = GetBValue(palette[i]);
    b[54 + i * 4 + 1] = GetGValue(palette[i]);
    b[54 + i * 4 + 2] = GetRValue(palette[i]);
  }
  const size_t offset = 54 + 256 * 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = size_t(y) * width + x;
      b[offset + size_t(height - 1 - y) * row + x] = at < pixels.size() ? pixels[at] : 0;
    }
  }
  return b;
}

inline std::vector<BYTE> MakeBmp24(int width, int height, const std::vector<COLORREF>& pixels) {
  const size_t row = (size_t(width) * 3 + 3) & ~size_t(3);
  std::vector<BYTE> b = bmpfile::Header(width, height, 24, 0, row * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t at = size_t(y) * width + x;
      const COLORREF c = at < pixels.size() ? pixels[at] : 0;
      BYTE* p = &b[54 + size_t(height - 1 - y) * row + size_t(x) * 3];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return b;
}

// Writes bytes to a new file at path; false when the file cannot be made or
// not every byte was written.
inline bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL wrote = ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  const BOOL closed = ::CloseHandle(file);
  return wrote && closed && written == bytes.size();
}
