// The catalogue of the messages that the setup engine has the setup show
// for it: each message's name and its paragraphs in the three languages,
// generated from data/setup-texts/relay.txt. The texts are built into the
// program; the engine supplies only the arguments that some lines show.
#pragma once

#include <string>
#include <vector>

// How one paragraph of a message is made.
enum CRelayLineKind {
  // A text of language 0 or 1 in the library's code, stored in reverse:
  // reversed again it reads in order, and it carries no markup.
  kRelayText,
  // The English-paragraph markup, then the text as stored.
  kRelayMarked,
  // The text as stored, without markup (an empty paragraph when empty).
  kRelayBare,
  // The markup, then before, the engine's argument and after.
  kRelayArgument
};

struct CRelayLine {
  CRelayLineKind kind;
  int argument;  // 1 to 3 for an argument line
  const char* before;
  const char* after;
};

struct CRelayEntry {
  const char* name;
  // The entry's lines in g_aRelayLines, by language (0, 1, 2).
  struct {
    int first, count;
  } lines[3];
};

class CRelayCatalogue {
 public:
  enum { kMessageCount = 74 };
  // The markup that starts an English paragraph in any language: the
  // relay leaves such paragraphs out of the display conversion.
  static const char kEnglishMarkup[];

  // The name of message index (0 to kMessageCount - 1), or null outside.
  static const char* GetName(int index);
  // The index of the message that answers every name outside the table.
  static int GetFallback() { return kMessageCount - 1; }

  // The paragraphs of message index in the language (0, 1 or 2; English for
  // any other), in the text view's markup, one a string. The arguments are
  // quoted strings 3 to 5 of the command line as the engine gave them (a
  // null one counts as empty); they go in whole, however long, written so
  // that the view reads back every byte of them. Empty for an index outside
  // the table.
  static std::vector<std::string> Compose(int index, int language, const char* const arguments[3]);
};
