#include "lib/editor/ccedfmtc.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/converters/cclatcnv.h"
#include "lib/editor/ccedbyte.h"
#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedmls.h"
#include "platform/portable/wintypes.h"

namespace {

const char kMlsSignature[] = "MLS 2.00";
const size_t kMlsHeaderSize = 400;
const char kFarsiMarker[] = "/Far/";
// Type 55 writes each Latin stretch between this marker and the Farsi one;
// type 90 reads them as no characters.
const char kLatinMarker[] = "/Lat/";

bool StartsWith(const std::string& bytes, const char* prefix) {
  return bytes.compare(0, std::strlen(prefix), prefix) == 0;
}

// Format 4105's conversion writes a guillemet as two parentheses, and as one
// parenthesis through its map where it stands among digits and signs; its
// reader takes two parentheses for a guillemet, whatever they were typed as.
// The format's own guillemet bytes are those of '<' and '>', which the
// reader reads as guillemets and the conversion writes from L's signs: the
// save hands it those signs in the guillemets' place, so that the file holds
// each guillemet on its byte, beside a number or a bracket too. Within a
// Latin stretch the conversion and the reader copy every byte unchanged, so
// the guillemets there stay as they are.
bool WritesGuillemetsAsParentheses(int convType) {
  return convType == CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4105, 0);
}

const char kCloseGuillemet = '\x1F', kOpenGuillemet = '\x1E';

std::string WithGuillemetsOnTheirBytes(const std::string& text) {
  std::string out = text;
  const BYTE* const bytes = (const BYTE*)text.c_str();
  const size_t length = std::strlen(text.c_str());
  for (size_t i = 0; i < length;) {
    bool latin = false;
    const size_t stop = std::min(length, i + std::max<size_t>(MarkedRunAt55(bytes + i, &latin), 1));
    for (; i < stop; ++i) {
      if (latin) continue;
      if (text[i] == kCloseGuillemet) out[i] = '<';
      if (text[i] == kOpenGuillemet) out[i] = '>';
    }
  }
  return out;
}

// Format 4105's conversion joins a lam and the alef-madda after it into its
// lam-alef with madda across the marks between them too, and writes those
// marks after the ligature, where the reader gives them back on the alef.
// Handed the alef-madda's isolated form there, it writes the lam, the marks
// and the alef apart, and the reader gives the alef the form that joins the
// lam, as typed.
std::string WithAlefMaddaApartFromMarkedLam(const std::string& text) {
  const char kLam = '\xF1', kAlefMaddaJoined = '\x81', kAlefMadda = '\x80';
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != kLam) continue;
    size_t next = i + 1;
    while (next < out.size() && CCEditBytes::IsZeroWidth((BYTE)out[next])) ++next;
    if (next > i + 1 && next < out.size() && out[next] == kAlefMaddaJoined) out[next] = kAlefMadda;
  }
  return out;
}

// Formats 4099 and 4109 are written and read by conversion types that face
// each bracket and guillemet by its neighbours, and the two sides look at
// different ones: the writer turns an opening bracket that follows a Latin
// letter or a digit and a closing one that such a one follows; the reader
// looks the other way, and turns a bracket back beside digits that no Latin
// letter follows (4109) or wherever it meets no Latin letter (4099). So a
// text may come back with a bracket turned, and beside some neighbours the
// reader gives one and the same bracket whichever way the file faces it.
// The editor keeps what the writer writes wherever the reader gives it
// back, and where the reader would turn it the file holds it turned. Where
// the reader cannot tell the two apart, the file holds the bracket as the
// format faces it among its own letters (4109, in Windows Arabic order, as
// it reads; 4099, drawn from the left, turned, but within a Latin run as it
// reads), and the load reads it so.
enum class BracketFacing { NONE, AS_READ, TURNED_OUTSIDE_LATIN };
BracketFacing BracketFacingOf(int convType) {
  for (int forLoading : {0, 1}) {
    if (convType == CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4109, forLoading))
      return BracketFacing::AS_READ;
    if (convType == CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4099, forLoading))
      return BracketFacing::TURNED_OUTSIDE_LATIN;
  }
  return BracketFacing::NONE;
}
// After the conversion that wrote stored from text: stored's brackets faced
// so that the reader of loadType gives text's back. After the reader of
// loadType read text from stored: text's brackets as stored holds them.
// Where the brackets of the two do not pair off one to one nothing is
// changed (a save's check then finds the difference). False, reported,
// when a scratch file fails.
bool FaceStoredBrackets(const std::string& text, int loadType, std::string* stored);
bool FaceReadBrackets(const std::string& stored, int loadType, std::string* text);

// The MLS format's save type writes cells that its reader would read as
// other characters; the editor mends them before the read-back.
bool WritesMlsCells(int convType) {
  return convType == CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4108, 0);
}

// The MLS reader gives its one-cell lam-alef, which the save writes for the
// editor's ligature, as a lam and an alef side by side, as it gives two cells
// of a lam and an alef: after the reader of loadType read text from stored,
// each lam and alef of such a cell becomes the ligature again. False,
// reported, when a scratch file fails.
bool ReadLigatureCells(const std::string& stored, int loadType, std::string* text);

// The readers of formats 4099 and 4102 give a lam and any alef after it as
// the plain lam-alef, and lose the madda or hamza of the alef; their
// writers write a lam before alef-madda or an alef with hamza as the two
// letters. The stored bytes tell which letters each of the reader's
// lam-alefs was: after the reader of loadType read text from stored, each
// lam-alef becomes them again.
void ReadLamsBeforeAlefs(const std::string& stored, int loadType, std::string* text);

// Format 4104's writer puts a lam before alef with hamza above on its
// lam-alef's byte, and one before alef with hamza below on the byte of lam,
// alef with hamza below and kasra; its reader gives the two letters back
// from the format's lam and the alef. After the conversion that wrote
// stored from text, each such pair is written so. True when stored changed.
bool SplitLamsBeforeAlefs(const std::string& text, int saveType, std::string* stored);

// The brackets and guillemets of the library's code, and the bytes that
// formats 4099 and 4109 hold for them: as they read, and turned.
const char kTextBrackets[] = "\x1E\x1F()<>[]{}";
const char kStoredAsRead[] = "\xBB\xAB()<>[]{}";
const char kStoredTurned[] = "\xAB\xBB)(><][}{";
const size_t kBracketKinds = sizeof kTextBrackets - 1;

long IndexIn(const char* table, char c) {
  const void* at = std::memchr(table, c, kBracketKinds);
  return at ? (const char*)at - table : -1;
}

const char* StoredBracketsFor(BracketFacing facing, bool inLatinRun) {
  return facing == BracketFacing::TURNED_OUTSIDE_LATIN && !inLatinRun ? kStoredTurned : kStoredAsRead;
}

std::vector<size_t> TextBracketsOf(const std::string& text) {
  std::vector<size_t> brackets;
  for (size_t i = 0; i < text.size(); ++i)
    if (IndexIn(kTextBrackets, text[i]) >= 0) brackets.push_back(i);
  return brackets;
}

// A bracket of a stored document, and whether it stands in a number.
struct StoredBracket {
  size_t at;
  bool inNumber;
};

// The brackets of a stored document in the order the reader puts them into
// the text. The reader writes a number (digits and what stands between
// them up to a line end or a byte outside ASCII, less what follows its last
// digit) last byte first, brackets within it too and as they stand, unless
// it holds a Latin letter; after such a Latin word it takes digits as they
// stand until a byte outside ASCII's printable range. The writer turns the
// same numbers, so a bracket within one comes back by itself.
std::vector<StoredBracket> StoredBracketsInTextOrder(const std::string& stored) {
  std::vector<StoredBracket> brackets;
  bool inLatinWord = false;
  for (size_t i = 0; i < stored.size(); ++i) {
    const BYTE c = (BYTE)stored[i];
    if (!inLatinWord && CCEditBytes::IsDigit(c)) {
      size_t end = i;
      bool letter = false;
      for (; end < stored.size(); ++end) {
        const BYTE b = (BYTE)stored[end];
        if (b == '\r' || b == '\n' || b == 0 || b >= 0x7F) break;
        letter = letter || CCEditBytes::IsLatin(b);
      }
      if (!letter) {
        while (!CCEditBytes::IsDigit((BYTE)stored[end - 1])) --end;
        for (size_t j = end; j-- > i;)
          if (IndexIn(kStoredAsRead, stored[j]) >= 0) brackets.push_back({j, true});
        i = end - 1;
        continue;
      }
      inLatinWord = true;
    }
    if (inLatinWord && (c < 0x20 || c > 0x7F)) inLatinWord = false;
    if (IndexIn(kStoredAsRead, (char)c) >= 0) brackets.push_back({i, false});
  }
  return brackets;
}

std::vector<bool> LatinRunBytes(const std::string& text) {
  std::vector<bool> inRun(text.size(), false);
  CCEditBytes::ForEachLatinRun(text.data(), 0, text.size(), [&](size_t begin, size_t end) {
    std::fill(inRun.begin() + (long)begin, inRun.begin() + (long)end, true);
  });
  return inRun;
}

bool ReadLigatureCells(const std::string& stored, int loadType, std::string* text) {
  if (loadType != CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4108, 1)) return true;
  std::string other = stored;
  if (!CCEditMlsCells::LigatureCellsAsAnother(&other, CCEditFormatCorrections::PreambleLength(loadType, stored)))
    return true;
  std::string otherText;
  if (!CCEditBuffer::ReadStoredBytes(other, loadType, &otherText)) return false;
  CCEditMlsCells::ReadLigatures(otherText, text);
  return true;
}

// The stored bytes that a reader gives as the plain lam-alef, in the order it
// tries them, and the letters they stand for.
struct LamAlefReading {
  const char* stored;
  const char* text;
};
struct LamAlefReadings {
  int format;
  std::vector<LamAlefReading> readings;
};
const LamAlefReadings kLamAlefReadings[] = {
    {CCEditBuffer::FORMAT_4099,
     {{"\xE4\xC1", "\xF1\x81"}, {"\xE4\xC2", "\xF0"}, {"\xE4\xC4", "\xF1\x86"}, {"\xE4\xC6", "\xF1\x88"}}},
    {CCEditBuffer::FORMAT_4102,
     {{"\xED", "\xF0"},
      {"\xEE\x81", "\xF1\x81"},
      {"\xEE\x83", "\xF0"},
      {"\xEE\x86", "\xF1\x86"},
      {"\xEE\x88", "\xF1\x88"}}},
};

void ReadLamsBeforeAlefs(const std::string& stored, int loadType, std::string* text) {
  const LamAlefReadings* format = nullptr;
  for (const LamAlefReadings& row : kLamAlefReadings)
    if (CCEditBuffer::FormatToConvType(row.format, 1) == loadType) format = &row;
  if (!format) return;
  const char kLamAlef = '\xF0';
  // The letters of each lam-alef the reader wrote, in reading order, as the
  // reader meets the stored bytes.
  std::vector<const char*> letters;
  bool anyOther = false;
  for (size_t i = 0; i < stored.size();) {
    const LamAlefReading* found = nullptr;
    for (const LamAlefReading& reading : format->readings)
      if (!found && stored.compare(i, std::strlen(reading.stored), reading.stored) == 0) found = &reading;
    if (!found) {
      ++i;
      continue;
    }
    letters.push_back(found->text);
    anyOther = anyOther || found->text[0] != kLamAlef;
    i += std::strlen(found->stored);
  }
  // Where the reader's lam-alefs and the stored pairs do not pair off, the
  // text stays as the reader gave it (and a save's check judges it).
  if (!anyOther || (size_t)std::count(text->begin(), text->end(), kLamAlef) != letters.size()) return;
  std::string out;
  out.reserve(text->size() + letters.size());
  size_t k = 0;
  for (char c : *text) {
    if (c == kLamAlef)
      out += letters[k++];
    else
      out += c;
  }
  text->swap(out);
}

// The letters that the writer of format 4104 puts on one stored byte, in the
// order they are tried, and what the stored byte is to be instead (none:
// it stays).
struct LamAlefWriting {
  const char* text;
  char stored;
  const char* instead;
};
const LamAlefWriting kLamAlefWritings4104[] = {
    {"\xF0", '\xEC', nullptr},
    {"\xF1\x86", '\xEC', "\xF0\x86"},
    {"\xF1\x88\x02", '\xEE', nullptr},
    {"\xF1\x88", '\xEE', "\xF0\x88"},
};

bool SplitLamsBeforeAlefs(const std::string& text, int saveType, std::string* stored) {
  if (saveType != CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4104, 0)) return false;
  // For each stored byte, what each of its places in the text becomes, in
  // the text's order.
  std::vector<const char*> insteadOf[2];
  const char storedBytes[2] = {'\xEC', '\xEE'};
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    const LamAlefWriting* found = nullptr;
    for (const LamAlefWriting& writing : kLamAlefWritings4104)
      if (!found && text.compare(i, std::strlen(writing.text), writing.text) == 0) found = &writing;
    if (!found) {
      ++i;
      continue;
    }
    insteadOf[found->stored == storedBytes[0] ? 0 : 1].push_back(found->instead);
    any = any || found->instead;
    i += std::strlen(found->text);
  }
  if (!any) return false;
  // Where the stored bytes and the text's pairs do not pair off, the bytes
  // stay as written (and the save's check judges them).
  for (int kind = 0; kind < 2; ++kind)
    if ((size_t)std::count(stored->begin(), stored->end(), storedBytes[kind]) != insteadOf[kind].size()) return false;
  std::string out;
  out.reserve(stored->size() + insteadOf[0].size() + insteadOf[1].size());
  size_t next[2] = {0, 0};
  for (char c : *stored) {
    const int kind = c == storedBytes[0] ? 0 : c == storedBytes[1] ? 1 : -1;
    const char* instead = kind >= 0 ? insteadOf[kind][next[kind]++] : nullptr;
    if (instead)
      out += instead;
    else
      out += c;
  }
  stored->swap(out);
  return true;
}

// What the reader makes of one bracket of a stored document that stands in
// no number: the k-th bracket of both, read as the file faces it and read
// turned.
struct BracketReading {
  size_t index, storedAt, textAt;
  char asStored, turned;
};

// The readings of stored's brackets, read being the reader's text of
// stored. The reader's rules look only at digits, letters and line ends
// around a bracket, so all of them are turned at once and read again. None
// when the brackets of the two do not pair off.
bool ReadBracketsBothWays(const std::string& stored, int loadType, const std::string& read,
                          std::vector<BracketReading>* readings) {
  readings->clear();
  const std::vector<StoredBracket> inStored = StoredBracketsInTextOrder(stored);
  const std::vector<size_t> inRead = TextBracketsOf(read);
  if (inStored.size() != inRead.size()) return true;
  std::string turnedStored = stored;
  bool anyOutsideNumbers = false;
  for (const StoredBracket& bracket : inStored) {
    if (bracket.inNumber) continue;
    turnedStored[bracket.at] = kStoredAsRead[IndexIn(kStoredAsRead, stored[bracket.at]) ^ 1];
    anyOutsideNumbers = true;
  }
  if (!anyOutsideNumbers) return true;
  std::string turnedRead;
  if (!CCEditBuffer::ReadStoredBytes(turnedStored, loadType, &turnedRead)) return false;
  if (turnedRead.size() != read.size()) return true;
  std::vector<BracketReading> found;
  for (size_t k = 0; k < inStored.size(); ++k) {
    if (inStored[k].inNumber) continue;
    const size_t at = inRead[k];
    if (IndexIn(kTextBrackets, turnedRead[at]) < 0) return true;
    found.push_back({k, inStored[k].at, at, read[at], turnedRead[at]});
  }
  readings->swap(found);
  return true;
}

bool FaceStoredBrackets(const std::string& text, int loadType, std::string* stored) {
  const BracketFacing facing = BracketFacingOf(loadType);
  if (facing == BracketFacing::NONE || stored->empty()) return true;
  std::string read;
  std::vector<BracketReading> readings;
  if (!CCEditBuffer::ReadStoredBytes(*stored, loadType, &read) ||
      !ReadBracketsBothWays(*stored, loadType, read, &readings))
    return false;
  const std::vector<size_t> inText = TextBracketsOf(text);
  if (readings.empty() || inText.size() != TextBracketsOf(read).size()) return true;
  const std::vector<bool> latin = LatinRunBytes(text);
  for (const BracketReading& reading : readings) {
    const size_t at = inText[reading.index];
    char& byte = (*stored)[reading.storedAt];
    if (reading.asStored == reading.turned)
      byte = StoredBracketsFor(facing, latin[at])[IndexIn(kTextBrackets, text[at])];
    else if (reading.asStored != text[at])
      byte = kStoredAsRead[IndexIn(kStoredAsRead, byte) ^ 1];
  }
  return true;
}

bool FaceReadBrackets(const std::string& stored, int loadType, std::string* text) {
  const BracketFacing facing = BracketFacingOf(loadType);
  if (facing == BracketFacing::NONE) return true;
  std::vector<BracketReading> readings;
  if (!ReadBracketsBothWays(stored, loadType, *text, &readings)) return false;
  // Which brackets lie in a Latin run does not depend on which way they face.
  const std::vector<bool> latin = LatinRunBytes(*text);
  for (const BracketReading& reading : readings) {
    if (reading.asStored != reading.turned) continue;  // the reader's own reading stands
    const long kind = IndexIn(StoredBracketsFor(facing, latin[reading.textAt]), stored[reading.storedAt]);
    if (kind >= 0) (*text)[reading.textAt] = kTextBrackets[kind];
  }
  return true;
}

}  // namespace

size_t CCEditFormatCorrections::PreambleLength(int convType, const std::string& stored) {
  switch (convType) {
    case 28:
    case 44:
      return StartsWith(stored, kMlsSignature) ? std::min(kMlsHeaderSize, stored.size()) : 0;
    case 90:
    case 55:
      return StartsWith(stored, kFarsiMarker) ? std::strlen(kFarsiMarker) : 0;
    default:
      return 0;
  }
}

std::vector<std::string> CCEditFormatCorrections::Markers(int convType) {
  if (convType == 90 || convType == 55) return {kFarsiMarker, kLatinMarker};
  return {};
}

bool CCEditFormatCorrections::TurnsNumbersAndBrackets(int convType) {
  return convType == CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_WINDOWS_ARABIC, 1) ||
         convType == CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_WINDOWS_ARABIC, 0);
}

bool CCEditFormatCorrections::WritesAsConverted(int saveType) {
  return !WritesGuillemetsAsParentheses(saveType) && !WritesMlsCells(saveType) &&
         saveType != CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4104, 0) &&
         BracketFacingOf(saveType) == BracketFacing::NONE;
}

std::string CCEditFormatCorrections::BeforeWriting(const std::string& text, int saveType) {
  if (WritesGuillemetsAsParentheses(saveType))
    return WithAlefMaddaApartFromMarkedLam(WithGuillemetsOnTheirBytes(text));
  if (WritesMlsCells(saveType)) return CCEditMlsCells::WithLigaturesInOneCell(text);
  return text;
}

bool CCEditFormatCorrections::AfterWriting(const std::string& text, int saveType, int loadType, std::string* stored) {
  if (WritesMlsCells(saveType)) CCEditMlsCells::Mend(text, stored, PreambleLength(saveType, *stored));
  SplitLamsBeforeAlefs(text, saveType, stored);
  return BracketFacingOf(saveType) == BracketFacing::NONE || text.empty() ||
         FaceStoredBrackets(text, loadType, stored);
}

bool CCEditFormatCorrections::ReadsWithStoredBytes(int loadType) {
  if (BracketFacingOf(loadType) != BracketFacing::NONE ||
      loadType == CCEditBuffer::FormatToConvType(CCEditBuffer::FORMAT_4108, 1))
    return true;
  for (const LamAlefReadings& row : kLamAlefReadings)
    if (CCEditBuffer::FormatToConvType(row.format, 1) == loadType) return true;
  return false;
}

bool CCEditFormatCorrections::AsTheEditorReads(const std::string& stored, int loadType, std::string* text) {
  if (!FaceReadBrackets(stored, loadType, text) || !ReadLigatureCells(stored, loadType, text)) return false;
  ReadLamsBeforeAlefs(stored, loadType, text);
  return true;
}
