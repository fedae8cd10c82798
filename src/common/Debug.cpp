#include "common/Debug.h"

#include <atomic>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace firelane {
namespace {
std::atomic<int> g_lines{0};

void Write(engine::LogLevel level, std::string_view message, const engine::Node* context) {
  if (!Debug::isDebugBuild()) return;
  if (context) {
    std::string line(message);
    line += " (";
    line += context->name();
    line += ")";
    engine::Log::Write(level, line);
  } else {
    engine::Log::Write(level, message);
  }
}
const engine::Node* NodeOf(const engine::Component* c) { return c ? c->node() : nullptr; }
}  // namespace

bool Debug::isDebugBuild() { return engine::Application::isDevelopmentBuild(); }

void Debug::Log(std::string_view m) { Write(engine::LogLevel::Info, m, nullptr); }
void Debug::Log(std::string_view m, const engine::Node* c) { Write(engine::LogLevel::Info, m, c); }
void Debug::Log(std::string_view m, const engine::Component* c) { Write(engine::LogLevel::Info, m, NodeOf(c)); }
void Debug::LogWarning(std::string_view m) { Write(engine::LogLevel::Warning, m, nullptr); }
void Debug::LogWarning(std::string_view m, const engine::Node* c) { Write(engine::LogLevel::Warning, m, c); }
void Debug::LogWarning(std::string_view m, const engine::Component* c) {
  Write(engine::LogLevel::Warning, m, NodeOf(c));
}
void Debug::LogError(std::string_view m) { Write(engine::LogLevel::Error, m, nullptr); }
void Debug::LogError(std::string_view m, const engine::Node* c) { Write(engine::LogLevel::Error, m, c); }
void Debug::LogError(std::string_view m, const engine::Component* c) { Write(engine::LogLevel::Error, m, NodeOf(c)); }

void Debug::DrawLine(engine::Vec3, engine::Vec3, engine::Color, float, bool) {
  if (isDebugBuild()) ++g_lines;
}
void Debug::DrawRay(engine::Vec3 start, engine::Vec3 direction, engine::Color colour, float duration,
                    bool depthTest) {
  DrawLine(start, start + direction, colour, duration, depthTest);
}
int Debug::drawnLineCount() { return g_lines; }

void Debug::Assert(bool condition) {
  if (!condition) throw AssertionError("Assertion failed");
}

}  // namespace firelane
