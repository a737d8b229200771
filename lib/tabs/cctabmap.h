// The item of a picture map. It owns the map's hot regions and their
// tooltip, knows the two scroll-bar items whose windows scroll the map, and
// keeps the picture, colours, cursors and font. It relays the map's
// CCWM_MAP_NOTIFY events (lParam = the item). Unlike other items it keeps
// its profile state per showing: the scroll offsets ("DeltaH", "DeltaV") are
// read when the page is shown and written when it is left.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccmapatr.h"
#include "lib/tabs/cctabitm.h"

class CCImage;
class CCMap;
class CCTabScrollBar;
class CCToolTip;

class CCTabMap : public CCTabItem, public CCEventSink {
 public:
  // Registers with each scroll-bar item given, so that the bars' reports
  // reach the map while the page is shown.
  CCTabMap(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, CCImage* picture,
           CCTabScrollBar* hScrollItem, CCTabScrollBar* vScrollItem, short fontNumber, int language, int itemId);
  ~CCTabMap() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return 9; }  // ikMap

  // Region i becomes tool i + 1 of the item's tooltip.
  int AddRegion(CCRect rect, const char* toolTipText);
  // Removes every region and its tool and returns to the start offsets.
  void SetImage(CCImage* picture);
  void SetDrawMode(BOOL showPicture);
  // Stored only: the map takes them at the next attach.
  void SetBackColor(COLORREF color) { m_attr.clrBack = color; }
  void SetCursors(HCURSOR regionCursor, HCURSOR panCursor) {
    m_attr.hRegionCursor = regionCursor;
    m_attr.hPanCursor = panCursor;
  }
  // The map's answer while the page is shown; nothing and 0 while hidden.
  BOOL CenterOn(short x, short y);

  int AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  int AddListenerItem(CCTabItem* item, WORD mask) { return m_listeners.Add(item, mask); }
  // Called by the attached map for each of its events.
  void Inform(UINT code) override;

  short GetRegionCount() const { return short(m_regions.size()); }
  CCToolTip* GetToolTip() const { return m_toolTip.get(); }
  // What the map copies when it is attached and writes back when detached.
  const CCMapAttr& GetAttr() const { return m_attr; }

 private:
  CCMap* Map() const;

  CCInformList m_listeners;
  std::vector<CCRect> m_regions;
  std::unique_ptr<CCToolTip> m_toolTip;
  CCTabScrollBar* m_pHScrollItem;
  CCTabScrollBar* m_pVScrollItem;
  CCMapAttr m_attr;
};
