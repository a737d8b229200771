// The view's data manager: mark lists, highlights, kept lines and the
// positions computed from them, the range copy, and the marks file.
#include "lib/textview/ccvdtmng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/textview/cclnslot.h"
#include "lib/textview/ccstrpar.h"
#include "tests/support/diagcapture.h"
#include "tests/support/fullfs.h"
#include "tests/support/tempfolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

CCViewCaret CaretAt(int parag, int abs) {
  CCViewCaret caret;
  caret.nParagNo = parag;
  caret.nAbsChNo = abs;
  caret.nLineNo = 0;
  caret.nChNo = abs;
  return caret;
}

TEST(DataManagerMarks, OnePositionHoldsOneMarkPerList) {
  CCVDataManager data;
  EXPECT_TRUE(data.AddMarkA(CaretAt(1, 4), 10));
  EXPECT_TRUE(data.AddMarkA(CaretAt(0, 9), 11));
  EXPECT_FALSE(data.AddMarkA(CCVPos(1, 4), 12));
  EXPECT_TRUE(data.AddMarkB(CCVPos(1, 4), 12));
  ASSERT_EQ(data.GetMarksA().GetSize(), 2);
  EXPECT_EQ(data.GetMarksA()[0].nId, 11);  // kept in position order
  EXPECT_EQ(data.GetMarksA()[1].nId, 10);
  EXPECT_EQ(data.FindMarkA(CCVPos(1, 4)), 1);
  EXPECT_EQ(data.FindMarkC(CCVPos(1, 4)), -1);
  EXPECT_EQ(data.RemoveMarkAtA(CaretAt(1, 4)), 10);
  EXPECT_EQ(data.RemoveMarkAtA(CaretAt(1, 4)), 0);
  EXPECT_TRUE(data.RemoveMarkB(12));
  EXPECT_FALSE(data.RemoveMarkB(12));
}

TEST(DataManagerMarks, NextAndPreviousMark) {
  CCVDataManager data;
  data.AddMarkA(CCVPos(0, 5), 1);
  data.AddMarkA(CCVPos(2, 0), 2);
  data.AddMarkA(CCVPos(2, 7), 3);
  int id = 0;
  CCViewCaret caret = CaretAt(2, 7);
  EXPECT_FALSE(data.NextMarkA(id, caret, true));  // on the last one
  caret = CaretAt(2, 0);
  ASSERT_TRUE(data.NextMarkA(id, caret, true));  // on another: the next one
  EXPECT_EQ(id, 3);
  EXPECT_EQ(caret.nAbsChNo, 7);
  EXPECT_EQ(caret.nParagAddr, -1);
  caret = CaretAt(1, 3);  // between the first and the second
  ASSERT_TRUE(data.NextMarkA(id, caret, false));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(caret.nParagNo, 0);
  caret = CaretAt(0, 5);
  EXPECT_FALSE(data.NextMarkA(id, caret, false));
  caret = CaretAt(9, 0);  // behind every mark
  ASSERT_TRUE(data.NextMarkA(id, caret, false));
  EXPECT_EQ(id, 3);

  data.AddMarkC(CCVPos(4, 4), 40);
  ASSERT_TRUE(data.GotoMarkC(40, caret));
  EXPECT_EQ(caret.nParagNo, 4);
  EXPECT_FALSE(data.GotoMarkB(40, caret));
}

TEST(DataManagerHighlights, OverlapAndOrder) {
  CCVDataManager data;
  const CCColor red(255, 0, 0), blue(0, 0, 255);
  data.AddHighlight(CCVPos(0, 5), CCVPos(0, 20), red, 1);
  data.AddHighlight(CCVPos(0, 0), CCVPos(0, 10), blue, 2);
  data.AddHighlight(CCVPos(), CCVPos(0, 3), blue, 3);  // invalid: not added
  ASSERT_EQ(data.GetHighlights().GetSize(), 2);
  EXPECT_EQ(data.GetHighlights()[0].nId, 2);

  COLORREF color = 1;
  ASSERT_TRUE(data.GetHighlightColorAt(CCVPos(0, 2), color));
  EXPECT_EQ(color, (COLORREF)blue);
  ASSERT_TRUE(data.GetHighlightColorAt(CCVPos(0, 7), color));
  EXPECT_EQ(color, RGB(255, 255, 255));
  color = 1;
  EXPECT_FALSE(data.GetHighlightColorAt(CCVPos(0, 20), color));
  EXPECT_EQ(color, 1u);

  COLORREF colors[1] = {0};
  EXPECT_EQ(data.GetHighlightColorsAt(CCVPos(0, 7), colors, 1), 2);  // bounded write
  EXPECT_EQ(colors[0], (COLORREF)blue);

  int id = 0;
  CCViewCaret caret = CaretAt(0, 0);
  ASSERT_TRUE(data.NextHighlight(id, red, caret, true));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(caret.nAbsChNo, 5);
  EXPECT_FALSE(data.NextHighlight(id, blue, caret, true));
  ASSERT_TRUE(data.NextHighlight(id, blue, caret, false));
  EXPECT_EQ(id, 2);

  data.ReplaceHighlightColor(blue, red);
  data.RemoveHighlightsByColor(red);
  EXPECT_EQ(data.GetHighlights().GetSize(), 0);
  data.AddHighlight(CCVPos(0, 0), CCVPos(0, 10), blue, 2);
  EXPECT_FALSE(data.RemoveHighlightsAt(CCVPos(0, 10)));
  EXPECT_TRUE(data.RemoveHighlightsAt(CCVPos(0, 9)));
}

TEST(DataManagerHotRects, FirstHitWins) {
  CCVDataManager data;
  data.AddRectSense(CCRectSense(CCRectSense::KIND_LINK, 0, 0, 10, 10, 5));
  data.AddRectSense(CCRectSense(CCRectSense::KIND_ICON, 0, 0, 20, 20, 6));
  int kind = -1, value = -1;
  ASSERT_TRUE(data.HitTest(5, 5, kind, value));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(value, 5);
  ASSERT_TRUE(data.HitTest(15, 15, kind, value));
  EXPECT_EQ(value, 6);
  EXPECT_FALSE(data.HitTest(25, 5, kind, value));
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(value, 6);
}

// Lines of paragraph 3 laid out from a text: slots hold the characters.
void KeepLines(CCVDataManager& data, const std::vector<std::string>& lines, int parag = 3) {
  for (int k = (int)lines.size() - 1; k >= 0; --k) {  // out of order on purpose
    CCLineInfo line(parag, k);
    line.nSlotCount = (int)lines[k].size();
    line.pSlots = new CCLineSlot[lines[k].size() + 1];
    for (size_t j = 0; j < lines[k].size(); ++j) line.pSlots[j].ch = (BYTE)lines[k][j];
    data.AddLine(line);
  }
}

TEST(DataManagerLines, PositionsFromKeptLines) {
  CCVDataManager data;
  KeepLines(data, {"ab cd ", "ef g"});
  KeepLines(data, {"x"}, 1);
  ASSERT_EQ(data.GetLineCount(), 3);
  EXPECT_EQ(data.GetLine(0).nParagNo, 1);
  EXPECT_EQ(data.FindLine(3, 1), 2);
  EXPECT_EQ(data.FindParagLine(3, false), 2);
  EXPECT_EQ(data.GetParagLineCount(3), 2);

  CCVPos pos(3, 8);
  data.AbsToLineChar(pos);
  EXPECT_EQ(pos.nLineNo, 1);
  EXPECT_EQ(pos.nChNo, 2);
  pos = CCVPos(3, 6);  // the end of line 0 shows as the start of line 1
  data.AbsToLineChar(pos);
  EXPECT_EQ(pos.nLineNo, 1);
  EXPECT_EQ(pos.nChNo, 0);
  pos = CCVPos(3, 1, 3);
  data.LineCharToAbs(pos);
  EXPECT_EQ(pos.nAbsChNo, 9);

  EXPECT_EQ(data.GetWordIndex(CCVPos(3, 1, 3)), 3);
  EXPECT_EQ(data.GetWordIndex(CCVPos(3, 0, 0)), 0);
  CCVPos word;
  data.GetWordPos(word, 3, 2);
  EXPECT_EQ(word.nLineNo, 0);
  EXPECT_EQ(word.nChNo, 6);
  EXPECT_EQ(word.nAbsChNo, 6);
  data.GetWordPos(word, 3, 9);  // fewer blanks: the paragraph's end
  EXPECT_EQ(word.nLineNo, 1);
  EXPECT_EQ(word.nChNo, 4);

  // A paragraph without kept lines is left alone.
  CCVPos untouched(7, 3);
  data.AbsToLineChar(untouched);
  EXPECT_EQ(untouched.nLineNo, -1);
  EXPECT_EQ(data.GetWordIndex(untouched), -1);
  CCParagInfo info;
  info.nParagNo = 3;
  info.nLanguage = 2;
  data.AddParagInfo(info);
  EXPECT_EQ(data.GetParagLanguage(CCVPos(3, 0)), 2);
  EXPECT_EQ(data.GetParagLanguage(untouched), -1);

  data.ClearLines();  // the sanitizer tree checks that the slots are freed
  EXPECT_EQ(data.GetLineCount(), 0);
  EXPECT_EQ(data.FindParagInfo(CCVPos(3, 0)), -1);
}

TEST(DataManagerCopy, RangeText) {
  CCStrParag source;
  source.Add("a b\\n\x01");
  source.Add("x\\T\x03y\\Ez\\\\w");
  CCVDataManager data;
  char buffer[100];
  const CCVPos start(0, 0), end(1, 0);
  CCVPos wholeEnd(1, 0);
  wholeEnd.nParagAddr = 100;
  CCVPos startAt0(0, 0);
  startAt0.nParagAddr = 0;

  EXPECT_EQ(data.GetRangeText(0, buffer, sizeof buffer, &source, startAt0, wholeEnd, false, false), 5);
  EXPECT_STREQ(buffer, "a b\r\n");
  EXPECT_EQ(data.GetRangeText(5, buffer, sizeof buffer, &source, start, end, false, false), 0);

  data.GetRangeText(1, buffer, sizeof buffer, &source, startAt0, wholeEnd, false, false);
  EXPECT_STREQ(buffer, "xyz\\w\r\n");
  data.GetRangeText(1, buffer, sizeof buffer, &source, startAt0, wholeEnd, false, true);
  EXPECT_STREQ(buffer, "x\\T\x03y\\Ez\\\\w\r\n");

  // Up to the end address; the group's closing E just behind it still comes.
  CCVPos cut(1, 0);
  cut.nParagAddr = 5;  // in front of the E
  data.GetRangeText(1, buffer, sizeof buffer, &source, startAt0, cut, false, true);
  EXPECT_STREQ(buffer, "x\\T\x03y\\E\r\n");

  // A small buffer is never overrun and is always terminated.
  std::string longText(300, 'q');
  source.Add(longText.c_str());
  char small[30];
  std::memset(small, 0x7F, sizeof small);
  const int written = data.GetRangeText(2, small, sizeof small, &source, startAt0, CCVPos(2, 0), false, false);
  EXPECT_LT(written, (int)sizeof small);
  EXPECT_EQ((int)std::strlen(small), written);
  EXPECT_STREQ(small + written - 2, "\r\n");
}

std::string Le16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }
std::string Le32(long v) { return Le16((int)(v & 0xFFFF)) + Le16((int)((v >> 16) & 0xFFFF)); }

TEST(MarksFile, SavedBytes) {
  TempFolder folder;
  const std::string file = folder.Join("marks.dat");
  CCVDataManager data;
  data.AddMarkA(CCVPos(2, 7), 5);
  data.AddMarkA(CCVPos(0, 1), 4);
  data.AddMarkC(CCVPos(1, 1), 9);  // not selected by the mask below
  CCVPos start(3, 0), end(3, 12);
  start.nParagAddr = 0;
  end.nParagAddr = 15;
  data.AddHighlight(start, end, CCColor(0x11, 0x22, 0x33), 6);
  const int header[8] = {6, 1, 7, 1, 1, 1, 1, 1};
  ASSERT_TRUE(data.WriteMarks(header, 3, file.c_str(), 0x05, false));

  std::string expected;
  for (int v : header) expected += Le32(v);
  expected += Le16(3) + Le16(1) + Le32(4) + Le32(0) + Le32(1);  // bookmarks first, in position order
  expected += Le16(3) + Le16(1) + Le32(5) + Le32(2) + Le32(7);
  expected += Le16(3) + Le16(4) + Le32(6) + Le32(0x332211) + Le32(3) + Le32(0) + Le32(0) + Le32(3) + Le32(12) +
              Le32(15);
  EXPECT_EQ(folder.Load("marks.dat"), expected);

  // Read back with mask 0x01: the bookmarks only.
  CCVDataManager back;
  back.AddHighlight(CCVPos(9, 0), CCVPos(9, 1), CCColor(), 1);
  int readHeader[8] = {0};
  ASSERT_TRUE(back.ReadMarks(readHeader, 3, file.c_str(), 0x01, false));
  EXPECT_EQ(readHeader[0], 6);
  EXPECT_EQ(readHeader[2], 7);
  ASSERT_EQ(back.GetMarksA().GetSize(), 2);
  EXPECT_EQ(back.GetMarksA()[1].nId, 5);
  EXPECT_EQ(back.GetMarksA()[1].nAbsChNo, 7);
  EXPECT_EQ(back.GetMarksA()[1].nLineNo, -1);
  EXPECT_EQ(back.GetHighlights().GetSize(), 1);  // untouched: not selected
  EXPECT_EQ(back.GetHighlights()[0].osStart.nParagNo, 9);

  ASSERT_TRUE(back.ReadMarks(readHeader, 3, file.c_str(), 0x04, false));
  ASSERT_EQ(back.GetHighlights().GetSize(), 1);
  EXPECT_EQ((COLORREF)back.GetHighlights()[0].clrColor, 0x332211u);
  EXPECT_EQ(back.GetHighlights()[0].osEnd.nParagAddr, 15);
}

TEST(MarksFile, TwoDocumentsInOneFile) {
  TempFolder folder;
  const std::string file = folder.Join("marks.dat");
  const int header[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  CCVDataManager first;
  first.AddMarkA(CCVPos(1, 1), 11);
  first.AddMarkB(CCVPos(1, 2), 12);
  ASSERT_TRUE(first.WriteMarks(header, 7, file.c_str(), 0x17, false));
  CCVDataManager second;
  second.AddMarkA(CCVPos(2, 2), 21);
  ASSERT_TRUE(second.WriteMarks(header, 3, file.c_str(), 0x17, false));
  // Saving the second document again replaces its own records only.
  second.AddMarkA(CCVPos(2, 3), 22);
  ASSERT_TRUE(second.WriteMarks(header, 3, file.c_str(), 0x17, false));

  int h[8];
  CCVDataManager load7, load3;
  ASSERT_TRUE(load7.ReadMarks(h, 7, file.c_str(), 0x17, false));
  ASSERT_TRUE(load3.ReadMarks(h, 3, file.c_str(), 0x17, false));
  ASSERT_EQ(load7.GetMarksA().GetSize(), 1);
  EXPECT_EQ(load7.GetMarksA()[0].nId, 11);
  ASSERT_EQ(load7.GetMarksB().GetSize(), 1);
  ASSERT_EQ(load3.GetMarksA().GetSize(), 2);
  EXPECT_EQ(load3.GetMarksA()[1].nId, 22);
  EXPECT_EQ(load3.GetMarksB().GetSize(), 0);

  // Appending keeps the lists and adds the file's marks.
  CCVDataManager appended;
  appended.AddMarkA(CCVPos(0, 0), 99);
  ASSERT_TRUE(appended.ReadMarks(h, 3, file.c_str(), 0x01, true));
  EXPECT_EQ(appended.GetMarksA().GetSize(), 3);
}

TEST(MarksFile, MissingShortAndDamagedFiles) {
  TempFolder folder;
  CCVDataManager data;
  data.AddMarkA(CCVPos(0, 1), 1);
  int header[8] = {42, 0, 0, 0, 0, 0, 0, 0};
  {
    DiagCapture diag;
    EXPECT_TRUE(data.ReadMarks(header, 1, folder.Join("none.dat").c_str(), 0x17, false));
    EXPECT_EQ(diag.Failures(), 0);
    EXPECT_EQ(header[0], 42);
    EXPECT_EQ(data.GetMarksA().GetSize(), 1);
  }
  {
    DiagCapture diag;
    ASSERT_TRUE(folder.Store("short.dat", std::string(20, '\0')));
    EXPECT_FALSE(data.ReadMarks(header, 1, folder.Join("short.dat").c_str(), 0x17, false));
    EXPECT_GT(diag.Errors(), 0);
    EXPECT_EQ(header[0], 42);
    EXPECT_EQ(data.GetMarksA().GetSize(), 1);  // nothing lost
  }
  {
    // A whole record, then one cut short: only the whole one is added.
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes += Le32(i);
    bytes += Le16(1) + Le16(1) + Le32(7) + Le32(0) + Le32(3);
    bytes += Le16(1) + Le16(1) + Le32(8) + Le32(0);
    ASSERT_TRUE(folder.Store("cut.dat", bytes));
    DiagCapture diag;
    ASSERT_TRUE(data.ReadMarks(header, 1, folder.Join("cut.dat").c_str(), 0x01, false));
    ASSERT_EQ(data.GetMarksA().GetSize(), 1);
    EXPECT_EQ(data.GetMarksA()[0].nId, 7);
    EXPECT_EQ(header[7], 7);
    EXPECT_TRUE(diag.Contains("cut short"));

    // Saving over it drops the broken tail and keeps the file readable.
    data.AddMarkA(CCVPos(0, 9), 8);
    ASSERT_TRUE(data.WriteMarks(header, 2, folder.Join("cut.dat").c_str(), 0x01, false));
    EXPECT_EQ(folder.Load("cut.dat").size(), 32u + 16u + 2 * 16u);
  }
  {
    // An unknown type has no body; the records after it are still read.
    std::string bytes(32, '\0');
    bytes += Le16(1) + Le16(99);
    bytes += Le16(1) + Le16(2) + Le32(5) + Le32(4) + Le32(3);
    ASSERT_TRUE(folder.Store("odd.dat", bytes));
    ASSERT_TRUE(data.ReadMarks(header, 1, folder.Join("odd.dat").c_str(), 0x02, false));
    ASSERT_EQ(data.GetMarksC().GetSize(), 1);
    EXPECT_EQ(data.GetMarksC()[0].nParagNo, 4);
  }
}

// One file holds the marks of many documents: a save of one that fails half
// way must leave the others' marks, and its own earlier ones, as they were.
TEST(MarksFile, FailedSaveKeepsEveryDocumentsMarks) {
  TempFolder folder;
  const std::string file = folder.Join("marks.dat");
  const int header[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  CCVDataManager other;
  for (int i = 0; i < 40; ++i) other.AddMarkA(CCVPos(i, i), 100 + i);
  ASSERT_TRUE(other.WriteMarks(header, 7, file.c_str(), 0x01, false));
  CCVDataManager saved;
  saved.AddMarkC(CCVPos(5, 5), 55);
  ASSERT_TRUE(saved.WriteMarks(header, 3, file.c_str(), 0x02, false));
  const std::string before = folder.Load("marks.dat");

  // The new save of document 3 is far larger than the file was.
  CCVDataManager grown;
  for (int i = 0; i < 500; ++i) grown.AddMarkC(CCVPos(i, 1), 1000 + i);
#ifdef _WIN32
  // Held open by another program, the file cannot be replaced.
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  {
    DiagCapture diag;
    EXPECT_FALSE(grown.WriteMarks(header, 3, file.c_str(), 0x02, false));
    EXPECT_TRUE(diag.Contains("Can not write the marks file"));
  }
  CloseHandle(held);
#else
  // Past a file-size limit the disk refuses the rest, as a full one does.
  const int saveResult = RunWithFileSizeLimit(before.size() + 100, [&] {
    DiagCapture diag;
    const BOOL written = grown.WriteMarks(header, 3, file.c_str(), 0x02, false);
    return (written ? 1 : 0) | (diag.Contains("Can not write the marks file") ? 2 : 0);
  });
  EXPECT_EQ(2, saveResult) << "the save must fail, reported";
#endif
  EXPECT_TRUE(before == folder.Load("marks.dat"));
  EXPECT_EQ(std::vector<std::string>{"marks.dat"}, FileNamesIn(folder.Path()));

  int h[8];
  CCVDataManager load7, load3;
  ASSERT_TRUE(load7.ReadMarks(h, 7, file.c_str(), 0x17, false));
  ASSERT_TRUE(load3.ReadMarks(h, 3, file.c_str(), 0x17, false));
  ASSERT_EQ(40, load7.GetMarksA().GetSize());
  EXPECT_EQ(139, load7.GetMarksA()[39].nId);
  ASSERT_EQ(1, load3.GetMarksC().GetSize());
  EXPECT_EQ(55, load3.GetMarksC()[0].nId);
}

}  // namespace
