// The library's own tooltip: a light yellow popup that shows a short text
// near the pointer when it rests over a registered tool (a window, or a
// rectangle of one). The text is cut at backslashes into segments drawn side
// by side in two alternating fonts, one for each script family. The
// application relays mouse and key messages to it; two timers decide when
// the tip shows (1, initial delay) and hides (2, auto-pop delay).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/controls/cctxtfnt.h"
#include "platform/gui.h"

struct CCToolTipAttr {
  CWnd* window;  // null: the tooltip's parent
  std::string text;
  RECT rect;  // client coordinates of the window; left −1: the whole window
  UINT id;
};

class CCToolTip : public CWnd {
 public:
  enum { kShowTimer = 1, kHideTimer = 2 };
  enum { kDelayInitial = 1, kDelayAutoPop = 2, kDelayReshow = 3 };
  // Segments drawn at most, and the longest segment kept.
  enum { kMaxSegments = 10, kMaxSegmentLength = 511 };

  CCToolTip(short fontNumberA, short fontNumberB, int language, BOOL above);
  ~CCToolTip() override;

  BOOL Create(CWnd* parent, DWORD style);
  void SetFonts(short fontNumberA, short fontNumberB);
  void SetLanguage(int language);
  int AddTool(CWnd* window, const char* text, const RECT* rect, UINT id);
  void DelTool(CWnd* window, UINT id);
  void UpdateTipText(const char* text, CWnd* window, UINT id);
  void SetToolRect(const RECT* rect, CWnd* window, UINT id);
  void SetDelayTime(int type, int ms);
  int GetDelayTime(int type) const;
  void Activate(BOOL active) { m_bActive = active; }
  void RelayEvent(MSG* msg);
  void ShowTipAt(const char* text, int x, int y);
  void Pop();

  BOOL IsTipVisible() const { return m_bVisible; }
  int GetToolCount() const { return int(m_tools.size()) - 1; }
  const char* GetCurrentText() const { return m_bHasText ? m_currentText.c_str() : nullptr; }
  UINT GetLastId() const { return m_nLastId; }
  CPoint GetTipPosition() const { return m_position; }
  const CCTextFont& GetFirstFont() const { return m_firstFont; }
  const CCTextFont& GetSecondFont() const { return m_secondFont; }

 protected:
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void TakeFonts();
  BOOL Track(MSG* msg);
  UINT HitTest(MSG* msg);
  void ShowTip();
  void Hide();
  CCToolTipAttr* FindTool(CWnd* window, UINT id);

  BOOL m_bActive = TRUE;
  BOOL m_bToolChanged = TRUE;
  BOOL m_bVisible = FALSE;
  BOOL m_bButtonDown = FALSE;
  BOOL m_bHidePending = FALSE;
  BOOL m_bShowPending = FALSE;
  BOOL m_bAbove;
  std::vector<CCToolTipAttr> m_tools;
  CCTextFont m_firstFont;
  CCTextFont m_secondFont;
  int m_nLanguage;
  CWnd* m_pParent = nullptr;
  HWND m_hToolWnd = nullptr;
  int m_nInitialDelay = 50;
  int m_nAutoPopDelay = 3000;
  int m_nReshowDelay = 1000;
  short m_nFontNumberA;
  short m_nFontNumberB;
  bool m_bHasText = false;
  std::string m_currentText;
  CPoint m_position;
  UINT m_nLastId = 0;
};

// The tooltip a key pad or a picture map (or its item) makes for itself: the
// tooltip fonts 94 and 89 in the current language, and slower delays than the
// shared tooltip's (700 ms to show, 2,000 ms shown, 1,000 ms to reshow).
std::unique_ptr<CCToolTip> MakeControlToolTip(BOOL above);

// The one tooltip the tab framework shares; null until the application
// makes it.
extern CCToolTip* g_pToolTip;
