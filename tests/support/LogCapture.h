#pragma once
// The log capture and the fixture of engine-free tests: neither needs the engine or SDL, so the
// rules and levels test programs link without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A development build with the log captured and kept off the console.
class LogTest : public ::testing::Test {
 protected:
  LogTest();
  ~LogTest() override;
  LogCapture log;
};

}  // namespace testsupport
