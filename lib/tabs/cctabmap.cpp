/*
 * Keeps a picture map's state while its window comes and goes. CreateWnd borrows a window and
 * hands it the address of m_attr, which points at the item's own region list and tooltip;
 * ReleaseWnd detaches the window and gives it back. SetImage and SetDrawMode write the record
 * first, then pass the change to the map if one is attached. Events return through Inform, which
 * forwards them to the listeners.
 */
#include "lib/tabs/cctabmap.h"

#include "lib/controls/ccmap.h"
#include "lib/controls/cctoltip.h"
#include "lib/tabs/cctabscr.h"

CCTabMap::CCTabMap(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                   CCImage* picture, CCTabScrollBar* hScrollItem, CCTabScrollBar* vScrollItem, short fontNumber,
                   int language, int itemId)
    : CCTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      m_pHScrollItem(hScrollItem),
      m_pVScrollItem(vScrollItem) {
  if (hScrollItem) hScrollItem->AddListenerItem(this);
  if (vScrollItem) vScrollItem->AddListenerItem(this);
  m_toolTip = MakeControlToolTip(FALSE);
  m_attr.nLanguage = language;
  m_attr.pPicture = picture;
  m_attr.nFontNumber = fontNumber;
  m_attr.pRegions = &m_regions;
  m_attr.pToolTip = m_toolTip.get();
  // The same pointer value that CCTabScrollBar::Inform sends as lParam, so a scroll report can be
  // matched to its bar.
  m_attr.hScrollSender = reinterpret_cast<LPARAM>(hScrollItem);
  m_attr.vScrollSender = reinterpret_cast<LPARAM>(vScrollItem);
  m_attr.pSink = this;
}

CCTabMap::~CCTabMap() = default;

CCMap* CCTabMap::Map() const { return dynamic_cast<CCMap*>(m_pWnd); }

BOOL CCTabMap::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  // An item without a name keeps its offsets in itself alone.
  m_attr.nScrollY = short(ReadProfileInt("DeltaV", m_attr.nScrollY));
  m_attr.nScrollX = short(ReadProfileInt("DeltaH", m_attr.nScrollX));
  // Bar() is null while the scroll-bar item has no window. A page activates its items in list
  // order, so the bars must stand before the map to be found here.
  m_attr.pHScroll = m_pHScrollItem ? m_pHScrollItem->Bar() : nullptr;
  m_attr.pVScroll = m_pVScrollItem ? m_pVScrollItem->Bar() : nullptr;
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabMap::ReleaseWnd() {
  // Detach first: the map writes its offsets back into m_attr at that moment, and the profile
  // lines below would otherwise save old ones.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  WriteProfileInt("DeltaV", m_attr.nScrollY);
  WriteProfileInt("DeltaH", m_attr.nScrollX);
  ReturnWnd();
  return TRUE;
}

int CCTabMap::AddRegion(CCRect rect, const char* toolTipText) {
  m_regions.push_back(rect);
  m_toolTip->AddTool(nullptr, toolTipText, &rect, UINT(m_regions.size()));
  return 1;
}

void CCTabMap::SetImage(CCImage* picture) {
  m_attr.pPicture = picture;
  // The tool ids follow from the list's size, so the tools must go before the list is cleared.
  for (size_t id = 1; id <= m_regions.size(); ++id) m_toolTip->DelTool(nullptr, UINT(id));
  m_regions.clear();
  m_attr.nScrollX = m_attr.nScrollY = 0;
  if (CCMap* map = Map()) map->SetImage(picture);
}

void CCTabMap::SetDrawMode(BOOL showPicture) {
  m_attr.bShowPicture = showPicture;
  if (CCMap* map = Map()) map->SetDrawMode(showPicture != FALSE);
}

BOOL CCTabMap::CenterOn(short x, short y) {
  CCMap* map = Map();
  return map ? map->CenterOn(x, y) : FALSE;
}

void CCTabMap::Inform(UINT code) {
  m_listeners.Send(CCWM_MAP_NOTIFY, WORD(code), reinterpret_cast<LPARAM>(this), true);
}
