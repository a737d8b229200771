// The horizontal bar renderer of chart kinds 2 (flat) and 6 (with depth):
// groups of bars laid along a vertical item axis, a value scale with an
// optional grid, value labels right of the bars and group labels at the
// left. The whole scrollable picture is drawn once into a bitmap; painting
// copies the visible part under a scale strip drawn on the window.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "lib/charts/ccbarbox.h"
#include "lib/charts/ccchtbnd.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCChart;
class CCChartPage;
class CCChartSuperData;
struct CCGroupMember;
struct CCGroupNode;

class CCHBarChart {
 public:
  explicit CCHBarChart(CCChart* chart);
  ~CCHBarChart();
  CCHBarChart(const CCHBarChart&) = delete;
  CCHBarChart& operator=(const CCHBarChart&) = delete;

  // 0 when drawn; 1 when no bar size from the chart's down to 1 gives a
  // picture.
  int Create(CCChart* chart, const CRect& rect);
  void Refresh();
  void Paint();
  BOOL GetHintText(int x, int y, char* text);
  int OnScroll(int code, LPARAM bar);
  void ScrollBy(int delta);
  BOOL Zoom(int delta);
  // Prints the bars on pages of the printer context dc, laid out anew at
  // the printer's resolution: length is the printed length of the item axis
  // in centimetres, margins in hundredths of a millimetre, header and
  // middle tagged-text paragraphs (or null) for the first and the middle
  // page. The hint texts follow on pages of their own.
  void Print(CDC* dc, int length, int left, int top, int right, int bottom, const char* header,
             const char* middle);
  // The widest group label as the page prints it, plus 2.
  int GetPrintLabelWidth(CCChartPage& page) const;
  void GetHintRect(CRect* rect) const;
  int GetFirstVisibleItem() const;
  void SetLastScrollPos(int position) { m_nLastScrollPos = position; }
  void SeekItem();
  int GetMaxScroll() const;
  // The rows of the picture the window shows at once.
  int ViewLength() const;

  // The scale for a largest value n (a negative one counts as 0) and a
  // budget of labels: the step is the first of 1, 2, 5, 10, 20, 50, ...
  // that fits n into the budget, and the count the steps that pass n.
  static void ChooseScale(int n, unsigned budget, int* stepValue, int* stepCount);

  int GetStepValue() const { return m_nStepValue; }
  int GetStepCount() const { return m_nStepCount; }
  int GetStepPixels() const { return m_nStepPixels; }
  // Where a (scaled) value stands, in pixels from the value axis: the one
  // measure of the grid, the scale's numbers and the bar ends.
  int ValueOffset(double scaled) const;
  int GetDepth() const { return m_nDepth; }
  int GetBarDepth() const { return m_nBarDepth; }
  int GetBarShift() const { return m_nBarShift; }
  int GetContentLength() const { return m_nContentLength; }
  int GetValueWidth() const { return m_nValueWidth; }
  const CCRect& GetChartArea() const { return m_chartArea; }
  const CCRect& GetPlotRect() const { return m_plotRect; }

 private:
  void Layout();
  BOOL BuildBitmap(CDC* dc);
  void DrawBackground(CDC* dc);
  // Sets every bar's hit rectangle and, with a context, draws what reaches
  // into the content's rows from .. to (the context shifted onto them).
  void DrawBars(CDC* dc, int from, int to);
  // Draws the band of the content round the rows first .. last unless it
  // holds them already; false without a picture.
  bool EnsureBand(CDC* dc, int first, int last);
  // How far the box reaches along the value axis from value 0.
  int BoxTop() const;
  void DrawScale(CDC* dc);
  void Blit(CDC* dc);
  int GetLabelWidth() const;
  void SetScrollRange();

  // The gap between a bar's end face and its value label.
  static constexpr int kValueGap = 2;
  // The gap between the group labels' column and the box.
  static constexpr int kLabelGap = 4;

  CCChartBand m_band;
  CCBarBox m_box;
  // The scale's steps, in pixels from value 0, without 0 and the end.
  std::vector<int> m_steps;
  CCChart* m_pChart;
  CCChartSuperData* m_pData = nullptr;
  CCGroupNode* m_pGroups = nullptr;
  CCRect m_plotRect;
  CCRect m_clientRect;
  CCRect m_chartArea;
  int m_nStyle = 1;
  int m_nBarDepth = 0;
  int m_nBarShift = 0;
  int m_nContentLength = 0;
  int m_nDepth = 0;
  int m_nFontHeight = 0;
  int m_nStepCount = 0;
  int m_nLabelWidth = 0;
  int m_nValueWidth = 0;
  int m_nMinItemSize = 0;
  int m_nPrintHeight = 0;
  int m_nPrintWidth = 0;
  int m_nStepPixels = 0;
  int m_nStepValue = 1;
  float m_fScale = 1.0f;
  int m_nScreenWidth = 0;
  int m_nLastScrollPos = 0;
};
