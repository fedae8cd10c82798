/*
 * Draws its numbers from one shared Mersenne Twister, seeded from the system on first use, so both
 * Range overloads advance the same sequence.
 */
#include "platform/core/Random.h"

namespace engine {

std::mt19937& Random::Gen() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The distribution includes both ends, hence the - 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Gen());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw in [0, 1] inclusive so both ends can come out.
  const uint32_t r = Gen()();
  const double t = static_cast<double>(r) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (max - min) * t);
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace engine
