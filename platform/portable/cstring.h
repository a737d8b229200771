// The class library's CString over 8-bit characters. The library's own text
// uses the bytes 0x80-0xFF, so every comparison and case rule here works on
// unsigned bytes and is ASCII-only: no locale, no multibyte processing.
//
// Indexes out of range are programming errors: they raise an ASSERT report and
// give a safe result (a clamped range, -1, or a NUL character), never a read or
// write outside the string.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/portable/wintypes.h"

class CString {
 public:
  CString() = default;
  CString(const CString& other) = default;
  CString(CString&& other) noexcept = default;
  CString(const char* text);
  CString(const unsigned char* text);
  // At most length bytes, and never past a NUL of text.
  CString(const char* text, int length);
  CString(char ch, int repeat = 1);

  int GetLength() const { return (int)m_text.size(); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty();

  char GetAt(int index) const;
  void SetAt(int index, char ch);
  // A template so that an index of any integer type picks this member rather
  // than the built-in subscript through operator LPCTSTR.
  template <typename Index, typename = typename std::enable_if<std::is_integral<Index>::value>::type>
  char operator[](Index index) const {
    return InRange(index) ? m_text[(size_t)index] : OutOfRange();
  }

  operator LPCTSTR() const { return m_text.c_str(); }
  LPCTSTR GetString() const { return m_text.c_str(); }

  CString& operator=(const CString& other) = default;
  CString& operator=(CString&& other) noexcept = default;
  CString& operator=(const char* text);
  CString& operator=(const unsigned char* text);
  CString& operator=(char ch);

  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  // Byte order of unsigned characters, as strcmp: <0, 0 or >0.
  int Compare(const char* other) const;
  int CompareNoCase(const char* other) const;
  // No locale collation exists in this library: Collate orders as Compare.
  int Collate(const char* other) const { return Compare(other); }
  int CollateNoCase(const char* other) const { return CompareNoCase(other); }

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  int Replace(char oldChar, char newChar);
  int Replace(const char* oldText, const char* newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  // Without arguments these trim ASCII white space (space, tab, CR, LF, VT,
  // FF); bytes 0x80-0xFF are letters of the library's text, never space.
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(const char* targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(const char* targets);
  CString& Trim();
  CString& Trim(char target);
  CString& Trim(const char* targets);

  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;
  // The next token at or after start, skipping leading delimiters; start moves
  // past it, and becomes -1 (with an empty result) when no token is left.
  CString Tokenize(const char* delimiters, int& start) const;

  // printf formatting of any length. A CString argument is passed as its
  // text, so the class library's habit of handing a CString to %s is safe;
  // arguments that cannot travel through "..." are refused at compile time.
  template <typename... Args>
  void Format(const char* format, const Args&... args) {
    FormatArgs(format, FormatArgument(args)...);
  }
  template <typename... Args>
  void AppendFormat(const char* format, const Args&... args) {
    AppendFormatArgs(format, FormatArgument(args)...);
  }
  void FormatV(const char* format, va_list args);
  void AppendFormatV(const char* format, va_list args);

  // A writable buffer of at least minLength characters plus a NUL, holding the
  // current text. Until ReleaseBuffer, the length is that of the buffer.
  LPTSTR GetBuffer(int minLength = 0);
  LPTSTR GetBufferSetLength(int length);
  // Fixes the length: newLength characters, or with -1 up to the first NUL
  // (bounded by the buffer).
  void ReleaseBuffer(int newLength = -1);
  void FreeExtra() { m_text.shrink_to_fit(); }
  LPTSTR LockBuffer() { return GetBuffer(); }
  void UnlockBuffer() {}

 private:
  template <typename Index>
  bool InRange(Index index) const {
    if (!std::is_signed<Index>::value || index >= 0) {
      if ((unsigned long long)index < (unsigned long long)m_text.size()) return true;
    }
    return false;
  }
  static char OutOfRange();

  static const char* FormatArgument(const CString& value) { return value.GetString(); }
  template <typename T>
  static T FormatArgument(const T& value) {
    static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value || std::is_pointer<T>::value ||
                      std::is_null_pointer<T>::value,
                  "Format takes numbers, pointers and CStrings only");
    return value;
  }
  template <typename T, size_t N>
  static const T* FormatArgument(const T (&array)[N]) { return array; }

  void FormatArgs(const char* format, ...);
  void AppendFormatArgs(const char* format, ...);
  bool PointsInside(const char* text) const;
  void Assign(const char* text, size_t length);
  void Append(const char* text, size_t length);

  std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const char* b);
bool operator<(const char* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const char* b);
bool operator>(const char* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const char* b);
bool operator<=(const char* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const char* b);
bool operator>=(const char* a, const CString& b);
