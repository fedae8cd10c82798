// The browser's frame callback turns the gap since the frame before into the engine's step.
#include "platform/core/BrowserFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserFrames, AGapBecomesOneStepThatAHiddenTabCannotBlowUp) {
  struct Case {
    double gap;
    float step;
  } cases[] = {
      {1.0 / 60, 1.0f / 60},  // a frame as the display paces it
      {0.1, 0.1f},            // a slow frame is kept
      {12.0, 0.25f},          // a tab that was hidden for seconds: one long frame, not twelve seconds
      {-0.5, 0.0f},           // a clock that stepped back moves nothing
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(engine::BrowserFrameStep(c.gap), c.step) << c.gap;
}

}  // namespace
