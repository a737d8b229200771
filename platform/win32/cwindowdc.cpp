/*
 * Pairs GetWindowDC with ReleaseDC, keeping the window handle because the release needs it again;
 * Detach comes last, since the release still reads m_hDC.
 */
#include "platform/win32/cwindowdc.h"

#include "platform/portable/diag.h"
#include "platform/win32/cwnd.h"

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  m_hDC = ::GetWindowDC(m_hWnd);
  if (m_hDC == nullptr) REPORT_ERROR("CWindowDC: GetWindowDC failed for window %p", static_cast<void*>(m_hWnd));
}

CWindowDC::~CWindowDC() {
  if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, m_hDC);
  Detach();
}
