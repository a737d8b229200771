// The library's genealogy view: a child window that shows the records of a
// record source as a family-tree chart. The start record and its siblings
// stand in the top row; below every open node its children stand side by
// side, the parent centred over them and joined to them by connector lines.
// Each node is an icon with its label to its left, and the chart reads from
// right to left. Which nodes show and which are open is CCTreeRows, the
// same row model as the tree view's; where they stand is CCGenealogyChart;
// this class draws the chart, scrolls it, and answers keys and the mouse.
//
// Made on its own (full constructor: its own flags and, unless given, its
// own bars), or by the window pool (default constructor), when a tab item
// hands it a CCGenealogyAttr on CCWM_ATTACH_ITEM and takes the state back
// on CCWM_DETACH_ITEM.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "lib/controls/ccinform.h"
#include "lib/controls/cctxtfnt.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "lib/trees/cclvlclr.h"
#include "lib/trees/ccgenatr.h"
#include "lib/trees/ccgenchrt.h"
#include "lib/trees/ccownbars.h"
#include "lib/trees/cctreerows.h"
#include "lib/trees/cctyped.h"
#include "platform/gui.h"

class CBitmap;
class CCImage;
class CCImageArray;
class CCSuperScrollBar;
class CCTreeSource;

// Events of CCWM_TREE_NOTIFY (wParam), single bits so that a mask selects.
enum CCGenealogyEvent {
  genEnter = 1,
  genEscape = 2,
  genHelp = 4,
  genRefresh = 8,
  genLabelDown = 16,
  genIconDown = 32,
  genLabelUp = 64,
  genIconUp = 128,
  genToggled = 256,
  genCurrent = 1024,
  genLeafDown = 4096,
  genLeafUp = 8192
};

class CCGenealogy : public CWnd {
 public:
  enum { HOVER_TIMER = 1234, WORD_TIMER = 1235 };
  enum { MARGIN = 10, LABEL_GAP = 3 };
  // A label is cut to this many bytes before it is fitted.
  enum { TEXT_SIZE = CCTreeRows::TEXT_SIZE };

  // Pooled: everything comes with CCWM_ATTACH_ITEM.
  CCGenealogy();
  // On its own: the icon gives the node icons' size; a null bar is made by
  // the view. The font is the label font's number in the language.
  CCGenealogy(CCTreeSource* source, CCImage* icon, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar,
              short fontNumber, int language);
  ~CCGenealogy() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  void SetDataSource(CCTreeSource* source);
  CCTreeSource* GetDataSource() const { return m_rows.GetDataSource(); }
  int AddInform(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }

  // Settings: stored, shown at the next layout or paint.
  void SetBackImage(CCImage* picture) {
    m_pBackPicture = picture;
    m_nPaintKind = 2;
  }
  void SetBackImageArray(CCImageArray* pictures) {
    m_pBackPictures = pictures;
    m_nPaintKind = 2;
  }
  void SetBorder(int style) {
    m_nBorder = style;
    m_nPaintKind = 2;
  }
  void SetCloseLevel(int levels) { m_rows.SetCloseLevel(levels); }
  void SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selText);
  void SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selTextFocus,
                 COLORREF selTextNoFocus);
  void SetCursors(HCURSOR nodeCursor, HCURSOR dragCursor);
  // FALSE when the hundred levels have their colours.
  BOOL AddLevelColor(COLORREF colour);
  void SetNodeWidth(short width);
  void ShowChart(BOOL show);
  void SetExpandable(int record, BOOL expandable) { m_rows.SetEnabled(record, expandable); }

  // The current node and the start.
  void SelectRecord(int record);
  void SetStartRecord(int record);
  void Restart();
  int Search(int first, int second, BOOL flag);
  void GoToBranch(int level);
  void GoToNextBranch(int level);
  int FindText(const char* text, BOOL fromStart);
  // The last child, -1 for a record without children.
  int LastChild(int record) const;
  // The shown nodes at a depth below `from` and its next siblings, the
  // depth counted from `from` (the start record for 0), which itself counts
  // at depth 0.
  int CountAtLevel(int depth, int from) const;
  // The current record and its depth, -1 when there is none.
  int GetCurrentRecord(int* depth) const;
  int GetCurrentData();
  const char* GetRecordText(int record, short value);

  // The open state.
  void CollapseAll();
  void ExpandAll();
  void ExpandAllLocked();
  void OpenSiblings();
  void ToggleSiblings();
  void ToggleSubtree();

  int UserOp1(int value);
  int UserOp2();
  int UserOp14();
  int UserOp15();
  int UserOp16(int first, int second);
  int UserOp17();

  // What the view shows, for its item and its tests.
  const CCTreeRows& Rows() const { return m_rows; }
  const CCGenealogyChart& Chart() const { return m_chart; }
  int GetRowPitch() const { return m_nRowPitch; }
  int GetContentHeight() const { return m_nContentHeight; }
  int GetDeltaV() const { return m_nDeltaV; }
  int GetDeltaH() const { return m_nDeltaH; }
  int GetChartWidth() const { return m_nChartWidth; }
  int GetChartHeight() const { return m_nChartHeight; }
  // The client area without the view's own bars where they show.
  const CCRect& GetChartArea() const { return m_rcClient; }
  CCSuperScrollBar* GetHorzBar() const { return m_pHorzBar; }
  CCSuperScrollBar* GetVertBar() const { return m_pVertBar; }
  // The icon and label rectangles of a visible node, in client
  // coordinates (they may lie outside the window).
  CCRect GetIconRect(int index) const;
  CCRect GetLabelRect(int index);
  // The label as drawn: cut to the node's width with the ellipsis.
  std::string GetShownLabel(int index);
  BOOL IsHoverLabelShown() const { return m_bLabelShown; }
  const std::string& GetHoverText() const { return m_strHover; }
  const CCRect& GetHoverRect() const { return m_rcHover; }
  // Lays the nodes out again and sets the bars.
  void RecalcLayout();
  // Fits a label, given in the order it is stored, into width pixels: its
  // rightmost characters stay, the ellipsis at its left end.
  void FitLabel(char* text, int width) const;
  // The ellipsis of a language, in the code its labels are drawn in.
  static const char* Ellipsis(int language);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg UINT OnGetDlgCode();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT OnScrollNotify(WPARAM code, LPARAM sender);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM attr);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  afx_msg LRESULT OnTreeCommand(WPARAM, LPARAM);
  afx_msg LRESULT OnPanEnd(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  enum HitPart { hpNone, hpIcon, hpLabel };
  struct CHit {
    int nIndex = 0;
    HitPart part = hpNone;
  };

  void TakeFont(short fontNumber, int language);
  void TakeIcon(CCImage* icon);
  // False when a listener deleted the view: the caller touches nothing
  // of it again.
  bool Inform(UINT event);
  void Repaint(int kind, BOOL erase = FALSE);
  // The chart's right edge, in chart coordinates.
  int ChartRight() const;
  // Chart x of the window's left edge.
  int ViewLeft() const;
  int TextWidth(const char* text) const;
  // The label of a record cut to TEXT_SIZE and fitted to the node.
  void FittedLabel(int record, char* text) const;
  // In chart coordinates.
  CCRect IconRectInChart(int index) const;
  CCRect LabelRectInChart(int index, int labelWidth) const;
  int ConnectorColumn(int index) const;
  void PaintChart(HDC dc);
  void DrawPicture(HDC dc, const CCRect& area);
  void DrawBackground(HDC dc, int left, int top, const CCRect& area);
  void DrawBorder(HDC dc, int left, int top);
  void DrawNode(HDC dc, int index, int left, int top);
  CHit HitTest(CPoint point);
  void ScrollHorz(UINT code);
  void ScrollVert(UINT code);
  // The current node's row in view (the selection's vertical rule), and its
  // column in view (centred when off screen).
  void ShowCurrentRow();
  void ShowCurrentColumn(BOOL middle);
  // What a selection does after the rows moved: scroll, lay out, event
  // 1024 and repaint. False when a listener deleted the view.
  bool AfterSelect();
  // Toggles a node as Enter and a double click do, scrolling its children
  // or its row into view.
  void ToggleNode(int index);
  void RemoveHoverLabel();
  void ShowHoverLabel();
  // Shows the own bars the chart needs in a client area of cw by ch and
  // sets the chart's part of it.
  void PlaceOwnBars(int cw, int ch);

  CCTreeRows m_rows;
  CCGenealogyChart m_chart;
  CCTypedWord m_typed;
  CCGenealogyAttr* m_pAttr = nullptr;
  CCInformList m_listeners;
  BOOL m_bPooled = FALSE;
  BOOL m_bHasFocus = FALSE;
  BOOL m_bAcceptScroll = TRUE;
  BOOL m_bErase = TRUE;
  BOOL m_bShowChart = TRUE;
  BOOL m_bDrag = FALSE;
  BOOL m_bCaptured = FALSE;
  BOOL m_bNodeCursor = FALSE;
  BOOL m_bLabelShown = FALSE;
  BOOL m_bLabelWanted = FALSE;
  CCOwnBars m_ownBars;
  CCSuperScrollBar* m_pHorzBar = nullptr;
  CCSuperScrollBar* m_pVertBar = nullptr;
  // The picture of the chart, or of the window's part of a chart too big
  // to hold whole, and where it lies in the chart.
  std::unique_ptr<CBitmap> m_pPicture;
  CCRect m_rcPicture;
  std::unique_ptr<CBitmap> m_pUnderLabel;
  CCImage* m_pIcon = nullptr;
  CCImage* m_pBackPicture = nullptr;
  CCImageArray* m_pBackPictures = nullptr;
  int m_nBorder = 0;
  CCLevelColors m_levelColors;
  CCColor m_clrBack = CCColor(255, 255, 255);
  CCColor m_clrSel = CCColor(128, 128, 128);
  CCColor m_clrSelFocus = CCColor(0, 0, 128);
  CCColor m_clrSelNoFocus = CCColor(128, 128, 128);
  CCColor m_clrSelTextFocus = CCColor(255, 255, 255);
  CCColor m_clrSelTextNoFocus = CCColor(255, 255, 255);
  CCColor m_clrSelText = CCColor(0, 0, 0);
  int m_nPaintKind = 2;
  CCTextFont m_font;
  int m_nLanguage = 0;
  CCRect m_rcClient;
  CCRect m_rcHover;
  CPoint m_dragPoint;
  CPoint m_hoverPos;
  int m_nHoverIndex = 0;
  int m_nIconHeight = 0, m_nIconWidth = 0;
  int m_nContentHeight = 1, m_nRowPitch = 1 + 2 * MARGIN;
  int m_nNodeWidth = 64;
  int m_nDeltaV = 0, m_nDeltaH = 0;
  int m_nChartWidth = 0, m_nChartHeight = 0;
  int m_nRowCount = 0;
  BOOL m_bOwnHorz = FALSE, m_bOwnVert = FALSE;
  int m_nBarThickness = 0;
  // Where the own bars stand, empty while hidden; not yet placed for the
  // window's size.
  CCRect m_rcOwnHorz, m_rcOwnVert;
  BOOL m_bOwnBarsPlaced = FALSE;
  HCURSOR m_hNodeCursor = nullptr, m_hDragCursor = nullptr, m_hCursorInUse = nullptr;
  // The hint of the hovered node, however long.
  std::string m_strHover;
};
