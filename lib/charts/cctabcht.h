// The tab item of a chart (item kind 1). It keeps the chart's settings in a
// settings record while no window is attached; when its page is shown it
// borrows a chart window from the pool and hands it the record, and when
// the page is left the window writes its state back into the record. Every
// setter forwards to the window while one is attached and stores into the
// record otherwise. The item relays the chart's events to its listeners.
#pragma once

#include "lib/charts/ccchtatr.h"
#include "lib/controls/ccevtsnk.h"
#include "lib/tabs/cctabitm.h"

class CCBitSet;
class CCChart;
class CCChartSuperData;
class CCImage;
class CCTabScrollBar;

class CCTabChart : public CCTabItem, public CCEventSink {
 public:
  CCTabChart(CCSuperItemBank* bank, int left, int top, int right, int bottom, CCChartSuperData* data, int kind,
             CCTabScrollBar* hScrollItem, CCTabScrollBar* vScrollItem, short fontNumber, COLORREF lineColour,
             COLORREF textColour, COLORREF backColour, int language, int id);
  ~CCTabChart() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 1; }

  BOOL AddListenerItem(CCTabItem* item);
  BOOL AddListener(CWnd* window);
  // CCWM_CHART_NOTIFY (lParam = this item) to every listener that has a
  // window; the masks are not tested.
  void Inform(UINT event) override;

  BOOL AddColour(COLORREF colour);
  void SetColour(int index, COLORREF colour);
  void ClearColours();
  COLORREF GetColour(int index) const;
  int SetKind(int kind);
  void SetLabelTemplates(CCBitSet* sortSet, CCBitSet* colourSet, const char* groupTemplate,
                         const char* hintTemplate);
  void SetHint(short fontNumber, COLORREF back, COLORREF text);
  void SetLabels(BOOL showValues, BOOL showGroupLabels);
  void SetDirection(int direction);
  void SetGroupGap(int gap);
  void SetBorderStyle(int style);
  void SetDepthPercent(int percent);
  void SetShowGrid(BOOL show);
  void SetItemSize(int size);
  void SetBackImage(CCImage* image);
  void SetLogScale(BOOL log);
  void SetBarDepth(int percent);
  void SetUseSeriesColours(BOOL use);
  void SetScrollDrag(BOOL enabled);
  void SetZoomDrag(BOOL enabled);
  void SetScrollCursor(HCURSOR cursor);
  void SetZoomCursor(HCURSOR cursor);
  void ScrollToItem(int item);
  int GetFirstVisibleItem();
  void Refresh();
  // CCChart::PrintChart on the window; 0 without one, when dc is left to
  // the caller.
  int Print(CDC* dc, int widthCm, int left, int top, int right, int bottom, const char* header,
            const char* nextHeader);

  // The record the window copies on attach; the group in it is the item's
  // only while detached.
  const CCChartAttr& GetSettings() const { return m_attr; }
  CCChart* GetChart() const;

 private:
  CCInformList m_listeners;
  CCChartAttr m_attr;
};
