#include "Measure.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// One biquad section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The loudness meters' K weighting: a +4 dB shelf above 1.7 kHz and a high-pass at 38 Hz.
std::vector<double> KWeightedPower(const Audio& a) {
  const double pi = 3.141592653589793, fs = a.rate;
  double k = std::tan(pi * 1681.974450955533 / fs);
  const double q1 = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q1 + k * k;
  const Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
                     2 * (k * k - 1) / a0, (1 - k / q1 + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / fs);
  const double q2 = 0.5003270373238773;
  a0 = 1 + k / q2 + k * k;
  const Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};
  const size_t frames = a.frames(), ch = static_cast<size_t>(a.channels);
  std::vector<double> power(frames, 0.0);
  for (size_t c = 0; c < ch; ++c) {
    Biquad s = shelf, h = highPass;
    for (size_t f = 0; f < frames; ++f) {
      const double y = h.Run(s.Run(a.samples[f * ch + c]));
      power[f] += y * y;  // channels add up
    }
  }
  return power;
}

}  // namespace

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
  const auto kPower = KWeightedPower(a);
  const size_t kWindow = std::min(frames, static_cast<size_t>(a.rate * 4 / 10));
  double kRun = 0, kBest = 0;
  for (size_t f = 0; f < frames; ++f) {
    kRun += kPower[f];
    if (f >= kWindow) kRun -= kPower[f - kWindow];
    if (f + 1 >= kWindow) kBest = std::max(kBest, kRun / static_cast<double>(kWindow));
  }
  l.momentaryLufs = kBest > 0 ? -0.691 + 10 * std::log10(kBest) : -200;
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
