// The chart's label group over a data source: its label templates, its
// groups and colour keys, and the table rows read from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchtsls.h"
#include "lib/charts/ccgroup.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccbitset.h"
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
  // Keys follow the (unstable) sorted order: which colour attribute takes
  // series colour 0 is not fixed, but equal ones share one and the two
  // differ.
  COLORREF byAttribute[3] = {CLR_INVALID, CLR_INVALID, CLR_INVALID};
  for (CCGroupMember* m = first->members->next; m; m = m->next) {
    const int attribute = m->text[1] - '0';
    if (byAttribute[attribute] == CLR_INVALID) byAttribute[attribute] = m->colour;
    EXPECT_EQ(byAttribute[attribute], m->colour) << m->text;
    EXPECT_TRUE(m->colour == chart.GetColour(0) || m->colour == chart.GetColour(1)) << m->text;
  }
  EXPECT_NE(byAttribute[1], byAttribute[2]);
  EXPECT_STREQ("g6", first->next->text);
  EXPECT_EQ(nullptr, first->next->next);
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

TEST(ChartTableRowsTest, EachColumnOpensWithTheMembersColour) {
  CTestChartData data(3, {0});
  data.Add(12.5f, 0, {0, 7, 42}, {"name"});
  CCChart chart(&data, ckTable, nullptr, nullptr, 1, 0, 0, 0, kEnglish, 0);
  CCBitSet none(3), all(3);
  all.SetAll();
  chart.SetLabelTemplates(&none, &all, "", "");
  CCChartSuperList list(&chart);
  ASSERT_EQ(1, list.GetCount());
  // Colour key 0 takes the first series colour, (0, 128, 128).
  const std::string tag = std::string("\\f") + "\\000" + "\x80\x80";
  EXPECT_EQ(tag + "name\\C" + tag + "7\\C" + tag + "42\\C" + tag + " 12.5", std::string(list.GetAt(0)));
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
