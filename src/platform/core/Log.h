#pragma once
// The engine's log: every line goes to the installed sinks (stderr by default; tests add a
// capturing sink). The game's own wrapper decides whether to write at all.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Write(LogLevel level, std::string_view text);
  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The default sink prints to stderr; tests turn it off to keep output readable.
  static void SetConsoleEnabled(bool enabled);

 private:
  static std::mutex& Mutex();
};

}  // namespace engine
