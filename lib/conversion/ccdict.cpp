/*
 * Turns text into glyph bytes one word at a time, with font tags and positioned marks between
 * them. Both entry points, one filling a caller's buffer and one streaming a file in chunks, open
 * the dictionary files and hand the text to ConvertTextByDictionary. That function cuts off a
 * word, finds its index in the key file by binary search and reads the record of the same index,
 * whose contents it appends to the output. Words without a usable record gather in a second
 * string, which goes to a replacement file that is committed only after the conversion has run.
 */
#include "lib/conversion/ccdict.h"

#include <cstring>
#include <memory>
#include <vector>

#include "lib/conversion/ccconvrt.h"
#include "platform/portable/ccrplfil.h"
#include "platform/portable/diag.h"

namespace {

// Values above 127 carry a cast because plain char may be signed; IsJoining casts them back to
// BYTE before it compares.
const char kJoiningBytes[] = {1,   2,   3,   4,   5,   6,   7,   11,  12,  14,  15,  18,
                              19,  20,  21,  22,  23,  (char)140, (char)142, (char)144,
                              (char)146, (char)149, (char)151, (char)153, (char)155, (char)157,
                              (char)164, (char)166, (char)168, (char)170, (char)171, (char)172,
                              (char)175, (char)226, (char)229, (char)230, (char)232, (char)234,
                              (char)236, (char)238, (char)241, (char)243, (char)245, (char)248,
                              (char)254};
const BYTE kDelimiters[] = {10, 13, 25, 28, 26, 30, 31, 32, 33, 34, 39, 44, 46, 85, 89, 60, 62, 63};
// Layout of a 112-byte record: 15 glyph pairs of two bytes fill offsets 8 to 37, and 14 marks of
// five bytes fill 38 to 107. The offsets, counts and DICT_RECORD_SIZE must change together.
const int kGlyphPairsOffset = 8;
const int kGlyphPairs = 15;
const int kMarksOffset = 38;
const int kMarks = 14;
const int kMarkSize = 5;
// Differs from every font byte a record can hold (0 to 255), so the first selection of a call
// never counts as already made.
const int kNoFont = -1;
const long kChunkSize = 1000;

bool IsJoining(BYTE c) {
  for (char j : kJoiningBytes)
    if ((BYTE)j == c) return true;
  return false;
}

bool IsDelimiter(BYTE c) {
  if (c == 0) return true;
  for (BYTE d : kDelimiters)
    if (d == c) return true;
  return false;
}

// Writes a tag only when the font changes: font 3 after font 0 gives "\Fa23@". A font above 4
// becomes current without a tag, so going back to font 0 afterwards writes the tag of font 0
// again.
void SelectFont(int font, int& current, std::string& out) {
  if (font == current) return;
  current = font;
  if (font >= 0 && font <= 4) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "\\Fa2%d@", font);
    out += tag;
  }
}

// An offset times the scale, truncated toward zero, as the 16 bits that the
// mark tag holds. A scale that would leave the int range is held at its edge.
unsigned ScaledOffset(int offset, float scale) {
  // Casting a double outside the int range is undefined, so the value is limited before the cast.
  // Offset -10 at scale 1.5 gives -15, which is returned as 0xFFF1.
  double value = (double)offset * (double)scale;
  if (!(value > -2147483648.0)) value = -2147483648.0;  // also a NaN
  if (value > 2147483647.0) value = 2147483647.0;
  return (unsigned)(WORD)(int)value;
}

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

}  // namespace

// The keys must be in strcmp order. The word, if present, lies strictly between low and high, and
// the search ends when the two are neighbours. With four keys it probes 2, then 1 or 3; with one
// key or none it reads nothing.
int DictFindWord(const char* word, FILE* keyFile, int keyCount) {
  if (!word || !keyFile) return -1;
  int low = 0;
  int high = keyCount;
  char key[DICT_KEY_SIZE + 1];
  while (high > low + 1) {
    const int middle = (low + high) / 2;
    if (std::fseek(keyFile, (long)middle * DICT_KEY_SIZE, SEEK_SET) != 0 ||
        std::fread(key, 1, DICT_KEY_SIZE, keyFile) != (size_t)DICT_KEY_SIZE) {
      REPORT_ERROR("dictionary: cannot read key %d", middle);
      return -1;
    }
    // A key may fill all 15 bytes with no NUL of its own, so the extra byte ends it for strcmp. A
    // longer word can therefore never match.
    key[DICT_KEY_SIZE] = '\0';
    const int order = std::strcmp(word, key);
    if (order < 0) high = middle;
    else if (order == 0) return middle;
    else low = middle;
  }
  return -1;
}

BYTE DictCodeToByte(int code) {
  switch (code) {
    case 1: case 2: return 207;
    case 3: case 4: return 208;
    case 5: return 205;
    case 6: return 206;
    case 7: return 244;
    case 10: return 211;
    case 11: return 201;
    case 12: return 203;
    case 13: return 204;
    default: return (BYTE)code;
  }
}

int ConvertTextByDictionary(FILE* recordFile, FILE* keyFile, float scale, const char* text,
                            std::string& output, std::string& missing) {
  const size_t before = output.size();
  if (!text) return 0;
  int keyCount = 0;
  if (keyFile && std::fseek(keyFile, 0, SEEK_END) == 0) {
    long length = std::ftell(keyFile);
    keyCount = length > 0 ? (int)(length / DICT_KEY_SIZE) : 0;
  }
  // The font is forgotten between calls, so each chunk of a file selects its font afresh.
  int font = kNoFont;
  const BYTE* p = (const BYTE*)text;
  while (*p) {
    // A word runs on while its bytes join the next; a delimiter after a
    // joining byte ends it before the delimiter.
    const BYTE* end = p;
    // The first byte is taken whatever it is, so a token is never empty and the outer loop always
    // advances. Bytes 1, 2, 200 form one word, since 200 does not join; bytes 1, 32 are split
    // before the 32.
    while (*end) {
      if (end > p && IsJoining(end[-1]) && IsDelimiter(*end)) break;
      const bool joins = IsJoining(*end);
      ++end;
      if (!joins) break;
    }
    const std::string token((const char*)p, (size_t)(end - p));
    const BYTE first = *p;
    p = end;
    // None of these bytes joins the next, so the token here is that single byte and needs no
    // look-up.
    if ((first >= 32 && first <= 63) || first == 13 || first == 25 || first == 177) {
      SelectFont(0, font, output);
      if (first == 25) {
        output += ',';
      } else if (first == 13 || first == 177) {
        output += "\r\n";
        // Takes the LF of a CR LF pair along with its CR, so that the pair gives one line break.
        if (first == 13 && *p == 10) ++p;
      } else {
        output += token;
      }
      continue;
    }
    const int key = DictFindWord(token.c_str(), keyFile, keyCount);
    BYTE record[DICT_RECORD_SIZE];
    if (key < 0 || !recordFile || std::fseek(recordFile, (long)key * DICT_RECORD_SIZE, SEEK_SET) != 0 ||
        std::fread(record, 1, DICT_RECORD_SIZE, recordFile) != (size_t)DICT_RECORD_SIZE) {
      // A key without a readable record is reported, then treated like a word that was not found.
      if (key >= 0) REPORT_ERROR("dictionary: no record %d for a word of the key file", key);
      SelectFont(0, font, output);
      output += "???";
      missing += token;
      missing += "\r\n";
      continue;
    }
    // The pairs end at the first zero glyph or after 15, and are written last to first. Pairs (65,
    // font 1) and (66, font 1) come out as "\Fa21@BA" when another font was current.
    int pairs = 0;
    while (pairs < kGlyphPairs && record[kGlyphPairsOffset + 2 * pairs] != 0) ++pairs;
    for (int i = pairs - 1; i >= 0; --i) {
      SelectFont(record[kGlyphPairsOffset + 2 * i + 1], font, output);
      output += (char)record[kGlyphPairsOffset + 2 * i];
    }
    for (int m = 0; m < kMarks; ++m) {
      const BYTE* mark = record + kMarksOffset + kMarkSize * m;
      if (mark[0] == 0) break;
      SelectFont(0, font, output);
      // Offsets are stored low byte first and signed: bytes F6 FF make -10. At scale 1, x = -10
      // and y = 20 give "\LMfff60014", followed by the mark's byte.
      const int x = (short)(mark[1] | (mark[2] << 8));
      const int y = (short)(mark[3] | (mark[4] << 8));
      char position[16];
      std::snprintf(position, sizeof position, "\\LM%04x%04x", ScaledOffset(x, scale),
                    ScaledOffset(y, scale));
      output += position;
      output += (char)DictCodeToByte(mark[0]);
    }
  }
  return (int)(output.size() - before);
}

int CCConvert::ConvertByDictionary(const char* text, char* output, int outputSize,
                                   const char* recordFileName, const char* keyFileName, float scale,
                                   const char* missingFileName) {
  if (!output || outputSize <= 0) {
    REPORT_ERROR("dictionary: no output buffer");
    return -1;
  }
  // Set before anything can fail, so that each later error return leaves the caller an empty
  // string.
  output[0] = '\0';
  if (!text || !*text) return 0;
  FilePtr records(recordFileName ? std::fopen(recordFileName, "rb") : nullptr);
  FilePtr keys(keyFileName ? std::fopen(keyFileName, "rb") : nullptr);
  if (!records || !keys) {
    REPORT_ERROR("dictionary: cannot open %s", !records ? (recordFileName ? recordFileName : "(no name)")
                                                        : (keyFileName ? keyFileName : "(no name)"));
    return -1;
  }
  CCReplacementFile missingFile(missingFileName);
  if (!missingFile.Open("wb")) return -1;
  std::string converted;
  std::string missing;
  ConvertTextByDictionary(records.get(), keys.get(), scale, text, converted, missing);
  // The list of missing words is a by-product: a failure to keep it is
  // reported, and the conversion stands.
  if (missingFile.Write(missing.data(), missing.size())) missingFile.Commit();
  // The NUL needs a byte too: a size of 10 takes at most 9 bytes of output. A longer result is not
  // copied in part, though the list of missing words has been dealt with by then.
  if (converted.size() + 1 > (size_t)outputSize) {
    REPORT_ERROR("dictionary: output of %lu bytes does not fit in %d", (unsigned long)converted.size(), outputSize);
    return -1;
  }
  std::memcpy(output, converted.data(), converted.size());
  output[converted.size()] = '\0';
  return (int)converted.size();
}

bool ConvertFileByDictionary(FILE* in, FILE* out, const char* recordFileName,
                             const char* keyFileName, float scale, CCProgressSink* progress,
                             const char* missingFileName) {
  if (!in || !out) {
    REPORT_ERROR("dictionary: no stream to convert");
    return false;
  }
  FilePtr records(recordFileName ? std::fopen(recordFileName, "rb") : nullptr);
  FilePtr keys(keyFileName ? std::fopen(keyFileName, "rb") : nullptr);
  if (!records || !keys) {
    REPORT_ERROR("dictionary: cannot open the dictionary");
    return false;
  }
  CCReplacementFile missingFile(missingFileName);
  if (!missingFile.Open("wb")) return false;
  // Conversion begins at the stream's current position, not at its start, and the stream must be
  // seekable.
  const long start = std::ftell(in);
  if (start < 0 || std::fseek(in, 0, SEEK_END) != 0) {
    REPORT_ERROR("dictionary: cannot measure the input");
    return false;
  }
  long remaining = std::ftell(in) - start;
  std::fseek(in, start, SEEK_SET);
  std::vector<char> chunk((size_t)kChunkSize + 1);
  while (remaining > 0) {
    const long want = std::min(remaining, kChunkSize);
    if (std::fread(chunk.data(), 1, (size_t)want, in) != (size_t)want) {
      REPORT_ERROR("dictionary: short read of the input; the rest is left out");
      return false;
    }
    long length = want;
    // With 1500 bytes left and the 1000 just read ending in three joining bytes, length becomes
    // 997, the stream steps back 3 and 503 bytes remain. The last chunk has nothing after it and
    // is not shortened.
    if (want < remaining) {
      // A word that runs on into the next chunk is read again with it, and
      // so is a CR whose LF the next chunk begins with; a chunk that is one
      // unbroken word is converted as it is.
      while (length > 0 && IsJoining((BYTE)chunk[(size_t)length - 1])) --length;
      if (length > 0 && chunk[(size_t)length - 1] == '\r') --length;
      // Without this a chunk trimmed to nothing would be read again forever, as remaining would
      // not shrink.
      if (length == 0) length = want;
      if (length < want) std::fseek(in, length - want, SEEK_CUR);
    }
    remaining -= length;
    chunk[(size_t)length] = '\0';
    if (progress) progress->OffsetPos(1);
    std::string converted;
    std::string missing;
    // A NUL inside the input ends this chunk's text; the next chunk goes on.
    ConvertTextByDictionary(records.get(), keys.get(), scale, chunk.data(), converted, missing);
    if (std::fwrite(converted.data(), 1, converted.size(), out) != converted.size()) {
      REPORT_ERROR("dictionary: cannot write the output");
      return false;
    }
    if (!missingFile.Write(missing.data(), missing.size())) return false;
  }
  // The only commit, reached once the whole input is converted; here, unlike in
  // ConvertByDictionary, failing to keep the list fails the call.
  return missingFile.Commit();
}
