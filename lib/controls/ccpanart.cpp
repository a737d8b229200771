/*
 * Turns built-in mask and icon tables into cursor and icon handles for one panning mode, and frees
 * them. The handles live from Make to Destroy, which also runs from the destructor, and a null
 * handle marks a picture that is not there.
 */
#include "lib/controls/ccpanart.h"

#include "platform/portable/diag.h"

BOOL CCPanningArt::Make(int mode) {
  // Frees an earlier set first, so a repeated call leaks nothing and a bad mode leaves the object
  // empty.
  Destroy();
  if (mode < 1 || mode > 3) {
    REPORT_ERROR("CCPanning : no pictures for mode %d", mode);
    return FALSE;
  }
  HINSTANCE instance = ::GetModuleHandle(nullptr);
  const int neutral = mode == 1 ? PAN_NEUTRAL_VERTICAL : mode == 2 ? PAN_NEUTRAL_HORIZONTAL : PAN_NEUTRAL_BOTH;
  BOOL made = TRUE;
  // In mode 2, for example, place 4 takes table picture 9, while the eight arrows keep their own
  // numbers.
  for (int i = 0; i < CURSORS; ++i) {
    // The neutral place of the direction order holds the mode's picture.
    const int picture = i == PAN_NEUTRAL_VERTICAL ? neutral : i;
    m_hCursors[i] = ::CreateCursor(instance, HOT_SPOT, HOT_SPOT, SIZE, SIZE, g_abPanCursorAnd[picture],
                                   g_abPanCursorXor[picture]);
    if (m_hCursors[i] == nullptr) {
      REPORT_ERROR("CCPanning : cursor %d could not be made", picture);
      made = FALSE;
    }
  }
  // The resource functions take a writable pointer; they only read it.
  m_hIcon = ::CreateIconFromResource(const_cast<BYTE*>(g_abPanIcons[mode - 1]), PAN_ICON_BYTES, TRUE, 0x30000);
  if (m_hIcon == nullptr) {
    REPORT_ERROR("CCPanning : icon of mode %d could not be made", mode);
    made = FALSE;
  }
  return made;
}

void CCPanningArt::Destroy() {
  for (HCURSOR& cursor : m_hCursors) {
    if (cursor != nullptr) ::DestroyCursor(cursor);
    // Nulling lets Destroy run twice, as it does when the window's OnDestroy is followed by the
    // destructor.
    cursor = nullptr;
  }
  if (m_hIcon != nullptr) ::DestroyIcon(m_hIcon);
  m_hIcon = nullptr;
}

HCURSOR CCPanningArt::Cursor(int direction) const {
  return direction >= 0 && direction < CURSORS ? m_hCursors[direction] : nullptr;
}
