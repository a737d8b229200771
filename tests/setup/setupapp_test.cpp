#include <gtest/gtest.h>

#include "setup/setupapp.h"
#include "setup/setupargs.h"

// The application object reads the program's argument record.
CSetupArgs g_SetupArgs;

TEST(SetupApp, RefusesOnlyAScreenShortOnBothSides) {
  struct {
    int width, height;
    bool tooSmall;
  } const cases[] = {
      {799, 599, true},   {800, 599, false}, {799, 600, false}, {800, 600, false},
      {1024, 480, false}, {640, 768, false}, {640, 480, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSetupApp::IsScreenTooSmall(c.width, c.height), c.tooSmall)
        << c.width << " by " << c.height;
}
