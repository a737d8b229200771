// The layout half of the paragraph engine: formats, line breaking,
// justification, poem blocks and the heights pagination asks for.
#include "lib/charts/ccparmng.h"

#include <algorithm>
#include <cstring>

#include "lib/charts/ccpgmng.h"
#include "platform/portable/diag.h"

namespace {

enum { MARGIN_BOTTOM = 0, MARGIN_LEFT = 1, MARGIN_RIGHT = 2, MARGIN_TOP = 3 };

}  // namespace

CCParaManager::CCParaManager()
    : m_bPoemEnd(0), m_unit{0, 0, -1, 0}, m_bInPoem(0), m_anMargins{0, 0, 0, 0}, m_nLayoutFlags(0),
      m_pPageManager(nullptr), m_nPoemMode(0), m_pStream(nullptr), m_pDC(nullptr), m_drawn{0, 0, 0, 0},
      m_nPageWidth(0), m_nPageHeight(0), m_nPoemStart(0), m_nPoemCounter(0), m_nPoemTotal(0),
      m_nPoemSlack(0), m_fPictureScale(1.0f), m_nLineBegin(0), m_bFitToWidth(false), m_bLayoutAid(false),
      m_bLineLimitReported(false), m_nStretchSpaces(0), m_nStretchWidth(0), m_nStretchBonus(0) {
  m_reader.Detach();
  m_lines.nCount = 0;
  m_lines.nParagraphStart = -1;
  m_lines.nKind = KIND_TEXT;
  m_lines.pictureSize = {0, 0};
}

CCParaManager::~CCParaManager() { ClearMarginNotes(); }

bool CCParaManager::IsAttached() const { return m_pDC != nullptr && m_pDC->GetSafeHdc() != nullptr; }

void CCParaManager::Attach(CDC* pDC, CCStream* pStream, int nBottom, int nLeft, int nRight, int nTop,
                           int nPageWidth, int nPageHeight, CCPageMng* pPageManager) {
  ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  m_pDC = pDC;
  m_pStream = pStream;
  m_pDC->SetTextAlign(TA_BASELINE);
  m_pDC->SetBkMode(TRANSPARENT);
  m_anMargins[MARGIN_BOTTOM] = nBottom;
  m_anMargins[MARGIN_LEFT] = nLeft;
  m_anMargins[MARGIN_RIGHT] = nRight;
  m_anMargins[MARGIN_TOP] = nTop;
  m_nPageWidth = nPageWidth;
  m_nPageHeight = nPageHeight;
  m_pPageManager = pPageManager;
  m_default.nLineWidth = nPageWidth - nLeft - nRight;
  m_fonts.Attach(pDC);
  m_reader.SetStream(pStream);
  m_nPoemMode = 0;
  m_bInPoem = 0;
  m_nPoemCounter = 0;
  m_bPoemEnd = 0;
  m_lines.nCount = 0;
  m_lines.nParagraphStart = -1;
  m_bLineLimitReported = false;
  // Wine's printer, screen and memory contexts answer -1 ("more than the
  // table holds"): that is a colour device too, not one of two colours.
  const int colors = pDC->GetDeviceCaps(NUMCOLORS);
  m_colors.SetPalette(colors > 2 || colors < 0 ? CCColorMng::PALETTE_COLOR : CCColorMng::PALETTE_MONOCHROME);
}

void CCParaManager::ResetState() {
  const int width = m_current.nLineWidth;
  m_current = m_default;
  m_current.szPicture[0] = '\0';
  if (m_default.nLineWidth == 0) m_current.nLineWidth = width;
  m_fonts.ApplyBaseScale();
  m_fonts.ClearSaved();
  m_colors.ResetSaved();
  m_justify.Rewind();
  if (!IsAttached()) return;
  m_fonts.SelectFont(m_current.key);
  m_pDC->SetTextColor(m_colors.GetColor(m_current.nTextColor));
  m_pDC->SetBkColor(m_colors.GetColor(1));
}

void CCParaManager::ReadParagraphAttributes() {
  if (m_pStream == nullptr) return;
  int resumeAt = m_pStream->GetPos();
  CCParaTagReader reader(m_pStream);
  for (;;) {
    const int kind = reader.NextToken();
    const CCFormatParam& token = reader.Token();
    // A paragraph's attributes stop at its first character or at its end:
    // the run of tags of the next paragraph is that paragraph's.
    if (kind == TAGKIND_TEXT || kind == TAGKIND_END_PARAGRAPH || kind == TAGKIND_END_TEXT) break;
    if (kind != TAGKIND_PARAGRAPH) continue;
    switch (token.nValue) {
      case TAG_PI: m_current.nIndent = token.anNumbers[0]; break;
      case TAG_GS: m_current.nLineSpacing = token.anNumbers[0]; break;
      case TAG_PT: m_current.nShading = (BYTE)token.anNumbers[0]; break;
      case TAG_AC: m_current.nAlignment = CCParaFormat::ALIGN_CENTER; break;
      case TAG_AF: m_current.nAlignment = CCParaFormat::ALIGN_JUSTIFY; break;
      case TAG_AL: m_current.nAlignment = CCParaFormat::ALIGN_LEFT; break;
      case TAG_AR: m_current.nAlignment = CCParaFormat::ALIGN_RIGHT; break;
      case TAG_PV:
        m_current.frame = {token.anNumbers[0], token.anNumbers[1], token.anNumbers[2], token.anNumbers[3]};
        m_current.bFramed = 1;
        break;
      case TAG_RD: m_fonts.ResetScale(); break;
      case TAG_LR: m_current.nDirection = CCParaFormat::DIR_LTR; break;
      case TAG_RL: m_current.nDirection = CCParaFormat::DIR_RTL; break;
      case TAG_PICTURE:
        if (token.szText[0] == '\0') break;  // PP names no picture
        if (std::strlen(token.szText) >= sizeof(m_current.szPicture)) {
          REPORT_ERROR("Paragraph layout: the picture name \"%.40s...\" is longer than %d bytes",
                       token.szText, (int)sizeof(m_current.szPicture) - 1);
          break;
        }
        std::strcpy(m_current.szPicture, token.szText);
        resumeAt = m_pStream->GetPos();
        break;
      default: break;
    }
  }
  m_pStream->Seek(resumeAt);
}

void CCParaManager::ApplyPageTag(const CCFormatParam& token) {
  if (m_pPageManager == nullptr) return;
  switch (token.nValue) {
    case TAG_H1: m_pPageManager->SetRunningTexts(token.szText, nullptr); break;
    case TAG_H2: m_pPageManager->SetRunningTexts(nullptr, token.szText); break;
    case TAG_FF: m_pPageManager->PageBreak(token.anNumbers[0]); break;
    case TAG_DH: m_pPageManager->SuppressHeader(); break;
    default: break;
  }
}

int CCParaManager::LayoutLine(int nWidth, int* pnRemain, int* pnCarried, int nNoteLine) {
  if (m_pStream == nullptr) return BREAK_TEXT | BREAK_PARAGRAPH | BREAK_HARD;
  const int lineStart = m_pStream->GetPos();
  m_pStream->SetLineStart(lineStart);
  m_pStream->SetLineEnd(lineStart);
  m_justify.ClearCandidates();
  m_fonts.SetSelectMode(CCParaFontMng::SELECT_MEASURE);

  int available = nWidth - *pnCarried;
  bool done = false;
  bool readAny = false;
  int kind = 0;
  int lastTextStart = lineStart;
  // The width of the space at the last break point: it ends this line, so
  // it is not part of what the next line starts with.
  int breakSpace = 0;
  const bool justified = m_current.nAlignment == CCParaFormat::ALIGN_JUSTIFY;
  // A line always takes at least one token, even when the part carried over
  // from the line before already fills it: otherwise it would end where it
  // began and the layout would never move on.
  while ((available > 0 || !readAny) && !done) {
    readAny = true;
    const int tokenStart = m_pStream->GetPos();
    const int tokenKind = m_reader.NextToken();
    const CCFormatParam& token = m_reader.Token();
    switch (tokenKind) {
      case TAGKIND_TEXT: {
        const int c = token.nValue;
        if (c == 0 || c == 10) {
          kind = c == 0 ? (BREAK_TEXT | BREAK_PARAGRAPH | BREAK_HARD) : BREAK_HARD;
          *pnRemain = available;
          m_pStream->SetLineEnd(m_pStream->GetPos());
          done = true;
          break;
        }
        if (c == 13) break;
        if (c == ' ') {
          *pnRemain = available;
          m_pStream->SetLineEnd(m_pStream->GetPos());
          breakSpace = WidthOf(c);
        }
        lastTextStart = tokenStart;
        available -= WidthOf(c);
        if (justified && m_fonts.IsElongatingFace() && m_justify.IsJoiningLetter(c))
          m_justify.AddCandidate(m_pStream->GetPos(), WidthOf(CCParaJustify::ELONGATION_CODE));
        break;
      }
      case TAGKIND_FONT: ApplyFontTag(token); break;
      case TAGKIND_COLOR: ApplyColorTag(token.nValue, token.anNumbers[0]); break;
      case TAGKIND_PARAGRAPH:
        if (token.nValue == TAG_PM) m_notes.push_back({nNoteLine, token.szText});
        break;
      case TAGKIND_PAGE: ApplyPageTag(token); break;
      case TAGKIND_END_PARAGRAPH:
        *pnRemain = available;
        m_pStream->SetLineEnd(m_pStream->GetPos());
        if (m_pStream->PeekAt(0) == '\\' && m_pStream->PeekAt(1) == 'p' && m_pStream->PeekAt(2) == 'e') {
          m_pStream->Seek(m_pStream->GetPos() - 3);
          kind = BREAK_POEM_END | BREAK_PARAGRAPH | BREAK_HARD;
        } else {
          kind = BREAK_PARAGRAPH | BREAK_HARD;
        }
        done = true;
        break;
      case TAGKIND_END_TEXT:
        kind = BREAK_TEXT | BREAK_PARAGRAPH | BREAK_HARD;
        *pnRemain = available;
        m_pStream->SetLineEnd(m_pStream->GetPos());
        done = true;
        break;
      case TAGKIND_TAB:
        if (token.nValue == TAG_SH) available = nWidth - token.anNumbers[0];
        else if (token.nValue == TAG_LM) available = token.anNumbers[0];
        else if (token.nValue == TAG_RM) available = m_nPageWidth - token.anNumbers[0];
        else break;
        *pnRemain = available;
        m_pStream->SetLineEnd(m_pStream->GetPos());
        breakSpace = 0;
        break;
      case TAGKIND_BLOCK:
        if (token.nValue == TAG_PE) {
          *pnRemain = available;
          m_pStream->SetLineEnd(m_pStream->GetPos());
          m_pStream->Seek(m_pStream->GetPos() - 3);
          kind = BREAK_POEM_END | BREAK_PARAGRAPH | BREAK_HARD;
          done = true;
        } else if (token.nValue == TAG_PB) {
          *pnRemain = available;
          m_pStream->SetLineEnd(m_pStream->GetPos());
          kind = BREAK_POEM_BEGIN | BREAK_PARAGRAPH | BREAK_HARD;
        }
        break;
      default: break;
    }
  }

  if (!done && m_pStream->GetLineEnd() == lineStart) {
    // No break point: the line ends before the character that overflowed,
    // and the next line starts with it; a character wider than the whole
    // line stays on its own line.
    if (lastTextStart > m_nLineBegin) {
      m_pStream->SetLineEnd(lastTextStart);
      m_pStream->Seek(lastTextStart);
    } else {
      m_pStream->SetLineEnd(m_pStream->GetPos());
    }
    *pnRemain = 0;
    *pnCarried = 0;
  } else if (!done) {
    *pnCarried = *pnRemain - available - breakSpace;
  }

  if ((justified && !(kind & BREAK_HARD)) || m_unit.nPoemLine > 0)
    m_justify.Distribute(*pnRemain, m_pStream->GetLineEnd());
  return kind;
}

SIZE CCParaManager::LayoutParagraph(int nWidth) {
  SIZE size = {0, 0};
  ASSERT(IsAttached());
  if (!IsAttached() || m_pStream == nullptr) return size;
  ClearMarginNotes();
  m_justify.ClearPlacements();
  m_lines.nParagraphStart = m_pStream->GetPos();
  m_lines.nKind = KIND_TEXT;
  m_lines.nCount = 0;
  m_fonts.SetSelectMode(CCParaFontMng::SELECT_MEASURE);
  ReadParagraphAttributes();
  m_nLayoutFlags = LAYOUT_STARTED;

  if (m_current.szPicture[0] != '\0') {
    size = MeasurePicture(m_current.szPicture, m_bFitToWidth);
    m_nLayoutFlags |= LAYOUT_DONE;
    if (m_pStream->GetPos() >= m_pStream->GetLength()) m_nLayoutFlags |= LAYOUT_TEXT_ENDED;
    return size;
  }

  int remain = 0;
  int carried = 0;
  bool first = true;
  int i = 0;
  m_nLineBegin = m_lines.nParagraphStart;
  for (; !(m_nLayoutFlags & LAYOUT_DONE) && i < MAX_LINES; ++i) {
    if (m_nLayoutFlags & LAYOUT_STARTED) {
      first = true;
      carried = 0;
    }
    const int width = first ? nWidth - m_current.nIndent : nWidth;
    remain = 0;
    m_nLayoutFlags = LayoutLine(width, &remain, &carried, i);
    CCParaLine& line = m_lines.aLines[i];
    line.nEnd = m_pStream->GetLineEnd();
    line.nRemain = remain;
    if (m_nLayoutFlags != 0) line.nType = first ? CCParaLine::TYPE_ONLY : CCParaLine::TYPE_LAST;
    else line.nType = first ? CCParaLine::TYPE_FIRST : CCParaLine::TYPE_MIDDLE;
    first = false;
    m_nLineBegin = line.nEnd;
  }
  m_lines.nCount = i;
  if ((m_nLayoutFlags & LAYOUT_DONE) && i > 0 && m_pStream->GetPos() > m_lines.aLines[i - 1].nEnd) {
    // A PB that ended the paragraph on a full line: what was read after it
    // belongs to the next unit.
    m_pStream->Seek(m_lines.aLines[i - 1].nEnd);
  }
  if (!(m_nLayoutFlags & LAYOUT_DONE)) {
    // Cut at the line limit: the paragraph ends after its last line, and
    // the next unit starts just after it.
    if (!m_bLineLimitReported) {
      REPORT_ERROR("Paragraph layout: a paragraph of more than %d lines is cut", (int)MAX_LINES);
      m_bLineLimitReported = true;
    }
    m_pStream->Seek(m_lines.aLines[i - 1].nEnd);
    m_nLayoutFlags = LAYOUT_DONE | (m_pStream->GetPos() >= m_pStream->GetLength() ? LAYOUT_TEXT_ENDED : 0);
  }
  size.cx = nWidth;
  size.cy = (LONG)(i * LineHeight());
  return size;
}

SIZE CCParaManager::MeasureUnit() {
  SIZE size = {0, 0};
  ASSERT(IsAttached());
  if (!IsAttached() || m_pStream == nullptr) {
    m_nLayoutFlags = LAYOUT_DONE | LAYOUT_TEXT_ENDED;
    return size;
  }
  const int start = m_pStream->GetPos();
  int unitFrom = start;
  m_fonts.SetSelectMode(CCParaFontMng::SELECT_MEASURE);
  ResetState();
  ReadParagraphAttributes();
  const int lineWidth = m_current.nLineWidth;
  int result = 0;
  bool laidOut = false;

  while (!laidOut) {
    const int tokenKind = m_reader.NextToken();
    const CCFormatParam& token = m_reader.Token();
    if (tokenKind == TAGKIND_BLOCK && token.nValue == TAG_PB) {
      // A PB inside a poem does not start it again: the lines before it
      // would be measured in the first pass only and never drawn.
      if (m_nPoemMode == 0 && !m_bInPoem) {
        m_nPoemSlack = lineWidth;
        m_nPoemStart = unitFrom;
        m_nPoemCounter = 0;
      }
      m_bInPoem = 1;
      continue;
    }
    if (tokenKind == TAGKIND_BLOCK && token.nValue == TAG_PE && m_nPoemCounter != 0) {
      m_bInPoem = 0;
      if (m_nPoemMode == 0) {
        m_pStream->Seek(m_nPoemStart);
        unitFrom = m_nPoemStart;
        m_nPoemMode = 2;
        m_nPoemTotal = m_nPoemCounter;
        m_nPoemCounter = 0;
        continue;
      }
      result = 2;
      m_nPoemMode = 0;
      m_nPoemCounter = 0;
      m_bPoemEnd = 1;
    }
    if (tokenKind == TAGKIND_BLOCK) {
      // A poem end with no poem line before it closes the poem too.
      if (token.nValue == TAG_PE && m_nPoemMode == 0) m_bInPoem = 0;
      m_unit.nColumnWidth = -1;
      break;
    }
    if (!m_bInPoem) {
      // Each unit is laid out in the state its own attributes give; those
      // read above belong to where the call started, which a poem's second
      // pass leaves.
      m_pStream->Seek(unitFrom);
      ResetState();
      m_unit.nPoemLine = 0;
      m_unit.nPoemTotal = 0;
      m_unit.nStart = unitFrom;
      size = LayoutParagraph(lineWidth);
      result = m_nLayoutFlags;
      m_unit.nColumnWidth = lineWidth;
    } else if (m_nPoemMode == 0) {
      ++m_nPoemCounter;
      m_pStream->Seek(unitFrom);
      ResetState();
      m_unit.nPoemLine = 0;
      size = LayoutParagraph(lineWidth);
      result = m_nLayoutFlags;
      if (m_lines.nCount > 0)
        m_nPoemSlack = std::min(m_nPoemSlack, m_lines.aLines[0].nRemain - m_fonts.GetScale() * 50 / 100);
      m_unit.nColumnWidth = -1;
      if (result & LAYOUT_TEXT_ENDED) {
        // A poem that the text ends before its PE: its lines are laid out
        // and drawn all the same.
        m_pStream->Seek(m_nPoemStart);
        unitFrom = m_nPoemStart;
        m_nPoemMode = 2;
        m_nPoemTotal = m_nPoemCounter;
        m_nPoemCounter = 0;
        m_bInPoem = 0;
        continue;
      }
    } else {
      ++m_nPoemCounter;
      m_pStream->Seek(unitFrom);
      ResetState();
      m_unit.nPoemLine = m_nPoemCounter;
      m_unit.nPoemTotal = m_nPoemTotal;
      m_unit.nStart = unitFrom;
      const int width = std::max(1, lineWidth - m_nPoemSlack);
      size = LayoutParagraph(width);
      result = m_nLayoutFlags;
      m_unit.nColumnWidth = width;
      if ((result & LAYOUT_TEXT_ENDED) && m_nPoemCounter >= m_nPoemTotal) {
        m_nPoemMode = 0;
        m_nPoemCounter = 0;
        m_bInPoem = 0;
      }
    }
    laidOut = true;
    if (m_pStream->GetPos() <= unitFrom) {
      // A unit that took nothing (a P} left for the next unit before a PE)
      // steps over one token, or it would be laid out again for ever.
      m_reader.NextToken();
      if (m_bInPoem && m_nPoemCounter > 0) --m_nPoemCounter;
      m_unit.nColumnWidth = -1;
      size = {0, 0};
      result &= LAYOUT_TEXT_ENDED;
    }
  }
  m_nLayoutFlags = result;
  return size;
}

void CCParaManager::SetUnitInfo(int nPoemLine, int nColumnWidth, int nPoemTotal) {
  m_nPoemCounter = nPoemLine;
  m_unit.nPoemLine = nPoemLine;
  m_unit.nColumnWidth = nColumnWidth;
  m_unit.nPoemTotal = nPoemTotal;
}

double CCParaManager::LineHeight() const {
  // GS 0 is a valid tag; a line still takes one unit.
  return std::max(1.0, m_fonts.GetScale() * m_current.nLineSpacing / 100.0);
}

int CCParaManager::GetUnitHeight(int nFirst, int nLast, bool bMeasuring) {
  if (m_lines.nKind == KIND_PICTURE) {
    // A picture's lines are the rows of its scaled height.
    const int last = std::min(nLast, m_lines.nCount);
    return std::max(0, last - nFirst + 1);
  }
  if (m_nPoemCounter != 0) {
    if (m_nPoemMode == 0 && bMeasuring) return 0;
    // An odd poem line shares its row with the even one after it; the last
    // line of a poem of odd length has none and takes its row itself, or
    // the text after the poem would be drawn over it.
    if ((m_unit.nPoemLine & 1) && m_unit.nPoemLine < m_unit.nPoemTotal && m_unit.nColumnWidth >= 0 &&
        m_unit.nColumnWidth < m_current.nLineWidth / 2 - 100)
      return 0;
  }
  if (m_nPoemCounter == 0 && m_nPoemMode == 2) return 0;
  if (m_bPoemEnd) {
    m_bPoemEnd = 0;
    return 0;
  }
  const int last = std::min(nLast, m_lines.nCount);
  const int n = last - nFirst + 1;
  if (n <= 0) return 0;
  return (int)(n * LineHeight());
}

int CCParaManager::LinesForHeight(int nHeight) const {
  if (m_lines.nKind == KIND_PICTURE) return std::max(1, nHeight);
  return (int)(nHeight / LineHeight() + 1);
}

void CCParaManager::SplitHeight(int nHeight, int* pnLines, int* pnLeftover) const {
  if (nHeight == -1) {
    *pnLines = m_lines.nCount;
    *pnLeftover = 0;
    return;
  }
  if (m_lines.nKind == KIND_PICTURE) {
    // Rows in both modes: a picture split in text lines would count rows
    // as lines of text and print again on page after page.
    *pnLines = std::max(0, nHeight);
    *pnLeftover = 0;
    return;
  }
  const double lh = LineHeight();
  *pnLines = (int)(nHeight / lh + 1);
  *pnLeftover = (int)(lh - nHeight % std::max(1, (int)lh));
}

int CCParaManager::MeasureWidestWord() {
  if (!IsAttached() || m_pStream == nullptr) return 0;
  const int position = m_pStream->GetPos();
  m_fonts.SetSelectMode(CCParaFontMng::SELECT_MEASURE);
  ResetState();
  ReadParagraphAttributes();
  CCParaTagReader reader(m_pStream);
  int widest = 0;
  int word = 0;
  for (bool done = false; !done;) {
    const int kind = reader.NextToken();
    const CCFormatParam& token = reader.Token();
    switch (kind) {
      case TAGKIND_TEXT:
        if (token.nValue == 0) done = true;
        else if (token.nValue == ' ' || token.nValue == 10 || token.nValue == 13) word = 0;
        else widest = std::max(widest, word += WidthOf(token.nValue));
        break;
      case TAGKIND_FONT: ApplyFontTag(token); break;
      case TAGKIND_TAB: word = 0; break;
      case TAGKIND_END_PARAGRAPH:
      case TAGKIND_END_TEXT: done = true; break;
      default: break;
    }
  }
  m_pStream->Seek(position);
  ResetState();
  return widest;
}

int CCParaManager::ClassifyParagraph() {
  if (m_pStream == nullptr) return 0;
  const int position = m_pStream->GetPos();
  CCParaTagReader reader(m_pStream);
  int result = 0;
  for (;;) {
    const int kind = reader.NextToken();
    if (kind == TAGKIND_TEXT) break;
    if (kind == TAGKIND_BLOCK && reader.Token().nValue == TAG_PB) {
      result = 1;
      break;
    }
  }
  m_pStream->Seek(position);
  return result;
}

bool CCParaManager::IsInFrame(int x, int y) const {
  const RECT& f = m_current.frame;
  return x > f.left && x < f.right && y > f.top && y < f.bottom;
}

void CCParaManager::ClearMarginNotes() { m_notes.clear(); }
