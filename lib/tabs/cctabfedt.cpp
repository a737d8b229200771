/*
 * Keeps the settings of a plain edit box in one attribute record and passes the record's address
 * to a borrowed window at attach. Setters write the record first and then the live box, if there
 * is one, so a change made while the page is hidden arrives with the next attach. The box's events
 * return through Inform, which sends them on to the listeners.
 */
#include "lib/tabs/cctabfedt.h"

#include <algorithm>
#include <cstring>

#include "lib/controls/ccfredit.h"

CCTabFedt::CCTabFedt(CCSuperItemBank* bank, int left, int top, int right, int bottom, short fontNumber,
                     short maxLength, COLORREF background, COLORREF text, const char* tooltip, int id)
    : CCTabItem(bank, left, top, right, bottom, nullptr, id, tooltip) {
  m_attr.nFontNumber = fontNumber;
  m_attr.nMaxLength = maxLength;
  m_attr.clrBack = background;
  m_attr.clrText = text;
  m_attr.pSink = this;
}

CCTabFedt::~CCTabFedt() = default;

CCFrEdit* CCTabFedt::Box() const { return dynamic_cast<CCFrEdit*>(m_pWnd); }

BOOL CCTabFedt::CreateWnd(CWnd* parent) {
  if (!BorrowWnd(parent)) return FALSE;
  m_attr.rect = GetRect();
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabFedt::ReleaseWnd() {
  // The box must detach before ReturnWnd, which clears m_pWnd and gives the window back to the
  // pool.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, 0);
  ReturnWnd();
  return TRUE;
}

void CCTabFedt::Inform(UINT event) {
  m_listeners.Send(CCWM_EDIT_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), true);
}

void CCTabFedt::SetText(const char* text) {
  // A limit of 10 leaves room for 9 characters, a limit of 1 for none.
  const size_t room = size_t(EffectiveMaxLength() - 1);
  const char* given = text ? text : "";
  m_attr.text.assign(given, std::min(std::strlen(given), room));
  if (CCFrEdit* box = Box()) box->SetText(m_attr.text.c_str());
}

int CCTabFedt::GetText(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  if (CCFrEdit* box = Box()) return box->GetText(buffer, size);
  // With size 5 a stored text of 7 characters gives 4 plus the terminator, and 4 is returned.
  const size_t copied = std::min(m_attr.text.size(), size_t(size - 1));
  std::memcpy(buffer, m_attr.text.data(), copied);
  buffer[copied] = '\0';
  return int(copied);
}

int CCTabFedt::SetColors(COLORREF background, COLORREF text) {
  m_attr.clrBack = background;
  m_attr.clrText = text;
  if (CCFrEdit* box = Box()) return box->SetColors(background, text);
  return 0;
}

int CCTabFedt::SetFontNumber(short fontNumber) {
  m_attr.nFontNumber = fontNumber;
  if (CCFrEdit* box = Box()) return box->SetFontNumber(fontNumber);
  return 0;
}
