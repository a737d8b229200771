// The fixture every tab-framework test starts from: the shared tooltip the
// framework expects, a fresh profile and one window pool that outlives the
// items of the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "lib/controls/cctoltip.h"
#include "lib/tabs/ccitmbnk.h"
#include "tests/support/hostwindow.h"
#include "tests/support/scratchprofile.h"

class TabItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tip.reset(new CCToolTip(94, 0, 0, FALSE));
    m_tip->Create(&m_host, 0);
    g_pToolTip = m_tip.get();
    m_bank.reset(new CCItemBank());
  }
  void TearDown() override {
    m_bank.reset();
    g_pToolTip = nullptr;
  }

  CScratchProfile m_profile;
  CHostWindow m_host;
  std::unique_ptr<CCToolTip> m_tip;
  std::unique_ptr<CCItemBank> m_bank;
};
