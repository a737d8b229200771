// The chart window tests that draw in the product's own fonts, so that
// Persian-script texts show, and are found, in their letters.
#pragma once

#include <memory>

#include "tests/charts/chartfixture.h"
#include "tests/support/productfonts.h"

class ChartProductFontsTest : public ChartWindowTest {
 protected:
  void SetUp() override { m_fonts.reset(new CProductFonts(FONT_DATA_DIR)); }
  // The chart goes before the fonts it draws in.
  void TearDown() override {
    m_chart.reset();
    m_fonts.reset();
  }

  std::unique_ptr<CProductFonts> m_fonts;
};
