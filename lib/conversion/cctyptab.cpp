/*
 * Describes the conversion types 0 to 93, one table row for each, and hands a row out by its
 * number through GetConvTypeInfo. A row names the path that a text or a file of its type takes and
 * wraps converters of differing parameter lists in lambdas of one shape, so that a caller can run
 * any per-character member with the same step. Document types have no such member and take a whole
 * string or file instead. The table is constant, and two compile-time checks keep its order and
 * the placing of its converters right. What must last from one step to the next travels in the
 * step's arguments, not in the table.
 */
#include "lib/conversion/cctyptab.h"

#include <cstring>

#include "lib/conversion/ccdoc28.h"
#include "lib/conversion/ccdoc46.h"
#include "lib/conversion/ccdoc48.h"
#include "lib/conversion/ccdoc55.h"
#include "lib/conversion/ccdoc50.h"
#include "lib/conversion/ccdoc52.h"
#include "lib/converters/ccdiacnv.h"
#include "lib/converters/ccexpcnv.h"
#include "lib/converters/ccfrmcnv.h"
#include "lib/converters/ccitmcnv.h"
#include "lib/converters/ccjoncnv.h"
#include "lib/converters/cclamcnv.h"
#include "lib/converters/cclatcnv.h"
#include "lib/converters/ccmaccnv.h"
#include "lib/converters/ccmlscnv.h"
#include "lib/converters/ccnbrcnv.h"
#include "lib/converters/ccruncnv.h"
#include "lib/converters/ccscrcnv.h"
#include "lib/converters/ccshpcnv.h"
#include "lib/converters/cctlicnv.h"
#include "lib/converters/cctljcnv.h"
#include "lib/converters/cctlxcnv.h"
#include "lib/converters/cczarcnv.h"
#include "lib/converters/ccttfcnv.h"
#include "lib/converters/ccwincnv.h"

namespace {

// The lambdas below take their arguments by these const references: a converter can write through
// the pointers that a step carries, but a lambda cannot change the fields themselves.
typedef const CCConvStepArgs& Step;
typedef const CCDocFileArgs& FileArgs;

// A row whose member reads no more of its step than reads says.
constexpr CCConvTypeInfo Reading(CCConvReads reads, CCConvTypeInfo row) {
  // The row comes in by value, so this changes a copy and the result can still stand in the
  // constant table. The mark is a promise about the member: when a converter starts to look at
  // more neighbours, its row's mark has to change with it.
  row.reads = reads;
  return row;
}
// A row whose member has a table of the bytes that need no context and a
// fast walk of its own.
constexpr CCConvTypeInfo WithFastWalk(CCConvDirectMap directMap, CCConvSpan span,
                                      CCConvTypeInfo row) {
  // Both are set together, and EveryConverterIsReached then demands that the row has a member,
  // goes per character and has no Zarnegar variant. Types 1 and 38 are built this way.
  row.directMap = directMap;
  row.span = span;
  return row;
}
// The length of a string converter's NUL-terminated output; -1 when it failed.
int LengthOf(const char* converted) { return converted ? (int)std::strlen(converted) : -1; }

// The Latin markers of the joining members take five bytes; at the end of a
// text they take no more than the text has left.
constexpr int WithinText(const BYTE* pc, int used) {
  // Counts the bytes up to the NUL, but no further than used. If a member reports 5 and only two
  // bytes are left, left stops at 2 and 2 is returned, so the caller's position does not pass the
  // NUL. A result of 1 or less goes back unchanged, and so does any result when pc already stands
  // on the NUL.
  int left = 0;
  while (left < used && pc[left]) ++left;
  return used > 1 && left > 0 && left < used ? left : used;
}

// The code labels: L the library's code, S the screen glyphs, W Windows-1256,
// M Macintosh Arabic, Z the editor's Z code, A, I, T0 and T4 glyph codes.
// A row with a null converter is a type this build does not convert.
constexpr CCConvTypeInfo kTypes[] = {
    {0, CONV_PATH_PER_CHARACTER,  // W -> T0
     [](Step s) {
       // The widest form of a step: three bytes before, three bytes after and the state. The other
       // rows hand on only the part that their converter has parameters for.
       return ConvertCode00(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out, s.state);
     }},
    WithFastWalk(GetPasteDirectMap, ConvertSpan01,  // W -> L: the clipboard's paste
                 {1, CONV_PATH_PER_CHARACTER, [](Step s) {
                    // This member stands beside GetPasteDirectMap and ConvertSpan01 in the same
                    // row, so a change in what ConvertCode01 yields for a byte has to be checked
                    // against both of them.
                    return ConvertCode01(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2,
                                         s.next3, s.out, s.state);
                  }}),
    {2, CONV_PATH_PER_CHARACTER,  // W -> S
     [](Step s) {
       // Sees the same seven bytes as types 0 and 1 but gets no state, so the step hands it
       // nothing from earlier steps except the three previous bytes.
       return ConvertCode02(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out);
     }},
    {3, CONV_PATH_PER_CHARACTER,  // M -> L
     [](Step s) {
       // The last argument is the step's option here, where types 0 and 1 pass the state.
       return ConvertCode03(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out, s.option);
     }},
    {4, CONV_PATH_PER_CHARACTER,  // M -> T4
     [](Step s) { return ConvertCode04(s.prev1, s.pc, s.next1, s.next2, s.out, s.option); },
     CONV_PERSIAN_PREFIX},
    Reading(CONV_READS_BYTE,  // L -> I
            {5, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode05(s.c(), s.out); }}),
    Reading(CONV_READS_BYTE,
            {6, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode06(s.c(), s.out); }}),
    Reading(CONV_READS_BYTE,  // L -> T0
            {7, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode07(s.c(), s.out); }}),
    Reading(CONV_READS_BYTE_AND_NEXT,
            {8, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode08(s.c(), s.out, s.next1); }}),
    {9, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode09(s.pc, s.next1, s.out); }},
    {10, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode10(s.pc, s.next1, s.next2, s.out, s.state); }},
    {11, CONV_PATH_PER_CHARACTER,  // L -> I, Latin runs marked
     [](Step s) { return ConvertCode11(s.pc, s.next1, s.out); }, CONV_PERSIAN_PREFIX},
    Reading(CONV_READS_BYTE,  // A -> L
            {12, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode12(s.c(), s.out); }}),
    {13, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode13(s.prev1, s.c(), s.next1, s.out); }},
    Reading(CONV_READS_BYTE,  // A -> S
            {14, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode14(s.c(), s.out); }}),
    {15, CONV_PATH_PER_CHARACTER,  // A -> W
     [](Step s) { return ConvertCode15(s.pc, s.next1, s.next2, s.out); }},
    Reading(CONV_READS_BYTE_AND_NEXT,
            {16, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode16(s.c(), s.next1, s.out); }}),
    Reading(CONV_READS_PREVIOUS_AND_BYTE,
            {17, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode17(s.prev1, s.c(), s.out); }}),
    Reading(CONV_READS_PREVIOUS_AND_BYTE,
            {18, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode18(s.prev1, s.c(), s.out); }}),
    Reading(CONV_READS_PREVIOUS_AND_BYTE,
            {19, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode19(s.prev1, s.c(), s.out); }}),
    {20, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode20(s.prev1, s.pc, s.out); }},
    {21, CONV_PATH_PER_CHARACTER,  // I -> S
     [](Step s) { return ConvertCode21(s.prev1, s.c(), s.next1, s.out); }},
    Reading(CONV_READS_BYTE_AND_NEXT,
            {22, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode22(s.c(), s.next1, s.out); }}),
    Reading(CONV_READS_BYTE,  // L -> I
            {23, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode23(s.c(), s.out); }}),
    Reading(CONV_READS_BYTE_AND_NEXT,
            {24, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode24(s.c(), s.next1, s.out); }}),
    Reading(CONV_READS_BYTE_AND_NEXT,
            {25, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode25(s.c(), s.next1, s.out); }}),
    {26, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode26(s.pc, s.next1, s.out); }},
    {27, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode27(s.prev1, s.c(), s.next1, s.out); }},
    {28, CONV_PATH_DOCUMENT, nullptr, 0, CONV_FILE_WHOLE_FILE,  // MLS documents -> L
     [](const char* source, char* destination, size_t size, int, int) {
       // The fields are filled by position: the null before the flags leaves the per-character
       // member empty, this lambda is the string converter and the next one the file converter.
       // The two unnamed integers are the alternate and the Latin mode, which this type does not
       // use.
       return LengthOf(ConvertDocString28(source, destination, size));
     },
     [](FILE* in, FILE* out, FileArgs a) { return ConvertDocFile28(in, out, a.progress); }},
    {29, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode29(s.prev1, s.c(), s.next1, s.out); }},
    Reading(CONV_READS_BYTE_AND_NEXT,
            {30, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode30(s.c(), s.next1, s.out); }}),
    Reading(CONV_READS_BYTE_AND_NEXT,
            {31, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode31(s.c(), s.next1, s.out); }}),
    {32, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode32(s.prev1, s.c(), s.next1, s.out); }},
    {33, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode33(s.prev1, s.c(), s.next1, s.out); }},
    {34, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode34(s.pc, s.next1, s.out); }},
    {35, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode35(s.prev1, s.c(), s.next1, s.out); }},
    {36, CONV_PATH_PER_CHARACTER,  // -> Z
     [](Step s) { return ConvertCode36(s.prev1, s.pc, s.next1, s.out, s.state); }},
    {37, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode37(s.pc, s.next1, s.out); }, CONV_PERSIAN_PREFIX},
    WithFastWalk(GetCopyDirectMap, ConvertSpan38,  // L -> W: the clipboard's copy
                 {38, CONV_PATH_PER_CHARACTER, [](Step s) {
                    // As with type 1, the direct map and ConvertSpan38 in this row cover the same
                    // conversion as this member, so the three have to be kept in step. It looks
                    // two bytes ahead and at none before.
                    return ConvertCode38(s.pc, s.next1, s.next2, s.out, s.state);
                  }}),
    {39, CONV_PATH_PER_CHARACTER,  // L -> M
     [](Step s) { return ConvertCode39(s.pc, s.next1, s.next2, s.out, s.option); }},
    {40, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode40(s.prev2, s.prev1, s.c(), s.next1, s.next2, s.out); }},
    {41, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode41(s.prev2, s.prev1, s.c(), s.next1, s.next2, s.out); }},
    {42, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode42(s.prev3, s.prev2, s.prev1, s.c(), s.out); }},
    {43, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode43(s.prev2, s.prev1, s.c(), s.out); }},
    {44, CONV_PATH_PER_CHARACTER,  // L -> MLS cells
     [](Step s) { return ConvertCode44(s.prev1, s.pc, s.next1, s.next2, s.out); },
     CONV_MLS_HEADER_OUT},
    {45, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode45(s.prev2, s.prev1, s.c(), s.next1, s.out); }},
    {46, CONV_PATH_DOCUMENT, nullptr, 0, CONV_FILE_WHOLE_FILE,
     [](const char* source, char* destination, size_t size, int altMode, int latinMode) {
       // The order of the modes changes here: the table's signature has altMode before latinMode,
       // while ConvertDocString46 takes latinMode first. Both are plain integers, so the compiler
       // would not notice a swap. The file converter below takes them in the same order as this
       // one.
       return LengthOf(ConvertDocString46(source, destination, size, latinMode, altMode));
     },
     [](FILE* in, FILE* out, FileArgs a) { return ConvertDocFile46(in, out, a.latinMode, a.altMode); }},
    {47, CONV_PATH_DOCUMENT, nullptr, 0, CONV_FILE_WHOLE_FILE,
     [](const char* source, char* destination, size_t size, int, int) {
       // Type 47 uses neither mode, and its file converter takes nothing from the file arguments,
       // so a caller's progress sink is not moved by it.
       return LengthOf(ConvertDocString47(source, destination, size));
     },
     [](FILE* in, FILE* out, FileArgs) { return ConvertDocFile47(in, out); }},
    {48, CONV_PATH_DOCUMENT, nullptr, 0, CONV_FILE_WHOLE_FILE,  // -> tagged text with number records
     [](const char* source, char* destination, size_t size, int, int) {
       // The result is handed on as it is: this converter answers with a number, not with a
       // pointer to its output, so LengthOf has no place here.
       return ConvertDocString48(source, destination, size);
     },
     [](FILE* in, FILE* out, FileArgs a) { return ConvertDocFile48(in, out, a.progress); }},
    {49, CONV_PATH_DOCUMENT, nullptr, 0, CONV_FILE_WHOLE_FILE,  // -> tagged text
     [](const char* source, char* destination, size_t size, int, int) {
       // A number as with type 48, but the file converter of this type gets no progress sink.
       return ConvertDocString49(source, destination, size);
     },
     [](FILE* in, FILE* out, FileArgs) { return ConvertDocFile49(in, out); }},
    {50, CONV_PATH_DOCUMENT, nullptr, 0, CONV_FILE_WHOLE_FILE,
     [](const char* source, char* destination, size_t size, int, int) {
       // Returns a pointer to the converted text, which LengthOf turns into the length that the
       // table's signature asks for; a null pointer becomes -1.
       return LengthOf(ConvertDocString50(source, destination, size));
     },
     [](FILE* in, FILE* out, FileArgs a) {
       // Besides the progress sink the file conversion needs the paragraph index, which the string
       // conversion above has no parameter for.
       return ConvertDocFile50(in, out, a.paragraphIndex, a.progress);
     }},
    {51, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode51(s.prev2, s.prev1, s.pc, s.next1, s.out); }},
    {52, CONV_PATH_DOCUMENT, nullptr, 0, CONV_FILE_WHOLE_FILE,  // L -> S: the display
     [](const char* source, char* destination, size_t size, int altMode, int latinMode) {
       // The caller's modes stay as they are; the G controls change copies.
       return LengthOf(ConvertDocString52(source, destination, size, &altMode, &latinMode));
     },
     [](FILE* in, FILE* out, FileArgs a) {
       // ConvertDocFile52 takes the modes by pointer and may change them while it runs. The copies
       // give it something to write to, since the arguments are const here, and they end with this
       // call, so the next file starts again from the caller's modes.
       int altMode = a.altMode, latinMode = a.latinMode;
       // The paragraph index also goes by address, but as the caller's own field and not as a
       // copy, so it has to stay valid until the conversion returns.
       return ConvertDocFile52(in, out, &altMode, &latinMode, &a.paragraphIndex, a.progress);
     }},
    {53, CONV_PATH_PER_CHARACTER,  // L -> Z
     [](Step s) { return ConvertCode53(s.prev1, s.pc, s.next1, s.next2, s.out, s.state); }},
    {54, CONV_PATH_PER_CHARACTER,  // L -> W, the editor's export
     [](Step s) { return ConvertCode54(s.prev1, s.pc, s.next1, s.next2, s.out, s.state); }},
    // A file of type 55 is marked plain text, or a Zarnegar document when the
    // tag-export flag asks for one.
    {55, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode55(s.pc, s.next1, s.out); },
     CONV_PERSIAN_PREFIX, CONV_FILE_WHOLE_FILE, nullptr,
     [](FILE* in, FILE* out, FileArgs a) { return ConvertDocFile55(in, out, &a.exportTags, a.progress); }},
    {56, CONV_PATH_NONE, nullptr, 0, CONV_FILE_COPY},  // the same code
    Reading(CONV_READS_BYTE_AND_NEXT,
            {57, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode57(s.c(), s.next1, s.out); }}),
    Reading(CONV_READS_BYTE_AND_NEXT,
            {58, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode58(s.c(), s.next1, s.out); }}),
    Reading(CONV_READS_BYTE_AND_NEXT,
            {59, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode59(s.c(), s.next1, s.out); }}),
    {60, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode60(s.pc, s.next1, s.next2, s.out); }},
    {61, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode61(s.pc, s.next1, s.out); }, CONV_PERSIAN_PREFIX},
    Reading(CONV_READS_BYTE,
            {62, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode62(s.c(), s.out); }}),
    Reading(CONV_READS_BYTE_AND_NEXT,
            {63, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode63(s.c(), s.next1, s.out); }}),
    {64, CONV_PATH_MARKUP_COPY,  // markup copied; pairs of bytes inside an item
     [](Step s) { return ConvertCode64(s.prev2, s.prev1, s.c(), s.next1, s.next2, s.out, s.counter); }},
    {65, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode65(s.pc, s.next1, s.out); }},
    {66, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode66(s.prev1, s.pc, s.next1, s.out); }},
    {67, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode67(s.pc, s.next1, s.out); }},
    {68, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode68(s.pc, s.next1, s.out); }},
    {69, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode69(s.pc, s.next1, s.out); }},
    {70, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode70(s.pc, s.next1, s.out); }},
    {71, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode71(s.prev1, s.pc, s.next1, s.out); }},
    {72, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode72(s.pc, s.next1, s.out, s.state); }},
    {73, CONV_PATH_PER_CHARACTER,
     [](Step s) { return ConvertCode73(s.pc, s.next1, s.out); }, CONV_PERSIAN_PREFIX},
    Reading(CONV_READS_BYTE,  // S -> A
            {74, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode74(s.c(), s.out); }}),
    Reading(CONV_READS_BYTE,
            {75, CONV_PATH_PER_CHARACTER, [](Step s) { return ConvertCode75(s.c(), s.out); }}),
    {76, CONV_PATH_MARKUP_PLAIN,  // S -> L: the copy from views
     [](Step s) { return ConvertCode76(s.c(), s.next1, s.out, s.StateValue()); }, 0,
     CONV_FILE_PER_CHARACTER, nullptr, nullptr, nullptr,
     [](int latinMode) { return GetScreenCopyDirectMap(76, latinMode); }},
    {77, CONV_PATH_PER_CHARACTER,  // S -> L: the copy from edit controls
     [](Step s) { return ConvertCode77(s.c(), s.next1, s.out, 1); }, 0,
     CONV_FILE_PER_CHARACTER, nullptr, nullptr, nullptr,
     [](int latinMode) { return GetScreenCopyDirectMap(77, latinMode); }},
    {78, CONV_PATH_MARKUP_TAGGED,  // S -> the TrueType glyphs
     [](Step s) { return ConvertCode78(s.prev1, s.c(), s.next1, s.out, s.StateValue(), s.extra); }},
    Reading(CONV_READS_BYTE,
            {79, CONV_PATH_PER_CHARACTER,
             [](Step s) { return ConvertCode79(s.c(), s.out, s.StateValue()); }}),
    {80, CONV_PATH_PER_CHARACTER,  // Z -> A
     [](Step s) { return ConvertCode80(s.prev2, s.prev1, s.pc, s.next1, s.next2, s.out); }},
    {81, CONV_PATH_PER_CHARACTER,
     [](Step s) {
       // Takes the same arguments in the same order as types 0 and 1, state included. Types 82, 83
       // and 85 do too, while 84 and 86 leave the state out.
       return ConvertCode81(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out, s.state);
     }},
    {82, CONV_PATH_PER_CHARACTER,  // Z -> L
     [](Step s) {
       // The state pointer comes from the caller, so a caller that walks a text has to pass the
       // same state from step to step for the converter to find what it left there.
       return ConvertCode82(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out, s.state);
     }},
    {83, CONV_PATH_PER_CHARACTER,  // W -> L
     [](Step s) {
       // Goes from Windows-1256 to the library's code as type 1 does, but through a converter of
       // its own and without a fast walk, so a change to one of the two types does not reach the
       // other.
       return ConvertCode83(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out, s.state);
     }},
    {84, CONV_PATH_PER_CHARACTER,  // Z -> the TrueType glyphs
     [](Step s) {
       // No state is passed: what this converter learns from the step about the text around a byte
       // are the three neighbours on either side.
       return ConvertCode84(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out);
     }},
    {85, CONV_PATH_PER_CHARACTER,
     [](Step s) {
       return ConvertCode85(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out, s.state);
     }},
    {86, CONV_PATH_PER_CHARACTER,  // Z -> S
     [](Step s) {
       // Like type 84 it works from the seven bytes alone, though its target is the screen glyphs.
       return ConvertCode86(s.prev3, s.prev2, s.prev1, s.pc, s.next1, s.next2, s.next3, s.out);
     }},
    // 87 to 93 read the marked plain text, or a Zarnegar document through their variant.
    {87, CONV_PATH_PER_CHARACTER,
     [](Step s) {
       // The member for marked plain text. It can report the five bytes of a marker near the end
       // of a text, and WithinText cuts that down to what is left before the NUL.
       return WithinText(s.pc, ConvertCode87(s.prev3, s.prev2, s.prev1, s.c(), s.next1, s.next2, s.next3, s.out));
     },
     CONV_ZARNEGAR, CONV_FILE_PER_CHARACTER, nullptr, nullptr,
     [](Step s) {
       // The two nulls above leave the string and file converter empty, so that this lambda lands
       // in the place of the Zarnegar variant. It gets the state value, the attribute and the
       // symbol font in place of the previous bytes, and its count is returned without WithinText.
       return ConvertCode87Zar(s.c(), s.next1, s.next2, s.next3, s.StateValue(), s.attribute, s.smbFont, s.out);
     }},
    {88, CONV_PATH_PER_CHARACTER,
     [](Step s) {
       // The plain-text members of types 87 to 93 share one argument list and differ in the
       // converter they call.
       return WithinText(s.pc, ConvertCode88(s.prev3, s.prev2, s.prev1, s.c(), s.next1, s.next2, s.next3, s.out));
     },
     CONV_ZARNEGAR, CONV_FILE_PER_CHARACTER, nullptr, nullptr,
     [](Step s) {
       // Unlike the variant of type 87 this one has no parameter for the third byte ahead. The
       // variants of 87 to 93 do not share one argument list, so a call copied from a neighbouring
       // row has to be matched to its converter.
       return ConvertCode88Zar(s.c(), s.next1, s.next2, s.StateValue(), s.attribute, s.smbFont, s.out);
     }},
    {89, CONV_PATH_PER_CHARACTER,
     [](Step s) {
       return WithinText(s.pc, ConvertCode89(s.prev3, s.prev2, s.prev1, s.c(), s.next1, s.next2, s.next3, s.out));
     },
     CONV_ZARNEGAR, CONV_FILE_PER_CHARACTER, nullptr, nullptr,
     [](Step s) {
       // Same argument list as the variant of type 88; type 92 uses it as well.
       return ConvertCode89Zar(s.c(), s.next1, s.next2, s.StateValue(), s.attribute, s.smbFont, s.out);
     }},
    {90, CONV_PATH_PER_CHARACTER,  // the load type of editor format 4105
     [](Step s) {
       return WithinText(s.pc, ConvertCode90(s.prev3, s.prev2, s.prev1, s.c(), s.next1, s.next2, s.next3, s.out));
     },
     CONV_ZARNEGAR, CONV_FILE_PER_CHARACTER, nullptr, nullptr,
     [](Step s) {
       // Gets the pointer to the text where the other variants get the byte itself, and also the
       // previous byte and three bytes ahead.
       return ConvertCode90Zar(s.prev1, s.pc, s.next1, s.next2, s.next3, s.StateValue(), s.attribute,
                               s.smbFont, s.out);
     }},
    {91, CONV_PATH_PER_CHARACTER,
     [](Step s) {
       return WithinText(s.pc, ConvertCode91(s.prev3, s.prev2, s.prev1, s.c(), s.next1, s.next2, s.next3, s.out));
     },
     CONV_ZARNEGAR, CONV_FILE_PER_CHARACTER, nullptr, nullptr,
     [](Step s) {
       // Takes the previous byte in front of the current one, but only two bytes ahead.
       return ConvertCode91Zar(s.prev1, s.c(), s.next1, s.next2, s.StateValue(), s.attribute, s.smbFont, s.out);
     }},
    {92, CONV_PATH_PER_CHARACTER,
     [](Step s) {
       return WithinText(s.pc, ConvertCode92(s.prev3, s.prev2, s.prev1, s.c(), s.next1, s.next2, s.next3, s.out));
     },
     CONV_ZARNEGAR, CONV_FILE_PER_CHARACTER, nullptr, nullptr,
     [](Step s) {
       return ConvertCode92Zar(s.c(), s.next1, s.next2, s.StateValue(), s.attribute, s.smbFont, s.out);
     }},
    {93, CONV_PATH_PER_CHARACTER,  // -> S
     [](Step s) {
       return WithinText(s.pc, ConvertCode93(s.prev3, s.prev2, s.prev1, s.c(), s.next1, s.next2, s.next3, s.out));
     },
     CONV_ZARNEGAR, CONV_FILE_PER_CHARACTER, nullptr, nullptr,
     [](Step s) {
       // Has the previous byte and three bytes ahead like the variant of type 90, but takes the
       // current byte by value.
       return ConvertCode93Zar(s.prev1, s.c(), s.next1, s.next2, s.next3, s.StateValue(), s.attribute,
                               s.smbFont, s.out);
     }},
};

// Counted from the table itself, so that the check below compares the real number of rows with
// CONV_TYPE_COUNT.
constexpr int kRowCount = (int)(sizeof kTypes / sizeof kTypes[0]);

// The lookup is an index: the row of each type must sit at its type.
constexpr bool EveryTypeAtItsPlace() {
  // If the row of type 30 were taken out, the row of type 31 would sit at index 30 and this loop
  // would stop there.
  for (int i = 0; i < kRowCount; ++i)
    if (kTypes[i].type != i) return false;
  // Rows missing at the end leave the order intact, so only the count shows them. It also ties the
  // bound that GetConvTypeInfo tests to the size of the table.
  return kRowCount == CONV_TYPE_COUNT;
}
// Evaluated while compiling: a row added, removed or moved without the others following breaks the
// build instead of giving a caller the wrong converter. A new type needs its row at the end and a
// higher CONV_TYPE_COUNT.
static_assert(EveryTypeAtItsPlace(), "one row for each type from 0 to 93, in order");

// A converter placed where its path never calls it would be left unused.
constexpr bool EveryConverterIsReached() {
  // The tests go one way only: they refuse a converter on a path that would not call it, but not a
  // path that lacks its converter.
  for (const CCConvTypeInfo& row : kTypes) {
    if (row.stringConverter && row.path != CONV_PATH_DOCUMENT) return false;
    // The path for text and the path for files are separate fields. Type 55 relies on this: its
    // text goes character by character, while its file goes through ConvertDocFile55 as a whole.
    if (row.fileConverter && row.filePath != CONV_FILE_WHOLE_FILE) return false;
    // The flag is what marks a row as having a variant, so a variant without CONV_ZARNEGAR is
    // refused.
    if (row.zarnegarMember && !row.Has(CONV_ZARNEGAR)) return false;
    // A direct map needs a member for the bytes that it does not settle. The path is left open
    // here, because type 76 has a map on a markup path; the stricter test below is for rows with a
    // reads mark or a fast walk.
    if (row.directMap && !row.member) return false;
    // A table made by running the member, or a fast walk, would skip a
    // markup walk's controls.
    if ((row.reads != CONV_READS_CONTEXT || row.span) &&
        (!row.member || row.path != CONV_PATH_PER_CHARACTER || row.Has(CONV_ZARNEGAR)))
      return false;
  }
  return true;
}
static_assert(EveryConverterIsReached(), "a converter in a row whose path does not use it");

}  // namespace

// Returns a reference to a row that lives as long as the program, so callers may keep it and need
// not test for null.
const CCConvTypeInfo& GetConvTypeInfo(int type) {
  // Stands for a number outside the table. Its type of -1 is the sure sign of that: a null member
  // is not, since type 56 and the document types have none either.
  static const CCConvTypeInfo unknown = {-1, CONV_PATH_NONE, nullptr};
  // Both bounds are tested before the index is used, so -1 and 94 give the unknown row while 0 and
  // 93 give the first and the last row of the table.
  return type >= 0 && type < CONV_TYPE_COUNT ? kTypes[type] : unknown;
}
