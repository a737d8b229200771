// GIF reading: files written by ImageMagick (real LZW streams, interlaced,
// transparent) compared pixel by pixel with their source; hand-written code
// streams for the LZW corner cases and the frame's place on the screen; and
// a table of malformed files, each of which must load as an empty image
// with a report.
#include <gtest/gtest.h>

#include <string>

#include "platform/image/cimagedata.h"
#include "tests/platform/image/gif_builder.h"
#include "tests/platform/image/image_fixtures.h"
#include "tests/platform/image/reference_image.h"
#include "tests/support/diagcapture.h"

namespace {

bool DecodeBytes(CImageData& image, const std::vector<BYTE>& bytes) {
  return image.Decode(bytes.data(), bytes.size());
}

std::vector<RGBQUAD> Table(size_t count) {
  std::vector<RGBQUAD> table(count);
  for (size_t i = 0; i < count; ++i) table[i] = RGBQUAD{BYTE(i * 3), BYTE(i * 5 + 1), BYTE(200 - i), 0};
  return table;
}

// A frame of width by height given as literal codes (minimum code size 2).
GifSpec LiteralFrame(int width, int height, const std::vector<BYTE>& pixels) {
  GifSpec spec;
  spec.screenWidth = width;
  spec.screenHeight = height;
  spec.width = width;
  spec.height = height;
  spec.globalTable = Table(4);
  spec.codes = LiteralCodes(2, pixels);
  return spec;
}

struct FixtureCase {
  const char* file;
  const char* reference;
};

class GifFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(GifFixture, ShowsTheReferencePixels) {
  const ImageFixture* fixture = FindImageFixture(GetParam().file);
  ASSERT_NE(fixture, nullptr);
  CImageData image;
  DiagCapture diag;
  ASSERT_TRUE(image.Decode(fixture->data, fixture->size));
  EXPECT_EQ(diag.Errors(), 0);
  EXPECT_EQ(image.GetType(), DWORD(IMAGE_TYPE_GIF));
  EXPECT_EQ(image.GetBpp(), 8);
  EXPECT_EQ(image.GetTransIndex(), -1);
  EXPECT_TRUE(ShowsReference(image, ReferenceImage::FromFixture(GetParam().reference)));
}

INSTANTIATE_TEST_SUITE_P(ImageMagickFiles, GifFixture,
                         ::testing::Values(FixtureCase{"pattern20.gif", "pattern20.ppm"},
                                           FixtureCase{"noise.gif", "noise.ppm"},
                                           FixtureCase{"noise-interlaced.gif", "noise.ppm"}));

TEST(GifDecoder, TransparentIndexAndColourComeFromTheControlExtension) {
  const ImageFixture* fixture = FindImageFixture("noise-transparent.gif");
  ASSERT_NE(fixture, nullptr);
  CImageData image;
  ASSERT_TRUE(image.Decode(fixture->data, fixture->size));
  ASSERT_TRUE(image.IsTransparent());
  // the script made the colour of the first pixel the transparent one
  long index = image.GetTransIndex();
  EXPECT_EQ(image.GetPixelIndex(0, 0), index);
  // the colour is the palette's entry for the index (ImageMagick blacks it out)
  RGBQUAD color = image.GetTransColor();
  RGBQUAD entry = image.GetPaletteColor(BYTE(index));
  EXPECT_EQ(color.rgbRed, entry.rgbRed);
  EXPECT_EQ(color.rgbGreen, entry.rgbGreen);
  EXPECT_EQ(color.rgbBlue, entry.rgbBlue);
  EXPECT_EQ(color.rgbReserved, 0);

  std::vector<BYTE> bgra = image.ToBgra();
  for (int x = 0; x < image.GetWidth(); ++x) {
    bool transparent = image.GetPixelIndex(x, 0) == index;
    EXPECT_EQ(bgra[size_t(x) * 4 + 3], transparent ? 0 : 255) << x;
  }
}

TEST(GifDecoder, StringNotYetInTheTableAndCodeWidthGrowth) {
  // clear, 1, then 6 and 7 each name the string that is being defined
  // ("11", "111"); after entry 7 the codes are 4 bits wide.
  GifSpec spec;
  spec.screenWidth = spec.width = 3;
  spec.screenHeight = spec.height = 2;
  spec.globalTable = Table(4);
  spec.codes = {{4, 3}, {1, 3}, {6, 3}, {7, 3}, {5, 4}};
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildGif(spec)));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.GetPixelIndex(x, y), 1) << x << "," << y;
}

TEST(GifDecoder, InterlacedRowsGoBackInOrder) {
  const int height = 11;
  // rows arrive in the order of the four passes; each row's pixel is its
  // own row number, so a misplaced row shows
  const int order[height] = {0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9};
  std::vector<BYTE> pixels;
  for (int row : order) pixels.push_back(BYTE(row));
  GifSpec spec;
  spec.screenWidth = spec.width = 1;
  spec.screenHeight = spec.height = height;
  spec.interlaced = true;
  spec.globalTable = Table(16);
  spec.minimumCodeSize = 4;
  spec.codes = LiteralCodes(4, pixels);
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildGif(spec)));
  for (int y = 0; y < height; ++y) EXPECT_EQ(image.GetPixelIndex(0, y), y);
}

TEST(GifDecoder, FrameSitsAtItsPlaceOnTheScreen) {
  GifSpec spec = LiteralFrame(2, 2, {0, 1, 2, 0});
  spec.screenWidth = 4;
  spec.screenHeight = 3;
  spec.left = 1;
  spec.top = 1;
  spec.backgroundIndex = 3;
  spec.localTable = Table(4);
  spec.localTable[2] = RGBQUAD{1, 2, 3, 0};
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildGif(spec)));
  ASSERT_EQ(image.GetWidth(), 4);
  ASSERT_EQ(image.GetHeight(), 3);
  const int expected[3][4] = {{3, 3, 3, 3}, {3, 0, 1, 3}, {3, 2, 0, 3}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixelIndex(x, y), expected[y][x]) << x << "," << y;
  // the local table is the palette
  RGBQUAD color = image.GetPixelColor(1, 2);
  EXPECT_EQ(color.rgbBlue, 1);
  EXPECT_EQ(color.rgbRed, 3);

  // with a transparent index the uncovered screen is transparent
  spec.transparentIndex = 2;
  ASSERT_TRUE(DecodeBytes(image, BuildGif(spec)));
  EXPECT_EQ(image.GetPixelIndex(0, 0), 2);
  EXPECT_EQ(image.GetTransIndex(), 2);
}

TEST(GifDecoder, FrameBeyondAScreenOfZeroWidensTheImage) {
  GifSpec spec = LiteralFrame(2, 1, {1, 2});
  spec.screenWidth = 0;
  spec.screenHeight = 0;
  spec.left = 1;
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildGif(spec)));
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 1);
  EXPECT_EQ(image.GetPixelIndex(2, 0), 2);
}

TEST(GifDecoder, IndexBeyondTheTableIsBlackAndNoTableIsGrey) {
  GifSpec spec = LiteralFrame(2, 1, {1, 3});
  spec.globalTable = Table(2);
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, BuildGif(spec)));
  EXPECT_EQ(image.GetNumColors(), 256u);
  RGBQUAD beyond = image.GetPixelColor(1, 0);
  EXPECT_EQ(beyond.rgbRed + beyond.rgbGreen + beyond.rgbBlue, 0);

  spec.globalTable.clear();
  ASSERT_TRUE(DecodeBytes(image, BuildGif(spec)));
  RGBQUAD grey = image.GetPixelColor(1, 0);
  EXPECT_EQ(grey.rgbRed, 3);
  EXPECT_EQ(grey.rgbRed, grey.rgbBlue);
}

TEST(GifDecoder, ExtensionsAreSkippedAndTheLastControlExtensionCounts) {
  std::vector<BYTE> bytes = BuildGif(LiteralFrame(1, 1, {1}));
  // after the 13-byte header and 12-byte table: a comment, a control
  // extension with transparent index 3, and one with index 1
  std::vector<BYTE> extensions = {0x21, 0xFE, 3,    'a', 'b', 'c', 0,    0x21, 0xF9, 4, 1, 0, 0, 3, 0,
                                  0x21, 0xFF, 11,   'N', 'E', 'T', 'S',  'C',  'A',  'P', 'E', '2', '.', '0',
                                  3,    1,    0,    0,   0,   0x21, 0xF9, 4,    1,    0, 0, 1, 0};
  bytes.insert(bytes.begin() + 25, extensions.begin(), extensions.end());
  // and a second frame that is never read, cut off
  bytes.pop_back();
  bytes.insert(bytes.end(), {0x2C, 0, 0});
  CImageData image;
  ASSERT_TRUE(DecodeBytes(image, bytes));
  EXPECT_EQ(image.GetTransIndex(), 1);
}

struct MalformedCase {
  const char* name;
  std::vector<BYTE> bytes;
};

std::vector<BYTE> WithCodes(GifSpec spec, std::vector<GifCode> codes) {
  spec.codes = std::move(codes);
  return BuildGif(spec);
}

std::vector<MalformedCase> MalformedGifs() {
  GifSpec two = LiteralFrame(2, 1, {1, 2});
  GifSpec screenTooLarge = two;
  screenTooLarge.screenWidth = 20000;
  GifSpec offTheLimit = two;
  offTheLimit.left = 16383;
  GifSpec huge = two;
  huge.screenWidth = huge.width = 16384;
  huge.screenHeight = huge.height = 16384;
  GifSpec noPixels = two;
  noPixels.width = 0;
  GifSpec codeSize0 = two;
  codeSize0.minimumCodeSize = 0;
  GifSpec codeSize9 = two;
  codeSize9.minimumCodeSize = 9;
  GifSpec codeSize12 = two;
  codeSize12.minimumCodeSize = 12;
  GifSpec shortData = two;
  shortData.width = shortData.screenWidth = 200;
  shortData.height = shortData.screenHeight = 200;
  // the header and global table of a valid file, then the given blocks
  std::vector<BYTE> header = BuildGif(two);
  header.resize(25);
  auto headerThen = [&header](std::initializer_list<BYTE> blocks) {
    std::vector<BYTE> bytes = header;
    bytes.insert(bytes.end(), blocks);
    return bytes;
  };
  return {
      {"no signature", {'G', 'I', 'F', '8', '8', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"screen above the limit", BuildGif(screenTooLarge)},
      {"frame placed beyond the limit", BuildGif(offTheLimit)},
      {"huge frame with two codes", BuildGif(huge)},
      {"frame of no pixels", BuildGif(noPixels)},
      {"LZW code size 0", BuildGif(codeSize0)},
      {"LZW code size 9", BuildGif(codeSize9)},
      {"LZW code size 12", BuildGif(codeSize12)},
      {"first code not a literal", WithCodes(two, {{4, 3}, {6, 3}, {5, 3}})},
      {"code beyond the table", WithCodes(two, {{4, 3}, {1, 3}, {7, 3}, {5, 3}})},
      {"end code before all pixels", WithCodes(two, {{4, 3}, {1, 3}, {5, 3}})},
      {"data ends before all pixels", WithCodes(two, {{4, 3}, {1, 3}})},
      {"data far too short for the frame", WithCodes(shortData, {{4, 3}, {1, 3}, {5, 3}})},
      {"trailer before any image", headerThen({0x3B})},
      {"unknown block", headerThen({0x99})},
      {"control extension cut short", headerThen({0x21, 0xF9, 4, 1, 0})},
      {"extension cut short", headerThen({0x21, 0xFE, 5, 'a'})},
  };
}

void ExpectEmptyWithReport(const std::vector<BYTE>& bytes, const std::string& what) {
  CImageData image;
  DiagCapture diag;
  EXPECT_FALSE(image.Decode(bytes.data(), bytes.size(), IMAGE_TYPE_GIF)) << what;
  EXPECT_FALSE(image.IsValid()) << what;
  EXPECT_EQ(image.GetHeight(), 0) << what;
  EXPECT_TRUE(image.ToBgra().empty()) << what;
  EXPECT_GE(diag.Errors(), 1) << what;
}

TEST(GifDecoder, MalformedFilesLoadEmptyWithAReport) {
  for (const MalformedCase& c : MalformedGifs()) ExpectEmptyWithReport(c.bytes, c.name);
}

TEST(GifDecoder, EveryTruncationLoadsEmptyWithAReport) {
  std::vector<std::vector<BYTE>> files = {BuildGif(LiteralFrame(3, 2, {0, 1, 2, 3, 2, 1}))};
  for (const char* name : {"pattern20.gif", "noise-interlaced.gif", "noise-transparent.gif"})
    files.push_back(FindImageFixture(name)->Bytes());
  for (const std::vector<BYTE>& file : files) {
    // the trailer is the one byte a reader of the first frame can do without
    for (size_t length = 0; length + 1 < file.size(); ++length)
      ExpectEmptyWithReport(std::vector<BYTE>(file.begin(), file.begin() + length),
                            "truncated at " + std::to_string(length) + " of " + std::to_string(file.size()));
  }
}

}  // namespace
