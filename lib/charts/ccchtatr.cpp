/*
 * Fills a chart record's colour table with its defaults and holds depth percentages to their
 * range, reporting any it has to change.
 */
#include "lib/charts/ccchtatr.h"

#include "platform/portable/diag.h"

void CCChartAttr::InitColours() {
  static const CCColor kDefaults[kDefaultColours] = {
      CCColor(0, 128, 128),  CCColor(231, 88, 8),   CCColor(62, 191, 62),  CCColor(175, 80, 40),
      CCColor(255, 191, 24), CCColor(23, 128, 228), CCColor(31, 188, 45),  CCColor(162, 191, 162),
      CCColor(35, 220, 40),  CCColor(155, 191, 24), CCColor(100, 128, 28), CCColor(132, 80, 199),
      CCColor(78, 234, 2),   CCColor(75, 180, 50),  CCColor(5, 11, 204)};
  // Entries 15 to 254 become 0, which is black as a COLORREF, so no earlier colour outlives the
  // reset.
  for (int i = 0; i < kMaxColours; ++i) colours[i] = i < kDefaultColours ? COLORREF(kDefaults[i]) : 0;
  nColourCount = kDefaultColours;
}

int CCChartAttr::ClampDepthPercent(int percent, const char* setting) {
  const int kLeast = 0, kMost = 100;
  // Both ends pass unreported; 130 becomes 100 and -5 becomes 0.
  if (percent >= kLeast && percent <= kMost) return percent;
  const int clamped = percent < kLeast ? kLeast : kMost;
  REPORT_ERROR("Chart: %s %d is out of range (%d to %d percent); %d is used", setting, percent, kLeast, kMost,
               clamped);
  return clamped;
}
