#pragma once
// Shared fixtures: a headless engine stepped with a fixed clock, and a log capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace testsupport {

// Collects every engine log line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<engine::LogLine>& lines() const { return m_lines; }
  // Lines containing the text (any level).
  int Count(const std::string& text) const;
  int Count(engine::LogLevel level) const;
  // Lines of the level containing the text.
  int Count(engine::LogLevel level, const std::string& text) const;
  // The texts of the error lines, but for those containing any of `except` (lines a test expects).
  std::vector<std::string> Errors(const std::vector<std::string>& except = {}) const;
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  void Clear() { m_lines.clear(); }

 private:
  int m_sink;
  std::vector<engine::LogLine> m_lines;
};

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
