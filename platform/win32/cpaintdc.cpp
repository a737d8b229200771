/*
 * Brackets the painting of one window with BeginPaint and EndPaint, which must get the same window
 * and m_ps; a missing window or failed start is reported, and EndPaint runs only for a non-null
 * context.
 */
#include "platform/win32/cpaintdc.h"

#include <cstring>

#include "platform/portable/diag.h"
#include "platform/win32/cwnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  std::memset(&m_ps, 0, sizeof(m_ps));
  if (m_hWnd == nullptr) {
    REPORT_ERROR("CPaintDC: no window to paint");
    return;
  }
  m_hDC = ::BeginPaint(m_hWnd, &m_ps);
  if (m_hDC == nullptr) REPORT_ERROR("CPaintDC: BeginPaint failed for window %p", static_cast<void*>(m_hWnd));
}

CPaintDC::~CPaintDC() {
  if (m_hDC != nullptr) ::EndPaint(m_hWnd, &m_ps);
  // Ended, not deleted: CDC must not delete it.
  Detach();
}
