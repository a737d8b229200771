// The vertical bar renderer of chart kinds 1 (flat) and 5 (with depth): bars
// standing on a floor in groups along a horizontal item axis, value labels
// above the bars, group labels under them and the value scale beside the
// chart area (left in direction 0, right otherwise, where the groups run
// from right to left). Built like the horizontal renderer: one picture of
// the whole scrollable content, copied into the window.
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

class CCVBarChart {
 public:
  explicit CCVBarChart(CCChart* chart);
  ~CCVBarChart();
  CCVBarChart(const CCVBarChart&) = delete;
  CCVBarChart& operator=(const CCVBarChart&) = delete;

  // 0 when drawn; -1 when the bar size fell below the smallest that holds
  // a value label.
  int Create(CCChart* chart, const CRect& rect);
  void Refresh();
  void Paint();
  BOOL GetHintText(int x, int y, char* text);
  int OnScroll(int code, LPARAM bar);
  void ScrollBy(int delta);
  BOOL Zoom(int delta);
  // Prints the bars on pages of the printer context dc, left to right
  // across as many pages as length (centimetres of the item axis) asks
  // for; margins in hundredths of a millimetre, header and middle
  // tagged-text paragraphs or null. The hint texts follow on pages of
  // their own.
  void Print(CDC* dc, int length, int left, int top, int right, int bottom, const char* header,
             const char* middle);
  void GetHintRect(CRect* rect) const;
  int GetFirstVisibleItem() const;
  void SetLastScrollPos(int position) { m_nLastScrollPos = position; }
  void SeekItem();
  int GetMaxScroll() const;

  int GetStepValue() const { return m_nStepValue; }
  int GetStepCount() const { return m_nStepCount; }
  int GetStepPixels() const { return m_nStepPixels; }
  // Where a (scaled) value stands, in pixels above the floor: the one
  // measure of the grid, the scale's numbers and the bar tops.
  int ValueOffset(double scaled) const;
  // The gap between the scale's numbers and its strip.
  static constexpr int kScaleGap = 4;
  int GetDepth() const { return m_nDepth; }
  int GetBarDepth() const { return m_nBarDepth; }
  int GetBarShift() const { return m_nBarShift; }
  int GetContentLength() const { return m_nContentLength; }
  int GetLabelWidth() const { return m_nLabelWidth; }
  const CCRect& GetChartArea() const { return m_chartArea; }
  const CCRect& GetPlotRect() const { return m_plotRect; }

 private:
  // The bars' foot in picture rows: the floor the front faces stand on.
  int Floor() const;
  // Where a value label of width by height stands over the bar of box over
  // the items from .. to, length long (front face a deep, faces b deeper).
  static CPoint ValueLabelPlace(const CCBarBox& box, int from, int to, int length, int width, int height, int a,
                                int b);
  // How far the box reaches up from the floor.
  int BoxTop() const;
  void Layout();
  BOOL BuildBitmap(CDC* dc);
  void DrawBackground(CDC* dc);
  // Sets every bar's hit rectangle and, with a context, draws what reaches
  // into the content's columns from .. to (the context shifted onto them).
  void DrawBars(CDC* dc, int from, int to);
  // Draws the band of the content round the columns first .. last unless
  // it holds them already; false without a picture.
  bool EnsureBand(CDC* dc, int first, int last);
  void DrawScale(CDC* dc);
  void Blit(CDC* dc);
  void SetScrollRange();
  bool RightToLeft() const;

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
  int m_nMinItemSize = 0;
  int m_nPrintHeight = 0;
  int m_nPrintWidth = 0;
  int m_nStepPixels = 0;
  int m_nStepValue = 1;
  float m_fScale = 1.0f;
  int m_nScreenWidth = 0;
  int m_nLastScrollPos = 0;
};
