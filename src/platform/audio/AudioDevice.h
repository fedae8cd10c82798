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
  // Starts opening the sound device on a worker thread (at once where there are no threads):
  // a device that takes its time to answer no longer holds up the first frame. The first call
  // that needs the device (a sound's first play, the backend) waits for the open to end; clips
  // loaded in the meantime keep their bytes and decode on their first play. Call it after the
  // window is open, so that the two threads never start SDL subsystems at the same time.
  static void OpenInBackground();
  // True while OpenInBackground's work has not been waited for.
  static bool openPending();
  // True when no open is under way (finishing one that has just ended); never waits.
  static bool PollOpen();
  // A mixer is open or being opened: clips keep what the mixer needs.
  static bool mixerExpected();
  // Uses the silent backend (tests), closing the mixer if it was open.
  static void OpenSilent();
  static void Close();

  static AudioBackend& backend();
  static bool isMixerOpen();
  // Changes whenever the backend is replaced, so sources know to reopen their voice.
  static int generation();
};

}  // namespace engine
