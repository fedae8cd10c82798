#pragma once
// The tile atlases (one per tile theme, picked by a channel's tileAtlasIdx) and the background
// textures, set by the scene. The atlas and texture types belong to the drawing layer; this
// holds non-owning references to them, so only their declarations are needed here.
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class UIAtlas;
class Texture;
}  // namespace engine

namespace firelane {

class AtlasManager : public engine::Component {
 public:
  static AtlasManager* Inst();

  // Scene data.
  std::vector<engine::UIAtlas*> m_goTiles;
  std::vector<engine::Texture*> m_bgTops;
  std::vector<engine::Texture*> m_bgBottoms;

  const std::vector<engine::UIAtlas*>& tiles() const { return m_goTiles; }
  const std::vector<engine::Texture*>& bgTops() const { return m_bgTops; }
  const std::vector<engine::Texture*>& bgBottoms() const { return m_bgBottoms; }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace firelane
