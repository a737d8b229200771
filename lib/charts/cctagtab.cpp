/*
 * Maps two-character tag names to their parameters, token kind and value through one constant
 * table. Find searches it from the top, while Rows hands the same array to code that walks it
 * itself, and both ways rely on the closing row to stop. A template has one character per
 * parameter: PV takes four numbers, PP five, which is the MAX_PARAMS limit, and AC none. A new tag
 * goes before the closing row and raises ROW_COUNT, which does not count that row.
 */
#include "lib/charts/cctagtab.h"

namespace {

// The order matters only where a reader walks it; names are unique.
const CCTagDef kTags[CCTagTable::ROW_COUNT + 1] = {
    {"CF", "#", TAGKIND_COLOR, TAG_CF},
    {"CB", "#", TAGKIND_COLOR, TAG_CB},
    {"OC", "", TAGKIND_COLOR, TAG_OC},
    {"UC", "", TAGKIND_COLOR, TAG_UC},
    {"FA", "#", TAGKIND_FONT, TAG_FA},
    {"BE", "", TAGKIND_FONT, TAG_BE},
    {"BD", "", TAGKIND_FONT, TAG_BD},
    {"IE", "", TAGKIND_FONT, TAG_IE},
    {"ID", "", TAGKIND_FONT, TAG_ID},
    {"SE", "", TAGKIND_FONT, TAG_SE},
    {"SD", "", TAGKIND_FONT, TAG_SD},
    {"UE", "", TAGKIND_FONT, TAG_UE},
    {"UD", "", TAGKIND_FONT, TAG_UD},
    {"FS", "#", TAGKIND_FONT, TAG_FS},
    {"OF", "", TAGKIND_FONT, TAG_OF},
    {"UF", "", TAGKIND_FONT, TAG_UF},
    {"SH", "#", TAGKIND_TAB, TAG_SH},
    {"X1", "", TAGKIND_TAB, TAG_X1},
    {"X2", "", TAGKIND_TAB, TAG_X2},
    {"XX", "$", TAGKIND_TAB, TAG_XX},
    {"LM", "#", TAGKIND_TAB, TAG_LM},
    {"RM", "#", TAGKIND_TAB, TAG_RM},
    {"S}", "", TAGKIND_END_TEXT, 0},
    {"P}", "", TAGKIND_END_PARAGRAPH, 0},
    {"AC", "", TAGKIND_PARAGRAPH, TAG_AC},
    {"AF", "", TAGKIND_PARAGRAPH, TAG_AF},
    {"AL", "", TAGKIND_PARAGRAPH, TAG_AL},
    {"AR", "", TAGKIND_PARAGRAPH, TAG_AR},
    {"DW", "#", TAGKIND_PARAGRAPH, TAG_DW},
    {"DR", "#", TAGKIND_PARAGRAPH, TAG_DR},
    {"PI", "#", TAGKIND_PARAGRAPH, TAG_PI},
    {"GS", "#", TAGKIND_PARAGRAPH, TAG_GS},
    {"GD", "#", TAGKIND_PARAGRAPH, TAG_GD},
    {"PT", "#", TAGKIND_PARAGRAPH, TAG_PT},
    {"PV", "####", TAGKIND_PARAGRAPH, TAG_PV},
    {"PP", "#####", TAGKIND_PARAGRAPH, TAG_PICTURE},
    {"RD", "", TAGKIND_PARAGRAPH, TAG_RD},
    {"IG", "*", TAGKIND_PARAGRAPH, TAG_PICTURE},
    {"P1", "", TAGKIND_MARKER, TAG_P1},
    {"P2", "", TAGKIND_MARKER, TAG_P2},
    {"P3", "", TAGKIND_MARKER, TAG_P3},
    {"P4", "", TAGKIND_MARKER, TAG_P4},
    {"PB", "", TAGKIND_BLOCK, TAG_PB},
    {"PE", "", TAGKIND_BLOCK, TAG_PE},
    {"TB", "", TAGKIND_BLOCK, TAG_TB},
    {"TE", "", TAGKIND_BLOCK, TAG_TE},
    {"LR", "", TAGKIND_PARAGRAPH, TAG_LR},
    {"RL", "", TAGKIND_PARAGRAPH, TAG_RL},
    {"PM", "*", TAGKIND_PARAGRAPH, TAG_PM},
    {"DB", "#", TAGKIND_PAGE, TAG_DB},
    {"DT", "#", TAGKIND_PAGE, TAG_DT},
    {"HD", "", TAGKIND_PAGE, TAG_HD},
    {"HE", "", TAGKIND_PAGE, TAG_HE},
    {"HO", "*", TAGKIND_PAGE, TAG_HO},
    {"HV", "*", TAGKIND_PAGE, TAG_HV},
    {"FD", "", TAGKIND_PAGE, TAG_FD},
    {"FE", "", TAGKIND_PAGE, TAG_FE},
    {"FO", "*", TAGKIND_PAGE, TAG_FO},
    {"FV", "*", TAGKIND_PAGE, TAG_FV},
    {"H1", "*", TAGKIND_PAGE, TAG_H1},
    {"H2", "*", TAGKIND_PAGE, TAG_H2},
    {"FF", "#", TAGKIND_PAGE, TAG_FF},
    {"DH", "", TAGKIND_PAGE, TAG_DH},
    {"GE", "", TAGKIND_PAGE, TAG_GE},
    {"S@", "", TAGKIND_TEXT, 0},
    {"FN", "", TAGKIND_NOTE, 0},
    {"", "", TAGKIND_END_OF_TABLE, 0},
};

}  // namespace

// The array is static, so the pointer stays valid and is not to be freed. A value alone does not
// identify a row: PP and IG share TAG_PICTURE, and S}, P}, S@ and FN all carry 0, so nKind matters
// too.
const CCTagDef* CCTagTable::Rows() { return kTags; }

// Case counts: 'C', 'F' finds the first row, 'c', 'f' finds nothing.
const CCTagDef* CCTagTable::Find(char first, char second) {
  // The kind is tested before the name, so the closing row is never a match, not even for two null
  // characters.
  for (const CCTagDef* row = kTags; row->nKind != TAGKIND_END_OF_TABLE; ++row)
    if (row->szName[0] == first && row->szName[1] == second) return row;
  return nullptr;
}
