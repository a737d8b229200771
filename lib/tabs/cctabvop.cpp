// The view item's operations that hand settings, marks and motions on to
// the attached view. Tables and format state are changed in the item as well,
// attached or not, so that its copy stays current across page switches; the
// view's marks, caret and lines are its own until it is detached.
#include "lib/tabs/cctabviw.h"

#include "lib/controls/ccimgpart.h"
#include "lib/textview/ccparag.h"
#include "lib/views/ccview.h"

// ---------------------------------------------------------------------------
// Resource tables

int CCTabView::AddBitmap(CCImage* picture) {
  // The row is added to the shown view first, but the answer comes from the item's table. Both
  // tables must receive the same additions in the same order, or a number handed out here would
  // name a different row in the view.
  if (CCView* view = View()) view->AddBitmap(picture);
  return m_info.AddBitmap(picture);
}

// As with AddBitmap, the view's own result is dropped and the item's is returned, so a caller gets
// an answer whether or not a view is attached.
int CCTabView::AddIcon(CCImage* picture, CCImage* pressed) {
  if (CCView* view = View()) view->AddIcon(picture, pressed);
  return m_info.AddIcon(picture, pressed);
}

// The twelve colors make up one row, passed on in the same order to both tables. ChangePalette
// takes the same twelve behind a row number, so the two lists have to stay in step.
int CCTabView::AddPalette(COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF c5,
                          COLORREF c6, COLORREF c7, COLORREF c8, COLORREF c9, COLORREF c10, COLORREF c11) {
  if (CCView* view = View()) view->AddPalette(c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11);
  return m_info.AddPalette(c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11);
}

// Both row arguments refer to rows of other tables, so the font group and the palette should be
// added before the pair that names them.
int CCTabView::AddFontColor(int fontGroupRow, int paletteRow, int group) {
  if (CCView* view = View()) view->AddFontColor(fontGroupRow, paletteRow, group);
  return m_info.AddFontColor(fontGroupRow, paletteRow, group);
}

int CCTabView::AddFontGroup(int font, int alternateFont, int group) {
  if (CCView* view = View()) view->AddFontGroup(font, alternateFont, group);
  return m_info.AddFontGroup(font, alternateFont, group);
}

// Overwrites an existing row instead of adding one. The item's table is changed first, because its
// answer decides whether the row also becomes the current palette of the item's state. With a view
// attached the caller gets the view's answer, otherwise the item's.
BOOL CCTabView::ChangePalette(int row, COLORREF c0, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4,
                              COLORREF c5, COLORREF c6, COLORREF c7, COLORREF c8, COLORREF c9, COLORREF c10,
                              COLORREF c11) {
  const BOOL changed = m_info.ChangePalette(row, c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11);
  // The shown view changes and sets the row in its own settings.
  if (changed) m_state.SetPalette(row);
  if (CCView* view = View()) return view->ChangePalette(row, c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11);
  return changed;
}

// The bitmap table is one for every language.
void CCTabView::ClearBitmaps(int /*group*/) {
  // The group argument is ignored, so a call for one group empties the bitmaps of all of them, in
  // the item and in the shown view.
  m_info.ClearBitmaps();
  if (CCView* view = View()) view->ClearBitmaps();
}

// Unlike ClearBitmaps, this hands the group on, to the item's table and to the view's alike.
void CCTabView::ClearFontColors(int group) {
  m_info.ClearFontColors(group);
  if (CCView* view = View()) view->ClearFontColors(group);
}

void CCTabView::ClearPalettes() {
  m_info.ClearPalettes();
  if (CCView* view = View()) view->ClearPalettes();
}

// Makes the shown view take its tables from the item again. Detached there is nothing to do, as
// the item's own tables are not touched here.
void CCTabView::RefreshInfo() {
  if (CCView* view = View()) view->LoadInfoFromItem();
}

// ---------------------------------------------------------------------------
// Format state: the item's state first where the view's answer is given,
// the view first where the state's answer is.

void CCTabView::SetStateFlag4(BYTE on) {
  // The state receives the byte as it came, the view a plain truth value: for on = 2 the state is
  // handed 2 and the view true. The other flag setters below do the same.
  m_state.SetAbsolutePositions(on);
  if (CCView* view = View()) view->SetAbsolutePositions(on != 0);
}

void CCTabView::SetStateFlag5(BYTE on) {
  m_state.SetMarkCurrentParagraph(on);
  if (CCView* view = View()) view->SetMarkCurrentParagraph(on != 0);
}

// The numbers in these setters' names say nothing about the setting. The calls inside do: 4 is
// absolute positions, 5 the marking of the current paragraph, 6 underline, 7 double-click
// selection and 9 static spacing.
void CCTabView::SetStateFlag6(BYTE on) {
  m_state.SetUnderline(on);
  if (CCView* view = View()) view->SetUnderline(on != 0);
}

void CCTabView::SetStateFlag7(BYTE on) {
  m_state.SetDoubleClickSelect(on);
  if (CCView* view = View()) view->SetDoubleClickSelect(on != 0);
}

void CCTabView::SetStateFlag9(BYTE on) {
  m_state.SetStaticSpacing(on);
  if (CCView* view = View()) view->SetStaticSpacing(on != 0);
}

// This and the following void setters change the state first and then the view, and report no
// result from either.
void CCTabView::SetAlign(int align) {
  m_state.SetAlign(align);
  if (CCView* view = View()) view->SetAlign(align);
}

void CCTabView::SetLanguage(int language) {
  m_state.SetLanguage(language);
  if (CCView* view = View()) view->SetLanguage(language);
}

// Makes the same two calls as SetTabLength2, which runs them in the opposite order and returns the
// state's answer. A change to one belongs in the other too.
void CCTabView::SetTabLength(int length) {
  m_state.SetTabLength(length);
  if (CCView* view = View()) view->SetTabLength(length);
}

// What is called an indent here and in the view is kept in the state as the underline pen, with
// the same color, width and style.
void CCTabView::SetIndent(COLORREF color, int width, int style) {
  m_state.SetUnderlinePen(color, width, style);
  if (CCView* view = View()) view->SetIndent(color, width, style);
}

// The right margin comes first, here and in both calls below. Both values are plain ints, so the
// compiler would not notice a swap.
void CCTabView::SetMargins(int right, int left) {
  m_state.SetMargins(right, left);
  if (CCView* view = View()) view->SetMargins(right, left);
}

// The number of verses per line is passed unchecked to SetPoemMode of the state and of the view.
// There is no separate switch for the mode here.
void CCTabView::SetPoemColumns(int versesPerLine) {
  m_state.SetPoemMode(versesPerLine);
  if (CCView* view = View()) view->SetPoemMode(versesPerLine);
}

// The view's answer is discarded and the state's returned, so the result means the same with and
// without a view. This holds for the BOOL setters down to SetTopBottomMargins.
BOOL CCTabView::SetDynamicLineSpace(int pixels) {
  if (CCView* view = View()) view->SetDynamicLineSpace(pixels);
  return m_state.SetDynamicLineSpace(pixels);
}

BOOL CCTabView::SetStaticLineSpace(int pixels) {
  if (CCView* view = View()) view->SetStaticLineSpace(pixels);
  return m_state.SetStaticLineSpace(pixels);
}

BOOL CCTabView::SetParagraphSpace(int pixels) {
  if (CCView* view = View()) view->SetParagraphSpace(pixels);
  return m_state.SetParagraphSpace(pixels);
}

// The variant of SetTabLength for callers that need to know whether the state accepted the length.
BOOL CCTabView::SetTabLength2(int length) {
  if (CCView* view = View()) view->SetTabLength(length);
  return m_state.SetTabLength(length);
}

BOOL CCTabView::SetFirstLineIndent(int pixels) {
  if (CCView* view = View()) view->SetFirstLineIndent(pixels);
  return m_state.SetFirstLineIndent(pixels);
}

// The language goes along with the row, so a font group is chosen for that language and not for
// the text as a whole.
BOOL CCTabView::SetFontGroup(int row, int language) {
  if (CCView* view = View()) view->SetFontGroup(row, language);
  return m_state.SetFontGroup(row, language);
}

// Only selects a row, while ChangePalette rewrites the row's colors and then selects it.
BOOL CCTabView::SetPalette(int row) {
  if (CCView* view = View()) view->SetPalette(row);
  return m_state.SetPalette(row);
}

// The counterpart of SetMargins with a result. The right margin again comes before the left.
BOOL CCTabView::SetSideMargins(int right, int left) {
  if (CCView* view = View()) view->SetMargins(right, left);
  return m_state.SetMargins(right, left);
}

// The state and the view know these two margins as borders, apart from the side margins that
// SetMargins handles.
BOOL CCTabView::SetTopBottomMargins(int top, int bottom) {
  if (CCView* view = View()) view->SetBorders(top, bottom);
  return m_state.SetBorders(top, bottom);
}

// ---------------------------------------------------------------------------
// Settings the view copies when it is attached

void CCTabView::EnableSelection(BYTE on) {
  m_attr.bSelectionOn = on;
  // Switching selection off takes the caret setting with it in the record. Switching it on again
  // does not bring the caret back: EnableCaret must be called for that.
  if (!on) m_attr.bCaretOn = 0;
  if (CCView* view = View()) view->EnableSelection(on != 0);
}

// Sets the caret alone and does not look at bSelectionOn. After EnableSelection(0), a later
// EnableCaret(1) therefore leaves the record with a caret but no selection.
void CCTabView::EnableCaret(BYTE on) {
  m_attr.bCaretOn = on;
  if (CCView* view = View()) view->EnableCaret(on != 0);
}

void CCTabView::EnableHotEnter(BYTE on) {
  m_attr.bEnterActivates = on;
  if (CCView* view = View()) view->SetEnterActivates(on != 0);
}

void CCTabView::EnableTransition(BYTE on) {
  m_attr.bTransition = on;
  if (CCView* view = View()) view->EnableTransition(on != 0);
}

// All five values are recorded together, so a caller that wants to change only one has to pass the
// other four again. Only the pointer to the picture is handed over here; no image data is copied.
void CCTabView::SetBackground(CCImagePart* picture, int x, int y, BYTE solidCurrent, BYTE solidGroups) {
  m_attr.pBackPicture = picture;
  m_attr.ptBackOrigin = POINT{x, y};
  m_attr.bSolidCurrentParag = solidCurrent;
  m_attr.bSolidColorGroups = solidGroups;
  if (CCView* view = View()) view->SetBackground(picture, x, y, solidCurrent != 0, solidGroups != 0);
}

// The picture is recorded even when nothing is attached, so the setting is there when a view next
// copies the record. The setters for B and C work the same way.
void CCTabView::SetMarkImageA(CCImage* picture) {
  m_attr.pMarkPictureA = picture;
  if (CCView* view = View()) view->SetMarkPictureA(picture);
}

void CCTabView::SetMarkImageB(CCImage* picture) {
  m_attr.pMarkPictureB = picture;
  if (CCView* view = View()) view->SetMarkPictureB(picture);
}

void CCTabView::SetMarkImageC(CCImage* picture) {
  m_attr.pMarkPictureC = picture;
  if (CCView* view = View()) view->SetMarkPictureC(picture);
}

// The numbers 0 to 3 stand for link, icon, mark C and mark B, in that order. Note that C comes
// before B, and that there is no setter for mark A here.
void CCTabView::SetHotCursor0(HCURSOR cursor) {
  m_attr.hCursorLink = cursor;
  if (CCView* view = View()) view->SetLinkCursor(cursor);
}

void CCTabView::SetHotCursor1(HCURSOR cursor) {
  m_attr.hCursorIcon = cursor;
  if (CCView* view = View()) view->SetIconCursor(cursor);
}

void CCTabView::SetHotCursor2(HCURSOR cursor) {
  m_attr.hCursorMarkC = cursor;
  if (CCView* view = View()) view->SetMarkCCursor(cursor);
}

void CCTabView::SetHotCursor3(HCURSOR cursor) {
  m_attr.hCursorMarkB = cursor;
  if (CCView* view = View()) view->SetMarkBCursor(cursor);
}

// The view takes the offset from the record it copies, at the next showing.
void CCTabView::SetLineOffsetY(int pixels) { m_attr.nScrollY = pixels; }

// The region is handed on by pointer to both the record and the view, so the two refer to the same
// object.
void CCTabView::SetShapeRegion(CCRgn* region) {
  m_attr.pRegion = region;
  if (CCView* view = View()) view->SetRegion(region);
}

void CCTabView::SetProgressItem(CCTabItem* progressItem) {
  m_pProgressItem = progressItem;
  // The record needs the window, not the item, so the window is fetched at the time of this call.
  // A null item clears both the stored item and the window, and the view is told so as well.
  m_attr.pProgress = progressItem ? progressItem->GetWnd() : nullptr;
  if (CCView* view = View()) view->SetProgress(m_attr.pProgress);
}

// ---------------------------------------------------------------------------
// Marks and highlights

int CCTabView::AddMarkA() {
  // Marks are added through the view only. Detached, nothing is put into m_data and the answer is
  // 0, as for marks B and C and for highlights.
  CCView* view = View();
  return view ? view->AddMarkA() : 0;
}

int CCTabView::AddMarkB() {
  CCView* view = View();
  return view ? view->AddMarkB() : 0;
}

int CCTabView::AddMarkC() {
  CCView* view = View();
  return view ? view->AddMarkC() : 0;
}

int CCTabView::AddHighlight(COLORREF color) {
  CCView* view = View();
  return view ? view->AddHighlight(color) : 0;
}

BOOL CCTabView::RemoveMarkA(int id) {
  // The id is removed from the item's data as well as from the view. The answer is the view's
  // alone: FALSE without a view does not tell whether the item's data held the mark.
  m_data.RemoveMarkA(id);
  CCView* view = View();
  return view ? view->RemoveMarkA(id) : FALSE;
}

BOOL CCTabView::RemoveMarkB(int id) {
  m_data.RemoveMarkB(id);
  CCView* view = View();
  return view ? view->RemoveMarkB(id) : FALSE;
}

BOOL CCTabView::RemoveMarkC(int id) {
  m_data.RemoveMarkC(id);
  CCView* view = View();
  return view ? view->RemoveMarkC(id) : FALSE;
}

void CCTabView::RemoveHighlightsByColor(COLORREF color) {
  // The item's data works with CCColor while the view takes the COLORREF itself, so the color is
  // converted by assignment for the first call only.
  CCColor stored;
  stored = color;
  m_data.RemoveHighlightsByColor(stored);
  if (CCView* view = View()) view->RemoveHighlightsByColor(color);
}

void CCTabView::SetHighlightColor(COLORREF from, COLORREF to) {
  // Both colors are converted before the call, since the data compares and stores CCColor values.
  // The view gets the two original COLORREFs.
  CCColor oldColor, newColor;
  oldColor = from;
  newColor = to;
  m_data.ReplaceHighlightColor(oldColor, newColor);
  if (CCView* view = View()) view->SetHighlightColor(from, to);
}

void CCTabView::ClearMarksA() {
  // Clearing goes to one side only, unlike RemoveMarkA, which works on both. With a view attached
  // its marks are the ones in force and m_data is not touched here; detached, the item's list is
  // emptied.
  if (CCView* view = View())
    view->ClearMarksA();
  else
    m_data.GetMarksA().RemoveAll();
}

void CCTabView::ClearMarksB() {
  if (CCView* view = View())
    view->ClearMarksB();
  else
    m_data.GetMarksB().RemoveAll();
}

void CCTabView::ClearMarksC() {
  if (CCView* view = View())
    view->ClearMarksC();
  else
    m_data.GetMarksC().RemoveAll();
}

// Follows the same either-or rule as the three mark lists, and removes highlights of every color.
void CCTabView::ClearHighlights() {
  if (CCView* view = View())
    view->ClearHighlights();
  else
    m_data.GetHighlights().RemoveAll();
}

// Only the highlights under the caret go, shown or hidden: the others are
// the user's and stay.
void CCTabView::RemoveHighlightsAtCaret() {
  if (CCView* view = View()) {
    view->RemoveHighlightsAtCaret();
    return;
  }
  // Without a view the caret is the one kept in the attribute record. Its paragraph number counts
  // within the paragraph source, so ToAbsolute converts it before it is compared with the stored
  // highlights. With no source set, the number is used as it stands.
  CCVPos caret(m_attr.osCaret);
  if (m_attr.pParagraph) caret.nParagNo = m_attr.pParagraph->ToAbsolute(caret.nParagNo);
  m_data.RemoveHighlightsAt(caret);
}

BOOL CCTabView::HasMarksA() {
  // The list in force is asked: the view's while one is attached, the item's otherwise. Asking
  // m_data in both cases could give an outdated answer, as marks added through the view are not
  // written there by AddMarkA.
  if (CCView* view = View()) return view->HasMarksA();
  return m_data.GetMarksA().GetSize() > 0;
}

// Moving between marks needs a view. Without one, the forward and backward searches for A, B and C
// answer 0 and leave the item's data alone.
int CCTabView::NextMarkForwardA() {
  CCView* view = View();
  return view ? view->NextMarkForwardA() : 0;
}

int CCTabView::NextMarkForwardB() {
  CCView* view = View();
  return view ? view->NextMarkForwardB() : 0;
}

int CCTabView::NextMarkForwardC() {
  CCView* view = View();
  return view ? view->NextMarkForwardC() : 0;
}

int CCTabView::PrevMarkA() {
  CCView* view = View();
  return view ? view->PrevMarkA() : 0;
}

int CCTabView::PrevMarkB() {
  CCView* view = View();
  return view ? view->PrevMarkB() : 0;
}

int CCTabView::PrevMarkC() {
  CCView* view = View();
  return view ? view->PrevMarkC() : 0;
}

// No result comes back, so a caller cannot learn from this call whether a highlight was reached or
// whether a view was attached at all.
void CCTabView::NextHighlightForward(COLORREF color) {
  if (CCView* view = View()) view->NextHighlightForward(color);
}

void CCTabView::PrevHighlight(COLORREF color) {
  if (CCView* view = View()) view->PrevHighlight(color);
}

// The type is passed to the view unexamined; 0 is the answer when there is no view.
int CCTabView::GetMarkAtCaret(WORD type) {
  CCView* view = View();
  return view ? view->GetMarkAtCaret(type) : 0;
}

// Here the caller names the mark by its id and gets success or failure, whereas NextMarkForwardA
// takes no id and returns a number.
BOOL CCTabView::NextMarkA(int id) {
  CCView* view = View();
  return view ? view->NextMarkA(id) : FALSE;
}

BOOL CCTabView::NextMarkB(int id) {
  CCView* view = View();
  return view ? view->NextMarkB(id) : FALSE;
}

BOOL CCTabView::NextMarkC(int id) {
  CCView* view = View();
  return view ? view->NextMarkC(id) : FALSE;
}

int CCTabView::NextMarkAtCaretA() {
  CCView* view = View();
  return view ? view->NextMarkAtCaretA() : 0;
}

int CCTabView::NextMarkAtCaretB() {
  CCView* view = View();
  return view ? view->NextMarkAtCaretB() : 0;
}

void CCTabView::FindHighlightAtCaret(COLORREF color) {
  if (CCView* view = View()) view->FindHighlightAtCaret(color);
}

// ---------------------------------------------------------------------------
// Caret, scrolling, selection and hot rectangles. The view's motions answer
// whether it must be painted again; the item paints it.

BOOL CCTabView::LineDown() {
  CCView* view = View();
  if (!view) return FALSE;
  // The answer is kept because it serves twice: to decide on the repaint and as the result. FALSE
  // therefore means either that nothing needs painting or that no view is attached.
  const bool redraw = view->LineDown();
  // Passing FALSE asks for a repaint without erasing the background first, which avoids flicker
  // while scrolling.
  if (redraw) view->Invalidate(FALSE);
  return redraw;
}

BOOL CCTabView::LineUp() {
  CCView* view = View();
  if (!view) return FALSE;
  const bool redraw = view->LineUp();
  if (redraw) view->Invalidate(FALSE);
  return redraw;
}

void CCTabView::PageDown() {
  CCView* view = View();
  // Paints by the same rule as LineDown, but the caller is not told whether anything moved.
  if (view && view->ScrollPageDown()) view->Invalidate(FALSE);
}

void CCTabView::PageUp() {
  CCView* view = View();
  if (view && view->ScrollPageUp()) view->Invalidate(FALSE);
}

void CCTabView::GetCaretPoint(CPoint& point, int& height) {
  // Without a view, point and height keep the values they came with, so the caller has to set them
  // beforehand.
  if (CCView* view = View()) view->GetCaretPoint(point, height);
}

int CCTabView::GetCaretLineIndex() {
  CCView* view = View();
  // The answer for a missing view is -1 here and in LineCharToAbsChar, not the 0 of the mark
  // methods, because 0 can be a valid index.
  return view ? view->GetCaretLineIndex() : -1;
}

int CCTabView::LineCharToAbsChar(int line, int character) {
  CCView* view = View();
  return view ? view->LineCharToAbsChar(line, character) : -1;
}

CPoint CCTabView::GetViewOrigin(CPoint& point) {
  CCView* view = View();
  // The origin goes both into the argument and into the result. Detached it is (0, 0), so unlike
  // GetCaretPoint this call always sets the argument.
  point = view ? view->GetViewOrigin() : CPoint(0, 0);
  return point;
}

BOOL CCTabView::SelectBetweenCarets() {
  CCView* view = View();
  return view ? view->SelectBetweenCarets() : FALSE;
}

void CCTabView::RedrawCaretLine(BYTE erase) {
  if (CCView* view = View()) view->RedrawCaretLine(erase != 0);
}

void CCTabView::ClearFoundFlag() {
  if (CCView* view = View()) view->ClearFoundFlag();
}

void CCTabView::SelectAll(BYTE select) {
  // The byte selects or deselects: 0 reaches the view as false, any other value as true.
  if (CCView* view = View()) view->SelectAll(select != 0);
}

BOOL CCTabView::UpdateHotRect() {
  CCView* view = View();
  // FALSE also stands for a missing view, just as 0 does in the three queries that follow.
  return view ? view->UpdateHotRect() : FALSE;
}

int CCTabView::GetHotFlags() {
  CCView* view = View();
  return view ? view->GetHotFlags() : 0;
}

int CCTabView::GetHotValue() {
  CCView* view = View();
  return view ? view->GetHotValue() : 0;
}

DWORD CCTabView::GetFocusTime() {
  CCView* view = View();
  return view ? view->GetFocusTime() : 0;
}

void CCTabView::ResetContent() {
  if (CCView* view = View()) view->ResetContent();
}

void CCTabView::ListLoad(int count) {
  // The count is not recorded in the item, so a call made while no view is attached has no effect
  // later. The same goes for ListReload and ListStop.
  if (CCView* view = View()) view->ListLoad(count);
}

void CCTabView::ListReload(BYTE option) {
  if (CCView* view = View()) view->ListReload(option != 0);
}

void CCTabView::ListStop() {
  if (CCView* view = View()) view->ListStop();
}
