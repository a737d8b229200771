#include "platform/win32/cprofilefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/portable/diag.h"

namespace {

// The system trims these around a value when it reads one.
bool IsTrimmedBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\x1a'; }

int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Values longer than this are not profile data but a runaway: refused.
const size_t kLargestValue = 64u * 1024u * 1024u;

}  // namespace

CProfileFile::CProfileFile(LPCSTR fileName) : m_fileName(fileName != nullptr ? fileName : "") {}

bool CProfileFile::ReadString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue, std::string* value) const {
  const char* fallback = defaultValue != nullptr ? defaultValue : "";
  value->assign(fallback);
  if (section == nullptr || entry == nullptr || m_fileName.empty()) {
    REPORT_ERROR("Profile: read needs a file, a section and an entry (file %s)", m_fileName.c_str());
    return false;
  }
  // The absence of an entry is told by a default that no stored value can
  // be (stored values never hold a line break); it ends in a character the
  // system does not trim from a default.
  static const char kAbsent[] = "\x01\n\x01";
  std::vector<char> buffer(256);
  for (;;) {
    const DWORD copied =
        ::GetPrivateProfileStringA(section, entry, kAbsent, buffer.data(), (DWORD)buffer.size(), m_fileName.c_str());
    // A result of size - 1 means the value may have been cut: read again
    // with room to spare.
    if (copied + 1 < buffer.size()) {
      if (std::strcmp(buffer.data(), kAbsent) == 0) return false;
      value->assign(buffer.data(), copied);
      return true;
    }
    if (buffer.size() >= kLargestValue) {
      REPORT_ERROR("Profile: value [%s] %s is longer than %u bytes", section, entry, (unsigned)kLargestValue);
      return false;
    }
    buffer.resize(buffer.size() * 4);
  }
}

bool CProfileFile::WriteString(LPCSTR section, LPCSTR entry, LPCSTR value) const {
  if (section == nullptr || m_fileName.empty()) {
    REPORT_ERROR("Profile: write needs a file and a section (file %s)", m_fileName.c_str());
    return false;
  }
  std::string stored;
  if (entry != nullptr && value != nullptr) {
    if (std::strpbrk(value, "\r\n") != nullptr) {
      REPORT_ERROR("Profile: value of [%s] %s holds a line break and cannot be stored", section, entry);
      return false;
    }
    stored = QuoteForFile(value);
  }
  const BOOL written = ::WritePrivateProfileStringA(
      section, entry, entry != nullptr && value != nullptr ? stored.c_str() : nullptr, m_fileName.c_str());
  if (!written)
    REPORT_ERROR("Profile: [%s] %s not written to %s (error %lu)", section, entry != nullptr ? entry : "(section)",
                 m_fileName.c_str(), ::GetLastError());
  return written != FALSE;
}

bool CProfileFile::ReadInt(LPCSTR section, LPCSTR entry, UINT* value) const {
  std::string text;
  if (!ReadString(section, entry, nullptr, &text)) return false;
  return ParseInt(text, value);
}

bool CProfileFile::WriteInt(LPCSTR section, LPCSTR entry, int value) const {
  return WriteString(section, entry, std::to_string(value).c_str());
}

bool CProfileFile::ReadBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>* data) const {
  data->clear();
  std::string text;
  if (!ReadString(section, entry, nullptr, &text)) return false;
  return DecodeBinary(text, data);
}

bool CProfileFile::WriteBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes) const {
  if (data == nullptr && bytes != 0) {
    REPORT_ERROR("Profile: binary value [%s] %s has %u bytes but no data", section, entry, bytes);
    return false;
  }
  return WriteString(section, entry, EncodeBinary(data, bytes).c_str());
}

bool CProfileFile::ParseInt(const std::string& text, UINT* value) {
  size_t position = 0;
  if (position < text.size() && (text[position] == '-' || text[position] == '+')) ++position;
  if (position == text.size()) return false;
  for (size_t digit = position; digit < text.size(); ++digit)
    if (text[digit] < '0' || text[digit] > '9') return false;
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
  // Both what WriteProfileInt writes (any int) and what GetProfileInt can
  // return (any UINT) are accepted.
  if (errno == ERANGE || parsed < INT_MIN || parsed > (long long)UINT_MAX) return false;
  *value = (UINT)parsed;
  return true;
}

std::string CProfileFile::EncodeBinary(const BYTE* data, UINT bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve((size_t)bytes * 2);
  for (UINT index = 0; index < bytes; ++index) {
    text.push_back(kDigits[data[index] >> 4]);
    text.push_back(kDigits[data[index] & 0x0F]);
  }
  return text;
}

bool CProfileFile::DecodeBinary(const std::string& text, std::vector<BYTE>* data) {
  data->clear();
  if (text.empty() || text.size() % 2 != 0) return false;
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

std::string CProfileFile::QuoteForFile(const std::string& value) {
  if (value.empty()) return value;
  const char first = value.front();
  const char last = value.back();
  const bool trimmed = IsTrimmedBlank(first) || IsTrimmedBlank(last);
  const bool unquoted = value.size() >= 2 && (first == '"' || first == '\'') && last == first;
  if (!trimmed && !unquoted) return value;
  return "\"" + value + "\"";
}
