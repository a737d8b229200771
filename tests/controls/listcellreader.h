// Reads a list box's first column back from the screen, one row's glyphs at
// a time, and judges the ellipsis of its cut cells as the column narrows.
// The tests that use it lay out their rows alike: row 0 is the current row
// (drawn in the selection's colours), rows 1 and 2 hold the full stops alone
// in each face a cell may end in, and the cases follow from row 3.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/controls/cclstbox.h"
#include "tests/support/inkgroups.h"
#include "tests/support/surface.h"

class ListCellReader {
 public:
  ListCellReader(CCListBox& list, int rowHeight, COLORREF background)
      : m_list(list), m_rowHeight(rowHeight), m_background(background), m_shot(ClientWidth(), ClientHeight(), RGB(1, 2, 3)) {}

  // Draws the list afresh and copies what the window shows.
  void Take() {
    const HWND window = m_list.GetSafeHwnd();
    m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = ::GetDC(window);
    ::BitBlt(m_shot.Dc(), 0, 0, ClientWidth(), ClientHeight(), dc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, dc);
  }

  // The glyphs of one row of the first column in the last copy.
  std::vector<InkGroup> GlyphsOf(int row) {
    CRect cell = m_list.GetColumnRect(0);
    cell.top = row * m_rowHeight + 1;
    cell.bottom = (row + 1) * m_rowHeight - 1;
    return InkGroups(m_shot, cell, m_background);
  }

  // Narrows the first column from width 0 to lastWidth, one pixel at a time
  // up to fineUpTo and coarseStep at a time beyond, and checks the ellipsis
  // of each of the caseCount case rows at every width against the faces'
  // full stops. Returns how many cut cells kept letters and the whole
  // ellipsis, so that a caller can tell the cells were not all empty.
  int WholeEllipsesAcrossWidths(const std::vector<std::vector<InkGroup>>& faces, size_t caseCount, short fineUpTo,
                                short coarseStep, short lastWidth) {
    int wholeEllipses = 0;
    for (short width = 0; width <= lastWidth; width += width < fineUpTo ? 1 : coarseStep) {
      m_list.SetColumnWidth(0, width);
      Take();
      for (size_t i = 0; i < caseCount; ++i) {
        bool whole = false;
        EXPECT_EQ("", EllipsisFault(GlyphsOf(kFirstCaseRow + int(i)), faces, &whole))
            << "case " << i << ", width " << width;
        wholeEllipses += whole;
      }
    }
    return wholeEllipses;
  }

  static const int kFirstCaseRow = 3;

 private:
  int ClientWidth() const { return ClientRect().right; }
  int ClientHeight() const { return ClientRect().bottom; }
  RECT ClientRect() const {
    RECT client = {};
    ::GetClientRect(m_list.GetSafeHwnd(), &client);
    return client;
  }

  CCListBox& m_list;
  const int m_rowHeight;
  const COLORREF m_background;
  CSurface m_shot;
};
