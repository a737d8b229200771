// The item of the tree view. It holds every setting of a tree view on a
// page and the state that must outlive the page while no window is
// attached: the open and enabled flags (which it owns), the current and
// start records, the first row, the horizontal offset and the close level.
// While its page is shown it borrows a pooled tree window, hands it its
// settings record, and takes the state back when the page is left; between
// runs the state lives in the profile, in the item's section.
//
// While the page is shown the view's operations go to the window; while it
// is hidden the item stores what it can (a collapse or expand is applied
// right after the next attach) and answers the rest with a neutral value.
#pragma once

#include <windows.h>

#include <memory>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccinform.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/cccolor.h"
#include "lib/tabs/cctabitm.h"
#include "lib/trees/cctreeatr.h"

class CCImage;
class CCImageArray;
class CCTabScrollBar;
class CCTree;
class CCTreeSource;

class CCTabTree : public CCTabItem {
 public:
  // The rectangle is inclusive. The source and both bar items must be
  // given; the font is the row font's number in the language.
  CCTabTree(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, CCTreeSource* source,
            CCImage* iconStrip, CCTabScrollBar* horzBarItem, CCTabScrollBar* vertBarItem, short fontNumber,
            int language, int id);
  ~CCTabTree() override;

  // Tells every window pool how to make the tree window (kind 15). The
  // item's constructor does it, so a program that builds a tree item never
  // shows a page without it.
  static BOOL RegisterWindowKind();

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 15; }  // ikTree

  // Listeners hear CCWM_TREE_NOTIFY (wParam the event, lParam this item)
  // for the events of their mask.
  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, mask); }
  void Inform(UINT event);

  // Source and records ---------------------------------------------------
  void SetDataSource(CCTreeSource* source);
  CCTreeSource* GetDataSource() const { return m_attr.pSource; }
  BOOL SetCurRec(int record);
  int GetCurRec();
  void SetStartRecord(int record);
  int GetStartRecord() const { return m_attr.nStartRecord; }
  void SetCloseLevel(int levels);
  int GetCloseLevel() const { return m_attr.nCloseLevel; }
  void Restart();
  int Search(int first, int second, BOOL flag);
  void GoTo(int first, int second);
  int GetCurrentData();
  const char* GetRecordText(int record, short value);
  int UserOp1(int value);
  int UserOp2();
  int UserOp14();
  int UserOp15();
  int UserOp16(int first, int second);
  int UserOp17();

  // Forwarded to the attached view; see the class comment for the hidden
  // page. The BOOL answers are FALSE when no view is attached.
  void CollapseAll();
  void ExpandAll();
  void ExpandAllClearEnabled();
  void SetEnabled(int record, BOOL enabled);
  void SetDrawTree(BOOL draw);
  void ToggleIndent();
  BOOL ToggleCheck(int record);
  BOOL ClearChecks();
  BOOL CheckAll();
  BOOL InvertChecks();
  BOOL CollapseLevel();
  BOOL ExpandLevel();
  BOOL ToggleLevel();
  BOOL ToggleBranch();
  BOOL NextBranch(int level);
  BOOL BranchHead(int level);
  int FindText(const char* text, BOOL fromStart);
  int FindVisibleText(const char* text, BOOL fromStart);
  BOOL FindParent(int* record);
  const char* GetCurrentPath();
  int GetChildCount(int record);

  // Settings the view takes at the next attach ----------------------------
  // Four colours: the last is both bar text colours.
  void SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barText);
  void SetColors(COLORREF back, COLORREF barFocus, COLORREF barNoFocus, COLORREF barTextFocus,
                 COLORREF barTextNoFocus);
  // FALSE when the hundred levels have their colours.
  BOOL AddLevelColor(COLORREF colour);
  void SetBackImage(CCImage* picture) { m_attr.pBackPicture = picture; }
  void SetBackImages(CCImageArray* pictures) { m_attr.pBackPictures = pictures; }
  void SetPlusMinus(CCImage* minus, CCImage* plus);
  void SetChecks(CCBitSet* checks, CCImage* ticked, CCImage* emptyBox, BOOL propagate);
  void SetCursors(HCURSOR rowCursor, HCURSOR dragCursor);
  void SetFrameStyle(int style) { m_attr.nFrameStyle = style; }
  void SetLines(BOOL lines) { m_attr.bLines = lines; }
  void SetFixedWidth(short width) { m_attr.nFixedWidth = width; }
  void SetDefaultStart(int record) { m_nDefaultStart = record; }
  // Three new pictures cut out of one, owned by the item: the open, leaf
  // and closed icons.
  void SetIcons(CCImage* picture, const RECT& open, const RECT& leaf, const RECT& closed);

  // What the view takes on attach and wrote back on detach.
  const CCTreeAttr& GetAttr() const { return m_attr; }
  CCBitSet* GetOpenFlags() const { return m_pOpen.get(); }
  CCBitSet* GetEnabledFlags() const { return m_pEnabled.get(); }
  BOOL IsCollapsePending() const { return m_bCollapsePending; }
  BOOL IsExpandPending() const { return m_bExpandPending; }
  // The attached view, null while the page is hidden.
  CCTree* View() const;

 private:
  // Where the attached view hands its events: the item's relay.
  class EventSink : public CCEventSink {
   public:
    explicit EventSink(CCTabTree* item) : m_item(item) {}
    void Inform(UINT event) override { m_item->Inform(event); }

   private:
    CCTabTree* m_item;
  };

  // New open and enabled flags sized by the source (one enabled bit more,
  // all set).
  void MakeFlags();
  // The flags grown to a source that has grown since (an empty one filled
  // in), before the item restarts at the source's current record.
  void GrowFlags();
  int RecordCount() const;
  // The profile's state, each value checked against the source: a value
  // no record or row could have gives the default.
  void ReadState();
  void WriteState() const;

  EventSink m_sink{this};
  CCInformList m_listeners;
  CCTreeAttr m_attr;
  std::unique_ptr<CCBitSet> m_pOpen, m_pEnabled;
  std::unique_ptr<CCImage> m_ownIcons[3];
  CCTabScrollBar* m_pHorzItem;
  CCTabScrollBar* m_pVertItem;
  int m_nDefaultStart = 1;
  BOOL m_bCollapsePending = FALSE;
  BOOL m_bExpandPending = FALSE;
};
