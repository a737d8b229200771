#include "platform/win32/cprofilefile.h"

#include <cstring>

#include "platform/portable/cprofilevalue.h"
#include "platform/portable/diag.h"

namespace {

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
    stored = CProfileValue::QuoteForFile(value);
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
  return CProfileValue::ParseInt(text, value);
}

bool CProfileFile::WriteInt(LPCSTR section, LPCSTR entry, int value) const {
  return WriteString(section, entry, std::to_string(value).c_str());
}

bool CProfileFile::ReadBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>* data) const {
  data->clear();
  std::string text;
  if (!ReadString(section, entry, nullptr, &text)) return false;
  return CProfileValue::DecodeBinary(text, data);
}

bool CProfileFile::WriteBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes) const {
  if (data == nullptr && bytes != 0) {
    REPORT_ERROR("Profile: binary value [%s] %s has %u bytes but no data", section, entry, bytes);
    return false;
  }
  return WriteString(section, entry, CProfileValue::EncodeBinary(data, bytes).c_str());
}

