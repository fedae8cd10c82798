/*
 * Picks the data folder from the environment, falling back source by source, and leaves creating
 * it to the caller.
 */
#include "platform/storage/DataFolder.h"

#include "platform/storage/BrowserStorage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Reached when HOME is unset or empty, since an empty value would make the result a relative
  // path.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  // The last resort is the current folder, or "." when even that cannot be read.
  return ec ? std::filesystem::path(".") : cwd;
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
  return BrowserDataFolder;
#endif
  // Relative values are to be ignored, as the base directory convention asks.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "firelane";
  return HomeFolder() / ".local" / "share" / "firelane";
}

}  // namespace engine
