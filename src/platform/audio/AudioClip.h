#pragma once
// Decoded sound data, shared by every source that plays it: the audio-clip asset. Loaded by
// resource path ("Sound/Bgm_Main" finds Sound/Bgm_Main.ogg or .wav under the resource roots).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"

struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class AudioClip : public Asset {
 public:
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Makes Resources load AssetType::AudioClip through this class (the sound table's clips).
  // The audio device does it when it opens (either way).
  static void RegisterLoader();
  // Null (and an error line) when no root holds the resource or it does not decode.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string name);
  // A WAV or Ogg Vorbis file's bytes (what a resource loader read).
  static std::shared_ptr<AudioClip> FromBytes(std::string name, const std::vector<uint8_t>& bytes);
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int rate, int channels,
                                                const std::vector<int16_t>& samples);

  // The first existing file for the path with a known sound extension under the resource
  // roots; empty when none.
  static std::string FindFile(std::string_view resourcePath);

  AssetType type() const override { return AssetType::AudioClip; }
  // Frees the decoded data (halting whatever plays it); the clip then plays as silence.
  void Unload() override;
  const std::string& name() const { return m_name; }
  float length() const { return m_length; }  // seconds
  // The mixer's decoded data; null when the clip was loaded while no mixer was open. A long Ogg
  // Vorbis clip decodes on the first call (its first play), not at load: the music alone took a
  // sixth of the time to the game's first frame.
  Mix_Chunk* chunk() const;

 private:
  AudioClip(std::string name, std::string filePath, float length, Mix_Chunk* chunk)
      : Asset(std::move(filePath)), m_name(std::move(name)), m_length(length), m_chunk(chunk) {}
  static std::shared_ptr<AudioClip> FromRw(std::string name, std::string filePath, SDL_RWops* rw, bool isWav);

  std::string m_name;
  float m_length = 0;
  mutable Mix_Chunk* m_chunk = nullptr;
  // The encoded file (Ogg Vorbis, or a WAV loaded while the device opened) until chunk() decodes it.
  mutable std::vector<uint8_t> m_encoded;
};

}  // namespace engine
