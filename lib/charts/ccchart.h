// The chart window. It keeps every setting of a chart, owns the label group
// and the one renderer of its kind (pies, vertical bars, horizontal bars or
// the table) and turns window messages into calls of that renderer: layout,
// painting, scrolling, the S (scroll) and Z (zoom) drags and the hint under
// the mouse.
//
// Standalone it is built with the full constructor, gets its data, scroll
// bars and colours as arguments and keeps its own listeners. Made by the
// window pool it is empty until a chart item attaches it with its settings
// record; its bars are then the item's scroll-bar items and its events go
// out through the item.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "lib/charts/ccchtatr.h"
#include "lib/charts/ccgroup.h"
#include "lib/controls/ccinform.h"
#include "platform/gui.h"

class CCBitSet;
class CCChartSuperData;
class CCChartPage;
class CCChartTable;
class CCHBarChart;
class CCHintWnd;
class CCPieChart;
class CCSuperScrollBar;
class CCVBarChart;

// The chart kinds, and so the renderers.
enum CCChartKind {
  ckPie = 0,
  ckVBar = 1,
  ckHBar = 2,
  ckTable = 3,
  ckPie3D = 4,
  ckVBar3D = 5,
  ckHBar3D = 6
};

// Lends chart windows for item kind 1 to every window pool of the program;
// call once before the first chart page is shown.
BOOL RegisterChartKinds();

// wParam of CCWM_CHART_NOTIFY.
enum CCChartEvent { ceScrolled = 1, ceZoomed = 2, ceLayoutFailed = 3 };

class CCChart : public CWnd {
 public:
  enum { kHintTimer = 100, kHintDelayMs = 500, kHScrollBarId = 4000, kVScrollBarId = 4001, kHintWndId = 4002 };

  // Standalone. Null bars are made beside the chart when it is created.
  CCChart(CCChartSuperData* data, int kind, CCSuperScrollBar* hScrollBar, CCSuperScrollBar* vScrollBar,
          short fontNumber, COLORREF lineColour, COLORREF textColour, COLORREF backColour, int language,
          int tableOption);
  // The pool's chart: everything arrives with CCWM_ATTACH_ITEM.
  CCChart();
  ~CCChart() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL PreTranslateMessage(MSG* msg) override;

  // Makes the missing standalone bars beside rect and listens to both.
  void CreateScrollBars(CRect rect);
  // 0 when the renderer was laid out.
  int InitRenderer(CRect rect);
  // 1 when a new renderer was laid out; 0 when nothing changed or the new
  // one failed (then the chart is not ready and has sent event 3).
  int SetKind(int kind);
  void Refresh();
  void SetLabelTemplates(CCBitSet* sortSet, CCBitSet* colourSet, const char* groupTemplate,
                         const char* hintTemplate);
  void ScrollToItem(int item);
  int GetFirstVisibleItem();
  void SetHint(short fontNumber, COLORREF back, COLORREF text);

  // The series colours: at most CCChartAttr::kMaxColours; FALSE past them.
  BOOL AddColour(COLORREF colour);
  void SetColour(int index, COLORREF colour);
  void ClearColours() { m_settings.nColourCount = 0; }
  COLORREF GetColour(int index) const;

  void SetBorderStyle(int style) { m_settings.nBorderStyle = style; }
  void SetDirection(int direction) { m_settings.nDirection = direction; }
  // Both depths are percentages, held to 0..100 (see ClampDepthPercent).
  void SetDepthPercent(int percent) { m_settings.nDepthPercent = CCChartAttr::ClampDepthPercent(percent, "depth"); }
  void SetShowGrid(BOOL show) { m_settings.bShowGrid = show; }
  void SetGroupGap(int gap) {
    m_settings.nGroupGap = gap;
    m_settings.bFixedGap = TRUE;
  }
  void SetBarDepth(int percent) {
    m_settings.nBarDepthPercent = CCChartAttr::ClampDepthPercent(percent, "bar depth");
  }
  void SetItemSize(int size) { m_settings.nItemSize = size; }
  void SetBackImage(CCImage* image) { m_settings.pBackImage = image; }
  void SetLabels(BOOL showValues, BOOL showGroupLabels) {
    m_settings.bShowValues = showValues;
    m_settings.bShowGroupLabels = showGroupLabels;
  }
  void SetLogScale(BOOL log) { m_settings.bLogScale = log; }
  void SetUseSeriesColours(BOOL use) { m_settings.bUseSeriesColours = use; }
  void SetScrollDrag(BOOL enabled) { m_settings.bScrollDragEnabled = enabled; }
  void SetZoomDrag(BOOL enabled) { m_settings.bZoomDragEnabled = enabled; }
  void SetScrollCursor(HCURSOR cursor) {
    m_settings.hScrollCursor = cursor;
    m_settings.bHasScrollCursor = TRUE;
  }
  void SetZoomCursor(HCURSOR cursor) {
    m_settings.hZoomCursor = cursor;
    m_settings.bHasZoomCursor = TRUE;
  }

  CCChartSuperData* GetData() const { return m_settings.pData; }
  CCGroup* GetGroup() const { return m_settings.pGroup; }
  CCGroupNode* GetGroupList() const { return m_settings.pGroup ? m_settings.pGroup->GetList() : nullptr; }
  int GetKind() const { return m_settings.nKind; }
  int GetLanguage() const { return m_settings.nLanguage; }
  BOOL IsReady() const { return m_bReady; }
  BOOL IsItemMode() const { return m_bItemMode; }
  // S (scroll) and Z (zoom) held down.
  BOOL IsScrollDragActive() const { return m_bScrollDragActive; }
  BOOL IsZoomDragActive() const { return m_bZoomDragActive; }
  double ScaleValue(double value) const;
  // A scaled value's distance in pixels from the value axis at scale pixels
  // a unit, to the nearest pixel: the bar renderers place their grid, their
  // scale's numbers and their bar ends with it, on screen and on paper.
  static int ScaleOffset(double scaled, double scale);
  BOOL IsLogScale() const { return m_settings.bLogScale; }
  // What the scale shows at value: the value, or on a logarithmic scale 10
  // raised to it; the steps of a scale of huge values are written in
  // their exact digits.
  std::string ScaleNumber(double value) const;
  // Cuts text in place until it fits width (an ellipsis at its visual
  // start) and answers the offset that centres it.
  int CenterText(char* text, int width);
  // The cut of CenterText with the given ellipsis and measure.
  static int CutToWidth(char* text, int width, const char* ellipsis,
                        const std::function<int(const char*)>& measure);
  // A group label as the screen shows it: in a Persian-script chart its
  // Latin words in the Latin font of the chart's font number, the rest in
  // the chart's font. DrawLabel centres it in width from left (cut at its
  // visual start with an ellipsis when wider), its top at y, on a dc that
  // has the chart's font selected.
  int LabelWidth(const CCGroupNode* node) const;
  void DrawLabel(CDC* dc, const CCGroupNode* node, int left, int y, int width) const;
  // Prepares a text for the screen: unchanged in English, else converted to
  // the screen glyph code with the given first state. out holds size bytes.
  void PrepareText(const char* text, char* out, int size, int altMode) const;
  int TextWidth(const char* text) const;
  int FontHeight() const;
  // The value of a data item as the chart draws it: 0 for one that is not
  // finite.
  float ItemValue(int item) const;
  // A filled polygon whose outline is its fill colour.
  static void FillPolygon(CDC* dc, const POINT* points, int count, COLORREF colour);

  BOOL AddListener(CWnd* window, WORD mask);
  // False when a listener deleted the chart: the caller touches nothing of
  // it again.
  bool Notify(WORD event);
  bool Inform(WORD event);
  BOOL GetHintText(int x, int y, char* text);

  void DrawBorder(CDC* dc);
  void DrawTransparent(CDC* dc, const CRect& dest, CDC* source, const CRect& sourceRect, int cutRows);

  // The scroll bar of one axis, as the mode has it: the renderers set it
  // up and read it through these.
  bool IsScrollBar(bool horizontal, LPARAM sender) const;
  int GetScrollBarPos(bool horizontal) const;
  void SetScrollBarRange(bool horizontal, int max, BOOL reset);
  void SetScrollBarSteps(bool horizontal, int page, int line);
  void SetScrollBarPos(bool horizontal, int position);

  // Printing (ccchtprn.cpp). The chart prints as a document of its own on
  // the printer context it is given, which it deletes when done, and
  // answers the deletion's result; 0 when anything of the print failed
  // (the document is then aborted) or dc is null. Margins in hundredths
  // of a millimetre, the width in centimetres. The caller adds the
  // printer fonts first (CCPrint::AddPrinterFonts).
  int PrintChart(CDC* dc, int widthCm, int left, int top, int right, int bottom, const char* header,
                 const char* nextHeader);
  // The printer the user chooses in the print dialog (the caller deletes
  // it), or null when there is no printer or the dialog was cancelled.
  HDC GetPrinterDC();
  // Prints the tagged-text paragraph text with its first baseline on the
  // top margin; margins and page size in device pixels. The rectangle it
  // covered, in device pixels, is kept for GetHeaderRect (empty without
  // a text).
  void PrintHeader(CDC* dc, const char* text, CRect margins, CSize page);
  void GetHeaderRect(CRect* rect) const { *rect = m_headerRect; }
  // Every member's hint text, one a line, centred in area, on pages of
  // their own that the page frame's fonts print (a Persian-script chart's
  // Latin words in its Latin title face); none without members.
  void PrintLabelList(CCChartPage& page, CRect area);
  // CenterText measured on dc, with "..." for the ellipsis.
  int CenterTextDC(CDC* dc, char* text, int width);
  static int GetNumberWidth(const int widths[256], int n);
  // A text of the library's code as the printer face draws it: numbers and
  // values through conversion type 46, group labels (held in the screen
  // glyph code) as they are, and both then into the printer fonts' glyph
  // code; unchanged in English.
  std::string PreparePrintText(const char* text, bool number) const;
  // The pages of a print: a page that cannot start or end fails the print,
  // and after that no page starts.
  BOOL StartPrintPage(CDC* dc);
  BOOL EndPrintPage(CDC* dc);
  BOOL IsPrintFailed() const { return m_bPrintFailed; }

  CCHintWnd* GetHint() const { return m_pHint.get(); }
  CCChartTable* GetTable() const { return m_pTable.get(); }
  CCPieChart* GetPie() const { return m_pPie.get(); }
  CCHBarChart* GetHBar() const { return m_pHBar.get(); }
  CCVBarChart* GetVBar() const { return m_pVBar.get(); }
  CCSuperScrollBar* GetHScrollBar() const { return m_pHScrollBar; }
  CCSuperScrollBar* GetVScrollBar() const { return m_pVScrollBar; }
  const char* GetHintTextBuffer() const { return m_szHintText; }

  // The settings, read and written by the renderers.
  CCChartAttr m_settings;
  int m_nCurrentItem = 0;
  int m_nTableOption = 0;
  int m_nScrollPos = 0;
  CRect m_headerRect;
  CBitmap m_backBitmap;

 protected:
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  afx_msg LRESULT OnListNotify(WPARAM event, LPARAM);
  afx_msg LRESULT OnScrollNotify(WPARAM code, LPARAM sender);
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void MakeRenderer();
  void DeleteRenderer();
  int CreateRenderer(const CRect& rect);
  void CreateHintWindow();
  void ReplaceHint();
  // The font the hint box draws in: the hint font, unless it is lower than
  // the label font, whose size the hint then takes, so that a hint is never
  // smaller than the labels it stands beside.
  int HintDrawingFont() const;
  int OnKeyDown(UINT key, UINT repeat, UINT flags);
  int OnKeyUp(UINT key);
  void DragScroll(CPoint point);
  void DragZoom(CPoint point);
  void RendererScrollBy(int delta);
  void RendererZoom(int delta);
  bool ScrollsHorizontally() const;

  BOOL m_bReady = FALSE;
  BOOL m_bPrintFailed = FALSE;
  BOOL m_bDragging = FALSE;
  BOOL m_bScrollDragActive = FALSE;
  BOOL m_bItemMode = FALSE;
  BOOL m_bZoomDragActive = FALSE;
  CCInformList m_listeners;
  std::unique_ptr<CCChartTable> m_pTable;
  std::unique_ptr<CCHBarChart> m_pHBar;
  std::unique_ptr<CCHintWnd> m_pHint;
  std::unique_ptr<CCPieChart> m_pPie;
  std::unique_ptr<CCVBarChart> m_pVBar;
  CCSuperScrollBar* m_pHScrollBar = nullptr;
  CCSuperScrollBar* m_pVScrollBar = nullptr;
  // The bars the chart made itself.
  std::unique_ptr<CCSuperScrollBar> m_ownHScrollBar;
  std::unique_ptr<CCSuperScrollBar> m_ownVScrollBar;
  // The item's settings while attached.
  CCChartAttr* m_pAttr = nullptr;
  char m_szHintText[kChartTextSize] = {};
  HCURSOR m_hSavedCursor = nullptr;
  CPoint m_hoverPoint{0, 0};
  CPoint m_dragPoint{0, 0};
};
