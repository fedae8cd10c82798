#pragma once
// One animation state as read from resources/Anim/<State>.json: a length, a loop flag and one
// track of keyframes per animated object (by child path below the animator's node).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace engine {

// Keys of an N-float value; linear between keys, held before the first and after the last.
// Sampling is safe at any time, NaN and infinities included (the first or last key).
template <size_t N>
struct AnimKeys {
  std::vector<float> times;
  std::vector<std::array<float, N>> values;

  bool empty() const { return times.empty(); }
  std::array<float, N> Sample(float t) const;
};

struct AnimTrack {
  std::string path;  // "" is the animator's own node
  bool hasPivot = false;
  Vec2 pivot{0.5f, 0.5f};  // fractions of the sprite from its top-left
  std::vector<float> spriteTimes;
  std::vector<std::string> spriteNames;
  AnimKeys<2> position;
  AnimKeys<1> rotation;
  AnimKeys<2> scale;
  AnimKeys<1> alpha;

  // Index of the sprite key in force at time t (the first key before it), -1 without keys.
  int SpriteIndexAt(float t) const;
  // Needs a sprite widget to act on: it sets a sprite, an alpha or a pivot.
  bool needsTarget() const { return hasPivot || !spriteNames.empty() || !alpha.empty(); }
};

struct AnimState {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;

  // The state described by a parsed file, or null with the reason in *error.
  static std::shared_ptr<const AnimState> Parse(const nlohmann::json& json, std::string* error);
};

template <size_t N>
std::array<float, N> AnimKeys<N>::Sample(float t) const {
  if (times.empty() || values.size() != times.size()) return {};
  if (!(t > times.front())) return values.front();  // NaN too
  if (!(t < times.back())) return values.back();
  size_t hi = 1;
  while (hi + 1 < times.size() && times[hi] < t) ++hi;
  const float t0 = times[hi - 1], t1 = times[hi];
  const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
  std::array<float, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = values[hi - 1][i] + (values[hi][i] - values[hi - 1][i]) * f;
  return out;
}

}  // namespace engine
