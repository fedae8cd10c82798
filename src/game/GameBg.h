#pragma once
// The game screen's background: the top and bottom picture bands of the channel and a large
// burning building with smoke that goes out when the truck sprays.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "rules/CSVChannelInfo.h"
#include "game/IAnimationPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace engine {
class Texture;
class UITexture;
}  // namespace engine

namespace firelane {

class EffectParticle;

class GameBg : public engine::Component {
 public:
  enum class FireAniType { Default = 0, TurnOff = 1, Max = 2 };
  static constexpr int AniCount = 2;
  static constexpr std::array<const char*, 2> FireAniName{"Ani_fire_building_{0:00}_idle",
                                                          "Ani_fire_building_{0:00}_die"};
  static constexpr float SmokeStopTime = 2.5f;
  // A band's texture for a channel (top or bottom); null when there is none.
  using TextureSource = std::function<std::shared_ptr<engine::Texture>(bool top, int channel)>;

  // Scene data.
  engine::Node* m_parent = nullptr;
  std::vector<engine::Template> m_template;
  std::vector<EffectParticle*> m_goEffectSmoke;
  engine::UITexture* m_goBgTop = nullptr;
  engine::UITexture* m_goBgBottom = nullptr;
  TextureSource m_textureSource;  // the shipped "bg_top_NN"/"bg_bottom_NN" textures when not set
  // Layout, in the parent's space: the top band reaches down to at least m_topBandBottom and the
  // bottom band up to at least m_bottomBandTop; where the screen is wider than m_middleWidth (what
  // the board's backing covers) the two bands also meet each other.
  float m_topBandBottom = 400;
  float m_bottomBandTop = -400;
  float m_middleWidth = 0;
  // How much of the screen's bottom something in front covers (the banner's strip): the bottom
  // band stands on it, so what is drawn at its foot stays in sight.
  std::function<float()> m_bottomCovered;

  int aniIdx() const { return m_aniIdx; }
  const std::vector<IAnimationPlayer*>& ani() const { return m_ani; }
  const std::vector<engine::Node*>& aniNodes() const { return m_aniNodes; }

  void Init(const CSVChannelInfo& csv);
  void ShowFireTurnOff();
  // Sizes the bands to cover the screen area (the parent's space) at their art's own aspect: the
  // top band stands on m_topBandBottom and runs up past the top edge, the bottom band stands on the
  // bottom edge. Uniform scale only, cropping what lies beyond the screen; Init lays out again.
  void Layout(const engine::Rect& screen);

  void Awake() override;
  void LateUpdate() override;

 private:
  void PlayAni(FireAniType type);
  engine::Routine CoFireTurnOff();

  std::vector<IAnimationPlayer*> m_ani;
  engine::Rect m_screen{-540, -960, 1080, 1920};
  float m_covered = 0;  // what m_bottomCovered gave at the last layout
  std::vector<engine::Node*> m_aniNodes;
  int m_aniIdx = 0;
  engine::RoutineHandle m_turnOff;
};

}  // namespace firelane
