/*
 * Passes log lines to the engine through a single gate, debugdetail::Write, which drops them
 * outside a development build. Line drawing is gated the same way but only raises a counter, while
 * Assert bypasses the gate.
 */
#include "common/Debug.h"

#include <atomic>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace firelane {
namespace {
std::atomic<int> g_lines{0};
}  // namespace

namespace debugdetail {
// Has external linkage because DebugContext.cpp declares and calls it too.
void Write(engine::LogLevel level, std::string_view message) {
  if (Debug::isDebugBuild()) engine::Log::Write(level, message);
}
}  // namespace debugdetail

using debugdetail::Write;

bool Debug::isDebugBuild() { return engine::Application::isDevelopmentBuild(); }

void Debug::Log(std::string_view m) { Write(engine::LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(engine::LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(engine::LogLevel::Error, m); }

void Debug::DrawLine(engine::Vec3, engine::Vec3, engine::Color, float, bool) {
  if (isDebugBuild()) ++g_lines;
}
// The direction is an offset with its length: from (1,0,0) along (0,2,0) the line ends at (1,2,0).
void Debug::DrawRay(engine::Vec3 start, engine::Vec3 direction, engine::Color colour, float duration,
                    bool depthTest) {
  DrawLine(start, start + direction, colour, duration, depthTest);
}
int Debug::drawnLineCount() { return g_lines; }

void Debug::Assert(bool condition) {
  if (!condition) throw AssertionError("Assertion failed");
}

}  // namespace firelane
