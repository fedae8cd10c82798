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
  for (size_t f = 0; f < frames; ++f) {
    double p = 0;
    for (size_t c = 0; c < ch; ++c) {
      const double v = a.samples[f * ch + c];
      peak = std::max(peak, std::fabs(v));
      p += v * v;
      total += v;
      if (f > 0) step = std::max(step, double(std::fabs(v - a.samples[(f - 1) * ch + c])));
    }
    power[f] = p / static_cast<double>(ch);
    sum += power[f];
  }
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
  l.maxStepDb = ToDb(step);
  // Around the loop point, read circularly: the seam's own jump and bend against the
  // largest ones of its neighbours, so a click stands out whatever the sound is.
  if (frames >= 3) {
    auto at = [&](long f, size_t c) {
      const long n = static_cast<long>(frames);
      return double(a.samples[static_cast<size_t>(((f % n) + n) % n) * ch + c]);
    };
    const long near = std::min<long>(static_cast<long>(frames) / 4, a.rate / 100);
    double nearStep = 0, nearBend = 0, seamBend = 0;
    for (size_t c = 0; c < ch; ++c) {
      for (long f = -near; f <= near; ++f) {
        // Frame -1 is the last one: the step at 0 and the bends at -1 and 0 span the seam.
        const double d = std::fabs(at(f, c) - at(f - 1, c));
        const double b = std::fabs(at(f + 1, c) - 2 * at(f, c) + at(f - 1, c));
        (f == 0 ? seam : nearStep) = std::max(f == 0 ? seam : nearStep, d);
        (f == 0 || f == -1 ? seamBend : nearBend) = std::max(f == 0 || f == -1 ? seamBend : nearBend, b);
      }
    }
    l.seamDb = ToDb(seam);
    l.nearStepDb = ToDb(nearStep);
    l.seamBendDb = ToDb(seamBend);
    l.nearBendDb = ToDb(nearBend);
  }
  l.dc = total / static_cast<double>(a.samples.size());
  return l;
}

}  // namespace synth
