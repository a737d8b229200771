// What the two bar renderers do alike, whichever way their bars run: the
// picture of the scrollable content, scrolling and zooming along the item
// axis, the bar size that fits, the bars under the mouse and the box's
// background. CCHBarChart (items down the window) and CCVBarChart (items
// across it) lay their charts out, draw their bars and scales, copy their
// pictures onto the window and print; this part calls them for those steps.
//
// Positions along the item axis are "item" coordinates: y for horizontal
// bars, x for vertical ones. The content runs from 0 to ContentLength();
// the first group stands at 0 when the box's item sign is +1, else at the
// content's far end.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/charts/ccbarbox.h"
#include "lib/charts/ccchtbnd.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCChart;
class CCChartPage;
class CCChartSuperData;
struct CCGroupMember;
struct CCGroupNode;

class CCBarChart {
 public:
  virtual ~CCBarChart();
  CCBarChart(const CCBarChart&) = delete;
  CCBarChart& operator=(const CCBarChart&) = delete;

  // The chart's group or data changed: laid out again and rebuilt at the
  // bar size it has.
  void Refresh();
  void Paint();
  // The label of the bar whose hit rectangle holds the point (client
  // coordinates) into text; FALSE when none does.
  BOOL GetHintText(int x, int y, char* text);
  // -1 when bar is not the chart's scroll bar along the items.
  int OnScroll(int code, LPARAM bar);
  // False when a listener deleted the chart (and this renderer with it).
  bool ScrollBy(int delta);
  // The bar size by delta pixels, within the least and half the plot; the
  // view keeps its place relative to the content. FALSE when no picture
  // can be made (the size is then kept).
  BOOL Zoom(int delta);
  // The chart area below the depth of the box's top edge.
  void GetHintRect(CRect* rect) const;
  // The running number of the first bar that reaches the view, or -1.
  int GetFirstVisibleItem() const;
  void SetLastScrollPos(int position) { m_nLastScrollPos = position; }
  // The scroll position that brings the chart's current item into view.
  void SeekItem();
  int GetMaxScroll() const { return m_nContentLength - ViewLength(); }
  // The content the window shows at once along the item axis.
  virtual int ViewLength() const = 0;

  // The scale for a largest value n (a negative one counts as 0) and a
  // budget of labels: the step is the first of 1, 2, 5, 10, 20, 50, ...
  // that fits n into the budget, and the count the steps that pass n.
  static void ChooseScale(double largest, unsigned budget, double* stepValue, int* stepCount);

  double GetStepValue() const { return m_dStepValue; }
  int GetStepCount() const { return m_nStepCount; }
  int GetStepPixels() const { return m_nStepPixels; }
  // Where a (scaled) value stands, in pixels from value 0: the one measure
  // of the grid, the scale's numbers and the bar ends.
  int ValueOffset(double scaled) const;
  int GetDepth() const { return m_nDepth; }
  int GetBarDepth() const { return m_nBarDepth; }
  int GetBarShift() const { return m_nBarShift; }
  int GetContentLength() const { return m_nContentLength; }
  const CCRect& GetChartArea() const { return m_chartArea; }
  const CCRect& GetPlotRect() const { return m_plotRect; }

 protected:
  // itemsAlongX: the items run across the window (vertical bars), and the
  // chart's horizontal scroll bar moves them. textMode: the first state of
  // the screen conversion of the renderer's numbers.
  CCBarChart(CCChart* chart, bool itemsAlongX, int textMode);

  // The steps each renderer takes its own way.
  // Sets the layout from the chart's settings and client rectangle.
  virtual void Layout() = 0;
  // The content a group takes beside its bars along the item axis.
  virtual int GroupLength() const = 0;
  // Sets every bar's hit rectangle and, with a context, draws what reaches
  // into the content's positions from .. to (the context shifted onto them).
  virtual void DrawBars(CDC* dc, int from, int to) = 0;
  // The scale and the box's near end, drawn on the window.
  virtual void DrawScale(CDC* dc) = 0;
  // Copies the view's part of the picture onto the window.
  virtual void Blit(CDC* dc) = 0;
  // Whether the scale goes on over the copied picture, else under it.
  virtual bool ScaleOverPicture() const = 0;
  // How far the box reaches from value 0 along the value axis.
  virtual int BoxTop() const = 0;

  // Takes the chart's data, groups and client rectangle, lays the chart out
  // and builds its picture at the largest bar size from the chart's down
  // that gives one: down to 1 when narrowerThanLeast, else down to the
  // least size of the layout. False when none does.
  bool BuildAtFittingSize(CCChart* chart, bool narrowerThanLeast);
  // The scroll bar along the items, its range and the chart's position.
  void ShowScrollBar();
  // Sets the bars' own depth for the bar size, the content's length and a
  // new undrawn picture, with every bar's hit rectangle. FALSE when no
  // picture can be made.
  BOOL BuildBitmap(CDC* dc);
  // Draws the band of the content round first .. last unless it holds them
  // already; false without a picture.
  bool EnsureBand(CDC* dc, int first, int last);
  // Selects the picture's band round first .. last into memory (which the
  // caller has made compatible with dc) and answers where the band starts;
  // -1 when there is none. The caller selects old back.
  int SelectBand(CDC* dc, CDC* memory, CBitmap** old, int first, int last);
  // The box's back wall, far end and base on the picture.
  void DrawBackground(CDC* dc);
  // The frame's depth, the bars' own depth and their shift for a 3-D kind,
  // from the height f the depth percent is of; all 0 for a flat one.
  void SetDepths(bool withDepth, int f);
  // The scale's steps in pixels from value 0, without 0 and the end.
  void SetSteps();
  // Whether the first group stands at item coordinate 0.
  bool Forward() const { return m_box.ItemSign() > 0; }
  // A rectangle's extent, first and last position along the item axis.
  int ItemExtent(const CRect& rect) const;
  int ItemStart(const CRect& rect) const { return m_bItemsAlongX ? rect.left : rect.top; }
  int ItemEnd(const CRect& rect) const { return m_bItemsAlongX ? rect.right : rect.bottom; }
  // The label of the bar whose hit rectangle holds point (picture
  // coordinates) into text.
  BOOL HintAt(POINT point, char* text) const;
  // Every bar of every group in drawing order, with its running number;
  // stops when visit answers true.
  void ForEachBar(const std::function<bool(CCGroupMember*, int)>& visit) const;
  int CountBars() const;
  // A bar as it stands in a box: over the items from .. to (from < to),
  // length pixels long.
  struct BarSpot {
    int from, to, length;
  };
  // Where a bar's value label goes: its text's cell (empty when it has no
  // room), whether that is on the bar's own front face, and whether a grid
  // line or a wall's edge runs by its glyphs there (no place free of lines
  // had room).
  struct LabelSpot {
    CRect cell;
    bool inside = false;
    bool overLines = false;
  };
  // Where value labels may stand: their glyphs inside area, clear of the
  // box's lines there; clear pixels kept round the glyphs (a screen pixel
  // in the device's pixels), reach the farthest a label's glyphs stand off
  // its bar's end (a line of text), gap the room a label leaves to the end
  // of a horizontal bar.
  struct LabelRoom {
    CRect area;
    std::vector<CCBarBox::Line> lines;
    int clear = 1;
    int reach = 0;
    int gap = 0;
    // How far lines keep off a label's glyphs, and the paper round its
    // strokes reaches where they run by: a line a pixel off reads as a
    // stroke (a Persian one is a line).
    int LineClear() const { return 2 * (clear > 1 ? clear : 1); }
  };
  // Places the value label of bars[index] among the bars of one box (front
  // faces shift deep, faces barDepth deeper; in the order they stand along
  // the items): its cell size big, its glyphs' pixels ink from the cell's
  // top left. The label stands by its own bar, its glyphs clear of every
  // bar (its own too, but on its face), of the labels whose glyphs are
  // taken and of the box's top edge, wholly inside the room: over its bar's
  // end (beyond the end of a horizontal bar), straight off it where no
  // line of the box runs by the glyphs; else on the bar's front face, where
  // its glyphs fit with clear pixels round them; else moved along the end;
  // else over the end across grid lines or walls' edges. With no such place
  // it has no cell: it is left out whole.
  static LabelSpot PlaceValueLabel(const CCBarBox& box, const std::vector<BarSpot>& bars, size_t index, int shift,
                                   int barDepth, CSize size, const CRect& ink, const LabelRoom& room,
                                   const std::vector<CRect>& taken);
  // A bar and its value, as a page or the picture lays them out; drawn or
  // only a neighbour to keep clear of.
  struct ValueBar {
    BarSpot spot;
    float value;
    COLORREF colour;
    bool drawn;
  };
  // Writes the value labels of the drawn bars on dc, each where
  // PlaceValueLabel puts it, the longest bars' first, its text prepared by
  // text and measured by extent; on its own bar in the colour that reads
  // there, elsewhere in the text colour, with paper (the box's background)
  // round its strokes where a line runs by them.
  void PutValueLabels(CDC* dc, const CCBarBox& box, const std::vector<ValueBar>& bars, int shift, int barDepth,
                      const LabelRoom& room, COLORREF paper, const std::function<std::string(float)>& text,
                      const std::function<CSize(const std::string&)>& extent) const;
  // The same on a printed page.
  void PrintValueLabels(CCChartPage& page, const CCBarBox& box, const std::vector<ValueBar>& bars, int shift,
                        int barDepth, const LabelRoom& room) const;
  // The lines of the box that the picture holds (DrawBackground).
  std::vector<CCBarBox::Line> BackgroundLines() const;
  // The chart's text or background colour, whichever stands out more on a
  // face of colour face.
  COLORREF InkOn(COLORREF face) const;
  // A value as its label shows it on the screen, and any number.
  std::string ValueText(float value) const;
  std::string ScreenText(const std::string& text) const;

  // The label font, the line pen, transparent text in the text colour on a
  // context for as long as it lives (nothing without a context).
  class Ink {
   public:
    Ink(CCChart* chart, CDC* dc);
    ~Ink();
    Ink(const Ink&) = delete;
    Ink& operator=(const Ink&) = delete;
    CPen* Pen() { return &m_pen; }

   private:
    CDC* m_pDC;
    CCFontInfo m_font;
    CPen m_pen;
    CPen* m_pOldPen = nullptr;
    CFont* m_pOldFont = nullptr;
  };

  // Printing: the bars' depths on paper, k printer pixels to a screen
  // pixel, the frame no deeper than limit and a bar's own depth at most
  // half its thickness.
  void PrintedDepths(int k, int limit, int thick, int* depth, int* barDepth, int* barShift) const;
  // Spreads the bars over the pages a printed length (centimetres) of dpi
  // asks for, room pixels of bars a page: narrows them to least at the
  // most (FitBars) and keeps a bar's own depth within half its thickness.
  // walk lays the bars out and answers the pages it needs.
  int FitPrintedBars(int length, int dpi, int room, int least, int* thick, int* gap, int depth,
                     int* barDepth, int* barShift, const std::function<int()>& walk) const;

  CCChartBand m_band;
  CCBarBox m_box;
  std::vector<int> m_steps;
  CCChart* m_pChart;
  CCChartSuperData* m_pData = nullptr;
  CCGroupNode* m_pGroups = nullptr;
  CCRect m_plotRect;
  CCRect m_clientRect;
  CCRect m_chartArea;
  bool m_bItemsAlongX;
  int m_nTextMode;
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
  double m_dStepValue = 1;
  float m_fScale = 1.0f;
  int m_nScreenWidth = 0;
  int m_nLastScrollPos = 0;

 private:
  void SetScrollRange();
};
