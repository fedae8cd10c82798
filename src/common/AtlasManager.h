#pragma once
// The tile atlases (one per tile theme, picked by a channel's tileAtlasIdx) and the background
// textures, set by the scene.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIAtlas.h"

namespace firelane {

class AtlasManager : public engine::Component {
 public:
  static AtlasManager* Inst();

  // Scene data.
  std::vector<std::shared_ptr<engine::UIAtlas>> m_goTiles;
  std::vector<std::shared_ptr<engine::Texture>> m_bgTops;
  std::vector<std::shared_ptr<engine::Texture>> m_bgBottoms;

  const std::vector<std::shared_ptr<engine::UIAtlas>>& tiles() const { return m_goTiles; }
  const std::vector<std::shared_ptr<engine::Texture>>& bgTops() const { return m_bgTops; }
  const std::vector<std::shared_ptr<engine::Texture>>& bgBottoms() const { return m_bgBottoms; }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace firelane
