// Each engine keeps its own clock: a second engine in the same test neither resets the first
// one's time nor sees it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

using engine::Engine;
using engine::Time;

TEST(EngineClock, ASecondEngineLeavesTheFirstOnesClockAlone) {
  Engine a;
  // Set after the engine is made, because a new engine starts with a scale of 1.
  Time::timeScale = 0.5f;
  for (int i = 0; i < 10; ++i) a.Step(0.1f);
  EXPECT_EQ(Time::frameCount, 10);
  // Ten steps of 0.1 s at half speed.
  EXPECT_NEAR(Time::time, 0.5f, 1e-5);
  {
    Engine b;
    EXPECT_EQ(Time::frameCount, 0) << "a new engine starts its own clock";
    EXPECT_EQ(Time::timeScale, 1.f);
    b.Step(0.1f);
    EXPECT_EQ(Time::frameCount, 1);
    // Stepping an engine puts its clock into the static Time fields, so the checks after this read
    // a's values: 0.5 + 0.1 * 0.5 = 0.55.
    a.Step(0.1f);
    EXPECT_EQ(Time::frameCount, 11) << "the first engine goes on from where it was";
    EXPECT_NEAR(Time::time, 0.55f, 1e-5);
    EXPECT_EQ(Time::timeScale, 0.5f);
    b.Step(0.1f);
    EXPECT_EQ(Time::frameCount, 2);
    // Two steps of 0.1 s at b's own scale of 1, untouched by a's 0.5.
    EXPECT_NEAR(Time::time, 0.2f, 1e-5);
  }
  EXPECT_EQ(Time::frameCount, 11) << "the first engine's clock is back when the second goes";
  a.Step(0.1f);
  EXPECT_EQ(Time::frameCount, 12);
  // Unscaled time ignores the 0.5: a took 12 steps of 0.1 s, and b's steps are not in it.
  EXPECT_NEAR(Time::unscaledTime, 1.2f, 1e-5);
}

TEST(EngineClock, EnginesNeedNotEndInTheOrderTheyWereMade) {
  auto a = std::make_unique<Engine>();
  a->Step(0.1f);
  auto b = std::make_unique<Engine>();
  b->Step(0.1f);
  b->Step(0.1f);
  // The older engine goes while b's clock is the current one; b must go on from 2 to 3 frames and
  // not find a's count restored.
  a.reset();
  b->Step(0.1f);
  EXPECT_EQ(Time::frameCount, 3);
}

}  // namespace
