// The library's tree view: a child window that shows the records of a
// record source as indented rows, each with an icon, optional check box,
// connector lines and plus/minus picture, one current row drawn as a bar,
// two scroll bars, a hover tip for rows the window cuts off, typed-letter
// search and middle-button panning. The rows themselves (which records,
// which are open, the page and the current row) are CCTreeRows; this class
// lays them out, draws them, and answers the keyboard and the mouse.
//
// Made on its own (full constructor: its own bars and flags), or by the
// window pool (default constructor), when a tab item hands it a
// CCTreeAttr on CCWM_ATTACH_ITEM and takes the state back on
// CCWM_DETACH_ITEM. Languages 0 and 1 lay the rows out right to left, 2
// (English) left to right, with the Left and Right keys exchanged.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lib/controls/cctxtfnt.h"
#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "lib/trees/cclvlclr.h"
#include "lib/trees/ccownbars.h"
#include "lib/trees/cctreeatr.h"
#include "lib/trees/cctiptxt.h"
#include "lib/trees/cctreerows.h"
#include "lib/trees/cctyped.h"
#include "platform/gui.h"

class CBitmap;
class CCImage;
class CCImageArray;
class CCSuperScrollBar;
class CCTreeSource;

// Events of CCWM_TREE_NOTIFY (wParam), single bits so that a mask selects.
enum CCTreeEvent {
  treEnter = 1,
  treEscape = 2,
  treHelp = 4,
  treRefresh = 8,
  treIconDown = 16,
  treTextDown = 32,
  treIconUp = 64,
  treTextUp = 128,
  treToggled = 256,
  treTextDouble = 512,
  treCurrent = 1024,
  treLeafDouble = 2048,
  treLeafDown = 4096,
  treLeafUp = 8192
};

class CCTree : public CWnd {
 public:
  enum { HOVER_TIMER = 1234, WORD_TIMER = 1235 };

  // Pooled: everything comes with CCWM_ATTACH_ITEM.
  CCTree();
  // On its own: the icon strip holds three icons side by side (only its
  // size is used); null bars are made by the view. The font is the row
  // font's number in the language.
  CCTree(CCTreeSource* source, CCImage* iconStrip, CCSuperScrollBar* horzBar, CCSuperScrollBar* vertBar,
         short fontNumber, int language, short extra);
  ~CCTree() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  void SetDataSource(CCTreeSource* source);
  CCTreeSource* GetDataSource() const { return m_rows.GetDataSource(); }
  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }

  // Commands: they recompute and repaint.
  void CollapseAll();
  void ExpandAll();
  void ExpandAllClearEnabled();
  void GoToRecord(int record);
  void Restart();
  int Search(int first, int second, BOOL flag);
  void GoTo(int first, int second);
  int UserOp1(int value);
  int UserOp2();
  int UserOp14();
  int UserOp15();
  int UserOp16(int first, int second);
  int UserOp17();

  // Settings: stored, shown at the next layout or paint.
  void SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barText);
  void SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barTextFocus,
                 COLORREF barTextNoFocus);
  // FALSE when the hundred levels have their colours.
  BOOL AddLevelColor(COLORREF colour) {
    CCColor level;
    level = colour;
    return m_levelColors.Add(level);
  }
  void SetBackImage(CCImage* picture) { m_pBackPicture = picture; }
  void SetBackImages(CCImageArray* pictures) { m_pBackPictures = pictures; }
  void SetFrameStyle(int style) { m_nFrameStyle = style; }
  void SetPlusMinus(CCImage* minus, CCImage* plus);
  int SetChecks(CCBitSet* checks, CCImage* ticked, CCImage* emptyBox, BOOL propagate);
  void SetCloseLevel(int levels) { m_rows.SetCloseLevel(levels); }
  void SetCursors(HCURSOR rowCursor, HCURSOR dragCursor);
  void SetLines(BOOL lines) { m_bLines = lines; }
  void SetFixedWidth(short width) { m_nFixedWidth = width; }
  void SetDrawTree(BOOL draw);
  void ToggleIndent();
  // Three new pictures cut out of one: the open, leaf and closed icons.
  void SetIcons(CCImage* picture, const RECT& open, const RECT& leaf, const RECT& closed);
  void SetEnabled(int record, BOOL enabled) { m_rows.SetEnabled(record, enabled); }
  void ClearChecks();
  void CheckAll();

  // Rows and records.
  BOOL SetCurRec(int record);
  int GetCurRec() const { return m_rows.GetCurRec(); }
  int GetCurrentData();
  BOOL FindParent(int* record) const { return m_rows.FindParent(record); }
  int GetChildCount(int record) const { return m_rows.GetChildCount(record); }
  const char* GetCurrentPath() { return m_rows.GetCurrentPath(); }
  int FindPath(const char* path) const { return m_rows.FindPath(path); }
  const char* GetRecordText(int record, short value);
  void ExpandLevel();
  void ToggleLevel();
  void CollapseLevel();
  void ToggleBranch();
  void NextBranch(int level);
  void BranchHead(int level);
  void ToggleCheck(int record);
  void InvertChecks();
  int FindText(const char* text, BOOL fromStart);
  int FindVisibleText(const char* text, BOOL fromStart);
  int FindPrefix(const char* word, int length, int mode);

  // What the view shows, for its item and its tests.
  const CCTreeRows& Rows() const { return m_rows; }
  int GetPageRows() const { return m_rows.GetPageRows(); }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetHorzOffset() const { return m_nHorzOffset; }
  int GetContentWidth() const { return m_nContentWidth; }
  // The rectangle of a row of the page (0 the first shown), in client
  // coordinates; empty when the row is not drawn.
  CCRect GetRowRect(int pageRow) const;
  // The page row under a client point, -1 for none.
  int HitRow(CPoint point) const;
  BOOL HasFocusFlag() const { return m_bHasFocus; }
  BOOL IsTipShown() const { return m_bTipShown; }
  const std::string& GetTipText() const { return m_strTip; }
  // Where the tip stands, in the parent's client coordinates.
  const CCRect& GetTipRect() const { return m_rcTip; }
  CCSuperScrollBar* GetHorzBar() const { return m_pHorzBar; }
  CCSuperScrollBar* GetVertBar() const { return m_pVertBar; }
  // Lays the rows out again (bMeasure: the content width too).
  void RecalcLayout(BOOL measure);
  // The registered message a panning window sends when it ends.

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
  // Where a page row stands and what a point hits in it.
  enum HitPart { hpNone, hpIcon, hpText, hpCheck, hpPlusMinus };
  struct CHit {
    int nPageRow = -1;
    int nRow = 0;
    int nRecord = 0;
    HitPart part = hpNone;
  };

  void Init();
  void TakeFont(short fontNumber, int language);
  // The height of "Temp" in the row font.
  int TextHeight() const;
  // False when a listener deleted the tree: the caller touches nothing
  // of it again.
  bool Inform(UINT event);
  void Repaint(int level);
  void AfterMove();
  void ScrollToCurrent();
  int MeasureContent();
  // A row's width: its indentation and its text.
  int RowWidth(int record, int depth) const;
  // The page's width for the widest row: the icon, the check box and the
  // margin added.
  int ContentWidthOf(int widestRow) const { return widestRow + m_nIconWidth + m_nCheckWidth + 10; }
  // Whether a layout would measure every row: a window with a source and
  // no fixed width.
  bool MeasuresEveryRow() const { return GetSafeHwnd() != nullptr && m_nFixedWidth < 0 && GetDataSource() != nullptr; }
  // The widest row, found as the rows are counted, so that opening every
  // row walks them once rather than once to count and once to measure.
  class CWidestRow : public CCTreeRows::CRowVisitor {
   public:
    explicit CWidestRow(const CCTree& tree) : m_tree(tree) {}
    void Visit(int record, int depth) override { m_nWidest = std::max(m_nWidest, m_tree.RowWidth(record, depth)); }
    int Width() const { return m_nWidest; }

   private:
    const CCTree& m_tree;
    int m_nWidest = 0;
  };
  // After every row was opened: the layout, with the widest row when it
  // was found on the way (null when the layout is to measure).
  void AfterExpandAll(const CWidestRow* widest);
  int PageWidth() const;
  // Page x of the view's left edge.
  int PageLeft() const;
  void PaintRows(CDC* dc);
  void DrawRow(HDC dc, int pageRow, const CCTreeRows::CWalk& walk, const CCRect& page);
  void DrawBackground(HDC dc, const CCRect& rect);
  void DrawFrame(HDC dc, const CCRect& page);
  CHit HitTest(CPoint point) const;
  void OnHScroll(UINT code);
  void OnVScroll(UINT code);
  void ScrollRows(int firstRow);
  void ToggleCurrentRow(int row, BOOL centre);
  void MoveToParent();
  void RemoveTip();
  void ShowTip();
  void UpdateBars();
  BOOL HasChildren(int record) const;
  CCImage* IconOf(int state) const;

  CCTreeRows m_rows;
  CCTypedWord m_typed;
  CCTreeAttr* m_pAttr = nullptr;
  CCInformList m_listeners;
  BOOL m_bPooled = FALSE;
  BOOL m_bExternalBars = FALSE;
  BOOL m_bHasFocus = FALSE;
  BOOL m_bLayoutSettled = TRUE;
  BOOL m_bEraseBackground = TRUE;
  BOOL m_bLines = TRUE;
  BOOL m_bDrawTree = TRUE;
  BOOL m_bRightDrag = FALSE;
  BOOL m_bCaptured = FALSE;
  BOOL m_bTipShown = FALSE;
  BOOL m_bTipPending = FALSE;
  CCOwnBars m_ownBars;
  CCSuperScrollBar* m_pHorzBar = nullptr;
  CCSuperScrollBar* m_pVertBar = nullptr;
  std::unique_ptr<CBitmap> m_pPage;
  // The page bitmap's size: a repaint of the same size draws into it again
  // rather than making a new one, which costs more than the rows' drawing.
  CSize m_pageSize;
  std::unique_ptr<CBitmap> m_pTipBack;
  CCImage* m_pIconStrip = nullptr;
  CCImage* m_pClosedIcon = nullptr;
  CCImage* m_pOpenIcon = nullptr;
  CCImage* m_pLeafIcon = nullptr;
  std::unique_ptr<CCImage> m_ownIcons[3];
  CCImage* m_pPlus = nullptr;
  CCImage* m_pMinus = nullptr;
  CCImage* m_pTicked = nullptr;
  CCImage* m_pEmptyBox = nullptr;
  CCImage* m_pBackPicture = nullptr;
  CCImageArray* m_pBackPictures = nullptr;
  int m_nFrameStyle = 0;
  CCLevelColors m_levelColors;
  CCColor m_clrBack = CCColor(255, 255, 255);
  CCColor m_clrBar = CCColor(128, 128, 128);
  CCColor m_clrBarFocus = CCColor(0, 0, 128);
  CCColor m_clrBarNoFocus = CCColor(128, 128, 128);
  CCColor m_clrBarTextFocus = CCColor(255, 255, 255);
  CCColor m_clrBarTextNoFocus = CCColor(255, 255, 255);
  CCColor m_clrBarText = CCColor(0, 0, 0);
  int m_nRepaint = 2;
  CCTextFont m_font;
  int m_nLanguage = 0;
  // The rectangle of every row of the page, as tall as the window makes it.
  std::vector<CCRect> m_rowRects;
  CCRect m_rcView;
  CCRect m_rcTip;
  CPoint m_dragOrigin;
  int m_nHoverRow = 0;
  int m_nIconHeight = 0, m_nIconWidth = 0;
  int m_nCheckWidth = 0;
  int m_nHorzOffset = 0;
  int m_nRowHeight = 1;
  int m_nTextHeight = 0;
  int m_nBarThickness = 0;
  int m_nViewWidth = 0;
  int m_nContentWidth = 0;
  short m_nFixedWidth = -1;
  int m_nIndent = 20;
  CPoint m_tipAnchor;
  HCURSOR m_hRowCursor = nullptr, m_hDragCursor = nullptr, m_hCursorInUse = nullptr;
  // The whole text of the hovered row, however long.
  std::string m_strTip;
  CCTipText m_tipText;
  short m_nExtra = 0;
};
