// The owner-drawn list box. It shows the items of a string list as rows of
// up to nine columns; a row's text is backslash markup with its cells
// separated by "\C", drawn character by character in the font manager's
// fonts, right to left for the Persian-script languages. Rows may carry check
// boxes, selection is single or multiple, a cell cut short can show its whole
// text in a tip window, parts of a row can be sense areas that report the
// mouse, a list that fills itself step by step is polled on a timer, rows go
// to the clipboard, and a linked edit field can search the rows as the user
// types.
//
// The Windows list holds no strings: exactly the visible rows, each entry's
// item data its row index, so a list of any length costs as much as one
// screenful. Everything else about a row lives here and in two bit sets.
//
// Made with the settings constructor it is a child window of its creator and
// reports to its own listeners. Made by the window pool it takes everything
// from a list-box item on CCWM_ATTACH_ITEM, reports through that item,
// scrolls through the item's scroll bar and writes its rows back on
// CCWM_DETACH_ITEM.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/cclbxatr.h"
#include "lib/controls/ccinform.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccfntinf.h"
#include "lib/foundation/ccfsm.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCImage;
class CCImagePart;
class CCProgress;
class CCRgn;
class CCSuperList;
class CCSuperScrollBar;

// wParam of CCWM_LISTBOX_NOTIFY: one bit per event, so a mask selects them.
enum CCListBoxEvent {
  lbeDblClick = 0x0001,
  lbeEnter = 0x0002,
  lbeEscape = 0x0004,
  lbeFocus = 0x0008,
  lbeMouseDown = 0x0010,
  lbeMouseUp = 0x0020,
  lbeLoadDone = 0x0040,
  lbeLoadStart = 0x0080,
  lbeLoadStep = 0x0100,
  lbeSenseHover = 0x0200,
  lbeSenseUp = 0x0400,
  lbeSenseDown = 0x0800,
  lbeSenseLeave = 0x1000,
  lbeChecks = 0x2000,
  lbeChanged = 0x4000
};

// A part of a drawn row that reports the mouse: client coordinates and the
// value its markup gave it.
struct CCHotkeySense {
  int left;
  int top;
  int right;
  int bottom;
  int value;
};

// A text fitted to a width: the text to draw, its width and whether it was
// cut.
struct CCFitResult {
  std::string text;
  short nWidth = 0;
  BOOL bCut = FALSE;
};

class CCListBox : public CListBox {
 public:
  enum { IDT_LIST_REPEAT = 5678, IDT_LIST_FILL = 5679, IDT_LIST_HOVER = 5680 };
  enum { kScrollBarId = 5000, kScrollBarWidth = 18, kExportBufferSize = 500 };
  enum SelectStyle { ssSingle = 0, ssMultiple = 1, ssToggle = 2 };
  // How a move of the current row picks the new top row.
  enum ScrollMode {
    smKeepVisible = 0,
    smFollow = 1,
    smToTop = 2,
    smCentre = 3,
    smToBottom = 4,
    smWheelDown = 5,
    smWheelUp = 6
  };
  // What a selection or check operation does to a row's bit.
  enum BitMode { bmClear = 0, bmSet = 1, bmKeep = 2, bmToggle = 3 };

  // A list box of its own over source (which stays the caller's). With a
  // null bar it makes a Windows scroll bar beside itself.
  CCListBox(CCSuperList* source, short fontNumber, CCSuperScrollBar* bar, int centreCurrent, int language,
            int helpId, short secondFontNumber);
  // The pool's list box: everything arrives with CCWM_ATTACH_ITEM.
  CCListBox();
  ~CCListBox() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

  // Columns and appearance. The twelve colours are four sets of
  // background, text and diacritic: unselected, selected without focus,
  // selected with focus, and the alternative selected colours. A negative
  // font number stands for the list's font number, a negative second one
  // for its second font number.
  BOOL AddColumn(int alignment, short width, short fontNumber, int language, COLORREF back0, COLORREF text0,
                 COLORREF diacritic0, COLORREF back1, COLORREF text1, COLORREF diacritic1, COLORREF back2,
                 COLORREF text2, COLORREF diacritic2, COLORREF back3, COLORREF text3, COLORREF diacritic3,
                 short secondFontNumber);
  // A negative width keeps the column's width.
  BOOL SetColumn(short index, int alignment, int language, short width, short fontNumber, COLORREF back0,
                 COLORREF text0, COLORREF diacritic0, COLORREF back1, COLORREF text1, COLORREF diacritic1,
                 COLORREF back2, COLORREF text2, COLORREF diacritic2, COLORREF back3, COLORREF text3,
                 COLORREF diacritic3, short secondFontNumber);
  void SetColumnWidth(short index, short width);
  void SetItemHeight(short height) { m_nRowHeight = height; }
  short GetItemHeight() const { return m_nRowHeight; }
  void SetColors(COLORREF background, COLORREF text);
  void SetBackPicture(CCImagePart* picture) { m_pBackPicture = picture; }
  void SetCheckBoxLayout(CCImagePart* checked, CCImagePart* unchecked, short margin, short checkColumn,
                         int checkOnLeft, int reserved1, int reserved2);
  void SetDrawOptions(int reserved, int perCharacter, int fillOverPicture, int horizontalGrid, int verticalGrid,
                      int senseAreas, int alternativeSelectedColors);
  void SetTips(int tips, int tipsAlways);
  void SetRegion(CCRgn* region) { m_pRegion = region; }
  void SetSenseCursor(HCURSOR cursor) { m_hSenseCursor = cursor; }
  int GetSenseValue() const { return m_nSenseValue; }
  void SetProgress(int reserved, CCProgress* progress);
  void SetSearchEditKind(int kind) { m_nSearchEditKind = kind; }
  // Each separator is cut to 19 characters.
  void SetCopyOptions(int enabled, const char* rowSeparator, const char* columnSeparator);

  // Check boxes.
  int EnableChecks(int on, CCBitSet* initial);
  void SetCheck(int row, int mode);
  void CheckAll(int mode);
  void CheckSelected(int mode);
  BOOL IsChecked(int row) const;
  int GetCheckCount() const;
  void GetChecks(CCBitSet& out) const;

  // Selection and the current row.
  void SetSelectStyle(int style, int allowEmpty);
  void SetAutoSelect(int on);
  void SetSel(int row, int mode);
  void SelectRange(int mode, int first, int last);
  BOOL IsSelected(int row) const;
  int GetSelCount() const;
  void GetSelection(CCBitSet& out) const;
  void SetSelection(const CCBitSet& bits);
  BOOL SetCurSel(int row, int selectMode, int ctrl);
  void SetCaretIndex(int row);
  int GetCurSel() const { return m_nCurrentRow; }
  // The current row's key; empty when there is no current row.
  const char* GetCurText() const;
  DWORD GetLastTick() const { return m_dwFocusTick; }
  // The one way in which the current row moves.
  void MoveCurrent(int row, int scrollMode, int selectMode, int ctrl, int shift);

  // Rows and their source.
  void SetCollection(CCSuperList* source);
  void SyncWithCollection();
  void UpdateItems(int repaintOnly);
  void Reload();
  void ApplyCollectOption(BYTE option);
  void ApplyCollectValue(int value);
  void SetTopIndex(int row);
  int GetTopIndex() const { return m_nTopRow; }
  CRect GetRowRect(int visibleRow) const;
  BOOL FillRows(int top, int reset);

  // Listeners and text.
  BOOL AddInform(CWnd* window, short mask);
  // False when a listener deleted the list box: the caller touches nothing
  // of it again.
  bool Notify(WORD events);
  // The row's cells joined for export, in reading order for the list's
  // language; cut with "..." when the buffer is too small. Needs at least 4
  // bytes.
  void GetItemText(int row, char* buffer, int size, const char* separator);
  void CopyToClipboard();

  // What the tests and the item's queries read.
  CCSuperList* GetCollection() const { return m_pSource; }
  int GetRowCount() const { return m_nRowCount; }
  short GetVisibleRows() const { return m_nVisibleRows; }
  short GetColumnCount() const { return m_nColumnCount; }
  const CCListColumn& GetColumn(short index) const { return m_columns[index]; }
  const CCRect& GetColumnRect(short index) const { return m_columnRects[index]; }
  const CCRect& GetCheckCell() const { return m_checkCell; }
  int GetSelectStyle() const { return m_nSelectStyle; }
  BOOL HasCheckBoxes() const { return m_bCheckBoxes; }
  int GetLanguage() const { return m_nLanguage; }
  BOOL IsTipShown() const { return m_bTipShown; }
  BOOL IsTipPending() const { return m_bTipPending; }
  const CCRect& GetTipRect() const { return m_tipRect; }
  CWnd* GetTipWnd() const { return m_tipWnd.get(); }
  CCSuperScrollBar* GetScrollBar() const { return m_pScrollBar; }
  const std::vector<CCHotkeySense>& GetSenseAreas() const { return m_senseAreas; }
  // The settings of the item that attached the list box; null while
  // detached.
  const CCListBoxAttr* GetAttr() const { return m_pAttr; }

  // Drawing, open to the chart table and the drop-downs that draw rows of
  // their own.
  void DrawRow(int row, CDC* dc, const CRect& rowRect, WORD state);
  void GetColumnColors(short column, CCListColors& out, WORD state) const;
  CRect GetCellRect(short visibleRow, short column);
  void FitText(const char* text, short width, int rebuild, int language, short persianFontNumber,
               short englishFontNumber, CCFitResult& out);
  void DrawCellText(const char* text, short textWidth, CDC* dc, CRect cell, int alignment, int language,
                    const CCFontInfo* persianFont, const CCFontInfo* englishFont, COLORREF textColor,
                    COLORREF diacriticColor);
  void ShowTip();
  void HideTip();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg void OnDoubleClick();
  afx_msg LRESULT OnSearchEditNotify(WPARAM event, LPARAM sender);
  afx_msg LRESULT OnScrollNotify(WPARAM code, LPARAM bar);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Columns.
  void NoteTallestFont(const CCListColumn& column);
  void MakeDefaultColumn();
  void LayoutColumns();
  void RelayoutAndRepaint();
  std::vector<std::string> SplitColumns(int row);

  // Bit sets: the item's while attached, else the list box's own.
  CCBitSet& CheckBits() const { return *m_pCheckBits; }
  CCBitSet& SelectionBits() const { return *m_pSelectionBits; }
  bool IsMultiple() const { return m_nSelectStyle == ssMultiple || m_nSelectStyle == ssToggle; }
  bool IsRow(int row) const { return row >= 0 && row < m_nRowCount; }
  bool IsVisibleRow(int row) const { return row >= m_nTopRow && row < m_nTopRow + m_nVisibleRows; }
  int MaxTopRow() const;
  void InvalidateRow(int row);
  void ExtendSelection(int oldRow);

  // Scrolling through the bar or the item's scroller.
  void SetScrollPos(int position);
  int GetBarPos() const;
  void SetBarRange(int max, BOOL reset);
  void PassKeyToBar(UINT key, UINT repeat, UINT flags);

  // Mouse.
  void BeginCapture();
  void EndCapture();
  void StartRepeat();
  void StopRepeat();
  // The select mode, ctrl and shift of a drag or an automatic scroll.
  void DragModes(int& select, int& ctrl, int& shift) const;
  const CCHotkeySense* SenseAreaAt(CPoint point) const;
  void SearchText(const char* text);

  // Drawing.
  void DrawChar(CDC* dc, int language, const CCFontInfo* font, COLORREF textColor, COLORREF diacriticColor, char ch,
                POINT& pen);
  void DrawCheckBox(CDC* dc, BOOL checked);
  void CreateDefaultCheckPictures();
  void DrawFocusFrame(CDC* dc, int left, int top, int right, int bottom);
  int GetEllipsisWidth(int language, const CCFontInfo& font) const;
  CCImage* CheckPicture(BOOL checked) const;
  bool IsPictured() const { return m_pBackPicture != nullptr; }
  bool IsDrawnSelected(int row) const;
  void EraseBelowRows(CDC* dc);

  void ResetRowHeight();
  // Step-by-step loading: the first step at once, then one a tick.
  void StartLoading();
  void LoadStep();

  BOOL m_bAutoSelect = FALSE;
  BOOL m_bColumnsAdded = FALSE;
  BOOL m_bCopyEnabled = TRUE;
  BOOL m_bCheckBoxes = FALSE;
  BOOL m_bDoubleClickPending = FALSE;
  BOOL m_bHasFocus = FALSE;
  BOOL m_bPerCharacter = FALSE;
  BOOL m_bTips = TRUE;
  BOOL m_bTipsAlways = FALSE;
  BOOL m_bTipShown = FALSE;
  BOOL m_bTipPending = FALSE;
  BOOL m_bHorizontalGrid = FALSE;
  BOOL m_bSenseAreas = FALSE;
  BOOL m_bCaptureWasFree = TRUE;
  int m_nReservedOption = 0;
  BOOL m_bScrollingDown = FALSE;
  BOOL m_bScrollingUp = FALSE;
  // The list box places its bar beside itself: true when it made the bar.
  BOOL m_bPlacesScrollBar = FALSE;
  BOOL m_bSkipTipOnce = FALSE;
  BOOL m_bScrollingFromCode = FALSE;
  BOOL m_bCentreCurrent = FALSE;
  BOOL m_bButtonDown = FALSE;
  BOOL m_bAllowEmptySelection = FALSE;
  BOOL m_bAlternativeSelectedColors = FALSE;
  BOOL m_bNotifying = FALSE;
  BOOL m_bFillOverPicture = FALSE;
  BOOL m_bItemWindow = FALSE;
  BOOL m_bRepeatRunning = FALSE;
  BOOL m_bVerticalGrid = FALSE;
  BYTE m_chLastBase = 0;
  CCInformList m_listeners;
  std::vector<CCHotkeySense> m_senseAreas;
  CBrush m_backBrush;
  CCBitSet m_ownCheckBits{0};
  CCBitSet m_ownSelectionBits{0};
  CCBitSet* m_pCheckBits = &m_ownCheckBits;
  CCBitSet* m_pSelectionBits = &m_ownSelectionBits;
  CCListBoxSettings m_checkLayout;
  CCListColumn m_columns[CCListBoxAttr::kMaxColumns + 1];
  CCColor m_clrBack;
  CCColor m_clrText;
  CCFontInfo m_listFont;
  CCImagePart* m_pBackPicture = nullptr;
  std::unique_ptr<CCImage> m_defaultCheckImage;
  std::unique_ptr<CCImagePart> m_defaultChecked;
  std::unique_ptr<CCImagePart> m_defaultUnchecked;
  int m_nSearchEditKind = 1;
  int m_nLanguage = 0;
  CCProgress* m_pProgress = nullptr;
  CCRect m_checkCell;
  CCRect m_columnRects[CCListBoxAttr::kMaxColumns + 1];
  CCRect m_tipRect;
  CCRgn* m_pRegion = nullptr;
  int m_nSelectStyle = ssSingle;
  CCSuperList* m_pSource = nullptr;
  CCSuperScrollBar* m_pScrollBar = nullptr;
  std::unique_ptr<CCSuperScrollBar> m_ownScrollBar;
  CCListBoxAttr* m_pAttr = nullptr;
  char m_szColumnSeparator[CCListBoxAttr::kSeparatorSize] = "       ";
  char m_szRowSeparator[CCListBoxAttr::kSeparatorSize] = "\r\n";
  CSize m_checkPictureSize;
  int m_nReservedValue = 0;
  std::unique_ptr<CWnd> m_tipWnd;
  HWND m_hPreviousCapture = nullptr;
  int m_nSenseValue = 0;
  HCURSOR m_hCurrentCursor = nullptr;
  HCURSOR m_hSenseCursor = nullptr;
  int m_nHelpId = 0;
  short m_nTallestFontHeight = -1;
  short m_nColumnCount = 0;
  short m_nFontNumber = 0;
  short m_nSecondFontNumber = 0;
  short m_nTipColumn = -1;
  short m_nTallestFontSize = 0;
  short m_nRowHeight = -1;
  short m_nVisibleRows = 0;
  int m_nCurrentRow = 0;
  int m_nRowCount = 0;
  DWORD m_dwFocusTick = 0;
  int m_nTipRow = -1;
  int m_nAnchorRow = 0;
  int m_nTopRow = 0;
  std::string m_tipText;
  // The markup reader of the drawing and fitting routines, and their stack
  // of open groups (the letters of the codes that opened them).
  CCFSM m_reader;
  std::vector<int> m_groups;
};
