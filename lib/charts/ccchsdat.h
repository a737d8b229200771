// The data source of a chart: items with one value, a colour of their own
// and a fixed number of integer attributes, some of which stand for texts.
// The application derives it; the charts read it and never own it.
#pragma once

#include <string>

#include "platform/portable/wintypes.h"

class CCBitSet;

class CCChartSuperData {
 public:
  // The derived source fills the counts and, when it has texts, the set.
  CCChartSuperData() = default;
  virtual ~CCChartSuperData() = default;

  // The item's value; stores its own colour and writes GetAttribCount()
  // attributes into attribs.
  virtual float GetItem(int item, COLORREF* colour, int* attribs) = 0;
  // The text of a text attribute, owned by the source and valid until the
  // next call.
  virtual const char* GetAttribText(int item, int attrib) = 0;

  int GetAttribCount() const { return m_nAttribCount; }
  int GetItemCount() const { return m_nItemCount; }
  BOOL IsTextAttrib(int attrib) const;
  // The item's value as the charts draw, sum and label it: GetItem's, but a
  // value that is not finite (an infinity, not a number) counts as 0, so
  // that one damaged item spoils no sum, scale or angle of the others.
  // ReportDamagedValues names such items.
  float GetValue(int item, COLORREF* colour, int* attribs);
  static bool IsDrawable(float value);
  // Reads every item and reports each whose value is not finite (the
  // first few by number, then how many more); answers how many there are.
  int ReportDamagedValues();
  // The largest value (or log10 of it), never below -1.0: a source without
  // items or with every value at or below -1.0 answers -1.0.
  float GetMaxValue(bool log);
  // The sum of the values (or of their log10), in double: two values near
  // the largest float already pass what a float holds.
  double GetSum(bool log);

  // A value as the charts write it: "%5.1f", and at 1e15 and beyond (where
  // that writes digits no float holds, 40 of them near the largest float)
  // the seven digits a float holds times its power of ten, "3*10**38",
  // which reads true in Persian digits too, where 38 zeros (dots) read as
  // a dotted leader.
  static std::string FormatValue(double value);
  // A number as it is written without a fraction: whole, and at 1e15 and
  // beyond its digits (up to 15) and its power of ten, as FormatValue.
  static std::string FormatWhole(double value);

 protected:
  int m_nReserved = 0;
  CCBitSet* m_pTextAttributes = nullptr;  // the source's own; null: no texts
  int m_nAttribCount = 0;
  int m_nItemCount = 0;
};
