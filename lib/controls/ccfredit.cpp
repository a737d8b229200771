#include "lib/controls/ccfredit.h"

#include <cstring>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/cclstbox.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccwinver.h"
#include "platform/portable/diag.h"

namespace {
// The only event the box raises: its text may have changed.
const UINT kTextMayHaveChanged = 1;
// Win32s and Windows 95 draw a single-line edit of this kind badly; there
// the box is made multi-line.
bool WantsMultiLine() {
  const int osClass = GetOSClass();
  return osClass == 4 || osClass == 5;
}
}  // namespace

BEGIN_MESSAGE_MAP(CCFrEdit, CEdit)
  ON_WM_CREATE()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
  ON_MESSAGE(CCWM_LISTBOX_NOTIFY, OnListBoxNotify)
END_MESSAGE_MAP()

CCFrEdit::CCFrEdit() : m_clrBack(255, 255, 255), m_clrText(0, 0, 0) {}

CCFrEdit::CCFrEdit(short fontNumber, short maxLength, COLORREF background, COLORREF text)
    : m_nFontNumber(fontNumber), m_nMaxLength(maxLength) {
  m_clrBack = background;
  m_clrText = text;
  if (!g_pFontManager || !g_pFontManager->AllocateFont(fontNumber, &m_font, true, CCFontManager::LANGUAGE_ENGLISH))
    REPORT_ERROR("Windows edit: font not available\nFont number : %d", fontNumber);
  m_brush.CreateSolidBrush(m_clrBack);
}

CCFrEdit::~CCFrEdit() = default;

BOOL CCFrEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  style = (style | WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL) & ~DWORD(ES_RIGHT);
  if (WantsMultiLine()) style |= ES_MULTILINE;
  return CEdit::Create(style, rect, parent, id);
}

int CCFrEdit::OnCreate(LPCREATESTRUCT createStruct) {
  if (CEdit::OnCreate(createStruct) == -1) return -1;
  // A pooled box has no limit yet (0 - 1 asks for the largest there is);
  // its items' limits are not applied later.
  LimitText(m_nMaxLength - 1);
  m_bCreated = TRUE;
  if (m_font.pFont) SetFont(m_font.pFont, FALSE);
  return 0;
}

int CCFrEdit::GetText(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  int room = size;
  if (m_nMaxLength > 0 && m_nMaxLength < room) room = m_nMaxLength;
  if (!GetSafeHwnd()) {
    buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(buffer, room);
}

void CCFrEdit::SetText(const char* text) { SetWindowText(text ? text : ""); }

BOOL CCFrEdit::AppendText(const char* text) {
  if (!text || !GetSafeHwnd()) return FALSE;
  CString current;
  GetWindowText(current);
  const size_t total = size_t(current.GetLength()) + std::strlen(text);
  if (m_nMaxLength > 0 && total >= size_t(m_nMaxLength)) return FALSE;
  current += text;
  SetWindowText(current);
  return TRUE;
}

int CCFrEdit::SetColors(COLORREF background, COLORREF text) {
  m_clrBack = background;
  m_clrText = text;
  m_brush.DeleteObject();
  return m_brush.CreateSolidBrush(m_clrBack) ? 1 : 0;
}

int CCFrEdit::SetFontNumber(short fontNumber) {
  m_nFontNumber = fontNumber;
  CCFontInfo font;
  if (!g_pFontManager || !g_pFontManager->AllocateFont(fontNumber, &font, true, CCFontManager::LANGUAGE_ENGLISH)) {
    REPORT_ERROR("Windows edit: font not available\nFont number : %d", fontNumber);
    return 0;
  }
  m_font = font;
  if (m_bCreated && m_font.pFont) SetFont(m_font.pFont, TRUE);
  return 1;
}

void CCFrEdit::SendKey(UINT key) {
  const WPARAM plainKey = key & 0x7FFFFFFFu;
  const LPARAM once = 1;  // repeat count 1, no flags
  DefWindowProc(WM_KEYDOWN, plainKey, once);
  if (!(key & 0x80000000u)) DefWindowProc(WM_CHAR, plainKey, once);
  DefWindowProc(WM_KEYUP, plainKey, once);
}

bool CCFrEdit::Inform(UINT event) {
  if (m_pAttr && m_pAttr->pSink) {
    // The item's listeners may delete this box too.
    const CLifeWatch life = WatchLife();
    m_pAttr->pSink->Inform(event);
    return life.IsAlive();
  }
  return m_listeners.Send(CCWM_EDIT_NOTIFY, WORD(event), reinterpret_cast<LPARAM>(this), false);
}

BOOL CCFrEdit::PreTranslateMessage(MSG* msg) {
  // Every key release counts as a possible change, arrows included: the
  // listeners sort out whether the text really changed.
  if (msg->message == WM_KEYUP && msg->hwnd == GetSafeHwnd() && !Inform(kTextMayHaveChanged)) return TRUE;
  return CEdit::PreTranslateMessage(msg);
}

// Command 0x300 (the value of EN_CHANGE) sent to the box itself, by a menu
// or a caller, counts as a change too.
BOOL CCFrEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0x300 && !Inform(kTextMayHaveChanged)) return TRUE;
  return CEdit::OnCommand(wParam, lParam);
}

HBRUSH CCFrEdit::CtlColor(CDC* dc, UINT) {
  if (!m_brush.GetSafeHandle()) return nullptr;
  dc->SetBkColor(m_clrBack);
  dc->SetTextColor(m_clrText);
  return m_brush;
}

BOOL CCFrEdit::OnEraseBkgnd(CDC* dc) {
  if (m_brush.GetSafeHandle()) {
    CRect client;
    GetClientRect(&client);
    dc->FillRect(&client, &m_brush);
  }
  return CEdit::OnEraseBkgnd(dc);
}

LRESULT CCFrEdit::OnAttachItem(WPARAM, LPARAM lParam) {
  const CCFrEditAttr* attr = reinterpret_cast<const CCFrEditAttr*>(lParam);
  if (!attr) {
    REPORT_ERROR("Windows edit: attach without settings");
    return 0;
  }
  m_pAttr = attr;
  m_nMaxLength = attr->nMaxLength;
  SetWindowText(attr->text.c_str());
  SetFontNumber(attr->nFontNumber);
  SetColors(attr->clrBack, attr->clrText);
  const CRect& rect = attr->rect;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  return 0;
}

LRESULT CCFrEdit::OnDetachItem(WPARAM, LPARAM) {
  // The item keeps the text it was given; nothing goes back.
  m_pAttr = nullptr;
  return 0;
}

LRESULT CCFrEdit::OnListBoxNotify(WPARAM event, LPARAM sender) {
  if (!sender || ::GetFocus() == GetSafeHwnd()) return 0;
  if ((event & 0xFFFF) != lbeFocus) return 0;
  // An item relays its list box's events with itself as the sender.
  CWnd* window = SenderWindow(sender, m_pAttr != nullptr);
  CCListBox* list = dynamic_cast<CCListBox*>(window);
  if (!list || !::IsWindow(list->GetSafeHwnd())) return 0;
  const char* row = list->GetCurText();
  m_followText = row ? row : "";
  SetWindowText(m_followText.c_str());
  return 0;
}
