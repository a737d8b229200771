// The Zarnegar document's font table and control records: members of the
// converter object, which holds the document state they change.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/conversion/cccodest.h"
#include "lib/conversion/ccconvrt.h"
#include "platform/portable/diag.h"

namespace {

const int kLongVersionEntry = 32;
const int kLongVersionTable = 1024;
const int kShortVersionEntry = 22;
const int kShortVersionTable = 15;
const int kZeroRunToText = 153;
const int kGapWindow = 1500;
const int kTextAfterGap = 54;
const int kLongestRecord = 1001;

// Low byte first: the bytes 44, 1 give 300.
int U16(const BYTE* p) { return p[0] | (p[1] << 8); }

// Tests the ASCII ranges directly, so the current locale cannot widen what passes as a font name.
bool IsAsciiAlpha(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiAlnum(BYTE c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// Ignores case. The last test holds only when both names end together, so "SM" and "SMB" differ.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower((BYTE)*a) != std::tolower((BYTE)*b)) return false;
  return *a == *b;
}

std::string ReversedNumber(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  std::string s(text);
  std::reverse(s.begin(), s.end());
  return s;
}

}  // namespace

// Resets the font state, loads the table and returns the offset at which the text begins. The
// state is cleared before the null test, so a failed call leaves an empty table and the document
// flag set. The scan leaves the stream at an arbitrary place: seek to the result before reading
// text.
int CCConvert::ReadZarFontTable(FILE* file) {
  m_nZarFont = 0;
  m_anAnnounced.clear();
  m_aZarFonts.clear();
  m_bZarDocument = 1;
  if (!file) {
    REPORT_ERROR("Zarnegar document: no file to read the font table from");
    return 0;
  }
  char version[8] = {0};
  size_t got = std::fread(version, 1, 7, file);
  bool longVersion = false;
  // With seven bytes read, "7500" is found at offsets 0 to 3; a shorter read tries fewer places.
  for (size_t i = 0; i + 4 <= got; ++i)
    if (std::memcmp(version + i, "7500", 4) == 0) longVersion = true;
  const long entrySize = longVersion ? kLongVersionEntry : kShortVersionEntry;
  const long tableOffset = longVersion ? kLongVersionTable : kShortVersionTable;

  if (std::fseek(file, 0, SEEK_END) != 0) {
    REPORT_ERROR("Zarnegar document: cannot measure the file");
    return 0;
  }
  const long fileLength = std::ftell(file);
  if (fileLength < 0) return 0;
  long position = std::min(tableOffset, fileLength);
  std::fseek(file, position, SEEK_SET);

  BYTE entry[kLongVersionEntry];
  // No count is stored: the table ends at the first entry whose name fails the test, or when less
  // than a whole entry remains. Only accepted entries advance position, so the rejected one is
  // scanned again as part of the gap.
  while (fileLength - position >= entrySize &&
         std::fread(entry, 1, (size_t)entrySize, file) == (size_t)entrySize) {
    if (!IsAsciiAlpha(entry[0]) || !IsAsciiAlnum(entry[1]) || !IsAsciiAlnum(entry[2])) break;
    CCZarFontData font;
    std::memcpy(font.szName, entry, 3);
    font.szName[3] = '\0';
    font.nKind = entry[3];
    font.chStyle = (char)entry[4];
    // The short entries end before the size field; their size is taken as 0.
    font.nSize = entrySize > 24 ? U16(entry + 23) / 20 : 0;
    m_aZarFonts.push_back(font);
    position += entrySize;
  }

  // The text lies behind a run of zeros somewhere in the gap after the table.
  std::fseek(file, position, SEEK_SET);
  // Without a long enough zero run the search for the text starts from offset 1.
  long candidate = 1;
  long sinceCandidate = 0;
  int zeros = 0;
  for (long at = position; at < fileLength && sinceCandidate < kGapWindow; ++at) {
    int c = std::fgetc(file);
    if (c == EOF) break;
    ++sinceCandidate;
    zeros = c == 0 ? zeros + 1 : 0;
    // Equality lets a run count once, however long it is. A further run within the next 1500 bytes
    // replaces the candidate, so the last one found wins. With the 153rd zero at offset 2000 the
    // candidate is 2001.
    if (zeros == kZeroRunToText) {
      candidate = at + 1;
      sinceCandidate = 0;
    }
  }
  long textStart = fileLength;
  std::fseek(file, candidate, SEEK_SET);
  for (long at = candidate; at < fileLength; ++at) {
    int c = std::fgetc(file);
    if (c == EOF) break;
    if (c != 0) {
      // The rest of the zeros is skipped first: if the first other byte is at 2010, the text
      // starts at 2064, or at the end of a shorter file.
      textStart = std::min(at + kTextAfterGap, fileLength);
      break;
    }
  }
  return (int)textStart;
}

// Makes font, counted from 1, the current one and returns the tag to write, if any. The numbers 0,
// 125, 127 and those beyond the table change nothing. Without exportTags the current font, Latin
// mode and SMB flag still change.
std::string CCConvert::WriteFontChange(int font, int* latinMode, int exportTags) {
  std::string out;
  if (font == 0 || font == 125 || font == 127 || font > (int)m_aZarFonts.size()) return out;
  CCZarFontData& target = m_aZarFonts[(size_t)font - 1];
  if (exportTags) {
    // The current font is kept counted from 0. The guard above ensures a non-empty table, so
    // size() - 1 cannot wrap.
    const CCZarFontData& current = m_aZarFonts[(size_t)std::min<size_t>(m_nZarFont, m_aZarFonts.size() - 1)];
    const bool same = SameName(current.szName, target.szName) && current.nSize == target.nSize &&
                      current.chStyle == target.chStyle;
    if (!same) {
      // This changes the table entry itself; later comparisons are unaffected because SameName
      // ignores case.
      for (char* c = target.szName; *c; ++c) *c = (char)std::tolower((BYTE)*c);
      char tag[64];
      std::snprintf(tag, sizeof tag, "%s<F = %s%d St='%c'>", m_anAnnounced.empty() ? "" : "</F>",
                    target.szName, target.nSize, target.chStyle);
      out = tag;
      if (std::find(m_anAnnounced.begin(), m_anAnnounced.end(), font) == m_anAnnounced.end() &&
          m_anAnnounced.size() < (size_t)ZAR_ANNOUNCED)
        m_anAnnounced.push_back(font);
    }
  }
  m_nZarFont = font - 1;
  if (latinMode) *latinMode = target.nKind == 1 ? 0 : 1;
  m_bSmbFont = SameName(target.szName, "SMB") ? 1 : 0;
  return out;
}

// Handles the control record at p and returns the bytes it takes, with any replacement text in
// output; 0 leaves the byte at p to be converted as text. Four bytes are read before the record is
// known, and named records read p[4] bytes from p + 5, so the caller must supply enough data.
// Flags set here carry over to later records.
int CCConvert::ParseZarControl(BYTE* p, char* output, int* latinMode, int exportTags) {
  if (!p || !output) return 0;
  output[0] = '\0';
  std::string out;
  CCCodeState state;
  const int n = U16(p + 2);
  // The length field excludes the four bytes up to its own end: 16, 0 there means a record of 20
  // bytes.
  const int wholeRecord = n + 4;
  int taken = 0;

  if (state.Feed(p[0]) == 0) {
    if (p[0] != 25) return 0;
    // An automatic number: 25 alone counts with counter 0, "25 28 125 d" with counter d.
    int counter = 0;
    if (p[1] == 28 && p[2] == 125 && p[3] >= '0' && p[3] <= '9') counter = p[3] - '0';
    out = ReversedNumber("%d", m_anCounters[counter]);
    ++m_anCounters[counter];
    taken = counter ? 4 : 1;
  } else {
    const int code = state.Feed(p[1]);
    switch (code) {
      case 0:
        return 0;
      case 3:
        m_bAttribute = p[0] == 2 ? 1 : 0;
        out = " ";
        // Closes only a tag that was really written: one record sets the open flag, another writes
        // the tag, and both must have come before.
        if (exportTags && !m_bAnnotationText && m_bAlignOpen && m_bAlignTagWritten) {
          out += "</align>";
          m_bAlignOpen = 0;
          m_bAlignTagWritten = 0;
        }
        taken = 4;
        break;
      case 4:
        if (exportTags && p[0] == 252) out = p[4] == 0 ? "</Pome>\r\n" : "<Pome>\r\n";
        taken = p[3] == 217 ? 7 : wholeRecord;
        break;
      case 8: {
        const int value = U16(p + 5);
        if (p[4] == 249) {
          SetZarCounters(value);
        } else {
          // Eight values share a counter: 1 to 8 give 0, 17 gives 2. The bound check matters
          // because 255 would give 31.
          const int index = ((int)p[4] - 1) / 8;
          if (index >= 0 && index < ZAR_COUNTERS) m_anCounters[index] = value;
        }
        taken = 9;
        break;
      }
      case 14:
        taken = 15;
        break;
      case 32:
        if (p[2] == 29) {
          m_bAnnotationEnd = 1;
          taken = 33;
        } else {
          taken = wholeRecord;
        }
        break;
      case 41:
        // Annotation text is used only while an anchor waits in the queue; otherwise the record is
        // skipped silently.
        if (!m_anAnchors.empty()) {
          out.assign((const char*)p + 5, p[4]);
          m_bAnnotationText = 1;
          m_bTitle = 1;
        }
        taken = wholeRecord;
        break;
      case 62:
        if (exportTags && p[4] != 255) {
          char page[40];
          std::snprintf(page, sizeof page, "\r\n<Page = %d>\r\n", U16(p + 6));
          out = page;
        }
        taken = wholeRecord;
        break;
      case 99:
        p[0] = '0';  // the byte stands for the digit zero and is converted as text
        return 0;
      case 201: {
        // These records need their third byte to be told apart, so the same state is fed once
        // more.
        const int sub = state.Feed(p[2]);
        switch (sub) {
          case 1:
            if (exportTags && (p[2] == 16 || p[2] == 19 || p[2] == 26)) m_bAlignOpen = 1;
            taken = 2;
            break;
          case 10:
            m_bAnchor = 1;
            m_bAnchorCancel = 1;
            taken = 11;
            break;
          case 202:
            taken = 302;
            break;
          case 203:
            out = WriteFontChange(p[1], latinMode, exportTags);
            taken = 2;
            break;
          case 205:
            if (!exportTags || m_bAnnotationText) {
              out = "   ";
            } else {
              out = p[2] == 7 ? "<align = Center>" : "<align = left>";
              m_bAlignTagWritten = 1;
            }
            taken = 3;
            break;
          default:
            taken = wholeRecord;
            break;
        }
        break;
      }
      case 248:
        taken = 37;
        break;
      case 501:
        if (exportTags && p[2] == 3) {
          char page[40];
          std::snprintf(page, sizeof page, "\r\n<Page = %d>\r\n", U16(p + 5));
          out = page;
        }
        taken = wholeRecord;
        break;
      case 601:
        if (m_bAnchorCancel) {
          m_bAnchorCancel = 0;
          if (!m_anAnchors.empty()) m_anAnchors.erase(m_anAnchors.begin());
        }
        if (exportTags) {
          // The name is stored right to left: the whole tag is reversed.
          std::string tag = "> " + std::string((const char*)p + 5, p[4]) + " = egamI<";
          std::reverse(tag.begin(), tag.end());
          out = tag;
        }
        taken = wholeRecord;
        break;
      default:
        taken = wholeRecord;
        break;
    }
  }
  // A length field of 998 gives 1002, which is too long to be believed; only the four leading
  // bytes are then skipped.
  if (taken > kLongestRecord) taken = 4;
  const size_t length = std::min(out.size(), (size_t)ZAR_OUTPUT_SIZE - 1);
  std::memcpy(output, out.data(), length);
  output[length] = '\0';
  return taken;
}

// Keeps offsets in order of arrival, since the parser removes them from the front. A full queue is
// reported and left unchanged.
bool CCConvert::QueueAnchor(long offset) {
  if (m_anAnchors.size() >= (size_t)ZAR_ANCHORS) {
    REPORT_ERROR("Zarnegar document: more than %d annotations await their text; anchor dropped",
                 ZAR_ANCHORS);
    return false;
  }
  m_anAnchors.push_back(offset);
  return true;
}
