// Feeds arbitrary bytes to the BMP and GIF decoders. Whatever the input, a
// decode either fails and leaves the image empty, or gives an image whose
// every member is usable: the export, a crop and pixel reads must stay
// inside the image's own buffers (the sanitizers watch that).
#include <cstddef>
#include <cstdint>

#include "platform/image/cimagedata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CImageData image;
  if (!image.Decode(data, size, IMAGE_TYPE_DETECT)) {
    if (image.IsValid() || image.GetWidth() != 0 || image.GetBits() != nullptr) __builtin_trap();
    return 0;
  }
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (width <= 0 || height <= 0 || image.GetBitsSize() != size_t(image.GetEffWidth()) * size_t(height))
    __builtin_trap();
  if (image.ToBgra().size() != size_t(width) * size_t(height) * 4) __builtin_trap();
  volatile unsigned sink = 0;
  sink = sink + image.GetPixelColor(width - 1, height - 1).rgbRed + image.AlphaGet(0, 0);
  CImageData part;
  if (width > 2 && height > 2 && !image.Crop(1, 1, width - 1, height - 1, &part)) __builtin_trap();
  return 0;
}
