// The library's general utilities that need no window: heap strings,
// searching in strings and memory blocks, wildcard matching, text with marked
// punctuation, rectangle arithmetic, the command-line switch parser, the
// bounded building of web and mail requests, and the solar Hijri calendar.
// The functions that need the screen, the clipboard, the network or a device
// context are in ccwinutl.h.
//
// Strings these functions return are heap arrays (new[]); the caller owns
// them and releases them with delete[].
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "lib/foundation/ccrect.h"
#include "platform/portable/wintypes.h"

// Strings and memory blocks ---------------------------------------------------

// A heap copy, or null for null.
char* DupString(const char* text);
// Null for null; count 0 copies the whole text, otherwise the first
// min(count, length) characters and a terminator.
char* DupStringN(const char* text, int count);
// A heap copy of text in which the first occurrence of character is replaced
// by the replacement text; a plain copy when the character does not occur.
// Null when text is null.
char* ReplaceFirstChar(const char* text, char character, const char* replacement);
// Index from the beginning of the text of the first occurrence at or after
// start; -1 when there is none (or start lies beyond the text).
int IndexOfChar(const char* text, char character, int start);
// The first of the count bytes that equals value; block + count when none does.
const BYTE* FindByte(const BYTE* block, BYTE value, int count);
BYTE* FindByte(BYTE* block, BYTE value, int count);
// The first place in the blockSize-byte block where the characters of text
// occur; the block itself for an empty text; null when blockSize is 0 or the
// text does not occur.
const char* FindStringInBlock(const char* block, const char* text, int blockSize);
// The same for a patternSize-byte pattern; patternSize 0 gives the block.
const char* FindStringInBlock(const char* block, const char* pattern, int blockSize, int patternSize);

// The byte that matches exactly one character in MatchWildcard.
const char WILDCARD_ONE_CHAR = '\x1D';
// TRUE when the whole text matches the whole pattern: "*" matches any run,
// the byte 0x1D one character, any other byte the same byte (exact) or a text
// byte whose entry in the 256-byte table equals it (not exact; a null table
// then compares exactly and is reported).
BOOL MatchWildcard(const char* text, const char* pattern, BOOL exact, const BYTE* table);

// Conversion ------------------------------------------------------------------

// The text converted whole with g_Convert, into room for four bytes a code:
// the most any conversion writes for one (the Allah glyph under type 77).
// Nothing, reported, when the converter refuses the text.
std::optional<std::string> ConvertText(const std::string& text, int type, int altMode = 0, int latinMode = 0);

// Text with marked punctuation ------------------------------------------------

// The text is cut at the marker bytes 0xD1..0xD7; each part is converted by
// itself through g_Convert (type 77 with altMode 1, or type 78) and each
// marker becomes one character of the type's replacement set; type 77 then
// reverses every run of ASCII digits. The text is not changed. Returns output,
// or null (reported) when the result does not fit outputSize bytes; output is
// then empty.
char* ConvertMarkedText77(const char* text, char* output, int outputSize);
char* ConvertMarkedText78(const char* text, char* output, int outputSize);

// Rectangles ------------------------------------------------------------------

// TRUE when the two rectangles share at least one point, edges included.
BOOL RectsOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2,
                  int bottom2);
// The inner rectangle (given at the origin) centred in the outer one.
CCRect CenterRect(const CRect& outer, const CRect& inner);
// Moves rect in place so that it lies on an area of the given size (right or
// bottom at or beyond the size moves it back to end on the last pixel; a
// negative left or top then moves it to 0) and returns a copy.
CCRect ClampRectToArea(CRect& rect, int areaWidth, int areaHeight);

// Command line ----------------------------------------------------------------

// Parses "/x" switches of commandLine. table has one entry for each character
// of letters; a switch's value ("/xvalue" up to the next blank, or "/x(any
// value)") replaces the entry of its letter with a heap copy (an entry that
// this call set before is released first; others are the caller's). A letter
// outside letters ends the parse. Returns the number of switches found.
int ParseSwitchesIn(const char* commandLine, char** table, const char* letters, BOOL caseSensitive);

// Web and mail requests -------------------------------------------------------

// The request buffers of the web functions: a query of at most 99 characters,
// a mail link of at most 199, a web address of at most 199 UTF-16 characters.
const int RELATION_QUERY_SIZE = 100;
const int MAIL_LINK_SIZE = 200;
const int WEB_ADDRESS_SIZE = 200;
// Bytes of a relation reply that hold its number.
const int RELATION_REPLY_DIGITS = 9;

// "%s?GetRelation$%s$%ld" into query; FALSE (reported, query empty) when it
// would not fit querySize bytes or an argument is null.
BOOL BuildRelationQuery(const char* service, const char* key, long number, char* query, int querySize);
// "mailto:%s?subject=%s", or "mailto:%s" without a subject; FALSE (reported,
// link empty) when it would not fit linkSize bytes or the address is null.
BOOL BuildMailLink(const char* address, const char* subject, char* link, int linkSize);
// The decimal number that the first min(length, 9) bytes of a reply begin
// with; 0 when they begin with none.
long ParseRelationReply(const char* reply, int length);

// Calendar --------------------------------------------------------------------

// Replaces a Gregorian date (year 1 or later) by the solar Hijri date of the
// same day. A month outside 1..12 or a day outside 1..31 is reported and the
// date is left unchanged (FALSE).
BOOL ConvertCalendarDate(int& year, int& month, int& day);
// Gregorian leap year: every fourth year, except centuries not divisible by 400.
bool IsGregorianLeapYear(int year);
