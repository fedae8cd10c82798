// The log lines that name the scene object they are about; apart from Debug.cpp, so code that
// logs without a scene (the rules, the level tools) links no engine.
#include <string>

#include "common/Debug.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace firelane {
namespace debugdetail {
void Write(engine::LogLevel level, std::string_view message);
}  // namespace debugdetail

namespace {
void Write(engine::LogLevel level, std::string_view message, const engine::Node* context) {
  if (!context) return debugdetail::Write(level, message);
  debugdetail::Write(level, std::string(message) + " (" + context->name() + ")");
}
const engine::Node* NodeOf(const engine::Component* c) { return c ? c->node() : nullptr; }
}  // namespace

void Debug::Log(std::string_view m, const engine::Node* c) { Write(engine::LogLevel::Info, m, c); }
void Debug::Log(std::string_view m, const engine::Component* c) { Write(engine::LogLevel::Info, m, NodeOf(c)); }
void Debug::LogWarning(std::string_view m, const engine::Node* c) { Write(engine::LogLevel::Warning, m, c); }
void Debug::LogError(std::string_view m, const engine::Node* c) { Write(engine::LogLevel::Error, m, c); }
void Debug::LogError(std::string_view m, const engine::Component* c) { Write(engine::LogLevel::Error, m, NodeOf(c)); }
void Debug::LogWarning(std::string_view m, const engine::Component* c) {
  Write(engine::LogLevel::Warning, m, NodeOf(c));
}

}  // namespace firelane
