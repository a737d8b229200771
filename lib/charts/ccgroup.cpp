#include "lib/charts/ccgroup.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "lib/charts/ccchart.h"
#include "lib/charts/ccchsdat.h"
#include "lib/charts/cctabcht.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfsm.h"
#include "platform/portable/diag.h"

int CCGroup::s_nDestroyed = 0;

namespace {
const int kEnglish = 2;
const int kScreenConversion = 52;
// The series colour table's size: a key past it wraps round the table.
const int kSeriesColours = 255;

void CopyText(char* out, const char* text) {
  std::strncpy(out, text, kChartTextSize - 1);
  out[kChartTextSize - 1] = '\0';
}

}  // namespace

CCGroup::CCGroup(CCChart* chart, CCChartSuperData* data)
    : m_bEnglish(chart && chart->m_settings.nLanguage == kEnglish), m_pChart(chart), m_pData(data) {}

CCGroup::CCGroup(CCTabChart* item, CCChartSuperData* data)
    : m_bEnglish(item && item->GetSettings().nLanguage == kEnglish), m_pData(data), m_pItem(item) {}

CCGroup::~CCGroup() {
  FreeList();
  ++s_nDestroyed;
}

void CCGroup::FreeList() {
  CCGroupNode* node = m_pHead;
  while (node) {
    CCGroupMember* member = node->members;
    while (member) {
      CCGroupMember* next = member->next;
      delete member;
      member = next;
    }
    CCGroupNode* next = node->next;
    delete node;
    node = next;
  }
  m_pHead = nullptr;
}

void CCGroup::SetTemplate(const char* text) {
  const char* source = text ? text : "";
  m_ownTemplate.assign(source, source + std::strlen(source) + 1);
  m_pszTemplate = m_ownTemplate.data();
}

int CCGroup::CompareItems(int a, int b, CCBitSet* attribs) {
  if (!m_pData) return -1;
  const int count = m_pData->GetItemCount();
  if (a >= count || b >= count || a < 0 || b < 0) return -1;
  const int attribCount = m_pData->GetAttribCount();
  std::vector<int> first(attribCount > 0 ? attribCount : 1), second(first.size());
  COLORREF colour = 0;
  m_pData->GetItem(a, &colour, first.data());
  m_pData->GetItem(b, &colour, second.data());
  int result = 0;
  for (int n = 0; n < attribCount && result == 0; ++n) {
    if (!attribs || !attribs->IsSet(n)) continue;
    if (m_pData->IsTextAttrib(n)) {
      // The source keeps a text only until its next call: copy the first
      // before asking for the second.
      const char* text = m_pData->GetAttribText(a, n);
      std::string firstText = text ? text : "";
      text = m_pData->GetAttribText(b, n);
      result = std::strcmp(firstText.c_str(), text ? text : "");
    } else {
      // Far apart values would overflow an int's difference and turn its
      // sign.
      const long long difference = static_cast<long long>(first[n]) - second[n];
      result = int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, difference)));
    }
  }
  return result;
}

void CCGroup::ReadItems(CCBitSet* sortSet, CCBitSet* colourSet) {
  const int itemCount = std::max(0, m_pData->GetItemCount());
  const int attribCount = std::max(0, m_pData->GetAttribCount());
  m_readAttribs.assign(size_t(itemCount) * attribCount, 0);
  m_readColours.assign(size_t(itemCount), 0);
  std::vector<int> attribs(attribCount > 0 ? attribCount : 1);
  // A text that sorts or colours is read once and stands as its rank among
  // the attribute's texts in byte order: comparing ranks is comparing the
  // texts, however long they are.
  std::vector<int> textAttribs;
  for (int n = 0; n < attribCount; ++n)
    if (((sortSet && sortSet->IsSet(n)) || (colourSet && colourSet->IsSet(n))) && m_pData->IsTextAttrib(n))
      textAttribs.push_back(n);
  std::vector<std::unordered_map<std::string, int>> textIds(textAttribs.size());
  double sum = 0;
  for (int item = 0; item < itemCount; ++item) {
    COLORREF colour = 0;
    // Summed in the order and precision of CCChartSuperData::GetSum.
    sum += m_pData->GetValue(item, &colour, attribs.data());
    m_readColours[size_t(item)] = colour;
    int* read = m_readAttribs.data() + size_t(item) * attribCount;
    std::copy(attribs.begin(), attribs.begin() + attribCount, read);
    for (size_t t = 0; t < textAttribs.size(); ++t) {
      const char* text = m_pData->GetAttribText(item, textAttribs[t]);
      read[textAttribs[t]] = textIds[t].emplace(text ? text : "", int(textIds[t].size())).first->second;
    }
  }
  for (size_t t = 0; t < textAttribs.size(); ++t) {
    std::vector<const std::string*> texts(textIds[t].size());
    for (const auto& entry : textIds[t]) texts[size_t(entry.second)] = &entry.first;
    std::vector<int> byText(texts.size());
    for (size_t i = 0; i < byText.size(); ++i) byText[i] = int(i);
    // std::string orders its bytes as strcmp does, as unsigned chars.
    std::sort(byText.begin(), byText.end(), [&](int a, int b) { return *texts[size_t(a)] < *texts[size_t(b)]; });
    std::vector<int> rank(texts.size());
    for (size_t r = 0; r < byText.size(); ++r) rank[size_t(byText[r])] = int(r);
    const int n = textAttribs[t];
    for (int item = 0; item < itemCount; ++item) {
      int& read = m_readAttribs[size_t(item) * attribCount + n];
      read = rank[size_t(read)];
    }
  }
  m_dReadSum = sum;
  m_bSumRead = true;
}

void CCGroup::ForgetItems() {
  std::vector<int>().swap(m_readAttribs);
  std::vector<COLORREF>().swap(m_readColours);
  m_bSumRead = false;
}

int CCGroup::CompareRead(int a, int b, const CCBitSet* attribs) const {
  if (!attribs) return 0;
  const int attribCount = std::max(0, m_pData->GetAttribCount());
  const int* first = m_readAttribs.data() + size_t(a) * attribCount;
  const int* second = m_readAttribs.data() + size_t(b) * attribCount;
  for (int n = 0; n < attribCount; ++n) {
    if (!attribs->IsSet(n) || first[n] == second[n]) continue;
    return first[n] < second[n] ? -1 : 1;
  }
  return 0;
}

int CCGroup::AssignColourKeys(const CCBitSet* colourSet) {
  const size_t count = m_index.size();
  // The positions sorted by the colour set, stably: each run of equal ones
  // starts with its first position.
  std::vector<int> positions(count);
  for (size_t i = 0; i < count; ++i) positions[i] = int(i);
  std::stable_sort(positions.begin(), positions.end(), [&](int p, int q) {
    return CompareRead(m_index[size_t(p)].item, m_index[size_t(q)].item, colourSet) < 0;
  });
  // Each run's first position and where the run starts among positions.
  std::vector<std::pair<int, size_t>> runs;
  for (size_t i = 0; i < count; ++i)
    if (i == 0 || CompareRead(m_index[size_t(positions[i - 1])].item, m_index[size_t(positions[i])].item,
                              colourSet) != 0)
      runs.push_back({positions[i], i});
  std::vector<size_t> runEnds(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) runEnds[r] = r + 1 < runs.size() ? runs[r + 1].second : count;
  std::vector<size_t> order(runs.size());
  for (size_t r = 0; r < order.size(); ++r) order[r] = r;
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return runs[x].first < runs[y].first; });
  for (size_t key = 0; key < order.size(); ++key) {
    const size_t run = order[key];
    for (size_t i = runs[run].second; i < runEnds[run]; ++i) m_index[size_t(positions[i])].colourKey = int(key);
  }
  return int(runs.size());
}

COLORREF CCGroup::SeriesColour(int key) const {
  const int index = key % kSeriesColours;
  if (m_pChart) return m_pChart->GetColour(index);
  if (m_pItem) return m_pItem->GetColour(index);
  return 0;
}

COLORREF CCGroup::MixColour(int key) {
  BYTE red = 0, green = 0, blue = 0;
  for (const IndexEntry& entry : m_index) {
    if (entry.colourKey != key) continue;
    COLORREF own = 0;
    std::vector<int> attribs(m_pData->GetAttribCount() > 0 ? m_pData->GetAttribCount() : 1);
    m_pData->GetItem(entry.item, &own, attribs.data());
    // Byte sums that wrap, as the colour has always been mixed.
    red = BYTE(red + GetRValue(own) / 3);
    green = BYTE(green + GetGValue(own) / 3);
    blue = BYTE(blue + GetBValue(own) / 3);
  }
  const COLORREF mixed = RGB(red, green, blue);
  for (IndexEntry& entry : m_index)
    if (entry.colourKey == key) entry.colour = mixed;
  return mixed;
}

CCGroupNode* CCGroup::Build(CCBitSet* sortSet, CCBitSet* colourSet, const char* groupTemplate,
                            const char* hintTemplate, bool useSeriesColours) {
  const int itemCount = m_pData ? std::max(0, m_pData->GetItemCount()) : 0;
  m_index.clear();
  for (int i = 0; i < itemCount; ++i) m_index.push_back(IndexEntry{-1, i, COLORREF(-1)});
  if (m_pData) {
    // Every chart is grouped before it is drawn: the one place that tells
    // of damaged values once, however often they are drawn.
    m_pData->ReportDamagedValues();
    ReadItems(sortSet, colourSet);
  }
  // Stable, so that the members of a group keep the data's order (ties by
  // item index): every group then shows its series in one order, and a
  // reader can compare one series across the groups.
  std::stable_sort(m_index.begin(), m_index.end(), [&](const IndexEntry& a, const IndexEntry& b) {
    return CompareRead(a.item, b.item, sortSet) < 0;
  });

  // Runs of items equal by the sort set.
  std::vector<int> runs;
  for (int start = 0; start < itemCount;) {
    int end = start + 1;
    while (end < itemCount && CompareRead(m_index[start].item, m_index[end].item, sortSet) == 0) ++end;
    runs.push_back(end - start);
    start = end;
  }
  m_nGroupCount = int(runs.size());

  // Colour keys: items equal by the colour set share one.
  const int keyCount = AssignColourKeys(colourSet);
  if (useSeriesColours) {
    for (IndexEntry& entry : m_index) entry.colour = SeriesColour(entry.colourKey);
  } else {
    // Every key's mix in one pass: the byte sums of MixColour.
    std::vector<BYTE> red(size_t(keyCount), 0), green(size_t(keyCount), 0), blue(size_t(keyCount), 0);
    for (const IndexEntry& entry : m_index) {
      const COLORREF own = m_readColours[size_t(entry.item)];
      const size_t key = size_t(entry.colourKey);
      red[key] = BYTE(red[key] + GetRValue(own) / 3);
      green[key] = BYTE(green[key] + GetGValue(own) / 3);
      blue[key] = BYTE(blue[key] + GetBValue(own) / 3);
    }
    for (IndexEntry& entry : m_index) {
      const size_t key = size_t(entry.colourKey);
      entry.colour = RGB(red[key], green[key], blue[key]);
    }
  }

  FreeList();
  m_pHead = new CCGroupNode();
  std::snprintf(m_pHead->text, kChartTextSize, "%d", m_nGroupCount);
  CCGroupNode* lastNode = m_pHead;
  int position = 0;
  for (int run : runs) {
    CCGroupNode* node = new CCGroupNode();
    m_pszTemplate = groupTemplate;
    Expand(m_index[position].item, node->text, true);
    Expand(m_index[position].item, node->source, false);
    CCGroupMember* header = new CCGroupMember();
    std::snprintf(header->text, kChartTextSize, "%d", run);
    header->item = -1;
    node->members = header;
    CCGroupMember* lastMember = header;
    m_pszTemplate = hintTemplate;
    for (int i = position; i < position + run; ++i) {
      CCGroupMember* member = new CCGroupMember();
      member->colour = m_index[i].colour;
      member->item = m_index[i].item;
      Expand(member->item, member->text, false);
      lastMember->next = member;
      lastMember = member;
    }
    lastNode->next = node;
    lastNode = node;
    position += run;
  }
  m_pszTemplate = nullptr;
  ForgetItems();
  return m_pHead;
}

void CCGroup::AppendAttribute(int item, int attrib, std::vector<char>& out) {
  const int attribCount = m_pData->GetAttribCount();
  if (attrib >= attribCount) {
    REPORT_ERROR("Attrib count should be up to %d", attribCount);
    ASSERT(attrib < attribCount);
    return;
  }
  std::string text;
  char number[16];
  if (m_pData->IsTextAttrib(attrib)) {
    // The template is markup and keeps its own codes; the source's text is
    // put in as the characters it holds, so that a path's backslashes show
    // as backslashes and open no code.
    text = CCFSM::Literal(m_pData->GetAttribText(item, attrib));
  } else {
    std::vector<int> attribs(attribCount);
    COLORREF colour = 0;
    m_pData->GetItem(item, &colour, attribs.data());
    std::snprintf(number, sizeof number, "%d", attribs[attrib]);
    text = number;
  }
  out.insert(out.end(), text.begin(), text.end());
}

int CCGroup::Expand(int item, char* out, bool convert) {
  out[0] = '\0';
  if (!m_pData) return 0;
  enum { kText, kEscape, kNumber } state = kText;
  std::vector<char> text;
  int attrib = 0;
  int result = 1;
  const char* p = m_pszTemplate ? m_pszTemplate : "";
  auto appendValue = [&](bool share) {
    std::vector<int> attribs(m_pData->GetAttribCount() > 0 ? m_pData->GetAttribCount() : 1);
    COLORREF colour = 0;
    double value = m_pData->GetValue(item, &colour, attribs.data());
    // A share of a zero sum stays the non-finite number it comes out as.
    if (share) value = value * 100 / (m_bSumRead ? m_dReadSum : m_pData->GetSum(false));
    const std::string formatted = CCChartSuperData::FormatValue(value);
    text.insert(text.end(), formatted.begin(), formatted.end());
  };
  for (bool done = false; !done; ++p) {
    const char c = *p;
    switch (state) {
      case kText:
        if (c == '%')
          state = kEscape;
        else if (c == '\0')
          done = true;
        else
          text.push_back(c);
        break;
      case kEscape:
        if (c == '%') {
          text.push_back('%');
          state = kText;
        } else if (c == 'P' || c == 'p') {
          appendValue(true);
          state = kText;
        } else if (c == 'F' || c == 'f') {
          appendValue(false);
          state = kText;
        } else if (c >= '0' && c <= '9') {
          attrib = c - '0';
          state = kNumber;
        } else {
          result = 0;
          done = true;
        }
        break;
      case kNumber:
        if (c >= '0' && c <= '9') {
          // A reference longer than any attribute count stays out of range.
          if (attrib < 100000) attrib = attrib * 10 + (c - '0');
        } else {
          AppendAttribute(item, attrib, text);
          if (c == '\0')
            done = true;
          else if (c == '%')
            state = kEscape;
          else {
            text.push_back(c);
            state = kText;
          }
        }
        break;
    }
  }
  text.push_back('\0');
  // Labels and hints live in fixed records: longer expansions are cut, never
  // inside a code or an escaped character.
  const std::string label = CCFSM::Cut(text.data(), kChartTextSize - 1);
  CopyText(out, m_bEnglish || !convert ? label.c_str() : ToScreenFromLeft(label.c_str()).c_str());
  return result;
}

std::string CCGroup::ToScreenFromLeft(const char* text) {
  // The screen conversion reads in logical order from the right: reverse,
  // convert, and reverse back for drawing from the left; token by token, so
  // that an escape or a code reads the same after the turn.
  std::vector<CCFSM::Piece> pieces = CCFSM::Pieces(ToScreenReadingOrder(text).c_str());
  std::string fromLeft;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) fromLeft += piece->markup;
  return fromLeft;
}

std::string CCGroup::ToScreenReadingOrder(const char* text) {
  std::vector<CCFSM::Piece> pieces = CCFSM::Pieces(text);
  std::string reading, stretch;
  // A backslash joins no letter and is the screen code's own backslash: the
  // stretches between backslashes are converted each by itself, and each
  // backslash stays the escaped character it is.
  auto convertStretch = [&]() {
    if (stretch.empty()) return;
    std::vector<char> converted(stretch.size() * 4 + CCConvert::WORK_SIZE);
    if (g_Convert.Convert(stretch.c_str(), converted.data(), int(converted.size()), kScreenConversion, 1, 0, 0) >= 0)
      reading += converted.data();
    stretch.clear();
  };
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    if (piece->ch == '\\') {
      convertStretch();
      reading += CCFSM::Literal("\\");
    } else {
      stretch += piece->markup;
    }
  }
  convertStretch();
  return CCFSM::Cut(reading.c_str(), kChartTextSize - 1);
}
