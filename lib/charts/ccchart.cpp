/*
 * Runs a chart window and leaves the drawing to a renderer for its kind: table, pie, vertical or
 * horizontal bars. A chart built with its data makes its scroll bars and renderer while its window
 * is created. One built empty waits for an attach message, takes over the item's settings and
 * group, and gives them back on detach. A nonzero result from setting up a renderer means failure
 * and leaves the chart not ready, which stops painting and input. Listeners may delete the chart
 * while they are told of an event, so code that goes on afterwards must check that it still lives.
 */
#include "lib/charts/ccchart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "lib/charts/ccchsdat.h"
#include "lib/charts/ccchttbl.h"
#include "lib/charts/ccchtsls.h"
#include "lib/charts/cchbchrt.h"
#include "lib/charts/cchntwnd.h"
#include "lib/charts/cclblrun.h"
#include "lib/charts/ccscrlbl.h"
#include "lib/charts/ccpiecht.h"
#include "lib/charts/ccvbchrt.h"
#include "lib/controls/ccevtsnk.h"
#include "lib/controls/ccimage.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccscrbar.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/ccbitset.h"
#include "lib/foundation/ccfacetb.h"
#include "lib/foundation/ccfntman.h"
#include "lib/tabs/ccitmbnk.h"
#include "lib/tabs/cctabscr.h"
#include "platform/portable/diag.h"

namespace {
const int kEnglish = 2;
const int kScreenConversion = 52;
// Used as the width of a vertical bar and as the height of a horizontal one, when the chart makes
// its own.
const int kScrollBarThickness = 17;
// The list box's ellipsis: full stops in English, the display fonts' full
// stop (0xB4) in the Persian-script languages.
const char kEnglishEllipsis[] = "...";
const char kPersianEllipsis[] = "\xB4\xB4\xB4";

// Builds the chart with the empty constructor, so it is in item mode and OnCreate sets up nothing
// yet. The caller gets null when the window can't be made, and the object is then already deleted.
CWnd* MakeChartWindow(CWnd* parent, const RECT& rect, UINT id) {
  CCChart* chart = new CCChart();
  if (chart->Create(0, rect, parent, id)) return chart;
  delete chart;
  return nullptr;
}

// A table answers false to all three of these tests, as does any kind above ckHBar3D, so the code
// that uses them falls through to its default for those kinds.
bool IsPieKind(int kind) { return kind == ckPie || kind == ckPie3D; }
bool IsVBarKind(int kind) { return kind == ckVBar || kind == ckVBar3D; }
bool IsHBarKind(int kind) { return kind == ckHBar || kind == ckHBar3D; }
}  // namespace

BOOL RegisterChartKinds() { return CCItemBank::RegisterKind(ikChart, &MakeChartWindow); }

// Key messages have no entry here, because PreTranslateMessage takes them before they are
// dispatched.
BEGIN_MESSAGE_MAP(CCChart, CWnd)
  ON_MESSAGE(CCWM_ATTACH_ITEM, OnAttachItem)
  ON_MESSAGE(CCWM_DETACH_ITEM, OnDetachItem)
  ON_MESSAGE(CCWM_LISTBOX_NOTIFY, OnListNotify)
  ON_MESSAGE(CCWM_SCROLL_NOTIFY, OnScrollNotify)
  ON_WM_CREATE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CCChart::CCChart(CCChartSuperData* data, int kind, CCSuperScrollBar* hScrollBar, CCSuperScrollBar* vScrollBar,
                 short fontNumber, COLORREF lineColour, COLORREF textColour, COLORREF backColour, int language,
                 int tableOption)
    : m_nTableOption(tableOption), m_pHScrollBar(hScrollBar), m_pVScrollBar(vScrollBar) {
  // Must come before the assignments below, so that the caller's line, text and background colours
  // are the ones that stay.
  m_settings.InitColours();
  m_settings.pData = data;
  m_settings.nKind = kind;
  m_settings.nFontNumber = fontNumber;
  m_settings.clrLine = lineColour;
  m_settings.clrText = textColour;
  m_settings.clrBack = backColour;
  m_settings.nLanguage = language;
  // Only a first choice, and it must be set before HintDrawingFont is called below, which may
  // answer the label font instead.
  m_settings.nHintFontNumber = language == kEnglish ? 0 : 90;
  m_pHint.reset(new CCHintWnd(HintDrawingFont(), m_settings.clrHintText, m_settings.clrHintBack, language,
                              m_settings.hZoomCursor));
  // Makes the renderer object only. Its layout needs a window and waits for InitRenderer, called
  // from OnCreate.
  MakeRenderer();
}

// An item-mode chart has no data, hint box or renderer at first; OnAttachItem supplies them from
// the item's record.
CCChart::CCChart() : m_bItemMode(TRUE) {
  m_settings.InitColours();
  m_settings.nKind = ckTable;
}

CCChart::~CCChart() {
  if (GetSafeHwnd()) KillTimer(kHintTimer);
  // The renderers go before the group, since a bar renderer keeps a pointer to the groups it
  // draws.
  DeleteRenderer();
  // While attached the group is the window's; the item's record holds none.
  delete m_settings.pGroup;
  m_settings.pGroup = nullptr;
  // m_pAttr is set only between attach and detach, so this tells the item that its window has gone
  // without a detach.
  if (m_pAttr) m_pAttr->bAttached = FALSE;
  m_pHint.reset();
}

BOOL CCChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, nullptr, style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

// Adds the current kind's renderer if it is absent but removes no other. A change of kind must
// therefore call DeleteRenderer first, as SetKind does, or two renderers would live side by side
// and both be refreshed, scrolled and zoomed.
void CCChart::MakeRenderer() {
  const int kind = m_settings.nKind;
  if (IsPieKind(kind) && !m_pPie) m_pPie.reset(new CCPieChart(this));
  if (IsVBarKind(kind) && !m_pVBar) m_pVBar.reset(new CCVBarChart(this));
  if (IsHBarKind(kind) && !m_pHBar) m_pHBar.reset(new CCHBarChart(this));
  if (kind == ckTable && !m_pTable) m_pTable.reset(new CCChartTable(this));
}

void CCChart::DeleteRenderer() {
  if (m_pTable) m_pTable->DestroyListBox();
  m_pTable.reset();
  m_pPie.reset();
  m_pVBar.reset();
  m_pHBar.reset();
}

// Answers the renderer's own result, where 0 is success. A kind without a renderer also gives 0.
int CCChart::CreateRenderer(const CRect& rect) {
  MakeRenderer();
  const int kind = m_settings.nKind;
  if (IsPieKind(kind)) return m_pPie->Create(this, rect);
  if (IsVBarKind(kind)) return m_pVBar->Create(this, rect);
  if (IsHBarKind(kind)) return m_pHBar->Create(this, rect);
  if (kind == ckTable) return m_pTable->Create(this, rect);
  return 0;
}

// Fills in only the bars the caller didn't give. Bars made here are owned through m_ownVScrollBar
// and m_ownHScrollBar, while given ones stay the caller's; the chart listens to both sorts alike.
// rect is in the parent's coordinates, because the new bars are the parent's children and stand
// just outside the chart.
void CCChart::CreateScrollBars(CRect rect) {
  CWnd* parent = GetParent();
  if (!m_pVScrollBar) {
    CCScrollBar* bar = new CCScrollBar(0, 0, 0);
    m_ownVScrollBar.reset(bar);
    // For a chart from (10, 10) to (210, 110) this bar covers x 210 to 227, and the horizontal one
    // below covers y 110 to 127.
    const CRect place(rect.right, rect.top, rect.right + kScrollBarThickness, rect.bottom);
    if (parent) bar->CCScrollBar::Create(SBS_VERT, place, parent, kVScrollBarId);
    m_pVScrollBar = bar;
  }
  if (!m_pHScrollBar) {
    CCScrollBar* bar = new CCScrollBar(0, 0, 0);
    m_ownHScrollBar.reset(bar);
    const CRect place(rect.left, rect.bottom, rect.right, rect.bottom + kScrollBarThickness);
    if (parent) bar->CCScrollBar::Create(SBS_HORZ, place, parent, kHScrollBarId);
    m_pHScrollBar = bar;
  }
  m_pVScrollBar->AddInform(this);
  m_pHScrollBar->AddInform(this);
}

// Does nothing when the window exists already, so InitRenderer may call it each time it runs.
void CCChart::CreateHintWindow() {
  if (m_pHint && !m_pHint->GetSafeHwnd()) m_pHint->Create(0, CRect(0, 0, 0, 0), this, kHintWndId);
}

// Prepares what a renderer may need before it lays out: the stretched background picture, the
// groups and the hint window. It runs once for a chart with its own data and again at each attach
// in item mode.
int CCChart::InitRenderer(CRect rect) {
  if (m_settings.pBackImage) {
    CRect client;
    GetClientRect(&client);
    CDC* dc = GetDC();
    if (dc) {
      // The bitmap of an earlier attach must go first, since the object can hold only one handle
      // and the new client size may differ.
      m_backBitmap.DeleteObject();
      if (m_backBitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
        CDC memory;
        if (memory.CreateCompatibleDC(dc)) {
          CBitmap* old = memory.SelectObject(&m_backBitmap);
          m_settings.pBackImage->DrawStretch(memory.GetSafeHdc(), 0, 0, short(client.Width()),
                                             short(client.Height()), 0, 0, 0, 0);
          // A bitmap can be selected into only one context at a time, so it is released here for
          // DrawTransparent to select later.
          memory.SelectObject(old);
        }
      }
      ReleaseDC(dc);
    }
  }
  // Without a group from the caller or the item, a default one is built: every attribute is in the
  // colour set, the sort set stays as constructed, and both templates are empty.
  if (!m_settings.pGroup && m_settings.pData) {
    const int attribs = m_settings.pData->GetAttribCount();
    CCBitSet sortSet(attribs), colourSet(attribs);
    colourSet.SetAll();
    SetLabelTemplates(&sortSet, &colourSet, "", "");
  }
  CreateHintWindow();
  // Such a kind has no renderer, and 0 reports success, so the chart still becomes ready.
  if (m_settings.nKind > ckHBar3D) return 0;
  return CreateRenderer(rect);
}

int CCChart::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1) return -1;
  // In item mode the settings are not known yet, so setup is left to OnAttachItem.
  if (m_bItemMode) return 0;
  const CRect rect(createStruct->x, createStruct->y, createStruct->x + createStruct->cx,
                   createStruct->y + createStruct->cy);
  // The renderer sets up the bars as it lays out: a chart given none gets
  // its own first, and listens to them.
  CreateScrollBars(rect);
  if (InitRenderer(rect) != 0) {
    m_bReady = FALSE;
    Notify(ceLayoutFailed);
    // The -1 makes the window's creation fail, so the caller's Create fails too. Listeners have
    // been told just before.
    return -1;
  }
  m_bReady = TRUE;
  return 0;
}

// Answers 1 when the kind was changed, and 0 when it was the same, there is no window or the new
// renderer failed. In item mode the same kind is rebuilt as well.
int CCChart::SetKind(int kind) {
  ASSERT(GetSafeHwnd() != nullptr);
  m_nScrollPos = 0;
  if (kind == m_settings.nKind && !m_bItemMode) return 0;
  if (!GetSafeHwnd()) return 0;
  // A pending hint belongs to the old renderer's picture and must not appear over the new one.
  KillTimer(kHintTimer);
  DeleteRenderer();
  m_settings.nKind = kind;
  CRect client;
  GetClientRect(&client);
  if (kind <= ckHBar3D && CreateRenderer(client) != 0) {
    // The new renderer has no picture: nothing to paint, nothing to answer.
    DeleteRenderer();
    m_bReady = FALSE;
    Notify(ceLayoutFailed);
    return 0;
  }
  m_bReady = TRUE;
  // A table shows itself through its list box, which is a window of its own, so only the drawn
  // kinds need a repaint from here.
  if (kind != ckTable) Invalidate();
  return 1;
}

void CCChart::Refresh() {
  // The data has changed: its damaged values are told as when it was
  // grouped.
  if (m_settings.pData) m_settings.pData->ReportDamagedValues();
  // A table is refilled instead of redrawn: its list is reset and then handed to the list box
  // again.
  if (m_settings.nKind == ckTable) {
    if (m_pTable && m_pTable->GetList() && m_pTable->GetListBox()) {
      m_pTable->GetList()->Reset();
      m_pTable->GetListBox()->SetCollection(m_pTable->GetList());
    }
    return;
  }
  if (m_pPie) m_pPie->Refresh();
  if (m_pVBar) m_pVBar->Refresh();
  if (m_pHBar) m_pHBar->Refresh();
  if (GetSafeHwnd()) Invalidate();
}

// Deletes the old group at once and builds a new one from the current data. A bar renderer holds a
// pointer into the groups, so once one exists, Refresh must follow before it paints again.
void CCChart::SetLabelTemplates(CCBitSet* sortSet, CCBitSet* colourSet, const char* groupTemplate,
                                const char* hintTemplate) {
  delete m_settings.pGroup;
  m_settings.pGroup = new CCGroup(this, m_settings.pData);
  m_settings.pGroup->Build(sortSet, colourSet, groupTemplate, hintTemplate, m_settings.bUseSeriesColours != FALSE);
}

void CCChart::ScrollToItem(int item) {
  const int count = m_settings.pData ? m_settings.pData->GetItemCount() : 0;
  if (item >= count) {
    REPORT_ERROR("Item count should be up to %d", count);
    ASSERT(item < count);
  }
  // Stored before the window check, so the item is remembered even when nothing can scroll yet.
  m_nCurrentItem = item;
  if (!GetSafeHwnd()) return;
  if (m_pVBar) {
    // SeekItem finds the position from m_nCurrentItem, and ScrollBy(0) adds no movement of its
    // own. A listener may delete the chart during ScrollBy, so nothing here touches it afterwards.
    // Tables and pies are not scrolled.
    m_pVBar->SeekItem();
    m_pVBar->ScrollBy(0);
  } else if (m_pHBar) {
    m_pHBar->SeekItem();
    m_pHBar->ScrollBy(0);
  }
}

// Answers -1 without a window and 0 for tables and pies, which aren't asked.
int CCChart::GetFirstVisibleItem() {
  if (!GetSafeHwnd()) return -1;
  if (m_pVBar) return m_pVBar->GetFirstVisibleItem();
  if (m_pHBar) return m_pHBar->GetFirstVisibleItem();
  return 0;
}

// The hint box takes its font and colours when it is constructed, so a change means a new box. It
// gets a window at once only if the old one had one. Note the order here: background before text,
// the reverse of the box's constructor.
void CCChart::SetHint(short fontNumber, COLORREF back, COLORREF text) {
  m_settings.nHintFontNumber = fontNumber;
  m_settings.clrHintBack = back;
  m_settings.clrHintText = text;
  const bool hadWindow = m_pHint && m_pHint->GetSafeHwnd();
  ReplaceHint();
  if (hadWindow) CreateHintWindow();
}

void CCChart::ReplaceHint() {
  // The old box's window and font lock go with it.
  m_pHint.reset();
  // The separate reset above matters: a single reset with the new box would construct it while the
  // old one still lived.
  m_pHint.reset(new CCHintWnd(HintDrawingFont(), m_settings.clrHintText, m_settings.clrHintBack,
                              m_settings.nLanguage, m_settings.hZoomCursor));
}

// Chooses the taller of two fonts, so that a hint is not written smaller than the labels. With
// labels 16 high and hints 12, the label font is used. A hint number not in the table counts as -1
// and so also gives the label font; an unknown label number leaves the hint font as set.
int CCChart::HintDrawingFont() const {
  // Heights from the face table: a number outside it is the font manager's
  // to report when the box allocates it.
  auto height = [this](int fontNumber) {
    if (m_settings.nLanguage == kEnglish) {
      const CCEnglishFaceRow* row = CCFaceTable::English(fontNumber);
      return row ? int(row->nHeight) : -1;
    }
    const CCFarsiFaceRow* row = CCFaceTable::Farsi(fontNumber);
    return row ? int(row->nHeight) : -1;
  };
  const int label = height(m_settings.nFontNumber);
  return label >= 0 && height(m_settings.nHintFontNumber) < label ? m_settings.nFontNumber
                                                                  : m_settings.nHintFontNumber;
}

BOOL CCChart::AddColour(COLORREF colour) {
  // The table holds 255 colours: one more is refused.
  if (m_settings.nColourCount >= CCChartAttr::kMaxColours) return FALSE;
  m_settings.colours[m_settings.nColourCount++] = colour;
  return TRUE;
}

// Replaces an entry without changing nColourCount, so only AddColour extends the table. An index
// out of range is ignored here, and GetColour answers 0 (black) for it.
void CCChart::SetColour(int index, COLORREF colour) {
  if (index >= 0 && index < CCChartAttr::kMaxColours) m_settings.colours[index] = colour;
}

COLORREF CCChart::GetColour(int index) const {
  return index >= 0 && index < CCChartAttr::kMaxColours ? m_settings.colours[index] : 0;
}

// On a logarithmic scale 1000 becomes 3. A value of 0 gives minus infinity and a negative one
// gives no number at all; ScaleOffset turns either into a usable offset.
double CCChart::ScaleValue(double value) const { return m_settings.bLogScale ? std::log10(value) : value; }

int CCChart::ScaleOffset(double scaled, double scale) {
  const double offset = scaled * scale;
  // Not a number (the logarithm of 0) stands at the axis; beyond any
  // picture is as far as a picture goes.
  if (!(offset == offset)) return 0;
  // The limits come before rounding, because lround has no defined result for infinity or for
  // values outside its range. A scaled value of 3 at 40.2 pixels a unit is 120.6 and stands at
  // 121.
  return int(std::lround(std::max(-1e7, std::min(offset, 1e7))));
}

// For any positive size, out ends as a terminated string, empty for null text or a failed
// conversion. English is copied as it is, and altMode matters only for the other languages.
void CCChart::PrepareText(const char* text, char* out, int size, int altMode) const {
  if (size <= 0) return;
  out[0] = '\0';
  if (!text) return;
  if (m_settings.nLanguage == kEnglish) {
    std::strncpy(out, text, size_t(size) - 1);
    // strncpy adds no terminator when the text fills the room: with size 5, "abcdef" is copied as
    // "abcd" and ended here.
    out[size - 1] = '\0';
    return;
  }
  if (g_Convert.Convert(text, out, size, kScreenConversion, altMode, 0, 0) < 0) out[0] = '\0';
}

// Takes a value already on the scale and undoes ScaleValue for a logarithmic one, so a mark at 3
// is labelled as 1000.
std::string CCChart::ScaleNumber(double value) const {
  if (m_settings.bLogScale) return CCChartSuperData::FormatValue(std::pow(10.0, value));
  return CCChartSuperData::FormatWhole(value);
}

int CCChart::TextWidth(const char* text) const {
  if (!g_pFontManager || !text) return 0;
  return g_pFontManager->GetTextExtent(text, m_settings.nFontNumber, m_settings.nLanguage).Width();
}

// Answers 0 without a font manager or a font, as TextWidth does without a manager or text, so
// callers must cope with zero sizes.
int CCChart::FontHeight() const {
  CCFontInfo info;
  if (!g_pFontManager || !g_pFontManager->GetFontInfo(m_settings.nFontNumber, &info, m_settings.nLanguage)) return 0;
  return info.nHeight;
}

float CCChart::ItemValue(int item) const {
  CCChartSuperData* data = m_settings.pData;
  if (!data) return 0;
  // GetValue needs somewhere to put the attributes, though only the value is used here. The buffer
  // has at least one entry, so the pointer is good even when there are no attributes.
  std::vector<int> attribs(data->GetAttribCount() > 0 ? data->GetAttribCount() : 1);
  COLORREF colour = 0;
  return data->GetValue(item, &colour, attribs.data());
}

void CCChart::FillPolygon(CDC* dc, const POINT* points, int count, COLORREF colour) {
  CBrush brush(colour);
  // The outline has the fill's colour, as the default black pen would otherwise draw an edge round
  // the shape.
  CPen pen(PS_SOLID, 1, colour);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Polygon(points, count);
  // Both objects must be out of the context before the local pen and brush are destroyed.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// Shortens text in place until it fits and answers the left offset that centres it. The result can
// be longer than the text was, since one character may give way to three stops, so the buffer
// needs room for kChartTextSize characters.
int CCChart::CutToWidth(char* text, int width, const char* ellipsis,
                        const std::function<int(const char*)>& measure) {
  int textWidth = measure(text);
  if (textWidth > width) {
    std::string kept(text);
    std::reverse(kept.begin(), kept.end());
    // Cut from the visual start, where the ellipsis goes: the fewest
    // characters that make it fit, found by halving (fewer cut leave the
    // text wider), where cutting one at a time measured a long text
    // hundreds of times.
    size_t low = 1, high = kept.size();
    // With 8 characters and three stops of 10 pixels each and a width of 60, the tries cut 4 (70,
    // too wide), 6 (50, fits) and 5 (60, fits), so 5 go. "abcdefgh" becomes "...fgh". The text is
    // measured reversed, so the measure must not depend on the characters' order.
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (measure((kept.substr(0, kept.size() - middle) + ellipsis).c_str()) > width)
        low = middle + 1;
      else
        high = middle;
    }
    kept.resize(kept.size() - std::min(low, kept.size()));
    // If every character had to go, the text is left empty, without an ellipsis on its own.
    if (!kept.empty()) kept += ellipsis;
    std::reverse(kept.begin(), kept.end());
    kept.resize(std::min(kept.size(), size_t(kChartTextSize - 1)));
    std::memcpy(text, kept.c_str(), kept.size() + 1);
    textWidth = measure(text);
  }
  return (width - textWidth) / 2;
}

int CCChart::CenterText(char* text, int width) {
  const char* ellipsis = m_settings.nLanguage == kEnglish ? kEnglishEllipsis : kPersianEllipsis;
  return CutToWidth(text, width, ellipsis, [this](const char* t) { return TextWidth(t); });
}

// Only measures, so the faces get no context. It builds the same runs as DrawLabel, which keeps
// measured and drawn widths in step.
int CCChart::LabelWidth(const CCGroupNode* node) const {
  if (!node) return 0;
  const bool english = m_settings.nLanguage == kEnglish;
  CCLabelRuns runs(node->source, node->text, english);
  CCScreenLabelFaces faces(nullptr, m_settings.nFontNumber, m_settings.nLanguage);
  return runs.Width(faces);
}

void CCChart::DrawLabel(CDC* dc, const CCGroupNode* node, int left, int y, int width) const {
  if (!dc || !node) return;
  const bool english = m_settings.nLanguage == kEnglish;
  CCLabelRuns runs(node->source, node->text, english);
  CCScreenLabelFaces faces(dc, m_settings.nFontNumber, m_settings.nLanguage);
  const CCLabelRuns::Run ellipsis{english ? kEnglishEllipsis : kPersianEllipsis, false};
  // The cut is made on the local runs, so the node's own text stays whole for other widths.
  const int offset = runs.CutToWidth(width, ellipsis, faces);
  runs.Draw(left + offset, y, faces);
}

BOOL CCChart::AddListener(CWnd* window, WORD mask) { return m_listeners.Add(window, mask) ? TRUE : FALSE; }

// Answers false when a listener deleted the chart; the caller must then not touch any member. Item
// mode tells the item's sink, and having no sink or no item counts as success. Otherwise the
// chart's own listeners are told.
bool CCChart::Notify(WORD event) {
  if (m_bItemMode) {
    if (!m_pAttr || !m_pAttr->pSink) return true;
    // The item's listeners may delete this chart too.
    const CLifeWatch life = WatchLife();
    m_pAttr->pSink->Inform(event);
    return life.IsAlive();
  }
  return Inform(event);
}

bool CCChart::Inform(WORD event) {
  return m_listeners.Send(CCWM_CHART_NOTIFY, event, reinterpret_cast<LPARAM>(this), true, true);
}

// FALSE for a table, which therefore never starts the hint timer.
BOOL CCChart::GetHintText(int x, int y, char* text) {
  const int kind = m_settings.nKind;
  if (IsPieKind(kind) && m_pPie) return m_pPie->GetHintText(x, y, text);
  if (IsVBarKind(kind) && m_pVBar) return m_pVBar->GetHintText(x, y, text);
  if (IsHBarKind(kind) && m_pHBar) return m_pHBar->GetHintText(x, y, text);
  return FALSE;
}

void CCChart::DrawBorder(CDC* dc) {
  const int style = m_settings.nBorderStyle;
  if (style != 1 && style != 2) return;
  CRect client;
  GetClientRect(&client);
  // The light pen runs up the left side and along the top, the dark one down the right side and
  // back along the bottom. LineTo leaves out its last point, so the top right corner is dark and
  // the bottom left one stays light. The -1 is there because a rectangle's right and bottom edges
  // lie outside it.
  auto frame = [dc](const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    CPen light(PS_SOLID, 1, topLeft), dark(PS_SOLID, 1, bottomRight);
    CPen* old = dc->SelectObject(&light);
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.left, r.top);
    dc->LineTo(r.right - 1, r.top);
    dc->SelectObject(&dark);
    dc->LineTo(r.right - 1, r.bottom - 1);
    dc->LineTo(r.left, r.bottom - 1);
    dc->SelectObject(old);
  };
  frame(client, RGB(127, 127, 127), g_clrWhite);
  // Style 2 adds a second frame one pixel further in, which gives a deeper sunken edge; style 1
  // has the outer one alone.
  if (style == 2) {
    CRect inner = client;
    inner.DeflateRect(1, 1);
    frame(inner, g_clrBlack, RGB(223, 223, 223));
  }
}

// The size comes from sourceRect alone; dest gives just the top left corner. That corner must be
// in client coordinates, because it also picks the matching part of the background bitmap.
void CCChart::DrawTransparent(CDC* dc, const CRect& dest, CDC* source, const CRect& sourceRect, int cutRows) {
  const int w = sourceRect.Width(), h = sourceRect.Height();
  if (w <= 0 || h <= 0) return;
  CDC picture, mask, background;
  if (!picture.CreateCompatibleDC(dc) || !mask.CreateCompatibleDC(dc) || !background.CreateCompatibleDC(dc)) return;
  CBitmap pictureBits, maskBits, backgroundBits;
  // The mask has one bit a pixel on purpose: only a copy from colour to monochrome sorts pixels
  // into background colour and the rest.
  if (!pictureBits.CreateCompatibleBitmap(dc, w, h) || !maskBits.CreateBitmap(w, h, 1, 1, nullptr) ||
      !backgroundBits.CreateCompatibleBitmap(dc, w, h))
    return;
  CBitmap* oldPicture = picture.SelectObject(&pictureBits);
  CBitmap* oldMask = mask.SelectObject(&maskBits);
  CBitmap* oldBackground = background.SelectObject(&backgroundBits);
  picture.BitBlt(0, 0, w, h, source, sourceRect.left, sourceRect.top, SRCCOPY);
  // The mask: white where the picture shows the background colour.
  picture.SetBkColor(m_settings.clrBack);
  mask.BitBlt(0, 0, w, h, &picture, 0, 0, SRCCOPY);
  // The window's background under the destination, kept where the mask is.
  CDC backDc;
  // Without a background picture, the plain background colour stands in for it.
  if (backDc.CreateCompatibleDC(dc) && m_backBitmap.GetSafeHandle()) {
    CBitmap* oldBack = backDc.SelectObject(&m_backBitmap);
    background.BitBlt(0, 0, w, h, &backDc, dest.left, dest.top, SRCCOPY);
    backDc.SelectObject(oldBack);
  } else {
    background.FillSolidRect(0, 0, w, h, m_settings.clrBack);
  }
  // When a monochrome bitmap is copied to a colour one, its white bits take the target's
  // background colour and its black bits the text colour. White and black keep the mask's values,
  // so the AND below leaves the background where the mask is white and blackens the rest.
  background.SetBkColor(g_clrWhite);
  background.SetTextColor(g_clrBlack);
  background.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
  // The picture with its background pixels made black.
  picture.SetBkColor(g_clrBlack);
  picture.SetTextColor(g_clrWhite);
  picture.BitBlt(0, 0, w, h, &mask, 0, 0, 0x00220326);  // DSna: the picture where the mask is black
  background.BitBlt(0, 0, w, h, &picture, 0, 0, SRCPAINT);
  // The lowest cutRows rows are left out: 200 rows with 3 cut copy 197. A cut larger than the
  // height copies nothing.
  dc->BitBlt(dest.left, dest.top, w, std::max(0, h - cutRows), &background, 0, 0, SRCCOPY);
  // The bitmaps are destroyed before the contexts, being declared after them, and a bitmap still
  // selected into a context can't be deleted.
  background.SelectObject(oldBackground);
  mask.SelectObject(oldMask);
  picture.SelectObject(oldPicture);
}

// The sender is compared as a pointer: to the scroll item in item mode, else to the bar's window
// object. A null sender matches nothing, even when the chart has no such bar.
bool CCChart::IsScrollBar(bool horizontal, LPARAM sender) const {
  if (!sender) return false;
  if (m_bItemMode) {
    CCTabScrollBar* item = horizontal ? m_settings.pHScrollItem : m_settings.pVScrollItem;
    return item && sender == reinterpret_cast<LPARAM>(item);
  }
  CCSuperScrollBar* bar = horizontal ? m_pHScrollBar : m_pVScrollBar;
  return bar && sender == reinterpret_cast<LPARAM>(bar);
}

// This and the setters below choose the bar by mode: the tab's scroll item in item mode, else the
// chart's own or given bar. A missing bar reads as position 0, and setting it does nothing.
int CCChart::GetScrollBarPos(bool horizontal) const {
  if (m_bItemMode) {
    CCTabScrollBar* item = horizontal ? m_settings.pHScrollItem : m_settings.pVScrollItem;
    return item ? item->GetPos() : 0;
  }
  CCSuperScrollBar* bar = horizontal ? m_pHScrollBar : m_pVScrollBar;
  return bar ? bar->GetPos() : 0;
}

void CCChart::SetScrollBarRange(bool horizontal, int max, BOOL reset) {
  if (m_bItemMode) {
    if (CCTabScrollBar* item = horizontal ? m_settings.pHScrollItem : m_settings.pVScrollItem)
      item->SetRange(0, max, reset);
  } else if (CCSuperScrollBar* bar = horizontal ? m_pHScrollBar : m_pVScrollBar) {
    bar->SetRange(0, max, reset);
  }
}

void CCChart::SetScrollBarSteps(bool horizontal, int page, int line) {
  if (m_bItemMode) {
    if (CCTabScrollBar* item = horizontal ? m_settings.pHScrollItem : m_settings.pVScrollItem) {
      item->SetPageSize(page);
      item->SetLineSize(line);
    }
  } else if (CCSuperScrollBar* bar = horizontal ? m_pHScrollBar : m_pVScrollBar) {
    bar->SetPage(page);
    bar->SetLineStep(line);
  }
}

void CCChart::SetScrollBarPos(bool horizontal, int position) {
  if (m_bItemMode) {
    if (CCTabScrollBar* item = horizontal ? m_settings.pHScrollItem : m_settings.pVScrollItem)
      item->SetPos(position, TRUE);
  } else if (CCSuperScrollBar* bar = horizontal ? m_pHScrollBar : m_pVScrollBar) {
    bar->SetPos(position, TRUE, TRUE);
  }
}

// Keys, drags and the saved position all use this to pick the bar and the axis, so they must agree
// on it. Pies count as horizontal here.
bool CCChart::ScrollsHorizontally() const {
  return IsPieKind(m_settings.nKind) || IsVBarKind(m_settings.nKind);
}

LRESULT CCChart::OnAttachItem(WPARAM, LPARAM lParam) {
  CCChartAttr* attr = reinterpret_cast<CCChartAttr*>(lParam);
  if (!attr) return 0;
  m_hoverPoint = CPoint(0, 0);
  // The window can be attached to one item after another, so drag states left from the last one
  // are cleared.
  m_bDragging = m_bZoomDragActive = m_bScrollDragActive = FALSE;
  m_pAttr = attr;
  // The item hands its group over: from now on the window owns it.
  delete m_settings.pGroup;
  // The copy duplicates the group's pointer, so the item's is cleared straight after; otherwise
  // both sides would delete the same group.
  m_settings = *attr;
  attr->pGroup = nullptr;
  attr->bAttached = TRUE;
  if (m_pHint && m_pHint->GetSafeHwnd()) m_pHint->DestroyWindow();
  ReplaceHint();
  // Must come before InitRenderer, which sizes the background bitmap by the client area.
  MoveWindow(&attr->rect, TRUE);
  m_nScrollPos = 0;
  if (InitRenderer(attr->rect) != 0) {
    DeleteRenderer();
    m_bReady = FALSE;
    Notify(ceLayoutFailed);
    return 0;
  }
  const int kind = m_settings.nKind;
  if (kind == ckTable) {
    if (m_pTable && m_pTable->GetListBox()) m_pTable->GetListBox()->SetCurSel(attr->nSavedRow, 1, 0);
  } else if (kind <= ckHBar3D) {
    // The saved position goes to the renderer, to the scroll bar and to m_nScrollPos, from which
    // OnDetachItem stores it again. This waits until the renderer exists.
    const int saved = attr->nSavedScrollPos;
    if (m_pPie) m_pPie->SetLastScrollPos(saved);
    if (m_pVBar) m_pVBar->SetLastScrollPos(saved);
    if (m_pHBar) m_pHBar->SetLastScrollPos(saved);
    SetScrollBarPos(ScrollsHorizontally(), saved);
    m_nScrollPos = saved;
  }
  // For a table, OnSetFocus passes the focus on to the list box.
  SetFocus();
  m_bReady = TRUE;
  return 1;
}

LRESULT CCChart::OnDetachItem(WPARAM, LPARAM) {
  if (!m_pAttr) return 0;
  KillTimer(kHintTimer);
  // The position and the selected row must be read before DeleteRenderer, which destroys the list
  // box.
  m_pAttr->nSavedScrollPos = m_nScrollPos;
  if (m_settings.nKind == ckTable && m_pTable && m_pTable->GetListBox())
    m_pAttr->nSavedRow = m_pTable->GetListBox()->GetCurSel();
  DeleteRenderer();
  // These are set aside because the whole record is overwritten with the window's settings next.
  // That copy carries changes made while the chart was shown back to the item, while the row,
  // position, sink and rectangle must keep the item's values.
  const int savedRow = m_pAttr->nSavedRow, savedScrollPos = m_pAttr->nSavedScrollPos;
  CCEventSink* sink = m_pAttr->pSink;
  const CCRect rect = m_pAttr->rect;
  *m_pAttr = m_settings;
  m_pAttr->nSavedRow = savedRow;
  m_pAttr->nSavedScrollPos = savedScrollPos;
  m_pAttr->pSink = sink;
  m_pAttr->rect = rect;
  m_pAttr->bAttached = FALSE;
  // The group goes back to the item, which owns it from now on.
  m_settings.pGroup = nullptr;
  m_pAttr = nullptr;
  m_bReady = FALSE;
  return 1;
}

// Keeps the vertical scroll bar in step with the list box's current row when the focus row
// changes.
LRESULT CCChart::OnListNotify(WPARAM event, LPARAM) {
  if (event != lbeFocus || !m_pTable || !m_pTable->GetListBox()) return 0;
  const int row = m_pTable->GetListBox()->GetCurSel();
  if (m_bItemMode) {
    if (m_settings.pVScrollItem) m_settings.pVScrollItem->SetPos(row, TRUE);
  } else if (m_pVScrollBar) {
    m_pVScrollBar->SetPos(row, TRUE, TRUE);
  }
  return 0;
}

// Passes the notice to the current kind's renderer and answers its result, or -1 when there is
// none to take it.
LRESULT CCChart::OnScrollNotify(WPARAM code, LPARAM sender) {
  const int kind = m_settings.nKind;
  if (IsPieKind(kind) && m_pPie) return m_pPie->OnScroll(int(code), sender);
  if (IsVBarKind(kind) && m_pVBar) return m_pVBar->OnScroll(int(code), sender);
  if (IsHBarKind(kind) && m_pHBar) return m_pHBar->OnScroll(int(code), sender);
  if (kind == ckTable && m_pTable) return m_pTable->OnScroll(int(code), sender);
  return -1;
}

void CCChart::OnPaint() {
  {
    // Constructing and ending the paint context marks the window as painted, even when the chart
    // isn't ready; otherwise Windows would keep sending WM_PAINT. It is closed before the
    // renderers paint, which get no context from here.
    CPaintDC dc(this);
  }
  if (!m_bReady) return;
  const int kind = m_settings.nKind;
  if (IsPieKind(kind) && m_pPie) m_pPie->Paint();
  if (IsVBarKind(kind) && m_pVBar) m_pVBar->Paint();
  if (IsHBarKind(kind) && m_pHBar) m_pHBar->Paint();
}

void CCChart::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  if (m_settings.nKind == ckTable && m_pTable && m_pTable->GetListBox() && m_pTable->GetListBox()->GetSafeHwnd())
    m_pTable->GetListBox()->SetFocus();
}

void CCChart::OnLButtonDown(UINT, CPoint point) {
  if (!m_bReady) return;
  m_dragPoint = point;
  // A pressed button alone moves nothing: OnMouseMove scrolls or zooms only while the S or Z mode
  // is on as well.
  m_bDragging = TRUE;
  SetFocus();
}

void CCChart::OnLButtonUp(UINT, CPoint) {
  if (!m_bReady) return;
  m_bDragging = FALSE;
}

void CCChart::RendererScrollBy(int delta) {
  // Each renderer reports its scroll, and a listener may delete the chart.
  const CLifeWatch life = WatchLife();
  if (m_pPie) m_pPie->ScrollBy(delta);
  if (life.IsAlive() && m_pVBar) m_pVBar->ScrollBy(delta);
  if (life.IsAlive() && m_pHBar) m_pHBar->ScrollBy(delta);
}

void CCChart::RendererZoom(int delta) {
  if (m_pPie) m_pPie->Zoom(delta);
  if (m_pVBar) m_pVBar->Zoom(delta);
  if (m_pHBar) m_pHBar->Zoom(delta);
}

void CCChart::DragScroll(CPoint point) {
  if (ScrollsHorizontally())
    RendererScrollBy(m_dragPoint.x - point.x);
  else if (IsHBarKind(m_settings.nKind))
    RendererScrollBy(point.y - m_dragPoint.y);
}

void CCChart::DragZoom(CPoint point) {
  int delta = 0;
  // For pies and vertical bars, dragging right from x 100 to 115 zooms by 15; for horizontal bars,
  // dragging up by 15 does the same.
  if (ScrollsHorizontally())
    delta = point.x - m_dragPoint.x;
  else if (IsHBarKind(m_settings.nKind))
    delta = m_dragPoint.y - point.y;
  else
    return;
  RendererZoom(delta);
  // Told last, since a listener may delete the chart; no member is used after it.
  if (delta != 0) Notify(ceZoomed);
}

void CCChart::OnMouseMove(UINT, CPoint point) {
  if (!m_bReady) return;
  if (m_bDragging) {
    // A drag reports its scroll or zoom, and a listener may delete the
    // chart then.
    const CLifeWatch life = WatchLife();
    if (m_bZoomDragActive && m_settings.bZoomDragEnabled) {
      DragZoom(point);
    } else if (m_bScrollDragActive) {
      if (m_settings.bScrollDragEnabled) DragScroll(point);
    }
    if (!life.IsAlive()) return;
    // The start point follows the mouse, so each move passes on only the distance since the last
    // one.
    m_dragPoint = point;
    return;
  }
  // Windows can send a move without the mouse having moved; taking it for a new one would restart
  // the hint's delay.
  if (m_bZoomDragActive || m_bScrollDragActive || point == m_hoverPoint) return;
  // Setting the timer again restarts it, so the hint appears only after the mouse has rested for
  // kHintDelayMs. The text is kept in m_szHintText for OnTimer.
  if (GetHintText(point.x, point.y, m_szHintText))
    SetTimer(kHintTimer, kHintDelayMs);
  else
    KillTimer(kHintTimer);
  m_hoverPoint = point;
}

void CCChart::OnTimer(UINT_PTR id) {
  // Windows timers repeat, so it is stopped at once to show the hint a single time.
  KillTimer(kHintTimer);
  if (id != kHintTimer || m_bZoomDragActive || m_bScrollDragActive || !m_pHint) return;
  CRect area;
  GetClientRect(&area);
  if (m_settings.nDirection == 1) {
    // With this direction, a bar renderer replaces the client area with its chart area below the
    // box's depth; a pie keeps the whole client area.
    if (m_pHBar) m_pHBar->GetHintRect(&area);
    if (m_pVBar) m_pVBar->GetHintRect(&area);
  }
  m_pHint->ShowHint(m_hoverPoint.x, m_hoverPoint.y, m_szHintText, area, BYTE(m_settings.nBorderStyle));
}

// A nonzero answer means the key is used up and goes no further; 0 lets it continue to the focused
// window or the dialog.
BOOL CCChart::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN)
    return OnKeyDown(UINT(msg->wParam), UINT(LOWORD(msg->lParam)), UINT(HIWORD(msg->lParam)));
  if (msg->message == WM_KEYUP) return OnKeyUp(UINT(msg->wParam));
  return FALSE;
}

int CCChart::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!m_bReady) return 0;
  switch (key) {
    case VK_TAB:
      if (CWnd* parent = GetParent())
        parent->PostMessage(WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
      return 1;
    case VK_ESCAPE:
      return 0;
    case 'S':
      // Only one of the two drag modes can be on. While zooming, or with the setting off, the key
      // is used up without effect.
      if (m_bZoomDragActive || !m_settings.bScrollDragEnabled) return 1;
      m_bScrollDragActive = TRUE;
      if (m_settings.bHasScrollCursor) m_hSavedCursor = ::SetCursor(m_settings.hScrollCursor);
      // With the capture, a drag goes on when the mouse leaves the window.
      SetCapture();
      return 1;
    case 'Z':
      if (m_bScrollDragActive || !m_settings.bZoomDragEnabled) return 1;
      m_bZoomDragActive = TRUE;
      if (m_settings.bHasZoomCursor) m_hSavedCursor = ::SetCursor(m_settings.hZoomCursor);
      SetCapture();
      return 1;
    default:
      break;
  }
  const int kind = m_settings.nKind;
  // The list box handles a table's keys itself, so they are let through.
  if (kind == ckTable || kind > ckHBar3D) return 0;
  const bool horizontal = ScrollsHorizontally();
  if (m_bItemMode) {
    if (CCTabScrollBar* item = horizontal ? m_settings.pHScrollItem : m_settings.pVScrollItem)
      item->PostKey(key, repeat, flags);
  } else if (CCSuperScrollBar* bar = horizontal ? m_pHScrollBar : m_pVScrollBar) {
    bar->HandleKey(key, repeat, flags);
  }
  // The key counts as used even when there was no bar to take it.
  return 1;
}

// Ends the mode that OnKeyDown began and lets go of the mouse. Releasing one key while the other's
// mode is on changes nothing, so the running drag keeps its capture.
int CCChart::OnKeyUp(UINT key) {
  if (!m_bReady) return 0;
  if (key == 'S') {
    if (m_bZoomDragActive || !m_settings.bScrollDragEnabled) return 1;
    m_bScrollDragActive = FALSE;
    if (m_settings.bHasScrollCursor) ::SetCursor(m_hSavedCursor);
    ReleaseCapture();
    return 1;
  }
  if (key == 'Z') {
    if (m_bScrollDragActive || !m_settings.bZoomDragEnabled) return 1;
    m_bZoomDragActive = FALSE;
    if (m_settings.bHasZoomCursor) ::SetCursor(m_hSavedCursor);
    ReleaseCapture();
    return 1;
  }
  return 0;
}
