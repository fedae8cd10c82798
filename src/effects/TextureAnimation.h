/*
 * Enabling or Play restarts at the first texture, and FixedUpdate then counts down to each change
 * through SetNextTexture.
 */
#pragma once
// Whole textures shown one after another, counted in fixed steps.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class UITexture;
class Texture;
}  // namespace engine

namespace firelane {

class TextureAnimation : public engine::Component {
 public:
  engine::UITexture* m_goTexture = nullptr;
  std::vector<std::shared_ptr<engine::Texture>> m_texture;
  int m_nextTextureFrame = 1;
  bool m_loop = false;
  // Extra steps added to the last texture's time.
  int m_loopWaitFrame = 0;

  int textureIdx() const { return m_textureIdx; }
  bool isPlay() const { return m_isPlay; }
  void Play() { InitTexture(); }
  void InitTexture();
  void SetNextTexture();

  void OnEnable() override { InitTexture(); }
  void FixedUpdate() override;

 private:
  int m_textureIdx = 0;
  // Fixed steps left before the next change; reloaded with each texture shown.
  int m_frame = 0;
  bool m_isPlay = false;
};

}  // namespace firelane
