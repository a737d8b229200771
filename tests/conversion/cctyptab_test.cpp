// The table of conversion types, walked row by row: what every type must do
// whichever converters this build has. (The order of the rows and the places
// of their converters are checked where the table is compiled.)
#include "lib/conversion/cctyptab.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/conversion/ccconvrt.h"
#include "tests/support/convdriver.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

// Whether the row lacks the converter that its string path would call.
bool StringConverterMissing(const CCConvTypeInfo& row) {
  switch (row.path) {
    case CONV_PATH_DOCUMENT: return !row.stringConverter;
    case CONV_PATH_NONE: return true;
    default: return !row.member;
  }
}

TEST(ConversionTypeTable, TypesWithoutTheirConverterKeepTheText) {
  // No markup control in it: type 64 copies those, which no converter does.
  const std::string text = "abc " + Bytes({0x8d, 0x8e, 0xb1, 0x82}) + " 12\r\n";
  int missing = 0;
  for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
    if (!StringConverterMissing(GetConvTypeInfo(type))) continue;
    ++missing;
    EXPECT_EQ(ConvertThrough(text, type), text) << type;
  }
  EXPECT_GT(missing, 0);
}

// The MLS reader finds no header in an empty file and says so.
const int kMlsType = 28;

TEST(ConversionTypeTable, EveryTypeConvertsAnEmptyInput) {
  TempFolder folder;
  ASSERT_TRUE(folder.Store("in", ""));
  for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    const CCConvTypeInfo& row = GetConvTypeInfo(type);
    const bool converterMissing = row.filePath == CONV_FILE_WHOLE_FILE && !row.fileConverter;
    CCConvert convert;
    DiagCapture diag;
    EXPECT_TRUE(convert.ConvertTextToFile("", folder.Join("text").c_str(), type, 0, 0));
    EXPECT_EQ(folder.Load("text"), "");
    // With and without a paragraph index, which only some whole-file converters write.
    for (int paragraphIndex : {0, 1}) {
      const bool ran = convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(),
                                           type, 0, paragraphIndex, 0, 0, 0, 0, nullptr) == 1;
      // An empty file has no MLS header: it is no MLS document.
      EXPECT_EQ(ran, !converterMissing && type != kMlsType);
    }
    // Besides a missing converter, only the missing header of an MLS source is reported.
    EXPECT_EQ(diag.Errors() > 0, converterMissing || type == kMlsType);
  }
}

TEST(ConversionTypeTable, DirectMapsAgreeWithTheirConverter) {
  // The string conversion writes a direct map's byte without calling the
  // converter: the two must give the same output, whatever follows.
  int rows = 0;
  for (int type = 0; type < CONV_TYPE_COUNT; ++type) {
    const CCConvTypeInfo& row = GetConvTypeInfo(type);
    if (!row.directMap) continue;
    ++rows;
    for (int latinMode : {0, 1}) {
      const BYTE* map = row.directMap(latinMode);
      ASSERT_NE(map, nullptr) << type;
      for (int c = 1; c < 256; ++c) {
        if (!map[c]) continue;
        for (int next : {0, 0x20, 0x61, 0x28, 0xc3, 0xd4, 0xd6, 0x5c}) {
          std::string text = Bytes({c});
          if (next) text += (char)next;
          ConvStep step = ConvDriver(type).LatinMode(latinMode).Step(text);
          EXPECT_EQ(step.used, 1) << type << " " << c << " " << next;
          EXPECT_EQ(step.out, Bytes({map[c]})) << type << " latin " << latinMode << " byte " << c
                                               << " before " << next;
        }
      }
    }
  }
  EXPECT_GT(rows, 0);
}

}  // namespace
