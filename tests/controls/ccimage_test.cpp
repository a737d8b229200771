// The image elements drawn onto a memory DC and read back.
#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/ccbmp.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgarr.h"
#include "lib/controls/ccimgpart.h"
#include "tests/support/bmpfile.h"
#include "tests/support/diagcapture.h"
#include "tests/support/skinpicture.h"
#include "tests/support/surface.h"

namespace {

// Small pictures are drawn onto a surface filled with a known colour, and single pixels are read
// back to tell drawn, transparent and untouched places apart. SheetTest writes one layout as an
// 8-bit and a 24-bit file and expects the same result from both, while the other tests mostly
// start from a one-colour image and change a few pixels. Where the result of a draw call is
// checked, it is 1 for a draw that was carried out and 0 for an image that is disabled or couldn't
// be loaded.
const COLORREF kBack = RGB(10, 20, 30);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kKey = RGB(255, 0, 255);

// A skin-like sheet of 12 x 4: three faces of 4 x 4 side by side (red,
// green, blue), each with a transparent (magenta, index 3) top-left pixel.
std::vector<BYTE> SheetIndexes() {
  // Pixels are stored row by row, so (x, y) is at y * 12 + x.
  std::vector<BYTE> pixels(12 * 4);
  // x / 4 gives the face: columns 0 to 3 are 0, 4 to 7 are 1 and 8 to 11 are 2.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 12; ++x) pixels[size_t(y) * 12 + x] = BYTE(x / 4);
  // The faces start at positions 0, 4 and 8 of the first row; these three become the transparent
  // index.
  for (int face = 0; face < 3; ++face) pixels[size_t(face) * 4] = 3;
  return pixels;
}
// Derived from the indexes, so both depths show the same picture. Index 3 is handled apart because
// the small colour table ends at 2.
std::vector<COLORREF> SheetColours() {
  std::vector<COLORREF> colours;
  for (BYTE index : SheetIndexes()) colours.push_back(index == 3 ? kKey : std::vector<COLORREF>{kRed, kGreen, kBlue}[index]);
  return colours;
}

// The test parameter is the bit depth of the sheet, 8 or 24.
class SheetTest : public ::testing::TestWithParam<int> {
 protected:
  // An 8-bit sheet with transparent index 3, or a 24-bit one whose
  // transparent colour is magenta.
  CCBmp* LoadSheet() {
    std::vector<BYTE> bytes = GetParam() == 8 ? MakeBmp8(12, 4, {kRed, kGreen, kBlue, kKey}, SheetIndexes())
                                              : MakeBmp24(12, 4, SheetColours());
    m_path = WriteTempFile("skn", bytes);
    // The last argument true loads the file at once, so the width can be checked before any draw.
    // The caller owns the returned object.
    CCBmp* sheet = new CCBmp(m_path.c_str(), 0, 0, true);
    if (GetParam() == 8) {
      sheet->SetTransIndex(3);
    } else {
      // A 24-bit picture has no palette, so the transparent pixels are told by colour. RGBQUAD
      // lists blue first, but magenta reads the same both ways.
      sheet->SetTransIndex(0);
      sheet->SetTransColor(RGBQUAD{255, 0, 255, 0});
    }
    return sheet;
  }
  // The sheet is a local of the test body and is gone by now, so the file can be deleted.
  void TearDown() override { ::DeleteFileA(m_path.c_str()); }
  std::string m_path;
};

TEST_P(SheetTest, PartDrawsItsFaceAndKeepsTransparentPixels) {
  std::unique_ptr<CCBmp> sheet(LoadSheet());
  ASSERT_EQ(12, sheet->GetWidth());
  // The part's corners are inclusive: columns 4 to 7 give a width of 4.
  CCImagePart green(sheet.get(), 4, 0, 7, 3);
  EXPECT_EQ(4, green.GetWidth());
  CSurface surface(20, 20, kBack);
  // Zero width and height stand for the whole part, here 4 x 4 at (2, 3), so its last pixel lands
  // at (5, 6).
  EXPECT_EQ(1, green.Draw(surface.Dc(), 2, 3, 0, 0, 0, 0, SRCCOPY));
  EXPECT_EQ(kBack, surface.Pixel(2, 3));  // the transparent corner
  EXPECT_EQ(kGreen, surface.Pixel(3, 3));
  EXPECT_EQ(kGreen, surface.Pixel(5, 6));
  EXPECT_EQ(kBack, surface.Pixel(6, 3));  // right of the part
  EXPECT_EQ(kBack, surface.Pixel(2, 7));  // below it
}

TEST_P(SheetTest, SourceRectangleOfTheSheet) {
  std::unique_ptr<CCBmp> sheet(LoadSheet());
  CSurface surface(20, 20, kBack);
  // Two columns from x = 7 (green) into x = 8 (blue), one row down.
  EXPECT_EQ(1, sheet->Draw(surface.Dc(), 0, 0, 2, 2, 7, 1, SRCCOPY));
  // Source pixel (7, 1) is green and (8, 1) blue. Starting in row 1 avoids the blue face's
  // transparent corner at (8, 0).
  EXPECT_EQ(kGreen, surface.Pixel(0, 0));
  EXPECT_EQ(kBlue, surface.Pixel(1, 0));
  EXPECT_EQ(kBlue, surface.Pixel(1, 1));
  EXPECT_EQ(kBack, surface.Pixel(2, 0));
}

INSTANTIATE_TEST_SUITE_P(Depths, SheetTest, ::testing::Values(8, 24));

TEST(ImageTest, OpaqueImageGoesStraightToTheDevice) {
  std::unique_ptr<CCImage> image(MakeSolidImage(6, 6, kRed));
  // RGBQUAD holds blue, green, red in that order, so a leading 255 is blue.
  image->SetPixelColor(5, 5, RGBQUAD{255, 0, 0, 0});  // bottom-right blue
  CSurface surface(10, 10, kBack);
  // Five pixels from source (1, 1) go to (1, 1), so source (5, 5) lands on (5, 5) and (6, 6) is
  // already outside.
  EXPECT_EQ(1, image->Draw(surface.Dc(), 1, 1, 5, 5, 1, 1, SRCCOPY));
  EXPECT_EQ(kRed, surface.Pixel(1, 1));
  EXPECT_EQ(kBlue, surface.Pixel(5, 5));
  EXPECT_EQ(kBack, surface.Pixel(6, 6));
}

TEST(ImageTest, AlphaBlendsWithTheDevice) {
  std::unique_ptr<CCImage> image(MakeSolidImage(2, 2, RGB(200, 200, 200)));
  // New alpha starts opaque: pixel (0, 1), which is never set, is drawn at its full 200.
  ASSERT_TRUE(image->AlphaCreate());
  image->AlphaSet(0, 0, 128);
  // Alpha 0 leaves the device pixel as it was.
  image->AlphaSet(1, 0, 0);
  CSurface surface(4, 4, RGB(0, 0, 0));
  EXPECT_EQ(1, image->Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY));
  // a = (128 * 256) >> 8 = 128; (0 * 127 + 200 * 128) >> 8 = 100
  EXPECT_EQ(RGB(100, 100, 100), surface.Pixel(0, 0));
  EXPECT_EQ(RGB(0, 0, 0), surface.Pixel(1, 0));
  EXPECT_EQ(RGB(200, 200, 200), surface.Pixel(0, 1));
  // The stretched draw leaves images with alpha alone.
  surface.Fill(RGB(0, 0, 0));
  // The call still returns 1 although nothing is drawn, so its result alone doesn't show whether
  // pixels changed.
  EXPECT_EQ(1, image->DrawStretch(surface.Dc(), 0, 0, 4, 4, 0, 0, 0, 0));
  EXPECT_EQ(RGB(0, 0, 0), surface.Pixel(0, 0));
}

TEST(ImageTest, ClippedComposeDrawsOnlyTheVisiblePart) {
  std::unique_ptr<CCImage> image(MakeSolidImage(4, 4, kGreen));
  image->SetTransIndex(0);
  // A transparent colour that no pixel has still marks the image as transparent, so it isn't
  // handled like a plain opaque one, yet all of it should appear.
  image->SetTransColor(RGBQUAD{1, 2, 3, 0});  // matches nothing
  CSurface surface(6, 6, kBack);
  // The region's right and bottom edges are exclusive, so pixels 0 to 2 are visible. SelectClipRgn
  // copies the region, which may therefore be deleted at once.
  HRGN clip = ::CreateRectRgn(0, 0, 3, 3);
  ::SelectClipRgn(surface.Dc(), clip);
  ::DeleteObject(clip);
  EXPECT_EQ(1, image->Draw(surface.Dc(), 1, 1, 0, 0, 0, 0, SRCCOPY));
  ::SelectClipRgn(surface.Dc(), nullptr);
  EXPECT_EQ(kGreen, surface.Pixel(2, 2));
  // The image reaches to (4, 4), so this pixel would be green without the clipping.
  EXPECT_EQ(kBack, surface.Pixel(3, 3));
}

TEST(ImageTest, StretchDoublesEachPixel) {
  std::unique_ptr<CCImage> image(MakeSolidImage(2, 2, kRed));
  image->SetPixelColor(1, 1, RGBQUAD{255, 0, 0, 0});  // bottom-right blue
  CSurface surface(8, 8, kBack);
  EXPECT_EQ(1, image->DrawStretch(surface.Dc(), 0, 0, 4, 4, 0, 0, 0, 0));
  // Destination rows k above the bottom edge take source row ceil(k / 2)
  // above the bottom row: only the last destination row shows the bottom
  // source row; columns take floor(j / 2).
  EXPECT_EQ(kRed, surface.Pixel(0, 0));
  // Row 2 is k = 1, and ceil(1 / 2) = 1 takes the upper source row. Row 3 is k = 0 and takes the
  // bottom one.
  EXPECT_EQ(kRed, surface.Pixel(3, 2));
  EXPECT_EQ(kBlue, surface.Pixel(3, 3));
  EXPECT_EQ(kBlue, surface.Pixel(2, 3));
  // Column 1 takes source column 0, which is red; columns 2 and 3 take column 1, the blue one.
  EXPECT_EQ(kRed, surface.Pixel(1, 3));
  EXPECT_EQ(kBack, surface.Pixel(4, 4));
}

TEST(ImageTest, PartOffsetsForDrawAndStretch) {
  std::unique_ptr<CCImage> sheet(MakeSolidImage(4, 4, kRed));
  sheet->SetOffset(100, 100);
  // The sheet has an offset of 100 and the part one of 5. Draw adds the part's alone, giving 5,
  // while DrawStretch adds both, giving 105.
  CCImagePart part(sheet.get(), 0, 0, 1, 1, 5, 5);
  CSurface surface(120, 120, kBack);
  part.Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  EXPECT_EQ(kRed, surface.Pixel(5, 5));
  EXPECT_EQ(kRed, surface.Pixel(6, 6));
  EXPECT_EQ(kBack, surface.Pixel(7, 7));
  // Clearing the surface lets the last check prove that the stretched draw left (5, 5) alone.
  surface.Fill(kBack);
  part.DrawStretch(surface.Dc(), 0, 0, 2, 2, 0, 0, 0, 0);
  EXPECT_EQ(kRed, surface.Pixel(105, 105));
  EXPECT_EQ(kBack, surface.Pixel(5, 5));
}

TEST(ImageTest, PartNeverDrawsBeyondItsRectangle) {
  std::unique_ptr<CCImage> sheet(MakeSolidImage(8, 2, kRed));
  // Columns 4 to 7 lie outside the part and are blue in the row drawn, so reading too far would
  // show up as blue.
  for (int x = 4; x < 8; ++x) sheet->SetPixelColor(x, 0, RGBQUAD{255, 0, 0, 0});
  CCImagePart left(sheet.get(), 0, 0, 3, 1);
  CSurface surface(10, 4, kBack);
  // The part ends at column 3, so from x = 2 two columns remain, and they land on 0 and 1.
  left.Draw(surface.Dc(), 0, 0, 8, 1, 2, 0, SRCCOPY);  // asks for 8 from x = 2
  EXPECT_EQ(kRed, surface.Pixel(1, 0));
  EXPECT_EQ(kBack, surface.Pixel(2, 0));
}

TEST(ImageTest, RasterOperationDrawGoesThroughADeviceBitmap) {
  std::unique_ptr<CCImage> image(MakeSolidImage(2, 2, RGB(0x0F, 0xF0, 0x33)));
  CSurface surface(4, 4, RGB(0xF0, 0xF0, 0xFF));
  EXPECT_EQ(1, image->Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCAND));
  // SRCAND combines the channels bit by bit: 0x0F & 0xF0 = 0x00, 0xF0 & 0xF0 = 0xF0 and 0x33 &
  // 0xFF = 0x33.
  EXPECT_EQ(RGB(0x00, 0xF0, 0x33), surface.Pixel(0, 0));
}

TEST(ImageTest, ArrayPaintsLaterImagesOverEarlierOnes) {
  std::unique_ptr<CCImage> big(MakeSolidImage(4, 4, kRed));
  std::unique_ptr<CCImage> small(MakeSolidImage(2, 2, kGreen));
  // The array works on pointers the unique_ptrs keep owning; declared last, it is destroyed before
  // the images.
  CCImageArray array;
  EXPECT_EQ(1, array.Add(big.get()));
  EXPECT_EQ(1, array.Add(small.get()));
  CSurface surface(6, 6, kBack);
  // Both images start at (1, 1): the small one covers 1 to 2 and the big one shows around it up to
  // 4.
  array.Draw(surface.Dc(), 1, 1);
  EXPECT_EQ(kGreen, surface.Pixel(1, 1));
  EXPECT_EQ(kRed, surface.Pixel(4, 4));
  EXPECT_EQ(kBack, surface.Pixel(5, 5));
}

TEST(ImageTest, LazyImageLoadsAtItsFirstDrawAndRetriesAMissingFile) {
  std::vector<COLORREF> pixels(9, kBlue);
  std::string path = WriteTempFile("lzy", MakeBmp24(3, 3, pixels));
  // With false as the last argument nothing is read yet, so the width stays 0 until the first
  // draw.
  CCBmp lazy(path.c_str(), 0, 0, false);
  EXPECT_EQ(0, lazy.GetWidth());
  CSurface surface(4, 4, kBack);
  EXPECT_EQ(1, lazy.Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY));
  EXPECT_EQ(3, lazy.GetWidth());
  EXPECT_EQ(kBlue, surface.Pixel(2, 2));
  ::DeleteFileA(path.c_str());

  DiagCapture capture;
  // The path is the one just deleted, so the first draw must fail without giving up on the file
  // for good.
  CCBmp missing(path.c_str(), 0, 0, false);
  EXPECT_EQ(0, missing.Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY));
  EXPECT_FALSE(missing.IsLoaded());
  std::vector<COLORREF> again(4, kGreen);
  std::string same = path;
  // The file is recreated under the same path. It is opened without sharing, so the handle has to
  // be closed before the image can read it.
  HANDLE file = ::CreateFileA(same.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  std::vector<BYTE> bytes = MakeBmp24(2, 2, again);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
  EXPECT_EQ(1, missing.Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY));  // tried again
  EXPECT_EQ(kGreen, surface.Pixel(0, 0));
  ::DeleteFileA(same.c_str());
}

// Malformed files load empty, draw nothing and never crash.
TEST(ImageTest, MalformedFilesDrawNothing) {
  std::vector<BYTE> good = MakeBmp8(4, 4, {kRed}, std::vector<BYTE>(16, 0));
  // 60 bytes hold the 14-byte and 40-byte headers complete, but the data they announce runs out.
  std::vector<BYTE> truncated(good.begin(), good.begin() + 60);
  std::vector<BYTE> huge = good;
  huge[18] = 0xFF;
  huge[19] = 0xFF;
  huge[20] = 0xFF;
  huge[21] = 0x7F;  // width 2^31 - 1
  std::vector<BYTE> badPalette = good;
  // Offset 46 is the header's count of used colours, low byte first: 0x1000 is 4096, while 8-bit
  // pixels can address 256.
  badPalette[46] = 0x00;
  badPalette[47] = 0x10;  // 4096 colours for 8 bits
  const char gifTruncated[] = "GIF89a\x04\x00\x04\x00\x80\x00";
  // The length comes from sizeof because the data contains zero bytes; the 1 taken off is the
  // literal's terminator. The data stops before the colour table that flag byte 0x80 announces.
  std::vector<BYTE> gif(gifTruncated, gifTruncated + sizeof gifTruncated - 1);
  // Both the screen and the frame claim 65535 x 65535 pixels, with almost no data behind them.
  std::vector<BYTE> gifHuge = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, ',', 0, 0, 0, 0,
                               0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 2, 0x44, 0x01, 0, ';'};
  for (const std::vector<BYTE>& bytes : {truncated, huge, badPalette, gif, gifHuge}) {
    DiagCapture capture;
    std::string path = WriteTempFile("bad", bytes);
    CCImage image(path.c_str(), IMAGE_TYPE_DETECT, true);
    ::DeleteFileA(path.c_str());
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(0, image.GetWidth());
    CSurface surface(4, 4, kBack);
    // The plain, raster-operation and stretched draws are all tried, since each must cope with an
    // image that has no pixels.
    EXPECT_EQ(0, image.Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY));
    EXPECT_EQ(0, image.Draw(surface.Dc(), 0, 0, 2, 2, 0, 0, SRCAND));
    EXPECT_EQ(0, image.DrawStretch(surface.Dc(), 0, 0, 4, 4, 0, 0, 0, 0));
    EXPECT_EQ(kBack, surface.Pixel(0, 0));
  }
}

TEST(ImageTest, DisabledImageDrawsNothingAndColorizeKeepsMinusOne) {
  std::unique_ptr<CCImage> image(MakeSolidImage(2, 2, kRed));
  CSurface surface(2, 2, kBack);
  image->Enable(false);
  EXPECT_EQ(0, image->Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY));
  EXPECT_EQ(kBack, surface.Pixel(0, 0));
  // A hue of -1 is refused: the call returns false and the red below is unchanged.
  EXPECT_FALSE(image->Colorize(-1, 100));
  EXPECT_EQ(255, image->GetPixelColor(0, 0).rgbRed);
}

// A thumb cropped out of a 24-bit skin and made transparent on black shows
// the track through its black pixels.
TEST(ImageTest, CroppedThumbIsTransparentOnBlack) {
  std::unique_ptr<CCImage> skin(MakeSolidImage(8, 8, kGreen));
  skin->SetPixelColor(3, 3, RGBQUAD{0, 0, 0, 0});
  CCImage thumb;
  // Columns 2 to 4 and rows 2 to 5 are taken, so the black pixel at (3, 3) moves to (1, 1) in the
  // thumb.
  ASSERT_TRUE(skin->Crop(2, 2, 5, 6, &thumb));  // right and bottom exclusive
  EXPECT_EQ(3, thumb.GetWidth());
  EXPECT_EQ(4, thumb.GetHeight());
  thumb.SetTransIndex(0);
  thumb.SetTransColor(RGBQUAD{0, 0, 0, 0});
  CSurface surface(4, 5, kBack);
  EXPECT_EQ(1, thumb.Draw(surface.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY));
  EXPECT_EQ(kGreen, surface.Pixel(0, 0));
  EXPECT_EQ(kBack, surface.Pixel(1, 1));  // the black pixel
  // The thumb is 3 wide, so column 3 lies beyond its right edge.
  EXPECT_EQ(kBack, surface.Pixel(3, 0));
}

TEST(ImageTest, DeviceBitmapRoundTrip) {
  std::unique_ptr<CCImage> image(MakeSolidImage(3, 2, kBlue));
  HDC screen = ::GetDC(nullptr);
  // The caller owns the bitmap and has to delete it; the screen DC is needed just for making it.
  HBITMAP bitmap = image->MakeBitmap(screen);
  ::ReleaseDC(nullptr, screen);
  ASSERT_NE(nullptr, bitmap);
  CImageData copy;
  EXPECT_TRUE(copy.CreateFromHBITMAP(bitmap));
  ::DeleteObject(bitmap);
  // The bitmap is already deleted here, so these values come from the copy's own pixels.
  EXPECT_EQ(3, copy.GetWidth());
  EXPECT_EQ(2, copy.GetHeight());
  EXPECT_EQ(255, copy.GetPixelColor(2, 1).rgbBlue);
}

}  // namespace
