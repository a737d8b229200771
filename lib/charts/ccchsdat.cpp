#include "lib/charts/ccchsdat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/foundation/ccbitset.h"
#include "platform/portable/diag.h"

BOOL CCChartSuperData::IsTextAttrib(int attrib) const {
  ASSERT(attrib < m_nAttribCount);
  if (!m_pTextAttributes) return FALSE;
  return m_pTextAttributes->IsSet(attrib);
}

bool CCChartSuperData::IsDrawable(float value) { return std::isfinite(value); }

float CCChartSuperData::GetValue(int item, COLORREF* colour, int* attribs) {
  const float value = GetItem(item, colour, attribs);
  return IsDrawable(value) ? value : 0.0f;
}

int CCChartSuperData::ReportDamagedValues() {
  // A source of thousands of damaged items is told by its first few.
  const int kNamed = 10;
  std::vector<int> attribs(m_nAttribCount > 0 ? m_nAttribCount : 1);
  int damaged = 0;
  for (int i = 0; i < m_nItemCount; ++i) {
    COLORREF colour = 0;
    const float value = GetItem(i, &colour, attribs.data());
    if (IsDrawable(value)) continue;
    if (++damaged <= kNamed)
      REPORT_ERROR("Chart data: item %d has the value %s, which is not a finite number; the chart shows it as 0",
                   i, std::isnan(value) ? "NaN" : value > 0 ? "+infinity" : "-infinity");
  }
  if (damaged > kNamed)
    REPORT_ERROR("Chart data: %d more items have values that are not finite numbers; the chart shows them as 0",
                 damaged - kNamed);
  return damaged;
}

float CCChartSuperData::GetMaxValue(bool log) {
  std::vector<int> attribs(m_nAttribCount > 0 ? m_nAttribCount : 1);
  float largest = -1.0f;
  for (int i = 0; i < m_nItemCount; ++i) {
    COLORREF colour = 0;
    float value = GetValue(i, &colour, attribs.data());
    if (log) value = std::log10(value);
    if (value > largest) largest = value;
  }
  return largest;
}

double CCChartSuperData::GetSum(bool log) {
  std::vector<int> attribs(m_nAttribCount > 0 ? m_nAttribCount : 1);
  double sum = 0.0;
  for (int i = 0; i < m_nItemCount; ++i) {
    COLORREF colour = 0;
    const double value = GetValue(i, &colour, attribs.data());
    sum += log ? std::log10(value) : value;
  }
  return sum;
}

namespace {

// Where "%f" starts writing digits that no double of a chart's values holds.
const double kExactDigitsEnd = 1e15;

// value as its significant digits (trailing zeros dropped) times its power
// of ten, "3*10**38" or "3.402823*10**38". Written out, such a number is a
// digit and dozens of zeros, and a Persian zero is a dot: 3e38 read as a 3
// and a dotted leader. Only digits, '.' and '*': the Persian faces draw
// letters, '^' among them, as Persian letters.
std::string PowerOfTen(double value, int significant) {
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*e", significant - 1, value);
  std::string text(scientific);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + "*10**" + std::to_string(exponent);
}

}  // namespace

std::string CCChartSuperData::FormatValue(double value) {
  char text[64];
  if (!std::isfinite(value) || std::fabs(value) < kExactDigitsEnd) {
    std::snprintf(text, sizeof text, "%5.1f", value);
    return text;
  }
  // A float holds seven decimal digits.
  return PowerOfTen(value, 7);
}

std::string CCChartSuperData::FormatWhole(double value) {
  char text[64];
  if (!std::isfinite(value) || std::fabs(value) < kExactDigitsEnd) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  return PowerOfTen(value, 15);
}
