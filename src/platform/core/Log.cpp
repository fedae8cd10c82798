/*
 * Sends each log line to the console, if enabled, and then to every registered sink. One mutex
 * covers the sink list, the console switch and the writing itself, so lines from different threads
 * do not interleave.
 */
#include "platform/core/Log.h"

#include <cstdio>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <utility>

namespace engine {
namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  // Created on first use, so logging works even from another file's static initialiser.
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
#ifdef __EMSCRIPTEN__
    // The browser's console keeps the level, so a page test sees the game's errors as errors.
    const int flags = level == LogLevel::Error ? EM_LOG_ERROR : level == LogLevel::Warning ? EM_LOG_WARN : EM_LOG_CONSOLE;
    emscripten_log(flags, "%s%.*s", prefix, static_cast<int>(text.size()), text.data());
#else
    // The length is passed along because a string_view need not end in a zero.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
#endif
  }
  const LogLine line{level, std::string(text)};
  // Sinks run with the mutex held, and it is not recursive: a sink must not call Write, AddSink or
  // RemoveSink.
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
