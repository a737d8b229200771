#include "platform/image/cgifdecoder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/image/imagefault.h"

namespace {

const BYTE kExtensionIntroducer = 0x21;
const BYTE kImageSeparator = 0x2C;
const BYTE kTrailer = 0x3B;
const BYTE kGraphicControlLabel = 0xF9;

const BYTE kColorTableFlag = 0x80;
const BYTE kInterlaceFlag = 0x40;
const BYTE kTransparencyFlag = 0x01;

const int kMaxCodeBits = 12;
const int kTableSize = 1 << kMaxCodeBits;

}  // namespace

CGifDecoder::CGifDecoder(const BYTE* data, size_t size, const char* source)
    : m_reader(data, size), m_source(source ? source : "image") {}

bool CGifDecoder::Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportImageFault("GIF", m_source, format, args);
  va_end(args);
  return false;
}

bool CGifDecoder::Decode(CImageData& image) {
  if (!ReadScreen()) return false;
  for (;;) {
    BYTE introducer = 0;
    if (!m_reader.ReadByte(introducer)) return Fail("ends before its first image");
    switch (introducer) {
      case kExtensionIntroducer:
        if (!ReadExtension()) return false;
        break;
      case kImageSeparator:
        // Only the first frame is read; what follows it does not matter.
        return ReadFrame(image);
      case kTrailer:
        return Fail("holds no image");
      default:
        return Fail("unknown block 0x%02X at offset %lu", unsigned(introducer),
                    (unsigned long)(m_reader.Position() - 1));
    }
  }
}

bool CGifDecoder::ReadScreen() {
  const BYTE* signature = nullptr;
  if (!m_reader.ReadBytes(6, signature) ||
      (std::memcmp(signature, "GIF87a", 6) != 0 && std::memcmp(signature, "GIF89a", 6) != 0))
    return Fail("not a GIF file (no GIF87a or GIF89a signature)");
  WORD width = 0, height = 0;
  BYTE packed = 0, aspect = 0;
  if (!m_reader.ReadWord(width) || !m_reader.ReadWord(height) || !m_reader.ReadByte(packed) ||
      !m_reader.ReadByte(m_backgroundIndex) || !m_reader.ReadByte(aspect))
    return Fail("truncated in the screen descriptor");
  m_screenWidth = width;
  m_screenHeight = height;
  if ((packed & kColorTableFlag) && !ReadColorTable(packed, m_globalColors)) return false;
  return true;
}

bool CGifDecoder::ReadColorTable(BYTE packedFields, std::vector<RGBQUAD>& table) {
  size_t count = size_t(2) << (packedFields & 0x07);
  const BYTE* entries = nullptr;
  if (!m_reader.ReadBytes(count * 3, entries)) return Fail("truncated in a colour table of %lu entries", (unsigned long)count);
  table.resize(count);
  for (size_t i = 0; i < count; ++i)
    table[i] = RGBQUAD{entries[i * 3 + 2], entries[i * 3 + 1], entries[i * 3], 0};
  return true;
}

bool CGifDecoder::ReadExtension() {
  BYTE label = 0;
  if (!m_reader.ReadByte(label)) return Fail("truncated in an extension");
  if (label != kGraphicControlLabel) return SkipSubBlocks();
  // Each graphic control extension replaces the previous one: the one read
  // last before the frame is the frame's.
  BYTE size = 0;
  const BYTE* fields = nullptr;
  if (!m_reader.ReadByte(size) || !m_reader.ReadBytes(size, fields))
    return Fail("truncated in a graphic control extension");
  m_transparentIndex = -1;
  if (size >= 4 && (fields[0] & kTransparencyFlag)) m_transparentIndex = fields[3];
  return size == 0 ? true : SkipSubBlocks();
}

bool CGifDecoder::SkipSubBlocks() {
  for (;;) {
    BYTE size = 0;
    if (!m_reader.ReadByte(size)) return Fail("truncated in a data sub-block");
    if (size == 0) return true;
    if (!m_reader.Skip(size)) return Fail("truncated in a data sub-block of %u bytes", unsigned(size));
  }
}

bool CGifDecoder::GatherSubBlocks(std::vector<BYTE>& data) {
  for (;;) {
    BYTE size = 0;
    const BYTE* bytes = nullptr;
    if (!m_reader.ReadByte(size)) return Fail("truncated in the image data");
    if (size == 0) return true;
    if (!m_reader.ReadBytes(size, bytes)) return Fail("truncated in an image data sub-block of %u bytes", unsigned(size));
    data.insert(data.end(), bytes, bytes + size);
  }
}

bool CGifDecoder::ReadFrame(CImageData& image) {
  Frame frame;
  WORD left = 0, top = 0, width = 0, height = 0;
  BYTE packed = 0;
  if (!m_reader.ReadWord(left) || !m_reader.ReadWord(top) || !m_reader.ReadWord(width) ||
      !m_reader.ReadWord(height) || !m_reader.ReadByte(packed))
    return Fail("truncated in the image descriptor");
  frame.left = left;
  frame.top = top;
  frame.width = width;
  frame.height = height;
  frame.interlaced = (packed & kInterlaceFlag) != 0;
  if (frame.width == 0 || frame.height == 0) return Fail("first image has no pixels (%ld by %ld)", frame.width, frame.height);

  std::vector<RGBQUAD> localColors;
  if ((packed & kColorTableFlag) && !ReadColorTable(packed, localColors)) return false;
  if (!m_reader.ReadByte(frame.minimumCodeSize)) return Fail("truncated before the image data");
  // Literal codes must fit a byte index, and the first code must be wider
  // than the literals.
  if (frame.minimumCodeSize < 1 || frame.minimumCodeSize > 8)
    return Fail("bad LZW minimum code size %u", unsigned(frame.minimumCodeSize));
  std::vector<BYTE> data;
  if (!GatherSubBlocks(data)) return false;

  // A frame that lies partly off the screen widens the image rather than
  // losing pixels; some writers leave the screen size 0.
  long canvasWidth = std::max(m_screenWidth, frame.left + frame.width);
  long canvasHeight = std::max(m_screenHeight, frame.top + frame.height);
  if (!CImageData::CheckSize(canvasWidth, canvasHeight, 8, m_source)) return false;
  // Every code yields at most one table entry's worth of pixels, so data too
  // short to fill the frame is known before the pixels are allocated.
  unsigned long long codes = (unsigned long long)data.size() * 8 / (frame.minimumCodeSize + 1u);
  unsigned long long pixels = (unsigned long long)frame.width * (unsigned long long)frame.height;
  if (codes * kTableSize < pixels)
    return Fail("%lu bytes of image data cannot fill %ld by %ld pixels", (unsigned long)data.size(), frame.width,
                frame.height);

  if (!image.Create(int(canvasWidth), int(canvasHeight), 8)) return false;
  const std::vector<RGBQUAD>& table = !localColors.empty() ? localColors : m_globalColors;
  if (!table.empty()) {
    // Indices beyond the table show black rather than reading past it.
    for (size_t i = 0; i < image.GetNumColors(); ++i)
      image.SetPaletteColor(BYTE(i), i < table.size() ? table[i] : RGBQUAD{0, 0, 0, 0});
  }  // without any table Create's grey ramp stands in for the default one
  // What the frame does not cover shows the background, or nothing at all
  // when the frame has a transparent index.
  BYTE fill = m_transparentIndex >= 0 ? BYTE(m_transparentIndex) : (m_globalColors.empty() ? 0 : m_backgroundIndex);
  if (fill != 0)
    for (long y = 0; y < canvasHeight; ++y) std::memset(image.GetRow(int(y)), fill, size_t(canvasWidth));
  if (!DecodeLzw(frame, data, image)) return false;
  if (m_transparentIndex >= 0) {
    image.SetTransIndex(m_transparentIndex);
    RGBQUAD color = image.GetPaletteColor(BYTE(m_transparentIndex));
    color.rgbReserved = 0;
    image.SetTransColor(color);
  }
  return true;
}

bool CGifDecoder::DecodeLzw(const Frame& frame, const std::vector<BYTE>& data, CImageData& image) {
  // Row order of the frame: interlaced frames come in four passes.
  std::vector<long> rowOrder;
  rowOrder.reserve(size_t(frame.height));
  if (frame.interlaced) {
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (long y = kStart[pass]; y < frame.height; y += kStep[pass]) rowOrder.push_back(y);
  } else {
    for (long y = 0; y < frame.height; ++y) rowOrder.push_back(y);
  }

  const size_t total = size_t(frame.width) * size_t(frame.height);
  size_t produced = 0;
  long column = 0;
  size_t rowIndex = 0;
  BYTE* row = image.GetRow(int(frame.top + rowOrder[0])) + frame.left;
  auto emit = [&](BYTE index) {
    if (produced == total) return;
    row[column] = index;
    ++produced;
    if (++column == frame.width && produced < total) {
      column = 0;
      row = image.GetRow(int(frame.top + rowOrder[++rowIndex])) + frame.left;
    }
  };

  const unsigned clearCode = 1u << frame.minimumCodeSize;
  const unsigned endCode = clearCode + 1;
  std::vector<WORD> prefix(kTableSize, 0);
  std::vector<BYTE> suffix(kTableSize, 0);
  std::vector<BYTE> firstByte(kTableSize, 0);
  std::vector<BYTE> stack(kTableSize + 1);
  for (unsigned code = 0; code < clearCode; ++code) suffix[code] = firstByte[code] = BYTE(code);

  int codeBits = frame.minimumCodeSize + 1;
  unsigned nextCode = clearCode + 2;
  int previous = -1;
  DWORD bits = 0;
  int bitCount = 0;
  size_t byteIndex = 0;

  while (produced < total) {
    while (bitCount < codeBits) {
      if (byteIndex >= data.size())
        return Fail("image data ends after %lu of %lu pixels", (unsigned long)produced, (unsigned long)total);
      bits |= DWORD(data[byteIndex++]) << bitCount;
      bitCount += 8;
    }
    unsigned code = bits & ((1u << codeBits) - 1);
    bits >>= codeBits;
    bitCount -= codeBits;

    if (code == clearCode) {
      codeBits = frame.minimumCodeSize + 1;
      nextCode = clearCode + 2;
      previous = -1;
      continue;
    }
    if (code == endCode) break;
    if (previous < 0) {
      if (code >= clearCode) return Fail("LZW code %u where a literal must start", code);
      emit(BYTE(code));
      previous = int(code);
      continue;
    }
    if (code > nextCode || (code == nextCode && nextCode >= unsigned(kTableSize)))
      return Fail("LZW code %u beyond the table of %u entries", code, nextCode);

    // Walk the string back to its literal; a code not yet in the table is the
    // previous string followed by its own first byte.
    size_t depth = 0;
    unsigned walk = code;
    if (code == nextCode) {
      stack[depth++] = firstByte[previous];
      walk = unsigned(previous);
    }
    while (walk > endCode) {
      // prefix[] always points at an earlier code, so this ends within the
      // table; the bound keeps that a checked fact.
      if (depth >= stack.size()) return Fail("LZW string longer than the table");
      stack[depth++] = suffix[walk];
      walk = prefix[walk];
    }
    if (depth >= stack.size()) return Fail("LZW string longer than the table");
    stack[depth++] = BYTE(walk);
    BYTE first = BYTE(walk);
    while (depth > 0) emit(stack[--depth]);

    if (nextCode < unsigned(kTableSize)) {
      prefix[nextCode] = WORD(previous);
      suffix[nextCode] = first;
      firstByte[nextCode] = firstByte[previous];
      ++nextCode;
      if (nextCode == (1u << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
    }
    previous = int(code);
  }
  if (produced < total)
    return Fail("image data ends after %lu of %lu pixels", (unsigned long)produced, (unsigned long)total);
  return true;
}
