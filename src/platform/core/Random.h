#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's uniform random numbers; seed it in tests for repeatable runs.
class Random {
 public:
  static void InitState(uint32_t seed);
  // [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  // [min, max], both ends included.
  static float Range(float min, float max);
  static float value();  // [0, 1]

 private:
  static std::mt19937& Gen();
};

}  // namespace engine
