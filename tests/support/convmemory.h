// A file conversion run again into memory: into a string, into a buffer of
// the output's size and into one a byte short. The string and the buffer
// must hold the bytes the file conversion wrote, and the short buffer must
// be told that they do not fit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"

inline void ExpectMemoryConversionsGive(CCConvert& convert, const std::string& source, int type, int exportTags,
                                        int numberAnnotations, const std::string& written) {
  std::string text;
  EXPECT_EQ(1, convert.ConvertFileToString(source.c_str(), &text, type, 0, 0, exportTags, numberAnnotations, nullptr));
  EXPECT_TRUE(text == written) << "type " << type << ": into a string " << text.size() << " bytes, the file "
                               << written.size();
  std::vector<char> buffer(written.size() + 1, '\0');
  size_t length = 0;
  EXPECT_EQ(1, convert.ConvertFileToBuffer(source.c_str(), buffer.data(), written.size(), &length, type, 0, 0,
                                           exportTags, numberAnnotations, nullptr));
  EXPECT_TRUE(std::string(buffer.data(), length) == written)
      << "type " << type << ": into a buffer " << length << " bytes, the file " << written.size();
  if (written.empty()) return;
  EXPECT_EQ(-1, convert.ConvertFileToBuffer(source.c_str(), buffer.data(), written.size() - 1, &length, type, 0, 0,
                                            exportTags, numberAnnotations, nullptr))
      << "type " << type;
}
