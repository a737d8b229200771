// The engine's positional command line, case by case.
#include <gtest/gtest.h>

#include <string>

#include "lib/foundation/ccfstrm.h"
#include "setup/setupargs.h"
#include "tests/support/diagcapture.h"

namespace {

// One command line and the record it must give. The language and mode are characters, so '2' and
// not 2, and a language that was not given is a plain 0. Every row fills all the strings, with ""
// for an absent one, since an entry left out would be a null pointer and not match an empty
// string.
struct ParseCase {
  const char* name;
  std::string line;
  char language;
  char mode;
  const char* strings[CSetupArgs::kStringCount];
};

// Lines are written as the engine sends them; in C++ source every backslash
// of a path is doubled, so "C:\\Temp" is the engine's C:\Temp. The strings
// keep every byte as the engine gave it, backslashes too.
const ParseCase kCases[] = {
    {"relay with three strings and two absent",
     "\"C:\\Setup\\Setup.exe\" 2, 6, 4\" IDS_ERROR_5\" C:\\Temp\\a.txt\"$$",
     '2', '6', {"4", "IDS_ERROR_5", "C:\\Temp\\a.txt", "", ""}},
    {"dollar right after the first string marks the second absent",
     "\"C:\\Setup\\Setup.exe\" 2, 6, 4\"$ C:\\Temp\\a.txt\"$$",
     '2', '6', {"4", "", "C:\\Temp\\a.txt", "", ""}},
    {"a separator is skipped whatever it is, a dollar too",
     "\"C:\\Setup\\Setup.exe\" 2, 6, 4\" $x\"$$",
     '2', '6', {"4", "$x", "", "", ""}},
    {"every string keeps its backslashes as given",
     "\"C:\\Setup\\Setup.exe\" 0, 6, C:\\a\\b\"$ D:\\c\\123\\\"$$",
     '0', '6', {"C:\\a\\b", "", "D:\\c\\123\\", "", ""}},
    {"install mode, English", "\"C:\\Setup\\Setup.exe\" 2, 1", '2', '1', {"", "", "", "", ""}},
    {"maintenance, first language", "\"C:\\Setup\\Setup.exe\" 0, 2", '0', '2', {"", "", "", "", ""}},
    {"only the program path", "\"C:\\Prog Dir\\app.exe\"", 0, '1', {"", "", "", "", ""}},
    {"nothing at all", "", 0, '1', {"", "", "", "", ""}},
    {"language without a mode", "\"C:\\Setup\\Setup.exe\" 2", '2', '1', {"", "", "", "", ""}},
    {"unquoted program path reads as no arguments", "C:\\Setup\\Setup.exe 2, 2", 0, '1',
     {"", "", "", "", ""}},
    {"a string without its closing quote runs to the end",
     "\"C:\\Setup\\Setup.exe\" 2, 6, 4\" open\\ended", '2', '6', {"4", "open\\ended", "", "", ""}},
    {"the first string without a closing quote", "\"C:\\Setup\\Setup.exe\" 2, 6, 16", '2', '6',
     {"16", "", "", "", ""}},
    {"the line ends right after a closing quote", "\"C:\\Setup\\Setup.exe\" 2, 6, 4\"", '2', '6',
     {"4", "", "", "", ""}},
    {"the line ends one after a closing quote", "\"C:\\Setup\\Setup.exe\" 2, 6, 4\" ", '2', '6',
     {"4", "", "", "", ""}},
    {"all five strings", "\"C:\\S.exe\" 1, 6, 36\" A\" B\\\" C\" D\"", '1', '6',
     {"36", "A", "B\\", "C", "D"}},
    {"a path made of punctuation first", "  \t\"C:\\S.exe\" 5, 1", '5', '1', {"", "", "", "", ""}},
};

class SetupArgsParse : public ::testing::TestWithParam<ParseCase> {};

// In the second row the quote after 4 ends string 1, and the dollar right behind it marks string 2
// absent. The space is then skipped, the path is read as string 3, and the closing $$ marks
// strings 4 and 5 absent.
TEST_P(SetupArgsParse, ReadsFixedPositions) {
  const ParseCase& c = GetParam();
  CSetupArgs args;
  // The mode is both returned and stored, and the two must agree, also where the line gives none
  // and '1' stands in.
  EXPECT_EQ(args.ParseCommandLine(c.line.c_str()), c.mode);
  EXPECT_EQ(args.m_cLanguage, c.language);
  EXPECT_EQ(args.m_cMode, c.mode);
  for (int i = 0; i < CSetupArgs::kStringCount; ++i)
    EXPECT_STREQ(static_cast<const char*>(args.m_strArg[i]), c.strings[i]) << "string " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Lines, SetupArgsParse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                           // Google Test accepts only letters, digits and underscores here, and
                           // each name once. "install mode, English" becomes
                           // install_mode__English, so two names that differ only in punctuation
                           // would clash.
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             name += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// Parses twice into one record. The second line holds nothing but the program path, so any
// language, mode or string left from the first would show.
TEST(SetupArgs, ParseStartsFromAnEmptyRecord) {
  CSetupArgs args;
  args.ParseCommandLine("\"C:\\S.exe\" 1, 6, 4\" A\" B\" C\" D\"");
  args.ParseCommandLine("\"C:\\S.exe\"");
  EXPECT_EQ(args.m_cLanguage, 0);
  EXPECT_EQ(args.m_cMode, '1');
  for (const CString& s : args.m_strArg) EXPECT_TRUE(s.IsEmpty());
}

// '3' to '5' stand for languages 0 to 2 with the page-first flag set, so '4' gives language 1 and
// TRUE. Any other character outside '0' to '2' falls back to language 0 without the flag. The call
// also rewrites the record's character, '4' to '1', so a second call would no longer report the
// flag: keep the first answer.
TEST(SetupArgs, LanguageCharacterMapping) {
  struct {
    char character;
    int language;
    BOOL pageFirst;
    char normalised;
  } const cases[] = {
      {'0', 0, FALSE, '0'}, {'1', 1, FALSE, '1'}, {'2', 2, FALSE, '2'}, {'3', 0, TRUE, '0'},
      {'4', 1, TRUE, '1'},  {'5', 2, TRUE, '2'},  {'9', 0, FALSE, '0'}, {'x', 0, FALSE, '0'},
      {0, 0, FALSE, '0'},
  };
  for (const auto& c : cases) {
    CSetupArgs args;
    args.m_cLanguage = c.character;
    // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails in the FALSE cases
    // too.
    BOOL pageFirst = -1;
    EXPECT_EQ(args.MapLanguageCharacter(&pageFirst), c.language) << int(c.character);
    EXPECT_EQ(pageFirst, c.pageFirst) << int(c.character);
    EXPECT_EQ(args.m_cLanguage, c.normalised) << int(c.character);
  }
}

TEST(SetupArgs, HugeCommandLinesStayInBounds) {
  CSetupArgs args;
  const std::string tail(10000, 'a');
  args.ParseCommandLine(("\"C:\\S.exe\" 2, 6, " + tail).c_str());
  // The string is kept whole, with no cut at a fixed length.
  EXPECT_EQ(args.m_strArg[0].GetLength(), 10000);

  const std::string backslashes(10000, '\\');
  args.ParseCommandLine(("\"C:\\S.exe\" 2, 6, 1\" " + backslashes).c_str());
  // Backslashes are plain characters here: 10000 go in and 10000 come out, none paired up or taken
  // as an escape.
  EXPECT_EQ(args.m_strArg[1].GetLength(), 10000);

  std::string quotes = "\"C:\\S.exe\" 2, 6, ";
  quotes.append(10000, '"');
  args.ParseCommandLine(quotes.c_str());
  EXPECT_EQ(args.m_cMode, '6');
  // The first of the quotes closes string 1 before it has any characters.
  EXPECT_TRUE(args.m_strArg[0].IsEmpty());

  // Spaces alone hold no quoted program path, so the line reads as no arguments, and the '6' of
  // the previous parse is gone.
  args.ParseCommandLine(std::string(10000, ' ').c_str());
  EXPECT_EQ(args.m_cLanguage, 0);
  EXPECT_EQ(args.m_cMode, '1');
}

// File numbers are padded to five digits, so 5 gives Er00005.cdf. The base folder is set without a
// closing backslash, and the record's paths supply it.
TEST(SetupArgs, DataFilePathsUnderTheBaseFolder) {
  SetBaseFolder("C:\\Setup");
  CSetupArgs args;
  EXPECT_STREQ(args.GetDataFilePath(316), "C:\\Setup\\Er00316.cdf");
  EXPECT_STREQ(args.GetDataFilePath(5), "C:\\Setup\\Er00005.cdf");
  EXPECT_STREQ(args.GetPath("x.dat"), "C:\\Setup\\x.dat");
  EXPECT_STREQ(args.GetBaseFolder(), "C:\\Setup\\");
  EXPECT_STREQ(args.GetUtilityInfPath(), "C:\\Setup\\Utility\\Utility.inf");
  EXPECT_STREQ(args.GetUtilityFolder(), "C:\\Setup\\Utility\\");
}

// A program folder longer than the base folder can hold leaves every data
// path empty: none of them may name a file of the current folder.
TEST(SetupArgs, FolderTooLongForTheBaseFolderGivesNoDataPaths) {
  CSetupArgs args;
  // Has to exist before SetBaseFolder, since the report comes from that call and not from the path
  // getters.
  DiagCapture reports;
  SetBaseFolder(("C:\\" + std::string(300, 'd')).c_str());
  EXPECT_STREQ(args.GetDataFilePath(316), "");
  EXPECT_STREQ(args.GetPath("x.dat"), "");
  EXPECT_STREQ(args.GetBaseFolder(), "");
  EXPECT_STREQ(args.GetUtilityInfPath(), "");
  EXPECT_TRUE(reports.Contains("Base folder too long"));
  // The base folder is shared by the whole process, so a usable one is put back for the tests that
  // follow.
  SetBaseFolder("C:\\Setup");
}

TEST(SetupArgs, TooLongPathIsRefusedAndReported) {
  // 240 characters of folder fit the library's 260-byte buffer but leave no
  // room for "Er00316.cdf" in the 250-byte path buffer of the record.
  const std::string folder = "C:\\" + std::string(236, 'd');
  // The folder is 3 + 236 = 239 characters, or 240 with its closing backslash. The 11 of
  // Er00316.cdf and the terminator bring that to 252 bytes, two more than the record's buffer.
  SetBaseFolder(folder.c_str());
  CSetupArgs args;
  // Capturing starts after SetBaseFolder, so the two failures counted below are the two refused
  // paths, one report each.
  DiagCapture reports;
  EXPECT_STREQ(args.GetDataFilePath(316), "");
  EXPECT_STREQ(args.GetPath(std::string(300, 'n').c_str()), "");
  EXPECT_EQ(reports.Failures(), 2);
  EXPECT_TRUE(reports.Contains("path too long"));
  SetBaseFolder("C:\\Setup");
}

}  // namespace
