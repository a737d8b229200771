// BMP reading: files written by ImageMagick and by the test's own writer at
// every depth, row order, header and compression we read, compared pixel by
// pixel; and a table of malformed files, each of which must load as an empty
// image with a report.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/image/cimagedata.h"
#include "tests/platform/image/bmp_builder.h"
#include "tests/platform/image/image_fixtures.h"
#include "tests/platform/image/reference_image.h"
#include "tests/support/diagcapture.h"

namespace {

// Leaving the type out asks the decoder to detect the format; tests that need a fixed or unknown
// type pass one. An empty vector is passed on as size 0.
bool DecodeBytes(CImageData& image, const std::vector<BYTE>& bytes, DWORD type = IMAGE_TYPE_DETECT) {
  return image.Decode(bytes.data(), bytes.size(), type);
}

// Leaves out rgbReserved, since BuildBmp never writes the fourth byte of a palette entry and its
// value says nothing about the colour.
bool SameColor(RGBQUAD a, RGBQUAD b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// bitsPerPixel is the depth expected of the image after decoding, which can differ from the
// file's: the 32-bit file with alpha is expected to report 24.
struct FixtureCase {
  const char* file;
  const char* reference;
  WORD bitsPerPixel;
};

class BmpFixture : public ::testing::TestWithParam<FixtureCase> {};

// The fixture pointer is checked with ASSERT because the next steps dereference it. The capture
// has to exist before Decode, or reports made during the load would not be counted.
TEST_P(BmpFixture, ShowsTheReferencePixels) {
  const FixtureCase& c = GetParam();
  const ImageFixture* fixture = FindImageFixture(c.file);
  ASSERT_NE(fixture, nullptr) << c.file;
  CImageData image;
  DiagCapture diag;
  ASSERT_TRUE(image.Decode(fixture->data, fixture->size));
  EXPECT_EQ(diag.Errors(), 0);
  EXPECT_EQ(image.GetType(), DWORD(IMAGE_TYPE_BMP));
  EXPECT_EQ(image.GetBpp(), c.bitsPerPixel);
  EXPECT_TRUE(ShowsReference(image, ReferenceImage::FromFixture(c.reference)));
}

// The plain and run-length 8-bit files and the 24-bit file share one reference, so three different
// decoding paths must arrive at the same pixels.
INSTANTIATE_TEST_SUITE_P(ImageMagickFiles, BmpFixture,
                         ::testing::Values(FixtureCase{"mono-1.bmp", "mono.ppm", 1},
                                           FixtureCase{"pattern12-4.bmp", "pattern12.ppm", 4},
                                           FixtureCase{"pattern20-8.bmp", "pattern20.ppm", 8},
                                           FixtureCase{"pattern20-rle8.bmp", "pattern20.ppm", 8},
                                           FixtureCase{"pattern20-24.bmp", "pattern20.ppm", 24},
                                           // V5 header, bit fields with an alpha mask
                                           FixtureCase{"pattern20-32a.bmp", "pattern20a.pam", 24}));

// Each depth from the test's writer, in both row orders and at widths that
// leave padding at the end of each row.
struct DepthCase {
  WORD bitsPerPixel;
  // Widths are picked so that the pixels don't fill the row's 4-byte units: 13 pixels at 1 bit use
  // 13 of 32 bits, 7 at 4 bits use 28 of 32, 5 at 8 bits use 5 of 8 bytes, and 5 at 24 bits use 15
  // of 16.
  int width;
  bool topDown;
};

class BmpDepth : public ::testing::TestWithParam<DepthCase> {};

// The same function feeds the writer and gives the expected result, so no table of pixels is kept.
// Indexed depths are compared by index and then by palette colour, 24 bits by colour alone.
TEST_P(BmpDepth, EveryPixelLandsWhereWritten) {
  const DepthCase& c = GetParam();
  BmpSpec spec;
  spec.width = c.width;
  spec.height = 3;
  spec.bitsPerPixel = c.bitsPerPixel;
  spec.topDown = c.topDown;
  // 2, 16 or 256 for the indexed depths. 0 stands for direct colour, and gives an empty palette,
  // so the pixels then start right after the headers.
  const DWORD colors = c.bitsPerPixel <= 8 ? (1u << c.bitsPerPixel) : 0;
  spec.palette = TestPalette(colors);
  // Neighbouring pixels get different values. At (1,0) n is 34, which becomes index 2 at 4 bits
  // and 0x224466 at 24 bits; the three unequal bytes make swapped channels show up.
  auto value = [&](int x, int y) -> DWORD {
    DWORD n = DWORD(x * 31 + y * 17 + 3);
    return colors ? n % colors : (n * 0x010203u) & 0xFFFFFF;
  };
  std::vector<BYTE> bytes = BuildBmp(spec, value);
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, bytes));
  ASSERT_EQ(image.GetWidth(), c.width);
  ASSERT_EQ(image.GetHeight(), 3);
  EXPECT_FALSE(image.AlphaIsValid());
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < c.width; ++x) {
      DWORD expected = value(x, y);
      if (colors) {
        ASSERT_EQ(image.GetPixelIndex(x, y), expected) << x << "," << y;
        ASSERT_TRUE(SameColor(image.GetPixelColor(x, y), spec.palette[expected]));
      } else {
        RGBQUAD color = image.GetPixelColor(x, y);
        // Packs the colour back into 0xRRGGBB, the form in which the writer took the value.
        ASSERT_EQ(DWORD(color.rgbRed << 16 | color.rgbGreen << 8 | color.rgbBlue), expected) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpDepth,
                         ::testing::Values(DepthCase{1, 13, false}, DepthCase{1, 13, true}, DepthCase{4, 7, false},
                                           DepthCase{4, 7, true}, DepthCase{8, 5, false}, DepthCase{8, 5, true},
                                           DepthCase{24, 5, false}, DepthCase{24, 5, true}));

// Stored values are y * 10 + x with y from the top, so 10 is the left pixel of the bottom row and
// 0 that of the top row. GetEffWidth is the step between stored rows, and GetRow counts from the
// top, so row 0 is the second one stored.
TEST(BmpDecoder, StoresRowsBottomUpLikeADib) {
  BmpSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.palette = TestPalette(256);
  spec.topDown = true;
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildBmp(spec, [](int x, int y) { return DWORD(y * 10 + x); })));
  // the first stored row is the bottom one, whatever the file's order
  EXPECT_EQ(image.GetBits()[0], 10);
  EXPECT_EQ(image.GetBits()[image.GetEffWidth()], 0);
  EXPECT_EQ(image.GetRow(0), image.GetBits() + image.GetEffWidth());
}

// Pixel 2 stores index 200, past the 3 entries in the file. The load must still succeed, with a
// full table of 256 colours in which the entries not supplied are black.
TEST(BmpDecoder, ShortPaletteLeavesTheRestBlack) {
  BmpSpec spec;
  spec.width = 3;
  spec.palette = TestPalette(3);  // biClrUsed 3 of 256
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildBmp(spec, [](int x, int) { return DWORD(x == 2 ? 200 : x); })));
  EXPECT_EQ(image.GetNumColors(), 256u);
  EXPECT_TRUE(SameColor(image.GetPixelColor(1, 0), spec.palette[1]));
  EXPECT_TRUE(SameColor(image.GetPixelColor(2, 0), RGBQUAD{0, 0, 0, 0}));
}

TEST(BmpDecoder, ColourCountZeroMeansAFullPalette) {
  BmpSpec spec;
  spec.width = 3;
  spec.bitsPerPixel = 4;
  spec.palette = TestPalette(16);
  std::vector<BYTE> bytes = BuildBmp(spec, [](int x, int) { return DWORD(x * 7); });
  // Offset 46 is the colour count, which BuildBmp set to 16. The 16 entries stay in the file, and
  // the pixel with index 14 proves that they are still read.
  PutDword(bytes, 46, 0);
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, bytes));
  EXPECT_TRUE(SameColor(image.GetPixelColor(2, 0), spec.palette[14]));
}

// Both files go through the same image object, so the second load also has to replace the first
// one's state and bring in alpha where there was none.
TEST(BmpDecoder, ThirtyTwoBitsWithoutAlphaNeedNoAlphaPlane) {
  BmpSpec spec;
  spec.width = 2;
  spec.bitsPerPixel = 32;
  CImageData image;
  // fourth byte 0 everywhere: a writer that ignores it, not an invisible image
  ASSERT_TRUE(DecodeBytes(image, BuildBmp(spec, [](int x, int) { return DWORD(x ? 0x00102030 : 0x00FFFFFF); })));
  EXPECT_EQ(image.GetBpp(), 24);
  EXPECT_FALSE(image.AlphaIsValid());
  // RGBQUAD lists blue first, so 0x00102030 reads as 0x30, 0x20, 0x10.
  EXPECT_TRUE(SameColor(image.GetPixelColor(1, 0), RGBQUAD{0x30, 0x20, 0x10, 0}));
  // fourth byte used: it is the alpha
  ASSERT_TRUE(DecodeBytes(image, BuildBmp(spec, [](int x, int) { return DWORD(x ? 0x80102030 : 0xFF000000); })));
  ASSERT_TRUE(image.AlphaIsValid());
  EXPECT_EQ(image.AlphaGet(0, 0), 255);
  EXPECT_EQ(image.AlphaGet(1, 0), 0x80);
}

// Full scale 1023 must give 255, and 511 gives 127, as 511 * 255 / 1023 is about 127.4. A green of
// 0 between two non-zero channels shows any bits leaking across a mask edge.
TEST(BmpDecoder, BitFieldsScaleEachChannelToAByte) {
  // 10-bit channels in the info header's trailing masks (header of 40 bytes)
  // and in a V4 header, whose masks are part of the header
  for (DWORD headerSize : {40u, 108u}) {
    BmpSpec spec;
    spec.headerSize = headerSize;
    spec.width = 2;
    spec.bitsPerPixel = 32;
    spec.compression = 3;
    // The masks land at byte 54 for both header sizes. With 40 bytes that is just after the
    // header, with 108 inside it, where the alpha mask that follows stays 0; hence no alpha is
    // expected.
    spec.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
    CImageData image;
    ASSERT_TRUE(DecodeBytes(image, BuildBmp(spec, [](int x, int) {
      return x ? DWORD(1023u << 20 | 0u << 10 | 511u) : DWORD(0);
    }))) << headerSize;
    RGBQUAD color = image.GetPixelColor(1, 0);
    EXPECT_EQ(color.rgbRed, 255);
    EXPECT_EQ(color.rgbGreen, 0);
    EXPECT_EQ(color.rgbBlue, 127);
    EXPECT_FALSE(image.AlphaIsValid());
  }
}

// Run-length rows start at the bottom, so the first encoded row is y = 1 when read back.
TEST(BmpDecoder, RunLengthFourBitsWithJumpAndLiteralRun) {
  BmpSpec spec;
  spec.width = 6;
  spec.height = 2;
  spec.bitsPerPixel = 4;
  spec.compression = 2;
  spec.palette = TestPalette(16);
  // bottom row: 3 pixels alternating 1 and 2, a jump of 1 right, then an
  // absolute run of 3 pixels 4, 5, 6 (two bytes plus padding to a word);
  // the next row gets a run of 5 of index 7; end of bitmap.
  spec.rawBits = {3, 0x12, 0, 2, 1, 0, 0, 3, 0x45, 0x60, 0, 0, 5, 0x77, 0, 1};
  CImageData image;
  // No pixel function is needed: BuildBmp copies rawBits and returns before it would call one.
  ASSERT_TRUE(DecodeBytes(image, BuildBmp(spec, nullptr)));
  // Column 3 is the one jumped over and keeps index 0. The literal run starts at column 4, so its
  // third pixel, 6, falls at column 6 outside the row and is dropped.
  const int bottom[6] = {1, 2, 1, 0, 4, 5};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(image.GetPixelIndex(x, 1), bottom[x]) << x;
  EXPECT_EQ(image.GetPixelIndex(4, 0), 7);
  EXPECT_EQ(image.GetPixelIndex(5, 0), 0);
}

// Overrunning pixels are not an error here: the load succeeds. The run of index 3 after the jump
// must not wrap back into the image, so both pixels keep the 9 of the first run.
TEST(BmpDecoder, RunLengthPixelsOutsideTheImageAreDropped) {
  BmpSpec spec;
  spec.width = 2;
  spec.height = 1;
  spec.compression = 1;
  spec.palette = TestPalette(256);
  // a run far longer than the row, a jump far above the image, then the end
  spec.rawBits = {255, 9, 0, 2, 200, 200, 4, 3, 0, 1};
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildBmp(spec, nullptr)));
  EXPECT_EQ(image.GetPixelIndex(0, 0), 9);
  EXPECT_EQ(image.GetPixelIndex(1, 0), 9);
}

// Every malformed file decodes to an empty image and says why.
struct MalformedCase {
  const char* name;
  std::vector<BYTE> bytes;
  // Most cases let the decoder detect the format. Naming BMP makes it face data without a BMP
  // signature, and 7 is a type it has to refuse even though the bytes are valid.
  DWORD type;
};

// 1110 bytes: 54 of headers, 1024 of palette and four rows of 5 pixels padded to 8 bytes. The
// offsets and sizes in the malformed cases build on this layout.
std::vector<BYTE> Valid8Bit() {
  BmpSpec spec;
  spec.width = 5;
  spec.height = 4;
  spec.palette = TestPalette(256);
  return BuildBmp(spec, [](int x, int y) { return DWORD(x + y); });
}

// 118 bytes: 54 of headers and four rows of 15 bytes padded to 16, with no palette.
std::vector<BYTE> Valid24Bit() {
  BmpSpec spec;
  spec.width = 5;
  spec.height = 4;
  spec.bitsPerPixel = 24;
  return BuildBmp(spec, [](int x, int y) { return DWORD(x * 0x10101 + y); });
}

// Takes the file by value, so the caller's copy stays valid and calls can be nested to change
// several fields. The four bytes at offset must lie within the file.
std::vector<BYTE> With(std::vector<BYTE> bytes, size_t offset, DWORD value) {
  PutDword(bytes, offset, value);
  return bytes;
}

// For the 16-bit fields: a four-byte write at 28, the bit depth, would run into the compression
// field at 30.
std::vector<BYTE> WithWord(std::vector<BYTE> bytes, size_t offset, WORD value) {
  PutWord(bytes, offset, value);
  return bytes;
}

std::vector<MalformedCase> MalformedBmps() {
  std::vector<BYTE> v8 = Valid8Bit();
  std::vector<BYTE> v24 = Valid24Bit();
  BmpSpec rleSpec;
  rleSpec.width = 4;
  rleSpec.height = 2;
  rleSpec.compression = 1;
  rleSpec.palette = TestPalette(256);
  // Both rows are complete, 4 pixels of 1 and 4 of 2, so the missing mark is the sole reason to
  // refuse the file.
  rleSpec.rawBits = {4, 1, 0, 0, 4, 2, 0, 0};  // no end-of-bitmap mark
  BmpSpec literalSpec = rleSpec;
  literalSpec.rawBits = {0, 9, 1, 2};  // a literal run of 9 with 2 bytes given
  BmpSpec fieldsSpec;
  fieldsSpec.width = 2;
  fieldsSpec.bitsPerPixel = 32;
  fieldsSpec.compression = 3;
  fieldsSpec.masks = {0, 0, 0};
  // Header offsets patched below: 10 pixel offset, 14 header size, 18 width, 22 height, 28 bit
  // depth, 30 compression, 46 colour count. Some cases pass one check to reach another: 4000 by
  // 4000 is a permitted size but needs 16,000,000 bytes where 32 are present, and an offset 10
  // bytes before the end leaves too little for the 64 bytes of rows.
  return {
      {"not a BMP", {'B', 'X', 0, 0}, IMAGE_TYPE_BMP},
      {"empty", {}, IMAGE_TYPE_BMP},
      {"core header", With(v8, 14, 12), IMAGE_TYPE_DETECT},
      {"header larger than the file", With(v8, 14, 0xFFFFFFF0u), IMAGE_TYPE_DETECT},
      {"width 0", With(v8, 18, 0), IMAGE_TYPE_DETECT},
      {"negative width", With(v8, 18, DWORD(-5)), IMAGE_TYPE_DETECT},
      {"height 0", With(v8, 22, 0), IMAGE_TYPE_DETECT},
      {"most negative height", With(v8, 22, 0x80000000u), IMAGE_TYPE_DETECT},
      {"width above the limit", With(v8, 18, 16385), IMAGE_TYPE_DETECT},
      {"height above the limit", With(v24, 22, 16385), IMAGE_TYPE_DETECT},
      {"too many bytes of pixels", With(With(v24, 18, 16384), 22, 16384), IMAGE_TYPE_DETECT},
      {"huge and top-down", With(With(v8, 18, 0x7FFFFFFF), 22, DWORD(-0x7FFFFFFF)), IMAGE_TYPE_DETECT},
      {"within limits but no pixels", With(With(v8, 18, 4000), 22, 4000), IMAGE_TYPE_DETECT},
      {"16 bits per pixel", WithWord(v24, 28, 16), IMAGE_TYPE_DETECT},
      {"0 bits per pixel", WithWord(v24, 28, 0), IMAGE_TYPE_DETECT},
      {"JPEG compression", With(v24, 30, 4), IMAGE_TYPE_DETECT},
      {"run-length at 24 bits", With(v24, 30, 1), IMAGE_TYPE_DETECT},
      {"bit fields at 8 bits", With(v8, 30, 3), IMAGE_TYPE_DETECT},
      {"run-length top-down", With(With(v8, 30, 1), 22, DWORD(-4)), IMAGE_TYPE_DETECT},
      {"palette count 257 at 8 bits", With(v8, 46, 257), IMAGE_TYPE_DETECT},
      {"palette count 0xFFFFFFFF", With(v8, 46, 0xFFFFFFFFu), IMAGE_TYPE_DETECT},
      {"palette past the end", With(std::vector<BYTE>(v8.begin(), v8.begin() + 300), 10, 0), IMAGE_TYPE_DETECT},
      {"pixel offset past the end", With(v8, 10, DWORD(v8.size() + 1)), IMAGE_TYPE_DETECT},
      {"pixel offset inside the header", With(v24, 10, 20), IMAGE_TYPE_DETECT},
      {"pixel offset too far for the rows", With(v24, 10, DWORD(v24.size() - 10)), IMAGE_TYPE_DETECT},
      {"run-length without end mark", BuildBmp(rleSpec, nullptr), IMAGE_TYPE_DETECT},
      {"run-length literal run cut short", BuildBmp(literalSpec, nullptr), IMAGE_TYPE_DETECT},
      {"bit fields with empty masks", BuildBmp(fieldsSpec, [](int, int) { return DWORD(0); }), IMAGE_TYPE_DETECT},
      {"GIF read as BMP", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, IMAGE_TYPE_BMP},
      {"unknown type", v8, 7},
  };
}

// Uses a new image and a new capture per call, so reports from one case can't satisfy the next. At
// least one error is required rather than exactly one, and what names the case, since the callers
// run in loops.
void ExpectEmptyWithReport(const std::vector<BYTE>& bytes, DWORD type, const std::string& what) {
  CImageData image;
  DiagCapture diag;
  EXPECT_FALSE(image.Decode(bytes.data(), bytes.size(), type)) << what;
  EXPECT_FALSE(image.IsValid()) << what;
  EXPECT_EQ(image.GetWidth(), 0) << what;
  EXPECT_EQ(image.GetBits(), nullptr) << what;
  EXPECT_TRUE(image.ToBgra().empty()) << what;
  EXPECT_GE(diag.Errors(), 1) << what;
}

TEST(BmpDecoder, MalformedFilesLoadEmptyWithAReport) {
  for (const MalformedCase& c : MalformedBmps()) ExpectEmptyWithReport(c.bytes, c.type, c.name);
}

// Even a cut that loses nothing but row padding must fail: the 8-bit file ends in 3 padding bytes,
// so at length 1109 every pixel is still there. Each prefix is copied to a vector of its own, so
// the bytes cut off are not lying just behind it.
TEST(BmpDecoder, EveryTruncationLoadsEmptyWithAReport) {
  std::vector<std::vector<BYTE>> files = {Valid8Bit(), Valid24Bit()};
  for (const char* name : {"mono-1.bmp", "pattern12-4.bmp", "pattern20-rle8.bmp", "pattern20-32a.bmp"})
    files.push_back(FindImageFixture(name)->Bytes());
  for (const std::vector<BYTE>& file : files)
    for (size_t length = 0; length < file.size(); ++length)
      ExpectEmptyWithReport(std::vector<BYTE>(file.begin(), file.begin() + length), IMAGE_TYPE_DETECT,
                            "truncated at " + std::to_string(length) + " of " + std::to_string(file.size()));
}

// The other failure tests start from a new image, which is empty anyway. Here a good load comes
// first, and the refused colour count of 300 must clear the old pixels and palette instead of
// leaving them in place.
TEST(BmpDecoder, AFailedLoadEmptiesAnImageThatHeldPixels) {
  CImageData image;
  std::vector<BYTE> good = Valid8Bit();
  ASSERT_TRUE(DecodeBytes(image, good));
  DiagCapture diag;
  std::vector<BYTE> bad = With(good, 46, 300);
  EXPECT_FALSE(DecodeBytes(image, bad));
  EXPECT_FALSE(image.IsValid());
  EXPECT_EQ(image.GetNumColors(), 0u);
}

}  // namespace
