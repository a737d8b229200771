#include "lib/charts/ccchtpag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccgroup.h"
#include "lib/charts/cclblrun.h"
#include "platform/portable/diag.h"

// The word "page" of languages 0 and 1 in the library's code, written at
// build time from data/charts/page-word.txt.
extern const char* const g_apszChartPageWords[2];

namespace {
const int kEnglish = 2;
// The title faces of the printer fonts: the bold Persian-script face, whose
// digits and Latin punctuation are ASCII too, and for English the Latin
// serif face made bold.
const char kTitleFace[] = "Tavo Press Title";
const char kEnglishTitleFace[] = "Tavo Press Serif";
const int kFirstPointSize = 100;  // tenths of a point
const int kPointStep = 10;
// Past this no printer page has room for the chart anyway.
const int kLargestPointSize = 2000;
}  // namespace

CCChartPage::CCChartPage(CCChart* chart, CDC* dc, int left, int top, int right, int bottom, const char* header)
    : m_pChart(chart), m_pDC(dc) {
  m_oldTextColour = dc->GetTextColor();
  m_nOldBkMode = dc->GetBkMode();
  if (!m_pChart->StartPrintPage(dc)) return;
  m_bPageOpen = true;
  m_nDpiX = dc->GetDeviceCaps(LOGPIXELSX);
  m_nDpiY = dc->GetDeviceCaps(LOGPIXELSY);
  m_pageSize.cx = int(m_nDpiX * dc->GetDeviceCaps(HORZSIZE) / 25.4);
  m_pageSize.cy = int(m_nDpiY * dc->GetDeviceCaps(VERTSIZE) / 25.4);
  m_margins.SetRect(m_nDpiX * left / 2540, m_nDpiY * top / 2540, m_nDpiX * right / 2540, m_nDpiY * bottom / 2540);
  m_pChart->PrintHeader(dc, header, m_margins, m_pageSize);
  CRect headerRect;
  m_pChart->GetHeaderRect(&headerRect);
  m_nHeaderHeight = std::max(0, int(headerRect.Height()));
  const int bottomEdge = m_pageSize.cy - m_margins.bottom;
  m_area.SetRect(m_margins.left, m_margins.top + m_nHeaderHeight, m_pageSize.cx - m_margins.right, bottomEdge);
  // A header that leaves less than a quarter of the space between the
  // margins has the page to itself: no chart can be laid out in what is
  // left (or in a negative height).
  const int between = bottomEdge - m_margins.top;
  if (header && m_area.Height() < between / 4) {
    if (m_pChart->EndPrintPage(dc) && m_pChart->StartPrintPage(dc)) {
      m_nFirstPage = ++m_nPage;
      m_area.top = m_margins.top;
    } else {
      m_bPageOpen = false;
    }
  }
  m_solidPen.CreatePen(PS_SOLID, 0, chart->m_settings.clrLine);
  m_dottedPen.CreatePen(PS_DOT, 1, chart->m_settings.clrLine);
  m_pOldPen = dc->SelectObject(&m_solidPen);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(chart->m_settings.clrText);
}

CCChartPage::~CCChartPage() {
  if (m_pOldPen) m_pDC->SelectObject(m_pOldPen);
  if (m_pOldFont) m_pDC->SelectObject(m_pOldFont);
  m_pDC->SetTextColor(m_oldTextColour);
  m_pDC->SetBkMode(m_nOldBkMode);
  // A page still open has failed to reach its end: printing stopped.
}

bool CCChartPage::Failed() const { return m_pChart->IsPrintFailed() != FALSE || !m_bPageOpen; }

void CCChartPage::ChooseFont(int extent, int screenFontHeight, int screenExtent) {
  const bool english = m_pChart->GetLanguage() == kEnglish;
  // A window of no size gives no proportion: the first size stays.
  const long long target =
      screenExtent > 0 ? static_cast<long long>(std::abs(extent)) * screenFontHeight / screenExtent : 0;
  for (int size = kFirstPointSize; size <= kLargestPointSize; size += kPointStep) {
    LOGFONT logFont = {};
    logFont.lfHeight = size;
    logFont.lfWeight = FW_BOLD;
    logFont.lfCharSet = english ? ANSI_CHARSET : DEFAULT_CHARSET;
    lstrcpynA(logFont.lfFaceName, english ? kEnglishTitleFace : kTitleFace, LF_FACESIZE);
    std::unique_ptr<CFont> font(new CFont());
    if (!font->CreatePointFontIndirect(&logFont, m_pDC)) break;
    CFont* previous = m_pDC->SelectObject(font.get());
    if (!m_pOldFont) m_pOldFont = previous;
    TEXTMETRIC metrics = {};
    m_pDC->GetTextMetrics(&metrics);
    // The font tried before goes as soon as this one is in the context.
    m_pFont = std::move(font);
    m_nFontHeight = metrics.tmHeight;
    if (2LL * m_nFontHeight >= target) break;
  }
  if (!m_pFont) REPORT_ERROR("Chart printing: no title font \"%s\"", english ? kEnglishTitleFace : kTitleFace);
  m_nFontHeight = std::max(1, m_nFontHeight);
  m_pLatinFont.reset();
  if (english || !m_pFont) return;
  LOGFONT chosen = {};
  m_pFont->GetLogFont(&chosen);
  LOGFONT latin = chosen;
  latin.lfCharSet = ANSI_CHARSET;
  lstrcpynA(latin.lfFaceName, kEnglishTitleFace, LF_FACESIZE);
  std::unique_ptr<CFont> font(new CFont());
  if (font->CreateFontIndirect(&latin))
    m_pLatinFont = std::move(font);
  else
    REPORT_ERROR("Chart printing: no Latin title font \"%s\"", kEnglishTitleFace);
}

namespace {
// The runs of a printed label: the Latin ones in the Latin title face on
// the title face's baseline, the others in the title face selected in the
// context.
class CPrintLabelFaces : public CCLabelRuns::Faces {
 public:
  CPrintLabelFaces(CDC* dc, CFont* latin) : m_pDC(dc), m_pLatin(latin) {}

  int Width(const CCLabelRuns::Run& run) override {
    if (!run.latin || !m_pLatin) return int(m_pDC->GetTextExtent(run.text.c_str(), int(run.text.size())).cx);
    CFont* previous = m_pDC->SelectObject(m_pLatin);
    const int width = int(m_pDC->GetTextExtent(run.text.c_str(), int(run.text.size())).cx);
    m_pDC->SelectObject(previous);
    return width;
  }
  void Draw(int x, int y, const CCLabelRuns::Run& run) override {
    if (!run.latin || !m_pLatin) {
      m_pDC->TextOut(x, y, run.text.c_str(), int(run.text.size()));
      return;
    }
    TEXTMETRIC own = {}, latin = {};
    m_pDC->GetTextMetrics(&own);
    CFont* previous = m_pDC->SelectObject(m_pLatin);
    m_pDC->GetTextMetrics(&latin);
    m_pDC->TextOut(x, y + own.tmAscent - latin.tmAscent, run.text.c_str(), int(run.text.size()));
    m_pDC->SelectObject(previous);
  }

 private:
  CDC* m_pDC;
  CFont* m_pLatin;
};
}  // namespace

CCLabelRuns CCChartPage::LabelRuns(const CCGroupNode* node) const {
  CCLabelRuns runs(node->source, node->text, m_pChart->GetLanguage() == kEnglish);
  runs.ConvertOthers([this](const std::string& text) { return LabelText(text.c_str()); });
  return runs;
}

int CCChartPage::LabelWidth(const CCGroupNode* node) {
  if (!node) return 0;
  CPrintLabelFaces faces(m_pDC, m_pLatinFont.get());
  return LabelRuns(node).Width(faces);
}

CCLabelRuns CCChartPage::HintRuns(const char* hint) const {
  CCLabelRuns runs = CCLabelRuns::Hint(hint, m_pChart->GetLanguage() == kEnglish);
  runs.ConvertOthers([this](const std::string& text) { return LabelText(text.c_str()); });
  return runs;
}

int CCChartPage::RunsWidth(const CCLabelRuns& runs) {
  CPrintLabelFaces faces(m_pDC, m_pLatinFont.get());
  return runs.Width(faces);
}

void CCChartPage::PrintRuns(const CCLabelRuns& runs, int left, int top) {
  CPrintLabelFaces faces(m_pDC, m_pLatinFont.get());
  runs.Draw(left, top, faces);
}

void CCChartPage::Label(const CCGroupNode* node, int left, int top, int width) {
  if (!node) return;
  CPrintLabelFaces faces(m_pDC, m_pLatinFont.get());
  CCLabelRuns runs = LabelRuns(node);
  const int offset = runs.CutToWidth(width, CCLabelRuns::Run{"...", false}, faces);
  runs.Draw(left + offset, top, faces);
}

void CCChartPage::SetNumberLine(int y) {
  m_nNumberLine = y;
  PrintNumber();
}

void CCChartPage::PrintNumber() {
  if (m_nNumberLine < 0 || Failed()) return;
  char number[32];
  std::string text;
  const int language = m_pChart->GetLanguage();
  if (language == kEnglish) {
    std::snprintf(number, sizeof number, "Page %d", m_nPage);
    text = number;
  } else {
    // The word is written in reading order, and the conversion chooses its
    // letters' joining forms in that order; the face draws from the left,
    // so the converted word goes last letter first, after the number.
    std::string word = m_pChart->PreparePrintText(g_apszChartPageWords[language == 1 ? 1 : 0], true);
    std::reverse(word.begin(), word.end());
    std::snprintf(number, sizeof number, "%d ", m_nPage);
    text = m_pChart->PreparePrintText(number, true) + word;
  }
  const CSize size = Extent(text);
  Text(m_area.left + (m_area.Width() - size.cx) / 2, m_nNumberLine, text);
}

bool CCChartPage::NextPage(const char* middle, int pages) {
  if (Failed()) return false;
  const bool middleHere = middle && m_nPage - m_nFirstPage + 1 == (pages + 1) / 2;
  // The header stands on the first page's top margin, where the middle
  // paragraph would go too: there it goes to the next page's top instead,
  // which no header takes.
  const bool underHeader = m_nPage == 1 && m_nHeaderHeight > 0;
  if (middleHere && !underHeader) m_pChart->PrintHeader(m_pDC, middle, m_margins, m_pageSize);
  if (!m_pChart->EndPrintPage(m_pDC) || !m_pChart->StartPrintPage(m_pDC)) {
    m_bPageOpen = false;
    return false;
  }
  ++m_nPage;
  PrintNumber();
  if (middleHere && underHeader) m_pChart->PrintHeader(m_pDC, middle, m_margins, m_pageSize);
  return true;
}

void CCChartPage::EndLastPage() {
  if (!m_bPageOpen) return;
  m_bPageOpen = false;
  m_pChart->EndPrintPage(m_pDC);
}

bool CCChartPage::StartListPage() {
  if (m_bPageOpen || m_pChart->IsPrintFailed() || !m_pChart->StartPrintPage(m_pDC)) return false;
  m_bPageOpen = true;
  ++m_nPage;
  PrintNumber();
  return true;
}

void CCChartPage::EndListPage() { EndLastPage(); }

std::string CCChartPage::NumberText(const char* text) const { return m_pChart->PreparePrintText(text, true); }

std::string CCChartPage::LabelText(const char* text) const { return m_pChart->PreparePrintText(text, false); }

CSize CCChartPage::Extent(const std::string& text) const {
  return m_pDC->GetTextExtent(text.c_str(), int(text.size()));
}

void CCChartPage::Text(int x, int y, const std::string& text) {
  m_pDC->TextOut(x, y, text.c_str(), int(text.size()));
}

void CCChartPage::Line(int x1, int y1, int x2, int y2) {
  m_pDC->MoveTo(x1, y1);
  m_pDC->LineTo(x2, y2);
}

void CCChartPage::DottedLines() { m_pDC->SelectObject(&m_dottedPen); }

void CCChartPage::SolidLines() { m_pDC->SelectObject(&m_solidPen); }

int CCChartPage::FitBars(int pages, int* thick, int* gap, int least, const std::function<int()>& layout) {
  for (;;) {
    const int count = layout();
    if (count <= pages || *thick <= least) return count;
    if (*gap > *thick)
      --*gap;
    else
      --*thick;
  }
}

