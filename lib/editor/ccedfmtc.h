// The corrections the editor makes around the conversions of the formats
// whose writer and reader do not agree, so that a document saved in one of
// them reads back as it was typed. Each format's own are here:
// - 4099 and 4109: the brackets and guillemets, which the writer and the
//   reader face by different neighbours;
// - 4099 and 4102: the lam before an alef with madda or hamza, which the
//   reader gives as the plain lam-alef;
// - 4100 (Windows Arabic): the clipboard's conversion types, which turn
//   numbers and mirror brackets;
// - 4104: the lam before an alef with hamza, which the writer puts on one
//   byte;
// - 4105: the guillemets, which the writer writes as parentheses, and the
//   alef-madda that it joins to a lam across marks;
// - 4108 (MLS): the cells of CCEditMlsCells, and the header before them.
// The buffer (CCEditBuffer) calls them on its way to and from the converter.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CCEditFormatCorrections {
 public:
  // What a stored document of the conversion type holds in front of its
  // text: the MLS header (types 28 and 44), the "/Far/" marker (types 90 and
  // 55); 0 for any other. It is no line of the text, so a reversed-lines
  // document keeps it in front, unreversed.
  static size_t PreambleLength(int convType, const std::string& stored);
  // The strings a document of the conversion type holds that are no
  // characters of its text: the markers that switch 4105's text between
  // Persian and Latin (types 90 and 55); none for any other.
  static std::vector<std::string> Markers(int convType);
  // The MLS format (types 28 and 44) stores each line end in a cell of its
  // own, where the bytes CR and LF are parts of other cells.
  static bool StoresLineEndsInCells(int convType) { return convType == 28 || convType == 44; }

  // The Windows Arabic format is read and written by the clipboard's own
  // conversion types, which are made for text drawn from the right: they
  // write every number last digit first and mirror every bracket, inside
  // Latin words too. True for those two types.
  static bool TurnsNumbersAndBrackets(int convType);

  // Whether the file a save of saveType writes is the writer's output as it
  // is: BeforeWriting hands it the text itself and AfterWriting changes
  // nothing.
  static bool WritesAsConverted(int saveType);

  // The text to hand the writer of saveType in place of text (text itself
  // where the format needs no change).
  static std::string BeforeWriting(const std::string& text, int saveType);

  // After the writer of saveType wrote stored from text (the text before
  // BeforeWriting's change): stored mended so that the reader of loadType
  // gives text back wherever it can. False, reported, when a second reading
  // it needs cannot be made.
  static bool AfterWriting(const std::string& text, int saveType, int loadType, std::string* stored);

  // The text the reader of loadType gave for stored, as a load of the
  // editor's gives it: the brackets, ligature cells and lams before alefs
  // that the reader reads otherwise than the editor wrote them, put right.
  // False when a second reading it needs cannot be made.
  static bool AsTheEditorReads(const std::string& stored, int loadType, std::string* text);
  // Whether AsTheEditorReads looks at the stored bytes of loadType at all:
  // for the other types it leaves the text as it is.
  static bool ReadsWithStoredBytes(int loadType);
};
