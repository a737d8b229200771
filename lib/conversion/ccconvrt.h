// The converter object: converts NUL-terminated 8-bit strings between the
// library's own character code and the other codes, one conversion type (0 to
// 93) at a time. One global instance, g_Convert, converts every string that
// the library shows, copies or pastes. What it does for each type (which
// converters it calls, what a file of the type begins with) is the type's row
// in the table of cctyptab.h.
//
// Every conversion is told the capacity of its destination and never writes
// past it: an output that does not fit is cut after the last whole step,
// reported, and the call returns -1.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lib/conversion/cctyptab.h"
#include "platform/portable/cstring.h"
#include "platform/portable/wintypes.h"

class CCProgressSink;

typedef int CCConvType;

// One entry of a Zarnegar document's font table.
struct CCZarFontData {
  char szName[4] = {0, 0, 0, 0};  // three name characters and a NUL
  int nReserved = 0;
  int nKind = 0;  // 1: a Persian-script font; any other kind holds Latin text
  char chStyle = 0;
  int nSize = 0;  // in points
};

// One entry of the font and colour table that the markup controls \P, \Q
// and \i look up in types 76 and 78. A code of -1 never matches.
struct CCFontColorData {
  char chFontCode = -1;
  char chColorCode = -1;
  char chCombinedCode = -1;
  BYTE nPersianFont = 255;  // 255: none
  BYTE nLatinFont = 255;
  BYTE nColor = 255;        // 255: none
  BYTE bBold = 0;
  BYTE bItalic = 0;
  BYTE bUnderline = 0;
};

class CCConvert {
 public:
  static const int TYPE_COUNT = CONV_TYPE_COUNT;
  static const int WORK_SIZE = 1000;

  CCConvert();
  ~CCConvert();
  CCConvert(const CCConvert&) = delete;
  CCConvert& operator=(const CCConvert&) = delete;

  // The call every subsystem makes. destinationSize counts the NUL. Every
  // argument is spelled out, so that a size can never be taken for a type.
  int Convert(const char* source, char* destination, int destinationSize, CCConvType type,
              int altMode, int latinMode, int option) {
    return ConvertString(source, destination, destinationSize, type, altMode, latinMode, option);
  }
  // For a destination array the capacity is the array's size.
  template <size_t N>
  int Convert(const char* source, char (&destination)[N], CCConvType type, int altMode = 0,
              int latinMode = 0, int option = 0) {
    return ConvertString(source, destination, (int)N, type, altMode, latinMode, option);
  }

  // Converts source into destination and returns the output's length, or -1
  // when the output did not fit or an argument is bad (reported). altMode
  // chooses alternative digit and letter glyphs, and for types 3, 4 and 39
  // the layout of the Macintosh Arabic code (0: Mac OS Arabic's own);
  // latinMode (non-zero inside Latin text) may change during the call, but
  // the caller's value never does; option is read by type 78 only.
  int ConvertString(const char* source, char* destination, int destinationSize, CCConvType type,
                    int altMode, int latinMode, int option);

  // Converts the position current of the source with its context bytes into
  // output (WORK_SIZE bytes) and returns the source bytes consumed; 0 for a
  // type without a per-character converter.
  int ConvertChar(BYTE prev3, BYTE prev2, BYTE prev1, const BYTE* current, BYTE next1, BYTE next2,
                  BYTE next3, char* output, CCConvType type, int* latinMode, int altMode);

  // Reverses a NUL-terminated string in place.
  static void ReverseString(char* text);

  // With plain set, the string conversions call the converter at every
  // position through the work buffer, as the converter family describes the
  // walk; by default they copy the bytes that need no context through the
  // type's direct table (ccdirtab.h) and let the steps write in place. The
  // output is the same; the plain walk is there to compare with.
  void UsePlainWalk(bool plain) { m_bPlainWalk = plain; }

  // The converter's temporary file, removed when the object goes.
  const CString& GetTempFileName() const { return m_strTempFile; }

  // Flags of document conversion.
  int m_bAnchor = 0;
  int m_bAnnotationText = 0;
  int m_bAlignOpen = 0;
  int m_bAnchorCancel = 0;
  int m_bAnnotationEnd = 0;
  int m_bZarDocument = 0;  // while set, types 87-93 take their Zarnegar member
  int m_bAlignTagWritten = 0;
  int m_bAttribute = 0;
  int m_nReserved = 0;
  int m_bTitle = 0;
  int m_bSmbFont = 0;

  // Converts the whole file source into destination, which is replaced
  // only by a whole conversion that reached the disk: on any failure it
  // stays as it was. Returns 1 when the conversion ran (a short read still
  // gives 1, with what was converted) and 0 (reported) when it did not
  // start or did not reach the disk: the source cannot be opened or is not
  // of the type's kind (an MLS source without its signature), the
  // destination cannot be written or is the source itself, or the type has
  // no whole-file converter in this build. paragraphIndex goes to the whole-file converters of
  // types 50 and 52 only; exportTags switches the tag text of Zarnegar
  // documents on; numberAnnotations numbers their annotations and lists them
  // at the end instead of inserting each where it is anchored.
  int ConvertFile(const char* source, const char* destination, CCConvType type, int reversedLines,
                  int paragraphIndex, int altMode, int latinMode, int exportTags,
                  int numberAnnotations, CCProgressSink* progress);
  // The bytes ConvertFile writes (without reversed lines or a paragraph
  // index), into converted instead of a file; for the types
  // ConvertsFileToString takes (every type but those with a whole-file
  // converter). Returns 1 when the conversion ran, 0 (reported, converted
  // empty) when it did not start or ran out of memory.
  int ConvertFileToString(const char* source, std::string* converted, CCConvType type, int altMode,
                          int latinMode, int exportTags, int numberAnnotations, CCProgressSink* progress);
  static bool ConvertsFileToString(CCConvType type);
  // The same bytes into buffer, size bytes without a NUL, their count in
  // *length: 1 when they fit, -1 when they do not (nothing reported; the
  // walk stops there and the buffer holds no whole conversion), 0 as
  // ConvertFileToString.
  int ConvertFileToBuffer(const char* source, char* buffer, size_t size, size_t* length, CCConvType type,
                          int altMode, int latinMode, int exportTags, int numberAnnotations, CCProgressSink* progress);
  // Writes text (the library's code) to destination in the code of type,
  // replacing the destination whole or not at all. Returns false, reported,
  // when the destination cannot be written.
  bool ConvertTextToFile(const char* text, const char* destination, CCConvType type, int altMode,
                         int latinMode);
  // The same bytes ConvertTextToFile writes, into converted; false when a
  // converter cannot take the text.
  bool ConvertTextToString(const char* text, std::string* converted, CCConvType type, int altMode,
                           int latinMode);
  // The same bytes again, handed to take a piece at a time: whenever the
  // piece holds pieceSize bytes, and once more at the end. take empties the
  // piece it receives and returns whether to go on. False when take or a
  // converter fails.
  bool ConvertTextInPieces(const char* text, CCConvType type, int altMode, int latinMode, size_t pieceSize,
                           const std::function<bool(std::string*)>& take);

  // Converts text word by word through the dictionary files (a record file
  // and a sorted key file) into output (outputSize bytes with the NUL) and
  // writes the words that the dictionary lacks to missingFile (replaced
  // whole). Returns the output's length, 0 for an empty text, or -1,
  // reported, when a file cannot be opened or the output does not fit.
  int ConvertByDictionary(const char* text, char* output, int outputSize, const char* recordFile,
                          const char* keyFile, float scale, const char* missingFile);

  // Reads the font table of a Zarnegar document from file, positioned just
  // behind its signature, and enters Zarnegar-document mode. Returns the
  // offset at which the text begins.
  int ReadZarFontTable(FILE* file);
  // The bytes that the control record at position takes, or 0 when none
  // begins there; writes what the record stands for into output (at least
  // ZAR_OUTPUT_SIZE bytes, NUL-terminated). position must have
  // ZAR_LOOKAHEAD readable bytes (zeros past the text will do).
  int ParseZarControl(BYTE* position, char* output, int* latinMode, int exportTags);
  static constexpr int ZAR_OUTPUT_SIZE = 600;
  static constexpr int ZAR_LOOKAHEAD = 264;
  static constexpr int ZAR_COUNTERS = 10;
  static constexpr int ZAR_ANCHORS = 20;
  static constexpr int ZAR_ANNOUNCED = 200;

  const std::vector<CCZarFontData>& GetZarFonts() const { return m_aZarFonts; }
  int GetZarCurrentFont() const { return m_nZarFont; }
  int GetZarCounter(int index) const {
    return index >= 0 && index < ZAR_COUNTERS ? m_anCounters[index] : 0;
  }
  void SetZarCounters(int value) {
    for (int& counter : m_anCounters) counter = value;
  }
  // Queued annotation anchors: destination offsets awaiting their number.
  const std::vector<long>& GetZarAnchors() const { return m_anAnchors; }

  // The font and colour table of types 76 and 78; nothing fills it yet.
  std::vector<CCFontColorData> m_aFontColor;

 private:
  struct Group {
    std::string opening;
    std::string closing;
    int reopen = 0;
  };
  class Output;

  int ConvertPerCharacter(const BYTE* source, Output& out, CCConvType type, int altMode,
                          int& latinMode, int option);
  // Handles the markup control at p for types 76 and 78; returns the bytes consumed.
  int HandleMarkup(const BYTE* start, const BYTE* p, int length, Output& out, bool tagged,
                   int& latinMode);
  void WriteAttributeTags(const CCFontColorData& entry, std::string& opening, std::string& closing);
  const CCFontColorData* LookUpFontColor(const BYTE* control, int which) const;
  void PushGroup(const Group& group, bool unlessBelow);
  std::string CurrentOpeningTags() const;
  // A step of a walk over a text in the work buffer: out, state, option and
  // extra set, the position still to be given.
  CCConvStepArgs MakeStep(char* out, int* latinMode, int altMode, int extra) const;
  // Calls the type's converter for one position: while a Zarnegar document
  // is read, the Zarnegar variant of the types that have one.
  int RunMember(const CCConvTypeInfo& info, const CCConvStepArgs& step) const;

  char m_szWork[WORK_SIZE];
  bool m_bPlainWalk = false;
  int m_nCurrentFont = 0;
  std::vector<Group> m_aGroups;
  bool m_bLineBreakPending = false;
  bool m_bSkipNextEnd = false;
  bool m_bInParagraph = false;
  int m_nHalfLines = 0;
  CString m_strTempFile;

  // Zarnegar document state (valid during a file conversion).
  std::vector<CCZarFontData> m_aZarFonts;
  std::vector<int> m_anAnnounced;
  int m_nZarFont = 0;
  int m_anCounters[ZAR_COUNTERS] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<long> m_anAnchors;
  int m_nAnnotationCount = 0;
  std::string m_strAnnotationTitle;

  class FileJob;
  friend class FileJob;
  // Where a conversion into memory goes: a string that grows, or a buffer
  // of a fixed size.
  struct MemoryOutput {
    std::string* text = nullptr;
    char* buffer = nullptr;
    size_t size = 0, used = 0;
  };
  int ConvertFileToMemory(const char* source, const MemoryOutput& memory, CCConvType type, int altMode,
                          int latinMode, int exportTags, int numberAnnotations, CCProgressSink* progress,
                          size_t* used = nullptr);
  void ResetDocumentState();
  // Writes what a step-by-step file conversion of info's type puts in
  // front of the text and reads a Zarnegar source's font table; returns
  // the source's header length, where in stands now.
  long BeginStepWalk(FILE* in, long sourceLength, const CCConvTypeInfo& info, FileJob& job, bool* zarnegar);
  bool QueueAnchor(long offset);
  std::string WriteFontChange(int font, int* latinMode, int exportTags);
};

extern CCConvert g_Convert;
