// A chart data source for the chart tests: items of a value, a colour and
// attributes, with the attributes named in textAttribs standing for texts.
#pragma once

#include <string>
#include <vector>

#include "lib/charts/ccchsdat.h"
#include "lib/foundation/ccbitset.h"

struct ChartItem {
  float value;
  COLORREF colour;
  std::vector<int> attribs;
  std::vector<std::string> texts;  // by attribute, for the text attributes
};

class CTestChartData : public CCChartSuperData {
 public:
  CTestChartData(int attribCount, std::vector<int> textAttribs = {}) : m_texts(attribCount) {
    m_nAttribCount = attribCount;
    for (int attrib : textAttribs) m_texts.Set(attrib, TRUE);
    if (!textAttribs.empty()) m_pTextAttributes = &m_texts;
  }

  void Add(float value, COLORREF colour, std::vector<int> attribs, std::vector<std::string> texts = {}) {
    attribs.resize(m_nAttribCount);
    texts.resize(m_nAttribCount);
    m_items.push_back(ChartItem{value, colour, attribs, texts});
    m_nItemCount = int(m_items.size());
  }

  float GetItem(int item, COLORREF* colour, int* attribs) override {
    const ChartItem& it = m_items.at(item);
    *colour = it.colour;
    for (int i = 0; i < m_nAttribCount; ++i) attribs[i] = it.attribs[i];
    return it.value;
  }

  const char* GetAttribText(int item, int attrib) override {
    // A buffer of its own that the next call overwrites, as sources do.
    m_lastText = m_items.at(item).texts.at(attrib);
    return m_lastText.c_str();
  }

  std::vector<ChartItem> m_items;

 private:
  CCBitSet m_texts;
  std::string m_lastText;
};
