// The help file's paragraph source: topics read from the file, the history
// of back and forward moves, and files that are cut short or damaged.
#include "lib/textview/cchptpar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/foundation/ccfstrm.h"
#include "tests/support/diagcapture.h"
#include "tests/support/helpfile.h"
#include "tests/support/tempfolder.h"

namespace {

// Home 1000 (two paragraphs) links to 5 and 7; 5 and 7 are next to each
// other; 9 has no next or previous topic.
std::string SampleFile() {
  // Each topic row holds the topic's number, its next topic, its previous topic, its first
  // paragraph in the file and its paragraph count. A topic naming itself has no neighbour on that
  // side: 1000 has no previous, 7 has no next, 9 has neither.
  return BuildHelpFile({"home one", "home two", "five", "seven", "nine"},
                       {{1000, 5, 1000, 0, 2}, {5, 7, 1000, 2, 1}, {7, 7, 5, 3, 1}, {9, 9, 9, 4, 1}});
}

class HelpSource : public ::testing::Test {
 protected:
  // Stores the bytes as a real file and builds a source on a stream over it. A second call
  // replaces both objects, so a reference from an earlier call must not be used again. The store
  // is checked with EXPECT because ASSERT needs a function that returns void.
  CCHprTxtParag& Open(const std::string& bytes) {
    EXPECT_TRUE(folder.Store("help.hlp", bytes));
    stream.reset(new CCFileStream(folder.Join("help.hlp").c_str(), CCFileStream::kRead | CCFileStream::kNameUnchanged));
    source.reset(new CCHprTxtParag(stream.get()));
    return *source;
  }

  // The order matters: members are destroyed in reverse, so the source goes before the stream it
  // reads, and the stream before the folder that holds the file.
  TempFolder folder;
  std::unique_ptr<CCFileStream> stream;
  std::unique_ptr<CCHprTxtParag> source;
};

TEST_F(HelpSource, OpensAtTheHomeTopicWithItsParagraphs) {
  DiagCapture diag;
  CCHprTxtParag& help = Open(SampleFile());
  EXPECT_EQ(help.GetTopicCount(), 4);
  EXPECT_EQ(help.GetCurrentTopic(), 1000);
  ASSERT_EQ(help.GetCount(), 2);
  EXPECT_STREQ(help.GetParagraph(1), "home two");
  EXPECT_STREQ(help.GetParagraph(0), "home one");
  // Paragraph numbers count from the topic's first paragraph. The file does have a paragraph 2,
  // "five", but it belongs to topic 5, so the home topic must answer with an empty text.
  EXPECT_STREQ(help.GetParagraph(2), "");  // the paragraph count itself
  EXPECT_STREQ(help.GetParagraph(-1), "");
  EXPECT_TRUE(help.IsNextAvailable());
  EXPECT_FALSE(help.IsPreviousAvailable());
  EXPECT_FALSE(help.IsBackAvailable());
  EXPECT_FALSE(help.IsForwardAvailable());
  EXPECT_EQ(diag.Failures(), 0);
}

TEST_F(HelpSource, BackAndForwardRetraceTheLinksFollowed) {
  CCHprTxtParag& help = Open(SampleFile());
  ASSERT_TRUE(help.ShowTopic(5, TRUE));
  ASSERT_TRUE(help.ShowTopic(7, TRUE));
  EXPECT_STREQ(help.GetParagraph(0), "seven");
  EXPECT_TRUE(help.IsBackAvailable());

  // Following the links left 1000 and then 5 to go back to. Two moves back use them up and leave 7
  // and then 5 to go forward to, so the next forward move shows 5.
  ASSERT_TRUE(help.GoBack());
  EXPECT_EQ(help.GetCurrentTopic(), 5);
  ASSERT_TRUE(help.GoBack());
  EXPECT_EQ(help.GetCurrentTopic(), 1000);
  EXPECT_FALSE(help.IsBackAvailable());
  EXPECT_TRUE(help.IsForwardAvailable());
  ASSERT_TRUE(help.GoForward());
  EXPECT_EQ(help.GetCurrentTopic(), 5);
  EXPECT_STREQ(help.GetParagraph(0), "five");
}

TEST_F(HelpSource, BackRightAfterOpeningKeepsTheHomeTopic) {
  CCHprTxtParag& help = Open(SampleFile());
  EXPECT_FALSE(help.GoBack());
  EXPECT_EQ(help.GetCurrentTopic(), 1000);
  EXPECT_STREQ(help.GetParagraph(0), "home one");
  // The refused move still pushed the home topic on the forward stack; the
  // flag shows it after the next show.
  EXPECT_FALSE(help.IsForwardAvailable());
  // GoHome must leave the forward stack as it is, since the entry for 1000 is what GoForward takes
  // next.
  ASSERT_TRUE(help.GoHome());
  EXPECT_TRUE(help.IsForwardAvailable());
  ASSERT_TRUE(help.GoForward());
  EXPECT_EQ(help.GetCurrentTopic(), 1000);
}

TEST_F(HelpSource, NextAndPreviousRecordHistoryEvenOnTheSameTopic) {
  CCHprTxtParag& help = Open(SampleFile());
  ASSERT_TRUE(help.ShowTopic(9, FALSE));
  EXPECT_FALSE(help.IsNextAvailable());
  EXPECT_FALSE(help.IsPreviousAvailable());
  // Topic 9 is its own next topic, so the move succeeds and shows 9 again although IsNextAvailable
  // is false. It still records 9, which is where GoBack then leads.
  ASSERT_TRUE(help.GoNext());
  EXPECT_EQ(help.GetCurrentTopic(), 9);
  EXPECT_TRUE(help.IsBackAvailable());
  ASSERT_TRUE(help.GoBack());
  EXPECT_EQ(help.GetCurrentTopic(), 9);

  ASSERT_TRUE(help.ShowTopic(7, FALSE));
  ASSERT_TRUE(help.GoPrevious());
  EXPECT_EQ(help.GetCurrentTopic(), 5);
  ASSERT_TRUE(help.GoBack());
  EXPECT_EQ(help.GetCurrentTopic(), 7);
}

TEST_F(HelpSource, UnknownTopicChangesNothing) {
  CCHprTxtParag& help = Open(SampleFile());
  ASSERT_TRUE(help.ShowTopic(5, TRUE));
  // The lookup needs an exact match: 6 lies between the existing topics 5 and 7, and -5 differs
  // from 5 only in sign. Had either refused call recorded a step, the GoBack below would land on 5
  // instead of 1000.
  EXPECT_FALSE(help.ShowTopic(-5, TRUE));
  EXPECT_FALSE(help.ShowTopic(6, TRUE));
  EXPECT_EQ(help.GetCurrentTopic(), 5);
  ASSERT_TRUE(help.GoBack());
  EXPECT_EQ(help.GetCurrentTopic(), 1000);
  EXPECT_FALSE(help.IsBackAvailable());
}

TEST_F(HelpSource, TopicsRunFromTheLastTextToTheEndOfTheFile) {
  // One paragraph whose text ends at 1000, then 32 bytes: two topics.
  const std::string text(1000 - 10, 'x');
  // The topic count is not stored but follows from the file size: 4 bytes of header, 6 for one
  // directory entry and 990 of text end at 1000, and the remaining 32 bytes hold two records of
  // 16.
  std::string bytes = BuildHelpFile({text}, {{1000, 1000, 1000, 0, 1}, {3, 3, 3, 0, 1}});
  ASSERT_EQ(bytes.size(), 1032u);
  CCHprTxtParag& help = Open(bytes);
  EXPECT_EQ(help.GetTopicCount(), 2);
  EXPECT_TRUE(help.ShowTopic(3, FALSE));
  EXPECT_EQ(std::string(help.GetParagraph(0)).size(), text.size());
}

TEST_F(HelpSource, ATextLongerThanTheBufferIsCut) {
  // The text must stay longer than the buffer: with TEXT_BUFFER_SIZE at 2501 or more nothing would
  // be cut and no error reported.
  const std::string text(2500, 'y');
  DiagCapture diag;
  CCHprTxtParag& help = Open(BuildHelpFile({text}, {{1000, 1000, 1000, 0, 1}}));
  EXPECT_EQ(std::string(help.GetParagraph(0)), std::string(CCHprTxtParag::TEXT_BUFFER_SIZE - 1, 'y'));
  EXPECT_GT(diag.Errors(), 0);
}

TEST_F(HelpSource, ReopenForgetsTopicsAndHistory) {
  CCHprTxtParag& help = Open(SampleFile());
  ASSERT_TRUE(help.ShowTopic(5, TRUE));
  ASSERT_TRUE(folder.Store("other.hlp", BuildHelpFile({"other home"}, {{1000, 1000, 1000, 0, 1}})));
  CCFileStream other(folder.Join("other.hlp").c_str(), CCFileStream::kRead | CCFileStream::kNameUnchanged);
  EXPECT_TRUE(help.Reopen(&other));
  EXPECT_EQ(help.GetTopicCount(), 1);
  // Both files have a home topic 1000, so the number alone cannot show that the new file is being
  // read; the text does.
  EXPECT_STREQ(help.GetParagraph(0), "other home");
  EXPECT_FALSE(help.IsBackAvailable());
  EXPECT_FALSE(help.GoBack());
  EXPECT_EQ(help.GetCurrentTopic(), 1000);
}

// Only whole topic records count as read, and -1 means that no topic is shown. With no topic
// shown, the source offers all the paragraphs of the directory instead of a topic's own.
struct DamagedHelp {
  const char* name;
  std::string bytes;
  int topics;          // topics read
  int current;         // topic shown after opening
  int count;           // paragraphs offered
  const char* first;   // paragraph 0 as read
};

TEST_F(HelpSource, DamagedFilesOpenWhatTheyCanAndReport) {
  const std::string good = SampleFile();
  std::string negative = good;
  negative[0] = (char)0xFE, negative[1] = (char)0xFF;  // -2
  std::string zero = good;
  zero[0] = zero[1] = 0;
  std::string offsetFar = BuildHelpFile({"text"}, {{1000, 1000, 1000, 0, 1}});
  // Byte 4 is the low byte of the first entry's offset, which changes from 10 to 127 in a file of
  // 30 bytes.
  offsetFar[4] = (char)0x7F;  // the text and the topics beyond the end
  // The cut directory keeps 22 bytes, the header and three of five entries, so three paragraphs
  // are offered, without text. Losing 5 bytes at the end spoils only the fourth topic record. A
  // topic pointing beyond the directory keeps its count of 2 but reads empty texts, while a
  // negative count becomes 0.
  const std::vector<DamagedHelp> cases = {
      {"empty file", "", 0, -1, 0, ""},
      {"count 0", zero, 0, -1, 0, ""},
      {"negative count", negative, 0, -1, 0, ""},
      {"cut inside the directory", good.substr(0, 4 + 6 * 3), 0, -1, 3, ""},
      {"no topic record", BuildHelpFile({"a"}, {}), 0, -1, 1, "a"},
      {"last record cut short", good.substr(0, good.size() - 5), 3, 1000, 2, "home one"},
      {"offset past the end", offsetFar, 0, -1, 1, ""},
      {"no home topic", BuildHelpFile({"a", "b"}, {{4, 4, 4, 1, 1}}), 1, -1, 2, "a"},
      {"topic beyond the directory", BuildHelpFile({"a"}, {{1000, 1000, 1000, 3, 2}}), 1, 1000, 2, ""},
      {"negative paragraph count", BuildHelpFile({"a"}, {{1000, 1000, 1000, 0, -3}}), 1, 1000, 0, ""},
  };
  for (const DamagedHelp& c : cases) {
    DiagCapture diag;
    CCHprTxtParag& help = Open(c.bytes);
    EXPECT_EQ(help.GetTopicCount(), c.topics) << c.name;
    EXPECT_EQ(help.GetCurrentTopic(), c.current) << c.name;
    EXPECT_EQ(help.GetCount(), c.count) << c.name;
    EXPECT_STREQ(help.GetParagraph(0), c.first) << c.name;
    // The results are ignored here: reading every offered paragraph and moving about must merely
    // get through on damaged data. Errors raised by these calls count for the check below too.
    for (int n = 0; n < help.GetCount(); ++n) help.GetParagraph(n);
    help.GoBack();
    help.GoForward();
    help.GoNext();
    EXPECT_GT(diag.Errors(), 0) << c.name;
  }
}

TEST_F(HelpSource, FileThatDidNotOpenIsAnEmptySource) {
  DiagCapture diag;
  // Built by hand because Open would create the file. The stream is declared before the source so
  // that it outlives it.
  CCFileStream missing(folder.Join("absent.hlp").c_str(), CCFileStream::kRead | CCFileStream::kNameUnchanged);
  CCHprTxtParag help(&missing);
  EXPECT_EQ(help.GetCount(), 0);
  EXPECT_EQ(help.GetCurrentTopic(), -1);
  EXPECT_STREQ(help.GetParagraph(0), "");
  EXPECT_FALSE(help.GoHome());
  CCHprTxtParag none(nullptr);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_GT(diag.Errors(), 0);
}

}  // namespace
