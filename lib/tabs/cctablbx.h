// The item of the owner-drawn list box. It describes one list box on a page
// (rectangle, string list, scroll-bar item, columns, fonts, colours, check
// boxes, selection style, drawing options) and holds the list's state while
// its page is hidden: current row, top row, check bits and selection bits.
// The pool lends it a new list box at every showing; the list box copies the
// settings, works on the item's two bit sets in place, reports its events
// here, scrolls through the item's scroll-bar item and writes its rows back
// when the page is left. The current and top row outlive the program in the
// profile ("CrtIdx", "TopIdx" in the item's section).
#pragma once

#include <windows.h>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/cclbxatr.h"
#include "lib/foundation/ccbitset.h"
#include "lib/tabs/cctabitm.h"

class CCImagePart;
class CCListBox;
class CCRgn;
class CCSuperList;
class CCTabScrollBar;

class CCTabListBox : public CCTabItem, public CCEventSink, public CCListScroller {
 public:
  // The rectangle is inclusive. centreCurrent: every move of the current
  // row scrolls it to the middle.
  CCTabListBox(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
               CCSuperList* source, short fontNumber, CCTabScrollBar* scrollItem, int centreCurrent, int language,
               int id, short secondFontNumber);
  ~CCTabListBox() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 8; }  // ikListBox

  // Listeners hear CCWM_LISTBOX_NOTIFY (the list box's event bits, lParam
  // this item) whatever the event: no mask is kept.
  int AddListener(CWnd* window) { return m_listeners.Add(window, 0); }
  int AddListenerItem(CCTabItem* item) { return m_listeners.Add(item, CC_INFORM_ITEM); }
  // Called by the attached list box for each of its events.
  void Inform(UINT events) override;

  // Columns and appearance; the list box takes them at once while the page
  // is shown. A font number with bit 0x8000 stands for the list's font
  // number, a second one for its second font number.
  BOOL AddColumn(int alignment, short width, short fontNumber, int language, COLORREF back0, COLORREF text0,
                 COLORREF diacritic0, COLORREF back1, COLORREF text1, COLORREF diacritic1, COLORREF back2,
                 COLORREF text2, COLORREF diacritic2, COLORREF back3, COLORREF text3, COLORREF diacritic3,
                 short secondFontNumber);
  BOOL SetColumn(short index, int alignment, int language, short width, short fontNumber, COLORREF back0,
                 COLORREF text0, COLORREF diacritic0, COLORREF back1, COLORREF text1, COLORREF diacritic1,
                 COLORREF back2, COLORREF text2, COLORREF diacritic2, COLORREF back3, COLORREF text3,
                 COLORREF diacritic3, short secondFontNumber);
  void SetColumnWidth(short index, short width);
  // Stored only: the default column and the window take them at the next
  // showing.
  CCTabListBox* SetDefaultColors(COLORREF background, COLORREF text);
  void SetCopyOptions(int enabled, const char* rowSeparator, const char* columnSeparator);
  void SetTips(int tips, int tipsAlways);
  void SetDrawOptions(int reserved, int perCharacter, int fillOverPicture, int horizontalGrid, int verticalGrid,
                      int senseAreas, int alternativeSelectedColors);
  void SetCheckBoxLayout(CCImagePart* checked, CCImagePart* unchecked, short margin, short checkColumn,
                         int checkOnLeft, int reserved1, int reserved2);
  void SetBackPicture(CCImagePart* picture);
  void SetSenseCursor(HCURSOR cursor);
  void SetItemHeight(short height);
  void SetRegion(CCRgn* region);
  // Stored only. The progress item's window shows loading progress.
  void SetProgress(int reserved, CCTabItem* progressItem);
  void SetSearchEditKind(int kind) { m_attr.nSearchEditKind = kind; }

  // Rows, selection and check boxes: the list box's while the page is
  // shown, the item's stored state while it is hidden.
  void SetCollection(CCSuperList* source);
  void SyncWithCollection();
  CCSuperList* GetCollection() const { return m_attr.pSource; }
  int GetCount();
  int GetCurSel();
  const char* GetCurText();
  int GetTopIndex();
  BOOL SetCurSel(int row, int selectMode, int extend);
  void SetCaretIndex(int row);
  void SetTopIndex(int row);
  void SetSel(int row, int mode);
  void SelectRange(int mode, int first, int last);
  BOOL IsSelected(int row) const;
  int GetSelCount() const;
  void GetSelection(CCBitSet& out) const;
  void SetSelection(const CCBitSet& bits);
  void SetSelectStyle(int style, int allowEmpty);
  void SetAutoSelect(int on);
  int EnableChecks(int on, CCBitSet* initial);
  void SetCheck(int row, int mode);
  void CheckAll(int mode);
  void CheckSelected(int mode);
  // Check boxes must be on.
  BOOL IsChecked(int row) const;
  int GetCheckCount() const;
  void GetChecks(CCBitSet& out) const;
  void CopyFrom(CCTabListBox* other);

  // The list box's alone; neutral answers while the page is hidden.
  DWORD GetLastTick();
  int GetSenseValue();
  void GetRowRect(CRect& out, short visibleRow);
  void GetItemText(int row, char* buffer, int size, const char* separator);
  void UpdateItems(int repaintOnly);
  void ApplyCollectOption(BYTE option);
  void ApplyCollectValue(int value);
  void Reload();
  BOOL QuerySource();

  short GetColumnCount() const { return m_attr.nColumnCount; }
  short GetVisibleRows() const { return m_nVisibleRows; }
  BOOL HasCheckBoxes() const { return m_attr.bCheckBoxes; }
  // What the list box copies when it is attached.
  const CCListBoxAttr& GetAttr() const { return m_attr; }

  // The scroll bar, as the attached list box sees it.
  int GetScrollPos() override;
  void SetScrollPos(int position) override;
  void SetScrollRange(int min, int max, BOOL reset) override;
  void SetScrollPage(int page) override;
  void PostScrollKey(UINT key, UINT repeat, UINT flags) override;

 private:
  CCListBox* ListBox() const;
  int SourceCount() const;
  bool IsMultiple() const { return m_attr.nSelectStyle == 1 || m_attr.nSelectStyle == 2; }
  int MaxTopRow() const;
  void TakeColumnFonts(CCListColumn& column, short fontNumber, short secondFontNumber, bool lock);
  void MakeDefaultColumn();
  static short FirstFontNumber(const CCListColumn& column);
  static short SecondFontNumber(const CCListColumn& column);

  CCInformList m_listeners;
  CCBitSet m_checkBits{0};
  CCBitSet m_selectionBits{0};
  BOOL m_bColumnsAdded = FALSE;
  short m_nSecondFontNumber;
  short m_nVisibleRows = 0;
  // The constructor's rectangle as given, inclusive: the default column's
  // width and the visible rows are taken from it.
  CCRect m_givenRect;
  CCTabScrollBar* m_pScrollItem;
  CCTabItem* m_pProgressItem = nullptr;
  CCListBoxAttr m_attr;
};
