#pragma once
// What the manager needs of one sound-table row: clip, volume and loop flag.
#include <memory>

namespace engine {
class AudioClip;
}

namespace firelane {

struct SoundClipInfo {
  float volumn = 1;
  bool loop = false;
  std::shared_ptr<engine::AudioClip> clip;  // null when the row's clip failed to load
};

}  // namespace firelane
