#pragma once
// A texture scrolling across its widget, by the UV rectangle's offset (y from the bottom, as a
// material keeps it).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class UITexture;
}  // namespace engine

namespace firelane {

class UVAnimationScrollTextures : public engine::Component {
 public:
  enum class FrameDirectionX { None = 0, Left = 1, Right = 2 };
  enum class FrameDirectionY { None = 0, Up = 1, Down = 2 };
  enum class Style { Times = 0, Loop = 1 };
  FrameDirectionX m_frameX = FrameDirectionX::None;
  FrameDirectionY m_frameY = FrameDirectionY::None;
  float duration = 0.5f;
  Style m_stype = Style::Times;
  int m_times = 1;
  bool testSimulate = false;
  engine::UITexture* m_renderer = nullptr;

  bool isPlaying() const { return m_playing; }
  engine::Vec2 offset() const { return m_offset; }
  void Reset();
  void SetOffset(float x, float y);
  void Stop() { m_playing = false; }

  void Awake() override;
  void OnEnable() override { Reset(); }
  void LateUpdate() override;

 private:
  engine::Vec2 m_offset;
  bool m_playing = false;
  float m_startTime = 0;
  int m_runs = 0;
};

}  // namespace firelane
