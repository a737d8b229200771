#include "lib/foundation/ccfsm.h"

#include <cstring>

#include "platform/portable/diag.h"

namespace {

const int kBackslash = 92;

// The markup's vocabulary in table order. Each parameter is '1' (one byte)
// or '2' (a 16-bit value written low byte first); they fill p1, p2, ... in
// reading order.
struct SymbolDef {
  char chLetter;
  int nCode;
  int nGroup;
  const char* params;
};

const SymbolDef kVocabulary[] = {
    {'L', 10, 1, ""},    {'R', 20, 1, ""},    {'C', 30, 1, ""},      {'F', 40, 1, ""},
    {'M', 50, 1, "22"},  {'I', 60, 1, "2"},   {'D', 70, 1, "1"},     {'S', 80, 1, "1"},
    {'K', 90, 1, "1"},   {'A', 100, 1, "1"},  {'G', 110, 0, "1"},    {'O', 120, 0, "1"},
    {'J', 150, 2, ""},   {'E', 160, 2, ""},   {'n', 170, 2, "1"},    {'t', 180, 0, "1"},
    {'m', 190, 2, "12"}, {'p', 200, 2, "12"}, {'j', 210, 2, "2"},    {'k', 220, 2, "22"},
    {'i', 230, 2, "1"},  {'Y', 240, 2, ""},   {'f', 250, 2, "111"},  {'e', 260, 2, "111"},
    {'h', 270, 2, "111"}, {'g', 280, 2, "111"}, {'d', 290, 2, "111"}, {'P', 300, 2, "1"},
    {'Q', 310, 2, "1"},  {'T', 320, 0, "1"},  {'H', 330, 0, "1"},    {'b', 350, 2, "2222"},
    {'c', 360, 2, "2222"}, {'l', 370, 2, "2222"}, {'a', 380, 2, "22222"}, {'X', 400, 2, "221111"},
    {'N', 410, 0, "11"}, {'B', 450, 2, "221"}, {'W', 460, 2, "2221"}, {'y', 540, 0, "1"},
    {'s', 550, 2, ""},   {'z', 560, 2, ""},   {'q', 570, 2, ""},     {'r', 580, 2, ""},
    {'w', 590, 2, ""},   {'x', 600, 2, "22"}, {'Z', 610, 2, ""},
};

// Parameter kinds: 300 + i puts a byte into parameter i + 1; 307 + 2i and
// 306 + 2i OR the low and the high byte of a 16-bit parameter i + 1.
const int kKindByte = 300;
const int kKindHighByte = 306;
const int kKindLast = 315;

void StoreParameter(CCFormatInfo& info, int kind, int value) {
  int* params[6] = {&info.p1, &info.p2, &info.p3, &info.p4, &info.p5, &info.p6};
  if (kind >= kKindByte && kind < kKindHighByte) {
    *params[kind - kKindByte] = value;
  } else if (kind >= kKindHighByte && kind <= kKindLast) {
    const int offset = kind - kKindHighByte;
    int& param = *params[offset / 2];
    param |= (offset % 2 == 0) ? value * 256 : value;
  }
}

// A letter for a report: control bytes and the escaped 0 would garble or cut
// the message, so they are shown as their escape.
void ReportFormatError(const char* fault, int letter) {
  if (letter > 32 && letter < 127)
    REPORT_ERROR("Format Error : %s\nFormat Symbol: \\%c", fault, letter);
  else
    REPORT_ERROR("Format Error : %s\nFormat Symbol: \\\\%03d", fault, letter);
}

}  // namespace

CCFSM::CCFSM()
    : m_nDefinedRows(0),
      m_nFormatLen(0),
      m_pPos(nullptr),
      m_pTokenStart(nullptr),
      m_pTerminator(nullptr) {
  memset(m_szToken, 0, sizeof m_szToken);
  BuildTable();
}

CCFSM::~CCFSM() = default;

void CCFSM::BuildTable() {
  memset(m_aTable, 0, sizeof m_aTable);
  int row = 0;
  auto addRow = [&](const SymbolDef& symbol, int code, int kind) {
    if (row >= TABLE_ROWS) return;
    m_aTable[row++] = CCLetterInfo{code, kind, symbol.chLetter, symbol.nGroup};
  };
  for (const SymbolDef& symbol : kVocabulary) {
    int code = symbol.nCode;
    int index = 0;
    for (const char* param = symbol.params; *param; ++param, ++index) {
      if (*param == '1') {
        addRow(symbol, code++, kKindByte + index);
      } else {
        addRow(symbol, code++, kKindHighByte + 1 + 2 * index);
        addRow(symbol, code++, kKindHighByte + 2 * index);
      }
    }
    addRow(symbol, code, KIND_END);
  }
  ASSERT(row < TABLE_ROWS);
  m_nDefinedRows = row;
}

void CCFSM::SetText(const char* text) {
  if (!text) REPORT_ERROR("Format Error : No text to read");
  m_pPos = text;
  m_pTokenStart = text;
  m_pTerminator = nullptr;
  m_nFormatLen = 0;
}

int CCFSM::ReadChar() {
  bool bTerminator = false;
  return ReadCharAt(bTerminator);
}

int CCFSM::ReadCharAt(bool& bTerminator) {
  bTerminator = false;
  // Past the terminating zero (a consumer that reads on after the end): the
  // text goes on reading as its end without touching the bytes behind it.
  if (!m_pPos || (m_pTerminator && m_pPos > m_pTerminator)) {
    bTerminator = true;
    return 0;
  }
  const unsigned char byte = static_cast<unsigned char>(*m_pPos++);
  if (byte == 0) {
    m_pTerminator = m_pPos - 1;
    bTerminator = true;
    return 0;
  }
  ++m_nFormatLen;
  if (byte != kBackslash) return byte;

  // An escape needs three digits; the terminating zero is not a digit, so
  // this never looks beyond the end of the text.
  const char* afterBackslash = m_pPos;
  int value = 0;
  for (int i = 0; i < 3; ++i) {
    const unsigned char digit = static_cast<unsigned char>(*m_pPos);
    if (digit < '0' || digit > '9') {
      m_pPos = afterBackslash;
      return kBackslash;
    }
    ++m_pPos;
    value = value * 10 + (digit - '0');
  }
  return value;
}

const CCLetterInfo* CCFSM::FindSymbol(int letter) const {
  // Only defined rows: the empty ones would otherwise match the letter 0.
  for (int row = 0; row < m_nDefinedRows; ++row)
    if (static_cast<unsigned char>(m_aTable[row].chLetter) == letter) return &m_aTable[row];
  return nullptr;
}

const char* CCFSM::MakeCharToken(CCFormatInfo& info, int code) {
  info.nCode = 0;
  info.p1 = code;
  info.chLetter = 0;
  info.nGroup = GROUP_TEXT;
  m_szToken[0] = static_cast<char>(code & 0xFF);
  return m_szToken;
}

const char* CCFSM::MakeEndToken(CCFormatInfo& info) {
  info = CCFormatInfo();
  m_nFormatLen = 0;
  return MakeCharToken(info, 0);
}

void CCFSM::CopyTokenText() {
  const int length = static_cast<int>(m_pPos - m_pTokenStart);
  int copied = length;
  if (copied >= TOKEN_BUFFER_SIZE) {
    REPORT_ERROR("Format Error : Format is too long\nLength : %d", length);
    copied = TOKEN_BUFFER_SIZE - 1;
  }
  memcpy(m_szToken, m_pTokenStart, copied);
  m_szToken[copied] = 0;
  m_nFormatLen = length;
}

const char* CCFSM::ReadToken(CCFormatInfo& info) {
  info = CCFormatInfo();
  memset(m_szToken, 0, 20);
  m_pTokenStart = m_pPos;
  m_nFormatLen = 0;

  bool bTerminator = false;
  int value = ReadCharAt(bTerminator);
  if (value != kBackslash) return MakeCharToken(info, value);

  value = ReadCharAt(bTerminator);
  if (value == kBackslash) return MakeCharToken(info, kBackslash);
  if (bTerminator) {
    // A backslash at the very end begins no symbol: the text just ends.
    REPORT_ERROR("Format Error : Text ends inside a format\nFormat Symbol: \\");
    return MakeEndToken(info);
  }

  const int letter = value & 0xFF;
  const CCLetterInfo* row = FindSymbol(letter);
  if (!row) {
    // The record stays cleared and reading goes on after the letter, so
    // bytes meant as its parameters come out as text.
    ReportFormatError("Format is not correct", letter);
    return m_pTokenStart;
  }

  info.nCode = row->nCode;
  info.nGroup = row->nGroup;
  info.chLetter = letter;
  const CCLetterInfo* tableEnd = m_aTable + m_nDefinedRows;
  for (; row < tableEnd && static_cast<unsigned char>(row->chLetter) == letter &&
         row->nParamKind != KIND_END;
       ++row) {
    const int param = ReadCharAt(bTerminator);
    if (bTerminator) {
      // Reading stops at the zero byte; the half-read symbol counts as the
      // end of the text, so consumers stop just as they do at a clean end.
      ReportFormatError("Text ends inside a format", letter);
      return MakeEndToken(info);
    }
    StoreParameter(info, row->nParamKind, param);
  }
  CopyTokenText();
  return m_szToken;
}

const char* CCFSM::ReadToken(CCFormatInfo& info, int& nFormatLen) {
  const char* text = ReadToken(info);
  nFormatLen = m_nFormatLen;
  return text;
}

std::string CCFSM::Literal(const char* text) {
  std::string markup;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (static_cast<unsigned char>(*p) == kBackslash)
      markup += "\\092\\092";
    else
      markup += *p;
  }
  return markup;
}

std::vector<CCFSM::Piece> CCFSM::Pieces(const char* text) {
  std::vector<Piece> pieces;
  if (!text) return pieces;
  CCFSM reader;
  reader.SetText(text);
  for (;;) {
    CCFormatInfo token;
    reader.ReadToken(token);
    const bool character = token.nCode == 0 && token.nGroup == GROUP_TEXT;
    if (character && token.p1 == 0) break;
    pieces.push_back(Piece{std::string(reader.GetTokenStart(), reader.GetPos()), character ? token.p1 & 0xFF : -1});
  }
  return pieces;
}

std::string CCFSM::Characters(const char* text) {
  std::string characters;
  for (const Piece& piece : Pieces(text))
    if (piece.ch >= 0) characters += static_cast<char>(piece.ch);
  return characters;
}

std::string CCFSM::Cut(const char* text, size_t bytes) {
  if (!text) return std::string();
  // Most texts fit: they need no reading.
  if (std::strlen(text) <= bytes) return text;
  // The tokens lie end to end from the text's start: reading stops at the
  // first that does not fit, however long the text goes on.
  CCFSM reader;
  reader.SetText(text);
  const char* end = text;
  for (;;) {
    CCFormatInfo token;
    reader.ReadToken(token);
    if (token.nCode == 0 && token.nGroup == GROUP_TEXT && token.p1 == 0) break;
    if (static_cast<size_t>(reader.GetPos() - text) > bytes) break;
    end = reader.GetPos();
  }
  return std::string(text, end);
}
