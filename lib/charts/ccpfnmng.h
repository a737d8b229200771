// The paragraph engine's own fonts: turns a font key {face, size, style} into
// a font on the engine's device context (the screen's or a printer's), with a
// cache of ten measured fonts, least recently used replaced first, and two
// stacks of saved keys for the tags that save and restore the font.
#pragma once

#include <memory>

#include "platform/portable/wintypes.h"

class CDC;
class CFont;

struct CCParaFontKey {
  enum { STYLE_ITALIC = 0x1, STYLE_BOLD = 0x10, STYLE_UNDERLINE = 0x100, STYLE_STRIKEOUT = 0x1000 };

  int nFace;   // row of the face table, -1 for none
  int nSize;
  int nStyle;  // STYLE_* bits

  bool operator==(const CCParaFontKey& other) const {
    return nFace == other.nFace && nSize == other.nSize && nStyle == other.nStyle;
  }
  bool operator!=(const CCParaFontKey& other) const { return !(*this == other); }
};

struct CCParaFaceRow {
  int bElongating;  // a Persian-script face whose letters stretch in justified lines
  const char* pszFace;
  // The face draws the printer fonts' glyph code (a Persian-script face);
  // the others draw Windows-1252 bytes.
  int bGlyphCode;
};

class CCParaFontMng {
 public:
  enum { FACE_COUNT = 16, CACHE_SIZE = 10, MAX_SAVED = 50 };
  enum { SELECT_MEASURE = 0, SELECT_AND_USE = 1 };

  CCParaFontMng();
  ~CCParaFontMng();
  CCParaFontMng(const CCParaFontMng&) = delete;
  CCParaFontMng& operator=(const CCParaFontMng&) = delete;

  // The face table row, or null outside 0..15.
  static const CCParaFaceRow* GetFaceRow(int nFace);
  // Whether text in the face is written in the printer fonts' glyph code;
  // false for a face outside the table.
  static bool IsGlyphCodeFace(int nFace);

  // The device context is not owned; it must outlive its use here. Empties
  // the cache count and both stacks.
  void Attach(CDC* pDC);
  void SetSelectMode(BYTE nMode) { m_nSelectMode = nMode; }

  // Makes the key's font current (from the cache or newly made and
  // measured); in select mode 1 also selects it into the device context.
  // False for face -1, a face outside the table, no device context or a
  // font that cannot be made or selected; the current font is then kept.
  bool SelectFont(const CCParaFontKey& key);

  // Advance width of a byte in the current font (the low 8 bits count, so a
  // signed character works too); 0 without a current font.
  int GetCharWidth(int c) const;
  // Whether the current font lacks a glyph for the byte. Only a byte of no
  // width can be missing, but marks (the madda over an alef, the vowel
  // signs) are glyphs of no width too: those have an outline and are not
  // missing. Asked of the font itself the first time, then remembered.
  bool IsMissingGlyph(int c);
  int GetAscent() const;
  int GetDescent() const;
  // {-1, -1, -1} without a current font.
  CCParaFontKey GetKey() const;
  bool IsElongatingFace() const;
  int GetCurrentSlot() const { return m_nCurrent; }
  int GetCacheCount() const { return m_nCount; }

  // which = 1 or 2; other values do nothing. A push onto a full stack is
  // ignored, and so is the pop that answers it, so that the pops after it
  // still find the fonts their own pushes saved; a pop from an empty stack
  // changes nothing.
  void SaveFont(int nWhich);
  void RestoreFont(int nWhich);
  // Empties both stacks: a new paragraph starts with nothing saved.
  void ClearSaved() {
    for (KeyStack& stack : m_stacks) stack.nTop = -1, stack.nIgnored = 0;
  }

  void SetBaseScale(int nScale) { m_nBaseScale = nScale; }
  int GetBaseScale() const { return m_nBaseScale; }
  int GetScale() const { return m_nScale; }
  void ResetScale() { m_nScale = 100; }
  void ApplyBaseScale() { m_nScale = m_nBaseScale; }

  // Empties the cache and deletes its fonts.
  void Clear();

 private:
  struct KeyStack {
    CCParaFontKey aKeys[MAX_SAVED];
    int nTop = -1;
    int nIgnored = 0;  // pushes beyond the stack's size not yet popped
  };
  struct Slot {
    // Widths of every byte value: the line layout asks for all bytes but 0,
    // 10 and 13, not only 32..255.
    int anWidths[256];
    int nAscent;
    int nDescent;
    int nScale;
    int nAge;
    // Per byte: 0 not asked yet, 1 missing, 2 present.
    BYTE abGlyphState[256];
    CCParaFontKey key;
    std::unique_ptr<CFont> pFont;
  };

  KeyStack* StackOf(int nWhich);
  int ChooseVictim() const;
  bool MakeFont(Slot& slot, const CCParaFontKey& key);
  void ReleaseFont(Slot& slot);
  bool HasOutline(Slot& slot, int c);

  BYTE m_nSelectMode;
  KeyStack m_stacks[2];
  CDC* m_pDC;
  int m_nCount;
  int m_nCurrent;
  int m_nBaseScale;
  int m_nScale;
  Slot m_slots[CACHE_SIZE];
};
