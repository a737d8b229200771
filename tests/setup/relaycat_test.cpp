// The catalogue of relayed messages: the names the engine asks by, and the
// paragraphs each message gives in each language with the engine's
// arguments.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "setup/relaycat.h"

// The first lines of IDS_ERROR_0 and IDS_ERROR_100 in languages 0 and 1, in
// reading order (tests/setup/relay-samples.txt).
extern const char* const g_apszRelaySamples[4];

namespace {

using Paragraphs = std::vector<std::string>;

// These are six ordinary characters, a backslash, G, a backslash, 0, 0 and 2, and not a control
// code. Expected lines spell the mark out, so a paragraph that gains or loses it fails the
// comparison.
const std::string kMark = "\\G\\002";

// Gives -1 for a name the catalogue does not have, and Compose below passes that on unchecked. A
// misspelt name in a test therefore shows up as wrong paragraphs, not as a lookup error.
int IndexOf(const char* name) {
  for (int i = 0; i < CRelayCatalogue::kMessageCount; ++i)
    if (std::string(CRelayCatalogue::GetName(i)) == name) return i;
  return -1;
}

// An argument left out is an empty string, never a null pointer, and the array always has three
// entries. It lives only for this call, while the returned strings hold their own text.
Paragraphs Compose(const char* name, int language, const char* a1 = "", const char* a2 = "", const char* a3 = "") {
  const char* const arguments[3] = {a1, a2, a3};
  return CRelayCatalogue::Compose(IndexOf(name), language, arguments);
}

// The set drops duplicates, so 74 entries need at least 74 indices, and the null name at 74
// together with the non-null check in the loop allows no more. Only both together prove that the
// names are distinct.
TEST(RelayCatalogueTest, SeventyFourDistinctNamesEndingWithTheCdRequest) {
  std::set<std::string> names;
  for (int i = 0; i < CRelayCatalogue::kMessageCount; ++i) {
    // Stops the test here, because the next line builds a std::string from the pointer, which must
    // not be null.
    ASSERT_NE(nullptr, CRelayCatalogue::GetName(i)) << i;
    names.insert(CRelayCatalogue::GetName(i));
  }
  EXPECT_EQ(74u, names.size());
  EXPECT_STREQ("IDS_ERROR_0", CRelayCatalogue::GetName(0));
  EXPECT_STREQ("IDS_CHECK_SETUP_SOURCE", CRelayCatalogue::GetName(CRelayCatalogue::GetFallback()));
  EXPECT_EQ(nullptr, CRelayCatalogue::GetName(-1));
  EXPECT_EQ(nullptr, CRelayCatalogue::GetName(74));
  // An index past the end gives no paragraphs even when there is no argument array at all.
  EXPECT_TRUE(CRelayCatalogue::Compose(74, 2, nullptr).empty());
}

struct ComposeCase {
  const char* what;
  const char* name;
  int language;
  const char* arguments[3];
  Paragraphs expected;
};

TEST(RelayCatalogueTest, EnglishLinesWithTheirMarkupAndArguments) {
  // Each backslash of an argument comes out as \092 twice, so C:\a.lnk becomes C:\092\092a.lnk. An
  // absent argument leaves its line behind with the mark alone, or with the literals around it, as
  // in " KB". That differs from the wholly empty last line of IDS_ERROR_77, which has no mark.
  const ComposeCase cases[] = {
      {"argument between two texts", "IDS_ERROR_100", 2, {"C:\\a.lnk", "", ""},
       {kMark + "Could not remove shortcut", kMark + "C:\\092\\092a.lnk",
        kMark + "Verify that the shortcut file exists and that you can access it."}},
      {"an absent argument keeps its line", "IDS_ERROR_1", 2, {"", "", ""}, {kMark + "Error:", kMark}},
      {"joined with nothing between", "IDS_ERROR_20", 2, {"Corvanel Notes ", "", ""},
       {kMark + "Corvanel Notes Setup completed successfully."}},
      {"the unit named once, after one space", "IDS_ERROR_59", 2, {"2048", "", ""},
       {kMark + "Could not increase the available registry space.",
        kMark + "2048 KB of free registry space is required for the installation of this application."}},
      {"literals round an absent argument", "IDS_ERROR_68", 2, {"", "", ""},
       {kMark + "Out of disk space", kMark + "Volume: ''", kMark, kMark + "required space:", kMark + " KB",
        kMark + "available space:", kMark + " KB",
        kMark + "If rollback is disabled, enough space is available. Click Cancel to quit, Retry to check "
                "available disk space again, or Ignore to continue without rollback."}},
      {"three lines without markup", "IDS_ERROR_77", 2, {"P", "", ""},
       {"No valid source could be found for product", kMark + "P", "The Windows Installer cannot continue.",
        kMark, ""}},
      {"three arguments", "IDS_ERROR_64", 2, {"D:", "512000", "20480"},
       {kMark + "Out of disk space -", kMark + "- Volume:", kMark + "'D:'", kMark + "required space:",
        kMark + "512000 KB", kMark + "available space:", kMark + "20480 KB",
        kMark + "Free some disk space and retry."}},
      {"a language outside the three is English", "IDS_ERROR_0", 7, {"", "", ""}, {kMark + "Fatal error:"}},
  };
  for (const ComposeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole lists are compared, so the number and order of the paragraphs count too, empty ones
    // included.
    EXPECT_EQ(c.expected, Compose(c.name, c.language, c.arguments[0], c.arguments[1], c.arguments[2]));
  }
}

// The samples go by language, two apiece: entry 2 * language is IDS_ERROR_0 and the one after it
// IDS_ERROR_100. The braces round a sample also demand that the message has exactly one paragraph.
TEST(RelayCatalogueTest, PersianScriptTextsReadInOrderOnceReversed) {
  EXPECT_EQ(Paragraphs{g_apszRelaySamples[0]}, Compose("IDS_ERROR_0", 0));
  EXPECT_EQ(Paragraphs{g_apszRelaySamples[2]}, Compose("IDS_ERROR_0", 1));
  const Paragraphs persian = Compose("IDS_ERROR_100", 0, "C:\\a.lnk");
  ASSERT_EQ(3u, persian.size());
  EXPECT_EQ(g_apszRelaySamples[1], persian[0]);
  EXPECT_EQ(kMark + "C:\\092\\092a.lnk", persian[1]);
  EXPECT_EQ(g_apszRelaySamples[3], Compose("IDS_ERROR_100", 1)[0]);
}

TEST(RelayCatalogueTest, PersianScriptLinesOfTheirOwnShape) {
  // Language 0 names the volume in English on the argument's line.
  const Paragraphs volume = Compose("IDS_ERROR_35", 0, "E:");
  ASSERT_EQ(2u, volume.size());
  EXPECT_EQ(kMark + "Volume: E:", volume[0]);
  EXPECT_EQ(kMark + "E:", Compose("IDS_ERROR_35", 1, "E:")[0]);
  // The error code's caption stands left to right as it is stored.
  const Paragraphs security = Compose("IDS_ERROR_48", 1, "f", "5");
  ASSERT_EQ(4u, security.size());
  EXPECT_EQ(kMark + "GetLastError:", security[2]);
  EXPECT_EQ(kMark + "5", security[3]);
  // A Latin line, and an empty line without markup.
  EXPECT_EQ(kMark + "Windows installer", Compose("IDS_ERROR_77", 0)[3]);
  EXPECT_EQ(kMark + "Windows Installer", Compose("IDS_ERROR_77", 1)[3]);
  const Paragraphs failed = Compose("IDS_ERROR_21", 1, "X");
  ASSERT_EQ(3u, failed.size());
  EXPECT_EQ(kMark + "X", failed[1]);
  EXPECT_EQ("", failed[2]);
  // The units follow the number in every language.
  EXPECT_EQ(kMark + "100 KB", Compose("IDS_ERROR_59", 0, "100")[1]);
}

// Compares which arguments are shown, not where: a language may order its lines differently, but
// may not drop or repeat an argument that English does not.
TEST(RelayCatalogueTest, EveryLanguageShowsTheSameArguments) {
  const std::string marks[3] = {"<arg1>", "<arg2>", "<arg3>"};
  const char* const arguments[3] = {marks[0].c_str(), marks[1].c_str(), marks[2].c_str()};
  for (int i = 0; i < CRelayCatalogue::kMessageCount; ++i) {
    SCOPED_TRACE(CRelayCatalogue::GetName(i));
    // Holds one entry for each paragraph that shows an argument. Argument 1 on two lines gives {1,
    // 1}, while twice on the same line counts once.
    std::multiset<int> shown[3];
    for (int language = 0; language < 3; ++language) {
      const Paragraphs paragraphs = CRelayCatalogue::Compose(i, language, arguments);
      EXPECT_FALSE(paragraphs.empty());
      for (const std::string& paragraph : paragraphs) {
        for (int a = 0; a < 3; ++a) {
          if (paragraph.find(marks[a]) == std::string::npos) continue;
          shown[language].insert(a + 1);
          // An argument is shown left to right, behind the English markup.
          EXPECT_EQ(0u, paragraph.find(kMark)) << paragraph;
        }
      }
    }
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[2], shown[1]);
  }
}

}  // namespace
