/*
 * Keeps the state of a text view while no window is lent to it and passes work to the view while
 * one is. The constructors fill in the source and border and then run Reset, which ties the record
 * m_attr to the members it points at and reads the profile. CreateWnd hands that record to the
 * borrowed window by message and ReleaseWnd takes it back the same way. The selection, caret, text
 * and mark saving methods first ask View(): with a view they forward the call, without one they
 * work on m_attr and m_data. Reading a range of stored text is a walk that begins with
 * BeginRangeText and moves on through m_nCurrentParag, which the methods for the selection,
 * highlights and free ranges share.
 */
#include "lib/tabs/cctabviw.h"

#include <algorithm>

#include "lib/foundation/ccfntman.h"
#include "lib/textview/cclstpar.h"
#include "lib/textview/ccparag.h"
#include "lib/tabs/cctabscr.h"
#include "lib/views/ccview.h"
#include "platform/portable/diag.h"

namespace {

// The profile keys of the first shown line and of the selection, in the
// order they are read and written.
const char* const kFirstParag = "FirstParag";
const char* const kFirstLine = "FirstLine";
const char* const kStartKeys[5] = {"StartSelParagAddr", "StartSelParagNo", "StartSelAbsChNo", "StartSelChNo",
                                   "StartSelLineNo"};
const char* const kEndKeys[5] = {"EndSelParagAddr", "EndSelParagNo", "EndSelAbsChNo", "EndSelChNo",
                                 "EndSelLineNo"};

// The index follows the order of kStartKeys and kEndKeys, so index 2 is nAbsChNo, stored under the
// third key. It must lie in 0..4. The pointer leads into pos itself, which lets LoadState write
// through it.
int* PosFields(CCVPos& pos, int index) {
  int* const fields[5] = {&pos.nParagAddr, &pos.nParagNo, &pos.nAbsChNo, &pos.nChNo, &pos.nLineNo};
  return fields[index];
}

}  // namespace

CCTabView::CCTabView(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                     CCParagraph* source, CCTabScrollBar* scrollItem, int border, int id, WORD documentId)
    : CCTabItem(bank, left, top, right, bottom, name, id, nullptr),
      m_pScrollItem(scrollItem),
      m_nDocumentId(documentId) {
  // The border and the source have to be in m_attr before Reset runs, because Reset gives the
  // source to m_data, sizes the scroll range by it and checks the profile values against its
  // count.
  m_attr.nFrameStyle = border;
  m_attr.pParagraph = source;
  ASSERT(m_pScrollItem != nullptr);
  m_state.SetViewSize(GetRect().Width(), GetRect().Height());
  Reset();
}

CCTabView::CCTabView(CCSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                     CCSuperList* list, CCTabScrollBar* scrollItem, int border, int id)
    : CCTabItem(bank, left, top, right, bottom, name, id, nullptr), m_pScrollItem(scrollItem), m_nDocumentId(0) {
  m_attr.nFrameStyle = border;
  ASSERT(m_pScrollItem != nullptr);
  m_attr.pList = list;
  // m_pOwnSource is filled only in this form of the constructor, and SetList uses that to tell the
  // two forms apart.
  m_pOwnSource.reset(new CCListParag(list));
  m_attr.pParagraph = m_pOwnSource.get();
  m_state.SetViewSize(GetRect().Width(), GetRect().Height());
  Reset();
}

CCTabView::~CCTabView() {
  SaveState();
  // A view still lent to this item would go on reporting to it and reading
  // its source; it gets its window back first, as at every page switch.
  ForgetLostWnd();
  if (m_pWnd) ReleaseWnd();
}

void CCTabView::Reset() {
  // Both constructors end here with the source already chosen. The order matters further down too:
  // LoadState checks what it reads against the source's paragraph count.
  m_data.SetParagraphSource(m_attr.pParagraph);
  m_attr.bTransition = 0;
  m_attr.bSolidCurrentParag = 0;
  m_attr.bSolidColorGroups = 0;
  m_attr.bEnterActivates = 1;
  m_attr.bHasSavedState = 1;
  m_attr.bCaretOn = 1;
  m_attr.bSelectionOn = 1;
  m_attr.hCursorLink = m_attr.hCursorIcon = m_attr.hCursorMarkB = m_attr.hCursorMarkC = nullptr;
  m_attr.pMarkPictureA = m_attr.pMarkPictureB = m_attr.pMarkPictureC = nullptr;
  m_attr.pBackPicture = nullptr;
  m_pProgressItem = nullptr;
  m_nCurrentHighlight = -1;
  m_nCurrentParag = -1;
  m_attr.ptBackOrigin = POINT{0, 0};
  m_info.SetDefaults(g_pFontManager);
  m_state.SetFontManager(g_pFontManager);
  m_attr.pRegion = nullptr;
  m_attr.nActiveHotValue = 0;
  BindScrollBar();
  LoadState();
  // Id counters start at 1, as do the values that only the marks file carries. A successful
  // LoadMarks replaces both sets.
  std::fill(std::begin(m_attr.aNextId), std::end(m_attr.aNextId), 1);
  std::fill(std::begin(m_aFileHeader), std::end(m_aFileHeader), 1);
  m_attr.osCaret.nAbsChNo = m_attr.osCaret.nChNo = m_attr.osCaret.nLineNo = m_attr.osCaret.nParagNo = 0;
  // With every part switched on, the one-argument CopyFrom takes everything the other item can
  // give.
  std::fill(std::begin(m_copyMask), std::end(m_copyMask), 1);

  // These point at this item's own members, so the record is tied to this object. CopyFrom
  // therefore copies single fields and never the record as a whole.
  m_attr.pInfo = &m_info;
  m_attr.pState = &m_state;
  m_attr.pMarks = &m_data;
  m_attr.pSink = &m_sink;
  m_attr.scrollSender = reinterpret_cast<LPARAM>(m_pScrollItem);
}

// Without a source the count is 0, which makes every paragraph number out of range for the callers
// that test against it.
int CCTabView::SourceCount() const { return m_attr.pParagraph ? m_attr.pParagraph->GetCount() : 0; }

void CCTabView::SetScrollRangeOverSource(BYTE reset) {
  // The range is inclusive: 10 paragraphs give 0..9. An empty source gives 0..0, as the maximum
  // keeps the upper end from becoming -1.
  if (m_pScrollItem) m_pScrollItem->SetRange(0, std::max(0, SourceCount() - 1), reset);
}

void CCTabView::BindScrollBar() {
  if (!m_pScrollItem) return;
  SetScrollRangeOverSource(TRUE);
  m_pScrollItem->AddListenerItem(this);
}

void CCTabView::ResetSelection() {
  m_attr.osSelStart.Reset();
  m_attr.osSelEnd.Reset();
}

// Null when no window is lent or when the window is not a CCView. Callers take null to mean that
// the page is hidden and fall back on the stored state.
CCView* CCTabView::View() { return dynamic_cast<CCView*>(m_pWnd); }

// ---------------------------------------------------------------------------
// The profile

void CCTabView::LoadState() {
  m_attr.osFirstLine.nParagNo = ReadProfileInt(kFirstParag, 0);
  m_attr.osFirstLine.nLineNo = ReadProfileInt(kFirstLine, 0);
  for (int i = 0; i < 5; ++i) *PosFields(m_attr.osSelStart, i) = ReadProfileInt(kStartKeys[i], -1);
  for (int i = 0; i < 5; ++i) *PosFields(m_attr.osSelEnd, i) = ReadProfileInt(kEndKeys[i], -1);
  ValidateState();
}

// Values that do not fit the source, or a selection with only one end, come
// from another text or a damaged profile: the view starts at the top, and a
// selection that cannot be trusted is dropped whole.
void CCTabView::ValidateState() {
  const int count = SourceCount();
  bool bad = false;
  CCLineInfo& first = m_attr.osFirstLine;
  // With 10 paragraphs a stored first paragraph of 12 goes back to (0, 0) and takes the selection
  // with it, even if the selection would fit by itself. An empty source ends up here too, since 0
  // >= 0.
  if (first.nParagNo < 0 || first.nParagNo >= count) {
    first = CCLineInfo(0, 0);
    bad = true;
  }
  if (m_attr.osSelStart.nParagNo >= count || m_attr.osSelEnd.nParagNo >= count) bad = true;
  // Two invalid ends are simply no selection and pass this test; one valid end without the other
  // does not.
  if (m_attr.osSelStart.IsValid() != m_attr.osSelEnd.IsValid()) bad = true;
  if (bad) ResetSelection();
}

void CCTabView::SaveState() const {
  WriteProfileInt(kFirstParag, m_attr.osFirstLine.nParagNo);
  WriteProfileInt(kFirstLine, m_attr.osFirstLine.nLineNo);
  // PosFields needs positions it may change and this method is const, so it works on copies.
  CCVPos start = m_attr.osSelStart, end = m_attr.osSelEnd;
  for (int i = 0; i < 5; ++i) WriteProfileInt(kStartKeys[i], *PosFields(start, i));
  for (int i = 0; i < 5; ++i) WriteProfileInt(kEndKeys[i], *PosFields(end, i));
}

// ---------------------------------------------------------------------------
// Showing and hiding

BOOL CCTabView::CreateWnd(CWnd* parent) {
  // Nothing in the record has been touched yet when no window can be had.
  if (!BorrowWnd(parent)) return FALSE;
  m_attr.rect = GetRect();
  // Without a bar window (its item comes later on the page, or has none)
  // the view lays nothing out until it gets one.
  m_attr.pScrollBar = m_pScrollItem ? m_pScrollItem->Bar() : nullptr;
  // The windows of the bar and the progress item are looked up again at each showing, because
  // ReleaseWnd clears both pointers. They have to be in place before the attach message, which
  // hands over the whole record.
  m_attr.pProgress = m_pProgressItem ? m_pProgressItem->GetWnd() : nullptr;
  m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  return TRUE;
}

BOOL CCTabView::ReleaseWnd() {
  // The detach message goes out while the window is still held and the record still complete,
  // since the view writes its state back into it. Clearing the pointers or returning the window
  // first would take that away. Without a window the remaining steps still run and the answer is
  // TRUE.
  if (m_pWnd) m_pWnd->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  m_attr.pScrollBar = nullptr;
  m_attr.pProgress = nullptr;
  ReturnWnd();
  return TRUE;
}

// ---------------------------------------------------------------------------
// Listeners

BOOL CCTabView::AddListener(CWnd* window) { return m_listeners.Add(window, 0); }

// The flag marks the entry as an item, where AddListener enters a window with 0.
BOOL CCTabView::AddListenerItem(CCTabItem* item) { return m_listeners.Add(item, CC_INFORM_ITEM); }

int CCTabView::Inform(WORD event) {
  // A listener may delete the item, and its list with it.
  const int listeners = m_listeners.GetCount();
  // When Send answers false the item may be gone, so the count taken beforehand is returned and no
  // member is read any more.
  if (!m_listeners.Send(CCWM_VIEW_NOTIFY, event, reinterpret_cast<LPARAM>(this), false)) return listeners;
  return m_listeners.GetCount();
}

// ---------------------------------------------------------------------------
// Source, list and copies

void CCTabView::SetSource(CCParagraph* source, BYTE toTop, BYTE clear) {
  // The stored position is cleared before the source changes, because paragraph numbers of the old
  // text mean nothing in a new one. Without clear they are kept as they are.
  if (clear) {
    m_attr.osFirstLine = CCLineInfo(0, 0);
    ResetSelection();
  }
  // A null source keeps the present one; the view or the scroll range is still refreshed over it,
  // which serves when the text has changed behind the same source.
  if (source) {
    m_attr.pParagraph = source;
    m_data.SetParagraphSource(source);
  }
  if (CCView* view = View()) {
    view->SetSource(m_attr.pParagraph, toTop != 0, clear != 0);
    return;
  }
  SetScrollRangeOverSource(toTop);
}

void CCTabView::SetList(CCSuperList* list, BYTE toTop, BYTE clear) {
  ASSERT(list != nullptr);
  if (!list) return;
  // Only an item built over a list has its own paragraph source to put the new list into. For the
  // other form the call is reported and changes nothing.
  if (!m_pOwnSource) {
    REPORT_ERROR("View Item Error : A list is given to a view item built over a paragraph source");
    return;
  }
  m_attr.pList = list;
  // The source object stays the same and only its list changes, so the pointers to it in m_attr
  // and m_data remain right.
  m_pOwnSource->SetList(list);
  // The stored position goes back to the top whatever clear says; clear reaches only the view.
  m_attr.osFirstLine = CCLineInfo(0, 0);
  ResetSelection();
  if (CCView* view = View()) {
    view->SetSource(nullptr, toTop != 0, clear != 0);
    return;
  }
  SetScrollRangeOverSource(toTop);
}

void CCTabView::CopyFrom(CCTabView* other) { CopyFrom(other, m_copyMask); }

void CCTabView::CopyFrom(CCTabView* other, const BYTE (&parts)[COPY_PARTS]) {
  // Copying from nothing or from itself leaves the item as it is.
  if (!other || other == this) return;
  // The other item's window writes its current state back and stays lent.
  // A detached view lets go of its item's source and bar, so it is attached
  // again at once and shows what it just wrote back.
  if (CWnd* window = other->GetWnd()) {
    window->SendMessage(CCWM_DETACH_ITEM, 0, reinterpret_cast<LPARAM>(&other->m_attr));
    // The flag is raised just for this one attach, so that the view takes up the state it has
    // written back. SendMessage returns after the window has handled it, so the owner's setting
    // can be put back at once and governs later showings.
    const BYTE restore = other->m_attr.bHasSavedState;
    other->m_attr.bHasSavedState = 1;
    window->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&other->m_attr));
    other->m_attr.bHasSavedState = restore;
  }
  const CCViewAttr& from = other->m_attr;
  if (parts[COPY_HOT_VALUE]) m_attr.nActiveHotValue = from.nActiveHotValue;
  if (parts[COPY_SELECTION_ENABLED]) m_attr.bSelectionOn = from.bSelectionOn;
  if (parts[COPY_CARET_ENABLED]) m_attr.bCaretOn = from.bCaretOn;
  if (parts[COPY_BORDER]) m_attr.nFrameStyle = from.nFrameStyle;
  if (parts[COPY_FORMAT_STATE]) m_state.CopyFormat(other->m_state);
  // The tables are assigned in place, so m_attr.pInfo and the pointer m_state was built with still
  // lead to this item's tables.
  if (parts[COPY_RESOURCE_TABLES]) m_info = other->m_info;
  // The slots of aNextId are 0 for marks A, 1 for marks C, 2 for highlights and 3 for marks B. The
  // COPY_ID flags are declared in another order, with highlights second, so a slot cannot be
  // worked out from its flag.
  if (parts[COPY_ID_MARKS_A]) m_attr.aNextId[0] = from.aNextId[0];
  if (parts[COPY_ID_MARKS_C]) m_attr.aNextId[1] = from.aNextId[1];
  if (parts[COPY_ID_HIGHLIGHTS]) m_attr.aNextId[2] = from.aNextId[2];
  if (parts[COPY_ID_MARKS_B]) m_attr.aNextId[3] = from.aNextId[3];
  if (parts[COPY_SELECTION_END]) m_attr.osSelEnd = from.osSelEnd;
  if (parts[COPY_SELECTION_START]) m_attr.osSelStart = from.osSelStart;
  if (parts[COPY_MARKS_A]) m_data.GetMarksA().Copy(other->m_data.GetMarksA());
  if (parts[COPY_MARKS_B]) m_data.GetMarksB().Copy(other->m_data.GetMarksB());
  if (parts[COPY_MARKS_C]) m_data.GetMarksC().Copy(other->m_data.GetMarksC());
  if (parts[COPY_HIGHLIGHTS]) m_data.GetHighlights().Copy(other->m_data.GetHighlights());
  // Lines and carets are numbered in their source; they mean the same place
  // only over sources that start at the same paragraph.
  const bool sameBase = m_attr.pParagraph && from.pParagraph &&
                        m_attr.pParagraph->GetBase() == from.pParagraph->GetBase();
  if (sameBase && parts[COPY_FIRST_LINE]) {
    m_attr.osFirstLine = from.osFirstLine;
    // The slots pointer came along from the other item's record, so it is dropped here and only
    // the paragraph and line numbers are kept.
    m_attr.osFirstLine.pSlots = nullptr;
  }
  if (sameBase && parts[COPY_CARET]) m_attr.osCaret = from.osCaret;
  // The item's own window is attached again without a detach before it. A detach would make the
  // view write its old state back over what has just been copied.
  if (m_pWnd) {
    m_attr.pScrollBar = m_pScrollItem ? m_pScrollItem->Bar() : nullptr;
    m_pWnd->SendMessage(CCWM_ATTACH_ITEM, 0, reinterpret_cast<LPARAM>(&m_attr));
  }
}

// ---------------------------------------------------------------------------
// Selection, caret and first line

BOOL CCTabView::SetSelection(int startParag, int startAbsChar, int endParag, int endAbsChar) {
  if (CCView* view = View()) return view->SetSelection(startParag, startAbsChar, endParag, endAbsChar);
  const CCVPos start(startParag, startAbsChar), end(endParag, endAbsChar);
  // Both ends must be valid, otherwise the stored selection stays as it was.
  if (!start.IsValid() || !end.IsValid()) return FALSE;
  m_attr.osSelStart = start;
  m_attr.osSelEnd = end;
  return TRUE;
}

BOOL CCTabView::GetSelParagraphs(int& startParag, int& endParag) {
  if (CCView* view = View()) return view->GetSelParagraphs(startParag, endParag);
  // A selection whose ends coincide is empty and counts as none. The output arguments are left
  // untouched on FALSE.
  if (!m_attr.osSelStart.IsValid() || m_attr.osSelStart.IsSame(m_attr.osSelEnd)) return FALSE;
  startParag = m_attr.osSelStart.nParagNo;
  endParag = m_attr.osSelEnd.nParagNo;
  return TRUE;
}

BOOL CCTabView::GetSelection(int& startParag, int& startAbsChar, int& endParag, int& endAbsChar) {
  if (CCView* view = View()) return view->GetSelection(startParag, startAbsChar, endParag, endAbsChar);
  if (!m_attr.osSelStart.IsValid() || m_attr.osSelStart.IsSame(m_attr.osSelEnd)) return FALSE;
  startParag = m_attr.osSelStart.nParagNo;
  startAbsChar = m_attr.osSelStart.nAbsChNo;
  endParag = m_attr.osSelEnd.nParagNo;
  endAbsChar = m_attr.osSelEnd.nAbsChNo;
  return TRUE;
}

int CCTabView::GetCaretParag() {
  if (CCView* view = View()) return view->GetCaretParag();
  return m_attr.osCaret.nParagNo;
}

BOOL CCTabView::GotoParagraph(int parag, int line, BYTE always) {
  // The target is stored even when a view is there to carry out the move.
  m_attr.osFirstLine = CCLineInfo(parag, line);
  CCView* view = View();
  if (!view) return TRUE;
  const bool redraw = view->GotoParagraph(parag, line, always != 0);
  // The view is repainted whatever the move answered, without erasing its background first. The
  // answer itself goes back to the caller.
  view->Invalidate(FALSE);
  return redraw;
}

BOOL CCTabView::SetCaretPos(CCViewCaret& pos, BYTE always) {
  CCView* view = View();
  if (!view) {
    // With no view there is no layout to place a caret in, so just the paragraph is kept, as the
    // first line of the next showing.
    m_attr.osFirstLine = CCLineInfo(pos.nParagNo, 0);
    return TRUE;
  }
  const bool redraw = view->SetCaretPos(pos, always != 0);
  view->Invalidate(FALSE);
  return redraw;
}

BOOL CCTabView::GotoPos(int parag, int absChar, BYTE always) {
  CCView* view = View();
  if (!view) {
    m_attr.osFirstLine = CCLineInfo(parag, 0);
    return TRUE;
  }
  const bool redraw = view->GotoPos(parag, absChar, always != 0);
  view->Invalidate(FALSE);
  return redraw;
}

BOOL CCTabView::GotoLineChar(int parag, int line, int character) {
  CCView* view = View();
  if (!view) {
    m_attr.osFirstLine = CCLineInfo(parag, 0);
    return TRUE;
  }
  return view->GotoLineChar(parag, line, character);
}

BOOL CCTabView::GotoLineCharNoScroll(int parag, int line, int character) {
  CCView* view = View();
  if (!view) {
    // No line is on screen to be left in place, so the hidden case is the same as in GotoLineChar.
    m_attr.osFirstLine = CCLineInfo(parag, 0);
    return TRUE;
  }
  return view->GotoLineCharNoScroll(parag, line, character);
}

// ---------------------------------------------------------------------------
// Text of a hidden page, from the stored marks and selection

BOOL CCTabView::FindHighlightByColor(COLORREF color) {
  if (CCView* view = View()) return view->FindHighlightByColor(color);
  const CArray<CCHilit>& highlights = m_data.GetHighlights();
  // Cleared before the search, so that after a miss GetCurrentHighlightText answers FALSE and does
  // not go on from an earlier find.
  m_nCurrentHighlight = -1;
  for (INT_PTR i = 0; i < highlights.GetSize(); ++i) {
    if (COLORREF(highlights[i].clrColor) == color) {
      m_nCurrentHighlight = int(i);
      m_clrCurrentHighlight = color;
      return TRUE;
    }
  }
  return FALSE;
}

// The text of start..end paragraph by paragraph, each part behind the one
// before; what does not fit the buffer is left out.
int CCTabView::ReadStoredText(const CCVPos& start, const CCVPos& end, char* buffer, int size, BYTE diacritics,
                              BYTE markup) {
  // Reached only from the hidden branches of the highlight methods. The result is the sum of what
  // the single parts report, and the buffer holds an empty string if the range is empty.
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  if (!BeginRangeText(start, end)) return 0;
  int written = 0;
  // One byte has to remain for the closing zero, so a single free byte ends the loop. With a
  // buffer of 10 and a first part of 6 characters, the second part starts at offset 6 and has 4
  // bytes.
  while (size - written > 1) {
    const int n = NextRangeText(buffer + written, size - written, start, end, diacritics, 0, markup);
    if (n <= 0) break;
    written += n;
  }
  // The loop can stop in the middle of a range when the buffer is full, so the walk is ended by
  // hand. This also ends a NextSelectionText walk that was under way, as both use the same
  // position.
  m_nCurrentParag = -1;
  return written;
}

BOOL CCTabView::GetCurrentHighlightText(char* buffer, int size, BYTE diacritics, BYTE laidOut) {
  if (CCView* view = View()) return view->GetCurrentHighlightText(buffer, size, diacritics != 0, laidOut != 0);
  const CArray<CCHilit>& highlights = m_data.GetHighlights();
  // No highlight is current before a successful FindHighlightByColor or after the last one of its
  // colour has been read.
  if (m_nCurrentHighlight < 0 || m_nCurrentHighlight >= highlights.GetSize()) return FALSE;
  const CCHilit highlight = highlights[m_nCurrentHighlight];
  ReadStoredText(highlight.osStart, highlight.osEnd, buffer, size, diacritics, 0);
  int next = -1;
  // Moves on to the next highlight of the colour searched for. With colours red, blue, red and a
  // search for red, the first call reads index 0 and moves to 2, the second reads 2 and sets -1,
  // and the third answers FALSE.
  for (INT_PTR i = m_nCurrentHighlight + 1; i < highlights.GetSize() && next < 0; ++i)
    if (COLORREF(highlights[i].clrColor) == m_clrCurrentHighlight) next = int(i);
  m_nCurrentHighlight = next;
  return TRUE;
}

BOOL CCTabView::GetHighlightText(int id, char* buffer, int size, BYTE diacritics, BYTE laidOut, BYTE markup) {
  if (CCView* view = View())
    return view->GetHighlightText(id, buffer, size, diacritics != 0, laidOut != 0, markup != 0);
  const CArray<CCHilit>& highlights = m_data.GetHighlights();
  for (INT_PTR i = 0; i < highlights.GetSize(); ++i) {
    // The first highlight with the id is taken. TRUE says that it exists, even if none of its text
    // fits the buffer; the current highlight is not moved.
    if (highlights[i].nId != id) continue;
    const CCHilit highlight = highlights[i];
    ReadStoredText(highlight.osStart, highlight.osEnd, buffer, size, diacritics, markup);
    return TRUE;
  }
  return FALSE;
}

BOOL CCTabView::BeginSelectionText() {
  if (CCView* view = View()) return view->SelectionToParag();
  return BeginRangeText(m_attr.osSelStart, m_attr.osSelEnd);
}

BOOL CCTabView::BeginRangeText(const CCVPos& start, const CCVPos& end) {
  if (CCView* view = View()) return view->RangeToParag(start, end);
  // An invalid start or an empty range is refused, and the walk position stays what it was.
  if (!start.IsValid() || start.IsSame(end)) return FALSE;
  m_nCurrentParag = start.nParagNo;
  return TRUE;
}

int CCTabView::NextSelectionText(char* buffer, int size, BYTE diacritics, BYTE laidOut, BYTE markup) {
  if (CCView* view = View()) return view->GetSelectionText(buffer, size, diacritics != 0, laidOut != 0, markup != 0);
  return NextRangeText(buffer, size, m_attr.osSelStart, m_attr.osSelEnd, diacritics, laidOut, markup);
}

int CCTabView::NextRangeText(char* buffer, int size, const CCVPos& start, const CCVPos& end, BYTE diacritics,
                             BYTE laidOut, BYTE markup) {
  if (CCView* view = View())
    return view->GetRangeText(buffer, size, start, end, diacritics != 0, laidOut != 0, markup != 0);
  const int parag = m_nCurrentParag;
  // A finished walk (-1) or a position outside the given range answers 0, so the caller must pass
  // the same range to each call as to BeginRangeText.
  if (parag < 0 || parag < start.nParagNo || parag > end.nParagNo) return 0;
  const int written = GetRangeText(parag, buffer, size, start, end, diacritics, laidOut, markup);
  // The walk moves on whatever was written. For paragraphs 3..5 three calls read 3, 4 and 5, the
  // last one sets -1, and a fourth returns 0.
  m_nCurrentParag = parag + 1 > end.nParagNo ? -1 : parag + 1;
  return written;
}

int CCTabView::GetSelectionText(int parag, char* buffer, int size, BYTE diacritics, BYTE laidOut, BYTE markup) {
  if (CCView* view = View())
    return view->GetSelectionParagraphText(parag, buffer, size, diacritics != 0, laidOut != 0, markup != 0);
  // The paragraph is named by the caller, so this neither needs BeginSelectionText nor disturbs a
  // walk.
  return GetRangeText(parag, buffer, size, m_attr.osSelStart, m_attr.osSelEnd, diacritics, laidOut, markup);
}

int CCTabView::GetRangeText(int parag, char* buffer, int size, const CCVPos& start, const CCVPos& end,
                            BYTE diacritics, BYTE laidOut, BYTE markup) {
  if (CCView* view = View())
    return view->GetParagraphText(parag, buffer, size, start, end, diacritics != 0, laidOut != 0, markup != 0);
  if (!buffer || size <= 0) return 0;
  // The buffer is closed before the paragraph is checked, so a number outside the source leaves an
  // empty string and not old contents.
  buffer[0] = 0;
  if (parag < 0 || parag >= SourceCount()) return 0;
  // laidOut has no part here: it goes to a view, and stored text is read without one.
  return m_data.GetRangeText(parag, buffer, size, m_attr.pParagraph, start, end, diacritics != 0, markup != 0);
}

// ---------------------------------------------------------------------------
// Marks file

void CCTabView::GetHeader(int (&header)[ID_COUNTERS]) const {
  for (int i = 0; i < CCViewAttr::ID_COUNTERS; ++i) header[i] = m_attr.aNextId[i];
  // ID_COUNTERS alone is this class's 8, while the one of CCViewAttr is 4. So header[5] comes from
  // m_aFileHeader[1].
  for (int i = CCViewAttr::ID_COUNTERS; i < ID_COUNTERS; ++i) header[i] = m_aFileHeader[i - CCViewAttr::ID_COUNTERS];
}

void CCTabView::SetHeader(const int (&header)[ID_COUNTERS]) {
  for (int i = 0; i < CCViewAttr::ID_COUNTERS; ++i) m_attr.aNextId[i] = header[i];
  for (int i = CCViewAttr::ID_COUNTERS; i < ID_COUNTERS; ++i) m_aFileHeader[i - CCViewAttr::ID_COUNTERS] = header[i];
}

void CCTabView::LoadMarks(const char* file, WORD typeMask, BYTE append) {
  LoadMarks(m_nDocumentId, file, typeMask, append);
}

void CCTabView::LoadMarks(WORD documentId, const char* file, WORD typeMask, BYTE append) {
  int header[ID_COUNTERS];
  GetHeader(header);
  // The present counters go in with the call and are replaced only if the read succeeds. The id is
  // narrowed to short here and in SaveMarks alike, so 40000 is passed as -25536 both times.
  if (m_data.ReadMarks(header, short(documentId), file, typeMask, append != 0)) SetHeader(header);
  // The item's own lists are loaded in either case; an attached view is told to read the file as
  // well, so that what it shows keeps step with them.
  if (CCView* view = View()) view->LoadMarks(documentId, file, typeMask, append != 0);
}

void CCTabView::SaveMarks(const char* file, WORD typeMask, BYTE append) {
  SaveMarks(m_nDocumentId, file, typeMask, append);
}

void CCTabView::SaveMarks(WORD documentId, const char* file, WORD typeMask, BYTE append) {
  // While shown, the view has the current marks and the item's lists may lag behind until the next
  // detach, so the view does the writing and the item's copy is not used.
  if (CCView* view = View()) {
    view->SaveMarks(documentId, file, typeMask, append != 0);
    return;
  }
  int header[ID_COUNTERS];
  GetHeader(header);
  m_data.WriteMarks(header, short(documentId), file, typeMask, append != 0);
}
