// The chart's label group over a data source: its label templates, its
// groups and colour keys, and the table rows read from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchtsls.h"
#include "lib/charts/ccgroup.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfsm.h"
#include "tests/charts/chartdata.h"
#include "tests/support/diagcapture.h"

namespace {

const int kEnglish = 2;

// Four attributes, the first a text; one item of value 7.5.
CTestChartData FourAttributes() {
  CTestChartData data(4, {0});
  data.Add(7.5f, RGB(10, 20, 30), {0, 11, 22, 33}, {"Alpha"});
  return data;
}

std::string GroupLabel(CCChart& chart, CCChartSuperData& data, const char* groupTemplate) {
  CCBitSet none(data.GetAttribCount()), all(data.GetAttribCount());
  all.SetAll();
  CCGroup group(&chart, &data);
  CCGroupNode* head = group.Build(&none, &all, groupTemplate, "", true);
  return head && head->next ? head->next->text : "<no group>";
}

struct TemplateCase {
  const char* text;
  const char* expected;
};

TEST(ChartGroupTest, TemplatesExpandAsWritten) {
  CTestChartData data = FourAttributes();
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  const TemplateCase cases[] = {
      {"%1-%2", "11-22"},      {"%%", "%"},          {"%3x", "33x"},       {"%F", "  7.5"},
      {"%0 is %P", "Alpha is 100.0"}, {"cut%", "cut"}, {"%0%1", "Alpha11"}, {"no escapes", "no escapes"},
      {"%q after", ""},
  };
  for (const TemplateCase& c : cases) EXPECT_EQ(c.expected, GroupLabel(chart, data, c.text)) << c.text;
}

TEST(ChartGroupTest, AnAttributePastTheLastIsReportedAndAddsNothing) {
  CTestChartData data = FourAttributes();
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  DiagCapture diag;
  EXPECT_EQ("a-b", GroupLabel(chart, data, "a-%4b"));
  EXPECT_TRUE(diag.Contains("Attrib count should be up to 4"));
}

TEST(ChartGroupTest, ATemplateExpandsToAtMostTheRecordLess1) {
  CTestChartData data(1);
  data.Add(1, 0, {123456789});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  std::string longTemplate;
  for (int i = 0; i < 60; ++i) longTemplate += "%0";
  const std::string label = GroupLabel(chart, data, longTemplate.c_str());
  EXPECT_EQ(size_t(kChartTextSize - 1), label.size());
  EXPECT_EQ(0u, label.find("123456789123456789"));
}

TEST(ChartGroupTest, ALanguage0LabelIsConvertedInReadingOrder) {
  CTestChartData data(1, {0});
  // Letters of the library's code: a word that joins.
  data.Add(1, 0, {0}, {"\xC8\xD3\xE3"});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, 0, 0);
  std::string reversed = "\xC8\xD3\xE3 x";
  std::reverse(reversed.begin(), reversed.end());
  char converted[256];
  ASSERT_GE(g_Convert.Convert(reversed.c_str(), converted, sizeof converted, 52, 1, 0, 0), 0);
  std::string expected = converted;
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(expected, GroupLabel(chart, data, "%0 x"));
  EXPECT_NE("\xC8\xD3\xE3 x", expected);  // the conversion did something
}

// A label is markup: the template's own codes stay codes, and a text
// attribute shows the characters it holds, its backslashes too, in English
// and, converted, in a Persian-script chart.
TEST(ChartGroupTest, ALabelShowsTheBackslashesOfItsTextAndTheTemplateKeepsItsCodes) {
  DiagCapture diag;
  const std::string path = "C:\\Program Files\\x";
  for (const std::string& text : {std::string("a\\b\\c\\d"), path, std::string("\\\\server\\")}) {
    SCOPED_TRACE(text);
    CTestChartData data(1, {0});
    data.Add(1, 0, {0}, {text});
    CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
    const std::string label = GroupLabel(chart, data, "%0");
    EXPECT_EQ(text, CCFSM::Characters(label.c_str()));
    // The template's code stands before the text, unescaped.
    EXPECT_EQ("\\G\\002" + CCFSM::Literal(text.c_str()), GroupLabel(chart, data, "\\G\\002%0"));
  }
  // Persian: the words on either side of a backslash are converted as each
  // alone is, and the backslash stays between them.
  const std::string word = "\xC8\xD3\xE3";
  CTestChartData alone(1, {0}), split(1, {0});
  alone.Add(1, 0, {0}, {word});
  split.Add(1, 0, {0}, {word + "\\" + word});
  CCChart aloneChart(&alone, ckTable, nullptr, nullptr, 1, 0, 0, 0, 0, 0);
  CCChart splitChart(&split, ckTable, nullptr, nullptr, 1, 0, 0, 0, 0, 0);
  const std::string converted = CCFSM::Characters(GroupLabel(aloneChart, alone, "%0").c_str());
  ASSERT_FALSE(converted.empty());
  EXPECT_EQ(converted + "\\" + converted, CCFSM::Characters(GroupLabel(splitChart, split, "%0").c_str()));
  EXPECT_EQ(0, diag.FailuresBesideMissingFontFiles());
}

// A label too long for its record is cut between characters, never inside
// an escaped backslash, without a report.
TEST(ChartGroupTest, ALongLabelWithBackslashesIsCutBetweenCharacters) {
  DiagCapture diag;
  std::string text;
  while (text.size() < 2000) text += "ab\\";
  for (int language : {kEnglish, 0}) {
    SCOPED_TRACE(language);
    CTestChartData data(1, {0});
    data.Add(1, 0, {0}, {text});
    CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, language, 0);
    const std::string label = GroupLabel(chart, data, "%0");
    EXPECT_LE(label.size(), size_t(kChartTextSize - 1));
    std::string pieces;
    for (const CCFSM::Piece& piece : CCFSM::Pieces(label.c_str())) pieces += piece.markup;
    EXPECT_EQ(label, pieces) << "the label ends in a whole character";
    if (language == kEnglish) {
      const std::string shown = CCFSM::Characters(label.c_str());
      EXPECT_GT(shown.size(), 60u);
      EXPECT_EQ(0u, text.find(shown));
    }
  }
  EXPECT_EQ(0, diag.Count(DIAG_ERROR) + diag.Count(DIAG_ASSERT));
}

TEST(ChartGroupTest, EqualInTheSortAttributesIsOneGroupColouredByTheColourAttributes) {
  CTestChartData data(2);
  data.Add(1, 0, {5, 1});
  data.Add(2, 0, {5, 2});
  data.Add(3, 0, {5, 1});
  data.Add(4, 0, {6, 1});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  CCBitSet sortSet(2), colourSet(2);
  sortSet.Set(0, TRUE);
  colourSet.Set(1, TRUE);
  CCGroup group(&chart, &data);
  CCGroupNode* head = group.Build(&sortSet, &colourSet, "g%0", "h%1", true);
  ASSERT_STREQ("2", head->text);
  CCGroupNode* first = head->next;
  ASSERT_NE(nullptr, first);
  EXPECT_STREQ("g5", first->text);
  EXPECT_STREQ("3", first->members->text);
  // The members in the data's order, and the keys in the order their
  // first member stands.
  std::vector<std::string> hints;
  std::vector<COLORREF> colours;
  for (CCGroupMember* m = first->members->next; m; m = m->next) {
    hints.push_back(m->text);
    colours.push_back(m->colour);
  }
  EXPECT_EQ((std::vector<std::string>{"h1", "h2", "h1"}), hints);
  EXPECT_EQ((std::vector<COLORREF>{chart.GetColour(0), chart.GetColour(1), chart.GetColour(0)}), colours);
  EXPECT_STREQ("g6", first->next->text);
  EXPECT_EQ(nullptr, first->next->next);
}

// Every group shows its quarters in the data's order, each quarter in one
// colour in every group: the sort that cuts the groups keeps the order of
// equal items.
TEST(ChartGroupTest, EveryGroupKeepsTheDataOrderAndOneColourASeries) {
  CTestChartData data(2, {0});
  AddSales(data);
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  CCBitSet product(2), quarter(2);
  product.Set(0, TRUE);
  quarter.Set(1, TRUE);
  CCGroup group(&chart, &data);
  CCGroupNode* head = group.Build(&product, &quarter, "%0", "%0 Q%1", true);
  std::vector<std::string> labels;
  for (CCGroupNode* node = head->next; node; node = node->next) {
    labels.push_back(node->text);
    std::vector<std::string> hints;
    std::vector<COLORREF> colours;
    for (CCGroupMember* m = node->members->next; m; m = m->next) {
      hints.push_back(m->text);
      colours.push_back(m->colour);
    }
    const std::string name = node->text;
    EXPECT_EQ((std::vector<std::string>{name + " Q1", name + " Q2", name + " Q3", name + " Q4"}), hints);
    EXPECT_EQ((std::vector<COLORREF>{chart.GetColour(0), chart.GetColour(1), chart.GetColour(2), chart.GetColour(3)}),
              colours)
        << name;
  }
  EXPECT_EQ((std::vector<std::string>{"Atlas", "Notes", "Poems"}), labels);
}

// Many items in interleaved groups, with a text among the colour
// attributes: the members of each group in ascending item order, and the
// colour keys those of the plain definition (the first member without a key
// takes the next one, and every later member equal to it by the colour
// attributes takes it too).
TEST(ChartGroupTest, ManyInterleavedItemsKeepTheirOrderAndTheDefinedKeys) {
  CTestChartData data(3, {2});
  const char* words[] = {"b", "a", "c", "ab"};
  const int items = 600;
  for (int i = 0; i < items; ++i) data.Add(1, 0, {(i * 7) % 10, (i * 5) % 3, 0}, {"", "", words[(i / 3) % 4]});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  for (int i = 15; i < 40; ++i) ASSERT_TRUE(chart.AddColour(RGB(i, i, 200)));
  CCBitSet sortSet(3), colourSet(3);
  sortSet.Set(0, TRUE);
  colourSet.Set(1, TRUE);
  colourSet.Set(2, TRUE);
  CCGroup group(&chart, &data);
  CCGroupNode* head = group.Build(&sortSet, &colourSet, "%0", "", true);
  std::vector<int> order;
  int previousGroup = -1, previousItem = -1;
  for (CCGroupNode* node = head->next; node; node = node->next)
    for (CCGroupMember* m = node->members->next; m; m = m->next) {
      const int g = data.m_items[size_t(m->item)].attribs[0];
      if (g == previousGroup) {
        EXPECT_GT(m->item, previousItem) << "group " << g;
      }
      EXPECT_GE(g, previousGroup);
      previousGroup = g;
      previousItem = m->item;
      order.push_back(m->item);
    }
  ASSERT_EQ(size_t(items), order.size());
  std::vector<int> keys(order.size(), -1);
  int next = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (keys[i] != -1) continue;
    keys[i] = next;
    for (size_t j = i + 1; j < order.size(); ++j)
      if (keys[j] == -1 && group.CompareItems(order[i], order[j], &colourSet) == 0) keys[j] = next;
    ++next;
  }
  size_t at = 0;
  for (CCGroupNode* node = head->next; node; node = node->next)
    for (CCGroupMember* m = node->members->next; m; m = m->next, ++at)
      ASSERT_EQ(chart.GetColour(keys[at]), m->colour) << "member " << at << ", item " << m->item;
}

// Attributes at the ends of the int range sort as numbers; a difference
// of an int would overflow and turn round.
TEST(ChartGroupTest, AttributesAtTheEndsOfTheRangeSortAsNumbers) {
  CTestChartData data(1);
  data.Add(1, 0, {INT_MAX});
  data.Add(1, 0, {INT_MIN});
  data.Add(1, 0, {0});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  CCBitSet all(1);
  all.SetAll();
  CCGroup group(&chart, &data);
  EXPECT_GT(group.CompareItems(0, 1, &all), 0);
  EXPECT_LT(group.CompareItems(1, 0, &all), 0);
  CCGroupNode* head = group.Build(&all, &all, "%0", "", true);
  std::vector<std::string> labels;
  for (CCGroupNode* node = head->next; node; node = node->next) labels.push_back(node->text);
  EXPECT_EQ((std::vector<std::string>{std::to_string(INT_MIN), "0", std::to_string(INT_MAX)}), labels);
}

TEST(ChartGroupTest, MixedColoursSumThirdsOfEachItem) {
  CTestChartData data(1);
  data.Add(1, RGB(30, 60, 90), {0});
  data.Add(1, RGB(60, 90, 120), {0});
  data.Add(1, RGB(90, 120, 150), {0});
  data.Add(1, RGB(99, 0, 3), {1});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  CCBitSet none(1), byAttribute(1);
  byAttribute.SetAll();
  CCGroup group(&chart, &data);
  CCGroupNode* head = group.Build(&none, &byAttribute, "", "", false);
  std::vector<COLORREF> colours;
  for (CCGroupMember* m = head->next->members->next; m; m = m->next) colours.push_back(m->colour);
  EXPECT_EQ(3, int(std::count(colours.begin(), colours.end(), RGB(60, 90, 120))));
  EXPECT_EQ(1, int(std::count(colours.begin(), colours.end(), RGB(33, 0, 1))));
}

TEST(ChartGroupTest, AnEmptySourceHasNoGroup) {
  CTestChartData data(2);
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  CCBitSet none(2);
  CCGroup group(&chart, &data);
  CCGroupNode* head = group.Build(&none, &none, "%0", "%1", true);
  ASSERT_NE(nullptr, head);
  EXPECT_STREQ("0", head->text);
  EXPECT_EQ(nullptr, head->next);
}

TEST(ChartGroupTest, AColourKeyPastTheTableWrapsRoundIt) {
  CTestChartData data(1);
  for (int i = 0; i < 257; ++i) data.Add(1, 0, {i});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  for (int i = 15; i < CCChartAttr::kMaxColours; ++i) EXPECT_TRUE(chart.AddColour(RGB(i, 1, 2)));
  EXPECT_FALSE(chart.AddColour(RGB(1, 2, 3)));  // the table is full at 255
  CCBitSet all(1);
  all.SetAll();
  CCGroup group(&chart, &data);
  CCGroupNode* head = group.Build(&all, &all, "", "", true);
  std::vector<COLORREF> colours;
  for (CCGroupNode* node = head->next; node; node = node->next) colours.push_back(node->members->next->colour);
  ASSERT_EQ(257u, colours.size());
  EXPECT_EQ(chart.GetColour(0), colours[255]);
  EXPECT_EQ(chart.GetColour(1), colours[256]);
}

TEST(ChartGroupTest, CompareItemsReadsBothTextsAlthoughTheSourceReusesItsBuffer) {
  CTestChartData data(1, {0});
  data.Add(1, 0, {0}, {"apple"});
  data.Add(1, 0, {0}, {"pear"});
  data.Add(1, 0, {0}, {"apple"});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  CCBitSet all(1);
  all.SetAll();
  CCGroup group(&chart, &data);
  EXPECT_LT(group.CompareItems(0, 1, &all), 0);
  EXPECT_GT(group.CompareItems(1, 0, &all), 0);
  EXPECT_EQ(0, group.CompareItems(0, 2, &all));
  EXPECT_EQ(-1, group.CompareItems(0, 3, &all));
}

TEST(ChartGroupTest, AShareOfAZeroSumIsNotFinite) {
  CTestChartData data(1);
  data.Add(2, 0, {0});
  data.Add(-2, 0, {1});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  const std::string label = GroupLabel(chart, data, "%P");
  EXPECT_TRUE(label.find("inf") != std::string::npos || label.find("nan") != std::string::npos) << label;
}

// The table's rows of a chart in language over data, all items in one
// group, in the group's order.
std::vector<std::string> TableRows(CTestChartData& data, int language) {
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, language, 0);
  CCBitSet none(data.GetAttribCount()), all(data.GetAttribCount());
  all.SetAll();
  chart.SetLabelTemplates(&none, &all, "", "");
  CCChartSuperList list(&chart);
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetCount(); ++row) rows.push_back(list.GetAt(row));
  return rows;
}

TEST(ChartTableRowsTest, EachColumnOpensWithTheMembersColour) {
  CTestChartData data(3, {0});
  data.Add(12.5f, 0, {0, 7, 42}, {"name"});
  const std::vector<std::string> rows = TableRows(data, kEnglish);
  ASSERT_EQ(1u, rows.size());
  // Colour key 0 takes the first series colour, (0, 128, 128).
  const std::string tag = std::string("\\f") + "\\000" + "\x80\x80";
  EXPECT_EQ(tag + "name\\C" + tag + "7\\C" + tag + "42\\C" + tag + " 12.5", rows[0]);
}

// A text attribute is put into its cell as the characters it holds: the
// list box reads the row as markup, whose codes the row writes itself.
TEST(ChartTableRowsTest, ACellShowsTheBackslashesOfItsTextInEveryLanguage) {
  DiagCapture diag;
  const std::string path = "C:\\Program Files\\x";
  std::string longPath;
  while (longPath.size() < 600) longPath += "C:\\";
  for (int language : {kEnglish, 0, 1}) {
    SCOPED_TRACE(language);
    CTestChartData data(2, {0});
    data.Add(3, 0, {0, 5}, {path});
    data.Add(3, 0, {1, 5}, {longPath});
    const std::vector<std::string> rows = TableRows(data, language);
    ASSERT_EQ(2u, rows.size());
    // The first column shows the path (in its own order: a Latin run of a
    // right-to-left cell is drawn from its left), the second the number.
    std::string cells[2];
    for (int row = 0; row < 2; ++row)
      cells[row] = CCFSM::Characters(rows[size_t(row)].substr(0, rows[size_t(row)].find("\\C")).c_str());
    EXPECT_EQ(path, cells[0]);
    // A path too long for its column is cut between characters.
    const std::string& longCell = cells[1];
    EXPECT_GT(longCell.size(), 20u);
    EXPECT_NE(std::string::npos, longCell.find("C:\\C:\\"));
    EXPECT_EQ(std::string::npos, longCell.find_first_not_of("C:\\"));
  }
  EXPECT_EQ(0, diag.Count(DIAG_ERROR) + diag.Count(DIAG_ASSERT));
}

TEST(ChartTableRowsTest, PersianScriptNumbersAreReversedForTheirColumnsAndLongTextsCut) {
  CTestChartData data(2, {0});
  data.Add(3, 0, {0, 123}, {std::string(400, 'w')});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, 1, 0);
  CCBitSet none(2), all(2);
  all.SetAll();
  chart.SetLabelTemplates(&none, &all, "", "");
  CCChartSuperList list(&chart);
  const std::string row = list.GetAt(0);
  EXPECT_NE(std::string::npos, row.find("321\\C"));
  EXPECT_NE(std::string::npos, row.find("0.3  "));
  EXPECT_EQ(std::string::npos, row.find(std::string(300, 'w')));
  EXPECT_NE(std::string::npos, row.find(std::string(200, 'w')));
}

}  // namespace
