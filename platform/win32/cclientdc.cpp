/*
 * Borrows a window's device context with GetDC and gives it back with ReleaseDC on destruction.
 */
#include "platform/win32/cclientdc.h"

#include "platform/portable/diag.h"
#include "platform/win32/cwnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  m_hDC = ::GetDC(m_hWnd);
  if (m_hDC == nullptr) REPORT_ERROR("CClientDC: GetDC failed for window %p", static_cast<void*>(m_hWnd));
}

CClientDC::~CClientDC() {
  if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, m_hDC);
  // Empties m_hDC so that the CDC destructor, which runs next, does not call DeleteDC on a
  // released context.
  Detach();
}
