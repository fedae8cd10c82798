/*
 * Decodes a sound file into interleaved float samples, choosing the reader by the path's
 * extension.
 */
#include "Ogg.h"

#include <cstdlib>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow=local"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

#include "Wav.h"

namespace synth {

Audio ReadOgg(const std::string& path) {
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
  if (frames < 0 || !pcm) throw std::runtime_error("not an Ogg Vorbis file: " + path);
  Audio a;
  a.rate = rate;
  a.channels = channels;
  // The decoder counts frames per channel, so stereo needs twice as many samples.
  a.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  // Full scale maps to -1 up to just under 1: -32768 gives -1 and 16384 gives 0.5.
  for (size_t i = 0; i < a.samples.size(); ++i) a.samples[i] = static_cast<float>(pcm[i]) / 32768.f;
  std::free(pcm);
  return a;
}

Audio ReadSound(const std::string& path) {
  // The match is case-sensitive, so a name ending in ".OGG" goes to ReadWav.
  const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
  return ogg ? ReadOgg(path) : ReadWav(path);
}

}  // namespace synth
