#pragma once
// Content delivered after installation: a folder laid out like resources/ ("CSV/TileInfo.bytes"
// inside it). The bundle remembers what it handed out so that unloading can take it back.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"

namespace engine {

class AssetBundle {
 public:
  // Null when the folder does not exist.
  static std::shared_ptr<AssetBundle> LoadFromFolder(const std::string& folder);

  const std::string& folder() const { return m_folder; }
  bool isLoaded() const { return m_loaded; }
  // The asset of any type at a resource path inside the bundle, or null.
  std::shared_ptr<Asset> LoadAsset(std::string_view name);
  // Stops serving assets; with unloadAllLoadedObjects the assets it handed out are unloaded too.
  void Unload(bool unloadAllLoadedObjects);

  explicit AssetBundle(std::string folder) : m_folder(std::move(folder)) {}

 private:
  std::string m_folder;
  bool m_loaded = true;
  std::vector<std::weak_ptr<Asset>> m_handedOut;
};

}  // namespace engine
