/*
 * Exercises opening, reading, writing, seeking, renaming and removing files through CFile against
 * real files in a temporary folder, and checks the causes its exceptions carry. The fixture
 * creates the folder before a test body runs, and contents are prepared and verified through the
 * folder helper, so CFile is not used to judge itself. Failures are checked in two ways: thrown
 * exceptions, usually reduced to their cause by ThrownCause, and an error object filled in by
 * Open. Files are closed, by leaving a block or by Close, before their contents are loaded back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/portable/cfile.h"
#include "platform/portable/cfileexception.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

class CFileTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
  // folder.
  void SetUp() override { ASSERT_TRUE(m_folder.Created()); }
  std::string PathOf(const char* name) const { return m_folder.Join(name); }

  TempFolder m_folder;
};

// The cause of the CFileException that action throws, or -1 if none.
template <typename Action>
int ThrownCause(Action action) {
  // Other exception types are not caught here and pass on to the test framework, which fails the
  // test.
  try {
    action();
  } catch (const CFileException& error) {
    return error.m_cause;
  }
  return -1;
}

TEST_F(CFileTest, CreateTruncatesAndNoTruncateKeeps) {
  ASSERT_TRUE(m_folder.Store("data.bin", "old contents"));
  {
    CFile file(PathOf("data.bin").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    // "old contents" is 12 bytes, so the full length shows that modeNoTruncate held back the
    // truncation of modeCreate.
    EXPECT_EQ(12u, file.GetLength());
    // The write must land at offset 12; at offset 0 it would replace the 'o' instead of adding a
    // byte.
    file.SeekToEnd();
    file.Write("!", 1);
  }
  EXPECT_EQ("old contents!", m_folder.Load("data.bin"));
  {
    CFile file(PathOf("data.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
    // The same open without modeNoTruncate empties the 13 bytes left by the first block.
    EXPECT_EQ(0u, file.GetLength());
  }
  EXPECT_EQ("", m_folder.Load("data.bin"));
  {
    // open-or-create makes a missing file
    CFile file(PathOf("new.bin").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
  }
  EXPECT_TRUE(m_folder.Exists("new.bin"));
}

TEST_F(CFileTest, MissingFileThrowsFileNotFound) {
  const std::string missing = PathOf("missing.bin");
  // ThrownCause would lose the file name and the system error, which are checked here too, so the
  // exception is caught by hand.
  try {
    CFile file(missing.c_str(), CFile::modeRead);
    FAIL() << "opened a file that does not exist";
  } catch (const CFileException& error) {
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_STREQ(missing.c_str(), error.m_strFileName);
    EXPECT_NE(0, error.m_lOsError);
  }
  // A failed open for reading must not leave a new file behind.
  EXPECT_FALSE(m_folder.Exists("missing.bin"));

  CFile file;
  CFileException error;
  // Open reports failure by returning FALSE and filling in the error object, where the constructor
  // above throws. A missing parent folder gives badPath rather than fileNotFound, and modeCreate
  // does not create the folder.
  EXPECT_FALSE(file.Open(PathOf("no-folder/x.bin").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(CFileException::badPath, error.m_cause);
  EXPECT_FALSE(file.Open(PathOf("no-folder/x.bin").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(CFileException::badPath, error.m_cause);
  // After failed opens the object still holds the null handle, so it can be tried again with
  // another path.
  EXPECT_EQ(CFile::hFileNull, file.m_hFile);
  // A folder is not a file.
  EXPECT_FALSE(file.Open(m_folder.Path().c_str(), CFile::modeRead, &error));
  EXPECT_EQ(CFileException::accessDenied, error.m_cause);
}

TEST_F(CFileTest, ReadWriteRoundTripAndSeek) {
  CFile file(PathOf("round.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
  const char data[] = "\x00\x01\xC7\xE1\xFFtail";
  // The literal has 5 binary bytes, "tail" and a terminator, so sizeof is 10 and size is 9. strlen
  // would return 0 because the first byte is zero.
  const UINT size = sizeof data - 1;
  file.Write(data, size);
  static_assert(std::is_same<decltype(file.GetLength()), ULONGLONG>::value, "lengths are 64-bit");
  EXPECT_EQ((ULONGLONG)size, file.GetLength());
  EXPECT_EQ((ULONGLONG)size, file.GetPosition());

  file.SeekToBegin();
  char back[64] = {};
  EXPECT_EQ(size, file.Read(back, sizeof back));  // fewer than asked at the end
  EXPECT_EQ(0, std::memcmp(data, back, size));
  EXPECT_EQ(0u, file.Read(back, sizeof back));

  // The offset counts from the end: 9 - 4 = 5, where "tail" starts.
  EXPECT_EQ((ULONGLONG)size - 4, file.Seek(-4, CFile::end));
  EXPECT_EQ(4u, file.Read(back, 4));
  EXPECT_EQ(0, std::memcmp("tail", back, 4));
  // The read of 4 bytes moved the position to 9, and 9 - 7 = 2.
  EXPECT_EQ(2u, file.Seek(-7, CFile::current));

  DiagCapture diag;
  EXPECT_EQ(CFileException::badSeek, ThrownCause([&] { file.Seek(-1, CFile::begin); }));
  // The refused seek leaves the position where it was.
  EXPECT_EQ(2u, file.GetPosition());

  // Past the end is allowed; the gap reads back as zeros.
  EXPECT_EQ(20u, file.Seek(20, CFile::begin));
  file.Write("z", 1);
  EXPECT_EQ(21u, file.GetLength());
  // Reading from offset 9 returns the gap at 9 to 19, which is 11 zeros, and then the 'z' at 20:
  // 12 bytes together.
  file.Seek(size, CFile::begin);
  EXPECT_EQ(12u, file.Read(back, sizeof back));
  EXPECT_EQ(std::string(11, '\0') + "z", std::string(back, 12));

  // The position was 21 after the last read. Cutting the file to 3 bytes pulls it back to the new
  // end.
  file.SetLength(3);
  EXPECT_EQ(3u, file.GetLength());
  EXPECT_EQ(3u, file.GetPosition());
  file.Close();
  // The explicit length of 3 is needed because the content starts with a zero byte.
  EXPECT_EQ(std::string("\x00\x01\xC7", 3), m_folder.Load("round.bin"));
  EXPECT_EQ(CFileException::invalidFile, ThrownCause([&] { file.Read(back, 1); }));
  file.Abort();  // harmless on a closed file
}

TEST_F(CFileTest, NamesOfTheOpenFile) {
  ASSERT_TRUE(m_folder.Store("report.final.txt", "x"));
  CFile file(PathOf("report.final.txt").c_str(), CFile::modeRead | CFile::shareDenyNone);
  EXPECT_STREQ("report.final.txt", file.GetFileName());
  // The title loses just the last extension, so the inner dot stays.
  EXPECT_STREQ("report.final", file.GetFileTitle());
  EXPECT_STREQ(PathOf("report.final.txt").c_str(), file.GetFilePath());
  file.Close();
  // Close clears the path, and the call then returns an empty string rather than null.
  EXPECT_STREQ("", file.GetFilePath());
}

TEST_F(CFileTest, RemoveAndRename) {
  ASSERT_TRUE(m_folder.Store("a.txt", "A"));
  ASSERT_TRUE(m_folder.Store("b.txt", "B"));
  DiagCapture diag;
  // Renaming onto an existing file refuses and loses neither.
  EXPECT_EQ(CFileException::accessDenied,
            ThrownCause([&] { CFile::Rename(PathOf("a.txt").c_str(), PathOf("b.txt").c_str()); }));
  EXPECT_EQ("B", m_folder.Load("b.txt"));
  CFile::Rename(PathOf("a.txt").c_str(), PathOf("c.txt").c_str());
  EXPECT_EQ("A", m_folder.Load("c.txt"));
  EXPECT_FALSE(m_folder.Exists("a.txt"));

  CFile::Remove(PathOf("c.txt").c_str());
  EXPECT_FALSE(m_folder.Exists("c.txt"));
  EXPECT_EQ(CFileException::fileNotFound, ThrownCause([&] { CFile::Remove(PathOf("c.txt").c_str()); }));
  // Two calls above fail, the refused rename and the second Remove. The lower bound lets one
  // failure make more than one report.
  EXPECT_GE(diag.Errors(), 2);
}

#ifdef _WIN32
TEST_F(CFileTest, ShareModesAreEnforcedOnWindows) {
  const std::string path = PathOf("shared.bin");
  CFile writer(path.c_str(), CFile::modeCreate | CFile::modeWrite);  // no share flag: exclusive
  CFile reader;
  CFileException error;
  // The reader denies nothing itself; it is refused because the writer, already open, shares
  // nothing.
  EXPECT_FALSE(reader.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone, &error));
  EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
  // The exclusive writer has to go first, or the next open of the same path would be refused as
  // well.
  writer.Close();

  CFile first(path.c_str(), CFile::modeReadWrite | CFile::shareDenyWrite);
  EXPECT_TRUE(reader.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone, &error));
  reader.Close();
  // The first file admits other readers but denies writers, so asking for write access fails where
  // read access succeeded.
  EXPECT_FALSE(reader.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone, &error));
  EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
}
#endif

TEST(CFileExceptionTest, ErrorMessageIsBounded) {
  CFileException error(CFileException::fileNotFound, 2, "C:\\data\\file.cdf");
  char text[256];
  EXPECT_TRUE(error.GetErrorMessage(text, sizeof text));
  EXPECT_NE(nullptr, std::strstr(text, "C:\\data\\file.cdf"));
  char small[8];
  // With every byte set to 'x', a length of 7 proves that the call itself wrote the terminator
  // into the eighth byte of the truncated message.
  std::memset(small, 'x', sizeof small);
  EXPECT_TRUE(error.GetErrorMessage(small, sizeof small));
  EXPECT_EQ(7u, std::strlen(small));
  // An exception without a cause has no message: the call returns FALSE but still empties the
  // buffer, which held the earlier text.
  EXPECT_FALSE(CFileException().GetErrorMessage(text, sizeof text));
  EXPECT_STREQ("", text);
  // With a size of zero there is no room even for a terminator, so the call reports failure.
  EXPECT_FALSE(error.GetErrorMessage(text, 0));
}

}  // namespace
