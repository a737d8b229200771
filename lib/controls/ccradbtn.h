// The radio group: mutually exclusive choices laid out in a grid of cells
// over one picture (one for the unfocused and one for the focused look) whose
// frame shows the current choice; the captions are drawn over it, the current
// one in its own colour. In switch mode a click anywhere selects the next
// choice, and a two-choice switch may animate the change frame by frame.
// A change of the choice goes out as CCWM_RADIO_NOTIFY to the group's
// listeners, or through its item while a radio item has borrowed it from the
// window pool.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lib/controls/ccinform.h"
#include "lib/controls/ccradatr.h"
#include "lib/controls/cctxtfnt.h"
#include "lib/foundation/cccolor.h"
#include "platform/gui.h"

class CCImage;

class CCRadioBtn : public CWnd {
 public:
  enum { IDT_RADIO_ANIM = 200, kAnimationPeriod = 40 };

  // The pool's group: settings arrive with CCWM_ATTACH_ITEM.
  CCRadioBtn();
  CCRadioBtn(CCImage* picture, CCImage* focusPicture, short count, short rows, short columns, bool rightToLeft,
             short fontNumber, bool switchMode, bool animated);
  ~CCRadioBtn() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Groups are made only with the four-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  void AddString(const char* text);
  BOOL AddListener(CWnd* window);
  void SetColors(COLORREF selectedColor, COLORREF textColor);
  // Nothing for the current choice, a negative index or one not below the
  // count; answers the current choice afterwards.
  short SetCurSel(short index, bool notify);

  short GetCurSel() const { return m_nCurSel; }
  short GetFrame() const { return m_nFrame; }
  BOOL HasFocus() const { return m_bHasFocus; }
  // The cell of a choice in client coordinates.
  CRect GetCellRect(short index) const;
  // The settings of the item that attached the group; null while detached.
  const CCRadioAttr* GetAttr() const { return m_pAttr; }
  void Paint();

 protected:
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the group: the caller touches nothing
  // of it again.
  bool Inform();
  void ShowFrame(short frame);
  short LastFrame() const;
  void StopAnimation();
  const std::vector<std::string>& Captions() const { return m_pAttr ? m_pAttr->captions : m_captions; }

  BOOL m_bAnimated = FALSE;
  BOOL m_bHasFocus = FALSE;
  BOOL m_bRightToLeft = TRUE;
  BOOL m_bInforming = FALSE;
  BOOL m_bSwitchMode = FALSE;
  // Windows only, no masks.
  CCInformList m_listeners;
  std::vector<std::string> m_captions;
  CCColor m_clrSelected;
  CCColor m_clrText;
  CCTextFont m_font;
  CCImage* m_pFocusPicture = nullptr;
  CCImage* m_pPicture = nullptr;
  CCRadioAttr* m_pAttr = nullptr;
  short m_nColumns = 0;
  short m_nCount = 0;
  short m_nFrame = 0;
  short m_nCurSel = 0;
  short m_nStep = 1;
  short m_nRows = 0;
};
