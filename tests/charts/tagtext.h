// Reads a tagged text through CCParaTagReader and describes every step in a
// short form, so that a test states a whole token sequence on one line:
// text characters as themselves ("\xNN" outside printable ASCII), tags as
// their name and parameters ("FA 3", "IG pic.gif", "XX -1"), malformed or
// unknown tags as "?". Steps are joined with "|"; the end is not listed.
#pragma once

#include <cstdio>
#include <string>

#include "lib/charts/ccptgrdr.h"
#include "lib/charts/cctagtab.h"

namespace tagtext {

inline const CCTagDef* RowOf(int kind, int value) {
  for (const CCTagDef* row = CCTagTable::Rows(); row->nKind != TAGKIND_END_OF_TABLE; ++row)
    if (row->nKind == kind && row->nValue == value) return row;
  return nullptr;
}

inline std::string Describe(int kind, const CCFormatParam& token) {
  char buffer[32];
  if (kind == TAGKIND_TEXT) {
    int c = token.nValue;
    if (c > 32 && c < 127) return std::string(1, (char)c);
    std::snprintf(buffer, sizeof buffer, "\\x%02X", c & 0xFF);
    return buffer;
  }
  if (kind == TAGKIND_UNKNOWN) return "?";
  // IG and PP share their value: a string makes it IG, numbers PP.
  const CCTagDef* row = RowOf(kind, token.nValue);
  if (kind == TAGKIND_PARAGRAPH && token.nValue == TAG_PICTURE)
    row = token.szText[0] == '\0' && token.anNumbers[0] != 0 ? CCTagTable::Find('P', 'P')
                                                              : CCTagTable::Find('I', 'G');
  if (row == nullptr) return "!";
  std::string text = row->szName;
  std::string tmpl = row->pszTemplate;
  for (size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '*') {
      text += " " + std::string(token.szText);
    } else {
      std::snprintf(buffer, sizeof buffer, " %d", token.anNumbers[i]);
      text += buffer;
    }
  }
  return text;
}

// Steps until the end of the text (kind 0 with value 0); at most maxSteps.
inline std::string ReadAll(CCStream& stream, int maxSteps = 10000) {
  CCParaTagReader reader(&stream);
  std::string result;
  for (int i = 0; i < maxSteps; ++i) {
    int kind = reader.NextToken();
    if (kind == TAGKIND_TEXT && reader.Token().nValue == 0) break;
    if (!result.empty()) result += "|";
    result += Describe(kind, reader.Token());
  }
  return result;
}

inline std::string ReadAll(const std::string& data) {
  CCStream stream(reinterpret_cast<const BYTE*>(data.data()), (int)data.size());
  return ReadAll(stream);
}

}  // namespace tagtext
