// The pixels of one picture, as the image elements hold and draw them: a
// device-independent bitmap (palette of 2, 16 or 256 colours with 1, 4 or 8
// bits per pixel, or 24-bit blue-green-red), rows stored bottom-up and padded
// to four bytes exactly as a Windows DIB, so the rows and the header can go to
// the device as they are. Beside the pixels it keeps what drawing needs: the
// transparent index and colour, an optional alpha plane (one byte a pixel,
// rows in the same order as the pixel rows) with its maximum, the
// alpha-palette and enabled flags and the current frame number.
//
// Every coordinate taken or given by a member is top-down (row 0 is the top
// row); only the raw row storage is bottom-up.
//
// A failed load leaves the image empty (IsValid false) and reports why; an
// empty image has no size and draws nothing.
//
// An image loaded, when asked, to read in place from an uncompressed
// bottom-up BMP file keeps its pixels in the mapped file, whose rows are
// already stored as ours: nothing is copied, and only the rows that are drawn
// are ever read from the disk. The first change of a pixel copies them into
// the image's own storage. The file stays mapped (it cannot be deleted or cut
// shorter) while the image or a copy of it holds them, which suits large
// pictures that live as long as the program, such as a skin.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core.h"
#include "platform/image/imagetypes.h"

class CFileView;

class CImageData {
 public:
  CImageData();
  // Copies share nothing that can change: pixels, palette and alpha plane are
  // duplicated (pixels read in place share the mapped file, read only).
  CImageData(const CImageData&) = default;
  CImageData& operator=(const CImageData&) = default;
  CImageData(CImageData&&) = default;
  CImageData& operator=(CImageData&&) = default;
  virtual ~CImageData();

  // Reads a whole file and decodes it; imageType is an ImageFileType (0 tells
  // the format by the file's signature). With readInPlace, pixels stored as
  // ours stay in the mapped file (above). On failure the image is empty.
  bool Load(LPCTSTR fileName, DWORD imageType = IMAGE_TYPE_DETECT, bool readInPlace = false);
  // The same for a file already in memory (the whole file, headers included).
  bool Decode(const BYTE* data, size_t size, DWORD imageType = IMAGE_TYPE_DETECT);

  // A blank image: width by height, 1, 4, 8 or 24 bits per pixel, pixels 0,
  // a grey ramp for a palette, no transparency, no alpha. Sizes above the
  // image limits are refused with a report.
  bool Create(int width, int height, WORD bitsPerPixel);
  // Frees pixels, palette and alpha plane. The enabled flag and the frame
  // number are settings of the object and stay. Answers true: afterwards the
  // image holds nothing.
  bool Destroy();
  bool IsValid() const { return Pixels() != nullptr; }

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  WORD GetBpp() const { return m_bitsPerPixel; }
  // Palette entries: 2 to the bits per pixel for a palette image, 0 otherwise.
  DWORD GetNumColors() const { return DWORD(m_palette.size()); }
  // Bytes of one stored row, padding included.
  DWORD GetEffWidth() const { return m_rowBytes; }
  // The ImageFileType the pixels were read as; 0 when made otherwise.
  DWORD GetType() const { return m_type; }

  // The raw rows, bottom-up, GetEffWidth bytes each; null when empty. The
  // writable form takes pixels read in place into the image's own storage
  // first; readers use the constant form.
  BYTE* GetBits() { return OwnPixels(); }
  const BYTE* GetBits() const { return Pixels(); }
  size_t GetBitsSize() const { return Pixels() ? size_t(m_rowBytes) * size_t(m_height) : 0; }
  // Row y counted from the top; null outside the image.
  BYTE* GetRow(int y);
  const BYTE* GetRow(int y) const;

  // The palette, GetNumColors entries; null for a 24-bit or empty image.
  RGBQUAD* GetPalette() { return m_palette.empty() ? nullptr : m_palette.data(); }
  const RGBQUAD* GetPalette() const { return m_palette.empty() ? nullptr : m_palette.data(); }
  // Black for an index beyond the palette.
  RGBQUAD GetPaletteColor(BYTE index) const;
  void SetPaletteColor(BYTE index, RGBQUAD color);

  // Pixel access; outside the image a get answers 0 (black) and a set does
  // nothing. The index of a 24-bit pixel is 0.
  BYTE GetPixelIndex(long x, long y) const;
  void SetPixelIndex(long x, long y, BYTE index);
  // The pixel's colour (its palette entry for a palette image); the fourth
  // byte is the pixel's alpha when withAlpha and an alpha plane exist, else 0.
  RGBQUAD GetPixelColor(long x, long y, bool withAlpha = true) const;
  // On a 24-bit image: sets the colour, and the alpha when withAlpha and an
  // alpha plane exist. On a palette image: sets the index of the nearest
  // palette colour.
  void SetPixelColor(long x, long y, RGBQUAD color, bool withAlpha = false);

  // Transparency by palette index (-1: none) and, for a 24-bit image, by
  // colour; the image counts as transparent while the index is not -1.
  long GetTransIndex() const { return m_transIndex; }
  void SetTransIndex(long index) { m_transIndex = index; }
  RGBQUAD GetTransColor() const { return m_transColor; }
  void SetTransColor(RGBQUAD color) { m_transColor = color; }
  bool IsTransparent() const { return m_transIndex >= 0; }

  // The alpha plane: 255 everywhere when created; without one every pixel
  // counts as opaque. The maximum scales every alpha value on drawing.
  bool AlphaCreate();
  void AlphaDelete();
  bool AlphaIsValid() const { return !m_alpha.empty(); }
  BYTE AlphaGet(long x, long y) const;
  void AlphaSet(long x, long y, BYTE alpha);
  // The alpha row y counted from the top, GetWidth bytes; null without one.
  BYTE* AlphaGetRow(int y);
  const BYTE* AlphaGetRow(int y) const;
  BYTE AlphaGetMax() const { return m_alphaMax; }
  void AlphaSetMax(BYTE alphaMax) { m_alphaMax = alphaMax; }
  // With the flag set the fourth byte of each palette entry is that colour's
  // alpha.
  void AlphaPaletteEnable(bool enable = true) { m_alphaPalette = enable; }
  bool AlphaPaletteIsEnabled() const { return m_alphaPalette; }

  // Drawing does nothing while the image is disabled.
  void Enable(bool enable = true) { m_enabled = enable; }
  bool IsEnabled() const { return m_enabled; }
  // The current frame of a multi-frame picture; a still picture only keeps it.
  void SetFrame(long frame) { m_frame = frame; }
  long GetFrame() const { return m_frame; }

  // Cuts the rectangle (left, top) to (right, bottom), exclusive on the right
  // and bottom and clamped to the image, into destination, or into this image
  // when destination is null or this. Palette, transparency, alpha and flags
  // go with the pixels. Fails (destination empty) when nothing is left.
  bool Crop(long left, long top, long right, long bottom, CImageData* destination = nullptr);

  // Gives every colour the hue and saturation (0..255 each) and keeps its
  // lightness; a palette image changes its palette.
  bool Colorize(BYTE hue, BYTE saturation);

  // The image as 32-bit blue-green-red-alpha pixels, width * 4 bytes a row,
  // top-down unless bottomUp: the layout of a 32-bit DIB section. The alpha
  // byte is what drawing composes with: the alpha plane (or 255) scaled by the
  // alpha maximum and, with the alpha-palette flag, by the entry's fourth
  // byte; 0 where the pixel is transparent. Not premultiplied. Fails without
  // writing when the image is empty or the buffer is smaller than
  // width * height * 4.
  bool CopyToBgra(BYTE* destination, size_t destinationSize, bool bottomUp = false) const;
  std::vector<BYTE> ToBgra(bool bottomUp = false) const;

#ifdef _WIN32
  // --- Windows side (cimagedata_win32.cpp, Windows tree only)
  // The DIB header of the stored pixels (BITMAPINFOHEADER, then the palette),
  // ready for SetDIBitsToDevice; empty for an empty image.
  std::vector<BYTE> MakeDibHeader() const;
  // A device-dependent bitmap of the whole image, compatible with dc; the
  // caller owns it. Null (and a report) when the image is empty or the
  // device refuses.
  HBITMAP MakeBitmap(HDC dc) const;
  // Replaces the image with a 24-bit copy of the bitmap's pixels; on failure
  // the image is left empty.
  bool CreateFromHBITMAP(HBITMAP bitmap);
#endif

  // Whether width by height at the given depth lies within the image limits;
  // reports the refusal, naming source, when it does not.
  static bool CheckSize(long width, long height, WORD bitsPerPixel, const char* source);
  // Bytes of one stored row of the given width and depth.
  static size_t RowBytes(long width, WORD bitsPerPixel);

 private:
  friend class CBmpDecoder;

  // file, when given, holds data, and pixels may be read from it in place.
  bool DecodeAs(const BYTE* data, size_t size, DWORD imageType, const char* source,
                const std::shared_ptr<const CFileView>& file = nullptr);
  // Size, depth and grey palette of a new image, with no pixels yet.
  bool Shape(int width, int height, WORD bitsPerPixel, const char* source);
  // An image whose rows are read in place at bits, inside file.
  bool CreateInPlace(int width, int height, WORD bitsPerPixel, const std::shared_ptr<const CFileView>& file,
                     const BYTE* bits);
  const BYTE* Pixels() const { return m_inPlace ? m_inPlace : (m_pixels.empty() ? nullptr : m_pixels.data()); }
  BYTE* OwnPixels();
  bool Contains(long x, long y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  size_t StoredRow(long y) const { return size_t(m_height - 1 - y); }
  BYTE NearestPaletteIndex(RGBQUAD color) const;

  int m_width = 0;
  int m_height = 0;
  WORD m_bitsPerPixel = 0;
  DWORD m_rowBytes = 0;
  DWORD m_type = IMAGE_TYPE_DETECT;
  std::vector<BYTE> m_pixels;
  // Pixels read in place, and the mapped file that holds them.
  const BYTE* m_inPlace = nullptr;
  std::shared_ptr<const CFileView> m_file;
  std::vector<RGBQUAD> m_palette;
  std::vector<BYTE> m_alpha;
  long m_transIndex = -1;
  RGBQUAD m_transColor = {0, 0, 0, 0};
  BYTE m_alphaMax = 255;
  bool m_alphaPalette = false;
  bool m_enabled = true;
  long m_frame = 0;
};
