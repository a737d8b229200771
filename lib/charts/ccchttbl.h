// The table renderer of chart kind 3: the chart's items as rows of a
// multi-column list box, one column per attribute and a last one with the
// value, each row in its member's colour.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/gui.h"

class CCChart;
class CCChartSuperList;
class CCImagePart;
class CCListBox;

class CCChartTable {
 public:
  enum { kListBoxId = 200 };

  explicit CCChartTable(CCChart* chart);
  ~CCChartTable();
  CCChartTable(const CCChartTable&) = delete;
  CCChartTable& operator=(const CCChartTable&) = delete;

  // 0 when the list box window was made.
  int Create(CCChart* chart, const CRect& rect);
  // -1 when the bar is not the chart's vertical bar.
  int OnScroll(int code, LPARAM bar);

  CCListBox* GetListBox() const { return m_pListBox.get(); }
  CCChartSuperList* GetList() const { return m_pList.get(); }
  // Destroys the list box window (the chart does on detach and on a kind
  // change).
  void DestroyListBox();

 private:
  CCChart* m_pChart;
  int m_nReserved = 0;
  std::unique_ptr<CCChartSuperList> m_pList;
  CRect m_rect;
  std::unique_ptr<CCListBox> m_pListBox;
  // The chart's background picture as the list box draws it.
  std::unique_ptr<CCImagePart> m_pBackPicture;
};
