/*
 * Decides from relayed mouse and key messages when the tip appears, and measures, places and draws
 * it. RelayEvent hands a mouse move to Track, which lets HitTest copy the hit tool's text into
 * m_currentText and then sets the show and hide flags. The show timer leads through OnTimer to
 * ShowTip, the hide timer to Hide; ShowTipAt draws at once without a tool. ShowTip replaces
 * m_position with the corner it settled on, so the position has to be set anew before each
 * showing. Create comes first, since RelayEvent and ShowTip do nothing without a window.
 */
#include "lib/controls/cctoltip.h"

#include <algorithm>

#include "lib/foundation/ccsprlng.h"
#include "platform/portable/diag.h"

CCToolTip* g_pToolTip = nullptr;

// The tip has no window yet, so the caller still has to call Create. Without a current language it
// takes language 0.
std::unique_ptr<CCToolTip> MakeControlToolTip(BOOL above) {
  std::unique_ptr<CCToolTip> tip(new CCToolTip(94, 0, g_pCurLang ? g_pCurLang->GetLanguage() : 0, above));
  tip->SetFonts(89, 0);
  tip->SetDelayTime(CCToolTip::kDelayInitial, 700);
  tip->SetDelayTime(CCToolTip::kDelayAutoPop, 2000);
  tip->SetDelayTime(CCToolTip::kDelayReshow, 1000);
  return tip;
}

BEGIN_MESSAGE_MAP(CCToolTip, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCToolTip::CCToolTip(short fontNumberA, short fontNumberB, int language, BOOL above)
    : m_bAbove(above), m_nLanguage(language), m_nFontNumberA(fontNumberA), m_nFontNumberB(fontNumberB),
      m_position(0, 0) {
  // It keeps real tools at index 1 and up, which is why the searches start at 1 and GetToolCount
  // subtracts one.
  m_tools.push_back(CCToolTipAttr{nullptr, std::string(), RECT{0, 0, 0, 0}, 0});  // placeholder entry 0
}

CCToolTip::~CCToolTip() = default;

// Font number A goes with language 0 and B with language 2; the tip's own language only decides
// which of the two leads.
void CCToolTip::TakeFonts() {
  if (m_nLanguage == 2) {
    m_firstFont.Take(m_nFontNumberB, 2);
    m_secondFont.Take(m_nFontNumberA, 0);
  } else {
    m_firstFont.Take(m_nFontNumberA, 0);
    m_secondFont.Take(m_nFontNumberB, 2);
  }
}

BOOL CCToolTip::Create(CWnd* parent, DWORD style) {
  // HitTest falls back on this parent for tools added with a null window.
  m_pParent = parent;
  TakeFonts();
  LPCTSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS);
  // The size given here does not matter, as ShowTip sets size and place at each showing.
  BOOL created = CreateEx(0, windowClass, nullptr, style | WS_POPUP | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->GetSafeHwnd() : nullptr, nullptr);
  return created;
}

void CCToolTip::SetFonts(short fontNumberA, short fontNumberB) {
  m_nFontNumberA = fontNumberA;
  m_nFontNumberB = fontNumberB;
  TakeFonts();
}

void CCToolTip::SetLanguage(int language) {
  m_nLanguage = language;
  TakeFonts();
}

// HitTest answers 0 for no tool, so no tool may have that id. Duplicates are not refused; lookups
// find the one added first.
int CCToolTip::AddTool(CWnd* window, const char* text, const RECT* rect, UINT id) {
  ASSERT(id != 0);
  CCToolTipAttr tool{window, text ? text : "", rect ? *rect : RECT{-1, 0, 0, 0}, id};
  m_tools.push_back(tool);
  return 1;
}

// The window must be the pointer given to AddTool: a tool added with null is not found by its
// parent's pointer.
CCToolTipAttr* CCToolTip::FindTool(CWnd* window, UINT id) {
  for (size_t i = 1; i < m_tools.size(); ++i)
    if (m_tools[i].window == window && m_tools[i].id == id) return &m_tools[i];
  return nullptr;
}

void CCToolTip::DelTool(CWnd* window, UINT id) {
  for (size_t i = 1; i < m_tools.size(); ++i) {
    if (m_tools[i].window == window && m_tools[i].id == id) {
      m_tools.erase(m_tools.begin() + long(i));
      return;
    }
  }
}

// Only the stored tool changes; m_currentText takes the new text when HitTest next hits the tool.
void CCToolTip::UpdateTipText(const char* text, CWnd* window, UINT id) {
  if (CCToolTipAttr* tool = FindTool(window, id)) tool->text = text ? text : "";
}

void CCToolTip::SetToolRect(const RECT* rect, CWnd* window, UINT id) {
  if (CCToolTipAttr* tool = FindTool(window, id)) tool->rect = rect ? *rect : RECT{-1, 0, 0, 0};
}

void CCToolTip::SetDelayTime(int type, int ms) {
  switch (type) {
    case kDelayInitial:
      m_nInitialDelay = ms;
      break;
    case kDelayAutoPop:
      m_nAutoPopDelay = ms;
      break;
    case kDelayReshow:
      m_nReshowDelay = ms;
      break;
    default:
      break;
  }
}

int CCToolTip::GetDelayTime(int type) const {
  switch (type) {
    case kDelayInitial:
      return m_nInitialDelay;
    case kDelayAutoPop:
      return m_nAutoPopDelay;
    case kDelayReshow:
      return m_nReshowDelay;
    default:
      return -1;
  }
}

void CCToolTip::RelayEvent(MSG* msg) {
  if (!msg || !m_hWnd) return;
  auto hideNow = [&]() {
    KillTimer(kShowTimer);
    if (m_bVisible) {
      KillTimer(kHideTimer);
      Hide();
    }
  };
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      hideNow();
      if (msg->message == WM_LBUTTONDOWN) m_bButtonDown = TRUE;
      if (msg->message == WM_LBUTTONUP) m_bButtonDown = FALSE;
      return;
    case WM_MOUSEMOVE: {
      RECT own;
      GetWindowRect(&own);
      // Hide parks the window off the corner at zero size, so the place where a hidden tip last
      // stood does not count here.
      if (::PtInRect(&own, msg->pt)) {
        hideNow();
        return;
      }
      // Each move restarts the initial delay, so the tip shows only once the pointer has rested
      // that long.
      KillTimer(kShowTimer);
      m_position = CPoint(msg->pt.x + 9, msg->pt.y + 17);
      BOOL show = Track(msg);
      // Track worked out its answer while the old tip was still visible, so a move onto another
      // tool only hides that tip; the next move starts the delay for the new one.
      if (m_bHidePending) {
        KillTimer(kHideTimer);
        Hide();
      }
      if (show) SetTimer(kShowTimer, UINT(m_nInitialDelay));
      return;
    }
    default:
      return;
  }
}

BOOL CCToolTip::Track(MSG* msg) {
  UINT id = HitTest(msg);
  const bool changed = id != m_nLastId;
  // The flag stays set until OnTimer shows a tip. A tip that timed out or was hidden by a key
  // therefore does not return over the same tool until another id, or 0, has come between. Tools
  // are told apart by id alone.
  if (changed) m_bToolChanged = TRUE;
  m_nLastId = id;
  m_bHidePending = changed && m_bVisible;
  m_bShowPending = m_bHasText && !m_bVisible && m_bToolChanged && !m_bButtonDown && m_bActive;
  return m_bShowPending;
}

UINT CCToolTip::HitTest(MSG* msg) {
  for (size_t i = 1; i < m_tools.size(); ++i) {
    const CCToolTipAttr& tool = m_tools[i];
    CWnd* window = tool.window ? tool.window : m_pParent;
    HWND handle = window ? window->GetSafeHwnd() : nullptr;
    if (!handle || !::IsWindow(handle)) continue;
    RECT screen = tool.rect;
    // The message's point is in screen coordinates, so a client rectangle is mapped to the screen
    // before the test.
    if (tool.rect.left != -1) {
      ::MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    } else {
      ::GetWindowRect(handle, &screen);
    }
    bool hit = false;
    if (msg->hwnd == handle) {
      hit = tool.rect.left == -1 || ::PtInRect(&screen, msg->pt);
    } else if (msg->hwnd == m_hWnd) {
      hit = ::PtInRect(&screen, msg->pt) != FALSE;
    }
    // Where tools overlap, the one registered first wins.
    if (hit) {
      m_hToolWnd = handle;
      // Keys and regions registered without a text are tools all the same
      // (their ids follow their indices) but have nothing to show.
      m_bHasText = !tool.text.empty();
      m_currentText = tool.text;
      return tool.id;
    }
  }
  m_hToolWnd = nullptr;
  m_bHasText = false;
  m_currentText.clear();
  return 0;
}

void CCToolTip::OnTimer(UINT_PTR id) {
  if (id == kShowTimer) {
    // Windows timers repeat until killed, so each is stopped at its first tick.
    KillTimer(kShowTimer);
    SetTimer(kHideTimer, UINT(m_nAutoPopDelay));
    ShowTip();
    m_bVisible = TRUE;
    m_bToolChanged = FALSE;
  } else if (id == kHideTimer) {
    KillTimer(kHideTimer);
    if (m_bVisible) Hide();
  }
}

// Starts no hide timer, so the tip stays until Pop or a relayed event hides it.
void CCToolTip::ShowTipAt(const char* text, int x, int y) {
  m_position = CPoint(x + 9, y + 17);
  m_bHasText = text != nullptr;
  m_currentText = text ? text : "";
  ShowTip();
  m_bVisible = TRUE;
}

void CCToolTip::Pop() {
  Hide();
  m_bHasText = false;
  m_currentText.clear();
}

void CCToolTip::ShowTip() {
  if (!m_hWnd) return;
  // Segments are bounded: at most ten, each cut to 511 characters.
  std::vector<std::string> segments;
  size_t start = 0;
  // An empty text still gives one empty segment, so the drawing below has at least one cell.
  while (segments.size() < kMaxSegments) {
    size_t end = m_currentText.find('\\', start);
    std::string segment = m_currentText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment.size() > kMaxSegmentLength) segment.resize(kMaxSegmentLength);
    segments.push_back(segment);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  ::HideCaret(nullptr);
  int width = 0, height = 0;
  std::vector<CSize> sizes;
  for (size_t i = 0; i < segments.size(); ++i) {
    const CCTextFont& font = (i % 2 == 0) ? m_firstFont : m_secondFont;
    CSize size = font.Extent(segments[i].c_str());
    sizes.push_back(size);
    width += size.cx;
    height = std::max<int>(height, size.cy);
  }
  const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
  int x = m_position.x, y = m_position.y;
  // On a screen 1024 wide, a text 200 wide at x 900 would reach 1108, past 1009; x becomes 806,
  // and 796 after the shift by 10 below.
  if (x + width + 8 > screenWidth - 15) x = screenWidth - width - 18;
  if (x < 0) x = 0;
  // The stored y is 17 below the pointer, so this puts the box just above it: pointer 740 and
  // height 16 give 757, then 715, and the box of 24 ends at 739.
  if (y + height + 8 > screenHeight - 15 || m_bAbove) y = y - height - 26;
  if (y < 0) y = 0;
  x -= 10;
  m_position = CPoint(x, y);

  ShowWindow(SW_HIDE);
  SetWindowPos(nullptr, x, y, width + 8, height + 8, SWP_NOACTIVATE | SWP_NOZORDER);
  // SW_SHOWNA shows the window without activating it, so the focus stays where the user is typing.
  ShowWindow(SW_SHOWNA);

  HDC dc = ::GetDC(m_hWnd);
  if (dc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::SetBkColor(dc, RGB(255, 255, 226));
    HGDIOBJ oldFont = nullptr;
    int running = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
      const CCTextFont& font = (i % 2 == 0) ? m_firstFont : m_secondFont;
      HGDIOBJ previous = font.IsSet() ? ::SelectObject(dc, font.Handle()) : nullptr;
      // Only the first font replaced is the context's own; it is the one to select back before the
      // context is released.
      if (!oldFont) oldFont = previous;
      const bool first = i == 0;
      const bool last = i + 1 == segments.size();
      // Each cell is filled with the background colour as its text is drawn, so the cells must
      // join without gaps. The first is 2 wider for the left margin, the last 8 wider for the
      // right.
      RECT cell = {running, client.top, running + sizes[i].cx + (first ? 2 : 0) + (last ? 8 : 0), client.bottom};
      const int textX = first ? running + 2 : running;
      const int textY = (height - sizes[i].cy) / 2 + 2;
      ::ExtTextOutA(dc, textX, textY, ETO_OPAQUE, &cell, segments[i].c_str(), UINT(segments[i].size()), nullptr);
      running += sizes[i].cx + (first ? 2 : 0);
    }
    if (oldFont) ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
  }
}

void CCToolTip::Hide() {
  if (m_hWnd) {
    ShowWindow(SW_HIDE);
    SetWindowPos(nullptr, -100, -100, 0, 0, SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::ShowCaret(nullptr);
  m_bVisible = FALSE;
}
