#pragma once
// Levels of a rendered sound, the figures we judge it by without listening.
#include "Render.h"

namespace synth {

struct Levels {
  double seconds = 0;
  double peakDb = -200;     // highest sample, dBFS
  double rmsDb = -200;      // over the whole sound
  double loudestDb = -200;  // RMS of the loudest 100 ms
  double momentaryLufs = -200;  // loudest 400 ms, K-weighted as broadcast meters hear it
  double startDb = -200;    // the first and the last sample
  double endDb = -200;
  double seamDb = -200;     // jump from the last sample back to the first
  double maxStepDb = -200;  // largest jump between neighbouring samples inside the sound
  double nearStepDb = -200; // largest jump within 10 ms either side of the loop point
  // A kink shows in the second difference; at the loop point it must be no worse than inside.
  double seamBendDb = -200;
  double nearBendDb = -200;
  double dc = 0;            // mean sample value
};

Levels Measure(const Audio& audio);
double ToDb(double linear);

}  // namespace synth
