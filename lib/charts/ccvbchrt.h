// The vertical bar renderer of chart kinds 1 (flat) and 5 (with depth): bars
// standing on a floor in groups along a horizontal item axis, value labels
// above the bars, group labels under them and the value scale beside the
// chart area (left in direction 0, right otherwise, where the groups run
// from right to left). Built like the horizontal renderer on CCBarChart:
// the picture of the scrollable content, copied into the window.
#pragma once

#include <windows.h>

#include "lib/charts/ccbarcht.h"
#include "platform/gui.h"

class CCChart;

class CCVBarChart : public CCBarChart {
 public:
  explicit CCVBarChart(CCChart* chart);
  ~CCVBarChart() override;

  // 0 when drawn; -1 when the bar size fell below the smallest that holds
  // a value label.
  int Create(CCChart* chart, const CRect& rect);
  BOOL GetHintText(int x, int y, char* text);
  // Prints the bars on pages of the printer context dc, left to right
  // across as many pages as length (centimetres of the item axis) asks
  // for; margins in hundredths of a millimetre, header and middle
  // tagged-text paragraphs or null. The hint texts follow on pages of
  // their own.
  void Print(CDC* dc, int length, int left, int top, int right, int bottom, const char* header,
             const char* middle);
  int ViewLength() const override { return m_chartArea.Width(); }

  // The gap between the scale's numbers and its strip.
  static constexpr int kScaleGap = 4;
  int GetLabelWidth() const { return m_nLabelWidth; }

 private:
  // The bars' foot in picture rows: the floor the front faces stand on.
  int Floor() const;
  void Layout() override;
  int GroupLength() const override;
  void DrawBars(CDC* dc, int from, int to) override;
  void DrawScale(CDC* dc) override;
  void Blit(CDC* dc) override;
  bool ScaleOverPicture() const override { return true; }
  int BoxTop() const override;
  bool RightToLeft() const;
};
