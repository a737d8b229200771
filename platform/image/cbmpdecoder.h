// Reads a Windows BMP file (file header, then a BITMAPINFOHEADER or one of
// its longer successors, V4 and V5 included) into a CImageData: 1, 4 and 8
// bits per pixel with a palette, 24 bits, and 32 bits (plain or with bit
// masks) which become 24 bits plus an alpha plane when the file carries
// alpha. 8- and 4-bit run-length compression is read too. Rows may be stored
// bottom-up or top-down.
//
// The file is distrusted: every header field is checked against the file's
// length and the image limits before anything is allocated, and a fault is
// reported and leaves the image untouched for the caller to empty.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/image/cbytereader.h"
#include "platform/image/cimagedata.h"

class CBmpDecoder {
 public:
  // source names the file in reports; the data must outlive the decoder.
  CBmpDecoder(const BYTE* data, size_t size, const char* source);
  // The data lies in this mapped file: uncompressed rows stored bottom-up,
  // as the image stores its own, are then read in place instead of copied.
  void ReadInPlaceFrom(const std::shared_ptr<const CFileView>& file) { m_file = file; }
  bool Decode(CImageData& image);

 private:
  struct Channel {
    DWORD mask = 0;
    int shift = 0;
    DWORD maximum = 0;
  };

  // Reports the fault, naming the file, and answers false.
  bool Fail(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  bool ReadHeader();
  bool ReadMasks();
  bool ReadPalette(CImageData& image);
  bool DecodeRows(CImageData& image);
  bool Decode32(CImageData& image);
  bool DecodeRunLength(CImageData& image);
  static Channel MakeChannel(DWORD mask);
  static BYTE Extract(const Channel& channel, DWORD pixel);

  CByteReader m_reader;
  const char* m_source;
  DWORD m_headerSize = 0;
  long m_width = 0;
  long m_height = 0;
  bool m_topDown = false;
  WORD m_bitsPerPixel = 0;
  DWORD m_compression = 0;
  DWORD m_colorsUsed = 0;
  size_t m_paletteOffset = 0;
  size_t m_paletteCount = 0;
  size_t m_pixelOffset = 0;
  size_t m_fileRowBytes = 0;
  Channel m_red, m_green, m_blue, m_alpha;
  std::shared_ptr<const CFileView> m_file;
};
