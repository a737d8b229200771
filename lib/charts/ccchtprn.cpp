// The chart's printing services: the document around a renderer's pages,
// the printer choice, the header paragraph, the list of hint texts and the
// text helpers that printing shares.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchtpag.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/cclblrun.h"
#include "lib/charts/ccparmng.h"
#include "lib/charts/ccpiecht.h"
#include "lib/charts/ccstream.h"
#include "lib/charts/ccvbchrt.h"
#include "lib/conversion/ccconvrt.h"
#include "platform/portable/diag.h"

namespace {
const int kEnglish = 2;
const int kNumberConversion = 46;
const int kPrinterGlyphConversion = 78;
// The paragraph engine measures in tenths of a millimetre: 254 to the inch.
const int kEngineUnitsPerInch = 254;

int ToEngineUnits(int pixels, int dpi) { return dpi > 0 ? MulDiv(pixels, kEngineUnitsPerInch, dpi) : pixels; }
int ToPixels(int units, int dpi) { return MulDiv(units, dpi, kEngineUnitsPerInch); }

std::string Converted(const std::string& text, int type) {
  if (text.empty()) return text;
  // No conversion writes more than a tag's worth for a byte.
  std::vector<char> out(text.size() * 24 + 64);
  if (g_Convert.Convert(text.c_str(), out.data(), int(out.size()), type, 0, 0, 0) < 0) return std::string();
  return out.data();
}
}  // namespace

int CCChart::PrintChart(CDC* dc, int widthCm, int left, int top, int right, int bottom, const char* header,
                        const char* nextHeader) {
  if (!dc || !dc->GetSafeHdc()) return 0;
  m_bPrintFailed = FALSE;
  DOCINFO info = {};
  info.cbSize = sizeof info;
  info.lpszDocName = "ChartPrn";
  if (dc->StartDoc(&info) <= 0) {
    REPORT_ERROR("Chart printing: the printer refused to start the document");
    dc->DeleteDC();
    return 0;
  }
  const int kind = m_settings.nKind;
  if (kind != ckTable) {
    if ((kind == ckPie || kind == ckPie3D) && m_pPie)
      m_pPie->Print(dc, widthCm, left, top, right, bottom, header, nextHeader);
    else if ((kind == ckVBar || kind == ckVBar3D) && m_pVBar)
      m_pVBar->Print(dc, widthCm, left, top, right, bottom, header, nextHeader);
    else if ((kind == ckHBar || kind == ckHBar3D) && m_pHBar)
      m_pHBar->Print(dc, widthCm, left, top, right, bottom, header, nextHeader);
    else {
      REPORT_ERROR("Chart printing: the chart of kind %d is not laid out", kind);
      m_bPrintFailed = TRUE;
    }
  }
  if (m_bPrintFailed) {
    dc->AbortDoc();
    dc->DeleteDC();
    return 0;
  }
  // Ending the document is where a printer that cannot write its output
  // says so: nothing was printed then.
  if (dc->EndDoc() <= 0) {
    REPORT_ERROR("Chart printing: the printer could not end the document");
    dc->DeleteDC();
    return 0;
  }
  return dc->DeleteDC();
}

BOOL CCChart::StartPrintPage(CDC* dc) {
  if (m_bPrintFailed) return FALSE;
  if (dc->StartPage() <= 0) {
    REPORT_ERROR("Chart printing: the printer refused to start a page");
    m_bPrintFailed = TRUE;
    return FALSE;
  }
  return TRUE;
}

BOOL CCChart::EndPrintPage(CDC* dc) {
  if (m_bPrintFailed) return FALSE;
  if (dc->EndPage() <= 0) {
    REPORT_ERROR("Chart printing: the printer refused to end a page");
    m_bPrintFailed = TRUE;
    return FALSE;
  }
  return TRUE;
}

HDC CCChart::GetPrinterDC() {
  CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE, GetSafeHwnd() ? this : nullptr);
  if (!dialog.GetDefaults()) return nullptr;
  dialog.m_pd.nMinPage = dialog.m_pd.nFromPage = 1;
  dialog.m_pd.nMaxPage = dialog.m_pd.nToPage = 1;
  if (dialog.DoModal() != IDOK) return nullptr;
  return dialog.CreatePrinterDC();
}

void CCChart::PrintHeader(CDC* dc, const char* text, CRect margins, CSize page) {
  m_headerRect.SetRectEmpty();
  if (!text || !dc) return;
  const int mapMode = dc->GetMapMode();
  const UINT textAlign = dc->GetTextAlign();
  const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
  CCStream stream(reinterpret_cast<const BYTE*>(text), int(std::strlen(text)));
  const int saved = dc->SaveDC();
  // The engine lays out in tenths of a millimetre; the frame hands over
  // device pixels, which agree with those only at 254 dpi.
  std::unique_ptr<CCParaManager> engine(new CCParaManager());
  const int top = ToEngineUnits(margins.top, dpiY);
  engine->Attach(dc, &stream, ToEngineUnits(margins.bottom, dpiY), ToEngineUnits(margins.left, dpiX),
                 ToEngineUnits(margins.right, dpiX), top, ToEngineUnits(page.cx, dpiX),
                 ToEngineUnits(page.cy, dpiY), nullptr);
  // The current format, and with it the line width, starts as the
  // document default that Attach set.
  engine->ResetState();
  const RECT drawn = engine->DrawParagraph(0, top, 1, 0xFFFF, true, -1);
  // The engine's fonts are still in the context: it gets its own back
  // before the engine deletes them.
  dc->RestoreDC(saved);
  engine.reset();
  m_headerRect.SetRect(ToPixels(drawn.left, dpiX), ToPixels(drawn.top, dpiY), ToPixels(drawn.right, dpiX),
                       ToPixels(drawn.bottom, dpiY));
  dc->SetTextAlign(textAlign);
  dc->SetMapMode(mapMode);
}

void CCChart::PrintLabelList(CCChartPage& page, CRect area) {
  CDC* dc = page.Dc();
  std::vector<CCLabelRuns> lines;
  for (CCGroupNode* node = GetGroupList() ? GetGroupList()->next : nullptr; node; node = node->next)
    for (CCGroupMember* m = node->members ? node->members->next : nullptr; m; m = m->next)
      lines.push_back(page.HintRuns(m->text));
  if (lines.empty() || !page.StartListPage()) return;
  TEXTMETRIC metrics = {};
  dc->GetTextMetrics(&metrics);
  // An empty line still takes a line.
  const int height = std::max(1, int(metrics.tmHeight));
  int y = area.top;
  for (const CCLabelRuns& line : lines) {
    if (y + height > area.bottom && y > area.top) {
      page.EndListPage();
      if (!page.StartListPage()) return;
      y = area.top;
    }
    page.PrintRuns(line, area.left + (area.Width() - page.RunsWidth(line)) / 2, y);
    y += height;
  }
  page.EndListPage();
}

int CCChart::CenterTextDC(CDC* dc, char* text, int width) {
  return CutToWidth(text, width, "...",
                    [dc](const char* t) { return int(dc->GetTextExtent(t, int(std::strlen(t))).cx); });
}

int CCChart::GetNumberWidth(const int widths[256], int n) {
  const int widest = *std::max_element(widths, widths + 256);
  int digits = 1;
  for (long long rest = n < 0 ? -static_cast<long long>(n) : n; rest >= 10; rest /= 10) ++digits;
  return widest * digits;
}

std::string CCChart::PreparePrintText(const char* text, bool number) const {
  if (!text) return std::string();
  if (m_settings.nLanguage == kEnglish) return text;
  // Type 46 writes the screen glyph code, whose digits the printer face
  // has no glyphs for: the last step takes every printed text into the
  // printer face's own code, as the group labels take it.
  std::string prepared = number ? Converted(text, kNumberConversion) : std::string(text);
  return Converted(prepared, kPrinterGlyphConversion);
}
