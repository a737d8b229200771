// The reference pixels of a fixture, read from the PPM (P6) or PAM (P7,
// RGB_ALPHA) file the fixture was converted from, and a check that a decoded
// image shows exactly them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/cimagedata.h"
#include "tests/platform/image/image_fixtures.h"

// A width of 0 marks a reference that could not be read: no such fixture, an unknown signature or
// too few pixel bytes. ShowsReference turns that into a failure.
struct ReferenceImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<unsigned char> rgba;  // four bytes a pixel, top-down

  static ReferenceImage FromFixture(const char* name) {
    ReferenceImage image;
    const ImageFixture* fixture = FindImageFixture(name);
    if (!fixture) return image;
    std::string text(reinterpret_cast<const char*>(fixture->data), fixture->size);
    size_t bodyStart = 0;
    int channels = 3;
    if (text.compare(0, 2, "P6") == 0) {
      // "P6\nW H\n255\n"
      size_t third = text.find('\n', text.find('\n', text.find('\n') + 1) + 1);
      // The three newlines found above must end the signature, size and maximum lines, so the
      // header can hold no further line. In "P6\n2 1\n255\n" they are at 2, 6 and 10, and the
      // pixels start at 11.
      std::istringstream header(text.substr(2, third - 2));
      int maximum = 0;
      header >> image.width >> image.height >> maximum;
      bodyStart = third + 1;
    } else if (text.compare(0, 2, "P7") == 0) {
      size_t end = text.find("ENDHDR\n");
      std::istringstream header(text.substr(3, end - 3));
      std::string key;
      int value = 0;
      while (header >> key) {
        // The value of TUPLTYPE is a word; reading it as an int would fail the stream and end the
        // loop before any later key.
        if (key == "TUPLTYPE") { header >> key; continue; }
        header >> value;
        if (key == "WIDTH") image.width = value;
        if (key == "HEIGHT") image.height = value;
        if (key == "DEPTH") channels = value;
      }
      bodyStart = end + 7;
      image.hasAlpha = channels == 4;
    }
    // Widened before multiplying, so the product is not computed in int.
    size_t count = size_t(image.width) * size_t(image.height);
    if (fixture->size < bodyStart + count * channels) return ReferenceImage();
    // The fill of 255 leaves three-channel pixels opaque: pixel 1 takes body bytes 3 to 5 into
    // rgba[4] to rgba[6], and rgba[7] stays 255.
    image.rgba.resize(count * 4, 255);
    for (size_t i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c) image.rgba[i * 4 + c] = fixture->data[bodyStart + i * channels + c];
    return image;
  }

  // No range check: x and y must lie inside the picture. At width 4, (1, 2) is pixel 9, at byte
  // 36.
  const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Every pixel of the decoded image has the reference colour (and alpha, when
// the reference has one); reports the first few that differ.
inline ::testing::AssertionResult ShowsReference(const CImageData& image, const ReferenceImage& reference) {
  if (reference.width == 0) return ::testing::AssertionFailure() << "reference not found";
  // Checked before the loop, which uses the reference's bounds to index both images.
  if (image.GetWidth() != reference.width || image.GetHeight() != reference.height)
    return ::testing::AssertionFailure() << "size " << image.GetWidth() << "x" << image.GetHeight() << ", expected "
                                         << reference.width << "x" << reference.height;
  int wrong = 0;
  std::ostringstream faults;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      RGBQUAD color = image.GetPixelColor(x, y);
      const unsigned char* expected = reference.At(x, y);
      int alpha = image.AlphaGet(x, y);
      bool same = color.rgbRed == expected[0] && color.rgbGreen == expected[1] && color.rgbBlue == expected[2] &&
                  (!reference.hasAlpha || alpha == expected[3]);
      // The count goes up only for a differing pixel and runs on past five, so the total is
      // complete while the list stays short.
      if (!same && ++wrong <= 5)
        faults << " (" << x << "," << y << ") is " << int(color.rgbRed) << "," << int(color.rgbGreen) << ","
               << int(color.rgbBlue) << "/" << alpha << " not " << int(expected[0]) << "," << int(expected[1])
               << "," << int(expected[2]) << "/" << int(expected[3]) << ";";
    }
  }
  if (wrong) return ::testing::AssertionFailure() << wrong << " pixels differ:" << faults.str();
  return ::testing::AssertionSuccess();
}
