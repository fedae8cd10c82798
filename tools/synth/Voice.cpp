/*
 * Synthesises one note, a sample at a time. Next derives the pitch from the time since the start,
 * mixes oscillators with noise, filters the result, scales it by the envelope and tremolo, then
 * advances m_index. Phases and filter state carry over between calls, so samples must be drawn in
 * order, and a drone's noise table and period belong before the first.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Removes the step's aliasing from naive saw and square waves (polynomial band-limited step).
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

// Only a reference to the instrument is kept, so it must outlive the voice. The low bit of the
// seed is set because xorshift would stay at zero for ever.
Voice::Voice(const Instrument& in, double frequency, double gate, float velocity, int rate, uint32_t seed)
    : m_in(in), m_frequency(frequency), m_gate(gate), m_velocity(velocity), m_rate(rate), m_rng(seed | 1u) {}

double Voice::duration() const { return m_gate < 0 ? 1e9 : m_gate + m_in.release; }

float Voice::Envelope(double t) const {
  const Instrument& in = m_in;
  auto held = [&](double u) -> double {
    if (u < in.attack) return u / in.attack;
    const double d = u - in.attack;
    if (d < in.decay) {
      const double r = 1 - d / in.decay;
      return in.sustain + (1 - in.sustain) * r * r;
    }
    return in.sustain;
  };
  if (m_gate < 0 || t < m_gate) return static_cast<float>(held(t));
  const double r = 1 - (t - m_gate) / in.release;
  // The release falls from the level reached at the gate: a note let go halfway through its attack
  // fades from 0.5, without a jump.
  return r <= 0 ? 0.f : static_cast<float>(held(m_gate) * r * r);
}

float Voice::Noise() {
  if (m_noiseTable) return (*m_noiseTable)[m_index % m_noiseTable->size()];
  m_rng ^= m_rng << 13;
  m_rng ^= m_rng >> 17;
  m_rng ^= m_rng << 5;
  return static_cast<float>(m_rng / 2147483648.0 - 1.0);
}

double Voice::Oscillator(double& phase, double dt) {
  double v = 0;
  switch (m_in.wave) {
    case Wave::Sine: v = std::sin(kTwoPi * phase); break;
    case Wave::Triangle: v = 1 - 4 * std::fabs(phase - 0.5); break;
    // At the wrap the raw saw drops from 1 to -1; the correction brings both sides to 0.
    case Wave::Saw: v = 2 * phase - 1 - Blep(phase, dt); break;
    case Wave::Square: {
      // Adding 1 - duty moves the falling edge to phase 0, where Blep expects a step.
      v = (phase < m_in.duty ? 1 : -1) + Blep(phase, dt) - Blep(std::fmod(phase + 1 - m_in.duty, 1.0), dt);
      v -= 2 * m_in.duty - 1;  // a narrow pulse sits off centre
      break;
    }
    case Wave::Noise: break;
  }
  phase += dt;
  phase -= std::floor(phase);
  return v;
}

double Voice::Step(double hz) const {
  if (!m_period) return hz / m_rate;
  // With a period of 22050 frames at 44100 Hz, 110.7 Hz makes 55.35 cycles, rounded to 55, so 110
  // Hz sounds.
  const double cycles = std::max(1.0, std::round(hz * static_cast<double>(m_period) / m_rate));
  return cycles / static_cast<double>(m_period);
}

float Voice::Next() {
  const Instrument& in = m_in;
  const double t = static_cast<double>(m_index) / m_rate;
  double semis = in.pitch * std::exp(-t / std::max(in.pdecay, 1e-4f));
  if (in.glide != 0 && m_gate > 0) semis += in.glide * std::min(t / m_gate, 1.0);
  if (in.vibdepth != 0) semis += in.vibdepth * std::sin(kTwoPi * in.vib * t);
  const double f = m_frequency * std::pow(2.0, semis / 12.0);

  double tone = 0;
  if (in.wave != Wave::Noise) {
    if (in.detune != 0) {
      const double ratio = std::pow(2.0, in.detune / 1200.0);
      tone = 0.5 * (Oscillator(m_phase1, Step(f / ratio)) + Oscillator(m_phase2, Step(f * ratio)));
    } else {
      tone = Oscillator(m_phase1, Step(f));
    }
  }
  const double noiseShare = in.wave == Wave::Noise ? 1.0 : in.noise;
  double x = tone * (1 - noiseShare) + (noiseShare > 0 ? Noise() * noiseShare : 0);

  if (in.filter != FilterMode::None) {
    double fc = in.cutoff + in.fenv * std::exp(-t / std::max(in.fdecay, 1e-4f));
    if (in.wahdepth != 0) fc += in.wahdepth * std::sin(kTwoPi * in.wah * t);
    // The tangent below has its pole at half the rate, so the cutoff stops short of it: 19845 Hz
    // at 44100.
    fc = std::clamp(fc, 20.0, 0.45 * m_rate);
    // Trapezoidal state-variable filter: stable under per-sample cutoff changes.
    const double g = std::tan(3.141592653589793 * fc / m_rate);
    const double k = 1.0 / std::max(in.q, 0.1f);
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    m_ic1 = 2 * v1 - m_ic1;
    m_ic2 = 2 * v2 - m_ic2;
    x = in.filter == FilterMode::LowPass ? v2 : in.filter == FilterMode::BandPass ? v1 : x - k * v1 - v2;
  }
  double amp = Envelope(t) * m_velocity * in.gain;
  // The gain swings between 1 and 1 - tremdepth, starting at 1.
  if (in.tremdepth != 0) amp *= 1 - in.tremdepth * 0.5 * (1 - std::cos(kTwoPi * in.trem * t));
  ++m_index;
  return static_cast<float>(x * amp);
}

}  // namespace synth
