// The owner-drawn push button: one of seven state pictures (normal, focused,
// pressed and four transitions that may animate), an optional back picture
// and a centred caption. It reports presses, clicks and arrow keys with
// CCWM_BUTTON_NOTIFY to its listeners, or through its item while a button
// item has borrowed it from the window pool. The caption is centred on the
// face: the normal picture, where it is smaller than the window.
#pragma once

#include <windows.h>

#include <string>

#include "lib/controls/ccbtnatr.h"
#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/cctxtfnt.h"
#include "lib/foundation/cccolor.h"
#include "lib/controls/ccinform.h"
#include "platform/gui.h"

class CCRgn;
class CCSuperMM;

class CCButton : public CWnd {
 public:
  enum { kAnimationTimer = 200, kAnimationPeriod = 10 };

  CCButton(CCImage* picture0, CCImage* picture1, CCImage* picture2, const char* caption, short fontNumber,
           CCColor textColour, CCColor textColour2, short pressOffsetX, short pressOffsetY, int reserved,
           BOOL hoverFocus, int fontLanguage);
  // Settings arrive later with CCWM_ATTACH_ITEM (window pool).
  CCButton();
  ~CCButton() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Buttons are made only with the four-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  int AddInform(CWnd* window, WORD mask) { return m_listeners.Add(window, mask); }
  void SetPictures(CCImage* picture0, CCImage* picture1, CCImage* picture2);
  void SetStatePictures(CCImage* picture3, CCImage* picture4, CCImage* picture5, CCImage* picture6);
  void SetBackPicture(CCImage* picture) { m_pBackPicture = picture; }
  void SetBackColors(CCColor backColour, CCColor backColour2) {
    m_clrBack = backColour;
    m_clrBack2 = backColour2;
  }
  static void SetButtonCursor(HCURSOR cursor) { s_hCursor = cursor; }
  CCButton* SetTakeFocus(BOOL hoverFocus) {
    m_bHoverFocus = hoverFocus;
    return this;
  }
  void SetClipPlayer(CCSuperMM* player, BOOL onPress) {
    m_pClipPlayer = player;
    m_bClipOnPress = onPress;
  }
  void SetRegion(CCRgn* region) { m_pRegion = region; }
  void SetText(const char* text);
  void SetTextOffsetY(short shift) { m_nTextOffsetY = shift; }
  virtual BOOL UpdateAnimation();

  int GetState() const { return m_nState; }
  const char* GetText() const { return m_bHasCaption ? m_caption.c_str() : nullptr; }
  CPoint GetCaptionPos() const { return CPoint(m_nCaptionX, m_nCaptionY); }
  // The settings of the item that attached the button; null while detached.
  const CCButtonAttr* GetAttr() const { return m_pAttr; }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Draws the current state through a client-area device context.
  void Paint();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // False when a listener deleted the button: the caller touches nothing
  // of it again.
  bool Inform(WORD event);
  void Press();
  void Release();
  void EnterState(int state);
  void RestartClip(bool onPressNow);
  void PlaceCaption(int width, int height);
  void StartTimer();
  void StopTimer();
  void Rewind(int state);
  void DrawFocusFrame(HDC dc, const RECT& rect);

  BOOL m_bPressed = FALSE;
  BOOL m_bTimerRunning = FALSE;
  BOOL m_bClipOnPress = TRUE;
  BOOL m_bHoverFocus = FALSE;
  CCInformList m_listeners;
  int m_nState = 0;
  CCColor m_clrBack2;
  CCColor m_clrText2;
  CCColor m_clrBack;
  CCColor m_clrText;
  CCTextFont m_font;
  CCImage* m_pBackPicture = nullptr;
  CCImage* m_pictures[7] = {};  // by state
  int m_nFontLanguage = 0;
  CCSuperMM* m_pClipPlayer = nullptr;
  const CCButtonAttr* m_pAttr = nullptr;
  CCRgn* m_pRegion = nullptr;
  short m_nPressOffsetX = 0;
  short m_nPressOffsetY = 0;
  short m_nFontNumber = -1;
  short m_nTextOffsetY = 0;
  short m_nCaptionX = 0;
  short m_nCaptionY = 0;
  bool m_bHasCaption = false;
  std::string m_caption;

  static HCURSOR s_hCursor;
};
