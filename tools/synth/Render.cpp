#include "Render.h"

#include <algorithm>
#include <cmath>

#include "Measure.h"
#include "Voice.h"

namespace synth {
namespace {

constexpr double kPi = 3.141592653589793;

struct Bus {
  std::vector<float> dry;   // interleaved
  std::vector<float> send;  // mono, into the echo
  int channels;
  size_t period;  // frames; 0 for a one-shot
  size_t frames() const { return dry.size() / static_cast<size_t>(channels); }
  void Grow(size_t frames) {
    if (frames > this->frames()) {
      dry.resize(frames * static_cast<size_t>(channels), 0.f);
      send.resize(frames, 0.f);
    }
  }
  void Add(size_t frame, float v, const Instrument& in) {
    if (period) frame %= period;
    else Grow(frame + 1);
    if (channels == 1) {
      dry[frame] += v;
    } else {
      const double a = (std::clamp(in.pan, -1.f, 1.f) + 1) * kPi / 4;
      dry[frame * 2] += static_cast<float>(v * std::cos(a) * std::sqrt(2.0));
      dry[frame * 2 + 1] += static_cast<float>(v * std::sin(a) * std::sqrt(2.0));
    }
    send[frame] += v * in.send;
  }
};

// A rate with a whole number of cycles in the period, so a drone repeats exactly.
float Snap(float hz, size_t period, int rate) {
  if (hz <= 0) return hz;
  const double cycles = std::max(1.0, std::round(hz * static_cast<double>(period) / rate));
  return static_cast<float>(cycles * rate / static_cast<double>(period));
}

void RenderDrone(const Score& score, const Drone& d, Bus& bus, uint32_t seed) {
  Instrument in = score.instruments.at(d.instrument);
  const size_t n = bus.period;
  in.trem = Snap(in.trem, n, score.rate);
  in.wah = Snap(in.wah, n, score.rate);
  in.vibdepth = 0;  // a pitch wobble would drift the phase between repeats
  in.pitch = 0;
  in.glide = 0;
  std::vector<float> table(n);
  uint32_t r = seed | 1u;
  for (auto& v : table) {
    r ^= r << 13, r ^= r >> 17, r ^= r << 5;
    v = static_cast<float>(r / 2147483648.0 - 1.0);
  }
  Voice voice(in, NoteFrequency(d.note), -1, d.velocity, score.rate, seed);
  voice.UseNoiseTable(&table);
  voice.SnapToPeriod(n);
  // Two periods settle the attack and the filter; the third is the periodic state.
  for (size_t i = 0; i < 2 * n; ++i) voice.Next();
  for (size_t i = 0; i < n; ++i) bus.Add(i, voice.Next(), in);
}

void ApplyEcho(const Score& score, Bus& bus) {
  if (score.echoMix <= 0 || score.echoBeats <= 0) return;
  const size_t delay = static_cast<size_t>(std::lround(score.echoBeats * 60 / score.tempo * score.rate));
  const float fb = std::clamp(score.echoFeedback, 0.f, 0.9f);
  const int repeats = fb > 0 ? static_cast<int>(std::ceil(std::log(1e-4) / std::log(fb))) : 1;
  if (!bus.period) bus.Grow(bus.frames() + delay * static_cast<size_t>(repeats + 1));
  const size_t n = bus.frames();
  if (delay == 0 || delay >= n) return;
  std::vector<float> left(n, 0.f), right(n, 0.f);
  // A loop runs round its period until the echo's state repeats too.
  const int passes = bus.period ? static_cast<int>(2 + repeats * delay / n + 1) : 1;
  for (int p = 0; p < passes; ++p)
    for (size_t i = 0; i < n; ++i) {
      const bool wraps = i < delay;
      if (wraps && !bus.period) {
        left[i] = right[i] = 0;
        continue;
      }
      const size_t j = wraps ? i + n - delay : i - delay;
      // Ping-pong: the first echo on the left, the next on the right.
      left[i] = bus.send[j] + fb * right[j];
      right[i] = fb * left[j];
    }
  for (size_t i = 0; i < n; ++i) {
    if (bus.channels == 1) {
      bus.dry[i] += score.echoMix * (left[i] + right[i]);
    } else {
      bus.dry[i * 2] += score.echoMix * left[i];
      bus.dry[i * 2 + 1] += score.echoMix * right[i];
    }
  }
}

// Gain so the loudest 400 ms reach the loudness target (K-weighted, as loudness meters
// hear it), never lifting the peak over its ceiling.
void Level(const Score& score, Audio& audio) {
  const Levels l = Measure(audio);
  if (l.peakDb <= -200 || l.momentaryLufs <= -200) return;
  const double gainDb = std::min(score.loudnessTarget - l.momentaryLufs, score.peakTarget - l.peakDb);
  const float gain = static_cast<float>(std::pow(10.0, gainDb / 20));
  for (float& v : audio.samples) v *= gain;
}

// A one-shot ends where it falls silent, with a short fade so the last sample is zero.
void TrimEdges(std::vector<float>& s, int channels, int rate, size_t minFrames) {
  size_t frames = s.size() / static_cast<size_t>(channels);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  const float silent = peak * 1e-3f;  // 60 dB below the peak
  size_t last = 0;
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      if (std::fabs(s[f * channels + c]) > silent) last = f;
  frames = std::min(frames, std::max(minFrames, last + static_cast<size_t>(rate / 200)));
  s.resize(frames * static_cast<size_t>(channels));
  const size_t fadeOut = std::min(frames / 4, static_cast<size_t>(rate / 100));
  const size_t fadeIn = std::min(frames / 4, static_cast<size_t>(rate / 1000));
  for (size_t i = 0; i < fadeOut; ++i) {
    const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeOut));
    for (int c = 0; c < channels; ++c) s[(frames - 1 - i) * channels + c] *= g;
  }
  for (size_t i = 0; i < fadeIn; ++i) {
    const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeIn));
    for (int c = 0; c < channels; ++c) s[i * channels + c] *= g;
  }
}

}  // namespace

Audio Render(const Score& score) {
  const double secondsPerBeat = 60.0 / score.tempo;
  const size_t minFrames = static_cast<size_t>(std::lround(score.lengthBeats * secondsPerBeat * score.rate));
  Bus bus{{}, {}, score.channels, score.loop ? minFrames : 0};
  bus.Grow(minFrames);
  uint32_t seed = 0x9E3779B9u;
  for (const NoteEvent& n : score.notes) {
    const Instrument& in = score.instruments.at(n.instrument);
    seed = seed * 1664525u + 1013904223u;
    Voice voice(in, NoteFrequency(n.note), n.lengthBeats * secondsPerBeat, n.velocity, score.rate, seed);
    const size_t start = static_cast<size_t>(std::lround(n.startBeat * secondsPerBeat * score.rate));
    const size_t length = static_cast<size_t>(std::ceil(voice.duration() * score.rate)) + 1;
    for (size_t i = 0; i < length; ++i) bus.Add(start + i, voice.Next(), in);
  }
  for (const Drone& d : score.drones) {
    seed = seed * 1664525u + 1013904223u;
    RenderDrone(score, d, bus, seed);
  }
  ApplyEcho(score, bus);
  Audio out{score.rate, score.channels, std::move(bus.dry)};
  if (!score.loop) TrimEdges(out.samples, out.channels, out.rate, minFrames);
  if (score.levelled) Level(score, out);
  return out;
}

}  // namespace synth
