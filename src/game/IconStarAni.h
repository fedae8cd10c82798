#pragma once
// The fireman marking a star on a tile: three sprite parts named per star, looping random
// motions (in the map tool it holds its first pose).
#include <array>
#include <string>
#include <vector>

#include "game/IAnimationPlayer.h"
#include "platform/core/Component.h"

namespace engine {
class UISprite;
}

namespace firelane {

class IconStarAni : public engine::Component {
 public:
  enum class AniType { Default = 0, ComeOn = 1, Hurry = 2, Max = 3 };
  static constexpr std::array<const char*, 3> AniName{"Ani_fireman_00", "Ani_fireman_01", "Ani_fireman_02"};

  // Scene data.
  std::vector<engine::UISprite*> m_goIcon;
  IAnimationPlayer* m_ani = nullptr;

  int starIdx() const { return m_starIdx; }
  void Init(int starIdx);

  void Awake() override;

 private:
  engine::Routine CoMotionLoop();
  int m_starIdx = 0;
  engine::RoutineHandle m_loop;
};

}  // namespace firelane
