// The drawing half of the paragraph engine: lines character by character,
// alignment and direction, elongations, tabs and fills, shading, pictures,
// margin notes and the layout aid; and the font and colour tag operations
// that measuring and drawing share.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "lib/charts/ccgif.h"
#include "lib/charts/ccparmng.h"
#include "lib/charts/ccpgmng.h"
#include "platform/portable/diag.h"

namespace {

enum { MARGIN_BOTTOM = 0, MARGIN_LEFT = 1, MARGIN_RIGHT = 2, MARGIN_TOP = 3 };

const COLORREF kShades[] = {RGB(230, 230, 230), RGB(204, 204, 204), RGB(179, 179, 179), RGB(153, 153, 153),
                            RGB(128, 128, 128)};

}  // namespace

int CCParaManager::DeviceY(int y) const {
  const int mode = m_pDC->GetMapMode();
  return mode == MM_LOMETRIC || mode == MM_ISOTROPIC ? -y : y;
}

void CCParaManager::ApplyFontTag(const CCFormatParam& token) {
  CCParaFontKey key = m_fonts.GetKey();
  if (key.nFace == -1) key = m_current.key;
  switch (token.nValue) {
    case TAG_FA: key.nFace = token.anNumbers[0]; break;
    case TAG_FS: key.nSize = token.anNumbers[0]; break;
    case TAG_BE: key.nStyle |= CCParaFontKey::STYLE_BOLD; break;
    case TAG_BD: key.nStyle &= ~CCParaFontKey::STYLE_BOLD; break;
    case TAG_IE: key.nStyle |= CCParaFontKey::STYLE_ITALIC; break;
    case TAG_ID: key.nStyle &= ~CCParaFontKey::STYLE_ITALIC; break;
    case TAG_UE: key.nStyle |= CCParaFontKey::STYLE_UNDERLINE; break;
    case TAG_UD: key.nStyle &= ~CCParaFontKey::STYLE_UNDERLINE; break;
    case TAG_SE: key.nStyle |= CCParaFontKey::STYLE_STRIKEOUT; break;
    case TAG_SD: key.nStyle &= ~CCParaFontKey::STYLE_STRIKEOUT; break;
    case TAG_UF: m_fonts.SaveFont(1); return;
    case TAG_OF: m_fonts.RestoreFont(1); return;
    default: return;
  }
  m_fonts.SelectFont(key);
}

void CCParaManager::ApplyColorTag(int nValue, int nNumber) {
  if (!IsAttached()) return;
  switch (nValue) {
    case TAG_CF: m_pDC->SetTextColor(m_colors.GetColor(nNumber)); break;
    case TAG_CB: m_pDC->SetBkColor(m_colors.GetColor(nNumber)); break;
    case TAG_UC: m_colors.PushTextColor(m_pDC); break;
    case TAG_OC: m_colors.PopTextColor(m_pDC); break;
    default: break;
  }
}

RECT CCParaManager::DrawParagraph(int x, int y, int nFirst, int nLast, bool bRelayout, int nWidth) {
  m_drawn = {0, 0, 0, 0};
  ASSERT(IsAttached());
  if (!IsAttached() || m_pStream == nullptr) return m_drawn;
  if (nWidth == -1) nWidth = m_current.nLineWidth;
  const int left = m_anMargins[MARGIN_LEFT];
  if (m_pStream->GetPos() != m_lines.nParagraphStart || (nFirst == 1 && bRelayout)) {
    m_pStream->SavePos();
    ResetState();
    LayoutParagraph(nWidth);
    m_pStream->RestorePos();
  }
  ResetState();
  ReadParagraphAttributes();
  m_fonts.SetSelectMode(CCParaFontMng::SELECT_AND_USE);
  m_fonts.SelectFont(m_current.key);

  if (m_current.szPicture[0] != '\0' || m_lines.nKind == KIND_PICTURE) {
    RECT picture = DrawPicture(m_current.szPicture, left + x, y, nFirst, nLast, m_bFitToWidth);
    m_drawn = {left, y, left + (picture.right - picture.left), y + (picture.bottom - picture.top)};
    return m_drawn;
  }

  const double lh = LineHeight();
  m_drawn = {left, y, left + nWidth, (LONG)std::min(32000.0, y + m_lines.nCount * lh)};

  const bool rtl = m_current.nDirection == CCParaFormat::DIR_RTL;
  const int startX = rtl ? left + nWidth + x : left + x;
  nFirst = std::max(nFirst, 1);
  nLast = std::min(nLast, m_lines.nCount);
  int penX = startX;
  if (nFirst == 1) penX -= m_current.nIndent;
  if (nFirst > m_lines.nCount) {
    if (m_lines.nCount > 0) SkipLineTail(m_lines.aLines[m_lines.nCount - 1].nEnd);
    return m_drawn;
  }
  if (nLast >= nFirst) {
    // The band covers the lines drawn here, each from the top of its
    // letters to the foot of its descenders: a line's letters stand above
    // its baseline, and a paragraph split over two pages is shaded on each
    // page only as far as its lines go.
    const int descent = m_fonts.GetDescent();
    const int above = std::max((int)lh - descent, m_fonts.GetAscent());
    const RECT band = {left, y - above, left + nWidth,
                       (LONG)std::min(32000.0, y + (nLast - nFirst) * lh + descent)};
    PaintShading(band, m_current.nShading);
  }
  if (nFirst > 1) SkipLineTail(m_lines.aLines[nFirst - 2].nEnd);

  double lineY = y;
  for (int i = nFirst; i <= nLast; ++i) {
    const CCParaLine& line = m_lines.aLines[i - 1];
    const int r = line.nRemain;
    const int align = m_current.nAlignment;
    if (rtl) {
      if (align == CCParaFormat::ALIGN_LEFT) penX -= r;
      else if (align == CCParaFormat::ALIGN_CENTER) penX -= r / 2;
    } else {
      if (align == CCParaFormat::ALIGN_RIGHT) penX += r;
      else if (align == CCParaFormat::ALIGN_CENTER) penX += r / 2;
    }
    PrepareSpaceStretch(line);
    DrawLine(penX, (int)lineY, 0, line.nEnd, i - 1);
    m_nStretchSpaces = 0;
    penX = startX;
    lineY += lh;
  }
  return m_drawn;
}

void CCParaManager::PrepareSpaceStretch(const CCParaLine& line) {
  m_nStretchSpaces = m_nStretchWidth = m_nStretchBonus = 0;
  // Only the full lines of a justified paragraph stretch; a line that ends
  // at a hard break stays as it is, and so does a line that elongations
  // fill already.
  const bool soft = line.nType == CCParaLine::TYPE_FIRST || line.nType == CCParaLine::TYPE_MIDDLE;
  if (m_current.nAlignment != CCParaFormat::ALIGN_JUSTIFY || !soft || line.nRemain <= 0 || m_unit.nPoemLine > 0)
    return;
  const int position = m_pStream->GetPos();
  if (m_justify.HasPlacementIn(position, line.nEnd)) return;
  // The spaces between words: a space counts once a letter follows it in
  // the line, so the space the line breaks at does not. A tab fixes the
  // pen, so a line with one keeps its spacing.
  CCParaTagReader reader(m_pStream);
  int between = 0, pending = 0;
  bool tab = false;
  while (m_pStream->GetPos() < line.nEnd && !m_pStream->IsEnd() && !tab) {
    const int kind = reader.NextToken();
    const int c = reader.Token().nValue;
    if (kind == TAGKIND_TAB) tab = reader.Token().nValue == TAG_SH || c == TAG_LM || c == TAG_RM;
    if (kind != TAGKIND_TEXT || c == 10 || c == 13) continue;
    if (c == 0) break;
    if (c == ' ') {
      ++pending;
    } else {
      between += pending;
      pending = 0;
    }
  }
  m_pStream->Seek(position);
  if (tab || between == 0) return;
  m_nStretchSpaces = between;
  m_nStretchWidth = line.nRemain / between;
  m_nStretchBonus = line.nRemain % between;
}

int CCParaManager::TakeSpaceStretch() {
  if (m_nStretchSpaces <= 0) return 0;
  --m_nStretchSpaces;
  if (m_nStretchBonus > 0) {
    --m_nStretchBonus;
    return m_nStretchWidth + 1;
  }
  return m_nStretchWidth;
}

RECT CCParaManager::DrawUnit(int nPoemLine, int x, int y, int nWidth, int nFirst, int nLast, bool bRelayout) {
  if (nPoemLine == 0) return DrawParagraph(x, y, nFirst, nLast, bRelayout, nWidth);
  const int lineWidth = m_default.nLineWidth;
  const int half = lineWidth / 2;
  int px;
  if (nWidth < half - 100) px = (nPoemLine & 1) ? x + half + 50 : x + half - nWidth - 50;
  else px = (nPoemLine & 1) ? x + lineWidth - nWidth : x;
  RECT drawn = DrawParagraph(px, y, nFirst, nLast, bRelayout, nWidth);
  if (nPoemLine == m_nPoemTotal) m_bInPoem = 0;
  return drawn;
}

int CCParaManager::DrawLine(int x, int y, int /*nReserved*/, int nEnd, int nLineIndex) {
  m_fonts.SetSelectMode(CCParaFontMng::SELECT_AND_USE);
  if (m_bLayoutAid) DrawLineMark(0, x, y);
  const int x0 = x;
  // The fill ends are this line's own: a fill before both are set draws
  // nothing rather than run from a stale or unset position.
  bool haveFirst = false, haveSecond = false;
  int fillFirst = 0, fillSecond = 0;
  while (m_pStream->GetPos() < nEnd && !m_pStream->IsEnd()) {
    const int kind = m_reader.NextToken();
    const CCFormatParam& token = m_reader.Token();
    switch (kind) {
      case TAGKIND_TEXT:
        if (token.nValue == 0) return 1;
        if (token.nValue != 13 && token.nValue != 10) DrawChar(&x, &y, token.nValue);
        break;
      case TAGKIND_FONT: ApplyFontTag(token); break;
      case TAGKIND_COLOR: ApplyColorTag(token.nValue, token.anNumbers[0]); break;
      case TAGKIND_PAGE: ApplyPageTag(token); break;
      case TAGKIND_PARAGRAPH:
        if (token.nValue == TAG_PM)
          for (const MarginNote& note : m_notes)
            if (note.nLine == nLineIndex) DrawMarginNote(y, note.text.c_str());
        break;
      case TAGKIND_TAB:
        switch (token.nValue) {
          case TAG_SH: x = x0 - token.anNumbers[0]; break;
          case TAG_LM: x = m_anMargins[MARGIN_LEFT] + token.anNumbers[0]; break;
          case TAG_RM:
            x = m_nPageWidth - m_anMargins[MARGIN_RIGHT] - m_anMargins[MARGIN_LEFT] - token.anNumbers[0];
            break;
          case TAG_X1: fillFirst = x; haveFirst = true; break;
          case TAG_X2: fillSecond = x; haveSecond = true; break;
          case TAG_XX:
            if (haveFirst && haveSecond) DrawRepeat(token.anNumbers[0], fillFirst, fillSecond, y);
            break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return 1;
}

int CCParaManager::DrawChar(int* px, int* py, int c) {
  if (c == 0) return 0;
  char text[2] = {(char)c, ' '};
  int w = WidthOf(c);
  if (c == ' ') w += TakeSpaceStretch();
  if (m_current.nDirection == CCParaFormat::DIR_LTR) {
    const int result = m_pDC->TextOut(*px, DeviceY(*py), text, 1);
    *px += w;
    return result;
  }
  const bool missing = w <= 0 && m_fonts.IsMissingGlyph(c);
  COLORREF saved = 0;
  if (missing) {
    saved = m_pDC->SetTextColor(m_colors.GetColor(CCColorMng::MISSING_GLYPH_COLOR));
  }
  *px -= w;
  const int result = m_pDC->TextOut(*px, DeviceY(*py), text, missing ? 2 : 1);
  if (m_current.nAlignment == CCParaFormat::ALIGN_JUSTIFY || m_unit.nPoemLine > 0) {
    const int count = m_justify.TakeCountAt(m_pStream->GetPos());
    const char elongation = (char)CCParaJustify::ELONGATION_CODE;
    const int ew = WidthOf(CCParaJustify::ELONGATION_CODE);
    for (int i = 0; i < count; ++i) {
      *px -= ew;
      m_pDC->TextOut(*px, DeviceY(*py), &elongation, 1);
    }
  }
  if (missing) m_pDC->SetTextColor(saved);
  return result;
}

void CCParaManager::DrawRepeat(int c, int x1, int x2, int y) {
  const int w = WidthOf(c);
  if (w <= 0) return;
  const char ch = (char)c;
  int x = std::max(x1, x2);
  const int stop = std::min(x1, x2);
  while (x > stop) {
    x -= w;
    m_pDC->TextOut(x, DeviceY(y), &ch, 1);
  }
}

void CCParaManager::SkipLineTail(int nEnd) {
  m_justify.SkipTo(nEnd);
  while (m_pStream->GetPos() < nEnd && !m_pStream->IsEnd()) {
    const int kind = m_reader.NextToken();
    if (kind == TAGKIND_FONT) ApplyFontTag(m_reader.Token());
    else if (kind == TAGKIND_COLOR) ApplyColorTag(m_reader.Token().nValue, m_reader.Token().anNumbers[0]);
    else if (kind == TAGKIND_TEXT && m_reader.Token().nValue == 0) break;
  }
}

void CCParaManager::PaintShading(const RECT& rect, int nShading) {
  if (nShading <= 0 || nShading > 50 || nShading % 10 != 0) return;
  m_pDC->SetBkMode(TRANSPARENT);
  RECT fill = {rect.left, DeviceY(rect.top), rect.right, DeviceY(rect.bottom)};
  CBrush brush(kShades[nShading / 10 - 1]);
  // FillRect leaves out the right and bottom edges; with y negated the
  // rectangle is given bottom first.
  if (fill.top > fill.bottom) std::swap(fill.top, fill.bottom);
  m_pDC->FillRect(&fill, &brush);
}

double CCParaManager::PictureScale(const SIZE& picture, bool bFit) const {
  if (!bFit || picture.cx <= 0) return 1.0;
  const int printable = m_pDC->GetDeviceCaps(HORZSIZE) * 10 - m_anMargins[MARGIN_RIGHT] - m_anMargins[MARGIN_LEFT];
  return (double)printable / picture.cx;
}

SIZE CCParaManager::MeasurePicture(const char* pszName, bool bFit) {
  CCGif picture(pszName, 0, 0, true);
  SIZE source = {picture.GetWidth(), picture.GetHeight()};
  SIZE size = {0, 0};
  if (source.cx > 0 && source.cy > 0) {
    m_fPictureScale = (float)PictureScale(source, bFit);
    size = {(LONG)(source.cx * m_fPictureScale), (LONG)(source.cy * m_fPictureScale)};
  } else {
    // A picture without data measures nothing and takes no room.
    m_fPictureScale = 1.0f;
  }
  m_lines.nKind = KIND_PICTURE;
  m_lines.pictureSize = size;
  m_lines.nCount = size.cy > 0 ? size.cy + PictureGap() : 0;
  m_unit.nColumnWidth = size.cx;
  m_unit.nPoemLine = 0;
  m_unit.nPoemTotal = 0;
  return size;
}

int CCParaManager::PictureGap() {
  // The next line's baseline stands a line below the picture's last row,
  // and at least its letters' height: its letters rise above the baseline.
  return std::max((int)LineHeight(), m_fonts.GetAscent());
}

RECT CCParaManager::DrawPicture(const char* pszName, int x, int y, int nFirst, int nLast, bool bFit) {
  RECT dest = {0, 0, 0, 0};
  CCGif picture(pszName, 0, 0, true);
  const int width = picture.GetWidth();
  const int height = picture.GetHeight();
  if (width <= 0 || height <= 0) return dest;
  const double scale = PictureScale({width, height}, bFit);
  const int pageWidth = m_pDC->GetDeviceCaps(HORZSIZE) * 10;
  const int scaledWidth = (int)(width * scale);
  const int scaledHeight = (int)(height * scale);
  dest.left = bFit ? x : pageWidth / 2 - scaledWidth / 2;
  dest.right = bFit ? pageWidth - m_anMargins[MARGIN_RIGHT] : dest.left + scaledWidth;
  // Rows first..last of the scaled picture, the first of them at the
  // paragraph's own y.
  const int first = std::max(1, nFirst);
  const int last = std::min(nLast, scaledHeight);
  if (last < first) return dest;
  const int sourceFirst = (int)((first - 1) / scale);
  const int sourceLast = std::min(height, (int)(last / scale + 0.5));
  dest.top = y;
  dest.bottom = y + (last - first + 1);
  const int sourceRows = std::max(1, sourceLast - sourceFirst);
  picture.DrawRows(m_pDC->GetSafeHdc(), dest.left, DeviceY(dest.top), dest.right - dest.left,
                   DeviceY(dest.bottom) - DeviceY(dest.top), sourceFirst, sourceRows);
  return dest;
}

void CCParaManager::DrawMarginNote(int y, const char* pszText) {
  if (pszText == nullptr) return;
  const int saved = m_pDC->SaveDC();
  const CCParaFontKey key = m_fonts.GetKey();
  CCStream stream(reinterpret_cast<const BYTE*>(pszText), (int)std::strlen(pszText));
  std::unique_ptr<CCParaManager> note(new CCParaManager);
  note->Attach(m_pDC, &stream, m_anMargins[MARGIN_BOTTOM], m_anMargins[MARGIN_LEFT], m_anMargins[MARGIN_RIGHT],
               m_anMargins[MARGIN_TOP], m_nPageWidth, m_nPageHeight, nullptr);
  note->SetBaseScale(m_fonts.GetBaseScale());
  note->ResetState();
  // Without a page manager the note goes on the side of an odd page.
  const int page = m_pPageManager != nullptr ? m_pPageManager->GetPageIndex() : 1;
  const bool oddPage = (page & 1) != 0;
  const int left = m_anMargins[MARGIN_LEFT];
  const int nx = oddPage ? -left + left / 4 : m_default.nLineWidth;
  // The note's column starts a quarter of the left margin in from the page
  // edge on odd pages and at the body's right edge on even ones; it may
  // take five eighths of its margin, which keeps it on the page and clear
  // of the body. A word wider than the column widens it, and one wider
  // than that sets the note smaller: a note broken a letter or two to a
  // line cannot be read.
  const int room = std::max(1, (oddPage ? left : m_anMargins[MARGIN_RIGHT]) * 5 / 8);
  int width = std::min(m_anMargins[MARGIN_RIGHT] / 2, room);
  // A line is full when its width is used up, so a word fits a column
  // only when it is narrower than it.
  int word = note->MeasureWidestWord();
  if (word >= width) width = std::min(word + 1, room);
  // A font made smaller does not shrink its letters in exact proportion:
  // the widest word is measured again until it fits.
  const int kSmallestScale = 10;
  for (int tries = 0; word >= width && tries < 8; ++tries) {
    const int scale = note->Fonts().GetBaseScale();
    if (scale <= kSmallestScale) break;
    note->SetBaseScale(std::max(kSmallestScale, std::min(scale - 1, scale * width / word)));
    word = note->MeasureWidestWord();
  }
  width = std::max(1, width);
  // A note that would run below the body's last line starts higher.
  stream.SavePos();
  note->ResetState();
  note->LayoutParagraph(width);
  stream.RestorePos();
  const int lastBaseline = y + (int)((std::max(1, note->GetLineCount()) - 1) * note->LineHeight());
  const int lowest = m_nPageHeight - m_anMargins[MARGIN_BOTTOM];
  if (lastBaseline > lowest) y = std::max(m_anMargins[MARGIN_TOP], y - (lastBaseline - lowest));
  note->DrawUnit(0, nx, y, width, 1, ALL_LINES, true);
  // The context lets go of the note's fonts before they are deleted.
  m_pDC->RestoreDC(saved);
  note.reset();
  m_fonts.SelectFont(key);
}

void CCParaManager::DrawLineMark(int nKind, int /*x*/, int y) {
  if (nKind != 0) return;
  const int saved = m_pDC->SaveDC();
  LOGFONT logFont;
  std::memset(&logFont, 0, sizeof(logFont));
  logFont.lfHeight = 12 * 254 / 72;  // 12 points in 0.1 mm
  std::strcpy(logFont.lfFaceName, "Arial");
  CFont font;
  if (font.CreateFontIndirect(&logFont)) m_pDC->SelectObject(&font);
  m_pDC->SetTextColor(RGB(0, 0, 100));
  m_pDC->SetBkMode(TRANSPARENT);
  char text[16];
  std::snprintf(text, sizeof text, "%d", y);
  m_pDC->TextOut(50, DeviceY(y), text, (int)std::strlen(text));
  m_pDC->MoveTo(50, DeviceY(y));
  m_pDC->LineTo(m_anMargins[MARGIN_LEFT], DeviceY(y));
  m_pDC->RestoreDC(saved);
}

void CCParaManager::DrawFrame(int nLeft, int nTop, int nRight, int nBottom) {
  const int inset = m_pDC->GetMapMode() == MM_LOMETRIC ? 2 : 0;
  m_pDC->Rectangle(nLeft + inset, DeviceY(nTop + inset), nRight - inset, DeviceY(nBottom - inset));
}
