// The window of the chart tests: a host window at the screen origin and a
// standalone chart in it, made with the settings a test gives before the
// chart is created, and the screen read back where the chart stands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "lib/charts/ccchart.h"
#include "lib/conversion/ccconvrt.h"
#include "lib/foundation/cccolor.h"
#include "tests/charts/chartdata.h"
#include "tests/support/hostwindow.h"
#include "tests/support/messagepump.h"
#include "tests/support/screencap.h"
#include "tests/support/userinput.h"

const int kChartFont = 1;
const int kEnglishLanguage = 2;
const COLORREF kChartBack = RGB(255, 255, 255);
const COLORREF kChartLine = RGB(0, 0, 0);
const COLORREF kChartText = RGB(0, 0, 0);

// A word of the library's code as the sample data hold it: Windows-1256
// read in as a paste is, kept in the order it is seen from the left.
inline std::string PersianWord(const char* windows1256) {
  char converted[64];
  if (g_Convert.Convert(windows1256, converted, sizeof converted, 1, 0, 0, 0) < 0) converted[0] = '\0';
  std::string word = converted;
  std::reverse(word.begin(), word.end());
  return word;
}

class ChartWindowTest : public ::testing::Test {
 protected:
  // The pointer is parked off the host, so that no chart made under it
  // starts with a hint that an earlier test's pointer asked for.
  ChartWindowTest() : m_host(800, 600) { MovePointerTo(1000, 740); }

  // A standalone chart at rect of the host; the setup runs before Create.
  // Null when the chart could not be created.
  CCChart* MakeChart(CCChartSuperData* data, int kind, const CRect& rect, int language = kEnglishLanguage,
                     const std::function<void(CCChart&)>& setup = {}) {
    m_chart.reset(new CCChart(data, kind, nullptr, nullptr, kChartFont, m_lineColour, kChartText, kChartBack, language,
                              0));
    if (setup) setup(*m_chart);
    m_rect = rect;
    if (!m_chart->Create(0, rect, &m_host, 100)) return nullptr;
    m_chart->UpdateWindow();
    PumpPending();
    return m_chart.get();
  }

  // Whether the screen shows `expected` at a point of the chart's client
  // area, read until it does or the pump's limit passes. What the chart
  // paints reaches the screen some time after UpdateWindow, later on a busy
  // machine, and a screen not yet painted must not stand for the chart's
  // colour; a fault still fails, with the colour last seen.
  ::testing::AssertionResult ChartShows(int x, int y, COLORREF expected) const {
    COLORREF seen = CLR_INVALID;
    if (PumpUntil([&] {
          CScreenCapture screen;
          seen = screen.Pixel(m_rect.left + x, m_rect.top + y);
          return seen == expected;
        }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the chart's point (" << x << ", " << y << ") shows " << std::hex
                                         << seen << ", not " << expected;
  }

  // Waits until some pixel of the chart's area on the screen is not the
  // background: the chart's painting has reached the screen. The host is as
  // white as the chart's background, so an area still blank says nothing.
  bool ChartInkShows() const {
    return PumpUntil([&] {
      CScreenCapture screen;
      for (int y = m_rect.top; y < m_rect.bottom; ++y)
        for (int x = m_rect.left; x < m_rect.right; ++x)
          if (screen.Pixel(x, y) != kChartBack) return true;
      return false;
    });
  }

  static COLORREF Darker(COLORREF colour, float percent) {
    CCColor shade;
    shade = colour;
    return shade.Adjust(0, -percent, 0);
  }

  CHostWindow m_host;
  // The colour of the chart's lines (frame, grid, scale).
  COLORREF m_lineColour = kChartLine;
  std::unique_ptr<CCChart> m_chart;
  CRect m_rect;
};
