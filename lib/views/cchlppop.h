// A borderless, shadowed window beside a popup link that shows one topic of
// the viewer's help file and closes on the next click. A popup link inside
// it shows that topic in the same popup, resized; a topic link ends it with
// that topic, which the viewer then shows.
//
// It looks as if it floated over the screen: it takes a snapshot of the
// screen when it opens, paints the part under itself as its background and
// a halftone shadow along its right and bottom edges.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/gui.h"

class CCHelp;
class CCHprTxtParag;
class CCHyperText;
class CCScrollBar;

class CCHelpPopup : public CDialog {
 public:
  enum {
    SHADOW = 6,
    VIEW_ID = 300,
    BAR_ID = 50,
    START_WIDTH = 300,
    WIDTH_STEP = 50,
  };

  // The source shows the topic without recording it in its history.
  CCHelpPopup(UINT nTemplateId, int nTopic, CCHprTxtParag* pSource, CCHelp* pViewer, int x, int y, int nLineHeight);
  ~CCHelpPopup() override;

  BOOL OnInitDialog() override;
  CCHyperText* GetView() const { return m_pView.get(); }

 protected:
  afx_msg LRESULT OnLinkNotify(WPARAM nEvent, LPARAM pView);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // Finds a width that makes the text a little wider than high, places the
  // window beside the anchor inside the screen and creates the view in it.
  void FitToText();
  void TakeSnapshot();
  void ReleaseSnapshot();
  // Where the client area's top-left corner lies on the screen.
  CPoint ClientOrigin() const;

  int m_bClosing = 0;
  HBITMAP m_hSnapshot = nullptr;  // owned
  CCHprTxtParag* m_pSource;
  std::unique_ptr<CCHyperText> m_pView;
  std::unique_ptr<CCScrollBar> m_pScrollBar;
  HDC m_hSnapshotDc = nullptr;  // owned, holds m_hSnapshot while the popup lives
  HGDIOBJ m_hOldBitmap = nullptr;
  int m_nAnchorX;
  int m_nAnchorY;
  CCHelp* m_pViewer;
  int m_nLineHeight;
  int m_nScreenWidth;
  int m_nScreenHeight;
};
