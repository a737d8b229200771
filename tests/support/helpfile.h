// Builds hypertext help files byte by byte for the tests: paragraph texts,
// then a directory that points at them, then the topic records, laid out as
// the help compiler lays them out; a test damages the bytes afterwards.
#pragma once

#include <string>
#include <vector>

struct HelpTopicSpec {
  int topic;
  int next;
  int previous;
  int firstParag;
  int paragCount;
};

inline std::string HelpLe16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }
inline std::string HelpLe32(long v) { return HelpLe16((int)(v & 0xFFFF)) + HelpLe16((int)((v >> 16) & 0xFFFF)); }

inline std::string HelpTopicRecord(const HelpTopicSpec& t) {
  return HelpLe32(t.topic) + HelpLe32(t.next) + HelpLe32(t.previous) + HelpLe16(t.firstParag) +
         HelpLe16(t.paragCount);
}

inline std::string BuildHelpFile(const std::vector<std::string>& paragraphs, const std::vector<HelpTopicSpec>& topics) {
  std::string file = HelpLe16((int)paragraphs.size()) + HelpLe16(0);
  long offset = 4 + 6 * (long)paragraphs.size();
  for (const std::string& text : paragraphs) {
    file += HelpLe32(offset) + HelpLe16((int)text.size());
    offset += (long)text.size();
  }
  for (const std::string& text : paragraphs) file += text;
  for (const HelpTopicSpec& t : topics) file += HelpTopicRecord(t);
  return file;
}
