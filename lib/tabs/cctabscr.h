// The item of a scroll bar: its rectangle, orientation, range, page, line
// step and, for a skinned bar, its two pictures. It keeps the position while
// its page is hidden, saves it in the profile as "Pos", and relays the bar's
// scroll codes with CCWM_SCROLL_NOTIFY (lParam = this item) to its listeners.
#pragma once

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccscratr.h"
#include "lib/tabs/cctabitm.h"

class CCImage;
class CCImgScrollBar;
class CCScrollBar;
class CCSuperScrollBar;

class CCTabScrollBar : public CCTabItem, public CCEventSink {
 public:
  CCTabScrollBar(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, BOOL horizontal,
                 int min, int max, int page, int id, const char* tooltip);
  CCTabScrollBar(CCSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, short arrowSize,
                 CCImage* barPicture, CCImage* thumbPicture, BOOL horizontal, int min, int max, int page, int id,
                 const char* tooltip);
  ~CCTabScrollBar() override;

  BOOL CreateWnd(CWnd* parent) override;
  BOOL ReleaseWnd() override;
  int GetKind() override { return m_attr.pBarPicture ? 6 : 12; }

  int AddListener(CWnd* window) { return m_listeners.Add(window, 0); }
  int AddListenerItem(CCTabItem* item) { return m_listeners.Add(item, CC_INFORM_ITEM); }
  // CCWM_SCROLL_NOTIFY to every live listener, no mask.
  void Inform(UINT code) override;

  int GetPos();
  void GetRange(int* min, int* max);
  void SetPos(int position, BOOL redraw);
  void SetRange(int min, int max, BOOL reset);
  void SetLineSize(int step);
  void SetPageSize(int page);
  void SetPictures(CCImage* barPicture, CCImage* thumbPicture);

  int PostKey(UINT key, UINT repeat, UINT flags);
  BOOL IsAtMax(int position);
  int LineDown();
  int LineUp();
  int PageDown();
  int PageUp();
  int MoveBar(int x, int y, int width, int height, BOOL repaint);
  int MoveBar(CCRect rect, BOOL repaint);
  int Redraw(BOOL flag);
  int ShowBar(int showCommand);

  BOOL IsPosPending() const { return m_bPosPending; }
  CCSuperScrollBar* Bar() const;
  // What the bar copies when it is attached and writes back when detached.
  const CCScrollBarAttr& GetAttr() const { return m_attr; }

 private:
  void StoreRange(int min, int max, BOOL reset);

  BOOL m_bPosPending = FALSE;
  CCInformList m_listeners;
  // Range, page, line step and position while no bar is attached; a
  // first-form item keeps the record's arrow length in case it is later
  // given a bar picture.
  CCScrollBarAttr m_attr;
};
