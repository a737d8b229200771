// The horizontal bar renderer of chart kinds 2 (flat) and 6 (with depth):
// groups of bars laid along a vertical item axis, a value scale with an
// optional grid, value labels right of the bars and group labels at the
// left. The scrollable picture is drawn in bands (CCBarChart); painting
// copies the visible part under a scale strip drawn on the window.
#pragma once

#include <windows.h>

#include "lib/charts/ccbarcht.h"
#include "platform/gui.h"

class CCChart;
class CCChartPage;

class CCHBarChart : public CCBarChart {
 public:
  explicit CCHBarChart(CCChart* chart);
  ~CCHBarChart() override;

  // 0 when drawn; 1 when no bar size from the chart's down to 1 gives a
  // picture.
  int Create(CCChart* chart, const CRect& rect);
  BOOL GetHintText(int x, int y, char* text);
  // Prints the bars on pages of the printer context dc, laid out anew at
  // the printer's resolution: length is the printed length of the item axis
  // in centimetres, margins in hundredths of a millimetre, header and
  // middle tagged-text paragraphs (or null) for the first and the middle
  // page. The hint texts follow on pages of their own.
  void Print(CDC* dc, int length, int left, int top, int right, int bottom, const char* header,
             const char* middle);
  // The widest group label as the page prints it, plus 2.
  int GetPrintLabelWidth(CCChartPage& page) const;
  // The rows of the picture the window shows at once.
  int ViewLength() const override;
  int GetValueWidth() const { return m_nValueWidth; }

 private:
  void Layout() override;
  int GroupLength() const override;
  void DrawBars(CDC* dc, int from, int to) override;
  void DrawScale(CDC* dc) override;
  void Blit(CDC* dc) override;
  bool ScaleOverPicture() const override { return false; }
  int BoxTop() const override;
  int GetLabelWidth() const;

  // The gap between a bar's end face and its value label.
  static constexpr int kValueGap = 2;
  // The gap between the group labels' column and the box.
  static constexpr int kLabelGap = 4;

  int m_nValueWidth = 0;
};
