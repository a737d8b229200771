// Reads the first frame of a GIF file (87a or 89a) into an 8-bit CImageData:
// the logical screen is the image, the frame is placed at its position on
// it, its colour table (local, else global) is the palette, and the
// transparent index of the graphic control extension that precedes the frame
// becomes the image's transparent index and colour. Interlaced frames are
// put back in row order.
//
// The file is distrusted: every block and sub-block is checked against the
// file's length, every LZW code against the code table, and the image limits
// against the screen size before the pixels are allocated. A fault is
// reported and leaves the image for the caller to empty.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/image/cbytereader.h"
#include "platform/image/cimagedata.h"

class CGifDecoder {
 public:
  // source names the file in reports; the data must outlive the decoder.
  CGifDecoder(const BYTE* data, size_t size, const char* source);
  bool Decode(CImageData& image);

 private:
  struct Frame {
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    bool interlaced = false;
    BYTE minimumCodeSize = 0;
  };

  // Reports the fault, naming the file, and answers false.
  bool Fail(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  bool ReadScreen();
  bool ReadColorTable(BYTE packedFields, std::vector<RGBQUAD>& table);
  bool ReadExtension();
  bool SkipSubBlocks();
  bool ReadFrame(CImageData& image);
  bool GatherSubBlocks(std::vector<BYTE>& data);
  bool DecodeLzw(const Frame& frame, const std::vector<BYTE>& data, CImageData& image);

  CByteReader m_reader;
  const char* m_source;
  long m_screenWidth = 0;
  long m_screenHeight = 0;
  BYTE m_backgroundIndex = 0;
  std::vector<RGBQUAD> m_globalColors;
  int m_transparentIndex = -1;
};
