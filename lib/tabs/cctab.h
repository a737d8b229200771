// The page-switching container: an item that holds pages and shows one of
// them at a time inside its own window (a CCTabWin borrowed from the pool),
// draws a background and one caption per page, tells its listeners of every
// switch with CCWM_TAB_NOTIFY (8, 32, 2, 4), and keeps the current page in
// the profile as "CurPage".
#pragma once

#include "lib/controls/cctxtfnt.h"
#include "lib/foundation/cccolor.h"
#include "lib/tabs/cctabitm.h"
#include "lib/tabs/cctabpag.h"

class CCImage;
class CCImageArray;
class CCTabWin;

class CCTab : public CCTabItem {
 public:
  CCTab(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, CCImage* background,
        short fontNumber, short otherFontNumber, CCColor textColour, CCColor otherTextColour);
  CCTab(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
        CCImageArray* backgrounds, short fontNumber, short otherFontNumber, CCColor textColour,
        CCColor otherTextColour);
  CCTab(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, short fontNumber,
        short otherFontNumber, CCColor textColour, CCColor otherTextColour);
  ~CCTab() override;

  BOOL CreateWnd(CWnd* host) override;
  BOOL ReleaseWnd() override;
  void Enable(BOOL enable) override { m_bSwitchLock = !enable; }
  DWORD HitTest(int x, int y) override;
  CCTabItem* GetFocusItem() override;
  int GetKind() override { return 14; }  // ikTabWin
  BOOL HasFocus() override;
  BOOL SetFocus(BOOL forward) override;
  BOOL MoveFocus(BOOL forward, BOOL wrap) override;

  int AddPage(CCTabPage* page);
  int RemovePage(int index, BOOL deletePage);
  CCTabPage* GetPage(int index) const;
  short GetCurPage() const { return m_nCurPage; }
  short GetPrevPage() const { return m_nPrevPage; }
  short GetPageCount() const { return m_nPageCount; }
  int SetPage(int index);
  int AddListener(CWnd* window) { return m_listeners.Add(window, 0); }
  int AddListenerItem(CCTabItem* item) { return m_listeners.Add(item, CC_INFORM_ITEM); }
  // False when a listener deleted the tab: the caller touches nothing
  // of it again.
  bool Inform(WORD event);
  void SetShadow(short dx, short dy, CCColor shadowColour, CCColor otherShadowColour);
  int OnCaptionClick(int x, int y);
  void PaintCaptions(HDC dc);
  void UpdateCaptionTools(BOOL add);
  void ShowItemHelp();
  // Opens the help of an item id through the application's help viewer;
  // nothing without one.
  void OpenHelpTopic(int nId);
  void EnterHelpMode();
  void CancelHelpMode();
  void RefreshToolTips();
  CCTabWin* GetTabWin() const;

 private:
  void Init();

  BOOL m_bSwitchLock = FALSE;
  CCInformList m_listeners;
  CArray<CCTabPage*, CCTabPage*> m_pages;
  CCColor m_clrCurText;
  CCColor m_clrCurShadow;
  CCColor m_clrOtherText;
  CCColor m_clrOtherShadow;
  CCImage* m_pBackground = nullptr;
  CCImageArray* m_pBackgrounds = nullptr;
  CCTextFont m_curFont;
  CCTextFont m_otherFont;
  short m_nCurFontNumber;
  short m_nCurPage = 0;
  short m_nOtherFontNumber;
  short m_nPrevPage = 0;
  short m_nPageCount = 0;
  short m_nShadowDx = 0;
  short m_nShadowDy = 0;
};
