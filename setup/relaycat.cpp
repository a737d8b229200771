#include "setup/relaycat.h"

#include <algorithm>

#include "lib/foundation/ccfsm.h"

extern const CRelayLine g_aRelayLines[];
extern const CRelayEntry g_aRelayEntries[];
extern const int g_nRelayEntries;

namespace {

// Makes a paragraph an English, left-to-right one in the text view.

}  // namespace

const char CRelayCatalogue::kEnglishMarkup[] = "\\G\\002";

const char* CRelayCatalogue::GetName(int index) {
  if (index < 0 || index >= kMessageCount || index >= g_nRelayEntries) return nullptr;
  return g_aRelayEntries[index].name;
}

std::vector<std::string> CRelayCatalogue::Compose(int index, int language, const char* const arguments[3]) {
  std::vector<std::string> paragraphs;
  if (index < 0 || index >= g_nRelayEntries) return paragraphs;
  if (language < 0 || language > 2) language = 2;
  const CRelayEntry& entry = g_aRelayEntries[index];
  for (int n = 0; n < entry.lines[language].count; ++n) {
    const CRelayLine& line = g_aRelayLines[entry.lines[language].first + n];
    std::string paragraph;
    switch (line.kind) {
      case kRelayText:
        paragraph = line.before;
        std::reverse(paragraph.begin(), paragraph.end());
        break;
      case kRelayMarked:
        paragraph = std::string(CRelayCatalogue::kEnglishMarkup) + line.before;
        break;
      case kRelayBare:
        paragraph = line.before;
        break;
      case kRelayArgument: {
        const char* argument =
            arguments && line.argument >= 1 && line.argument <= 3 ? arguments[line.argument - 1] : nullptr;
        // The engine's bytes are text, never markup: a backslash of a path or
        // a registry key must not open a symbol or an escape.
        paragraph = std::string(CRelayCatalogue::kEnglishMarkup) + line.before + CCFSM::Literal(argument) + line.after;
        break;
      }
    }
    paragraphs.push_back(paragraph);
  }
  return paragraphs;
}
