/*
 * Runs a child window that paints a set of keys itself and tracks which has the focus and which
 * are locked. Key rectangles, lock bits and enable bits sit behind m_pTables, in the pad's own
 * tables or those of an attached item. Pressing a key that a slot holds toggles its lock; any
 * other key is momentary and stays in kHeld until release. Handlers change the state, paint into a
 * client context and report through Inform to the item's sink or the listener list. A listener may
 * delete the pad, so Inform returns whether members may still be touched.
 */
#include "lib/controls/cckeypad.h"

#include <cstring>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/cctoltip.h"
#include "lib/foundation/ccsprclc.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"

namespace {

const CCRect kOwnFrame(-1, -1, 0, 0);

// A client-area context of the pad with its font selected and a transparent
// background; the old font goes back when it ends.
class PadDc {
 public:
  PadDc(CWnd* pad, const CCTextFont& font) : m_dc(pad) {
    if (!m_dc.GetSafeHdc()) return;
    if (font.IsSet()) m_oldFont = m_dc.SelectObject(static_cast<HGDIOBJ>(font.Handle()));
    m_dc.SetBkMode(TRANSPARENT);
  }
  // Runs before m_dc is destroyed, so the old font goes back while the context is still open.
  ~PadDc() {
    if (m_oldFont) m_dc.SelectObject(m_oldFont);
  }
  bool IsValid() const { return m_dc.GetSafeHdc() != nullptr; }
  CDC& Dc() { return m_dc; }

 private:
  CClientDC m_dc;
  HGDIOBJ m_oldFont = nullptr;
};

}  // namespace

BEGIN_MESSAGE_MAP(CCKeyPad, CWnd)
  ON_WM_CREATE()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_MOUSEMOVE()
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
END_MESSAGE_MAP()

CCKeyPad::CCKeyPad() : m_clrFocusText(255, 255, 255), m_clrText(0, 0, 0), m_clrFrame(0, 0, 0) {}

CCKeyPad::CCKeyPad(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber, int language,
                   short rows, short columns, CCSuperCollect* captions, COLORREF textColor,
                   COLORREF focusTextColor, bool pagedCaptions, BOOL tipAbove)
    : m_bDottedFrame(true),
      m_bPagedCaptions(pagedCaptions),
      m_bSingleLock(true),
      m_bSkipCreateSetup(false),
      m_ownTables(new CCKeyPadTables()),
      m_clrFrame(g_clrRed),
      m_pUpPicture(upPicture),
      m_pDownPicture(downPicture),
      m_pBackPicture(backPicture),
      m_pCaptions(captions),
      m_ownToolTip(MakeControlToolTip(tipAbove)),
      m_nColumns(columns),
      m_nRows(rows) {
  m_clrFocusText = focusTextColor;
  m_clrText = textColor;
  // The rest of the code works through these plain pointers, because OnAttachItem aims them at the
  // item's objects and OnDetachItem brings them back to the owned ones.
  m_pTables = m_ownTables.get();
  m_pToolTip = m_ownToolTip.get();
  m_font.Take(fontNumber, language);
}

// Zero rows and columns make OnCreate skip BuildGrid, so the keys of such a pad come from calls to
// AddKey.
CCKeyPad::CCKeyPad(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture, short fontNumber, int language,
                   CCSuperCollect* captions, COLORREF textColor, COLORREF focusTextColor, bool pagedCaptions,
                   BOOL tipAbove)
    : CCKeyPad(backPicture, upPicture, downPicture, fontNumber, language, 0, 0, captions, textColor, focusTextColor,
               pagedCaptions, tipAbove) {}

CCKeyPad::~CCKeyPad() = default;

BOOL CCKeyPad::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, "CCKeyPad", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

// ---------------------------------------------------------------------------
// Building

BOOL CCKeyPad::AddKey(CCRect keyRect, const char* toolTipText, CCRect imageRect) {
  if (!m_pTables) return FALSE;
  return m_pTables->AddKey(keyRect, toolTipText, imageRect, m_pCaptions, m_bPagedCaptions, m_pToolTip);
}

BOOL CCKeyPad::AddKeyCode(short key) { return m_pTables ? m_pTables->AddKeyCode(key) : FALSE; }

// Needs at least one row and one column, which OnCreate checks, as both are divisors. The division
// drops the remainder: a client 100 wide with 3 columns gives 101 / 3 = 33, and the last key ends
// at 99. A client 98 wide also gives 33, so there the last key ends one past the client.
void CCKeyPad::BuildGrid() {
  CRect client;
  GetClientRect(&client);
  const int width = (client.Width() + 1) / m_nColumns;
  const int height = (client.Height() + 1) / m_nRows;
  for (int row = 0; row < m_nRows; ++row)
    for (int column = 0; column < m_nColumns; ++column)
      AddKey(CCRect(column * width, row * height, (column + 1) * width, (row + 1) * height), nullptr, kOwnFrame);
}

// ---------------------------------------------------------------------------
// Setters

void CCKeyPad::SetPictures(CCImage* backPicture, CCImage* upPicture, CCImage* downPicture) {
  m_pBackPicture = backPicture;
  m_pUpPicture = upPicture;
  m_pDownPicture = downPicture;
  PaintAll();
}

// Does not repaint, unlike SetPictures; the hot pictures show when the focus key is next drawn.
void CCKeyPad::SetHotPictures(CCImage* upHotPicture, CCImage* downHotPicture) {
  m_pUpHotPicture = upHotPicture;
  m_pDownHotPicture = downHotPicture;
}

void CCKeyPad::SetCaptionSource(CCSuperCollect* captions) {
  m_pCaptions = captions;
  PaintAll();
}

void CCKeyPad::SetFrameStyle(COLORREF color, bool dotted) {
  m_clrFrame = color;
  m_bDottedFrame = dotted;
}

void CCKeyPad::SetSingleLock(bool singleLock) {
  // Paged captions follow the one locked slot, so single lock cannot be changed while they are in
  // use.
  if (!m_bPagedCaptions) m_bSingleLock = singleLock;
}

void CCKeyPad::SetKeepOneLocked(bool keepOne) {
  m_bKeepOneLocked = keepOne;
  // Sets the bit in the tables directly, so neither a repaint nor a report follows.
  if (keepOne && m_pTables && m_pTables->IsNoneLocked()) m_pTables->SetLocked(0, true);
}

void CCKeyPad::SetLockBits(const BYTE* bits, short count) {
  if (!m_pTables || !bits || count <= 0) return;
  // The count is in bits, not bytes, and is capped at kBits.
  const int bitCount = count > CCKeyPadTables::kBits ? int(CCKeyPadTables::kBits) : int(count);
  CCKeyPadTables::TakeBits(&m_pTables->LockBits(), bits, bitCount, false);
  PaintAll();
}

// FALSE also means that the key already had the focus. Listeners hear keChanging while m_nFocusKey
// is still the old key. Only the two captions are redrawn here, the old one in the plain color and
// the new one in the focus color.
BOOL CCKeyPad::SetFocusKey(short key) {
  if (key == -1 || key == m_nFocusKey) return FALSE;
  if (!m_pTables || !m_pTables->CheckKey(key, "SetFocusKey")) return FALSE;
  if (!Inform(keChanging)) return FALSE;
  PaintKeyUnlocked(m_nFocusKey, false);
  PaintKeyLocked(key, false);
  m_nFocusKey = key;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Locks and enables

void CCKeyPad::LockKey(short slot) {
  if (!m_pTables || !m_pTables->CheckSlot(slot, "LockKey")) return;
  CCKeyPadTables& tables = *m_pTables;
  if (tables.IsLocked(slot)) return;
  const short key = tables.KeyOfSlot(slot);
  if (!m_bSingleLock) {
    tables.SetLocked(slot, true);
    m_nCaptionPage = 0;
    PaintKeyLocked(key, true);
  } else {
    // A locked slot whose key is disabled stays locked: the user cannot
    // reach it to see it change.
    const short cleared = tables.FindLockedSlot(true);
    // The search ran before the new bit was set, so it cannot have found the slot being locked. A
    // negative result means that there is nothing to clear.
    if (cleared >= 0) tables.SetLocked(cleared, false);
    tables.SetLocked(slot, true);
    if (m_bPagedCaptions) {
      // Page 0 holds the captions for no lock, and page n + 1 those for locked slot n. A new page
      // changes the text of all keys, hence the full repaint.
      m_nCaptionPage = short(slot + 1);
      PaintAll();
    } else {
      m_nCaptionPage = 0;
      PaintKeyLocked(key, true);
      if (cleared >= 0) PaintKeyUnlocked(tables.KeyOfSlot(cleared), true);
    }
  }
  // Bit and picture are already new when keChanging goes out. The second report is sent only if
  // the pad outlived the first.
  if (Inform(keChanging)) Inform(keLocked);
}

void CCKeyPad::UnlockKey(short slot) {
  if (!m_pTables || !m_pTables->CheckSlot(slot, "UnlockKey")) return;
  CCKeyPadTables& tables = *m_pTables;
  if (!tables.IsLocked(slot)) return;
  // Another locked slot with an enabled key must remain before this one may open; locks on
  // disabled keys do not count.
  if (m_bKeepOneLocked && tables.FindLockedSlot(true, slot) < 0) return;
  tables.SetLocked(slot, false);
  m_nCaptionPage = 0;
  if (m_bPagedCaptions) {
    PaintAll();
  } else {
    PaintKeyUnlocked(tables.KeyOfSlot(slot), true);
    // If the unlocked key is the focus key, its caption was just drawn in the plain color. This
    // restores the focus color and leaves the picture alone.
    PaintKeyLocked(m_nFocusKey, false);
  }
  if (Inform(keChanging)) Inform(keUnlocked);
}

void CCKeyPad::SetKeyLocked(short slot, bool lock) {
  if (lock)
    LockKey(slot);
  else
    UnlockKey(slot);
}

void CCKeyPad::LockAll() {
  if (m_bSingleLock || !m_pTables) return;
  m_nCaptionPage = 0;
  for (short slot = 0; slot < m_pTables->GetSlotCount(); ++slot) {
    if (m_pTables->IsLocked(slot)) continue;
    m_pTables->SetLocked(slot, true);
    PaintKeyLocked(m_pTables->KeyOfSlot(slot), true);
  }
  // One pair of reports covers the whole change. It comes after the loop, so listeners find every
  // slot locked and may delete the pad without the loop running on.
  if (Inform(keChanging)) Inform(keLocked);
}

void CCKeyPad::EnableKey(short key, bool enable) {
  if (!m_pTables || !m_pTables->CheckEnableIndex(key, "EnableKey")) return;
  CCKeyPadTables& tables = *m_pTables;
  if (tables.IsEnabled(key) == enable) return;
  tables.SetEnabled(key, enable);
  // This runs on enabling too. If all keys were disabled and the focus was on key 0, enabling key
  // 3 moves the focus to 3. With no enabled key left the focus stays where it is, and OnKeyDown
  // then refuses the press.
  if (!tables.IsEnabled(m_nFocusKey)) {
    const short first = tables.FirstEnabledKey();
    if (first >= 0) m_nFocusKey = first;
  }
  if (!HasKey(key)) return;
  if (!enable) {
    PadDc dc(this, m_font);
    if (!dc.IsValid()) return;
    const CCRect& r = tables.KeyRect(key);
    // A disabled key shows the piece of background from its own place with the caption on top. It
    // is painted here because PaintKeyLocked turns disabled keys away.
    if (m_pBackPicture)
      m_pBackPicture->Draw(dc.Dc(), short(r.left), short(r.top), short(r.Width()), short(r.Height()), short(r.left),
                           short(r.top), SRCCOPY);
    DrawCaption(dc.Dc(), key, m_clrText);
    return;
  }
  // The lock operations repaint the key and report the change; flipping the
  // bit first makes them run from the state the key is to keep.
  const short slot = tables.FindSlot(key);
  // A key in no slot has no lock to run through, so it is just painted in its up state and nothing
  // is reported.
  if (slot < 0) {
    PaintKeyUnlocked(key, true);
    return;
  }
  if (!tables.IsLocked(slot)) {
    tables.SetLocked(slot, true);
    UnlockKey(slot);
  } else {
    tables.SetLocked(slot, false);
    LockKey(slot);
  }
  // Keep-one-locked may have refused the unlock: the key stays locked and
  // must show so instead of the background it showed while disabled.
  if (tables.IsLocked(slot)) PaintKeyLocked(key, true);
}

void CCKeyPad::EnableAll(bool enable) {
  if (!m_pTables) return;
  for (short key = 0; key < m_pTables->GetKeyCount(); ++key) EnableKey(key, enable);
}

// ---------------------------------------------------------------------------
// Queries

CCBitSet* CCKeyPad::GetLockBitSet() const { return m_pTables ? &m_pTables->LockBits() : nullptr; }

// Without tables, out keeps what the caller had in it.
void CCKeyPad::GetLockBits(CCBitSet& out) const {
  if (m_pTables) out = m_pTables->LockBits();
}

bool CCKeyPad::IsLockedAt(short slot) const { return m_pTables && m_pTables->IsLocked(slot); }

bool CCKeyPad::IsKeyLocked(short key) const {
  // A momentary key counts as locked while it is held. PaintAll relies on this to draw the down
  // image of a held key when key images are in use.
  if (m_nState == kHeld && key == m_nFocusKey) return true;
  if (!m_pTables) return false;
  const short slot = m_pTables->FindSlot(key);
  return slot >= 0 && m_pTables->IsLocked(slot);
}

bool CCKeyPad::IsAllLocked() const { return !m_pTables || m_pTables->IsAllLocked(); }

// A pad without tables answers true both here and in IsAllLocked, so a true result does not prove
// that there are slots.
bool CCKeyPad::IsNoneLocked() const { return !m_pTables || m_pTables->IsNoneLocked(); }

short CCKeyPad::FindFirstLocked(bool enabledOnly) const {
  return m_pTables ? m_pTables->FindFirstLocked(enabledOnly) : short(-1);
}

short CCKeyPad::CountEnabledUpTo(short n) const { return m_pTables ? m_pTables->CountEnabledUpTo(n) : short(-1); }

short CCKeyPad::FindNthEnabled(short n) const { return m_pTables ? m_pTables->FindNthEnabled(n) : short(-1); }

// ---------------------------------------------------------------------------
// Events

bool CCKeyPad::Inform(WORD code) {
  // A listener that changes the pad while it hears an event would make the
  // pad report again from inside the report; that second report is dropped.
  if (m_bInforming) return true;
  // Stays set until the listeners return. A nested call answers true because the pad still exists,
  // so the nested change goes on with its painting.
  m_bInforming = true;
  // A listener may delete the pad (a dialog that closes on a key), through
  // the item's listeners too.
  const CLifeWatch life = WatchLife();
  if (m_pAttr && m_pAttr->pSink)
    m_pAttr->pSink->Inform(code);
  else
    m_listeners.Send(CCWM_KEYPAD_NOTIFY, code, reinterpret_cast<LPARAM>(this), true);
  // Once the pad is deleted even m_bInforming is gone, so this test has to come before the reset.
  // The watch is a local and outlives the pad.
  if (!life.IsAlive()) return false;
  m_bInforming = false;
  return true;
}

// ---------------------------------------------------------------------------
// Drawing

void CCKeyPad::DrawKey(CDC& dc, short key, bool down) {
  // The caller must have checked that the tables exist and that the key is one of theirs.
  const CCRect& r = m_pTables->KeyRect(key);
  if (m_pKeyImages) {
    const CCKeyImages& images = m_pKeyImages[key];
    DWORD rop = SRCCOPY;
    // SRCAND keeps the background where the mask is white and blackens it where the mask is black;
    // SRCPAINT then ORs the picture into the black hole. The picture therefore has to be black
    // outside its shape. Without a mask it simply overwrites the area.
    if (images.pMask) {
      images.pMask->Draw(dc, short(r.left), short(r.top), 0, 0, 0, 0, SRCAND);
      rop = SRCPAINT;
    }
    // The focused images follow the state of the pad, not the focus key: while the pad has the
    // focus, every key drawn here uses them.
    CCImage* picture = m_nState == kUnfocused ? (down ? images.pDown : images.pUp)
                                              : (down ? images.pDownFocused : images.pUpFocused);
    if (picture) picture->Draw(dc, short(r.left), short(r.top), 0, 0, 0, 0, rop);
    return;
  }
  // The pictures are laid out like the whole pad, and a key copies the part at its own place: a
  // key at (40, 30), 20 by 10 in size, takes the 20 by 10 piece at (40, 30).
  auto drawOver = [&](CCImage* picture) {
    if (picture)
      picture->Draw(dc, short(r.left), short(r.top), short(r.Width()), short(r.Height()), short(r.left),
                    short(r.top), SRCCOPY);
  };
  CCImage* plain = down ? m_pDownPicture : m_pUpPicture;
  // A held key is in kHeld, not kFocused, so during the press it gets the plain down picture with
  // neither hot picture nor frame.
  if (key == m_nFocusKey && m_nState == kFocused) {
    CCImage* hot = down ? m_pDownHotPicture : m_pUpHotPicture;
    if (hot) {
      drawOver(hot);
    } else {
      drawOver(plain);
      if (m_bFocusCue) DrawFocusFrame(dc, key);
    }
    return;
  }
  drawOver(plain);
}

void CCKeyPad::DrawFocusFrame(CDC& dc, short key) {
  const CCRect& f = m_pTables->ImageRect(key);
  if (!m_bDottedFrame) {
    Draw3dFrame(&dc, static_cast<const RECT&>(f), m_clrFrame, m_clrFrame);
    return;
  }
  const COLORREF color = m_clrFrame;
  // Sets every second pixel of each edge. Right and bottom lie just outside the frame: for a
  // rectangle from 10 to 15 the pixels are 10, 12 and 14, and the far edges run at 14.
  for (int y = f.top; y <= f.bottom - 1; y += 2) ::SetPixel(dc, f.left, y, color);
  for (int x = f.left; x <= f.right - 1; x += 2) ::SetPixel(dc, x, f.top, color);
  for (int y = f.top; y <= f.bottom - 1; y += 2) ::SetPixel(dc, f.right - 1, y, color);
  for (int x = f.left; x <= f.right - 1; x += 2) ::SetPixel(dc, x, f.bottom - 1, color);
}

void CCKeyPad::DrawCaption(CDC& dc, short key, COLORREF color) {
  dc.SetTextColor(color);
  if (!m_pCaptions) return;
  // With 12 keys, page 3 and key 5 the index is 12 * 3 + 5 = 41. A source with fewer captions
  // leaves the remaining keys without text.
  const int index = m_bPagedCaptions ? m_pTables->GetKeyCount() * m_nCaptionPage + key : key;
  if (index >= m_pCaptions->GetCount()) return;
  const char* text = m_pCaptions->GetItemText(index);
  if (!text) return;
  const int length = int(strlen(text));
  const CSize extent = dc.GetTextExtent(text, length);
  const CCRect& r = m_pTables->KeyRect(key);
  // A 24 wide text in a 40 wide key at 100 starts at 100 + 16 / 2 = 108. Text that does not fit
  // starts at the key's left edge and is not clipped to the key.
  const int x = extent.cx < r.Width() ? r.left + (r.Width() - extent.cx) / 2 : r.left;
  const int y = extent.cy < r.Height() ? r.top + (r.Height() - extent.cy) / 2 : r.top;
  dc.TextOut(x, y, text, length);
}

// Also marks the focus: with withPicture false it only redraws the caption in the focus color,
// whether or not the key is locked.
void CCKeyPad::PaintKeyLocked(short key, bool withPicture) {
  if (!m_hWnd || !HasKey(key) || !m_pTables->IsEnabled(key)) return;
  PadDc dc(this, m_font);
  if (!dc.IsValid()) return;
  if (withPicture) DrawKey(dc.Dc(), key, true);
  DrawCaption(dc.Dc(), key, m_clrFocusText);
}

void CCKeyPad::PaintKeyUnlocked(short key, bool withPicture) {
  if (!m_hWnd || !HasKey(key)) return;
  PadDc dc(this, m_font);
  if (!dc.IsValid()) return;
  if (withPicture) DrawKey(dc.Dc(), key, false);
  DrawCaption(dc.Dc(), key, m_clrText);
}

// m_nFocusKey must already be the new key, since DrawKey reads it to decide which of the two gets
// the hot picture or the frame. To repaint a single key, pass it twice.
void CCKeyPad::RepaintTwoKeys(short a, short b) {
  for (short key : {b, a}) {
    if (!HasKey(key)) continue;
    const short slot = m_pTables->FindSlot(key);
    if (slot >= 0 && m_pTables->IsLocked(slot))
      PaintKeyLocked(key, true);
    else
      PaintKeyUnlocked(key, true);
  }
}

void CCKeyPad::PaintAll() {
  if (!m_hWnd) return;
  PadDc dc(this, m_font);
  if (!dc.IsValid()) return;
  if (m_pBackPicture) m_pBackPicture->Draw(dc.Dc(), 0, 0, 0, 0, 0, 0, SRCCOPY);
  if (!m_pTables) return;
  const CCKeyPadTables& tables = *m_pTables;
  bool drewAny = false;
  if (m_pKeyImages) {
    for (short key = 0; key < tables.GetKeyCount(); ++key) {
      if (!tables.IsEnabled(key)) continue;
      DrawKey(dc.Dc(), key, IsKeyLocked(key));
      drewAny = true;
    }
  } else {
    // Keys that no slot holds get no key picture: the background shows.
    for (short slot = 0; slot < tables.GetSlotCount(); ++slot) {
      const short key = tables.KeyOfSlot(slot);
      if (!HasKey(key) || !tables.IsEnabled(key)) continue;
      DrawKey(dc.Dc(), key, tables.IsLocked(slot));
      drewAny = true;
    }
  }
  // The slot loop leaves out a focus key that no slot holds, and this call draws it. It also puts
  // the focus key on top of its neighbors.
  if (m_nState != kUnfocused && drewAny) RepaintTwoKeys(m_nFocusKey, m_nFocusKey);
  // Captions go last because the pictures would cover them, and disabled keys get theirs too. With
  // key images the focus key keeps the focus color even while the pad has no focus.
  const bool focusShown = m_pKeyImages || m_nState != kUnfocused;
  for (short key = 0; key < tables.GetKeyCount(); ++key)
    DrawCaption(dc.Dc(), key, key == m_nFocusKey && focusShown ? m_clrFocusText : m_clrText);
}

// PaintAll draws through its own client context, which validates nothing. Without the base call
// Windows would keep sending WM_PAINT.
void CCKeyPad::OnPaint() {
  CWnd::OnPaint();  // validates the window
  PaintAll();
}

// ---------------------------------------------------------------------------
// Keyboard and mouse

UINT CCKeyPad::OnGetDlgCode() { return CWnd::OnGetDlgCode() | DLGC_WANTALLKEYS; }

// The listeners are told inside, so the pad may be gone on return; both callers leave at once.
void CCKeyPad::ToggleSlot(short slot) {
  if (m_pTables->IsLocked(slot))
    UnlockKey(slot);
  else
    LockKey(slot);
}

void CCKeyPad::EndMomentaryPress() {
  // Set before the report, so that a listener already finds the key released and IsKeyLocked no
  // longer counts it as held.
  m_nState = kFocused;
  if (!Inform(keRelease)) return;
  PaintKeyUnlocked(m_nFocusKey, true);
  PaintKeyLocked(m_nFocusKey, false);
}

// Walks pixel by pixel along a line just inside the key's edge and returns the first enabled key
// it hits, passing over gaps and disabled keys. Take three keys 33 wide in a client 99 wide. Right
// from the last key starts at 99, steps to 100, wraps to 0 and finds the first key. Left from the
// middle key starts at 33 and finds the first key at 32.
short CCKeyPad::ScanFrom(short key, UINT arrow) const {
  CRect client;
  GetClientRect(&client);
  const bool horizontal = arrow == VK_LEFT || arrow == VK_RIGHT;
  const int step = arrow == VK_RIGHT || arrow == VK_DOWN ? 1 : -1;
  const int length = horizontal ? client.Width() : client.Height();
  if (length <= 0) return key;
  const CCRect& f = m_pTables->KeyRect(key);
  int across = 0;
  int along = 0;
  switch (arrow) {
    case VK_RIGHT:
      across = f.bottom - 1;
      along = f.right;
      break;
    case VK_LEFT:
      across = f.top + 1;
      along = f.left;
      break;
    case VK_DOWN:
      across = f.right - 1;
      along = f.bottom;
      break;
    default:  // VK_UP
      across = f.left + 1;
      along = f.top;
      break;
  }
  // One full turn of the line visits every point of it once; when no enabled
  // key lies on it, not even the focus key, the focus stays.
  for (int tested = 0; tested <= length; ++tested) {
    along += step;
    if (along >= length)
      along = 0;
    else if (along < 0)
      along = length - 1;
    const short hit = horizontal ? m_pTables->HitTest(along, across) : m_pTables->HitTest(across, along);
    if (hit >= 0 && m_pTables->IsEnabled(hit)) return hit;
  }
  return key;
}

void CCKeyPad::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd::OnKeyDown(key, repeat, flags);
  ShowFocusCue();
  // Auto-repeat of the key that began the press ends here; otherwise the press would be reported
  // over and over.
  if (m_nState == kHeld) return;
  switch (key) {
    // OnGetDlgCode claims all keys, so the dialog manager does not handle Tab and the pad must ask
    // its parent to move the focus. A wParam of 1 means the previous control. The message is
    // posted, so the focus moves after this handler has returned.
    case VK_TAB:
      ::PostMessageA(::GetParent(m_hWnd), WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
      return;
    case VK_ESCAPE:
      Inform(keEscape);
      return;
    case VK_RETURN:
    case VK_SPACE: {
      // A disabled focus key (the pad has no enabled key left) takes no
      // press, as it takes no click.
      if (m_bReadOnly || !HasKey(m_nFocusKey) || !m_pTables->IsEnabled(m_nFocusKey)) return;
      m_nPressedKey = m_nFocusKey;
      const short slot = m_pTables->FindSlot(m_nFocusKey);
      if (slot >= 0) {
        ToggleSlot(slot);
        return;
      }
      // False from either report means that the pad is gone, so the state and the painting must
      // come after both.
      if (!Inform(keChanging) || !Inform(kePress)) return;
      m_nState = kHeld;
      PaintKeyLocked(m_nFocusKey, true);
      return;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      if (m_bReadOnly || !HasKey(m_nFocusKey)) return;
      const short old = m_nFocusKey;
      // Moving by arrow key sends no report, unlike SetFocusKey.
      m_nFocusKey = ScanFrom(old, key);
      RepaintTwoKeys(old, m_nFocusKey);
      return;
    }
    default:
      return;
  }
}

void CCKeyPad::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  CWnd::OnKeyUp(key, repeat, flags);
  if (!m_bReadOnly && m_nState == kHeld) EndMomentaryPress();
}

void CCKeyPad::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  if (m_bReadOnly || !m_pTables) return;
  const short key = m_pTables->HitTest(point.x, point.y);
  if (key < 0 || !m_pTables->IsEnabled(key)) return;
  m_bFocusCue = true;
  const short old = m_nFocusKey;
  m_nFocusKey = key;
  // SetFocus runs OnSetFocus before it returns, and that repaints the pad. The focus key and the
  // cue flag are therefore set first, so the frame appears on the clicked key.
  if (m_nState == kUnfocused) SetFocus();
  m_nPressedKey = key;
  const short slot = m_pTables->FindSlot(key);
  if (slot >= 0) {
    // Has to come before the toggle, whose reports may delete the pad.
    RepaintTwoKeys(old, key);
    ToggleSlot(slot);
    return;
  }
  if (!Inform(keChanging) || !Inform(kePress)) return;
  RepaintTwoKeys(old, key);
  m_nState = kHeld;
  PaintKeyLocked(key, true);
  // With the capture the button-up arrives even when the mouse has left the pad, so the press can
  // end.
  SetCapture();
}

void CCKeyPad::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  // A slot key did its work on button-down and never entered kHeld, so only a momentary press ends
  // here. The capture is released first, because a listener may delete the pad on keRelease.
  if (m_bReadOnly || m_nState != kHeld) return;
  ::ReleaseCapture();
  EndMomentaryPress();
}

void CCKeyPad::OnLButtonDblClk(UINT flags, CPoint point) {
  CWnd::OnLButtonDblClk(flags, point);
  // Windows sends this in place of the second button-down, so the second click of a pair toggles
  // no lock.
  if (!m_bReadOnly) Inform(keDoubleClick);
}

void CCKeyPad::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (m_bReadOnly) return;
  const short key = m_pTables ? m_pTables->HitTest(point.x, point.y) : short(-1);
  const bool overKey = key >= 0 && m_pTables->IsEnabled(key);
  // The cursor changes only when the mouse crosses between an enabled key and the rest;
  // m_bCursorShown remembers the side it is on.
  if (overKey && !m_bCursorShown) {
    if (m_hKeyCursor) ::SetCursor(m_hKeyCursor);
    m_hCurrentCursor = m_hKeyCursor;
    m_bCursorShown = true;
  } else if (!overKey && m_bCursorShown) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_hCurrentCursor = nullptr;
    m_bCursorShown = false;
  }
}

BOOL CCKeyPad::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Windows asks for the cursor again as the mouse moves. Without this answer the default handling
  // would replace the key cursor that OnMouseMove chose.
  if (m_hCurrentCursor) {
    ::SetCursor(m_hCurrentCursor);
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CCKeyPad::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  if (m_pUpPicture) m_pUpPicture->Rewind();
  m_nState = kFocused;
  // The focus that Tab brings is the user's; a page that puts the focus
  // here as it opens shows no frame before the user does anything.
  if (::GetKeyState(VK_TAB) < 0) m_bFocusCue = true;
  PaintAll();
}

// Repaints once at most: the flag then stays set until OnKillFocus or OnAttachItem clears it.
void CCKeyPad::ShowFocusCue() {
  if (m_bFocusCue) return;
  m_bFocusCue = true;
  if (m_nState != kUnfocused && HasKey(m_nFocusKey)) RepaintTwoKeys(m_nFocusKey, m_nFocusKey);
}

void CCKeyPad::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  // The cue and the state are both reset before PaintAll, which would otherwise draw the focus
  // frame again.
  m_bFocusCue = false;
  if (m_pBackPicture) m_pBackPicture->Rewind();
  m_nState = kUnfocused;
  if (m_pTables) PaintAll();
}

BOOL CCKeyPad::PreTranslateMessage(MSG* pMsg) {
  // The tooltip takes the mouse and key messages and ignores the others.
  if (m_pToolTip) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Creation and the item

int CCKeyPad::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  if (m_bSkipCreateSetup) return 0;
  // Besides choosing between a grid and keys added by hand, this test keeps zero out of
  // BuildGrid's divisions.
  if (m_nRows > 0 && m_nColumns > 0) BuildGrid();
  if (m_pToolTip) m_pToolTip->Create(this, 0);
  return 0;
}

LRESULT CCKeyPad::OnAttachItem(WPARAM, LPARAM lParam) {
  CCKeyPadAttr* attr = reinterpret_cast<CCKeyPadAttr*>(lParam);
  if (!attr) return 0;
  // The pad keeps this pointer and borrows the objects it names, so the attributes must stay alive
  // until OnDetachItem.
  m_pAttr = attr;
  m_pKeyImages = attr->pKeyImages;
  m_pUpPicture = attr->pUpPicture;
  m_pUpHotPicture = attr->pUpHotPicture;
  m_pDownPicture = attr->pDownPicture;
  m_pDownHotPicture = attr->pDownHotPicture;
  m_pBackPicture = attr->pBackPicture;
  m_pCaptions = attr->pCaptions;
  m_clrText = attr->clrText;
  m_clrFocusText = attr->clrFocusText;
  m_clrFrame = attr->clrFrame;
  m_bPagedCaptions = attr->bPagedCaptions;
  m_bSingleLock = attr->bSingleLock;
  m_bKeepOneLocked = attr->bKeepOneLocked;
  m_bDottedFrame = attr->bDottedFrame;
  m_bReadOnly = attr->bReadOnly;
  m_hKeyCursor = attr->hKeyCursor;
  m_nFocusKey = attr->nFocusKey;
  m_pTables = attr->pTables;
  m_pToolTip = attr->pToolTip;
  // The tooltip window belongs to this pad for the time of the attachment; OnDetachItem destroys
  // it, and the next attachment makes a new one.
  if (m_pToolTip && !m_pToolTip->GetSafeHwnd()) m_pToolTip->Create(this, 0);
  m_font.Take(attr->nFontNumber, attr->nFontLanguage);
  m_nState = kUnfocused;
  m_bFocusCue = false;
  m_bCursorShown = false;
  m_hCurrentCursor = nullptr;
  // Picks the page that matches the item's stored locks: locked slot 2 gives page 3, and no lock
  // gives -1 + 1 = 0.
  m_nCaptionPage = m_pTables ? short(m_pTables->FindLockedSlot(false) + 1) : short(0);
  const CCRect& rect = attr->rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  return 0;
}

LRESULT CCKeyPad::OnDetachItem(WPARAM, LPARAM) {
  // Saved so that the next attachment of the item starts on the same key.
  if (m_pAttr) m_pAttr->nFocusKey = m_nFocusKey;
  // A key held when the page goes would keep the mouse on a hidden window.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // Only the item's tooltip loses its window here; the pad's own is kept for use after the item
  // has gone.
  if (m_pToolTip && m_pToolTip != m_ownToolTip.get() && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  m_pToolTip = m_ownToolTip.get();
  m_pTables = m_ownTables.get();
  m_pKeyImages = nullptr;
  m_pUpPicture = m_pUpHotPicture = m_pDownPicture = m_pDownHotPicture = m_pBackPicture = nullptr;
  m_nState = kUnfocused;
  // The item may be deleted once it has its window back.
  m_pAttr = nullptr;
  return 0;
}
