// The pie renderer of chart kinds 0 (flat) and 4 (with a side wall): one pie
// per group, side by side, each slice a member sized by its share of the
// group's total with the share written beside it and the group label under
// the pie. The row of pies is drawn into a picture a band at a time, as the
// window shows the part at the chart's scroll position.
//
// Slices too thin to see are drawn together, in the colour of the largest
// of them, and write no share of their own; every member's hint is found
// by its label or by the slice (face or wall) under the mouse.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/charts/ccchtbnd.h"
#include "lib/foundation/ccfntinf.h"
#include "platform/gui.h"

class CCChart;
class CCChartPage;
struct CCGroupMember;
struct CCGroupNode;

class CCPieChart {
 public:
  explicit CCPieChart(CCChart* chart);
  ~CCPieChart();
  CCPieChart(const CCPieChart&) = delete;
  CCPieChart& operator=(const CCPieChart&) = delete;

  // 0 when laid out; 1 when no picture could be made at any radius.
  int Create(CCChart* chart, const CRect& rect);
  void Refresh();
  void Paint();
  BOOL GetHintText(int x, int y, char* text);
  int OnScroll(int code, LPARAM bar);
  // False when a listener deleted the chart (and this renderer with it).
  bool ScrollBy(int delta);
  // FALSE when the radius could not change (kept as it was).
  BOOL Zoom(int delta);
  // Prints the pies on pages of the printer context dc, within the page
  // frame of CCChartPage: widthCm is the printed width of the row of pies,
  // margins in hundredths of a millimetre; the hint texts follow on pages
  // of their own.
  void Print(CDC* dc, int widthCm, int left, int top, int right, int bottom, const char* header,
             const char* nextHeader);

  void SetLastScrollPos(int position) { m_nLastScrollPos = position; }
  int GetScrollRange() const;
  int GetMargin() const { return m_nLabelWidth + m_nGap + m_nGap / 2; }
  int GetDepth() const { return m_nDepth; }
  int GetRadiusY() const { return m_nRadiusY; }
  const CRect& GetPlotRect() const { return m_plotRect; }

 private:
  // The slices of one pie as the hit test finds them: the face in picture
  // coordinates, and member by member the turn (counter-clockwise from
  // three o'clock, in radians of the face's ellipse) at which its slice
  // ends.
  struct PieSlices {
    CRect face;
    std::vector<float> ends;
    std::vector<CCGroupMember*> members;
  };

  void CalcLayout();
  void CalcRadiusY();
  BOOL BuildBitmap(CDC* dc);
  // Without a context lays every pie out (hit rectangles and slices);
  // with one draws the pies that reach into the picture's columns
  // from .. to (the context shifted onto them).
  void DrawGroups(CDC* dc, int from, int to);
  // The sizes a pie is drawn with: the window's, or the page's in print;
  // a percent label that would stand wholly above labelTop or below
  // labelBottom is not written.
  struct PieMetrics {
    int radius;
    int radiusY;
    int gap;
    int depth;
    int fontHeight;
    int labelTop;
    int labelBottom;
  };
  // With a page the percent labels are prepared for the printer and the
  // members' hit rectangles are left as the window has them. Without a
  // context nothing is drawn: the hit rectangles and, given slices, the
  // slices are laid out.
  void DrawPie(CDC* dc, CRect pieRect, CCGroupMember* first, const PieMetrics& metrics, CCChartPage* page,
               PieSlices* slices);
  // The member whose slice (face or wall) holds the picture point, or null.
  CCGroupMember* SliceAt(const PieSlices& slices, int x, int y) const;
  static void Rotate(int x, int y, POINT* out, float angle);
  void Blit(CDC* dc);
  int PlotWidth() const { return m_plotRect.Width(); }
  // The width of one pie's cell in the picture.
  int CellWidth() const;

  CCChartBand m_band;
  std::vector<PieSlices> m_slices;
  // The percent texts prepared for the screen and measured, by their text:
  // thousands of slices share a few hundred of them.
  std::unordered_map<std::string, std::pair<std::string, int>> m_shareTexts;
  CCChart* m_pChart;
  CCFontInfo m_font;
  CCGroupNode* m_pGroups = nullptr;
  CRect m_clientRect;
  CRect m_plotRect;
  int m_nLastScrollPos = 0;
  int m_nBitmapWidth = 0;
  int m_nFontHeight = 0;
  int m_nLabelWidth = 0;
  int m_nScreenHeightPx = 0;
  int m_nGap = 0;
  int m_nDepth = 0;
  int m_nPrintHeightPx = 0;
  int m_nPrintWidthPx = 0;
  int m_nRadiusY = 0;
  int m_nScreenWidthPx = 0;
};
