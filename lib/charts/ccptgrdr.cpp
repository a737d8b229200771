#include "lib/charts/ccptgrdr.h"

#include "platform/portable/diag.h"

namespace {

// Tag names are case-insensitive in the ASCII letters only: the bytes of a
// name may be any value and must not depend on the C locale.
char UpperAscii(int c) {
  char ch = static_cast<char>(c);
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

CCParaTagReader::CCParaTagReader() : m_token(), m_nKind(TAGKIND_TEXT), m_pStream(nullptr) {}

CCParaTagReader::CCParaTagReader(CCStream* pStream)
    : m_token(), m_nKind(TAGKIND_TEXT), m_pStream(pStream) {}

int CCParaTagReader::NextToken() {
  if (m_pStream == nullptr) {
    ASSERT(m_pStream != nullptr);
    m_token.nValue = 0;
    m_nKind = TAGKIND_TEXT;
    return m_nKind;
  }
  int c = m_pStream->GetByte();
  if (c == '\\' && m_pStream->PeekAt(0) == '\\') {
    m_pStream->GetByte();
    m_token.nValue = '\\';
    m_nKind = TAGKIND_TEXT;
  } else if (c == '\\') {
    ParseTag();
  } else {
    m_token.nValue = c;
    m_nKind = TAGKIND_TEXT;
  }
  return m_nKind;
}

void CCParaTagReader::ParseTag() {
  // PP shares its value with IG, whose string names a picture file: a
  // string left over from an earlier tag must not be taken for PP's.
  m_token.szText[0] = '\0';
  for (int& number : m_token.anNumbers) number = 0;
  char first = UpperAscii(m_pStream->GetByte());
  char second = UpperAscii(m_pStream->GetByte());
  const CCTagDef* row = CCTagTable::Find(first, second);
  if (row == nullptr || !ReadParams(row->pszTemplate)) {
    m_nKind = TAGKIND_UNKNOWN;
    return;
  }
  m_nKind = row->nKind;
  m_token.nValue = row->nValue;
}

bool CCParaTagReader::ReadParams(const char* pszTemplate) {
  for (int i = 0; pszTemplate[i] != '\0' && i < CCFormatParam::MAX_NUMBERS; ++i) {
    int number = 0;
    switch (pszTemplate[i]) {
      case '#':
        if (!ReadNumber(&number)) return false;
        break;
      case '*':
        ReadString();
        break;
      case '$':
        number = m_pStream->GetByte();
        break;
      default:
        ASSERT(!"unknown template character");
        return false;
    }
    m_token.anNumbers[i] = number;
  }
  return true;
}

// Writers put at most four digits. A longer run is not a number of the
// format: it is consumed whole with its terminator, so that its digits do
// not turn up as text, and the tag is malformed.
bool CCParaTagReader::ReadNumber(int* pnNumber) {
  int value = 0;
  int digits = 0;
  int c;
  while (IsDigit(c = m_pStream->GetByte())) {
    if (digits < MAX_NUMBER_DIGITS) value = value * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0 || digits > MAX_NUMBER_DIGITS) return false;
  *pnNumber = value;
  return true;
}

void CCParaTagReader::ReadString() {
  int length = 0;
  for (int i = 0; i < MAX_STRING; ++i) {
    if (m_pStream->PeekAt(0) == '\\' && m_pStream->PeekAt(1) == '@' && m_pStream->PeekAt(2) == '@') {
      m_pStream->GetByte();
      m_pStream->GetByte();
      m_pStream->GetByte();
      break;
    }
    int c = m_pStream->GetByte();
    // Past the end every read is 0; the string ends there.
    if (m_pStream->IsEnd()) break;
    m_token.szText[length++] = static_cast<char>(c);
  }
  m_token.szText[length] = '\0';
}

int CCParaTagReader::ScanBlockKind() {
  if (m_pStream == nullptr) {
    ASSERT(m_pStream != nullptr);
    return BLOCK_NONE;
  }
  // The position is kept here rather than on the stream's stack: a full
  // stack ignores a push, and the pop would then take a caller's position.
  int start = m_pStream->GetPos();
  int block = BLOCK_NONE;
  while (NextToken() != TAGKIND_TEXT) {
    if (m_nKind != TAGKIND_BLOCK) continue;
    switch (m_token.nValue) {
      case TAG_PB: block = BLOCK_POEM_BEGIN; break;
      case TAG_PE: block = BLOCK_POEM_END; break;
      case TAG_TB: block = BLOCK_BEGIN; break;
      case TAG_TE: block = BLOCK_END; break;
    }
  }
  m_pStream->Seek(start);
  return block;
}

void CCParaTagReader::SkipTags() {
  if (m_pStream == nullptr) {
    ASSERT(m_pStream != nullptr);
    return;
  }
  for (;;) {
    int before = m_pStream->GetPos();
    if (NextToken() != TAGKIND_TEXT) continue;
    // Going back to where the character's step began, not one byte, keeps
    // an escaped backslash (two bytes) whole.
    if (m_token.nValue != 0) m_pStream->Seek(before);
    return;
  }
}
