#include "lib/charts/ccscrlbl.h"

#include "lib/foundation/ccfntman.h"

namespace {
const int kEnglish = 2;
}  // namespace

CCScreenLabelFaces::CCScreenLabelFaces(CDC* dc, int fontNumber, int language)
    : m_pDC(dc), m_nFontNumber(fontNumber), m_nLanguage(language) {}

CCScreenLabelFaces::~CCScreenLabelFaces() {
  if (m_bLatinLocked && g_pFontManager) g_pFontManager->ReleaseFont(m_nFontNumber, kEnglish);
}

int CCScreenLabelFaces::Width(const CCLabelRuns::Run& run) {
  if (!g_pFontManager) return 0;
  return g_pFontManager->GetTextExtent(run.text.c_str(), m_nFontNumber, run.latin ? kEnglish : m_nLanguage).Width();
}

void CCScreenLabelFaces::Draw(int x, int y, const CCLabelRuns::Run& run) {
  if (!m_pDC) return;
  if (!run.latin) {
    m_pDC->TextOut(x, y, run.text.c_str(), int(run.text.size()));
    return;
  }
  // Locked while it is selected: measuring the other runs must not push it
  // out of the font manager's cache.
  if (!m_bLatinLocked && g_pFontManager)
    m_bLatinLocked = g_pFontManager->AllocateFont(m_nFontNumber, &m_latin, true, kEnglish);
  if (!m_latin.pFont) {
    m_pDC->TextOut(x, y, run.text.c_str(), int(run.text.size()));
    return;
  }
  TEXTMETRIC own = {}, latin = {};
  m_pDC->GetTextMetrics(&own);
  CFont* previous = m_pDC->SelectObject(m_latin.pFont);
  m_pDC->GetTextMetrics(&latin);
  m_pDC->TextOut(x, y + own.tmAscent - latin.tmAscent, run.text.c_str(), int(run.text.size()));
  m_pDC->SelectObject(previous);
}
