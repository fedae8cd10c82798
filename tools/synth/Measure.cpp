#include "Measure.h"

#include <algorithm>
#include <cmath>

namespace synth {

double ToDb(double linear) { return linear > 1e-10 ? 20 * std::log10(linear) : -200; }

Levels Measure(const Audio& a) {
  Levels l;
  const size_t frames = a.frames();
  const size_t ch = static_cast<size_t>(a.channels);
  l.seconds = a.seconds();
  if (!frames) return l;
  double peak = 0, sum = 0, step = 0, seam = 0, total = 0;
  std::vector<double> power(frames);
  std::vector<float> steps;
  steps.reserve(a.samples.size());
  for (size_t f = 0; f < frames; ++f) {
    double p = 0;
    for (size_t c = 0; c < ch; ++c) {
      const double v = a.samples[f * ch + c];
      peak = std::max(peak, std::fabs(v));
      p += v * v;
      total += v;
      if (f > 0) {
        const double d = std::fabs(v - a.samples[(f - 1) * ch + c]);
        step = std::max(step, d);
        steps.push_back(static_cast<float>(d));
      }
    }
    power[f] = p / static_cast<double>(ch);
    sum += power[f];
  }
  for (size_t c = 0; c < ch; ++c) seam = std::max(seam, double(std::fabs(a.samples[c] - a.samples[(frames - 1) * ch + c])));
  const size_t window = std::min(frames, static_cast<size_t>(a.rate / 10));
  double run = 0, best = 0;
  for (size_t f = 0; f < frames; ++f) {
    run += power[f];
    if (f >= window) run -= power[f - window];
    if (f + 1 >= window) best = std::max(best, run / static_cast<double>(window));
  }
  // A click is a jump from silence: the very first and last samples must be near zero.
  double head = 0, tail = 0;
  for (size_t c = 0; c < ch; ++c) {
    head = std::max(head, double(std::fabs(a.samples[c])));
    tail = std::max(tail, double(std::fabs(a.samples[(frames - 1) * ch + c])));
  }
  l.peakDb = ToDb(peak);
  l.rmsDb = ToDb(std::sqrt(sum / static_cast<double>(frames)));
  l.loudestDb = ToDb(std::sqrt(best));
  l.startDb = ToDb(head);
  l.endDb = ToDb(tail);
  l.seamDb = ToDb(seam);
  l.maxStepDb = ToDb(step);
  if (!steps.empty()) {
    auto nth = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), nth, steps.end());
    l.p99StepDb = ToDb(*nth);
  }
  if (frames >= 3) {
    std::vector<float> bends;
    bends.reserve(a.samples.size());
    double seamBend = 0;
    auto at = [&](size_t f, size_t c) { return double(a.samples[(f % frames) * ch + c]); };
    for (size_t c = 0; c < ch; ++c) {
      for (size_t f = 1; f + 1 < frames; ++f)
        bends.push_back(static_cast<float>(std::fabs(at(f + 1, c) - 2 * at(f, c) + at(f - 1, c))));
      seamBend = std::max(seamBend, std::fabs(at(0, c) - 2 * at(frames - 1, c) + at(frames - 2, c)));
      seamBend = std::max(seamBend, std::fabs(at(1, c) - 2 * at(0, c) + at(frames - 1, c)));
    }
    auto nth = bends.begin() + static_cast<long>(bends.size() * 99 / 100);
    std::nth_element(bends.begin(), nth, bends.end());
    l.p99BendDb = ToDb(*nth);
    l.seamBendDb = ToDb(seamBend);
  }
  l.dc = total / static_cast<double>(a.samples.size());
  return l;
}

}  // namespace synth
