#include "platform/win32/cprintinfo.h"

// An unknown length until the job paginates: 0xFFFF pages.
CPrintInfo::CPrintInfo()
    : m_nCurPage(1), m_bContinuePrinting(TRUE), m_nMinPage(1), m_nMaxPage(0xFFFF), m_nFromPage(1),
      m_nToPage(0xFFFF) {}
