#pragma once
// Shared fixtures: a headless engine stepped with a fixed clock, and a log capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "platform/core/Engine.h"

namespace testsupport {

// Empties every registered single instance when it goes (RegisteredSlot::ClearAll), so no test
// sees a manager or service that another test left behind.
struct RegisteredReset {
  ~RegisteredReset();
};

// A headless engine with a seeded random generator and captured logs; every registered single
// instance is cleared after the engine and the test's own members are gone.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::Scene& scene() { return engine.scene(); }
  void Step(int frames = 1, float dt = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }

  RegisteredReset registeredReset;
  LogCapture log;
  engine::Engine engine;
};

}  // namespace testsupport
