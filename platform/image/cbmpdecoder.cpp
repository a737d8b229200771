#include "platform/image/cbmpdecoder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/image/imagefault.h"

namespace {

const size_t kFileHeaderBytes = 14;
const DWORD kInfoHeaderBytes = 40;
// Headers that carry the colour masks themselves (BITMAPV2/V3 info and on).
const DWORD kHeaderWithMasks = 52;
const DWORD kHeaderWithAlphaMask = 56;

enum Compression : DWORD { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

}  // namespace

CBmpDecoder::CBmpDecoder(const BYTE* data, size_t size, const char* source)
    : m_reader(data, size), m_source(source ? source : "image") {}

bool CBmpDecoder::Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportImageFault("BMP", m_source, format, args);
  va_end(args);
  return false;
}

bool CBmpDecoder::Decode(CImageData& image) {
  if (!ReadHeader()) return false;
  // ReadHeader made sure that the rows lie within the data.
  const bool inPlace = m_file && m_compression == kRgb && !m_topDown && m_bitsPerPixel != 32;
  if (inPlace) {
    const BYTE* rows = m_reader.BytesAt(m_pixelOffset, m_fileRowBytes * size_t(m_height));
    if (!image.CreateInPlace(int(m_width), int(m_height), m_bitsPerPixel, m_file, rows)) return false;
    return m_bitsPerPixel > 8 || ReadPalette(image);
  }
  if (!image.Create(int(m_width), int(m_height), m_bitsPerPixel == 32 ? 24 : m_bitsPerPixel)) return false;
  if (m_bitsPerPixel <= 8 && !ReadPalette(image)) return false;
  switch (m_compression) {
    case kRle8:
    case kRle4:
      return DecodeRunLength(image);
    default:
      return m_bitsPerPixel == 32 ? Decode32(image) : DecodeRows(image);
  }
}

bool CBmpDecoder::ReadHeader() {
  BYTE b = 0, m = 0;
  if (!m_reader.ByteAt(0, b) || !m_reader.ByteAt(1, m) || b != 'B' || m != 'M')
    return Fail("not a BMP file (no BM signature)");
  DWORD pixelOffset = 0;
  if (!m_reader.DwordAt(10, pixelOffset) || !m_reader.DwordAt(kFileHeaderBytes, m_headerSize))
    return Fail("truncated in the file header (%lu bytes)", (unsigned long)m_reader.Size());
  if (m_headerSize < kInfoHeaderBytes)
    return Fail("unsupported bitmap header of %lu bytes", (unsigned long)m_headerSize);
  if (!m_reader.Has(kFileHeaderBytes, m_headerSize))
    return Fail("truncated in the bitmap header (%lu bytes, header of %lu)", (unsigned long)m_reader.Size(),
                (unsigned long)m_headerSize);

  LONG width = 0, height = 0;
  m_reader.LongAt(18, width);
  m_reader.LongAt(22, height);
  m_reader.WordAt(28, m_bitsPerPixel);
  m_reader.DwordAt(30, m_compression);
  m_reader.DwordAt(46, m_colorsUsed);
  // A negative height means top-down rows; the most negative value has no
  // positive counterpart and is refused with the other absurd sizes.
  if (width <= 0 || height == 0 || height == LONG(0x80000000))
    return Fail("bad dimensions %ld by %ld", long(width), long(height));
  m_topDown = height < 0;
  m_width = width;
  m_height = m_topDown ? -long(height) : long(height);

  switch (m_bitsPerPixel) {
    case 1: case 4: case 8: case 24: case 32:
      break;
    default:
      return Fail("unsupported depth of %u bits per pixel", unsigned(m_bitsPerPixel));
  }
  bool compressionFits = (m_compression == kRgb) || (m_compression == kRle8 && m_bitsPerPixel == 8) ||
                         (m_compression == kRle4 && m_bitsPerPixel == 4) ||
                         (m_compression == kBitFields && m_bitsPerPixel == 32);
  if (!compressionFits)
    return Fail("unsupported compression %lu at %u bits per pixel", (unsigned long)m_compression,
                unsigned(m_bitsPerPixel));
  if (m_topDown && (m_compression == kRle8 || m_compression == kRle4))
    return Fail("run-length compressed rows cannot be top-down");
  if (!CImageData::CheckSize(m_width, m_height, m_bitsPerPixel, m_source)) return false;
  if (!ReadMasks()) return false;

  m_paletteOffset = kFileHeaderBytes + m_headerSize;
  if (m_compression == kBitFields && m_headerSize < kHeaderWithMasks) m_paletteOffset += 12;
  if (m_bitsPerPixel <= 8) {
    size_t fullPalette = size_t(1) << m_bitsPerPixel;
    if (m_colorsUsed > fullPalette)
      return Fail("palette of %lu colours at %u bits per pixel", (unsigned long)m_colorsUsed,
                  unsigned(m_bitsPerPixel));
    m_paletteCount = m_colorsUsed ? size_t(m_colorsUsed) : fullPalette;
    if (!m_reader.Has(m_paletteOffset, m_paletteCount * 4))
      return Fail("truncated in the palette of %lu colours", (unsigned long)m_paletteCount);
  }
  size_t paletteEnd = m_paletteOffset + m_paletteCount * 4;

  // Some writers leave the offset 0; the pixels then follow the palette.
  if (pixelOffset == 0) {
    m_pixelOffset = paletteEnd;
  } else if (pixelOffset < paletteEnd || pixelOffset > m_reader.Size()) {
    return Fail("pixel data offset %lu outside %lu..%lu", (unsigned long)pixelOffset, (unsigned long)paletteEnd,
                (unsigned long)m_reader.Size());
  } else {
    m_pixelOffset = pixelOffset;
  }

  m_fileRowBytes = CImageData::RowBytes(m_width, m_bitsPerPixel);
  if (m_compression == kRgb || m_compression == kBitFields) {
    // CheckSize bounded both sides, so the product cannot overflow.
    size_t needed = m_fileRowBytes * size_t(m_height);
    if (!m_reader.Has(m_pixelOffset, needed))
      return Fail("truncated pixel data (%lu bytes from offset %lu, %lu needed)",
                  (unsigned long)(m_reader.Size() - m_pixelOffset), (unsigned long)m_pixelOffset,
                  (unsigned long)needed);
  }
  return true;
}

bool CBmpDecoder::ReadMasks() {
  if (m_compression == kBitFields) {
    DWORD red = 0, green = 0, blue = 0, alpha = 0;
    const size_t at = kFileHeaderBytes + kInfoHeaderBytes;
    if (!m_reader.DwordAt(at, red) || !m_reader.DwordAt(at + 4, green) || !m_reader.DwordAt(at + 8, blue))
      return Fail("truncated in the colour masks");
    if (m_headerSize >= kHeaderWithAlphaMask) m_reader.DwordAt(at + 12, alpha);
    if ((red | green | blue) == 0) return Fail("colour masks are all empty");
    m_red = MakeChannel(red);
    m_green = MakeChannel(green);
    m_blue = MakeChannel(blue);
    m_alpha = MakeChannel(alpha);
  } else if (m_bitsPerPixel == 32) {
    // Plain 32-bit rows are blue, green, red and a fourth byte that writers
    // use for alpha or leave 0; Decode32 tells the two apart.
    m_blue = MakeChannel(0x000000FF);
    m_green = MakeChannel(0x0000FF00);
    m_red = MakeChannel(0x00FF0000);
    m_alpha = MakeChannel(0xFF000000);
  }
  return true;
}

CBmpDecoder::Channel CBmpDecoder::MakeChannel(DWORD mask) {
  Channel channel;
  if (mask == 0) return channel;
  channel.mask = mask;
  while (((mask >> channel.shift) & 1) == 0) ++channel.shift;
  channel.maximum = mask >> channel.shift;
  return channel;
}

BYTE CBmpDecoder::Extract(const Channel& channel, DWORD pixel) {
  if (channel.maximum == 0) return 0;
  // (pixel & mask) >> shift never exceeds mask >> shift, so the result is a
  // byte; the product is widened because a mask may be 32 bits wide.
  unsigned long long value = (pixel & channel.mask) >> channel.shift;
  return BYTE(value * 255 / channel.maximum);
}

bool CBmpDecoder::ReadPalette(CImageData& image) {
  const BYTE* entries = m_reader.BytesAt(m_paletteOffset, m_paletteCount * 4);
  if (!entries) return Fail("truncated in the palette");
  for (size_t i = 0; i < image.GetNumColors(); ++i) {
    RGBQUAD color = {0, 0, 0, 0};
    if (i < m_paletteCount) {
      // the fourth byte of a BMP palette entry is reserved; it is not alpha
      color = RGBQUAD{entries[i * 4], entries[i * 4 + 1], entries[i * 4 + 2], 0};
    }
    image.SetPaletteColor(BYTE(i), color);
  }
  return true;
}

bool CBmpDecoder::DecodeRows(CImageData& image) {
  if (image.GetEffWidth() != m_fileRowBytes) return Fail("internal row length mismatch");
  for (long row = 0; row < m_height; ++row) {
    const BYTE* source = m_reader.BytesAt(m_pixelOffset + size_t(row) * m_fileRowBytes, m_fileRowBytes);
    if (!source) return Fail("truncated pixel data at row %ld", row);
    long y = m_topDown ? row : m_height - 1 - row;
    std::memcpy(image.GetRow(int(y)), source, m_fileRowBytes);
  }
  return true;
}

bool CBmpDecoder::Decode32(CImageData& image) {
  // Alpha is collected first: a file whose alpha is 0 everywhere (a writer
  // that ignores the fourth byte) is opaque, not invisible, and one that is
  // 255 everywhere needs no alpha plane.
  std::vector<BYTE> alpha(m_alpha.maximum ? size_t(m_width) * size_t(m_height) : 0);
  bool anyVisible = false;
  bool anyTranslucent = false;
  for (long row = 0; row < m_height; ++row) {
    const BYTE* source = m_reader.BytesAt(m_pixelOffset + size_t(row) * m_fileRowBytes, m_fileRowBytes);
    if (!source) return Fail("truncated pixel data at row %ld", row);
    long y = m_topDown ? row : m_height - 1 - row;
    BYTE* target = image.GetRow(int(y));
    for (long x = 0; x < m_width; ++x, source += 4, target += 3) {
      DWORD pixel = DWORD(source[0]) | (DWORD(source[1]) << 8) | (DWORD(source[2]) << 16) |
                    (DWORD(source[3]) << 24);
      target[0] = Extract(m_blue, pixel);
      target[1] = Extract(m_green, pixel);
      target[2] = Extract(m_red, pixel);
      if (!alpha.empty()) {
        BYTE a = Extract(m_alpha, pixel);
        alpha[size_t(y) * size_t(m_width) + size_t(x)] = a;
        anyVisible = anyVisible || a != 0;
        anyTranslucent = anyTranslucent || a != 255;
      }
    }
  }
  if (anyVisible && anyTranslucent) {
    if (!image.AlphaCreate()) return false;
    for (long y = 0; y < m_height; ++y)
      std::memcpy(image.AlphaGetRow(int(y)), alpha.data() + size_t(y) * size_t(m_width), size_t(m_width));
  }
  return true;
}

bool CBmpDecoder::DecodeRunLength(CImageData& image) {
  // Runs are written from the bottom row up; pixels that a run or a jump
  // would put outside the image are dropped, and pixels no run reaches keep
  // index 0. Data without its end mark is a truncated file.
  const bool fourBit = m_compression == kRle4;
  CByteReader runs(m_reader.BytesAt(m_pixelOffset, m_reader.Size() - m_pixelOffset),
                  m_reader.Size() - m_pixelOffset);
  long x = 0;
  long rowFromBottom = 0;
  auto put = [&](BYTE index) {
    // x and the row stop at the edge, so no run of jumps can overflow them
    if (x >= m_width) return;
    if (rowFromBottom < m_height) image.SetPixelIndex(x, m_height - 1 - rowFromBottom, index);
    ++x;
  };
  for (;;) {
    BYTE count = 0, value = 0;
    if (!runs.ReadByte(count) || !runs.ReadByte(value)) return Fail("run-length data ends before its end mark");
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(fourBit ? BYTE((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
      continue;
    }
    if (value == 0) {  // end of row
      x = 0;
      rowFromBottom = std::min(rowFromBottom + 1, m_height);
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // jump right and up
      BYTE dx = 0, dy = 0;
      if (!runs.ReadByte(dx) || !runs.ReadByte(dy)) return Fail("run-length data ends in a jump");
      x = std::min(x + long(dx), m_width);
      rowFromBottom = std::min(rowFromBottom + long(dy), m_height);
    } else {  // value pixels given one by one, padded to a 16-bit boundary
      size_t bytes = fourBit ? (size_t(value) + 1) / 2 : size_t(value);
      const BYTE* literal = nullptr;
      if (!runs.ReadBytes(bytes, literal) || !runs.Skip(bytes & 1))
        return Fail("run-length data ends in a run of %u pixels", unsigned(value));
      for (int i = 0; i < value; ++i)
        put(fourBit ? BYTE((i & 1) ? (literal[i / 2] & 0x0F) : (literal[i / 2] >> 4)) : literal[i]);
    }
  }
}
