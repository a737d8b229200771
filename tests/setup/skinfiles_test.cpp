// The skin bitmaps drawn at build time (data/skin): each must be a picture
// that the image layer reads, at least as large as the skin's picture tables
// need, since every picture is cut from it by a fixed rectangle.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/image/cimagedata.h"

namespace {

struct SkinFile {
  int number;
  int width;
  int height;
};

// The main skins of languages 0, 1 and 2, their message-box skins, the side
// bands and the top and bottom bands.
const SkinFile kSkinFiles[] = {
    {316, 822, 3289}, {323, 822, 3289}, {324, 822, 3289}, {314, 392, 331},
    {327, 392, 331},  {328, 392, 331},  {320, 224, 768},  {321, 801, 168},
};

TEST(SkinFiles, EachIsAPictureLargeEnoughForItsTable) {
  for (const SkinFile& file : kSkinFiles) {
    char path[400];
    snprintf(path, sizeof path, "%s/Er%05d.cdf", SKIN_DATA_DIR, file.number);
    CImageData image;
    ASSERT_TRUE(image.Load(path)) << path;
    EXPECT_GE(image.GetWidth(), file.width) << path;
    EXPECT_GE(image.GetHeight(), file.height) << path;
  }
}

}  // namespace
