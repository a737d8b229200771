/*
 * Keeps a list of distinct texts in the application's profile, as numbered slots plus an order
 * list that names the slots from first to last. The constructor loads only the order; ReadSlot
 * fetches a text when it is first needed and caches it. Add, MoveToFront and RemoveAll change
 * memory alone, and the destructor writes the outcome back. Reordering therefore moves slot
 * numbers, never texts. Add, GetItemText and GetItemKey all read through the one buffer m_szText,
 * so a returned text must be used before the next such call.
 */
#include "lib/foundation/ccregclc.h"

#include <cstdio>
#include <cstring>

#include "platform/portable/diag.h"
#include "platform/win32/cwinapp.h"

namespace {

// Slot 7 becomes "00007"; the largest WORD, 65535, still fits the five digits.
void SlotName(WORD nSlot, char (&name)[16]) { snprintf(name, sizeof name, "%05ld", static_cast<long>(nSlot)); }

}  // namespace

CCRegCollect::CCRegCollect(const char* pszSection, int nCapacity)
    : CCSuperCollect(nCapacity) {
  m_szText[0] = '\0';
  ASSERT(pszSection != nullptr && pszSection[0] != '\0');
  ASSERT(nCapacity >= 0 && nCapacity <= MAX_CAPACITY);
  if (nCapacity < 0) nCapacity = 0;
  if (nCapacity > MAX_CAPACITY) nCapacity = MAX_CAPACITY;
  // The base class received the unclamped value, so the member is set again here.
  m_nCapacity = nCapacity;
  m_strSection = pszSection != nullptr ? pszSection : "";
  // Positions not yet filled must name slot 0, because Add takes the slot of the item that fills
  // the list from here.
  m_aOrder.assign(static_cast<size_t>(nCapacity), 0);
  CWinApp* app = AfxGetApp();
  // Without an application or a section the list starts empty and lives in memory only.
  if (app == nullptr || m_strSection.empty()) return;
  BYTE* data = nullptr;
  UINT bytes = 0;
  if (app->GetProfileBinary(m_strSection.c_str(), "MRUList", &data, &bytes) && data != nullptr) {
    // Two bytes make one slot number, low byte first: the bytes 2, 0, 1, 0 give slots 2 and 1. An
    // odd last byte is dropped.
    int stored = static_cast<int>(bytes / 2);
    m_nCount = stored < nCapacity ? stored : nCapacity;
    for (int i = 0; i < m_nCount; ++i)
      m_aOrder[static_cast<size_t>(i)] = static_cast<WORD>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  // GetProfileBinary allocates the data with new[] and leaves it to the caller to free.
  delete[] data;
}

CCRegCollect::~CCRegCollect() {
  // Clearing comes first, since it would otherwise delete the texts and order written below.
  if (m_bCleared) ClearSection();
  WriteChangedSlots();
  // The order is written even if no text changed, because MoveToFront leaves no other trace.
  if (m_nCount > 0) WriteOrder();
}

void CCRegCollect::WriteChangedSlots() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || m_strSection.empty()) return;
  // Only the slots the final order names: a text overwritten or cleared
  // meanwhile never reaches the file.
  for (int i = 0; i < m_nCount; ++i) {
    auto changed = m_changedSlots.find(m_aOrder[static_cast<size_t>(i)]);
    if (changed == m_changedSlots.end()) continue;
    char name[16];
    SlotName(changed->first, name);
    app->WriteProfileString(m_strSection.c_str(), name, changed->second.c_str());
  }
  m_changedSlots.clear();
}

void CCRegCollect::WriteOrder() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || m_strSection.empty()) return;
  std::vector<BYTE> data(static_cast<size_t>(m_nCount) * 2);
  for (int i = 0; i < m_nCount; ++i) {
    data[2 * static_cast<size_t>(i)] = static_cast<BYTE>(m_aOrder[static_cast<size_t>(i)] & 0xFF);
    data[2 * static_cast<size_t>(i) + 1] = static_cast<BYTE>(m_aOrder[static_cast<size_t>(i)] >> 8);
  }
  app->WriteProfileBinary(m_strSection.c_str(), "MRUList", data.data(), static_cast<UINT>(data.size()));
}

void CCRegCollect::ReadSlot(WORD nSlot) {
  m_szText[0] = '\0';
  auto known = m_slotTexts.find(nSlot);
  if (known != m_slotTexts.end()) {
    snprintf(m_szText, sizeof m_szText, "%s", known->second.c_str());
    return;
  }
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  char name[16];
  SlotName(nSlot, name);
  CString value = app->GetProfileString(m_strSection.c_str(), name, "");
  snprintf(m_szText, sizeof m_szText, "%s", static_cast<const char*>(value));
  // Cached but not marked as changed: the profile already holds this text.
  m_slotTexts[nSlot] = m_szText;
}

int CCRegCollect::Add(const char* pszText, BOOL bReplaceLast) {
  const char* text = pszText != nullptr ? pszText : "";
  for (int i = 0; i < m_nCount; ++i) {
    ReadSlot(m_aOrder[static_cast<size_t>(i)]);
    if (strcmp(m_szText, text) == 0) return i;
  }
  WORD slot;
  if (m_nCount < m_nCapacity) {
    ++m_nCount;
    // The first capacity - 1 items take slots 1, 2, ...; the item that fills
    // the list keeps the slot its position already names (0 at first).
    slot = m_nCount < m_nCapacity ? static_cast<WORD>(m_nCount) : m_aOrder[static_cast<size_t>(m_nCount - 1)];
  } else {
    if (!bReplaceLast || m_nCount == 0) return -1;
    // A full list gives up its last item: the new text takes over that slot number.
    slot = m_aOrder[static_cast<size_t>(m_nCount - 1)];
  }
  m_aOrder[static_cast<size_t>(m_nCount - 1)] = slot;
  // Read back as the profile would give it: cut to the text buffer.
  const std::string stored(text, strnlen(text, TEXT_SIZE - 1));
  m_slotTexts[slot] = stored;
  m_changedSlots[slot] = stored;
  return m_nCount - 1;
}

void CCRegCollect::RemoveAll() {
  m_nCount = 0;
  m_slotTexts.clear();
  m_changedSlots.clear();
  // The profile is left alone until the destructor, which reads this flag.
  m_bCleared = true;
  for (WORD& slot : m_aOrder) slot = 0;
}

void CCRegCollect::ClearSection() {
  CWinApp* app = AfxGetApp();
  // The profile's section goes with the list, values and order alike;
  // otherwise the old order would be read back at the next construction.
  if (app != nullptr) {
    char key[512];
    const char* appName = app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    snprintf(key, sizeof key, "Software\\TAVO\\%s\\%s\\MRUList", appName, m_strSection.c_str());
    // RegDeleteKeyA fails on a key that has subkeys, so the inner key goes before the section's
    // own.
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
    snprintf(key, sizeof key, "Software\\TAVO\\%s\\%s", appName, m_strSection.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
    app->WriteProfileString(m_strSection.c_str(), nullptr, nullptr);
  }
  m_bCleared = false;
}

BOOL CCRegCollect::MoveToFront(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nCount) {
    ASSERT(nIndex >= 0 && nIndex < m_nCount);
    return FALSE;
  }
  WORD slot = m_aOrder[static_cast<size_t>(nIndex)];
  // Shifting from nIndex downwards keeps each number until it is copied: 1, 2, 0 with index 2
  // becomes 0, 1, 2.
  for (int i = nIndex; i > 0; --i) m_aOrder[static_cast<size_t>(i)] = m_aOrder[static_cast<size_t>(i - 1)];
  m_aOrder[0] = slot;
  return TRUE;
}

const char* CCRegCollect::GetItemText(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nCount) {
    ASSERT(nIndex >= 0 && nIndex < m_nCount);
    return nullptr;
  }
  ReadSlot(m_aOrder[static_cast<size_t>(nIndex)]);
  if (m_nPadWidth > 0 && m_pFont != nullptr) {
    // The padded text is built in m_szText, so its source has to be a separate copy.
    char copy[TEXT_SIZE];
    snprintf(copy, sizeof copy, "%s", m_szText);
    return PadInto(copy, m_szText, sizeof m_szText);
  }
  return m_szText;
}

// Gives the text without the padding that GetItemText may add.
const char* CCRegCollect::GetItemKey(int nIndex, int nKeyLen) {
  (void)nKeyLen;
  if (nIndex < 0 || nIndex >= m_nCount) {
    ASSERT(nIndex >= 0 && nIndex < m_nCount);
    return nullptr;
  }
  ReadSlot(m_aOrder[static_cast<size_t>(nIndex)]);
  return m_szText;
}
