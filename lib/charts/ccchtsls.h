// The list source of the chart table: one row per member of the chart's
// groups, in list order, each column an attribute (its text, or its value)
// and a last column with the item's value, every column opened by a colour
// tag of the member's colour in the list box's markup.
#pragma once

#include <vector>

#include "lib/foundation/ccsprlst.h"

class CCChart;
struct CCGroupNode;

class CCChartSuperList : public CCSuperList {
 public:
  explicit CCChartSuperList(CCChart* chart);
  ~CCChartSuperList() override;

  // Takes the chart's current group list and its data's item count.
  void Reset();

  // The row's text, valid until the next call.
  const char* GetAt(int row) override;
  const char* GetItemText(int row) override { return GetAt(row); }
  const char* GetItemKey(int row, int) override { return GetAt(row); }

 private:
  CCChart* m_pChart;
  CCGroupNode* m_pGroups = nullptr;
  std::vector<char> m_row;
};
