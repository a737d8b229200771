/*
 * Keeps one picture's pixels, palette and transparency, and turns them into 32-bit pixels for
 * drawing. Load and Decode empty the image and meet in DecodeAs, which hands the bytes to a BMP or
 * GIF decoder and empties the image again if decoding fails. Shape clears the old contents and
 * sets size, depth and palette; Create or CreateInPlace then supplies the pixels, either in
 * m_pixels or as m_inPlace inside a file view that m_file keeps alive. Pixel writers go through
 * OwnPixels, which ends in-place reading, while constant readers leave it alone.
 */
#include "platform/image/cimagedata.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/image/cbmpdecoder.h"
#include "platform/portable/cfileview.h"
#include "platform/image/cgifdecoder.h"

namespace {

const RGBQUAD kBlack = {0, 0, 0, 0};

bool StartsWith(const BYTE* data, size_t size, const char* signature) {
  // The length test comes before memcmp, so data shorter than the signature is a mismatch and is
  // not read past its end.
  size_t length = std::strlen(signature);
  return data && size >= length && std::memcmp(data, signature, length) == 0;
}

DWORD DetectType(const BYTE* data, size_t size) {
  if (StartsWith(data, size, "BM")) return IMAGE_TYPE_BMP;
  if (StartsWith(data, size, "GIF87a") || StartsWith(data, size, "GIF89a")) return IMAGE_TYPE_GIF;
  // IMAGE_TYPE_DETECT doubles as the answer for an unknown signature; DecodeAs reports it.
  return IMAGE_TYPE_DETECT;
}

// Lightness-preserving recolouring works in the hue-saturation-lightness
// model with every component on a 0..255 scale.
double HueToChannel(double m1, double m2, double hue) {
  // Callers pass a hue of 0..1 shifted by at most a third, so one wrap in either direction brings
  // it back into range.
  if (hue < 0) hue += 1;
  if (hue > 1) hue -= 1;
  // Around the hue circle a channel climbs from m1 to m2 in the first sixth, stays at m2 up to a
  // half, falls back by two thirds and rests at m1.
  if (hue * 6 < 1) return m1 + (m2 - m1) * hue * 6;
  if (hue * 2 < 1) return m2;
  if (hue * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
  return m1;
}

BYTE ToByte(double value) {
  // Rounds to nearest and clamps, so small floating-point overshoots cannot wrap around in the
  // BYTE: 0.5 gives 127.5 and so 128.
  long rounded = std::lround(value * 255);
  return BYTE(std::min(255L, std::max(0L, rounded)));
}

// Lightness is the mean of the strongest and weakest channel. Red 200, green 100, blue 50 with hue
// 0 and saturation 255 gives lightness 250/510, m2 = 250/255 and m1 = 0, hence red 250, green 0,
// blue 0: the two extremes still add up to 250. The fourth byte is carried over, so a palette
// entry keeps its alpha.
RGBQUAD ColorizeOne(RGBQUAD color, BYTE hue, BYTE saturation) {
  int high = std::max({color.rgbRed, color.rgbGreen, color.rgbBlue});
  int low = std::min({color.rgbRed, color.rgbGreen, color.rgbBlue});
  double lightness = (high + low) / 510.0;
  double s = saturation / 255.0;
  double h = hue / 255.0;
  RGBQUAD result = color;
  if (s == 0) {
    result.rgbRed = result.rgbGreen = result.rgbBlue = ToByte(lightness);
    return result;
  }
  // m1 and m2 lie equally far below and above the lightness; the two formulas keep m2 at or below
  // 1 in both halves of the range.
  double m2 = lightness <= 0.5 ? lightness * (1 + s) : lightness + s - lightness * s;
  double m1 = 2 * lightness - m2;
  result.rgbRed = ToByte(HueToChannel(m1, m2, h + 1.0 / 3));
  result.rgbGreen = ToByte(HueToChannel(m1, m2, h));
  result.rgbBlue = ToByte(HueToChannel(m1, m2, h - 1.0 / 3));
  return result;
}

}  // namespace

CImageData::CImageData() = default;
CImageData::~CImageData() = default;

size_t CImageData::RowBytes(long width, WORD bitsPerPixel) {
  // Rounds the bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes of which 3 are padding.
  return ((size_t(width) * bitsPerPixel + 31) / 32) * 4;
}

bool CImageData::CheckSize(long width, long height, WORD bitsPerPixel, const char* source) {
  if (!source) source = "image";
  if (width <= 0 || height <= 0) {
    REPORT_ERROR("Image: %s has no pixels (%ld by %ld)", source, width, height);
    return false;
  }
  if (width > kImageMaxDimension || height > kImageMaxDimension) {
    REPORT_ERROR("Image: %s is too large (%ld by %ld, at most %d a side)", source, width, height,
                 kImageMaxDimension);
    return false;
  }
  // Both sides are at most 16384, so these products fit in 64 bits.
  unsigned long long bytes = (unsigned long long)RowBytes(width, bitsPerPixel) * (unsigned long long)height;
  // Depths above 24 are counted as a 24-bit image plus one alpha byte a pixel. 8192 by 8192 at 32
  // bits needs 201326592 + 67108864 = 268435456 bytes, exactly the limit, and still passes.
  if (bitsPerPixel > 24) bytes = (unsigned long long)RowBytes(width, 24) * height + (unsigned long long)width * height;
  if (bytes > kImageMaxPixelBytes) {
    REPORT_ERROR("Image: %s is too large (%ld by %ld at %u bits needs %llu bytes, at most %llu)", source, width,
                 height, unsigned(bitsPerPixel), bytes, (unsigned long long)kImageMaxPixelBytes);
    return false;
  }
  return true;
}

bool CImageData::Create(int width, int height, WORD bitsPerPixel) {
  // Shape refuses oversized images before this allocation is tried.
  if (!Shape(width, height, bitsPerPixel, "new image")) return false;
  m_pixels.assign(size_t(m_rowBytes) * size_t(height), 0);
  return true;
}

bool CImageData::CreateInPlace(int width, int height, WORD bitsPerPixel,
                               const std::shared_ptr<const CFileView>& file, const BYTE* bits) {
  // Shape drops any earlier m_file and m_inPlace, so the new ones must be set after it. The caller
  // guarantees that bits points at m_rowBytes * m_height readable bytes inside file, laid out
  // bottom-up with the same padding.
  if (!file || !bits || !Shape(width, height, bitsPerPixel, "image in place")) return false;
  m_file = file;
  m_inPlace = bits;
  return true;
}

BYTE* CImageData::OwnPixels() {
  if (m_inPlace) {
    // The copy must be finished before m_file is released, since m_inPlace points into that view.
    // Row pointers taken earlier from the constant GetRow or GetBits do not follow the pixels to
    // their new place and must be fetched again.
    m_pixels.assign(m_inPlace, m_inPlace + size_t(m_rowBytes) * size_t(m_height));
    m_inPlace = nullptr;
    m_file.reset();
  }
  return m_pixels.empty() ? nullptr : m_pixels.data();
}

bool CImageData::Shape(int width, int height, WORD bitsPerPixel, const char* source) {
  // Clearing first means that every refusal below leaves an empty image. Even on success IsValid
  // stays false until the caller supplies pixels.
  Destroy();
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24) {
    REPORT_ERROR("Image: cannot create an image of %u bits per pixel", unsigned(bitsPerPixel));
    return false;
  }
  if (!CheckSize(width, height, bitsPerPixel, source)) return false;
  m_rowBytes = DWORD(RowBytes(width, bitsPerPixel));
  if (bitsPerPixel <= 8) {
    size_t colors = size_t(1) << bitsPerPixel;
    m_palette.resize(colors);
    for (size_t i = 0; i < colors; ++i) {
      // Spreads the entries evenly from black to white: 2 colours give 0 and 255, 16 colours give
      // steps of 17, and 256 colours give the index itself.
      BYTE grey = BYTE(i * 255 / (colors - 1));
      m_palette[i] = RGBQUAD{grey, grey, grey, 0};
    }
  }
  m_width = width;
  m_height = height;
  m_bitsPerPixel = bitsPerPixel;
  return true;
}

bool CImageData::Destroy() {
  // swap with empty vectors so the memory really goes back, not just the size
  std::vector<BYTE>().swap(m_pixels);
  m_inPlace = nullptr;
  m_file.reset();
  std::vector<RGBQUAD>().swap(m_palette);
  std::vector<BYTE>().swap(m_alpha);
  m_width = m_height = 0;
  m_bitsPerPixel = 0;
  m_rowBytes = 0;
  m_type = IMAGE_TYPE_DETECT;
  m_transIndex = -1;
  m_transColor = kBlack;
  m_alphaMax = 255;
  m_alphaPalette = false;
  return true;
}

bool CImageData::Load(LPCTSTR fileName, DWORD imageType, bool readInPlace) {
  // Even a call with a missing name or an unreadable file drops the previous picture.
  Destroy();
  if (!fileName || !*fileName) {
    REPORT_ERROR("Image: no file name given");
    return false;
  }
  // Decoded straight from the mapped file: a skin bitmap of several megabytes
  // is neither copied into a buffer first nor held twice.
  std::shared_ptr<CFileView> file = std::make_shared<CFileView>();
  if (!file->Open(fileName)) {
    REPORT_ERROR("Image: cannot open '%s'", fileName);
    return false;
  }
  if (file->Size() > kImageMaxFileBytes) {
    REPORT_ERROR("Image: '%s' is too large to be an image we read (%llu bytes)", fileName,
                 (unsigned long long)file->Size());
    return false;
  }
  // Without readInPlace the local pointer is the only owner, so the view ends when this function
  // returns and the decoder must have copied what it needs. Otherwise the image can share
  // ownership and keep the view open.
  return DecodeAs(file->Data(), file->Size(), imageType, fileName, readInPlace ? file : nullptr);
}

bool CImageData::Decode(const BYTE* data, size_t size, DWORD imageType) {
  Destroy();
  return DecodeAs(data, size, imageType, "image in memory");
}

bool CImageData::DecodeAs(const BYTE* data, size_t size, DWORD imageType, const char* source,
                          const std::shared_ptr<const CFileView>& file) {
  // An explicit type skips the signature test here; a DETECT request is settled by the first
  // bytes.
  DWORD type = imageType;
  if (type == IMAGE_TYPE_DETECT) {
    type = DetectType(data, size);
    if (type == IMAGE_TYPE_DETECT) {
      REPORT_ERROR("Image: %s is neither a BMP nor a GIF file", source);
      return false;
    }
  }
  bool decoded = false;
  if (type == IMAGE_TYPE_BMP) {
    CBmpDecoder decoder(data, size, source);
    // Only the BMP decoder is offered the file view; a GIF is decoded without it.
    if (file) decoder.ReadInPlaceFrom(file);
    decoded = decoder.Decode(*this);
  } else if (type == IMAGE_TYPE_GIF) {
    decoded = CGifDecoder(data, size, source).Decode(*this);
  } else {
    REPORT_ERROR("Image: unsupported image type %lu for %s", (unsigned long)imageType, source);
  }
  if (!decoded) {
    Destroy();
    return false;
  }
  // Set last, because Create and Destroy both reset the type to IMAGE_TYPE_DETECT.
  m_type = type;
  return true;
}

BYTE* CImageData::GetRow(int y) {
  if (y < 0 || y >= m_height) return nullptr;
  // Asking for a writable row is enough to copy an in-place image into its own storage, even if
  // nothing is then written.
  BYTE* pixels = OwnPixels();
  return pixels ? pixels + StoredRow(y) * m_rowBytes : nullptr;
}

const BYTE* CImageData::GetRow(int y) const {
  const BYTE* pixels = Pixels();
  if (y < 0 || y >= m_height || !pixels) return nullptr;
  return pixels + StoredRow(y) * m_rowBytes;
}

RGBQUAD CImageData::GetPaletteColor(BYTE index) const {
  return index < m_palette.size() ? m_palette[index] : kBlack;
}

void CImageData::SetPaletteColor(BYTE index, RGBQUAD color) {
  if (index < m_palette.size()) m_palette[index] = color;
}

BYTE CImageData::GetPixelIndex(long x, long y) const {
  if (!Contains(x, y) || m_bitsPerPixel > 8) return 0;
  const BYTE* row = GetRow(int(y));
  switch (m_bitsPerPixel) {
    case 1:
      // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 and shifts it right by 5.
      return BYTE((row[x >> 3] >> (7 - (x & 7))) & 1);
    case 4:
      // Even x is the high half of the byte and odd x the low half, so x = 5 is the low half of
      // byte 2.
      return BYTE((x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4));
    default:
      return row[x];
  }
}

void CImageData::SetPixelIndex(long x, long y, BYTE index) {
  // Past this test the default case below can only be 8 bits, as Shape admits no other depth.
  if (!Contains(x, y) || m_bitsPerPixel > 8) return;
  BYTE* row = GetRow(int(y));
  switch (m_bitsPerPixel) {
    case 1: {
      BYTE mask = BYTE(0x80 >> (x & 7));
      // Only the bits that fit the depth are used: here the lowest bit of index, at 4 bits the low
      // four. Neighbouring pixels in the byte are preserved.
      row[x >> 3] = BYTE((index & 1) ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
      break;
    }
    case 4:
      if (x & 1)
        row[x >> 1] = BYTE((row[x >> 1] & 0xF0) | (index & 0x0F));
      else
        row[x >> 1] = BYTE((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
      break;
    default:
      row[x] = index;
      break;
  }
}

RGBQUAD CImageData::GetPixelColor(long x, long y, bool withAlpha) const {
  if (!Contains(x, y)) return kBlack;
  RGBQUAD color;
  if (m_bitsPerPixel <= 8) {
    color = GetPaletteColor(GetPixelIndex(x, y));
  } else {
    const BYTE* pixel = GetRow(int(y)) + x * 3;
    color = RGBQUAD{pixel[0], pixel[1], pixel[2], 0};
  }
  // Replaces whatever fourth byte the palette entry had, so an alpha stored in the palette is not
  // returned here.
  color.rgbReserved = (withAlpha && AlphaIsValid()) ? AlphaGet(x, y) : 0;
  return color;
}

void CImageData::SetPixelColor(long x, long y, RGBQUAD color, bool withAlpha) {
  if (!Contains(x, y)) return;
  if (m_bitsPerPixel <= 8) {
    SetPixelIndex(x, y, NearestPaletteIndex(color));
  } else {
    BYTE* pixel = GetRow(int(y)) + x * 3;
    pixel[0] = color.rgbBlue;
    pixel[1] = color.rgbGreen;
    pixel[2] = color.rgbRed;
  }
  // Applies to palette images too: the alpha plane is independent of the depth.
  if (withAlpha && AlphaIsValid()) AlphaSet(x, y, color.rgbReserved);
}

// Compares squared distances over blue, green and red, ignoring the fourth byte. On a tie the
// lowest index wins, and an empty palette gives 0. The search covers the whole palette for each
// call, so SetPixelColor is costly in a loop over a 256-colour image.
BYTE CImageData::NearestPaletteIndex(RGBQUAD color) const {
  BYTE best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < m_palette.size(); ++i) {
    long db = long(m_palette[i].rgbBlue) - color.rgbBlue;
    long dg = long(m_palette[i].rgbGreen) - color.rgbGreen;
    long dr = long(m_palette[i].rgbRed) - color.rgbRed;
    long distance = db * db + dg * dg + dr * dr;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = BYTE(i);
    }
  }
  return best;
}

bool CImageData::AlphaCreate() {
  if (!IsValid()) {
    REPORT_ERROR("Image: an empty image gets no alpha plane");
    return false;
  }
  // An existing plane is kept as it is, so calling this twice does not wipe alpha values already
  // set.
  if (m_alpha.empty()) m_alpha.assign(size_t(m_width) * size_t(m_height), 255);
  return true;
}

void CImageData::AlphaDelete() { std::vector<BYTE>().swap(m_alpha); }

BYTE CImageData::AlphaGet(long x, long y) const {
  if (!Contains(x, y) || m_alpha.empty()) return 255;
  // Alpha rows are bottom-up like the pixel rows but unpadded: their stride is m_width, not
  // m_rowBytes.
  return m_alpha[StoredRow(y) * size_t(m_width) + size_t(x)];
}

void CImageData::AlphaSet(long x, long y, BYTE alpha) {
  if (!Contains(x, y) || m_alpha.empty()) return;
  m_alpha[StoredRow(y) * size_t(m_width) + size_t(x)] = alpha;
}

BYTE* CImageData::AlphaGetRow(int y) {
  if (y < 0 || y >= m_height || m_alpha.empty()) return nullptr;
  return m_alpha.data() + StoredRow(y) * size_t(m_width);
}

const BYTE* CImageData::AlphaGetRow(int y) const {
  if (y < 0 || y >= m_height || m_alpha.empty()) return nullptr;
  return m_alpha.data() + StoredRow(y) * size_t(m_width);
}

bool CImageData::Crop(long left, long top, long right, long bottom, CImageData* destination) {
  if (!destination) destination = this;
  if (!IsValid()) {
    REPORT_ERROR("Image: cannot crop an empty image");
    // A failed crop empties a separate destination, but one aimed at this image leaves it
    // unchanged.
    if (destination != this) destination->Destroy();
    return false;
  }
  // Clamping turns (-5, 0)-(20, 10) on a 16 by 16 image into (0, 0)-(16, 10); a rectangle wholly
  // outside ends with right <= left or bottom <= top.
  left = std::max(0L, left);
  top = std::max(0L, top);
  right = std::min(long(m_width), right);
  bottom = std::min(long(m_height), bottom);
  if (right <= left || bottom <= top) {
    REPORT_ERROR("Image: crop rectangle (%ld,%ld)-(%ld,%ld) lies outside the %d by %d image", left, top, right,
                 bottom, m_width, m_height);
    if (destination != this) destination->Destroy();
    return false;
  }

  // Built in a separate object so that the source stays readable when it is also the destination.
  // It replaces the destination only once complete.
  CImageData cropped;
  cropped.m_enabled = m_enabled;
  cropped.m_frame = m_frame;
  if (!cropped.Create(int(right - left), int(bottom - top), m_bitsPerPixel)) {
    if (destination != this) destination->Destroy();
    return false;
  }
  // Must follow Create, which fills in a grey palette and resets type and transparency.
  cropped.m_palette = m_palette;
  cropped.m_type = m_type;
  cropped.m_transIndex = m_transIndex;
  cropped.m_transColor = m_transColor;
  cropped.m_alphaMax = m_alphaMax;
  cropped.m_alphaPalette = m_alphaPalette;
  // Read through the constant form: a source read in place stays so.
  const CImageData& source = *this;
  for (long y = top; y < bottom; ++y) {
    if (m_bitsPerPixel >= 8) {
      size_t pixelBytes = m_bitsPerPixel / 8;
      std::memcpy(cropped.GetRow(int(y - top)), source.GetRow(int(y)) + size_t(left) * pixelBytes,
                  size_t(right - left) * pixelBytes);
    } else {
      // Below 8 bits the left edge may fall inside a byte, so pixels are repacked one by one
      // instead of copied as bytes.
      for (long x = left; x < right; ++x) cropped.SetPixelIndex(x - left, y - top, source.GetPixelIndex(x, y));
    }
  }
  if (AlphaIsValid()) {
    cropped.m_alpha.resize(size_t(cropped.m_width) * size_t(cropped.m_height));
    for (long y = top; y < bottom; ++y)
      std::memcpy(cropped.AlphaGetRow(int(y - top)), AlphaGetRow(int(y)) + left, size_t(right - left));
  }
  *destination = std::move(cropped);
  return true;
}

bool CImageData::Colorize(BYTE hue, BYTE saturation) {
  if (!IsValid()) {
    REPORT_ERROR("Image: cannot colorize an empty image");
    return false;
  }
  if (m_bitsPerPixel <= 8) {
    // Recolouring the entries leaves the pixel indexes alone, so pixels read in place stay in the
    // file; the 24-bit path below rewrites every pixel and copies them out.
    for (RGBQUAD& entry : m_palette) entry = ColorizeOne(entry, hue, saturation);
    return true;
  }
  for (int y = 0; y < m_height; ++y) {
    BYTE* pixel = GetRow(y);
    for (int x = 0; x < m_width; ++x, pixel += 3) {
      RGBQUAD color = ColorizeOne(RGBQUAD{pixel[0], pixel[1], pixel[2], 0}, hue, saturation);
      pixel[0] = color.rgbBlue;
      pixel[1] = color.rgbGreen;
      pixel[2] = color.rgbRed;
    }
  }
  return true;
}

bool CImageData::CopyToBgra(BYTE* destination, size_t destinationSize, bool bottomUp) const {
  if (!IsValid()) {
    REPORT_ERROR("Image: an empty image has no pixels to copy");
    return false;
  }
  size_t rowBytes = size_t(m_width) * 4;
  // Dividing avoids overflow in a product. For 100 by 50 pixels a row is 400 bytes, and 19999 /
  // 400 = 49 rows is too few. The IsValid test above keeps rowBytes from being zero.
  if (!destination || destinationSize / rowBytes < size_t(m_height)) {
    REPORT_ERROR("Image: buffer of %llu bytes cannot take %d by %d pixels", (unsigned long long)destinationSize, m_width, m_height);
    return false;
  }
  const bool palette = m_bitsPerPixel <= 8;
  for (int y = 0; y < m_height; ++y) {
    BYTE* out = destination + size_t(bottomUp ? m_height - 1 - y : y) * rowBytes;
    const BYTE* alphaRow = AlphaGetRow(y);
    for (int x = 0; x < m_width; ++x, out += 4) {
      unsigned alpha = alphaRow ? alphaRow[x] : 255;
      // Adding 1 makes a maximum of 255 neutral: 255 * 256 >> 8 is 255. A maximum of 127 gives 255
      // * 128 >> 8 = 127, and 0 gives 0.
      alpha = (alpha * (unsigned(m_alphaMax) + 1)) >> 8;
      RGBQUAD color;
      bool transparent = false;
      if (palette) {
        BYTE index = GetPixelIndex(x, y);
        color = GetPaletteColor(index);
        if (m_alphaPalette) alpha = (alpha * (unsigned(color.rgbReserved) + 1)) >> 8;
        // The index comparison overrides all alpha sources, as out[3] becomes 0 whatever alpha was
        // computed.
        transparent = m_transIndex >= 0 && long(index) == m_transIndex;
      } else {
        // For 24-bit pixels m_transIndex serves only as a switch: any value from 0 up turns on the
        // comparison with m_transColor.
        const BYTE* pixel = GetRow(y) + x * 3;
        color = RGBQUAD{pixel[0], pixel[1], pixel[2], 0};
        // a 24-bit pixel's fourth byte is 0, so a transparent colour with
        // another fourth byte matches nothing
        transparent = m_transIndex >= 0 && color.rgbBlue == m_transColor.rgbBlue &&
                      color.rgbGreen == m_transColor.rgbGreen && color.rgbRed == m_transColor.rgbRed &&
                      m_transColor.rgbReserved == 0;
      }
      out[0] = color.rgbBlue;
      out[1] = color.rgbGreen;
      out[2] = color.rgbRed;
      out[3] = BYTE(transparent ? 0 : alpha);
    }
  }
  return true;
}

std::vector<BYTE> CImageData::ToBgra(bool bottomUp) const {
  std::vector<BYTE> pixels;
  if (!IsValid()) return pixels;
  pixels.resize(size_t(m_width) * size_t(m_height) * 4);
  if (!CopyToBgra(pixels.data(), pixels.size(), bottomUp)) pixels.clear();
  return pixels;
}
