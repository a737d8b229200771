#include "lib/foundation/ccutils.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "platform/portable/diag.h"

// Strings and memory blocks ---------------------------------------------------

char* DupString(const char* text) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

char* DupStringN(const char* text, int count) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  if (count > 0 && static_cast<size_t>(count) < length) length = static_cast<size_t>(count);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* ReplaceFirstChar(const char* text, char character, const char* replacement) {
  if (!text) return nullptr;
  const char* found = character ? std::strchr(text, character) : nullptr;
  if (!found) return DupString(text);
  if (!replacement) replacement = "";
  size_t textLength = std::strlen(text);
  size_t replacementLength = std::strlen(replacement);
  size_t head = static_cast<size_t>(found - text);
  char* result = new char[textLength + replacementLength + 1];
  std::memcpy(result, text, head);
  std::memcpy(result + head, replacement, replacementLength);
  // The tail after the replaced character, with its terminator.
  std::memcpy(result + head + replacementLength, found + 1, textLength - head);
  return result;
}

int IndexOfChar(const char* text, char character, int start) {
  if (!text || start < 0) return -1;
  size_t length = std::strlen(text);
  if (static_cast<size_t>(start) > length) return -1;
  for (size_t i = static_cast<size_t>(start); i < length; ++i)
    if (text[i] == character) return static_cast<int>(i);
  return -1;
}

const BYTE* FindByte(const BYTE* block, BYTE value, int count) {
  if (!block || count <= 0) return block;
  const void* found = std::memchr(block, value, static_cast<size_t>(count));
  return found ? static_cast<const BYTE*>(found) : block + count;
}

BYTE* FindByte(BYTE* block, BYTE value, int count) {
  return const_cast<BYTE*>(FindByte(static_cast<const BYTE*>(block), value, count));
}

const char* FindStringInBlock(const char* block, const char* pattern, int blockSize, int patternSize) {
  if (!block || blockSize <= 0) return nullptr;
  if (patternSize <= 0 || !pattern) return block;
  for (int start = 0; start < blockSize; ++start) {
    int matched = 0;
    while (matched < patternSize && start + matched < blockSize &&
           block[start + matched] == pattern[matched])
      ++matched;
    if (matched == patternSize) return block + start;
    // A partial match cut off by the end of the block cannot succeed later.
    if (start + matched >= blockSize) return nullptr;
  }
  return nullptr;
}

const char* FindStringInBlock(const char* block, const char* text, int blockSize) {
  if (!text) return nullptr;
  if (!block || blockSize <= 0) return nullptr;
  return FindStringInBlock(block, text, blockSize, static_cast<int>(std::strlen(text)));
}

BOOL MatchWildcard(const char* text, const char* pattern, BOOL exact, const BYTE* table) {
  if (!text || !pattern) {
    REPORT_ERROR("Wildcard: null %s", text ? "pattern" : "text");
    return FALSE;
  }
  if (!exact && !table) {
    REPORT_ERROR("Wildcard: no translation table for an inexact match; comparing exactly");
    exact = TRUE;
  }
  auto matchesOne = [&](char t, char p) {
    if (p == WILDCARD_ONE_CHAR) return true;
    if (exact) return t == p;
    return static_cast<char>(table[static_cast<BYTE>(t)]) == p;
  };
  // Greedy matching that backtracks only to the last star: linear memory and
  // no recursion, whatever the pattern.
  size_t t = 0, p = 0;
  size_t starPattern = static_cast<size_t>(-1), starText = 0;
  while (text[t]) {
    if (pattern[p] == '*') {
      while (pattern[p] == '*') ++p;
      starPattern = p;
      starText = t;
    } else if (pattern[p] && matchesOne(text[t], pattern[p])) {
      ++t;
      ++p;
    } else if (starPattern != static_cast<size_t>(-1)) {
      p = starPattern;
      t = ++starText;
    } else {
      return FALSE;
    }
  }
  while (pattern[p] == '*') ++p;
  return pattern[p] == '\0' ? TRUE : FALSE;
}

// Conversion ------------------------------------------------------------------

std::optional<std::string> ConvertText(const std::string& text, int type, int altMode, int latinMode) {
  std::vector<char> out(text.size() * 4 + 1, '\0');
  if (g_Convert.Convert(text.c_str(), out.data(), int(out.size()), type, altMode, latinMode, 0) < 0) {
    REPORT_ERROR("Conversion Error : The text could not be converted\nConversion type : %d", type);
    return std::nullopt;
  }
  out.back() = 0;
  return std::string(out.data());
}

// Text with marked punctuation ------------------------------------------------

namespace {

const BYTE FIRST_MARKER = 0xD1;
const BYTE LAST_MARKER = 0xD7;

char* ConvertMarkedText(const char* text, char* output, int outputSize, CCConvType type,
                        int altMode, const char* replacements) {
  if (!output || outputSize <= 0) {
    REPORT_ERROR("Marked text: no output buffer");
    return nullptr;
  }
  output[0] = '\0';
  if (!text) {
    REPORT_ERROR("Marked text: null text");
    return nullptr;
  }
  int used = 0;
  std::string part;
  const char* p = text;
  for (;;) {
    BYTE c = static_cast<BYTE>(*p);
    bool marker = c >= FIRST_MARKER && c <= LAST_MARKER;
    if (c != 0 && !marker) {
      part += static_cast<char>(c);
      ++p;
      continue;
    }
    if (!part.empty()) {
      int written = g_Convert.Convert(part.c_str(), output + used, outputSize - used, type, altMode, 0, 0);
      if (written < 0) {
        REPORT_ERROR("Marked text: the conversion of type %d does not fit %d bytes", type, outputSize);
        output[0] = '\0';
        return nullptr;
      }
      used += written;
      part.clear();
    }
    if (c == 0) break;
    if (used + 1 >= outputSize) {
      REPORT_ERROR("Marked text: the result does not fit %d bytes", outputSize);
      output[0] = '\0';
      return nullptr;
    }
    output[used++] = replacements[c - FIRST_MARKER];
    output[used] = '\0';
    ++p;
  }
  return output;
}

void ReverseDigitRuns(char* text) {
  for (char* p = text; *p;) {
    if (*p < '0' || *p > '9') {
      ++p;
      continue;
    }
    char* end = p;
    while (*end >= '0' && *end <= '9') ++end;
    for (char *a = p, *b = end - 1; a < b; ++a, --b) {
      char swap = *a;
      *a = *b;
      *b = swap;
    }
    p = end;
  }
}

}  // namespace

char* ConvertMarkedText77(const char* text, char* output, int outputSize) {
  char* result = ConvertMarkedText(text, output, outputSize, 77, 1, "&|^ #!.");
  if (result) ReverseDigitRuns(result);
  return result;
}

char* ConvertMarkedText78(const char* text, char* output, int outputSize) {
  return ConvertMarkedText(text, output, outputSize, 78, 0, "&\xFE$ #!.");
}

// Rectangles ------------------------------------------------------------------

BOOL RectsOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2,
                  int bottom2) {
  return (left1 <= right2 && left2 <= right1 && top1 <= bottom2 && top2 <= bottom1) ? TRUE : FALSE;
}

CCRect CenterRect(const CRect& outer, const CRect& inner) {
  CCRect result(inner);
  result.Offset((outer.Width() - inner.Width()) / 2 + outer.left,
                (outer.Height() - inner.Height()) / 2 + outer.top);
  return result;
}

CCRect ClampRectToArea(CRect& rect, int areaWidth, int areaHeight) {
  if (rect.right >= areaWidth) rect.OffsetRect(areaWidth - 1 - rect.right, 0);
  if (rect.bottom >= areaHeight) rect.OffsetRect(0, areaHeight - 1 - rect.bottom);
  if (rect.left < 0) rect.OffsetRect(-rect.left, 0);
  if (rect.top < 0) rect.OffsetRect(0, -rect.top);
  return CCRect(rect);
}

// Command line ----------------------------------------------------------------

int ParseSwitchesIn(const char* commandLine, char** table, const char* letters, BOOL caseSensitive) {
  if (!commandLine || !table || !letters) {
    REPORT_ERROR("Switches: null %s", !commandLine ? "command line" : !table ? "table" : "letters");
    return 0;
  }
  // Entries this call filled, so that a repeated switch frees its own copy
  // but never an entry the caller put there.
  std::vector<bool> setHere(std::strlen(letters), false);
  int count = 0;
  const char* p = commandLine;
  for (;;) {
    p = std::strchr(p, '/');
    if (!p || p[1] == '\0') break;
    char letter = p[1];
    const char* found = std::strchr(letters, letter);
    if (!found && !caseSensitive) {
      if (letter >= 'A' && letter <= 'Z') found = std::strchr(letters, letter + 32);
      else if (letter >= 'a' && letter <= 'z') found = std::strchr(letters, letter - 32);
    }
    if (!found) break;
    size_t index = static_cast<size_t>(found - letters);

    const char* valueStart;
    const char* valueEnd;
    bool closed = false;
    if (p[2] == '(') {
      valueStart = p + 3;
      valueEnd = std::strchr(valueStart, ')');
      closed = valueEnd != nullptr;
    } else {
      valueStart = p + 2;
      valueEnd = std::strchr(valueStart, ' ');
    }
    if (!valueEnd) valueEnd = valueStart + std::strlen(valueStart);

    if (valueEnd > valueStart) {
      if (setHere[index]) delete[] table[index];
      table[index] = DupStringN(valueStart, static_cast<int>(valueEnd - valueStart));
      setHere[index] = true;
    }
    ++count;
    if (*valueEnd == '\0') break;
    p = closed ? valueEnd + 1 : valueEnd;
  }
  return count;
}

// Web and mail requests -------------------------------------------------------

namespace {

// Formats into a fixed buffer, refusing (with a report) an output that would
// be cut: a cut query or link would silently ask for something else.
BOOL FormatWhole(char* buffer, int size, const char* what, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;
BOOL FormatWhole(char* buffer, int size, const char* what, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int needed = std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
  va_end(args);
  if (needed < 0 || needed >= size) {
    REPORT_ERROR("%s: %d characters do not fit the %d-character limit", what, needed, size - 1);
    buffer[0] = '\0';
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL BuildRelationQuery(const char* service, const char* key, long number, char* query, int querySize) {
  if (!query || querySize <= 0) {
    REPORT_ERROR("Relation query: no buffer");
    return FALSE;
  }
  query[0] = '\0';
  if (!service || !key) {
    REPORT_ERROR("Relation query: null %s", service ? "key" : "service address");
    return FALSE;
  }
  return FormatWhole(query, querySize, "Relation query", "%s?GetRelation$%s$%ld", service, key, number);
}

BOOL BuildMailLink(const char* address, const char* subject, char* link, int linkSize) {
  if (!link || linkSize <= 0) {
    REPORT_ERROR("Mail link: no buffer");
    return FALSE;
  }
  link[0] = '\0';
  if (!address) {
    REPORT_ERROR("Mail link: null address");
    return FALSE;
  }
  if (subject) return FormatWhole(link, linkSize, "Mail link", "mailto:%s?subject=%s", address, subject);
  return FormatWhole(link, linkSize, "Mail link", "mailto:%s", address);
}

long ParseRelationReply(const char* reply, int length) {
  if (!reply || length <= 0) return 0;
  char digits[RELATION_REPLY_DIGITS + 1];
  int kept = length < RELATION_REPLY_DIGITS ? length : RELATION_REPLY_DIGITS;
  std::memcpy(digits, reply, static_cast<size_t>(kept));
  digits[kept] = '\0';
  return std::strtol(digits, nullptr, 10);
}

// Calendar --------------------------------------------------------------------

bool IsGregorianLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

BOOL ConvertCalendarDate(int& year, int& month, int& day) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) {
    REPORT_ERROR("Calendar: %d-%d-%d is not a Gregorian date", year, month, day);
    return FALSE;
  }
  int d = day;
  // From March on, a Gregorian leap day has moved every later date one day
  // closer to the Persian new year; the table below counts from a common year.
  if (month >= 3 && IsGregorianLeapYear(year)) ++d;
  // The Gregorian year after a leap year starts inside a Persian leap year,
  // whose last month has 30 days: dates up to the new year sit one day later.
  const bool afterLeap = year % 4 == 1;

  // The Persian year is read off the Gregorian one: the new year falls in
  // March, so January, February and March up to its threshold belong to the
  // year that began the previous spring. (A year counted from a day number
  // divided by 365 drifts by a day every four years and turns over in the
  // middle of August.)
  const int yearBefore = year - 622;
  const int yearAfter = year - 621;

  struct Row {
    int threshold;  // last Gregorian day that maps to the first Persian month
    int firstMonth, firstOffset;
    int secondMonth, secondOffset;
  };
  // Persian day = D + offset, offsets relative to the day after step 1.
  static const Row rows[12] = {
      {20, 10, 10, 11, -20},  // January
      {19, 11, 11, 12, -19},  // February
      {20, 12, 9, 1, -20},    // March
      {20, 1, 11, 2, -20},    // April
      {21, 2, 10, 3, -21},    // May
      {21, 3, 10, 4, -21},    // June
      {22, 4, 9, 5, -22},     // July
      {22, 5, 9, 6, -22},     // August
      {22, 6, 9, 7, -22},     // September
      {22, 7, 8, 8, -22},     // October
      {21, 8, 9, 9, -21},     // November
      {21, 9, 9, 10, -21},    // December
  };
  const Row& row = rows[month - 1];
  int persianYear, persianMonth, persianDay;
  if (d <= row.threshold) {
    persianMonth = row.firstMonth;
    persianDay = d + row.firstOffset;
    if (afterLeap && month <= 3) ++persianDay;
    // January 20 and February 19 after a leap year start the next month.
    if (afterLeap && month <= 2 && d == row.threshold) {
      persianMonth = row.secondMonth;
      persianDay = 1;
    }
  } else {
    persianMonth = row.secondMonth;
    persianDay = d + row.secondOffset;
    if (afterLeap && month <= 2) ++persianDay;
  }
  persianYear = (month <= 2 || (month == 3 && d <= row.threshold)) ? yearBefore : yearAfter;
  if (persianYear < 1) persianYear = 1;

  year = persianYear;
  month = persianMonth;
  day = persianDay;
  return TRUE;
}
