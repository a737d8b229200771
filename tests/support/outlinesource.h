// A record source for the tree tests, built from an outline or record by
// record in depth-first order, numbered from 1 as the views expect.
//
// Outline lines are UTF-8, indented by one tab a level. A line "a|b" gives
// the text a in languages 0 and 1 and b in language 2; a line without "|"
// gives the same text in all three. A text holding Persian letters is
// stored as the tree draws it: through code page 1256, conversion types 1
// and 52 into the screen glyph code, reversed end to end.
//
// Every GetText copies into the source's own writable buffer, and the
// source counts its calls, so that tests can see what a view asks: apart,
// the questions about a record it does not hold (outside 1..count), which
// a view must never ask.
#pragma once

#include <string>
#include <vector>

#include "lib/trees/cctreesrc.h"

class COutlineSource : public CCTreeSource {
 public:
  COutlineSource() {}
  explicit COutlineSource(const std::string& outline) { AddOutline(outline); }

  // Adds the next record in depth-first order at a depth of at most one
  // more than the record before; returns its number.
  int AddRecord(int depth, const std::string& text, const std::string& english);
  void AddOutline(const std::string& outline);
  // Keeps the first count records, as a source whose last records were
  // deleted: links to the records dropped become 0.
  void Truncate(int count);

  // The shape as stored, for the tests' own walks.
  int ParentOf(int record) const { return m_records[record].parent; }
  int DepthOf(int record) const { return m_records[record].depth; }
  const std::string& TextOf(int record, int language) const {
    return language == 2 ? m_records[record].english : m_records[record].text;
  }
  void SetText(int record, const std::string& text) { m_records[record].text = m_records[record].english = text; }
  void SetCurrent(int record) { m_current = record; }

  long long LinkCalls() const { return m_linkCalls; }
  long long TextCalls() const { return m_textCalls; }
  int ResetCalls() const { return m_resetCalls; }
  // Link, text, hint and icon questions that named a record outside
  // 1..count, counted as they were asked.
  long long StrayCalls() const { return m_strayCalls; }

  // Persian UTF-8 as the tree stores it: screen glyph code, reversed.
  static std::string ToTreeText(const std::string& utf8);
  // The Persian UTF-8 text in the Windows Arabic code page, as a Persian
  // keyboard layout sends it to a window (the Persian yeh as the Arabic).
  static std::string CodePageBytesOf(const std::string& utf8);
  // The keys of the Persian keyboard that type the Persian UTF-8 text in
  // the library's code, letter by letter; empty when a letter has no key.
  static std::string KeysOf(const std::string& utf8);

  int UserOp1(int value) override { return value; }
  int UserOp2() override { return 0; }
  int GetCount() override { return (int)m_records.size() - 1; }
  int GetNext(int record) override;
  int GetPrev(int record) override;
  int GetFirstChild(int record) override;
  char* GetHint(int record, short value, int language, int flag) override;
  int GetIconFrame(short, int record, int state) override;
  int GetData(int record) override { return record * 10; }
  int GetCurrent() override { return m_current; }
  char* GetText(int record, short value, int language, int flag) override;
  void Reset() override { ++m_resetCalls; }
  int UserOp14() override { return 14; }
  int UserOp15() override { return 15; }
  int UserOp16(int first, int second) override { return first + second; }
  int UserOp17() override { return 17; }
  void Search(int, int, bool) override {}
  void GoTo(int first, int) override { m_current = first; }

 private:
  struct Record {
    int parent = 0, firstChild = 0, next = 0, prev = 0, depth = 0;
    std::string text, english;
  };
  bool Valid(int record) const { return record >= 1 && record < (int)m_records.size(); }
  // Valid, counting a question about a record that is not.
  bool Asked(int record) {
    if (Valid(record)) return true;
    ++m_strayCalls;
    return false;
  }

  std::vector<Record> m_records = std::vector<Record>(1);
  // The last record added at each depth, to link the next one.
  std::vector<int> m_lastAtDepth;
  std::vector<char> m_buffer;
  int m_current = 1;
  long long m_linkCalls = 0, m_textCalls = 0, m_strayCalls = 0;
  int m_resetCalls = 0;
};
