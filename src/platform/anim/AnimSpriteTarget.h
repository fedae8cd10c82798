#pragma once
// The animated object's sprite state kept as plain values, for objects that draw nothing
// themselves (tests, tools that only read the pose).
#include <string>

#include "platform/anim/AnimTarget.h"
#include "platform/core/Component.h"

namespace engine {

class AnimSpriteTarget : public Component, public AnimTarget {
 public:
  std::string spriteName;
  float alphaValue = 1;
  Vec2 pivot{0.5f, 0.5f};
  int spriteChanges = 0;  // SetSprite calls, to see that sprites switch only at keys

  void SetSprite(const std::string& name) override {
    spriteName = name;
    ++spriteChanges;
  }
  float alpha() const override { return alphaValue; }
  void SetAlpha(float a) override { alphaValue = a; }
  void SetPivot(Vec2 p) override { pivot = p; }
};

}  // namespace engine
