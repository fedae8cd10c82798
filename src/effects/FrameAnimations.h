#pragma once
// Image animations without the animation player: sprite frames of an atlas on real time,
// textures counted in fixed steps, a sprite sheet on a texture's UV rectangle, and a texture
// scrolling across its widget. The UV rectangle stands for a material's offset and scale:
// offsets are kept as the material has them (y from the bottom) and turned into the rectangle.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class UISprite;
class UITexture;
class Texture;
}  // namespace engine

namespace firelane {

class UISpriteAnimation02 : public engine::Component {
 public:
  int frameIndex = 0;
  int mFPS = 30;
  bool mLoop = true;
  bool mSnap = true;
  std::vector<std::string> AniSpriteNames;
  engine::UISprite* mSprite = nullptr;
  float mDelta = 0;
  bool mActive = true;

  int framesPerSecond() const { return mFPS; }
  void setFramesPerSecond(int fps) { mFPS = fps; }
  bool loop() const { return mLoop; }
  void setLoop(bool l) { mLoop = l; }
  bool isPlaying() const { return mActive; }
  int frames() const { return static_cast<int>(mSpriteNames.size()); }
  const std::vector<std::string>& spriteNames() const { return mSpriteNames; }
  int rebuildCount() const { return m_rebuilds; }

  void Play() { mActive = true; }
  void Pause() { mActive = false; }
  void ResetToBeginning();
  void RebuildSpriteList();

  void OnEnable() override;
  void Update() override;

 private:
  void Show(const std::string& name);
  std::vector<std::string> mSpriteNames;
  bool m_built = false;
  int m_rebuilds = 0;
};

class TextureAnimation : public engine::Component {
 public:
  engine::UITexture* m_goTexture = nullptr;
  std::vector<std::shared_ptr<engine::Texture>> m_texture;
  int m_nextTextureFrame = 1;
  bool m_loop = false;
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
  int m_frame = 0;
  bool m_isPlay = false;
};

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
