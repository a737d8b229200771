#include "lib/charts/ccpgmng.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "lib/foundation/ccsprlng.h"
#include "lib/foundation/ccutils.h"
#include "platform/portable/diag.h"

namespace {

// The visible words are stored reversed: drawn from right to left they read
// in order. "%" marks the page number.
const char kHeaderTemplate[] = "\\AC\\fa13@\\ue % egaP";
const char kFooterOdd[] = "\\AC\\fa13@\\ue 1 egaP retooF";
const char kFooterEven[] = "\\AC\\fa13@\\ue 2 egaP retooF";
// The number type of printed numbers and values, which writes the screen
// glyph code; the printer glyph type takes that into the code of the
// printer fonts' Persian-script faces.
const int kNumberConversion = 46;
const int kPrinterGlyphConversion = 78;

// Text for a Persian-script printer face: through the number type, then
// into the printer fonts' glyph code. A backslash that comes out is
// escaped again, so that the text stays text in the tagged template.
std::string ForGlyphCodeFace(const std::string& text) {
  std::optional<std::string> screen = ConvertText(text, kNumberConversion);
  std::optional<std::string> printed = ConvertText(screen ? *screen : text, kPrinterGlyphConversion);
  std::string escaped;
  for (char c : printed ? *printed : text) {
    escaped += c;
    if (c == '\\') escaped += c;
  }
  return escaped;
}

std::string ReversedNumber(int n) {
  std::string digits = std::to_string(n);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

CCPageMng::CCPageMng()
    : m_bActive(false), m_bHeaderSuppressed(false), m_bPaginating(false), m_anMargins{0, 0, 0, 0},
      m_bFooterEnabled(false), m_bHeaderEnabled(false), m_bLayoutAid(false), m_bPageLimitReported(false),
      m_pStream(nullptr), m_pDC(nullptr), m_nPageWidth(0), m_nPageHeight(0), m_nSpace(0), m_nPageIndex(-1),
      m_nPageCount(0), m_nBodyHeight(0), m_nBodyWidth(0), m_nPendingBreak(-1) {
  m_szHeaderOdd[0] = m_szHeaderEven[0] = m_szRunningOdd[0] = m_szRunningEven[0] = '\0';
  m_szFooterOdd[0] = m_szFooterEven[0] = '\0';
}

CCPageMng::~CCPageMng() {}

void CCPageMng::CopyTemplate(char* pszTarget, const char* pszSource, const char* pszWhat) {
  if (pszSource == nullptr) return;
  const size_t length = std::strlen(pszSource);
  if (length >= TEMPLATE_SIZE) {
    REPORT_ERROR("Page manager: the %s of %d bytes is cut at %d", pszWhat, (int)length, TEMPLATE_SIZE - 1);
  }
  const size_t kept = std::min(length, (size_t)TEMPLATE_SIZE - 1);
  std::memcpy(pszTarget, pszSource, kept);
  pszTarget[kept] = '\0';
}

void CCPageMng::Begin(CDC* pDC, CCStream* pStream, int* panMargins, const SIZE* pPageSize) {
  ASSERT(pDC != nullptr);
  if (pDC == nullptr) return;
  m_pDC = pDC;
  m_pStream = pStream;
  m_bActive = true;
  m_nPageIndex = -1;
  m_nPageCount = 0;
  m_pages.clear();
  m_units.clear();
  m_bPageLimitReported = false;
  if (panMargins != nullptr) std::memcpy(m_anMargins, panMargins, sizeof(m_anMargins));
  else {
    m_anMargins[MARGIN_BOTTOM] = 20;
    m_anMargins[MARGIN_LEFT] = 200;
    m_anMargins[MARGIN_RIGHT] = 200;
    m_anMargins[MARGIN_TOP] = 360;
  }
  if (pPageSize != nullptr) {
    m_nPageWidth = pPageSize->cx;
    m_nPageHeight = pPageSize->cy;
  } else {
    m_nPageWidth = pDC->GetDeviceCaps(HORZSIZE) * 10;
    m_nPageHeight = pDC->GetDeviceCaps(VERTSIZE) * 10;
  }
  if (m_nPageWidth - m_anMargins[MARGIN_LEFT] - m_anMargins[MARGIN_RIGHT] <= 0)
    m_anMargins[MARGIN_LEFT] = m_anMargins[MARGIN_RIGHT] = 200;
  if (m_nPageHeight - m_anMargins[MARGIN_TOP] - m_anMargins[MARGIN_BOTTOM] <= 0) {
    m_anMargins[MARGIN_TOP] = 250;
    m_anMargins[MARGIN_BOTTOM] = 200;
  }
  if (panMargins != nullptr) std::memcpy(panMargins, m_anMargins, sizeof(m_anMargins));
  m_body.Attach(pDC, pStream, m_anMargins[MARGIN_BOTTOM], m_anMargins[MARGIN_LEFT], m_anMargins[MARGIN_RIGHT],
                m_anMargins[MARGIN_TOP], m_nPageWidth, m_nPageHeight, this);
  CopyTemplate(m_szHeaderOdd, kHeaderTemplate, "header");
  CopyTemplate(m_szHeaderEven, kHeaderTemplate, "header");
  CopyTemplate(m_szFooterOdd, kFooterOdd, "footer");
  CopyTemplate(m_szFooterEven, kFooterEven, "footer");
  m_szRunningOdd[0] = m_szRunningEven[0] = '\0';
  m_bHeaderEnabled = m_bFooterEnabled = false;
}

void CCPageMng::GetMargins(int* panMargins) const { std::memcpy(panMargins, m_anMargins, sizeof(m_anMargins)); }

bool CCPageMng::AddPage(int nPosition, int nLine) {
  if ((int)m_pages.size() >= MAX_PAGES) {
    if (!m_bPageLimitReported) {
      REPORT_ERROR("Page manager: a document of more than %d pages is cut", MAX_PAGES - 1);
      m_bPageLimitReported = true;
    }
    return false;
  }
  m_pages.push_back({nPosition, nLine, nLine});
  return true;
}

void CCPageMng::PageBreak(int n) {
  // Kept until the unit being measured is known: a break met in the first
  // pass of a poem belongs to the poem's first drawn line, not to the unit
  // measured before it, and page entries must never go back.
  if (m_bPaginating) m_nPendingBreak = n;
}

void CCPageMng::BreakBefore(int nStart) {
  const int n = m_nPendingBreak;
  m_nPendingBreak = -1;
  const int p = (int)m_pages.size();
  if ((n == 1 && (p & 1)) || (n == 2 && !(p & 1))) AddPage(nStart, 0);
  AddPage(nStart, 0);
  m_nSpace = m_nBodyHeight;
}

void CCPageMng::SuppressHeader() {
  if (m_bHeaderEnabled) m_bHeaderSuppressed = true;
}

void CCPageMng::SetRunningTexts(const char* pszOdd, const char* pszEven) {
  CopyTemplate(m_szRunningOdd, pszOdd, "running text");
  CopyTemplate(m_szRunningEven, pszEven, "running text");
}

void CCPageMng::SetHeaderTemplates(const char* pszOdd, const char* pszEven) {
  CopyTemplate(m_szHeaderOdd, pszOdd, "header");
  CopyTemplate(m_szHeaderEven, pszEven, "header");
}

void CCPageMng::SetFooterTemplates(const char* pszOdd, const char* pszEven) {
  CopyTemplate(m_szFooterOdd, pszOdd, "footer");
  CopyTemplate(m_szFooterEven, pszEven, "footer");
}

void CCPageMng::ReadDocumentHeader() {
  m_bLayoutAid = false;
  const int position = m_pStream->GetPos();
  CCParaFormat format;
  m_body.GetDefaultFormat(&format);
  CCParaTagReader reader(m_pStream);
  for (;;) {
    const int kind = reader.NextToken();
    if (kind == TAGKIND_TEXT || kind == TAGKIND_END_PARAGRAPH) break;
    const CCFormatParam& token = reader.Token();
    const int n = token.anNumbers[0];
    switch (kind == TAGKIND_UNKNOWN ? -1 : token.nValue) {
      case TAG_CF: if (kind == TAGKIND_COLOR) format.nTextColor = (BYTE)n; break;
      case TAG_FA: format.key.nFace = n; break;
      case TAG_FS: format.key.nSize = n; break;
      case TAG_PI: format.nIndent = n; break;
      case TAG_GS: format.nLineSpacing = n; break;
      case TAG_AC: format.nAlignment = CCParaFormat::ALIGN_CENTER; break;
      case TAG_AF: format.nAlignment = CCParaFormat::ALIGN_JUSTIFY; break;
      case TAG_AL: format.nAlignment = CCParaFormat::ALIGN_LEFT; break;
      case TAG_AR: format.nAlignment = CCParaFormat::ALIGN_RIGHT; break;
      case TAG_HE: m_bHeaderEnabled = true; break;
      case TAG_HD: m_bHeaderEnabled = false; break;
      case TAG_FE: m_bFooterEnabled = true; break;
      case TAG_FD: m_bFooterEnabled = false; break;
      case TAG_HO: CopyTemplate(m_szHeaderOdd, token.szText, "header"); break;
      case TAG_HV: CopyTemplate(m_szHeaderEven, token.szText, "header"); break;
      case TAG_FO: CopyTemplate(m_szFooterOdd, token.szText, "footer"); break;
      case TAG_FV: CopyTemplate(m_szFooterEven, token.szText, "footer"); break;
      case TAG_DH: SuppressHeader(); break;
      case TAG_GE: m_bLayoutAid = true; break;
      default: break;
    }
  }
  m_body.SetDefaultFormat(format);
  m_body.SetLayoutAid(m_bLayoutAid);
  m_pStream->Seek(position);
}

int CCPageMng::Paginate() {
  ASSERT(m_bActive);
  if (!m_bActive || m_pStream == nullptr) return PAGINATE_NO_ROOM;
  m_pStream->Seek(0);
  ReadDocumentHeader();
  m_pages.clear();
  m_units.clear();
  AddPage(0, 0);
  m_nPageCount = 0;
  m_nBodyWidth = BodyWidth();
  m_bPageLimitReported = false;
  // The body keeps clear of the header above it and of the footer below it
  // on every page: odd and even pages may have templates of their own.
  const int header = std::max(HeaderHeight(1), HeaderHeight(2));
  const int footer = std::max(FooterHeight(1), FooterHeight(2));
  m_nBodyHeight = m_nPageHeight - m_anMargins[MARGIN_BOTTOM] - m_anMargins[MARGIN_TOP] - header - footer;
  if (m_nBodyHeight <= 0) {
    REPORT_ERROR("Page manager: a page of %d units with margins %d and %d, a header of %d and a footer of %d "
                 "leaves no room for the text",
                 m_nPageHeight, m_anMargins[MARGIN_TOP], m_anMargins[MARGIN_BOTTOM], header, footer);
    m_pages.clear();
    return PAGINATE_NO_ROOM;
  }
  m_bPaginating = true;
  m_nPendingBreak = -1;
  m_nSpace = m_nBodyHeight;
  CCParaManager& body = m_body;
  int lastUnitLines = 0;
  do {
    body.MeasureUnit();
    const CCParaInf* info = body.GetUnitInfo();
    if (info == nullptr) {
      // A unit that is not drawn takes no room; asking for its height still
      // takes the poem end's answer, which belongs to it and not to the
      // unit after the poem.
      body.GetUnitHeight(1, CCParaManager::ALL_LINES, true);
      continue;
    }
    m_units.push_back(*info);
    const int start = info->nStart;
    if (m_nPendingBreak != -1) BreakBefore(start);
    const int count = body.GetLineCount();
    lastUnitLines = count;
    const int h = body.GetUnitHeight(1, CCParaManager::ALL_LINES, true);
    if (h <= m_nSpace) {
      m_nSpace -= h;
      continue;
    }
    int lines = 0, leftover = 0;
    body.SplitHeight(m_nSpace, &lines, &leftover);
    lines = std::min(lines, count);
    AddPage(start, lines);
    while (body.GetUnitHeight(lines + 1, count, true) > m_nBodyHeight) {
      lines += body.LinesForHeight(m_nBodyHeight);
      AddPage(start, lines);
    }
    m_nSpace = m_nBodyHeight - body.GetUnitHeight(lines + 1, count, true);
    if (m_nSpace <= 0) m_nSpace = m_nBodyHeight;
  } while (!(body.GetLayoutFlags() & CCParaManager::LAYOUT_TEXT_ENDED));

  // The last page ends after the last unit, unless a page already ends there.
  if (!m_units.empty()) {
    const PageEntry& last = m_pages.back();
    if (last.nPosition != m_units.back().nStart || last.nLine < lastUnitLines)
      AddPage(m_units.back().nStart, CCParaManager::ALL_LINES);
  }
  m_nPageCount = (int)m_pages.size() - 1;
  m_nPageIndex = -1;
  m_bPaginating = false;
  return m_bPageLimitReported ? PAGINATE_CUT : PAGINATE_DONE;
}

int CCPageMng::FindUnit(int* pnPoemLine, int* pnWidth) const {
  const int position = m_pStream != nullptr ? m_pStream->GetPos() : -1;
  for (size_t i = 0; i < m_units.size(); ++i) {
    if (m_units[i].nStart == position) {
      *pnPoemLine = m_units[i].nPoemLine;
      *pnWidth = m_units[i].nColumnWidth;
      return (int)i;
    }
  }
  *pnPoemLine = 0;
  *pnWidth = m_nBodyWidth;
  return (int)m_units.size();
}

void CCPageMng::PrintPage(int n) {
  if (n < 1 || n > m_nPageCount) return;
  ASSERT(m_bActive);
  if (!m_bActive) return;
  m_nPageIndex = n;
  m_bHeaderSuppressed = false;
  const int hh = HeaderHeight(n);
  PageHook(n);
  if (m_bLayoutAid) DrawTextAreaFrame();

  const PageEntry from = m_pages[n - 1];
  const PageEntry to = m_pages[n];
  // The page draws the recorded units from the one its entry names to the
  // one the next entry names; what lies between units (block tags, a P}
  // left before a PE) is not drawn.
  size_t i = 0;
  while (i < m_units.size() && m_units[i].nStart < from.nPosition) ++i;
  int y = m_anMargins[MARGIN_TOP] + hh;
  int first = from.nLine + 1;
  for (; i < m_units.size() && m_units[i].nStart <= to.nPosition; ++i) {
    const CCParaInf& unit = m_units[i];
    const bool lastUnit = unit.nStart == to.nPosition;
    const int last = lastUnit ? to.nLine : CCParaManager::ALL_LINES;
    if (unit.nStart != from.nPosition) first = 1;
    if (last >= first) {
      m_pStream->Seek(unit.nStart);
      m_body.SetUnitInfo(unit.nPoemLine, unit.nColumnWidth, unit.nPoemTotal);
      m_body.DrawUnit(unit.nPoemLine, 0, y, unit.nColumnWidth, first, last, true);
      y += m_body.GetUnitHeight(first, last, false);
    }
    if (lastUnit) break;
  }

  if (!m_bHeaderSuppressed) {
    DrawHeader(n);
    DrawRunningText(n);
    DrawFooter(n);
  }
}

// The page number and the footer's words are printed in whatever face the
// template chooses: a Latin face has no glyphs for the codes that the number
// type writes, and a Persian-script face draws the printer glyph code, not
// the screen's. So each text run of the template is written for the face in
// force where it stands, and the tags are copied as they are.
std::string CCPageMng::ForPrinterFaces(const char* pszTemplate, const std::string& number, bool bFooter) const {
  const std::string source = pszTemplate;
  CCStream stream(reinterpret_cast<const BYTE*>(source.data()), (int)source.size());
  CCParaTagReader reader(&stream);
  CCParaFormat format;
  (bFooter ? m_footer : m_header).GetDefaultFormat(&format);
  int face = format.key.nFace;
  std::vector<int> savedFaces;
  const bool arabicNumbers = g_pCurLang != nullptr && g_pCurLang->GetLanguage() == CCSuperLang::kLanguage1;
  // A run as it stands in the template (escapes included) and as the
  // characters it reads as, which is what a conversion takes.
  std::string result, run, characters;
  bool numberPlaced = false;
  auto flush = [&]() {
    if (run.empty()) return;
    result += bFooter && CCParaFontMng::IsGlyphCodeFace(face) ? ForGlyphCodeFace(characters) : run;
    run.clear();
    characters.clear();
  };
  for (;;) {
    const int start = stream.GetPos();
    const int kind = reader.NextToken();
    const CCFormatParam& token = reader.Token();
    if (kind == TAGKIND_TEXT && token.nValue == 0 && stream.GetPos() >= (int)source.size()) break;
    if (kind == TAGKIND_TEXT) {
      const char c = (char)token.nValue;
      if (c == '%' && !numberPlaced) {
        numberPlaced = true;
        if (bFooter) {
          run += number;
          characters += number;
        } else {
          flush();
          if (!CCParaFontMng::IsGlyphCodeFace(face)) result += number;
          else result += arabicNumbers ? ForGlyphCodeFace(number) : number;
        }
        continue;
      }
      run.append(source, start, stream.GetPos() - start);
      characters += c;
      continue;
    }
    flush();
    result.append(source, start, stream.GetPos() - start);
    if (kind != TAGKIND_FONT) continue;
    if (token.nValue == TAG_FA) {
      face = token.anNumbers[0];
    } else if (token.nValue == TAG_UF) {
      savedFaces.push_back(face);
    } else if (token.nValue == TAG_OF && !savedFaces.empty()) {
      face = savedFaces.back();
      savedFaces.pop_back();
    }
  }
  flush();
  return result;
}

std::string CCPageMng::HeaderText(int n) const {
  return ForPrinterFaces((n & 1) ? m_szHeaderOdd : m_szHeaderEven, ReversedNumber(n), false);
}

std::string CCPageMng::FooterText(int n) const {
  return ForPrinterFaces((n & 1) ? m_szFooterOdd : m_szFooterEven, ReversedNumber(n), true);
}

int CCPageMng::MeasureWith(CCParaManager& manager, CCStream& stream, const std::string& text) {
  stream.SetBuffer(reinterpret_cast<const BYTE*>(text.data()), (int)text.size());
  manager.Attach(m_pDC, &stream, m_anMargins[MARGIN_BOTTOM], m_anMargins[MARGIN_LEFT], m_anMargins[MARGIN_RIGHT],
                 m_anMargins[MARGIN_TOP], m_nPageWidth, m_nPageHeight, nullptr);
  manager.ResetState();
  return manager.MeasureUnit().cy;
}

int CCPageMng::HeaderHeight(int n) {
  if (!m_bHeaderEnabled) return 0;
  const std::string text = HeaderText(n);
  CCStream stream;
  return MeasureWith(m_header, stream, text);
}

int CCPageMng::FooterHeight(int n) {
  if (!m_bFooterEnabled) return 0;
  const std::string text = FooterText(n);
  CCStream stream;
  return MeasureWith(m_footer, stream, text);
}

int CCPageMng::DrawHeader(int n) {
  if (!m_bHeaderEnabled) return 0;
  const std::string text = HeaderText(n);
  CCStream stream;
  const int h = MeasureWith(m_header, stream, text);
  stream.Seek(0);
  m_header.SetLayoutAid(false);
  m_header.DrawUnit(0, 0, m_anMargins[MARGIN_TOP], BodyWidth(), 1, CCParaManager::ALL_LINES, true);
  return h;
}

int CCPageMng::DrawRunningText(int n) {
  const char* running = (n & 1) ? m_szRunningOdd : m_szRunningEven;
  if (!m_bHeaderEnabled || running[0] == '\0') return 0;
  const std::string text = running;
  CCStream stream;
  const int h = MeasureWith(m_header, stream, text);
  stream.Seek(0);
  m_header.SetLayoutAid(false);
  m_header.DrawUnit(0, 0, m_anMargins[MARGIN_TOP] - h / 2 + 50, BodyWidth(), 1, CCParaManager::ALL_LINES, true);
  return h;
}

int CCPageMng::DrawFooter(int n) {
  if (!m_bFooterEnabled) return 0;
  const std::string text = FooterText(n);
  CCStream stream;
  const int h = MeasureWith(m_footer, stream, text);
  stream.Seek(0);
  m_footer.SetLayoutAid(false);
  // The last line of the footer stands on the bottom margin; a footer of
  // more lines rises into the room that pagination kept for it.
  const int lines = std::max(1, m_footer.GetLineCount());
  const int y = m_nPageHeight - m_anMargins[MARGIN_BOTTOM] - h + h / lines;
  m_footer.DrawUnit(0, 0, y, BodyWidth(), 1, CCParaManager::ALL_LINES, true);
  return h;
}

void CCPageMng::DrawTextAreaFrame() {
  const int mode = m_pDC->GetMapMode();
  const int sign = mode == MM_LOMETRIC || mode == MM_ISOTROPIC ? -1 : 1;
  m_pDC->Rectangle(m_anMargins[MARGIN_LEFT], sign * m_anMargins[MARGIN_TOP],
                   m_nPageWidth - m_anMargins[MARGIN_RIGHT], sign * (m_nPageHeight - m_anMargins[MARGIN_BOTTOM]));
}
