// The small framed box that shows the hint text of the chart member under
// the mouse. The chart owns it and tells it where to show what; the box
// stays where it was last shown until the next hint moves it.
#pragma once

#include <windows.h>

#include <string>

#include "lib/charts/cclblrun.h"
#include "lib/foundation/ccfntinf.h"
#include "platform/gui.h"

class CCHintWnd : public CWnd {
 public:
  // Locks the hint font for the box's lifetime. A null cursor leaves the
  // cursor as it is.
  CCHintWnd(int fontNumber, COLORREF textColour, COLORREF fillColour, int language, HCURSOR cursor);
  ~CCHintWnd() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The box is made only with the four-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  // Shows text beside (x, y) inside area kept inset pixels off its edges:
  // right of the point unless it would pass the right edge, above the point
  // unless it would pass the top. The box is the text with a margin inside
  // its frame. The text is markup, as the group holds its hints. A text of
  // a Persian-script language is converted as the group labels are, its
  // Latin words kept in Latin letters and drawn in the English font of the
  // hint's font number, and it reads from the right in its template's
  // order, as the printed hint list has it (CCLabelRuns::Hint).
  void ShowHint(int x, int y, const char* text, CRect area, BYTE inset);

  int GetFontNumber() const { return m_nFontNumber; }
  int GetLanguage() const { return m_nLanguage; }
  const std::string& GetShownText() const { return m_shown; }
  // The runs of the text shown last, from the left.
  const CCLabelRuns& GetRuns() const { return m_runs; }

 protected:
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawBox(CDC* dc);

  int m_nLanguage;
  CCFontInfo m_font;
  COLORREF m_clrText;
  COLORREF m_clrFill;
  HCURSOR m_hCursor;
  int m_nFontNumber;
  bool m_bFontLocked = false;
  CCLabelRuns m_runs{"", true};
  std::string m_shown;  // the text as drawn, converted for the screen
  CSize m_size{0, 0};
};
