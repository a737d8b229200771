/*
 * Serves the items of a list it does not own as paragraphs; a missing list, a bad number or a null
 * item gives the empty text.
 */
#include "lib/textview/cclstpar.h"

#include "lib/foundation/ccsprlst.h"

int CCListParag::GetCount() { return m_pList != nullptr ? m_pList->GetCount() : 0; }

const char* CCListParag::GetParagraph(int n) {
  if (m_pList == nullptr || n < 0 || n >= m_pList->GetCount()) {
    REPORT_ERROR("List Paragraph Error : Paragraph number is out of range\nParagraph number : %d", n);
    return "";
  }
  const char* text = m_pList->GetItemText(n);
  return text != nullptr ? text : "";
}
