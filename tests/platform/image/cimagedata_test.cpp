// The image object itself: creation within the limits, pixel access at
// every depth, crop with its exclusive edges, colorize, the 32-bit export
// that drawing uses, and loading from a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/image/cimagedata.h"
#include "tests/platform/image/bmp_builder.h"
#include "tests/platform/image/image_fixtures.h"
#include "tests/platform/image/reference_image.h"
#include "tests/support/tempfolder.h"
#include "tests/support/diagcapture.h"

namespace {

// An unknown name or a failed decode gives an empty image, since the result of Decode is dropped;
// a test that needs the pixels has to check IsValid() itself.
CImageData FromFixture(const char* name) {
  CImageData image;
  const ImageFixture* fixture = FindImageFixture(name);
  if (fixture) image.Decode(fixture->data, fixture->size);
  return image;
}

// The fourth byte is left out of the comparison, so colours that differ just in rgbReserved count
// as equal; tests that care about it compare with memcmp.
bool SameColor(RGBQUAD a, RGBQUAD b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

TEST(CImageData, CreateRefusesSizesBeyondTheLimitsWithAReport) {
  // The cases are a zero and a negative side, a side one past 16384, sides at the limit whose
  // 24-bit pixels would need 49152 * 16384 = 805306368 bytes, and the depths 16 and 32, which
  // Create does not take.
  struct Case {
    int width, height;
    WORD bits;
  } cases[] = {{0, 5, 8}, {5, -1, 8}, {16385, 1, 1}, {1, 16385, 8}, {16384, 16384, 24}, {4, 4, 16}, {4, 4, 32}};
  for (const Case& c : cases) {
    CImageData image;
    // Made anew for each case, so the count of one belongs to that refusal alone.
    DiagCapture diag;
    EXPECT_FALSE(image.Create(c.width, c.height, c.bits)) << c.width << "x" << c.height << "x" << c.bits;
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(diag.Errors(), 1);
  }
  CImageData largest;
  EXPECT_TRUE(largest.Create(16384, 1, 24));
}

TEST(CImageData, CreateGivesDibRowsAndAFullPalette) {
  // Rows are padded to a multiple of four bytes. Eleven pixels take 11 bits, 44 bits, 11 bytes and
  // 33 bytes at the four depths, which round up to 4, 8, 12 and 36. A 24-bit image has no palette,
  // hence 0 colours.
  struct Case {
    WORD bits;
    DWORD colors, rowBytes;
  } cases[] = {{1, 2, 4}, {4, 16, 8}, {8, 256, 12}, {24, 0, 36}};
  for (const Case& c : cases) {
    CImageData image;
    ASSERT_TRUE(image.Create(11, 3, c.bits));
    EXPECT_EQ(image.GetNumColors(), c.colors);
    EXPECT_EQ(image.GetEffWidth(), c.rowBytes);
    EXPECT_EQ(image.GetBitsSize(), size_t(c.rowBytes) * 3);
  }
}

TEST(CImageData, PixelIndexRoundTripsAtEveryPaletteDepth) {
  // At 1 and 4 bits a row of 13 pixels ends inside a byte, so the partly used last byte is tested
  // too.
  for (WORD bits : {1, 4, 8}) {
    CImageData image;
    ASSERT_TRUE(image.Create(13, 3, bits));
    // The mask keeps the pattern within the depth: at 4 bits, x = 5 and y = 2 give 41 & 15 = 9.
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 13; ++x) image.SetPixelIndex(x, y, BYTE((x * 7 + y * 3) & mask));
    // Reading starts after the whole image is written, so a write that spoils a neighbour in the
    // same byte shows up.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 13; ++x) ASSERT_EQ(image.GetPixelIndex(x, y), (x * 7 + y * 3) & mask) << bits;
    // outside the image: nothing written, 0 read, no crash
    image.SetPixelIndex(13, 0, 1);
    image.SetPixelIndex(-1, 0, 1);
    EXPECT_EQ(image.GetPixelIndex(0, 3), 0);
    EXPECT_EQ(image.GetPixelIndex(-1, -1), 0);
  }
}

TEST(CImageData, SetPixelColorOnAPaletteImagePicksTheNearestEntry) {
  CImageData image;
  ASSERT_TRUE(image.Create(2, 1, 8));  // grey ramp
  // RGBQUAD lists blue, green, red. Grey 100 is at squared distance 0 + 4 + 4 = 8, while 99 and
  // 101 are both at 11.
  image.SetPixelColor(1, 0, RGBQUAD{100, 102, 98, 0});
  EXPECT_EQ(image.GetPixelIndex(1, 0), 100);
}

TEST(CImageData, CropIsExclusiveOnTheRightAndBottom) {
  CImageData sheet = FromFixture("pattern20-8.bmp");
  ASSERT_TRUE(sheet.IsValid());
  CImageData part;
  // Columns 2 to 4 and rows 1 to 3 are kept: 5 - 2 = 3 wide and 4 - 1 = 3 high.
  ASSERT_TRUE(sheet.Crop(2, 1, 5, 4, &part));
  ASSERT_EQ(part.GetWidth(), 3);
  ASSERT_EQ(part.GetHeight(), 3);
  EXPECT_EQ(part.GetBpp(), 8);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_TRUE(SameColor(part.GetPixelColor(x, y), sheet.GetPixelColor(x + 2, y + 1))) << x << "," << y;
  EXPECT_EQ(sheet.GetWidth(), 7);  // the source is untouched
}

TEST(CImageData, CropAtSubByteDepthsAndInPlace) {
  for (const char* name : {"mono-1.bmp", "pattern12-4.bmp", "pattern20-24.bmp"}) {
    CImageData sheet = FromFixture(name);
    ASSERT_TRUE(sheet.IsValid()) << name;
    // The crop below overwrites its own image, so the sheet stays as the reference to compare
    // with.
    CImageData copy = sheet;
    // in place, from an odd column so sub-byte pixels shift within bytes
    ASSERT_TRUE(copy.Crop(1, 1, sheet.GetWidth() - 1, sheet.GetHeight()));
    // One column goes on either side, but just the top row goes, because the bottom edge passed is
    // the full height.
    ASSERT_EQ(copy.GetWidth(), sheet.GetWidth() - 2);
    for (int y = 0; y < copy.GetHeight(); ++y)
      for (int x = 0; x < copy.GetWidth(); ++x)
        ASSERT_TRUE(SameColor(copy.GetPixelColor(x, y), sheet.GetPixelColor(x + 1, y + 1))) << name;
  }
}

TEST(CImageData, CropIsClampedToTheImage) {
  CImageData sheet = FromFixture("pattern20-24.bmp");
  CImageData part;
  // The edges are clamped before the size is taken: left and top become 0, right stays 3 and
  // bottom drops from 100 to 5.
  ASSERT_TRUE(sheet.Crop(-10, -10, 3, 100, &part));
  EXPECT_EQ(part.GetWidth(), 3);
  EXPECT_EQ(part.GetHeight(), 5);
  EXPECT_TRUE(SameColor(part.GetPixelColor(0, 0), sheet.GetPixelColor(0, 0)));
}

TEST(CImageData, CropOfNothingFailsWithAReportAndEmptiesTheDestination) {
  CImageData sheet = FromFixture("pattern20-24.bmp");
  CImageData empty;
  // In turn: no width, right before left, a start just past the last column, a range wholly above
  // the image that clamps to no rows, and a source without pixels.
  struct Case {
    const CImageData* source;
    long left, top, right, bottom;
  } cases[] = {{&sheet, 3, 1, 3, 4}, {&sheet, 4, 0, 2, 2}, {&sheet, 7, 0, 9, 5}, {&sheet, 0, -5, 7, 0},
               {&empty, 0, 0, 5, 5}};
  for (const Case& c : cases) {
    // The destination starts with a picture, so that finding it empty afterwards proves the failed
    // crop cleared it.
    CImageData destination = FromFixture("mono-1.bmp");
    CImageData source = *c.source;
    DiagCapture diag;
    EXPECT_FALSE(source.Crop(c.left, c.top, c.right, c.bottom, &destination));
    EXPECT_FALSE(destination.IsValid());
    EXPECT_EQ(diag.Errors(), 1);
  }
}

TEST(CImageData, CropCarriesTransparencyAlphaAndFlags) {
  CImageData sheet = FromFixture("pattern20-32a.bmp");
  ASSERT_TRUE(sheet.AlphaIsValid());
  sheet.SetTransIndex(0);
  // Blue is 1 and red is 3 in this order, which is why the check below expects 3 in rgbRed.
  sheet.SetTransColor(RGBQUAD{1, 2, 3, 0});
  sheet.AlphaSetMax(200);
  sheet.Enable(false);
  sheet.SetFrame(2);
  CImageData part;
  ASSERT_TRUE(sheet.Crop(1, 2, 4, 4, &part));
  EXPECT_EQ(part.GetTransIndex(), 0);
  EXPECT_EQ(part.GetTransColor().rgbRed, 3);
  EXPECT_EQ(part.AlphaGetMax(), 200);
  EXPECT_FALSE(part.IsEnabled());
  EXPECT_EQ(part.GetFrame(), 2);
  ASSERT_TRUE(part.AlphaIsValid());
  // The crop began at column 1 and row 2, so the alpha values must have moved by the same offset
  // as the pixels.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(part.AlphaGet(x, y), sheet.AlphaGet(x + 1, y + 2));
}

TEST(CImageData, TheSkinsThumbCopyIsTransparentBlack) {
  // a thumb cut from a sheet and made transparent by index 0 and black, as
  // the skin does it: its black pixels export with alpha 0, others opaque
  CImageData sheet;
  ASSERT_TRUE(sheet.Create(6, 4, 24));
  // With the crop starting at (2, 1), this pixel lands at (1, 1) of the thumb; the others keep the
  // black of a new image.
  sheet.SetPixelColor(3, 2, RGBQUAD{50, 60, 70, 0});
  CImageData thumb;
  ASSERT_TRUE(sheet.Crop(2, 1, 5, 3, &thumb));
  thumb.SetTransIndex(0);
  thumb.SetTransColor(RGBQUAD{0, 0, 0, 0});
  std::vector<BYTE> bgra = thumb.ToBgra();
  ASSERT_EQ(bgra.size(), size_t(3 * 2 * 4));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      bool painted = x == 1 && y == 1;
      // Four bytes a pixel, alpha last: the painted pixel has its alpha at (1 * 3 + 1) * 4 + 3 =
      // 19.
      EXPECT_EQ(bgra[(size_t(y) * 3 + x) * 4 + 3], painted ? 255 : 0) << x << "," << y;
    }
  // Blue comes first in the exported pixel, so byte 16 holds the 50 set on the sheet.
  EXPECT_EQ(bgra[(3 + 1) * 4 + 0], 50);
}

TEST(CImageData, BgraExportScalesAlphaByTheMaximumAndThePalette) {
  CImageData image;
  ASSERT_TRUE(image.Create(3, 2, 8));
  image.SetPixelIndex(0, 0, 5);
  image.SetPixelIndex(1, 0, 6);
  image.SetPaletteColor(5, RGBQUAD{10, 20, 30, 127});
  image.SetPaletteColor(6, RGBQUAD{40, 50, 60, 255});
  std::vector<BYTE> bgra = image.ToBgra();
  EXPECT_EQ(bgra[0], 10);
  EXPECT_EQ(bgra[2], 30);
  EXPECT_EQ(bgra[3], 255);  // the palette's fourth byte counts only when enabled
  image.AlphaPaletteEnable();
  image.AlphaSetMax(127);
  // The new alpha channel starts opaque: pixel 0 is never set, and the result below is worked out
  // from 255.
  ASSERT_TRUE(image.AlphaCreate());
  image.AlphaSet(1, 0, 128);
  bgra = image.ToBgra();
  // Each factor is the setting plus one, so that 255 changes nothing. Here 255 * 128 >> 8 = 127,
  // then 127 * 128 >> 8 = 63; rounding down at each step makes the order part of the result.
  EXPECT_EQ(bgra[3], ((255 * 128 >> 8) * 128) >> 8);  // maximum, then palette
  // Alpha 128 under the maximum gives 64, and the palette's 255 acts as 256 and leaves it at 64.
  EXPECT_EQ(bgra[7], ((128 * 128 >> 8) * 256) >> 8);
  // bottom-up rows put the top row last
  std::vector<BYTE> bottomUp = image.ToBgra(true);
  // The image has two rows of 3 pixels, so the top row now begins at byte 12.
  EXPECT_EQ(bottomUp[3 * 4 + 0], 10);

  // The export needs 3 * 2 * 4 = 24 bytes, so a buffer of 8 must be refused.
  BYTE small[8];
  DiagCapture diag;
  EXPECT_FALSE(image.CopyToBgra(small, sizeof small));
  EXPECT_EQ(diag.Errors(), 1);
}

TEST(CImageData, TransparentColourWithAFourthByteMatchesNo24BitPixel) {
  CImageData image;
  ASSERT_TRUE(image.Create(1, 1, 24));
  image.SetTransIndex(0);
  // The new pixel is black and would match but for the fourth byte; a 24-bit pixel has none to
  // equal 1, so it stays opaque.
  image.SetTransColor(RGBQUAD{0, 0, 0, 1});
  EXPECT_EQ(image.ToBgra()[3], 255);
}

TEST(CImageData, ColorizeKeepsLightnessAndChangesThePaletteOfAPaletteImage) {
  CImageData grey;
  ASSERT_TRUE(grey.Create(1, 1, 24));
  grey.SetPixelColor(0, 0, RGBQUAD{128, 128, 128, 0});
  ASSERT_TRUE(grey.Colorize(0, 255));  // hue 0 is red
  RGBQUAD red = grey.GetPixelColor(0, 0);
  EXPECT_EQ(red.rgbRed, 255);
  // The small tolerance allows for rounding: 128 is not exactly half of 255, so the other channels
  // may miss 0.
  EXPECT_LE(red.rgbGreen, 2);
  EXPECT_LE(red.rgbBlue, 2);
  // Without saturation the hue has no effect. Pure red has lightness (255 + 0) / 2, which returns
  // to 128 give or take one.
  ASSERT_TRUE(grey.Colorize(85, 0));  // no saturation: grey of the same lightness
  RGBQUAD back = grey.GetPixelColor(0, 0);
  EXPECT_EQ(back.rgbRed, back.rgbGreen);
  EXPECT_NEAR(back.rgbRed, 128, 1);

  CImageData palette = FromFixture("pattern20-8.bmp");
  CImageData before = palette;
  ASSERT_TRUE(palette.Colorize(170, 200));
  // The indexes must stay as they were, because on a palette image the colour change is made in
  // the palette entries.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(palette.GetPixelIndex(x, 2), before.GetPixelIndex(x, 2));
  EXPECT_FALSE(SameColor(palette.GetPaletteColor(before.GetPixelIndex(0, 0)),
                         before.GetPaletteColor(before.GetPixelIndex(0, 0))));

  CImageData empty;
  DiagCapture diag;
  EXPECT_FALSE(empty.Colorize(1, 1));
  EXPECT_EQ(diag.Errors(), 1);
}

TEST(CImageData, CopiesShareNothing) {
  CImageData original = FromFixture("pattern20-24.bmp");
  CImageData copy = original;
  copy.SetPixelColor(0, 0, RGBQUAD{9, 9, 9, 0});
  EXPECT_FALSE(SameColor(original.GetPixelColor(0, 0), RGBQUAD{9, 9, 9, 0}));
}

TEST(CImageData, DestroyFreesPixelsAndKeepsTheObjectsSettings) {
  CImageData image = FromFixture("noise-transparent.gif");
  // These settings are made after decoding, so what is found after Destroy is known to be what was
  // set here.
  image.Enable(false);
  image.SetFrame(3);
  EXPECT_TRUE(image.Destroy());
  EXPECT_FALSE(image.IsValid());
  // The file has a transparent colour and a type, so -1 and 0 show that Destroy reset both along
  // with the pixels.
  EXPECT_EQ(image.GetTransIndex(), -1);
  EXPECT_EQ(image.GetType(), 0u);
  EXPECT_FALSE(image.IsEnabled());
  EXPECT_EQ(image.GetFrame(), 3);
}

TEST(CImageData, LoadReadsAFileAndTellsTheTypeByItsSignature) {
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  for (const char* name : {"pattern20-24.bmp", "pattern20.gif"}) {
    const ImageFixture* fixture = FindImageFixture(name);
    // The size is passed because image data contains zero bytes, at which a plain C string would
    // end.
    ASSERT_TRUE(folder.Store(name, std::string(reinterpret_cast<const char*>(fixture->data), fixture->size)));
    std::string path = folder.Join(name);

    CImageData image;
    ASSERT_TRUE(image.Load(path.c_str())) << name;
    EXPECT_TRUE(ShowsReference(image, ReferenceImage::FromFixture("pattern20.ppm")));
    // asked for the other format, the file is refused
    DiagCapture diag;
    DWORD other = image.GetType() == IMAGE_TYPE_BMP ? IMAGE_TYPE_GIF : IMAGE_TYPE_BMP;
    // The image still holds the picture from the first load, so this also shows that a refused
    // load empties it.
    EXPECT_FALSE(image.Load(path.c_str(), other));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(diag.Errors(), 1);
  }
  for (std::string bad : {folder.Join("missing.bmp"), std::string()}) {
    CImageData image;
    DiagCapture diag;
    EXPECT_FALSE(image.Load(bad.c_str())) << bad;
    EXPECT_FALSE(image.IsValid());
    EXPECT_GE(diag.Errors(), 1);
  }
  CImageData image;
  DiagCapture diag;
  EXPECT_FALSE(image.Load(nullptr));
  EXPECT_EQ(diag.Errors(), 1);
}

// Asked to, an image reads a file whose rows are stored as its own in place
// from the mapped file; a change copies them first, so the file never changes
// and copies keep what they were given.
TEST(CImageData, PixelsReadInPlaceAreCopiedBeforeTheyChange) {
  TempFolder folder;
  ASSERT_TRUE(folder.Created());
  struct {
    const char* name;
    BmpSpec spec;
  } cases[] = {{"rows24.bmp", {}}, {"rows8.bmp", {}}, {"topdown24.bmp", {}}};
  cases[0].spec.bitsPerPixel = 24;
  cases[1].spec.palette = TestPalette(256);
  cases[2].spec.bitsPerPixel = 24;
  cases[2].spec.topDown = true;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spec.width = 7;
    c.spec.height = 5;
    // At (3, 2) this gives 0x4080C0 + 0x020202 = 0x4282C2 at 24 bits and index 29 at 8 bits. The
    // largest index is 6 * 9 + 4 = 58, well inside the palette.
    auto value = [&](int x, int y) -> DWORD {
      return c.spec.bitsPerPixel == 24 ? DWORD(0x102030 * (x + 1) + 0x010101 * y) & 0xFFFFFF : DWORD(x * 9 + y);
    };
    const std::vector<BYTE> file = BuildBmp(c.spec, value);
    ASSERT_TRUE(folder.Store(c.name, std::string(file.begin(), file.end())));
    const std::string path = folder.Join(c.name);

    CImageData image;
    ASSERT_TRUE(image.Load(path.c_str(), IMAGE_TYPE_DETECT, true));
    // Taken before the pixel changes, so the copy must go on showing the old value.
    CImageData copy = image;
    const RGBQUAD before = image.GetPixelColor(3, 2, false);
    image.SetPixelColor(3, 2, RGBQUAD{1, 2, 3, 0});
    const RGBQUAD after = image.GetPixelColor(3, 2, false);
    // At 8 bits the pixel takes the nearest palette entry, which need not be the colour asked for,
    // so the exact value is checked at 24 bits alone.
    if (c.spec.bitsPerPixel == 24) {
      EXPECT_EQ(3, after.rgbRed);
    }
    EXPECT_NE(0, std::memcmp(&before, &after, sizeof before));
    // The copy and the file still hold the old pixel.
    const RGBQUAD kept = copy.GetPixelColor(3, 2, false);
    EXPECT_EQ(0, std::memcmp(&before, &kept, sizeof before));
    CImageData again;
    // Loaded afresh without asking for pixels in place, to see what the file itself holds after
    // the change.
    ASSERT_TRUE(again.Load(path.c_str()));
    const RGBQUAD onDisk = again.GetPixelColor(3, 2, false);
    EXPECT_EQ(0, std::memcmp(&before, &onDisk, sizeof before));
    // A copy outlives the image it was taken from.
    again.Destroy();
    CImageData survivor = CImageData(copy);
    copy.Destroy();
    const RGBQUAD alive = survivor.GetPixelColor(6, 4, false);
    // Pixel (6, 4) was not touched by the change at (3, 2), so the changed image can still supply
    // the expected value.
    const RGBQUAD expected = image.GetPixelColor(6, 4, false);
    EXPECT_EQ(0, std::memcmp(&alive, &expected, sizeof alive));
    EXPECT_EQ(size_t(survivor.GetEffWidth()) * 5, survivor.GetBitsSize());
  }
}

TEST(CImageData, UnknownSignatureIsRefusedWhenDetecting) {
  const BYTE png[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  CImageData image;
  DiagCapture diag;
  EXPECT_FALSE(image.Decode(png, sizeof png));
  EXPECT_FALSE(image.Decode(nullptr, 0));
  // One capture spans both calls, so the unknown signature and the empty input have to report once
  // each.
  EXPECT_EQ(diag.Errors(), 2);
}

}  // namespace
