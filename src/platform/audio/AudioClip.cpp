#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/resources/Resources.h"

namespace engine {
namespace {

float SecondsOf(uint32_t bytes, int rate, SDL_AudioFormat format, int channels) {
  const int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
  if (rate <= 0 || frameBytes <= 0) return 0;
  return static_cast<float>(static_cast<double>(bytes) / frameBytes / rate);
}

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

const std::vector<std::string> kExtensions = {".ogg", ".wav"};

// Every byte of a stream (none for a null one), which is closed.
std::vector<uint8_t> ReadAndClose(SDL_RWops* rw) {
  std::vector<uint8_t> bytes;
  const Sint64 size = rw ? SDL_RWsize(rw) : -1;
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    bytes.resize(SDL_RWread(rw, bytes.data(), 1, bytes.size()));
  }
  if (rw) SDL_RWclose(rw);
  return bytes;
}

// Encoded Ogg Vorbis files at least this large decode on their first play rather than at load.
constexpr size_t kDecodeOnFirstPlayBytes = 128 * 1024;

// An Ogg Vorbis stream's length from its pages alone: the sample rate from the identification
// header and the last page's granule position (the stream's sample count). 0 when it is none.
float OggVorbisSeconds(const std::vector<uint8_t>& b) {
  auto le32 = [&](size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
  };
  // First page: a 27-byte header, the segment table, then the "\x01vorbis" packet.
  if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return 0;
  const size_t first = 27 + b[26];
  if (first + 16 > b.size() || b[first] != 1 || std::memcmp(b.data() + first + 1, "vorbis", 6) != 0) return 0;
  const uint32_t rate = le32(first + 12);
  if (rate == 0) return 0;
  for (size_t at = b.size() - 27 + 1; at-- > 0;) {
    if (b[at] != 'O' || std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
    const uint64_t granule = static_cast<uint64_t>(le32(at + 6)) | static_cast<uint64_t>(le32(at + 10)) << 32;
    if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    return static_cast<float>(static_cast<double>(granule) / rate);
  }
  return 0;
}

}  // namespace

AudioClip::~AudioClip() {
  // Freeing a chunk halts every channel still playing it.
  if (m_chunk) Mix_FreeChunk(m_chunk);
}

void AudioClip::Unload() {
  if (m_chunk) Mix_FreeChunk(m_chunk);
  m_chunk = nullptr;
  m_encoded.clear();
  m_length = 0;
  Asset::Unload();
}

void AudioClip::RegisterLoader() {
  // Always (re)registered: a test may have put a loader of its own in place meanwhile.
  Resources::RegisterLoader(AssetType::AudioClip, kExtensions,
                            [](const std::string& filePath, std::vector<uint8_t> bytes) -> std::shared_ptr<Asset> {
                              return FromBytes(filePath, bytes);
                            });
}

std::string AudioClip::FindFile(std::string_view resourcePath) {
  for (const auto& root : ResourceRoots::roots())
    for (const auto& ext : kExtensions) {
      std::string file = root + "/" + std::string(resourcePath) + ext;
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) return file;
    }
  return {};
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  RegisterLoader();
  auto clip = std::dynamic_pointer_cast<AudioClip>(Resources::Load(resourcePath, AssetType::AudioClip));
  if (!clip) {
    Log::Write(LogLevel::Error, "[AudioClip] no sound resource " + std::string(resourcePath));
    return nullptr;
  }
  clip->m_name = std::string(resourcePath);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string name) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    Log::Write(LogLevel::Error, "[AudioClip] cannot open " + file + ": " + SDL_GetError());
    return nullptr;
  }
  return FromRw(std::move(name), file, rw, EndsWith(file, ".wav"));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, const std::vector<uint8_t>& bytes) {
  const bool isWav = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  std::string filePath = name;
  return FromRw(std::move(name), std::move(filePath), rw, isWav);
}

Mix_Chunk* AudioClip::chunk() const {
  if (!m_chunk && !m_encoded.empty()) {
    if (AudioDevice::isMixerOpen()) {
      SDL_RWops* rw = SDL_RWFromConstMem(m_encoded.data(), static_cast<int>(m_encoded.size()));
      m_chunk = Mix_LoadWAV_RW(rw, 1);
      if (!m_chunk) Log::Write(LogLevel::Error, "[AudioClip] cannot decode " + m_name + ": " + Mix_GetError());
    }
    // Tried once: a clip that does not decode plays as silence, as one refused at load would.
    std::vector<uint8_t>().swap(m_encoded);
  }
  return m_chunk;
}

std::shared_ptr<AudioClip> AudioClip::FromRw(std::string name, std::string filePath, SDL_RWops* rw, bool isWav) {
  // An Ogg's length comes from its pages; with a mixer its bytes wait for chunk() to decode them.
  if (!isWav) {
    std::vector<uint8_t> bytes = ReadAndClose(rw);
    const float length = OggVorbisSeconds(bytes);
    if (length <= 0) {
      Log::Write(LogLevel::Error, "[AudioClip] cannot decode " + name + ": not a WAV or Ogg Vorbis sound");
      return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(filePath), length, nullptr));
    if (AudioDevice::mixerExpected()) {
      clip->m_encoded = std::move(bytes);
      // Short effects decode now, so that no first play stalls a moving frame; only long sounds
      // (the music) wait for their first play, as does everything while the device still opens.
      if (clip->m_encoded.size() < kDecodeOnFirstPlayBytes && !AudioDevice::openPending()) clip->chunk();
    }
    return clip;
  }
  if (AudioDevice::openPending()) {
    // The mixer is on its way: the length now, the samples when it is there.
    std::vector<uint8_t> bytes = ReadAndClose(rw);
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer, &length)) {
      Log::Write(LogLevel::Error, "[AudioClip] cannot decode " + name + ": " + SDL_GetError());
      return nullptr;
    }
    SDL_FreeWAV(buffer);
    const float seconds = SecondsOf(length, wav.freq, wav.format, wav.channels);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(filePath), seconds, nullptr));
    clip->m_encoded = std::move(bytes);
    return clip;
  }
  if (AudioDevice::isMixerOpen()) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
      Log::Write(LogLevel::Error, "[AudioClip] cannot decode " + name + ": " + Mix_GetError());
      return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const float length = SecondsOf(chunk->alen, rate, format, channels);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(filePath), length, chunk));
  }
  SDL_AudioSpec wanted;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wanted, &buffer, &bytes)) {
    Log::Write(LogLevel::Error, "[AudioClip] cannot decode " + name + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_FreeWAV(buffer);
  const float length = SecondsOf(bytes, wanted.freq, wanted.format, wanted.channels);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(filePath), length, nullptr));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int rate, int channels,
                                                  const std::vector<int16_t>& samples) {
  // A canonical 16-bit PCM WAV image, so both backends decode it the same way as files.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    wav.push_back(static_cast<uint8_t>(v));
    wav.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return FromBytes(std::move(name), wav);
}

}  // namespace engine
