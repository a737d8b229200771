// The tab item of a genealogy view: it keeps the view's settings and state
// while its page is hidden, borrows a kind-20 window from the pool when the
// page is shown, hands it a CCGenealogyAttr with CCWM_ATTACH_ITEM and takes
// the state back with CCWM_DETACH_ITEM. It owns the view's open and
// expandable flags, so the open state outlives the window, keeps the state
// that must survive between runs in the profile section named after the
// item, and relays the view's events to its own listeners.
#pragma once

#include <memory>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccinform.h"
#include "lib/tabs/cctabitm.h"
#include "lib/trees/ccgenatr.h"

class CCGenealogy;
class CCImage;
class CCImageArray;
class CCTabScrollBar;
class CCTreeSource;

class CCTabGenealogy : public CCTabItem, public CCEventSink {
 public:
  // The source and both bar items must not be null; the item listens to
  // the bars, whose scroll codes reach the view through it.
  CCTabGenealogy(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                 CCTreeSource* source, CCImage* icon, CCTabScrollBar* horzBar, CCTabScrollBar* vertBar,
                 short fontNumber, int language, int id);
  ~CCTabGenealogy() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override;
  // Lets every pool make genealogy views; done by the first item.
  static BOOL RegisterWindowKind();

  int AddInform(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  int AddInformItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, mask); }
  // CCWM_TREE_NOTIFY (lParam = this item) to each live listener whose mask
  // holds the event.
  void Inform(UINT event) override;

  void SetCurRec(int record);
  void SetStartRecord(int record);
  int GetStartRecord() const { return m_attr.nStartRecord; }
  int GetCurrentRecord(int* depth);
  void CollapseAll();
  void ExpandAll();
  // Opens every node and takes from the user the opening and closing of
  // nodes, attached or not.
  void ExpandAllLocked();
  int OpenSiblings();
  int ToggleSiblings();
  int ToggleSubtree();
  int GoToBranch(int level);
  int GoToNextBranch(int level);
  int FindText(const char* text, BOOL fromStart);
  void Restart();
  int Search(int first, int second, BOOL flag);
  void SetDataSource(CCTreeSource* source);
  void SetExpandable(int record, BOOL expandable);
  void SetNodeWidth(short width);
  void ShowChart(BOOL show);
  // Written to the profile at once; a shown view takes it at its next
  // attach.
  void SetCloseLevel(int levels);
  // Both forms set both selected-text colours; stored for the next attach.
  void SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selText);
  void SetColors(COLORREF back, COLORREF selFocus, COLORREF selNoFocus, COLORREF selTextFocus,
                 COLORREF selTextNoFocus);
  void SetBorder(int style) { m_attr.nBorder = style; }
  void SetCursors(HCURSOR nodeCursor, HCURSOR dragCursor);
  void SetBackImage(CCImage* picture) { m_attr.pBackPicture = picture; }
  void SetBackImageArray(CCImageArray* pictures) { m_attr.pBackPictures = pictures; }
  // FALSE, reported, when the hundred levels have their colours.
  BOOL AddLevelColor(COLORREF colour);
  int GetData();
  const char* GetRecordText(int record, short value);
  int UserOp1(int value);
  int UserOp2();
  int UserOp14();
  int UserOp15();
  int UserOp16(int first, int second);
  int UserOp17();

  // The attached view, null while the page is hidden.
  CCGenealogy* View() const;
  const CCGenealogyAttr& GetAttr() const { return m_attr; }

 private:
  void MakeFlags();
  // The flags grown to a source that has grown since (an empty one filled
  // in), before the item restarts at the source's current record.
  void GrowFlags();

  CCGenealogyAttr m_attr;
  std::unique_ptr<CCBitSet> m_pOpenFlags, m_pExpandableFlags;
  CCTabScrollBar* m_pHorzItem;
  CCTabScrollBar* m_pVertItem;
  CCInformList m_listeners;
  BOOL m_bCollapsePending = FALSE;
  BOOL m_bExpandPending = FALSE;
};
