// The tag table of the library's tagged text: for each two-character tag name
// the parameters that follow it (a template of "#" numbers, "*" strings and
// "$" raw bytes), the kind of token it makes and the value the paragraph
// engine, the page manager and printing act on.
#pragma once

// Token kinds a tag reader reports.
enum CCTagKind {
  TAGKIND_END_OF_TABLE = -1,
  TAGKIND_TEXT = 0,        // a text character, the end marker S@ and the end of the data
  TAGKIND_FONT = 2,
  TAGKIND_PARAGRAPH = 3,   // paragraph attributes, pictures and anchors
  TAGKIND_PAGE = 4,        // headers, footers, page breaks
  TAGKIND_MARKER = 5,      // P1..P4: parsed, no effect
  TAGKIND_END_PARAGRAPH = 8,
  TAGKIND_END_TEXT = 9,
  TAGKIND_COLOR = 12,
  TAGKIND_UNKNOWN = 13,    // unrecognised or malformed tag; consumers skip it
  TAGKIND_TAB = 14,
  TAGKIND_BLOCK = 16,
  TAGKIND_NOTE = 17        // FN: parsed, no effect
};

// The values of the tags; several tags share a value where they act alike.
enum CCTagValue {
  TAG_DT = 1, TAG_DB = 2, TAG_DR = 3, TAG_SH = 4, TAG_DW = 5, TAG_PI = 6,
  TAG_AC = 7, TAG_AF = 8, TAG_AL = 9, TAG_AR = 10, TAG_GD = 11, TAG_GS = 12,
  TAG_PT = 13, TAG_PV = 14, TAG_OF = 15, TAG_UF = 16, TAG_RD = 17, TAG_FA = 18,
  TAG_FS = 19, TAG_BE = 20, TAG_BD = 21, TAG_IE = 22, TAG_ID = 23, TAG_UE = 24,
  TAG_UD = 25, TAG_SE = 26, TAG_SD = 27, TAG_X1 = 28, TAG_X2 = 29, TAG_XX = 30,
  TAG_LM = 31, TAG_RM = 32, TAG_CF = 33, TAG_CB = 34, TAG_UC = 35, TAG_OC = 36,
  TAG_HE = 37, TAG_HD = 38, TAG_FE = 39, TAG_FD = 40, TAG_HO = 41, TAG_HV = 42,
  TAG_FO = 43, TAG_FV = 44, TAG_PB = 45, TAG_PE = 46, TAG_P1 = 47, TAG_P2 = 48,
  TAG_P3 = 49, TAG_P4 = 50, TAG_TB = 51, TAG_TE = 52, TAG_LR = 53, TAG_RL = 54,
  TAG_PICTURE = 60,  // IG, and PP which shares its value
  TAG_H1 = 61, TAG_H2 = 62, TAG_FF = 63, TAG_PM = 64, TAG_DH = 65, TAG_GE = 66
};

struct CCTagDef {
  char szName[3];         // upper case, compared exactly
  const char* pszTemplate;  // "#", "*" and "$" characters, at most MAX_PARAMS
  int nKind;
  int nValue;
};

class CCTagTable {
 public:
  enum { ROW_COUNT = 66, MAX_PARAMS = 5 };

  // The rows in table order, followed by one row of kind -1.
  static const CCTagDef* Rows();
  // The first row whose name equals the two characters exactly, or null.
  static const CCTagDef* Find(char first, char second);
};
