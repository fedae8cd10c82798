/*
 * Fixtures silence the console and seed the random generator with a fixed number, so runs repeat;
 * their destructors turn the console back on.
 */
#include "TestSupport.h"

#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/core/Registered.h"

namespace testsupport {

RegisteredReset::~RegisteredReset() { engine::RegisteredSlot::ClearAll(); }

EngineTest::EngineTest() {
  engine::Log::SetConsoleEnabled(false);
  engine::Application::SetDevelopmentBuild(true);
  engine::Random::InitState(12345);
}

EngineTest::~EngineTest() { engine::Log::SetConsoleEnabled(true); }

}  // namespace testsupport
