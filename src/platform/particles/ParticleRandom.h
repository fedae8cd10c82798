#pragma once
// A small generator per particle system (PCG32), so effects neither consume nor disturb the
// game's random sequence; seeded from engine::Random unless a fixed seed is set.
#include <cstdint>

namespace engine {

class ParticleRandom {
 public:
  void Seed(uint32_t seed) {
    m_state = 0;
    Next();
    m_state += 0x853c49e6748fea9bULL + seed;
    Next();
  }
  uint32_t Next() {
    const uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
  }
  // [0, 1)
  float Value() { return float(Next() >> 8) * (1.f / 16777216.f); }
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  uint64_t m_state = 0x853c49e6748fea9bULL;
};

}  // namespace engine
