#include "lib/charts/ccchtsls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccgroup.h"
#include "lib/charts/cclblrun.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfsm.h"
#include "platform/portable/diag.h"

namespace {
const int kEnglish = 2;
const int kScreenConversion = 52;
// Each column has 255 bytes of the row: its colour tag (at most 14 bytes),
// its text and the column code. Longer texts are cut to fit.
const size_t kColumnBytes = 255;
const size_t kColumnText = kColumnBytes - 14 - 2 - 1;

std::string ColourTag(COLORREF colour) {
  std::string tag = "\\f";
  for (BYTE component : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) {
    if (component == 0)
      tag += "\\000";
    else
      tag += char(component);
  }
  return tag;
}
// A text attribute of a Persian-script chart, as markup, made a cell of the
// list box, which draws it from the right: its words as the group labels
// show them.
// Latin words go in the column's English font behind a language code, and
// the list box draws each of them from its left; the runs come last to
// first, since the cell is read from the right and the labels are held as
// seen from the left.
std::string PersianCell(const std::string& source, int language) {
  const CCLabelRuns runs(source.c_str(), false);
  if (!runs.HasLatin()) return CCGroup::ToScreenReadingOrder(source.c_str());
  char backToOwn[16];
  std::snprintf(backToOwn, sizeof backToOwn, "\\G\\%03d", language & 0xFF);
  std::string cell;
  const std::string toLatin = "\\G\\002";
  for (auto run = runs.Runs().rbegin(); run != runs.Runs().rend() && cell.size() < kColumnText; ++run) {
    // A text too long for its column is cut at a character, never inside
    // a code, and a Latin run keeps its codes round what is left of it.
    const size_t room = kColumnText - cell.size();
    if (!run->latin) {
      cell.append(std::string(run->text.rbegin(), run->text.rend()), 0, room);
      continue;
    }
    const size_t codes = toLatin.size() + std::strlen(backToOwn);
    std::string latin;
    for (char c : run->text) {
      const std::string one = CCFSM::Literal(std::string(1, c).c_str());
      if (codes + latin.size() + one.size() > room) break;
      latin += one;
    }
    if (latin.empty()) break;
    cell += toLatin + latin + backToOwn;
  }
  return cell;
}
}  // namespace

CCChartSuperList::CCChartSuperList(CCChart* chart) : m_pChart(chart) {
  Reset();
  CCChartSuperData* data = chart ? chart->GetData() : nullptr;
  const int attribs = data ? std::max(0, data->GetAttribCount()) : 0;
  m_row.assign(size_t(attribs) * kColumnBytes + kColumnBytes, '\0');
}

CCChartSuperList::~CCChartSuperList() = default;

void CCChartSuperList::Reset() {
  m_pGroups = m_pChart ? m_pChart->GetGroupList() : nullptr;
  CCChartSuperData* data = m_pChart ? m_pChart->GetData() : nullptr;
  // A row per member: without a group list there is none to show.
  m_nCount = m_pGroups && data ? data->GetItemCount() : 0;
}

const char* CCChartSuperList::GetAt(int row) {
  ASSERT(m_pGroups != nullptr && row < m_nCount);
  m_row[0] = '\0';
  CCChartSuperData* data = m_pChart->GetData();
  if (!m_pGroups || !data || row < 0 || row >= m_nCount) return m_row.data();
  CCGroupMember* found = nullptr;
  int index = 0;
  for (CCGroupNode* node = m_pGroups->next; node && !found; node = node->next)
    for (CCGroupMember* m = node->members ? node->members->next : nullptr; m; m = m->next, ++index)
      if (index == row) {
        found = m;
        break;
      }
  if (!found) return m_row.data();
  const int attribCount = data->GetAttribCount();
  std::vector<int> attribs(attribCount > 0 ? attribCount : 1);
  COLORREF own = 0;
  const float value = data->GetValue(found->item, &own, attribs.data());
  const std::string tag = ColourTag(found->colour);
  const int language = m_pChart->GetLanguage();
  // Numbers: in the screen's glyphs for language 0, and reversed for the
  // right-to-left columns of the Persian-script languages; English columns
  // run left to right and keep their digits in order.
  auto number = [language](const char* digits) {
    char converted[128];
    if (language == 0) {
      if (g_Convert.Convert(digits, converted, sizeof converted, kScreenConversion, 0, 0, 0) < 0) converted[0] = '\0';
    } else {
      std::snprintf(converted, sizeof converted, "%s", digits);
    }
    std::string text = converted;
    if (language != kEnglish) std::reverse(text.begin(), text.end());
    return text;
  };
  std::string out;
  for (int n = 0; n < attribCount; ++n) {
    std::string text;
    if (data->IsTextAttrib(n)) {
      // The list box draws screen glyphs, from the right in the
      // Persian-script languages: the text is converted as the group
      // labels are, in reading order, so that the table shows the words
      // the pies and bars show.
      // The cell is markup, whose codes the row writes round it: the text
      // goes in as the characters it holds, a backslash escaped.
      text = CCFSM::Literal(data->GetAttribText(found->item, n));
      if (language != kEnglish) text = PersianCell(text, language);
    } else {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%d", attribs[n]);
      text = number(digits);
    }
    out += tag + CCFSM::Cut(text.c_str(), kColumnText) + "\\C";
  }
  std::string valueText = number(CCChartSuperData::FormatValue(value).c_str());
  if (valueText.size() > kColumnText) valueText.resize(kColumnText);
  out += tag + valueText;
  const size_t length = std::min(out.size(), m_row.size() - 1);
  std::memcpy(m_row.data(), out.data(), length);
  m_row[length] = '\0';
  return m_row.data();
}
