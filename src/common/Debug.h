#pragma once
// The game's log wrapper: every log line of the game goes through here. It writes to the
// engine's log only in a development build; Assert raises in every build.
#include <stdexcept>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {
class Node;
class Component;
}  // namespace engine

namespace firelane {

// What Assert raises.
class AssertionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Debug {
 public:
  static bool isDebugBuild();
  static void Log(std::string_view message);
  static void Log(std::string_view message, const engine::Node* context);
  static void Log(std::string_view message, const engine::Component* context);
  static void LogWarning(std::string_view message);
  static void LogWarning(std::string_view message, const engine::Node* context);
  static void LogWarning(std::string_view message, const engine::Component* context);
  static void LogError(std::string_view message);
  static void LogError(std::string_view message, const engine::Node* context);
  static void LogError(std::string_view message, const engine::Component* context);
  // Scene-view lines exist only in the editor; here they are counted so tools and tests can
  // see that they were asked for.
  static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color colour, float duration = 0,
                       bool depthTest = true);
  static void DrawRay(engine::Vec3 start, engine::Vec3 direction, engine::Color colour, float duration = 0,
                      bool depthTest = true);
  static int drawnLineCount();
  static void Assert(bool condition);
};

}  // namespace firelane
