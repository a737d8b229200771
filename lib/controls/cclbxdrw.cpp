// The list box's drawing: each visible row into an off-screen bitmap and then
// to the screen in one copy, its cells fitted with an ellipsis, grid lines,
// the dotted frame of the current row, check boxes, the background picture,
// the area below the rows, and the tip window that shows a cut cell whole.
// Text goes one character at a time in the font manager's fonts: English
// left to right, the Persian-script languages right to left with their
// diacritics placed over or under the letter before.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "lib/controls/ccimage.h"
#include "lib/controls/ccimgpart.h"
#include "lib/controls/cclstbox.h"
#include "lib/controls/ccrgn.h"
#include "lib/foundation/ccfntman.h"
#include "lib/foundation/ccmemdc.h"
#include "lib/foundation/ccsprlst.h"
#include "platform/portable/diag.h"

namespace {

const int kEnglish = 2;
const int kTextInset = 3;
const int kTipMargin = 6;
const WORD kDrawnSelected = 1;
const WORD kDrawnPlain = 0x20;
// Blank, three full stops, blank: in a Latin face, and in the Persian-script
// display faces' code, where the full stop sits at 0xB4 (in a Latin face an
// acute accent). Symmetric, so its direction does not matter.
const char kLatinEllipsis[] = " ... ";
const char kDisplayFaceEllipsis[] = " \xB4\xB4\xB4 ";
const int kSystemCheckBoxes = 32759;  // OBM_CHECKBOXES

// The markup codes the list box acts on, by their letters.
enum MarkupLetter {
  kLanguageCode = 'G',
  kFontCode = 'T',
  kTextColorCode = 'f',
  kDiacriticColorCode = 'e',
  kPenCode = 'j',
  kSenseCode = 'k',
  kEndCode = 'E'
};

// Whether a Persian-script run's font draws in its own display face. When
// the face could not be had (its font file missing), Windows draws the
// bytes in another face, a Latin one, whose full stop is the Latin one.
bool DrawsInDisplayFace(const CCFontInfo& font, int language) {
  if (language == kEnglish || !font.pFont) return false;
  const CCFarsiFaceRow* row = CCFaceTable::Farsi(font.nFontNumber);
  if (!row) return false;
  char face[LF_FACESIZE] = "";
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font.pFont->GetSafeHandle());
  ::GetTextFaceA(dc, sizeof face, face);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return lstrcmpiA(face, row->pszFace) == 0;
}

// The ellipsis of the face that a run of the language draws in.
const char* EllipsisOf(int language, const CCFontInfo& font) {
  return DrawsInDisplayFace(font, language) ? kDisplayFaceEllipsis : kLatinEllipsis;
}

// As much of an ellipsis as fits in room pixels of the font, whole
// characters from its start: all of it in any cell of a usable width, less
// or nothing in a column dragged narrower than the ellipsis. Its width goes
// to width.
std::string FittedEllipsis(const char* ellipsis, const CCFontInfo& font, int room, int& width) {
  std::string fitted;
  width = 0;
  for (const char* p = ellipsis; *p; ++p) {
    const int next = width + font.CharWidth(BYTE(*p));
    if (next > room) break;
    fitted += *p;
    width = next;
  }
  return fitted;
}

// A font record taken without a lock; empty without a font manager.
CCFontInfo LookUpFont(int number, int language) {
  CCFontInfo info;
  info.nFontNumber = number;
  if (g_pFontManager) g_pFontManager->AllocateFont(number, &info, false, language);
  return info;
}

bool IsZeroWidth(BYTE ch, const CCFontInfo& font, int language) {
  return g_pFontManager && g_pFontManager->IsZeroWidthChar(ch, font.nFontNumber, language);
}

// A character of a rebuilt text: a backslash stays a character only doubled.
void AppendCharacter(std::string& text, BYTE ch) {
  text += char(ch);
  if (ch == '\\') text += '\\';
}

// The inclusive rectangle that the picture routines take.
CRect Inclusive(const CRect& rect) { return CRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1); }

// The width of a left-to-right run that starts at text, in font: to the
// next language code or the end, following its font codes.
int LeftToRightRunWidth(const char* text, const CCFontInfo& font) {
  CCFSM reader;
  reader.SetText(text);
  CCFontInfo current = font;
  std::vector<int> groups;
  int width = 0;
  for (;;) {
    CCFormatInfo token;
    reader.ReadToken(token);
    if (token.nCode == 0) {
      const BYTE ch = BYTE(token.p1);
      if (ch == 0) return width;
      if (!IsZeroWidth(ch, current, kEnglish)) width += current.CharWidth(ch);
      continue;
    }
    if (token.chLetter == kLanguageCode) return width;
    if (token.chLetter == kFontCode) {
      groups.push_back(kFontCode);
      current = LookUpFont(token.p1, kEnglish);
    } else if (token.chLetter == kTextColorCode || token.chLetter == kDiacriticColorCode ||
               token.chLetter == kSenseCode) {
      groups.push_back(token.chLetter);
    } else if (token.chLetter == kEndCode && !groups.empty()) {
      if (groups.back() == kFontCode) current = font;
      groups.pop_back();
    }
  }
}

void DrawLine(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

}  // namespace

// ---------------------------------------------------------------------------
// Rows

void CCListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  if (measureItem) measureItem->itemHeight = UINT(std::max<short>(m_nRowHeight, 1));
}

bool CCListBox::IsDrawnSelected(int row) const {
  return IsMultiple() ? IsSelected(row) != FALSE : row == m_nCurrentRow;
}

void CCListBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (!drawItem || m_nRowCount == 0 || drawItem->itemAction == ODA_FOCUS) return;
  const int row = int(drawItem->itemData);
  CRect rowRect(drawItem->rcItem.left, (row - m_nTopRow) * m_nRowHeight, drawItem->rcItem.right,
                (row - m_nTopRow + 1) * m_nRowHeight);
  if (m_bSenseAreas) {
    // The row's areas are collected again as it is drawn.
    m_senseAreas.erase(std::remove_if(m_senseAreas.begin(), m_senseAreas.end(),
                                      [&](const CCHotkeySense& area) { return area.top == rowRect.top; }),
                       m_senseAreas.end());
  }
  for (short i = 0; i < m_nColumnCount; ++i) {
    m_columnRects[i].top = rowRect.top;
    m_columnRects[i].bottom = rowRect.bottom;
  }
  m_checkCell.top = rowRect.top;
  m_checkCell.bottom = rowRect.bottom;

  CDC* windowDc = CDC::FromHandle(drawItem->hDC);
  CRect client;
  GetClientRect(&client);
  CCMemDc memory(windowDc);
  CBitmap bitmap;
  if (!memory.GetSafeHdc() || !bitmap.CreateCompatibleBitmap(windowDc, client.Width(), client.Height())) {
    REPORT_ERROR("List Box Error : No off-screen bitmap for a row\nRow : %d", row);
    return;
  }
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  DrawRow(row, &memory, rowRect, IsDrawnSelected(row) ? kDrawnSelected : 0);
  windowDc->BitBlt(rowRect.left, rowRect.top, rowRect.Width(), rowRect.Height(), &memory, rowRect.left, rowRect.top,
                   SRCCOPY);
  memory.SelectObject(oldBitmap);
}

void CCListBox::DrawRow(int row, CDC* dc, const CRect& rowRect, WORD state) {
  const std::vector<std::string> cells = SplitColumns(row);
  CPen gridPen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
  CPen* oldPen = dc->SelectObject(&gridPen);
  const bool pictured = IsPictured();
  const bool selected = (state & kDrawnSelected) != 0;
  const bool fillCells = selected ? !pictured || m_bFillOverPicture : !pictured;
  if (pictured && (!selected || !m_bFillOverPicture))
    m_pBackPicture->DrawInRect(*dc, Inclusive(rowRect), short(rowRect.left), short(rowRect.top), SRCCOPY);

  for (short i = 0; i < m_nColumnCount; ++i) {
    const CCListColumn& column = m_columns[i];
    const CCRect& columnRect = m_columnRects[i];
    CCListColors colors;
    GetColumnColors(i, colors, state);
    const CRect cell = GetCellRect(short(row - m_nTopRow), i);
    if (fillCells) {
      dc->FillSolidRect(&columnRect, colors.clrBack);
      if (m_bCheckBoxes && i == m_checkLayout.nCheckColumn) dc->FillSolidRect(&m_checkCell, colors.clrBack);
    }
    dc->SetBkMode(TRANSPARENT);
    CCFitResult fitted;
    FitText(cells[size_t(i)].c_str(), short(cell.Width() - kTipMargin), 0, column.nLanguage,
            short(column.persianFont.nFontNumber), short(column.englishFont.nFontNumber), fitted);
    DrawCellText(fitted.text.c_str(), fitted.nWidth, dc, cell, column.nAlignment, column.nLanguage,
                 &column.persianFont, &column.englishFont, colors.clrText, colors.clrDiacritic);
    if (m_bHorizontalGrid) {
      if (!selected || pictured) DrawLine(dc, columnRect.left, columnRect.top, columnRect.right, columnRect.top);
      if (pictured)
        DrawLine(dc, columnRect.left, columnRect.bottom - 1, columnRect.right, columnRect.bottom - 1);
    }
    if (m_bVerticalGrid) DrawLine(dc, columnRect.left, columnRect.top, columnRect.left, columnRect.bottom);
  }
  if (row == m_nCurrentRow && (selected || IsMultiple()))
    DrawFocusFrame(dc, rowRect.left, rowRect.top, rowRect.right, rowRect.bottom);
  if (m_bCheckBoxes) DrawCheckBox(dc, IsChecked(row));
  dc->SelectObject(oldPen);
}

void CCListBox::GetColumnColors(short column, CCListColors& out, WORD state) const {
  int set = CCListColumn::kUnselected;
  if (state & kDrawnSelected) {
    if (m_bAlternativeSelectedColors)
      set = CCListColumn::kSelectedAlternative;
    else
      set = m_bHasFocus ? CCListColumn::kSelectedFocus : CCListColumn::kSelectedNoFocus;
  }
  out = m_columns[column].colors[set];
}

CRect CCListBox::GetCellRect(short visibleRow, short column) {
  const CCRect& columnRect = m_columnRects[column];
  CRect cell(columnRect.left, visibleRow * m_nRowHeight, columnRect.right, (visibleRow + 1) * m_nRowHeight);
  if (!m_pRegion) return cell;
  // The cell keeps inside the region on every line of the row.
  int innerLeft = INT_MIN;
  int innerRight = INT_MAX;
  for (int y = cell.top; y <= cell.bottom; ++y) {
    int left = 0, right = 0;
    m_pRegion->GetLineExtent(y, &left, &right);
    innerLeft = std::max(innerLeft, left);
    innerRight = std::min(innerRight, right);
  }
  cell.left = std::max<int>(cell.left, innerLeft);
  cell.right = std::min<int>(cell.right, innerRight);
  return cell;
}

// ---------------------------------------------------------------------------
// Fitting a text to a width

int CCListBox::GetEllipsisWidth(int language, const CCFontInfo& font) const {
  int width = 0;
  for (const char* p = EllipsisOf(language, font); *p; ++p) width += font.CharWidth(BYTE(*p));
  return width;
}

void CCListBox::FitText(const char* text, short width, int rebuild, int language, short persianFontNumber,
                        short englishFontNumber, CCFitResult& out) {
  if (!text) return;
  const CCFontInfo persian = LookUpFont(persianFontNumber, 0);
  const CCFontInfo english = LookUpFont(englishFontNumber, kEnglish);
  int currentLanguage = language;
  CCFontInfo currentFont = language == kEnglish ? english : persian;
  // The ellipsis of the run being read, taken again at each change of font
  // or language; a cut text ends in the one of the run its kept part ends
  // in, since that is the face the drawing has selected there.
  const char* currentEllipsis = EllipsisOf(currentLanguage, currentFont);
  int currentEllipsisWidth = GetEllipsisWidth(currentLanguage, currentFont);
  auto takeFont = [&](int nextLanguage, const CCFontInfo& nextFont) {
    currentLanguage = nextLanguage;
    currentFont = nextFont;
    currentEllipsis = EllipsisOf(currentLanguage, currentFont);
    currentEllipsisWidth = GetEllipsisWidth(currentLanguage, currentFont);
  };
  const char* fitEllipsis = currentEllipsis;
  CCFontInfo fitFont = currentFont;
  m_groups.clear();
  int x = 0;
  int fittedWidth = 0;
  bool cut = false;
  std::string result;
  std::string pending;
  const char* cutPosition = text;
  m_reader.SetText(text);
  BYTE lastRead = 0;
  for (;;) {
    if (width < x) {
      cut = true;
      break;
    }
    CCFormatInfo token;
    m_reader.ReadToken(token);
    if (token.nCode == 0) {
      const BYTE ch = BYTE(token.p1);
      if (ch == 0) {
        fittedWidth = x;
        break;
      }
      lastRead = ch;
      if (!IsZeroWidth(ch, currentFont, currentLanguage)) x += currentFont.CharWidth(ch);
      if (width < x + currentEllipsisWidth) {
        if (rebuild) AppendCharacter(pending, ch);
        continue;
      }
      fittedWidth = x;
      fitEllipsis = currentEllipsis;
      fitFont = currentFont;
      if (rebuild) {
        result += pending;
        pending.clear();
        AppendCharacter(result, ch);
      } else {
        cutPosition = m_reader.GetPos();
      }
      continue;
    }
    char code[24];
    switch (token.chLetter) {
      case kLanguageCode:
        takeFont(token.p1, token.p1 == kEnglish ? english : persian);
        snprintf(code, sizeof code, "\\G\\%03d", token.p1 & 0xFF);
        if (rebuild) pending = code;
        break;
      case kFontCode:
        m_groups.push_back(kFontCode);
        takeFont(currentLanguage, LookUpFont(token.p1, currentLanguage));
        snprintf(code, sizeof code, "\\T\\%03d", token.p1 & 0xFF);
        if (rebuild) pending = code;
        break;
      case kTextColorCode:
      case kDiacriticColorCode:
        m_groups.push_back(token.chLetter);
        snprintf(code, sizeof code, "\\%c\\%03d\\%03d\\%03d", char(token.chLetter), token.p1 & 0xFF,
                 token.p2 & 0xFF, token.p3 & 0xFF);
        if (rebuild) pending = code;
        break;
      case kSenseCode:
        m_groups.push_back(kSenseCode);
        break;
      case kEndCode: {
        if (m_groups.empty()) {
          REPORT_ERROR("Format Error : Format is not correct\nFormat Symbol: \\%c", lastRead ? lastRead : 'E');
          ASSERT(!"an end code closes no group");
          break;
        }
        const int closed = m_groups.back();
        m_groups.pop_back();
        if (rebuild && closed != kSenseCode) pending = "\\E";
        if (closed == kFontCode) takeFont(currentLanguage, currentLanguage == kEnglish ? english : persian);
        break;
      }
      case kPenCode:
        if (!rebuild) x = token.p1;
        break;
      default:
        break;
    }
  }
  if (cut) {
    // What fits is measured with the whole ellipsis after it, so only a
    // width narrower than the ellipsis itself gets a part of it. The codes
    // read after the last character kept are dropped in either mode, so
    // the ellipsis is the kept part's, in its font.
    int ellipsisWidth = 0;
    if (!rebuild) result.assign(text, cutPosition);
    result += FittedEllipsis(fitEllipsis, fitFont, width - fittedWidth, ellipsisWidth);
    fittedWidth += ellipsisWidth;
  } else if (rebuild) {
    result += pending;
  } else {
    result = text;
  }
  out.text = result;
  out.nWidth = short(fittedWidth);
  out.bCut = cut;
}

// ---------------------------------------------------------------------------
// Drawing a cell's text

void CCListBox::DrawCellText(const char* text, short textWidth, CDC* dc, CRect cell, int alignment, int language,
                             const CCFontInfo* persianFont, const CCFontInfo* englishFont, COLORREF textColor,
                             COLORREF diacriticColor) {
  if (!text || !dc || !persianFont || !englishFont) return;
  // Whatever the text holds (a pen code, a diacritic's offset, a font code
  // the fit did not see), nothing of it reaches the next cell.
  const int savedDc = dc->SaveDC();
  dc->IntersectClipRect(&cell);
  int start = cell.left + kTextInset;
  if (alignment == CCListColumn::kCentre)
    start = cell.left + (cell.Width() - textWidth) / 2;
  else if (alignment == CCListColumn::kRight)
    start = cell.right - textWidth - kTextInset;
  POINT pen = {language == kEnglish ? start : start + textWidth, 0};

  int currentLanguage = language;
  CCFontInfo font = language == kEnglish ? *englishFont : *persianFont;
  CFont* oldFont = font.pFont ? dc->SelectObject(font.pFont) : nullptr;
  const int rowLine = cell.top + (cell.Height() - m_nTallestFontHeight) / 2;
  auto selectFont = [&](const CCFontInfo& next) {
    font = next;
    if (font.pFont) {
      CFont* previous = dc->SelectObject(font.pFont);
      if (!oldFont) oldFont = previous;
    }
    pen.y = rowLine + m_nTallestFontSize - font.nSize;
  };
  pen.y = rowLine + m_nTallestFontSize - font.nSize;
  COLORREF currentText = textColor;
  COLORREF currentDiacritic = diacriticColor;
  std::vector<int> groups;
  std::vector<CCHotkeySense> openAreas;
  int leftToRightStart = pen.x;
  m_reader.SetText(text);
  for (;;) {
    CCFormatInfo token;
    m_reader.ReadToken(token);
    if (token.nCode == 0) {
      if (token.p1 == 0) break;
      DrawChar(dc, currentLanguage, &font, currentText, currentDiacritic, char(token.p1), pen);
      continue;
    }
    switch (token.chLetter) {
      case kLanguageCode: {
        const bool wasRightToLeft = currentLanguage != kEnglish;
        currentLanguage = token.p1;
        selectFont(currentLanguage == kEnglish ? *englishFont : *persianFont);
        if (language == kEnglish) break;
        // An English run in a right-to-left cell still reads from the left:
        // it takes its whole width at the pen's left and is drawn from there,
        // and the right-to-left text after it goes on at the run's left end.
        if (wasRightToLeft && currentLanguage == kEnglish) {
          pen.x -= LeftToRightRunWidth(m_reader.GetPos(), font);
          leftToRightStart = pen.x;
        } else if (!wasRightToLeft && currentLanguage != kEnglish) {
          pen.x = leftToRightStart;
        }
        break;
      }
      case kFontCode:
        groups.push_back(kFontCode);
        selectFont(LookUpFont(token.p1, currentLanguage));
        break;
      case kTextColorCode:
        groups.push_back(kTextColorCode);
        currentText = RGB(token.p1, token.p2, token.p3);
        break;
      case kDiacriticColorCode:
        groups.push_back(kDiacriticColorCode);
        currentDiacritic = RGB(token.p1, token.p2, token.p3);
        break;
      case kPenCode:
        pen.x = currentLanguage == kEnglish ? start + token.p1 : start + textWidth - token.p1;
        break;
      case kSenseCode: {
        groups.push_back(kSenseCode);
        CCHotkeySense area = {cell.left, cell.top, cell.right, cell.bottom, token.p2 * 65536 + token.p1};
        if (currentLanguage == kEnglish)
          area.left = pen.x;
        else
          area.right = pen.x;
        openAreas.push_back(area);
        break;
      }
      case kEndCode: {
        if (groups.empty()) break;
        const int closed = groups.back();
        groups.pop_back();
        if (closed == kFontCode) {
          selectFont(currentLanguage == kEnglish ? *englishFont : *persianFont);
        } else if (closed == kTextColorCode) {
          currentText = textColor;
        } else if (closed == kDiacriticColorCode) {
          currentDiacritic = diacriticColor;
        } else if (closed == kSenseCode && !openAreas.empty()) {
          CCHotkeySense area = openAreas.back();
          openAreas.pop_back();
          if (currentLanguage == kEnglish)
            area.right = pen.x;
          else
            area.left = pen.x;
          m_senseAreas.push_back(area);
        }
        break;
      }
      default:
        break;
    }
  }
  if (oldFont) dc->SelectObject(oldFont);
  dc->RestoreDC(savedDc);
}

void CCListBox::DrawChar(CDC* dc, int language, const CCFontInfo* font, COLORREF textColor, COLORREF diacriticColor,
                         char ch, POINT& pen) {
  const BYTE code = BYTE(ch);
  if (language == kEnglish) {
    dc->SetTextColor(textColor);
    dc->TextOut(pen.x, pen.y, &ch, 1);
    pen.x += font->CharWidth(code);
    return;
  }
  if (IsZeroWidth(code, *font, language)) {
    // A diacritic sits over or under the letter before it and takes no room.
    dc->SetTextColor(diacriticColor);
    int markWidth = 0, markHeight = 0, placement = 0, offsetX = 0, offsetY = 0;
    g_pFontManager->GetMarkOffsets(font->nFontNumber, font->nFontNumber, code, m_chLastBase, &markWidth, &markHeight,
                                   &placement, &offsetX, &offsetY);
    int y = pen.y;
    if (placement == 1 || placement == 3)
      y = pen.y + font->nSize - offsetY - markHeight;
    else if (placement == 2 || placement == 4)
      y = pen.y + font->nSize + offsetY;
    dc->TextOut(pen.x + offsetX - markWidth / 2, y, &ch, 1);
    return;
  }
  dc->SetTextColor(textColor);
  pen.x -= font->CharWidth(code);
  dc->TextOut(pen.x, pen.y, &ch, 1);
  m_chLastBase = code;
}

// ---------------------------------------------------------------------------
// Check boxes and the focus frame

CCImage* CCListBox::CheckPicture(BOOL checked) const {
  if (checked) return m_checkLayout.pChecked ? m_checkLayout.pChecked : m_defaultChecked.get();
  return m_checkLayout.pUnchecked ? m_checkLayout.pUnchecked : m_defaultUnchecked.get();
}

void CCListBox::DrawCheckBox(CDC* dc, BOOL checked) {
  CCImage* picture = CheckPicture(checked);
  if (!picture) return;
  const int width = picture->GetWidth();
  const int height = picture->GetHeight();
  picture->Draw(*dc, short(m_checkCell.left + m_checkLayout.nMargin),
                short(m_checkCell.top + (m_nRowHeight - height) / 2), short(width), short(height), 0, 0, SRCCOPY);
}

void CCListBox::CreateDefaultCheckPictures() {
  HBITMAP system = ::LoadBitmapA(nullptr, MAKEINTRESOURCEA(kSystemCheckBoxes));
  if (!system) {
    REPORT_ERROR("List Box Error : The system's check boxes could not be loaded");
    return;
  }
  BITMAP info = {};
  ::GetObject(system, sizeof info, &info);
  const int width = info.bmWidth;
  const int height = info.bmHeight;
  if (!m_defaultCheckImage) {
    m_defaultCheckImage.reset(new CCImage());
    if (!m_defaultCheckImage->CreateFromHBITMAP(system))
      REPORT_ERROR("List Box Error : The system's check boxes could not be read");
  }
  // The bitmap is four boxes wide and three high: unchecked, then checked.
  if (!m_checkLayout.pUnchecked)
    m_defaultUnchecked.reset(new CCImagePart(m_defaultCheckImage.get(), 0, 0, width / 4 - 1, height / 3 - 1));
  if (!m_checkLayout.pChecked)
    m_defaultChecked.reset(
        new CCImagePart(m_defaultCheckImage.get(), width / 4, 0, 2 * width / 4 - 1, height / 3 - 1));
  ::DeleteObject(system);
}

void CCListBox::DrawFocusFrame(CDC* dc, int left, int top, int right, int bottom) {
  const COLORREF odd = m_bHasFocus ? RGB(20, 230, 240) : RGB(80, 80, 80);
  const COLORREF even = m_bHasFocus ? RGB(220, 30, 240) : RGB(250, 250, 250);
  auto colorAt = [&](int along) { return (along & 1) ? odd : even; };
  for (int x = left; x < right; ++x) dc->SetPixel(x, top, colorAt(x));
  for (int y = top; y < bottom; ++y) dc->SetPixel(right - 1, y, colorAt(y));
  for (int y = top + 1; y < bottom; ++y) dc->SetPixel(left, y, colorAt(y));
  for (int x = left; x < right; ++x) dc->SetPixel(x, bottom - 1, colorAt(x));
}

// ---------------------------------------------------------------------------
// Background and painting

void CCListBox::EraseBelowRows(CDC* dc) {
  if (!dc || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int rowsBottom = GetCount() * m_nRowHeight;
  if (IsPictured()) {
    if (m_nRowCount < 1) rowsBottom = 0;
    if (rowsBottom < client.bottom)
      m_pBackPicture->DrawInRect(*dc, CRect(client.left, rowsBottom, client.right - 1, client.bottom - 1),
                                 short(client.left), short(rowsBottom), SRCCOPY);
  } else {
    for (short i = 0; i < m_nColumnCount; ++i) {
      const CCRect& column = m_columnRects[i];
      dc->FillSolidRect(CRect(column.left, rowsBottom, column.right, client.bottom),
                        m_columns[i].colors[CCListColumn::kUnselected].clrBack);
    }
    if (m_bCheckBoxes && m_nColumnCount > 0)
      dc->FillSolidRect(CRect(m_checkCell.left, rowsBottom, m_checkCell.right, client.bottom),
                        m_columns[m_checkLayout.nCheckColumn].colors[CCListColumn::kUnselected].clrBack);
  }
  if (m_bVerticalGrid) {
    CPen gridPen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
    CPen* oldPen = dc->SelectObject(&gridPen);
    for (short i = 0; i < m_nColumnCount; ++i)
      DrawLine(dc, m_columnRects[i].left, rowsBottom, m_columnRects[i].left, client.bottom);
    dc->SelectObject(oldPen);
  }
}

BOOL CCListBox::OnEraseBkgnd(CDC* dc) {
  EraseBelowRows(dc);
  return TRUE;
}

void CCListBox::OnPaint() {
  if (m_nRowCount > 0) {
    Default();
    return;
  }
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (IsPictured()) {
    m_pBackPicture->DrawInRect(dc, Inclusive(client), short(client.left), short(client.top), SRCCOPY);
    return;
  }
  int x = client.left;
  for (short i = 0; i < m_nColumnCount; ++i) {
    const COLORREF back = m_columns[i].colors[CCListColumn::kUnselected].clrBack;
    const int right = i + 1 < m_nColumnCount ? x + m_columns[i].nWidth : client.right;
    dc.FillSolidRect(CRect(x, client.top, right, client.bottom), back);
    x = right;
  }
}

HBRUSH CCListBox::CtlColor(CDC* dc, UINT) {
  dc->SetBkColor(m_clrBack);
  dc->SetTextColor(m_clrText);
  return static_cast<HBRUSH>(m_backBrush.GetSafeHandle());
}

// ---------------------------------------------------------------------------
// The tip

void CCListBox::ShowTip() {
  if (!m_tipWnd || !m_tipWnd->GetSafeHwnd() || m_nTipColumn < 0 || m_nTipColumn >= m_nColumnCount) return;
  // The tip may use the room of the window three levels up, or of the
  // highest window there is when the list box sits less deep.
  CWnd* container = GetParent();
  for (int level = 1; container && level < 3; ++level) {
    CWnd* above = container->GetParent();
    if (!above) break;
    container = above;
  }
  CRect bounds;
  if (container) {
    container->GetClientRect(&bounds);
    container->ClientToScreen(&bounds);
  } else {
    GetClientRect(&bounds);
    ClientToScreen(&bounds);
  }
  const CCListColumn& column = m_columns[m_nTipColumn];
  CCFitResult fitted;
  FitText(m_tipText.c_str(), short(bounds.Width() - kTipMargin), 1, column.nLanguage,
          short(column.persianFont.nFontNumber), short(column.englishFont.nFontNumber), fitted);
  CRect cell = GetCellRect(short(m_nTipRow - m_nTopRow), m_nTipColumn);
  ClientToScreen(&cell);
  const int width = fitted.nWidth + kTipMargin;
  CRect tip;
  if (column.nLanguage == kEnglish) {
    if (width < bounds.right - cell.left)
      tip.SetRect(cell.left, cell.top, cell.left + width, cell.bottom);
    else
      tip.SetRect(bounds.right - width, cell.top, bounds.right, cell.bottom);
  } else {
    if (width < cell.right - bounds.left)
      tip.SetRect(cell.right - width, cell.top, cell.right, cell.bottom);
    else
      tip.SetRect(bounds.left, cell.top, bounds.left + width, cell.bottom);
  }
  m_tipRect = tip;
  m_tipWnd->MoveWindow(tip.left, tip.top, tip.Width(), tip.Height(), FALSE);
  m_tipWnd->ShowWindow(SW_SHOWNOACTIVATE);
  // Its own first paint would clear what is drawn next.
  m_tipWnd->UpdateWindow();
  CRect local(0, 0, tip.Width(), tip.Height());
  CClientDC dc(m_tipWnd.get());
  const bool selected = IsMultiple() ? IsSelected(m_nTipRow) != FALSE : m_nTipRow == m_nCurrentRow;
  CCListColors colors;
  GetColumnColors(m_nTipColumn, colors, selected ? kDrawnSelected : kDrawnPlain);
  CBrush brush;
  brush.CreateSolidBrush(colors.clrBack);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Rectangle(&local);
  dc.SetBkMode(TRANSPARENT);
  DrawCellText(fitted.text.c_str(), fitted.nWidth, &dc, local, column.nAlignment, column.nLanguage,
               &column.persianFont, &column.englishFont, colors.clrText, colors.clrDiacritic);
  m_bTipShown = TRUE;
  dc.SelectObject(oldBrush);
}

void CCListBox::HideTip() {
  if (!m_bTips) return;
  if (m_bTipShown) {
    if (m_tipWnd && m_tipWnd->GetSafeHwnd()) m_tipWnd->ShowWindow(SW_HIDE);
    m_bTipShown = FALSE;
    EndCapture();
  } else if (m_bTipPending) {
    if (m_hWnd) KillTimer(IDT_LIST_HOVER);
    m_bTipPending = FALSE;
    EndCapture();
  }
}
