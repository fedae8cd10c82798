/*
 * Checks the frame rate readout: how its average follows the frame time, and the size and text of
 * the box it returns.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/FPSDisplay.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace firelane;

namespace {

using FPSDisplayTest = testsupport::EngineTest;

TEST_F(FPSDisplayTest, AveragesTheUnscaledFrameTimeEvenWhilePaused) {
  auto* fps = scene().CreateNode("FPS")->AddComponent<FPSDisplay>();
  EXPECT_EQ(fps->deltaTime(), 0.f);
  EXPECT_EQ(fps->GetReadoutText(), "0.0 ms (Infinity fps)");

  // Stops game time, yet the average must still move a tenth of the way to each frame time: from 0
  // to 0.002, then to 0.0038.
  engine::Time::timeScale = 0;
  const float dt = 0.02f;
  Step(1, dt);
  const float first = 0.1f * dt;
  EXPECT_FLOAT_EQ(fps->deltaTime(), first);
  Step(1, dt);
  EXPECT_FLOAT_EQ(fps->deltaTime(), first + (dt - first) * 0.1f);
  engine::Time::timeScale = 1;

  // Each step leaves 0.9 of the remaining difference, so after 200 steps almost nothing is left.
  Step(200, 1.f / 60.f);
  EXPECT_NEAR(fps->deltaTime(), 1.f / 60.f, 1e-6f);
  EXPECT_EQ(fps->GetReadoutText(), "16.7 ms (60 fps)");
}

TEST_F(FPSDisplayTest, ReadoutBoxIsTwoPercentOfTheScreenAndOnlyWhenSwitchedOn) {
  auto* fps = scene().CreateNode("FPS")->AddComponent<FPSDisplay>();
  Step(100, 0.05f);
  EXPECT_FALSE(fps->GetReadout(1080, 1920, false).has_value());
  const auto r = fps->GetReadout(1080, 1920, true);
  ASSERT_TRUE(r.has_value());
  // Two percent of 1920 is 38.4, cut to 38; for a height of 49 it is 0.98, cut to 0.
  EXPECT_EQ(r->box, (engine::Rect{0, 0, 1080, 38}));
  EXPECT_EQ(r->fontSize, 38);
  EXPECT_EQ(r->colour, engine::Color::white());
  EXPECT_EQ(r->text, "50.0 ms (20 fps)");
  EXPECT_EQ(fps->GetReadout(320, 49, true)->fontSize, 0);  // whole pixels, truncated
}

}  // namespace
