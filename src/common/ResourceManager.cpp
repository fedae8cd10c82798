/*
 * Finds assets by path, first in the registered bundles and then in the built-in resources,
 * through one shared instance.
 */
#include "common/ResourceManager.h"

#include <algorithm>
#include <cctype>

#include "platform/resources/Resources.h"

namespace firelane {

ResourceManager& ResourceManager::Inst() {
  static ResourceManager inst;
  return inst;
}

std::shared_ptr<engine::Asset> ResourceManager::LoadResource(const std::string& path, engine::AssetType wanted) {
  std::string key = path;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  // A bundle that yields no asset falls through to the built-in load, which gets the path in its
  // original case.
  if (auto it = m_bundles.find(key); it != m_bundles.end() && it->second.bundle)
    if (auto asset = it->second.bundle->LoadAsset(it->second.name)) return asset;
  return engine::Resources::Load(path, wanted);
}

void ResourceManager::AddBundle(const std::string& name, const std::string& path, int version,
                                std::shared_ptr<engine::AssetBundle> bundle) {
  m_bundles[path] = BundleInfo{version, name, std::move(bundle)};
}

// The path has to match its registered spelling, as nothing is lower-cased here. The pointer holds
// until UnloadBundles.
const ResourceManager::BundleInfo* ResourceManager::GetBundle(const std::string& path) const {
  auto it = m_bundles.find(path);
  return it == m_bundles.end() ? nullptr : &it->second;
}

void ResourceManager::UnloadBundles() {
  for (auto& [path, info] : m_bundles)
    if (info.bundle) info.bundle->Unload(true);
  m_bundles.clear();
}

}  // namespace firelane
