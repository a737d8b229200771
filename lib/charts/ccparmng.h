// The paragraph engine: lays tagged text out into lines on a device context
// in 0.1 mm units, one unit (a paragraph, or one line of a poem block) at a
// time, and draws the units it measured. Pagination (CCPageMng) asks it for
// unit heights and how many lines fit a height; printing and the charts draw
// through it. Its own font and colour managers follow the font and colour
// tags wherever tokens are read, so that a line drawn starts in the state in
// which it was measured.
//
// Layout and drawing live in two sources: ccparmng.cpp and ccpardrw.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/charts/ccclrmng.h"
#include "lib/charts/ccparfmt.h"
#include "lib/charts/ccparjst.h"
#include "lib/charts/ccpfnmng.h"
#include "lib/charts/ccptgrdr.h"
#include "lib/charts/ccstream.h"
#include "platform/gui.h"

class CCPageMng;

class CCParaManager {
 public:
  enum { MAX_LINES = 1000 };
  // A last line beyond any unit's lines: draw or measure to the unit's end.
  enum { ALL_LINES = 1 << 30 };
  // Break kinds of a line (bits).
  enum {
    BREAK_HARD = 0x01,
    BREAK_PARAGRAPH = 0x02,
    BREAK_TEXT = 0x04,
    BREAK_POEM_BEGIN = 0x08,
    BREAK_POEM_END = 0x10
  };
  // Layout flags of a paragraph.
  enum { LAYOUT_STARTED = 0x01, LAYOUT_DONE = 0x02, LAYOUT_TEXT_ENDED = 0x04 };
  enum { KIND_TEXT = 0, KIND_PICTURE = 2 };

  struct Lines {
    CCParaLine aLines[MAX_LINES];
    int nCount;
    int nParagraphStart;
    int nKind;
    SIZE pictureSize;
  };

  CCParaManager();
  ~CCParaManager();
  CCParaManager(const CCParaManager&) = delete;
  CCParaManager& operator=(const CCParaManager&) = delete;

  // --- Layout (ccparmng.cpp)
  void Attach(CDC* pDC, CCStream* pStream, int nBottom, int nLeft, int nRight, int nTop, int nPageWidth,
              int nPageHeight, CCPageMng* pPageManager);
  void ResetState();
  void GetDefaultFormat(CCParaFormat* pFormat) const { *pFormat = m_default; }
  void SetDefaultFormat(const CCParaFormat& format) { m_default = format; }
  void GetCurrentFormat(CCParaFormat* pFormat) const { *pFormat = m_current; }
  void SetBaseScale(int nScale) { m_fonts.SetBaseScale(nScale); }
  // Whether pictures are scaled to the printable width: the print job that
  // drives the engine says so; false otherwise.
  void SetFitToWidth(bool bFit) { m_bFitToWidth = bFit; }
  bool IsFitToWidth() const { return m_bFitToWidth; }
  // The layout aid of GE: every drawn line marked with its y.
  void SetLayoutAid(bool bOn) { m_bLayoutAid = bOn; }
  bool IsLayoutAid() const { return m_bLayoutAid; }

  void ReadParagraphAttributes();
  int LayoutLine(int nWidth, int* pnRemain, int* pnCarried, int nNoteLine);
  SIZE LayoutParagraph(int nWidth);
  SIZE MeasureUnit();
  // Null while the unit measured last is not drawn on its own.
  const CCParaInf* GetUnitInfo() const { return m_unit.nColumnWidth == -1 ? nullptr : &m_unit; }
  void SetUnitInfo(int nPoemLine, int nColumnWidth, int nPoemTotal);
  int GetUnitStart() const { return m_unit.nStart; }
  int GetLayoutFlags() const { return m_nLayoutFlags; }
  void GetLines(Lines* pLines) const { *pLines = m_lines; }
  int GetLineCount() const { return m_lines.nCount; }
  const CCParaLine& GetLine(int i) const { return m_lines.aLines[i]; }
  int GetParagraphKind() const { return m_lines.nKind; }
  int GetUnitHeight(int nFirst, int nLast, bool bMeasuring);
  int LinesForHeight(int nHeight) const;
  void SplitHeight(int nHeight, int* pnLines, int* pnLeftover) const;
  // The height of one line of the current paragraph, at least one unit.
  double LineHeight() const;
  // The width of the widest word of the unit at the stream's position, in
  // the fonts its tags choose; the position is kept.
  int MeasureWidestWord();
  int ClassifyParagraph();
  bool IsInFrame(int x, int y) const;
  void ClearMarginNotes();
  int GetMarginNoteCount() const { return (int)m_notes.size(); }
  int GetPoemTotal() const { return m_nPoemTotal; }
  CCColorMng& Colors() { return m_colors; }
  CCParaFontMng& Fonts() { return m_fonts; }

  // --- Drawing (ccpardrw.cpp)
  void ApplyFontTag(const CCFormatParam& token);
  void ApplyColorTag(int nValue, int nNumber);
  RECT DrawParagraph(int x, int y, int nFirst, int nLast, bool bRelayout, int nWidth);
  RECT DrawUnit(int nPoemLine, int x, int y, int nWidth, int nFirst, int nLast, bool bRelayout);
  int DrawLine(int x, int y, int nReserved, int nEnd, int nLineIndex);
  int DrawChar(int* px, int* py, int c);
  void DrawRepeat(int c, int x1, int x2, int y);
  void SkipLineTail(int nEnd);
  void PaintShading(const RECT& rect, int nShading);
  SIZE MeasurePicture(const char* pszName, bool bFit);
  RECT DrawPicture(const char* pszName, int x, int y, int nFirst, int nLast, bool bFit);
  void DrawMarginNote(int y, const char* pszText);
  void DrawLineMark(int nKind, int x, int y);
  void DrawFrame(int nLeft, int nTop, int nRight, int nBottom);

 private:
  struct MarginNote {
    int nLine;
    std::string text;
  };

  bool IsAttached() const;
  // Page tags met while measuring or drawing reach the page manager.
  void ApplyPageTag(const CCFormatParam& token);
  // y as the device takes it: negated where y grows upwards.
  int DeviceY(int y) const;
  int WidthOf(int c) const { return m_fonts.GetCharWidth(c); }
  double PictureScale(const SIZE& picture, bool bFit) const;
  // The room a picture keeps below its rows, so that the ascent of the line
  // after it stays clear of it.
  int PictureGap();
  // Sets the word spacing of a justified line that no elongation fills:
  // the line's remaining width shared among the spaces between its words.
  void PrepareSpaceStretch(const CCParaLine& line);
  int TakeSpaceStretch();

  BYTE m_bPoemEnd;
  std::vector<MarginNote> m_notes;
  CCParaJustify m_justify;
  CCColorMng m_colors;
  CCParaInf m_unit;
  CCParaFontMng m_fonts;
  int m_bInPoem;
  int m_anMargins[4];  // bottom, left, right, top
  CCParaFormat m_default;
  CCParaFormat m_current;
  Lines m_lines;
  int m_nLayoutFlags;
  CCPageMng* m_pPageManager;
  int m_nPoemMode;
  CCParaTagReader m_reader;
  CCStream* m_pStream;
  CDC* m_pDC;
  RECT m_drawn;
  int m_nPageWidth;
  int m_nPageHeight;
  int m_nPoemStart;
  int m_nPoemCounter;
  int m_nPoemTotal;
  int m_nPoemSlack;
  float m_fPictureScale;
  int m_nLineBegin;  // where the line being laid out begins in the stream
  bool m_bFitToWidth;
  bool m_bLayoutAid;
  bool m_bLineLimitReported;
  // Word spacing of the line being drawn: spaces still to widen, the width
  // each gets, and how many of them get one unit more.
  int m_nStretchSpaces;
  int m_nStretchWidth;
  int m_nStretchBonus;
};
