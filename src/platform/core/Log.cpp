#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
int g_nextId = 1;
bool g_console = true;
}  // namespace

std::mutex& Log::Mutex() {
  static std::mutex m;
  return m;
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(Mutex());
  if (g_console) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  const LogLine line{level, std::string(text)};
  for (auto& s : Sinks()) s.sink(line);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(Mutex());
  Sinks().push_back({g_nextId, std::move(sink)});
  return g_nextId++;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(Mutex());
  auto& s = Sinks();
  std::erase_if(s, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(Mutex());
  g_console = enabled;
}

}  // namespace engine
