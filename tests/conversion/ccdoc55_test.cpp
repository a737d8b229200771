// Type 55 in whole files: the marked plain text, and the Zarnegar document
// of its record form with its header, records and trailer; the record
// form's converter; and the document read back by type 90.
#include "lib/conversion/ccdoc55.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "lib/conversion/ccconvrt.h"
#include "lib/converters/ccconvfm.h"
#include "lib/converters/ccrec55.h"
#include "tests/support/convdriver.h"
#include "tests/support/diagcapture.h"
#include "tests/support/tempfolder.h"

namespace {

// Nine bytes that close a document. Records below uses their number to tell where the last record
// ends.
const std::string kTrailer = Bytes({0xdf, 0xff, 0x05, 0, 0, 0, 0, 0, 0});

struct CountingSink : CCProgressSink {
  int OffsetPos(int steps) override {
    calls += steps;
    return calls - steps;
  }
  int calls = 0;
};

// Runs one step of the record converter at a position in text, which must be less than the text's
// length. The neighbours come from the text where it has them; the prev1 and prev2 arguments count
// only for positions before its start.
ConvStep RecordStep(const std::string& text, size_t at = 0, BYTE prev1 = 0, BYTE prev2 = 0) {
  // The converter keeps state between calls, so without the reset one case could change the result
  // of the next.
  ResetConvRun();
  const BYTE* p = (const BYTE*)text.c_str() + at;
  if (at >= 1) prev1 = p[-1];
  if (at >= 2) prev2 = p[-2];
  const BYTE next1 = p[1];
  // The second byte ahead is read only if the first is not the terminating NUL, which keeps the
  // read inside the string.
  const BYTE next2 = next1 ? p[2] : 0;
  char out[REC55_OUT_SIZE];
  const int used = ConvertDocRun55(prev2, prev1, p, next1, next2, out);
  return {out, used};
}

// The pair 0x1c 0x17 switches to Latin and 0x1c 0x12 switches back. In the first row "abc" is
// taken as one step and written backwards between them; the space after it is left for the next
// step.
TEST(RecordForm55, TheConvertersExamples) {
  const struct {
    std::string text;
    size_t at;
    BYTE prev1;
    std::string out;
    int used;
    const char* why;
  } cases[] = {
      {"abc " + Bytes({0x8d}), 0, 0, Bytes({0x1c, 0x17, 'c', 'b', 'a', 0x1c, 0x12}), 3, "a Latin word, reversed"},
      {"abc\r", 0, 0, Bytes({0x1c, 0x17, 'c', 'b', 'a'}), 3, "before CR: no switch back"},
      {Bytes({0x8e, 0xf1, 0x86}), 1, 0, Bytes({0xc0, 0xd1}), 2, "lam-alef after a joining letter"},
      {Bytes({' ', 0xf1, 0x86}), 1, 0, Bytes({0xbf, 0xd1}), 2, "after a space"},
      {Bytes({0xf1, 0x86}), 0, 0, Bytes({0xc0, 0xd1}), 2, "at the start of the file"},
      {Bytes({' ', 0xf1, 0x01, 0x88}), 1, 0, Bytes({0xbf, 0xd2, 0xe4, 0xe1}), 3, "lam, fatha, alef"},
      {Bytes({0xf1, 0xf1, 0x12, 0xf6}), 1, 0, Bytes({0x26}), 3, "the word Allah"},
      {Bytes({0x8e, 0xab, 0x8e}), 1, 0, Bytes({0x86}), 1, "tah between joining letters"},
      {Bytes({0x8e, 0xab}), 1, 0, Bytes({0x86}), 1, "at the end after a joining letter"},
      {Bytes({' ', 0xab, ' '}), 1, 0, Bytes({0x84}), 1, "between spaces: its map entry"},
      {".", 0, ' ', "/", 1, "full stop and solidus trade places"},
      {"/", 0, ' ', ".", 1, ""},
      {Bytes({0xb1}), 0, 0, "\r\n", 1, "the paragraph end"},
      {Bytes({0x12}), 0, 0, Bytes({0xd8, 0xd7}), 1, "superscript alef"},
      {Bytes({0x87}), 0, ' ', Bytes({0x41, 0xe1}), 1, "alef with hamza below: alef and the mark"},
      {Bytes({0x8e, 0x8d}), 1, 0, Bytes({0x4b}), 1, "joined beh"},
  };
  for (const auto& c : cases) {
    // A row that gives a previous byte gets a space before that as well; a row without one gets
    // zeros, which stand for the start of the file.
    const ConvStep s = RecordStep(c.text, c.at, c.prev1, c.prev1 ? ' ' : 0);
    EXPECT_EQ(s.out, c.out) << c.why;
    EXPECT_EQ(s.used, c.used) << c.why;
  }
}

class File55Test : public ::testing::Test {
 protected:
  // The document argument chooses the form: 0 writes plain text with language marks, 1 the record
  // document.
  std::string Convert(const std::string& text, int document, CCProgressSink* progress = nullptr) {
    EXPECT_TRUE(folder.Store("in", text));
    EXPECT_EQ(1, g_Convert.ConvertFile(folder.Join("in").c_str(), folder.Join("out").c_str(), 55, 0, 0,
                                       0, 0, document, 0, progress));
    return folder.Load("out");
  }
  // The records of a document, each without its head.
  std::vector<std::string> Records(const std::string& doc) {
    std::vector<std::string> records;
    // Checks the frame with EXPECT because the ASSERT macros need a function that returns void.
    // The document must be at least as long as header and trailer together, or the substr calls
    // would throw.
    EXPECT_EQ(doc.substr(0, DOC55_HEADER_SIZE), Doc55Header());
    EXPECT_EQ(doc.substr(doc.size() - kTrailer.size()), kTrailer);
    size_t at = DOC55_HEADER_SIZE;
    // Each record has a four-byte head, 1, 0, length, 0, followed by its bytes. The loop ends when
    // only the trailer is left.
    while (at + kTrailer.size() < doc.size()) {
      EXPECT_EQ(doc.substr(at, 2), Bytes({1, 0}));
      EXPECT_EQ(doc[at + 3], 0);
      // The length is one byte, so a record holds at most 255; without the cast, values above 127
      // could turn negative.
      const size_t n = (BYTE)doc[at + 2];
      records.push_back(doc.substr(at + 4, n));
      at += 4 + n;
    }
    // A wrong length anywhere leaves the walk short of the trailer or beyond it, and this catches
    // it.
    EXPECT_EQ(at + kTrailer.size(), doc.size());
    return records;
  }
  TempFolder folder;
};

TEST_F(File55Test, AnEmptyFile) {
  // Even an empty text gets the opening mark in plain form, while its document is header and
  // trailer with no record between.
  EXPECT_EQ(Convert("", 0), "/Far/");
  const std::string doc = Convert("", 1);
  EXPECT_EQ(doc.size(), DOC55_HEADER_SIZE + kTrailer.size());
  EXPECT_EQ(doc.substr(0, 12), "ZARNEGAR7500");
  EXPECT_EQ(doc.substr(DOC55_HEADER_SIZE), kTrailer);
}

TEST_F(File55Test, RecordsOfLines) {
  const std::string line1 = Bytes({0x8e, 0x83, 0xb1});
  const std::vector<std::string> records = Records(Convert(line1 + "ab " + Bytes({0x8d}), 1));
  ASSERT_EQ(records.size(), 2u);
  // The record opens with the switch 0x1c 0x12, then has one glyph for each of the two letters,
  // and ends with three bytes for the paragraph end.
  EXPECT_EQ(records[0], Bytes({0x1c, 0x12, 0x4d, 0x42, 0x1c, 0x7d, 0x1a})) << "a line and its end";
  EXPECT_EQ(records[1], Bytes({0x1c, 0x17, 'b', 'a', 0x1c, 0x12, ' ', 0x4a}))
      << "a line that begins with Latin text has no switch of its own; the last line has no end";
}

TEST_F(File55Test, AllahTakesBackTheGlyphOfTheLam) {
  const std::vector<std::string> records = Records(Convert(Bytes({0x8e, 0xf1, 0xf1, 0x12, 0xf6}), 1));
  ASSERT_EQ(records.size(), 1u);
  // The step for the word returns only 0x26, yet the first lam has by then been written as a glyph
  // of its own. That glyph has to be removed from the line, leaving just the one for 0x8e before
  // the word.
  EXPECT_EQ(records[0], Bytes({0x1c, 0x12, 0x4d, 0x26}));
}

TEST_F(File55Test, LongLinesAreCutIntoRecordsThatHoldThem) {
  // At a space once 150 bytes are in the line; without one, before the
  // record's length byte would overflow.
  const std::string spaced = std::string(60, 'x') + std::string(100, (char)0x8d) + " " + std::string(10, (char)0x8d);
  std::vector<std::string> records = Records(Convert(spaced, 1));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ((BYTE)records[0].back(), ' ');
  const std::string solid(700, (char)0x8d);
  records = Records(Convert(solid, 1));
  // With two bytes for the switch a record has room for 253 letters at most, so 700 letters need
  // at least three.
  ASSERT_GE(records.size(), 3u);
  size_t total = 0;
  for (const std::string& r : records) {
    EXPECT_LE(r.size(), 255u);
    // Leaves out the two switch bytes that open the record. Since a letter here gives one byte,
    // the sum shows that no letter was lost or written twice at a cut.
    total += r.size() - 2;
  }
  EXPECT_EQ(total, solid.size());
}

TEST_F(File55Test, ChunksOfAFile) {
  CountingSink progress;
  std::string text(2500, (char)0x8d);
  // The word covers bytes 995 to 1000, so with chunks of 1000 its last letter falls in the second
  // one. It must still come out as a single Latin run.
  text.replace(995, 6, "abcdef");  // a Latin word across the first border
  const std::string plain = Convert(text, 0, &progress);
  // 2500 bytes make two full chunks and one of 500, with one progress step for each.
  EXPECT_EQ(progress.calls, 3);
  // The file frame adds only the opening mark; the rest equals the string conversion. Latin words
  // keep their reading order in this form, unlike in the records.
  EXPECT_EQ(plain, "/Far/" + ConvertThrough(text, 55));
  EXPECT_NE(plain.find("/Lat/abcdef/Far/"), std::string::npos);
}

TEST_F(File55Test, AReadFailureIsReportedNotTheEndOfTheProgram) {
  FILE* in = std::fopen(folder.Join("unreadable").c_str(), "wb");
  FILE* out = std::fopen(folder.Join("out").c_str(), "wb");
  ASSERT_TRUE(in && out);
  std::fputs("abc", in);
  std::fseek(in, 0, SEEK_SET);  // three bytes to read, from a stream that only writes
  DiagCapture diag;
  const int document = 1;
  EXPECT_FALSE(ConvertDocFile55(in, out, &document, nullptr));
  EXPECT_TRUE(diag.Contains("reading error"));
  std::fclose(in);
  std::fclose(out);
}

// The document that type 55 writes is read back by type 90.
TEST_F(File55Test, WhatTheDocumentHoldsType90ReadsBack) {
  const struct {
    // An empty back means that the text itself is expected to return unchanged.
    std::string text, back;
    const char* why;
  } cases[] = {
      {Bytes({0xa4, 0xf1, 0x83, 0xf2, ' ', 0x9e, 0xf5, 0xfe, 0x83}), "", "salam donya"},
      {Bytes({0xec, 0x92, 0x83, 0x8d, ' ', 0xaf, 0xe2, 0xae}), "", "ketab, ain"},
      {Bytes({0x8e, 0x83, ' '}) + "abc def " + Bytes({0x8d}), "", "a Latin stretch in its order"},
      {Bytes({0x8e, 0xf1, 0x86}), "", "joined lam-alef with hamza"},
      {Bytes({0x8e, 0x01, 0x8d}), "", "a fatha"},
  };
  for (const auto& c : cases) {
    // The round trip runs through two files: type 55 writes the document, which is stored again as
    // the input of type 90. The Latin row shows that the reversal made for the records is undone
    // on reading.
    const std::string doc = Convert(c.text, 1);
    ASSERT_TRUE(folder.Store("doc", doc));
    ASSERT_EQ(1, g_Convert.ConvertFile(folder.Join("doc").c_str(), folder.Join("back").c_str(), 90, 0,
                                       0, 0, 0, 0, 0, nullptr));
    // The head of each record reads as a space.
    EXPECT_EQ(folder.Load("back"), " " + (c.back.empty() ? c.text : c.back)) << c.why;
  }
}

}  // namespace
