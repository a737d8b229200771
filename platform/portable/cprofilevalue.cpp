/*
 * Converts integers, binary data and strings to or from the text kept in a profile, without any
 * state between calls. The parsing functions accept only text that is valid throughout; on a
 * refusal ParseInt leaves its output untouched, while DecodeBinary leaves it empty.
 */
#include "platform/portable/cprofilevalue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The system trims these around a value when it reads one.
bool IsTrimmedBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\x1a'; }

// Gives 0 to 15, or -1 for any other character. Lower-case digits are read too, though
// EncodeBinary writes upper case.
int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

}  // namespace

bool CProfileValue::ParseInt(const std::string& text, UINT* value) {
  size_t position = 0;
  if (position < text.size() && (text[position] == '-' || text[position] == '+')) ++position;
  if (position == text.size()) return false;
  // strtoll would skip leading blanks and stop quietly at a stray character, so text such as "12x"
  // has to be refused beforehand.
  for (size_t digit = position; digit < text.size(); ++digit)
    if (text[digit] < '0' || text[digit] > '9') return false;
  // strtoll does not reset errno on success, so an old ERANGE would otherwise look like a failure
  // of this call.
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
  // Both what WriteProfileInt writes (any int) and what GetProfileInt can
  // return (any UINT) are accepted.
  if (errno == ERANGE || parsed < INT_MIN || parsed > (long long)UINT_MAX) return false;
  *value = (UINT)parsed;
  return true;
}

std::string CProfileValue::EncodeBinary(const BYTE* data, UINT bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve((size_t)bytes * 2);
  for (UINT index = 0; index < bytes; ++index) {
    text.push_back(kDigits[data[index] >> 4]);
    text.push_back(kDigits[data[index] & 0x0F]);
  }
  return text;
}

bool CProfileValue::DecodeBinary(const std::string& text, std::vector<BYTE>* data) {
  data->clear();
  if (text.empty() || text.size() % 2 != 0) return false;
  // Decoded apart from the output, so that a bad digit halfway leaves no partial data behind.
  std::vector<BYTE> decoded;
  decoded.reserve(text.size() / 2);
  for (size_t index = 0; index < text.size(); index += 2) {
    const int high = HexDigitValue(text[index]);
    const int low = HexDigitValue(text[index + 1]);
    if (high < 0 || low < 0) return false;
    decoded.push_back((BYTE)(high * 16 + low));
  }
  data->swap(decoded);
  return true;
}

std::string CProfileValue::QuoteForFile(const std::string& value) {
  if (value.empty()) return value;
  const char first = value.front();
  const char last = value.back();
  const bool trimmed = IsTrimmedBlank(first) || IsTrimmedBlank(last);
  // Matching quotes around a value would be stripped on reading, so 'a' with its quotes is stored
  // as "'a'". The size test keeps a lone quote, which is both first and last, from counting as a
  // pair.
  const bool unquoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
  if (!trimmed && !unquoted) return value;
  return "\"" + value + "\"";
}
