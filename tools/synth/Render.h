#pragma once
// Turns a score into samples: every note is its own voice (oscillators, envelope, filter),
// mixed, echoed and levelled. A loop is folded onto its period, so it repeats seamlessly.
#include <cstddef>
#include <vector>

#include "Score.h"

namespace synth {

struct Audio {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1
  size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
};

Audio Render(const Score& score);

}  // namespace synth
