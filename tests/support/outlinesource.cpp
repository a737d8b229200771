/*
 * Holds an outline as a vector of linked records and answers a view's questions from it.
 * AddOutline splits the lines and hands each to AddRecord, which links it to the records before;
 * Truncate drops the end and rebuilds the state from which AddRecord goes on. Index 0 holds a
 * blank record, so a link of 0 can mean none. Persian text is first brought to code page 1256, and
 * from there to screen glyphs or to keys.
 */
#include "tests/support/outlinesource.h"

#include <algorithm>
#include <cstring>

#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/cctwoshp.h"

namespace {

// The upper half of code page 1256, as Unicode.
const unsigned short kCodePage1256[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039,
    0x0152, 0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633,
    0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2};

// UTF-8 to code page 1256; the Persian yeh, which the code page lacks, is
// written as the Arabic one, as a paste would give it.
std::string ToCodePage1256(const std::string& utf8, bool* hasPersian) {
  std::string out;
  *hasPersian = false;
  for (size_t i = 0; i < utf8.size();) {
    unsigned c = (unsigned char)utf8[i];
    unsigned code = c;
    int length = 1;
    // A lead byte whose sequence would run past the end of the string is not decoded here, which
    // keeps the reads inside it.
    if (c >= 0xE0 && i + 2 < utf8.size()) {
      code = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      length = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      // The bytes D9 BE give 0x19 << 6 | 0x3E = 0x067E, which is entry 1 of the table and so is
      // written as 0x81.
      code = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
      length = 2;
    }
    i += length;
    if (code == 0x06CC) code = 0x064A;
    if (code >= 0x0600 && code <= 0x06FF) *hasPersian = true;
    if (code < 0x80) {
      out += (char)code;
      continue;
    }
    const unsigned short* end = kCodePage1256 + 128;
    const unsigned short* found = std::find(kCodePage1256, end, (unsigned short)code);
    // A character that the code page lacks becomes a question mark, so each decoded character
    // yields exactly one byte.
    out += found != end ? (char)(0x80 + (found - kCodePage1256)) : '?';
  }
  return out;
}

}  // namespace

std::string COutlineSource::CodePageBytesOf(const std::string& utf8) {
  bool hasPersian = false;
  return ToCodePage1256(utf8, &hasPersian);
}

std::string COutlineSource::ToTreeText(const std::string& utf8) {
  bool hasPersian = false;
  const std::string windows1256 = ToCodePage1256(utf8, &hasPersian);
  // Text without a letter in 0x0600 to 0x06FF keeps its UTF-8 bytes and their order.
  if (!hasPersian) return utf8;
  std::vector<char> library(windows1256.size() * 4 + 16), screen(windows1256.size() * 4 + 16);
  // The second conversion reads what the first one wrote; if either reports a negative result the
  // text is empty.
  if (g_Convert.Convert(windows1256.c_str(), library.data(), (int)library.size(), 1, 0, 0, 0) < 0 ||
      g_Convert.Convert(library.data(), screen.data(), (int)screen.size(), 52, 0, 0, 0) < 0)
    return std::string();
  std::string text(screen.data());
  std::reverse(text.begin(), text.end());
  return text;
}

namespace {
// Finds the key by searching the key table backwards: entry 0 is the space, entry 94 the tilde. A
// form missing there is swapped for its partner from the other tables and looked up again; 0 means
// that no key was found.
char KeyOfCode(BYTE code) {
  for (int i = 0; i < 95; ++i)
    if (g_abTwoShapeKeys[i] == code) return char(32 + i);
  // A form that does not join the next letter is typed with its letter's
  // joining key.
  for (int i = 0; i < 26; ++i)
    if (g_abTwoShapeB[i] == code) return KeyOfCode(g_abTwoShapeA[i]);
  // Nor is one that joins the letter before.
  for (int i = 0; i < 11; ++i)
    if (g_abTwoShapeC[i] == code) return KeyOfCode(g_abTwoShapeD[i]);
  return 0;
}
}  // namespace

std::string COutlineSource::KeysOf(const std::string& utf8) {
  bool hasPersian = false;
  const std::string windows1256 = ToCodePage1256(utf8, &hasPersian);
  std::vector<char> library(windows1256.size() * 4 + 16);
  if (g_Convert.Convert(windows1256.c_str(), library.data(), (int)library.size(), 1, 0, 0, 0) < 0)
    return std::string();
  std::string keys;
  for (const char* p = library.data(); *p != '\0'; ++p) {
    const BYTE code = BYTE(*p);
    // The lam-alef ligature is typed as lam, then alef.
    const std::string typed = code == 240 ? std::string(1, KeyOfCode(241)) + KeyOfCode(130)
                                          : std::string(1, KeyOfCode(code));
    // One letter without a key empties the whole result, so a caller never types a part of the
    // text.
    if (typed.find('\0') != std::string::npos) return std::string();
    keys += typed;
  }
  return keys;
}

int COutlineSource::AddRecord(int depth, const std::string& text, const std::string& english) {
  const int record = (int)m_records.size();
  // The list has one entry for each level down to the last record's, so its size is the deepest
  // level allowed: after a record at depth 1, a depth of 5 becomes 2.
  depth = std::max(0, std::min(depth, (int)m_lastAtDepth.size()));
  Record added;
  added.depth = depth;
  added.text = text;
  added.english = english;
  if (depth > 0) added.parent = m_lastAtDepth[depth - 1];
  // The last record at this depth is the previous sibling only when it
  // belongs to the same parent.
  if (depth < (int)m_lastAtDepth.size()) {
    const int before = m_lastAtDepth[depth];
    if (before != 0 && m_records[before].parent == added.parent) {
      added.prev = before;
      m_records[before].next = record;
    }
  }
  // A first child points back to its parent instead of a sibling. Depths 0, 1, 1, 0 give records 1
  // to 4 the prev links 0, 1, 2, 1, and record 1 gets firstChild 2 and next 4.
  if (added.prev == 0 && added.parent != 0) {
    added.prev = added.parent;
    m_records[added.parent].firstChild = record;
  }
  m_records.push_back(added);
  // Forgets the deeper levels, so that a later record cannot take its parent from a branch that
  // has ended.
  m_lastAtDepth.resize(depth + 1);
  m_lastAtDepth[depth] = record;
  return record;
}

void COutlineSource::Truncate(int count) {
  count = std::max(0, std::min(count, GetCount()));
  // One more than count, for the blank record at index 0.
  m_records.resize(size_t(count) + 1);
  for (Record& record : m_records) {
    // Only forward links need clearing: parent and prev always name a lower number, which is kept
    // if the record is.
    if (record.next > count) record.next = 0;
    if (record.firstChild > count) record.firstChild = 0;
  }
  // The next record added links on as it would after the records kept.
  m_lastAtDepth.clear();
  for (int record = 1; record <= count; ++record) {
    m_lastAtDepth.resize(size_t(m_records[record].depth) + 1);
    m_lastAtDepth[size_t(m_records[record].depth)] = record;
  }
}

void COutlineSource::AddOutline(const std::string& outline) {
  size_t start = 0;
  while (start < outline.size()) {
    size_t end = outline.find('\n', start);
    if (end == std::string::npos) end = outline.size();
    std::string line = outline.substr(start, end - start);
    start = end + 1;
    size_t depth = 0;
    while (depth < line.size() && line[depth] == '\t') ++depth;
    // Lines that are empty or hold only tabs add no record and use up no number.
    line.erase(0, depth);
    if (line.empty()) continue;
    const size_t bar = line.find('|');
    const std::string text = bar == std::string::npos ? line : line.substr(0, bar);
    // Only the first bar splits, so "a|b|c" gives "a" and "b|c". This side is stored as written,
    // without ToTreeText.
    const std::string english = bar == std::string::npos ? line : line.substr(bar + 1);
    AddRecord((int)depth, ToTreeText(text), english);
  }
}

int COutlineSource::GetNext(int record) {
  // Counted before the check, so a stray question raises both this count and the stray one.
  ++m_linkCalls;
  return Asked(record) ? m_records[record].next : 0;
}

int COutlineSource::GetPrev(int record) {
  ++m_linkCalls;
  return Asked(record) ? m_records[record].prev : 0;
}

int COutlineSource::GetFirstChild(int record) {
  ++m_linkCalls;
  return Asked(record) ? m_records[record].firstChild : 0;
}

char* COutlineSource::GetText(int record, short, int language, int) {
  ++m_textCalls;
  const std::string& text = Asked(record) ? TextOf(record, language) : std::string();
  // The buffer is refilled by each call, so a returned pointer holds its text only until the next
  // GetText or GetHint. A stray record gives an empty string.
  m_buffer.assign(text.begin(), text.end());
  m_buffer.push_back('\0');
  return m_buffer.data();
}

// Echoes the state as the frame, so a test can tell from the icon which state the view passed.
int COutlineSource::GetIconFrame(short, int record, int state) { return Asked(record) ? state : 0; }

char* COutlineSource::GetHint(int record, short value, int language, int flag) {
  // Counts as a text call too, and shares the buffer.
  return GetText(record, value, language, flag);
}
