#include "lib/charts/ccpfnmng.h"

#include <cstring>

#include "platform/gui.h"
#include "platform/portable/diag.h"

namespace {

// Rows 0..6 and 9..13 are the faces of the product's printer font files
// (data/fonts/printer-faces.tsv), drawn in the TrueType glyph code. Their
// names are not the screen fonts': of two installed fonts with one face name
// GDI would pick either.
const CCParaFaceRow kFaces[CCParaFontMng::FACE_COUNT] = {
    {1, "Tavo Press Naskh", 1},
    {1, "Tavo Press Text", 1},
    {1, "Tavo Press Book", 1},
    {1, "Tavo Press Print", 1},
    {1, "Tavo Press Plain", 1},
    {0, "Tavo Press Sign", 0},
    {1, "Tavo Press Title", 1},
    {0, "Reserved", 0},
    {0, "Reserved", 0},
    {1, "Tavo Press Classic", 1},
    {0, "Tavo Press Round", 1},
    {0, "Tavo Press Display", 1},
    {0, "Tavo Press Dingbat", 0},
    {0, "Tavo Press Serif", 0},
    {0, "Courier New", 0},
    {0, "Times New Roman", 0},
};

const CCParaFontKey kNoKey = {-1, -1, -1};

bool IsAnsiFace(int nFace) { return nFace >= 13 && nFace <= 15; }

}  // namespace

CCParaFontMng::CCParaFontMng()
    : m_nSelectMode(SELECT_MEASURE), m_pDC(nullptr), m_nCount(0), m_nCurrent(-1), m_nBaseScale(100),
      m_nScale(100) {
  for (Slot& slot : m_slots) {
    std::memset(slot.anWidths, 0, sizeof(slot.anWidths));
    slot.nAscent = slot.nDescent = slot.nAge = 0;
    std::memset(slot.abGlyphState, 0, sizeof(slot.abGlyphState));
    slot.nScale = 100;
    slot.key = kNoKey;
  }
}

// The slots' unique_ptrs delete the fonts. The device context may already be
// gone, so it is not touched here.
CCParaFontMng::~CCParaFontMng() {}

const CCParaFaceRow* CCParaFontMng::GetFaceRow(int nFace) {
  if (nFace < 0 || nFace >= FACE_COUNT) return nullptr;
  return &kFaces[nFace];
}

bool CCParaFontMng::IsGlyphCodeFace(int nFace) {
  const CCParaFaceRow* row = GetFaceRow(nFace);
  return row != nullptr && row->bGlyphCode != 0;
}

void CCParaFontMng::Attach(CDC* pDC) {
  ASSERT(pDC != nullptr);
  m_pDC = pDC;
  m_nCount = 0;
  m_nCurrent = -1;
  m_nSelectMode = SELECT_MEASURE;
  ClearSaved();
}

int CCParaFontMng::ChooseVictim() const {
  if (m_nCount < CACHE_SIZE) return m_nCount;
  int victim = 0;
  for (int i = 1; i < m_nCount; ++i)
    if (m_slots[i].nAge > m_slots[victim].nAge) victim = i;
  return victim;
}

// A font that is still selected into the device context is swapped for the
// stock font first: deleting a selected font leaves the context drawing with
// a handle that is gone.
void CCParaFontMng::ReleaseFont(Slot& slot) {
  if (!slot.pFont) return;
  HDC hdc = m_pDC != nullptr ? m_pDC->GetSafeHdc() : nullptr;
  HGDIOBJ handle = slot.pFont->GetSafeHandle();
  if (hdc != nullptr && handle != nullptr && GetCurrentObject(hdc, OBJ_FONT) == handle)
    ::SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  slot.pFont.reset();
}

bool CCParaFontMng::MakeFont(Slot& slot, const CCParaFontKey& key) {
  HDC hdc = m_pDC->GetSafeHdc();
  LOGFONT logFont;
  std::memset(&logFont, 0, sizeof(logFont));
  logFont.lfHeight = static_cast<LONG>(key.nSize * 10 * m_nScale / 100.0);
  logFont.lfWeight = (key.nStyle & CCParaFontKey::STYLE_BOLD) ? FW_BOLD : 0;
  logFont.lfItalic = (key.nStyle & CCParaFontKey::STYLE_ITALIC) ? TRUE : FALSE;
  logFont.lfUnderline = (key.nStyle & CCParaFontKey::STYLE_UNDERLINE) ? TRUE : FALSE;
  logFont.lfStrikeOut = (key.nStyle & CCParaFontKey::STYLE_STRIKEOUT) ? TRUE : FALSE;
  logFont.lfCharSet = IsAnsiFace(key.nFace) ? ANSI_CHARSET : DEFAULT_CHARSET;
  std::strncpy(logFont.lfFaceName, kFaces[key.nFace].pszFace, LF_FACESIZE - 1);

  std::unique_ptr<CFont> font(new CFont);
  if (!font->CreateFontIndirect(&logFont)) {
    REPORT_ERROR("Paragraph fonts: cannot create the font \"%s\" of size %d", logFont.lfFaceName,
                 key.nSize);
    return false;
  }
  HGDIOBJ previous = ::SelectObject(hdc, font->GetSafeHandle());
  TEXTMETRIC metrics;
  std::memset(&metrics, 0, sizeof(metrics));
  int widths[256];
  bool measured = previous != nullptr && ::GetTextMetrics(hdc, &metrics) &&
                  ::GetCharWidth32(hdc, 0, 255, widths);
  if (previous != nullptr) ::SelectObject(hdc, previous);
  if (!measured) {
    REPORT_ERROR("Paragraph fonts: cannot measure the font \"%s\"", logFont.lfFaceName);
    return false;
  }
  ReleaseFont(slot);
  std::memcpy(slot.anWidths, widths, sizeof(widths));
  std::memset(slot.abGlyphState, 0, sizeof(slot.abGlyphState));
  slot.nAscent = metrics.tmAscent;
  slot.nDescent = metrics.tmDescent;
  slot.pFont = std::move(font);
  return true;
}

bool CCParaFontMng::SelectFont(const CCParaFontKey& key) {
  if (m_pDC == nullptr || m_pDC->GetSafeHdc() == nullptr) {
    ASSERT(m_pDC != nullptr && m_pDC->GetSafeHdc() != nullptr);
    return false;
  }
  // Asked only when the mode differs: setting a mode again still makes
  // Wine work out the device's size anew, a round trip to its server for
  // each of the many fonts a document selects.
  if (m_pDC->GetMapMode() != MM_LOMETRIC) m_pDC->SetMapMode(MM_LOMETRIC);
  if (key.nFace == -1) return false;
  if (GetFaceRow(key.nFace) == nullptr) {
    REPORT_ERROR("Paragraph fonts: face %d is not in the face table", key.nFace);
    return false;
  }

  int hit = -1;
  for (int i = 0; i < m_nCount; ++i) {
    if (hit < 0 && m_slots[i].key == key && m_slots[i].nScale == m_nScale) {
      hit = i;
      m_slots[i].nAge = 0;
    } else {
      ++m_slots[i].nAge;
    }
  }
  if (hit < 0) {
    int victim = ChooseVictim();
    Slot& slot = m_slots[victim];
    if (!MakeFont(slot, key)) {
      // A replaced slot keeps its old font; a new slot stays unused.
      return false;
    }
    slot.key = key;
    slot.nScale = m_nScale;
    slot.nAge = 0;
    if (victim == m_nCount) ++m_nCount;
    hit = victim;
  }
  m_nCurrent = hit;

  if (m_nSelectMode != SELECT_AND_USE) return true;
  // Most paragraphs select the font that is in the context already; under
  // Wine every selection of a font into a screen-compatible context reads
  // the X resources anew, so a selection that changes nothing is skipped.
  HDC hdc = m_pDC->GetSafeHdc();
  HGDIOBJ font = m_slots[hit].pFont->GetSafeHandle();
  if (::GetCurrentObject(hdc, OBJ_FONT) == font) return true;
  return ::SelectObject(hdc, font) != nullptr;
}

int CCParaFontMng::GetCharWidth(int c) const {
  if (m_nCurrent < 0) return 0;
  return m_slots[m_nCurrent].anWidths[c & 0xFF];
}

bool CCParaFontMng::HasOutline(Slot& slot, int c) {
  HDC hdc = m_pDC != nullptr ? m_pDC->GetSafeHdc() : nullptr;
  if (hdc == nullptr || !slot.pFont) return false;
  HGDIOBJ previous = ::SelectObject(hdc, slot.pFont->GetSafeHandle());
  if (previous == nullptr) return false;
  const char text = (char)c;
  WORD index = 0;
  bool present = ::GetGlyphIndicesA(hdc, &text, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
                 index != 0xFFFF;
  if (present) {
    // A glyph the face maps but leaves empty is missing all the same: the
    // product's printer fonts map every byte and draw nothing for the
    // bytes of their code that hold no letter.
    GLYPHMETRICS metrics;
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const DWORD size = ::GetGlyphOutlineA(hdc, (UINT)(c & 0xFF), GGO_NATIVE, &metrics, 0, nullptr, &identity);
    present = size != GDI_ERROR && size > 0;
  }
  ::SelectObject(hdc, previous);
  return present;
}

bool CCParaFontMng::IsMissingGlyph(int c) {
  if (m_nCurrent < 0) return true;
  Slot& slot = m_slots[m_nCurrent];
  c &= 0xFF;
  if (slot.anWidths[c] > 0) return false;
  if (slot.abGlyphState[c] == 0) slot.abGlyphState[c] = HasOutline(slot, c) ? 2 : 1;
  return slot.abGlyphState[c] == 1;
}

int CCParaFontMng::GetAscent() const { return m_nCurrent < 0 ? 0 : m_slots[m_nCurrent].nAscent; }

int CCParaFontMng::GetDescent() const { return m_nCurrent < 0 ? 0 : m_slots[m_nCurrent].nDescent; }

CCParaFontKey CCParaFontMng::GetKey() const { return m_nCurrent < 0 ? kNoKey : m_slots[m_nCurrent].key; }

bool CCParaFontMng::IsElongatingFace() const {
  if (m_nCurrent < 0) return false;
  const CCParaFaceRow* row = GetFaceRow(m_slots[m_nCurrent].key.nFace);
  return row != nullptr && row->bElongating != 0;
}

CCParaFontMng::KeyStack* CCParaFontMng::StackOf(int nWhich) {
  if (nWhich == 1) return &m_stacks[0];
  if (nWhich == 2) return &m_stacks[1];
  return nullptr;
}

void CCParaFontMng::SaveFont(int nWhich) {
  KeyStack* stack = StackOf(nWhich);
  if (stack == nullptr) return;
  // Text nests fonts as deep as it likes; well-formed text is no
  // programming error, so a full stack is no assertion.
  if (stack->nTop + 1 >= MAX_SAVED) {
    ++stack->nIgnored;
    return;
  }
  stack->aKeys[++stack->nTop] = GetKey();
}

void CCParaFontMng::RestoreFont(int nWhich) {
  KeyStack* stack = StackOf(nWhich);
  if (stack == nullptr) return;
  if (stack->nIgnored > 0) {
    --stack->nIgnored;
    return;
  }
  CCParaFontKey key = kNoKey;
  if (stack->nTop >= 0) key = stack->aKeys[stack->nTop--];
  SelectFont(key);
}

void CCParaFontMng::Clear() {
  for (Slot& slot : m_slots) {
    ReleaseFont(slot);
    slot.key = kNoKey;
  }
  m_nCount = 0;
  m_nCurrent = -1;
}
