// The item of a search box bound to a tree: it places a CCEditTree on a page
// and binds it to a tree view's item on the same screen. It keeps the box's
// settings, its text and its chosen entry while no window is attached, owns
// the collection the drop-down lists (a most-recently-used list in the
// profile section "Hist" followed by the item's name, 100 entries; items of
// one name share it), and relays the box's events to its own listeners. It
// listens to the tree item for every event, so that the box hears when the
// tree's current record changes.
//
// A text set while the page is hidden reaches the listeners as event 1 when
// the page is next shown, once.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccinform.h"
#include "lib/foundation/cccolor.h"
#include "lib/tabs/cctabitm.h"
#include "lib/trees/ccetratr.h"

class CCEditTree;
class CCImage;
class CCRegCollect;
class CCSuperCollect;
class CCTabTree;

class CCTabEditTree : public CCTabItem, public CCEventSink {
 public:
  enum { kHistoryCapacity = 100 };

  // The rectangle is inclusive; a maximum length of 0 or less means 200
  // (texts of at most 199 codes).
  CCTabEditTree(CCSuperItemBank* bank, CCTabTree* treeItem, const char* name, int left, int top, int right,
                int bottom, short fontNumber, short maxLength, int textMode, int inputMode, int frameStyle,
                int insetMode, int id, int language);
  ~CCTabEditTree() override;

  // Tells every window pool how to make the search box (kind 18). The
  // item's constructor does it.
  static BOOL RegisterWindowKind();

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 18; }  // ikEditTree
  BOOL HasFocus() override;

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, mask); }
  // CCWM_EDIT_NOTIFY (event, this item) to the listeners whose mask has the
  // event; nothing while the item is disabled or hidden.
  void Inform(UINT event) override;

  CCSuperCollect* GetCollection();
  int GetCurSel();
  int GetNumber();
  // The text in reading order; in the other code when mode is not the
  // input mode. Valid until the next call.
  const char* GetTextAs(int mode);
  const char* GetText() { return GetTextAs(m_attr.nInputMode); }
  // The text in display order, as the box's edit keeps it.
  void SetText(const char* text);
  void SetCurSel(int index);
  void SetTextMode(int mode);
  void SetSelectOnFocus(BOOL flag);
  void SetValue(int value);
  void SetNumber(int number);
  // These act on the shown box only.
  void ReplaceSel(const char* text, BOOL select);
  void SendKey(int code);
  void AddTextToHistory();
  void PostDeferred();

  // Settings the box takes at its next attach.
  void SetColors(CCColor back, CCColor text, CCColor dropFirst, CCColor dropThird, CCColor dropSecond);
  void SetFont(short fontNumber) { m_attr.nAllocFontNumber = fontNumber; }
  void SetStyleFlag(BOOL flag) { m_attr.bStyleFlag = flag; }
  void SetDropDownRect(int left, int top, int right, int bottom, BOOL screen);
  void SetTextRect(int left, int top, int right, int bottom) { m_attr.listRect.SetRect(left, top, right, bottom); }
  void SetButtonRect(int left, int top, int right, int bottom) {
    m_attr.scrollRect.SetRect(left, top, right, bottom);
  }
  void SetDropDownFrame(int style) { m_attr.nDropFrameStyle = style; }
  void SetInsetMode(int mode) { m_attr.nInsetMode = mode; }
  void SetFontNumber(short number) { m_attr.nFontNumber = number; }
  void SetListHeight(short pixels);
  void SetPicture(CCImage* back, CCImage* scroll, CCImage* value, CCImage* list);
  void SetUserValue(BYTE value) { m_attr.userValue = value; }
  void SetDragRelease(BOOL flag) { m_attr.bDragRelease = flag; }
  void SetScrollBarWidth(short pixels) { m_attr.nScrollWidth = pixels; }

  // What the box copies when it is attached.
  const CCEditTreeAttr& GetAttr() const { return m_attr; }
  const char* GetHistoryName() const { return m_historyName.c_str(); }
  // The attached box, null while the page is hidden.
  CCEditTree* Box() const;

 private:
  int EffectiveMaxLength() const;
  // At most the effective maximum length less one codes.
  std::string Bounded(const char* text) const;

  BOOL m_bTextChanged = FALSE;
  CCInformList m_listeners;
  CCEditTreeAttr m_attr;
  std::unique_ptr<CCRegCollect> m_history;
  CCTabTree* m_pTreeItem;
  std::string m_conversionBuffer;
  std::string m_historyName;
};
