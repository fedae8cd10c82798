#pragma once
// The game's door to its assets: a registered downloaded bundle first, then the resources
// built into the application.
#include <map>
#include <memory>
#include <string>

#include "platform/resources/Asset.h"
#include "platform/resources/AssetBundle.h"

namespace firelane {

class ResourceManager {
 public:
  struct BundleInfo {
    int version = 0;
    std::string name;  // the asset to take from the bundle
    std::shared_ptr<engine::AssetBundle> bundle;
  };

  static ResourceManager& Inst();

  // Null when neither a bundle nor the built-in resources hold the path.
  std::shared_ptr<engine::Asset> LoadResource(const std::string& path, engine::AssetType wanted);
  // Registers under path exactly as given; lookups lower-case, so register lower-case paths.
  void AddBundle(const std::string& name, const std::string& path, int version,
                 std::shared_ptr<engine::AssetBundle> bundle);
  int GetBundleCount() const { return static_cast<int>(m_bundles.size()); }
  const BundleInfo* GetBundle(const std::string& path) const;
  void UnloadBundles();

 private:
  std::map<std::string, BundleInfo> m_bundles;
};

}  // namespace firelane
