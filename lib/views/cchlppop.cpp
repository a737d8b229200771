/*
 * Shows one help topic in a small window placed by a link and returns through EndDialog either a
 * chosen topic or -1. The constructor sets the topic in the source; OnInitDialog then takes the
 * screen snapshot, builds the view and calls FitToText, which measures, places and creates it.
 * OnEraseBkgnd and OnPaint draw the snapshot and shadow around the view. The view's notifications
 * drive the rest, with m_bClosing carrying a link click over to the button release that follows.
 */
#include "lib/views/cchlppop.h"

#include "lib/controls/ccscrbar.h"
#include "lib/textview/cchptpar.h"
#include "lib/views/cchelp.h"
#include "lib/views/cchyptxt.h"
#include "platform/portable/diag.h"

BEGIN_MESSAGE_MAP(CCHelpPopup, CDialog)
  ON_MESSAGE(CCWM_HYPERTEXT_NOTIFY, OnLinkNotify)
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CCHelpPopup::CCHelpPopup(UINT nTemplateId, int nTopic, CCHprTxtParag* pSource, CCHelp* pViewer, int x, int y,
                         int nLineHeight)
    : CDialog(nTemplateId, pViewer),
      m_pSource(pSource),
      m_nAnchorX(x),
      m_nAnchorY(y),
      m_pViewer(pViewer),
      m_nLineHeight(nLineHeight),
      m_nScreenWidth(::GetSystemMetrics(SM_CXSCREEN)),
      m_nScreenHeight(::GetSystemMetrics(SM_CYSCREEN)) {
  // The popup's source has no Back of its own to serve: recording would only
  // grow its history with every popup.
  if (m_pSource != nullptr) m_pSource->ShowTopic(nTopic, FALSE);
}

CCHelpPopup::~CCHelpPopup() { ReleaseSnapshot(); }

void CCHelpPopup::TakeSnapshot() {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) {
    REPORT_ERROR("Help Error : Can not read the screen for the popup");
    return;
  }
  m_hSnapshotDc = ::CreateCompatibleDC(screen);
  m_hSnapshot = ::CreateCompatibleBitmap(screen, m_nScreenWidth, m_nScreenHeight);
  if (m_hSnapshotDc != nullptr && m_hSnapshot != nullptr) {
    // A bitmap should not be deleted while selected into a DC, so the old one is kept for
    // ReleaseSnapshot to put back first.
    m_hOldBitmap = ::SelectObject(m_hSnapshotDc, m_hSnapshot);
    ::BitBlt(m_hSnapshotDc, 0, 0, m_nScreenWidth, m_nScreenHeight, screen, 0, 0, SRCCOPY);
  } else {
    REPORT_ERROR("Help Error : Can not make the popup's screen snapshot");
  }
  ::ReleaseDC(nullptr, screen);
}

void CCHelpPopup::ReleaseSnapshot() {
  if (m_hSnapshotDc != nullptr) {
    if (m_hOldBitmap != nullptr) ::SelectObject(m_hSnapshotDc, m_hOldBitmap);
    ::DeleteDC(m_hSnapshotDc);
  }
  if (m_hSnapshot != nullptr) ::DeleteObject(m_hSnapshot);
  m_hSnapshotDc = nullptr;
  m_hSnapshot = nullptr;
  m_hOldBitmap = nullptr;
}

BOOL CCHelpPopup::OnInitDialog() {
  CDialog::OnInitDialog();
  ModifyStyle(WS_CAPTION, 0);
  ModifyStyleEx(WS_EX_DLGMODALFRAME, 0);
  if (m_pSource == nullptr || m_pViewer == nullptr) {
    REPORT_ERROR("Help Error : A popup needs the viewer and its source");
    EndDialog(-1);
    return TRUE;
  }
  // The screen is copied before the popup is placed and shown, so the popup is not in its own
  // background.
  TakeSnapshot();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  m_pScrollBar.reset(new CCScrollBar(0, 100, 10));
  // The bar is created outside the client area: the view gets a bar to work with, but none shows
  // here.
  m_pScrollBar->Create(SBS_VERT, CRect(-50, -50, -100, -100), this, BAR_ID);
  m_pView.reset(new CCHyperText(m_pSource, m_pScrollBar.get()));
  m_pView->AddLinkListener(this, 0xFFFF);
  // The fonts must be set before FitToText, which measures the text.
  m_pViewer->SetupPopupView(m_pView.get());
  FitToText();
  return TRUE;
}

void CCHelpPopup::FitToText() {
  CCHyperText& view = *m_pView;
  view.EnableCaret(false);
  view.EnableSelection(false);
  view.SetBorders(1, 1);
  int width = START_WIDTH, height = 1;
  // Widens until the width exceeds 1.1 times the height or comes within 100 pixels of the
  // screen's. If 300 gives a height of 400, 3000 is not above 4400 and 350 is tried; if that gives
  // 300, 3500 is above 3300 and the loop ends.
  for (;;) {
    int measured = width;
    view.CalcTextSize(measured, height, m_nScreenHeight);
    width = measured;
    if (height < 1) height = 1;
    if (width * 10 > height * 11 || width + 100 >= m_nScreenWidth) break;
    width += WIDTH_STEP;
  }
  CRect rect;
  // Centred on the anchor, one and a half line heights below it: anchor 500, 200 with width 400
  // and line height 20 gives left 300, top 230 and right 708.
  rect.left = m_nAnchorX - width / 2;
  rect.top = m_nAnchorY + (m_nLineHeight * 3) / 2;
  rect.right = rect.left + width + 8;
  rect.bottom = rect.top + height + 6;
  // Each correction from here on shifts the window, its size unchanged, to 10 pixels from the edge
  // it reached.
  if (rect.left < 1) {
    rect.left = 10;
    rect.right = width + 18;
  }
  if (rect.right >= m_nScreenWidth) {
    rect.right = m_nScreenWidth - 10;
    rect.left = rect.right - width - 8;
  }
  if (rect.top < 1) {
    rect.top = 10;
    rect.bottom = height + 16;
  }
  if (rect.bottom >= m_nScreenHeight) {
    rect.bottom = m_nScreenHeight - 10;
    rect.top = rect.bottom - height - 6;
  }
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  CRect client;
  GetClientRect(&client);
  // The bands left free at the right and bottom are where the shadow shows.
  client.right -= SHADOW;
  client.bottom -= SHADOW;
  view.Create(client, this, VIEW_ID);
  // With the capture the view also receives mouse messages from outside itself, so a click beside
  // the popup can close it.
  view.SetCapture();
}

LRESULT CCHelpPopup::OnLinkNotify(WPARAM nEvent, LPARAM) {
  switch (nEvent) {
    case hteTopicShown:
      // The flag makes the next hteButtonUp pass without effect; otherwise it would end the dialog
      // again with -1 in place of this topic.
      m_bClosing = 1;
      EndDialog(m_pView->GetCurrentTopic());
      break;
    case hteExternalLink:
      m_bClosing = 1;
      m_pSource->ShowTopic(m_pView->GetLinkValue(), FALSE);
      m_pView->SetSource(m_pSource, true, true);
      // Only the window goes, the view object stays: FitToText measures the new topic and creates
      // the window again at the same anchor.
      m_pView->DestroyWindow();
      FitToText();
      break;
    case hteButtonUp:
      if (m_bClosing)
        m_bClosing = 0;
      else
        EndDialog(-1);
      break;
    case hteLinkEnter:
      ::ReleaseCapture();
      break;
    case hteLinkLeave:
      m_pView->SetCapture();
      break;
    default:
      break;
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return 1;
}

CPoint CCHelpPopup::ClientOrigin() const {
  CPoint origin(0, 0);
  ClientToScreen(&origin);
  return origin;
}

BOOL CCHelpPopup::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  HDC dc = pDC->GetSafeHdc();
  // The snapshot starts at the screen's corner, so the client area's screen position is also its
  // place in the snapshot.
  const CPoint origin = ClientOrigin();
  if (m_hSnapshotDc != nullptr)
    ::BitBlt(dc, 0, 0, client.Width(), client.Height(), m_hSnapshotDc, origin.x, origin.y, SRCCOPY);
  // The halftone bands left uncovered by the view are the shadow.
  static const WORD kHalftone[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kHalftone);
  HBRUSH brush = pattern != nullptr ? ::CreatePatternBrush(pattern) : nullptr;
  if (brush != nullptr) {
    RECT shadow = {SHADOW, SHADOW, client.right, client.bottom};
    ::FillRect(dc, &shadow, brush);
    ::DeleteObject(brush);
  }
  if (pattern != nullptr) ::DeleteObject(pattern);
  return TRUE;
}

void CCHelpPopup::OnPaint() {
  // The paint DC validates the window and has a pending background erased first, so it is made
  // even when there is no snapshot to draw.
  CPaintDC dc(this);
  if (m_hSnapshotDc == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // SRCERASE keeps the snapshot's pixel where the halftone is black and gives black where it is
  // white, which darkens the image into a shadow.
  const CPoint origin = ClientOrigin();
  ::BitBlt(dc.GetSafeHdc(), SHADOW, SHADOW, client.Width() - SHADOW, client.Height() - SHADOW, m_hSnapshotDc,
           origin.x, origin.y, SRCERASE);
}

void CCHelpPopup::OnDestroy() {
  // Only the windows are destroyed here; the view and bar objects are freed with the popup.
  if (m_pView && m_pView->GetSafeHwnd() != nullptr) m_pView->DestroyWindow();
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd() != nullptr) m_pScrollBar->DestroyWindow();
  CDialog::OnDestroy();
}
