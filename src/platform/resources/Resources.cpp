/*
 * Maps each asset type to its file extensions and a loader function, and turns a resource path
 * into an asset. A load picks the matching entries under the mutex, then releases it before
 * ResourceFile reads a file and the loader gets its path and bytes. A loader may therefore call
 * back into Resources, and replacing an entry does not disturb a load already using it.
 */
#include "platform/resources/Resources.h"

#include <map>
#include <mutex>

#include "platform/resources/ResourceFile.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/resources/TextAsset.h"

namespace engine {
namespace {
struct Entry {
  std::vector<std::string> extensions;
  Resources::Loader loader;
};

Entry TextEntry() {
  return {{".bytes", ".txt", ".csv", ".json", ".xml"},
          [](const std::string& path, std::vector<uint8_t> bytes) -> std::shared_ptr<Asset> {
            return std::make_shared<TextAsset>(path, std::move(bytes));
          }};
}

std::mutex g_mutex;
// Shared, so a load copies pointers rather than extension lists while holding the lock.
std::map<AssetType, std::shared_ptr<const Entry>>& Loaders() {
  // Built on the first call, so a registration made during static initialisation finds the map
  // ready. Callers hold g_mutex.
  static std::map<AssetType, std::shared_ptr<const Entry>> loaders{
      {AssetType::Text, std::make_shared<const Entry>(TextEntry())}};
  return loaders;
}

// The loader sees just the first file found; if it returns null, later roots and extensions are
// not tried.
std::shared_ptr<Asset> LoadOne(const std::vector<std::string>& roots, std::string_view path, const Entry& e) {
  auto found = ResourceFile::ReadFirst(roots, path, e.extensions);
  if (!found) return nullptr;
  return e.loader(found->filePath, std::move(found->bytes));
}
}  // namespace

void Resources::RegisterLoader(AssetType type, std::vector<std::string> extensions, Loader loader) {
  std::lock_guard lock(g_mutex);
  Loaders()[type] = std::make_shared<const Entry>(Entry{std::move(extensions), std::move(loader)});
}

void Resources::UnregisterLoader(AssetType type) {
  std::lock_guard lock(g_mutex);
  if (type == AssetType::Text)
    Loaders()[type] = std::make_shared<const Entry>(TextEntry());
  else
    Loaders().erase(type);
}

std::shared_ptr<Asset> Resources::Load(std::string_view resourcePath, AssetType type) {
  return LoadFrom(ResourceRoots::roots(), resourcePath, type);
}

std::shared_ptr<Asset> Resources::LoadFrom(const std::vector<std::string>& roots, std::string_view resourcePath,
                                           AssetType type) {
  std::shared_ptr<const Entry> one;
  std::vector<std::shared_ptr<const Entry>> all;
  {
    std::lock_guard lock(g_mutex);
    if (type != AssetType::Any) {
      auto it = Loaders().find(type);
      if (it == Loaders().end()) return nullptr;
      one = it->second;
    } else {
      // Map order follows the enum, and each type searches every root before the next type starts,
      // so a text file in the last root wins over a texture in the first.
      for (auto& [t, e] : Loaders()) all.push_back(e);
    }
  }
  if (one) return LoadOne(roots, resourcePath, *one);
  for (const auto& e : all)
    if (auto asset = LoadOne(roots, resourcePath, *e)) return asset;
  return nullptr;
}

}  // namespace engine
