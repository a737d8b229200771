#include "lib/conversion/ccdoc55.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/converters/ccconvfm.h"
#include "lib/converters/cclatcnv.h"
#include "lib/converters/ccrec55.h"
#include "platform/portable/diag.h"

namespace {

const size_t kChunk = 1000;
const size_t kLookBehind = 10;
const size_t kLookAhead = 20;
// A record's length byte counts the bytes after its fourth: the line and the
// two bytes of its language switch.
const size_t kLongestLine = 255 - 2;
// A line is cut at a byte of these once it holds this many bytes.
const size_t kCutAfter = 150;
const char kCutBytes[] = "\x19\x1C\x1D\x1F\x20\x21\x22\x28\x2C\x2E\x3A\x59\x3C\x5B\x7B";
const BYTE kSwitch = 0x1C, kPersian = 0x12, kLatin = 0x17;
const BYTE kLineEnd[] = {0x1C, 0x7D, 0x1A};
const BYTE kTrailer[] = {0xDF, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const char kFarsiMarker[] = "/Far/";

std::string MakeHeader() {
  std::string h(DOC55_HEADER_SIZE, '\0');
  std::memcpy(&h[0], "ZARNEGAR7500", 12);
  // Settings: a page of 21 by 29.7 cm (in tenths of a millimetre) and the
  // document's first font.
  h[16] = (char)(2100 & 0xFF), h[17] = (char)(2100 >> 8);
  h[18] = (char)(2970 & 0xFF), h[19] = (char)(2970 >> 8);
  h[20] = 18;
  // The fonts: a Persian font on every place but the Latin ones from 23 on
  // and the sign font; kind 1 marks a font whose text is mapped.
  static const char* const kNames[30] = {"Nas", "Zar", "Yag", "Nzn", "Tra", "Lot", "Kdk", "Mit",
                                         "Hom", "Kam", "Dav", "Fer", "Jad", "Rya", "Tit", "Bad",
                                         "Elm", "Nas", "Zar", "Lot", "Tit", "Yag", "Tim", "Ari",
                                         "Cou", "Hel", "Gar", "Cen", "Bok", "SMB"};
  for (int i = 0; i < 30; ++i) {
    const size_t at = 1024 + 32 * (size_t)i;
    std::memcpy(&h[at], kNames[i], 3);
    h[at + 3] = (char)(i >= 22 && i < 29 ? 0 : 1);
    h[at + 4] = 'N';
    const int twentieths = 14 * 20;
    h[at + 23] = (char)(twentieths & 0xFF);
    h[at + 24] = (char)(twentieths >> 8);
  }
  // Further records: the document's paragraph and page settings, one a
  // thousand bytes, each closed by a byte 1 (the reader finds the text behind
  // the last run of 153 zero bytes).
  for (size_t at : {2984u, 3984u, 4984u, 5754u}) h[at] = 1;
  static const BYTE kClosing[] = {0x01, 0x00, 0x13, 0x1C, 0x00, 0x00, 0x00, 0x07};
  std::memcpy(&h[5908], kClosing, sizeof kClosing);
  return h;
}

class Writer55 {
 public:
  explicit Writer55(FILE* out) : out_(out) {}
  bool Write(const void* bytes, size_t n) {
    if (failed_ || n == 0) return !failed_;
    if (std::fwrite(bytes, 1, n, out_) != n) {
      REPORT_ERROR("type 55: cannot write the output");
      failed_ = true;
    }
    return !failed_;
  }
  bool Write(const std::string& s) { return Write(s.data(), s.size()); }
  bool Failed() const { return failed_; }

  // The record of a line: the head 01 00 n 00, then the line with the
  // switch to Persian text in front unless it begins with Latin text.
  bool Record(const std::string& line) {
    const bool latin = line.size() >= 2 && (BYTE)line[0] == kSwitch && (BYTE)line[1] == kLatin;
    const size_t n = line.size() + (latin ? 0 : 2);
    const BYTE head[] = {0x01, 0x00, (BYTE)n, 0x00, kSwitch, kPersian};
    return Write(head, latin ? 4 : 6) && Write(line);
  }

 private:
  FILE* out_;
  bool failed_ = false;
};

// The lines of the document mode, cut into records.
class Lines55 {
 public:
  explicit Lines55(Writer55& writer) : writer_(writer) {}
  // Adds a step's output; a line end closes the record.
  bool Add(const std::string& output, BYTE input) {
    if (output == "\r\n") {
      Append(std::string((const char*)kLineEnd, sizeof kLineEnd));
      return Flush();
    }
    Append(output);
    if (line_.size() >= kCutAfter && input && std::strchr(kCutBytes, (char)input)) return Flush();
    return !writer_.Failed();
  }
  void DropLast() {
    if (!line_.empty()) line_.pop_back();
  }
  bool Flush() {
    if (line_.empty()) return !writer_.Failed();
    const bool ok = writer_.Record(line_);
    line_.clear();
    return ok;
  }

 private:
  // A record holds at most kLongestLine bytes: a longer output goes on in
  // the next record, Latin text again behind its switch.
  void Append(const std::string& output) {
    const bool latin = output.size() >= 2 && (BYTE)output[0] == kSwitch && (BYTE)output[1] == kLatin;
    size_t from = 0;
    while (from < output.size()) {
      if (line_.size() >= kLongestLine) {
        Flush();
        if (latin && from > 0) line_ = std::string{(char)kSwitch, (char)kLatin};
      }
      const size_t n = std::min(output.size() - from, kLongestLine - line_.size());
      line_.append(output, from, n);
      from += n;
    }
  }

  Writer55& writer_;
  std::string line_;
};

}  // namespace

const std::string& Doc55Header() {
  static const std::string header = MakeHeader();
  return header;
}

bool ConvertDocFile55(FILE* in, FILE* out, const int* mode, CCProgressSink* progress) {
  if (!in || !out || !mode) {
    REPORT_ERROR("type 55: missing argument");
    return false;
  }
  const bool document = *mode != 0;
  g_bConvFinal = 0;
  Writer55 writer(out);
  Lines55 lines(writer);
  if (!writer.Write(document ? Doc55Header() : std::string(kFarsiMarker))) return false;

  const long start = std::ftell(in);
  long remaining = 0;
  if (start >= 0 && std::fseek(in, 0, SEEK_END) == 0) {
    remaining = std::ftell(in) - start;
    std::fseek(in, start, SEEK_SET);
  }
  if (start < 0 || remaining < 0) {
    REPORT_ERROR("type 55: cannot measure the input");
    return false;
  }
  // The chunk and zeros behind it, so that a step may look ahead of the data.
  std::vector<BYTE> buffer(kChunk + kLookAhead + 8, 0);
  char step[REC55_OUT_SIZE];
  size_t carried = 0;
  while (remaining > 0) {
    const size_t want = (size_t)std::min<long>(remaining, (long)(kChunk - carried));
    const size_t got = std::fread(buffer.data() + carried, 1, want, in);
    if (got != want) {
      REPORT_ERROR("type 55: Data reading error");
      return false;
    }
    remaining -= (long)got;
    const size_t length = carried + got;
    std::fill(buffer.begin() + (std::ptrdiff_t)length, buffer.end(), 0);
    const size_t begin = carried ? kLookBehind : 0;
    const size_t end = remaining > 0 ? (length > kLookAhead ? length - kLookAhead : begin) : length;
    if (progress) progress->OffsetPos(1);
    if (remaining == 0) g_bConvFinal = 1;

    size_t pos = begin;
    while (pos < std::max(end, begin)) {
      const BYTE* p = buffer.data() + pos;
      const BYTE prev1 = pos >= 1 ? p[-1] : 0;
      const BYTE prev2 = pos >= 2 ? p[-2] : 0;
      const BYTE next1 = p[1];
      const BYTE next2 = next1 ? p[2] : 0;
      step[0] = '\0';
      int used = document ? ConvertDocRun55(prev2, prev1, p, next1, next2, step)
                          : ConvertCode55(p, next1, step);
      step[sizeof step - 1] = '\0';
      const std::string output(step);
      if (document) {
        if (used == 3 && !output.empty() && output[0] == 0x26) lines.DropLast();
        if (!lines.Add(output, *p)) return false;
      } else if (!writer.Write(output)) {
        return false;
      }
      // A NUL inside the file is no text: it is passed over.
      pos += (size_t)std::max(1, used);
    }
    if (remaining > 0) {
      const size_t from = std::min(pos >= kLookBehind ? pos - kLookBehind : 0, length);
      std::memmove(buffer.data(), buffer.data() + from, length - from);
      carried = length - from;
    }
  }
  if (document && !(lines.Flush() && writer.Write(kTrailer, sizeof kTrailer))) return false;
  return !writer.Failed();
}
