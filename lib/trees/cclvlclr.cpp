/*
 * Colours go by position: the first Add fills level 0, the next level 1, and so on.
 */
#include "lib/trees/cclvlclr.h"

#include "platform/portable/diag.h"

BOOL CCLevelColors::Add(const CCColor& color) {
  if (m_nCount >= MAX_LEVELS) {
    REPORT_ERROR("tree level colours: the table is full, colour %lu refused",
                 (unsigned long)(COLORREF)color);
    return FALSE;
  }
  m_aColors[m_nCount++] = color;
  return TRUE;
}

CCColor CCLevelColors::Get(int level) const {
  if (level < 0 || level >= MAX_LEVELS) return CCColor();
  return m_aColors[level];
}

// The slots are reset too, since Get reads them without asking the count.
void CCLevelColors::Clear() {
  for (CCColor& color : m_aColors) color = CCColor();
  m_nCount = 0;
}
