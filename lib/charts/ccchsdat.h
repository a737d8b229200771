// The data source of a chart: items with one value, a colour of their own
// and a fixed number of integer attributes, some of which stand for texts.
// The application derives it; the charts read it and never own it.
#pragma once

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
  // The largest value (or log10 of it), never below -1.0: a source without
  // items or with every value at or below -1.0 answers -1.0.
  float GetMaxValue(bool log);
  float GetSum(bool log);

 protected:
  int m_nReserved = 0;
  CCBitSet* m_pTextAttributes = nullptr;  // the source's own; null: no texts
  int m_nAttribCount = 0;
  int m_nItemCount = 0;
};
