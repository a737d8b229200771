// The label group of a chart: sorts the data's items by a chosen set of
// attributes, cuts them into groups of equal items, gives every item a
// colour, and writes each group's label and each item's hint from two
// templates. The renderers walk the list it builds and store their hit
// rectangles in it; the table reads one row per member.
//
// A template copies its text and expands escapes: "%%" a percent sign, "%P"
// the item's share of the total, "%F" its value (both "%5.1f") and "%n"
// attribute n (its text, or its value in decimal). Labels and hints are the
// library's backslash markup: the template's own codes keep their meaning,
// and a text attribute goes in as the characters it holds (a backslash of a
// path escaped), so that every label shows what the data source gave.
#pragma once

#include <windows.h>

#include <string>

#include <vector>

class CCBitSet;
class CCChart;
class CCChartSuperData;
class CCTabChart;

// Label and hint texts hold at most this many characters and a NUL.
const int kChartTextSize = 260;

struct CCGroupMember {
  COLORREF colour;
  char text[kChartTextSize];
  int item;
  RECT hitRect;
  CCGroupMember* next;
};

// The head node holds the number of groups as its text and no members;
// each following node is a group whose first member is a header holding the
// number of real members as its text.
struct CCGroupNode {
  char text[kChartTextSize];
  // The label as the template expanded it, before the conversion that
  // text went through: it alone still tells Latin letters from the glyph
  // codes they share with Persian letters.
  char source[kChartTextSize];
  CCGroupMember* members;
  CCGroupNode* next;
};

class CCGroup {
 public:
  struct IndexEntry {
    int colourKey;  // -1 until set
    int item;
    COLORREF colour;  // -1 until set
  };

  // The owner gives the language and the series colours.
  CCGroup(CCChart* chart, CCChartSuperData* data);
  CCGroup(CCTabChart* item, CCChartSuperData* data);
  ~CCGroup();
  CCGroup(const CCGroup&) = delete;
  CCGroup& operator=(const CCGroup&) = delete;

  // Builds the list and returns its head. The sets are read during the
  // call only.
  CCGroupNode* Build(CCBitSet* sortSet, CCBitSet* colourSet, const char* groupTemplate, const char* hintTemplate,
                     bool useSeriesColours);
  CCGroupNode* GetList() const { return m_pHead; }
  int GetGroupCount() const { return m_nGroupCount; }
  // Compares two items by the attributes whose bits are set (none for a
  // null set): the first difference, a text's by bytes, a number's a minus
  // b (held to the int range); 0 when equal in every one of them; -1 when
  // either is not an item.
  int CompareItems(int a, int b, CCBitSet* attribs);
  // Expands the current template for one item into out (kChartTextSize
  // bytes); 1 when the template ended normally, 0 when a bad escape
  // stopped it.
  int Expand(int item, char* out, bool convert);
  // A label's markup in the library's code, held as it is seen from the
  // left, in the screen glyph code in reading order (the first letter read
  // first), as the conversion of the labels makes it before it turns the
  // result back for drawing from the left. Still markup, turned and cut
  // token by token: to the records' kChartTextSize - 1 bytes.
  static std::string ToScreenReadingOrder(const char* text);
  // The same, turned back for drawing from the left: what a label of a
  // Persian-script chart holds.
  static std::string ToScreenFromLeft(const char* text);
  // The mean-ish colour of the items of one colour key: each component of
  // each item's colour divided by 3 and summed in a byte.
  COLORREF MixColour(int key);
  // Replaces the current template by a copy of text.
  void SetTemplate(const char* text);

  // How many groups have been destroyed since the program started, so that
  // a test can see each freed exactly once.
  static int GetDestroyedCount() { return s_nDestroyed; }

 private:
  // Reads every item once for Build: its attributes, its own colour and,
  // of the text attributes that sort or colour, its texts' ranks; and the sum of
  // the values that "%P" divides by. Build compares and mixes from these,
  // never asking the source again: a chart of thousands of items would
  // otherwise ask it millions of times.
  void ReadItems(CCBitSet* sortSet, CCBitSet* colourSet);
  void ForgetItems();
  // CompareItems over what ReadItems read: only its sign is used.
  int CompareRead(int a, int b, const CCBitSet* attribs) const;
  // The entries' colour keys: equal by the set, one key; keys numbered in
  // the order their first entry stands in the sorted index.
  int AssignColourKeys(const CCBitSet* colourSet);
  void FreeList();
  COLORREF SeriesColour(int key) const;
  void AppendAttribute(int item, int attrib, std::vector<char>& out);

  int m_bEnglish;
  CCChart* m_pChart = nullptr;
  CCChartSuperData* m_pData;
  CCGroupNode* m_pHead = nullptr;
  std::vector<IndexEntry> m_index;
  CCTabChart* m_pItem = nullptr;
  int m_nGroupCount = 0;
  // The template being expanded: a caller's text during Build, or the
  // group's own copy after SetTemplate.
  const char* m_pszTemplate = nullptr;
  std::vector<char> m_ownTemplate;
  // What ReadItems read, by item (attribCount attributes to an item, a
  // text attribute as its text's rank); empty outside Build.
  std::vector<int> m_readAttribs;
  std::vector<COLORREF> m_readColours;
  bool m_bSumRead = false;
  double m_dReadSum = 0;

  static int s_nDestroyed;
};
