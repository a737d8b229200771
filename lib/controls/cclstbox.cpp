// The list box object: construction, window creation, columns and settings,
// the exchange with an item, listeners and the export of rows as text.
// Drawing is in cclbxdrw.cpp, keyboard, mouse and selection in cclbxinp.cpp,
// rows, scrolling and loading in cclbxrow.cpp.
#include "lib/controls/cclstbox.h"

#include <algorithm>
#include <cstring>

#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgpart.h"
#include "lib/controls/ccscrbar.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccsprlst.h"
#include "lib/foundation/ccutils.h"
#include "lib/foundation/ccwinutl.h"
#include "platform/portable/diag.h"

namespace {

// LBS_OWNERDRAWVARIABLE without LBS_HASSTRINGS: the entries are row indices
// and each is measured and drawn by the list box.
const DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWVARIABLE |
                         LBS_NOTIFY;
// Rows in this language run from the left: the default column is aligned left and the export takes
// the columns in ascending order.
const int kEnglish = 2;
const int kColumnConversion = 76;     // screen code to the library's code, markup dropped
const int kClipboardConversion = 38;  // the library's code to Windows-1256
// GetItemText counts on its three characters when it keeps room for it.
const char kEllipsis[] = "...";

}  // namespace

BEGIN_MESSAGE_MAP(CCListBox, CListBox)
  ON_CONTROL_REFLECT(LBN_DBLCLK, OnDoubleClick)
  ON_MESSAGE(CCWM_EDIT_NOTIFY, OnSearchEditNotify)
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
  ON_WM_MOUSEWHEEL()
  ON_WM_CREATE()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_SETFOCUS()
  ON_WM_SIZE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCListBox::CCListBox(CCSuperList* source, short fontNumber, CCSuperScrollBar* bar, int centreCurrent, int language,
                     int helpId, short secondFontNumber)
    : m_bPlacesScrollBar(bar == nullptr),
      m_bCentreCurrent(centreCurrent),
      m_nLanguage(language),
      m_pSource(source),
      m_pScrollBar(bar),
      m_nHelpId(helpId),
      m_nFontNumber(fontNumber),
      m_nSecondFontNumber(secondFontNumber),
      m_nRowCount(source ? source->GetCount() : 0) {
  // The system colours stand until SetColors or an item's attributes replace them.
  m_clrBack = ::GetSysColor(COLOR_WINDOW);
  m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  m_backBrush.CreateSolidBrush(m_clrBack);
}

// A list box that serves items starts without source, bar or fonts of its own; OnAttachItem brings
// the settings of the item it is to show.
CCListBox::CCListBox() : m_bItemWindow(TRUE) {
  m_clrBack = ::GetSysColor(COLOR_WINDOW);
  m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
  m_backBrush.CreateSolidBrush(m_clrBack);
}

// The tip window and an own scroll bar go with their objects.
CCListBox::~CCListBox() = default;

BOOL CCListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // OnCreate runs inside this call, so the bar, the font and the default column are set up before
  // the tip window is made.
  if (!CListBox::Create(style | kListStyle, rect, parent, id)) return FALSE;
  // The tip is a popup of its own so that it can reach beyond the list box
  // and its parent; the hand cursor says that it belongs to a row.
  LPCTSTR tipClass = AfxRegisterWndClass(CS_NOCLOSE, ::LoadCursor(nullptr, IDC_HAND),
                                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  m_tipWnd.reset(new CWnd());
  if (!m_tipWnd->CreateEx(0, tipClass, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, m_hWnd, nullptr)) {
    REPORT_ERROR("List Box Error : The tip window could not be created");
    // A missing tip window is reported but does not fail the creation of the list box.
    m_tipWnd.reset();
  }
  return TRUE;
}

int CCListBox::OnCreate(LPCREATESTRUCT createStruct) {
  if (CListBox::OnCreate(createStruct) == -1) return -1;
  // An item window takes its fonts, columns and row height from the item in OnAttachItem, and its
  // bar is reached through m_pAttr.
  if (m_bItemWindow) return 0;
  if (m_bPlacesScrollBar) {
    std::unique_ptr<CCSuperScrollBar> bar(new CCScrollBar(0, 100, 10));
    // Parked out of sight until WM_SIZE puts it beside the list box.
    if (bar->Create(SBS_VERT, RECT{-20, -20, 10, 10}, GetParent(), kScrollBarId)) {
      // m_pScrollBar serves for an own bar and for a given one alike, while m_ownScrollBar holds
      // only the own one and so decides what is deleted with the list box. The plain pointer has
      // to be taken before the move empties bar. If creation fails, m_pScrollBar stays null and
      // the methods that work the bar skip it.
      m_pScrollBar = bar.get();
      m_ownScrollBar = std::move(bar);
    } else {
      REPORT_ERROR("List Box Error : The scroll bar could not be created");
    }
  }
  if (m_pScrollBar) m_pScrollBar->AddInform(this);
  ::SetWindowContextHelpId(m_hWnd, DWORD(m_nHelpId));
  m_listFont = CCFontInfo();
  m_listFont.nFontNumber = m_nFontNumber;
  if (g_pFontManager && g_pFontManager->AllocateFont(m_nFontNumber, &m_listFont, true, m_nLanguage) &&
      m_listFont.pFont)
    SetFont(m_listFont.pFont, FALSE);
  // Columns may be added before the window exists, and then they are kept. Either way the tallest
  // font height is known before ResetRowHeight takes it.
  if (!m_bColumnsAdded) MakeDefaultColumn();
  ResetRowHeight();
  return 0;
}

// A list box whose fonts could not be had has no height to take its rows
// from; one pixel keeps the row arithmetic defined until fonts arrive.
void CCListBox::ResetRowHeight() {
  // A negative height means that none was set: -1 with a tallest font of 24 becomes 24, while a
  // height of 20 stays 20. Once it is set, a taller font added later does not change it.
  if (m_nRowHeight < 0) m_nRowHeight = m_nTallestFontHeight;
  if (m_nRowHeight < 1) m_nRowHeight = 1;
}

void CCListBox::MakeDefaultColumn() {
  CRect window;
  GetWindowRect(&window);
  CCListColumn& column = m_columns[0];
  // The only column covers the window's width. It counts as a real one, so a later AddColumn makes
  // a second column and does not replace it.
  column = CCListColumn();
  column.nAlignment = m_nLanguage == kEnglish ? CCListColumn::kLeft : CCListColumn::kRight;
  column.nWidth = short(window.Width());
  column.nLanguage = m_nLanguage;
  column.TakeFonts(m_nFontNumber, m_nSecondFontNumber, true);
  m_nTallestFontHeight = short(column.OwnFont().nHeight);
  m_nTallestFontSize = short(column.OwnFont().nSize);
  column.SetDefaultColorSets(m_clrBack, m_clrText);
  m_bColumnsAdded = TRUE;
  m_nColumnCount = 1;
}

// ---------------------------------------------------------------------------
// Columns and appearance

void CCListBox::NoteTallestFont(const CCListColumn& column) {
  const CCFontInfo& font = column.OwnFont();
  // The height only grows: a column that changes to a smaller font does not lower it.
  if (font.nHeight > m_nTallestFontHeight) {
    m_nTallestFontHeight = short(font.nHeight);
    m_nTallestFontSize = short(font.nSize);
  }
}

BOOL CCListBox::AddColumn(int alignment, short width, short fontNumber, int language, COLORREF back0,
                          COLORREF text0, COLORREF diacritic0, COLORREF back1, COLORREF text1, COLORREF diacritic1,
                          COLORREF back2, COLORREF text2, COLORREF diacritic2, COLORREF back3, COLORREF text3,
                          COLORREF diacritic3, short secondFontNumber) {
  // Returns FALSE when the column table is full. The new column gets its place at the next
  // LayoutColumns, which WM_SIZE or a change to a column brings about; nothing is laid out or
  // painted here.
  if (m_nColumnCount >= CCListBoxAttr::kMaxColumns) return FALSE;
  // Four sets of background, text and diacritic colour, in the order SetColorSets receives them.
  const COLORREF colors[12] = {back0, text0, diacritic0, back1, text1, diacritic1,
                               back2, text2, diacritic2, back3, text3, diacritic3};
  CCListColumn& column = m_columns[m_nColumnCount];
  column = CCListColumn();
  column.nAlignment = alignment;
  column.nLanguage = language;
  column.SetColorSets(colors);
  column.nWidth = width;
  // A negative font number stands for the list box's own font, separately for the first and the
  // second font.
  column.TakeFonts(fontNumber < 0 ? m_nFontNumber : fontNumber,
                   secondFontNumber < 0 ? m_nSecondFontNumber : secondFontNumber, true);
  NoteTallestFont(column);
  ++m_nColumnCount;
  m_bColumnsAdded = TRUE;
  return TRUE;
}

BOOL CCListBox::SetColumn(short index, int alignment, int language, short width, short fontNumber, COLORREF back0,
                          COLORREF text0, COLORREF diacritic0, COLORREF back1, COLORREF text1, COLORREF diacritic1,
                          COLORREF back2, COLORREF text2, COLORREF diacritic2, COLORREF back3, COLORREF text3,
                          COLORREF diacritic3, short secondFontNumber) {
  // Only a column that was added already can be changed.
  if (index < 0 || index >= m_nColumnCount) return FALSE;
  const COLORREF colors[12] = {back0, text0, diacritic0, back1, text1, diacritic1,
                               back2, text2, diacritic2, back3, text3, diacritic3};
  CCListColumn& column = m_columns[index];
  column.nAlignment = alignment;
  column.nLanguage = language;
  column.SetColorSets(colors);
  // A negative width keeps the old one. A negative font number does not keep the column's font but
  // goes back to the list box's.
  if (width >= 0) column.nWidth = width;
  column.TakeFonts(fontNumber < 0 ? m_nFontNumber : fontNumber,
                   secondFontNumber < 0 ? m_nSecondFontNumber : secondFontNumber, true);
  NoteTallestFont(column);
  RelayoutAndRepaint();
  return TRUE;
}

void CCListBox::SetColumnWidth(short index, short width) {
  if (index < 0 || index >= m_nColumnCount || width < 0) return;
  m_columns[index].nWidth = width;
  RelayoutAndRepaint();
}

void CCListBox::RelayoutAndRepaint() {
  // The rectangles are worked out even without a window, with a client width of 0; WM_SIZE does it
  // again once there is one.
  LayoutColumns();
  if (!m_hWnd) return;
  Invalidate(FALSE);
  CClientDC dc(this);
  // Invalidate(FALSE) asks for no erasing, so the part below the last row is dealt with
  // separately.
  EraseBelowRows(&dc);
}

void CCListBox::LayoutColumns() {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  int cellWidth = 0;
  // Starts as true so that no check cell is cut out of a list without check boxes.
  bool checkPlaced = true;
  if (m_bCheckBoxes && m_nColumnCount > 0) {
    // A check column beyond the table is moved to the nearest valid one, and the corrected value
    // is kept: 5 with three columns becomes 2.
    m_checkLayout.nCheckColumn = short(std::max(0, std::min<int>(m_checkLayout.nCheckColumn, m_nColumnCount - 1)));
    CCImage* picture = CheckPicture(TRUE);
    m_checkPictureSize = picture ? CSize(picture->GetWidth(), picture->GetHeight()) : CSize(0, 0);
    // A picture 13 wide with a margin of 3 gives a cell of 19. Without a picture only the margins
    // remain.
    cellWidth = m_checkPictureSize.cx + 2 * m_checkLayout.nMargin;
    checkPlaced = false;
  }
  // Only the value 1 puts the cell on the left; a different nonzero value counts as right.
  const bool checkOnLeft = m_checkLayout.bCheckOnLeft == 1;
  int x = 0;
  for (short i = 0; i + 1 < m_nColumnCount; ++i) {
    CCRect& rect = m_columnRects[i];
    if (!checkPlaced && i == m_checkLayout.nCheckColumn) {
      checkPlaced = true;
      // On the left the cell is added to the column's width, on the right it is taken out of it.
      // With widths 100 and 80, a client width of 300 and a cell of 20 in column 0, left gives the
      // cell 0 to 20, the column 20 to 120 and the last column 120 to 300. Right gives the column
      // 0 to 80, the cell 80 to 100 and the last column 100 to 300.
      if (checkOnLeft) {
        m_checkCell.left = x;
        m_checkCell.right = x + cellWidth;
        rect.left = m_checkCell.right;
        x = rect.left + m_columns[i].nWidth;
        rect.right = x;
      } else {
        rect.left = x;
        x += m_columns[i].nWidth;
        rect.right = x - cellWidth;
        m_checkCell.left = rect.right;
        m_checkCell.right = x;
      }
      continue;
    }
    rect.left = x;
    x += m_columns[i].nWidth;
    rect.right = x;
  }
  if (m_nColumnCount <= 0) return;
  CCRect& last = m_columnRects[m_nColumnCount - 1];
  last.left = x;
  // The last column takes what is left up to the client's edge, and its own nWidth is not used.
  last.right = client.right;
  // Still open here means that the check column is the last one, which the loop leaves out. The
  // cell then comes out of the remaining space on either side.
  if (!checkPlaced) {
    if (checkOnLeft) {
      m_checkCell.left = x;
      m_checkCell.right = x + cellWidth;
      last.left = m_checkCell.right;
    } else {
      m_checkCell.right = client.right;
      m_checkCell.left = client.right - cellWidth;
      last.right = m_checkCell.left;
    }
  }
}

void CCListBox::SetColors(COLORREF background, COLORREF text) {
  m_clrBack = background;
  m_clrText = text;
  // The old brush has to go first, since a CBrush that still holds a handle cannot take a new one.
  // Columns keep their own colour sets, and no repaint is asked for.
  m_backBrush.DeleteObject();
  m_backBrush.CreateSolidBrush(m_clrBack);
}

void CCListBox::SetCheckBoxLayout(CCImagePart* checked, CCImagePart* unchecked, short margin, short checkColumn,
                                  int checkOnLeft, int reserved1, int reserved2) {
  // The values follow the order of the structure's fields, with the reserved ones before the
  // margin, and not the order of the parameters. The cell moves at the next LayoutColumns, which
  // also corrects the check column.
  m_checkLayout = CCListBoxSettings{checked, unchecked, reserved1, reserved2, margin, checkColumn, checkOnLeft};
}

void CCListBox::SetDrawOptions(int reserved, int perCharacter, int fillOverPicture, int horizontalGrid,
                               int verticalGrid, int senseAreas, int alternativeSelectedColors) {
  m_nReservedOption = reserved;
  m_bPerCharacter = perCharacter;
  m_bFillOverPicture = fillOverPicture;
  m_bHorizontalGrid = horizontalGrid;
  m_bVerticalGrid = verticalGrid;
  m_bSenseAreas = senseAreas;
  m_bAlternativeSelectedColors = alternativeSelectedColors;
}

void CCListBox::SetTips(int tips, int tipsAlways) {
  // A tip already on the screen must not outlast the setting that allowed it.
  HideTip();
  m_bTips = tips;
  m_bTipsAlways = tipsAlways;
}

void CCListBox::SetProgress(int reserved, CCProgress* progress) {
  m_nReservedValue = reserved;
  m_pProgress = progress;
}

void CCListBox::SetCopyOptions(int enabled, const char* rowSeparator, const char* columnSeparator) {
  m_bCopyEnabled = enabled;
  // CopyToClipboard puts the first between rows and the second between the filled cells of a row.
  CopyListSeparator(m_szRowSeparator, rowSeparator);
  CopyListSeparator(m_szColumnSeparator, columnSeparator);
}

// ---------------------------------------------------------------------------
// The exchange with an item

LRESULT CCListBox::OnAttachItem(WPARAM, LPARAM lParam) {
  CCListBoxAttr* attr = reinterpret_cast<CCListBoxAttr*>(lParam);
  if (!attr) return 0;
  // The attributes are kept by pointer and written to in OnDetachItem, so they must live until
  // then.
  m_pAttr = attr;
  m_pSource = attr->pSource;
  m_nTopRow = attr->nTopRow;
  m_nCurrentRow = attr->nCurrentRow;
  m_nRowCount = m_pSource ? m_pSource->GetCount() : 0;

  m_checkLayout = attr->checkLayout;
  m_bCheckBoxes = attr->bCheckBoxes;
  // The default pictures are made only when the item lacks one and no default exists for it yet.
  if (m_bCheckBoxes && ((!m_checkLayout.pChecked && !m_defaultChecked) ||
                        (!m_checkLayout.pUnchecked && !m_defaultUnchecked)))
    CreateDefaultCheckPictures();
  // An item's bit set is used in place, so what the user checks goes straight into the item. The
  // selection bits below work the same way.
  m_pCheckBits = attr->pCheckBits ? attr->pCheckBits : &m_ownCheckBits;
  m_nSelectStyle = attr->nSelectStyle;
  m_bAllowEmptySelection = attr->bAllowEmptySelection;
  m_pSelectionBits = attr->pSelectionBits ? attr->pSelectionBits : &m_ownSelectionBits;
  m_bCentreCurrent = attr->bCentreCurrent;
  m_bCopyEnabled = attr->bCopyEnabled;
  CopyListSeparator(m_szRowSeparator, attr->szRowSeparator);
  CopyListSeparator(m_szColumnSeparator, attr->szColumnSeparator);
  m_nSearchEditKind = attr->nSearchEditKind;
  m_nReservedValue = attr->nReservedValue;
  m_bAutoSelect = attr->bAutoSelect;
  m_bTips = attr->bTips;
  m_bTipsAlways = attr->bTipsAlways;
  m_pRegion = attr->pRegion;
  m_nLanguage = attr->nLanguage;
  SetColors(attr->clrBack, attr->clrText);
  m_pProgress = attr->pProgress;
  m_nReservedOption = attr->nReservedOption;
  m_bPerCharacter = attr->bPerCharacter;
  m_bFillOverPicture = attr->bFillOverPicture;
  m_bHorizontalGrid = attr->bHorizontalGrid;
  m_bVerticalGrid = attr->bVerticalGrid;
  m_bSenseAreas = attr->bSenseAreas;
  m_pBackPicture = attr->pBackPicture;
  // Held within the table, because the copying loop below and LayoutColumns index by this count.
  m_nColumnCount = std::max<short>(0, std::min<short>(attr->nColumnCount, CCListBoxAttr::kMaxColumns));
  m_bColumnsAdded = m_nColumnCount > 0;
  m_nRowHeight = attr->nRowHeight;
  m_nTallestFontSize = attr->nTallestFontSize;
  m_nTallestFontHeight = attr->nTallestFontHeight;
  m_bAlternativeSelectedColors = attr->bAlternativeSelectedColors;
  m_hSenseCursor = attr->hSenseCursor;

  m_nFontNumber = attr->nFontNumber;
  m_listFont = CCFontInfo();
  m_listFont.nFontNumber = m_nFontNumber;
  if (g_pFontManager) g_pFontManager->AllocateFont(m_nFontNumber, &m_listFont, true, m_nLanguage);

  // Mouse and scrolling states left from the item before must not carry over to this one.
  m_bButtonDown = FALSE;
  m_bCaptureWasFree = FALSE;
  m_bScrollingDown = FALSE;
  m_bScrollingUp = FALSE;
  m_bRepeatRunning = FALSE;

  for (short i = 0; i < m_nColumnCount; ++i) {
    m_columns[i] = attr->columns[i];
    m_columns[i].RetakeFonts(true);
  }
  ResetRowHeight();

  if (m_listFont.pFont) SetFont(m_listFont.pFont, FALSE);
  const CCRect& rect = attr->rect;
  // A change of size brings WM_SIZE during this call, and OnSize then counts the visible rows and
  // fills them from m_nTopRow. The source, row count, row height and columns must therefore be in
  // place by now.
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  // A move that keeps the size sends no WM_SIZE, so the columns are laid out here in any case.
  LayoutColumns();
  if (m_nRowCount > 0) Notify(lbeChanged);
  return 0;
}

LRESULT CCListBox::OnDetachItem(WPARAM, LPARAM) {
  // A tip is a window of its own: it would stay on the screen over the next
  // page.
  HideTip();
  if (m_pAttr) {
    // Only these values go back to the item, so that it opens at the same place the next time;
    // changes to colours, columns or tips made meanwhile are not written back.
    m_pAttr->nTopRow = m_nTopRow;
    m_pAttr->nCurrentRow = m_nCurrentRow;
    m_pAttr->bAutoSelect = m_bAutoSelect;
  }
  m_nSelectStyle = ssSingle;
  m_bCheckBoxes = FALSE;
  // From here OnSize returns early in an item window, and the methods that work the bar find none.
  m_pAttr = nullptr;
  // The bit sets were the item's: the list box goes back to its own.
  m_pCheckBits = &m_ownCheckBits;
  m_pSelectionBits = &m_ownSelectionBits;
  // A load still under way must not go on stepping when the item has left.
  if (m_hWnd) KillTimer(IDT_LIST_FILL);
  if (m_bSenseAreas) m_senseAreas.clear();
  return 0;
}

// ---------------------------------------------------------------------------
// Listeners

BOOL CCListBox::AddInform(CWnd* window, short mask) { return m_listeners.Add(window, WORD(mask)); }

bool CCListBox::Notify(WORD events) {
  // A listener that changes the list while it hears an event would make the
  // list report again from inside the report; that second report is
  // dropped.
  if (m_bNotifying) return true;
  // Returns false only when a listener deleted the list box; the caller must then return without
  // touching a member. A report dropped above counts as true.
  m_bNotifying = TRUE;
  // A listener may delete the list box (a drop-down that closes on the
  // choice), through the item's listeners too.
  const CLifeWatch life = WatchLife();
  // An item's sink takes the place of the listeners added with AddInform, which hear nothing
  // meanwhile.
  if (m_pAttr && m_pAttr->pSink)
    m_pAttr->pSink->Inform(events);
  else
    m_listeners.Send(CCWM_LISTBOX_NOTIFY, events, reinterpret_cast<LPARAM>(this), true);
  // Even lowering the flag would write into a deleted object.
  if (!life.IsAlive()) return false;
  m_bNotifying = FALSE;
  return true;
}

// ---------------------------------------------------------------------------
// Rows as text

std::vector<std::string> CCListBox::SplitColumns(int row) {
  // The result has one cell for each column, whatever the text holds. With three columns "a\Cb"
  // gives "a", "b" and an empty cell; with two, "a\Cb\Cc" gives "a" and "b", and the rest is
  // dropped.
  std::vector<std::string> cells(size_t(std::max<short>(m_nColumnCount, 0)));
  if (!IsRow(row) || !m_pSource || cells.empty()) return cells;
  const char* text = m_pSource->GetItemText(row);
  if (!text) return cells;
  for (std::string& cell : cells) {
    const char* end = strstr(text, "\\C");
    if (!end) {
      cell = text;
      break;
    }
    cell.assign(text, end);
    text = end + 2;
  }
  return cells;
}

void CCListBox::GetItemText(int row, char* buffer, int size, const char* separator) {
  // An invalid row leaves the buffer untouched, so the caller has to empty it beforehand.
  if (!IsRow(row)) return;
  if (!buffer || size < 4) {
    REPORT_ERROR("List Box Error : The export buffer is too small\nSize : %d", size);
    if (buffer && size > 0) buffer[0] = 0;
    return;
  }
  if (!separator) separator = "";
  memset(buffer, 0, size_t(size));
  // One byte stays for the terminator, which the clearing above has already written.
  int room = size - 1;
  int written = 0;
  // Appends part, or when it does not fit, as much of it as leaves room for
  // the ellipsis and then the ellipsis; false when the export ends there.
  auto append = [&](const char* part) {
    const int length = int(strlen(part));
    // Three characters stay in reserve even if the part would just fit. With a size of 12, room is
    // 11: a part of 8 goes in whole and leaves 3, while one of 9 is cut to 8 and the ellipsis.
    // Room thus never falls below 3, and the lengths copied here cannot become negative.
    if (room - 3 < length) {
      memcpy(buffer + written, part, size_t(room - 3));
      memcpy(buffer + written + room - 3, kEllipsis, 3);
      return false;
    }
    memcpy(buffer + written, part, size_t(length));
    written += length;
    room -= length;
    return true;
  };
  const std::vector<std::string> cells = SplitColumns(row);
  const int count = int(cells.size());
  for (int step = 0; step < count; ++step) {
    // English goes from the first column to the last, other languages from the last to the first.
    const std::string& cell = cells[size_t(m_nLanguage == kEnglish ? step : count - 1 - step)];
    if (cell.empty()) continue;
    // Empty cells were skipped above, so a separator stands only between two cells with text,
    // never at the start.
    if (written > 0 && !append(separator)) return;
    if (!append(cell.c_str())) return;
  }
}

void CCListBox::CopyToClipboard() {
  // Without a selection the clipboard keeps what it holds.
  if (GetSelCount() == 0) return;
  std::vector<int> rows;
  if (IsMultiple()) {
    // Goes through the bit set and not the Windows list, which knows only the visible rows.
    for (int row = 0; row < m_nRowCount; ++row)
      if (SelectionBits().IsSet(row)) rows.push_back(row);
  } else if (IsRow(m_nCurrentRow)) {
    rows.push_back(m_nCurrentRow);
  }
  std::string text;
  char exported[kExportBufferSize];
  for (size_t i = 0; i < rows.size(); ++i) {
    // Keeps the text of the row before from being added again if GetItemText returns without
    // writing.
    exported[0] = 0;
    GetItemText(rows[i], exported, sizeof exported, m_szColumnSeparator);
    if (i > 0) text += m_szRowSeparator;
    // The rows of an English list are Latin text, not screen glyphs.
    text += ConvertText(exported, kColumnConversion, 0, m_nLanguage == kEnglish ? 1 : 0).value_or(std::string());
  }
  // The row separators were added after the first conversion and pass only through this one, while
  // the column separators went through both. A row that could not be converted adds no text, but
  // its separator stays.
  CopyTextToClipboard(this, ConvertText(text, kClipboardConversion).value_or(std::string()).c_str());
}
