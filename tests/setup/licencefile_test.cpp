// The licence texts as the build stages them next to the program: indexed
// paragraph files that the view's file source reads back paragraph for
// paragraph, each beginning with its language, and Persian-script text that
// the display conversion of the same text in the library's code gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "lib/conversion/ccconvrt.h"
#include "lib/textview/ccviwpar.h"
#include "tests/support/diagcapture.h"

extern const char* const g_aLicenceCheck312[][2];
extern const char* const g_aLicenceCheck317[][2];
extern const char* const g_aLicenceCheck325[][2];
extern const int g_nLicenceCheck312;
extern const int g_nLicenceCheck317;
extern const int g_nLicenceCheck325;

namespace {

struct LicenceFile {
  int number;
  int language;
  const char* const (*paragraphs)[2];  // {library code, as written}
  int count;
};
const LicenceFile kFiles[] = {
    {312, 0, g_aLicenceCheck312, g_nLicenceCheck312},
    {317, 1, g_aLicenceCheck317, g_nLicenceCheck317},
    {325, 2, g_aLicenceCheck325, g_nLicenceCheck325},
};

std::string DataFile(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "\\Er%05d.cdf", number);
  return std::string(SETUP_DIR) + name;
}

TEST(LicenceFiles, ReadBackParagraphForParagraph) {
  for (const LicenceFile& file : kFiles) {
    SCOPED_TRACE(file.number);
    DiagCapture diag;
    CCViewParag source(DataFile(file.number).c_str());
    // A heading and enough paragraphs to scroll the licence page's view.
    ASSERT_GE(file.count, 8);
    ASSERT_EQ(file.count, source.GetCount());
    // The heading's group, in the pages' bold heading face of the language.
    const std::string heading =
        std::string("\\G\\00") + char('0' + file.language) + "\\C\\Q\\002\\T\\0" + (file.language == 2 ? "22" : "12");
    EXPECT_EQ(0, std::string(source.GetParagraph(0)).compare(0, heading.size(), heading));
    int longest = 0;
    for (int i = 0; i < file.count; ++i) {
      const std::string text = source.GetParagraph(i);
      EXPECT_EQ(file.paragraphs[i][1], text) << "paragraph " << i;
      longest = std::max(longest, int(text.size()));
    }
    EXPECT_EQ(longest, source.GetMaxLength());
    EXPECT_EQ(0, diag.Failures());
  }
}

// The heading stands apart from the text under it, and every language
// names the product as the pages do, in Latin letters; in the
// Persian-script files the name is a run of English, kept last letter first
// for the view, which lays those paragraphs out from the right.
TEST(LicenceFiles, TheHeadingStandsApartAndTheProductKeepsItsName) {
  for (const LicenceFile& file : kFiles) {
    SCOPED_TRACE(file.number);
    CCViewParag source(DataFile(file.number).c_str());
    ASSERT_GE(source.GetCount(), 2);
    EXPECT_EQ(std::string("\\G\\00") + char('0' + file.language), source.GetParagraph(1));
    // In a Persian-script heading the name takes the English heading face.
    const std::string name = file.language == 2 ? "CorvanelNotes" : "\\G\\002\\T\\023setoNlenavroC\\G\\00";
    EXPECT_NE(std::string::npos, std::string(source.GetParagraph(0)).find(name));
    for (int i = 0; i < source.GetCount(); ++i)
      EXPECT_EQ(std::string::npos, std::string(source.GetParagraph(i)).find("Corvanel Notes")) << i;
  }
}

TEST(LicenceFiles, PersianScriptTextIsTheDisplayConversionOfItsLibraryCode) {
  for (const LicenceFile& file : kFiles) {
    if (file.language == 2) continue;
    SCOPED_TRACE(file.number);
    for (int i = 0; i < file.count; ++i) {
      char screen[4000];
      ASSERT_GE(g_Convert.Convert(file.paragraphs[i][0], screen, int(sizeof screen), 52, 0, 0, 0), 0);
      EXPECT_STREQ(file.paragraphs[i][1], screen) << "paragraph " << i;
    }
  }
}

}  // namespace
