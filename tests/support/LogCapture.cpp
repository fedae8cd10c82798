/*
 * Keeps a copy of each log line the engine writes while a capture lives and answers questions
 * about them by level or plain substring. The constructor registers the sink that fills the list;
 * the counts and the error filter only read it.
 */
#include "LogCapture.h"

#include "platform/core/Application.h"

namespace testsupport {

LogCapture::LogCapture() {
  // The sink holds `this`, so the destructor must remove it before the object goes.
  m_sink = engine::Log::AddSink([this](const engine::LogLine& l) { m_lines.push_back(l); });
}

LogCapture::~LogCapture() { engine::Log::RemoveSink(m_sink); }

int LogCapture::Count(const std::string& text) const {
  int n = 0;
  for (auto& l : m_lines)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::Count(engine::LogLevel level) const {
  int n = 0;
  for (auto& l : m_lines)
    if (l.level == level) ++n;
  return n;
}

int LogCapture::Count(engine::LogLevel level, const std::string& text) const {
  int n = 0;
  for (auto& l : m_lines)
    if (l.level == level && l.text.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> LogCapture::Errors(const std::vector<std::string>& except) const {
  std::vector<std::string> out;
  for (auto& l : m_lines) {
    if (l.level != engine::LogLevel::Error) continue;
    bool expected = false;
    // One match is enough to excuse a line; an empty string in `except` would match them all.
    for (auto& e : except) expected = expected || l.text.find(e) != std::string::npos;
    if (!expected) out.push_back(l.text);
  }
  return out;
}

LogTest::LogTest() {
  engine::Log::SetConsoleEnabled(false);
  engine::Application::SetDevelopmentBuild(true);
}

LogTest::~LogTest() { engine::Log::SetConsoleEnabled(true); }

}  // namespace testsupport
