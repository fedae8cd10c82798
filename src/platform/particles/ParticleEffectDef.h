#pragma once
// A particle effect as read from resources/Effects/<name>.json: the cycle settings and its
// systems in hierarchy order (the first one is the root).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimState.h"
#include "platform/core/Math.h"

namespace engine {

struct ParticleRange {
  float min = 0, max = 0;
};

struct ParticleSystemDef {
  enum class Blend { Alpha, Add };
  enum class Shape { Point, Circle, Box, Line };

  std::string name;
  std::string sprite;
  Blend blend = Blend::Alpha;
  int maxParticles = 50;
  float rate = 0;                             // per second while emitting
  std::vector<std::pair<float, int>> bursts;  // (time in the cycle, count)
  ParticleRange lifetime{1, 1};
  ParticleRange speed{0, 0};
  float direction = 90;  // degrees counter-clockwise from +x
  float spread = 0;
  Shape shape = Shape::Point;
  float radius = 0;      // circle
  Vec2 boxSize{0, 0};    // box
  float lineLength = 0;  // line
  Vec2 offset{0, 0};
  ParticleRange startRotation{0, 0};
  ParticleRange spin{0, 0};
  AnimKeys<1> size;   // drawn width over normalised age
  ParticleRange sizeRandom{1, 1};
  AnimKeys<4> color;  // r, g, b, a over normalised age
  Vec2 gravity{0, 0};
  float drag = 0;
  bool worldSpace = false;

  // Taken from the effect: every system of an effect runs the same cycle.
  float duration = 1;
  bool loop = false;
  bool prewarm = false;
};

struct ParticleEffectDef {
  std::string name;
  float duration = 1;
  bool loop = false;
  bool prewarm = false;
  std::vector<ParticleSystemDef> systems;

  // The effect of a parsed file, or null with the reason in *error.
  static std::shared_ptr<const ParticleEffectDef> Parse(const nlohmann::json& json, std::string* error);
  // Process-wide cache of resources/Effects/<name>.json (failures remembered too).
  static std::shared_ptr<const ParticleEffectDef> Load(const std::string& effectName, std::string* error);
  static void ClearCache();
};

}  // namespace engine
