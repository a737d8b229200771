// The application profile: values written through the application object
// come back the same from the profile file; missing and malformed entries
// read as the default.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/diagcapture.h"
#include "tests/support/testapp.h"

namespace {

const char kSection[] = "Settings";

// Points the application's profile at a fresh temporary file, the class
// library's way (free, then a malloc'ed copy), and removes it afterwards.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[MAX_PATH] = "";
    ASSERT_NE(0u, ::GetTempPathA(sizeof(folder), folder));
    char path[MAX_PATH] = "";
    // A unique number of 0 makes the system pick an unused name and create the file, so each test
    // starts from an existing, empty profile.
    ASSERT_NE(0u, ::GetTempFileNameA(folder, "ini", 0, path));
    m_path = path;
    m_previous = g_testApp.m_pszProfileName;
    // The old pointer is saved first because TearDown puts it back; _strdup allocates with malloc,
    // which matches the std::free there.
    g_testApp.m_pszProfileName = _strdup(path);
  }
  void TearDown() override {
    std::free(const_cast<char*>(g_testApp.m_pszProfileName));
    g_testApp.m_pszProfileName = m_previous;
    ::DeleteFileA(m_path.c_str());
  }

  // Writes text into the file as it is, past the application's encoding.
  void WriteRaw(const char* entry, const char* text) {
    ASSERT_TRUE(::WritePrivateProfileStringA(kSection, entry, text, m_path.c_str()));
  }

  std::string m_path;
  LPCTSTR m_previous = nullptr;
};

TEST_F(ProfileTest, IntegersRoundTrip) {
  // INT_MIN has a magnitude one greater than INT_MAX, so a parser that built the positive number
  // first would overflow on it.
  for (int value : {0, 1, -5, 123456, INT_MAX, INT_MIN}) {
    ASSERT_TRUE(g_testApp.WriteProfileInt(kSection, "Number", value));
    // 99 is not among the values, so a lost entry cannot pass. The cast turns the unsigned result
    // back, 4294967291 into -5.
    EXPECT_EQ(value, (int)g_testApp.GetProfileInt(kSection, "Number", 99)) << value;
  }
}

TEST_F(ProfileTest, MissingOrMalformedIntegerReadsAsTheDefault) {
  EXPECT_EQ(31u, g_testApp.GetProfileInt(kSection, "Absent", 31));
  EXPECT_EQ(31u, g_testApp.GetProfileInt("No Such Section", "Number", 31));
  // The whole text must be a number: "12x" gives 31, not the 12 that reading just the leading
  // digits would give, and 99999999999 does not fit in 32 bits.
  for (const char* malformed : {"12x", "", "x", "1 2", "0x10", "--3", "+", "99999999999"}) {
    WriteRaw("Number", malformed);
    EXPECT_EQ(31u, g_testApp.GetProfileInt(kSection, "Number", 31)) << "'" << malformed << "'";
  }
  WriteRaw("Number", "  +17  ");
  EXPECT_EQ(17u, g_testApp.GetProfileInt(kSection, "Number", 31));
}

TEST_F(ProfileTest, StringsRoundTripExactly) {
  std::string highBytes;
  for (int ch = 0x80; ch <= 0xFF; ++ch) highBytes.push_back((char)ch);
  // The Windows profile functions strip outer blanks and one pair of enclosing quotes on reading,
  // so such values need encoding to survive. The last value, 5003 characters long, checks that
  // long text is not cut.
  const std::string cases[] = {
      "plain text", "",        "  leading and trailing blanks  ", "\"quoted\"", "'single'", "\"",
      "a=b;c[d]",   highBytes, std::string(5000, 'L') + "end",
  };
  for (const std::string& value : cases) {
    ASSERT_TRUE(g_testApp.WriteProfileString(kSection, "Text", value.c_str()));
    // A stored empty string has to come back empty, not as "default".
    const CString read = g_testApp.GetProfileString(kSection, "Text", "default");
    EXPECT_EQ(value.size(), (size_t)read.GetLength());
    EXPECT_EQ(value, std::string(read.GetString(), read.GetLength())) << value.substr(0, 40);
  }
}

TEST_F(ProfileTest, MissingStringReadsAsTheDefaultAndRemovedEntriesAreGone) {
  EXPECT_STREQ("fallback", g_testApp.GetProfileString(kSection, "Text", "fallback"));
  EXPECT_STREQ("", g_testApp.GetProfileString(kSection, "Text"));
  ASSERT_TRUE(g_testApp.WriteProfileString(kSection, "Text", "value"));
  ASSERT_TRUE(g_testApp.WriteProfileString(kSection, "Text", nullptr));
  EXPECT_STREQ("fallback", g_testApp.GetProfileString(kSection, "Text", "fallback"));
  ASSERT_TRUE(g_testApp.WriteProfileInt(kSection, "Number", 3));
  // A null entry name removes the whole section, so Number goes too and the read below gives its
  // default, 8.
  ASSERT_TRUE(g_testApp.WriteProfileString(kSection, nullptr, nullptr));
  EXPECT_EQ(8u, g_testApp.GetProfileInt(kSection, "Number", 8));
}

TEST_F(ProfileTest, LineBreakCannotBeStoredAndLeavesTheOldValue) {
  DiagCapture diag;
  ASSERT_TRUE(g_testApp.WriteProfileString(kSection, "Text", "kept"));
  // An entry takes one line of the file, so both forms of line break are refused, each with one
  // reported error.
  EXPECT_FALSE(g_testApp.WriteProfileString(kSection, "Text", "two\r\nlines"));
  EXPECT_FALSE(g_testApp.WriteProfileString(kSection, "Text", "two\nlines"));
  EXPECT_STREQ("kept", g_testApp.GetProfileString(kSection, "Text"));
  EXPECT_EQ(2, diag.Errors());
}

TEST_F(ProfileTest, BinaryRoundTripsAsHexText) {
  std::vector<BYTE> data;
  // 7 shares no factor with 256, so the 1000 steps pass through every byte value; index 37, for
  // example, gives 259, stored as 3.
  for (int index = 0; index < 1000; ++index) data.push_back((BYTE)(index * 7));
  ASSERT_TRUE(g_testApp.WriteProfileBinary(kSection, "Blob", data.data(), (UINT)data.size()));

  BYTE* read = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(g_testApp.GetProfileBinary(kSection, "Blob", &read, &bytes));
  // The caller owns the returned buffer and frees it with delete[]; taking it over before the next
  // assertion keeps a failure there from leaking it.
  std::unique_ptr<BYTE[]> owner(read);
  ASSERT_EQ(data.size(), bytes);
  EXPECT_EQ(0, std::memcmp(data.data(), read, bytes));

  const BYTE small[] = {0x00, 0x0A, 0xFF};
  ASSERT_TRUE(g_testApp.WriteProfileBinary(kSection, "Blob", const_cast<BYTE*>(small), sizeof(small)));
  // Two uppercase digits stand for each byte and leading zeros are kept, so 0x0A is "0A".
  EXPECT_STREQ("000AFF", g_testApp.GetProfileString(kSection, "Blob"));
}

TEST_F(ProfileTest, MissingOrMalformedBinaryReadsAsNoData) {
  struct Case {
    const char* text;
    bool valid;
    std::vector<BYTE> expected;
  };
  const Case cases[] = {
      {"", false, {}},               // empty
      {"ABC", false, {}},            // odd length
      {"0G", false, {}},             // bad digit
      {"12 4", false, {}},           // blank inside
      {"0aFf", true, {0x0A, 0xFF}},  // either case is read
  };
  for (const Case& test : cases) {
    WriteRaw("Blob", test.text);
    BYTE sentinel = 0;
    BYTE* read = &sentinel;  // must be reset
    UINT bytes = 123;
    const BOOL found = g_testApp.GetProfileBinary(kSection, "Blob", &read, &bytes);
    // The buffer is owned only after a successful call; otherwise read could still point at the
    // sentinel on the stack, which must not be deleted.
    std::unique_ptr<BYTE[]> owner(found ? read : nullptr);
    EXPECT_EQ(test.valid, found != FALSE) << "'" << test.text << "'";
    if (!test.valid) {
      EXPECT_EQ(nullptr, read) << test.text;
      EXPECT_EQ(0u, bytes) << test.text;
    } else {
      EXPECT_EQ(test.expected, std::vector<BYTE>(read, read + bytes));
    }
  }
  BYTE* read = nullptr;
  UINT bytes = 0;
  EXPECT_FALSE(g_testApp.GetProfileBinary(kSection, "Absent", &read, &bytes));
  EXPECT_EQ(nullptr, read);
}

}  // namespace
