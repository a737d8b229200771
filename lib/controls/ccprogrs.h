// The library's progress bar: a horizontal or vertical bar filled solid (a
// colour or a picture) or in blocks, from either end, with an optional
// percentage beside, above or below it. Positions are kept in thousandths of
// the bar; a scale maps the caller's range onto them. It is also the sink
// through which a whole-file conversion shows its progress.
#pragma once

#include <windows.h>

#include "lib/controls/cctxtfnt.h"
#include "lib/conversion/ccprgsnk.h"
#include "lib/foundation/cccolor.h"
#include "lib/foundation/ccrect.h"
#include "platform/gui.h"

class CCImage;
struct CCProgressAttr;

class CCProgress : public CWnd, public CCProgressSink {
 public:
  enum TextPosition { kTextLeft = 0, kTextRight = 1, kTextAbove = 2, kTextBelow = 3, kNoText = 4 };

  // Settings arrive later with CCWM_ATTACH_ITEM (window pool).
  CCProgress();
  // The picture is not owned; `ignored` is accepted for the callers that pass it.
  CCProgress(int textPosition, int barThickness, short fontNumber, CCColor textColour, CCColor backColour,
             CCColor barColour, CCImage* backPicture, int ignored, BOOL solid, BOOL reverse, BOOL horizontal);

  // The rectangle is inclusive: its right and bottom pixels belong to the bar.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Progress bars are made only with the four-argument Create.
  BOOL Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }

  // Only the width of the range counts: positions are taken from 0.
  void SetRange(int low, int high);
  // Each answers the previous position in thousandths.
  int SetPos(int units);
  int OffsetPos(int units) override;
  int StepIt();
  // Answers the old step in units.
  int SetStep(int units);
  void SetBarPicture(CCImage* picture) { m_pBarPicture = picture; }
  // Takes effect at the next create or attach.
  void SetTextSize(int size, int margin);

  int GetPosition() const { return m_nPosition; }
  int GetPrevPosition() const { return m_nPrevPosition; }
  int GetStepThousandths() const { return m_nStep; }
  float GetScale() const { return m_fScale; }
  const CCRect& GetBarRect() const { return m_rcBar; }
  const CCRect& GetTextRect() const { return m_rcText; }
  CCProgressAttr* GetAttr() const { return m_pAttr; }
  // The percentage text as drawn: converted digits and the percent suffix.
  void FormatPercent(char* buffer, int bufferSize) const;

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnAttachItem(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout(int width, int height);
  void DrawBar();
  void FillWithBack(HDC dc, const RECT& rect, BOOL pictureAsSource);

  int m_bHorizontal = 1;
  int m_bSolid = 1;
  int m_bReverse = 0;
  CCColor m_clrBack;
  CCColor m_clrBar;
  CCColor m_clrText;
  CCTextFont m_font;
  CCImage* m_pBackPicture = nullptr;  // not owned
  CCImage* m_pBarPicture = nullptr;   // not owned
  int m_nTextPosition = kNoText;
  CCProgressAttr* m_pAttr = nullptr;
  CCRect m_rcText;
  CCRect m_rcBar;
  float m_fScale = 10.0f;
  int m_nMargin = 0;
  int m_nBarThickness = 10;
  int m_nLow = 0;
  int m_nPosition = 0;
  int m_nPrevPosition = 0;
  int m_nStep = 10;
  int m_nHigh = 1000;
  // A vertical bar made by the settings constructor has no text size until
  // SetTextSize; a typical line height keeps its text readable.
  int m_nTextHeight = 16;
  int m_nTextWidth = 40;
};
