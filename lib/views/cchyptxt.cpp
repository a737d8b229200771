/*
 * Turns the events a text view reports about itself into link and navigation events for a second
 * list of listeners. A view event arrives in OnViewNotify; an activated link goes on to
 * FollowLink, which reports an external value or has the source show the topic and then refreshes
 * the view. Keys reach the same listeners through PreTranslateMessage.
 */
#include "lib/views/cchyptxt.h"

#include "lib/textview/cchptpar.h"
#include "lib/views/cchtxatr.h"
#include "platform/portable/diag.h"

BEGIN_MESSAGE_MAP(CCHyperText, CCView)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
  ON_MESSAGE(CCWM_VIEW_NOTIFY, OnViewNotify)
END_MESSAGE_MAP()

CCHyperText::CCHyperText(CCHprTxtParag* pSource, CCSuperScrollBar* pBar)
    : CCView(pSource, pBar, nullptr, FRAME_BLACK), m_pSource(pSource) {
  AddListener(this, 0xFFFF);
}

CCHyperText::CCHyperText() = default;

BOOL CCHyperText::AddLinkListener(CWnd* pWnd, int nMask) {
  m_ocLinkListeners.Add(pWnd, WORD(nMask));
  return TRUE;
}

int CCHyperText::InformLinkListeners(int nEvent) {
  // A listener may delete the view (a help window that closes on a link),
  // and this list with it.
  const int listeners = m_ocLinkListeners.GetCount();
  if (!m_ocLinkListeners.Send(CCWM_HYPERTEXT_NOTIFY, WORD(nEvent), reinterpret_cast<LPARAM>(this), true))
    return listeners;
  return m_ocLinkListeners.GetCount();
}

LRESULT CCHyperText::OnViewNotify(WPARAM nEvent, LPARAM) {
  if (m_pSource == nullptr) {
    ASSERT(!"cchyptxt: a view event reached a hypertext view without topics");
    return 1;
  }
  switch (nEvent) {
    case veLinkEnter:
      InformLinkListeners(hteLinkEnter);
      break;
    case veLinkLeave:
      InformLinkListeners(hteLinkLeave);
      break;
    case veLinkUp:
      FollowLink();
      break;
    case veButtonUp:
      InformLinkListeners(hteButtonUp);
      break;
    default:
      break;
  }
  return 1;
}

void CCHyperText::FollowLink() {
  const int value = GetHotValue();
  // A negative value is no topic number: only its low 27 bits are kept, so -5 is reported as
  // 0x07FFFFFB.
  if (value < 0) {
    m_nLinkValue = value & LINK_VALUE_MASK;
    InformLinkListeners(hteExternalLink);
    return;
  }
  // When the source does not show the topic, the current topic stays as it was and no event goes
  // out.
  if (!m_pSource->ShowTopic(value, TRUE)) return;
  m_nCurrentTopic = value;
  // The new topic is reported as shown, and a listener may delete the view.
  const CLifeWatch life = WatchLife();
  SetSource(nullptr, true, true);
  if (life.IsAlive()) InformLinkListeners(hteTopicShown);
}

BOOL CCHyperText::PreTranslateMessage(MSG* pMsg) {
  // A key's reports may delete the view.
  const CLifeWatch life = WatchLife();
  const BOOL viewResult = CCView::PreTranslateMessage(pMsg);
  if (!life.IsAlive()) return TRUE;
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return viewResult;
  if (::GetKeyState(VK_MENU) < 0) {
    switch (pMsg->wParam) {
      case VK_LEFT:
        InformLinkListeners(hteAltLeft);
        return TRUE;
      case VK_RIGHT:
        InformLinkListeners(hteAltRight);
        return TRUE;
      case VK_UP:
        InformLinkListeners(hteAltUp);
        return TRUE;
      case VK_DOWN:
        InformLinkListeners(hteAltDown);
        return TRUE;
      default:
        break;
    }
  }
  // Enter takes the path of a released button, through the source check in OnViewNotify. Alt+Enter
  // gets here too, since the switch above breaks out for it.
  if (pMsg->wParam == VK_RETURN) {
    OnViewNotify(veButtonUp, reinterpret_cast<LPARAM>(this));
    return TRUE;
  }
  return viewResult;
}

LRESULT CCHyperText::OnAttachItem(WPARAM wParam, LPARAM lParam) {
  if (auto* viewAttr = reinterpret_cast<CCViewAttr*>(lParam)) {
    // The cast goes from the base part back to the whole record, so the sender must pass a
    // CCHyperTextAttr.
    const CCHyperTextAttr* attr = static_cast<const CCHyperTextAttr*>(viewAttr);
    m_pSource = attr->pTopics;
    m_nCurrentTopic = attr->nCurrentTopic;
    m_nLinkValue = attr->nLinkValue;
  }
  // The base class comes last: it reports veContentShown, and a listener may then ask for the
  // topics.
  return CCView::OnAttachItem(wParam, lParam);
}

LRESULT CCHyperText::OnDetachItem(WPARAM wParam, LPARAM lParam) {
  // The topic and the link value stay with the view: the item keeps what it
  // gave.
  return CCView::OnDetachItem(wParam, lParam);
}
