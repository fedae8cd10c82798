#pragma once
// The process's sound output. Until Open() succeeds every source plays on the silent
// backend; a machine without a sound device keeps running silently after one warning.
// Opening (either way) also registers the audio-clip loader with Resources.
#include "platform/audio/AudioBackend.h"

namespace engine {

class AudioDevice {
 public:
  // Opens SDL audio and the mixer; false (one warning line) when that failed, and the
  // silent backend stays in use.
  static bool Open();
  // Uses the silent backend (tests), closing the mixer if it was open.
  static void OpenSilent();
  static void Close();

  static AudioBackend& backend();
  static bool isMixerOpen();
  // Changes whenever the backend is replaced, so sources know to reopen their voice.
  static int generation();
};

}  // namespace engine
