/*
 * Shows a chart's rows in a child list box that follows the chart's vertical scroll bar. Create
 * makes the row source first, then the list box that reads from it, then the columns and
 * background, and the window last. The list box is handed plain pointers to the source and the
 * picture, so this object owns both. OnScroll does nothing until that window exists.
 */
#include "lib/charts/ccchttbl.h"

#include <algorithm>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccchtsls.h"
#include "lib/controls/ccimgpart.h"
#include "lib/controls/cclstbox.h"
#include "lib/foundation/cccolor.h"

CCChartTable::CCChartTable(CCChart* chart) : m_pChart(chart) {}

CCChartTable::~CCChartTable() {
  DestroyListBox();
  // Members are destroyed in reverse order of declaration, which would free the background picture
  // before the list box that was given it; resetting here puts the list box first.
  m_pListBox.reset();
}

void CCChartTable::DestroyListBox() {
  if (m_pListBox && m_pListBox->GetSafeHwnd()) m_pListBox->DestroyWindow();
}

int CCChartTable::Create(CCChart* chart, const CRect& rect) {
  m_pChart = chart;
  const CCChartAttr& s = chart->m_settings;
  m_pList.reset(new CCChartSuperList(chart));
  // Positions are row indexes, so 12 rows give the range 0 to 11; an empty list gives 0 to 0
  // instead of a negative end.
  chart->SetScrollBarRange(false, std::max(0, m_pList->GetCount() - 1), FALSE);
  m_pListBox.reset(new CCListBox(m_pList.get(), short(s.nFontNumber), nullptr, 0, s.nLanguage, chart->m_nTableOption,
                                 0));
  m_pListBox->AddInform(chart, short(0xFFFF));
  m_pListBox->SetDrawOptions(1, 0, 0, 1, 1, 0, 0);
  CRect client;
  chart->GetClientRect(&client);
  CCChartSuperData* data = chart->GetData();
  // The extra column holds the value, so without data there is still one column to divide by.
  // Widths are whole pixels: 400 over three columns gives 133 each.
  const int columns = (data ? data->GetAttribCount() : 0) + 1;
  // The second font is the chart's font number in the other script: the
  // Latin words of a Persian chart's texts show in it, as in its labels.
  for (int i = 0; i < columns; ++i)
    m_pListBox->AddColumn(0, short(client.Width() / columns), short(s.nFontNumber), s.nLanguage, s.clrBack,
                          s.clrText, g_clrBlack, s.clrBack, s.clrText, g_clrBlack, s.clrBack, s.clrText, g_clrBlack,
                          CCColor(15, 95, 15), g_clrWhite, g_clrWhite, short(s.nFontNumber));
  if (s.pBackImage) {
    m_pBackPicture.reset(new CCImagePart(s.pBackImage, 0, 0, s.pBackImage->GetWidth() - 1,
                                         s.pBackImage->GetHeight() - 1));
    m_pListBox->SetBackPicture(m_pBackPicture.get());
  }
  // Only the size of the given rectangle counts; the window sits at the chart's client origin.
  m_rect.SetRect(0, 0, rect.Width(), rect.Height());
  if (!m_pListBox->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, m_rect, chart, kListBoxId)) return 1;
  return 0;
}

int CCChartTable::OnScroll(int code, LPARAM bar) {
  if (!m_pChart->IsScrollBar(false, bar)) return -1;
  if (!m_pListBox || !m_pListBox->GetSafeHwnd()) return 0;
  switch (code) {
    case SB_PAGEUP: m_pListBox->SendMessage(WM_KEYDOWN, VK_PRIOR, 0); break;
    case SB_PAGEDOWN: m_pListBox->SendMessage(WM_KEYDOWN, VK_NEXT, 0); break;
    case SB_THUMBPOSITION: break;
    default:
      // Line steps, thumb tracking, top and bottom select the row at the bar's current position;
      // SB_ENDSCROLL lies past SB_BOTTOM and selects nothing.
      if (code >= 0 && code <= SB_BOTTOM) m_pListBox->SetCurSel(m_pChart->GetScrollBarPos(false), 1, 0);
      break;
  }
  return 0;
}
