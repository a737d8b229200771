#include "lib/charts/ccscrlbl.h"

#include <cstdlib>
#include <string>

#include "lib/foundation/ccfacetb.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccfsm.h"

namespace {
const int kEnglish = 2;
// The English fonts of the first family, smallest first: where a
// Persian-script font number has no English font of its own.
const int kLatinFallbackFirst = 0;
const int kLatinFallbackLast = 5;

// The English font that draws the Latin runs of a text in fontNumber of
// language: the same number, or past the English table (the Persian-script
// table is longer) the fallback nearest in height.
int LatinFontNumber(int fontNumber, int language) {
  if (language == kEnglish || CCFaceTable::English(fontNumber)) return fontNumber;
  const CCFarsiFaceRow* own = CCFaceTable::Farsi(fontNumber);
  if (!own) return fontNumber;
  int best = kLatinFallbackFirst;
  for (int n = kLatinFallbackFirst; n <= kLatinFallbackLast; ++n)
    if (std::abs(CCFaceTable::English(n)->nHeight - own->nHeight) <
        std::abs(CCFaceTable::English(best)->nHeight - own->nHeight))
      best = n;
  return best;
}
}  // namespace

CCScreenLabelFaces::CCScreenLabelFaces(CDC* dc, int fontNumber, int language)
    : m_pDC(dc), m_nFontNumber(fontNumber), m_nLanguage(language),
      m_nLatinFontNumber(LatinFontNumber(fontNumber, language)) {}

CCScreenLabelFaces::~CCScreenLabelFaces() {
  if (m_bLatinLocked && g_pFontManager) g_pFontManager->ReleaseFont(m_nLatinFontNumber, kEnglish);
}

int CCScreenLabelFaces::Width(const CCLabelRuns::Run& run) {
  if (!g_pFontManager) return 0;
  // The font manager measures markup: the run's characters are handed to it
  // as the markup that shows them.
  const std::string markup = CCFSM::Literal(run.text.c_str());
  if (run.latin) return g_pFontManager->GetTextExtent(markup.c_str(), m_nLatinFontNumber, kEnglish).Width();
  return g_pFontManager->GetTextExtent(markup.c_str(), m_nFontNumber, m_nLanguage).Width();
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
    m_bLatinLocked = g_pFontManager->AllocateFont(m_nLatinFontNumber, &m_latin, true, kEnglish);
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
