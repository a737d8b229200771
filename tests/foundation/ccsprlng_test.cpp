/*
 * Checks how CCSuperLang holds one of the languages 0 to 2, or 3 for not set, and calls the
 * matching virtual switch on a change. A counting subclass records the switches, and a fixture
 * gives the application a temporary INI file as its profile. Init reads the stored value there and
 * falls back to its default, and the destructor writes the language back, so the tests use inner
 * scopes to see what was stored.
 */
#include "lib/foundation/ccsprlng.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/gui.h"
#include "tests/support/diagcapture.h"

namespace {

// The profile functions need the program's application object.
CWinApp g_testApp("ccsprlng_test");

// Counts the switch operations and what the language read inside each.
class CountingLang : public CCSuperLang {
 public:
  // A null section keeps the object away from the profile altogether.
  explicit CountingLang(LPCTSTR section) : CCSuperLang(section) {}

  int calls[3] = {0, 0, 0};
  int languageSeen = -1;
  int TotalCalls() const { return calls[0] + calls[1] + calls[2]; }

 protected:
  void SwitchToLanguage0() override { Record(0); }
  void SwitchToLanguage1() override { Record(1); }
  void SwitchToLanguage2() override { Record(2); }

 private:
  // Reads the language from inside the switch, which shows whether the new value was stored before
  // the call.
  void Record(int language) {
    ++calls[language];
    languageSeen = GetLanguage();
  }
};

// Points the application's profile at a fresh INI file of the test's own.
class LanguageProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, folder));
    char path[MAX_PATH];
    // With 0 as its number the function picks a free name and also creates the file, which is why
    // it is deleted below.
    ASSERT_NE(0u, GetTempFileNameA(folder, "lng", 0, path));
    m_profilePath = path;
    DeleteFileA(path);  // the profile starts out missing
    m_previousProfile = g_testApp.m_pszProfileName;
    // The application keeps only this pointer, so m_profilePath must not change until TearDown has
    // put the old one back.
    g_testApp.m_pszProfileName = m_profilePath.c_str();
  }
  void TearDown() override {
    g_testApp.m_pszProfileName = m_previousProfile;
    DeleteFileA(m_profilePath.c_str());
  }

  void WriteName(const char* value) {
    ASSERT_TRUE(WritePrivateProfileStringA("Language", "Name", value, m_profilePath.c_str()));
  }
  std::string ReadName() const {
    char value[64];
    GetPrivateProfileStringA("Language", "Name", "<missing>", value, sizeof value, m_profilePath.c_str());
    return value;
  }
  bool ProfileExists() const { return GetFileAttributesA(m_profilePath.c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::string m_profilePath;
  LPCTSTR m_previousProfile = nullptr;
};

TEST(CCSuperLangTest, SetLanguageCallsTheMatchingSwitchOnce) {
  CountingLang lang(nullptr);
  // No language follows itself here, since asking for the current one is refused. 2 comes twice,
  // hence the count taken before each call.
  for (int language : {2, 0, 1, 2}) {
    const int before = lang.calls[language];
    EXPECT_TRUE(lang.SetLanguage(language));
    EXPECT_EQ(before + 1, lang.calls[language]);
    EXPECT_EQ(language, lang.languageSeen);  // already stored when the switch ran
    EXPECT_EQ(language, lang.GetLanguage());
  }
  EXPECT_EQ(4, lang.TotalCalls());
}

TEST(CCSuperLangTest, CurrentLanguageAndNotSetAreNoTargets) {
  CountingLang lang(nullptr);
  EXPECT_FALSE(lang.SetLanguage(3));  // not set, and 3 asked for
  EXPECT_EQ(0, lang.TotalCalls());
  ASSERT_TRUE(lang.SetLanguage(1));
  EXPECT_FALSE(lang.SetLanguage(1));
  EXPECT_FALSE(lang.SetLanguage(3));
  EXPECT_EQ(1, lang.GetLanguage());
  EXPECT_EQ(1, lang.TotalCalls());
}

TEST(CCSuperLangTest, OutOfRangeLanguageIsReportedAndChangesNothing) {
  CountingLang lang(nullptr);
  ASSERT_TRUE(lang.SetLanguage(2));
  DiagCapture reports;
  // The last value is the smallest int, written as a difference because its digits alone do not
  // fit an int before the sign is applied.
  for (int language : {-1, 4, 100, -2147483647 - 1}) {
    EXPECT_FALSE(lang.SetLanguage(language)) << language;
  }
  EXPECT_EQ(4, reports.Count(DIAG_ERROR));
  EXPECT_EQ(2, lang.GetLanguage());
  EXPECT_EQ(1, lang.TotalCalls());
}

TEST_F(LanguageProfileTest, InitTakesTheProfileValueOnlyWhenItNamesALanguage) {
  struct Case { const char* stored; int expected; } cases[] = {
      {"0", 0}, {"1", 1}, {"2", 2}, {"3", 2}, {"7", 2}, {"-1", 2}, {nullptr, 2},
  };
  for (const Case& c : cases) {
    // Each round writes its own value first, because the previous object's destructor has stored a
    // language. A null removes the entry, which is the missing case.
    WritePrivateProfileStringA("Language", "Name", c.stored, m_profilePath.c_str());
    CountingLang lang("Language");
    EXPECT_TRUE(lang.Init(2)) << (c.stored ? c.stored : "missing");
    EXPECT_EQ(c.expected, lang.GetLanguage()) << (c.stored ? c.stored : "missing");
    EXPECT_EQ(1, lang.calls[c.expected]);
    EXPECT_EQ(1, lang.TotalCalls());
  }
}

TEST_F(LanguageProfileTest, InitWithDefaultNotSetAndNoValueSwitchesNothing) {
  CountingLang lang("Language");
  EXPECT_FALSE(lang.Init(3));
  EXPECT_EQ(3, lang.GetLanguage());
  EXPECT_EQ(0, lang.TotalCalls());
}

TEST_F(LanguageProfileTest, SecondInitAssertsAndGoesOn) {
  WriteName("1");
  CountingLang lang("Language");
  EXPECT_TRUE(lang.Init(2));
  DiagCapture reports;
  // The new value shows that the second Init reads the profile again: the language goes from 1 to
  // 0 although the call is reported.
  WriteName("0");
  EXPECT_TRUE(lang.Init(2));
  EXPECT_EQ(1, reports.Count(DIAG_ASSERT));
  EXPECT_EQ(0, lang.GetLanguage());
}

TEST_F(LanguageProfileTest, DestructorStoresTheLanguage) {
  {
    CountingLang lang("Language");
    lang.Init(2);
    lang.SetLanguage(1);
  }
  EXPECT_EQ("1", ReadName());
  {
    CountingLang neverSet("Language");
  }
  // An object that was never given a language still writes, and what it writes is the mark for not
  // set.
  EXPECT_EQ("3", ReadName());  // which the next Init rejects for its default
  CountingLang next("Language");
  EXPECT_TRUE(next.Init(0));
  EXPECT_EQ(0, next.GetLanguage());
}

TEST_F(LanguageProfileTest, WithoutASectionTheProfileIsNeitherReadNorWritten) {
  {
    CountingLang lang(nullptr);
    EXPECT_TRUE(lang.Init(2));
    EXPECT_EQ(2, lang.GetLanguage());
    lang.SetLanguage(0);
  }
  EXPECT_FALSE(ProfileExists());
}

TEST_F(LanguageProfileTest, TheSectionIsCopied) {
  char section[] = "Language";
  {
    CountingLang lang(section);
    // The buffer now reads "Xanguage". Had the object kept the pointer, its destructor would write
    // to that section and ReadName would return "<missing>".
    section[0] = 'X';
    lang.SetLanguage(2);
  }
  EXPECT_EQ("2", ReadName());
}

TEST(CCSuperLangTest, GlobalPointerReadsTheLanguage) {
  CountingLang lang(nullptr);
  CCSuperLang* previous = g_pCurLang;
  g_pCurLang = &lang;
  lang.SetLanguage(0);
  EXPECT_EQ(0, g_pCurLang->GetLanguage());
  // The local object is about to go, and the global must not be left pointing at it.
  g_pCurLang = previous;
}

}  // namespace
