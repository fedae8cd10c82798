#pragma once
// A sprite sheet played on a texture widget's UV rectangle. The rectangle stands for a
// material's offset and scale: offsets are kept as the material has them (y from the bottom).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class UITexture;
}  // namespace engine

namespace firelane {

class UVAnimation : public engine::Component {
 public:
  enum class Style { Times = 0, Loop = 1 };
  int m_uvTileY = 4;
  int m_uvTileX = 4;
  float frameTime = 0.5f;
  Style m_stype = Style::Times;
  int m_times = 1;
  bool testSimulate = false;
  engine::UITexture* m_renderer = nullptr;  // the texture widget of the same object when not set

  int currentIndex() const { return m_index; }
  bool isPlaying() const { return m_playing; }
  engine::Vec2 offset() const { return m_offset; }
  engine::Vec2 scale() const { return m_scale; }

  void Reset();
  void SetMaterial(int index);
  void Stop() { m_playing = false; }

  void Awake() override;
  void OnEnable() override { Reset(); }
  void LateUpdate() override;

 private:
  engine::Vec2 m_frameSize;
  engine::Vec2 m_offset, m_scale{1, 1};
  bool m_playing = false;
  float m_startTime = 0;
  int m_runs = 0;
  int m_index = 0;
};

}  // namespace firelane
