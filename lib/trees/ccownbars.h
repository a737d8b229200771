// The scroll bars a tree or genealogy view makes for itself when its caller
// gives none: made with the view, created as its children when its window
// is, and destroyed before it, since a child window must not outlive the
// objects behind it. The bars the caller gives stay the caller's.
#pragma once

#include <memory>

#include "platform/gui.h"

class CCSuperScrollBar;

class CCOwnBars {
 public:
  CCOwnBars();
  ~CCOwnBars();

  // Makes a bar for each one not given; the bars to scroll with come back
  // through horzBar and vertBar.
  void Make(CCSuperScrollBar** horzBar, CCSuperScrollBar** vertBar);
  BOOL HasHorz() const { return m_pHorz != nullptr; }
  BOOL HasVert() const { return m_pVert != nullptr; }
  // Their windows, children of the view, which hears every scroll; a bar
  // whose window is there already is left as it is.
  void CreateWindows(CWnd* view);
  void DestroyWindows();

 private:
  std::unique_ptr<CCSuperScrollBar> m_pHorz, m_pVert;
};
