// The picture map: a picture that may be larger than its window, scrolled
// with two scroll bars or dragged with the right button, with hot regions
// that change the cursor, show a tooltip and report left-button presses and
// releases with CCWM_MAP_NOTIFY (1 press, 4 right after it, 2 release; the
// codes do not say which region). The picture, its background and an
// optional border are rendered into an off-screen bitmap, of which the
// visible part is copied to the window.
//
// Horizontal offsets are counted from the picture's right edge, so that a
// Persian-script map opens at the right edge and an English one (language 2)
// at the left. Without scroll bars the map shows the picture from its start
// offsets and still pans and centres.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccmapatr.h"
#include "lib/controls/cctxtfnt.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCImage;
class CCSuperScrollBar;
class CCToolTip;

class CCMap : public CWnd {
 public:
  enum Event { mePress = 1, meRelease = 2, mePressFollow = 4 };

  // The pool's map: settings arrive with CCWM_ATTACH_ITEM.
  CCMap();
  // The last argument is accepted for the callers that pass it.
  CCMap(CCImage* picture, CCSuperScrollBar* hScroll, CCSuperScrollBar* vScroll, short fontNumber, int language,
        short unused);
  ~CCMap() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Maps are made only with the four-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  BOOL AddRegion(CCRect rect, const char* toolTipText);
  BOOL AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  // Removes every region and its tooltip tool.
  void RemoveAllRegions();
  void SetImage(CCImage* picture);
  BOOL CenterOn(short x, short y);
  void SetBorder(int border) { m_nBorder = border; }
  void SetBackColor(COLORREF color) { m_clrBack = color; }
  void SetCursors(HCURSOR regionCursor, HCURSOR panCursor) {
    m_hRegionCursor = regionCursor;
    m_hPanCursor = panCursor;
  }
  void SetDrawMode(bool showPicture);

  // The region under a client point, or -1.
  int HitTest(int x, int y) const;
  short GetRegionCount() const { return m_pRegions ? short(m_pRegions->size()) : short(0); }
  short GetScrollX() const { return m_nScrollX; }
  short GetScrollY() const { return m_nScrollY; }
  // The map point shown at the client's top-left corner.
  CPoint GetViewOrigin() const;
  BOOL IsPanning() const { return m_bPanning; }
  // The settings of the item that attached the map; null while detached.
  const CCMapAttr* GetAttr() const { return m_pAttr; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void Paint();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnPaint();
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnScrollNotify(WPARAM code, LPARAM sender);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the map: the caller touches nothing of it
  // again.
  bool Inform(WORD code);
  // The picture's last column and row (its width and height less one).
  int PictureRight() const;
  int PictureBottom() const;
  CSize ClientSize() const;
  void LayoutScrollBars();
  void ScrollAxis(UINT code, bool horizontal);
  // Moves both bars to the offsets without acting on their reports.
  void MoveBarsToOffsets();
  void UpdateToolRects();
  void RenderBitmap(CDC& clientDc, CDC& memoryDc);
  void RemoveTools(size_t count);

  BOOL m_bCaptured = FALSE;
  BOOL m_bScrollNotifyOn = TRUE;
  BOOL m_bCursorShown = FALSE;
  BOOL m_bPanning = FALSE;
  BOOL m_bShowPicture = FALSE;
  BOOL m_bSkipCreateSetup = TRUE;
  CCInformList m_listeners;
  // The regions in use: the item's while attached, else the map's own.
  std::vector<CCRect>* m_pRegions = nullptr;
  std::unique_ptr<std::vector<CCRect>> m_ownRegions;
  std::unique_ptr<CBitmap> m_bitmap;
  int m_nBorder = 0;
  CCColor m_clrBack;
  int m_nRenderMode = 2;
  CCTextFont m_font;
  int m_nLanguage = 0;
  CCImage* m_pPicture = nullptr;
  CCSuperScrollBar* m_pHScroll = nullptr;
  CCSuperScrollBar* m_pVScroll = nullptr;
  // The tooltip in use, as the regions.
  CCToolTip* m_pToolTip = nullptr;
  std::unique_ptr<CCToolTip> m_ownToolTip;
  CCMapAttr* m_pAttr = nullptr;
  CPoint m_lastPoint;
  short m_nScrollX = 0;
  short m_nScrollY = 0;
  HCURSOR m_hRegionCursor = nullptr;
  HCURSOR m_hCurrentCursor = nullptr;
  HCURSOR m_hPanCursor = nullptr;
};
