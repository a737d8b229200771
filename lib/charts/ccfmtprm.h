// One step of the tagged-text reader: a text character, or a tag with its
// parameters.
#pragma once

struct CCFormatParam {
  enum { MAX_NUMBERS = 5, TEXT_SIZE = 1000 };

  // For a text character the character (signed: bytes 128..255 arrive as
  // -128..-1); for a recognised tag the tag's value.
  int nValue;
  // The parameters in template order: "#" the number, "$" the byte (signed),
  // "*" 0.
  int anNumbers[MAX_NUMBERS];
  // The string of a "*" parameter, NUL-terminated.
  char szText[TEXT_SIZE];
};

static_assert(sizeof(CCFormatParam) == 1024, "the token keeps its documented size");
