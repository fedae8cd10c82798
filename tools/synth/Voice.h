#pragma once
// One sounding note: oscillators, noise, an ADSR envelope, a state-variable filter and LFOs.
#include <cstdint>
#include <vector>

#include "Score.h"

namespace synth {

class Voice {
 public:
  // gate: seconds held before the release; a negative gate holds forever (drones).
  Voice(const Instrument& in, double frequency, double gate, float velocity, int rate, uint32_t seed);
  // For drones: noise read from a table, so the voice repeats with the table's period.
  void UseNoiseTable(const std::vector<float>* table) { m_noiseTable = table; }
  // For drones: every oscillator makes whole cycles in this many frames.
  void SnapToPeriod(size_t frames) { m_period = frames; }
  // Seconds until the voice is silent.
  double duration() const;
  float Next();

 private:
  float Envelope(double t) const;
  float Noise();
  double Oscillator(double& phase, double dt);
  double Step(double hz) const;

  const Instrument& m_in;
  double m_frequency, m_gate;
  float m_velocity;
  int m_rate;
  uint32_t m_rng;
  const std::vector<float>* m_noiseTable = nullptr;
  size_t m_index = 0;
  size_t m_period = 0;
  double m_phase1 = 0, m_phase2 = 0;
  double m_ic1 = 0, m_ic2 = 0;
};

}  // namespace synth
