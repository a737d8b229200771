// A chart data source for the chart tests: items of a value, a colour and
// attributes, with the attributes named in textAttribs standing for texts.
#pragma once

#include <cmath>
#include <random>
#include <set>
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

// Sales of three products over four quarters, in the order an application
// holds them, product by product, quarter by quarter: attribute 0 the
// product (a text, the names given), attribute 1 the quarter (1 to 4). The
// data has two attributes, the first a text.
inline void AddSales(CTestChartData& data, const std::string (&products)[3]) {
  const float sales[3][4] = {{12, 18, 9, 22}, {30, 14, 25, 8}, {6, 11, 16, 21}};
  for (int product = 0; product < 3; ++product)
    for (int quarter = 0; quarter < 4; ++quarter)
      data.Add(sales[product][quarter], 0, {product, quarter + 1}, {products[product]});
}

inline void AddSales(CTestChartData& data) {
  const std::string english[3] = {"Notes", "Atlas", "Poems"};
  AddSales(data, english);
}

// count values drawn at random from seed, every one's value label a new
// text: of magnitudes from a hundredth of scale to scale, small ones more
// often than large ones.
inline std::vector<float> RandomChartValues(unsigned seed, int count, float scale) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  std::vector<float> values;
  std::set<std::string> texts;
  while (int(values.size()) < count) {
    const float u = uniform(random);
    const float value = std::round((0.01f + u * u) * scale * 10.0f) / 10.0f;
    if (texts.insert(CCChartSuperData::FormatValue(value)).second) values.push_back(value);
  }
  return values;
}
