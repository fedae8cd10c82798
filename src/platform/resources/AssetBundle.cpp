/*
 * Serves assets from one folder through the shared resource loaders and remembers them by weak
 * pointer, so the bundle does not keep them alive.
 */
#include "platform/resources/AssetBundle.h"

#include <filesystem>
#include <system_error>

#include "platform/resources/Resources.h"

namespace engine {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFolder(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return nullptr;
  return std::make_shared<AssetBundle>(folder);
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name) {
  if (!m_loaded) return nullptr;
  auto asset = Resources::LoadFrom({m_folder}, name, AssetType::Any);
  if (asset) m_handedOut.push_back(asset);
  return asset;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  m_loaded = false;
  // An asset whose last owner has gone no longer locks and is skipped.
  if (unloadAllLoadedObjects)
    for (auto& weak : m_handedOut)
      if (auto asset = weak.lock()) asset->Unload();
  m_handedOut.clear();
}

}  // namespace engine
