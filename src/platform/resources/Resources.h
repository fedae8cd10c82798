#pragma once
// Loads a resource by path without extension ("CSV/TileInfo", "Sound/Bgm_Main") from the
// resource roots. Each asset type has a loader with the file extensions it reads; text is
// built in, other subsystems register theirs (audio clips, textures).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"

namespace engine {

class Resources {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::string& filePath, std::vector<uint8_t> bytes)>;

  // Replaces the loader of a type. Extensions are tried in the order given.
  static void RegisterLoader(AssetType type, std::vector<std::string> extensions, Loader loader);
  // Removes a type's loader (the built-in text loader comes back for Text).
  static void UnregisterLoader(AssetType type);

  // The asset at the path under the default roots, or null. Any tries every type in turn.
  static std::shared_ptr<Asset> Load(std::string_view resourcePath, AssetType type);
  static std::shared_ptr<Asset> LoadFrom(const std::vector<std::string>& roots, std::string_view resourcePath,
                                         AssetType type);
};

}  // namespace engine
