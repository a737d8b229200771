// The text view as a hypertext browser over a help file's topics: it
// follows a link to a topic when the user activates it, and reports link and
// navigation events to its own link listeners with CCWM_HYPERTEXT_NOTIFY
// (the event as wParam, the view as lParam). The help viewer and its popup
// listen to it and turn the events into topic changes.
//
// A view built over a source hears its own view events: it registers itself
// as a listener of the view for every event. One made by the default
// constructor hears nothing until its owner registers it and gives it a
// source (at attach, through a CCHyperTextAttr).
#pragma once

#include "lib/controls/ccinform.h"
#include "lib/views/ccview.h"

class CCHprTxtParag;
struct CCHyperTextAttr;

// wParam of CCWM_HYPERTEXT_NOTIFY; single bits, so a mask selects events.
enum CCHyperTextEvent {
  hteTopicShown = 1,       // a link to a topic was followed: the source shows it
  hteExternalLink = 2,     // a link of negative value: GetLinkValue holds its low 27 bits
  hteButtonUp = 4,         // the left button came up in the view, or Enter
  hteLinkEnter = 8,
  hteLinkLeave = 16,
  hteAltLeft = 32,
  hteAltRight = 64,
  hteAltUp = 128,
  hteAltDown = 256,
};

class CCHyperText : public CCView {
 public:
  enum { LINK_VALUE_MASK = 0x07FFFFFF };

  CCHyperText(CCHprTxtParag* pSource, CCSuperScrollBar* pBar);
  CCHyperText();
  ~CCHyperText() override = default;

  BOOL AddLinkListener(CWnd* pWnd, int nMask);
  int InformLinkListeners(int nEvent);
  int GetCurrentTopic() const { return m_nCurrentTopic; }
  int GetLinkValue() const { return m_nLinkValue; }
  CCHprTxtParag* GetTopics() const { return m_pSource; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg LRESULT OnAttachItem(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDetachItem(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnViewNotify(WPARAM nEvent, LPARAM pSender);
  DECLARE_MESSAGE_MAP()

 private:
  // Follows the link the view reports as activated.
  void FollowLink();

  CCInformList m_ocLinkListeners;
  CCHprTxtParag* m_pSource = nullptr;
  int m_nCurrentTopic = -1;
  int m_nLinkValue = -1;
};
