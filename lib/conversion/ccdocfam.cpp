/*
 * Measures the tags of tagged-text documents, searches byte sets and counts the paragraphs of
 * display documents. TaggedTagLength joins the tag routines: it finds the key with TagKeyIndex,
 * fetches its layout with TagKeyTemplate and lets TagParamLength measure the numbers behind the
 * key. CountParagraphs stands apart: it reads a stream and puts its position back.
 */
#include "lib/conversion/ccdocfam.h"

#include <cctype>
#include <cstring>

#include "platform/portable/diag.h"

int FindCharIndex(const char* set, int c) {
  if (!set) return -1;
  const char* hit = std::strchr(set, (char)(unsigned char)c);
  return hit ? (int)(hit - set) : -1;
}

namespace {

struct TagKey {
  const char* key;
  // One mark for each parameter: a '#' is a number with its closing byte, "$" is a single byte,
  // and an empty layout means no parameter.
  const char* layout;
};

// The position in this table is the index that callers get, so an entry put in the middle shifts
// those behind it.
const TagKey kTagKeys[] = {
    {"CF", "#"}, {"CB", "#"}, {"FA", "#"}, {"BE", ""},  {"BD", ""},  {"IE", ""},      {"ID", ""},
    {"SE", ""},  {"SD", ""},  {"UE", ""},  {"UD", ""},  {"FS", "#"}, {"OF", ""},      {"UF", ""},
    {"SH", "#"}, {"X1", ""},  {"X2", ""},  {"XX", "$"}, {"AC", ""},  {"AF", ""},      {"AL", ""},
    {"AR", ""},  {"DW", "#"}, {"DR", "#"}, {"PI", "#"}, {"GS", "#"}, {"GD", "#"},     {"PC", "####"},
    {"PP", "#####"}, {"P1", ""}, {"P2", ""}, {"P3", ""}, {"P4", ""}, {"PB", ""},      {"PE", ""},
    {"TB", ""},  {"TE", ""},  {"DB", "#"}, {"DT", "#"}, {"HD", ""},  {"HE", ""},      {"HO", ""},
    {"HV", ""},  {"FD", ""},  {"FE", ""},  {"FO", ""},  {"FV", ""},  {"T@", ""},      {"S@", ""},
    {"FN", ""},
};
const int kTagKeyCount = (int)(sizeof(kTagKeys) / sizeof(kTagKeys[0]));
static_assert(sizeof(kTagKeys) / sizeof(kTagKeys[0]) == 50, "50 tag keys");

}  // namespace

int TagKeyIndex(const char* key) {
  if (!key) return -1;
  for (int i = 0; i < kTagKeyCount; ++i)
    if (std::strcmp(kTagKeys[i].key, key) == 0) return i;
  return -1;
}

const char* TagKeyTemplate(int index) {
  return index >= 0 && index < kTagKeyCount ? kTagKeys[index].layout : "";
}

// With count 2, "12,7;" gives 5: "12," takes three bytes and "7;" two. The look at the following
// byte keeps the scan off the NUL, so in "12" the last digit serves as the closing byte and the
// result is 2.
int TagParamLength(int count, const char* text) {
  if (!text) return -1;
  int length = 0;
  for (int n = 0; n < count && text[length]; ++n) {
    while (std::isdigit((unsigned char)text[length]) && text[length + 1]) ++length;
    if (!text[length]) break;
    ++length;  // the byte that ends the number
  }
  return length == 0 ? -1 : length;
}

int TaggedTagLength(const unsigned char* data, size_t pos, size_t length, bool* known) {
  if (known) *known = false;
  if (!data || pos + 2 >= length || data[pos + 1] == 0 || data[pos + 2] == 0) return 0;
  auto upper = [](unsigned char b) { return (char)(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b); };
  const char key[3] = {upper(data[pos + 1]), upper(data[pos + 2]), '\0'};
  const int index = TagKeyIndex(key);
  if (index < 0) return 3;
  if (known) *known = true;
  const char* layout = TagKeyTemplate(index);
  if (std::strcmp(layout, "$") == 0) return pos + 3 < length && data[pos + 3] ? 4 : 3;
  if (!*layout) return 3;
  // TagParamLength needs a NUL-terminated text, which data need not be, so at most 25 bytes are
  // copied. For "\FS12;" the copy starts with "12;", which measures 3, and the tag is 6 bytes
  // long.
  char scratch[26];
  size_t n = 0;
  while (n < 25 && pos + 3 + n < length && data[pos + 3 + n]) {
    scratch[n] = (char)data[pos + 3 + n];
    ++n;
  }
  scratch[n] = '\0';
  const int parameters = TagParamLength((int)std::strlen(layout), scratch);
  return parameters > 0 ? 3 + parameters : 3;
}

int CountParagraphs(FILE* in) {
  if (!in) return -1;
  long start = std::ftell(in);
  if (start < 0) {
    REPORT_ERROR("paragraph count: the stream has no position");
    return -1;
  }
  long count = 0;
  // An empty stream leaves this at EOF, which is not 0xB1, so it counts as one paragraph.
  int last = EOF;
  int c;
  bool afterBackslash = false;
  int skip = 0;
  while ((c = std::fgetc(in)) != EOF) {
    last = c;
    if (skip > 0) {
      --skip;  // a parameter byte of \k
      continue;
    }
    if (afterBackslash && c == 'k') {
      skip = 4;
      afterBackslash = false;
      continue;
    }
    afterBackslash = c == '\\';
    if (c == 0xB1) ++count;
  }
  // The error flag is read before clearerr wipes it; the position is put back even after a failed
  // read.
  bool failed = std::ferror(in) != 0;
  std::clearerr(in);
  std::fseek(in, start, SEEK_SET);
  if (failed) {
    REPORT_ERROR("paragraph count: Data reading error");
    return -1;
  }
  if (last != 0xB1) ++count;
  // A window program has no console; the count box goes to the trace output.
  TRACE(" \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  TRACE(" \xB3 Paragraphs: %5ld  \xB3", count);
  TRACE(" \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  return (int)count;
}
