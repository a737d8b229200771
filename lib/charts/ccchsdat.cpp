#include "lib/charts/ccchsdat.h"

#include <cmath>
#include <vector>

#include "lib/foundation/ccbitset.h"
#include "platform/portable/diag.h"

BOOL CCChartSuperData::IsTextAttrib(int attrib) const {
  ASSERT(attrib < m_nAttribCount);
  if (!m_pTextAttributes) return FALSE;
  return m_pTextAttributes->IsSet(attrib);
}

float CCChartSuperData::GetMaxValue(bool log) {
  std::vector<int> attribs(m_nAttribCount > 0 ? m_nAttribCount : 1);
  float largest = -1.0f;
  for (int i = 0; i < m_nItemCount; ++i) {
    COLORREF colour = 0;
    float value = GetItem(i, &colour, attribs.data());
    if (log) value = std::log10(value);
    if (value > largest) largest = value;
  }
  return largest;
}

float CCChartSuperData::GetSum(bool log) {
  std::vector<int> attribs(m_nAttribCount > 0 ? m_nAttribCount : 1);
  float sum = 0.0f;
  for (int i = 0; i < m_nItemCount; ++i) {
    COLORREF colour = 0;
    float value = GetItem(i, &colour, attribs.data());
    sum += log ? std::log10(value) : value;
  }
  return sum;
}
