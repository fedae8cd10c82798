/*
 * Steps a sprite through named atlas frames by adding up unscaled frame time, so a changed time
 * scale does not affect it. The first OnEnable builds the frame list from the names found both in
 * AniSpriteNames and in the atlas. Update turns elapsed time into steps, and Show writes the
 * frame's name to the sprite.
 */
#include "effects/UISpriteAnimation02.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace firelane {

void UISpriteAnimation02::OnEnable() {
  if (!m_built) RebuildSpriteList();
}

void UISpriteAnimation02::RebuildSpriteList() {
  m_built = true;
  ++m_rebuilds;
  if (!mSprite) mSprite = node()->GetComponent<engine::UISprite>();
  mSpriteNames.clear();
  if (!mSprite || !mSprite->atlas) return;
  for (const auto& s : mSprite->atlas->sprites())
    if (std::find(AniSpriteNames.begin(), AniSpriteNames.end(), s.name) != AniSpriteNames.end())
      mSpriteNames.push_back(s.name);
  std::sort(mSpriteNames.begin(), mSpriteNames.end());
}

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
    // The cap of one second limits how many frames a long stall can make the loop below run
    // through.
    mDelta += std::min(1.f, engine::Time::unscaledDeltaTime);
    const float rate = 1.f / static_cast<float>(mFPS);
    // The remainder carries over: at 10 frames per second, 0.25 s gives two steps and leaves 0.05
    // s.
    while (mDelta > rate) {
      mDelta -= rate;
      if (++frameIndex >= static_cast<int>(mSpriteNames.size())) {
        frameIndex = 0;
        // A one-shot animation stops here, and as Show is then skipped, the last frame's picture
        // stays on screen although frameIndex is back at 0.
        mActive = mLoop;
      }
      if (mActive) Show(mSpriteNames[static_cast<size_t>(frameIndex)]);
    }
  }
  // An unsorted name list differs from the sorted frames and so rebuilds every frame.
  if (mActive && !AniSpriteNames.empty() && mSpriteNames != AniSpriteNames) RebuildSpriteList();
}


}  // namespace firelane
