/*
 * Four independent components that pick an image or a UV rectangle from elapsed time or counted
 * steps. Enabling restarts the texture, sheet and scroll animations, while the sprite animation
 * only builds its name list the first time. The time-based ones carry the remainder past a frame
 * or run into the next, so uneven frame times do not add up to drift.
 */
#include "effects/FrameAnimations.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace firelane {

// ---- UISpriteAnimation02 ----

void UISpriteAnimation02::OnEnable() {
  if (!m_built) RebuildSpriteList();
}

void UISpriteAnimation02::RebuildSpriteList() {
  // Set before the early return, so OnEnable does not try again when the sprite or atlas is
  // absent.
  m_built = true;
  ++m_rebuilds;
  if (!mSprite) mSprite = node()->GetComponent<engine::UISprite>();
  mSpriteNames.clear();
  if (!mSprite || !mSprite->atlas) return;
  // Names the atlas lacks are dropped. The later sort is by character, so "a10" comes before "a2".
  for (const auto& s : mSprite->atlas->sprites())
    if (std::find(AniSpriteNames.begin(), AniSpriteNames.end(), s.name) != AniSpriteNames.end())
      mSpriteNames.push_back(s.name);
  std::sort(mSpriteNames.begin(), mSpriteNames.end());
}

// Needs mSprite; both callers test it first.
void UISpriteAnimation02::Show(const std::string& name) {
  mSprite->spriteName = name;
  if (mSnap) mSprite->MakePixelPerfect();
}

void UISpriteAnimation02::ResetToBeginning() {
  mActive = true;
  frameIndex = 0;
  if (mSprite && !mSpriteNames.empty()) Show(mSpriteNames[0]);
}

void UISpriteAnimation02::Update() {
  if (!mActive) return;
  if (mSpriteNames.size() >= 2 && mFPS >= 1 && mSprite) {
    // A long stall counts as one second at most, about 30 frames at 30 per second.
    mDelta += std::min(1.f, engine::Time::unscaledDeltaTime);
    const float rate = 1.f / static_cast<float>(mFPS);
    // At 10 frames per second a delta of 0.25 advances two frames and leaves about 0.05.
    while (mDelta > rate) {
      mDelta -= rate;
      if (++frameIndex >= static_cast<int>(mSpriteNames.size())) {
        frameIndex = 0;
        // Without looping this turns false before the test below, so the last picture stays
        // although frameIndex has wrapped to 0.
        mActive = mLoop;
      }
      if (mActive) Show(mSpriteNames[static_cast<size_t>(frameIndex)]);
    }
  }
  // An unsorted name list differs from the sorted frames and so rebuilds every frame.
  if (mActive && !AniSpriteNames.empty() && mSpriteNames != AniSpriteNames) RebuildSpriteList();
}

// ---- TextureAnimation ----

void TextureAnimation::InitTexture() {
  m_textureIdx = 0;
  m_frame = m_nextTextureFrame;
  if (m_goTexture && !m_texture.empty()) m_goTexture->mainTexture = m_texture[0];
  m_isPlay = true;
}

void TextureAnimation::FixedUpdate() {
  if (!m_isPlay) return;
  // Counted down before the test: a value of 3 changes the texture on the third step, while 0 and
  // 1 both change it on each step.
  if (--m_frame <= 0) SetNextTexture();
}

void TextureAnimation::SetNextTexture() {
  ++m_textureIdx;
  if (m_textureIdx < static_cast<int>(m_texture.size())) {
    if (m_goTexture) m_goTexture->mainTexture = m_texture[static_cast<size_t>(m_textureIdx)];
    // The last texture is held longer, looping or not: three textures with 2 steps and a wait of 5
    // last 2, 2 and 7 steps.
    m_frame = m_nextTextureFrame + (m_textureIdx == static_cast<int>(m_texture.size()) - 1 ? m_loopWaitFrame : 0);
    return;
  }
  if (m_loop) {
    InitTexture();
  } else {
    m_textureIdx = static_cast<int>(m_texture.size()) - 1;
    m_isPlay = false;
  }
}

// ---- UVAnimation ----

namespace {
// A material offset (y from the bottom) and scale as the widget's UV rectangle (y from the top).
void ApplyUV(engine::UITexture* t, engine::Vec2 offset, engine::Vec2 scale) {
  // For the top row of a 4 by 4 sheet, offset y 0.75 and scale 0.25 give a rectangle y of 0.
  if (t) t->uvRect = {offset.x, 1.f - offset.y - scale.y, scale.x, scale.y};
}
}  // namespace

void UVAnimation::Awake() {
  if (!m_renderer) m_renderer = node()->GetComponent<engine::UITexture>();
}

void UVAnimation::Reset() {
  m_playing = true;
  m_runs = 0;
  m_startTime = engine::Time::time;
  // Tile counts below 1 are raised before the divisions that follow.
  m_uvTileX = std::max(1, m_uvTileX);
  m_uvTileY = std::max(1, m_uvTileY);
  m_frameSize = {1.f / static_cast<float>(m_uvTileX), 1.f / static_cast<float>(m_uvTileY)};
  SetMaterial(0);
}

// Uses the frame size set by Reset. In a 4 by 4 sheet index 5 is column 1, row 1, so the offset is
// (0.25, 0.5).
void UVAnimation::SetMaterial(int index) {
  m_index = index;
  const int column = index % std::max(1, m_uvTileX), row = index / std::max(1, m_uvTileX);
  m_offset = {m_frameSize.x * static_cast<float>(column),
              1.f - m_frameSize.y - m_frameSize.y * static_cast<float>(row)};
  m_scale = m_frameSize;
  ApplyUV(m_renderer, m_offset, m_scale);
}

void UVAnimation::LateUpdate() {
  const int n = m_uvTileX * m_uvTileY;
  if (!m_playing || n <= 1 || frameTime <= 0) return;
  int index = static_cast<int>((engine::Time::time - m_startTime) / frameTime);
  if (index == m_index) return;
  if (index >= n) {
    // Moves the start by one whole run and keeps the remainder: 16 frames of 0.5 seconds shift it
    // by 8.
    m_startTime += frameTime * static_cast<float>(n);
    if (m_stype == Style::Times) {
      ++m_runs;
      index = 0;
      if (m_runs >= m_times) {
        // After the last run the final frame stays, not the first.
        index = n - 1;
        m_playing = false;
      }
    } else {
      index %= n;
    }
  }
  SetMaterial(index);
}

// ---- UVAnimationScrollTextures ----

void UVAnimationScrollTextures::Awake() {
  if (!m_renderer) m_renderer = node()->GetComponent<engine::UITexture>();
}

void UVAnimationScrollTextures::Reset() {
  m_playing = true;
  m_runs = 0;
  m_startTime = engine::Time::time;
  SetOffset(0, 0);
}

// The negated y is what ApplyUV's formula gives for a scale of 1: 1 - y - 1.
void UVAnimationScrollTextures::SetOffset(float x, float y) {
  m_offset = {x, y};
  // A scrolled texture keeps its whole size; the rectangle wraps past the edge.
  if (m_renderer) m_renderer->uvRect = {x, -y, 1, 1};
}

void UVAnimationScrollTextures::LateUpdate() {
  // A zero duration would keep the loop below from ending.
  if (!m_renderer || !m_playing || duration == 0) return;
  if (m_frameX == FrameDirectionX::None && m_frameY == FrameDirectionY::None) return;
  float t = engine::Time::time - m_startTime;
  // Takes off each finished run: a duration of 0.5 and 1.2 seconds elapsed count two runs and
  // leave 0.2, so p is 0.4.
  while (t >= duration) {
    m_startTime += duration;
    if (m_stype == Style::Times && ++m_runs >= m_times) {
      SetOffset(0, 0);
      m_playing = false;
      return;
    }
    t -= duration;
  }
  const float p = t / duration;
  // Left and Down run from 1 towards 0: at p 0.25, Right gives 0.25 and Left 0.75.
  const float x = m_frameX == FrameDirectionX::Right ? p : m_frameX == FrameDirectionX::Left ? 1 - p : 0;
  const float y = m_frameY == FrameDirectionY::Up ? p : m_frameY == FrameDirectionY::Down ? 1 - p : 0;
  SetOffset(x, y);
}

}  // namespace firelane
