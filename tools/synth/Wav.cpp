/*
 * Converts between float samples in memory and 16-bit PCM WAV files. Writing emits a fixed 44-byte
 * header followed by the samples, each number passing through one little-endian helper. Reading
 * loads the whole file and walks its chunks, taking the format first and returning at the first
 * data chunk. Write failures come back as false, while read failures throw.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace synth {
namespace {

void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The bounds check precedes any access, so a field cut off by the end of the file throws. Bytes
// 0x44 0xAC give 0xAC44, or 44100.
uint32_t Get(const std::vector<uint8_t>& b, size_t at, int bytes) {
  if (at + static_cast<size_t>(bytes) > b.size()) throw std::runtime_error("truncated WAV");
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
  return v;
}

}  // namespace

bool WriteWav(const std::string& path, const Audio& audio) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t bytes = static_cast<uint32_t>(audio.samples.size() * 2);
  const uint32_t ch = static_cast<uint32_t>(audio.channels), rate = static_cast<uint32_t>(audio.rate);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  Put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, ch, 2);
  Put(out, rate, 4);
  Put(out, rate * ch * 2, 4);
  Put(out, ch * 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, bytes, 4);
  for (float v : audio.samples) {
    // Without the clamp, 2.0 would scale to 65534 and wrap to -2 as int16_t.
    const long q = std::lround(std::clamp(v, -1.f, 1.f) * 32767.f);
    Put(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
  }
  return static_cast<bool>(out);
}

Audio ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    throw std::runtime_error(path + " is no WAV file");
  Audio a;
  int bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Get(b, at + 4, 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      if (Get(b, at + 8, 2) != 1) throw std::runtime_error(path + ": not PCM");
      a.channels = static_cast<int>(Get(b, at + 10, 2));
      a.rate = static_cast<int>(Get(b, at + 12, 4));
      bits = static_cast<int>(Get(b, at + 22, 2));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // bits stays 0 until a fmt chunk is seen, so data placed before it is rejected here too.
      if (bits != 16) throw std::runtime_error(path + ": not 16-bit");
      // A declared size beyond the end of the file is cut to the bytes present, and an odd last
      // byte is dropped.
      const size_t n = std::min<size_t>(size, b.size() - at - 8) / 2;
      a.samples.resize(n);
      for (size_t i = 0; i < n; ++i)
        a.samples[i] = static_cast<int16_t>(Get(b, at + 8 + i * 2, 2)) / 32768.f;
      return a;
    }
    // Odd-sized chunks carry a pad byte: size 5 advances 14.
    at += 8 + size + (size & 1);
  }
  throw std::runtime_error(path + ": no data");
}

}  // namespace synth
