/*
 * Implements an 8-bit string on top of one std::string, which holds both text and length. Null
 * text pointers are turned into empty text on entry, ranges are clamped before they reach
 * std::string, and ordering goes through one byte comparison. Assignment and appending first check
 * whether the source lies in the string's own storage. Formatting builds its result aside and
 * stores it only on success. Direct writing is a two-step protocol: GetBuffer exposes the storage,
 * and ReleaseBuffer must follow to settle the length.
 */
#include "platform/portable/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/portable/diag.h"

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

// Plain char may be signed, in which case 0xE9 would be negative and sort before 'A'; as an
// unsigned byte it sorts after all ASCII.
unsigned char Byte(char ch) { return (unsigned char)ch; }

char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? (char)(ch - 'a' + 'A') : ch; }
char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? (char)(ch - 'A' + 'a') : ch; }

bool IsAsciiSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

bool InSet(const char* set, char ch) {
  // strchr would also find the terminating NUL of the set.
  return ch != '\0' && std::strchr(set, ch) != nullptr;
}

// Both texts are read up to their first NUL, so anything after an embedded NUL is ignored. A
// prefix sorts first because its NUL, 0, is below any other byte: "ab" against "abc" gives -1.
int CompareBytes(const char* a, const char* b, bool foldCase) {
  for (;; ++a, ++b) {
    unsigned char ca = Byte(foldCase ? AsciiLower(*a) : *a);
    unsigned char cb = Byte(foldCase ? AsciiLower(*b) : *b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

// Clamps a (first, count) request to the string, as the class library does
// for Mid: a negative start or count is taken as zero and the range never
// reaches past the end.
void ClampRange(int length, int& first, int& count) {
  // The start must be settled before the count, which is measured from it.
  if (first < 0) first = 0;
  if (first > length) first = length;
  if (count < 0) count = 0;
  // Subtracting avoids the overflow that first + count could have. With length 5, first 3 and
  // count 5, the count becomes 2.
  if (count > length - first) count = length - first;
}

// vsnprintf with the result grown as needed. Some C libraries answer -1 rather
// than the needed size when the buffer is short, so the buffer doubles until
// the text fits, with a ceiling against a format that can never fit.
bool FormatInto(std::string& out, const char* format, va_list args) {
  const size_t ceiling = 256u * 1024u * 1024u;
  std::vector<char> buffer(512);
  for (;;) {
    // vsnprintf uses up the list it is given, so each attempt needs its own copy of args.
    va_list copy;
    va_copy(copy, args);
    int needed = vsnprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    // The returned size leaves out the NUL, so a result equal to the buffer size means the text
    // was cut. 512 characters do not fit the first buffer and are formatted again in 513 bytes.
    if (needed >= 0 && (size_t)needed < buffer.size()) {
      out.assign(buffer.data(), (size_t)needed);
      return true;
    }
    size_t next = needed >= 0 ? (size_t)needed + 1 : buffer.size() * 2;
    if (next > ceiling) {
      // On this path out has not been touched, which lets the callers keep their old text.
      REPORT_ERROR("CString::Format: the formatted text exceeds %u bytes", (unsigned)ceiling);
      return false;
    }
    buffer.resize(next);
  }
}

}  // namespace

CString::CString(const char* text) : m_text(OrEmpty(text)) {}

CString::CString(const unsigned char* text) : m_text(OrEmpty((const char*)text)) {}

CString::CString(const char* text, int length) {
  ASSERT(length >= 0);
  // strnlen stops at length, so text needs no terminator when it holds at least that many
  // characters.
  if (text && length > 0) m_text.assign(text, strnlen(text, (size_t)length));
}

CString::CString(char ch, int repeat) {
  ASSERT(repeat >= 0);
  if (repeat > 0) m_text.assign((size_t)repeat, ch);
}

void CString::Empty() { m_text.clear(); }

// Returns a value so that operator[] can use the call as one arm of its conditional; SetAt only
// wants the report.
char CString::OutOfRange() {
  ASSERT(!"CString index out of range");
  return '\0';
}

char CString::GetAt(int index) const { return (*this)[index]; }

void CString::SetAt(int index, char ch) {
  if (!InRange(index)) {
    OutOfRange();
    return;
  }
  m_text[(size_t)index] = ch;
}

// Copying through a temporary when the source lies inside this string keeps
// s = s.Mid(...) style calls on their original text.
bool CString::PointsInside(const char* text) const {
  // std::less gives a total order even for pointers into different objects.
  std::less<const char*> before;
  // The end is included, so a pointer to the terminating NUL also counts as inside.
  return !before(text, m_text.data()) && !before(m_text.data() + m_text.size(), text);
}

void CString::Assign(const char* text, size_t length) {
  if (PointsInside(text)) {
    // The bytes are copied out before m_text changes, since changing it could overwrite or free
    // the source.
    std::string copy(text, length);
    m_text.swap(copy);
  } else {
    m_text.assign(text, length);
  }
}

void CString::Append(const char* text, size_t length) {
  if (PointsInside(text)) {
    std::string copy(text, length);
    m_text += copy;
  } else {
    m_text.append(text, length);
  }
}

CString& CString::operator=(const char* text) {
  text = OrEmpty(text);
  Assign(text, std::strlen(text));
  return *this;
}

CString& CString::operator=(const unsigned char* text) { return *this = (const char*)text; }

CString& CString::operator=(char ch) {
  // A NUL character still gives length 1, though comparisons then see an empty text.
  m_text.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  // Passing the stored size keeps embedded NULs, which the pointer overload would stop at. s += s
  // works because Append detects its own storage.
  Append(other.m_text.data(), other.m_text.size());
  return *this;
}

CString& CString::operator+=(const char* text) {
  text = OrEmpty(text);
  Append(text, std::strlen(text));
  return *this;
}

CString& CString::operator+=(char ch) {
  m_text.push_back(ch);
  return *this;
}

int CString::Compare(const char* other) const { return CompareBytes(m_text.c_str(), OrEmpty(other), false); }

int CString::CompareNoCase(const char* other) const {
  return CompareBytes(m_text.c_str(), OrEmpty(other), true);
}

// The whole length is more than can remain after first; the clamp in the other overload cuts it
// down.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // std::string throws when a start lies past its end; clamping first gives an empty result
  // instead.
  ClampRange(GetLength(), first, count);
  CString result;
  result.m_text.assign(m_text, (size_t)first, (size_t)count);
  return result;
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  // Asking for 5 characters of a 3-character string becomes Mid(0, 3); a negative count gives an
  // empty string.
  count = std::max(0, std::min(count, GetLength()));
  return Mid(GetLength() - count, count);
}

int CString::Find(char ch, int start) const {
  if (start < 0) {
    ASSERT(start >= 0);
    return -1;
  }
  if (start >= GetLength()) return -1;
  size_t at = m_text.find(ch, (size_t)start);
  return at == std::string::npos ? -1 : (int)at;
}

int CString::Find(const char* sub, int start) const {
  if (start < 0) {
    ASSERT(start >= 0);
    return -1;
  }
  // Unlike the character search, a start equal to the length is allowed, because empty text
  // matches there: Find("", 3) in "abc" returns 3.
  if (start > GetLength()) return -1;
  size_t at = m_text.find(OrEmpty(sub), (size_t)start);
  return at == std::string::npos ? -1 : (int)at;
}

int CString::ReverseFind(char ch) const {
  size_t at = m_text.rfind(ch);
  return at == std::string::npos ? -1 : (int)at;
}

int CString::FindOneOf(const char* charSet) const {
  charSet = OrEmpty(charSet);
  for (size_t i = 0; i < m_text.size(); ++i)
    if (InSet(charSet, m_text[i])) return (int)i;
  return -1;
}

CString& CString::MakeUpper() {
  for (char& ch : m_text) ch = AsciiUpper(ch);
  return *this;
}

CString& CString::MakeLower() {
  for (char& ch : m_text) ch = AsciiLower(ch);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_text.begin(), m_text.end());
  return *this;
}

int CString::Replace(char oldChar, char newChar) {
  int count = 0;
  for (char& ch : m_text) {
    if (ch == oldChar) {
      ch = newChar;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const char* oldText, const char* newText) {
  oldText = OrEmpty(oldText);
  newText = OrEmpty(newText);
  const size_t oldLength = std::strlen(oldText);
  // Empty text would match at the same position forever, as the search advances by oldLength.
  if (oldLength == 0) return 0;
  // Built aside, so that newText may point into this string.
  std::string result;
  int count = 0;
  size_t from = 0;
  // The search runs over the original text and resumes after each match, so inserted text is never
  // searched again. Replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
  for (size_t at; (at = m_text.find(oldText, from, oldLength)) != std::string::npos; from = at + oldLength) {
    result.append(m_text, from, at - from);
    result.append(newText);
    ++count;
  }
  if (count == 0) return 0;
  result.append(m_text, from, std::string::npos);
  m_text.swap(result);
  return count;
}

int CString::Remove(char ch) {
  const size_t before = m_text.size();
  // std::remove only moves the kept characters forward; erase then cuts off the leftover tail.
  m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
  return (int)(before - m_text.size());
}

int CString::Insert(int index, char ch) {
  // An index past the end appends and a negative one inserts at the front; an iterator beyond
  // end() would be undefined.
  index = std::max(0, std::min(index, GetLength()));
  m_text.insert(m_text.begin() + index, ch);
  return GetLength();
}

int CString::Insert(int index, const char* text) {
  index = std::max(0, std::min(index, GetLength()));
  // Copied first because text may point into this string, which the insertion shifts or
  // reallocates.
  std::string copy(OrEmpty(text));
  m_text.insert((size_t)index, copy);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  // A count reaching past the end is shortened: Delete(3, 10) on 5 characters removes 2.
  ClampRange(GetLength(), index, count);
  m_text.erase((size_t)index, (size_t)count);
  return GetLength();
}

CString& CString::TrimLeft() {
  size_t first = 0;
  while (first < m_text.size() && IsAsciiSpace(m_text[first])) ++first;
  m_text.erase(0, first);
  return *this;
}

CString& CString::TrimLeft(char target) {
  size_t first = 0;
  while (first < m_text.size() && m_text[first] == target) ++first;
  m_text.erase(0, first);
  return *this;
}

CString& CString::TrimLeft(const char* targets) {
  targets = OrEmpty(targets);
  size_t first = 0;
  while (first < m_text.size() && InSet(targets, m_text[first])) ++first;
  m_text.erase(0, first);
  return *this;
}

CString& CString::TrimRight() {
  size_t end = m_text.size();
  while (end > 0 && IsAsciiSpace(m_text[end - 1])) --end;
  m_text.resize(end);
  return *this;
}

CString& CString::TrimRight(char target) {
  size_t end = m_text.size();
  while (end > 0 && m_text[end - 1] == target) --end;
  m_text.resize(end);
  return *this;
}

CString& CString::TrimRight(const char* targets) {
  targets = OrEmpty(targets);
  size_t end = m_text.size();
  while (end > 0 && InSet(targets, m_text[end - 1])) --end;
  m_text.resize(end);
  return *this;
}

// The right end goes first, so the left trim has fewer characters to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) { return TrimRight(targets).TrimLeft(targets); }

// An embedded NUL never belongs to a set, so it ends this span but does not end SpanExcluding.
CString CString::SpanIncluding(const char* charSet) const {
  charSet = OrEmpty(charSet);
  int count = 0;
  while (count < GetLength() && InSet(charSet, m_text[(size_t)count])) ++count;
  return Left(count);
}

CString CString::SpanExcluding(const char* charSet) const {
  charSet = OrEmpty(charSet);
  int count = 0;
  while (count < GetLength() && !InSet(charSet, m_text[(size_t)count])) ++count;
  return Left(count);
}

// Call it repeatedly with the same start variable. For "a,,b" and ",", start 0 gives "a" and moves
// to 2, the next call gives "b" and moves to 5, and the third sets -1. Test start after each call
// before using the result; calling again with -1 raises the ASSERT.
CString CString::Tokenize(const char* delimiters, int& start) const {
  if (start < 0) {
    ASSERT(start >= 0);
    start = -1;
    return CString();
  }
  delimiters = OrEmpty(delimiters);
  const int length = GetLength();
  if (start >= length) {
    start = -1;
    return CString();
  }
  if (*delimiters == '\0') {
    // No delimiters: the rest is the one token left, and the next call ends.
    CString rest = Mid(start);
    start = length;
    return rest;
  }
  int first = start;
  while (first < length && InSet(delimiters, m_text[(size_t)first])) ++first;
  if (first >= length) {
    start = -1;
    return CString();
  }
  int end = first;
  while (end < length && !InSet(delimiters, m_text[(size_t)end])) ++end;
  // Steps over the delimiter that ended the token. For the last token this is length + 1, which
  // the next call takes as the end.
  start = end + 1;
  return Mid(first, end - first);
}

void CString::FormatV(const char* format, va_list args) {
  std::string text;
  // The arguments may point into m_text, as in s.Format("%s!", s), so it is replaced only once the
  // text is complete. A failed format leaves the string as it was.
  if (FormatInto(text, OrEmpty(format), args)) m_text.swap(text);
}

void CString::AppendFormatV(const char* format, va_list args) {
  std::string text;
  if (FormatInto(text, OrEmpty(format), args)) m_text += text;
}

void CString::FormatArgs(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormatArgs(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

LPTSTR CString::GetBuffer(int minLength) {
  ASSERT(minLength >= 0);
  // Grows but never shortens. The added NULs count in GetLength until ReleaseBuffer, and growth
  // may move the storage, so pointers obtained earlier must not be used.
  if (minLength > GetLength()) m_text.resize((size_t)minLength, '\0');
  return &m_text[0];
}

LPTSTR CString::GetBufferSetLength(int length) {
  ASSERT(length >= 0);
  // Unlike GetBuffer, this also cuts text longer than length.
  m_text.resize((size_t)std::max(length, 0), '\0');
  return &m_text[0];
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // After GetBuffer(10) and writing "abc" with its NUL, the length becomes 3. A buffer filled
    // without a NUL keeps its full size.
    m_text.resize(strnlen(m_text.c_str(), m_text.size()));
    return;
  }
  if (newLength > GetLength()) {
    ASSERT(newLength <= GetLength());
    // Clamped because a larger resize would add characters nobody wrote.
    newLength = GetLength();
  }
  m_text.resize((size_t)newLength);
}

CString operator+(const CString& a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, const char* b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const char* a, const CString& b) {
  // The constructor turns a null left operand into empty text, so the result is then just b.
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, char b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(char a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

// The right operand converts to a C string, so equality too ends at the first NUL, even when the
// lengths differ.
bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
// With the plain text on the left the operands are swapped, so the test is mirrored: a < b holds
// when b.Compare(a) is positive. The other ordering operators of this form follow the same rule.
bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }
