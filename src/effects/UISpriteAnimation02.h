/*
 * Holds the settings and running state of a frame animation: the wanted names are public, the
 * sorted list of playable ones is private. Pause and Play only switch mActive, so playback resumes
 * at the current frame, while ResetToBeginning goes back to the first.
 */
#pragma once
// Sprite frames of an atlas played on real time, without the animation player.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class UISprite;
}  // namespace engine

namespace firelane {

class UISpriteAnimation02 : public engine::Component {
 public:
  int frameIndex = 0;
  // Below 1 no frame advances.
  int mFPS = 30;
  bool mLoop = true;
  bool mSnap = true;
  std::vector<std::string> AniSpriteNames;
  // When null, RebuildSpriteList looks for the sprite on the same node.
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
  // Set even when no sprite or atlas was found, so after that OnEnable leaves further attempts to
  // Update.
  bool m_built = false;
  int m_rebuilds = 0;
};

}  // namespace firelane
