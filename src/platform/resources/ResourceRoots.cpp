/*
 * Keeps the resource roots and the project folder as process-wide state behind one mutex. The root
 * list is worked out on first use and kept until it is replaced or reset.
 */
#include "platform/resources/ResourceRoots.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

namespace engine {
namespace {
std::mutex g_mutex;
std::optional<std::vector<std::string>> g_roots;
std::optional<std::string> g_project;

std::vector<std::string> DefaultRoots() {
#ifdef __ANDROID__
  return {""};
#else
  std::vector<std::string> out;
  if (const char* env = std::getenv("FIRELANE_RESOURCES")) {
    std::string_view list(env);
    while (!list.empty()) {
      // Empty parts are dropped, so "/a::/b" gives "/a" and then "/b". When no colon is left,
      // substr takes the whole rest and the loop ends.
      const size_t colon = list.find(':');
      std::string_view part = list.substr(0, colon);
      if (!part.empty()) out.emplace_back(part);
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
#ifdef FIRELANE_BUILD_RESOURCES
  out.emplace_back(FIRELANE_BUILD_RESOURCES);
#endif
  out.emplace_back(std::string(FIRELANE_SOURCE_DIR) + "/resources");
  return out;
#endif
}
}  // namespace

std::vector<std::string> ResourceRoots::roots() {
  std::lock_guard lock(g_mutex);
  if (!g_roots) g_roots = DefaultRoots();
  // Returned by copy, so the caller can walk the list after the lock is released.
  return *g_roots;
}

void ResourceRoots::SetRoots(std::vector<std::string> roots) {
  std::lock_guard lock(g_mutex);
  g_roots = std::move(roots);
}

void ResourceRoots::ResetRoots() {
  std::lock_guard lock(g_mutex);
  // The next roots() call builds the defaults again and so reads the environment afresh.
  g_roots.reset();
}

std::string ResourceRoots::projectFolder() {
  std::lock_guard lock(g_mutex);
  if (g_project) return *g_project;
  if (const char* env = std::getenv("FIRELANE_PROJECT_DIR"); env && *env) return env;
  return FIRELANE_SOURCE_DIR;
}

void ResourceRoots::SetProjectFolder(std::string folder) {
  std::lock_guard lock(g_mutex);
  if (folder.empty())
    g_project.reset();
  else
    g_project = std::move(folder);
}

}  // namespace engine
